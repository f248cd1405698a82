// The error bounds of the correctly rounded functions, measured against MPFR: for each bound that
// a rounding test uses, and for each step that bound is made of, the largest actual error over
// the sweep's arguments as a fraction of the bound. A fraction above 1 is a bound set too small,
// which could accept a wrong rounding on arguments too rare for any random test to meet; the
// fraction's distance below 1 shows how much room the bound leaves.
//
// The steps come from correctly_rounded/probes.hpp. The references are evaluated with MPFR
// far beyond the errors they measure: at 320 bits for the fast paths (whose errors lie near
// 2^-70), at 640 bits for the accurate levels of 128 and 256 bits of fraction, and the argument
// reduction at the bits of the argument's integer part plus 320.
#pragma once

#include <gmp.h>
#include <mpfr.h>

#include <array>
#include <cinttypes>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>

#include "correctly_rounded/exact_arithmetic.hpp"
#include "correctly_rounded/probes.hpp"
#include "correctly_rounded/proven_bounds.hpp"

namespace correctly_rounded_bounds {

// Each bound measured, in the order printed. The fast paths' steps and reductions are measured
// against what their proofs establish (correctly_rounded/proven_bounds.hpp), term by term where a
// probe can see the term; the fast paths' results against the rounding tests' own bounds; the
// accurate path's first phase against its proof and against its rounding test's bound, and its
// multi-word levels against their counted errors.
enum Bound : std::size_t {
    POW_T_NEAR_ONE,
    POW_T_NEAR_ONE_PER_Y,
    POW_T,
    POW_T_LO_NEAR_ONE,
    POW_T_LO_NEAR_ONE_PER_Y,
    POW_T_LO,
    POW_EXP_ARGUMENT,
    POW_T_SHARE,
    POW_EXP_NEAR_ONE,
    POW_EXP,
    POW_FAST,
    POW_FIRST_PHASE,
    POW_FIRST_PHASE_TEST,
    POW_LEVEL_2,
    POW_LEVEL_3,
    POW_LEVEL_4,
    COS_SHORT_REDUCTION,
    COS_CODY_WAITE,
    COS_CODY_WAITE_FOUR_PARTS,
    COS_PAYNE_HANEK_RELATIVE,
    COS_PAYNE_HANEK_ABSOLUTE,
    COS_NEAR_ZERO_EVALUATION,
    COS_SHORT_EVALUATION,
    COS_EVEN_EVALUATION,
    COS_ODD_EVALUATION,
    COS_ROW_ZERO_EVALUATION,
    COS_FAST,
    COS_FIRST_PHASE,
    COS_FIRST_PHASE_TEST,
    COS_LEVEL_2,
    COS_LEVEL_3,
    COS_LEVEL_4,
    BOUND_COUNT
};

struct BoundName {
    const char* step;   // what errs
    const char* bound;  // the bound it must stay within, by its name in the code or the proofs
};

inline constexpr std::array<BoundName, BOUND_COUNT> BOUND_NAMES = {{
    {"pow: t = y log x, |x| in [0.75, 1.5)", "(POW_T_ERROR_NEAR_ONE + _PER_Z2 z2) |t|"},
    {"pow: t near 1, per |y|", "POW_T_ERROR_NEAR_ONE |t| + _PER_Y_Z2 z2 |y|"},
    {"pow: t = y log x, other x", "POW_T_ERROR |t|"},
    {"pow: |t.lo|, |x| in [0.75, 1.5)", "(POW_T_LO_OVER_T_NEAR_ONE_BOUND + ...) |t|"},
    {"pow: |t.lo| near 1, per |y|", "POW_T_LO_PER_Y_Z2_BOUND z2 |y| + ... |t|"},
    {"pow: |t.lo|, other x", "POW_T_LO_OVER_T_BOUND_FAR_FROM_ONE |t|"},
    {"pow: exp's argument, rounded", "FAST_EXP_ERROR_PER_T_LO (|t.lo| + NL2)"},
    {"pow: exp's argument t - e_b", "t's coefficient |t| + e_b's rest"},
    {"pow: exp, |x| in [0.75, 1.5)", "FAST_EXP_ERROR exp(t - e_b)"},
    {"pow: exp, other x", "FAST_EXP_ERROR_FAR_FROM_ONE exp(t - e_b)"},
    {"pow: the fast path's result", "the test's bound less its margin"},
    {"pow: accurate first phase, 128 bits", "WIDE_POW_ERROR(_PER_T |t|)"},
    {"pow: the first phase's result", "its rounding test's bound"},
    {"pow: accurate level 2, 256 bits", "POW_LEVEL_DERIVED_ERROR ulps"},
    {"pow: accurate level 3, 512 bits", "POW_LEVEL_DERIVED_ERROR ulps"},
    {"pow: accurate level 4, 1152 bits", "POW_LEVEL_DERIVED_ERROR ulps"},
    {"cos: reduction up to 1", "SHORT_REDUCTION_ERROR"},
    {"cos: Cody-Waite reduction", "CODY_WAITE_ERROR"},
    {"cos: Cody-Waite, four parts", "CODY_WAITE_FOUR_PARTS_ERROR"},
    {"cos: Payne-Hanek, the product", "PAYNE_HANEK_RELATIVE_ERROR |r.hi|"},
    {"cos: Payne-Hanek, 2/pi's bits", "PAYNE_HANEK_ABSOLUTE_ERROR"},
    {"cos: evaluation up to pi/1024", "COS_NEAR_ZERO_ERROR |cos|"},
    {"cos: evaluation up to 1", "COS_SHORT_ERROR |cos|"},
    {"cos: evaluation, even quadrant", "COS_EVALUATE_EVEN_ERROR |cos|"},
    {"cos: evaluation, odd quadrant", "COS_EVALUATE_ODD_ERROR |cos|"},
    {"cos: evaluation, odd, row 0", "COS_EVALUATE_ROW_ZERO_ERROR |cos|"},
    {"cos: the fast path's result", "the rounding test's bound"},
    {"cos: accurate first phase, 128 bits", "WIDE_COS_ERROR |cos|"},
    {"cos: the first phase's result", "its rounding test's bound"},
    {"cos: accurate level 2, 256 bits", "COS_LEVEL_DERIVED_ERROR ulps"},
    {"cos: accurate level 3, 512 bits", "COS_LEVEL_DERIVED_ERROR ulps"},
    {"cos: accurate level 4, 1152 bits", "COS_LEVEL_DERIVED_ERROR ulps"},
}};

// A case of the sweep, for rerunning it: --case function region index.
struct CaseName {
    const char* function;
    const char* region;
    std::uint64_t index;
};

// The largest error of one bound: as a fraction of the bound, the error and the bound themselves
// at that case, and where it came from.
struct Worst {
    std::uint64_t cases = 0;
    double fraction = 0;
    double error = 0;
    double bound = 0;
    std::string where;
};

struct Tally {
    std::array<Worst, BOUND_COUNT> worst;

