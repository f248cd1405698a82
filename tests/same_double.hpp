// Doubles are compared bit for bit, the sign of zero included, and any NaN matches any NaN; a
// failure shows both in hex so that the last bit is visible.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

inline testing::AssertionResult same_double(double actual, double expected) {
    const bool same_nan = std::isnan(actual) && std::isnan(expected);
    if (same_nan || (actual == expected && std::signbit(actual) == std::signbit(expected))) {
        return testing::AssertionSuccess();
    }
    char text[96];
    std::snprintf(text, sizeof text, "%a (%.17g), expected %a (%.17g)", actual, actual, expected,
                  expected);
    return testing::AssertionFailure() << text;
}
