// pow(x, y) correctly rounded, in the order the function runs: C's special values and the
// exponents too small or too large to compute with; the fast path, a double-double evaluation of
// exp(y log x) with a proven error bound and the rounding test on it; the exact and midpoint
// powers, decided with integers; and the accurate path, a first phase in 128-bit arithmetic and,
// behind it, multi-word levels whose precision grows until the rounding is certain.
//
// References: J.-M. Muller et al., Handbook of Floating-Point Arithmetic (2nd ed., 2018), chapter
// 12 (correct rounding, Ziv's strategy); C. Lauter and V. Lefevre, "An efficient rounding boundary
// test for pow(x, y) in double precision", IEEE Trans. Computers 58(2), 2009, for which powers
// are exact or midpoints.
//
// Each bound that a rounding test uses is a sum of named terms, stated beside the steps that
// cause them. The fast path's and the first phase's terms are proven by the scripts of proofs/
// (Gappa for the roundings, Sollya for the series' cuts, with the tables' errors as the generator
// measures them), whose results proven_bounds.hpp holds; the multi-word levels' are counted in
// their comments.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include "alternate_forms_analysis/correctly_rounded.hpp"
#include "correctly_rounded/exact_arithmetic.hpp"
#include "correctly_rounded/multiword.hpp"
#include "correctly_rounded/pow_tables.hpp"
#include "correctly_rounded/probes.hpp"
#include "correctly_rounded/proven_bounds.hpp"
#include "correctly_rounded/wide.hpp"

// The fast path is one chain of dependent operations shared with the accurate path's range
// check; called rather than inlined, its log would pass its results through memory.
#define INLINE_IN_FAST_PATH CORRECTLY_ROUNDED_ALWAYS_INLINE

