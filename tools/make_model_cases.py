#!/usr/bin/env python3
# Writes tests/formula_model/formula_model_cases.inc, the expected doubles of the tables in
# tests/formula_model_test.cpp: the reference values, fibonacci_real and the four forms.
# tests/program/check_expected_report.py uses the same evaluation for the report's run-time figures.
#
# The rows come from evaluating the formula model's algorithms here, independently of the C++
# code, with Python floats (IEEE doubles, every operation rounded at once, no fused
# multiply-add) in the order the model uses: x = n + beta; A = pow(phi, x), B = pow(1/phi, x),
# C = cos(x * pi) with the product rounded first; F = (A - B * C) / sqrt5; the prime at floor(x)
# reduced with fmod; E = pow(base, x); the products under the root left to right; fmax against
# the floor 1e-15; the outer factors left to right. The primes come from trial division here.
# The reference values are their expressions' steps in the order the header writes them, with
# correctly rounded pow, sqrt and log.
#
# The model's pow and cos are correctly rounded, and so are the standard sqrt (by IEEE 754) and
# the generator's log, so each is the correctly rounded reference of ieee754.py: exact where the
# value is rational, otherwise computed with mpmath at 300 and at 600 bits and rounded once to the
# nearest double, the two precisions agreeing. The expected values therefore hold on every
# platform. The script also computes, for the Fibonacci term, the value a fused multiply-add
# would give for a - b * c, and insists that the rows chosen to show it differ, as it insists that
# 1/phi differs from phi - 1.
#
# With --consumer it writes tests/consumer/consumer_case.hpp instead: a parameter set of the
# consumer project's own, which uses the installed libraries as another project would, the
# results it must get there, and the text that the README's example program must print.
#
# Written for Python 3.11 with mpmath 1.3.0 (the output is the same with 1.2.1). Run from the top
# of the tree:
#     python3 tools/make_model_cases.py > tests/formula_model/formula_model_cases.inc
#     python3 tools/make_model_cases.py --consumer > tests/consumer/consumer_case.hpp
# CI generates both again and fails if they differ from the committed files.

import math
import sys
import textwrap
from fractions import Fraction

import mpmath

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
from ieee754 import (at_two_precisions, literal, nearest_double, reference_cos,  # noqa: E402
                     reference_pow, table_row)

PHI = 1.618033988749895
INV_PHI = 0.6180339887498948
SQRT5 = 2.23606797749979
PI = 3.141592653589793
PRODUCT_FLOOR = 1e-15
PHI_POW_1_10 = 1.0492978041576144
PHI_POW_13_20 = 1.3672312182759074

# The model's reference set, for form_original rows that keep its scale parameters.
REF_OMEGA = 1.049675
REF_R = 1.049676
REF_K = 1.049342


def first_primes(count):
    primes = []
    candidate = 2
    while len(primes) < count:
        if all(candidate % p for p in primes if p * p <= candidate):
            primes.append(candidate)
        candidate += 1
    return primes


PRIMES = first_primes(50)


# --- Correctly rounded references -----------------------------------------------------------


def pow_(x, y):
    return reference_pow(x, y).result


def cos_(x):
    return reference_cos(x).result


def log_(x):
    if math.isnan(x) or x < 0:
        return math.nan
    if x == 0:
        return -math.inf
    if math.isinf(x):
        return math.inf
    return at_two_precisions(lambda: mpmath.log(mpmath.mpf(x))).result


def sqrt_(x):
    if math.isnan(x) or x < 0:
        return math.nan
    if math.isinf(x):
        return math.inf
    return at_two_precisions(lambda: mpmath.sqrt(mpmath.mpf(x))).result


# --- The model's algorithms -------------------------------------------------------------------


def fmax(a, b):
    if math.isnan(a):
        return b
    if math.isnan(b):
        return a
    return a if a > b else b


def c_remainder(a, b):
    """C's integer %, which truncates towards zero."""
    return a - b * int(a / b)


