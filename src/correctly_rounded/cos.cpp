// cos(x) correctly rounded, in the order the function runs: the arguments decided at once (NaN,
// infinities, |x| < 2^-27); the fast path, a reduction of |x| by multiples of pi/512 onto a table
// of 256 angles and a double-double evaluation there with a proven error bound, then the rounding
// test; and the accurate path, the same reduction and evaluation in 128-bit arithmetic and,
// behind it, a reduction by pi/2 and a multi-word series whose precision grows until the rounding
// is certain.
//
// References: J.-M. Muller et al., Handbook of Floating-Point Arithmetic (2nd ed., 2018), chapters
// 10 (argument reduction: Cody and Waite's, and Payne and Hanek's for huge arguments) and 12
// (correct rounding). cos x is never a midpoint between doubles, nor a double, for a double x != 0
// (Lindemann: the cosine of a nonzero algebraic number is transcendental), so every rounding can
// be decided given enough precision.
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
#include <utility>

#include "alternate_forms_analysis/correctly_rounded.hpp"
#include "correctly_rounded/cos_tables.hpp"
#include "correctly_rounded/exact_arithmetic.hpp"
#include "correctly_rounded/multiword.hpp"
#include "correctly_rounded/probes.hpp"
#include "correctly_rounded/proven_bounds.hpp"
#include "correctly_rounded/wide.hpp"