    void add(const Tally& other) {
        for (std::size_t b = 0; b < BOUND_COUNT; ++b) {
            Worst& w = worst[b];
            const Worst& o = other.worst[b];
            w.cases += o.cases;
            if (o.fraction > w.fraction) {
                w.fraction = o.fraction;
                w.error = o.error;
                w.bound = o.bound;
                w.where = o.where;
            }
        }
    }

    // Prints one line per bound; false when a bound was exceeded, or, with every_bound, never
    // measured.
    bool print(bool every_bound) const {
        bool held = true;
        std::printf("error bounds: the largest error measured as a fraction of its bound\n");
        for (std::size_t b = 0; b < BOUND_COUNT; ++b) {
            const Worst& w = worst[b];
            if (w.cases == 0) {
                std::printf("  %-36s %-44s not measured\n", BOUND_NAMES[b].step,
                            BOUND_NAMES[b].bound);
                held = held && !every_bound;
                continue;
            }
            const bool over = !(w.fraction <= 1.0);
            held = held && !over;
            std::printf("  %-36s %-44s %8.4f  (2^%.2f of 2^%.2f, %" PRIu64 " cases; worst %s)%s\n",
                        BOUND_NAMES[b].step, BOUND_NAMES[b].bound, w.fraction, std::log2(w.error),
                        std::log2(w.bound), w.cases, w.where.c_str(), over ? "  EXCEEDED" : "");
        }
        return held;
    }
};

// MPFR numbers for one thread's measurements.
class Meter {
   public:
    Meter() {
        mpfr_inits2(PRECISION, a_, b_, c_, d_, e_, static_cast<mpfr_ptr>(nullptr));
        mpfr_inits2(LEVEL_PRECISION, level_, level2_, static_cast<mpfr_ptr>(nullptr));
        mpfr_inits2(PRECISION, step_, r_, static_cast<mpfr_ptr>(nullptr));
        mpz_init(z_);
    }
    ~Meter() {
        mpfr_clears(a_, b_, c_, d_, e_, level_, level2_, step_, r_, static_cast<mpfr_ptr>(nullptr));
        mpz_clear(z_);
    }
    Meter(const Meter&) = delete;
    Meter& operator=(const Meter&) = delete;

