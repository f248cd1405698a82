// correctly_rounded_pow and correctly_rounded_cos against MPFR on random arguments: the whole
// domain and the regions where a correctly rounded evaluation is hardest, each function, its
// fast path wherever it decides, and its accurate path alone on every 32nd case (--subsample).
// On every 16th case it also measures each error bound of the fast paths and their argument
// reductions, on every 64th that of the accurate path's first phase, and on every 256th those of
// its multi-word levels of 256 and 512 bits (of 1152 bits on every 4096th), against MPFR
// (correctly_rounded_bounds.hpp): it prints the largest error of each as a fraction of its
// bound, and fails when any exceeds its bound or goes unmeasured.
//
// MPFR is the reference: the arguments are set exactly at 53 bits and the result rounded to
// nearest at 53 bits in MPFR's widest exponent range, then brought into that of doubles (emin
// -1073, emax 1024 in MPFR's convention of a significand in [1/2, 1)) by mpfr_check_range and
// mpfr_subnormalize with the ternary value, MPFR's own emulation of IEEE 754 arithmetic: overflow
// and gradual underflow round as a double does. (Computing in the wide range and narrowing after
// gives the same doubles as computing in the narrow range, and is a sixth faster.) Results are
// compared bit for bit, the sign of zero included, and a NaN result must be the positive quiet NaN.
//
// Every case is a pure function of (seed, function, region, index): a splitmix64 stream seeded
// from the four draws its arguments, so the split among threads changes nothing and a mismatch
// can be rerun alone. Usage:
//     correctly_rounded_sweep [--seed N | --seed time] [--count N] [--subsample N] [--threads N]
//     correctly_rounded_sweep --seed N --case pow|cos REGION INDEX
//     correctly_rounded_sweep [--seed N] [--count N] --record FILE
// --count is the number of cases per function (default 10^7), shared among the regions in fixed
// proportions; --subsample 1 runs the accurate path on every case. The exit status is 0 when
// every comparison agrees and every bound holds, 1 on a mismatch, an exceeded or unmeasured
// bound, or bad usage. --record writes the cases with MPFR's results instead, for
// correctly_rounded_replay to check where MPFR is not at hand.
#include <mpfr.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cinttypes>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "correctly_rounded_bounds.hpp"
#include "correctly_rounded_check.hpp"

namespace {

using std::int64_t;
using std::uint64_t;

constexpr uint64_t DEFAULT_SEED = 20240612;
constexpr uint64_t DEFAULT_COUNT = 10000000;
// The accurate path costs about a hundred fast evaluations, so by default it runs alone on every
// 32nd case; the function itself runs it wherever the fast path declines, on nearly every case of
// the hard regions.
constexpr uint64_t DEFAULT_SUBSAMPLE = 32;
// The error bounds are measured on every MEASURE_EVERY-th case, the accurate first phase's on
// every FIRST_PHASE_EVERY-th, those of the multi-word levels on every LEVELS_EVERY-th and the
// deepest on every DEEPEST_LEVEL_EVERY-th: each measurement costs MPFR evaluations at 320 to 1280
// bits.
constexpr uint64_t MEASURE_EVERY = 16;
constexpr uint64_t FIRST_PHASE_EVERY = 64;
constexpr uint64_t LEVELS_EVERY = 256;
constexpr uint64_t DEEPEST_LEVEL_EVERY = 4096;
// Mismatches printed in full; the rest are only counted.
constexpr std::size_t MAX_PRINTED = 50;

// --- Random arguments ------------------------------------------------------------------------

// The random bits of one case: a splitmix64 stream seeded from the case's coordinates.
class Random {
   public:
    Random(uint64_t seed, uint64_t function, uint64_t region, uint64_t index)
        : stream_(SplitMix64::mix(SplitMix64::mix(SplitMix64::mix(seed) ^ function) ^ region) ^
                  index) {}

    uint64_t bits() { return stream_.next(); }
    // Uniform in [0, n), n > 0 (the bias of the modulo is below 2^-40 for the n used here).
    uint64_t below(uint64_t n) { return bits() % n; }
    // Uniform in [lo, hi].
    int64_t between(int64_t lo, int64_t hi) {
        return lo + static_cast<int64_t>(below(static_cast<uint64_t>(hi - lo) + 1));
    }
    double uniform(double lo, double hi) { return stream_.uniform(lo, hi); }
    bool coin() { return (bits() & 1) != 0; }

