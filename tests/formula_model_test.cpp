#include "formula_model.hpp"

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>

namespace {

constexpr double inf = std::numeric_limits<double>::infinity();
constexpr double not_a_number = std::numeric_limits<double>::quiet_NaN();

// Doubles are compared bit for bit; a failure shows both in hex so the last bit is visible.
testing::AssertionResult same_double(double actual, double expected) {
    if (actual == expected || (std::isnan(actual) && std::isnan(expected))) {
        return testing::AssertionSuccess();
    }
    char text[96];
    std::snprintf(text, sizeof text, "%a (%.17g), expected %a (%.17g)", actual, actual, expected,
                  expected);
    return testing::AssertionFailure() << text;
}

// The first fifty primes by trial division: the table is checked against a derivation, not a
// second copy of itself.
std::array<int, 50> first_fifty_primes() {
    std::array<int, 50> primes{};
    std::size_t count = 0;
    for (int candidate = 2; count < primes.size(); ++candidate) {
        bool divisible = false;
        for (std::size_t i = 0; i < count && primes[i] * primes[i] <= candidate; ++i) {
            divisible = divisible || candidate % primes[i] == 0;
        }
        if (!divisible) {
            primes[count++] = candidate;
        }
    }
    return primes;
}

TEST(PrimeAtIndex, ReadsAndWrapsTheTable) {
    const auto primes = first_fifty_primes();
    for (int position = 0; position < 50; ++position) {
        SCOPED_TRACE(position);
        const double prime = primes[static_cast<std::size_t>(position)];
        EXPECT_TRUE(same_double(prime_at_index(position), prime));
        // Negative positions count from the end.
        EXPECT_TRUE(same_double(prime_at_index(position - 50), prime));
    }
    const struct {
        int position;
        double prime;
    } cases[] = {
        {0, 2},
        {10, 31},
        {49, 229},
        // One past the end wraps to the start.
        {50, 2},
        {-1, 229},
        {-50, 2},
        // Below -50 the wrap goes on around the table.
        {-51, 229},
        {-100, 2},
        // The extremes of int, where adding 50 first would overflow: INT_MIN is 2 and INT_MIN + 1
        // is 3 modulo 50, INT_MAX is 47 and INT_MAX - 49 is 48.
        {INT_MIN, 5},
        {INT_MIN + 1, 7},
        {INT_MAX - 49, 227},
        {INT_MAX, 223},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.position);
        EXPECT_TRUE(same_double(prime_at_index(c.position), c.prime));
    }
}

// The expected doubles in the tables of fibonacci_real and the four forms come from
// tests/make_model_table.py, which evaluates the same algorithms in the same order with doubles and
// checks every pow, cos and sqrt it calls against a correctly rounded value: they hold wherever the
// math library is correctly rounded at these arguments.