    // The fast path's steps for pow(x, y); where gives the case's coordinates for the report.
    void measure_pow_fast(double x, double y, const CaseName& where, Tally& tally) {
        namespace proven = correctly_rounded_proven;
        correctly_rounded_probes::PowFastSteps s{};
        if (!correctly_rounded_probes::pow_fast_steps(x, y, s)) {
            return;
        }
        widen();
        const double ax = std::fabs(x);
        // t = y log|x| exactly enough, and the computed t.
        mpfr_set_d(a_, ax, MPFR_RNDN);
        mpfr_log(a_, a_, MPFR_RNDN);
        mpfr_mul_d(a_, a_, y, MPFR_RNDN);  // t
        mpfr_set_d(b_, s.t.hi, MPFR_RNDN);
        mpfr_add_d(b_, b_, s.t.lo, MPFR_RNDN);  // the computed t, exactly
        const double t = std::fabs(mpfr_get_d(a_, MPFR_RNDZ));
        const double t_error =
            s.near_one ? proven::POW_T_ERROR_NEAR_ONE + proven::POW_T_ERROR_PER_Z2 * s.z2
                       : proven::POW_T_ERROR;
        record(tally, s.near_one ? POW_T_NEAR_ONE : POW_T, relative_error(b_, a_), t_error, where);
        const double t_lo_bound = s.near_one ? proven::POW_T_LO_OVER_T_NEAR_ONE_BOUND +
                                                   proven::POW_T_LO_OVER_T_PER_Z2_BOUND * s.z2
                                             : proven::POW_T_LO_OVER_T_BOUND_FAR_FROM_ONE;
        // (t = 0 for |x| = 1, which the fast path takes for an integer y.)
        record(tally, s.near_one ? POW_T_LO_NEAR_ONE : POW_T_LO,
               t != 0 ? std::fabs(s.t.lo) / t : (s.t.lo == 0 ? 0.0 : HUGE_VAL), t_lo_bound, where);
        if (s.near_one) {
            // The same two near 1 with their z2 parts against |y|, absolute.
            mpfr_sub(e_, b_, a_, MPFR_RNDN);
            record(tally, POW_T_NEAR_ONE_PER_Y, std::fabs(mpfr_get_d(e_, MPFR_RNDA)),
                   proven::POW_T_ERROR_NEAR_ONE * t +
                       proven::POW_T_ERROR_PER_Y_Z2 * s.z2 * std::fabs(y),
                   where);
            record(tally, POW_T_LO_NEAR_ONE_PER_Y, std::fabs(s.t.lo),
                   proven::POW_T_LO_OVER_T_NEAR_ONE_BOUND * t +
                       proven::POW_T_LO_PER_Y_Z2_BOUND * s.z2 * std::fabs(y),
                   where);
        }
        record(tally, POW_EXP_ARGUMENT, std::fabs(s.exp_argument_rounding),
               proven::FAST_EXP_ERROR_PER_T_LO * (std::fabs(s.t.lo) + proven::FAST_EXP_NL2_BOUND),
               where);
        // The argument exp takes, t less the rounding e_b of t.lo - n LN2_OVER_256_2, against y
        // log x: within the coefficient the code gives t's error, which counts e_b's share that
        // grows with |t.lo|, times |t|, and e_b's rest, which exp's own bound counts.
        mpfr_sub_d(c_, b_, s.exp_argument_rounding, MPFR_RNDN);  // exact: 320 bits hold it
        mpfr_sub(e_, c_, a_, MPFR_RNDN);
        record(tally, POW_T_SHARE, std::fabs(mpfr_get_d(e_, MPFR_RNDA)),
               s.t_bound * t + s.t_absolute_bound +
                   proven::FAST_EXP_ERROR_PER_T_LO * proven::FAST_EXP_NL2_BOUND,
               where);
        // exp of that argument against the computed value, 2^k (hi + lo).
        mpfr_exp(c_, c_, MPFR_RNDN);
        value_of(d_, s.exp, s.k);
        record(tally, s.near_one ? POW_EXP_NEAR_ONE : POW_EXP, relative_error(d_, c_),
               s.near_one ? proven::FAST_EXP_ERROR : proven::FAST_EXP_ERROR_FAR_FROM_ONE, where);
        // |x|^y itself against the value, in units of 2^k, within the bound less the rounding
        // test's margin for its own roundings, which is no error of the value's and, at 2^-71
        // hi, a large share of the bound's constant part.
        mpfr_exp(c_, a_, MPFR_RNDN);
        mpfr_sub(e_, d_, c_, MPFR_RNDN);
        mpfr_abs(e_, e_, MPFR_RNDN);
        mpfr_mul_2si(e_, e_, -s.k, MPFR_RNDN);
        record(tally, POW_FAST, mpfr_get_d(e_, MPFR_RNDU),
               s.bound - correctly_rounded_internal::ROUND_SCALED_LOOSE_MARGIN * s.exp.hi, where);
    }

