// How often the fast paths leave an argument to the accurate path, in the benchmark's six regions
// (support/regions.hpp): at most regions::MAX_DECLINED_SHARE of them in each. A fast path whose
// bound grew, or whose evaluation lost accuracy, declines more, and costs the accurate path's
// time on every argument it declines; the count does not depend on the machine, so unlike the
// time it can be held to a figure.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>

#include "support/regions.hpp"

namespace {

constexpr std::size_t ARGUMENTS = 1000000;

TEST(CorrectlyRoundedDeclines, EachRegionStaysWithinItsShare) {
    std::uint64_t seed = 20261225;
    for (const regions::Region& region : regions::REGIONS) {
        SCOPED_TRACE(region.name);
        const regions::Arguments a = regions::draw(region, seed++, ARGUMENTS);
        const std::size_t declined = regions::declined_count(region, a);
        EXPECT_LE(static_cast<double>(declined),
                  regions::MAX_DECLINED_SHARE * static_cast<double>(ARGUMENTS))
            << declined << " of " << ARGUMENTS << " declined";
    }
}

}  // namespace