TEST(FibonacciReal, MatchesTheIndependentEvaluation) {
    const struct {
        const char* name;
        double x;
        double expected;
    } cases[] = {
        {"zero", 0, 0.0},
        {"one", 1, 0x1p+0},
        {"two", 2, 0x1p+0},
        // Integers come out only near the Fibonacci numbers: F_10 is two units in the last place
        // above 55 and F_-2 one unit beyond -1.
        {"ten", 10, 0x1.b800000000002p+5},
        {"minus one: F_-n = (-1)^(n+1) F_n", -1, 0x1p+0},
        {"minus two", -2, -0x1.0000000000001p+0},
        // At half-integers cos of the rounded x * PI is near zero but not zero.
        {"one half", 0.5, 0x1.2342348b8d3c7p-1},
        {"reference index", 10.5, 0x1.17dce204d369ep+6},
        {"minus ten and a half", -10.5, 0x1.76accbfb34e3dp-9},
        {"fraction", 2.25, 0x1.36a1540d503f8p+0},
        {"negative fraction", -3.75, -0x1.d9230eaae4023p+0},
        {"large", 100, 0x1.333db76a7c5a7p+68},
        {"larger, past exact integers", 1000.25, 0x1.3163e59b1ac53p+693},
        // The last finite result and the first infinite one at each end. 1/phi is rounded down,
        // so pow(1/phi, x) overflows one double nearer zero than pow(phi, x) does.
        {"largest index with finite pow(phi, x)", 0x1.70bf5efcd2c35p+10, 0x1.c9f25c5bfedap+1022},
        {"next index: pow(phi, x) overflows", 0x1.70bf5efcd2c36p+10, inf},
        {"large negative", -100, -0x1.333db76a7c5c6p+68},
        {"most negative index with finite pow(1/phi, x)", -0x1.70bf5efcd2c34p+10,
         0x1.c9ba7df54d9acp+1022},
        {"next index: pow(1/phi, x) overflows", -0x1.70bf5efcd2c35p+10, inf},
        // Past the overflow of pow(1/phi, x), the infinite term takes the sign of -cos(x * PI).
        {"even negative integer beyond overflow", -1476, -inf},
        {"odd negative integer beyond overflow", -1477, inf},
        // NaN and infinite indices have no defined cosine.
        {"NaN", not_a_number, not_a_number},
        {"+inf: cos(inf) is NaN", inf, not_a_number},
        {"-inf", -inf, not_a_number},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(same_double(fibonacci_real(c.x), c.expected));
    }
}

// Each table starts with the reference set, whose results the report prints, and a set at which
// reassociating a product, under the root or outside it, changes the result. The other rows cover
// the regions of the index and the base, each varying one outer factor as well. floor(x) selects
// the prime: -2.75 floors to -3 and reads 223, -63.5 floors to -64, wraps to position 36 and reads
// 157, and 61.25 reads position 11, 37. At -4 the Fibonacci term and at the odd index the negative
// base power make the product negative, so the floor applies.

TEST(FormOriginal, MatchesTheIndependentEvaluation) {
    const struct {
        const char* name;
        double n, beta, base, Omega, r, k, z, n_scale;
        double expected;
    } cases[] = {
        {"reference set", 10, 0.5, 2, REF_OMEGA, REF_R, REF_K, 0.5, 1.5, 0x1.1709b6b8962b7p+12},
        {"products reassociate differently", 13, 0.75, 1.25, REF_OMEGA, REF_R, REF_K, 0.5, 2,
         0x1.acd21b232dd4cp+10},
        {"fractional index", 7, 0.3, 1.75, REF_OMEGA, REF_R, REF_K, 0.5, 1.5, 0x1.4803daf206c32p+8},
        {"integer index, base < 1, z 0", 12, 0, 0.5, REF_OMEGA, REF_R, REF_K, 0, 1.5,
         0x1.a573d42c5987dp+0},
        {"index past the table, n_scale 0", 60, 1.25, 1.1, REF_OMEGA, REF_R, REF_K, 0.25, 0,
         0x1.ef393dd1b3168p+27},
        {"negative fraction, z < 0", -3, 0.25, 1.5, REF_OMEGA, REF_R, REF_K, -0.5, 1.5,
         0x1.2f4e553976ab1p+2},
        {"index below -50, n_scale < 0", -60, -3.5, 0.9, REF_OMEGA, REF_R, REF_K, 0.5, -2.5,
         0x1.9452a21a7ebcdp+4},
        {"F < 0 at -4: floored", -4, 0, 2, REF_OMEGA, REF_R, REF_K, 0.5, 1.5,
         0x1.068988ffe4591p-24},
        {"base < 0, even index", 8, 0, -1.25, REF_OMEGA, REF_R, REF_K, 0.5, 1.5,
         0x1.0e54bf7201c0dp+7},
        {"base < 0, odd index: floored", 9, 0, -1.25, REF_OMEGA, REF_R, REF_K, 0.5, 1.5,
         0x1.068988ffe4591p-24},
        {"r < 1, k < 0", 7, 0.3, 1.75, 2.5, 0.8, -1.5, 0.5, 1.5, 0x1.502f232200d08p+9},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(same_double(
            form_original(c.n, c.beta, c.base, c.Omega, c.r, c.k, c.z, c.n_scale), c.expected));
    }
}