   private:
    SplitMix64 stream_;
};

// A positive double with a random significand and a binary exponent in [lo, hi]; exponents
// below -1022 give the subnormals of that size.
double random_magnitude(Random& r, int lo, int hi) {
    const double significand = 1.0 + static_cast<double>(r.bits() >> 12) * 0x1p-52;
    const int e = static_cast<int>(r.between(lo, hi));
    return std::ldexp(significand, e);  // exact in the normal range, rounded below it
}

// --- Regions ---------------------------------------------------------------------------------

// The arguments of a case; y is 0 for cos.
struct Arguments {
    double x;
    double y;
};

// A y with x^y = 2^t, for a target exponent t: any double near t / log2(x) will do.
double exponent_for(double x, double t) { return t / std::log2(x); }

// Every bit pattern: NaNs, infinities, zeros, subnormals, and mostly results that overflow or
// vanish.
Arguments pow_bits(Random& r) { return {from_bits(r.bits()), from_bits(r.bits())}; }

// x anywhere, y chosen so that x^y lands anywhere in the range of doubles.
Arguments pow_finite(Random& r) {
    const double x = random_magnitude(r, -1074, 1023);
    return {x, exponent_for(x, r.uniform(-1080.0, 1030.0))};
}

// x within 2^-10 of 1, down to the doubles next to 1, with the huge y that keeps x^y finite.
Arguments pow_near_one(Random& r) {
    const double d = random_magnitude(r, -53, -10);
    double x = r.coin() ? 1.0 + d : 1.0 - d;
    if (x == 1.0) {
        x = std::nextafter(1.0, 2.0);
    }
    return {x, exponent_for(x, r.uniform(-1100.0, 1100.0))};
}

// x^y near 2^t for t in [lo, hi], x not too far from 1 so that y is spread over many doubles.
Arguments pow_near_exponent(Random& r, double lo, double hi) {
    double x = random_magnitude(r, -60, 60);
    if (x == 1.0) {
        x = 2.0;
    }
    return {x, exponent_for(x, r.uniform(lo, hi))};
}

// Results just below and above the overflow threshold (2 - 2^-53) 2^1023.
Arguments pow_overflow(Random& r) { return pow_near_exponent(r, 1022.9, 1024.05); }

// Results among the subnormals and around 2^-1075, below which they round to zero.
Arguments pow_underflow(Random& r) { return pow_near_exponent(r, -1077.0, -1020.0); }

// Negative x with an integer y, odd or even, the result mostly finite.
Arguments pow_negative_integer(Random& r) {
    double ax = random_magnitude(r, -30, 30);
    if (ax == 1.0) {
        ax = 2.0;
    }
    const double y = std::nearbyint(exponent_for(ax, r.uniform(-1100.0, 1100.0)));
    return {-ax, std::fabs(y) < 0x1p53 ? y : 3.0};
}

// R^m, or 0 when it reaches 2^64.
uint64_t power_or_zero(uint64_t R, int m) {
    uint64_t p = 1;
    for (int i = 0; i < m; ++i) {
        if (p > UINT64_MAX / R) {
            return 0;
        }
        p *= R;
    }
    return p;
}

// x^y exact or a midpoint: x = R^k 2^(k f) for an odd R and k = 1, 2 or 4, and y = m/k with m
// odd when k > 1, so that x^y = R^m 2^(m f). R has at most 54/m bits, so that R^m fits in 54
// bits, a double or a midpoint; half the time R^m has exactly 54 bits, a midpoint. R^k must be a
// double too. f puts the result anywhere from beyond overflow to below the subnormals. A negative
// m gives a rational, exact only for R = 1.
Arguments pow_exact(Random& r) {
    const int k = 1 << r.below(3);
    int m = static_cast<int>(r.between(1, 40));
    if (k > 1) {
        m |= 1;
    }
    const int bits = std::max(1, std::min(54 / m, 53 / k));
    uint64_t R = (r.bits() >> (64 - bits)) | 1;
    if (m >= 2 && r.coin()) {
        // An odd R with 2^53 <= R^m < 2^54, from just above 2^(53/m) upwards.
        const uint64_t lo = static_cast<uint64_t>(std::ceil(std::exp2(53.0 / m))) | 1;
        const uint64_t candidate = lo + 2 * r.below(1 + lo / 8);
        const uint64_t p = power_or_zero(candidate, m);
        const uint64_t pk = power_or_zero(candidate, k);
        if (p >= (uint64_t{1} << 53) && p < (uint64_t{1} << 54) && pk != 0 &&
            pk < (uint64_t{1} << 53)) {
            R = candidate;
        }
    }
    if (r.below(8) == 0) {
        m = -m;
    }
    const uint64_t Rk = power_or_zero(R, k);  // below 2^53
    const double target = r.uniform(-1090.0, 1030.0);
    const double root_bits = std::log2(static_cast<double>(R));
    int f = static_cast<int>(std::nearbyint((target - m * root_bits) / m));
    // Keep x a double: R^k 2^(k f) with k f >= -1074 and below 2^1024.
    const int top = 1024 - static_cast<int>(std::ceil(std::log2(static_cast<double>(Rk) + 1)));
    f = std::max(-1074 / k, std::min(top / k, f));
    const double x = std::ldexp(static_cast<double>(Rk), k * f);
    const double y = static_cast<double>(m) / k;
    return {k == 1 && r.coin() ? -x : x, y};
}

// Small integer y on x of every size.
Arguments pow_integer(Random& r) {
    const double x = random_magnitude(r, -1074, 1023);
    return {r.coin() ? x : -x, static_cast<double>(r.between(-64, 64))};
}

// x^2 within |c| 2^-105 of a midpoint, c = 1 (mod 8) below 2^20 in magnitude: X in [2^52, 2^53)
// with X^2 = 2^(s-1) + c (mod 2^s), s = 53 for X^2 of 106 bits and 52 for 105, so that the bits
// of X^2 below its 53 leading ones are those of the midpoint plus c. X comes from Hensel lifting,
// which needs only the low 53 bits of products: arithmetic modulo 2^64 does. x = X 2^e puts x^2
// anywhere in the normal range, x of either sign.
Arguments pow_hard_square(Random& r) {
    constexpr uint64_t ROOT_2_TIMES_2_52 = 6369051672525773;  // the least X with X^2 >= 2^105
    for (;;) {
        const int s = r.coin() ? 53 : 52;
        const int64_t c = 8 * r.between(-(1 << 17), 1 << 17) + 1;
        const uint64_t mask = (uint64_t{1} << s) - 1;
        const uint64_t target = ((uint64_t{1} << (s - 1)) + static_cast<uint64_t>(c)) & mask;
        uint64_t root = 1;  // root^2 = target (mod 2^k), lifted to k + 1 by adding 2^(k-1)
        for (int k = 3; k < s; ++k) {
            if (((root * root - target) & ((uint64_t{2} << k) - 1)) != 0) {
                root += uint64_t{1} << (k - 1);
            }
        }
        // The solutions are +-root (mod 2^(s-1)); those in [2^52, 2^53) of the right length.
        const uint64_t half = uint64_t{1} << (s - 1);
        uint64_t low = root & (half - 1);
        if (r.coin()) {
            low = (half - low) & (half - 1);
        }
        uint64_t X = (uint64_t{1} << 52) + low + (s == 52 && r.coin() ? half : 0);
        if (s == 53 ? X >= ROOT_2_TIMES_2_52 : X < ROOT_2_TIMES_2_52) {
            const double x =
                std::ldexp(static_cast<double>(X), static_cast<int>(r.between(-560, 459)));
            return {r.coin() ? x : -x, 2.0};
        }
    }
}

// x next to 1 and y = m/2 or m/4: (1 + k 2^-52)^y = 1 + y k 2^-52 + O((y k)^2 2^-104), and
// likewise (1 - k 2^-53)^y; when y k 2^-52 is an odd multiple of half the spacing of doubles
// there, x^y lies about (y k)^2 2^-105 from that midpoint.
Arguments pow_near_one_midpoint(Random& r) {
    const int64_t k = r.between(1, 1 << 10);
    const double x =
        r.coin() ? 1.0 + static_cast<double>(k) * 0x1p-52 : 1.0 - static_cast<double>(k) * 0x1p-53;
    const int64_t m = 2 * r.between(-(1 << 9), (1 << 9) - 1) + 1;
    return {x, static_cast<double>(m) / (r.coin() ? 2 : 4)};
}

struct PowRegion {
    const char* name;
    int share;  // parts per 100 of the cases
    Arguments (*draw)(Random&);
};

constexpr std::array<PowRegion, 10> POW_REGIONS = {{
    {"bits", 12, pow_bits},
    {"finite", 25, pow_finite},
    {"near-one", 12, pow_near_one},
    {"overflow", 7, pow_overflow},
    {"underflow", 7, pow_underflow},
    {"negative-integer", 8, pow_negative_integer},
    {"exact", 10, pow_exact},
    {"integer", 7, pow_integer},
    {"hard-square", 7, pow_hard_square},
    {"near-one-midpoint", 5, pow_near_one_midpoint},
}};

// Every bit pattern: NaNs, infinities and mostly huge or tiny arguments.
double cos_bits(Random& r) { return from_bits(r.bits()); }

double with_random_sign(Random& r, double x) { return r.coin() ? x : -x; }

// Subnormals up to 2^-20, where cos x is 1 - x^2/2 rounded.
double cos_tiny(Random& r) { return with_random_sign(r, random_magnitude(r, -1075, -20)); }

double cos_ordinary(Random& r) { return with_random_sign(r, random_magnitude(r, -20, 20)); }

// From 2^20 to the largest double, where the reduction needs up to 1200 bits of 2/pi.
double cos_huge(Random& r) { return with_random_sign(r, random_magnitude(r, 20, 1023)); }

// The doubles within a few units of the last place of n pi/2, n below 2^40: cos x is small or
// near +-1, and the reduction cancels.
double cos_near_multiple(Random& r) {
    constexpr double PI_OVER_2 = 0x1.921fb54442d18p+0;
    const uint64_t n = r.bits() >> (24 + r.below(40));
    double x = static_cast<double>(n) * PI_OVER_2;
    const int64_t steps = r.between(-4, 4);
    for (int64_t i = 0; i < (steps < 0 ? -steps : steps); ++i) {
        x = std::nextafter(x, steps > 0 ? HUGE_VAL : -HUGE_VAL);
    }
    return with_random_sign(r, x);
}

// The doubles next to r_j with cos r_j = 1 - (2j+1) 2^-54, a midpoint between doubles below 1,
// for j below 2^44 (r_j up to 2^-5): cos x then lies about r_j ulp(r_j) from that midpoint,
// 2^-106 for the smallest. r_j is MPFR's acos at 128 bits, rounded to the nearest double and
// moved by up to one double either way.
double cos_beside_midpoint(Random& r) {
    struct Scratch {
        Scratch() { mpfr_init2(v, 128); }
        ~Scratch() { mpfr_clear(v); }
        mpfr_t v;
    };
    thread_local Scratch scratch;
    const uint64_t j = r.bits() >> (20 + r.below(44));
    mpfr_set_d(scratch.v, static_cast<double>(2 * j + 1), MPFR_RNDN);  // exact: below 2^45
    mpfr_div_2ui(scratch.v, scratch.v, 54, MPFR_RNDN);
    mpfr_ui_sub(scratch.v, 1, scratch.v, MPFR_RNDN);  // exact at 128 bits
    mpfr_acos(scratch.v, scratch.v, MPFR_RNDN);
    double x = mpfr_get_d(scratch.v, MPFR_RNDN);
    const int64_t step = r.between(-1, 1);
    if (step != 0) {
        x = std::nextafter(x, step > 0 ? HUGE_VAL : 0.0);
    }
    return with_random_sign(r, x);
}

// A double x = X 2^F, X in [2^52, 2^53), with x 2/pi within about 2^-50 of rho + 2 n for an
// integer n: for rho near 1, x lies next to an odd multiple of pi/2, a zero of cos, where the
// reduction's error is the larger share of the fast path's bound. With g the fraction of
// 2^F/pi, x 2/pi = 2 X g (mod 2): X g must lie near rho/2 (mod 1). The convergents q_i of g's
// continued fraction give q_i g = p_i + e_i with |e_i| < 1/q_(i+1), falling fast; starting from
// X0 = 1.5 2^52, each in turn removes the multiple of e_i nearest what is left of the distance
// to rho/2, adding that multiple of q_i to X (an Ostrowski expansion). Stopping before q_(i+1)
// passes 2^50 keeps the sum of those multiples below 2^51, so X stays in range, and leaves a
// distance below |e_i|/2, about 2^-51.
class NearOddMultiple {
   public:
    NearOddMultiple() { mpfr_inits2(PRECISION, g_, z_, t_, static_cast<mpfr_ptr>(nullptr)); }
    ~NearOddMultiple() { mpfr_clears(g_, z_, t_, static_cast<mpfr_ptr>(nullptr)); }
    NearOddMultiple(const NearOddMultiple&) = delete;
    NearOddMultiple& operator=(const NearOddMultiple&) = delete;

