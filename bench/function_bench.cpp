// Times the correctly rounded pow and cos against the C library's on the same arguments, in one
// run: six regions of arguments, each timed as throughput (out[i] = f(x[i]) over an array), and
// the accurate path alone on the arguments its fast path declines. Prints one line per region
// with the time per call of each and their ratio, and the accurate path's mean cost per call.
//
// The regions, each fixed by the seed:
//   pow 2^u:       x = 2^u, u uniform in [-10, 10], y uniform in [-20, 20]
//   pow near 1:    x uniform in [0.75, 1.5), y log x uniform in [-700, 700]
//   pow any x:     x any positive finite double (uniform bits), y uniform in [-4, 4]
//   cos ordinary:  x uniform in [-100, 100]
//   cos small:     x uniform in [2^-20, 1]
//   cos huge:      x = 10^e, e uniform in [10, 300]
// Each function runs over its region's arguments in rounds, alternating with the C library's, and
// the fastest round of each counts, which keeps out rounds slowed by the rest of the machine.
// The ratios are reported, not judged: wall time on a shared machine varies too much for a target
// that never flakes. What is judged is what cannot flake, the share of each region's arguments
// that the fast path leaves to the accurate path: the exit status is 1 when it exceeds
// MAX_DECLINED_SHARE anywhere, or when no declined argument can be drawn to time.
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "../tests/test_doubles.hpp"
#include "correctly_rounded.hpp"
#include "correctly_rounded/probes.hpp"

namespace {

constexpr std::size_t ARGUMENTS = 1000000;
constexpr int ROUNDS = 9;
// Arguments of the accurate path, drawn from each region until this many are declined by the fast
// path (or the draws run out).
constexpr std::size_t DECLINED = 500;
constexpr std::size_t MAX_DRAWS = 20000000;
// A round over the declined arguments (DECLINED of each region) lasts under half a millisecond,
// too short for the fastest of ROUNDS to be a steady figure: the fastest of 9 came out 10-30%
// above the fastest of 100, run after run. 200 rounds last about as long as a few throughput
// rounds.
constexpr int ACCURATE_ROUNDS = 200;
// Of the arguments of each region, at most this share may go to the accurate path: a fast path
// whose bound grew, or whose evaluation lost accuracy, would decline more.
constexpr double MAX_DECLINED_SHARE = 1.0 / 256;

struct Arguments {
    std::vector<double> x;
    std::vector<double> y;
};

struct Region {
    const char* name;
    bool is_pow;
    void (*draw)(SplitMix64&, double&, double&);
};

void pow_power_of_two(SplitMix64& r, double& x, double& y) {
    x = std::exp2(r.uniform(-10, 10));
    y = r.uniform(-20, 20);
}

void pow_near_one(SplitMix64& r, double& x, double& y) {
    x = r.uniform(0.75, 1.5);
    const double t = r.uniform(-700, 700);
    y = x == 1.0 ? t : t / std::log(x);
}

void pow_any_x(SplitMix64& r, double& x, double& y) {
    do {
        x = from_bits(r.next() >> 1);
    } while (!(x > 0 && x < HUGE_VAL));
    y = r.uniform(-4, 4);
}

void cos_ordinary(SplitMix64& r, double& x, double& y) {
    x = r.uniform(-100, 100);
    y = 0;
}

void cos_small(SplitMix64& r, double& x, double& y) {
    x = r.uniform(0x1p-20, 1);
    y = 0;
}

void cos_huge(SplitMix64& r, double& x, double& y) {
    x = std::pow(10.0, r.uniform(10, 300));
    y = 0;
}

constexpr Region REGIONS[] = {
    {"pow 2^u", true, pow_power_of_two}, {"pow near 1", true, pow_near_one},
    {"pow any x", true, pow_any_x},      {"cos ordinary", false, cos_ordinary},
    {"cos small", false, cos_small},     {"cos huge", false, cos_huge},
};

Arguments draw(const Region& region, std::uint64_t seed, std::size_t count) {
    SplitMix64 r(seed);
    Arguments a;
    a.x.resize(count);
    a.y.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        region.draw(r, a.x[i], a.y[i]);
    }
    return a;
}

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

// How many of the arguments the fast path declines.
std::size_t declined_count(const Region& region, const Arguments& a) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < a.x.size(); ++i) {
        double result = 0;
        const bool decided = region.is_pow
                                 ? correctly_rounded_paths::pow_fast(a.x[i], a.y[i], result)
                                 : correctly_rounded_paths::cos_fast(a.x[i], result);
        count += decided ? 0 : 1;
    }
    return count;
}

// The fastest round of ours and of the library's, alternating; false when the fast path declines
// more than its share.
bool compare(const Region& region, const Arguments& a) {
    std::vector<double> out(a.x.size());
    double best_ours = HUGE_VAL;
    double best_library = HUGE_VAL;
    for (int round = 0; round < ROUNDS; ++round) {
        best_ours =
            std::fmin(best_ours, nanoseconds_per_call(a, out, region.is_pow ? ours_pow : ours_cos));
        best_library = std::fmin(
            best_library, nanoseconds_per_call(a, out, region.is_pow ? library_pow : library_cos));
    }
    const std::size_t declined = declined_count(region, a);
    std::printf(
        "  %-13s %6.1f ns per call, C library %6.1f ns: %5.2fx; the fast path declines %zu\n",
        region.name, best_ours, best_library, best_ours / best_library, declined);
    return static_cast<double>(declined) <= MAX_DECLINED_SHARE * static_cast<double>(a.x.size());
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
    bool within_share = true;
    for (const Region& region : REGIONS) {
        within_share = compare(region, draw(region, seed++, ARGUMENTS)) && within_share;
    }
    // The accurate path alone, over every region's declined arguments of each function.
    std::printf("the accurate path on the arguments the fast path declines:\n");
    for (const bool is_pow : {true, false}) {
        Arguments all;
        for (const Region& region : REGIONS) {
            if (region.is_pow == is_pow) {
                const Arguments a = declined(region, seed++);
                all.x.insert(all.x.end(), a.x.begin(), a.x.end());
                all.y.insert(all.y.end(), a.y.begin(), a.y.end());
            }
        }
        if (all.x.empty()) {
            std::fprintf(stderr, "function_bench: no declined arguments drawn\n");
            return 1;
        }
        std::vector<double> out(all.x.size());
        double best = HUGE_VAL;
        for (int round = 0; round < ACCURATE_ROUNDS; ++round) {
            best = std::fmin(best,
                             nanoseconds_per_call(all, out, is_pow ? accurate_pow : accurate_cos));
        }
        std::printf("  %s %8.1f ns per call, mean over %zu arguments, the fastest of %d rounds\n",
                    is_pow ? "pow" : "cos", best, all.x.size(), ACCURATE_ROUNDS);
    }
    if (!within_share) {
        std::fprintf(stderr,
                     "function_bench: the fast path declines more than 1 in %.0f somewhere\n",
                     1 / MAX_DECLINED_SHARE);
        return 1;
    }
    return 0;
}