TEST(FormPhiTenth, MatchesTheIndependentEvaluation) {
    const struct {
        const char* name;
        double n, beta, base, z, n_scale;
        double expected;
    } cases[] = {
        {"reference set", 10, 0.5, 2, 0.5, 1.5, 0x1.0f9b4e7573d0cp+12},
        {"products reassociate differently", 13, 0.75, 1.25, 0.5, 2, 0x1.a16684e639ce8p+10},
        {"fractional index", 7, 0.3, 1.75, 0.5, 1.5, 0x1.3f4788ef135d2p+8},
        {"integer index, base < 1, z 0", 12, 0, 0.5, 0, 1.5, 0x1.9a3a7a13a4e9cp+0},
        {"index past the table, n_scale 0", 60, 1.25, 1.1, 0.25, 0, 0x1.e208eff2e2e35p+27},
        {"negative fraction, z < 0", -3, 0.25, 1.5, -0.5, 1.5, 0x1.273a78f5afc42p+2},
        {"index below -50, n_scale < 0", -60, -3.5, 0.9, 0.5, -2.5, 0x1.898e111dd31ffp+4},
        {"F < 0 at -4: floored", -4, 0, 2, 0.5, 1.5, 0x1.05d0caebb1ea3p-24},
        {"base < 0, even index", 8, 0, -1.25, 0.5, 1.5, 0x1.0721b3afa984ap+7},
        {"base < 0, odd index: floored", 9, 0, -1.25, 0.5, 1.5, 0x1.05d0caebb1ea3p-24},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(same_double(form_phi_tenth(c.n, c.beta, c.base, c.z, c.n_scale), c.expected));
    }
}

TEST(FormPhi13_20, MatchesTheIndependentEvaluation) {
    const struct {
        const char* name;
        double n, beta, base, z, n_scale;
        double expected;
    } cases[] = {
        {"reference set", 10, 0.5, 2, 0.5, 1.5, 0x1.16388f398e517p+12},
        {"products reassociate differently", 13, 0.75, 1.25, 0.5, 2, 0x1.ab90ae692e291p+10},
        {"fractional index", 7, 0.3, 1.75, 0.5, 1.5, 0x1.470dfd6c38d14p+8},
        {"integer index, base < 1, z 0", 12, 0, 0.5, 0, 1.5, 0x1.a437ed50ae989p+0},
        {"index past the table, n_scale 0", 60, 1.25, 1.1, 0.25, 0, 0x1.edc60b4e4c4c9p+27},
        {"negative fraction, z < 0", -3, 0.25, 1.5, -0.5, 1.5, 0x1.2e6afd075244ap+2},
        {"index below -50, n_scale < 0", -60, -3.5, 0.9, 0.5, -2.5, 0x1.93239230cd083p+4},
        {"F < 0 at -4: floored", -4, 0, 2, 0.5, 1.5, 0x1.55250f9035de7p-24},
        {"base < 0, even index", 8, 0, -1.25, 0.5, 1.5, 0x1.0d8a1eae80189p+7},
        {"base < 0, odd index: floored", 9, 0, -1.25, 0.5, 1.5, 0x1.55250f9035de7p-24},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(same_double(form_phi_13_20(c.n, c.beta, c.base, c.z, c.n_scale), c.expected));
    }
}