    double operator()(int F, double rho) {
        mpfr_set_emin(mpfr_get_emin_min());
        mpfr_set_emax(mpfr_get_emax_max());
        // g = frac(2^F/pi), from pi to F + PRECISION bits.
        mpfr_prec_t bits = PRECISION + (F > 0 ? F : 0);
        mpfr_set_prec(t_, bits);
        mpfr_const_pi(t_, MPFR_RNDN);
        mpfr_ui_div(t_, 1, t_, MPFR_RNDN);
        mpfr_mul_2si(t_, t_, F, MPFR_RNDN);
        mpfr_frac(g_, t_, MPFR_RNDN);
        mpfr_set_prec(t_, PRECISION);
        // The convergents' denominators, and the distance still to cover.
        uint64_t X = uint64_t{3} << 51;
        double distance = rho / 2 - fraction_of_multiple(X);  // in (-1, 1)
        distance -= std::nearbyint(distance);
        uint64_t q_before = 0;
        uint64_t q = 1;
        mpfr_set(z_, g_, MPFR_RNDN);
        for (int i = 0; i < 60 && mpfr_zero_p(z_) == 0; ++i) {
            const double e = signed_fraction_of_multiple(q);
            // The next convergent, q' = a q + q_before, a the next partial quotient.
            mpfr_ui_div(z_, 1, z_, MPFR_RNDN);
            const double a = std::floor(mpfr_get_d(z_, MPFR_RNDZ));
            mpfr_frac(z_, z_, MPFR_RNDN);
            if (a * static_cast<double>(q) + static_cast<double>(q_before) > 0x1p50) {
                break;
            }
            const uint64_t q_next = static_cast<uint64_t>(a) * q + q_before;
            if (e != 0) {
                const double b = std::nearbyint(distance / e);
                distance -= b * e;
                X = static_cast<uint64_t>(static_cast<int64_t>(X) +
                                          static_cast<int64_t>(b) * static_cast<int64_t>(q));
            }
            q_before = q;
            q = q_next;
        }
        return std::ldexp(static_cast<double>(X), F);
    }