    // The accurate path's first phase for pow(x, y), relative to the bound its rounding test
    // uses.
    void measure_pow_first_phase(double x, double y, const CaseName& where, Tally& tally) {
        correctly_rounded_probes::WideValue first{};
        if (!correctly_rounded_probes::pow_accurate_wide(x, y, first)) {
            return;
        }
        widen();
        // Against its proof: the error grows with |t| = |y log|x||.
        mpfr_set_d(a_, std::fabs(x), MPFR_RNDN);
        mpfr_log(a_, a_, MPFR_RNDN);
        mpfr_mul_d(a_, a_, y, MPFR_RNDN);
        const double t = std::fabs(mpfr_get_d(a_, MPFR_RNDU));
        mpfr_set_prec(level_, LEVEL_PRECISION);
        exact_pow(x, y);
        wide_to(d_, first.value);
        const double error = relative_error(d_, level_);
        record(tally, POW_FIRST_PHASE, error,
               t * correctly_rounded_proven::WIDE_POW_ERROR_PER_T +
                   correctly_rounded_proven::WIDE_POW_ERROR,
               where);
        record(tally, POW_FIRST_PHASE_TEST, error, first.beta, where);
    }

    // The accurate path's multi-word levels 2 to deepest for pow(x, y), in ulps of each level.
    void measure_pow_levels(double x, double y, int deepest, const CaseName& where, Tally& tally) {
        correctly_rounded_probes::LevelValue level{};
        for (int l = 2; l <= deepest; ++l) {
            if (!correctly_rounded_probes::pow_accurate_level(x, y, l, level)) {
                return;
            }
            widen();
            set_level_precision(level);
            exact_pow(x, y);
            record(tally, static_cast<Bound>(POW_LEVEL_2 + static_cast<std::size_t>(l - 2)),
                   ulps_from(level), level.derived_error, where);
        }
    }

