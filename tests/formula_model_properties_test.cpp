// The formula model's tests beyond the generated tables: the prime table against its derivation,
// the reference values, the phi^alpha form against the two fixed forms, the edges of the forms,
// and the build's floating-point semantics.
#include "formula_model.hpp"

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>

#include "same_double.hpp"

namespace {

constexpr double inf = std::numeric_limits<double>::infinity();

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