   private:
    static constexpr mpfr_prec_t PRECISION = 240;

    // frac(m g) in [0, 1), for m < 2^53.
    double fraction_of_multiple(uint64_t m) {
        mpfr_mul_ui(t_, g_, static_cast<unsigned long>(m), MPFR_RNDN);
        mpfr_frac(t_, t_, MPFR_RNDN);
        return mpfr_get_d(t_, MPFR_RNDN);
    }
    // m g minus the integer nearest it, for m < 2^53, to its full relative precision.
    double signed_fraction_of_multiple(uint64_t m) {
        mpfr_mul_ui(t_, g_, static_cast<unsigned long>(m), MPFR_RNDN);
        mpfr_frac(t_, t_, MPFR_RNDN);
        if (mpfr_cmp_d(t_, 0.5) > 0) {
            mpfr_sub_ui(t_, t_, 1, MPFR_RNDN);
        }
        return mpfr_get_d(t_, MPFR_RNDN);
    }

    mpfr_t g_, z_, t_;
};

// Arguments next to a zero of cos, from just above pi/2 to the largest doubles: x 2/pi within
// 2^-s of an odd integer for s from 0 to 50, the reduced argument as small as that.
double cos_near_zero(Random& r) {
    thread_local NearOddMultiple near;
    const int F = static_cast<int>(r.between(-51, 971));
    const double offset = std::ldexp(r.uniform(-1.0, 1.0), -static_cast<int>(r.below(51)));
    return with_random_sign(r, near(F, 1.0 + offset));
}

struct CosRegion {
    const char* name;
    int share;
    double (*draw)(Random&);
};

constexpr std::array<CosRegion, 7> COS_REGIONS = {{
    {"bits", 20, cos_bits},
    {"tiny", 10, cos_tiny},
    {"ordinary", 22, cos_ordinary},
    {"huge", 15, cos_huge},
    {"near-pi/2", 17, cos_near_multiple},
    {"near-zero", 8, cos_near_zero},
    {"beside-midpoint", 8, cos_beside_midpoint},
}};

template <typename Regions>
constexpr int total_share(const Regions& regions) {
    int sum = 0;
    for (const auto& region : regions) {
        sum += region.share;
    }
    return sum;
}
static_assert(total_share(POW_REGIONS) == 100 && total_share(COS_REGIONS) == 100,
              "each function's regions share all of its cases");

// --- MPFR --------------------------------------------------------------------------------------

// MPFR numbers for one thread (MPFR keeps the exponent range per thread too).
class Reference {
   public:
    Reference() { mpfr_inits2(53, a_, b_, r_, static_cast<mpfr_ptr>(nullptr)); }
    ~Reference() { mpfr_clears(a_, b_, r_, static_cast<mpfr_ptr>(nullptr)); }
    Reference(const Reference&) = delete;
    Reference& operator=(const Reference&) = delete;