namespace {

using namespace correctly_rounded_internal;
using namespace correctly_rounded_tables;
namespace proven = correctly_rounded_proven;
using std::int64_t;
using std::uint64_t;

// === Special values =============================================================================

enum class Parity { not_integer, odd, even };

// Whether a finite y is an integer, and if so whether odd. Every double of magnitude 2^53 or more
// is an even integer, and so are the zeros.
Parity parity_of(double y) {
    const auto [Y, F] = significand_of(y);  // |y| = Y 2^F
    if (Y == 0 || F >= 1) {
        return Parity::even;
    }
    if (F < -52) {
        return Parity::not_integer;  // 0 < |y| < 1
    }
    if ((Y & ((uint64_t{1} << -F) - 1)) != 0) {
        return Parity::not_integer;
    }
    return ((Y >> -F) & 1) != 0 ? Parity::odd : Parity::even;
}

// The cases of C's pow (Annex F) whose result is not a finite positive power of |x|: true with
// the result set. Every NaN result is quiet_nan().
bool pow_special(double x, double y, double& result) {
    if (y == 0 || x == 1) {
        result = 1.0;  // even for a NaN x or y
        return true;
    }
    if (std::isnan(x) || std::isnan(y)) {
        result = quiet_nan();
        return true;
    }
    if (std::isinf(y)) {
        const double ax = std::fabs(x);
        if (ax == 1) {
            result = 1.0;
        } else {
            result = (ax > 1) == (y > 0) ? HUGE_VAL : 0.0;
        }
        return true;
    }
    const Parity parity = parity_of(y);
    if (x == 0 || std::isinf(x)) {
        // +0 or +inf by whether |x| and y make x^y small or large; an odd y keeps x's sign.
        const double magnitude = (x == 0) == (y < 0) ? HUGE_VAL : 0.0;
        result = parity == Parity::odd && std::signbit(x) ? -magnitude : magnitude;
        return true;
    }
    if (x < 0 && parity == Parity::not_integer) {
        result = quiet_nan();
        return true;
    }
    return false;
}

// |y| below 2^SMALLEST_Y_EXPONENT: for any finite x > 0, |log x| <= 1074 log 2 < 744.5, so
// |y log x| < 2^-55.4 and x^y lies within 2^-55 of 1, nearer 1 than the midpoints 1 - 2^-54 and
// 1 + 2^-53 around it: x^y rounds to 1 (with the sign of x^y).
constexpr int SMALLEST_Y_EXPONENT = -65;
// |y| of 2^HUGE_Y_EXPONENT or more: |x|^y is 1 for |x| = 1 (such a y is an even integer), and
// otherwise |log x| > 2^-53 (1 - 2^-53) makes |y log x| > 2^9.9 > 746, so x^y overflows or
// vanishes.
constexpr int HUGE_Y_EXPONENT = 63;

constexpr double two_to(int e) {
    double r = 1;
    for (int i = 0; i < e; ++i) {
        r *= 2;
    }
    for (int i = 0; i > e; --i) {
        r /= 2;
    }
    return r;
}

// |x| and the sign of x^y, which is negative for x < 0 and an odd integer y.
struct PowArguments {
    double ax;
    double sign;
};

// What both paths do first: C's special values, then the exponents too small or too large to
// compute with. True with the result; otherwise false, with |x| and the sign of x^y in a.
bool pow_decided_at_once(double x, double y, PowArguments& a, double& result) {
    if (pow_special(x, y, result)) {
        return true;
    }
    a = {std::fabs(x), x < 0 && parity_of(y) == Parity::odd ? -1.0 : 1.0};
    const double ay = std::fabs(y);
    if (ay < two_to(SMALLEST_Y_EXPONENT)) {
        result = a.sign;
        return true;
    }
    if (ay >= two_to(HUGE_Y_EXPONENT)) {
        result = a.ax == 1 ? 1.0 : a.sign * ((a.ax > 1) == (y > 0) ? HUGE_VAL : 0.0);
        return true;
    }
    return false;
}

// The common case in one test of the bits, so that it passes by every check above: x positive,
// finite and not 1, and 2^-65 <= |y| < 2^63 (a biased exponent of y in [958, 1085]).
bool pow_is_ordinary(double x, double y) {
    constexpr uint64_t LARGEST_FINITE = 0x7FEFFFFFFFFFFFFF;
    constexpr uint64_t ONE = 0x3FF0000000000000;
    constexpr uint64_t Y_EXPONENTS = HUGE_Y_EXPONENT - SMALLEST_Y_EXPONENT;
    const uint64_t xb = bits_of(x);
    const uint64_t y_exponent = (bits_of(y) >> 52) & 0x7FF;
    return xb - 1 < LARGEST_FINITE && xb != ONE &&
           y_exponent - static_cast<uint64_t>(1023 + SMALLEST_Y_EXPONENT) < Y_EXPONENTS;
}

// === The fast path ==============================================================================
//
// x^y = exp(t), t = y log x, in double-double: log x to about 2^-75 of itself, t as an exact
// product of y with its high part, exp(t) to about 2^-70, and the rounding test on the sum of
// their errors.

// x = 2^e m with m in [0.75, 1.5), and the row of LOG_TABLE for m.
struct Decomposed {
    int e;
    double m;
    std::size_t row;  // unsigned and of the address's width, so that indexing takes no extension
};

// Given a finite x > 0 (subnormals included).
INLINE_IN_FAST_PATH Decomposed decompose(double x) {
    uint64_t b = bits_of(x);
    int exponent = static_cast<int>(b >> 52) - 1023;
    if ((b >> 52) == 0) {  // subnormal: 2^64 x is normal and exact
        b = bits_of(x * 0x1p64);
        exponent = static_cast<int>(b >> 52) - 1023 - 64;
    }
    const uint64_t fraction = b & FRACTION_MASK;
    // From 1.5 up, m is halved into [0.75, 1). Its row, 128 - round(512 (1 - m)), is also
    // round(fraction/2^44) - 128, as for m in [1, 1.5) the row 128 + round(256 (m - 1)) is
    // round(fraction/2^44) + 128 (at a tie either neighbour serves); the 128 joins as 128 2^44
    // before the shift, and for halved = 1 the shifted sum is at least 256, so that the unsigned
    // difference does not wrap. No branch: x is arbitrary.
    const uint64_t halved = fraction >> 51;
    const std::size_t row = static_cast<std::size_t>(
        ((fraction + (uint64_t{1} << 43) + (uint64_t{128} << 44)) >> 44) - (halved << 8));
    return {exponent + static_cast<int>(halved), from_bits(fraction | ((1023 - halved) << 52)),
            row};
}

// The table's r are chosen so that |m r - 1| stays within this bound over each row's interval.
constexpr double LOG_Z_BOUND = 0x1p-9;
static_assert(LOG_TABLE_Z_BOUND <= LOG_Z_BOUND, "the log table keeps |m r - 1| <= 2^-9");

// log x as a loose pair, and zh^2 rounded, on which t's error bound for x near 1 depends.
struct Log {
    Pair value;
    double z2;
};

// log(x) = e log(2) - log(r) + log1p(z), z = m r - 1, for x = 2^e m from decompose, as a loose pair
// with |value.lo| < 2^-19.5 |value.hi|, so that the product with y can start on hi while the tail
// is still being evaluated. Its error, with that of the product that follows, is t's, below.
template <bool FUSED>
INLINE_IN_FAST_PATH Log fast_log(const Decomposed& d) {
    const LogRow& row = LOG_TABLE[d.row];
    // m r exactly, as mr + mr_lo. m is split by masking its last 26 bits (27 and 26 significant
    // bits remain), so that both partial products with the 24-bit r are exact; m_hi r - mr is
    // exact by Sterbenz's lemma, and adding m_lo r leaves m r - mr, a double. In row 128, r = 1
    // and mr_lo = 0.
    // With the fused multiply-add, m r - mr is that one operation, exact: the same double.
    const double mr = d.m * row.r;
    double mr_lo = 0;
    if constexpr (FUSED) {
        mr_lo = correctly_rounded_hardware::fused_multiply_add(d.m, row.r, -mr);
    } else {
        const double m_hi = from_bits(bits_of(d.m) & ~((uint64_t{1} << 26) - 1));
        mr_lo = (m_hi * row.r - mr) + (d.m - m_hi) * row.r;
    }
    // z = zh + zl exactly: mr - 1 is exact (Sterbenz: mr is within 2^-9 of 1). |z| <= 2^-9; zh
    // is 0 or a multiple of ulp(mr) >= 2^-53, and |zl| <= ulp(mr)/2 <= 2^-53.
    const Pair z = {mr - 1.0, mr_lo};
    // z^2 as zh^2 exactly (Dekker's square) plus the cross term 2 zh zl rounded into the low part.
    Pair zz = two_square<FUSED>(z.hi);
    zz.lo += 2.0 * z.hi * z.lo;
    // The tail T(z) = z^3/3 - z^4/4 + ... of log1p(z) = z - z^2/2 + T(z), cut after z^8
    // (proven::FAST_LOG1P_PER_Z3_ERROR |z|^3, the cut and the coefficients' rounding), evaluated at
    // zh by Estrin's scheme, the three pairs side by side; zl's share, zl T'(zh) = zl zh^2 (1 - zh
    // + ...), joins as zl zh^2 (1 - zh).
    const double zh = z.hi;
    const double zh2 = zz.hi;
    const double zh3 = zh * zh2;
    const double tail = zh3 * ((LOG1P_C3 + zh * LOG1P_C4) + zh2 * (LOG1P_C5 + zh * LOG1P_C6) +
                               (zh2 * zh2) * (LOG1P_C7 + zh * LOG1P_C8)) +
                        z.lo * (zh2 - zh3);
    // e log(2) = e LN2_HI + e LN2_LO: e LN2_HI is exact (42 + 11 bits, |e| <= 1075), and the pair
    // is within LN2_ERROR of log(2).
    const double e = static_cast<double>(d.e);  // |e| <= 1075, exact
    // The three sums are exact (Fast2Sum), each with its larger term first: for e != 0, |e log 2|
    // > 0.69 > |log r|, so also |s1| > 0.4 > |zh|; for e = 0 in a row other than 128, |log r| >=
    // 2^-9.01 is at least twice |z|, and in row 128, s1 = 0; and |log x| >= |z|/2 > zh^2/2.
    const Pair s1 = fast_two_sum(e * LN2_HI, row.minus_log_hi);
    const Pair s2 = fast_two_sum(s1.hi, z.hi);
    const Pair s3 = fast_two_sum(s2.hi, -0.5 * zz.hi);
    // The low part gathers the sums' errors, zl, the low parts of the table (within LOG_TABLE_ERROR
    // of -log r, relative), of e log(2) and of z^2, and the tail, which is ready last and joins
    // last.
    const double low =
        (((s1.lo + s2.lo) + (s3.lo + z.lo)) + ((row.minus_log_lo + e * LN2_LO) - 0.5 * zz.lo)) +
        tail;
    return {{s3.hi, low}, zz.hi};
}

// t = y log x as a loose pair, |t.lo| <= proven::POW_T_LO_BOUND |t.hi|, with its error as the
// rounding test's bound takes it: a part relative to |t.hi| and an absolute part; and exp's own
// error with the test's margin, which is smaller where t.lo is (x outside [0.75, 1.5)).
struct ExpArgument {
    Pair t;
    double relative_error;
    double absolute_error;
    double exp_error;
};

// t's error, as a fraction of |y log x|: every rounding of fast_log and of pow_exponent's product,
// the table, log(2)'s split and the series' cut, proven whole for x outside [0.75, 1.5) (e != 0,
// proofs/pow_log.g) and inside it (e = 0, proofs/pow_log_near_one.g), where it is a part free of
// z and a part that grows with z2 = RN(zh^2); and fast_exp's rounding of t.lo - n LN2_OVER_256_2,
// below proven::FAST_EXP_ERROR_PER_T_LO |t.lo| for its t.lo share (the rest is exp's own), through
// the scripts' bounds on |t.lo| against |y log x|.
constexpr double T_ERROR = proven::POW_T_ERROR + proven::FAST_EXP_ERROR_PER_T_LO *
                                                     proven::POW_T_LO_OVER_T_BOUND_FAR_FROM_ONE;
constexpr double T_ERROR_NEAR_ONE =
    proven::POW_T_ERROR_NEAR_ONE +
    proven::FAST_EXP_ERROR_PER_T_LO * proven::POW_T_LO_OVER_T_NEAR_ONE_BOUND;
constexpr double T_ERROR_PER_Z2 =
    proven::POW_T_ERROR_PER_Z2 +
    proven::FAST_EXP_ERROR_PER_T_LO * proven::POW_T_LO_OVER_T_PER_Z2_BOUND;
// Outside row 128, where |log x| > 2^-10, the same error's z2 part is the smaller taken against
// |y| rather than |y log x|: below T_ERROR_PER_Y_Z2 z2 |y|, which the bound adds apart.
constexpr double T_ERROR_PER_Y_Z2 =
    proven::POW_T_ERROR_PER_Y_Z2 +
    proven::FAST_EXP_ERROR_PER_T_LO * proven::POW_T_LO_PER_Y_Z2_BOUND;
static_assert(proven::POW_T_LO_BOUND_FAR_FROM_ONE <= proven::POW_T_LO_BOUND,
              "|t.lo| <= POW_T_LO_BOUND |t.hi| for every x");
// Each coefficient at least its proven part: near 1 the part free of z is far above the errors any
// argument reaches (it carries the scripts' weighting of cross terms), so no measurement could
// see it made smaller.
static_assert(T_ERROR >= proven::POW_T_ERROR && T_ERROR_NEAR_ONE >= proven::POW_T_ERROR_NEAR_ONE &&
                  T_ERROR_PER_Z2 >= proven::POW_T_ERROR_PER_Z2 &&
                  T_ERROR_PER_Y_Z2 >= proven::POW_T_ERROR_PER_Y_Z2,
              "t's coefficients cover what pow_log.g and pow_log_near_one.g prove");
// proofs/pow_bound.g proves the rounding test's bound for t's error up to 2^-67 |t.hi|: z2 <=
// 2^-18, and outside row 128 |y|/|t.hi| <= 2^10.001.
static_assert(T_ERROR <= 0x1p-67 && T_ERROR_NEAR_ONE + T_ERROR_PER_Z2 * 0x1p-18 <= 0x1p-67 &&
                  T_ERROR_NEAR_ONE + T_ERROR_PER_Y_Z2 * 0x1p-7 <= 0x1p-67,
              "t's error stays within the range that the bound's proof takes");

// The bound takes t's error through exp and against |t.hi|, which y log x may exceed by a factor
// 1 + proven::POW_T_GROWTH_ERROR; exp(d) - 1 = d (1 + g) for the error d of exp's argument, |g| <
// proven::POW_EXP_GROWTH_ERROR; and relative_error rounds twice.
constexpr double THROUGH_EXP_MARGIN = 1.0 + 0x1p-19;
static_assert(THROUGH_EXP_MARGIN - 1.0 >=
                  proven::POW_T_GROWTH_ERROR + proven::POW_EXP_GROWTH_ERROR + 0x1p-51,
              "the margin carries t's error through exp and its own roundings");
// The absolute part with its margin: pow_bound.g takes up to four roundings from
// T_ERROR_PER_Y_Z2 z2 |y| THROUGH_EXP_MARGIN to absolute_error.
constexpr double ABSOLUTE_ERROR_PER_Y_Z2 = T_ERROR_PER_Y_Z2 * THROUGH_EXP_MARGIN;

// fast_exp's error, as a fraction of exp(t): q's evaluation and the low part's roundings, the cut
// series, the terms left out, the reduction and the table, proven whole (proofs/pow_exp.g,
// largest where T.hi q crosses a binade), and the share of the rounding of t.lo - n
// LN2_OVER_256_2 that does not grow with |t.lo|.
constexpr double EXP_ERROR =
    proven::FAST_EXP_ERROR + proven::FAST_EXP_ERROR_PER_T_LO * proven::FAST_EXP_NL2_BOUND;
// x outside [0.75, 1.5), where |t.lo| <= proven::POW_T_LO_BOUND_FAR_FROM_ONE |t.hi|, keeps |r|
// within proven::FAST_EXP_R_BOUND_FAR_FROM_ONE, and so exp's roundings smaller.
constexpr double EXP_ERROR_FAR_FROM_ONE =
    proven::FAST_EXP_ERROR_FAR_FROM_ONE +
    proven::FAST_EXP_ERROR_PER_T_LO * proven::FAST_EXP_NL2_BOUND;
// With the rounding test's margin for its own roundings of the loose value that fast_exp gives
// (round_scaled_loose), as the bound adds them (pow_fast_bound).
constexpr double EXP_VALUE_ERROR = EXP_ERROR + ROUND_SCALED_LOOSE_MARGIN;
constexpr double EXP_VALUE_ERROR_FAR_FROM_ONE = EXP_ERROR_FAR_FROM_ONE + ROUND_SCALED_LOOSE_MARGIN;

// t = y (lh + ll): t.hi = RN(y lh) and t.lo its error (Dekker's product, exact: 2^-65 <= |y| <
// 2^63 and 2^-54 < |lh| < 745, so no partial product underflows) plus y ll rounded, their sum
// rounded. The pair is left loose, so that exp can start on t.hi while the low part is still
// being summed.
template <bool FUSED>
INLINE_IN_FAST_PATH ExpArgument pow_exponent(const Decomposed& d, double y) {
    const Log log_x = fast_log<FUSED>(d);
    const Pair p = two_product<FUSED>(y, log_x.value.hi);
    double t_error = T_ERROR;
    double absolute_error = 0;
    double exp_error = EXP_VALUE_ERROR_FAR_FROM_ONE;
    if (d.e == 0 && d.row == 128) {
        t_error = T_ERROR_NEAR_ONE + T_ERROR_PER_Z2 * log_x.z2;
        exp_error = EXP_VALUE_ERROR;
    } else if (d.e == 0) {
        t_error = T_ERROR_NEAR_ONE;
        absolute_error = std::fabs(y) * (ABSOLUTE_ERROR_PER_Y_Z2 * log_x.z2);
        exp_error = EXP_VALUE_ERROR;
    }
    return {
        {p.hi, p.lo + y * log_x.value.lo}, t_error * THROUGH_EXP_MARGIN, absolute_error, exp_error};
}

// t's value as one double, within 2^-43 of it (|t| < 2^10), for comparing with the thresholds
// below, which lie farther than that from the boundaries they stand for.
inline double approximate(const ExpArgument& e) { return e.t.hi + e.t.lo; }

// Beyond these exponents every positive power overflows or rounds to zero: log of the overflow
// threshold (2 - 2^-53) 2^1023 is 709.78271289338..., log of 2^-1075, the midpoint below which
// everything rounds to zero, is -745.13321910194.... Both sit a margin of 2^-14 outside, far more
// than t's error and the 2^-43 that t.hi + t.lo rounds by.
constexpr double OVERFLOW_EXPONENT = 709.7828;
constexpr double UNDERFLOW_EXPONENT = -745.1333;

// exp(t) as 2^k (value.hi + value.lo), a loose pair, with the high part of the table entry that
// bounds it.
struct Scaled {
    Pair value;
    int k;
    double table;  // T.hi: |value.hi + value.lo| <= VALUE_OVER_TABLE_BOUND T.hi
};

// Contract: given t = t.hi + t.lo from pow_exponent, |t.lo| <= proven::POW_T_LO_BOUND |t.hi|,
// with t.hi + t.lo between UNDERFLOW_EXPONENT and OVERFLOW_EXPONENT, returns 2^k (hi + lo) with
// hi and hi + lo in [0.995, 1.9995] and hi + lo within EXP_ERROR of exp(t.hi + t.lo), relative
// (EXP_ERROR_FAR_FROM_ONE where |t.lo| <= proven::POW_T_LO_BOUND_FAR_FROM_ONE |t.hi|, as for x
// outside [0.75, 1.5)), but for proven::FAST_EXP_ERROR_PER_T_LO |t.lo|, which t's bound counts;
// -1075 <= k <= 1024; |lo| <= proven::FAST_EXP_LO_BOUND hi: the pair is left loose, since the
// rounding test takes it so, and a Fast2Sum would only lengthen the way to the result.
static_assert(proven::FAST_EXP_LO_BOUND <= ROUND_SCALED_LOOSE_L_BOUND,
              "fast_exp's loose pair is one that round_scaled_loose takes");
template <bool FUSED>
INLINE_IN_FAST_PATH Scaled fast_exp(Pair t) {
    // n = 256 k + j, the integer nearest 256 t.hi/log(2) up to the rounding of the product:
    // |t.hi 256/log 2| < 2^18.1, so adding 1.5 2^52 rounds it to an integer. t.hi lies within
    // 2^-9.9 of the thresholds' range, so n >= -275200 and k >= -1075.
    const double shifted = t.hi * TWO_FIFTY_SIX_OVER_LN2 + ROUND_TO_INTEGER;
    const double nd = shifted - ROUND_TO_INTEGER;
    // shifted lies in [2^52, 2^53), where the doubles are the integers: its fraction field holds
    // 2^51 + n, positive, from which j = n mod 256 and k = floor(n/256) are a mask and a shift
    // (2^51 is a multiple of 256). Read from the bits, they wait neither for nd nor for a
    // conversion, on the way to the table.
    const uint64_t n_biased = bits_of(shifted) & FRACTION_MASK;
    const auto j = static_cast<std::size_t>(n_biased & 255);
    const int k = static_cast<int>(static_cast<int64_t>(n_biased >> 8) - (int64_t{1} << 43));
    const PairRow& table = EXP2_TABLE[j];
    // t = k log(2) + j log(2)/256 + r, |r| <= proven::FAST_EXP_R_BOUND. n LN2_OVER_256_1 is exact
    // (19 + 34 bits), and so is r1 = t.hi - n LN2_OVER_256_1, whatever t.hi's binade; the TwoSum
    // is exact. What r errs by is n LN2_OVER_256_2's rounding and n times the two parts' miss of
    // log(2)/256 (proven::FAST_EXP_REDUCTION_ERROR), and the rounding of t.lo - n LN2_OVER_256_2,
    // below proven::FAST_EXP_ERROR_PER_T_LO (|t.lo| + proven::FAST_EXP_NL2_BOUND)
    // (proofs/pow_exp_reduction.g).
    const double r1 = t.hi - nd * LN2_OVER_256_1;
    const Pair r = two_sum(r1, t.lo - nd * LN2_OVER_256_2);
    // exp(r) = 1 + r + q, q = r^2 (1/2 + r/6 + ... + r^4/720), cut after r^6
    // (proven::FAST_EXP_APPROXIMATION_ERROR). r.lo enters as r.lo (1 + r.hi).
    const double rh = r.hi;
    const double rh2 = rh * rh;
    const double q = rh2 * ((0.5 + rh * EXP_C3) + rh2 * ((EXP_C4 + rh * EXP_C5) + rh2 * EXP_C6));
    // T = 2^(j/256) = T.hi + T.lo within EXP2_TABLE_ERROR of its value, relative, with T.hi of 26
    // bits, so that T.hi r.hi is exact in two doubles; it starts as soon as r is known, beside q.
    // Then T exp(r) = T.hi + T.hi r.hi + T.hi (r.lo (1 + r.hi) + q) + T.lo (1 + r.hi + q): the sum
    // of the first two is exact, and the rest joins in the low part.
    const Pair tw = two_product_short<FUSED>(rh, table.hi);
    const Pair s = fast_two_sum(table.hi, tw.hi);
    const double small = table.hi * ((r.lo + r.lo * rh) + q) + table.lo * ((1.0 + rh) + q);
    return {{s.hi, (s.lo + tw.lo) + small}, k, table.hi};
}

// The bound. t errs by d = |t| e_t + e_a (e_t = exponent.relative_error, e_a =
// exponent.absolute_error), which moves exp(t) by a factor exp(+-d) that THROUGH_EXP_MARGIN
// covers; exp then errs by EXP_ERROR of its own (EXP_ERROR_FAR_FROM_ONE for x outside [0.75,
// 1.5)). Against the value, at most (1 + proven::FAST_EXP_VALUE_OVER_TABLE_BOUND) T.hi, both are
// absolute in units of 2^k; round_scaled_loose's margin for its own roundings joins exp's error, in
// exponent.exp_error. VALUE_OVER_TABLE_BOUND also covers the bound's own six roundings
// (proven::POW_FAST_BOUND_ROUNDING_ERROR). The bound is formed from the table entry rather than
// from the result, so that it is ready when the result is. proofs/pow_bound.g proves the whole
// bound, as the code forms it, against |x|^y.
constexpr double VALUE_OVER_TABLE_BOUND = 1.006;
static_assert(VALUE_OVER_TABLE_BOUND * (1.0 - proven::POW_FAST_BOUND_ROUNDING_ERROR) >=
                  (1.0 + proven::FAST_EXP_VALUE_OVER_TABLE_BOUND) * (1.0 + 0x1p-50),
              "the bound's factor covers the value and the bound's roundings");

// |x|^y = 2^v.k (v.value.hi + v.value.lo) to within 2^v.k times this.
INLINE_IN_FAST_PATH double pow_fast_bound(const ExpArgument& exponent, const Scaled& v) {
    return (VALUE_OVER_TABLE_BOUND * v.table) *
           ((std::fabs(exponent.t.hi) * exponent.relative_error + exponent.absolute_error) +
            exponent.exp_error);
}

// pow's fast path up to its rounding test: |x|^y = 2^exp.k (exp.value.hi + exp.value.lo) to
// within 2^exp.k bound, where t lies between the thresholds (exp and bound are left unset
// beyond them). The tests' probes call the same evaluation as the path.
struct PowFast {
    ExpArgument exponent;
    double t;  // t.hi + t.lo, for the thresholds
    bool near_one;
    Scaled exp;
    double bound;
    double sign;  // of x^y
};

template <bool FUSED>
INLINE_IN_FAST_PATH PowFast pow_fast_evaluate(double ax, double y) {
    const Decomposed d = decompose(ax);
    PowFast f{};
    f.exponent = pow_exponent<FUSED>(d, y);
    f.t = approximate(f.exponent);
    f.near_one = d.e == 0;
    if (f.t > OVERFLOW_EXPONENT || f.t < UNDERFLOW_EXPONENT) {
        return f;
    }
    f.exp = fast_exp<FUSED>(f.exponent.t);
    f.bound = pow_fast_bound(f.exponent, f.exp);
    return f;
}

// The fast path up to its rounding test from |x| and the sign of x^y on, for the arguments that
// pow_decided_at_once does not decide (the ordinary ones skip it): false with the result where it
// decides without the rounding test (overflow and underflow); otherwise true, with the evaluation
// in f.
template <bool FUSED>
INLINE_IN_FAST_PATH bool pow_fast_reaches_test_from(double ax, double y, double sign, PowFast& f,
                                                    double& result) {
    f = pow_fast_evaluate<FUSED>(ax, y);
    f.sign = sign;
    if (f.t > OVERFLOW_EXPONENT) {
        result = sign * HUGE_VAL;
        return false;
    }
    if (f.t < UNDERFLOW_EXPONENT) {
        result = sign * 0.0;
        return false;
    }
    return true;
}

// The same from x, for the fast path alone and the tests' probes: false with the result also for
// C's special values and the extreme exponents. WholePow makes the same split, with the other
// arguments out of line; the two are kept alike.
template <bool FUSED>
INLINE_IN_FAST_PATH bool pow_fast_reaches_test(double x, double y, PowFast& f, double& result) {
    if (pow_is_ordinary(x, y)) {
        return pow_fast_reaches_test_from<FUSED>(x, y, 1.0, f, result);
    }
    PowArguments a{};
    if (pow_decided_at_once(x, y, a, result)) {
        return false;
    }
    return pow_fast_reaches_test_from<FUSED>(a.ax, y, a.sign, f, result);
}

// The fast path's rounding test on its evaluation: true with the result unless it declines.
INLINE_IN_FAST_PATH bool pow_fast_rounds(const PowFast& f, double& result) {
    double magnitude = 0;
    if (!round_scaled_loose(f.exp.value.hi, f.exp.value.lo, f.exp.k, f.bound, magnitude)) {
        return false;
    }
    result = f.sign * magnitude;
    return true;
}

// The fast path: true with the result unless the rounding test declines.
struct PowFastPath {
    template <bool FUSED>
    INLINE_IN_FAST_PATH static bool at(double x, double y, double& result) {
        PowFast f;
        return !pow_fast_reaches_test<FUSED>(x, y, f, result) || pow_fast_rounds(f, result);
    }
};

// === Exact and midpoint powers ==================================================================

// RN(m 2^e) for an odd m < 2^54, ties to even: the rounding of an exact or midpoint power.
double round_dyadic(uint64_t m, int64_t e) {
    const int bits = 64 - leading_zeros(m);
    const int64_t leading = e + bits - 1;  // m 2^e in [2^leading, 2^(leading + 1))
    if (leading > 1024) {
        return HUGE_VAL;
    }
    if (leading < -1076) {
        return 0.0;
    }
    const int64_t last_place = leading - 52 > -1074 ? leading - 52 : -1074;
    if (last_place <= e) {
        // m 2^e is a double: both products are exact, or the second overflows as it must.
        return static_cast<double>(m) * power_of_two(static_cast<int>(e - last_place)) *
               power_of_two(static_cast<int>(last_place));
    }
    const int64_t drop = last_place - e;  // the bits of m below the last place, at least 1
    if (drop >= 64) {
        return 0.0;  // m 2^e < 2^(54 - drop + last_place) <= 2^(last_place - 10): below half
    }
    uint64_t quotient = m >> drop;
    const uint64_t rest = m & ((uint64_t{1} << drop) - 1);
    const uint64_t half = uint64_t{1} << (drop - 1);
    if (rest > half || (rest == half && (quotient & 1) != 0)) {
        ++quotient;
    }
    return static_cast<double>(quotient) * power_of_two(static_cast<int>(last_place));
}

// Odd powers of 55 bits or more are neither doubles nor midpoints between two.
constexpr uint64_t DYADIC_POWER_LIMIT = uint64_t{1} << 54;

// m^p for odd m and p >= 0, when it stays below 2^54: false otherwise.
bool small_power(uint64_t m, int64_t p, uint64_t& result) {
    uint64_t r = 1;
    for (int64_t i = 0; i < p; ++i) {
        if (r > DYADIC_POWER_LIMIT / m) {
            return false;
        }
        r *= m;
    }
    result = r;
    return r < DYADIC_POWER_LIMIT;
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

// x^y when it is a double or the midpoint between two, for a finite x > 0 and 2^-65 <= |y| <
// 2^63: true with the correctly rounded result. x = mx 2^ex with mx odd, y = my 2^ey with my odd.
// x^y is a dyadic rational (so possibly a double or a midpoint) only if y is an integer and mx^y
// an integer (mx = 1 or y > 0), or y = my/2^k (k = -ey >= 1) and x is a perfect 2^k-th power:
// mx = c^(2^k), 2^k divides ex, and c = 1 or my > 0. Otherwise x^y is irrational or not dyadic,
// and lies strictly between a double and each midpoint.
bool pow_exact(double ax, double y, double& result) {
    const Significand xs = significand_of(ax);
    uint64_t mx = xs.X;
    int64_t ex = xs.F;
    const Significand ys = significand_of(y);  // y is normal: |y| >= 2^-65
    uint64_t my = ys.X;
    int ey = ys.F;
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
        // An integer y, |y| < 2^63.
        const int64_t p = static_cast<int64_t>(my << ey) * (y_negative ? -1 : 1);
        return odd_power(mx, ex, p, result);
    }
    const int halvings = -ey;  // y = my/2^halvings
    // mx must be a 2^halvings-th power; each square root of an integer below 2^53 is exact when the
    // integer is a square (sqrt is correctly rounded).
    uint64_t c = mx;
    for (int i = 0; i < halvings && c != 1; ++i) {
        const uint64_t root = static_cast<uint64_t>(std::sqrt(static_cast<double>(c)));
        if (root * root != c) {
            return false;
        }
        c = root;
    }
    if (halvings >= 63 || ex % (int64_t{1} << halvings) != 0) {
        return false;
    }
    const int64_t p = static_cast<int64_t>(my) * (y_negative ? -1 : 1);
    return odd_power(c, ex / (int64_t{1} << halvings), p, result);
}

// === The accurate path's first phase: 128 bits ===================================================
//
// |x|^y = exp(y log x) with every quantity in 128 bits: log x as a wide number to about 2^-124 of
// itself, its product with y, and exp in fixed point around 1, each step's truncation bounded.
// Decides every case that does not lie within about 2^-113 (for the largest |y log x|) to
// 2^-123.6 of a midpoint: all but a vanishing fraction of those the fast path declines.

// log x for a finite x > 0, as a wide number with relative error below WIDE_LOG_ERROR.
//
// x = 2^e m as in the fast path, r the row's 24-bit reciprocal: m r = MR 2^-77 exactly, with MR
// < 2^78 the integer product of m's and r's significands brought to that scale. Its nearness to
// 1, z = m r - 1, |z| <= 2^-9, picks the row of LOG_SECOND by j = round(z 2^16), whose r2 = R2
// 2^-40 makes z2 = m r r2 - 1 = (MR R2 - 2^117) 2^-117 exact too (MR R2 < 2^119) and |z2| <=
// LOG_SECOND_Z_BOUND. Then log x = e log 2 - log r - log r2 + z2 P(z2), P(z2) = log1p(z2)/z2 = 1
// - z2/2 + z2^2/3 - ..., cut after z2^7/8 (proven::WIDE_LOG1P_APPROXIMATION_ERROR). The error,
// against |log x|: e log 2's product and LN2_WIDE_ERROR, LOG_WIDE_ERROR and LOG_SECOND_ERROR, z2
// P(z2)'s series and product, and the three additions' truncations, each weighed by its terms'
// share of log x (e log 2 up to 2.41 |log x| for e != 0; -log r up to LOG_WIDE_FIRST_RATIO_BOUND
// |log x| for e = 0), proven in four cases: e != 0, e = 0 outside LOG_TABLE's row 128
// (proofs/wide_log.g), and in row 128 beyond and within 2^-17 of 1 (proofs/wide_log_row_128.g).
constexpr double WIDE_LOG_ERROR =
    std::max({proven::WIDE_LOG_ERROR_E_NONZERO, proven::WIDE_LOG_ERROR_NEAR_ONE,
              proven::WIDE_LOG_ERROR_ROW_128, proven::WIDE_LOG_SERIES_ERROR});

CORRECTLY_ROUNDED_ALWAYS_INLINE Wide wide_log(double ax) {
    using correctly_rounded_hardware::multiply_64;
    const Decomposed d = decompose(ax);
    const LogRow& row = LOG_TABLE[d.row];
    // m = M 2^F and r = (R 2^29) 2^F' with M, R 2^29 their integer significands: MR = M R 2^shift.
    const Significand ms = significand_of(d.m);
    const Significand rs = significand_of(row.r);
    const uint64_t M = ms.X;
    const uint64_t R = rs.X >> 29;  // 24 bits
    const int shift = ms.F + rs.F + 106;
    const correctly_rounded_hardware::Product mr = multiply_64(M, R);
    const U128 MR = shift_left_128({mr.hi, mr.lo}, shift);  // m r 2^77, below 2^78
    // z 2^77 = MR - 2^77, and j = round(z 2^16).
    const U128 one_77 = {uint64_t{1} << 13, 0};
    const bool z_negative = less_128(MR, one_77);
    const U128 z = z_negative ? subtract_128(one_77, MR) : subtract_128(MR, one_77);
    const int j_magnitude =
        static_cast<int>(shift_right_128(add_128(z, {0, uint64_t{1} << 60}), 61).lo);
    const int j = z_negative ? -j_magnitude : j_magnitude;
    const int second_row = j + 128;
    const LogSecondRow& second = LOG_SECOND[static_cast<std::size_t>(second_row)];
    // MR R2 < 2^119, and z2 2^117 = MR R2 - 2^117.
    const correctly_rounded_hardware::Product low = multiply_64(MR.lo, second.R2);
    const U128 product = add_128({low.hi, low.lo}, {MR.hi * second.R2, 0});
    const U128 one_117 = {uint64_t{1} << 53, 0};
    const bool z2_negative = less_128(product, one_117);
    const U128 z2 = z2_negative ? subtract_128(one_117, product) : subtract_128(product, one_117);
    // P(z2) = sum of (-z2)^n/(n + 1), in fixed point: z2 2^127 = (z2 2^117) 2^10. Its partial sums
    // from z2^4 on run in one word: |z2|^4 < 2^-67.9 keeps their 2^-62 below 2^-129.
    const Fixed128 p = fixed128_series<7, 4>(LOG1P_FIXED, shift_left_128(z2, 10), !z2_negative);
    const Wide z2p = multiply(wide_from_128(z2, -117, z2_negative), wide_from_128(p, -127, false));
    const Wide e_log2 = multiply(wide_from_integer(d.e), wide_constant(LN2_WIDE));
    return add(add(add(e_log2, wide_constant(LOG_WIDE[d.row])), wide_constant(second.minus_log)),
               z2p);
}

// |x|^y for the x and y the accurate path evaluates, as a wide number v, and the bound beta on
// its relative error that the rounding test uses.
//
// t = y log x; n = 4096 k + 64 i1 + i2 = round(t 4096/log 2), up to the rounding of that product
// (|n| < 2^22.1), and r = t - n log(2)/4096, |r| <= proven::WIDE_EXP_R_BOUND; exp(t) = 2^k
// 2^(i1/64) 2^(i2/4096) exp(r), and exp(r) is summed to r^8/8! in fixed point from r truncated.
// The relative error, against |x|^y, is a part that grows with |t| and the rest
// (proofs/wide_pow.g):
// - per |t|: the log's error, the product y log x's truncation, and the product n log(2)/4096
//   with LN2_OVER_4096_WIDE_ERROR and its difference from t
//   (proven::WIDE_POW_REDUCTION_ERROR_PER_T), which pass into exp(r) as errors of r;
// - the rest: the series and its cut, EXP_FIRST_ERROR and EXP_SECOND_ERROR and the two fixed-point
//   products (proven::WIDE_POW_EXP_ERROR), and r's truncation to the fixed point
//   (proven::WIDE_POW_REDUCTION_ERROR).
constexpr double FIRST_PHASE_POW_ERROR_PER_T =
    WIDE_LOG_ERROR + 0x1p-127 + proven::WIDE_POW_REDUCTION_ERROR_PER_T;
constexpr double FIRST_PHASE_POW_ERROR =
    proven::WIDE_POW_EXP_ERROR + proven::WIDE_POW_REDUCTION_ERROR;
static_assert(FIRST_PHASE_POW_ERROR_PER_T >= proven::WIDE_POW_ERROR_PER_T &&
                  FIRST_PHASE_POW_ERROR >= proven::WIDE_POW_ERROR,
              "the first phase's terms cover its proven error");
// The rounding test's bound takes FIRST_PHASE_MARGIN times the error, the factor 1 + 2^-50 covering
// |t| against |t_approximate| (1 + 2^-52), the bound's own roundings and round_wide's weighing of
// beta against v rather than against |x|^y.
constexpr double WIDE_POW_TEST_ERROR_PER_T =
    FIRST_PHASE_MARGIN * FIRST_PHASE_POW_ERROR_PER_T * (1.0 + 0x1p-50);
constexpr double WIDE_POW_TEST_ERROR = FIRST_PHASE_MARGIN * FIRST_PHASE_POW_ERROR * (1.0 + 0x1p-50);

struct WidePow {
    Wide value;
    double beta;
};

CORRECTLY_ROUNDED_ALWAYS_INLINE WidePow wide_pow(double ax, double y) {
    const Wide t = multiply(wide_from_double(y), wide_log(ax));
    const double t_approximate = approximate(t);
    const double nd =
        (t_approximate * FOUR_THOUSAND_NINETY_SIX_OVER_LN2 + ROUND_TO_INTEGER) - ROUND_TO_INTEGER;
    const auto n = static_cast<int64_t>(nd);
    const Wide r = subtract(t, multiply(wide_from_integer(n), wide_constant(LN2_OVER_4096_WIDE)));
    // exp(r) = sum of r^n/n!, in fixed point; the terms alternate for r < 0. Its partial sums from
    // r^5 on run in one word: |r|^5 < 2^-67.5 keeps their 2^-62 below 2^-129.
    const Fixed128 e = fixed128_series<8, 5>(EXP_FIXED, fixed128_from_wide(r), r.negative);
    // n's low bits in two's complement, so that k = floor(n/4096) for negative n too.
    const auto bits = static_cast<uint64_t>(n);
    const auto i1 = static_cast<std::size_t>((bits >> 6) & 63);
    const auto i2 = static_cast<std::size_t>(bits & 63);
    const auto k = static_cast<int>((n - static_cast<int64_t>(bits & 4095)) / 4096);
    const Fixed128 tables =
        fixed128_multiply(fixed128_constant(EXP_FIRST[i1]), fixed128_constant(EXP_SECOND[i2]));
    const Fixed128 v = fixed128_multiply(tables, e);
    return {wide_from_128(v, k - 127, false),
            std::fabs(t_approximate) * WIDE_POW_TEST_ERROR_PER_T + WIDE_POW_TEST_ERROR};
}

// === The accurate path's multi-word levels ======================================================
//
// |x|^y at each level of ACCURATE_LEVELS in turn, behind the first phase, as v 2^k with v in
// [0.7, 1.42], until round_multiword can decide the rounding within POW_ERROR ulps. At 256 bits of
// fraction that leaves the result known to 2^-234 of itself, which no power that the first phase
// leaves is known to come as near to a midpoint as. Errors below are in ulps of the level,
// 2^-(fraction bits).

// 1/(2 + a) for a double a in [-0.25, 0.5), by Newton's iteration w' = w + w (1 - d w) on the
// exact d = 2 + a (not a double: it may need 54 bits), from the double quotient (relative error
// below 2^-51). A step takes a relative error e to e^2 and adds less than 1.6 ulps (the two
// products, |w| < 0.58); the steps go on until e^2 is below an ulp, so the result errs by less
// than 3 ulps.
MultiWord reciprocal_of_two_plus(int words, double a) {
    const MultiWord d = add(multiword_from_integer(words, 2), multiword_from_double(words, a));
    MultiWord w = multiword_from_double(words, 1.0 / (2.0 + a));
    for (int good = 50; good < fraction_bits_of(words) + 8; good *= 2) {
        const MultiWord residual = subtract(multiword_from_integer(words, 1), multiply(d, w));
        w = add(w, multiply(w, residual));
    }
    return w;
}

// g = log1p(a)/a for a double a in [-0.25, 0.5), the factor that keeps log(1 + a) relative: with
// s = a/(2 + a), log(1 + a) = 2 atanh(s) = 2 s (1 + s^2/3 + s^4/5 + ...), so log1p(a)/a =
// 2 h(s^2)/(2 + a) with h the series. |s| <= 0.2, so s^2 <= 0.04 and the terms fall by 4.6 bits
// each; the sum stops when a power of s^2 truncates to zero, and the rest is below an ulp.
// Error: w below 3 ulps; s = a w below 0.5 * 3 + 1 = 2.5; s^2 below 2 * 0.2 * 2.5 + 1 = 2; the
// first power is s^2 itself (2 ulps) and its term, divided by 3, below 1.67; each later power of
// s^2 below 2 * 0.04 + 0.04 * 2 + 1 < 1.2 ulps past its predecessor's share and each term below
// 1.4; at most 36 * 32 / 4.6 + 1 < 252 terms, so h errs by less than 355; h w by less than 0.58 *
// 355 + 1.02 * 3 + 1 < 210, and g = 2 h w by less than 420 < 2^9.
MultiWord log1p_ratio(int words, double a) {
    const MultiWord w = reciprocal_of_two_plus(words, a);
    const MultiWord s = multiply(w, multiword_from_double(words, a));
    const MultiWord s2 = multiply(s, s);
    MultiWord h = multiword_from_integer(words, 1);
    MultiWord power = s2;
    for (std::uint32_t n = 1; !is_zero(power); ++n) {
        h = add(h, divide_small(power, 2 * n + 1));
        power = multiply(power, s2);
    }
    return multiply_small(multiply(h, w), 2);
}

// exp(t) for |t| < 750 as v 2^k, v in [0.7, 1.42]. t = k log(2) + r with k the integer nearest
// t/log(2) and |r| <= 0.35; r is formed exactly but for k log(2), which errs by |k| < 1100 ulps.
// Then exp(r) = exp(r/256)^256: the series of exp(r/256) is summed until its terms truncate to
// zero (at most 80 terms, each adding below 2 ulps; an error d in r/256 moves the sum by d
// e^(1/700)), and eight squarings each double the relative error and add an ulp (below 2^8 *
// 1.42 = 363 ulps for the eight). In ulps the result errs by less than 1.42 (error(t) + 1100) +
// 363 (2 + 2 * 80) + 363 < 1.42 error(t) + 2^16.
MultiWord fixed_exp(const MultiWord& t, int& k) {
    const int words = t.words;
    const MultiWord ln2 = multiword_from_table(words, 0, LN2_FRACTION_BITS.data());
    const double kd =
        (approximate(t) * (TWO_FIFTY_SIX_OVER_LN2 / 256) + ROUND_TO_INTEGER) - ROUND_TO_INTEGER;
    k = static_cast<int>(kd);
    const std::uint32_t magnitude = static_cast<std::uint32_t>(k < 0 ? -k : k);
    MultiWord kln2 = multiply_small(ln2, magnitude);
    if (k < 0) {
        kln2 = negate(kln2);
    }
    const MultiWord r = shift_right(subtract(t, kln2), 8);
    MultiWord sum = multiword_from_integer(words, 1);
    MultiWord term = sum;
    for (std::uint32_t j = 1; !is_zero(term); ++j) {
        term = divide_small(multiply(term, r), j);
        sum = add(sum, term);
    }
    for (int i = 0; i < 8; ++i) {
        sum = multiply(sum, sum);
    }
    return sum;
}

// |x|^y at the given level as v 2^k, for the x and y that reach the accurate path (|y log x| <
// 750). With x = 2^e m, a = m - 1 (exact) and g = log1p(a)/a, y log|x| = (y e) log(2) + (y a) g;
// y e and y a are exact products of doubles, truncated to the fixed point (1 ulp each). |y e| <
// 750/0.28 < 2700 (for e != 0, |log x| > 0.28 |e|) and |y a| < 1350 (|a| <= 0.5, or e = 0 and
// g > 0.81).
MultiWord pow_at_level(int words, double ax, double y, int& k) {
    const Decomposed d = decompose(ax);
    const double a = d.m - 1.0;
    const auto [Y, ye] = significand_of(y);
    const bool y_negative = y < 0;
    MultiWord t = multiword_zero(words);
    if (d.e != 0) {
        const auto exponent_magnitude = static_cast<uint64_t>(d.e < 0 ? -d.e : d.e);
        const MultiWord ye_fixed =
            multiword_from_product(words, Y, exponent_magnitude, ye, y_negative != (d.e < 0));
        t = multiply(ye_fixed, multiword_from_table(words, 0, LN2_FRACTION_BITS.data()));
    }
    if (a != 0) {
        const auto [A, ae] = significand_of(a);
        const MultiWord ya = multiword_from_product(words, Y, A, ye + ae, y_negative != (a < 0));
        t = add(t, multiply(ya, log1p_ratio(words, a)));
    }
    return fixed_exp(t, k);
}

// pow_at_level's error in ulps, counted from the contracts above: t errs by 2700 + 2 for its first
// product (log(2) truncated, the product truncated) and by 1350 g's error + 3 for the second, g
// within 2^9 (log1p_ratio: below 420); exp takes t's error 1.42 times and adds its own, 1.42 1100
// + 363 (2 + 2 80) + 363. The bound round_multiword uses is twice that, FIRST_PHASE_MARGIN's
// reason applying to the levels too. (A count of worst cases: the sweep measures the levels'
// actual errors against it.)
constexpr double POW_LEVEL_DERIVED_ERROR =
    1.42 * ((2700 + 2) + (1350 * 0x1p9 + 3)) + (1.42 * 1100 + 363 * (2 + 2 * 80) + 363);
constexpr uint64_t POW_ERROR = uint64_t{1} << 21;
static_assert(static_cast<double>(POW_ERROR) >= FIRST_PHASE_MARGIN * POW_LEVEL_DERIVED_ERROR,
              "the levels' bound is twice their counted error");
static_assert(POW_ERROR < (uint64_t{1} << (ROUND_MULTIWORD_ERROR_BITS_BOUND - 1)),
              "round_multiword takes errors below 2^64");
static_assert(static_cast<int>(LN2_FRACTION_BITS.size()) >= MAX_WORDS - 1,
              "the table of log(2) holds every level's fraction");

// What the accurate path decides before its phases: C's special values and the extreme
// exponents, overflow and underflow, and the exact and midpoint powers. True with the result;
// otherwise false, with |x| and the sign of x^y in a.
bool pow_decided_before_phases(double x, double y, PowArguments& a, double& result) {
    if (pow_decided_at_once(x, y, a, result)) {
        return true;
    }
    // The fast exponent decides overflow and underflow: its error is far below the margins of
    // the two thresholds.
    const double t =
        approximate(pow_exponent<correctly_rounded_hardware::HAS_FMA>(decompose(a.ax), y));
    if (t > OVERFLOW_EXPONENT || t < UNDERFLOW_EXPONENT) {
        result = a.sign * (t > 0 ? HUGE_VAL : 0.0);
        return true;
    }
    if (pow_exact(a.ax, y, result)) {
        result *= a.sign;
        return true;
    }
    return false;
}

// The accurate path's phases for |x| = ax and y that every check before them has passed, with
// the sign of x^y, and the level that decided. Inlined into its two callers, each out of line.
CORRECTLY_ROUNDED_ALWAYS_INLINE correctly_rounded_probes::Accurate pow_phases(double ax, double y,
                                                                              double sign) {
    double result = 0;
    const WidePow first = wide_pow(ax, y);
    if (round_wide(first.value, first.beta, result)) {
        return {sign * result, 1};
    }
    MultiWord v{};
    int k = 0;
    int level = 1;
    for (const int words : ACCURATE_LEVELS) {
        ++level;
        v = pow_at_level(words, ax, y, k);
        if (round_multiword(v, k, POW_ERROR, result)) {
            return {sign * result, level};
        }
    }
    // No argument known reaches this: the last evaluation agrees with the exact value to more
    // than 1100 bits, and is rounded as it stands.
    return {sign * round_multiword_nearest(v, k), level + 1};
}

// The accurate path from the arguments, and the level that decided it (0 for none).
CORRECTLY_ROUNDED_NEVER_INLINE correctly_rounded_probes::Accurate pow_accurate_path(double x,
                                                                                    double y) {
    double result = 0;
    PowArguments a{};
    if (pow_decided_before_phases(x, y, a, result)) {
        return {result, 0};
    }
    return pow_phases(a.ax, y, a.sign);
}

}  // namespace

