// What needs MPFR beside the sweep. Every constant and every row of the correctly rounded
// functions' generated tables, the fast paths' and the accurate paths' first phase's: each split
// constant, pair, wide or fixed-point number and row must lie within the error that the header
// states for it (the *_ERROR constants, which the proofs in pow.cpp and cos.cpp take as given),
// each high part must have the bits its products need, each coefficient of the fast paths must be
// the double nearest its exact value, and the words of 2/pi (in both layouts), pi/2 and log 2
// must be their exact binary fractions, truncated. A wrong digit anywhere in the header fails
// here, without waiting for CI to generate the header again. Then the rows of the test table that
// only the accurate path's second level or beyond can decide, against MPFR at 1000 bits, and cos
// on the published hardest-to-round arguments, read from tests/data/cos_worst_cases.txt.
#include <gmp.h>
#include <gtest/gtest.h>
#include <mpfr.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "alternate_forms_analysis/correctly_rounded.hpp"
#include "correctly_rounded/probes.hpp"
#include "correctly_rounded/cos_tables.hpp"
#include "correctly_rounded/pow_tables.hpp"
#include "correctly_rounded_cases.hpp"
#include "support/doubles.hpp"

namespace {

using namespace correctly_rounded_tables;

constexpr mpfr_prec_t PRECISION = 400;

// An MPFR number that frees itself.
class Real {
   public:
    explicit Real(mpfr_prec_t precision = PRECISION) { mpfr_init2(v_, precision); }
    ~Real() { mpfr_clear(v_); }
    Real(const Real&) = delete;
    Real& operator=(const Real&) = delete;
    mpfr_ptr get() { return v_; }

