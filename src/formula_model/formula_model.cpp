#include "alternate_forms_analysis/formula_model.hpp"

#include <array>
#include <cmath>
#include <limits>

#include "alternate_forms_analysis/correctly_rounded.hpp"
#include "refuse_excess_precision.hpp"

namespace formula_model {

namespace {

// The double quotient 1 / PHI, not PHI - 1: the two differ in the last place, and pow(1/phi, x)
// enters the Fibonacci term of every form.
constexpr double INV_PHI = 0.6180339887498948;
static_assert(INV_PHI == 1.0 / PHI && INV_PHI != PHI - 1.0, "1/phi is the rounded quotient");
constexpr double SQRT5 = 2.23606797749979;
constexpr double PI = 3.141592653589793;

constexpr std::array PRIMES = {
    2,   3,   5,   7,   11,  13,  17,  19,  23,  29,  31,  37,  41,  43,  47,  53,  59,
    61,  67,  71,  73,  79,  83,  89,  97,  101, 103, 107, 109, 113, 127, 131, 137, 139,
    149, 151, 157, 163, 167, 173, 179, 181, 191, 193, 197, 199, 211, 223, 227, 229,
};
static_assert(PRIMES.size() == 50, "the table holds the first fifty primes");
constexpr int PRIME_COUNT = static_cast<int>(PRIMES.size());

// A product under the root that is negative, zero or NaN (a negative base at a non-integer index
// makes base^x NaN) would make the root NaN; fmax replaces all three by the floor.
constexpr double PRODUCT_FLOOR = 1e-15;

double bounded_below(double product) { return std::fmax(product, PRODUCT_FLOOR); }

// The prime of an effective index, read at floor(x) wrapped into the table. fmod keeps the
// reduction exact and in range for every finite x, so no double is converted to an int that
// cannot hold it; NaN and infinite indices have no prime.
double prime_at_floor(double x) {
    const double whole = std::floor(x);
    if (!std::isfinite(whole)) {
        return std::numeric_limits<double>::quiet_NaN();
    }
    return prime_at_index(static_cast<int>(std::fmod(whole, static_cast<double>(PRIME_COUNT))));
}

// (F_x * phi) * P_x, the core of the forms that keep phi under the root.
double phi_fibonacci_prime(double x) { return (fibonacci_real(x) * PHI) * prime_at_floor(x); }

// P_x * F_x, the core once phi has moved out from under the root.
double prime_fibonacci(double x) { return prime_at_floor(x) * fibonacci_real(x); }

}  // namespace

double fibonacci_real(double x) {
    const double a = correctly_rounded_pow(PHI, x);
    const double b = correctly_rounded_pow(INV_PHI, x);
    // At integers cos(x pi) is +-1 and this is Binet's formula; at half-integers the rounded
    // product x * PI leaves a cosine near but not at zero, used as it is.
    const double c = correctly_rounded_cos(x * PI);
    // b * c is rounded before the subtraction: a fused multiply-add would change the last bits
    // at about one index in ten.
    return (a - b * c) / SQRT5;
}

double prime_at_index(int i) {
    // Reducing i first keeps the sum small: (i + 50) % 50 would overflow near INT_MAX and give a
    // negative position below -50.
    const int position = ((i % PRIME_COUNT) + PRIME_COUNT) % PRIME_COUNT;
    return PRIMES[static_cast<std::size_t>(position)];
}

// The forms share F, P and base^x of the effective index x = n + beta and differ in the product
// under the root and the factor in front. Each product keeps the order the report's figures were
// defined with, left to right: reassociating it changes the last digits.

double form_original(double n, double beta, double base, double Omega, double r, double k, double z,
                     double n_scale) {
    const double x = n + beta;
    const double G = bounded_below(phi_fibonacci_prime(x) * correctly_rounded_pow(base, x) * Omega);
    return std::sqrt(G) * correctly_rounded_pow(r, k) * correctly_rounded_pow(1.0 + z, n_scale);
}

double form_phi_tenth(double n, double beta, double base, double z, double n_scale) {
    const double x = n + beta;
    const double G = bounded_below(correctly_rounded_pow(base, x) * phi_fibonacci_prime(x));
    return PHI_POW_1_10 * std::sqrt(G) * correctly_rounded_pow(1.0 + z, n_scale);
}

double form_phi_13_20(double n, double beta, double base, double z, double n_scale) {
    const double x = n + beta;
    const double G = bounded_below(correctly_rounded_pow(base, x) * prime_fibonacci(x));
    return PHI_POW_13_20 * std::sqrt(G) * correctly_rounded_pow(1.0 + z, n_scale);
}

double form_phi_alpha(double n, double beta, double base, double z, double n_scale, double alpha,
                      int phi_in_sqrt) {
    const double x = n + beta;
    const double Q = phi_in_sqrt != 0 ? correctly_rounded_pow(base, x) * phi_fibonacci_prime(x)
                                      : prime_fibonacci(x) * correctly_rounded_pow(base, x);
    return std::sqrt(bounded_below(Q)) * correctly_rounded_pow(PHI, alpha) *
           correctly_rounded_pow(1.0 + z, n_scale);
}

double form_original(const Parameters& p) {
    return form_original(p.n, p.beta, p.base, p.Omega, p.r, p.k, p.z, p.n_scale);
}

double form_phi_tenth(const Parameters& p) {
    return form_phi_tenth(p.n, p.beta, p.base, p.z, p.n_scale);
}

double form_phi_13_20(const Parameters& p) {
    return form_phi_13_20(p.n, p.beta, p.base, p.z, p.n_scale);
}

double form_phi_alpha(const Parameters& p, double alpha, int phi_in_sqrt) {
    return form_phi_alpha(p.n, p.beta, p.base, p.z, p.n_scale, alpha, phi_in_sqrt);
}

}  // namespace formula_model