    double pow(double x, double y) {
        widen();
        mpfr_set_d(a_, x, MPFR_RNDN);
        mpfr_set_d(b_, y, MPFR_RNDN);
        return rounded(mpfr_pow(r_, a_, b_, MPFR_RNDN));
    }
    double cos(double x) {
        widen();
        mpfr_set_d(a_, x, MPFR_RNDN);
        return rounded(mpfr_cos(r_, a_, MPFR_RNDN));
    }
    double of(Function f, const Arguments& a) { return f == POW ? pow(a.x, a.y) : cos(a.x); }

   private:
    static void widen() {
        mpfr_set_emin(mpfr_get_emin_min());
        mpfr_set_emax(mpfr_get_emax_max());
    }
    double rounded(int inexact) {
        mpfr_set_emin(-1073);
        mpfr_set_emax(1024);
        inexact = mpfr_check_range(r_, inexact, MPFR_RNDN);
        mpfr_subnormalize(r_, inexact, MPFR_RNDN);
        return mpfr_get_d(r_, MPFR_RNDN);  // exact: r_ is a double now
    }
    mpfr_t a_, b_, r_;
};

// --- The cases ---------------------------------------------------------------------------------

const char* region_name(Function f, std::size_t region) {
    return f == POW ? POW_REGIONS[region].name : COS_REGIONS[region].name;
}

// The arguments of a case, drawn from its own stream: a pure function of its coordinates.
Arguments case_arguments(uint64_t seed, Function f, std::size_t region, uint64_t index) {
    Random r(seed, f, region, index);
    return f == POW ? POW_REGIONS[region].draw(r) : Arguments{COS_REGIONS[region].draw(r), 0.0};
}

// The cases [first, first + count) of one region, each region's indices counted from 0.
struct Job {
    Function function;
    std::size_t region;
    uint64_t first;
    uint64_t count;
};

// Splits a function's count among its regions by their shares, in jobs of a fixed size.
template <typename Regions>
void add_jobs(std::vector<Job>& jobs, Function f, const Regions& regions, uint64_t count) {
    constexpr uint64_t JOB_SIZE = 1 << 14;
    for (std::size_t region = 0; region < regions.size(); ++region) {
        const uint64_t n = count * static_cast<uint64_t>(regions[region].share) / 100;
        for (uint64_t first = 0; first < n; first += JOB_SIZE) {
            jobs.push_back({f, region, first, std::min(JOB_SIZE, n - first)});
        }
    }
}

// Every case of a run with count cases per function, pow's first, region by region: the sweep's
// threads take these jobs in any order, --record writes them in this one.
std::vector<Job> all_jobs(uint64_t count) {
    std::vector<Job> jobs;
    add_jobs(jobs, POW, POW_REGIONS, count);
    add_jobs(jobs, COS, COS_REGIONS, count);
    return jobs;
}

// --- The sweep ---------------------------------------------------------------------------------

struct Tally {
    uint64_t cases = 0;
    uint64_t fast_decided = 0;
    uint64_t accurate_checked = 0;
    uint64_t mismatches = 0;

