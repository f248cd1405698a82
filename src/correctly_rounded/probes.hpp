// What the tests and the benchmark see of the correctly rounded functions beyond their results,
// none of it installed: each function's two paths on their own; each fast path's approximation
// before its rounding test, the bound that test uses and the steps that bound is
// made of, which level of the accurate path decided a result, and a level's multi-word value
// with its bound. The sweep against MPFR measures every error here against its bound, so that a
// bound set too small fails a test rather than waiting for the rare argument it would round
// wrongly.
#pragma once

#include <cstdint>

#include "correctly_rounded/exact_arithmetic.hpp"
#include "correctly_rounded/multiword.hpp"
#include "correctly_rounded/wide.hpp"

// The two evaluations behind each function, for the tests and the benchmark. The fast path is a
// double-double evaluation with a proven error bound; it returns true and the correctly rounded
// result when that bound leaves only one possible rounding, and false otherwise. The accurate
// path decides every case: exact and midpoint powers by integer arithmetic, all others by a
// 128-bit first phase and, behind it, multi-word levels whose precision grows until the rounding
// is certain.
namespace correctly_rounded_paths {

bool pow_fast(double x, double y, double& result);
double pow_accurate(double x, double y);
bool cos_fast(double x, double& result);
double cos_accurate(double x);

}  // namespace correctly_rounded_paths

namespace correctly_rounded_probes {

// Whether pow and cos run their fast paths' fused form in this process: chosen at start-up where
// the build leaves it to the processor, fixed by the build elsewhere.
bool fused_products_chosen();

using correctly_rounded_internal::MultiWord;
using correctly_rounded_internal::Pair;

// pow's fast path where it computes (x > 0 finite and not 1 up to the sign of x^y, 2^-65 <= |y| <
// 2^63, and y log|x| inside the range of finite nonzero results).
struct PowFastSteps {
    bool near_one;  // |x| in [0.75, 1.5), where t's bound depends on z2
    double z2;      // RN(zh^2) of fast_log, for x near 1
    Pair t;         // y log|x| = t.hi + t.lo, error below t_bound |t.hi| + t_absolute_bound
    double t_bound;
    double t_absolute_bound;
    // The rounding of t.lo - n LN2_OVER_256_2 in fast_exp, that sum less its double: exp's
    // argument is t less this.
    double exp_argument_rounding;
    Pair exp;  // exp(t.hi + t.lo) = 2^k (exp.hi + exp.lo), relative error below exp_bound
    int k;
    double exp_bound;
    double bound;  // |x|^y = 2^k (exp.hi + exp.lo) to within 2^k bound: the rounding test's
};
// False where the fast path decides without that evaluation.
bool pow_fast_steps(double x, double y, PowFastSteps& steps);

enum class CosReduction { none, below_one, cody_waite, cody_waite_four_parts, payne_hanek };

// cos's fast path where it computes (2^-27 <= |x| < inf).
struct CosFastSteps {
    CosReduction reduction;
    int k;   // |x| = k pi/512 + r (mod 2 pi); only k mod 1024 is kept
    Pair r;  // r.hi + r.lo within r_error of r, absolutely
    double r_error;
    // For Payne and Hanek's reduction, the fraction of 512 |x|/pi it reads: f = -1^negative
    // (fraction[2] 2^128 + fraction[1] 2^64 + fraction[0]) 2^-182, and r.hi + r.lo approximates
    // f pi/512.
    std::uint64_t fraction[3];
    bool fraction_negative;
    Pair value;  // cos(k pi/512 + r.hi + r.lo), relative error below value_bound
    double value_bound;
    double bound;  // cos x = value.hi + value.lo to within bound: the rounding test's
};
// False where the fast path decides without that evaluation, and where the reduction leaves the
// argument to the accurate path.
bool cos_fast_steps(double x, CosFastSteps& steps);

// A result of the accurate path and the level that decided it: 0 when no evaluation was needed
// (special values, extreme exponents, exact and midpoint powers), 1 for the first phase of 128
// bits, 2 to 4 for the multi-word levels of 256, 512 and 1152 bits of fraction, 5 for the last
// resort after them.
struct Accurate {
    double value;
    int level;
};
Accurate pow_accurate_traced(double x, double y);
Accurate cos_accurate_traced(double x);

// The first phase's value, within beta |value| of the exact one, as its rounding test takes it:
// false where the accurate path does not reach the phase.
struct WideValue {
    correctly_rounded_internal::Wide value;
    double beta;
};
bool pow_accurate_wide(double x, double y, WideValue& value);
bool cos_accurate_wide(double x, WideValue& value);

// A multi-word level's evaluation (levels 2 to 4), v 2^k (v signed for cos, k = 0 there), within
// derived_error ulps of the exact value, which the level's counts give, and the bound its rounding
// test takes, in ulps: false where the accurate path does not evaluate at that level's precision
// at all.
struct LevelValue {
    MultiWord v;
    int k;
    double derived_error;
    std::uint64_t bound;
};
bool pow_accurate_level(double x, double y, int level, LevelValue& value);
bool cos_accurate_level(double x, int level, LevelValue& value);

}  // namespace correctly_rounded_probes
