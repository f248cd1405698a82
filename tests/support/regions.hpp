// The six regions of arguments that the function benchmark times and that the decline test
// counts, each drawn from a splitmix64 stream of its own seed:
//   pow 2^u:       x = 2^u, u uniform in [-10, 10], y uniform in [-20, 20]
//   pow near 1:    x uniform in [0.75, 1.5), y log x uniform in [-700, 700]
//   pow any x:     x any positive finite double (uniform bits), y uniform in [-4, 4]
//   cos ordinary:  x uniform in [-100, 100]
//   cos small:     x uniform in [2^-20, 1]
//   cos huge:      x = 10^e, e uniform in [10, 300]
// and how many of a region's arguments the fast path leaves to the accurate path.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "correctly_rounded/probes.hpp"
#include "support/doubles.hpp"

namespace regions {

// Of the arguments of each region, at most this share may go to the accurate path: a fast path
// whose bound grew, or whose evaluation lost accuracy, would decline more. Every region declines
// fewer than 1 in 10^4; the share leaves room for the other arguments that another platform's
// library draws.
inline constexpr double MAX_DECLINED_SHARE = 1.0 / 8192;

struct Arguments {
    std::vector<double> x;
    std::vector<double> y;
};

struct Region {
    const char* name;
    bool is_pow;
    void (*draw)(SplitMix64&, double&, double&);
};

inline void pow_power_of_two(SplitMix64& r, double& x, double& y) {
    x = std::exp2(r.uniform(-10, 10));
    y = r.uniform(-20, 20);
}

inline void pow_near_one(SplitMix64& r, double& x, double& y) {
    x = r.uniform(0.75, 1.5);
    const double t = r.uniform(-700, 700);
    y = x == 1.0 ? t : t / std::log(x);
}

inline void pow_any_x(SplitMix64& r, double& x, double& y) {
    do {
        x = from_bits(r.next() >> 1);
    } while (!(x > 0 && x < HUGE_VAL));
    y = r.uniform(-4, 4);
}

inline void cos_ordinary(SplitMix64& r, double& x, double& y) {
    x = r.uniform(-100, 100);
    y = 0;
}

inline void cos_small(SplitMix64& r, double& x, double& y) {
    x = r.uniform(0x1p-20, 1);
    y = 0;
}

inline void cos_huge(SplitMix64& r, double& x, double& y) {
    x = std::pow(10.0, r.uniform(10, 300));
    y = 0;
}

inline constexpr Region REGIONS[] = {
    {"pow 2^u", true, pow_power_of_two}, {"pow near 1", true, pow_near_one},
    {"pow any x", true, pow_any_x},      {"cos ordinary", false, cos_ordinary},
    {"cos small", false, cos_small},     {"cos huge", false, cos_huge},
};

inline Arguments draw(const Region& region, std::uint64_t seed, std::size_t count) {
    SplitMix64 r(seed);
    Arguments a;
    a.x.resize(count);
    a.y.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        region.draw(r, a.x[i], a.y[i]);
    }
    return a;
}

// How many of the arguments the fast path declines.
inline std::size_t declined_count(const Region& region, const Arguments& a) {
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

}  // namespace regions
