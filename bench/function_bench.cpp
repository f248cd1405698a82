// Times the correctly rounded pow and cos against the C library's on the same arguments, in one
// run, and counts how often the accurate path runs. Prints one line per function and exits 1 when
// either takes more than three times the C library's time per call.
//
// The arguments, fixed by the seed: for pow, x = 2^u with u uniform in [-10, 10] and y uniform in
// [-20, 20]; for cos, x uniform in [-100, 100]. Each function runs over all of them five times,
// alternating with the C library's, and the fastest pass counts, which keeps out passes slowed by
// the rest of the machine.
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "correctly_rounded.hpp"
// The tests' splitmix64, so that the benchmark draws its arguments as the sweep does.
#include "../tests/test_doubles.hpp"

namespace {

constexpr int ARGUMENTS = 1000000;
constexpr int PASSES = 5;
constexpr double MAX_RATIO = 3.0;

template <typename Call>
double nanoseconds_per_call(Call call) {
    const auto start = std::chrono::steady_clock::now();
    double sum = 0;
    for (int i = 0; i < ARGUMENTS; ++i) {
        sum += call(i);
    }
    const auto stop = std::chrono::steady_clock::now();
    // Kept, so that no call can be left out.
    volatile double kept = sum;
    static_cast<void>(kept);
    return std::chrono::duration<double, std::nano>(stop - start).count() / ARGUMENTS;
}

// The fastest of the passes of each, alternating; false when the ratio is over the target.
template <typename Ours, typename Library>
bool compare(const char* name, Ours ours, Library library, int accurate_calls) {
    double best_ours = 1e300;
    double best_library = 1e300;
    for (int pass = 0; pass < PASSES; ++pass) {
        best_ours = std::fmin(best_ours, nanoseconds_per_call(ours));
        best_library = std::fmin(best_library, nanoseconds_per_call(library));
    }
    const double ratio = best_ours / best_library;
    std::printf("%-4s %.1f ns per call, C library %.1f ns: %.2fx (target <= %.0fx); "
                "accurate path in %d of %d calls\n",
                name, best_ours, best_library, ratio, MAX_RATIO, accurate_calls, ARGUMENTS);
    return ratio <= MAX_RATIO;
}

}  // namespace

int main() {
    // A fixed seed, so that every run times the same arguments.
    SplitMix64 random{20261223};
    std::vector<double> x(ARGUMENTS);
    std::vector<double> y(ARGUMENTS);
    std::vector<double> angle(ARGUMENTS);
    for (int i = 0; i < ARGUMENTS; ++i) {
        x[static_cast<std::size_t>(i)] = std::exp2(random.uniform(-10, 10));
        y[static_cast<std::size_t>(i)] = random.uniform(-20, 20);
        angle[static_cast<std::size_t>(i)] = random.uniform(-100, 100);
    }
    const auto at = [](const std::vector<double>& v, int i) { return v[static_cast<std::size_t>(i)]; };

    int pow_accurate = 0;
    int cos_accurate = 0;
    for (int i = 0; i < ARGUMENTS; ++i) {
        double result = 0;
        pow_accurate += correctly_rounded_paths::pow_fast(at(x, i), at(y, i), result) ? 0 : 1;
        cos_accurate += correctly_rounded_paths::cos_fast(at(angle, i), result) ? 0 : 1;
    }

    const bool pow_ok = compare(
        "pow", [&](int i) { return correctly_rounded_pow(at(x, i), at(y, i)); },
        [&](int i) { return std::pow(at(x, i), at(y, i)); }, pow_accurate);
    const bool cos_ok = compare(
        "cos", [&](int i) { return correctly_rounded_cos(at(angle, i)); },
        [&](int i) { return std::cos(at(angle, i)); }, cos_accurate);
    return pow_ok && cos_ok ? 0 : 1;
}