def prime_at_index(i):
    return float(PRIMES[c_remainder(c_remainder(i, 50) + 50, 50)])


def prime_at_floor(x):
    if not math.isfinite(x):
        return math.nan
    whole = float(math.floor(x))
    return prime_at_index(int(math.fmod(whole, 50.0)))


# When set, a - b * c in the Fibonacci term is rounded once, as a fused multiply-add gives it.
fused = False


def fibonacci_real(x):
    a = pow_(PHI, x)
    b = pow_(INV_PHI, x)
    c = cos_(x * PI)
    if fused and math.isfinite(a) and math.isfinite(b) and math.isfinite(c):
        return nearest_double(Fraction(a) - Fraction(b) * Fraction(c)) / SQRT5
    return (a - b * c) / SQRT5


def differs_when_fused(function, *args):
    """Whether function(*args) changes when a - b * c is fused."""
    global fused
    plain = function(*args)
    fused = True
    try:
        with_fma = function(*args)
    finally:
        fused = False
    return plain != with_fma


def phi_fibonacci_prime(x):
    return (fibonacci_real(x) * PHI) * prime_at_floor(x)


def prime_fibonacci(x):
    return prime_at_floor(x) * fibonacci_real(x)


def form_original(n, beta, base, omega, r, k, z, n_scale):
    x = n + beta
    g = fmax(phi_fibonacci_prime(x) * pow_(base, x) * omega, PRODUCT_FLOOR)
    return sqrt_(g) * pow_(r, k) * pow_(1.0 + z, n_scale)


def form_phi_tenth(n, beta, base, z, n_scale):
    x = n + beta
    g = fmax(pow_(base, x) * phi_fibonacci_prime(x), PRODUCT_FLOOR)
    return PHI_POW_1_10 * sqrt_(g) * pow_(1.0 + z, n_scale)


def form_phi_13_20(n, beta, base, z, n_scale):
    x = n + beta
    g = fmax(pow_(base, x) * prime_fibonacci(x), PRODUCT_FLOOR)
    return PHI_POW_13_20 * sqrt_(g) * pow_(1.0 + z, n_scale)


def fixed_forms(n, beta, base, z, n_scale):
    """The general form with the reference scale parameters, and the 1/10 and 13/20 forms."""
    return (form_original(n, beta, base, REF_OMEGA, REF_R, REF_K, z, n_scale),
            form_phi_tenth(n, beta, base, z, n_scale), form_phi_13_20(n, beta, base, z, n_scale))


def form_phi_alpha(n, beta, base, z, n_scale, alpha, phi_in_sqrt):
    x = n + beta
    if phi_in_sqrt != 0:
        q = pow_(base, x) * phi_fibonacci_prime(x)
    else:
        q = prime_fibonacci(x) * pow_(base, x)
    return sqrt_(fmax(q, PRODUCT_FLOOR)) * pow_(PHI, alpha) * pow_(1.0 + z, n_scale)


# --- The model's constants, checked against their definitions ---------------------------------


def check_constants():
    with mpmath.workprec(300):
        root5 = mpmath.sqrt(5)
        wanted = {
            "PHI": (PHI, nearest_double((1 + root5) / 2)),
            "SQRT5": (SQRT5, nearest_double(root5)),
            "PI": (PI, nearest_double(mpmath.pi)),
            "INV_PHI": (INV_PHI, nearest_double(1 / mpmath.mpf(PHI))),
        }
    wanted["PHI_POW_1_10"] = (PHI_POW_1_10, pow_(PHI, 0.1))
    wanted["PHI_POW_13_20"] = (PHI_POW_13_20, pow_(PHI, 0.65))
    for name, (value, expected) in wanted.items():
        if value != expected:
            sys.exit("%s is %r, its definition rounds to %r" % (name, value, expected))
    if INV_PHI == PHI - 1.0:
        sys.exit("INV_PHI no longer differs from PHI - 1, so a row cannot tell them apart")


