#!/usr/bin/env python3
# Expected values for the bit-exact tables in formula_model_test.cpp and for the reference values
# in formula_model_properties_test.cpp; tests/check_expected_report.py uses the same evaluation
# for the report's run-time figures.
#
# The table was produced by evaluating the formula model's algorithms here, independently of the
# C++ code, with Python floats (IEEE doubles, every operation rounded at once, no fused
# multiply-add) in the order the model uses: x = n + beta; A = pow(phi, x), B = pow(1/phi, x),
# C = cos(x * pi) with the product rounded first; F = (A - B * C) / sqrt5; the prime at floor(x)
# reduced with fmod; E = pow(base, x); the products under the root left to right; fmax against
# the floor 1e-15; the outer factors left to right. The primes come from trial division here.
# The reference values are their expressions' steps in the order the header writes them, with
# correctly rounded pow, sqrt and log.
#
# The model's pow and cos are correctly rounded, and so are the standard sqrt (by IEEE 754) and
# the generator's log, so each is computed here with mpmath at 300 and at 600 bits and rounded
# once to the nearest double; the two precisions must agree. The expected values therefore hold
# on every platform. The script also computes, for the Fibonacci term, the value a fused
# multiply-add would give for a - b * c, and insists that the rows chosen to show it differ, as it
# insists that 1/phi differs from phi - 1. The script only prints and is not part of the build; CI
# runs its evaluation through check_expected_report.py.
#
# Written for Python 3.11 with mpmath 1.3.0. Regenerate with
#     python3 tests/make_model_table.py
# from the top of the tree, and paste the printed rows over the rows of the matching tables.

import math
import sys
from fractions import Fraction

import mpmath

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


def nearest_double(value):
    """The double nearest the mpf value, ties to even, with gradual underflow and overflow."""
    sign, man, exp, _ = value._mpf_
    if not man:
        if value == 0:
            return -0.0 if sign else 0.0
        return float(value)  # inf or nan
    # Far beyond the double range the exact rational would be enormous; its rounding is known.
    if exp + man.bit_length() > 1025:
        return -math.inf if sign else math.inf
    if exp + man.bit_length() < -1076:
        return -0.0 if sign else 0.0
    exact = Fraction(man) * Fraction(2) ** exp
    try:
        result = float(exact)  # int / int: correctly rounded
    except OverflowError:
        result = math.inf
    return -result if sign else result


def at_two_precisions(compute):
    """compute() at 300 and 600 bits must round to the same double, or the point is too hard."""
    results = []
    for bits in (300, 600):
        with mpmath.workprec(bits):
            results.append(nearest_double(compute()))
    same = results[0] == results[1] or (math.isnan(results[0]) and math.isnan(results[1]))
    if not same or math.copysign(1, results[0]) != math.copysign(1, results[1]):
        raise RuntimeError("reference unstable between precisions: %r" % results)
    return results[0]


def is_integer(y):
    return math.isfinite(y) and y == math.floor(y)


def is_odd_integer(y):
    return is_integer(y) and abs(y) < 2.0**53 and int(y) % 2 == 1


def reference_pow(x, y):
    """pow with the special cases of C's pow and a correctly rounded finite result."""
    if y == 0 or x == 1:
        return 1.0
    if math.isnan(x) or math.isnan(y):
        return math.nan
    if math.isinf(y):
        if x == -1:
            return 1.0
        grows = (abs(x) > 1) == (y > 0)
        return math.inf if grows else 0.0
    if math.isinf(x) or x == 0:
        # Not used by the tables; keep the rule short and exact.
        magnitude = math.inf if (x == 0) == (y < 0) else 0.0
        negative = math.copysign(1, x) < 0 and is_odd_integer(y)
        return -magnitude if negative else magnitude
    if x < 0 and not is_integer(y):
        return math.nan
    magnitude = at_two_precisions(lambda: mpmath.power(mpmath.mpf(abs(x)), mpmath.mpf(y)))
    return -magnitude if x < 0 and is_odd_integer(y) else magnitude


def reference_cos(x):
    if not math.isfinite(x):
        return math.nan
    return at_two_precisions(lambda: mpmath.cos(mpmath.mpf(x)))


def reference_log(x):
    if math.isnan(x) or x < 0:
        return math.nan
    if x == 0:
        return -math.inf
    if math.isinf(x):
        return math.inf
    return at_two_precisions(lambda: mpmath.log(mpmath.mpf(x)))


def reference_sqrt(x):
    if math.isnan(x) or x < 0:
        return math.nan
    if math.isinf(x):
        return math.inf
    return at_two_precisions(lambda: mpmath.sqrt(mpmath.mpf(x)))


pow_ = reference_pow
cos_ = reference_cos
sqrt_ = reference_sqrt
log_ = reference_log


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
        return float(Fraction(a) - Fraction(b) * Fraction(c)) / SQRT5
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
    wanted["PHI_POW_1_10"] = (PHI_POW_1_10, reference_pow(PHI, 0.1))
    wanted["PHI_POW_13_20"] = (PHI_POW_13_20, reference_pow(PHI, 0.65))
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