// The product-order set and the ordinary fractional index run with both values of the flag, the
// other rows with one; alpha is zero, negative or positive.
TEST(FormPhiAlpha, MatchesTheIndependentEvaluation) {
    const struct {
        const char* name;
        double n, beta, base, z, n_scale, alpha;
        int phi_in_sqrt;
        double expected;
    } cases[] = {
        {"products reassociate differently, phi in root", 13, 0.75, 1.25, 0.5, 2, 0.3, 1,
         0x1.cb91975636a42p+10},
        {"products reassociate differently, phi out of root", 13, 0.75, 1.25, 0.5, 2, 0.3, 0,
         0x1.694a635fecd8p+10},
        {"fractional index, phi in root", 7, 0.3, 1.75, 0.5, 1.5, 0.3, 1, 0x1.5f88f07b9ea4fp+8},
        {"fractional index, phi out of root", 7, 0.3, 1.75, 0.5, 1.5, 0.3, 0, 0x1.145c12c2ef528p+8},
        {"integer index, base < 1, z 0, phi out of root", 12, 0, 0.5, 0, 1.5, -0.5, 0,
         0x1.e33f48211b5fdp-1},
        {"index past the table, n_scale 0, phi in root", 60, 1.25, 1.1, 0.25, 0, 0, 1,
         0x1.cb6359b18a84fp+27},
        {"negative fraction, z < 0, phi out of root", -3, 0.25, 1.5, -0.5, 1.5, 1.25, 0,
         0x1.93a53f3d5cefbp+2},
        {"index below -50, n_scale < 0, phi in root", -60, -3.5, 0.9, 0.5, -2.5, 0.3, 1,
         0x1.b1506e63acd2dp+4},
        {"F < 0 at -4: floored, phi out of root", -4, 0, 2, 0.5, 1.5, -0.5, 0,
         0x1.88502e23c2e3ap-25},
        {"base < 0, even index, phi in root", 8, 0, -1.25, 0.5, 1.5, 0, 1, 0x1.f589de37a85eep+6},
        {"base < 0, odd index: floored, phi out of root", 9, 0, -1.25, 0.5, 1.5, 1.25, 0,
         0x1.c755d4d3e54efp-24},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(
            same_double(form_phi_alpha(c.n, c.beta, c.base, c.z, c.n_scale, c.alpha, c.phi_in_sqrt),
                        c.expected));
    }
}

// Each derived value is the double the report prints, and the math library's evaluation of its
// expression gives that same double.
TEST(ReferenceValues, AreTheListedDoublesAndTheirExpressions) {
    const double S = std::sqrt(REF_OMEGA) * std::pow(REF_R, REF_K);
    const double alpha = std::log(S) / std::log(PHI);
    const struct {
        const char* name;
        double constant;
        double expression;
        double expected;
    } cases[] = {
        {"S", SCALE_FACTOR, S, 1.0780070558126311},
        {"alpha", ALPHA_FIT, alpha, 0.15609345787962572},
        {"|alpha-0.10|", ALPHA_DISTANCE_1_10, std::fabs(alpha - 0.10), 0.05609345787962572},
        {"|alpha-0.10| %", ALPHA_DISTANCE_1_10_PCT, std::fabs(alpha - 0.10) / alpha * 100,
         35.93581604354181},
        {"|alpha-0.15|", ALPHA_DISTANCE_3_20, std::fabs(alpha - 0.15), 0.00609345787962573},
        {"|alpha-0.15| %", ALPHA_DISTANCE_3_20_PCT, std::fabs(alpha - 0.15) / alpha * 100,
         3.903724065312724},
        {"phi^0.10", PHI_POW_1_10, std::pow(PHI, 0.1), 1.0492978041576144},
        {"phi^0.15", PHI_POW_3_20, std::pow(PHI, 0.15), 1.0748507059605648},
        {"phi^0.20", PHI_POW_1_5, std::pow(PHI, 0.2), 1.1010258818099912},
        {"phi^0.50", PHI_POW_1_2, std::sqrt(PHI), 1.272019649514069},
        {"phi^0.50 by pow", PHI_POW_1_2, std::pow(PHI, 0.5), 1.272019649514069},
        {"phi^0.65", PHI_POW_13_20, std::pow(PHI, 0.65), 1.3672312182759074},
        {"phi^0.65/sqrt(phi)", PHI_POW_13_20_OVER_SQRT_PHI, std::pow(PHI, 0.65) / std::sqrt(PHI),
         1.074850705960565},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(same_double(c.constant, c.expected));
        EXPECT_TRUE(same_double(c.expression, c.expected));
    }
    // The two neighbours the report prints on separate lines.
    EXPECT_FALSE(same_double(PHI_POW_13_20_OVER_SQRT_PHI, PHI_POW_3_20));
    EXPECT_TRUE(same_double(std::pow(PHI, 0.65 - 0.5), PHI_POW_13_20_OVER_SQRT_PHI));
}

