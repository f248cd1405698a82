// Correctly rounded pow and cos in the usual two steps (Ziv's strategy): a fast evaluation in
// double-double arithmetic whose error is bounded, a rounding test that accepts its result only
// when every value within the bound rounds to the same double, and an accurate path that always
// decides. Background: J.-M. Muller et al., Handbook of Floating-Point Arithmetic (2nd ed., 2018),
// chapters 4 (exact sums and products), 10 (argument reduction, Payne and Hanek's method) and 12
// (correct rounding); C. Lauter and V. Lefevre, "An efficient rounding boundary test for
// pow(x, y) in double precision", IEEE Trans. Computers 58(2), 2009, for which powers are exact
// or midpoints.
//
// Only IEEE double additions, subtractions, multiplications and divisions, sqrt, and 64-bit
// integer arithmetic are used: no long double, no fused multiply-add, no C library function whose
// accuracy varies between platforms. Exact products come from Veltkamp's splitting and Dekker's
// product, which need every operation rounded to double at once: the build turns contraction off,
// and double_rounding.hpp refuses a compiler that keeps wider intermediates.
//
// Notation: u = 2^-53, the unit roundoff; "ulp" of a multi-word number is its last bit.
#include "correctly_rounded.hpp"

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "correctly_rounded_tables.hpp"
#include "double_rounding.hpp"

// pow's fast path is one chain of dependent operations, and its log shares it with the accurate
// path's range check; called, rather than inlined, the log would pass its results through memory.
#if defined(__GNUC__)
#define INLINE_IN_FAST_PATH [[gnu::always_inline]] inline
#elif defined(_MSC_VER)
#define INLINE_IN_FAST_PATH __forceinline
#else
#define INLINE_IN_FAST_PATH inline
#endif