    // The fast path's steps for cos(x).
    void measure_cos_fast(double x, const CaseName& where, Tally& tally) {
        namespace proven = correctly_rounded_proven;
        using correctly_rounded_probes::CosReduction;
        correctly_rounded_probes::CosFastSteps s{};
        if (!correctly_rounded_probes::cos_fast_steps(x, s)) {
            return;
        }
        widen();
        const double ax = std::fabs(x);
        mpfr_set_d(a_, s.r.hi, MPFR_RNDN);
        mpfr_add_d(a_, a_, s.r.lo, MPFR_RNDN);  // the computed r, exactly
        if (s.reduction != CosReduction::none) {
            // The exact r for the code's multiple N of pi/512, N the integer nearest (|x| -
            // r)/(pi/512), which must agree with k modulo 1024.
            const mpfr_prec_t bits = PRECISION + (ax > 1 ? std::ilogb(ax) : 0);
            mpfr_set_prec(step_, bits);
            mpfr_set_prec(r_, bits);
            mpfr_const_pi(step_, MPFR_RNDN);
            mpfr_div_2ui(step_, step_, 9, MPFR_RNDN);  // pi/512
            mpfr_set_d(r_, ax, MPFR_RNDN);
            mpfr_sub(r_, r_, a_, MPFR_RNDN);
            mpfr_div(r_, r_, step_, MPFR_RNDN);
            mpfr_rint(r_, r_, MPFR_RNDN);  // N
            mpfr_get_z(z_, r_, MPFR_RNDN);
            const bool same_k = mpz_fdiv_ui(z_, 1024) == static_cast<unsigned long>(s.k);
            mpfr_mul(r_, r_, step_, MPFR_RNDN);
            mpfr_d_sub(r_, ax, r_, MPFR_RNDN);  // the exact r
            if (s.reduction == CosReduction::payne_hanek) {
                // The product's share against f pi/512, and the share of the bits of 2/pi after
                // those the reduction reads, f pi/512 against r.
                fraction_to(c_, s);
                mpfr_mul(c_, c_, step_, MPFR_RNDN);  // f pi/512
                mpfr_sub(e_, a_, c_, MPFR_RNDN);
                record(tally, COS_PAYNE_HANEK_RELATIVE, std::fabs(mpfr_get_d(e_, MPFR_RNDA)),
                       std::fabs(s.r.hi) * proven::PAYNE_HANEK_RELATIVE_ERROR, where);
                mpfr_sub(e_, c_, r_, MPFR_RNDN);
                record(tally, COS_PAYNE_HANEK_ABSOLUTE,
                       same_k ? std::fabs(mpfr_get_d(e_, MPFR_RNDA)) : HUGE_VAL,
                       proven::PAYNE_HANEK_ABSOLUTE_ERROR, where);
            } else {
                mpfr_sub(r_, r_, a_, MPFR_RNDN);
                const double error = same_k ? std::fabs(mpfr_get_d(r_, MPFR_RNDA)) : HUGE_VAL;
                if (s.reduction == CosReduction::below_one) {
                    record(tally, COS_SHORT_REDUCTION, error, proven::SHORT_REDUCTION_ERROR, where);
                } else if (s.reduction == CosReduction::cody_waite) {
                    record(tally, COS_CODY_WAITE, error, proven::CODY_WAITE_ERROR, where);
                } else {
                    record(tally, COS_CODY_WAITE_FOUR_PARTS, error,
                           proven::CODY_WAITE_FOUR_PARTS_ERROR, where);
                }
            }
        }
        // cos(k pi/512 + r) for the computed r, against the computed value, by the evaluation
        // that the reduction and the quadrant choose.
        mpfr_const_pi(b_, MPFR_RNDN);
        mpfr_mul_ui(b_, b_, static_cast<unsigned long>(s.k), MPFR_RNDN);
        mpfr_div_2ui(b_, b_, 9, MPFR_RNDN);
        mpfr_add(b_, b_, a_, MPFR_RNDN);
        mpfr_cos(c_, b_, MPFR_RNDN);
        mpfr_set_d(d_, s.value.hi, MPFR_RNDN);
        mpfr_add_d(d_, d_, s.value.lo, MPFR_RNDN);
        const bool odd = ((s.k >> 8) & 1) != 0;
        const Bound evaluation = s.reduction == CosReduction::none        ? COS_NEAR_ZERO_EVALUATION
                                 : s.reduction == CosReduction::below_one ? COS_SHORT_EVALUATION
                                 : !odd                                   ? COS_EVEN_EVALUATION
                                 : (s.k & 255) != 0                       ? COS_ODD_EVALUATION
                                                                          : COS_ROW_ZERO_EVALUATION;
        constexpr std::array<double, 5> EVALUATION_ERRORS = {
            proven::COS_NEAR_ZERO_ERROR, proven::COS_SHORT_ERROR, proven::COS_EVALUATE_EVEN_ERROR,
            proven::COS_EVALUATE_ODD_ERROR, proven::COS_EVALUATE_ROW_ZERO_ERROR};
        record(tally, evaluation, relative_error(d_, c_),
               EVALUATION_ERRORS[evaluation - COS_NEAR_ZERO_EVALUATION], where);
        // cos x itself against the value.
        mpfr_set_d(e_, ax, MPFR_RNDN);
        mpfr_cos(e_, e_, MPFR_RNDN);
        mpfr_sub(e_, d_, e_, MPFR_RNDN);
        record(tally, COS_FAST, std::fabs(mpfr_get_d(e_, MPFR_RNDA)), s.bound, where);
    }