# --- The values derived from the reference set ----------------------------------------------


def reference_values():
    """Name and value of each derived literal, its steps in the order the header writes them."""
    scale = sqrt_(REF_OMEGA) * pow_(REF_R, REF_K)
    alpha = log_(scale) / log_(PHI)
    distance_1_10 = abs(alpha - 0.10)
    distance_3_20 = abs(alpha - 0.15)
    return [
        ("SCALE_FACTOR", scale),
        ("ALPHA_FIT", alpha),
        ("ALPHA_DISTANCE_1_10", distance_1_10),
        ("ALPHA_DISTANCE_1_10_PCT", distance_1_10 / alpha * 100),
        ("ALPHA_DISTANCE_3_20", distance_3_20),
        ("ALPHA_DISTANCE_3_20_PCT", distance_3_20 / alpha * 100),
        ("PHI_POW_1_10", pow_(PHI, 0.1)),
        ("PHI_POW_3_20", pow_(PHI, 0.15)),
        ("PHI_POW_1_5", pow_(PHI, 0.2)),
        ("PHI_POW_1_2", sqrt_(PHI)),
        ("PHI_POW_13_20", pow_(PHI, 0.65)),
        ("PHI_POW_13_20_OVER_SQRT_PHI", pow_(PHI, 0.65) / sqrt_(PHI)),
    ]


# --- The index just inside and just outside the range with a finite result -------------------


def last_finite_index(base, direction):
    """The double x furthest from 0 in direction with pow(base, x) finite, by bisection."""
    inside, outside = 0.0, direction * 2000.0
    while math.nextafter(inside, outside) != outside:
        middle = (inside + outside) / 2
        if math.isinf(pow_(base, middle)):
            outside = middle
        else:
            inside = middle
    return inside, outside


# --- The rows -------------------------------------------------------------------------------


def argument(value):
    """An argument as written in the table: a string as the C++ expression it is, a number in
    decimal where that reads back to the same double."""
    if isinstance(value, str):
        return value
    if math.isfinite(value) and value == math.floor(value) and abs(value) < 1e15:
        return str(int(value))
    if math.isfinite(value):
        text = repr(value)
        return text if len(text) <= 12 else literal(value)
    return literal(value)


SYMBOLS = {REF_OMEGA: "REF_OMEGA", REF_R: "REF_R", REF_K: "REF_K"}


def comment(text, indent=""):
    """text as comment lines of at most 100 columns."""
    return textwrap.wrap(text, 100, initial_indent=indent + "// ", subsequent_indent=indent + "// ")


def print_table(title, declaration, function, rows):
    """A table of rows (name, arguments...), each with function's result or results, as table_row
    lays them out; a string among the rows is a comment on the rows after it."""
    print()
    print("\n".join(comment(title + ".")))
    print("constexpr %s = {" % declaration)
    for row in rows:
        if isinstance(row, str):
            print("\n".join(comment(row, "    ")))
            continue
        name, args = row[0], row[1:]
        results = function(*args)
        results = results if isinstance(results, tuple) else (results,)
        print("\n".join(table_row(name, [SYMBOLS.get(a, argument(a)) for a in args],
                                   [literal(r) for r in results])))
    print("};")


# n, beta, base, Omega, r, k, z, n_scale of the consumer project: none is the reference set's.
CONSUMER_SET = (12.0, 0.25, 3.0, 1.1, 0.95, 2.0, 0.75, 1.25)
# The model's reference set, in the same order.
REFERENCE_SET = (10.0, 0.5, 2.0, REF_OMEGA, REF_R, REF_K, 0.5, 1.5)


def readme_example_output():
    """The lines the README's example prints: X at the reference set as the report prints
    ORIGINAL, pow(phi, 0.15) as the scan prints its best fit, and cos at the reference index's
    x * pi, with the C formats it uses (Python's % conversions round as C's do)."""
    return ["X = %.18e" % form_original(*REFERENCE_SET),
            "phi^0.15 = %.18f" % pow_(PHI, 0.15),
            "cos(10.5 * pi) = %.17g" % cos_(10.5 * PI)]