namespace {

using namespace correctly_rounded_tables;
using std::int64_t;
using std::uint32_t;
using std::uint64_t;

// --- Bits ------------------------------------------------------------------------------------

constexpr uint64_t SIGN_BIT = uint64_t{1} << 63;
constexpr uint64_t FRACTION_MASK = (uint64_t{1} << 52) - 1;

uint64_t bits_of(double x) {
    uint64_t b = 0;
    std::memcpy(&b, &x, sizeof b);
    return b;
}

double from_bits(uint64_t b) {
    double x = 0;
    std::memcpy(&x, &b, sizeof x);
    return x;
}

// 2^e for -1074 <= e <= 1023, exactly, subnormal powers included.
double power_of_two(int e) {
    if (e >= -1022) {
        return from_bits(static_cast<uint64_t>(e + 1023) << 52);
    }
    return from_bits(uint64_t{1} << (e + 1074));
}

// v * 2^e, rounded once: the two factors are normal and exact, so for a result in the normal
// range the product is exact, and beyond it rounds to infinity or a subnormal as one product.
double scale(double v, int e) {
    const int first = e / 2;
    return v * power_of_two(first) * power_of_two(e - first);
}

// Number of leading zero bits of a nonzero 64-bit word.
int leading_zeros(uint64_t v) {
    int n = 0;
    for (int step = 32; step > 0; step /= 2) {
        if ((v >> (64 - step)) == 0) {
            n += step;
            v <<= step;
        }
    }
    return n;
}

// --- Exact sums and products -----------------------------------------------------------------

// An unevaluated sum hi + lo, normally with |lo| <= ulp(hi)/2.
struct Pair {
    double hi;
    double lo;
};

// a + b = hi + lo exactly, for any a and b (Knuth).
Pair two_sum(double a, double b) {
    const double s = a + b;
    const double bb = s - a;
    return {s, (a - (s - bb)) + (b - bb)};
}

// a + b = hi + lo exactly when a is zero or the exponent of a is at least that of b (Dekker).
Pair fast_two_sum(double a, double b) {
    const double s = a + b;
    return {s, b - (s - a)};
}

// Veltkamp's split: a = hi + lo with hi and lo of at most 26 significant bits each, exactly,
// for |a| < 2^995.
Pair split(double a) {
    const double c = 0x1.0000002p27 * a;  // 2^27 + 1
    const double hi = c - (c - a);
    return {hi, a - hi};
}

// a * b = hi + lo exactly (Dekker), when |a|, |b| < 2^995 and |a * b| > 2^-969, so that no
// partial product underflows.
Pair two_product(double a, double b) {
    const double p = a * b;
    const Pair as = split(a);
    const Pair bs = split(b);
    return {p, ((as.hi * bs.hi - p) + as.hi * bs.lo + as.lo * bs.hi) + as.lo * bs.lo};
}

// a^2 = hi + lo exactly, under the same conditions.
Pair two_square(double a) {
    const double p = a * a;
    const Pair as = split(a);
    return {p, ((as.hi * as.hi - p) + 2.0 * as.hi * as.lo) + as.lo * as.lo};
}

// The same when b has at most 26 significant bits, so that b needs no split.
Pair two_product_short(double a, double b) {
    const double p = a * b;
    const Pair as = split(a);
    return {p, (as.hi * b - p) + as.lo * b};
}

// --- Rounding tests --------------------------------------------------------------------------

// The value is 2^k (h + l) with h > 0, in [0.5, 4) unless k = 0, and |l| <= ulp(h), known to
// within e (in the units of h; e includes a margin of 2^-100 h for the rounding of l -+ e, at most
// ulp(l + e)/2 <= 2^-104 h). The normal test is the classic one: rounding is monotonic, so if h +
// (l - e) and h + (l + e) round to the same double, so does every value between them, and the
// result is exact after scaling while it is normal. Below 2^-1021 the spacing of doubles is 2^-1074
// whatever the exponent, so there the value is scaled to units of 2^-1074 and rounded to an integer
// instead: q is an integer within 1/2 of the high part, f the rest, and the rounding is certain
// when f stays clear of +-1/2.
bool round_scaled(double h, double l, int k, double e, double& result) {
    if (k > -1022 || (k == -1022 && h >= 1.0)) {
        const double low = h + (l - e);
        const double high = h + (l + e);
        if (low != high) {
            return false;
        }
        // Adding k to the exponent field of low, in [0.5, 4] unless k = 0, scales it while the
        // result is normal.
        result = k > -1020 && k < 1022 ? from_bits(bits_of(low) + (static_cast<uint64_t>(k) << 52))
                                       : scale(low, k);
        return true;
    }
    // k >= -1075 (the exponent was checked against the underflow bound), so the scaling is exact:
    // a in [2^-2, 2^53).
    const double a = h * power_of_two(k + 1074);
    const double b = l * power_of_two(k + 1074);
    const double scaled_error = e * power_of_two(k + 1074) + 0x1p-50;
    // q is an integer within 1/2 of a: a itself from 2^52 up, where doubles are integers.
    const double q = a >= 0x1p52 ? a : (a + 0x1p52) - 0x1p52;
    const double f = (a - q) + b;  // a - q is exact; |f| <= 3/4 and the sum errs by < 2^-53
    double n = q;
    if (f - scaled_error > 0.5) {
        n = q + 1.0;
    } else if (f + scaled_error < -0.5) {
        n = q - 1.0;
    } else if (!(f + scaled_error < 0.5 && f - scaled_error > -0.5)) {
        return false;
    }
    result = n * 0x1p-1074;  // n <= 2^52: exact
    return true;
}

// --- pow: special values ---------------------------------------------------------------------

// 0 for a y that is not an integer, 1 for an odd integer, 2 for an even one. Every double of
// magnitude 2^53 or more is an even integer.
int integer_kind(double y) {
    const uint64_t b = bits_of(y) & ~SIGN_BIT;
    const int exponent = static_cast<int>(b >> 52) - 1075;  // y = (2^52 + fraction) 2^exponent
    if (b == 0 || exponent >= 1) {
        return 2;
    }
    if (exponent < -52) {
        return 0;  // 0 < |y| < 1
    }
    const uint64_t significand = (b & FRACTION_MASK) | (uint64_t{1} << 52);
    const uint64_t fraction_bits = significand & ((uint64_t{1} << -exponent) - 1);
    if (fraction_bits != 0) {
        return 0;
    }
    return ((significand >> -exponent) & 1) != 0 ? 1 : 2;
}

// The cases of C's pow that are not a finite positive power: true with the result set.
bool pow_special(double x, double y, double& result) {
    const double inf = HUGE_VAL;
    if (y == 0 || x == 1) {
        result = 1.0;
        return true;
    }
    if (std::isnan(x) || std::isnan(y)) {
        result = x + y;
        return true;
    }
    const int kind = integer_kind(y);
    if (std::isinf(y)) {
        const double ax = std::fabs(x);
        if (ax == 1) {
            result = 1.0;
        } else {
            result = (ax > 1) == (y > 0) ? inf : 0.0;
        }
        return true;
    }
    if (x == 0 || std::isinf(x)) {
        // x^y is +0 or +inf by whether |x| and y make it small or large; an odd y keeps x's sign.
        const bool large = (x == 0) == (y < 0);
        const double magnitude = large ? inf : 0.0;
        result = (kind == 1 && std::signbit(x)) ? -magnitude : magnitude;
        return true;
    }
    if (x < 0 && kind == 0) {
        result = (x - x) / (x - x);  // NaN
        return true;
    }
    return false;
}

// --- pow: the fast path ----------------------------------------------------------------------

// x = 2^exponent * m with m in [0.75, 1.5), and the row of LOG_TABLE for m.
struct Decomposed {
    int exponent;
    double m;
    int row;
};

Decomposed decompose(double ax) {
    uint64_t b = bits_of(ax);
    int exponent = static_cast<int>(b >> 52) - 1023;
    if ((b >> 52) == 0) {  // subnormal: 2^64 ax is normal and exact
        b = bits_of(ax * 0x1p64);
        exponent = static_cast<int>(b >> 52) - 1023 - 64;
    }
    const uint64_t fraction = b & FRACTION_MASK;
    // From 1.5 up, m is halved into [0.75, 1). Its row, 128 - round(512 (1 - m)), is also
    // round(fraction/2^44) - 128, as for m in [1, 1.5) the row 128 + round(256 (m - 1)) is
    // round(fraction/2^44) + 128 (at a tie either neighbour serves). No branch: x is arbitrary.
    const uint64_t halved = fraction >> 51;
    const int row = static_cast<int>((fraction + (uint64_t{1} << 43)) >> 44) + 128 -
                    256 * static_cast<int>(halved);
    return {exponent + static_cast<int>(halved), from_bits(fraction | ((1023 - halved) << 52)),
            row};
}

// Relative error bounds of fast_log's result and of its product with y in pow_exponent, proven at
// fast_log: for x in [0.75, 1.5) (exponent 0) LOG_ERROR_NEAR_ONE + LOG_ERROR_PER_Z2 z^2, which is
// at most 1.02 2^-69, and for every other x LOG_ERROR.
constexpr double LOG_ERROR_NEAR_ONE = 0x1.1p-75;
constexpr double LOG_ERROR_PER_Z2 = 0x1p-51;
constexpr double LOG_ERROR = 0x1p-76;

// log x as a loose pair, and z^2 (rounded), on which its error bound for x near 1 depends.
struct Log {
    Pair value;
    double z2;
};

// log(x) = e log(2) - log(r) + log1p(z), z = m r - 1, for x = 2^e m, as a loose pair hi + lo.
//
// Error, with u = 2^-53. z = zh + zl exactly, |z| <= 2^-9 (the table's bound); zl = 0 in row
// 128 and |zl| <= u otherwise. log1p(z) = z - z^2/2 + T(z) with T(z) = z^3/3 - z^4/4 + ...
// - T is cut after z^8: the rest is below |z|^9/9 (1 + 2^-8) < 2^-75 |z|.
// - T is evaluated at zh with relative error below 7.5u: 3.5u in the Estrin sum (C3 to 0.5u, three
//   sums), 2u in zh^3 (two products), u in the product and u in adding zl's share; zl enters
//   through zl T'(zh) = zl zh^2 (1 - zh + ...), of which zl zh^2 (1 - zh) is added, leaving below
//   u 2^-36 |z|. So T errs by less than 7.5u |z|^3/3 < 2^-51.6 z^2 |z|.
// - z^2 is Dekker's square of zh plus 2 zh zl, within 2^-105 z^2 + zl^2.
// - The sums e LN2_HI + (-log r), then + zh, then - zh^2/2 are exact, each with its larger term
//   first: for e != 0, |e log 2| > 0.69 > |log r|; in a row other than 128, |log r| > 2^-9.01 is
//   at least twice |z|; and |log x| > |z|/2 > z^2/2. The low part holds their errors, zl, the
//   low parts of the table and of e log(2) (each pair within 2^-102 of its value) and T; the
//   addition that brings in T rounds by less than u |T| < 2^-54.6 z^2 |z|, the others by far
//   less.
// Against |log x|: for e = 0, |z| <= 1.003 |log x| in every row (in row 128 log x is log1p(z);
// in the others m lies at least half a row from 1). So for e = 0 the relative error is below
// 2^-75 + 1.003 (2^-51.68 + 2^-54.58) z^2, and for e != 0, where |log x| > 0.28 |e|, below
// (2^-51.6 2^-27 + 2^-75 2^-9 + 2^-81)/0.28 + 2^-95 < 2^-76.8.
// The pair is loose, |lo| < 2^-19.5 |hi| (|lo| <= 1.01 |T| + 4u |hi|), so that the product with y
// can start on hi while the tail is still being evaluated. pow_exponent's y lo and its sum with
// the product's low part round by less than 2u |lo/hi| < 2^-53.57 z^2 + 2^-103 of |y log x| more
// (2^-79 for e != 0). In all, with the rounding of z2 and the table's and log(2)'s pairs below
// 2^-99, the relative error is below LOG_ERROR_NEAR_ONE + LOG_ERROR_PER_Z2 z2 = 1.06 2^-75 +
// 2^-51 z2 > 2^-75 + 2^-99 + 2^-51.20 z^2 for e = 0, and below LOG_ERROR = 2^-76 otherwise.
INLINE_IN_FAST_PATH Log fast_log(const Decomposed& d) {
    const LogRow& row = LOG_TABLE[static_cast<std::size_t>(d.row)];
    // m r exactly as a pair: m split by masking its last 26 bits (27 and 26 significant bits
    // remain), so that both partial products with the 24-bit r are exact. m r - 1 is exact too
    // (Sterbenz's lemma), and is kept with the rounding error of m r as a loose pair: lo is at most
    // ulp(m r)/2, while hi, when not zero, is a multiple of ulp(m r). For row 128 (r = 1), lo is 0.
    const double m_hi = from_bits(bits_of(d.m) & ~((uint64_t{1} << 26) - 1));
    const double mr = d.m * row.r;
    const double mr_lo = (m_hi * row.r - mr) + (d.m - m_hi) * row.r;
    const Pair z = {mr - 1.0, mr_lo};
    Pair zz = two_square(z.hi);
    zz.lo += 2.0 * z.hi * z.lo;
    const double w = z.hi;
    // Estrin's scheme: the three pairs evaluate side by side. The tail is evaluated at z.hi; the
    // first-order correction z.lo z.hi^2 joins the low part below (the rest is below 2^-80).
    const double w2 = zz.hi;
    const double ww2 = w * w2;
    const double tail = ww2 * ((LOG1P_C3 + w * LOG1P_C4) + w2 * (LOG1P_C5 + w * LOG1P_C6) +
                               (w2 * w2) * (LOG1P_C7 + w * LOG1P_C8)) +
                        z.lo * (w2 - ww2);
    const double e = static_cast<double>(d.exponent);
    // e LN2_HI is exact (42 + 11 bits). The sums are exact, each with its larger term first: for
    // e != 0, |e log 2| > 0.69 > |log r|; for e = 0 and a row other than 128, |log r| >= 2^-9.01
    // is at least twice |z|; and |log x| >= |z|/2 > z^2/2.
    const Pair s1 = fast_two_sum(e * LN2_HI, row.minus_log_hi);
    const Pair s2 = fast_two_sum(s1.hi, z.hi);
    const Pair s3 = fast_two_sum(s2.hi, -0.5 * zz.hi);
    // The tail, the last term ready, joins last.
    const double low =
        (((s1.lo + s2.lo) + (s3.lo + z.lo)) + ((row.minus_log_lo + e * LN2_LO) - 0.5 * zz.lo)) +
        tail;
    return {{s3.hi, low}, zz.hi};
}

// exp(t) for |t| <= 746 as 2^k (hi + lo) with hi + lo in [0.99, 2.02), relative error below
// EXP_ERROR on top of the error already in t.
//
// t = k log(2) + j log(2)/256 + r with n = 256 k + j the integer nearest 256 t/log(2) (up to the
// rounding of that product) and |r| <= log(2)/512 (1 + 2^-33) < 2^-9.5. Reduction: n LN2_OVER_256_1
// is exact (19 + 34 bits) and so is t.hi - n LN2_OVER_256_1 (both are multiples of ulp(t.hi) or of
// 2^-42, and the difference, below 2^-9.5, needs no more than 53 bits from there); the rest,
// t.lo - n LN2_OVER_256_2, is below 2^-24 and errs by 2^-76.4, and the two parts miss log(2)/256
// by 2^-96, 2^-78 after multiplying by n: 2^-75.8 in all.
// exp(r) = 1 + r + q, q = r^2 (1/2 + r/6 + ... + r^4/720), cut after r^6 (the rest is below
// |r|^7/7! < 2^-79); r.lo enters as r.lo (1 + r) (the rest, r.lo r^2/2, is below 2^-83). The
// table's T = 2^(j/256) is hi + lo with hi of 26 bits, within 2^-80. Then T exp(r) = T.hi + T.hi
// r.hi + T.hi (r.lo (1 + r.hi) + q) + T.lo (1 + r.hi + q), the second term an exact product. As
// fractions of T: q, below 2^-20.06, is evaluated with relative error below 4.1u, 2^-71.02;
// four roundings on terms below 2^-20.05 (q's sum with r.lo (1 + r.hi), its product with T.hi,
// the sum of the two small terms, and its sum with the low parts) add 4u 2^-20.05 = 2^-71.05; the
// rest is below 2^-77. In all EXP_ERROR = 1.125 2^-70 > 2^-71.02 + 2^-71.05 + 2^-75.8 + 2^-77.
//
// The product T.hi r.hi starts as soon as r is known, beside the evaluation of q.
constexpr double EXP_ERROR = 0x1.2p-70;
constexpr double EXP_ERROR_WITH_MARGIN = EXP_ERROR * (1.0 + 0x1p-60) + 0x1p-100;

struct Scaled {
    Pair value;
    int k;
    double table;  // T.hi, which bounds hi + lo: |hi + lo| < 1.006 T.hi
};

Scaled fast_exp(Pair t) {
    // |t| TWO_FIFTY_SIX_OVER_LN2 < 2^19, so adding 1.5 2^52 rounds it to an integer.
    const double nd = (t.hi * TWO_FIFTY_SIX_OVER_LN2 + 0x1.8p52) - 0x1.8p52;
    const int n = static_cast<int>(nd);
    const int j = static_cast<int>(static_cast<unsigned>(n) & 255u);
    const int k = (n - j) / 256;
    const PairRow& table = EXP2_TABLE[static_cast<std::size_t>(j)];
    const double r1 = t.hi - nd * LN2_OVER_256_1;
    const Pair r = two_sum(r1, t.lo - nd * LN2_OVER_256_2);
    const double w = r.hi;
    const double w2 = w * w;
    const double q = w2 * ((0.5 + w * EXP_C3) + w2 * ((EXP_C4 + w * EXP_C5) + w2 * EXP_C6));
    const Pair tw = two_product_short(w, table.hi);
    const Pair s = fast_two_sum(table.hi, tw.hi);
    const double small = table.hi * ((r.lo + r.lo * w) + q) + table.lo * ((1.0 + w) + q);
    return {fast_two_sum(s.hi, (s.lo + tw.lo) + small), k, table.hi};
}

// Beyond these exponents every positive power overflows or rounds to zero: log of the overflow
// threshold (2 - 2^-53) 2^1023 is 709.78271289338..., log of 2^-1075, the midpoint below which
// everything rounds to zero, is -745.13321910194....
constexpr double OVERFLOW_EXPONENT = 709.7828;
constexpr double UNDERFLOW_EXPONENT = -745.1333;

// |x|, and the sign of x^y, which is negative for x < 0 and an odd integer y.
struct PowArguments {
    double ax;
    double sign;
};

PowArguments pow_arguments(double x, double y) {
    return {std::fabs(x), (x < 0 && integer_kind(y) == 1) ? -1.0 : 1.0};
}

// x^y decided without computing it: |y| < 2^-65 makes |y log x| < 2^-55, so x^y rounds to 1; for
// |y| >= 2^63, |x|^y is 1 for |x| = 1 (x = -1: such a y is an even integer), and otherwise
// |y log x| > 2^63 2^-53 (1 - 2^-53) > 746, so x^y overflows or vanishes.
bool pow_extreme_exponent(double ax, double y, double sign, double& result) {
    const double ay = std::fabs(y);
    if (ay < 0x1p-65) {
        result = sign;
        return true;
    }
    if (ay >= 0x1p63) {
        result = ax == 1 ? 1.0 : sign * ((ax > 1) == (y > 0) ? HUGE_VAL : 0.0);
        return true;
    }
    return false;
}

// What both paths do first: C's special values, then the exponents too small or too large to
// compute with. True with the result; otherwise false, with |x| and the sign of x^y in a.
bool pow_decided_at_once(double x, double y, PowArguments& a, double& result) {
    if (pow_special(x, y, result)) {
        return true;
    }
    a = pow_arguments(x, y);
    return pow_extreme_exponent(a.ax, y, a.sign, result);
}

// t = y log x: y (lh + ll) = yh + yl exactly as Dekker's product of y and lh plus the rounded
// y ll; its relative error is log's plus 2^-104.
struct Exponent {
    Pair t;
    double relative_error;
};

INLINE_IN_FAST_PATH Exponent pow_exponent(const Decomposed& d, double y) {
    const Log log_x = fast_log(d);
    const Pair p = two_product(y, log_x.value.hi);
    const double log_error =
        d.exponent == 0 ? LOG_ERROR_NEAR_ONE + LOG_ERROR_PER_Z2 * log_x.z2 : LOG_ERROR;
    return {fast_two_sum(p.hi, p.lo + y * log_x.value.lo),
            (log_error + 0x1p-104) * (1.0 + 0x1p-59)};
}

}  // namespace

