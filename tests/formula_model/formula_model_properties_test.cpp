// The formula model's tests beyond the generated tables: the prime table against its derivation,
// and the phi^alpha form against the two fixed forms.
#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "alternate_forms_analysis/correctly_rounded.hpp"
#include "alternate_forms_analysis/formula_model.hpp"
#include "support/doubles.hpp"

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

}  // namespace
