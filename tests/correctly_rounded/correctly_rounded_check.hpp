// One case of correctly_rounded_pow or correctly_rounded_cos run through every path and checked
// against the expected double, and the record of cases that correctly_rounded_sweep --record writes
// and correctly_rounded_replay reads. The sweep, the replay and the table test all check a case
// here, so that each checks the same paths the same way.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "alternate_forms_analysis/correctly_rounded.hpp"
#include "correctly_rounded/probes.hpp"
#include "support/doubles.hpp"

// The function of a case, numbered as in the record.
enum Function : std::uint64_t { POW = 1, COS = 2 };

inline const char* name_of(Function f) { return f == POW ? "pow" : "cos"; }

// What one case gives through each evaluation: the function itself, its fast path, which may
// decline, and its accurate path alone, where that was run.
struct Evaluations {
    double function = 0;
    bool fast_decided = false;
    double fast = 0;
    bool accurate_run = false;
    double accurate = 0;
};

// f at x, and y for pow (cos takes no y), through every path; the accurate path only with
// with_accurate, since it costs about a hundred fast evaluations.
inline Evaluations evaluate(Function f, double x, double y, bool with_accurate) {
    Evaluations e;
    e.accurate_run = with_accurate;
    if (f == POW) {
        e.function = correctly_rounded_pow(x, y);
        e.fast_decided = correctly_rounded_paths::pow_fast(x, y, e.fast);
        if (with_accurate) {
            e.accurate = correctly_rounded_paths::pow_accurate(x, y);
        }
    } else {
        e.function = correctly_rounded_cos(x);
        e.fast_decided = correctly_rounded_paths::cos_fast(x, e.fast);
        if (with_accurate) {
            e.accurate = correctly_rounded_paths::cos_accurate(x);
        }
    }
    return e;
}

// Whether a result is the expected one: as same_double compares, but a NaN result must be the
// one NaN the functions return, the positive quiet NaN, whatever NaN the reference gave.
inline bool same_result(double result, double expected) {
    constexpr std::uint64_t QUIET_NAN = 0x7FF8000000000000;
    return same_double(result, expected) &&
           (!same_double(expected, kNaN) || bits_of(result) == QUIET_NAN);
}

// Whether every path that gave a result gave expected, as same_result compares; a fast path that
// declined gave none.
inline bool every_path_gives(const Evaluations& e, double expected) {
    return same_result(e.function, expected) &&
           (!e.fast_decided || same_result(e.fast, expected)) &&
           (!e.accurate_run || same_result(e.accurate, expected));
}

// "pow(x, y)" or "cos(x)", the arguments in %a.
inline std::string call_text(Function f, double x, double y) {
    return f == POW ? "pow(" + hex(x) + ", " + hex(y) + ")" : "cos(" + hex(x) + ")";
}

// "function r, fast path r, accurate path r", each result in %a, a path that gave none as
// "declined" or "not run".
inline std::string paths_text(const Evaluations& e) {
    return "function " + hex(e.function) + ", fast path " +
           (e.fast_decided ? hex(e.fast) : "declined") + ", accurate path " +
           (e.accurate_run ? hex(e.accurate) : "not run");
}

// How a case went against MPFR, as the sweep and the replay print it.
inline std::string case_text(Function f, double x, double y, double expected,
                             const Evaluations& e) {
    return call_text(f, x, y) + ": MPFR " + hex(expected) + ", " + paths_text(e);
}

// A recorded case: one byte for the function, then x, y (0 for cos) and MPFR's result as
// little-endian doubles.
struct Record {
    Function function;
    double x;
    double y;
    double expected;
};

using RecordBytes = std::array<unsigned char, 25>;

inline RecordBytes encode(const Record& r) {
    RecordBytes bytes{};
    bytes[0] = static_cast<unsigned char>(r.function);
    const double values[3] = {r.x, r.y, r.expected};
    for (std::size_t v = 0; v < 3; ++v) {
        const std::uint64_t b = bits_of(values[v]);
        for (std::size_t i = 0; i < 8; ++i) {
            bytes[1 + 8 * v + i] = static_cast<unsigned char>(b >> (8 * i));
        }
    }
    return bytes;
}

// The case in bytes; false when they hold none, their first byte naming no function.
inline bool decode(const RecordBytes& bytes, Record& r) {
    const std::uint64_t function = bytes[0];
    if (function != POW && function != COS) {
        return false;
    }
    double values[3] = {0, 0, 0};
    for (std::size_t v = 0; v < 3; ++v) {
        std::uint64_t b = 0;
        for (std::size_t i = 8; i-- > 0;) {
            b = (b << 8) | bytes[1 + 8 * v + i];
        }
        values[v] = from_bits(b);
    }
    r = {static_cast<Function>(function), values[0], values[1], values[2]};
    return true;
}