    void measure_cos_first_phase(double x, const CaseName& where, Tally& tally) {
        correctly_rounded_probes::WideValue first{};
        if (!correctly_rounded_probes::cos_accurate_wide(x, first)) {
            return;
        }
        widen();
        mpfr_set_prec(level_, LEVEL_PRECISION);
        mpfr_set_d(level_, std::fabs(x), MPFR_RNDN);
        mpfr_cos(level_, level_, MPFR_RNDN);
        wide_to(d_, first.value);
        const double error = relative_error(d_, level_);
        record(tally, COS_FIRST_PHASE, error, correctly_rounded_proven::WIDE_COS_ERROR, where);
        record(tally, COS_FIRST_PHASE_TEST, error, first.beta, where);
    }

    void measure_cos_levels(double x, int deepest, const CaseName& where, Tally& tally) {
        correctly_rounded_probes::LevelValue level{};
        for (int l = 2; l <= deepest; ++l) {
            if (!correctly_rounded_probes::cos_accurate_level(x, l, level)) {
                return;
            }
            widen();
            set_level_precision(level);
            mpfr_set_d(level_, std::fabs(x), MPFR_RNDN);
            mpfr_cos(level_, level_, MPFR_RNDN);
            record(tally, static_cast<Bound>(COS_LEVEL_2 + static_cast<std::size_t>(l - 2)),
                   ulps_from(level), level.derived_error, where);
        }
    }

   private:
    static constexpr mpfr_prec_t PRECISION = 320;
    static constexpr mpfr_prec_t LEVEL_PRECISION = 640;

    static void widen() {
        mpfr_set_emin(mpfr_get_emin_min());
        mpfr_set_emax(mpfr_get_emax_max());
    }

    // The exact values of a level at 128 bits beyond its fraction (the first phase's at
    // LEVEL_PRECISION).
    void set_level_precision(const correctly_rounded_probes::LevelValue& level) {
        const auto bits = static_cast<mpfr_prec_t>(32 * level.v.words + 128);
        mpfr_set_prec(level_, bits);
        mpfr_set_prec(level2_, bits);
    }

    // |x|^y into level_, at its precision.
    void exact_pow(double x, double y) {
        mpfr_set_d(level_, std::fabs(x), MPFR_RNDN);
        mpfr_log(level_, level_, MPFR_RNDN);
        mpfr_mul_d(level_, level_, y, MPFR_RNDN);
        mpfr_exp(level_, level_, MPFR_RNDN);
    }