bool correctly_rounded_paths::pow_fast(double x, double y, double& result) {
    return correctly_rounded_hardware::with_best_products<PowFastPath>(x, y, result);
}

double correctly_rounded_paths::pow_accurate(double x, double y) {
    return pow_accurate_path(x, y).value;
}

namespace {

// What the whole function does where the fast path declines. The fast path has settled C's
// special values, the extreme exponents, overflow and underflow as the accurate path would: of
// its checks only the exact and midpoint powers are left. Its arithmetic is integer: FUSED only
// chooses the code it is compiled for, the fast path's (BMI2's products and shifts where the
// processor chooses).
struct PowAfterDecline {
    template <bool FUSED>
    INLINE_IN_FAST_PATH static double at(double ax, double y, double sign) {
        double result = 0;
        if (pow_exact(ax, y, result)) {
            return sign * result;
        }
        return pow_phases(ax, y, sign).value;
    }
};

// The whole function from |x| and the sign of x^y on.
struct WholePowFrom {
    template <bool FUSED>
    INLINE_IN_FAST_PATH static double at(double ax, double y, double sign) {
        double result = 0;
        PowFast f;
        if (!pow_fast_reaches_test_from<FUSED>(ax, y, sign, f, result) ||
            pow_fast_rounds(f, result)) {
            return result;
        }
        return correctly_rounded_hardware::with_products_apart<FUSED, PowAfterDecline>(ax, y, sign);
    }
};

// The arguments that are not ordinary, out of line.
struct WholePowOther {
    template <bool FUSED>
    INLINE_IN_FAST_PATH static double at(double x, double y) {
        PowArguments a{};
        double result = 0;
        if (pow_decided_at_once(x, y, a, result)) {
            return result;
        }
        return WholePowFrom::at<FUSED>(a.ax, y, a.sign);
    }
};

// The ordinary arguments' path knows |x| = x and the sign 1, and keeps everything in registers.
// The split is pow_fast_reaches_test's, with the other arguments out of line.
struct WholePow {
    template <bool FUSED>
    INLINE_IN_FAST_PATH static double at(double x, double y) {
        if (pow_is_ordinary(x, y)) {
            return WholePowFrom::at<FUSED>(x, y, 1.0);
        }
        return correctly_rounded_hardware::with_products_apart<FUSED, WholePowOther>(x, y);
    }
};

// The tests' view of the fast path's evaluation, as the path makes it.
struct PowFastProbe {
    template <bool FUSED>
    INLINE_IN_FAST_PATH static bool at(double x, double y,
                                       correctly_rounded_probes::PowFastSteps& steps) {
        double result = 0;
        PowFast f;
        if (!pow_fast_reaches_test<FUSED>(x, y, f, result)) {
            return false;
        }
        steps.near_one = f.near_one;
        steps.z2 = fast_log<FUSED>(decompose(std::fabs(x))).z2;
        steps.t = f.exponent.t;
        steps.t_bound = f.exponent.relative_error;
        steps.t_absolute_bound = f.exponent.absolute_error;
        // fast_exp's sum t.lo - nd LN2_OVER_256_2, as it forms it, and what that sum rounds away.
        const Pair t = f.exponent.t;
        const double nd = (t.hi * TWO_FIFTY_SIX_OVER_LN2 + ROUND_TO_INTEGER) - ROUND_TO_INTEGER;
        steps.exp_argument_rounding = two_sum(t.lo, -(nd * LN2_OVER_256_2)).lo;
        steps.exp = f.exp.value;
        steps.k = f.exp.k;
        // exp's own error, and the share of the rounding of t.lo - n LN2_OVER_256_2 that t's
        // bound counts.
        steps.exp_bound = (f.near_one ? EXP_ERROR : EXP_ERROR_FAR_FROM_ONE) +
                          proven::FAST_EXP_ERROR_PER_T_LO * std::fabs(f.exponent.t.lo);
        steps.bound = f.bound;
        return true;
    }
};

}  // namespace

