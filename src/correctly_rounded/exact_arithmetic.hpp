// The exact-arithmetic layer under the correctly rounded pow and cos: the bits of a double, exact
// sums and products of doubles (error-free transformations), and the rounding test that turns an
// approximation and its error bound into the correctly rounded double, or declines.
//
// Every function here needs each double operation rounded to double at once, to nearest: the
// build turns contraction into fused multiply-adds off, and refuse_excess_precision.hpp refuses a
// compiler that keeps wider intermediates. Background: J.-M. Muller et al., Handbook of
// Floating-Point Arithmetic (2nd ed., 2018), chapter 4.
//
// Notation in the proofs of this unit: ulp(a) is the spacing of the doubles at a (2^(E - 52) for
// a in [2^E, 2^(E+1)), 2^-1074 below 2^-1022); RN(a) is a rounded to the nearest double; every
// rounding of a double operation errs by at most 2^-53 of its result, and by at most ulp/2.
#pragma once

#include <cstdint>
#include <cstring>

#include "correctly_rounded/hardware.hpp"
#include "correctly_rounded/proven_bounds.hpp"
#include "refuse_excess_precision.hpp"

namespace correctly_rounded_internal {

// --- Bits ------------------------------------------------------------------------------------

inline constexpr std::uint64_t SIGN_BIT = std::uint64_t{1} << 63;
inline constexpr std::uint64_t FRACTION_MASK = (std::uint64_t{1} << 52) - 1;
// Every NaN result is this one, the positive quiet NaN, rather than whatever NaN the hardware
// makes of an invalid operation (x86 makes the negative one, other processors others), so that
// NaN results too are the same bits everywhere.
inline constexpr std::uint64_t QUIET_NAN_BITS = 0x7FF8000000000000;

inline std::uint64_t bits_of(double x) {
    std::uint64_t b = 0;
    std::memcpy(&b, &x, sizeof b);
    return b;
}

inline double from_bits(std::uint64_t b) {
    double x = 0;
    std::memcpy(&x, &b, sizeof x);
    return x;
}

inline double quiet_nan() { return from_bits(QUIET_NAN_BITS); }

// -v where negate holds, v otherwise: the sign bit flipped, the same double as v times -1 or 1 for
// every v but a NaN. For choices as random as the arguments (a quadrant, the side a reduction
// folds to), which a branch would have the processor mispredict for about half the arguments.
inline double negated_where(bool negate, double v) {
    return from_bits(bits_of(v) ^ (static_cast<std::uint64_t>(negate) << 63));
}

// |x| as X 2^F with X < 2^53 an integer, for a finite x: X in [2^52, 2^53) for a normal x, X <
// 2^52 with F = -1074 for a subnormal one or a zero.
struct Significand {
    std::uint64_t X;
    int F;
};

// The same for a normal x, without the branch: for the reductions of cos, whose arguments are at
// least 2^-27.
inline Significand significand_of_normal(double x) {
    const std::uint64_t b = bits_of(x) & ~SIGN_BIT;
    return {(b & FRACTION_MASK) | (std::uint64_t{1} << 52), static_cast<int>(b >> 52) - 1075};
}

inline Significand significand_of(double x) {
    const std::uint64_t b = bits_of(x) & ~SIGN_BIT;
    if ((b >> 52) == 0) {
        return {b, -1074};
    }
    return significand_of_normal(x);
}

// 2^e, exactly, for -1074 <= e <= 1023 (subnormal powers included).
inline double power_of_two(int e) {
    if (e >= -1022) {
        return from_bits(static_cast<std::uint64_t>(e + 1023) << 52);
    }
    return from_bits(std::uint64_t{1} << (e + 1074));
}

// RN(v 2^e), for v in [0.25, 4] and e in [-1075, -1020] or [1022, 1024] (what round_scaled gives
// it): v 2^(e/2) is normal and exact, so the second product is the only one that rounds, to a
// subnormal or to infinity as IEEE 754 does.
inline double scale(double v, int e) {
    const int first = e / 2;
    return v * power_of_two(first) * power_of_two(e - first);
}

using correctly_rounded_hardware::leading_zeros;

// --- Exact sums and products -----------------------------------------------------------------

// An unevaluated sum hi + lo. Each producer states how large lo may be against hi.
struct Pair {
    double hi;
    double lo;
};

// hi + lo = a + b exactly and hi = RN(a + b), for any finite a and b whose sum does not overflow
// (Knuth's TwoSum, 6 operations).
inline Pair two_sum(double a, double b) {
    const double s = a + b;
    const double bb = s - a;
    return {s, (a - (s - bb)) + (b - bb)};
}

// hi + lo = a + b exactly and hi = RN(a + b), when a = 0 or the exponent of a is at least that of
// b, as |a| >= |b| ensures (Dekker's Fast2Sum, 3 operations).
inline Pair fast_two_sum(double a, double b) {
    const double s = a + b;
    return {s, b - (s - a)};
}

// hi + lo = a exactly, hi and lo of at most 26 significant bits each, for |a| < 2^995 so that
// (2^27 + 1) a does not overflow (Veltkamp's splitting).
inline Pair split(double a) {
    constexpr double SPLITTER = 0x1.0000002p27;  // 2^27 + 1
    const double c = SPLITTER * a;
    const double hi = c - (c - a);
    return {hi, a - hi};
}

// The exact products below have two forms that give the same bits. Under their conditions, |a|,
// |b| < 2^995 and |a b| > 2^-969 or a b = 0, the error a b - RN(a b) of the product is a double
// (it is a multiple of 2^-1074 below ulp(a b)/2, and nothing underflows), so any exact way of
// computing it yields that one double:
// - With a fused multiply-add, fma(a, b, -RN(a b)) rounds the exact error once, and a double is
//   its own rounding.
// - Without one, Dekker's product splits each factor into halves of 26 bits (Veltkamp): each
//   partial product then has at most 52 bits and is exact, and each sum of them is exact, since
//   every partial sum is a multiple of the last bit of the smallest term and below 2^53 of it.
// FUSED chooses the form: by default the fused one where the compiler targets the instruction
// (hardware.hpp), the portable one elsewhere; the fast paths pass it through, so that they can be
// compiled with each. Always inlined: a fused product compiled apart, outside the functions
// compiled for the instruction, would call the C library's fma.

// hi + lo = a b exactly and hi = RN(a b), under the conditions above.
template <bool FUSED = correctly_rounded_hardware::HAS_FMA>
CORRECTLY_ROUNDED_ALWAYS_INLINE Pair two_product(double a, double b) {
    const double p = a * b;
    if constexpr (FUSED) {
        return {p, correctly_rounded_hardware::fused_multiply_add(a, b, -p)};
    }
    const Pair as = split(a);
    const Pair bs = split(b);
    return {p, ((as.hi * bs.hi - p) + as.hi * bs.lo + as.lo * bs.hi) + as.lo * bs.lo};
}

// hi + lo = a^2 exactly, under the conditions of two_product.
template <bool FUSED = correctly_rounded_hardware::HAS_FMA>
CORRECTLY_ROUNDED_ALWAYS_INLINE Pair two_square(double a) {
    const double p = a * a;
    if constexpr (FUSED) {
        return {p, correctly_rounded_hardware::fused_multiply_add(a, a, -p)};
    }
    const Pair as = split(a);
    return {p, ((as.hi * as.hi - p) + 2.0 * as.hi * as.lo) + as.lo * as.lo};
}

// hi + lo = a b exactly, under the conditions of two_product, when b has at most 26 significant
// bits, so that b needs no split in the portable form.
template <bool FUSED = correctly_rounded_hardware::HAS_FMA>
CORRECTLY_ROUNDED_ALWAYS_INLINE Pair two_product_short(double a, double b) {
    const double p = a * b;
    if constexpr (FUSED) {
        return {p, correctly_rounded_hardware::fused_multiply_add(a, b, -p)};
    }
    const Pair as = split(a);
    return {p, (as.hi * b - p) + as.lo * b};
}

// Adding and taking away 1.5 2^52 rounds a double below 2^51 in magnitude to an integer.
inline constexpr double ROUND_TO_INTEGER = 0x1.8p52;

// --- The rounding test -------------------------------------------------------------------------

// The margin, as a fraction of h, that round_scaled's error bound must hold for its own roundings
// of l - e and l + e: each below proven::ROUND_SCALED_ROUNDING_ERROR h wherever the test can
// decide, since it declines for every e of 2^-51 h or more (proofs/round_scaled.g).
inline constexpr double ROUND_SCALED_MARGIN = 0x1p-100;
static_assert(ROUND_SCALED_MARGIN >= correctly_rounded_proven::ROUND_SCALED_ROUNDING_ERROR,
              "the margin covers round_scaled's roundings of l - e and l + e");

// The value in round_scaled's subnormal branch is scaled so that its last place weighs one unit:
// the rounding of the fraction f there (|f| <= 1), that of the scaled error, and the parts of l
// and e lost below 2^-1074 of a unit stay within proven::ROUND_SCALED_SUBNORMAL_ROUNDING_ERROR
// units (proofs/round_scaled.g).
inline constexpr double ROUND_SCALED_SUBNORMAL_MARGIN = 0x1p-50;
static_assert(ROUND_SCALED_SUBNORMAL_MARGIN >=
                  correctly_rounded_proven::ROUND_SCALED_SUBNORMAL_ROUNDING_ERROR,
              "the margin covers round_scaled's roundings in its subnormal branch");

// The classic test at k = 0: rounding is monotonic, so when the two ends h + (l - e) and h + (l +
// e) round to the same double, every value between them does, and that double is RN(v). Under
// round_scaled's preconditions at k = 0 (below) but for h's sign, which may be either, so that a
// caller whose value's sign is as random as its arguments need not take |h| and put the sign
// back: negating h and l negates both ends exactly, and rounding to nearest is odd, RN(-v) =
// -RN(v), so for a negative h the decision is that for -h, -l, and the result its negation.
//
// The ends are compared as bits, which pow's scaling of the result reads anyway, rather than as
// doubles, a comparison with two branches: for finite h, l and e neither end is a NaN, and
// neither is -0 (a sum of two doubles rounds to -0 only when both are -0, and h + l is not 0),
// so equal bits are equal values.
inline bool round_either_sign(double h, double l, double e, double& result) {
    const double low = h + (l - e);
    const double high = h + (l + e);
    if (bits_of(low) != bits_of(high)) {
        return false;
    }
    result = low;
    return true;
}

// The correctly rounded double of a value v known only to lie within 2^k e of 2^k (h + l): true
// with RN(v) in result when every value in that range rounds to the same double, false when the
// range straddles a rounding boundary (a midpoint between two doubles).
//
// Preconditions: h > 0; h in [0.5, 4) unless k = 0, where any normal h serves; |l| <= ulp(h);
// -1075 <= k <= 1024; e >= 0, and e already holds ROUND_SCALED_MARGIN h for the roundings of
// l - e and l + e.
//
// Above 2^-1021 (the normal branch) this is round_either_sign's test; the double it gives, low,
// scaled by 2^k is exact and is the answer, since 2^k low is normal (v exceeds 2^-1021 (1 -
// 2^-51)). Below 2^-1021 the doubles are spaced 2^-1074 whatever their exponent, so
// rounding to 53 bits first and then to the subnormal grid could round twice: there the value is
// scaled to units of 2^-1074 and rounded to an integer instead.
inline bool round_scaled(double h, double l, int k, double e, double& result) {
    if (k >= -1020 || h >= power_of_two(-1021 - k)) {
        double low = 0;
        if (!round_either_sign(h, l, e, low)) {
            return false;
        }
        // Adding k to the exponent field of low, in [0.25, 4] (or any normal double for k = 0),
        // scales it exactly while the result stays normal; near the ends of the range scale()
        // rounds the one product instead.
        result = k > -1020 && k < 1022
                     ? from_bits(bits_of(low) + (static_cast<std::uint64_t>(k) << 52))
                     : scale(low, k);
        return true;
    }
    // Here h 2^k < 2^-1021 and k >= -1075, so a = h 2^(k + 1074) lies in [2^-2, 2^53) and is
    // exact, as is b = l 2^(k + 1074) but for a part below 2^-1074 of a unit.
    const double to_units = power_of_two(k + 1074);
    const double a = h * to_units;
    const double b = l * to_units;
    const double scaled_error = e * to_units + ROUND_SCALED_SUBNORMAL_MARGIN;
    // q is an integer within 1/2 of a: a itself from 2^52 up, where doubles are integers, and
    // otherwise a rounded to an integer by adding and taking away 2^52.
    constexpr double TWO_52 = 0x1p52;
    const double q = a >= TWO_52 ? a : (a + TWO_52) - TWO_52;
    // a - q is exact: it is a's own bits below its integer part. Below 2^52, |a - q| <= 1/2 and
    // |b| <= ulp(a) <= 1/2; from 2^52 up, a - q = 0 and |b| <= ulp(a) = 1. So |f| <= 1, and the
    // one rounding, of the sum, errs by less than 2^-53.
    const double f = (a - q) + b;
    double n = q;
    if (f - scaled_error > 0.5) {
        n = q + 1.0;
    } else if (f + scaled_error < -0.5) {
        n = q - 1.0;
    } else if (!(f + scaled_error < 0.5 && f - scaled_error > -0.5)) {
        return false;
    }
    // n <= 2^53 (q < 2^53 is an integer), so n 2^-1074 is exact.
    result = n * 0x1p-1074;
    return true;
}

// round_scaled for a value left loose, h + l with |l| up to ROUND_SCALED_LOOSE_L_BOUND h, so
// that its producer need not spend a Fast2Sum on it: the test takes such an l as it is, and its
// roundings of l - e and l + e are then below ROUND_SCALED_LOOSE_MARGIN h, which e must hold
// instead of ROUND_SCALED_MARGIN h (proofs/round_scaled.g).
inline constexpr double ROUND_SCALED_LOOSE_L_BOUND = 0x1.9p-19;
inline constexpr double ROUND_SCALED_LOOSE_MARGIN = 0x1p-71;
static_assert(ROUND_SCALED_LOOSE_MARGIN >=
                  correctly_rounded_proven::ROUND_SCALED_LOOSE_ROUNDING_ERROR,
              "the margin covers the roundings of l - e and l + e for a loose l");

// Preconditions: those of round_scaled but for l, |l| <= ROUND_SCALED_LOOSE_L_BOUND h, and RN(h +
// l) in [0.5, 4) as h is; e already holds ROUND_SCALED_LOOSE_MARGIN h.
//
// For -1020 < k < 1022 round_scaled takes such an l as it is: it runs the classic test on h + l,
// and where that decides, low = RN(h + l), in [0.5, 4), since RN(l - e) <= l <= RN(l + e); so
// 2^k low is normal, and adding k to its exponent field scales it exactly. Elsewhere the value is
// first made an exact pair with |l| <= ulp(h)/2 (Fast2Sum, as |l| < h): near the subnormal range,
// whether the value lies above 2^-1021 depends on l too, and from k = 1022 up the scaled value
// may overflow, which round_scaled rounds as IEEE 754 does.
inline bool round_scaled_loose(double h, double l, int k, double e, double& result) {
    if (k > -1020 && k < 1022) {
        return round_scaled(h, l, k, e, result);
    }
    const Pair v = fast_two_sum(h, l);
    return round_scaled(v.hi, v.lo, k, e, result);
}

}  // namespace correctly_rounded_internal
