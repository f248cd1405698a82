// What needs MPFR beside the sweep. Every constant and every row of the correctly rounded
// functions' generated tables: each split constant, pair and row must lie within the error that
// the header states for it (the *_ERROR constants, which the proofs in pow.cpp and cos.cpp check
// against what they assume), each high part must have the bits its products need, each
// coefficient must be the double nearest its exact value, and the words of 2/pi, pi/2 and log 2
// must be their exact binary fractions, truncated. A wrong digit anywhere in the header fails
// here, without waiting for CI to generate the header again. And the rows of the test table that
// only the accurate path's second level or beyond can decide, against MPFR at 1000 bits.
#include <gmp.h>
#include <gtest/gtest.h>
#include <mpfr.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "correctly_rounded.hpp"
#include "correctly_rounded/tables.hpp"
#include "correctly_rounded_cases.hpp"
#include "test_doubles.hpp"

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
        if (j == 0) {
            EXPECT_EQ(row.sin_hi, 0.0);
            EXPECT_EQ(row.sin_lo, 0.0);
            EXPECT_EQ(row.cos_hi, 1.0);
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

// The first count 32-bit words of the binary fraction of value, truncated, most significant first,
// must be the table's.
template <typename Table>
void expect_fraction_words(mpfr_ptr value, const Table& table) {
    const std::size_t count = table.size();
    Real fraction(static_cast<mpfr_prec_t>(32 * count + 200));
    mpfr_frac(fraction.get(), value, MPFR_RNDN);
    mpfr_mul_2ui(fraction.get(), fraction.get(), static_cast<unsigned long>(32 * count), MPFR_RNDN);
    mpz_t bits;
    mpz_init(bits);
    mpfr_get_z(bits, fraction.get(), MPFR_RNDZ);
    for (std::size_t i = 0; i < count; ++i) {
        // Word i holds the bits 32 (count - 1 - i) up of the integer.
        mpz_t word;
        mpz_init(word);
        mpz_fdiv_q_2exp(word, bits, static_cast<mp_bitcnt_t>(32 * (count - 1 - i)));
        mpz_fdiv_r_2exp(word, word, 32);
        EXPECT_EQ(mpz_get_ui(word), table[i]) << "word " << i;
        mpz_clear(word);
    }
    mpz_clear(bits);
}

TEST(CorrectlyRoundedTables, WordsAreTheTruncatedBinaryFractions) {
    constexpr mpfr_prec_t WIDE = 32 * 80 + 200;
    Real pi(WIDE);
    mpfr_const_pi(pi.get(), MPFR_RNDN);
    Real value(WIDE);
    mpfr_ui_div(value.get(), 2, pi.get(), MPFR_RNDN);
    expect_fraction_words(value.get(), TWO_OVER_PI_BITS);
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

}  // namespace