struct Arguments {
    const char* name;
    double n, beta, base, z, n_scale;
};

const Arguments argument_sets[] = {
    {"reference", 10, 0.5, 2, 0.5, 1.5},
    {"integer index", 7, 0, 3, 1, 2},
    {"negative index", -3, 0.25, 1.5, 0.1, 0.5},
    {"negative base", 10, 0.5, -2, 0.5, 1.5},
};

// The general phi^alpha form reduces to the two fixed forms, to the bit, wherever pow(phi, 0.1)
// and pow(phi, 0.65) round to the constants those forms carry.
TEST(FormPhiAlpha, AgreesWithTheFixedForms) {
    ASSERT_TRUE(same_double(std::pow(PHI, 0.1), PHI_POW_1_10));
    ASSERT_TRUE(same_double(std::pow(PHI, 0.65), PHI_POW_13_20));
    for (const auto& a : argument_sets) {
        SCOPED_TRACE(a.name);
        EXPECT_TRUE(same_double(form_phi_alpha(a.n, a.beta, a.base, a.z, a.n_scale, 0.1, 1),
                                form_phi_tenth(a.n, a.beta, a.base, a.z, a.n_scale)));
        EXPECT_TRUE(same_double(form_phi_alpha(a.n, a.beta, a.base, a.z, a.n_scale, 0.1, -7),
                                form_phi_tenth(a.n, a.beta, a.base, a.z, a.n_scale)));
        EXPECT_TRUE(same_double(form_phi_alpha(a.n, a.beta, a.base, a.z, a.n_scale, 0.65, 0),
                                form_phi_13_20(a.n, a.beta, a.base, a.z, a.n_scale)));
    }
}

// A negative base at a non-integer index makes base^x NaN; the floor turns the root into
// sqrt(1e-15) and the outer factors are kept.
TEST(Forms, FloorTheProductUnderTheRoot) {
    const double root = std::sqrt(1e-15);
    const double growth = std::pow(1.5, 1.5);
    EXPECT_TRUE(same_double(form_original(10, 0.5, -2, REF_OMEGA, REF_R, REF_K, 0.5, 1.5),
                            root * std::pow(REF_R, REF_K) * growth));
    EXPECT_TRUE(same_double(form_phi_tenth(10, 0.5, -2, 0.5, 1.5), PHI_POW_1_10 * root * growth));
    EXPECT_TRUE(same_double(form_phi_13_20(10, 0.5, -2, 0.5, 1.5), PHI_POW_13_20 * root * growth));
    EXPECT_TRUE(same_double(form_phi_alpha(10, 0.5, -2, 0.5, 1.5, 0.3, 1),
                            root * std::pow(PHI, 0.3) * growth));
    EXPECT_TRUE(same_double(form_phi_alpha(10, 0.5, -2, 0.5, 1.5, 0.3, 0),
                            root * std::pow(PHI, 0.3) * growth));
}

// Outside the root nothing is guarded: a NaN factor reaches the result.
TEST(Forms, PassOuterNaNThrough) {
    EXPECT_TRUE(std::isnan(form_original(10, 0.5, 2, REF_OMEGA, -1.0, 0.5, 0.5, 1.5)));
    EXPECT_TRUE(std::isnan(form_phi_tenth(10, 0.5, 2, -3.0, 0.5)));
}

