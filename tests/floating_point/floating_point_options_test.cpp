// The build's floating-point options (cmake/floating_point_options.cmake) hold in the binaries it
// makes, whatever flags the user adds: the numeric code and the report's digits rest on each
// double operation rounded to double at once, and on subnormals kept.
#include <gtest/gtest.h>

#include <cstdint>

#include "support/doubles.hpp"

namespace {

// The build turns contraction off for every target, whatever flags the user adds: a fused
// multiply-add would keep the -2^-54 that the rounded product loses. The operands are volatile so
// that the compiler cannot fold the expression before deciding whether to fuse it.
TEST(Build, DoesNotFuseMultiplyAdd) {
    volatile double a = 1.0 + 0x1p-27;
    volatile double b = 1.0 - 0x1p-27;
    volatile double c = -1.0;
    const double product_plus = a * b + c;
    EXPECT_EQ(Bitwise{product_plus}, Bitwise{0.0});
}

// -ffast-math on the link line would add start-up code that flushes subnormals to zero. The
// check reads the bits, since a double comparison would treat the subnormal as zero as well.
TEST(Build, KeepsSubnormals) {
    volatile double smallest_normal = 0x1p-1022;
    const double quarter = smallest_normal / 4;
    EXPECT_EQ(bits_of(quarter),
              std::uint64_t{1} << 50);  // 2^-1024 = 2^50 * 2^-1074, the subnormal unit
}

}  // namespace
