// The scaling formula X(z) = sqrt(phi * F_n * P_n * base^n * Omega) * r^k * (1+z)^n_scale,
// its simplified forms with a power of the golden ratio in place of the scale factor, and the one
// reference parameter set the report evaluates them on.
//
// Every value is an IEEE double and every operation is rounded to double at once, in the order
// written in formula_model.cpp, with the correctly rounded pow and cos of correctly_rounded.hpp.
// So every result is the correctly rounded evaluation of those steps, bit for bit the same on
// every platform: the report prints these results to 18 digits, and a reordered or fused
// operation, or a pow or cos off by an ulp, would show in the last places.
//
// Every name is in the namespace formula_model: PHI or form_original would be too likely to meet a
// name of the program that includes this header. (The correctly rounded functions carry their
// library's name in their own names instead.)
#pragma once

namespace formula_model {

// The golden ratio.
inline constexpr double PHI = 1.618033988749895;

// The reference parameter set.
inline constexpr double REF_N = 10.0;
inline constexpr double REF_BETA = 0.5;
inline constexpr double REF_BASE = 2.0;
inline constexpr double REF_Z = 0.5;
inline constexpr double REF_N_SCALE = 1.5;
inline constexpr double REF_OMEGA = 1.049675;
inline constexpr double REF_R = 1.049676;
inline constexpr double REF_K = 1.049342;

// Values derived from the reference set, carried as literals rather than computed at start-up.
// Each is what its expression gives when evaluated step by step in the order written, with pow,
// sqrt and log correctly rounded and every other operation rounded to double: the powers of phi
// are one correctly rounded pow (sqrt for phi^0.5) each; S rounds its root, its power and their
// product; alpha is log of that S over log(phi), each log rounded and then the quotient; the
// distances and percentages are computed from that alpha and so differ by a few units in the last
// place from those of the exact alpha. The tests compare each literal, bit for bit, with an
// independent evaluation of the same steps at high precision.

// S = sqrt(Omega) * r^k, the scale factor of the general form.
inline constexpr double SCALE_FACTOR = 1.0780070558126311;
// alpha = log(S) / log(phi), the exponent with phi^alpha = S.
inline constexpr double ALPHA_FIT = 0.15609345787962572;
// |alpha - 0.10|, and the same divided by alpha, times 100.
inline constexpr double ALPHA_DISTANCE_1_10 = 0.05609345787962572;
inline constexpr double ALPHA_DISTANCE_1_10_PCT = 35.93581604354181;
// |alpha - 0.15|, and the same divided by alpha, times 100.
inline constexpr double ALPHA_DISTANCE_3_20 = 0.00609345787962573;
inline constexpr double ALPHA_DISTANCE_3_20_PCT = 3.903724065312724;
// pow(phi, 0.1), pow(phi, 0.15), pow(phi, 0.2), sqrt(phi) and pow(phi, 0.65).
inline constexpr double PHI_POW_1_10 = 1.0492978041576144;
inline constexpr double PHI_POW_3_20 = 1.0748507059605648;
inline constexpr double PHI_POW_1_5 = 1.1010258818099912;
inline constexpr double PHI_POW_1_2 = 1.272019649514069;
inline constexpr double PHI_POW_13_20 = 1.3672312182759074;
// pow(phi, 0.65) / sqrt(phi), rounding three times: one unit in the last place above
// PHI_POW_3_20. The double 0.65, less 0.5, lies 2.8e-17 above the double 0.15, and that carries
// the exact power across the midpoint between the two.
inline constexpr double PHI_POW_13_20_OVER_SQRT_PHI = 1.074850705960565;

// F_x by Binet's formula extended to real x with a cosine term; exact integers only up to rounding.
// Infinite once pow(phi, x) or pow(1/phi, x) overflows, beyond about +-1475, for negative x
// with the sign of -cos(x pi); NaN for a NaN or infinite x, whose cosine is NaN.
double fibonacci_real(double x);

// The prime at table position i, wrapped into the table of the first fifty primes (-1 is 229).
// Every int has one: below -50 the wrap goes on around the table, and INT_MIN reads 5.
double prime_at_index(int i);

// The forms share their edges. A product under the root that is negative, zero or NaN (a negative
// base at a non-integer index, a NaN or infinite index) is raised to 1e-15, so the root is never
// NaN; a product that overflows makes the root +inf. The factors in front are not guarded: a NaN
// or infinite pow(1 + z, n_scale), as for z below -1 at a non-integer n_scale, reaches the result.

// X of the general form. A zero Omega floors the product too; pow(r, k) is not guarded, so r
// below zero at a non-integer k makes the result NaN.
double form_original(double n, double beta, double base, double Omega, double r, double k, double z,
                     double n_scale);

// X with the scale factor replaced by phi^(1/10).
double form_phi_tenth(double n, double beta, double base, double z, double n_scale);

// X with phi taken out from under the root into phi^(13/20): the same idea as phi^(3/20).
double form_phi_13_20(double n, double beta, double base, double z, double n_scale);

// X with phi^alpha in front; a nonzero phi_in_sqrt keeps phi as a factor under the root. A NaN
// alpha makes the result NaN; +inf and -inf make it infinite and zero.
double form_phi_alpha(double n, double beta, double base, double z, double n_scale, double alpha,
                      int phi_in_sqrt);

// The same parameters by name. Eight doubles in a row are easy to pass in another order, such as
// the report's (z and n_scale before Omega, r and k), and such a call compiles and returns another
// X; a field set by its name cannot land in another's place. A brace list still fills the fields
// in the order declared here, that of form_original's arguments.
struct Parameters {
    double n;
    double beta;
    double base;
    double Omega;
    double r;
    double k;
    double z;
    double n_scale;
};

// The reference parameter set.
inline constexpr Parameters REFERENCE = {REF_N, REF_BETA, REF_BASE, REF_OMEGA,
                                         REF_R, REF_K,    REF_Z,    REF_N_SCALE};
// Checked field by field, since the brace list above is itself in declaration order.
static_assert(REFERENCE.n == REF_N && REFERENCE.beta == REF_BETA && REFERENCE.base == REF_BASE &&
                  REFERENCE.Omega == REF_OMEGA && REFERENCE.r == REF_R && REFERENCE.k == REF_K &&
                  REFERENCE.z == REF_Z && REFERENCE.n_scale == REF_N_SCALE,
              "REFERENCE holds each reference parameter in its own field");

// The forms at a parameter set given by name, bit for bit the functions above at the same values.
// All but form_original ignore Omega, r and k, the scale factor their power of phi stands for.
double form_original(const Parameters& p);
double form_phi_tenth(const Parameters& p);
double form_phi_13_20(const Parameters& p);
double form_phi_alpha(const Parameters& p, double alpha, int phi_in_sqrt);

}  // namespace formula_model
