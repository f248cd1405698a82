// The formula model's tests beyond the generated tables: the prime table against its derivation,
// the reference values, the phi^alpha form against the two fixed forms, the edges of the forms,
// and the build's floating-point semantics.
#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "correctly_rounded.hpp"
#include "formula_model.hpp"
#include "test_doubles.hpp"

namespace {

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
        EXPECT_EQ(Bitwise{prime_at_index(position)}, Bitwise{prime});
        // Negative positions count from the end.
        EXPECT_EQ(Bitwise{prime_at_index(position - 50)}, Bitwise{prime});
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
        EXPECT_EQ(Bitwise{prime_at_index(c.position)}, Bitwise{c.prime});
    }
}

// Each derived value is the double that tests/make_model_table.py gets by evaluating the steps
// of its expression in the order the header writes them, with correctly rounded pow, sqrt and log
// (checked at two precisions) and every other operation rounded to double.
TEST(ReferenceValues, AreTheGeneratorsEvaluation) {
    const struct {
        const char* name;
        double literal;
        double evaluated;
    } cases[] = {
        {"SCALE_FACTOR", SCALE_FACTOR, 0x1.13f84539928f3p+0},
        {"ALPHA_FIT", ALPHA_FIT, 0x1.3faded45b34b5p-3},
        {"ALPHA_DISTANCE_1_10", ALPHA_DISTANCE_1_10, 0x1.cb8481e399fap-5},
        {"ALPHA_DISTANCE_1_10_PCT", ALPHA_DISTANCE_1_10_PCT, 0x1.1f7c8d1f30ac7p+5},
        {"ALPHA_DISTANCE_3_20", ALPHA_DISTANCE_3_20, 0x1.8f5742500304p-8},
        {"ALPHA_DISTANCE_3_20_PCT", ALPHA_DISTANCE_3_20_PCT, 0x1.f3ad3aec902b3p+1},
        {"PHI_POW_1_10", PHI_POW_1_10, 0x1.0c9ec7e89f1fp+0},
        {"PHI_POW_3_20", PHI_POW_3_20, 0x1.13296a762ee22p+0},
        {"PHI_POW_1_5", PHI_POW_1_5, 0x1.19dcd50a6c68cp+0},
        {"PHI_POW_1_2", PHI_POW_1_2, 0x1.45a3146a88456p+0},
        {"PHI_POW_13_20", PHI_POW_13_20, 0x1.5e02dd7890b4ep+0},
        {"PHI_POW_13_20_OVER_SQRT_PHI", PHI_POW_13_20_OVER_SQRT_PHI, 0x1.13296a762ee23p+0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Bitwise{c.literal}, Bitwise{c.evaluated});
    }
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

// The general phi^alpha form reduces to the two fixed forms, to the bit, since pow(phi, 0.1) and
// pow(phi, 0.65) round to the constants those forms carry.
TEST(FormPhiAlpha, AgreesWithTheFixedForms) {
    ASSERT_EQ(Bitwise{correctly_rounded_pow(PHI, 0.1)}, Bitwise{PHI_POW_1_10});
    ASSERT_EQ(Bitwise{correctly_rounded_pow(PHI, 0.65)}, Bitwise{PHI_POW_13_20});
    for (const auto& a : argument_sets) {
        SCOPED_TRACE(a.name);
        EXPECT_EQ(Bitwise{form_phi_alpha(a.n, a.beta, a.base, a.z, a.n_scale, 0.1, 1)},
                  Bitwise{form_phi_tenth(a.n, a.beta, a.base, a.z, a.n_scale)});
        EXPECT_EQ(Bitwise{form_phi_alpha(a.n, a.beta, a.base, a.z, a.n_scale, 0.1, -7)},
                  Bitwise{form_phi_tenth(a.n, a.beta, a.base, a.z, a.n_scale)});
        EXPECT_EQ(Bitwise{form_phi_alpha(a.n, a.beta, a.base, a.z, a.n_scale, 0.65, 0)},
                  Bitwise{form_phi_13_20(a.n, a.beta, a.base, a.z, a.n_scale)});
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
    EXPECT_EQ(Bitwise{product_plus}, Bitwise{0.0});
}

// -ffast-math on the link line would add start-up code that flushes subnormals to zero. The
// check reads the bits, since a double comparison would treat the subnormal as zero as well.
TEST(Build, KeepsSubnormals) {
    volatile double smallest_normal = 0x1p-1022;
    const double quarter = smallest_normal / 4;
    EXPECT_EQ(bits_of(quarter),
              std::uint64_t{1} << 50);  // 2^-1024 = 2^50 * 2^-1074, the subnormal unit
}

}  // namespace
