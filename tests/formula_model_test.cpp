// The formula model against tables of expected doubles that tests/make_model_table.py computes
// independently, with correctly rounded pow and cos as the model's own: they hold on every
// platform.
#include "formula_model.hpp"

#include <gtest/gtest.h>

#include <limits>

#include "test_doubles.hpp"

namespace {

constexpr double inf = std::numeric_limits<double>::infinity();
constexpr double not_a_number = std::numeric_limits<double>::quiet_NaN();

// The expected doubles in the tables of fibonacci_real and the four forms come from
// tests/make_model_table.py, which evaluates the same algorithms in the same order with doubles,
// every pow, cos and sqrt correctly rounded at two precisions.

TEST(FibonacciReal, MatchesTheIndependentEvaluation) {
    const struct {
        const char* name;
        double x;
        double expected;
    } cases[] = {
        {"zero", 0, 0.0},
        {"one", 1, 0x1p+0},
        {"two", 2, 0x1p+0},
        // Integers come out only near the Fibonacci numbers: F_10 is two units in the last place
        // above 55 and F_-2 one unit beyond -1.
        {"ten", 10, 0x1.b800000000002p+5},
        {"minus one: F_-n = (-1)^(n+1) F_n", -1, 0x1p+0},
        {"minus two", -2, -0x1.0000000000001p+0},
        // At half-integers cos of the rounded x * PI is near zero but not zero.
        {"one half", 0.5, 0x1.2342348b8d3c7p-1},
        {"reference index", 10.5, 0x1.17dce204d369ep+6},
        {"minus ten and a half", -10.5, 0x1.76accbfb34e3dp-9},
        {"fraction", 2.25, 0x1.36a1540d503f8p+0},
        {"negative fraction", -3.75, -0x1.d9230eaae4023p+0},
        {"large", 100, 0x1.333db76a7c5a7p+68},
        {"larger, past exact integers", 1000.25, 0x1.3163e59b1ac53p+693},
        // The last finite result and the first infinite one at each end. 1/phi is rounded down,
        // so pow(1/phi, x) overflows one double nearer zero than pow(phi, x) does.
        {"largest index with finite pow(phi, x)", 0x1.70bf5efcd2c35p+10, 0x1.c9f25c5bfedap+1022},
        {"next index: pow(phi, x) overflows", 0x1.70bf5efcd2c36p+10, inf},
        {"large negative", -100, -0x1.333db76a7c5c6p+68},
        {"most negative index with finite pow(1/phi, x)", -0x1.70bf5efcd2c34p+10,
         0x1.c9ba7df54d9acp+1022},
        {"next index: pow(1/phi, x) overflows", -0x1.70bf5efcd2c35p+10, inf},
        // Past the overflow of pow(1/phi, x), the infinite term takes the sign of -cos(x * PI).
        {"even negative integer beyond overflow", -1476, -inf},
        {"odd negative integer beyond overflow", -1477, inf},
        // NaN and infinite indices have no defined cosine.
        {"NaN", not_a_number, not_a_number},
        {"+inf: cos(inf) is NaN", inf, not_a_number},
        {"-inf", -inf, not_a_number},
        // b * c rounded before the subtraction: a fused multiply-add would round a - b * c once
        // and change these results, which it does at 76 of the 801 indices k/8 in [-50, 50],
        // nearly all negative.
        {"a fused multiply-add changes F_x", 0.125, 0x1.5fcc796f41078p-4},
        {"a fused multiply-add changes F_x", 2.375, 0x1.59088cf7dbfa4p+0},
        {"a fused multiply-add changes F_x", -0.125, -0x1.21af39a4cbe2dp-6},
        {"a fused multiply-add changes F_x", -19.875, -0x1.6fd2de013f438p+12},
        {"a fused multiply-add changes F_x", -49.5, -0x1.0877b7594848ap-14},
    };
    for (const auto& c : cases) {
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
    const struct {
        const char* name;
        double n, beta, base, z, n_scale;
        double original, tenth, thirteen_20ths;
    } cases[] = {
        {"reference set", 10, 0.5, 2, 0.5, 1.5, 0x1.1709b6b8962b7p+12, 0x1.0f9b4e7573d0cp+12,
         0x1.16388f398e517p+12},
        {"products reassociate differently", 13, 0.75, 1.25, 0.5, 2, 0x1.acd21b232dd4cp+10,
         0x1.a16684e639ce8p+10, 0x1.ab90ae692e291p+10},
        {"fractional index", 7, 0.3, 1.75, 0.5, 1.5, 0x1.4803daf206c32p+8, 0x1.3f4788ef135d2p+8,
         0x1.470dfd6c38d14p+8},
        {"integer index, base < 1, z 0", 12, 0, 0.5, 0, 1.5, 0x1.a573d42c5987dp+0,
         0x1.9a3a7a13a4e9cp+0, 0x1.a437ed50ae989p+0},
        {"index past the table, n_scale 0", 60, 1.25, 1.1, 0.25, 0, 0x1.ef393dd1b3168p+27,
         0x1.e208eff2e2e35p+27, 0x1.edc60b4e4c4c9p+27},
        {"negative fraction, z < 0", -3, 0.25, 1.5, -0.5, 1.5, 0x1.2f4e553976ab1p+2,
         0x1.273a78f5afc42p+2, 0x1.2e6afd075244ap+2},
        {"index below -50, n_scale < 0", -60, -3.5, 0.9, 0.5, -2.5, 0x1.9452a21a7ebcdp+4,
         0x1.898e111dd31ffp+4, 0x1.93239230cd083p+4},
        {"F < 0 at -4: floored", -4, 0, 2, 0.5, 1.5, 0x1.068988ffe4591p-24, 0x1.05d0caebb1ea3p-24,
         0x1.55250f9035de7p-24},
        {"base < 0, even index", 8, 0, -1.25, 0.5, 1.5, 0x1.0e54bf7201c0dp+7, 0x1.0721b3afa984ap+7,
         0x1.0d8a1eae80189p+7},
        {"base < 0, odd index: floored", 9, 0, -1.25, 0.5, 1.5, 0x1.068988ffe4591p-24,
         0x1.05d0caebb1ea3p-24, 0x1.55250f9035de7p-24},
        {"base < 0, fractional index: floored", 10, 0.5, -2, 0.5, 1.5, 0x1.068988ffe4591p-24,
         0x1.05d0caebb1ea3p-24, 0x1.55250f9035de7p-24},
        {"z < -1, fractional n_scale: NaN", 10, 0.5, 2, -3, 0.5, not_a_number, not_a_number,
         not_a_number},
        {"NaN index: floored", not_a_number, 0.5, 2, 0.5, 1.5, 0x1.068988ffe4591p-24,
         0x1.05d0caebb1ea3p-24, 0x1.55250f9035de7p-24},
        {"+inf index: cos(inf) is NaN, floored", inf, 0.5, 2, 0.5, 1.5, 0x1.068988ffe4591p-24,
         0x1.05d0caebb1ea3p-24, 0x1.55250f9035de7p-24},
        {"-inf index: floored", -inf, 0.5, 2, 0.5, 1.5, 0x1.068988ffe4591p-24,
         0x1.05d0caebb1ea3p-24, 0x1.55250f9035de7p-24},
        {"index 1e300: the product overflows", 1e+300, 0.5, 2, 0.5, 1.5, inf, inf, inf},
        {"index -1e300: floored", -1e+300, 0.5, 2, 0.5, 1.5, 0x1.068988ffe4591p-24,
         0x1.05d0caebb1ea3p-24, 0x1.55250f9035de7p-24},
        {"index 3e9, beyond int: the product overflows", 3000000000, 0.5, 2, 0.5, 1.5, inf, inf,
         inf},
        {"index -3e9, beyond int: floored", -3000000000, 0.5, 2, 0.5, 1.5, 0x1.068988ffe4591p-24,
         0x1.05d0caebb1ea3p-24, 0x1.55250f9035de7p-24},
        {"beta 0.75: P 31", 10, 0.75, 2, 0.5, 1.5, 0x1.43297e559e97fp+12, 0x1.3a8e426b219cp+12,
         0x1.42374407bd0f1p+12},
        {"largest x below 11: P 31", 10, 0x1.ffffffffffff0p-1, 2, 0.5, 1.5, 0x1.764280d2ce731p+12,
         0x1.6c4ae606897ffp+12, 0x1.7529f9954c81cp+12},
        {"beta 1: P 37", 10, 1, 2, 0.5, 1.5, 0x1.98e0a146796e2p+12, 0x1.8dfd02d445ed2p+12,
         0x1.97ae27623c7c7p+12},
        {"-41: P 29", -41, 0, 2, 0.5, 1.5, 0x1.e22b99f449f66p-4, 0x1.d5544a81b7494p-4,
         0x1.e0c2302f17df9p-4},
        {"-51: P 229", -51, 0, 2, 0.5, 1.5, 0x1.d593e2388a70fp-4, 0x1.c9126d3b78c72p-4,
         0x1.d433e8cde2f4cp-4},
        // A fused a - b * c in the Fibonacci term shows in all three results here.
        {"a fused multiply-add changes X", -36.875, 0, 2, 0.5, 1.5, 0x1.b4de5653b825cp-3,
         0x1.a93be1f98637cp-3, 0x1.b396e15809be4p-3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(
            Bitwise{form_original(c.n, c.beta, c.base, REF_OMEGA, REF_R, REF_K, c.z, c.n_scale)},
            Bitwise{c.original});
        EXPECT_EQ(Bitwise{form_phi_tenth(c.n, c.beta, c.base, c.z, c.n_scale)}, Bitwise{c.tenth});
        EXPECT_EQ(Bitwise{form_phi_13_20(c.n, c.beta, c.base, c.z, c.n_scale)},
                  Bitwise{c.thirteen_20ths});
    }
}

// The general form with scale parameters other than the reference ones; pow(r, k) is not guarded.
TEST(FormOriginal, MatchesTheIndependentEvaluation) {
    const struct {
        const char* name;
        double n, beta, base, Omega, r, k, z, n_scale;
        double expected;
    } cases[] = {
        {"r < 1, k < 0", 7, 0.3, 1.75, 2.5, 0.8, -1.5, 0.5, 1.5, 0x1.502f232200d08p+9},
        {"r < 0, fractional k: NaN", 10, 0.5, 2, REF_OMEGA, -1, 0.5, 0.5, 1.5, not_a_number},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Bitwise{form_original(c.n, c.beta, c.base, c.Omega, c.r, c.k, c.z, c.n_scale)},
                  Bitwise{c.expected});
    }
}

// The product-order set and the ordinary fractional index run with both values of the flag, the
// other rows with one; alpha is zero, negative or positive.
TEST(FormPhiAlpha, MatchesTheIndependentEvaluation) {
    const struct {
        const char* name;
        double n, beta, base, z, n_scale, alpha;
        int phi_in_sqrt;
        double expected;
    } cases[] = {
        {"products reassociate differently, phi in root", 13, 0.75, 1.25, 0.5, 2, 0.3, 1,
         0x1.cb91975636a42p+10},
        {"products reassociate differently, phi out of root", 13, 0.75, 1.25, 0.5, 2, 0.3, 0,
         0x1.694a635fecd8p+10},
        {"fractional index, phi in root", 7, 0.3, 1.75, 0.5, 1.5, 0.3, 1, 0x1.5f88f07b9ea4fp+8},
        {"fractional index, phi out of root", 7, 0.3, 1.75, 0.5, 1.5, 0.3, 0, 0x1.145c12c2ef528p+8},
        {"integer index, base < 1, z 0, phi out of root", 12, 0, 0.5, 0, 1.5, -0.5, 0,
         0x1.e33f48211b5fdp-1},
        {"index past the table, n_scale 0, phi in root", 60, 1.25, 1.1, 0.25, 0, 0, 1,
         0x1.cb6359b18a84fp+27},
        {"negative fraction, z < 0, phi out of root", -3, 0.25, 1.5, -0.5, 1.5, 1.25, 0,
         0x1.93a53f3d5cefbp+2},
        {"index below -50, n_scale < 0, phi in root", -60, -3.5, 0.9, 0.5, -2.5, 0.3, 1,
         0x1.b1506e63acd2dp+4},
        {"F < 0 at -4: floored, phi out of root", -4, 0, 2, 0.5, 1.5, -0.5, 0,
         0x1.88502e23c2e3ap-25},
        {"base < 0, even index, phi in root", 8, 0, -1.25, 0.5, 1.5, 0, 1, 0x1.f589de37a85eep+6},
        {"base < 0, odd index: floored, phi out of root", 9, 0, -1.25, 0.5, 1.5, 1.25, 0,
         0x1.c755d4d3e54efp-24},
        {"base < 0, fractional index: floored, phi in root", 10, 0.5, -2, 0.5, 1.5, 0.3, 1,
         0x1.2044080c7ab44p-24},
        {"base < 0, fractional index: floored, phi out of root", 10, 0.5, -2, 0.5, 1.5, 0.3, 0,
         0x1.2044080c7ab44p-24},
        {"z < -1, fractional n_scale: NaN, phi out of root", 10, 0.5, 2, -3, 0.5, 0.3, 0,
         not_a_number},
        {"NaN index: floored, phi in root", not_a_number, 0.5, 2, 0.5, 1.5, 0.3, 1,
         0x1.2044080c7ab44p-24},
        {"NaN index: floored, phi out of root", not_a_number, 0.5, 2, 0.5, 1.5, 0.3, 0,
         0x1.2044080c7ab44p-24},
        {"+inf index: cos(inf) is NaN, floored, phi in root", inf, 0.5, 2, 0.5, 1.5, 0.3, 1,
         0x1.2044080c7ab44p-24},
        {"+inf index: cos(inf) is NaN, floored, phi out of root", inf, 0.5, 2, 0.5, 1.5, 0.3, 0,
         0x1.2044080c7ab44p-24},
        {"-inf index: floored, phi in root", -inf, 0.5, 2, 0.5, 1.5, 0.3, 1, 0x1.2044080c7ab44p-24},
        {"-inf index: floored, phi out of root", -inf, 0.5, 2, 0.5, 1.5, 0.3, 0,
         0x1.2044080c7ab44p-24},
        {"index 1e300: the product overflows, phi in root", 1e+300, 0.5, 2, 0.5, 1.5, 0.3, 1, inf},
        {"index 1e300: the product overflows, phi out of root", 1e+300, 0.5, 2, 0.5, 1.5, 0.3, 0,
         inf},
        {"index -1e300: floored, phi in root", -1e+300, 0.5, 2, 0.5, 1.5, 0.3, 1,
         0x1.2044080c7ab44p-24},
        {"index -1e300: floored, phi out of root", -1e+300, 0.5, 2, 0.5, 1.5, 0.3, 0,
         0x1.2044080c7ab44p-24},
        {"index 3e9, beyond int: the product overflows, phi in root", 3000000000, 0.5, 2, 0.5, 1.5,
         0.3, 1, inf},
        {"index 3e9, beyond int: the product overflows, phi out of root", 3000000000, 0.5, 2, 0.5,
         1.5, 0.3, 0, inf},
        {"index -3e9, beyond int: floored, phi in root", -3000000000, 0.5, 2, 0.5, 1.5, 0.3, 1,
         0x1.2044080c7ab44p-24},
        {"index -3e9, beyond int: floored, phi out of root", -3000000000, 0.5, 2, 0.5, 1.5, 0.3, 0,
         0x1.2044080c7ab44p-24},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(
            Bitwise{form_phi_alpha(c.n, c.beta, c.base, c.z, c.n_scale, c.alpha, c.phi_in_sqrt)},
            Bitwise{c.expected});
    }
}

}  // namespace
