// Checks correctly_rounded_pow and correctly_rounded_cos, and each of their two evaluations,
// against cases whose MPFR results correctly_rounded_sweep --record wrote on another machine: the
// sweep on a platform without MPFR, such as a cross build run under an emulator. Results are
// compared bit for bit, the sign of zero included; any NaN matches any NaN.
//
// Usage: correctly_rounded_replay FILE. Prints each mismatch and a count, and exits 0 when every
// comparison agrees, 1 on a mismatch or a file that cannot be read.
#include <cerrno>
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "correctly_rounded.hpp"
#include "test_doubles.hpp"

namespace {

// The little-endian double at bytes.
double read_double(const unsigned char* bytes) {
    std::uint64_t b = 0;
    for (int i = 7; i >= 0; --i) {
        b = (b << 8) | bytes[i];
    }
    return from_bits(b);
}

}  // namespace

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
    std::uint64_t cases[3] = {0, 0, 0};
    std::uint64_t mismatches = 0;
    unsigned char record[25];
    while (std::fread(record, 1, sizeof record, in) == sizeof record) {
        const int function = record[0];
        const double x = read_double(record + 1);
        const double y = read_double(record + 9);
        const double expected = read_double(record + 17);
        double whole = 0;
        double fast = 0;
        bool decided = false;
        double accurate = 0;
        if (function == 1) {
            whole = correctly_rounded_pow(x, y);
            decided = correctly_rounded_paths::pow_fast(x, y, fast);
            accurate = correctly_rounded_paths::pow_accurate(x, y);
        } else if (function == 2) {
            whole = correctly_rounded_cos(x);
            decided = correctly_rounded_paths::cos_fast(x, fast);
            accurate = correctly_rounded_paths::cos_accurate(x);
        } else {
            std::fprintf(stderr, "correctly_rounded_replay: %s is not a file of cases\n", argv[1]);
            std::fclose(in);
            return 1;
        }
        ++cases[function];
        if (!same_double(whole, expected) || (decided && !same_double(fast, expected)) ||
            !same_double(accurate, expected)) {
            ++mismatches;
            char call[80];
            if (function == 1) {
                std::snprintf(call, sizeof call, "pow(%a, %a)", x, y);
            } else {
                std::snprintf(call, sizeof call, "cos(%a)", x);
            }
            std::printf("mismatch: %s: MPFR %a, function %a, fast path %a%s, accurate path %a\n",
                        call, expected, whole, fast, decided ? "" : " (declined)", accurate);
        }
    }
    const bool read_error = std::ferror(in) != 0;
    std::fclose(in);
    if (read_error || cases[1] + cases[2] == 0) {
        std::fprintf(stderr, "correctly_rounded_replay: cannot read %s\n", argv[1]);
        return 1;
    }
    std::printf("%" PRIu64 " pow and %" PRIu64 " cos cases from %s, every path checked: %" PRIu64
                " mismatches\n",
                cases[1], cases[2], argv[1], mismatches);
    return mismatches == 0 ? 0 : 1;
}
