// The formula model against tables of expected doubles that tools/make_model_cases.py computes
// independently, with correctly rounded pow and cos as the model's own: they hold on every
// platform.
#include "alternate_forms_analysis/formula_model.hpp"

#include <gtest/gtest.h>

#include <limits>

#include "support/doubles.hpp"

namespace {

using formula_model::fibonacci_real, formula_model::form_original, formula_model::form_phi_tenth,
    formula_model::form_phi_13_20, formula_model::form_phi_alpha, formula_model::Parameters,
    formula_model::REFERENCE;
// The reference scale parameters and the derived values, as the generated tables name them.
using formula_model::REF_OMEGA, formula_model::REF_R, formula_model::REF_K;
using formula_model::SCALE_FACTOR, formula_model::ALPHA_FIT, formula_model::ALPHA_DISTANCE_1_10,
    formula_model::ALPHA_DISTANCE_1_10_PCT, formula_model::ALPHA_DISTANCE_3_20,
    formula_model::ALPHA_DISTANCE_3_20_PCT;
using formula_model::PHI_POW_1_10, formula_model::PHI_POW_3_20, formula_model::PHI_POW_1_5,
    formula_model::PHI_POW_1_2, formula_model::PHI_POW_13_20,
    formula_model::PHI_POW_13_20_OVER_SQRT_PHI;

struct ReferenceValueCase {
    const char* name;
    double literal;
    double evaluated;
};

struct FibonacciCase {
    const char* name;
    double x;
    double expected;
};

struct FixedFormsCase {
    const char* name;
    double n, beta, base, z, n_scale;
    double original, tenth, thirteen_20ths;
};

struct FormOriginalCase {
    const char* name;
    double n, beta, base, Omega, r, k, z, n_scale;
    double expected;
};

struct FormPhiAlphaCase {
    const char* name;
    double n, beta, base, z, n_scale, alpha;
    int phi_in_sqrt;
    double expected;
};

// The tables of expected doubles, from tools/make_model_cases.py, which evaluates the same
// algorithms in the same order with doubles, every pow, cos, sqrt and log correctly rounded at two
// precisions.
#include "formula_model_cases.inc"

// A row's arguments as Parameters, each field set by its name. Without scale parameters of its
// own a row leaves Omega, r and k NaN, so that a form that read them would fail it.
template <typename Case>
Parameters by_name(const Case& c) {
    constexpr double unread = std::numeric_limits<double>::quiet_NaN();
    Parameters p{};
    p.n = c.n;
    p.beta = c.beta;
    p.base = c.base;
    p.Omega = unread;
    p.r = unread;
    p.k = unread;
    p.z = c.z;
    p.n_scale = c.n_scale;
    return p;
}

template <typename Case>
Parameters by_name(const Case& c, double Omega, double r, double k) {
    Parameters p = by_name(c);
    p.Omega = Omega;
    p.r = r;
    p.k = k;
    return p;
}

// Each derived value is the double that the generator gets by evaluating the steps of its
// expression in the order the header writes them.
TEST(ReferenceValues, AreTheGeneratorsEvaluation) {
    for (const ReferenceValueCase& c : kReferenceValueCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Bitwise{c.literal}, Bitwise{c.evaluated});
    }
}

TEST(FibonacciReal, MatchesTheIndependentEvaluation) {
    for (const FibonacciCase& c : kFibonacciCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Bitwise{fibonacci_real(c.x)}, Bitwise{c.expected});
    }
}

// The general form with the reference scale parameters and the two fixed forms share one table
// of arguments. It starts with the reference set, whose results the report prints, and a set at
// which reassociating a product, under the root or outside it, changes the result. The other
// rows cover the regions of the index and the base, each varying one outer factor as well.
// floor(x) selects the prime: -2.75 floors to -3 and reads 223, -63.5 floors to -64, wraps to
// position 36 and reads 157, and 61.25 reads position 11, 37. At -4 the Fibonacci term and at the
// odd index the negative base power make the product negative, so the floor applies. Then the
// edges: at a fractional index a negative base makes base^x NaN and the floor applies; a NaN
// factor outside the root reaches the result; indices with no table position (NaN, infinite) or
// far outside int give a NaN product that is floored, or one that overflows, and so does the
// result. Last, the prime on both sides of x = 11 and at negative integers, where F_x is positive:
// -41 is position 9, and -51, below the table's own range, wraps on to position 49.
TEST(FixedForms, MatchTheIndependentEvaluation) {
    for (const FixedFormsCase& c : kFixedFormsCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(
            Bitwise{form_original(c.n, c.beta, c.base, REF_OMEGA, REF_R, REF_K, c.z, c.n_scale)},
            Bitwise{c.original});
        EXPECT_EQ(Bitwise{form_phi_tenth(c.n, c.beta, c.base, c.z, c.n_scale)}, Bitwise{c.tenth});
        EXPECT_EQ(Bitwise{form_phi_13_20(c.n, c.beta, c.base, c.z, c.n_scale)},
                  Bitwise{c.thirteen_20ths});
        // The same through Parameters.
        EXPECT_EQ(Bitwise{form_original(by_name(c, REF_OMEGA, REF_R, REF_K))}, Bitwise{c.original});
        EXPECT_EQ(Bitwise{form_phi_tenth(by_name(c))}, Bitwise{c.tenth});
        EXPECT_EQ(Bitwise{form_phi_13_20(by_name(c))}, Bitwise{c.thirteen_20ths});
    }
}

// REFERENCE is the first row's set, whose three results the report prints as ORIGINAL, 1/10 POST
// and 13/20 POST.
TEST(FixedForms, GiveTheReportsFiguresAtReference) {
    const FixedFormsCase& c = kFixedFormsCases[0];
    ASSERT_STREQ(c.name, "reference set");
    EXPECT_EQ(REFERENCE.n, c.n);
    EXPECT_EQ(REFERENCE.beta, c.beta);
    EXPECT_EQ(REFERENCE.base, c.base);
    EXPECT_EQ(REFERENCE.z, c.z);
    EXPECT_EQ(REFERENCE.n_scale, c.n_scale);
    EXPECT_EQ(Bitwise{form_original(REFERENCE)}, Bitwise{c.original});
    EXPECT_EQ(Bitwise{form_phi_tenth(REFERENCE)}, Bitwise{c.tenth});
    EXPECT_EQ(Bitwise{form_phi_13_20(REFERENCE)}, Bitwise{c.thirteen_20ths});
}

// The general form with scale parameters other than the reference ones; pow(r, k) is not guarded.
TEST(FormOriginal, MatchesTheIndependentEvaluation) {
    for (const FormOriginalCase& c : kFormOriginalCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Bitwise{form_original(c.n, c.beta, c.base, c.Omega, c.r, c.k, c.z, c.n_scale)},
                  Bitwise{c.expected});
        EXPECT_EQ(Bitwise{form_original(by_name(c, c.Omega, c.r, c.k))}, Bitwise{c.expected});
    }
}

// The product-order set and the ordinary fractional index run with both values of the flag, the
// other rows with one; alpha is zero, negative or positive.
TEST(FormPhiAlpha, MatchesTheIndependentEvaluation) {
    for (const FormPhiAlphaCase& c : kFormPhiAlphaCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(
            Bitwise{form_phi_alpha(c.n, c.beta, c.base, c.z, c.n_scale, c.alpha, c.phi_in_sqrt)},
            Bitwise{c.expected});
        EXPECT_EQ(Bitwise{form_phi_alpha(by_name(c), c.alpha, c.phi_in_sqrt)}, Bitwise{c.expected});
    }
}

}  // namespace
