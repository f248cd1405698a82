// The scaling formula X(z) = sqrt(phi * F_n * P_n * base^n * Omega) * r^k * (1+z)^n_scale,
// its simplified forms with a power of the golden ratio in place of the scale factor, and the one
// reference parameter set the report evaluates them on.
//
// Every value is an IEEE double and every operation is rounded to double at once, in the order
// written in formula_model.cpp: the report prints these results to 18 digits, so a reordered or
// fused product shows in the last places.
#pragma once

// The golden ratio.
extern const double PHI;

// The reference parameter set.
extern const double REF_N;
extern const double REF_BETA;
extern const double REF_BASE;
extern const double REF_Z;
extern const double REF_N_SCALE;
extern const double REF_OMEGA;
extern const double REF_R;
extern const double REF_K;

// Values derived from the reference set, each the correctly rounded double of its expression.
extern const double SCALE_FACTOR;                 // sqrt(Omega) * r^k
extern const double ALPHA_FIT;                    // log(S) / log(phi)
extern const double ALPHA_DISTANCE_1_10;          // |alpha - 0.10|
extern const double ALPHA_DISTANCE_1_10_PCT;      // |alpha - 0.10| / alpha * 100
extern const double ALPHA_DISTANCE_3_20;          // |alpha - 0.15|
extern const double ALPHA_DISTANCE_3_20_PCT;      // |alpha - 0.15| / alpha * 100
extern const double PHI_POW_1_10;                 // pow(phi, 0.1)
extern const double PHI_POW_3_20;                 // pow(phi, 0.15)
extern const double PHI_POW_1_5;                  // pow(phi, 0.2)
extern const double PHI_POW_1_2;                  // sqrt(phi)
extern const double PHI_POW_13_20;                // pow(phi, 0.65)
extern const double PHI_POW_13_20_OVER_SQRT_PHI;  // pow(phi, 0.65) / sqrt(phi)

// F_x by Binet's formula extended to real x with a cosine term; exact integers only up to rounding.
double fibonacci_real(double x);

// The prime at table position i, wrapped into the table of the first fifty primes (-1 is 229).
double prime_at_index(int i);

// X of the general form.
double form_original(double n, double beta, double base, double Omega, double r, double k, double z,
                     double n_scale);

// X with the scale factor replaced by phi^(1/10).
double form_phi_tenth(double n, double beta, double base, double z, double n_scale);

// X with phi taken out from under the root into phi^(13/20): the same idea as phi^(3/20).
double form_phi_13_20(double n, double beta, double base, double z, double n_scale);

// X with phi^alpha in front; a nonzero phi_in_sqrt keeps phi as a factor under the root.
double form_phi_alpha(double n, double beta, double base, double z, double n_scale, double alpha,
                      int phi_in_sqrt);