    // A wide number, exactly (d_ holds 320 bits, the wide number 128).
    void wide_to(mpfr_ptr out, const correctly_rounded_internal::Wide& v) {
        const std::uint64_t words[2] = {v.lo, v.hi};
        mpz_import(z_, 2, -1, sizeof words[0], 0, 0, words);
        mpfr_set_z(out, z_, MPFR_RNDN);
        mpfr_mul_2si(out, out, v.exponent - 127, MPFR_RNDN);
        if (v.negative) {
            mpfr_neg(out, out, MPFR_RNDN);
        }
    }

    // Payne and Hanek's fraction f, exactly.
    void fraction_to(mpfr_ptr out, const correctly_rounded_probes::CosFastSteps& s) {
        const std::uint64_t words[3] = {s.fraction[0], s.fraction[1], s.fraction[2]};
        mpz_import(z_, 3, -1, sizeof words[0], 0, 0, words);
        mpfr_set_z(out, z_, MPFR_RNDN);  // exact: below 2^182, 320 bits
        mpfr_mul_2si(out, out, -182, MPFR_RNDN);
        if (s.fraction_negative) {
            mpfr_neg(out, out, MPFR_RNDN);
        }
    }

    // 2^k (hi + lo), exactly.
    static void value_of(mpfr_ptr out, correctly_rounded_probes::Pair v, int k) {
        mpfr_set_d(out, v.hi, MPFR_RNDN);
        mpfr_add_d(out, out, v.lo, MPFR_RNDN);
        mpfr_mul_2si(out, out, k, MPFR_RNDN);
    }

    // |computed - exact| / |exact|, rounded up; for an exact 0 (y log |x| for |x| = 1), 0 or
    // infinity.
    double relative_error(mpfr_ptr computed, mpfr_ptr exact) {
        if (mpfr_zero_p(exact) != 0) {
            return mpfr_zero_p(computed) != 0 ? 0.0 : HUGE_VAL;
        }
        mpfr_sub(e_, computed, exact, MPFR_RNDN);
        mpfr_div(e_, e_, exact, MPFR_RNDN);
        return std::fabs(mpfr_get_d(e_, MPFR_RNDA));
    }

    // |v 2^k - level_| in ulps of the level, v's last bit: level_ holds the exact value.
    double ulps_from(const correctly_rounded_probes::LevelValue& level) {
        const correctly_rounded_probes::MultiWord& v = level.v;
        const bool negative = (v.w[v.words - 1] >> 31) != 0;
        const correctly_rounded_probes::MultiWord magnitude =
            negative ? correctly_rounded_internal::negate(v) : v;
        mpz_import(z_, static_cast<std::size_t>(v.words), -1, sizeof magnitude.w[0], 0, 0,
                   magnitude.w);
        mpfr_set_z(level2_, z_, MPFR_RNDN);
        if (negative) {
            mpfr_neg(level2_, level2_, MPFR_RNDN);
        }
        // The exact value in the level's units: times 2^(fraction bits - k).
        mpfr_mul_2si(level_, level_, 32 * (v.words - 1) - level.k, MPFR_RNDN);
        mpfr_sub(level2_, level2_, level_, MPFR_RNDN);
        return std::fabs(mpfr_get_d(level2_, MPFR_RNDA));
    }

    static void record(Tally& tally, Bound b, double error, double bound, const CaseName& where) {
        Worst& w = tally.worst[b];
        ++w.cases;
        // No error is within a bound of 0 (t = 0 for |x| = 1).
        const double fraction = bound > 0 ? error / bound : (error == 0 ? 0.0 : HUGE_VAL);
        if (fraction > w.fraction || std::isnan(fraction)) {
            w.fraction = std::isnan(fraction) ? HUGE_VAL : fraction;
            w.error = error;
            w.bound = bound;
            char text[120];
            std::snprintf(text, sizeof text, "--case %s %s %" PRIu64, where.function, where.region,
                          where.index);
            w.where = text;
        }
    }

    mpfr_t a_, b_, c_, d_, e_, level_, level2_, step_, r_;
    mpz_t z_;
};

}  // namespace correctly_rounded_bounds
