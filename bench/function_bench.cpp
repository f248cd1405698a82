// Times the correctly rounded pow and cos against the C library's on the same arguments, in one
// run: the six regions of arguments of tests/support/regions.hpp, each timed as throughput
// (out[i] = f(x[i]) over an array), and then, in each region, the arguments its fast path
// declines. Prints one line per region with the time per call of each, their ratio and how many
// arguments the fast path declines; then one line per region with the mean time per call over
// its declined arguments of the whole function, of its accurate path alone and of the C library.
//
// Each function runs over its region's arguments in rounds, alternating with the C library's, and
// the fastest round of each counts, which keeps out rounds slowed by the rest of the machine. The
// figures are reported, not judged: wall time on a shared machine varies too much for a target
// that never flakes, and the share of declined arguments, which does not vary, is the decline
// test's (tests/correctly_rounded/correctly_rounded_declines_test.cpp). The exit status is 1 only
// when no declined argument can be drawn to time.
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "alternate_forms_analysis/correctly_rounded.hpp"
#include "correctly_rounded/probes.hpp"
#include "support/doubles.hpp"
#include "support/regions.hpp"

namespace {

using regions::Arguments;
using regions::declined_count;
using regions::draw;
using regions::Region;
using regions::REGIONS;

constexpr std::size_t ARGUMENTS = 1000000;
constexpr int ROUNDS = 9;
// Declined arguments, drawn from each region until this many are declined by the fast path (or
// the draws run out: the fewest declines come 2 in 10^5).
constexpr std::size_t DECLINED = 200;
constexpr std::size_t MAX_DRAWS = 30000000;
// A round over a region's declined arguments lasts some tens of microseconds, too short for the
// fastest of ROUNDS to be a steady figure: the fastest of 9 came out 10-30% above the fastest of
// 100, run after run. 500 rounds last about as long as a few throughput rounds.
constexpr int DECLINED_ROUNDS = 500;
// Nanoseconds per call of f over the arguments, the results kept so that no call is left out.
template <typename F>
double nanoseconds_per_call(const Arguments& a, std::vector<double>& out, F f) {
    const std::size_t n = a.x.size();
    const auto start = std::chrono::steady_clock::now();
    for (std::size_t i = 0; i < n; ++i) {
        out[i] = f(a.x[i], a.y[i]);
    }
    const auto stop = std::chrono::steady_clock::now();
    volatile double kept = out[n / 2];
    static_cast<void>(kept);
    return std::chrono::duration<double, std::nano>(stop - start).count() / static_cast<double>(n);
}

double ours_pow(double x, double y) { return correctly_rounded_pow(x, y); }
double ours_cos(double x, double) { return correctly_rounded_cos(x); }
double library_pow(double x, double y) { return std::pow(x, y); }
double library_cos(double x, double) { return std::cos(x); }
double accurate_pow(double x, double y) { return correctly_rounded_paths::pow_accurate(x, y); }
double accurate_cos(double x, double) { return correctly_rounded_paths::cos_accurate(x); }

using Function = double (*)(double, double);

// best, or one round of f over the arguments where that is faster.
void keep_fastest(double& best, const Arguments& a, std::vector<double>& out, Function f) {
    best = std::fmin(best, nanoseconds_per_call(a, out, f));
}

// The fastest round of ours and of the library's, alternating.
void compare(const Region& region, const Arguments& a) {
    std::vector<double> out(a.x.size());
    double best_ours = HUGE_VAL;
    double best_library = HUGE_VAL;
    for (int round = 0; round < ROUNDS; ++round) {
        keep_fastest(best_ours, a, out, region.is_pow ? ours_pow : ours_cos);
        keep_fastest(best_library, a, out, region.is_pow ? library_pow : library_cos);
    }
    const std::size_t declined = declined_count(region, a);
    std::printf(
        "  %-13s %6.1f ns per call, C library %6.1f ns: %5.2fx; the fast path declines %zu\n",
        region.name, best_ours, best_library, best_ours / best_library, declined);
}

// The arguments of the region that the fast path declines.
Arguments declined(const Region& region, std::uint64_t seed) {
    SplitMix64 r(seed);
    Arguments a;
    for (std::size_t draws = 0; draws < MAX_DRAWS && a.x.size() < DECLINED; ++draws) {
        double x = 0;
        double y = 0;
        region.draw(r, x, y);
        double result = 0;
        const bool decided = region.is_pow ? correctly_rounded_paths::pow_fast(x, y, result)
                                           : correctly_rounded_paths::cos_fast(x, result);
        if (!decided) {
            a.x.push_back(x);
            a.y.push_back(y);
        }
    }
    return a;
}

}  // namespace

int main() {
    std::printf(
        "throughput, the fastest of %d rounds over %zu arguments each, and how many of them"
        " the fast path declines:\n",
        ROUNDS, ARGUMENTS);
    std::uint64_t seed = 20261223;
    for (const Region& region : REGIONS) {
        compare(region, draw(region, seed++, ARGUMENTS));
    }
    std::printf("on the arguments the fast path declines, the fastest of %d rounds:\n",
                DECLINED_ROUNDS);
    for (const Region& region : REGIONS) {
        const Arguments a = declined(region, seed++);
        if (a.x.empty()) {
            std::fprintf(stderr, "function_bench: no declined arguments drawn in %s\n",
                         region.name);
            return 1;
        }
        std::vector<double> out(a.x.size());
        double whole = HUGE_VAL;
        double accurate = HUGE_VAL;
        double library = HUGE_VAL;
        for (int round = 0; round < DECLINED_ROUNDS; ++round) {
            keep_fastest(whole, a, out, region.is_pow ? ours_pow : ours_cos);
            keep_fastest(accurate, a, out, region.is_pow ? accurate_pow : accurate_cos);
            keep_fastest(library, a, out, region.is_pow ? library_pow : library_cos);
        }
        std::printf(
            "  %-13s %6.1f ns per call, the accurate path alone %6.1f ns, C library %6.1f ns;"
            " mean over %zu arguments\n",
            region.name, whole, accurate, library, a.x.size());
    }
    return 0;
}
