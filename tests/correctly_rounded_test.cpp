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

#include <string>

#include "correctly_rounded_check.hpp"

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

// Every path must give the row's result, the fast path only where it decides. Returns whether it
// decided.
bool expect_every_path(Function f, double x, double y, double expected) {
    const Evaluations e = evaluate(f, x, y, true);
    EXPECT_TRUE(every_path_gives(e, expected))
        << "expected " << hex(expected) << ", " << paths_text(e);
    return e.fast_decided;
}

TEST(CorrectlyRoundedPow, EveryPathGivesTheTablesResult) {
    int fast_decided = 0;
    for (const PowCase& c : kPowCases) {
        SCOPED_TRACE(std::string(c.why) + "; " + call_text(POW, c.x, c.y));
        fast_decided += expect_every_path(POW, c.x, c.y, c.expected) ? 1 : 0;
    }
    // The fast path decides the special and the easy rows, so its results are checked too.
    EXPECT_GT(fast_decided, 0);
}

TEST(CorrectlyRoundedCos, EveryPathGivesTheTablesResult) {
    int fast_decided = 0;
    for (const CosCase& c : kCosCases) {
        SCOPED_TRACE(std::string(c.why) + "; " + call_text(COS, c.x, 0.0));
        fast_decided += expect_every_path(COS, c.x, 0.0, c.expected) ? 1 : 0;
    }
    EXPECT_GT(fast_decided, 0);
}

}  // namespace