    void add(const Tally& t) {
        cases += t.cases;
        fast_decided += t.fast_decided;
        accurate_checked += t.accurate_checked;
        mismatches += t.mismatches;
    }
};

struct Mismatch {
    Function function;
    std::size_t region;
    uint64_t index;
    std::string text;
};

struct Sweep {
    uint64_t seed;
    uint64_t subsample;
    std::vector<Tally> pow_tallies = std::vector<Tally>(POW_REGIONS.size());
    std::vector<Tally> cos_tallies = std::vector<Tally>(COS_REGIONS.size());
    std::vector<Mismatch> mismatches;
    correctly_rounded_bounds::Tally bounds;
    std::mutex lock;
};

// One thread's MPFR numbers and what it has measured.
struct Measures {
    Reference mpfr;
    correctly_rounded_bounds::Meter meter;
    correctly_rounded_bounds::Tally bounds;
};

// Checks one case and adds it to the tally. Returns a description of the case when any path
// disagrees with MPFR, or always when rerun is set; rerun also runs the accurate path whatever
// the index.
std::string check_case(Measures& m, uint64_t seed, uint64_t subsample, Function f,
                       std::size_t region, uint64_t index, Tally& tally, bool rerun = false) {
    const Arguments a = case_arguments(seed, f, region, index);
    const double expected = m.mpfr.of(f, a);
    const correctly_rounded_bounds::CaseName name{name_of(f), region_name(f, region), index};
    if (rerun || index % MEASURE_EVERY == 0) {
        if (f == POW) {
            m.meter.measure_pow_fast(a.x, a.y, name, m.bounds);
        } else {
            m.meter.measure_cos_fast(a.x, name, m.bounds);
        }
    }
    if (rerun || index % FIRST_PHASE_EVERY == 0) {
        if (f == POW) {
            m.meter.measure_pow_first_phase(a.x, a.y, name, m.bounds);
        } else {
            m.meter.measure_cos_first_phase(a.x, name, m.bounds);
        }
    }
    if (rerun || index % LEVELS_EVERY == 0) {
        const int deepest = rerun || index % DEEPEST_LEVEL_EVERY == 0 ? 4 : 3;
        if (f == POW) {
            m.meter.measure_pow_levels(a.x, a.y, deepest, name, m.bounds);
        } else {
            m.meter.measure_cos_levels(a.x, deepest, name, m.bounds);
        }
    }
    const bool accurate_too = rerun || index % subsample == 0;
    const Evaluations e = evaluate(f, a.x, a.y, accurate_too);
    const bool wrong = !every_path_gives(e, expected);
    ++tally.cases;
    tally.fast_decided += e.fast_decided ? 1 : 0;
    tally.accurate_checked += accurate_too ? 1 : 0;
    tally.mismatches += wrong ? 1 : 0;
    if (!wrong && !rerun) {
        return {};
    }
    char rerun_text[120];
    std::snprintf(rerun_text, sizeof rerun_text,
                  " (rerun: --seed %" PRIu64 " --case %s %s %" PRIu64 ")", seed, name_of(f),
                  region_name(f, region), index);
    return (wrong ? "mismatch: " : "agrees: ") + case_text(f, a.x, a.y, expected, e) + rerun_text;
}

void run_jobs(Sweep& sweep, const std::vector<Job>& jobs, std::atomic<std::size_t>& next) {
    Measures measures;
    std::vector<Tally> pow_tallies(POW_REGIONS.size());
    std::vector<Tally> cos_tallies(COS_REGIONS.size());
    std::vector<Mismatch> found;
    for (std::size_t j = next++; j < jobs.size(); j = next++) {
        const Job& job = jobs[j];
        Tally& tally = job.function == POW ? pow_tallies[job.region] : cos_tallies[job.region];
        for (uint64_t i = job.first; i < job.first + job.count; ++i) {
            std::string text = check_case(measures, sweep.seed, sweep.subsample, job.function,
                                          job.region, i, tally);
            if (!text.empty()) {
                found.push_back({job.function, job.region, i, std::move(text)});
            }
        }
    }
    const std::lock_guard<std::mutex> hold(sweep.lock);
    for (std::size_t i = 0; i < pow_tallies.size(); ++i) {
        sweep.pow_tallies[i].add(pow_tallies[i]);
    }
    for (std::size_t i = 0; i < cos_tallies.size(); ++i) {
        sweep.cos_tallies[i].add(cos_tallies[i]);
    }
    for (Mismatch& m : found) {
        sweep.mismatches.push_back(std::move(m));
    }
    sweep.bounds.add(measures.bounds);
    // MPFR keeps its constants per thread; a thread that ends frees them.
    mpfr_free_cache();
}

template <typename Regions>
uint64_t print_tallies(Function f, const Regions& regions, const std::vector<Tally>& tallies) {
    Tally total;
    const auto line = [f](const char* name, const Tally& t) {
        std::printf("  %s %-17s %9" PRIu64 " cases  fast path decided %9" PRIu64
                    "  accurate path checked %8" PRIu64 "  mismatches %" PRIu64 "\n",
                    name_of(f), name, t.cases, t.fast_decided, t.accurate_checked, t.mismatches);
    };
    for (std::size_t i = 0; i < regions.size(); ++i) {
        line(regions[i].name, tallies[i]);
        total.add(tallies[i]);
    }
    line("all", total);
    return total.mismatches;
}

int usage() {
    std::fprintf(stderr,
                 "usage: correctly_rounded_sweep [--seed N|time] [--count N] [--subsample N] "
                 "[--threads N]\n"
                 "       correctly_rounded_sweep [--seed N] --case pow|cos REGION INDEX\n"
                 "       correctly_rounded_sweep [--seed N] [--count N] --record FILE\n");
    return 1;
}

// Writes every case with MPFR's result, in the layout of Record, for correctly_rounded_replay to
// check on a platform without MPFR.
int record(uint64_t seed, uint64_t count, const char* path) {
    std::FILE* out = std::fopen(path, "wb");
    if (out == nullptr) {
        std::fprintf(stderr, "correctly_rounded_sweep: cannot write %s: %s\n", path,
                     std::strerror(errno));
        return 1;
    }
    Reference mpfr;
    uint64_t written = 0;
    for (const Job& job : all_jobs(count)) {
        for (uint64_t i = job.first; i < job.first + job.count; ++i) {
            const Arguments a = case_arguments(seed, job.function, job.region, i);
            const RecordBytes bytes = encode({job.function, a.x, a.y, mpfr.of(job.function, a)});
            std::fwrite(bytes.data(), 1, bytes.size(), out);
            ++written;
        }
    }
    if (std::fclose(out) != 0) {
        std::fprintf(stderr, "correctly_rounded_sweep: cannot write %s\n", path);
        return 1;
    }
    std::printf("%" PRIu64 " cases of seed %" PRIu64 " with MPFR's results written to %s\n",
                written, seed, path);
    return 0;
}

bool parse_number(const char* text, uint64_t& value) {
    char* end = nullptr;
    errno = 0;
    const unsigned long long v = std::strtoull(text, &end, 10);
    if (errno != 0 || end == text || *end != '\0') {
        return false;
    }
    value = v;
    return true;
}

// Reruns one case and prints it whether it agrees or not.
int rerun(uint64_t seed, const char* function, const char* region_text, const char* index_text) {
    const Function f = std::strcmp(function, "pow") == 0   ? POW
                       : std::strcmp(function, "cos") == 0 ? COS
                                                           : Function{0};
    uint64_t index = 0;
    if (f == 0 || !parse_number(index_text, index)) {
        return usage();
    }
    const std::size_t regions = f == POW ? POW_REGIONS.size() : COS_REGIONS.size();
    for (std::size_t region = 0; region < regions; ++region) {
        if (std::strcmp(region_name(f, region), region_text) == 0) {
            Measures measures;
            Tally tally;
            std::printf("%s\n",
                        check_case(measures, seed, 1, f, region, index, tally, true).c_str());
            const bool held = measures.bounds.print(false);
            return tally.mismatches == 0 && held ? 0 : 1;
        }
    }
    return usage();
}

}  // namespace