def print_consumer_case():
    n, beta, base, omega, r, k, z, n_scale = CONSUMER_SET
    print("// Generated by tools/make_model_cases.py --consumer; do not edit.")
    print("// Regenerate from the top of the tree with")
    print("//     python3 tools/make_model_cases.py --consumer > tests/consumer/consumer_case.hpp")
    print("#pragma once")
    print()
    print("// The consumer's parameter set.")
    for name, value in zip(("N", "BETA", "BASE", "OMEGA", "R", "K", "Z", "N_SCALE"), CONSUMER_SET):
        print("constexpr double %s = %s;" % (name, argument(value)))
    print()
    print("// form_original at that set and pow(1 + z, n_scale), as the generator evaluates them.")
    print("constexpr double EXPECTED_FORM_ORIGINAL = %s;"
          % literal(form_original(n, beta, base, omega, r, k, z, n_scale)))
    print("constexpr double EXPECTED_POW = %s;" % literal(pow_(1.0 + z, n_scale)))
    print()
    print("// What the README's example program prints, a line a value, evaluated here.")
    print("constexpr char README_EXAMPLE_OUTPUT[] =")
    lines = readme_example_output()
    for i, line in enumerate(lines):
        print('    "%s\\n"%s' % (line, ";" if i == len(lines) - 1 else ""))


