// The formula model's tests beyond the generated tables: the prime table against its derivation,
// the phi^alpha form against the two fixed forms, and the build's floating-point semantics.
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

using formula_model::form_phi_13_20, formula_model::form_phi_alpha, formula_model::form_phi_tenth;
using formula_model::PHI, formula_model::PHI_POW_1_10, formula_model::PHI_POW_13_20;
using formula_model::prime_at_index;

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