// The prime is read at floor(n + beta): with n = 10 it is 31 until x reaches 11. At negative
// odd integers F_x is positive, so the prime shows in the result there too: -41 is position 9,
// and -51, below the table's own range, wraps on to position 49.
TEST(Forms, SelectThePrimeAtTheFloorOfTheIndex) {
    const struct {
        const char* name;
        double n;
        double beta;
        double prime;
    } cases[] = {
        {"0.5", 10, 0.5, 31},
        {"0.75", 10, 0.75, 31},
        {"beta giving the largest x below 11", 10, 1.0 - 0x1p-49, 31},
        {"1", 10, 1.0, 37},
        {"-41", -41, 0, 29},
        {"-51", -51, 0, 229},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const double x = c.n + c.beta;
        const double expected = PHI_POW_13_20 *
                                std::sqrt(std::pow(2.0, x) * (c.prime * fibonacci_real(x))) *
                                std::pow(1.5, 1.5);
        EXPECT_TRUE(same_double(form_phi_13_20(c.n, c.beta, 2, 0.5, 1.5), expected));
    }
}

// Indices with no table position (NaN, infinite) or far outside int: every form returns a
// defined result. Where the product under the root is NaN (an infinite Fibonacci term times a
// vanishing base power, or no prime at all) the floor applies; where it overflows to +inf, so
// does the result.
TEST(Forms, StayDefinedAtExtremeIndices) {
    const struct {
        const char* name;
        double n;
        bool floored;
    } cases[] = {
        {"NaN", std::numeric_limits<double>::quiet_NaN(), true},
        {"+inf", inf, true},  // cos(inf) is NaN, so F is NaN
        {"-inf", -inf, true},
        {"+1e300", 1e300, false},
        {"-1e300", -1e300, true},
        {"+3e9", 3e9, false},
        {"-3e9", -3e9, true},
    };
    const double root = std::sqrt(1e-15);
    const double growth = std::pow(1.5, 1.5);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(same_double(form_original(c.n, 0.5, 2, REF_OMEGA, REF_R, REF_K, 0.5, 1.5),
                                c.floored ? root * std::pow(REF_R, REF_K) * growth : inf));
        EXPECT_TRUE(same_double(form_phi_tenth(c.n, 0.5, 2, 0.5, 1.5),
                                c.floored ? PHI_POW_1_10 * root * growth : inf));
        EXPECT_TRUE(same_double(form_phi_13_20(c.n, 0.5, 2, 0.5, 1.5),
                                c.floored ? PHI_POW_13_20 * root * growth : inf));
        for (const int phi_in_sqrt : {0, 1}) {
            EXPECT_TRUE(same_double(form_phi_alpha(c.n, 0.5, 2, 0.5, 1.5, 0.3, phi_in_sqrt),
                                    c.floored ? root * std::pow(PHI, 0.3) * growth : inf));
        }
    }
}

// The build turns contraction off for every target, whatever flags the user adds: a fused
// multiply-add would keep the -2^-54 that the rounded product loses. The operands are volatile so
// that the compiler cannot fold the expression before deciding whether to fuse it.
TEST(Build, DoesNotFuseMultiplyAdd) {
    volatile double a = 1.0 + 0x1p-27;
    volatile double b = 1.0 - 0x1p-27;
    volatile double c = -1.0;
    const double product_plus = a * b + c;
    EXPECT_TRUE(same_double(product_plus, 0.0));
}

// -ffast-math on the link line would add start-up code that flushes subnormals to zero. The
// check reads the bits, since a double comparison would treat the subnormal as zero as well.
TEST(Build, KeepsSubnormals) {
    volatile double smallest_normal = 0x1p-1022;
    const double quarter = smallest_normal / 4;
    std::uint64_t bits = 0;
    std::memcpy(&bits, &quarter, sizeof bits);
    EXPECT_EQ(bits, std::uint64_t{1} << 50);  // 2^-1024 = 2^50 * 2^-1074, the subnormal unit
}

}  // namespace