def main():
    if sys.argv[1:] == ["--consumer"]:
        print_consumer_case()
        return 0
    if sys.argv[1:]:
        sys.exit("usage: make_model_cases.py [--consumer]")
    check_constants()
    high_last, high_first = last_finite_index(PHI, +1)
    low_last, low_first = last_finite_index(INV_PHI, -1)
    # The comments on these rows say so.
    assert fibonacci_real(10.0) == 55 + 2 * 2.0**-47 and fibonacci_real(-2.0) == -1 - 2.0**-52
    assert low_first == -high_last

    # Indices k/8 at which a fused multiply-add would change F_x, about one in ten in [-50, 50]:
    # nearly all negative, since for large positive x the term b * c is far below a. A few of them
    # join the table, so that a build that contracts a - b * c fails it.
    changed = [k / 8 for k in range(-400, 401) if differs_when_fused(fibonacci_real, k / 8)]
    positive = [x for x in changed if x > 0]
    negative = [x for x in changed if x < 0]
    if len(positive) < 2 or len(negative) < 3:
        sys.exit("too few indices where a fused multiply-add changes F_x: %r" % changed)

    nan, inf = math.nan, math.inf
    fibonacci_rows = [
        ("zero", 0.0),
        ("one", 1.0),
        ("two", 2.0),
        "Integers come out only near the Fibonacci numbers: F_10 is two units in the last place "
        "above 55 and F_-2 one unit beyond -1.",
        ("ten", 10.0),
        ("minus one: F_-n = (-1)^(n+1) F_n", -1.0),
        ("minus two", -2.0),
        "At half-integers cos of the rounded x * PI is near zero but not zero.",
        ("one half", 0.5),
        ("reference index", 10.5),
        ("minus ten and a half", -10.5),
        ("fraction", 2.25),
        ("negative fraction", -3.75),
        ("large", 100.0),
        ("larger, past exact integers", 1000.25),
        "The last finite result and the first infinite one at each end. 1/phi is rounded down, "
        "so pow(1/phi, x) overflows one double nearer zero than pow(phi, x) does.",
        ("largest index with finite pow(phi, x)", high_last),
        ("next index: pow(phi, x) overflows", high_first),
        ("large negative", -100.0),
        ("most negative index with finite pow(1/phi, x)", low_last),
        ("next index: pow(1/phi, x) overflows", low_first),
        "Past the overflow of pow(1/phi, x), the infinite term takes the sign of -cos(x * PI).",
        ("even negative integer beyond overflow", -1476.0),
        ("odd negative integer beyond overflow", -1477.0),
        "NaN and infinite indices have no defined cosine.",
        ("NaN", nan),
        ("+inf: cos(inf) is NaN", inf),
        ("-inf", -inf),
        "b * c rounded before the subtraction: a fused multiply-add would round a - b * c once and "
        "change these results, which it does at %d of the 801 indices k/8 in [-50, 50], nearly "
        "all negative." % len(changed),
    ]
    for x in positive[:2] + [negative[-1], negative[len(negative) // 2], negative[0]]:
        fibonacci_rows.append(("a fused multiply-add changes F_x", x))

    # name, n, beta, base, z, n_scale: the reference set, a set where reassociated products round
    # differently, then the index and base regions, each with one outer factor varied.
    common = [
        ("reference set", 10, 0.5, 2, 0.5, 1.5),
        ("products reassociate differently", 13, 0.75, 1.25, 0.5, 2),
        ("fractional index", 7, 0.3, 1.75, 0.5, 1.5),
        ("integer index, base < 1, z 0", 12, 0, 0.5, 0, 1.5),
        ("index past the table, n_scale 0", 60, 1.25, 1.1, 0.25, 0),
        ("negative fraction, z < 0", -3, 0.25, 1.5, -0.5, 1.5),
        ("index below -50, n_scale < 0", -60, -3.5, 0.9, 0.5, -2.5),
        ("F < 0 at -4: floored", -4, 0, 2, 0.5, 1.5),
        ("base < 0, even index", 8, 0, -1.25, 0.5, 1.5),
        ("base < 0, odd index: floored", 9, 0, -1.25, 0.5, 1.5),
        # base^x is NaN for a negative base at a fractional index: the floor applies.
        ("base < 0, fractional index: floored", 10, 0.5, -2, 0.5, 1.5),
        # Outside the root nothing is guarded: pow(1 + z, n_scale) is NaN here.
        ("z < -1, fractional n_scale: NaN", 10, 0.5, 2, -3, 0.5),
    ]
    # Indices with no table position or far outside int still give defined results: the product
    # is NaN (no prime, an infinite Fibonacci term times a vanishing power) and is floored, or it
    # overflows to +inf, and so does the result.
    extreme = [
        ("NaN index: floored", nan, 0.5, 2, 0.5, 1.5),
        ("+inf index: cos(inf) is NaN, floored", inf, 0.5, 2, 0.5, 1.5),
        ("-inf index: floored", -inf, 0.5, 2, 0.5, 1.5),
        ("index 1e300: the product overflows", 1e300, 0.5, 2, 0.5, 1.5),
        ("index -1e300: floored", -1e300, 0.5, 2, 0.5, 1.5),
        ("index 3e9, beyond int: the product overflows", 3e9, 0.5, 2, 0.5, 1.5),
        ("index -3e9, beyond int: floored", -3e9, 0.5, 2, 0.5, 1.5),
    ]
    common += extreme

    # The general form with scale parameters of its own.
    original = [
        ("r < 1, k < 0", 7, 0.3, 1.75, 2.5, 0.8, -1.5, 0.5, 1.5),
        ("r < 0, fractional k: NaN", 10, 0.5, 2, REF_OMEGA, -1, 0.5, 0.5, 1.5),
    ]
    # The prime is read at floor(n + beta): with n = 10 it is 31 until x reaches 11. At negative
    # odd integers F_x is positive, so the prime shows in the result there too: -41 is position
    # 9, and -51, below the table's own range, wraps on to position 49.
    prime_rows = [
        ("beta 0.75: P 31", 10, 0.75, 2, 0.5, 1.5),
        ("largest x below 11: P 31", 10, 1.0 - 2.0**-49, 2, 0.5, 1.5),
        ("beta 1: P 37", 10, 1, 2, 0.5, 1.5),
        ("-41: P 29", -41, 0, 2, 0.5, 1.5),
        ("-51: P 229", -51, 0, 2, 0.5, 1.5),
    ]
    # A row of the forms at which the fused term shows in all three results.
    fused_rows = [("a fused multiply-add changes X", x, 0, 2, 0.5, 1.5) for x in changed
                  if all(differs_when_fused(f, x, 0, 2, 0.5, 1.5)
                         for f in (lambda *a: fixed_forms(*a)[0], form_phi_tenth, form_phi_13_20))]
    if not fused_rows:
        sys.exit("no index where a fused multiply-add changes all three forms")

    # The product-order set and the ordinary fractional index run with both values of the flag,
    # the other rows with one; alpha is zero, negative or positive.
    alpha_of = {
        "products reassociate differently": [(0.3, 1), (0.3, 0)],
        "fractional index": [(0.3, 1), (0.3, 0)],
        "integer index, base < 1, z 0": [(-0.5, 0)],
        "index past the table, n_scale 0": [(0, 1)],
        "negative fraction, z < 0": [(1.25, 0)],
        "index below -50, n_scale < 0": [(0.3, 1)],
        "F < 0 at -4: floored": [(-0.5, 0)],
        "base < 0, even index": [(0, 1)],
        "base < 0, odd index: floored": [(1.25, 0)],
        "base < 0, fractional index: floored": [(0.3, 1), (0.3, 0)],
        "z < -1, fractional n_scale: NaN": [(0.3, 0)],
    }
    for name, *_ in extreme:
        alpha_of[name] = [(0.3, 1), (0.3, 0)]
    alpha_rows = []
    for name, n, beta, base, z, s in common:
        for alpha, flag in alpha_of.get(name, []):
            where = "in" if flag else "out of"
            alpha_rows.append(("%s, phi %s root" % (name, where), n, beta, base, z, s, alpha, flag))

    print("// Generated by tools/make_model_cases.py; do not edit.")
    print("// Regenerate from the top of the tree with")
    print("//     python3 tools/make_model_cases.py > tests/formula_model/formula_model_cases.inc")
    print("// The expected doubles of tests/formula_model_test.cpp; each row is its name, its")
    print("// arguments and its expected values, a line each.")
    print("// clang-format off")
    evaluated = dict(reference_values())
    print_table("The derived values: name; the literal; its expression's steps evaluated",
                "ReferenceValueCase kReferenceValueCases[]", evaluated.get,
                [(name, name) for name in evaluated])
    print_table("fibonacci_real: name; x; F_x", "FibonacciCase kFibonacciCases[]", fibonacci_real,
                fibonacci_rows)
    print()
    print("// x = n + beta and the prime P at floor(x) in the rows of the fixed forms before the")
    print("// prime rows, which name theirs:")
    for name, n, beta, *_ in common:
        x = n + beta
        prime = prime_at_floor(x)
        prime_text = "none" if math.isnan(prime) else str(int(prime))
        print("//   %s: x %s, P %s" % (name, argument(x) if math.isfinite(x) else x, prime_text))
    print_table("The fixed forms: name; n, beta, base, z, n_scale; X of form_original (reference "
                "Omega, r, k), form_phi_tenth, form_phi_13_20", "FixedFormsCase kFixedFormsCases[]",
                fixed_forms,
                common + prime_rows
                + ["A fused a - b * c in the Fibonacci term shows in all three results here.",
                   fused_rows[0]])
    print_table("form_original: name; n, beta, base, Omega, r, k, z, n_scale; X",
                "FormOriginalCase kFormOriginalCases[]", form_original, original)
    print_table("form_phi_alpha: name; n, beta, base, z, n_scale, alpha, phi_in_sqrt; X",
                "FormPhiAlphaCase kFormPhiAlphaCases[]", form_phi_alpha, alpha_rows)
    return 0


if __name__ == "__main__":
    sys.exit(main())