int main(int argc, char** argv) {
    uint64_t seed = DEFAULT_SEED;
    uint64_t count = DEFAULT_COUNT;
    uint64_t subsample = DEFAULT_SUBSAMPLE;
    uint64_t threads = std::max(1u, std::thread::hardware_concurrency());
    for (int i = 1; i < argc; ++i) {
        const bool has_value = i + 1 < argc;
        if (std::strcmp(argv[i], "--seed") == 0 && has_value) {
            ++i;
            if (std::strcmp(argv[i], "time") == 0) {
                seed = static_cast<uint64_t>(
                    std::chrono::system_clock::now().time_since_epoch().count());
            } else if (!parse_number(argv[i], seed)) {
                return usage();
            }
        } else if (std::strcmp(argv[i], "--count") == 0 && has_value) {
            if (!parse_number(argv[++i], count)) {
                return usage();
            }
        } else if (std::strcmp(argv[i], "--subsample") == 0 && has_value) {
            if (!parse_number(argv[++i], subsample) || subsample == 0) {
                return usage();
            }
        } else if (std::strcmp(argv[i], "--threads") == 0 && has_value) {
            if (!parse_number(argv[++i], threads) || threads == 0) {
                return usage();
            }
        } else if (std::strcmp(argv[i], "--case") == 0 && i + 3 < argc) {
            return rerun(seed, argv[i + 1], argv[i + 2], argv[i + 3]);
        } else if (std::strcmp(argv[i], "--record") == 0 && has_value) {
            return record(seed, count, argv[i + 1]);
        } else {
            return usage();
        }
    }
    // MPFR keeps its exponent range and caches per thread only when built thread-safe.
    if (!mpfr_buildopt_tls_p()) {
        threads = 1;
    }

    const auto start = std::chrono::steady_clock::now();
    Sweep sweep;
    sweep.seed = seed;
    sweep.subsample = subsample;
    const std::vector<Job> jobs = all_jobs(count);
    std::atomic<std::size_t> next{0};
    std::vector<std::thread> workers;
    for (uint64_t t = 0; t < threads; ++t) {
        workers.emplace_back(run_jobs, std::ref(sweep), std::cref(jobs), std::ref(next));
    }
    for (std::thread& w : workers) {
        w.join();
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    std::sort(sweep.mismatches.begin(), sweep.mismatches.end(),
              [](const Mismatch& a, const Mismatch& b) {
                  return a.function != b.function ? a.function < b.function
                         : a.region != b.region   ? a.region < b.region
                                                  : a.index < b.index;
              });
    for (std::size_t i = 0; i < sweep.mismatches.size() && i < MAX_PRINTED; ++i) {
        std::printf("%s\n", sweep.mismatches[i].text.c_str());
    }
    std::printf("correctly rounded pow and cos against MPFR %s, seed %" PRIu64 ", %" PRIu64
                " cases per function, the accurate path on every %" PRIu64 ", %" PRIu64
                " threads, %.1f s\n",
                mpfr_get_version(), seed, count, subsample, threads, seconds);
    const uint64_t mismatches = print_tallies(POW, POW_REGIONS, sweep.pow_tallies) +
                                print_tallies(COS, COS_REGIONS, sweep.cos_tallies);
    std::printf("%" PRIu64 " mismatches\n", mismatches);
    const bool held = sweep.bounds.print(true);
    return mismatches == 0 && held ? 0 : 1;
}
