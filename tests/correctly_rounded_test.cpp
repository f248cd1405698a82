// correctly_rounded_pow and correctly_rounded_cos, and each of their two evaluations, against
// rows of hard arguments: special values, exact powers and ties, the edges of overflow and
// underflow, results down to 2^-109 of themselves from a midpoint between doubles, and cos next
// to multiples of pi/2. Results are compared bit for bit, the sign of zero included; any NaN
// matches any NaN.
//
// The expected doubles come from tools/make_correctly_rounded_cases.py, which computes them
// independently of this code: rational powers exactly with integers, everything else with mpmath
// at 300 and at 600 bits, each rounded once to the nearest double. It writes the rows into
// correctly_rounded_cases.inc, and CI fails when they differ from what it prints.
#include "correctly_rounded.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "test_doubles.hpp"

namespace {

struct PowCase {
    const char* why;
    double x;
    double y;
    double expected;
};

struct CosCase {
    const char* why;
    double x;
    double expected;
};

// The rows, each with its reason, its arguments and the expected double.
#include "correctly_rounded_cases.inc"

// What one row gives through each evaluation: the function itself, the accurate path alone, and
// the fast path, which may decline.
struct Evaluations {
    double function;
    double accurate;
    bool fast_decided;
    double fast;
};

// Every evaluation must give the expected double; the fast path only where it decides. Returns
// whether it decided.
bool expect_every_path(const Evaluations& e, double expected) {
    EXPECT_EQ(Bitwise{e.function}, Bitwise{expected}) << "the function";
    EXPECT_EQ(Bitwise{e.accurate}, Bitwise{expected}) << "the accurate path";
    if (e.fast_decided) {
        EXPECT_EQ(Bitwise{e.fast}, Bitwise{expected}) << "the fast path";
    }
    return e.fast_decided;
}

std::string trace(const char* why, double x) {
    char text[64];
    std::snprintf(text, sizeof text, "x = %a", x);
    return std::string(why) + "; " + text;
}

std::string trace(const char* why, double x, double y) {
    char text[96];
    std::snprintf(text, sizeof text, "x = %a, y = %a", x, y);
    return std::string(why) + "; " + text;
}

TEST(CorrectlyRoundedPow, EveryPathGivesTheTablesResult) {
    int fast_decided = 0;
    for (const PowCase& c : kPowCases) {
        SCOPED_TRACE(trace(c.why, c.x, c.y));
        Evaluations e{correctly_rounded_pow(c.x, c.y),
                      correctly_rounded_paths::pow_accurate(c.x, c.y), false, 0.0};
        e.fast_decided = correctly_rounded_paths::pow_fast(c.x, c.y, e.fast);
        fast_decided += expect_every_path(e, c.expected) ? 1 : 0;
    }
    // The fast path decides the special and the easy rows, so its results are checked too.
    EXPECT_GT(fast_decided, 0);
}

TEST(CorrectlyRoundedCos, EveryPathGivesTheTablesResult) {
    int fast_decided = 0;
    for (const CosCase& c : kCosCases) {
        SCOPED_TRACE(trace(c.why, c.x));
        Evaluations e{correctly_rounded_cos(c.x), correctly_rounded_paths::cos_accurate(c.x), false,
                      0.0};
        e.fast_decided = correctly_rounded_paths::cos_fast(c.x, e.fast);
        fast_decided += expect_every_path(e, c.expected) ? 1 : 0;
    }
    EXPECT_GT(fast_decided, 0);
}

}  // namespace
