// The 128-bit layer under the accurate paths' first phase: numbers with a 128-bit significand and
// a binary exponent ("wide" numbers), and fixed-point numbers of 128 bits for the series whose
// terms are known to stay near 1. Both rest on the exact 64 x 64 -> 128-bit product of
// hardware.hpp; every operation here truncates, and its contract bounds what it loses.
//
// A Wide is (-1)^negative (hi 2^64 + lo) 2^(exponent - 127) with the top bit of hi set, so that
// its value lies in [2^exponent, 2^(exponent + 1)) in magnitude; zero has hi = lo = 0. A Fixed128
// is an unsigned 128-bit integer standing for itself times 2^-127: values in [0, 2).
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

#include "correctly_rounded/exact_arithmetic.hpp"
#include "correctly_rounded/hardware.hpp"

namespace correctly_rounded_internal {

struct Wide {
    std::uint64_t hi;
    std::uint64_t lo;
    int exponent;
    bool negative;
};

// A 128-bit unsigned integer.
struct U128 {
    std::uint64_t hi;
    std::uint64_t lo;
};

// The same 128 bits read as a fixed-point number, the integer times 2^-127; the functions on it
// are named fixed128_*.
using Fixed128 = U128;

inline bool is_zero(const Wide& a) { return (a.hi | a.lo) == 0; }

inline U128 add_128(U128 a, U128 b) {
    const std::uint64_t lo = a.lo + b.lo;
    return {a.hi + b.hi + (lo < a.lo ? 1 : 0), lo};
}

// a - b for a >= b.
inline U128 subtract_128(U128 a, U128 b) {
    return {a.hi - b.hi - (a.lo < b.lo ? 1 : 0), a.lo - b.lo};
}

inline bool less_128(U128 a, U128 b) { return a.hi < b.hi || (a.hi == b.hi && a.lo < b.lo); }

// a 2^-s, truncated, for s >= 0.
inline U128 shift_right_128(U128 a, int s) {
    if (s >= 128) {
        return {0, 0};
    }
    if (s >= 64) {
        return {0, a.hi >> (s - 64)};
    }
    if (s <= 0) {
        return a;
    }
    return {a.hi >> s, (a.lo >> s) | (a.hi << (64 - s))};
}

// a 2^s, for 0 <= s < 128 and a < 2^(128 - s).
inline U128 shift_left_128(U128 a, int s) {
    if (s >= 128) {
        return {0, 0};
    }
    if (s >= 64) {
        return {a.lo << (s - 64), 0};
    }
    if (s <= 0) {
        return a;
    }
    return {(a.hi << s) | (a.lo >> (64 - s)), a.lo << s};
}

// The 256-bit product a b, exactly, as four words, most significant first.
struct U256 {
    std::uint64_t w3, w2, w1, w0;
};

inline U256 multiply_256(U128 a, U128 b) {
    using correctly_rounded_hardware::multiply_64;
    using correctly_rounded_hardware::Product;
    const Product hh = multiply_64(a.hi, b.hi);
    const Product hl = multiply_64(a.hi, b.lo);
    const Product lh = multiply_64(a.lo, b.hi);
    const Product ll = multiply_64(a.lo, b.lo);
    // The columns at 2^64 and 2^128, each summed with its carries counted: a sum below one of its
    // terms has wrapped.
    std::uint64_t w1 = ll.hi + hl.lo;
    std::uint64_t carry = w1 < hl.lo ? 1 : 0;
    w1 += lh.lo;
    carry += w1 < lh.lo ? 1 : 0;
    std::uint64_t w2 = hh.lo + hl.hi;
    std::uint64_t carry2 = w2 < hl.hi ? 1 : 0;
    w2 += lh.hi;
    carry2 += w2 < lh.hi ? 1 : 0;
    w2 += carry;
    carry2 += w2 < carry ? 1 : 0;
    return {hh.hi + carry2, w2, w1, ll.lo};
}

// floor(a b / 2^127) for fixed-point a, b with a b < 2: the fixed-point product, below the exact
// one by less than 2^-127.
inline Fixed128 fixed128_multiply(Fixed128 a, Fixed128 b) {
    const U256 p = multiply_256(a, b);
    return {(p.w3 << 1) | (p.w2 >> 63), (p.w2 << 1) | (p.w1 >> 63)};
}

// fixed128_multiply(a, b) for b < 1, from a and twice_b = 2 b: the same bits, the top half of the
// product as it stands, with no shift. Where b is a constant, or serves several products, its
// double is formed once.
inline Fixed128 fixed128_multiply_doubled(Fixed128 a, Fixed128 twice_b) {
    const U256 p = multiply_256(a, twice_b);
    return {p.w3, p.w2};
}

// 2 a for a fixed-point a < 1.
constexpr Fixed128 fixed128_twice(Fixed128 a) { return {(a.hi << 1) | (a.lo >> 63), a.lo << 1}; }

// x exactly, for a finite double.
inline Wide wide_from_double(double x) {
    const bool negative = (bits_of(x) & SIGN_BIT) != 0;
    const auto [X, F] = significand_of(x);
    if (X == 0) {
        return {0, 0, 0, negative};
    }
    const int shift = leading_zeros(X);
    // x = X 2^F, the significand's top bit moved to bit 63.
    return {X << shift, 0, F - shift + 63, negative};
}

// The integer m exactly, for |m| < 2^63.
inline Wide wide_from_integer(std::int64_t m) {
    if (m == 0) {
        return {0, 0, 0, false};
    }
    const bool negative = m < 0;
    std::uint64_t magnitude =
        negative ? std::uint64_t{0} - static_cast<std::uint64_t>(m) : static_cast<std::uint64_t>(m);
    const int shift = leading_zeros(magnitude);
    magnitude <<= shift;
    return {magnitude, 0, 63 - shift, negative};
}

// v 2^e normalized into a Wide, for v > 0 an unsigned 128-bit integer: exact.
inline Wide wide_from_128(U128 v, int e, bool negative) {
    if ((v.hi | v.lo) == 0) {
        return {0, 0, 0, negative};
    }
    const int zeros = v.hi != 0 ? leading_zeros(v.hi) : 64 + leading_zeros(v.lo);
    const U128 n = shift_left_128(v, zeros);
    return {n.hi, n.lo, e + 127 - zeros, negative};
}

// A fixed-point v in [1/2, 2) as a Wide, exactly and without a branch: shifted up by one below 1.
inline Wide wide_from_fixed128(Fixed128 v) {
    const std::uint64_t shift = 1 - (v.hi >> 63);
    return {(v.hi << shift) | ((v.lo >> 63) & shift), v.lo << shift, -static_cast<int>(shift),
            false};
}

inline Wide negate(Wide a) {
    a.negative = !a.negative;
    return a;
}

// a b, with relative error below 2^-127: the significands' product, in [2^254, 2^256), is cut to
// its top 128 bits, which are below it by less than their last bit.
inline Wide multiply(const Wide& a, const Wide& b) {
    if (is_zero(a) || is_zero(b)) {
        return {0, 0, 0, a.negative != b.negative};
    }
    const U256 p = multiply_256({a.hi, a.lo}, {b.hi, b.lo});
    // Shifted up by one where the top bit is clear, without a branch.
    const std::uint64_t shift = 1 - (p.w3 >> 63);
    return {(p.w3 << shift) | ((p.w2 >> 63) & shift), (p.w2 << shift) | ((p.w1 >> 63) & shift),
            a.exponent + b.exponent + 1 - static_cast<int>(shift), a.negative != b.negative};
}

// a + b, with an error below 2^-127 max(|a|, |b|) (the bits of the smaller shifted out) plus
// 2^-128 |a + b| (a carry shifted out): below 2^-126.4 |a + b| where a and b have the same sign;
// otherwise the callers weigh the cancellation.
inline Wide add(const Wide& a, const Wide& b) {
    if (is_zero(b)) {
        return a;
    }
    if (is_zero(a)) {
        return b;
    }
    // big has the larger magnitude.
    const bool a_larger = a.exponent > b.exponent ||
                          (a.exponent == b.exponent && !less_128({a.hi, a.lo}, {b.hi, b.lo}));
    const Wide& big = a_larger ? a : b;
    const Wide& small = a_larger ? b : a;
    const U128 aligned = shift_right_128({small.hi, small.lo}, big.exponent - small.exponent);
    const U128 top = {big.hi, big.lo};
    if (big.negative == small.negative) {
        const U128 sum = add_128(top, aligned);
        const bool carry = less_128(sum, top);
        if (!carry) {
            return {sum.hi, sum.lo, big.exponent, big.negative};
        }
        return {(sum.hi >> 1) | (std::uint64_t{1} << 63), (sum.lo >> 1) | (sum.hi << 63),
                big.exponent + 1, big.negative};
    }
    return wide_from_128(subtract_128(top, aligned), big.exponent - 127, big.negative);
}

inline Wide subtract(const Wide& a, const Wide& b) { return add(a, negate(b)); }

// An approximation of a for choosing a nearby integer or comparing with a threshold: its top 53
// bits, exactly, saturated to +-HUGE_VAL beyond the doubles.
inline double approximate(const Wide& a) {
    if (is_zero(a)) {
        return 0.0;
    }
    if (a.exponent > 1023) {
        return a.negative ? -HUGE_VAL : HUGE_VAL;
    }
    if (a.exponent < -1000) {
        return 0.0;
    }
    const double v =
        static_cast<double>(static_cast<std::int64_t>(a.hi >> 11)) * scale(1.0, a.exponent - 52);
    return a.negative ? -v : v;
}

// A Fixed128 of |a| < 2, truncated: a's significand shifted to the point 2^-127.
inline Fixed128 fixed128_from_wide(const Wide& a) {
    return shift_right_128({a.hi, a.lo}, -a.exponent);
}

// The tables' wide and fixed-point constants (pow_tables.hpp, cos_tables.hpp): a WideConstant
// lays out a Wide, a Fixed128Constant a Fixed128, so that the tables need no constructor.
struct WideConstant {
    std::uint64_t hi, lo;
    int exponent;
    bool negative;
};
struct Fixed128Constant {
    std::uint64_t hi, lo;
};

constexpr Wide wide_constant(const WideConstant& c) { return {c.hi, c.lo, c.exponent, c.negative}; }

constexpr Fixed128 fixed128_constant(const Fixed128Constant& c) { return {c.hi, c.lo}; }

// One step of each kind, from the partial sum of c[n + 1] to that of c[n], each taking u doubled
// (|u| < 1), formed once for the whole series, so that its product's top half is the term as it
// stands: the same bits as the product by u shifted by one.
template <typename Coefficient>
CORRECTLY_ROUNDED_ALWAYS_INLINE std::uint64_t fixed128_narrow_step(const Coefficient& c,
                                                                   std::uint64_t top,
                                                                   std::uint64_t twice_u_top,
                                                                   bool alternating) {
    const std::uint64_t term = correctly_rounded_hardware::multiply_64(top, twice_u_top).hi;
    return alternating ? c.hi - term : c.hi + term;
}

template <typename Coefficient>
CORRECTLY_ROUNDED_ALWAYS_INLINE Fixed128 fixed128_step(const Coefficient& c, Fixed128 p,
                                                       Fixed128 twice_u, bool alternating) {
    const Fixed128 term = fixed128_multiply_doubled(p, twice_u);
    return alternating ? subtract_128(fixed128_constant(c), term)
                       : add_128(fixed128_constant(c), term);
}

// The steps written out, so that no loop is left to the compiler: N counts the narrow ones, from
// c[LAST - 1] down to c[NARROW], and W the others, from c[NARROW - 1] down to c[0].
template <std::size_t LAST, std::size_t NARROW, typename Coefficients, std::size_t... N,
          std::size_t... W>
CORRECTLY_ROUNDED_ALWAYS_INLINE Fixed128 fixed128_steps(const Coefficients& c, Fixed128 u,
                                                        bool alternating, std::index_sequence<N...>,
                                                        std::index_sequence<W...>) {
    const Fixed128 twice_u = fixed128_twice(u);
    // u's top word doubled, not fixed128_twice(u).hi: the narrow steps take |u| cut to 2^-63.
    const std::uint64_t twice_u_top = u.hi << 1;
    std::uint64_t top = c[LAST].hi;
    ((top = fixed128_narrow_step(c[LAST - 1 - N], top, twice_u_top, alternating)), ...);
    Fixed128 p = {top, 0};
    ((p = fixed128_step(c[NARROW - 1 - W], p, twice_u, alternating)), ...);
    return p;
}

// The sum of c[n] u^n for n = 0..LAST, with u = -|u| where alternating is set, in fixed point, for
// |u| < 2^-12 and coefficients that keep every partial sum in (0, 2): Horner's scheme. The steps of
// the partial sums from c[LAST] down to c[NARROW] run in the top word alone, a 64 x 64 product each
// where the others take four: there the coefficients, |u| and each product are cut to 2^-63, so
// each of those partial sums errs by less than 2^-63 (2 + |p|) for a partial sum p, about 2^-62 for
// the small ones of the callers, which reaches the sum weighted by |u|^NARROW, and the caller picks
// NARROW so that this falls below 2^-127. Each later step's product is below the exact one by less
// than 2^-127 and is multiplied by |u| in the steps after it, which adds less than 2^-127 (1 +
// 2^-12 + ...) < 2^-126.99, plus the coefficients' own errors, each weighted by |u|^n. (The proofs
// of the callers bound every step.)
template <std::size_t LAST, std::size_t NARROW, typename Coefficients>
CORRECTLY_ROUNDED_ALWAYS_INLINE Fixed128 fixed128_series(const Coefficients& c, Fixed128 u,
                                                         bool alternating) {
    static_assert(0 < NARROW && NARROW < LAST, "steps of both kinds");
    return fixed128_steps<LAST, NARROW>(c, u, alternating,
                                        std::make_index_sequence<LAST - NARROW>(),
                                        std::make_index_sequence<NARROW>());
}

// The accurate paths' first phase gives its rounding test this many times its proven error, so
// that where the value lies within the proven error of a rounding boundary the phase always
// declines: a level that declines does so for a reason the bound alone can say, and the tests can
// hold arguments that only the next level decides.
inline constexpr double FIRST_PHASE_MARGIN = 2.0;

// round_wide's test and rounding from bit `at` of M, 75 <= at <= 128 (round_wide, below).
CORRECTLY_ROUNDED_ALWAYS_INLINE bool round_wide_at(U128 m, int at, std::uint64_t error, double sign,
                                                   int last_place, double& result) {
    // The remainder below bit `at` against half of it.
    const U128 q = shift_right_128(m, at);
    const U128 kept = at == 128 ? U128{0, 0} : shift_left_128(q, at);
    const U128 remainder = subtract_128(m, kept);
    const U128 half = shift_left_128({0, 1}, at - 1);
    const bool up = !less_128(remainder, half);
    const U128 distance = up ? subtract_128(remainder, half) : subtract_128(half, remainder);
    if (distance.hi == 0 && distance.lo <= error) {
        return false;
    }
    // q + up <= 2^53: exact, or infinite where it overflows, as it must.
    const double rounded = static_cast<double>(static_cast<std::int64_t>(q.lo + (up ? 1 : 0)));
    result = sign * rounded * power_of_two(last_place);
    return true;
}

// RN(v) for a wide v within beta |v| of the exact value, 0 <= beta < 2^-64: true with the result
// when every value within that bound rounds to the same double, false when it straddles a
// rounding boundary. v = M 2^(E - 127) with M in [2^127, 2^128); the result's last place weighs
// 2^q, q = max(E - 52, -1074), bit `at` = q - E + 127 of M, at least 75. The boundaries of rounding
// are the midpoints only, and the error, below beta 2^128 units of M's last bit, fits 64 bits.
CORRECTLY_ROUNDED_ALWAYS_INLINE bool round_wide(const Wide& v, double beta, double& result) {
    constexpr int NORMAL_AT = 127 - 52;
    const double sign = v.negative ? -1.0 : 1.0;
    if (is_zero(v)) {
        result = sign * 0.0;
        return beta == 0;
    }
    const int E = v.exponent;
    if (E >= 1024) {
        result = sign * HUGE_VAL;  // v (1 - beta) > 2^1024 (1 - 2^-64), beyond the threshold
        return true;
    }
    const int last_place = E - 52 > -1074 ? E - 52 : -1074;
    const int at = last_place - E + 127;
    const std::uint64_t error = static_cast<std::uint64_t>(beta * 0x1p128) + 1;
    const U128 m = {v.hi, v.lo};
    if (at >= 130) {
        // v < 2^(E + 1) <= 2^-1076, so v (1 + beta) < 2^-1075, the midpoint above 0.
        result = sign * 0.0;
        return true;
    }
    if (at == 129) {
        // Half the last place is 2^128 units: v rounds to 0 unless within the error of it, that
        // is unless M >= 2^128 - error (error >= 1, so 2^128 - error fits 128 bits).
        result = sign * 0.0;
        return less_128(m, {~std::uint64_t{0}, ~std::uint64_t{0} - (error - 1)});
    }
    // A normal result, the usual case, has at = 75: given as a constant there, so that the
    // shifts in round_wide_at are fixed.
    return at == NORMAL_AT ? round_wide_at(m, NORMAL_AT, error, sign, last_place, result)
                           : round_wide_at(m, at, error, sign, last_place, result);
}

}  // namespace correctly_rounded_internal
