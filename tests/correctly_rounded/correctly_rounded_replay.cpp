// Checks correctly_rounded_pow and correctly_rounded_cos, and each of their two evaluations,
// against cases whose MPFR results correctly_rounded_sweep --record wrote on another machine: the
// sweep on a platform without MPFR, such as a cross build run under an emulator. Results are
// compared bit for bit, the sign of zero included, and a NaN result must be the positive quiet NaN.
//
// Usage: correctly_rounded_replay FILE. Prints each mismatch and a count, and exits 0 when every
// comparison agrees, 1 on a mismatch or a file that cannot be read.
#include <cerrno>
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "correctly_rounded_check.hpp"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: correctly_rounded_replay FILE\n");
        return 1;
    }
    std::FILE* in = std::fopen(argv[1], "rb");
    if (in == nullptr) {
        std::fprintf(stderr, "correctly_rounded_replay: cannot read %s: %s\n", argv[1],
                     std::strerror(errno));
        return 1;
    }
    std::uint64_t pow_cases = 0;
    std::uint64_t cos_cases = 0;
    std::uint64_t mismatches = 0;
    RecordBytes bytes{};
    while (std::fread(bytes.data(), 1, bytes.size(), in) == bytes.size()) {
        Record r{};
        if (!decode(bytes, r)) {
            std::fprintf(stderr, "correctly_rounded_replay: %s is not a file of cases\n", argv[1]);
            std::fclose(in);
            return 1;
        }
        ++(r.function == POW ? pow_cases : cos_cases);
        const Evaluations e = evaluate(r.function, r.x, r.y, true);
        if (!every_path_gives(e, r.expected)) {
            ++mismatches;
            std::printf("mismatch: %s\n", case_text(r.function, r.x, r.y, r.expected, e).c_str());
        }
    }
    const bool read_error = std::ferror(in) != 0;
    std::fclose(in);
    if (read_error || pow_cases + cos_cases == 0) {
        std::fprintf(stderr, "correctly_rounded_replay: cannot read %s\n", argv[1]);
        return 1;
    }
    std::printf("%" PRIu64 " pow and %" PRIu64 " cos cases from %s, every path checked: %" PRIu64
                " mismatches\n",
                pow_cases, cos_cases, argv[1], mismatches);
    return mismatches == 0 ? 0 : 1;
}