   private:
    mpfr_t v_;
};

// |exact - (hi + lo)|, divided by |exact| when relative is set, as a double rounded up.
double error_of(mpfr_ptr exact, double hi, double lo, bool relative) {
    Real d;
    mpfr_sub_d(d.get(), exact, hi, MPFR_RNDN);
    mpfr_sub_d(d.get(), d.get(), lo, MPFR_RNDN);
    mpfr_abs(d.get(), d.get(), MPFR_RNDN);
    if (relative) {
        mpfr_div(d.get(), d.get(), exact, MPFR_RNDN);
        mpfr_abs(d.get(), d.get(), MPFR_RNDN);
    }
    return mpfr_get_d(d.get(), MPFR_RNDU);
}

// The number of significant bits of a finite double.
int significant_bits(double x) {
    if (x == 0) {
        return 0;
    }
    int exponent = 0;
    double m = std::fabs(std::frexp(x, &exponent));  // in [1/2, 1)
    int bits = 0;
    while (m != 0) {
        m = m * 2 - std::floor(m * 2);
        ++bits;
    }
    return bits;
}

// The double nearest exact, and whether d is it.
bool is_nearest(double d, mpfr_ptr exact) { return d == mpfr_get_d(exact, MPFR_RNDN); }

TEST(CorrectlyRoundedTables, SplitConstantsAreWithinTheirStatedErrors) {
    Real ln2;
    mpfr_const_log2(ln2.get(), MPFR_RNDN);
    EXPECT_LE(significant_bits(LN2_HI), 42);
    EXPECT_LE(error_of(ln2.get(), LN2_HI, LN2_LO, false), LN2_ERROR);

    Real step;
    mpfr_div_ui(step.get(), ln2.get(), 256, MPFR_RNDN);
    EXPECT_LE(significant_bits(LN2_OVER_256_1), 34);
    EXPECT_LE(error_of(step.get(), LN2_OVER_256_1, LN2_OVER_256_2, false), LN2_OVER_256_ERROR);
    Real v;
    mpfr_ui_div(v.get(), 256, ln2.get(), MPFR_RNDN);
    EXPECT_TRUE(is_nearest(TWO_FIFTY_SIX_OVER_LN2, v.get()));

    Real pi;
    mpfr_const_pi(pi.get(), MPFR_RNDN);
    mpfr_ui_div(v.get(), 512, pi.get(), MPFR_RNDN);
    EXPECT_TRUE(is_nearest(FIVE_TWELVE_OVER_PI, v.get()));
    mpfr_div_ui(step.get(), pi.get(), 512, MPFR_RNDN);
    for (const double part : {PI_OVER_512_1, PI_OVER_512_2, PI_OVER_512_3}) {
        EXPECT_LE(significant_bits(part), 29) << hex(part);
    }
    EXPECT_LE(error_of(step.get(), PI_OVER_512_1, PI_OVER_512_TAIL, false),
              PI_OVER_512_TWO_PARTS_ERROR);
    // The parts are the leading bits of pi/512 in turn: each of them and what is left after it.
    mpfr_sub_d(v.get(), step.get(), PI_OVER_512_1, MPFR_RNDN);
    mpfr_sub_d(v.get(), v.get(), PI_OVER_512_2, MPFR_RNDN);
    EXPECT_LE(error_of(v.get(), PI_OVER_512_REST, 0.0, false), PI_OVER_512_THREE_PARTS_ERROR);
    EXPECT_LE(error_of(v.get(), PI_OVER_512_3, PI_OVER_512_4, false), PI_OVER_512_FOUR_PARTS_ERROR);
    EXPECT_LE(error_of(step.get(), PI_OVER_512_HI, PI_OVER_512_LO, true), PI_OVER_512_PAIR_ERROR);
}

TEST(CorrectlyRoundedTables, SeriesCoefficientsAreTheNearestDoubles) {
    Real exact;
    const double log1p[] = {LOG1P_C3, LOG1P_C4, LOG1P_C5, LOG1P_C6, LOG1P_C7, LOG1P_C8};
    for (unsigned n = 3; n <= 8; ++n) {
        SCOPED_TRACE(n);
        mpfr_set_si(exact.get(), n % 2 == 1 ? 1 : -1, MPFR_RNDN);
        mpfr_div_ui(exact.get(), exact.get(), n, MPFR_RNDN);
        EXPECT_TRUE(is_nearest(log1p[n - 3], exact.get()));
    }
    const double exp[] = {EXP_C3, EXP_C4, EXP_C5, EXP_C6};
    const double sin_cos[] = {SIN_COS_C3, SIN_COS_C4, SIN_COS_C5, SIN_COS_C6, SIN_COS_C7};
    for (unsigned n = 3; n <= 7; ++n) {
        SCOPED_TRACE(n);
        mpfr_fac_ui(exact.get(), n, MPFR_RNDN);
        mpfr_ui_div(exact.get(), 1, exact.get(), MPFR_RNDN);
        if (n <= 6) {
            EXPECT_TRUE(is_nearest(exp[n - 3], exact.get()));
        }
        if ((n / 2) % 2 == 1) {
            mpfr_neg(exact.get(), exact.get(), MPFR_RNDN);
        }
        EXPECT_TRUE(is_nearest(sin_cos[n - 3], exact.get()));
    }
}

TEST(CorrectlyRoundedTables, LogRowsAreWithinTheirStatedErrors) {
    Real c;
    Real exact;
    Real z;
    for (std::size_t i = 0; i < LOG_TABLE.size(); ++i) {
        SCOPED_TRACE("row " + std::to_string(i));
        const LogRow& row = LOG_TABLE[i];
        // The row's centre c and half-width: 1 + j/256 above row 128, 1 - j/512 below it.
        const int j = static_cast<int>(i) - 128;
        const double half = j >= 0 ? 0x1p-9 : 0x1p-10;
        mpfr_set_si(c.get(), j, MPFR_RNDN);
        mpfr_div_ui(c.get(), c.get(), j >= 0 ? 256 : 512, MPFR_RNDN);
        mpfr_add_ui(c.get(), c.get(), 1, MPFR_RNDN);
        EXPECT_LE(significant_bits(row.r), 24);
        if (i == 128) {
            EXPECT_EQ(row.r, 1.0);
            EXPECT_EQ(row.minus_log_hi, 0.0);
            EXPECT_EQ(row.minus_log_lo, 0.0);
        } else {
            mpfr_set_d(exact.get(), row.r, MPFR_RNDN);
            mpfr_log(exact.get(), exact.get(), MPFR_RNDN);
            mpfr_neg(exact.get(), exact.get(), MPFR_RNDN);
            EXPECT_LE(error_of(exact.get(), row.minus_log_hi, row.minus_log_lo, true),
                      LOG_TABLE_ERROR);
        }
        // |m r - 1| over the row's interval is largest at one of its ends.
        for (const double side : {-half, half}) {
            mpfr_add_d(z.get(), c.get(), side, MPFR_RNDN);
            mpfr_mul_d(z.get(), z.get(), row.r, MPFR_RNDN);
            mpfr_sub_ui(z.get(), z.get(), 1, MPFR_RNDN);
            EXPECT_LE(std::fabs(mpfr_get_d(z.get(), MPFR_RNDA)), LOG_TABLE_Z_BOUND);
        }
    }
}

TEST(CorrectlyRoundedTables, PowersOfTwoAreWithinTheirStatedError) {
    Real exact;
    for (std::size_t j = 0; j < EXP2_TABLE.size(); ++j) {
        SCOPED_TRACE("row " + std::to_string(j));
        mpfr_set_ui(exact.get(), static_cast<unsigned long>(j), MPFR_RNDN);
        mpfr_div_ui(exact.get(), exact.get(), 256, MPFR_RNDN);
        mpfr_exp2(exact.get(), exact.get(), MPFR_RNDN);
        EXPECT_LE(significant_bits(EXP2_TABLE[j].hi), 26);
        EXPECT_LE(error_of(exact.get(), EXP2_TABLE[j].hi, EXP2_TABLE[j].lo, true),
                  EXP2_TABLE_ERROR);
    }
}

TEST(CorrectlyRoundedTables, SinesAndCosinesAreWithinTheirStatedError) {
    Real angle;
    Real sine;
    Real cosine;
    for (std::size_t j = 0; j < SIN_COS_TABLE.size(); ++j) {
        SCOPED_TRACE("row " + std::to_string(j));
        const SinCosRow& row = SIN_COS_TABLE[j];
        EXPECT_LE(significant_bits(row.sin_hi), 26);
        EXPECT_LE(significant_bits(row.cos_hi), 26);
        // The evaluation takes row 256 - j's cosine and sine for row j's sine and cosine.
        const SinCosRow& crossed = SIN_COS_TABLE[SIN_COS_TABLE.size() - 1 - j];
        EXPECT_EQ(Bitwise{row.sin_hi}, Bitwise{crossed.cos_hi});
        EXPECT_EQ(Bitwise{row.sin_lo}, Bitwise{crossed.cos_lo});
        EXPECT_EQ(Bitwise{row.cos_hi}, Bitwise{crossed.sin_hi});
        EXPECT_EQ(Bitwise{row.cos_lo}, Bitwise{crossed.sin_lo});
        if (j == 0 || j == SIN_COS_TABLE.size() - 1) {
            EXPECT_EQ(row.sin_hi, j == 0 ? 0.0 : 1.0);
            EXPECT_EQ(row.sin_lo, 0.0);
            EXPECT_EQ(row.cos_hi, j == 0 ? 1.0 : 0.0);
            EXPECT_EQ(row.cos_lo, 0.0);
            continue;
        }
        mpfr_const_pi(angle.get(), MPFR_RNDN);
        mpfr_mul_ui(angle.get(), angle.get(), static_cast<unsigned long>(j), MPFR_RNDN);
        mpfr_div_ui(angle.get(), angle.get(), 512, MPFR_RNDN);
        mpfr_sin_cos(sine.get(), cosine.get(), angle.get(), MPFR_RNDN);
        EXPECT_LE(error_of(sine.get(), row.sin_hi, row.sin_lo, true), SIN_COS_TABLE_ERROR);
        EXPECT_LE(error_of(cosine.get(), row.cos_hi, row.cos_lo, true), SIN_COS_TABLE_ERROR);
    }
}

// The first phase's constants, exactly: a WideConstant is (hi 2^64 + lo) 2^(exponent - 127),
// negated if negative, and a Fixed128Constant (hi 2^64 + lo) 2^-127. Built 32 bits at a time, so
// that an unsigned long of 32 bits serves too.
void set_128(mpfr_ptr v, std::uint64_t hi, std::uint64_t lo) {
    mpfr_set_ui(v, 0, MPFR_RNDN);
    for (const std::uint64_t part : {hi >> 32, hi & 0xFFFFFFFF, lo >> 32, lo & 0xFFFFFFFF}) {
        mpfr_mul_2ui(v, v, 32, MPFR_RNDN);
        mpfr_add_ui(v, v, static_cast<unsigned long>(part), MPFR_RNDN);
    }
}

void set_wide(mpfr_ptr v, const WideConstant& c) {
    set_128(v, c.hi, c.lo);
    mpfr_mul_2si(v, v, c.exponent - 127, MPFR_RNDN);
    if (c.negative) {
        mpfr_neg(v, v, MPFR_RNDN);
    }
}

void set_fixed(mpfr_ptr v, const Fixed128Constant& c) {
    set_128(v, c.hi, c.lo);
    mpfr_div_2ui(v, v, 127, MPFR_RNDN);
}

// |held - exact|, divided by |exact| when relative is set, as a double rounded up.
double error_against(mpfr_ptr held, mpfr_ptr exact, bool relative) {
    Real d;
    mpfr_sub(d.get(), held, exact, MPFR_RNDN);
    mpfr_abs(d.get(), d.get(), MPFR_RNDN);
    if (relative) {
        mpfr_div(d.get(), d.get(), exact, MPFR_RNDN);
        mpfr_abs(d.get(), d.get(), MPFR_RNDN);
    }
    return mpfr_get_d(d.get(), MPFR_RNDU);
}

// A wide constant must be in the form the 128-bit layer takes (the top bit of hi set, or zero with
// hi = lo = 0) and within `stated` of exact, relative; a zero exact value must be held as zero.
void expect_wide_within(const WideConstant& c, mpfr_ptr exact, double stated) {
    if (mpfr_zero_p(exact) != 0) {
        EXPECT_EQ(c.hi | c.lo, 0u);
        return;
    }
    EXPECT_NE(c.hi >> 63, 0u) << "not normalized";
    Real held;
    set_wide(held.get(), c);
    const double error = error_against(held.get(), exact, true);
    EXPECT_LE(error, stated) << "relative error " << hex(error) << ", stated " << hex(stated);
}

void expect_fixed_within(const Fixed128Constant& c, mpfr_ptr exact, double stated) {
    Real held;
    set_fixed(held.get(), c);
    const double error = error_against(held.get(), exact, false);
    EXPECT_LE(error, stated) << "error " << hex(error) << ", stated " << hex(stated);
}

TEST(CorrectlyRoundedFirstPhaseTables, ConstantsAreWithinTheirStatedErrors) {
    Real ln2;
    mpfr_const_log2(ln2.get(), MPFR_RNDN);
    expect_wide_within(LN2_WIDE, ln2.get(), LN2_WIDE_ERROR);
    Real v;
    mpfr_div_ui(v.get(), ln2.get(), 4096, MPFR_RNDN);
    expect_wide_within(LN2_OVER_4096_WIDE, v.get(), LN2_OVER_4096_WIDE_ERROR);
    mpfr_ui_div(v.get(), 4096, ln2.get(), MPFR_RNDN);
    EXPECT_TRUE(is_nearest(FOUR_THOUSAND_NINETY_SIX_OVER_LN2, v.get()));
    mpfr_const_pi(v.get(), MPFR_RNDN);
    mpfr_div_ui(v.get(), v.get(), 512, MPFR_RNDN);
    expect_wide_within(PI_OVER_512_WIDE, v.get(), PI_OVER_512_WIDE_ERROR);
}

TEST(CorrectlyRoundedFirstPhaseTables, LogRowsAreWithinTheirStatedErrors) {
    Real exact;
    for (std::size_t i = 0; i < LOG_WIDE.size(); ++i) {
        SCOPED_TRACE("LOG_WIDE row " + std::to_string(i));
        // -log r for the fast table's r, exactly that double (row 128: r = 1, -log r = 0).
        mpfr_set_d(exact.get(), LOG_TABLE[i].r, MPFR_RNDN);
        mpfr_log(exact.get(), exact.get(), MPFR_RNDN);
        mpfr_neg(exact.get(), exact.get(), MPFR_RNDN);
        expect_wide_within(LOG_WIDE[i], exact.get(), LOG_WIDE_ERROR);
        // The row's share of log x, -log r against log m, is largest at the end of its interval
        // nearest 1, m = 1 + (j - 1/2)/256 above row 128 and 1 - (j - 1/2)/512 below, where it
        // is positive and at most LOG_WIDE_FIRST_RATIO_BOUND.
        if (i != 128) {
            const long j = static_cast<long>(i) - 128;
            Real m;
            mpfr_set_si(m.get(), 2 * j + (j > 0 ? -1 : 1), MPFR_RNDN);
            mpfr_div_2ui(m.get(), m.get(), j > 0 ? 9 : 10, MPFR_RNDN);
            mpfr_add_ui(m.get(), m.get(), 1, MPFR_RNDN);
            mpfr_log(m.get(), m.get(), MPFR_RNDN);
            mpfr_div(m.get(), exact.get(), m.get(), MPFR_RNDN);
            EXPECT_GT(mpfr_get_d(m.get(), MPFR_RNDN), 0.0);
            EXPECT_LE(mpfr_get_d(m.get(), MPFR_RNDU), LOG_WIDE_FIRST_RATIO_BOUND);
        }
    }
    Real c;
    Real z;
    for (std::size_t i = 0; i < LOG_SECOND.size(); ++i) {
        SCOPED_TRACE("LOG_SECOND row " + std::to_string(i));
        const LogSecondRow& row = LOG_SECOND[i];
        // R2 = round(2^40/c) with c = 1 + j 2^-16 = d 2^-16, d = 2^16 + j: round(2^56/d), which is
        // floor((2^57 + d)/(2d)) in integers (no ties: 2^57/d is an odd integer for no such d).
        const std::int64_t j = static_cast<std::int64_t>(i) - 128;
        const auto d = static_cast<std::uint64_t>(65536 + j);
        EXPECT_EQ(row.R2, ((std::uint64_t{1} << 57) + d) / (2 * d));
        // -log(r2) for r2 = R2 2^-40, exactly that number (row 128: r2 = 1, -log r2 = 0); pow.cpp's
        // z2 2^117 = MR R2 - 2^117 takes r2 at that scale.
        mpfr_set_d(exact.get(), static_cast<double>(row.R2), MPFR_RNDN);  // R2 < 2^53: exact
        mpfr_div_2ui(exact.get(), exact.get(), 40, MPFR_RNDN);
        mpfr_log(exact.get(), exact.get(), MPFR_RNDN);
        mpfr_neg(exact.get(), exact.get(), MPFR_RNDN);
        expect_wide_within(row.minus_log, exact.get(), LOG_SECOND_ERROR);
        // Over the row's interval |1 + z - c| <= 2^-17, |(1 + z) r2 - 1| is largest at an end.
        mpfr_set_si(c.get(), static_cast<long>(j), MPFR_RNDN);
        mpfr_div_2ui(c.get(), c.get(), 16, MPFR_RNDN);
        mpfr_add_ui(c.get(), c.get(), 1, MPFR_RNDN);
        for (const double side : {-0x1p-17, 0x1p-17}) {
            mpfr_add_d(z.get(), c.get(), side, MPFR_RNDN);
            mpfr_mul_d(z.get(), z.get(), static_cast<double>(row.R2), MPFR_RNDN);
            mpfr_div_2ui(z.get(), z.get(), 40, MPFR_RNDN);
            mpfr_sub_ui(z.get(), z.get(), 1, MPFR_RNDN);
            EXPECT_LE(std::fabs(mpfr_get_d(z.get(), MPFR_RNDA)), LOG_SECOND_Z_BOUND);
        }
    }
}

TEST(CorrectlyRoundedFirstPhaseTables, PowersOfTwoAreWithinTheirStatedErrors) {
    Real exact;
    for (std::size_t i = 0; i < EXP_FIRST.size(); ++i) {
        SCOPED_TRACE("row " + std::to_string(i));
        mpfr_set_ui(exact.get(), static_cast<unsigned long>(i), MPFR_RNDN);
        mpfr_div_ui(exact.get(), exact.get(), 64, MPFR_RNDN);
        mpfr_exp2(exact.get(), exact.get(), MPFR_RNDN);
        expect_fixed_within(EXP_FIRST[i], exact.get(), EXP_FIRST_ERROR);
    }
    for (std::size_t i = 0; i < EXP_SECOND.size(); ++i) {
        SCOPED_TRACE("row " + std::to_string(i));
        mpfr_set_ui(exact.get(), static_cast<unsigned long>(i), MPFR_RNDN);
        mpfr_div_ui(exact.get(), exact.get(), 4096, MPFR_RNDN);
        mpfr_exp2(exact.get(), exact.get(), MPFR_RNDN);
        expect_fixed_within(EXP_SECOND[i], exact.get(), EXP_SECOND_ERROR);
    }
}

TEST(CorrectlyRoundedFirstPhaseTables, SinesAndCosinesAreWithinTheirStatedError) {
    Real angle;
    Real sine;
    Real cosine;
    for (std::size_t j = 0; j < SIN_COS_WIDE.size(); ++j) {
        SCOPED_TRACE("row " + std::to_string(j));
        mpfr_const_pi(angle.get(), MPFR_RNDN);
        mpfr_mul_ui(angle.get(), angle.get(), static_cast<unsigned long>(j), MPFR_RNDN);
        mpfr_div_ui(angle.get(), angle.get(), 512, MPFR_RNDN);
        mpfr_sin_cos(sine.get(), cosine.get(), angle.get(), MPFR_RNDN);
        expect_wide_within(SIN_COS_WIDE[j].sin, sine.get(), SIN_COS_WIDE_ERROR);
        expect_wide_within(SIN_COS_WIDE[j].cos, cosine.get(), SIN_COS_WIDE_ERROR);
    }
}

TEST(CorrectlyRoundedFirstPhaseTables, SeriesCoefficientsAreWithinTheirStatedErrors) {
    Real exact;
    for (std::size_t n = 0; n < LOG1P_FIXED.size(); ++n) {
        SCOPED_TRACE("LOG1P_FIXED row " + std::to_string(n));
        mpfr_set_ui(exact.get(), 1, MPFR_RNDN);
        mpfr_div_ui(exact.get(), exact.get(), static_cast<unsigned long>(n + 1), MPFR_RNDN);
        expect_fixed_within(LOG1P_FIXED[n], exact.get(), LOG1P_FIXED_ERROR);
    }
    for (std::size_t n = 0; n < EXP_FIXED.size(); ++n) {
        SCOPED_TRACE("EXP_FIXED row " + std::to_string(n));
        mpfr_fac_ui(exact.get(), static_cast<unsigned long>(n), MPFR_RNDN);
        mpfr_ui_div(exact.get(), 1, exact.get(), MPFR_RNDN);
        expect_fixed_within(EXP_FIXED[n], exact.get(), EXP_FIXED_ERROR);
    }
    for (std::size_t n = 0; n < COS_FIXED.size(); ++n) {
        SCOPED_TRACE("COS_FIXED row " + std::to_string(n));
        mpfr_fac_ui(exact.get(), static_cast<unsigned long>(2 * n), MPFR_RNDN);
        mpfr_ui_div(exact.get(), 1, exact.get(), MPFR_RNDN);
        expect_fixed_within(COS_FIXED[n], exact.get(), COS_FIXED_ERROR);
    }
    for (std::size_t n = 0; n < SIN_FIXED.size(); ++n) {
        SCOPED_TRACE("SIN_FIXED row " + std::to_string(n));
        mpfr_fac_ui(exact.get(), static_cast<unsigned long>(2 * n + 1), MPFR_RNDN);
        mpfr_ui_div(exact.get(), 1, exact.get(), MPFR_RNDN);
        expect_fixed_within(SIN_FIXED[n], exact.get(), SIN_FIXED_ERROR);
    }
}

// The header promises every first-phase constant to 128 bits, rounded to nearest, and pow.cpp's
// and cos.cpp's derivations count each at 2^-128: the measured errors must keep that promise.
TEST(CorrectlyRoundedFirstPhaseTables, StatedErrorsAreWithinHalfTheLastBit) {
    const struct {
        const char* name;
        double error;
    } stated[] = {
        {"LN2_WIDE_ERROR", LN2_WIDE_ERROR},
        {"LN2_OVER_4096_WIDE_ERROR", LN2_OVER_4096_WIDE_ERROR},
        {"PI_OVER_512_WIDE_ERROR", PI_OVER_512_WIDE_ERROR},
        {"LOG_WIDE_ERROR", LOG_WIDE_ERROR},
        {"LOG_SECOND_ERROR", LOG_SECOND_ERROR},
        {"EXP_FIRST_ERROR", EXP_FIRST_ERROR},
        {"EXP_SECOND_ERROR", EXP_SECOND_ERROR},
        {"SIN_COS_WIDE_ERROR", SIN_COS_WIDE_ERROR},
        {"LOG1P_FIXED_ERROR", LOG1P_FIXED_ERROR},
        {"EXP_FIXED_ERROR", EXP_FIXED_ERROR},
        {"COS_FIXED_ERROR", COS_FIXED_ERROR},
        {"SIN_FIXED_ERROR", SIN_FIXED_ERROR},
    };
    for (const auto& s : stated) {
        SCOPED_TRACE(s.name);
        EXPECT_LE(s.error, 0x1p-128) << hex(s.error);
    }
}

// After zero_words words of zeros, the table's words must be the binary fraction of value,
// truncated, most significant first, in words of the table's width (32 or 64 bits).
template <typename Table>
void expect_fraction_words(mpfr_ptr value, const Table& table, std::size_t zero_words = 0) {
    constexpr unsigned long WIDTH = 8 * sizeof(typename Table::value_type);
    for (std::size_t i = 0; i < zero_words; ++i) {
        EXPECT_EQ(table[i], 0u) << "word " << i;
    }
    const std::size_t count = table.size() - zero_words;
    Real fraction(static_cast<mpfr_prec_t>(WIDTH * count + 200));
    mpfr_frac(fraction.get(), value, MPFR_RNDN);
    mpfr_mul_2ui(fraction.get(), fraction.get(), WIDTH * count, MPFR_RNDN);
    mpz_t bits;
    mpz_t part;
    mpz_init(bits);
    mpz_init(part);
    mpfr_get_z(bits, fraction.get(), MPFR_RNDZ);
    for (std::size_t i = 0; i < count; ++i) {
        // Word i holds the bits WIDTH (count - 1 - i) up of the integer, read 32 at a time, so
        // that an unsigned long of 32 bits serves too.
        std::uint64_t word = 0;
        for (unsigned long low = WIDTH; low > 0; low -= 32) {
            mpz_fdiv_q_2exp(part, bits, WIDTH * (count - 1 - i) + low - 32);
            mpz_fdiv_r_2exp(part, part, 32);
            word = (word << 32) | mpz_get_ui(part);
        }
        EXPECT_EQ(word, table[zero_words + i]) << "word " << zero_words + i;
    }
    mpz_clear(part);
    mpz_clear(bits);
}

TEST(CorrectlyRoundedTables, WordsAreTheTruncatedBinaryFractions) {
    constexpr mpfr_prec_t WIDE = 32 * 80 + 200;
    Real pi(WIDE);
    mpfr_const_pi(pi.get(), MPFR_RNDN);
    Real value(WIDE);
    mpfr_ui_div(value.get(), 2, pi.get(), MPFR_RNDN);
    expect_fraction_words(value.get(), TWO_OVER_PI_BITS);
    // Two zero words, then 2/pi's fraction from its first bit: word j holds bits 64j - 127 to
    // 64j - 64 after the point.
    expect_fraction_words(value.get(), TWO_OVER_PI_64, 2);
    mpfr_div_ui(value.get(), pi.get(), 2, MPFR_RNDN);
    expect_fraction_words(value.get(), PI_OVER_2_FRACTION_BITS);
    mpfr_const_log2(value.get(), MPFR_RNDN);
    expect_fraction_words(value.get(), LN2_FRACTION_BITS);
}

// MPFR's value of pow or cos at 1000 bits, rounded once to the nearest double: for the rows here,
// all of them results near 1 or near 0 far from the limits of the range, that is the correctly
// rounded result.
double mpfr_at_1000_bits(double x, const double* y) {
    Real a(1000);
    Real r(1000);
    mpfr_set_d(a.get(), x, MPFR_RNDN);
    if (y != nullptr) {
        Real b(1000);
        mpfr_set_d(b.get(), *y, MPFR_RNDN);
        mpfr_pow(r.get(), a.get(), b.get(), MPFR_RNDN);
    } else {
        mpfr_cos(r.get(), a.get(), MPFR_RNDN);
    }
    return mpfr_get_d(r.get(), MPFR_RNDN);
}

TEST(CorrectlyRoundedDeepRows, MatchMpfrAt1000Bits) {
    for (const PowCase& c : kPowCases) {
        if (c.level >= 2) {
            SCOPED_TRACE(c.why);
            EXPECT_EQ(Bitwise{correctly_rounded_pow(c.x, c.y)},
                      Bitwise{mpfr_at_1000_bits(c.x, &c.y)});
        }
    }
    for (const CosCase& c : kCosCases) {
        if (c.level >= 2) {
            SCOPED_TRACE(c.why);
            EXPECT_EQ(Bitwise{correctly_rounded_cos(c.x)},
                      Bitwise{mpfr_at_1000_bits(c.x, nullptr)});
        }
    }
}

// The published hardest-to-round cosines (V. Lefevre's search, in tests/data/cos_worst_cases.txt:
// a C99 hex double a line, after comment lines that start with #). Not all of them are hard for
// rounding to nearest: counted with mpmath at 1400 bits, 19,159 of the 39,838 cosines lie within
// 2^-44 of their last place from a midpoint between two doubles (43 to 58 equal bits after the
// rounding bit), 20,267 as near a double, which only the directed roundings find hard, and 412
// large arguments near neither. Near a midpoint a bound set too small or a level that decides
// too early rounds the wrong way: correctly_rounded_cos, the fast path where it decides and the
// accurate path alone must each give MPFR's correctly rounded result. The number of arguments
// each level of the accurate path decides, and of those the fast path declines, is printed for
// the record.
#ifndef COS_WORST_CASES_FILE
#error "tests/CMakeLists.txt passes the path of tests/data/cos_worst_cases.txt"
#endif

// The file's arguments, in order; false with the reason where the file cannot be read or a line
// is not one finite double.
bool read_arguments(const char* path, std::vector<double>& arguments, std::string& reason) {
    std::ifstream in(path);
    if (!in) {
        reason = std::string("cannot open ") + path;
        return false;
    }
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        if (line.empty() || line[0] == '#') {
            continue;
        }
        char* end = nullptr;
        const double x = std::strtod(line.c_str(), &end);
        if (end == line.c_str() || *end != '\0' || !std::isfinite(x)) {
            reason = std::string(path) + ":" + std::to_string(number) + ": not a double: " + line;
            return false;
        }
        arguments.push_back(x);
    }
    if (in.bad()) {
        reason = std::string("cannot read ") + path;
        return false;
    }
    return true;
}