def run_reference_values():
    print("// reference values: name, literal, value")
    for name, value in reference_values():
        print('        {"%s", %s, %s},' % (name, name, literal(value)))
    print()


# --- The index just inside and just outside the range with a finite result -------------------


def last_finite_index(base, direction):
    """The double x furthest from 0 in direction with pow(base, x) finite, by bisection."""
    inside, outside = 0.0, direction * 2000.0
    while math.nextafter(inside, outside) != outside:
        middle = (inside + outside) / 2
        if math.isinf(reference_pow(base, middle)):
            outside = middle
        else:
            inside = middle
    return inside, outside


# --- The rows -------------------------------------------------------------------------------


def literal(value):
    """A C++ literal for the double, exact and as short as it can be."""
    if math.isnan(value):
        return "not_a_number"
    if math.isinf(value):
        return "-inf" if value < 0 else "inf"
    if value == 0:
        return "-0.0" if math.copysign(1, value) < 0 else "0.0"
    text = float.hex(value)
    mantissa, exponent = text.split("p")
    mantissa = mantissa.rstrip("0").rstrip(".")
    return mantissa + "p" + exponent


def argument(value):
    """An argument as written in the table: decimal where it reads back to the same double."""
    if math.isfinite(value) and value == math.floor(value) and abs(value) < 1e15:
        return str(int(value))
    if math.isfinite(value):
        text = repr(value)
        return text if len(text) <= 12 else float.hex(value)
    return literal(value)


SYMBOLS = {REF_OMEGA: "REF_OMEGA", REF_R: "REF_R", REF_K: "REF_K"}


def emit(name, args, results):
    cells = ", ".join(SYMBOLS.get(a, argument(a)) for a in args)
    print('        {"%s", %s, %s},' % (name, cells, ", ".join(literal(r) for r in results)))


def run_rows(title, function, rows):
    print("// %s" % title)
    for row in rows:
        name, args = row[0], row[1:]
        results = function(*args)
        emit(name, args, results if isinstance(results, tuple) else (results,))
    print()


def main():
    check_constants()
    high_last, high_first = last_finite_index(PHI, +1)
    low_last, low_first = last_finite_index(INV_PHI, -1)

    nan, inf = math.nan, math.inf
    fibonacci_rows = [
        ("zero", 0.0),
        ("one", 1.0),
        ("two", 2.0),
        ("ten", 10.0),
        ("minus one: F_-n = (-1)^(n+1) F_n", -1.0),
        ("minus two", -2.0),
        ("one half", 0.5),
        ("reference index", 10.5),
                ("minus ten and a half", -10.5),
                ("fraction", 2.25),
        ("negative fraction", -3.75),
        ("large", 100.0),
        ("larger, past exact integers", 1000.25),
        ("largest index with finite pow(phi, x)", high_last),
        ("next index: pow(phi, x) overflows", high_first),
        ("large negative", -100.0),
        ("most negative index with finite pow(1/phi, x)", low_last),
        ("next index: pow(1/phi, x) overflows", low_first),
        ("even negative integer beyond overflow", -1476.0),
        ("odd negative integer beyond overflow", -1477.0),
        ("NaN", nan),
        ("+inf: cos(inf) is NaN", inf),
        ("-inf", -inf),
    ]
    # Indices k/8 at which a fused multiply-add would change F_x, about one in ten in [-50, 50]:
    # nearly all negative, since for large positive x the term b * c is far below a. A few of them
    # join the table, so that a build that contracts a - b * c fails it.
    changed = [k / 8 for k in range(-400, 401) if differs_when_fused(fibonacci_real, k / 8)]
    positive = [x for x in changed if x > 0]
    negative = [x for x in changed if x < 0]
    if len(positive) < 2 or len(negative) < 3:
        sys.exit("too few indices where a fused multiply-add changes F_x: %r" % changed)
    print("// %d of the 801 indices k/8 in [-50, 50] change when a - b * c is fused" % len(changed))
    for x in positive[:2] + [negative[-1], negative[len(negative) // 2], negative[0]]:
        fibonacci_rows.append(("a fused multiply-add changes F_x", x))
    run_reference_values()
    run_rows("fibonacci_real: name, x, F_x", fibonacci_real, fibonacci_rows)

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
    print("// effective index and prime of each row")
    for name, n, beta, *_ in common:
        x = n + beta
        prime = prime_at_floor(x)
        prime_text = "none" if math.isnan(prime) else str(int(prime))
        print("//   %s: x %s, P %s" % (name, argument(x), prime_text))
    print()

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
    run_rows("fixed forms: name, n, beta, base, z, n_scale, X of form_original (reference Omega, "
             "r, k), form_phi_tenth, form_phi_13_20", fixed_forms,
             common + prime_rows + fused_rows[:1])
    run_rows("form_original: name, n, beta, base, Omega, r, k, z, n_scale, X", form_original,
             original)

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
    run_rows("form_phi_alpha: name, n, beta, base, z, n_scale, alpha, phi_in_sqrt, X",
             form_phi_alpha, alpha_rows)

    return 0


if __name__ == "__main__":
    sys.exit(main())