double correctly_rounded_pow(double x, double y) {
    return correctly_rounded_hardware::with_best_products<WholePow>(x, y);
}

bool correctly_rounded_probes::pow_fast_steps(double x, double y, PowFastSteps& steps) {
    return correctly_rounded_hardware::with_best_products<PowFastProbe>(x, y, steps);
}

correctly_rounded_probes::Accurate correctly_rounded_probes::pow_accurate_traced(double x,
                                                                                 double y) {
    return pow_accurate_path(x, y);
}

bool correctly_rounded_probes::pow_accurate_wide(double x, double y, WideValue& value) {
    double result = 0;
    PowArguments a{};
    if (pow_decided_before_phases(x, y, a, result)) {
        return false;
    }
    const WidePow w = wide_pow(a.ax, y);
    value.value = w.value;
    value.beta = w.beta;
    return true;
}

bool correctly_rounded_probes::pow_accurate_level(double x, double y, int level,
                                                  LevelValue& value) {
    double result = 0;
    PowArguments a{};
    if (level < 2 || level > static_cast<int>(ACCURATE_LEVELS.size()) + 1 ||
        pow_decided_before_phases(x, y, a, result)) {
        return false;
    }
    value.v = pow_at_level(ACCURATE_LEVELS[static_cast<std::size_t>(level - 2)], a.ax, y, value.k);
    value.bound = POW_ERROR;
    value.derived_error = POW_LEVEL_DERIVED_ERROR;
    return true;
}