// RN(cos x) by MPFR: its cos rounds correctly to the 53 bits of the result, and |cos x| > 2^-61
// for every double x lies far above the subnormals, so that this is the double nearest cos x.
double mpfr_cos_nearest(double x) {
    Real a(53);
    Real r(53);
    mpfr_set_d(a.get(), x, MPFR_RNDN);
    mpfr_cos(r.get(), a.get(), MPFR_RNDN);
    return mpfr_get_d(r.get(), MPFR_RNDN);
}

// How many bits after the rounding bit of cos x (the bit below the double's last place) equal
// each other and differ from it, which is how near a midpoint cos x lies: with |cos x| = 2^E t,
// t in [1/2, 1), and f the fraction of t 2^53, those are the leading zeros of |2f - 1| (0 where
// f < 1/4 or f >= 3/4, near a double rather than a midpoint).
long bits_after_rounding_bit(double x) {
    Real a(53);
    Real y(300);
    mpfr_set_d(a.get(), x, MPFR_RNDN);
    mpfr_cos(y.get(), a.get(), MPFR_RNDN);
    mpfr_abs(y.get(), y.get(), MPFR_RNDN);
    mpfr_mul_2si(y.get(), y.get(), 53 - mpfr_get_exp(y.get()), MPFR_RNDN);
    mpfr_frac(y.get(), y.get(), MPFR_RNDN);
    mpfr_mul_2ui(y.get(), y.get(), 1, MPFR_RNDN);
    mpfr_sub_ui(y.get(), y.get(), 1, MPFR_RNDN);
    return mpfr_zero_p(y.get()) != 0 ? 300 : -static_cast<long>(mpfr_get_exp(y.get()));
}

