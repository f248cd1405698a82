// What the correctly rounded functions and the layers under them promise beyond their results:
// every NaN result is the one quiet NaN and errno is left alone, as the header says; and the
// rounding tests, round_scaled and round_scaled_loose (the fast paths'), round_wide (the first
// phase's) and round_multiword (the multi-word levels'), decide exactly beyond the error and margin
// they allow and decline at it, where the value crosses into the subnormals and out of the doubles
// too. Rows sit exactly on each margin and error boundary and one step past it, so that a margin
// made smaller or a comparison off by one fails a row. Each expected double is the rounding of
// a simple dyadic value, worked out by hand in the row's reason and comments.
#include <gtest/gtest.h>

#include <cerrno>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <limits>

#include "alternate_forms_analysis/correctly_rounded.hpp"
#include "correctly_rounded/exact_arithmetic.hpp"
#include "correctly_rounded/multiword.hpp"
#include "correctly_rounded/probes.hpp"
#include "correctly_rounded/wide.hpp"
#include "support/doubles.hpp"

namespace {

using correctly_rounded_internal::MultiWord;
using correctly_rounded_internal::multiword_zero;
using correctly_rounded_internal::round_either_sign;
using correctly_rounded_internal::round_multiword;
using correctly_rounded_internal::round_scaled;
using correctly_rounded_internal::round_scaled_loose;
using correctly_rounded_internal::round_wide;
using correctly_rounded_internal::Wide;

// NaNs of other bits than the result's: negative, signalling, with a payload.
const double kNaNArguments[] = {
    -std::numeric_limits<double>::quiet_NaN(),
    std::numeric_limits<double>::signaling_NaN(),
    from_bits(0x7FF800000000ABCD),
    from_bits(0xFFF4000000000001),
};

TEST(CorrectlyRoundedContract, EveryNaNResultIsThePositiveQuietNaN) {
    constexpr std::uint64_t kQuietNaN = 0x7FF8000000000000;
    for (const double nan : kNaNArguments) {
        SCOPED_TRACE(bits_of(nan));
        EXPECT_EQ(bits_of(correctly_rounded_pow(nan, 2.0)), kQuietNaN);
        EXPECT_EQ(bits_of(correctly_rounded_pow(2.0, nan)), kQuietNaN);
        EXPECT_EQ(bits_of(correctly_rounded_pow(nan, nan)), kQuietNaN);
        EXPECT_EQ(bits_of(correctly_rounded_cos(nan)), kQuietNaN);
        EXPECT_EQ(bits_of(correctly_rounded_paths::pow_accurate(nan, 2.0)), kQuietNaN);
        EXPECT_EQ(bits_of(correctly_rounded_paths::cos_accurate(nan)), kQuietNaN);
    }
    // Invalid operations on ordinary arguments.
    EXPECT_EQ(bits_of(correctly_rounded_pow(-2.0, 0.5)), kQuietNaN);
    EXPECT_EQ(bits_of(correctly_rounded_paths::pow_accurate(-2.0, 0.5)), kQuietNaN);
    EXPECT_EQ(bits_of(correctly_rounded_cos(kInf)), kQuietNaN);
    EXPECT_EQ(bits_of(correctly_rounded_cos(-kInf)), kQuietNaN);
    EXPECT_EQ(bits_of(correctly_rounded_paths::cos_accurate(-kInf)), kQuietNaN);
}

TEST(CorrectlyRoundedContract, LeavesErrnoAlone) {
    // A domain error, a pole, an overflow, an underflow, an invalid cosine and ordinary calls:
    // C's functions may set errno for the first four.
    const double pow_arguments[][2] = {{-2.0, 0.5},    {0.0, -1.0}, {10.0, 400.0},
                                       {10.0, -400.0}, {2.0, 0.5},  {0x1.0000000000001p+0, 0x1p62}};
    errno = 12345;
    for (const auto& a : pow_arguments) {
        static_cast<void>(correctly_rounded_pow(a[0], a[1]));
        static_cast<void>(correctly_rounded_paths::pow_accurate(a[0], a[1]));
    }
    static_cast<void>(correctly_rounded_cos(kInf));
    static_cast<void>(correctly_rounded_cos(1e300));
    static_cast<void>(correctly_rounded_paths::cos_accurate(1e300));
    EXPECT_EQ(errno, 12345);
}

struct ScaledCase {
    const char* why;
    double h;
    double l;
    int k;
    double e;
    bool decided;
    double expected;  // when decided
};

// Units of 2^-1074 are "units" below.
constexpr ScaledCase kScaledCases[] = {
    {"2^-1022 (1 - 1.25 2^-53) = 2^52 - 0.625 units: the largest subnormal", 1.0, -0x1.4p-53, -1022,
     0x1p-90, true, 0x0.fffffffffffffp-1022},
    {"2^-1022 (1 - 0.25 2^-53) = 2^52 - 0.125 units: rounds up to 2^-1022", 1.0, -0x1p-55, -1022,
     0x1p-90, true, 0x1p-1022},
    {"2^-1021 (0.5 - 2^-54) = 2^52 - 0.5 units: a midpoint, undecided", 0.5, -0x1p-54, -1021,
     0x1p-100, false, 0.0},
    {"2^-1021 (0.5 - 2^-55) = 2^52 - 0.25 units: rounds to 2^-1022", 0.5, -0x1p-55, -1021, 0x1p-100,
     true, 0x1p-1022},
    {"1.5 2^-1023 = 3 2^50 units, exact", 1.5, 0.0, -1023, 0x1p-100, true, 0x1.8p-1023},
    {"1.375 2^-1073 = 2.75 units: 3 units", 1.375, 0.0, -1073, 0x1p-100, true, 0x1.8p-1073},
    {"1.5 2^-1074 = 1.5 units: a midpoint, undecided", 1.5, 0.0, -1074, 0x1p-100, false, 0.0},
    {"0.75 2^-1075 = 0.375 units: rounds to +0", 0.75, 0.0, -1075, 0x1p-100, true, 0.0},
    {"1 + 2^-53 at k = 0: the midpoint above 1, undecided", 1.0, 0x1p-53, 0, 0x1p-100, false, 0.0},
    {"1 + 2^-53 + 2^-60 with error 2^-70: rounds up", 1.0, 0x1.02p-53, 0, 0x1p-70, true,
     0x1.0000000000001p+0},
    {"(2 - 2^-52) 2^1023: the largest double", 0x1.fffffffffffffp+0, 0.0, 1023, 0x1p-100, true,
     0x1.fffffffffffffp+1023},
    {"(2 - 2^-52 + 0.75 2^-52) 2^1023: beyond the overflow threshold", 0x1.fffffffffffffp+0,
     0x1.8p-53, 1023, 0x1p-100, true, kInf},
    {"a small h at k = 0, as cos near a zero gives", 0x1.234p-61, 0.0, 0, 0x1p-170, true,
     0x1.234p-61},

    // The normal branch decides when both ends of h + l +- e round alike; the ends here are
    // exact, so each row sits exactly where it says.
    // Hard: h + l + e is the midpoint 1 + 3 2^-53 exactly, which rounds to even, up to
    // 1 + 2^-51, while h + l - e = h rounds to h: the range touches the midpoint.
    {"1 + 2^-52 + [0, 2^-53]: the top end is the midpoint 1 + 3 2^-53, undecided",
     0x1.0000000000001p+0, 0x1p-54, 0, 0x1p-54, false, 0.0},
    // Hard: e = 2^-54 - 2^-106, so the ends are h + 2^-106 and h + 2^-53 - 2^-106 (both exact
    // sums l +- e), 2^-106 short of the midpoint: both round to h.
    {"1 + 2^-52 + [2^-106, 2^-53 - 2^-106]: just short of the midpoint, 1 + 2^-52",
     0x1.0000000000001p+0, 0x1p-54, 0, 0x1.ffffffffffffep-55, true, 0x1.0000000000001p+0},
    // Hard: the low end h - 2^-53 is the midpoint 1 + 2^-53, which rounds to even, down to 1.
    {"1 + 2^-52 - [0, 2^-53]: the low end is the midpoint 1 + 2^-53, undecided",
     0x1.0000000000001p+0, -0x1p-54, 0, 0x1p-54, false, 0.0},
    {"1 + 2^-52 - [2^-106, 2^-53 - 2^-106]: just above the midpoint, 1 + 2^-52",
     0x1.0000000000001p+0, -0x1p-54, 0, 0x1.ffffffffffffep-55, true, 0x1.0000000000001p+0},
    // The midpoint 1 + 2^-53 rounds to 1 itself, so every value of [1, 1 + 2^-53] rounds to 1.
    {"1 + [0, 2^-53]: touches a midpoint that rounds to 1 itself, 1", 1.0, 0x1p-54, 0, 0x1p-54,
     true, 1.0},
    // Hard: h 2^k = 2^-1021 is the normal branch's lowest value, where the doubles are 2 units
    // (2^-1073) apart: v = 2^53 + 1/2 units +- (1/2 - 2^-53), which stops 2^-53 units short of
    // the midpoint 2^53 + 1 units. Taken to the subnormal branch, whose doubles are 1 unit apart,
    // the range would straddle the midpoint 2^53 + 1/2 there and be declined.
    {"2^-1021 (1 + 2^-54) +- 2^-1021 (2^-54 - 2^-106): the normal branch from 2^-1021, 2^-1021",
     1.0, 0x1p-54, -1021, 0x1.ffffffffffffep-55, true, 0x1p-1021},

    // The subnormal branch at k = -1070 (16 units to 1): a = 16 h, b = 16 l, and the fraction f
    // = (a - q) + b is tested against +-1/2 widened by 16 e and the margin 2^-50. Every sum
    // below is exact. h = 65/32 gives a = 32.5, which the branch rounds to q = 32 (even), so f =
    // 1/2 + 16 l lies next to the midpoint 32.5 units; h = 63/32 gives a = 31.5, q = 32, f = -1/2
    // + 16 l next to 31.5 units. With e = 2^-57, 16 e + 2^-50 = 9 2^-53, so l = +-9 2^-57 puts an
    // end of the widened range exactly on the midpoint (declined) and +-10 2^-57 one 2^-53 past
    // it (decided).
    // Hard: f = 1/2 + 2^-51, half the margin above the midpoint: only the margin declines it
    // (with a margin of 2^-60 it would decide, 33 units).
    {"32.5 + 2^-51 units with an error of 2^-94 units: inside the margin, undecided", 0x1.04p+1,
     0x1p-55, -1070, 0x1p-98, false, 0.0},
    // Hard: f - (16 e + 2^-50) = 1/2 exactly; deciding would need f - 9 2^-53 > 1/2.
    {"32.5 + 9 2^-53 units, error 2^-53 units: the margin ends on the midpoint, undecided",
     0x1.04p+1, 0x1.2p-54, -1070, 0x1p-57, false, 0.0},
    {"32.5 + 10 2^-53 units, error 2^-53 units: the margin clears it by 2^-53, 33 units", 0x1.04p+1,
     0x1.4p-54, -1070, 0x1p-57, true, 0x1.08p-1069},
    // Hard: f + 9 2^-53 = 1/2 exactly; keeping q needs f + 9 2^-53 < 1/2.
    {"32.5 - 9 2^-53 units, error 2^-53 units: the margin ends on the midpoint, undecided",
     0x1.04p+1, -0x1.2p-54, -1070, 0x1p-57, false, 0.0},
    {"32.5 - 10 2^-53 units, error 2^-53 units: the margin clears it by 2^-53, 32 units", 0x1.04p+1,
     -0x1.4p-54, -1070, 0x1p-57, true, 0x1p-1069},
    // Hard: f + 9 2^-53 = -1/2 exactly; going down needs f + 9 2^-53 < -1/2.
    {"31.5 - 9 2^-53 units, error 2^-53 units: the margin ends on the midpoint, undecided",
     0x1.f8p+0, -0x1.2p-54, -1070, 0x1p-57, false, 0.0},
    {"31.5 - 10 2^-53 units, error 2^-53 units: the margin clears it by 2^-53, 31 units", 0x1.f8p+0,
     -0x1.4p-54, -1070, 0x1p-57, true, 0x1.fp-1070},
    // Hard: f - 9 2^-53 = -1/2 exactly; keeping q needs f - 9 2^-53 > -1/2.
    {"31.5 + 9 2^-53 units, error 2^-53 units: the margin ends on the midpoint, undecided",
     0x1.f8p+0, 0x1.2p-54, -1070, 0x1p-57, false, 0.0},
    {"31.5 + 10 2^-53 units, error 2^-53 units: the margin clears it by 2^-53, 32 units", 0x1.f8p+0,
     0x1.4p-54, -1070, 0x1p-57, true, 0x1p-1069},
    // Hard: f = -1/2 + 2^-52, a quarter of the margin above the midpoint 31.5 units (with a
    // margin of 2^-60 it would decide, 32 units).
    {"31.5 + 2^-52 units with an error of 2^-94 units: inside the margin, undecided", 0x1.f8p+0,
     0x1p-56, -1070, 0x1p-98, false, 0.0},
    // Hard: a = 1/2 rounds to q = 0 (even), f = 1/2 + 2^-53: the smallest subnormal's midpoint,
    // within the margin of it.
    {"2^-1075 (1 + 2^-52) = 0.5 + 2^-53 units: inside the margin, undecided", 1.0, 0x1p-52, -1075,
     0x1p-100, false, 0.0},
};

// Each row's decision, and its result where it decides, from round_scaled or round_scaled_loose.
template <std::size_t N>
void expect_scaled_cases(const ScaledCase (&cases)[N],
                         bool (*round)(double, double, int, double, double&)) {
    for (const ScaledCase& c : cases) {
        SCOPED_TRACE(c.why);
        double result = -1.0;
        const bool decided = round(c.h, c.l, c.k, c.e, result);
        EXPECT_EQ(decided, c.decided);
        if (c.decided && decided) {
            EXPECT_EQ(Bitwise{result}, Bitwise{c.expected});
        }
    }
}

TEST(RoundScaled, DecidesAcrossTheSubnormalBoundaryAndOverflow) {
    expect_scaled_cases(kScaledCases, round_scaled);
}

// pow's fast path hands the test its value loose, l up to ROUND_SCALED_LOOSE_L_BOUND h. Near the
// subnormal range a loose l decides on which side of 2^-1021 the value lies, and the classic test
// alone would round it to 53 bits there, before the subnormal grid.
constexpr ScaledCase kLooseCases[] = {
    {"(1.5 + 2^-20) 2^3, an l far beyond ulp(h), error 2^-60: exact", 1.5, 0x1p-20, 3, 0x1p-60,
     true, 0x1.80001p+3},
    {"1 + 2^-20 + 2^-53, a midpoint, error 2^-60: undecided", 1.0, 0x1.0000000080000p-20, 0,
     0x1p-60, false, 0.0},
    {"1 + 2^-20 + 2^-53 - 2^-58, error 2^-60: clear of the midpoint, 1 + 2^-20", 1.0,
     0x1.000000007c000p-20, 0, 0x1p-60, true, 0x1.00001p+0},
    {"2^-1022 (1 - 2^-20 + 2^-53) = 2^52 - 2^32 + 0.5 units: a subnormal midpoint, undecided", 1.0,
     -0x1.ffffffff00000p-21, -1022, 0x1p-80, false, 0.0},
    {"2^-1022 (1 - 2^-20 + 2^-54) = 2^52 - 2^32 + 0.25 units: 2^-1022 (1 - 2^-20)", 1.0,
     -0x1.ffffffff80000p-21, -1022, 0x1p-80, true, 0x0.fffffp-1022},
    {"2^1024 (1 - 2^-20): finite, 0x1.ffffep+1023", 1.0, -0x1p-20, 1024, 0x1p-80, true,
     0x1.ffffep+1023},
    {"2^1024 (1 + 2^-20): overflows to infinity", 1.0, 0x1p-20, 1024, 0x1p-80, true,
     std::numeric_limits<double>::infinity()},
    // At k = 1023 a value in [2, 4) overflows: adding k to the exponent field of 2.5 would give
    // the bits of a NaN.
    {"2^1023 (1.5 + 2^-20): finite, 0x1.80001p+1023", 1.5, 0x1p-20, 1023, 0x1p-80, true,
     0x1.80001p+1023},
    {"2^1023 (2.5 + 2^-20): overflows to infinity", 2.5, 0x1p-20, 1023, 0x1p-80, true,
     std::numeric_limits<double>::infinity()},
};

TEST(RoundScaledLoose, DecidesALooseValueAsItsSum) {
    expect_scaled_cases(kLooseCases, round_scaled_loose);
}

// cos's fast path hands its value to the rounding test with the value's sign: both ends of the
// range, and so the decision, must be the positive value's mirrored.
struct EitherSignCase {
    const char* why;
    double h;
    double l;
    double e;
    bool decided;
    double expected;  // for h > 0, when decided
};

const EitherSignCase kEitherSignCases[] = {
    {"1.5 + 2^-60 with an error of 2^-70: 1.5", 1.5, 0x1p-60, 0x1p-70, true, 1.5},
    {"1 + 2^-53, the midpoint, with an error of 2^-60: undecided", 1.0, 0x1p-53, 0x1p-60, false,
     0.0},
    {"1 + 2^-52 - 2^-54 with an error of 2^-80: 1 + 2^-52", 0x1.0000000000001p+0, -0x1p-54, 0x1p-80,
     true, 0x1.0000000000001p+0},
    {"3 + 2^-52, the midpoint of ulp 2^-51, with an error of 2^-90: undecided", 3.0, 0x1p-52,
     0x1p-90, false, 0.0},
    {"0.75 - 2^-56 + 2^-60 with an error of 2^-58: the range stays above the midpoint below, 0.75",
     0.75, -0x1p-56 + 0x1p-60, 0x1p-58, true, 0.75},
};

TEST(RoundEitherSign, MirrorsTheDecisionForANegativeValue) {
    for (const EitherSignCase& c : kEitherSignCases) {
        SCOPED_TRACE(c.why);
        for (const double sign : {1.0, -1.0}) {
            double result = 0;
            const bool decided = round_either_sign(sign * c.h, sign * c.l, c.e, result);
            EXPECT_EQ(decided, c.decided) << "sign " << sign;
            if (c.decided && decided) {
                EXPECT_EQ(Bitwise{result}, Bitwise{sign * c.expected}) << "sign " << sign;
            }
        }
    }
}

struct WideCase {
    const char* why;
    Wide v;
    double beta;
    bool decided;
    double expected;  // when decided
};

// M below is v's 128-bit significand, v = M 2^(E - 127), and a unit is its last bit, 2^(E - 127).
// round_wide allows an error of floor(beta 2^128) + 1 units and declines where the distance from
// v to the nearest midpoint between doubles is at most that: 129 units for beta = 2^-121 (2^7 +
// 1), 10 for beta = 0x1.3p-125 (9.5 + 1, the .5 dropped), 1 for beta = 0. The result's last
// place is bit 75 of M for normal results (E >= -1022), bit 75 + (-1022 - E) below, so that the
// midpoint lies at 2^74 units above a multiple of 2^75 from E = -1022 up and at 2^75 above a
// multiple of 2^76 for E = -1023; for E = -1075, -1076 and -1077 ("at" = 128, 129 and 130) the
// midpoint 2^-1075 between 0 and the smallest subnormal is 2^127, 2^128 and 2^129 units.
constexpr std::uint64_t kTop = std::uint64_t{1} << 63;  // M = 2^127 is {kTop, 0}
constexpr std::uint64_t kAllOnes = ~std::uint64_t{0};
constexpr double kBeta129 = 0x1p-121;   // error 129 units
constexpr double kBeta10 = 0x1.3p-125;  // beta 2^128 = 9.5: error 10 units
constexpr WideCase kWideCases[] = {
    // v in [1, 2): the midpoint above 1 is M = 2^127 + 2^74 = {kTop + 2^10, 0}.
    // Hard: 129 units above the midpoint, exactly the error allowed.
    {"1 + 2^-53 + 129 units, error 129: undecided",
     {kTop + 0x400, 129, 0, false},
     kBeta129,
     false,
     0.0},
    {"1 + 2^-53 + 130 units, error 129: up, 1 + 2^-52",
     {kTop + 0x400, 130, 0, false},
     kBeta129,
     true,
     0x1.0000000000001p+0},
    // Hard: 129 units below the midpoint: M = 2^127 + 2^74 - 129.
    {"1 + 2^-53 - 129 units, error 129: undecided",
     {kTop + 0x3FF, kAllOnes - 128, 0, false},
     kBeta129,
     false,
     0.0},
    {"1 + 2^-53 - 130 units, error 129: down, 1",
     {kTop + 0x3FF, kAllOnes - 129, 0, false},
     kBeta129,
     true,
     1.0},
    // Hard: beta 2^128 = 9.5 is not an integer, so the allowed error is 10; above the midpoint
    // 1 + 3 2^-53 (M = 2^127 + 3 2^74), which rounds up to 1 + 2^-51.
    {"1 + 3 2^-53 + 10 units, error 10: undecided",
     {kTop + 0xC00, 10, 0, false},
     kBeta10,
     false,
     0.0},
    {"1 + 3 2^-53 + 11 units, error 10: up, 1 + 2^-51",
     {kTop + 0xC00, 11, 0, false},
     kBeta10,
     true,
     0x1.0000000000002p+0},
    // Hard: beta = 0 still allows 1 unit, the + 1 that makes floor(beta 2^128) a strict bound.
    {"1 + 2^-53 + 1 unit without error: still undecided",
     {kTop + 0x400, 1, 0, false},
     0.0,
     false,
     0.0},
    {"1 + 2^-53 + 2 units without error: up",
     {kTop + 0x400, 2, 0, false},
     0.0,
     true,
     0x1.0000000000001p+0},

    // Overflow. E = 1024 is 2^1024 at least, beyond the threshold 2^1024 - 2^970.
    {"2^1024 overflows", {kTop, 0, 1024, false}, kBeta129, true, kInf},
    {"-2^1024 overflows to -inf", {kTop, 0, 1024, true}, kBeta129, true, -kInf},
    // Hard: the midpoint between the largest double and 2^1024, M = 2^128 - 2^74.
    {"2^1024 - 2^970 + 130 units: up past the largest double, inf",
     {0xFFFFFFFFFFFFFC00, 130, 1023, false},
     kBeta129,
     true,
     kInf},
    {"2^1024 - 2^970 + 129 units: undecided",
     {0xFFFFFFFFFFFFFC00, 129, 1023, false},
     kBeta129,
     false,
     0.0},
    {"2^1024 - 2^970 - 130 units: the largest double",
     {0xFFFFFFFFFFFFFBFF, kAllOnes - 129, 1023, false},
     kBeta129,
     true,
     0x1.fffffffffffffp+1023},

    // The subnormal boundary. E = -1022: the smallest normal binade, last place bit 75.
    {"2^-1022 + 2^-1075 + 130 units: up",
     {kTop + 0x400, 130, -1022, false},
     kBeta129,
     true,
     0x1.0000000000001p-1022},
    {"2^-1022 + 2^-1075 + 129 units: undecided",
     {kTop + 0x400, 129, -1022, false},
     kBeta129,
     false,
     0.0},
    // Hard: E = -1023, the first subnormal binade: the last place is 2^-1074, bit 76, and the
    // midpoint M = 2^127 + 2^75 = {kTop + 2^11, 0}; at bit 75 it would be no midpoint at all.
    {"2^-1023 + 2^-1075 + 130 units: up, 2^-1023 + 2^-1074",
     {kTop + 0x800, 130, -1023, false},
     kBeta129,
     true,
     0x0.8000000000001p-1022},
    {"2^-1023 + 2^-1075 + 129 units: undecided",
     {kTop + 0x800, 129, -1023, false},
     kBeta129,
     false,
     0.0},

    // at = 128, E = -1075: v in [2^-1075, 2^-1074), the midpoint 2^-1075 is M = 2^127 itself.
    {"2^-1075 exactly, the midpoint above 0: undecided", {kTop, 0, -1075, false}, 0.0, false, 0.0},
    {"2^-1075 + 129 units: undecided", {kTop, 129, -1075, false}, kBeta129, false, 0.0},
    {"2^-1075 + 130 units: the smallest subnormal",
     {kTop, 130, -1075, false},
     kBeta129,
     true,
     0x0.0000000000001p-1022},
    {"-(2^-1075 + 130 units): the negative smallest subnormal",
     {kTop, 130, -1075, true},
     kBeta129,
     true,
     -0x0.0000000000001p-1022},
    // at = 129, E = -1076: v in [2^-1076, 2^-1075), below the midpoint 2^-1075 = 2^128 units.
    // Hard: M = 2^128 - 129, 129 units under it, and one unit more, as in the other branches.
    {"2^-1075 - 129 units: undecided",
     {kAllOnes, kAllOnes - 128, -1076, false},
     kBeta129,
     false,
     0.0},
    {"2^-1075 - 130 units: +0", {kAllOnes, kAllOnes - 129, -1076, false}, kBeta129, true, 0.0},
    {"2^-1075 - 131 units: +0", {kAllOnes, kAllOnes - 130, -1076, false}, kBeta129, true, 0.0},
    {"-2^-1076: -0", {kTop, 0, -1076, true}, kBeta129, true, -0.0},
    // at = 130, E = -1077: v < 2^-1076, whatever the error below 2^-64 of it.
    {"the largest v below 2^-1076: +0", {kAllOnes, kAllOnes, -1077, false}, kBeta129, true, 0.0},
    {"minus the largest v below 2^-1076: -0",
     {kAllOnes, kAllOnes, -1077, true},
     kBeta129,
     true,
     -0.0},

    // Zero is exact only without error; with one, it is of unknown size and sign.
    {"+0 without error", {0, 0, 0, false}, 0.0, true, 0.0},
    {"-0 without error", {0, 0, 0, true}, 0.0, true, -0.0},
    {"0 with an error: undecided", {0, 0, 0, false}, kBeta129, false, 0.0},
};

TEST(RoundWide, DecidesExactlyBeyondTheErrorItAllows) {
    for (const WideCase& c : kWideCases) {
        SCOPED_TRACE(c.why);
        double result = -1.0;
        const bool decided = round_wide(c.v, c.beta, result);
        EXPECT_EQ(decided, c.decided);
        if (c.decided && decided) {
            EXPECT_EQ(Bitwise{result}, Bitwise{c.expected});
        }
    }
}

// A fixed-point number of `words` words: integer part, and fraction bits set at the positions
// given (bit 1 weighs 2^-1).
MultiWord multiword_with(int words, std::uint32_t integer,
                         std::initializer_list<int> fraction_bits) {
    MultiWord v = multiword_zero(words);
    v.w[words - 1] = integer;
    const int bits = 32 * (words - 1);
    for (const int b : fraction_bits) {
        const int position = bits - b;
        v.w[position / 32] |= std::uint32_t{1} << (position % 32);
    }
    return v;
}

// The fixed-point number of `words` words whose integer (v times 2^(32 (words - 1))) is the sum
// of 2^b over the given bit positions b, plus `plus` and minus `minus`.
MultiWord multiword_of_bits(int words, std::initializer_list<int> bits, std::uint64_t plus = 0,
                            std::uint64_t minus = 0) {
    MultiWord v = multiword_zero(words);
    for (const int b : bits) {
        v.w[b / 32] |= std::uint32_t{1} << (b % 32);
    }
    MultiWord low = multiword_zero(words);
    low.w[0] = static_cast<std::uint32_t>(plus);
    low.w[1] = static_cast<std::uint32_t>(plus >> 32);
    v = correctly_rounded_internal::add(v, low);
    low.w[0] = static_cast<std::uint32_t>(minus);
    low.w[1] = static_cast<std::uint32_t>(minus >> 32);
    return correctly_rounded_internal::subtract(v, low);
}

struct MultiWordCase {
    const char* why;
    MultiWord v;
    int k;
    std::uint64_t error;
    bool decided;
    double expected;
};

TEST(RoundMultiWord, DecidesEveryValueWithoutErrorAndDeclinesWhatItCannotTell) {
    const int n = 5;  // 128 bits of fraction; an ulp is 2^-128
    const MultiWordCase cases[] = {
        {"zero without error is zero", multiword_zero(n), 0, 0, true, 0.0},
        {"zero with an error is of unknown size", multiword_zero(n), 0, 1, false, 0.0},
        {"one ulp, 2^-128, exactly: too short to tell with an error", multiword_with(n, 0, {128}),
         0, 1, false, 0.0},
        {"one ulp, 2^-128, without error: exact", multiword_with(n, 0, {128}), 0, 0, true,
         0x1p-128},
        {"1 + 2^-53, a midpoint, without error: to even, 1", multiword_with(n, 1, {53}), 0, 0, true,
         1.0},
        {"1 + 3 2^-53, a midpoint, without error: to even, 1 + 2^-51",
         multiword_with(n, 1, {52, 53}), 0, 0, true, 0x1.0000000000002p+0},
        {"1 + 2^-53 with an error of 1 ulp: undecided", multiword_with(n, 1, {53}), 0, 1, false,
         0.0},
        {"1 + 2^-53 + 1 ulp without error: up", multiword_with(n, 1, {53, 128}), 0, 0, true,
         0x1.0000000000001p+0},
        {"1 + 2^-53 + 1 ulp with an error of 1 ulp: undecided", multiword_with(n, 1, {53, 128}), 0,
         1, false, 0.0},
        {"1 + 2^-53 + 2 ulps with an error of 1 ulp: up", multiword_with(n, 1, {53, 127}), 0, 1,
         true, 0x1.0000000000001p+0},
        {"2^-1075, the midpoint below the smallest subnormal, without error: to even, 0",
         multiword_with(n, 1, {}), -1075, 0, true, 0.0},
        {"2^-1074 exactly", multiword_with(n, 1, {}), -1074, 0, true, 0x1p-1074},
        {"3 2^-1076 with an error of 1 ulp: 0.75 units, 1 unit", multiword_with(n, 1, {1}), -1075,
         1, true, 0x1p-1074},
        {"2^1024 overflows", multiword_with(n, 1, {}), 1024, 1, true, kInf},
        {"2^1025 from a short value, whose error of 2^25 ulps reaches the doubles: undecided",
         multiword_with(n, 0, {103}), 1128, std::uint64_t{1} << 25, false, 0.0},

        // The integer of v below is V (v = V 2^-128), and its bits are counted from 0. For V's
        // leading one at bit t, the result's last place is bit t - 52 of V: t = 118 leaves exactly
        // ROUND_MULTIWORD_BITS_MARGIN = 66 bits below it, t = 117 leaves 65. The midpoint is then
        // bit 65 (or 64) set below the last place, and the distance from it is in ulps of v.
        // Hard: the fewest bits below the last place that an error may come with; the distance
        // 2 beats the error 1.
        {"2^-10 + 2^-63 + 2 ulps, 66 bits below the last place, error 1: up",
         multiword_of_bits(n, {118, 65}, 2), 0, 1, true, 0x1.0000000000001p-10},
        // Hard: one bit fewer, so any error is declined, however far from the midpoint.
        {"2^-11 + 2^-64 + 2 ulps, 65 bits below the last place, error 1: undecided",
         multiword_of_bits(n, {117, 64}, 2), 0, 1, false, 0.0},
        {"2^-11 + 2^-64 + 2 ulps, 65 bits below the last place, without error: up",
         multiword_of_bits(n, {117, 64}, 2), 0, 0, true, 0x1.0000000000001p-11},
        // Hard: the distance 2^40 + 5 spans the two lowest words and equals the error.
        {"2^-10 + 2^-63 + (2^40 + 5) ulps, error 2^40 + 5: undecided",
         multiword_of_bits(n, {118, 65}, (std::uint64_t{1} << 40) + 5), 0,
         (std::uint64_t{1} << 40) + 5, false, 0.0},
        {"2^-10 + 2^-63 + (2^40 + 5) ulps, error 2^40 + 4: up",
         multiword_of_bits(n, {118, 65}, (std::uint64_t{1} << 40) + 5), 0,
         (std::uint64_t{1} << 40) + 4, true, 0x1.0000000000001p-10},
        {"2^-10 + 2^-63 - (2^40 + 5) ulps, error 2^40 + 5: undecided",
         multiword_of_bits(n, {118, 65}, 0, (std::uint64_t{1} << 40) + 5), 0,
         (std::uint64_t{1} << 40) + 5, false, 0.0},
        {"2^-10 + 2^-63 - (2^40 + 5) ulps, error 2^40 + 4: down, 2^-10",
         multiword_of_bits(n, {118, 65}, 0, (std::uint64_t{1} << 40) + 5), 0,
         (std::uint64_t{1} << 40) + 4, true, 0x1p-10},
        // Hard: the largest error, 2^64 - 1, against distances of 2^64 - 1 and 2^64; the second
        // has its one bit in the third word, beyond the two the error is compared in.
        {"2^-10 + 2^-63 + (2^64 - 1) ulps, error 2^64 - 1: undecided",
         multiword_of_bits(n, {118, 65}, ~std::uint64_t{0}), 0, ~std::uint64_t{0}, false, 0.0},
        {"2^-10 + 2^-63 + 2^64 ulps, error 2^64 - 1: up", multiword_of_bits(n, {118, 65, 64}), 0,
         ~std::uint64_t{0}, true, 0x1.0000000000001p-10},
        {"2^-10 + 2^-63 - 2^64 ulps, error 2^64 - 1: down, 2^-10", multiword_of_bits(n, {118, 64}),
         0, ~std::uint64_t{0}, true, 0x1p-10},
        // Subnormal results: v 2^-1012 with V's leading one at bit 100 is 2^-1040, and the last
        // place 2^-1074 is bit 66 of V whatever V's leading bit; at 2^-1011 it is bit 65.
        // Hard: the distance 3 equals the error, in the subnormals.
        {"2^-1040 + 2^-1075 + 3 ulps, error 3: undecided", multiword_of_bits(n, {100, 65}, 3),
         -1012, 3, false, 0.0},
        {"2^-1040 + 2^-1075 + 3 ulps, error 2: up, 2^-1040 + 2^-1074",
         multiword_of_bits(n, {100, 65}, 3), -1012, 2, true, 0x1.000000004p-1040},
        {"2^-1039 + 2^-1075 + 3 ulps, 65 bits below the last place, error 1: undecided",
         multiword_of_bits(n, {100, 64}, 3), -1011, 1, false, 0.0},
    };
    for (const MultiWordCase& c : cases) {
        SCOPED_TRACE(c.why);
        double result = -1.0;
        const bool decided = round_multiword(c.v, c.k, c.error, result);
        EXPECT_EQ(decided, c.decided);
        if (c.decided && decided) {
            EXPECT_EQ(Bitwise{result}, Bitwise{c.expected});
        }
    }
}

}  // namespace