namespace {

using namespace correctly_rounded_internal;
using namespace correctly_rounded_tables;
using correctly_rounded_probes::CosReduction;
namespace proven = correctly_rounded_proven;
using std::int64_t;
using std::uint32_t;
using std::uint64_t;

// Below 2^-27, 1 > cos x > 1 - x^2/2 > 1 - 2^-55, above the midpoint 1 - 2^-54 below 1: cos x
// rounds to 1.
constexpr double ROUNDS_TO_ONE_BELOW = 0x1p-27;
// Up to the double just below pi/1024 the argument needs no reduction: it is r itself, at row 0.
constexpr double NO_REDUCTION_UP_TO = 0x1.921fb54442d18p-9;
// Up to 1 the short path serves: cos x >= 0.54, and the table angle stays below pi/2.
constexpr double SHORT_PATH_UP_TO = 1.0;
// From 2^16 up Cody and Waite's reduction would need more parts of pi/512; Payne and Hanek's
// takes over.
constexpr double PAYNE_HANEK_FROM = 0x1p16;
static_assert(ROUNDS_TO_ONE_BELOW < NO_REDUCTION_UP_TO && NO_REDUCTION_UP_TO < SHORT_PATH_UP_TO &&
                  SHORT_PATH_UP_TO < PAYNE_HANEK_FROM,
              "the paths' ranges follow one another");

// What both paths decide at once: NaN for a NaN or an infinity, 1 below ROUNDS_TO_ONE_BELOW. True
// with the result for those |x|. Each test sits on the side of SHORT_PATH_UP_TO where it can
// hold, which the fast path's next test, on the same bound, then knows: each argument takes one
// test fewer before its evaluation.
CORRECTLY_ROUNDED_ALWAYS_INLINE bool cos_decided_at_once(double ax, double& result) {
    if (ax <= SHORT_PATH_UP_TO) {
        if (ax < ROUNDS_TO_ONE_BELOW) {
            result = 1.0;
            return true;
        }
        return false;
    }
    if (!(ax < HUGE_VAL)) {
        result = quiet_nan();
        return true;
    }
    return false;
}

// === The fast path: argument reduction =========================================================

// |x| = k pi/512 + r (mod 2 pi), with |r.hi + r.lo| <= proven::COS_REDUCED_BOUND, about pi/1024
// (1 + 2^-28), and r.hi + r.lo within error of r, absolutely; only k mod 1024 matters. usable is
// false where the reduction cannot bound r's error, and the accurate path decides.
struct Reduced {
    int k;
    Pair r;
    double error;
    CosReduction reduction;
    bool usable;
};

// Cody and Waite's reduction in three parts, for pi/1024 < x <= 2^16: n = the integer nearest
// 512 x/pi, below 2^23.35, and r = ((x - n P1) - n P2) - n REST, P1 and P2 of at most 29 bits.
// n P1, n P2, x - n P1 and both TwoSums are exact, and so is the low sum r2.lo - n REST but where
// it leaves the binade of n REST; the error is that sum's rounding, n REST's, and n times the
// parts' miss of pi/512 (proofs/cos_reduce_medium.g): proven::CODY_WAITE_ERROR, absolutely. Near
// an odd multiple of pi/2 (k = 256 mod 512) cos x is as small as r, and where |r.hi| is below
// NEAR_ODD_MULTIPLE, REST is split in two, P3 of 29 bits and P4: n P3 is exact and r2.lo is 0
// there, and what is left is n P4's rounding, the last sum's and n times the four parts' miss
// (proofs/cos_reduce_four_parts.g): proven::CODY_WAITE_FOUR_PARTS_ERROR.
constexpr double NEAR_ODD_MULTIPLE = 0x1p-20;

// Every reduction's |r| lies within the range that the evaluations' proofs assume.
static_assert(NO_REDUCTION_UP_TO <= proven::COS_REDUCED_BOUND &&
                  proven::SHORT_REDUCED_BOUND <= proven::COS_REDUCED_BOUND &&
                  proven::CODY_WAITE_FOUR_PARTS_REDUCED_BOUND <= proven::COS_REDUCED_BOUND &&
                  proven::PAYNE_HANEK_REDUCED_BOUND <= proven::COS_REDUCED_BOUND,
              "COS_REDUCED_BOUND holds the reduced argument of every reduction");

// n, the integer nearest RN(512 x/pi), as a double, for 0 <= x <= 2^16 (n <= 2^23.35): adding
// ROUND_TO_INTEGER rounds the product to an integer and taking it away is exact. The fast path's
// reductions and the first phase's below 2^16 share this n.
inline double nearest_index(double x) {
    return (x * FIVE_TWELVE_OVER_PI + ROUND_TO_INTEGER) - ROUND_TO_INTEGER;
}

// Contract: for pi/1024 < x < 2^16.
CORRECTLY_ROUNDED_ALWAYS_INLINE Reduced reduce_medium(double x) {
    const double nd = nearest_index(x);
    const int k = static_cast<int>(static_cast<int64_t>(nd) & 1023);
    const double r1 = x - nd * PI_OVER_512_1;
    const Pair r2 = two_sum(r1, -nd * PI_OVER_512_2);
    const Pair r = two_sum(r2.hi, r2.lo - nd * PI_OVER_512_REST);
    // k = 256 (mod 512): k pi/512 is pi/2 or 3 pi/2 (mod 2 pi).
    if ((k & 511) != 256 || std::fabs(r.hi) >= NEAR_ODD_MULTIPLE) {
        return {k, r, proven::CODY_WAITE_ERROR, CosReduction::cody_waite, true};
    }
    const Pair r3 = two_sum(r2.hi, -nd * PI_OVER_512_3);
    return {k, two_sum(r3.hi, (r2.lo + r3.lo) - nd * PI_OVER_512_4),
            proven::CODY_WAITE_FOUR_PARTS_ERROR, CosReduction::cody_waite_four_parts, true};
}

// The product of x = X 2^F (X < 2^53 an integer) with the bits of 2/pi that matter, as an
// integer P and a binary point: P 2^-point = x 2/pi (mod 4) but for the bits after the window.
// The window is the words w0 .. w0 + count - 1 of 2/pi's fraction. Words before w0 only add
// multiples of 4 to x 2/pi (their bits weigh at least 2^(F - 32 w0) >= 4), and those after the
// window add less than X 2^(F - 32 (w0 + count)) < 2^(53 - point), with point >= fraction_bits.
struct WindowSize {
    int first_word;  // w0
    int count;
};

constexpr WindowSize reduction_window(int F, int fraction_bits) {
    const int first_word = F >= 2 ? (F - 2) / 32 : 0;
    const int count = (fraction_bits + F + 31) / 32 - first_word + 1;
    return {first_word, count < 1 ? 1 : count};
}

// P takes two words beyond the window for X's 53 bits and the carries.
constexpr int product_words(int F, int fraction_bits) {
    return reduction_window(F, fraction_bits).count + 2;
}

// The largest product and the furthest word of 2/pi over every F that reaches a reduction: from
// the smallest argument that is reduced, 2^-27 = 2^52 2^-79, to the largest double, 2^971 (2^53
// - 1).
constexpr int SMALLEST_F = -79;
constexpr int LARGEST_F = 971;
constexpr int largest_product_words(int fraction_bits) {
    int most = 0;
    for (int F = SMALLEST_F; F <= LARGEST_F; ++F) {
        const int n = product_words(F, fraction_bits);
        most = n > most ? n : most;
    }
    return most;
}
constexpr int words_of_two_over_pi_read(int fraction_bits) {
    int most = 0;
    for (int F = SMALLEST_F; F <= LARGEST_F; ++F) {
        const WindowSize w = reduction_window(F, fraction_bits);
        most = w.first_word + w.count > most ? w.first_word + w.count : most;
    }
    return most;
}

// The fraction bits the accurate path's reduction asks for: an eighth of an ulp beyond its
// precision (2^(53 - point) <= 2^-3 ulps).
constexpr int ACCURATE_GUARD_BITS = 56;
constexpr int ACCURATE_REDUCTION_BITS = fraction_bits_of(MAX_WORDS) + ACCURATE_GUARD_BITS;
constexpr int PRODUCT_WORDS = largest_product_words(ACCURATE_REDUCTION_BITS);
static_assert(words_of_two_over_pi_read(ACCURATE_REDUCTION_BITS) <=
                  static_cast<int>(TWO_OVER_PI_BITS.size()),
              "the table holds every word of 2/pi that a reduction reads");

struct ReductionProduct {
    uint32_t words[PRODUCT_WORDS];
    int count;  // the words of P in use
    int point;  // P 2^-point = x 2/pi (mod 4), up to the bits after the window
};

// Contract: x >= 2^-27 finite, fraction_bits <= ACCURATE_REDUCTION_BITS; point >= fraction_bits.
ReductionProduct reduction_product(double x, int fraction_bits) {
    const auto [X, F] = significand_of_normal(x);
    const WindowSize window = reduction_window(F, fraction_bits);
    ReductionProduct p{};
    p.count = window.count + 2;
    p.point = 32 * (window.first_word + window.count) - F;
    const uint32_t x_words[2] = {static_cast<uint32_t>(X), static_cast<uint32_t>(X >> 32)};
    for (int i = 0; i < window.count; ++i) {
        // Word first_word + i of 2/pi weighs 2^(32 (count - 1 - i)) in the window.
        const int word = window.first_word + i;
        const uint64_t w = TWO_OVER_PI_BITS[static_cast<std::size_t>(word)];
        const int at = window.count - 1 - i;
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

// The N chunks of 64 bits from bit b after the point of 2/pi on, chunk i holding bits b + 64 i to
// b + 64 i + 63, for b >= -127; the bits at and above the point read as zeros, from the two zero
// words that TWO_OVER_PI_64 starts with. The position is unsigned, so that its division and
// remainder are a shift and a mask, and is computed once for all N; the next word's share is
// shifted in two steps, which gives 0 at offset 0, where one shift by 64 would be undefined.
template <std::size_t N, std::size_t... I>
CORRECTLY_ROUNDED_ALWAYS_INLINE std::array<uint64_t, N> two_over_pi_chunks_at(
    std::size_t word, unsigned offset, std::index_sequence<I...>) {
    return {{((TWO_OVER_PI_64[word + I] << offset) |
              ((TWO_OVER_PI_64[word + I + 1] >> 1) >> (63 - offset)))...}};
}

template <std::size_t N>
CORRECTLY_ROUNDED_ALWAYS_INLINE std::array<uint64_t, N> two_over_pi_chunks(int b) {
    // The position from the top bit of TWO_OVER_PI_64's first word.
    const auto g = static_cast<unsigned>(b + 127);
    return two_over_pi_chunks_at<N>(g / 64, g % 64, std::make_index_sequence<N>());
}

// The last word of TWO_OVER_PI_64 that the chunk from bit b on reads (it reads the word after the
// chunk's first even where the chunk ends in that first word).
constexpr int last_word_of_chunk(int b) { return (b + 127) / 64 + 1; }
// The chunks the fast reduction of the largest double reads: from bit 970, 192 bits.
static_assert(last_word_of_chunk(LARGEST_F - 1 + 128) < static_cast<int>(TWO_OVER_PI_64.size()),
              "TWO_OVER_PI_64 holds every bit the fast reduction reads");

// p's two's complement where negate is 1 (unchanged where it is 0), word by word written out.
template <std::size_t N, std::size_t... I>
CORRECTLY_ROUNDED_ALWAYS_INLINE void negate_words_where(uint64_t (&p)[N], uint64_t negate,
                                                        std::index_sequence<I...>) {
    const uint64_t flip = uint64_t{0} - negate;
    uint64_t carry = negate;
    ((p[I] = (p[I] ^ flip) + carry, carry = p[I] < carry ? 1 : 0), ...);
}

// The fold of a reduction product P = 512 x/pi 2^(64 N - 10) (mod 2^(64 N)), N words from the
// least significant: its top 10 bits are k = floor(512 x/pi) mod 1024, the 64 N - 10 below the
// fraction f in [0, 1). For f >= 1/2 the reduction takes k + 1 and f - 1 instead, so that the
// fraction lies in [-1/2, 1/2): P becomes 2^(64 N - 10) - f, its two's complement within those
// bits, and negative is set. Returns k; P then holds |f| with its top 10 bits clear. No branch:
// half the arguments fold, at random.
template <std::size_t N>
CORRECTLY_ROUNDED_ALWAYS_INLINE int fold_reduction(uint64_t (&p)[N], bool& negative) {
    constexpr uint64_t FRACTION_TOP = (uint64_t{1} << 54) - 1;
    const int k = static_cast<int>(p[N - 1] >> 54);
    p[N - 1] &= FRACTION_TOP;
    const uint64_t folds = p[N - 1] >> 53;
    negate_words_where(p, folds, std::make_index_sequence<N>());
    p[N - 1] &= FRACTION_TOP;
    negative = folds != 0;
    return (k + static_cast<int>(folds)) & 1023;
}

// Payne and Hanek's reduction in 64-bit words, for x >= 2^16. With x = X 2^F (X < 2^53 an
// integer, F >= -36), 512 x/pi = X 2^(F + 8) 2/pi. The bits of 2/pi at positions i <= F - 2 after
// the point weigh 2^(F + 8 - i) >= 2^10 with X: multiples of 1024, which k ignores. From i0 = F -
// 1 on, with C the 192 bits i0 to i0 + 191 as an integer, 512 x/pi = X C 2^-182 (mod 1024), but
// for the bits after C, which add less than X 2^-182 < 2^-129. So the integer P = X C mod 2^192,
// three 128-bit products, holds k in its top 10 bits and the fraction f of 512 x/pi in the 182
// below, known to within 2^-129. Where |f| < 2^-54, fewer than 128 bits of it come from C, and
// the fast path leaves the argument to the accurate path; otherwise |r| >= 2^-61.3. f in [-1/2,
// 1/2) is cut to the 128 bits from its leading one, which become a pair, f_hi of 53 bits and f_lo
// the next 63 rounded, and that pair is multiplied by pi/512, a pair itself: the cut, f_lo's
// rounding, the four roundings of the product's low part, the product f.lo PI_OVER_512_LO left
// out and the pair's miss of pi/512 make r.hi + r.lo err from f pi/512 by less than
// proven::PAYNE_HANEK_RELATIVE_ERROR |r.hi|, the largest share where r.hi lies just above a power
// of two (proofs/cos_reduce_large.g); the bits after C add proven::PAYNE_HANEK_ABSOLUTE_ERROR.
// That absolute part is what the rounding test weighs near a zero of cos, where it is at most
// 2^-75 of |cos x| >= 2^-61 (see the accurate path).
// P = X C mod 2^192 as p[2] 2^128 + p[1] 2^64 + p[0], before its fold: the first phase's
// reduction extends it rather than forming it again.
struct PayneHanekProduct {
    uint64_t p[3];
};

// Inlined: a call would pass the three words through memory, on the huge arguments' fast path.
CORRECTLY_ROUNDED_ALWAYS_INLINE PayneHanekProduct payne_hanek_product(double x) {
    using correctly_rounded_hardware::multiply_64;
    using correctly_rounded_hardware::Product;
    const auto [X, F] = significand_of_normal(x);
    const int i0 = F - 1;
    // Of X c0 only the low word counts.
    const std::array<uint64_t, 3> c = two_over_pi_chunks<3>(i0);
    const Product q2 = multiply_64(X, c[2]);
    const Product q1 = multiply_64(X, c[1]);
    const uint64_t q0 = X * c[0];
    PayneHanekProduct product{{q2.lo, q2.hi + q1.lo, 0}};
    product.p[2] = q1.hi + q0 + (product.p[1] < q1.lo ? 1 : 0);
    return product;
}

// P with its fraction folded into [-1/2, 1/2): f = -1^negative (p[2] 2^128 + p[1] 2^64 + p[0])
// 2^-182, and k.
struct PayneHanekFraction {
    uint64_t p[3];
    int k;
    bool negative;
};

CORRECTLY_ROUNDED_ALWAYS_INLINE PayneHanekFraction
payne_hanek_fraction(const PayneHanekProduct& product) {
    PayneHanekFraction f{{product.p[0], product.p[1], product.p[2]}, 0, false};
    f.k = fold_reduction(f.p, f.negative);
    return f;
}

template <bool FUSED>
CORRECTLY_ROUNDED_ALWAYS_INLINE Reduced reduce_large(const PayneHanekProduct& product) {
    const PayneHanekFraction fraction = payne_hanek_fraction(product);
    const int k = fraction.k;
    const bool negative = fraction.negative;
    const uint64_t p0 = fraction.p[0];
    const uint64_t p1 = fraction.p[1];
    const uint64_t p2 = fraction.p[2];
    if (p2 == 0) {
        return {k, {0.0, 0.0}, 0.0, CosReduction::payne_hanek, false};
    }
    // The 128 bits from f's leading one, H and L: with z the leading zeros of the three words as
    // one number of 192 bits (at least 11, bits 181 to 191 being clear), f = H 2^(-54 - z) + L
    // 2^(-118 - z) + the bits after L.
    const int z = leading_zeros(p2);
    const uint64_t H = (p2 << z) | (p1 >> (64 - z));
    const uint64_t L = (p1 << z) | (p0 >> (64 - z));
    // H's top 53 bits exactly, then the next 63 rounded; both converted as signed integers, which
    // the processor converts in one instruction.
    const double f_hi = static_cast<double>(static_cast<int64_t>(H >> 11)) * power_of_two(-43 - z);
    const double f_lo = static_cast<double>(static_cast<int64_t>(((H << 53) | (L >> 11)) >> 1)) *
                        power_of_two(-106 - z);
    const Pair f = fast_two_sum(f_hi, f_lo);
    Pair r = two_product<FUSED>(f.hi, PI_OVER_512_HI);
    r.lo += f.hi * PI_OVER_512_LO + f.lo * PI_OVER_512_HI;
    r = fast_two_sum(negated_where(negative, r.hi), negated_where(negative, r.lo));
    return {
        k, r,
        std::fabs(r.hi) * proven::PAYNE_HANEK_RELATIVE_ERROR + proven::PAYNE_HANEK_ABSOLUTE_ERROR,
        CosReduction::payne_hanek, true};
}

// === The fast path: evaluation at a table angle ================================================

// cos(s) - 1 as a pair, from s^2 as a pair ss, for |s| <= proven::COS_REDUCED_BOUND: -s^2/2 +
// s^4/24 - s^6/720, the series cut after s^6 (proven::FAST_COS_APPROXIMATION_ERROR, absolutely);
// |result| <= s^2/2 < 2^-17.7.
Pair cos_minus_one(Pair ss) {
    const double w = ss.hi;
    const double cos_tail = w * w * (SIN_COS_C4 + w * SIN_COS_C6);
    return fast_two_sum(-0.5 * ss.hi, -0.5 * ss.lo + cos_tail);
}

// cos(k pi/512 + s) for |s| <= proven::COS_REDUCED_BOUND, s = s.hi + s.lo with |s.lo| <=
// ulp(s.hi)/2, as a pair with relative error below TABLE_EVALUATION_ERROR and |lo| <= ulp(hi)/2.
//
// With j = k mod 256 and q = k/256 mod 4, the angle is q pi/2 + a + s, a = j pi/512 in [0, pi/2):
// cos for even q and -sin for odd q of a + s, negated for q = 2 and 3. With S = sin(a) and C =
// cos(a) from the table, the result is F cos(s) + G sin(s) with F = C, G = -S for even q and F =
// S, G = C for odd q: F + F (cos(s) - 1) + G sin(s). With w = RN(s.hi^2), cos(s) - 1 = -w/2 +
// cos_low and sin(s) = s.hi + sin_low, and the exact products G.hi s.hi and F.hi (-w/2) start at
// once, while the tails, small against them, are summed into the low part:
// - sin(s) - s.hi = s.lo + sin_tail(s.hi) + s.lo (cos(s.hi) - 1) + ..., sin's tail -s^3/6 +
//   s^5/120 - s^7/5040 cut after s^7 (proven::FAST_SIN_APPROXIMATION_ERROR, relatively);
// - cos(s) - 1 + w/2 = -(s.hi^2 - w)/2 - s.hi s.lo + s^4/24 - s^6/720: Dekker's square gives
//   s.hi^2 - w exactly, and the tail is cut after s^6.
// The table's pairs are within SIN_COS_TABLE_ERROR of sin(a) and cos(a), with hi of 26 bits so
// that the products with them are exact in two doubles. In row 0, S = 0 and C = 1: the result is
// sin(s) or 1 + (cos(s) - 1). No term cancels the result, which is at least |s| (1 - 2^-15). (A
// row here and in the proofs is the angle's j; for odd q the table row read is 256 - j, which
// holds the same pairs crossed.)
template <bool FUSED>
CORRECTLY_ROUNDED_ALWAYS_INLINE Pair cos_sin_evaluate(int k, Pair s) {
    const int j = k & 255;
    const int quadrant = (k >> 8) & 3;
    const bool odd = (quadrant & 1) != 0;
    // For odd q, F = S and G = C are the cosine and sine of table row 256 - j, which holds row
    // j's pairs crossed: the quadrant picks the row, not the row's entries. The row, j for even q
    // and 256 - j = (j xor -1) + 257 for odd q, is formed on the bits: GCC 12 compiled
    // `odd ? 256 - j : j` here to a branch, mispredicted for every other argument.
    static_assert(SIN_COS_TABLE.size() == 257, "row 256 - j is there for j = 0");
    const unsigned flip = 0U - static_cast<unsigned>(odd);
    const unsigned row = (static_cast<unsigned>(j) ^ flip) + (flip & 257U);
    const SinCosRow& t = SIN_COS_TABLE[row];
    const double first_hi = t.cos_hi;
    const double first_lo = t.cos_lo;
    const double other_hi = negated_where(!odd, t.sin_hi);
    const double other_lo = negated_where(!odd, t.sin_lo);
    Pair ss = two_square<FUSED>(s.hi);
    ss.lo += 2.0 * s.hi * s.lo;
    const double w = ss.hi;
    const double half_w = -0.5 * w;
    // The exact products start on s.hi and s.hi^2/2 at once; the tails join the low part.
    const Pair with_sin = two_product_short<FUSED>(s.hi, other_hi);
    const Pair with_cos = two_product_short<FUSED>(half_w, first_hi);
    const double sin_tail = s.hi * w * (SIN_COS_C3 + w * (SIN_COS_C5 + w * SIN_COS_C7));
    const double cos_tail = w * w * (SIN_COS_C4 + w * SIN_COS_C6);
    const double sin_low = s.lo + (sin_tail + half_w * s.lo);
    const double cos_low = -0.5 * ss.lo + cos_tail;
    // Both sums are exact Fast2Sums, the larger term first: |F| >= sin(pi/512) > 0.0061 exceeds
    // |G s.hi| <= 0.0031, and their sum, at least 0.003, exceeds |F w/2| < 2^-17 |F|; in row 0
    // either G = 0 or F = 0, where the first sum is G s.hi itself and the second adds 0.
    const Pair sum1 = fast_two_sum(first_hi, with_sin.hi);
    const Pair sum2 = fast_two_sum(sum1.hi, with_cos.hi);
    const double products =
        (with_sin.lo + with_cos.lo) + (other_lo * (s.hi + sin_low) + first_lo * (half_w + cos_low));
    const double tails = other_hi * sin_low + first_hi * cos_low;
    const Pair v = fast_two_sum(sum2.hi, ((sum1.lo + sum2.lo) + (first_lo + products)) + tails);
    const bool negative = quadrant == 1 || quadrant == 2;
    return {negated_where(negative, v.hi), negated_where(negative, v.lo)};
}

// cos_sin_evaluate's error against the result: every rounding, the table's pairs and the cut
// series, proven together for the rows of each kind of quadrant, even q (proofs/
// cos_evaluate_even.g, the largest at row 255), odd q but for row 0 (cos_evaluate_odd.g, the
// largest at row 1), and odd q at row 0, sin(s) itself (cos_evaluate_row_zero.g). The bound is
// their largest.
constexpr double TABLE_EVALUATION_ERROR =
    std::max({proven::COS_EVALUATE_EVEN_ERROR, proven::COS_EVALUATE_ODD_ERROR,
              proven::COS_EVALUATE_ROW_ZERO_ERROR});

// cos(x) for 2^-27 <= x <= pi/1024: cos_sin_evaluate's even case at row 0, 1 + (cos(x) - 1),
// without the table's products, which are exact there; every rounding falls on terms below
// x^2/2, so the error is little more than the cut series', proven::COS_NEAR_ZERO_ERROR relatively
// (proofs/cos_near_zero.g).
template <bool FUSED>
CORRECTLY_ROUNDED_ALWAYS_INLINE Pair cos_near_zero(double x) {
    const Pair cm1 = cos_minus_one(two_square<FUSED>(x));
    const Pair v = fast_two_sum(1.0, cm1.hi);
    return fast_two_sum(v.hi, v.lo + cm1.lo);
}

// The short path, for pi/1024 < x <= 1: the same table angle a = k pi/512 as below, but as k <=
// 163 its quadrant is the first, and as cos x >= 0.54 every error can be weighed against the
// value itself, so that only the one product that matters to 2^-67 is exact.
//
// The reduction: k = RN(512 x/pi) <= 163 (proven::SHORT_INDEX_BOUND), and s = x - k P1 - k TAIL
// with P1 of 27 bits and TAIL the double nearest pi/512 - P1. k P1 is exact, and so are x - k P1
// and the TwoSum; k TAIL's rounding and k times the two parts' miss of pi/512 leave s within
// proven::SHORT_REDUCTION_ERROR of x - k pi/512, absolutely (proofs/cos_reduce_short.g).
static_assert(correctly_rounded_proven::SHORT_INDEX_BOUND < 256,
              "the short path's table angle stays in the first quadrant");
// The evaluation: cos(a + s) = C + C (cos(s) - 1) - S sin(s), with C >= 0.54 and S <= 0.85 from
// the table, and w = RN(s.hi^2); S sin(s) = S.hi s.hi exactly (S.hi of 26 bits) + S.hi (s.lo +
// sin's tail) + S.lo (s.hi + sin's tail), leaving out S.lo s.lo < 2^-88; C.hi - S.hi s.hi is an
// exact Fast2Sum. Every rounding, the table's pairs and the cut series, each weighed against the
// result by its share C/cos(a + s) or S/cos(a + s), make proven::COS_SHORT_ERROR relatively
// (proofs/cos_short.g).

// The rounding test's bound from an evaluation's relative error E and the reduction's absolute
// error R: |v.hi| (E + ROUND_SCALED_MARGIN) + R, each share taken COS_BOUND_MARGIN times larger.
// The reduction's share moves the value by at most R (|cos'| <= 1). The factor covers the
// bound's own roundings, of its two products and their sum (proven::COS_BOUND_ROUNDING_ERROR,
// proofs/cos_bound.g), the rounding of the Payne-Hanek reduction's R (proven::
// PAYNE_HANEK_BOUND_ROUNDING_ERROR), and the exact value against |v.hi|, which it may exceed by a
// factor (1 + 2^-53)/(1 - E) < 1 + 2^-52.9. Near a zero of cos the reduction's share is the
// larger, and there the reduction's actual error lies far below R, so that no test of results
// could see this factor too small: the assertion holds it.
constexpr double COS_BOUND_MARGIN = 1.0 + 0x1p-50;
static_assert(COS_BOUND_MARGIN * (1.0 - proven::COS_BOUND_ROUNDING_ERROR) *
                      (1.0 - proven::PAYNE_HANEK_BOUND_ROUNDING_ERROR) >=
                  1.0 + 0x1p-52,
              "the bound's shares cover its own roundings and the exact value");

// Per unit of |v.hi|, each evaluation's share of the bound.
constexpr double NEAR_ZERO_VALUE_ERROR =
    (proven::COS_NEAR_ZERO_ERROR + ROUND_SCALED_MARGIN) * COS_BOUND_MARGIN;
constexpr double SHORT_VALUE_ERROR =
    (proven::COS_SHORT_ERROR + ROUND_SCALED_MARGIN) * COS_BOUND_MARGIN;
constexpr double TABLE_VALUE_ERROR =
    (TABLE_EVALUATION_ERROR + ROUND_SCALED_MARGIN) * COS_BOUND_MARGIN;

// cos's fast path up to its rounding test: cos x = value.hi + value.lo to within bound.
struct CosFast {
    Reduced reduced;
    Pair value;
    double bound;
};

template <bool FUSED>
CORRECTLY_ROUNDED_ALWAYS_INLINE CosFast cos_short(double x) {
    const double nd = nearest_index(x);
    const int k = static_cast<int>(nd);
    const Pair s = two_sum(x - nd * PI_OVER_512_1, -nd * PI_OVER_512_TAIL);
    const SinCosRow& t = SIN_COS_TABLE[static_cast<std::size_t>(k)];
    const double w = s.hi * s.hi;
    const double cos_s_minus_one = w * (-0.5 + w * (SIN_COS_C4 + w * SIN_COS_C6));
    const double sin_tail = s.hi * w * (SIN_COS_C3 + w * (SIN_COS_C5 + w * SIN_COS_C7));
    const Pair p = two_product_short<FUSED>(s.hi, t.sin_hi);
    const Pair u = fast_two_sum(t.cos_hi, -p.hi);
    const double small =
        ((u.lo + t.cos_lo) - p.lo) - (t.sin_hi * (s.lo + sin_tail) + t.sin_lo * (s.hi + sin_tail));
    const Pair v = fast_two_sum(u.hi, small + (t.cos_hi + t.cos_lo) * cos_s_minus_one);
    return {{k, s, proven::SHORT_REDUCTION_ERROR, CosReduction::below_one, true},
            v,
            v.hi * SHORT_VALUE_ERROR + proven::SHORT_REDUCTION_ERROR * COS_BOUND_MARGIN};
}

// From the short path's end on: the reduction and the evaluation at a table angle. From 2^16 on,
// product is the Payne and Hanek product (untouched below).
struct CosTableEvaluation {
    template <bool FUSED>
    CORRECTLY_ROUNDED_ALWAYS_INLINE static CosFast at(double ax, PayneHanekProduct& product) {
        Reduced red;
        if (ax >= PAYNE_HANEK_FROM) {
            product = payne_hanek_product(ax);
            red = reduce_large<FUSED>(product);
        } else {
            red = reduce_medium(ax);
        }
        if (!red.usable) {
            return {red, {0.0, 0.0}, 0.0};
        }
        const Pair v = cos_sin_evaluate<FUSED>(red.k, red.r);
        return {red, v, std::fabs(v.hi) * TABLE_VALUE_ERROR + red.error * COS_BOUND_MARGIN};
    }
};

// For 2^-27 <= |x| < inf. reduced.usable is false where the reduction leaves x to the accurate
// path. With the portable products, the table's evaluation is called: inlined, its Dekker
// products would have the short paths save and restore registers for them (18 instructions more
// per call). The fused evaluation must be inlined to be compiled for the instruction, and needs
// fewer registers: inlined, it saves 33 instructions on the table's paths and costs 4 on the short
// ones.
template <bool FUSED>
CORRECTLY_ROUNDED_ALWAYS_INLINE CosFast cos_fast_evaluate(double ax, PayneHanekProduct& product) {
    if (ax <= SHORT_PATH_UP_TO) {
        if (ax <= NO_REDUCTION_UP_TO) {
            const Pair v = cos_near_zero<FUSED>(ax);
            return {{0, {ax, 0.0}, 0.0, CosReduction::none, true}, v, v.hi * NEAR_ZERO_VALUE_ERROR};
        }
        return cos_short<FUSED>(ax);
    }
    if constexpr (FUSED) {
        return CosTableEvaluation::at<true>(ax, product);
    } else {
        return correctly_rounded_hardware::with_portable_products<CosTableEvaluation>(ax, product);
    }
}

// With product as cos_fast_evaluate leaves it.
template <bool FUSED>
CORRECTLY_ROUNDED_ALWAYS_INLINE bool cos_fast_path(double x, double& result,
                                                   PayneHanekProduct& product) {
    const double ax = std::fabs(x);
    if (cos_decided_at_once(ax, result)) {
        return true;
    }
    const CosFast f = cos_fast_evaluate<FUSED>(ax, product);
    if (!f.reduced.usable) {
        return false;
    }
    return round_either_sign(f.value.hi, f.value.lo, f.bound, result);
}

// === The accurate path's first phase: 128 bits ===================================================
//
// The reduction of the fast path by pi/512 taken to 310 bits (to 232 bits below 2^16), and the
// evaluation at the table angle in 128 bits: decides every case that does not lie within about
// 2^-122 of a midpoint, relatively.

// The chunks the wide reduction of the largest double reads: from bit 970, 320 bits.
static_assert(last_word_of_chunk(LARGEST_F - 1 + 256) < static_cast<int>(TWO_OVER_PI_64.size()),
              "TWO_OVER_PI_64 holds every bit the wide reduction reads");

// |x| = k pi/512 + r (mod 2 pi) with r a wide number: k mod 1024 and r within a relative part
// of |r| and an absolute part, or false where too few bits of r are known.
struct WideReduced {
    int k;
    Wide r;
    bool usable;
};

// Below 2^16, with reduce_medium's n (nearest_index), below 2^23.35: r = x - n pi/512, |r| <=
// proven::WIDE_MEDIUM_REDUCED_BOUND, with pi/512 = P 2^-232, P = floor(2^224 pi/2) from
// PI_OVER_2_FRACTION_BITS, low by less than 2^-232. D = x 2^232 - n P is formed exactly in four
// words (x 2^232 < 2^248, n P < 2^248, |D| < 2^224), and r is D 2^-232 cut to the 128 bits from its
// leading one: within proven::WIDE_MEDIUM_REDUCTION_RELATIVE_ERROR of D 2^-232, which is within
// proven::WIDE_MEDIUM_REDUCTION_ABSOLUTE_ERROR (n 2^-232) of x - n pi/512
// (proofs/wide_reduce_medium.g). The absolute part is below 2^-147 of |cos x| >= 2^-61, and no
// product by pi/512 is needed. Where |D| < 2^128 (|r| < 2^-104) the phase leaves the argument to
// the multi-word levels, as wide_reduce_large does where f is that small.
constexpr std::array<uint64_t, 4> pi_over_512_words() {
    // 2^224 pi/2 = 2^224 + the first 224 bits of pi/2's fraction, seven 32-bit words.
    const auto& f = PI_OVER_2_FRACTION_BITS;
    return {{(uint64_t{f[5]} << 32) | f[6], (uint64_t{f[3]} << 32) | f[4],
             (uint64_t{f[1]} << 32) | f[2], (uint64_t{1} << 32) | f[0]}};
}
constexpr std::array<uint64_t, 4> PI_OVER_512_WORDS = pi_over_512_words();  // least first
static_assert(PAYNE_HANEK_FROM <= 0x1p16, "n stays below 2^23.35 and D within four words");

CORRECTLY_ROUNDED_ALWAYS_INLINE WideReduced wide_reduce_medium(double x) {
    using correctly_rounded_hardware::multiply_64;
    using correctly_rounded_hardware::Product;
    const double nd = nearest_index(x);
    const auto n = static_cast<uint64_t>(nd);
    // n P in two halves of 128 bits; n P[3] < 2^24 2^33 has no high word.
    const Product q0 = multiply_64(n, PI_OVER_512_WORDS[0]);
    const Product q1 = multiply_64(n, PI_OVER_512_WORDS[1]);
    const Product q2 = multiply_64(n, PI_OVER_512_WORDS[2]);
    const uint64_t q3 = n * PI_OVER_512_WORDS[3];
    const U128 low = {q0.hi + q1.lo, q0.lo};
    const uint64_t low_carry = low.hi < q1.lo ? 1 : 0;
    const U128 high = add_128({q2.hi + q3, q2.lo}, {0, q1.hi + low_carry});
    // x 2^232 = X 2^(F + 232), F + 232 in [153, 195] for 2^-27 <= x < 2^16: its low 128 bits are
    // zero, and a holds the rest.
    const auto [X, F] = significand_of_normal(x);
    const U128 a = shift_left_128({0, X}, F + 232 - 128);
    // |D| in four words, m3 the top: D > 0 exactly where a exceeds n P's high half.
    const bool negative = !less_128(high, a);
    const U128 top_half =
        negative ? subtract_128(high, a)
                 : subtract_128(subtract_128(a, high), {0, (low.hi | low.lo) != 0 ? 1U : 0U});
    const U128 bottom_half =
        negative ? low : U128{~low.hi + (low.lo == 0 ? 1 : 0), uint64_t{0} - low.lo};
    const int k = static_cast<int>(n & 1023);
    const uint64_t m3 = top_half.hi;
    const uint64_t m2 = top_half.lo;
    if ((m3 | m2) == 0) {
        return {k, {0, 0, 0, false}, false};
    }
    // The 128 bits from |D|'s leading one, in m3 (below 2^32) or in m2.
    const bool in_m3 = m3 != 0;
    const uint64_t lead = in_m3 ? m3 : m2;
    const uint64_t second = in_m3 ? m2 : bottom_half.hi;
    const uint64_t third = in_m3 ? bottom_half.hi : bottom_half.lo;
    const int z = leading_zeros(lead);
    const U128 significand = shift_left_128({lead, second}, z);
    const uint64_t next = z == 0 ? 0 : third >> (64 - z);
    // The leading one is bit 64 top + 63 - z of D (top = 3 or 2), which weighs 2^(that - 232).
    const int top = in_m3 ? 3 : 2;
    return {k, {significand.hi, significand.lo | next, 64 * top + 63 - z - 232, negative}, true};
}

// From 2^16 on, as in reduce_large, with C the 320 bits of 2/pi from i0 = F - 1 on (F >= -36 for x
// >= 2^16, so i0 >= -37, within TWO_OVER_PI_64's zero words; the proof holds from 2^-27 on, i0 >=
// -80): 512 x/pi = X C 2^-310 (mod 1024),
// but for less than X 2^-310 < 2^-257 from the bits after C, the absolute part. The fraction f in
// [-1/2, 1/2) is cut to 128 bits from its leading one and multiplied by pi/512
// (PI_OVER_512_WIDE_ERROR, the product's truncation): the relative part
// (proofs/wide_reduce_large.g). Where |f| < 2^-182 its leading one lies below bit 128 of P: the
// phase then leaves the argument to the multi-word levels. The absolute part matters only beside a
// zero of cos, where |cos x| >= 2^-61 (see the accurate path) keeps it below 2^-203 of the result.
//
// Given the fast path's product P3 = X C3 mod 2^192 of the first 192 bits of C, P = P3 2^128 + X C2
// mod 2^320 with C2 the 128 bits after them: two products where P takes five.
CORRECTLY_ROUNDED_ALWAYS_INLINE WideReduced wide_reduce_large(double x,
                                                              const PayneHanekProduct& fast) {
    using correctly_rounded_hardware::multiply_64;
    using correctly_rounded_hardware::Product;
    const auto [X, F] = significand_of_normal(x);
    const int i0 = F - 1;
    // P in five words, p[4] the top: X C2 in the two below P3, whose carry runs up through P3's
    // words (q3.hi < 2^53, so that q3_top, q3.hi with its carry, cannot wrap).
    const std::array<uint64_t, 2> c = two_over_pi_chunks<2>(i0 + 192);
    const Product q4 = multiply_64(X, c[1]);
    const Product q3 = multiply_64(X, c[0]);
    uint64_t p[5] = {q4.lo, q4.hi + q3.lo, 0, 0, 0};
    const uint64_t q3_top = q3.hi + (p[1] < q3.lo ? 1 : 0);
    p[2] = fast.p[0] + q3_top;
    p[3] = fast.p[1] + (p[2] < q3_top ? 1 : 0);
    p[4] = fast.p[2] + (p[3] < fast.p[1] ? 1 : 0);
    bool negative = false;
    const int k = fold_reduction(p, negative);
    // The 128 bits from f's leading one, which lies in one of the three top words.
    int top = 4;
    while (top > 2 && p[top] == 0) {
        --top;
    }
    if (p[top] == 0) {
        return {k, {0, 0, 0, false}, false};
    }
    const int z = leading_zeros(p[top]);
    const U128 high = shift_left_128({p[top], p[top - 1]}, z);
    const uint64_t next = z == 0 ? 0 : p[top - 2] >> (64 - z);
    // f's leading one is bit 64 top + 63 - z of P, which weighs 2^(64 top + 63 - z - 310).
    const Wide f = {high.hi, high.lo | next, 64 * top + 63 - z - 310, negative};
    return {k, multiply(f, wide_constant(PI_OVER_512_WIDE)), true};
}

// For 2^-27 <= x < inf.
WideReduced wide_reduce(double x) {
    return x < PAYNE_HANEK_FROM ? wide_reduce_medium(x)
                                : wide_reduce_large(x, payne_hanek_product(x));
}

// cos(k pi/512 + r) as a wide number, relative error below proven::WIDE_COS_ERROR.
//
// With j = k mod 256, q = k/256 mod 4 and a = j pi/512 as in cos_sin_evaluate, cos(k pi/512 + r)
// is C cos r - S sin r for even q and S cos r + C sin r for odd q, negated for q = 1 and 2, C =
// cos(a) and S = sin(a) from SIN_COS_WIDE. cos r and sin(r)/r are summed in fixed point in w =
// r^2 to w^6. The error, against cos x for wide_reduce's r (proofs/wide_cos.g): SIN_COS_WIDE_ERROR,
// the three products, the series' truncations and cuts (proven::WIDE_COS_APPROXIMATION_ERROR,
// proven::WIDE_SIN_APPROXIMATION_ERROR), r's relative error through the sine's term, the sum's
// truncation, and r's absolute error, below 2^-147 of a result above 2^-61 (2^-203 from 2^16 on);
// the term with the cosine is at most twice the result and the other at most once.
//
// The rounding test takes FIRST_PHASE_MARGIN times that error, the factor 1 + 2^-50 covering
// round_wide's weighing of beta against v rather than against cos x.
constexpr double WIDE_COS_TEST_ERROR =
    FIRST_PHASE_MARGIN * proven::WIDE_COS_ERROR * (1.0 + 0x1p-50);

static_assert(COS_FIXED.size() == 7 && SIN_FIXED.size() == 7, "both series end at w^6");
static_assert(COS_FIXED[0].hi == uint64_t{1} << 63 && COS_FIXED[0].lo == 0 &&
                  SIN_FIXED[0].hi == COS_FIXED[0].hi && SIN_FIXED[0].lo == 0,
              "both series start at 1");
static_assert(COS_FIXED[1].hi == uint64_t{1} << 62 && COS_FIXED[1].lo == 0, "cos's c[1] is 1/2");

// c[2] - c[3] w + c[4] w^2 - c[5] w^3 + c[6] w^4 of either series, as (c[2] - c[3] w) + w^2 (c[4] -
// c[5] w + c[6] w^2): the two halves side by side, so that their products overlap instead of
// waiting on each other, the second in the top word alone (w^4 < 2^-66.8 keeps its 2^-62 below
// 2^-128 in the series). The products take w^2 and c[3] doubled, so that none needs a shift (both
// are below 1).
template <typename Coefficients>
CORRECTLY_ROUNDED_ALWAYS_INLINE Fixed128 series_from_second(const Coefficients& c, Fixed128 w,
                                                            Fixed128 twice_w2) {
    const std::uint64_t twice_w_top = w.hi << 1;
    std::uint64_t top = c[6].hi;
    top = fixed128_narrow_step(c[5], top, twice_w_top, true);
    top = fixed128_narrow_step(c[4], top, twice_w_top, true);
    const Fixed128 near =
        subtract_128(fixed128_constant(c[2]),
                     fixed128_multiply_doubled(w, fixed128_twice(fixed128_constant(c[3]))));
    return add_128(near, fixed128_multiply_doubled({top, 0}, twice_w2));
}

CORRECTLY_ROUNDED_ALWAYS_INLINE Wide wide_cos_at(int k, const Wide& r) {
    const int j = k & 255;
    const int quadrant = (k >> 8) & 3;
    // F cos r + G sin r with F = C, G = -S for even q and F = S, G = C for odd q, the operands
    // chosen rather than the operations: q is as random as the arguments. G r starts at once,
    // beside the series.
    const SinCosWideRow& t = SIN_COS_WIDE[static_cast<std::size_t>(j)];
    const bool odd = (quadrant & 1) != 0;
    const Wide F = wide_constant(odd ? t.sin : t.cos);
    Wide G = wide_constant(odd ? t.cos : t.sin);
    G.negative = G.negative != !odd;
    const Wide Gr = multiply(G, r);
    const Fixed128 r_fixed = fixed128_from_wide(r);
    const Fixed128 w = fixed128_multiply(r_fixed, r_fixed);
    const Fixed128 twice_w2 = fixed128_twice(fixed128_multiply(w, w));
    // Each series as 1 - c[1] w + w^2 Q(w), c[1] w beside the rest: two steps fewer on the way to
    // the result than Horner's scheme to the end. For cos, c[1] w = w/2 is a shift.
    const Fixed128 cos_q = series_from_second(COS_FIXED, w, twice_w2);
    const Fixed128 sin_q = series_from_second(SIN_FIXED, w, twice_w2);
    const Fixed128 one = fixed128_constant(COS_FIXED[0]);
    const Fixed128 cos_r = add_128(subtract_128(one, shift_right_128(w, 1)),
                                   fixed128_multiply_doubled(cos_q, twice_w2));
    const Fixed128 sin_ratio = add_128(
        subtract_128(one,
                     fixed128_multiply_doubled(w, fixed128_twice(fixed128_constant(SIN_FIXED[1])))),
        fixed128_multiply_doubled(sin_q, twice_w2));
    Wide v =
        add(multiply(F, wide_from_fixed128(cos_r)), multiply(Gr, wide_from_fixed128(sin_ratio)));
    v.negative = v.negative != (quadrant == 1 || quadrant == 2);
    return v;
}

// === The accurate path's multi-word levels ======================================================
//
// cos(x) at each level of ACCURATE_LEVELS in turn, behind the first phase, until round_multiword
// can decide the rounding within COS_ERROR ulps, 2^-(fraction bits) each. |cos x| is never below
// 2^-61 for a double x: the double nearest a multiple of pi/2 is 6381956970095103 2^797, 2^-60.9
// from it (J.-M. Muller, Elementary Functions, 3rd ed., 2016, section 11.2, a search over every
// double; the test table checks that argument's cosine). So the last level, 1152 bits, knows cos
// x to far more than round_multiword needs below its last place, and cos x is never a midpoint: it
// always decides.

// cos(x) at the given level as a signed fixed-point number, for 2^-27 <= x < inf. x 2/pi = q + f
// to within 2^(53 - point) with point >= fraction bits + 56, an eighth of an ulp; f in [-1/2,
// 1/2) is truncated to the fixed point (1 ulp); theta = f pi/2 errs by 1.58 * 1.125 + 0.5 + 1 <
// 3.3 ulps (pi/2 truncated, the product truncated), |theta| <= pi/4, and theta^2 by less than
// 6.2. The series of cos or sin of theta is summed until its terms truncate to zero, at most 100
// terms at 36 words, each adding below 2 ulps; theta's error moves the sum by at most as much
// (the derivatives are below 1).
MultiWord cos_at_level(int words, double ax) {
    const int fraction_bits = fraction_bits_of(words);
    const ReductionProduct p = reduction_product(ax, fraction_bits + ACCURATE_GUARD_BITS);
    // The fixed point f: the bits of P from point - fraction_bits up, with the two bits above the
    // point (the quadrant) kept apart.
    MultiWord f = multiword_zero(words);
    for (int i = 0; i < words - 1; ++i) {
        f.w[i] = static_cast<uint32_t>(bits_at(p.words, p.count, p.point - fraction_bits + 32 * i));
    }
    int quadrant = static_cast<int>(bits_at(p.words, p.count, p.point) & 3);
    if ((f.w[words - 2] >> 31) != 0) {  // f >= 1/2
        f = subtract(f, multiword_from_integer(words, 1));
        quadrant = (quadrant + 1) & 3;
    }
    const MultiWord theta =
        multiply(f, multiword_from_table(words, 1, PI_OVER_2_FRACTION_BITS.data()));
    const MultiWord theta2 = multiply(theta, theta);
    const bool odd = (quadrant & 1) != 0;
    MultiWord term = odd ? theta : multiword_from_integer(words, 1);
    MultiWord sum = term;
    for (uint32_t j = 1; !is_zero(term); ++j) {
        const uint32_t a = odd ? 2 * j : 2 * j - 1;
        term = negate(divide_small(multiply(term, theta2), a * (a + 1)));
        sum = add(sum, term);
    }
    return (quadrant == 1 || quadrant == 2) ? negate(sum) : sum;
}

// cos_at_level's error in ulps, counted from the derivation above: 3.3 for theta, 6.2 for
// theta^2, 2 for each of up to 100 terms. The bound round_multiword uses is twice that,
// FIRST_PHASE_MARGIN's reason applying to the levels too. (A count of worst cases: the sweep
// measures the levels' actual errors against it.)
constexpr double COS_LEVEL_DERIVED_ERROR = 3.3 + 6.2 + 2 * 100;
constexpr uint64_t COS_ERROR = uint64_t{1} << 9;
static_assert(static_cast<double>(COS_ERROR) >= FIRST_PHASE_MARGIN * COS_LEVEL_DERIVED_ERROR,
              "the levels' bound is twice their counted error");
static_assert(COS_ERROR < (uint64_t{1} << (ROUND_MULTIWORD_ERROR_BITS_BOUND - 1)),
              "round_multiword takes errors below 2^64");
static_assert(static_cast<int>(PI_OVER_2_FRACTION_BITS.size()) >= MAX_WORDS - 1,
              "the table of pi/2 holds every level's fraction");

// The multi-word levels, for the few arguments that the first phase leaves.
CORRECTLY_ROUNDED_NEVER_INLINE correctly_rounded_probes::Accurate cos_levels(double ax) {
    MultiWord v{};
    int level = 1;
    for (const int words : ACCURATE_LEVELS) {
        ++level;
        v = cos_at_level(words, ax);
        double magnitude = 0;
        if (round_multiword(absolute(v), 0, COS_ERROR, magnitude)) {
            return {is_negative(v) ? -magnitude : magnitude, level};
        }
    }
    const double magnitude = round_multiword_nearest(absolute(v), 0);
    return {is_negative(v) ? -magnitude : magnitude, level + 1};
}

// The first phase on its reduction of x, then the multi-word levels.
CORRECTLY_ROUNDED_ALWAYS_INLINE correctly_rounded_probes::Accurate cos_phases(
    double ax, const WideReduced& reduced) {
    double result = 0;
    if (reduced.usable) {
        if (round_wide(wide_cos_at(reduced.k, reduced.r), WIDE_COS_TEST_ERROR, result)) {
            return {result, 1};
        }
    }
    return cos_levels(ax);
}

correctly_rounded_probes::Accurate cos_accurate_path(double x) {
    const double ax = std::fabs(x);
    double result = 0;
    if (cos_decided_at_once(ax, result)) {
        return {result, 0};
    }
    return cos_phases(ax, wide_reduce(ax));
}

struct CosFastPath {
    template <bool FUSED>
    CORRECTLY_ROUNDED_ALWAYS_INLINE static bool at(double x, double& result) {
        PayneHanekProduct product{};
        return cos_fast_path<FUSED>(x, result, product);
    }
};

}  // namespace

bool correctly_rounded_paths::cos_fast(double x, double& result) {
    return correctly_rounded_hardware::with_best_products<CosFastPath>(x, result);
}

double correctly_rounded_paths::cos_accurate(double x) { return cos_accurate_path(x).value; }

namespace {

// What the whole function does where the fast path declines. The fast path has settled NaN, the
// infinities and the arguments that round to 1 as the accurate path would, and from 2^16 on it has
// formed the Payne and Hanek product that the first phase extends. Its arithmetic is integer:
// FUSED only chooses the code it is compiled for, the fast path's (BMI2's products and shifts
// where the processor chooses).
struct CosAfterDecline {
    template <bool FUSED>
    CORRECTLY_ROUNDED_ALWAYS_INLINE static double at(double x, const PayneHanekProduct& product) {
        const double ax = std::fabs(x);
        return cos_phases(ax, ax < PAYNE_HANEK_FROM ? wide_reduce_medium(ax)
                                                    : wide_reduce_large(ax, product))
            .value;
    }
};

struct WholeCos {
    template <bool FUSED>
    CORRECTLY_ROUNDED_ALWAYS_INLINE static double at(double x) {
        double result = 0;
        PayneHanekProduct product{};
        if (cos_fast_path<FUSED>(x, result, product)) {
            return result;
        }
        return correctly_rounded_hardware::with_products_apart<FUSED, CosAfterDecline>(x, product);
    }
};

// The tests' view of the fast path's evaluation, as the path makes it.
struct CosFastProbe {
    template <bool FUSED>
    CORRECTLY_ROUNDED_ALWAYS_INLINE static bool at(double x,
                                                   correctly_rounded_probes::CosFastSteps& steps) {
        const double ax = std::fabs(x);
        double result = 0;
        if (cos_decided_at_once(ax, result)) {
            return false;
        }
        PayneHanekProduct product{};
        const CosFast f = cos_fast_evaluate<FUSED>(ax, product);
        if (!f.reduced.usable) {
            return false;
        }
        steps.reduction = f.reduced.reduction;
        steps.k = f.reduced.k;
        steps.r = f.reduced.r;
        steps.r_error = f.reduced.error;
        if (f.reduced.reduction == CosReduction::payne_hanek) {
            const PayneHanekFraction fraction = payne_hanek_fraction(product);
            for (int i = 0; i < 3; ++i) {
                steps.fraction[i] = fraction.p[i];
            }
            steps.fraction_negative = fraction.negative;
        }
        steps.value = f.value;
        steps.value_bound = f.reduced.reduction == CosReduction::none ? proven::COS_NEAR_ZERO_ERROR
                            : f.reduced.reduction == CosReduction::below_one
                                ? proven::COS_SHORT_ERROR
                                : TABLE_EVALUATION_ERROR;
        steps.bound = f.bound;
        return true;
    }
};

}  // namespace

double correctly_rounded_cos(double x) {
    return correctly_rounded_hardware::with_best_products<WholeCos>(x);
}

bool correctly_rounded_probes::cos_fast_steps(double x, CosFastSteps& steps) {
    return correctly_rounded_hardware::with_best_products<CosFastProbe>(x, steps);
}

correctly_rounded_probes::Accurate correctly_rounded_probes::cos_accurate_traced(double x) {
    return cos_accurate_path(x);
}

bool correctly_rounded_probes::cos_accurate_wide(double x, WideValue& value) {
    const double ax = std::fabs(x);
    double result = 0;
    if (cos_decided_at_once(ax, result)) {
        return false;
    }
    const WideReduced reduced = wide_reduce(ax);
    if (!reduced.usable) {
        return false;
    }
    value.value = wide_cos_at(reduced.k, reduced.r);
    value.beta = WIDE_COS_TEST_ERROR;
    return true;
}

bool correctly_rounded_probes::cos_accurate_level(double x, int level, LevelValue& value) {
    const double ax = std::fabs(x);
    double result = 0;
    if (level < 2 || level > static_cast<int>(ACCURATE_LEVELS.size()) + 1 ||
        cos_decided_at_once(ax, result)) {
        return false;
    }
    value.v = cos_at_level(ACCURATE_LEVELS[static_cast<std::size_t>(level - 2)], ax);
    value.k = 0;
    value.bound = COS_ERROR;
    value.derived_error = COS_LEVEL_DERIVED_ERROR;
    return true;
}
