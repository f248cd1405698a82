// correctly_rounded_pow and correctly_rounded_cos, and each of their two evaluations, against
// rows of hard arguments: special values, exact powers and ties, the edges of overflow and
// underflow, results down to 2^-112 of themselves from a midpoint between doubles, and cos next
// to multiples of pi/2. Results are compared bit for bit, the sign of zero included, and a NaN
// result must be the positive quiet NaN. Each row also names the level of the accurate path that
// must decide it, so that an accurate path that stops before the precision a rounding needs, or
// goes on past it, fails here.
//
// The expected doubles and levels come from tools/make_correctly_rounded_cases.py, which computes
// them independently of this code: rational powers exactly with integers, everything else with
// mpmath at 300 and at 600 bits, each rounded once to the nearest double, and the levels from
// the accurate path's stated bounds. It writes the rows into correctly_rounded_cases.hpp, and CI
// fails when they differ from what it prints.
#include "alternate_forms_analysis/correctly_rounded.hpp"

#include <gtest/gtest.h>

#include <string>

#include "correctly_rounded/probes.hpp"
#include "correctly_rounded_cases.hpp"
#include "correctly_rounded_check.hpp"

namespace {

// Every path must give the row's result, the fast path only where it decides, and the accurate
// path must decide at the row's level. Returns whether the fast path decided.
bool expect_every_path(Function f, double x, double y, double expected, int level) {
    const Evaluations e = evaluate(f, x, y, true);
    EXPECT_TRUE(every_path_gives(e, expected))
        << "expected " << hex(expected) << ", " << paths_text(e);
    if (level != kAnyLevel) {
        const correctly_rounded_probes::Accurate traced =
            f == POW ? correctly_rounded_probes::pow_accurate_traced(x, y)
                     : correctly_rounded_probes::cos_accurate_traced(x);
        EXPECT_EQ(traced.level, level) << "the level that decided";
        EXPECT_TRUE(same_result(traced.value, expected)) << "traced " << hex(traced.value);
    }
    return e.fast_decided;
}

TEST(CorrectlyRoundedPow, EveryPathGivesTheTablesResult) {
    int fast_decided = 0;
    for (const PowCase& c : kPowCases) {
        SCOPED_TRACE(std::string(c.why) + "; " + call_text(POW, c.x, c.y));
        fast_decided += expect_every_path(POW, c.x, c.y, c.expected, c.level) ? 1 : 0;
    }
    // The fast path decides the special and the easy rows, so its results are checked too.
    EXPECT_GT(fast_decided, 0);
}

TEST(CorrectlyRoundedCos, EveryPathGivesTheTablesResult) {
    int fast_decided = 0;
    for (const CosCase& c : kCosCases) {
        SCOPED_TRACE(std::string(c.why) + "; " + call_text(COS, c.x, 0.0));
        fast_decided += expect_every_path(COS, c.x, 0.0, c.expected, c.level) ? 1 : 0;
    }
    EXPECT_GT(fast_decided, 0);
}

// The table reaches the second level, so that an accurate path that trusted its first phase
// would fail above. (No cosine of a double is known that the first phase cannot decide: it
// would have to lie within about 2^-121 of a midpoint.)
TEST(CorrectlyRoundedTable, NeedsTheSecondLevel) {
    int pow_second = 0;
    for (const PowCase& c : kPowCases) {
        pow_second += c.level == 2 ? 1 : 0;
    }
    EXPECT_GE(pow_second, 6);
}

}  // namespace