namespace correctly_rounded_paths {

// exp(t) errs by EXP_ERROR on top of t's own error |t| e, so the result's relative error is below
// |t| e + EXP_ERROR, times 1 + 2^-60 for the second-order terms (|t| e < 2^-59): the bounds of
// pow_exponent and EXP_ERROR_WITH_MARGIN carry that factor, and the latter also round_scaled's
// margin 2^-100.
bool pow_fast(double x, double y, double& result) {
    // The common case in one test: x positive and finite, not 1, and 2^-65 <= |y| < 2^63.
    const uint64_t xb = bits_of(x);
    const uint64_t y_exponent = (bits_of(y) >> 52) & 0x7FF;
    PowArguments a{x, 1.0};
    if (!(xb - 1 < 0x7FEFFFFFFFFFFFFF && xb != 0x3FF0000000000000 && y_exponent - 958 < 128) &&
        pow_decided_at_once(x, y, a, result)) {
        return true;
    }
    const double sign = a.sign;
    const Decomposed d = decompose(a.ax);
    const Exponent exponent = pow_exponent(d, y);
    const Pair t = exponent.t;
    if (t.hi > OVERFLOW_EXPONENT) {
        result = sign * HUGE_VAL;
        return true;
    }
    if (t.hi < UNDERFLOW_EXPONENT) {
        result = sign * 0.0;
        return true;
    }
    const Scaled e = fast_exp(t);
    // From the table value rather than the result, so that the bound is ready when the result is.
    const double error =
        (1.006 * e.table) * (std::fabs(t.hi) * exponent.relative_error + EXP_ERROR_WITH_MARGIN);
    double magnitude = 0;
    if (!round_scaled(e.value.hi, e.value.lo, e.k, error, magnitude)) {
        return false;
    }
    result = sign * magnitude;
    return true;
}

}  // namespace correctly_rounded_paths

