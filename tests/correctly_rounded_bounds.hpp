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

#include "correctly_rounded/probes.hpp"

namespace correctly_rounded_bounds {

// Each bound measured, in the order printed.
enum Bound : std::size_t {
    POW_EXPONENT_NEAR_ONE,
    POW_EXPONENT,
    POW_EXP,
    POW_FAST,
    POW_FIRST_PHASE,
    POW_LEVEL_2,
    POW_LEVEL_3,
    POW_LEVEL_4,
    COS_SHORT_REDUCTION,
    COS_SHORT_EVALUATION,
    COS_CODY_WAITE,
    COS_CODY_WAITE_FOUR_PARTS,
    COS_PAYNE_HANEK,
    COS_EVALUATION,
    COS_FAST,
    COS_FIRST_PHASE,
    COS_LEVEL_2,
    COS_LEVEL_3,
    COS_LEVEL_4,
    BOUND_COUNT
};

struct BoundName {
    const char* step;   // what errs
    const char* bound;  // the bound it must stay within, as the code names it
};

inline constexpr std::array<BoundName, BOUND_COUNT> BOUND_NAMES = {{
    {"pow: y log x, |x| in [0.75, 1.5)", "(LOG_ERROR_NEAR_ONE + LOG_ERROR_PER_Z2 z2 + ...) |t|"},
    {"pow: y log x, other x", "(LOG_ERROR + ...) |t|"},
    {"pow: exp of the computed t", "EXP_ERROR exp(t)"},
    {"pow: the fast path's result", "the rounding test's bound"},
    {"pow: accurate first phase, 128 bits", "(WIDE_POW_PER_T |t| + WIDE_POW_CONSTANT) |x^y|"},
    {"pow: accurate level 2, 256 bits", "POW_ERROR ulps"},
    {"pow: accurate level 3, 512 bits", "POW_ERROR ulps"},
    {"pow: accurate level 4, 1152 bits", "POW_ERROR ulps"},
    {"cos: reduction up to 1", "SHORT_REDUCTION_ERROR"},
    {"cos: evaluation up to 1", "SHORT_ERROR |cos|"},
    {"cos: Cody-Waite reduction", "CODY_WAITE_ERROR"},
    {"cos: Cody-Waite, four parts", "CODY_WAITE_FOUR_PARTS_ERROR"},
    {"cos: Payne-Hanek reduction", "PAYNE_HANEK_* |r| + ..."},
    {"cos: evaluation at the table angle", "SIN_COS_ERROR |cos|"},
    {"cos: the fast path's result", "the rounding test's bound"},
    {"cos: accurate first phase, 128 bits", "WIDE_COS_ERROR |cos|"},
    {"cos: accurate level 2, 256 bits", "COS_ERROR ulps"},
    {"cos: accurate level 3, 512 bits", "COS_ERROR ulps"},
    {"cos: accurate level 4, 1152 bits", "COS_ERROR ulps"},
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
                std::printf("  %-36s %-52s not measured\n", BOUND_NAMES[b].step,
                            BOUND_NAMES[b].bound);
                held = held && !every_bound;
                continue;
            }
            const bool over = !(w.fraction <= 1.0);
            held = held && !over;
            std::printf("  %-36s %-52s %8.4f  (2^%.2f of 2^%.2f, %" PRIu64 " cases; worst %s)%s\n",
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
        record(tally, s.near_one ? POW_EXPONENT_NEAR_ONE : POW_EXPONENT, relative_error(b_, a_),
               s.t_bound, where);
        // exp of the computed t against the computed value, 2^k (hi + lo).
        mpfr_exp(c_, b_, MPFR_RNDN);
        value_of(d_, s.exp, s.k);
        record(tally, POW_EXP, relative_error(d_, c_), s.exp_bound, where);
        // |x|^y itself against the value, in units of 2^k.
        mpfr_exp(c_, a_, MPFR_RNDN);
        mpfr_sub(e_, d_, c_, MPFR_RNDN);
        mpfr_abs(e_, e_, MPFR_RNDN);
        mpfr_mul_2si(e_, e_, -s.k, MPFR_RNDN);
        record(tally, POW_FAST, mpfr_get_d(e_, MPFR_RNDU), s.bound, where);
    }

    // The accurate path's first phase for pow(x, y), relative to the bound its rounding test
    // uses.
    void measure_pow_first_phase(double x, double y, const CaseName& where, Tally& tally) {
        correctly_rounded_probes::WideValue first{};
        if (!correctly_rounded_probes::pow_accurate_wide(x, y, first)) {
            return;
        }
        widen();
        mpfr_set_prec(level_, LEVEL_PRECISION);
        exact_pow(x, y);
        wide_to(d_, first.value);
        record(tally, POW_FIRST_PHASE, relative_error(d_, level_), first.beta, where);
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
                   ulps_from(level), static_cast<double>(level.bound), where);
        }
    }

    // The fast path's steps for cos(x).
    void measure_cos_fast(double x, const CaseName& where, Tally& tally) {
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
            const unsigned long n_mod = mpz_fdiv_ui(z_, 1024);
            mpfr_mul(r_, r_, step_, MPFR_RNDN);
            mpfr_d_sub(r_, ax, r_, MPFR_RNDN);  // the exact r
            mpfr_sub(r_, r_, a_, MPFR_RNDN);
            const double error = n_mod == static_cast<unsigned long>(s.k)
                                     ? std::fabs(mpfr_get_d(r_, MPFR_RNDA))
                                     : HUGE_VAL;
            const Bound b = s.reduction == CosReduction::below_one    ? COS_SHORT_REDUCTION
                            : s.reduction == CosReduction::cody_waite ? COS_CODY_WAITE
                            : s.reduction == CosReduction::cody_waite_four_parts
                                ? COS_CODY_WAITE_FOUR_PARTS
                                : COS_PAYNE_HANEK;
            record(tally, b, error, s.r_error, where);
        }
        // cos(k pi/512 + r) for the computed r, against the computed value.
        mpfr_const_pi(b_, MPFR_RNDN);
        mpfr_mul_ui(b_, b_, static_cast<unsigned long>(s.k), MPFR_RNDN);
        mpfr_div_2ui(b_, b_, 9, MPFR_RNDN);
        mpfr_add(b_, b_, a_, MPFR_RNDN);
        mpfr_cos(c_, b_, MPFR_RNDN);
        mpfr_set_d(d_, s.value.hi, MPFR_RNDN);
        mpfr_add_d(d_, d_, s.value.lo, MPFR_RNDN);
        record(tally,
               s.reduction == CosReduction::below_one ? COS_SHORT_EVALUATION : COS_EVALUATION,
               relative_error(d_, c_), s.value_bound, where);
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
        record(tally, COS_FIRST_PHASE, relative_error(d_, level_), first.beta, where);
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
                   ulps_from(level), static_cast<double>(level.bound), where);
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
        const double fraction = bound > 0 ? error / bound : HUGE_VAL;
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
