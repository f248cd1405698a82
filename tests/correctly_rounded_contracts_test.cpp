// What the correctly rounded functions and the layers under them promise beyond their results:
// every NaN result is the one quiet NaN and errno is left alone, as the header says; the rounding
// test round_scaled holds where the value crosses into the subnormals and out of the doubles; and
// the multi-word rounding round_multiword decides every value when it has no error to allow, and
// declines what it cannot tell otherwise. Each expected double of the layers is the rounding of a
// simple dyadic value, worked out by hand in the row's reason.
#include <gtest/gtest.h>

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <limits>

#include "correctly_rounded.hpp"
#include "correctly_rounded/exact_arithmetic.hpp"
#include "correctly_rounded/multiword.hpp"
#include "correctly_rounded/probes.hpp"
#include "test_doubles.hpp"

namespace {

using correctly_rounded_internal::MultiWord;
using correctly_rounded_internal::multiword_zero;
using correctly_rounded_internal::round_multiword;
using correctly_rounded_internal::round_scaled;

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
};

TEST(RoundScaled, DecidesAcrossTheSubnormalBoundaryAndOverflow) {
    for (const ScaledCase& c : kScaledCases) {
        SCOPED_TRACE(c.why);
        double result = -1.0;
        const bool decided = round_scaled(c.h, c.l, c.k, c.e, result);
        EXPECT_EQ(decided, c.decided);
        if (c.decided && decided) {
            EXPECT_EQ(Bitwise{result}, Bitwise{c.expected});
        }
    }
}

// A fixed-point number of `words` words: integer part, and fraction bits set at the positions
// given (bit 1 weighs 2^-1).
MultiWord multiword_with(int words, std::uint32_t integer, std::initializer_list<int> fraction_bits) {
    MultiWord v = multiword_zero(words);
    v.w[words - 1] = integer;
    const int bits = 32 * (words - 1);
    for (const int b : fraction_bits) {
        const int position = bits - b;
        v.w[position / 32] |= std::uint32_t{1} << (position % 32);
    }
    return v;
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
        {"one ulp, 2^-128, exactly: too short to tell with an error", multiword_with(n, 0, {128}), 0, 1,
         false, 0.0},
        {"one ulp, 2^-128, without error: exact", multiword_with(n, 0, {128}), 0, 0, true, 0x1p-128},
        {"1 + 2^-53, a midpoint, without error: to even, 1", multiword_with(n, 1, {53}), 0, 0, true,
         1.0},
        {"1 + 3 2^-53, a midpoint, without error: to even, 1 + 2^-51", multiword_with(n, 1, {52, 53}),
         0, 0, true, 0x1.0000000000002p+0},
        {"1 + 2^-53 with an error of 1 ulp: undecided", multiword_with(n, 1, {53}), 0, 1, false, 0.0},
        {"1 + 2^-53 + 1 ulp without error: up", multiword_with(n, 1, {53, 128}), 0, 0, true,
         0x1.0000000000001p+0},
        {"1 + 2^-53 + 1 ulp with an error of 1 ulp: undecided", multiword_with(n, 1, {53, 128}), 0, 1,
         false, 0.0},
        {"1 + 2^-53 + 2 ulps with an error of 1 ulp: up", multiword_with(n, 1, {53, 127}), 0, 1, true,
         0x1.0000000000001p+0},
        {"2^-1075, the midpoint below the smallest subnormal, without error: to even, 0",
         multiword_with(n, 1, {}), -1075, 0, true, 0.0},
        {"2^-1074 exactly", multiword_with(n, 1, {}), -1074, 0, true, 0x1p-1074},
        {"3 2^-1076 with an error of 1 ulp: 0.75 units, 1 unit", multiword_with(n, 1, {1}), -1075, 1,
         true, 0x1p-1074},
        {"2^1024 overflows", multiword_with(n, 1, {}), 1024, 1, true, kInf},
        {"2^1025 from a short value, whose error of 2^25 ulps reaches the doubles: undecided",
         multiword_with(n, 0, {103}), 1128, std::uint64_t{1} << 25, false, 0.0},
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