namespace {

// --- cos: the fast path ----------------------------------------------------------------------

// |x| = k pi/512 + r (mod 2 pi), |r| <= pi/1024 (1 + 2^-28), r known to within an absolute
// error; only k mod 1024 matters.
struct Reduced {
    int k;
    Pair r;
    double error;
    bool usable;
};

// Cody and Waite's reduction for x < 2^16: n = the integer nearest 512 x/pi, below 2^23.4, and
// r = ((x - n P1) - n P2) - n REST. n P1 and n P2 are exact (24 + 29 bits); x - n P1 is exact, a
// multiple of 2^-61 (x >= pi/1024 when n != 0) below 2^-8.2 in magnitude; the two_sum with n P2
// is exact. What is left: n REST rounded (u 2^-42), its sum with r2.lo (u 2^-42), and the parts'
// shortfall n (pi/512 - P1 - P2 - REST) < 2^23.4 2^-118.4. Error below 2^-93.
// Within 2^-20 of an odd multiple of pi/2, where cos(x) is as small as r and that error would be
// too large a part of it, REST is split in two: n P3 is exact too and so is the sum with it; what
// is left is the rounding of n P4 and of the low sum (each below u 2^-71) and the parts' shortfall
// n (pi/512 - P1 - ... - P4) < 2^23.4 2^-149. Error below 2^-122.
Reduced reduce_medium(double x) {
    const double nd = (x * FIVE_TWELVE_OVER_PI + 0x1.8p52) - 0x1.8p52;
    const int k = static_cast<int>(static_cast<int64_t>(nd) & 1023);
    const double r1 = x - nd * PI_OVER_512_1;
    const Pair r2 = two_sum(r1, -nd * PI_OVER_512_2);
    const Pair r = two_sum(r2.hi, r2.lo - nd * PI_OVER_512_REST);
    if ((k & 511) != 256 || std::fabs(r.hi) >= 0x1p-20) {
        return {k, r, 0x1p-93, true};
    }
    const Pair r3 = two_sum(r2.hi, -nd * PI_OVER_512_3);
    return {k, two_sum(r3.hi, (r2.lo + r3.lo) - nd * PI_OVER_512_4), 0x1p-122, true};
}

// The bits [position, position + 64) of a little-endian array of 32-bit words; bits outside the
// array read as zeros. position may be negative.
uint64_t bits_at(const uint32_t* words, int count, int position) {
    const int word = position >= 0 ? position / 32 : -((31 - position) / 32);
    const int offset = position - 32 * word;
    const auto at = [&](int i) { return i >= 0 && i < count ? uint64_t{words[i]} : uint64_t{0}; };
    const uint64_t low = at(word) | (at(word + 1) << 32);
    return offset == 0 ? low : (low >> offset) | (at(word + 2) << (64 - offset));
}

// x 2/pi exactly enough, for x = X 2^F (X < 2^53), as an integer P and a binary point: the
// product of X with the words w0 .. w0 + count - 1 of 2/pi's fraction. Words before w0 only add
// multiples of 4 to x 2/pi (their bits weigh at least 2^(F - 32 w0) >= 4), and those after the
// window add less than X 2^(F - 32 (w0 + count)) < 2^(53 - point).
struct ReductionProduct {
    uint32_t words[80];
    int count;  // words of P in use
    int point;  // P 2^-point = x 2/pi mod 4, up to the bits after the window
};

ReductionProduct reduction_product(double x, int fraction_bits) {
    const uint64_t b = bits_of(x);
    const int F = static_cast<int>(b >> 52) - 1075;
    const uint64_t X = (b & FRACTION_MASK) | (uint64_t{1} << 52);
    const int w0 = F >= 2 ? (F - 2) / 32 : 0;
    // point = 32 (w0 + count) - F >= fraction_bits
    int count = (fraction_bits + F + 31) / 32 - w0 + 1;
    if (count < 1) {
        count = 1;
    }
    ReductionProduct p{};
    p.count = count + 2;
    p.point = 32 * (w0 + count) - F;
    const uint32_t x_words[2] = {static_cast<uint32_t>(X), static_cast<uint32_t>(X >> 32)};
    for (int i = 0; i < count; ++i) {
        // Word w0 + i of 2/pi weighs 2^(32 (count - 1 - i)) in the window.
        const int word = w0 + i;
        const uint64_t w = TWO_OVER_PI_BITS[static_cast<std::size_t>(word)];
        const int at = count - 1 - i;
        uint64_t carry = 0;
        for (int j = 0; j < 2; ++j) {
            const uint64_t t = w * x_words[j] + p.words[at + j] + carry;
            p.words[at + j] = static_cast<uint32_t>(t);
            carry = t >> 32;
        }
        for (int k = at + 2; carry != 0 && k < p.count; ++k) {
            const uint64_t t = uint64_t{p.words[k]} + carry;
            p.words[k] = static_cast<uint32_t>(t);
            carry = t >> 32;
        }
    }
    return p;
}

// Payne and Hanek's reduction for x >= 2^16: 512 x/pi is x 2/pi times 256, so its bits are those
// of the product, with the point 8 bits further down; 128 bits of its fraction are kept below the
// leading one. The fraction f in [-1/2, 1/2) is found to within 2^(53 - point) <= 2^-138; its 128
// bits from the leading one become a pair with relative error below 2^-104.9 (the second double
// rounds 64 bits, and 11 bits are dropped), which is multiplied by pi/512 (a pair within 2^-107.7
// relative; the product adds 2^-105). Error below 2^-103 |r| + 2^-144.
// If the fraction had more than 63 leading zeros the window would not hold 128 bits of it; no
// double comes within 2^-61 of a multiple of pi/2 relative to its size, but the fast path leaves
// such a case to the accurate one rather than rely on that.
Reduced reduce_large(double x) {
    ReductionProduct p = reduction_product(x, 191 + 8);
    const int point = p.point - 8;
    int k = static_cast<int>(bits_at(p.words, p.count, point) & 1023);
    bool negative = false;
    if ((bits_at(p.words, p.count, point - 1) & 1) != 0) {
        // f >= 1/2: use f - 1 and the next k; the two's complement of P has fraction 1 - f.
        k = (k + 1) & 1023;
        negative = true;
        uint64_t carry = 1;
        for (int i = 0; i < p.count; ++i) {
            const uint64_t t = uint64_t{static_cast<uint32_t>(~p.words[i])} + carry;
            p.words[i] = static_cast<uint32_t>(t);
            carry = t >> 32;
        }
    }
    const uint64_t top = bits_at(p.words, p.count, point - 64);
    int zeros = 64;
    uint64_t hi = 0;
    if (top != 0) {
        zeros = leading_zeros(top);
        hi = bits_at(p.words, p.count, point - 64 - zeros);
    }
    const int lowest = point - 128 - zeros;
    if (top == 0 || lowest < 0) {
        return {k, {0.0, 0.0}, 0.0, false};
    }
    const uint64_t lo = bits_at(p.words, p.count, lowest);
    // f = (hi 2^64 + lo) 2^(lowest - point): hi's top 53 bits exactly, then the next 64 rounded.
    const int e = lowest - point;
    const double f_hi = static_cast<double>(hi >> 11) * power_of_two(e + 75);
    const uint64_t next = (hi << 53) | (lo >> 11);
    const double f_lo = static_cast<double>(next) * power_of_two(e + 11);
    const Pair f = fast_two_sum(f_hi, f_lo);
    Pair r = two_product(f.hi, PI_OVER_512_HI);
    r.lo += f.hi * PI_OVER_512_LO + f.lo * PI_OVER_512_HI;
    r = fast_two_sum(r.hi, r.lo);
    if (negative) {
        r = {-r.hi, -r.lo};
    }
    return {k, r, std::fabs(r.hi) * 0x1p-103 + 0x1p-144, true};
}

// Relative error of cos_sin_evaluate, proven there.
constexpr double SIN_COS_ERROR = 0x1.8p-70;

// cos(k pi/512 + r) for |r| <= pi/1024 (1 + 2^-28), as a pair with relative error below
// SIN_COS_ERROR. With j = k mod 256 and q = k/256 mod 4, the angle is q pi/2 + a + s, a = j pi/512
// in [0, pi/2) and s = r: cos for even q and -sin for odd q of a + s, negated for q = 2 and 3.
//
// cos(s) - 1 = -s^2/2 + s^4/24 - s^6/720 (cut: s^8/8! < 2^-82) and sin(s) = s - s^3/6 + s^5/120 -
// s^7/5040 (cut: |s|^9/9! < 2^-85 |s|), with s^2 Dekker's square plus the cross term and the tails
// in doubles. The tail of sin errs by less than 4.5u |s|^3/6 (the coefficient, a sum, s^3 and the
// product), and its sum with s.lo and with s.lo's first-order share s.lo (cos(s) - 1) by 2u |s|^3/6
// more: in all 1.1u s^2 |s| < 2^-69.6 |s|. The tail of cos errs by 2^-93.
// The result is S + S (cos(s) - 1) + C sin(s) for odd q and C + C (cos(s) - 1) - S sin(s) for
// even q, with S = sin(a) and C = cos(a) from the table (pairs within 2^-80 of their values, hi of
// 26 bits so that the products are exact in two doubles); row 0 is S = 0 and C = 1, where every
// product and sum is exact and the result is sin(s) or 1 + (cos(s) - 1). The sums are exact up to
// the final low part, whose terms are below 2^-25 of the result and round by less than 2^-76 of
// it. No term can cancel the result: it is at least |s| (1 - 2^-15) (a + s lies at least |s| from
// 0 and from pi/2, unless j = 0 and q is odd, where it is sin(s) itself), so the tail's error
// stays below 2^-69.6 of it, and the table's below 2^-78. In all below 2^-69.5 < SIN_COS_ERROR =
// 1.5 2^-70.
// cos(s) - 1 as a pair, from s^2 as a pair.
Pair cos_minus_one(Pair ss) {
    const double w = ss.hi;
    const double cos_tail = w * w * (SIN_COS_C4 + w * SIN_COS_C6);
    return fast_two_sum(-0.5 * ss.hi, -0.5 * ss.lo + cos_tail);
}

Pair cos_sin_evaluate(int k, Pair s) {
    const int j = k & 255;
    const int q = (k >> 8) & 3;
    Pair ss = two_square(s.hi);
    ss.lo += 2.0 * s.hi * s.lo;
    const double w = ss.hi;
    const double sin_tail = s.hi * w * (SIN_COS_C3 + w * (SIN_COS_C5 + w * SIN_COS_C7));
    // cos(s) - 1 and sin(s) as pairs.
    const Pair cm1 = cos_minus_one(ss);
    const Pair sn = fast_two_sum(s.hi, s.lo + (sin_tail - 0.5 * ss.hi * s.lo));
    // No branches on the data: the quadrant is arbitrary.
    const int odd = q & 1;
    const SinCosRow& t = SIN_COS_TABLE[static_cast<std::size_t>(j)];
    const double first_hi = odd != 0 ? t.sin_hi : t.cos_hi;
    const double first_lo = odd != 0 ? t.sin_lo : t.cos_lo;
    const double other_sign = odd != 0 ? 1.0 : -1.0;
    const double other_hi = other_sign * (odd != 0 ? t.cos_hi : t.sin_hi);
    const double other_lo = other_sign * (odd != 0 ? t.cos_lo : t.sin_lo);
    Pair with_sin = two_product_short(sn.hi, other_hi);
    with_sin.lo += other_hi * sn.lo + other_lo * sn.hi;
    Pair with_cos = two_product_short(cm1.hi, first_hi);
    with_cos.lo += first_hi * cm1.lo + first_lo * cm1.hi;
    const Pair u = two_sum(first_hi, with_sin.hi);
    const Pair x = two_sum(u.hi, with_cos.hi);
    const Pair v = fast_two_sum(x.hi, (u.lo + x.lo) + ((first_lo + with_sin.lo) + with_cos.lo));
    // cos(pi/2 + b) = -sin(b), cos(pi + b) = -cos(b), cos(3 pi/2 + b) = sin(b).
    const double sign = (q == 1 || q == 2) ? -1.0 : 1.0;
    return {sign * v.hi, sign * v.lo};
}

// cos(x) for 0 < x <= pi/1024: cos_sin_evaluate's even case at row 0, 1 + (cos(x) - 1), without
// the table's products, which are exact there; the same bound holds.
Pair cos_near_zero(double x) {
    const Pair cm1 = cos_minus_one(two_square(x));
    const Pair v = fast_two_sum(1.0, cm1.hi);
    return fast_two_sum(v.hi, v.lo + cm1.lo);
}

}  // namespace