TEST(CorrectlyRoundedWorstCases, CosOfEveryPublishedHardCaseIsMpfrs) {
    std::vector<double> arguments;
    std::string reason;
    ASSERT_TRUE(read_arguments(COS_WORST_CASES_FILE, arguments, reason)) << reason;
    // The file as published holds 39,838 arguments: fewer means a copy cut short.
    ASSERT_GE(arguments.size(), 39838u);

    constexpr int LEVELS = 6;  // 0 to 5, as correctly_rounded_probes::Accurate counts them
    long at_level[LEVELS] = {};
    long near_midpoint_at_level[LEVELS] = {};
    long declined_at_level[LEVELS] = {};
    long longest_run = 0;
    int failures = 0;
    const auto fail = [&](const char* what, double x, double got, double expected) {
        if (++failures <= 20) {
            ADD_FAILURE() << what << "(" << hex(x) << ") = " << Bitwise{got} << ", MPFR's "
                          << Bitwise{expected};
        }
    };
    for (const double x : arguments) {
        const double expected = mpfr_cos_nearest(x);
        double result = correctly_rounded_cos(x);
        if (!same_double(result, expected)) {
            fail("correctly_rounded_cos", x, result, expected);
        }
        result = correctly_rounded_cos(-x);
        if (!same_double(result, expected)) {
            fail("correctly_rounded_cos", -x, result, expected);
        }
        const bool decided = correctly_rounded_paths::cos_fast(x, result);
        if (decided && !same_double(result, expected)) {
            fail("cos_fast", x, result, expected);
        }
        result = correctly_rounded_paths::cos_accurate(x);
        if (!same_double(result, expected)) {
            fail("cos_accurate", x, result, expected);
        }
        const int level = correctly_rounded_probes::cos_accurate_traced(x).level;
        ASSERT_TRUE(level >= 0 && level < LEVELS) << hex(x) << ": level " << level;
        ++at_level[level];
        declined_at_level[level] += decided ? 0 : 1;
        const long run = bits_after_rounding_bit(x);
        longest_run = std::max(longest_run, run);
        near_midpoint_at_level[level] += run >= 43 ? 1 : 0;
    }
    EXPECT_EQ(failures, 0) << "wrong results (the first 20 are shown above)";
    long near_midpoint = 0;
    long declined = 0;
    for (int level = 0; level < LEVELS; ++level) {
        near_midpoint += near_midpoint_at_level[level];
        declined += declined_at_level[level];
    }
    // Fewer would mean the file no longer holds the hard cases for rounding to nearest.
    EXPECT_GE(near_midpoint, 19159);

    std::printf("cos on %lu published hard cases, %ld of them within 2^-44 of a last place from a "
                "midpoint (up to %ld equal bits after the rounding bit):\n",
                static_cast<unsigned long>(arguments.size()), near_midpoint, longest_run);
    for (int level = 0; level < LEVELS; ++level) {
        std::printf("  level %d of the accurate path decides %ld (%ld near a midpoint); the fast "
                    "path declines %ld of them\n",
                    level, at_level[level], near_midpoint_at_level[level],
                    declined_at_level[level]);
        const std::string name = "level" + std::to_string(level);
        RecordProperty(name, std::to_string(at_level[level]));
        RecordProperty(name + "_near_midpoint", std::to_string(near_midpoint_at_level[level]));
        RecordProperty(name + "_fast_declined", std::to_string(declined_at_level[level]));
    }
    std::printf("  the fast path declines %ld in all\n", declined);
    RecordProperty("near_midpoint", std::to_string(near_midpoint));
    RecordProperty("fast_declined", std::to_string(declined));
}

}  // namespace
