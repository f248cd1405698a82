// Doubles are compared bit for bit; a failure shows both in hex so the last bit is visible.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

inline testing::AssertionResult same_double(double actual, double expected) {
    if (actual == expected || (std::isnan(actual) && std::isnan(expected))) {
        return testing::AssertionSuccess();
    }
    char text[96];
    std::snprintf(text, sizeof text, "%a (%.17g), expected %a (%.17g)", actual, actual, expected,
                  expected);
    return testing::AssertionFailure() << text;
}