namespace correctly_rounded_paths {

bool cos_fast(double x, double& result) {
    const double ax = std::fabs(x);
    if (!(ax < HUGE_VAL)) {
        result = x - x;  // NaN for NaN and infinities
        return true;
    }
    if (ax < 0x1p-27) {
        // 1 > cos(x) > 1 - x^2/2 > 1 - 2^-55, above the midpoint 1 - 2^-54 below 1.
        result = 1.0;
        return true;
    }
    if (ax <= 0x1.921fb54442d18p-9) {  // just below pi/1024: no reduction, and row 0
        const Pair v = cos_near_zero(ax);
        double magnitude = 0;
        if (!round_scaled(v.hi, v.lo, 0, v.hi * (SIN_COS_ERROR + 0x1p-100), magnitude)) {
            return false;
        }
        result = magnitude;
        return true;
    }
    Reduced red{0, {ax, 0.0}, 0.0, true};
    if (ax >= 0x1p16) {
        red = reduce_large(ax);
    } else {
        red = reduce_medium(ax);
    }
    if (!red.usable) {
        return false;
    }
    const Pair v = cos_sin_evaluate(red.k, red.r);
    // The reduction's error moves the result by at most as much (|cos'| <= 1), so it adds to the
    // bound as it is; near a zero of cos it is the larger part.
    const double h = std::fabs(v.hi);
    const double error = h * (SIN_COS_ERROR + 0x1p-100) + red.error * (1.0 + 0x1p-50);
    double magnitude = 0;
    if (!round_scaled(h, v.hi < 0 ? -v.lo : v.lo, 0, error, magnitude)) {
        return false;
    }
    result = v.hi < 0 ? -magnitude : magnitude;
    return true;
}

}  // namespace correctly_rounded_paths

namespace {

// --- The accurate path: fixed-point numbers of many words ------------------------------------

// A two's complement integer of `words` 32-bit words, least significant first, standing for that
// integer times 2^(-32 (words - 1)): one word of integer part, words - 1 of fraction. Every
// operation truncates, so each errs by less than one unit of the last word ("ulp"), unless its
// comment says it is exact; callers keep every value below 2^30 in magnitude.
constexpr int MAX_WORDS = 40;

struct Fixed {
    int words;
    uint32_t w[MAX_WORDS];
};

Fixed fixed_zero(int words) {
    Fixed r{};
    r.words = words;
    return r;
}

bool is_negative(const Fixed& a) { return (a.w[a.words - 1] >> 31) != 0; }

bool is_zero(const Fixed& a) {
    for (int i = 0; i < a.words; ++i) {
        if (a.w[i] != 0) {
            return false;
        }
    }
    return true;
}

// Exact.
Fixed add(const Fixed& a, const Fixed& b) {
    Fixed r = fixed_zero(a.words);
    uint64_t carry = 0;
    for (int i = 0; i < a.words; ++i) {
        const uint64_t t = uint64_t{a.w[i]} + b.w[i] + carry;
        r.w[i] = static_cast<uint32_t>(t);
        carry = t >> 32;
    }
    return r;
}

// Exact.
Fixed negate(const Fixed& a) {
    Fixed r = fixed_zero(a.words);
    uint64_t carry = 1;
    for (int i = 0; i < a.words; ++i) {
        const uint64_t t = uint64_t{static_cast<uint32_t>(~a.w[i])} + carry;
        r.w[i] = static_cast<uint32_t>(t);
        carry = t >> 32;
    }
    return r;
}

// Exact.
Fixed subtract(const Fixed& a, const Fixed& b) { return add(a, negate(b)); }

Fixed absolute(const Fixed& a) { return is_negative(a) ? negate(a) : a; }

// The integer m as a fixed-point number, exactly.
Fixed fixed_from_integer(int words, int64_t m) {
    Fixed r = fixed_zero(words);
    const uint64_t magnitude =
        m < 0 ? uint64_t{0} - static_cast<uint64_t>(m) : static_cast<uint64_t>(m);
    r.w[words - 1] = static_cast<uint32_t>(magnitude);
    return m < 0 ? negate(r) : r;
}

// a b 2^e for a, b < 2^64, with the sign given, truncated towards zero.
Fixed fixed_from_product(int words, uint64_t a, uint64_t b, int e, bool negative) {
    // The 128-bit product in four words.
    uint32_t p[4] = {0, 0, 0, 0};
    const uint32_t aw[2] = {static_cast<uint32_t>(a), static_cast<uint32_t>(a >> 32)};
    const uint32_t bw[2] = {static_cast<uint32_t>(b), static_cast<uint32_t>(b >> 32)};
    for (int i = 0; i < 2; ++i) {
        uint64_t carry = 0;
        for (int j = 0; j < 2; ++j) {
            const uint64_t t = uint64_t{aw[i]} * bw[j] + p[i + j] + carry;
            p[i + j] = static_cast<uint32_t>(t);
            carry = t >> 32;
        }
        p[i + 2] = static_cast<uint32_t>(carry);
    }
    // Bit k of p weighs 2^(k + e); bit k' of the result weighs 2^(k' - 32 (words - 1)).
    const int shift = e + 32 * (words - 1);  // result bit k' = product bit k' - shift
    Fixed r = fixed_zero(words);
    for (int i = 0; i < words; ++i) {
        const int position = 32 * i - shift;  // the product bit that lands at result bit 32 i
        uint64_t v = 0;
        if (position > -64 && position < 128) {
            v = bits_at(p, 4, position);
        }
        r.w[i] = static_cast<uint32_t>(v);
    }
    return negative ? negate(r) : r;
}

// A finite double, truncated towards zero.
Fixed fixed_from_double(int words, double d) {
    if (d == 0) {
        return fixed_zero(words);
    }
    const uint64_t b = bits_of(d);
    const int biased = static_cast<int>((b >> 52) & 0x7FF);
    const uint64_t significand = (b & FRACTION_MASK) | (biased != 0 ? uint64_t{1} << 52 : 0);
    const int e = (biased != 0 ? biased : 1) - 1075;
    return fixed_from_product(words, significand, 1, e, d < 0);
}

// The fraction bits of a constant table (pi/2 or log(2)) plus an integer part.
Fixed fixed_from_table(int words, uint32_t integer, const uint32_t* fraction) {
    Fixed r = fixed_zero(words);
    r.w[words - 1] = integer;
    for (int i = 0; i < words - 1; ++i) {
        r.w[words - 2 - i] = fraction[i];
    }
    return r;
}

// a b, truncated towards zero.
Fixed multiply(const Fixed& a, const Fixed& b) {
    const int n = a.words;
    const bool negative = is_negative(a) != is_negative(b);
    const Fixed x = absolute(a);
    const Fixed y = absolute(b);
    uint32_t p[2 * MAX_WORDS] = {};
    for (int i = 0; i < n; ++i) {
        if (x.w[i] == 0) {
            continue;
        }
        uint64_t carry = 0;
        for (int j = 0; j < n; ++j) {
            const uint64_t t = uint64_t{x.w[i]} * y.w[j] + p[i + j] + carry;
            p[i + j] = static_cast<uint32_t>(t);
            carry = t >> 32;
        }
        p[i + n] = static_cast<uint32_t>(carry);
    }
    Fixed r = fixed_zero(n);
    for (int i = 0; i < n; ++i) {
        r.w[i] = p[i + n - 1];
    }
    return negative ? negate(r) : r;
}

// a m for m < 2^32, exact while the result stays in range.
Fixed multiply_small(const Fixed& a, uint32_t m) {
    const bool negative = is_negative(a);
    const Fixed x = absolute(a);
    Fixed r = fixed_zero(a.words);
    uint64_t carry = 0;
    for (int i = 0; i < a.words; ++i) {
        const uint64_t t = uint64_t{x.w[i]} * m + carry;
        r.w[i] = static_cast<uint32_t>(t);
        carry = t >> 32;
    }
    return negative ? negate(r) : r;
}

// a / d for 0 < d < 2^32, truncated towards zero.
Fixed divide_small(const Fixed& a, uint32_t d) {
    const bool negative = is_negative(a);
    const Fixed x = absolute(a);
    Fixed r = fixed_zero(a.words);
    uint64_t remainder = 0;
    for (int i = a.words - 1; i >= 0; --i) {
        const uint64_t t = (remainder << 32) | x.w[i];
        r.w[i] = static_cast<uint32_t>(t / d);
        remainder = t % d;
    }
    return negative ? negate(r) : r;
}

// a 2^-s for 0 <= s < 32, truncated towards zero.
Fixed shift_right(const Fixed& a, int s) {
    if (s == 0) {
        return a;
    }
    const bool negative = is_negative(a);
    const Fixed x = absolute(a);
    Fixed r = fixed_zero(a.words);
    for (int i = 0; i < a.words; ++i) {
        const uint64_t next = i + 1 < a.words ? x.w[i + 1] : 0;
        r.w[i] = static_cast<uint32_t>((x.w[i] >> s) | (next << (32 - s)));
    }
    return negative ? negate(r) : r;
}

// An approximation of a, good to about 2^-60, for choosing a nearby integer.
double approximate(const Fixed& a) {
    const Fixed x = absolute(a);
    double v = 0;
    for (int i = 0; i < 3 && i < a.words; ++i) {
        v += static_cast<double>(x.w[a.words - 1 - i]) * power_of_two(-32 * i);
    }
    return is_negative(a) ? -v : v;
}

// v 2^k rounded to the nearest double, for v > 0 known to within `error` ulps: true with the result
// when every value within the error rounds the same way. Bit i of v weighs 2^(i - 32 (words - 1)
// + k); the result's last bit weighs 2^u with u = max(leading exponent - 52, -1074). The rounding
// is certain when the remainder below bit u is farther than the error from the midpoint 2^(u-1):
// the boundaries of rounding are the midpoints only. With an error of 0 it always decides.
bool round_fixed(const Fixed& v, int k, uint64_t error, double& result) {
    const int n = v.words;
    int top = -1;
    for (int i = n - 1; i >= 0 && top < 0; --i) {
        if (v.w[i] != 0) {
            top = 32 * i + 31 - leading_zeros(uint64_t{v.w[i]} << 32);
        }
    }
    if (top < 0) {
        return false;
    }
    const int fraction_bits = 32 * (n - 1);
    const int leading = top - fraction_bits + k;
    if (leading > 1023) {
        result = HUGE_VAL;
        return true;
    }
    const int u = leading - 52 > -1074 ? leading - 52 : -1074;
    const int iu = u - k + fraction_bits;  // the bit of v that weighs 2^u
    if (iu < 66) {
        return false;  // too few bits below the last place to tell
    }
    const uint64_t q = iu > top ? 0 : bits_at(v.w, n, iu);
    // The remainder below bit iu against the midpoint, on the words from the top of the remainder
    // down: decided when remainder - midpoint, or midpoint - remainder, exceeds the error. Both
    // differences are formed exactly on the multi-word numbers.
    Fixed remainder = v;
    for (int i = 0; i < n; ++i) {
        const int low = 32 * i;
        if (low >= iu) {
            remainder.w[i] = 0;
        } else if (low + 32 > iu) {
            remainder.w[i] &= (uint32_t{1} << (iu - low)) - 1;
        }
    }
    Fixed half = fixed_zero(n);
    half.w[(iu - 1) / 32] = uint32_t{1} << ((iu - 1) % 32);
    const Fixed difference = subtract(remainder, half);
    const Fixed distance = absolute(difference);
    // distance > error, with error < 2^64 in the two lowest words.
    bool far = false;
    for (int i = 2; i < n; ++i) {
        far = far || distance.w[i] != 0;
    }
    const uint64_t low_distance = uint64_t{distance.w[0]} | (uint64_t{distance.w[1]} << 32);
    uint64_t rounded = q + (is_negative(difference) ? 0 : 1);
    if (!far && low_distance <= error) {
        // Undecided, but for the last resort of no error at all: there a value exactly on the
        // midpoint goes to the even neighbour, as IEEE 754 rounds a tie.
        if (error != 0) {
            return false;
        }
        rounded = q + (q & 1);
    }
    result = static_cast<double>(rounded) * power_of_two(u);
    return true;
}

// --- The accurate path of pow ----------------------------------------------------------------

// The nearest double to m 2^e for an odd m < 2^54, ties to even: the exact and midpoint powers.
double round_dyadic(uint64_t m, int64_t e) {
    const int bits = 64 - leading_zeros(m);
    const int64_t leading = e + bits - 1;
    if (leading > 1024) {
        return HUGE_VAL;
    }
    if (leading < -1076) {
        return 0.0;
    }
    const int64_t u = leading - 52 > -1074 ? leading - 52 : -1074;
    if (u <= e) {
        return static_cast<double>(m) * power_of_two(static_cast<int>(e - u)) *
               power_of_two(static_cast<int>(u));
    }
    const int64_t drop = u - e;  // 1 <= drop
    if (drop >= 64) {
        return 0.0;  // m 2^e < 2^(54 - drop + u) <= 2^(u - 10): far below the midpoint 2^(u - 1)
    }
    uint64_t q = m >> drop;
    const uint64_t rest = m & ((uint64_t{1} << drop) - 1);
    const uint64_t half = uint64_t{1} << (drop - 1);
    if (rest > half || (rest == half && (q & 1) != 0)) {
        ++q;
    }
    return static_cast<double>(q) * power_of_two(static_cast<int>(u));
}

// m^p for odd m, when it stays below 2^54: false otherwise. An odd power of 55 or more bits is
// neither a double nor a midpoint between two.
bool small_power(uint64_t m, int64_t p, uint64_t& result) {
    uint64_t r = 1;
    for (int64_t i = 0; i < p; ++i) {
        if (r > (uint64_t{1} << 54) / m) {
            return false;
        }
        r *= m;
    }
    result = r;
    return r < (uint64_t{1} << 54);
}

// (c 2^e)^p for an odd c and an integer p, when it can be a double or a midpoint: c = 1, or p > 0
// and c^p below 2^54. True with the correctly rounded result.
bool odd_power(uint64_t c, int64_t e, int64_t p, double& result) {
    uint64_t power = 1;
    if (c != 1 && (p < 0 || !small_power(c, p, power))) {
        return false;
    }
    result = round_dyadic(power, e * p);
    return true;
}

// x^y when it is a double or the midpoint of two: true with the correctly rounded result.
// A double x > 0 is mx 2^ex with mx odd, a finite y != 0 is my 2^ey with my odd. x^y is a
// dyadic rational (so possibly a double or a midpoint) only if y is an integer and mx^y is an
// integer (mx = 1 or y > 0), or y = my/2^k (k = -ey >= 1) and x is a perfect 2^k-th power: mx =
// c^(2^k), 2^k divides ex, and c = 1 or my > 0. Otherwise x^y is irrational or not dyadic, and
// lies strictly between a double and each midpoint.
bool pow_exact(double ax, double y, double& result) {
    const uint64_t xb = bits_of(ax);
    const int xbiased = static_cast<int>(xb >> 52);
    uint64_t mx = (xb & FRACTION_MASK) | (xbiased != 0 ? uint64_t{1} << 52 : 0);
    int64_t ex = (xbiased != 0 ? xbiased : 1) - 1075;
    const uint64_t yb = bits_of(y) & ~SIGN_BIT;
    uint64_t my = (yb & FRACTION_MASK) | (uint64_t{1} << 52);
    int ey = static_cast<int>(yb >> 52) - 1075;  // y is normal: |y| >= 2^-65
    while ((mx & 1) == 0) {
        mx >>= 1;
        ++ex;
    }
    while ((my & 1) == 0) {
        my >>= 1;
        ++ey;
    }
    const bool y_negative = y < 0;
    if (ey >= 0) {
        // y an integer, |y| < 2^63 (larger exponents were decided before).
        const int64_t p = static_cast<int64_t>(my << ey) * (y_negative ? -1 : 1);
        return odd_power(mx, ex, p, result);
    }
    const int k = -ey;
    // mx must be a 2^k-th power; each square root of an integer below 2^53 is exact when the
    // integer is a square (sqrt is correctly rounded).
    uint64_t c = mx;
    for (int i = 0; i < k && c != 1; ++i) {
        const uint64_t root = static_cast<uint64_t>(std::sqrt(static_cast<double>(c)));
        if (root * root != c) {
            return false;
        }
        c = root;
    }
    if (k >= 63 || ex % (int64_t{1} << k) != 0) {
        return false;
    }
    const int64_t p = static_cast<int64_t>(my) * (y_negative ? -1 : 1);
    return odd_power(c, ex / (int64_t{1} << k), p, result);
}

// The precisions the accurate path tries, in words (one of them integer part): 128, 256, 512
// and 1152 fraction bits. At 128 bits the errors below leave the result known to 2^-106 of
// itself, which decides unless it lies within 2^-53 of an ulp of a midpoint: about one in 2^39 of
// the cases the fast path leaves, which lie within 2^-14 of an ulp of one.
constexpr std::array<int, 4> PRECISIONS = {5, 9, 17, 37};
static_assert(PRECISIONS.back() <= MAX_WORDS &&
                  PRECISIONS.back() - 1 <= static_cast<int>(PI_OVER_2_FRACTION_BITS.size()) &&
                  PRECISIONS.back() - 1 <= static_cast<int>(LN2_FRACTION_BITS.size()),
              "the constants hold every precision's fraction");

// 1/(2 + u) for a double u in [-0.25, 0.5), by Newton's iteration w' = w + w (1 - d w) on the
// exact d = 2 + u (not a double: it may need 54 bits), from the double quotient (relative error
// below 2^-51). A step takes a relative error e to e^2 and adds less than 1.6 ulps (the two
// products, |w| < 0.58); the steps go on until e^2 is below an ulp, so the result errs by less
// than 3 ulps.
Fixed reciprocal_of_two_plus(int words, double u) {
    const Fixed d = add(fixed_from_integer(words, 2), fixed_from_double(words, u));
    Fixed w = fixed_from_double(words, 1.0 / (2.0 + u));
    for (int good = 50; good < 32 * (words - 1) + 8; good *= 2) {
        const Fixed residual = subtract(fixed_from_integer(words, 1), multiply(d, w));
        w = add(w, multiply(w, residual));
    }
    return w;
}

// log1p(u)/u for a double u in [-0.25, 0.5), the factor that keeps log(1 + u) relative: with s =
// u/(2 + u), log(1 + u) = 2 atanh(s) = 2 s (1 + s^2/3 + s^4/5 + ...), so log1p(u)/u =
// 2 h(s^2)/(2 + u) with h the series. |s| <= 0.2, so s^2 <= 0.04 and the terms fall by 4.6 bits
// each; the sum stops when a power of s^2 truncates to zero, and the rest is below an ulp.
// Error, in ulps: w below 3; s = u w below 0.5 * 3 + 1 = 2.5; s^2 below 2 * 0.2 * 2.5 + 1 = 2;
// each power of s^2 below 1.2 and each term below 1.4; at most 36 * 32 / 4.6 + 1 < 252 terms,
// so h errs by less than 355; h w by less than 0.58 * 355 + 1.02 * 3 + 1 < 210, and g = 2 h w by
// less than 420 < 2^9.
Fixed log1p_ratio(int words, double u) {
    const Fixed w = reciprocal_of_two_plus(words, u);
    const Fixed s = multiply(w, fixed_from_double(words, u));
    const Fixed s2 = multiply(s, s);
    Fixed h = fixed_from_integer(words, 1);
    Fixed power = s2;
    for (uint32_t k = 1; !is_zero(power); ++k) {
        h = add(h, divide_small(power, 2 * k + 1));
        power = multiply(power, s2);
    }
    return multiply_small(multiply(h, w), 2);
}

// exp(t) for |t| < 750 as v 2^k, v in [0.7, 1.42]. t = k log(2) + r with k the integer nearest
// t/log(2) and |r| <= 0.35; r is formed exactly but for k log(2), which errs by |k| < 1100 ulps.
// Then exp(r) = exp(r/256)^256: the series of exp(r/256) is summed until its terms truncate to
// zero (at most 80 terms, each adding below 2 ulps; an error d in r/256 moves the sum by d
// e^(1/700)), and eight squarings each double the relative error and add an ulp. In ulps the
// result errs by less than 1.42 (error(t) + 1100) + 363 (2 + 2 * 80) < 1.42 error(t) + 2^16.
Fixed fixed_exp(const Fixed& t, int& k) {
    const int words = t.words;
    const Fixed ln2 = fixed_from_table(words, 0, LN2_FRACTION_BITS.data());
    const double approx = approximate(t);
    const double kd = (approx * (TWO_FIFTY_SIX_OVER_LN2 / 256) + 0x1.8p52) - 0x1.8p52;
    k = static_cast<int>(kd);
    const uint32_t magnitude = static_cast<uint32_t>(k < 0 ? -k : k);
    Fixed kln2 = multiply_small(ln2, magnitude);
    if (k < 0) {
        kln2 = negate(kln2);
    }
    const Fixed r = shift_right(subtract(t, kln2), 8);
    Fixed sum = fixed_from_integer(words, 1);
    Fixed term = sum;
    for (uint32_t j = 1; !is_zero(term); ++j) {
        term = divide_small(multiply(term, r), j);
        sum = add(sum, term);
    }
    for (int i = 0; i < 8; ++i) {
        sum = multiply(sum, sum);
    }
    return sum;
}

// |x|^y at the given precision as v 2^k. With x = 2^e m, u = m - 1 (exact) and g = log1p(u)/u,
// y log|x| = (y e) log(2) + (y u) g. y e and y u are exact products of doubles, truncated to the
// fixed point (1 ulp each). Once |y log x| < 750 is known, |y e| < 750/0.28 < 2700 (for e != 0,
// |log x| > 0.28 |e|) and |y u| < 1350 (|u| <= 0.5, or e = 0 and g > 0.81). Error of t, in ulps:
// 2700 + 2 for the first product (log(2) truncated), 1350 * 2^9 + 3 for the second, below
// 2^19.5 in all; exp then gives below 1.42 2^19.5 + 2^16 < 2^20.2.
Fixed pow_mantissa(int words, double ax, double y, int& k) {
    const Decomposed d = decompose(ax);
    const double u = d.m - 1.0;
    const uint64_t yb = bits_of(y);
    const uint64_t Y = (yb & FRACTION_MASK) | (uint64_t{1} << 52);
    const int ye = static_cast<int>((yb >> 52) & 0x7FF) - 1075;
    const bool y_negative = y < 0;
    Fixed t = fixed_zero(words);
    if (d.exponent != 0) {
        const uint64_t e = static_cast<uint64_t>(d.exponent < 0 ? -d.exponent : d.exponent);
        const Fixed ye_fixed = fixed_from_product(words, Y, e, ye, y_negative != (d.exponent < 0));
        t = multiply(ye_fixed, fixed_from_table(words, 0, LN2_FRACTION_BITS.data()));
    }
    if (u != 0) {
        const uint64_t ub = bits_of(u);
        const uint64_t U = (ub & FRACTION_MASK) | (uint64_t{1} << 52);
        const int ue = static_cast<int>((ub >> 52) & 0x7FF) - 1075;
        const Fixed yu = fixed_from_product(words, Y, U, ye + ue, y_negative != (u < 0));
        t = add(t, multiply(yu, log1p_ratio(words, u)));
    }
    return fixed_exp(t, k);
}

// The error of pow_mantissa's result in ulps, with room to spare.
constexpr uint64_t POW_ERROR = uint64_t{1} << 21;

// --- The accurate path of cos ----------------------------------------------------------------

// cos(x) at the given precision as a fixed-point number. x 2/pi = q + f to within 2^(53 - point)
// with point >= fraction bits + 56, an eighth of an ulp; f in [-1/2, 1/2) is truncated to the
// fixed point (1 ulp); theta = f pi/2 errs by 1.58 * 1.125 + 0.5 + 1 < 3.3 ulps (pi/2 truncated,
// the product truncated), |theta| <= pi/4, and theta^2 by less than 6.2. The series of cos or sin
// of theta is summed until its terms truncate to zero, at most 100 terms at 36 words, each adding
// below 2 ulps; theta's error moves the sum by at most as much (the derivatives are below 1).
// Error below 3.3 + 6.2 + 200 < 2^8 ulps; the bound below doubles it.
Fixed cos_value(int words, double ax) {
    const int fraction_bits = 32 * (words - 1);
    const ReductionProduct p = reduction_product(ax, fraction_bits + 56);
    // The fixed point f: the bits of P from point - fraction_bits up, with the two bits above the
    // point (the quadrant) kept apart.
    Fixed f = fixed_zero(words);
    for (int i = 0; i < words - 1; ++i) {
        f.w[i] = static_cast<uint32_t>(bits_at(p.words, p.count, p.point - fraction_bits + 32 * i));
    }
    int q = static_cast<int>(bits_at(p.words, p.count, p.point) & 3);
    if ((f.w[words - 2] >> 31) != 0) {  // f >= 1/2
        f = subtract(f, fixed_from_integer(words, 1));
        q = (q + 1) & 3;
    }
    const Fixed theta = multiply(f, fixed_from_table(words, 1, PI_OVER_2_FRACTION_BITS.data()));
    const Fixed theta2 = multiply(theta, theta);
    const bool odd = (q & 1) != 0;
    Fixed term = odd ? theta : fixed_from_integer(words, 1);
    Fixed sum = term;
    for (uint32_t j = 1; !is_zero(term); ++j) {
        const uint32_t a = odd ? 2 * j : 2 * j - 1;
        term = negate(divide_small(multiply(term, theta2), a * (a + 1)));
        sum = add(sum, term);
    }
    return (q == 1 || q == 2) ? negate(sum) : sum;
}

constexpr uint64_t COS_ERROR = uint64_t{1} << 9;

}  // namespace

namespace correctly_rounded_paths {

double pow_accurate(double x, double y) {
    double result = 0;
    PowArguments a{};
    if (pow_decided_at_once(x, y, a, result)) {
        return result;
    }
    // The fast exponent's error is far below the margins of the two bounds.
    const Pair t = pow_exponent(decompose(a.ax), y).t;
    if (t.hi > OVERFLOW_EXPONENT || t.hi < UNDERFLOW_EXPONENT) {
        return a.sign * (t.hi > 0 ? HUGE_VAL : 0.0);
    }
    if (pow_exact(a.ax, y, result)) {
        return a.sign * result;
    }
    Fixed v{};
    int k = 0;
    for (const int words : PRECISIONS) {
        v = pow_mantissa(words, a.ax, y, k);
        if (round_fixed(v, k, POW_ERROR, result)) {
            return a.sign * result;
        }
    }
    // Not reached by any argument known: the last evaluation agrees with the exact value to
    // more than 1100 bits and is rounded as it stands, a tie to even.
    round_fixed(v, k, 0, result);
    return a.sign * result;
}

double cos_accurate(double x) {
    const double ax = std::fabs(x);
    if (!(ax < HUGE_VAL)) {
        return x - x;
    }
    if (ax < 0x1p-27) {
        return 1.0;  // as in cos_fast
    }
    Fixed v{};
    for (const int words : PRECISIONS) {
        v = cos_value(words, ax);
        double magnitude = 0;
        if (round_fixed(absolute(v), 0, COS_ERROR, magnitude)) {
            return is_negative(v) ? -magnitude : magnitude;
        }
    }
    double magnitude = 0;
    round_fixed(absolute(v), 0, 0, magnitude);
    return is_negative(v) ? -magnitude : magnitude;
}

}  // namespace correctly_rounded_paths

double correctly_rounded_pow(double x, double y) {
    double result = 0;
    if (correctly_rounded_paths::pow_fast(x, y, result)) {
        return result;
    }
    return correctly_rounded_paths::pow_accurate(x, y);
}

double correctly_rounded_cos(double x) {
    double result = 0;
    if (correctly_rounded_paths::cos_fast(x, result)) {
        return result;
    }
    return correctly_rounded_paths::cos_accurate(x);
}
