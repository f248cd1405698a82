#!/usr/bin/env python3
# Writes tests/correctly_rounded/correctly_rounded_cases.hpp, the rows of tests/correctly_rounded/correctly_rounded_test.cpp:
# arguments of pow and cos where a correctly rounded evaluation is easy to get wrong, each with the
# expected double, the level of the accurate path that must decide it, and the reason.
#
# Every expected value is computed here, independently of the C++ code, by ieee754.py:
#   - special values from the rules of C's Annex F;
#   - powers with a rational value (x^y for integer y, and for y = m/2^k when x is a perfect
#     2^k-th power) exactly with Python integers and Fractions, rounded once to the nearest double
#     with gradual underflow, ties to even; mpmath must agree, to within 2^-280 where the value is
#     a double or a midpoint;
#   - every other value with mpmath at 300 and at 600 bits, each rounded once to the nearest double
#     the same way; the script stops with an error if the two disagree or if an approximation
#     falls on a rounding boundary.
# The comment of each row gives the distance of the exact value from the nearest midpoint between
# doubles, relative to the value, where it is below 2^-57 ("above" and "below" in magnitude).
#
# The level is the accurate path's, as its bounds decide it (see accurate_level): 0 where it needs
# no multi-word evaluation, 1 to 4 for the precision that decides the rounding, kAnyLevel where the
# exact value lies so near a level's limit that its actual error, which only the bound limits,
# decides whether that level declines.
#
# The hard cases are found here with exact integer arithmetic (see the search functions): squares
# and square roots whose exact value lies within 2^-100 of a midpoint by Hensel lifting, cubes by
# 2-adic cube roots, cos next to a midpoint beside 1 and -1 by solving cos x = midpoint, and
# doubles near multiples of pi/2 from the continued fraction of their reduction.
#
# Written for Python 3.11 with mpmath 1.3.0 (the output is the same with 1.2.1). Run from the top
# of the tree:
#     python3 tools/make_correctly_rounded_cases.py > tests/correctly_rounded/correctly_rounded_cases.hpp
# CI generates the rows again and fails if they differ from the committed file.

import math
import os
import re
import sys
from fractions import Fraction

import mpmath

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
from code_constants import SOURCE, constants  # noqa: E402
from ieee754 import (INF, NAN, exact_power, is_odd_integer, literal, midpoint_distance,  # noqa: E402
                     nearest_double, odd_part, pow_special, reference_cos, reference_pow,
                     table_row, to_fraction)

DBL_MAX = sys.float_info.max


def describe_distance(d):
    """'2^-105.3 above a midpoint' for a relative distance d."""
    if d == 0:
        return "a midpoint"
    side = "above" if d > 0 else "below"
    return "2^%.1f %s a midpoint" % (math.log2(abs(d)), side)


# The bit length of the cubes' x: each extra bit halves the expected distance from the midpoint
# and quadruples the search.
CUBE_BITS = 35

# --- Searches for hard cases --------------------------------------------------------------------


def sqrt_mod_power_of_two(a, n):
    """An odd r with r^2 = a (mod 2^n), for a = 1 (mod 8): lifted one bit at a time (Hensel)."""
    assert a % 8 == 1
    r = 1
    for k in range(3, n):
        # r^2 = a (mod 2^k); if not also mod 2^(k+1), r + 2^(k-1) is: (r + 2^(k-1))^2 =
        # r^2 + r 2^k (mod 2^(k+1)), and r is odd.
        if (r * r - a) % (1 << (k + 1)) != 0:
            r += 1 << (k - 1)
    assert (r * r - a) % (1 << n) == 0
    return r


def odd_root_exponent(p, n):
    """d with r = a^d the r with r^p = a (mod 2^n), for odd a and odd p: raising to an odd power
    permutes the odd residues, whose group has exponent 2^(n-2), so d = 1/p (mod 2^(n-2))."""
    return pow(p, -1, 1 << (n - 2))


def squares_near_midpoints(s, offsets):
    """Odd X < 2^53 with X^2 = 2^(s-1) + c (mod 2^s) for c in offsets (each = 1 mod 8): in units of
    2^s, X^2 lies c units above a midpoint. The solutions are +-r (mod 2^(s-1)); those below 2^53
    are returned with their c."""
    found = []
    for c in offsets:
        target = ((1 << (s - 1)) + c) % (1 << s)
        r = sqrt_mod_power_of_two(target, s)
        for start in sorted({r % (1 << (s - 1)), (-r) % (1 << (s - 1))}):
            for X in range(start, 1 << 53, 1 << (s - 1)):
                if X * X % (1 << s) == target:
                    found.append((X, c))
    return found


def square_near_midpoint(bits, c):
    """X in [2^52, 2^53) whose square, of the given bit length (105 or 106), lies c units of its
    last place below the rounding position above a midpoint."""
    s = bits - 53
    for X, _ in squares_near_midpoints(s, [c]):
        if X >= 1 << 52 and (X * X).bit_length() == bits:
            return X
    raise RuntimeError("no square of %d bits %d above a midpoint" % (bits, c))


def square_root_near_midpoint(c):
    """(X, s) with X in [2^52, 2^53) and X 2^s = m^2 - c for an odd m in [2^53, 2^54), s even: then
    sqrt(X 2^s) = m sqrt(1 - c/m^2) lies about c/(2 m^2) below the midpoint m (above for c < 0)."""
    for s in (54, 55):
        r = sqrt_mod_power_of_two(c % (1 << s), s)
        for m0 in sorted({r % (1 << (s - 1)), (-r) % (1 << (s - 1))}):
            for m in range(m0, 1 << 54, 1 << (s - 1)):
                if m >= 1 << 53 and (m * m - c) % (1 << s) == 0:
                    X = (m * m - c) >> s
                    if (1 << 52) <= X < (1 << 53):
                        return X, s
    raise RuntimeError("no square root %d below a midpoint" % c)


def odd_powers_near_midpoints(p, bits):
    """Two odd X of the given bit length whose p-th power (p odd) lies just above and just below a
    midpoint: with L = p bits the length of X^p and q = L - 53 the bits below its rounding
    position, X^p = 2^(q-1) + c (mod 2^q) for a small c, tried in order of |c|, X being the 2-adic
    p-th root of 2^(q-1) + c. About one c in 2^(q - bits) gives an X that short; |c| then is
    about 2^(q - bits), so X^p lies about 2^-(bits + 53) of itself from the midpoint."""
    L = p * bits
    q = L - 53
    d = odd_root_exponent(p, q)
    modulus = 1 << q
    found = {}
    c = 1
    while len(found) < 2:
        for signed in (c, -c):
            X = pow((1 << (q - 1)) + signed, d, modulus)
            if X.bit_length() == bits and (X**p).bit_length() == L and (signed > 0) not in found:
                assert (X**p - (1 << (q - 1)) - signed) % modulus == 0
                found[signed > 0] = X
        c += 2
    return found[True], found[False]


def subnormal_square_root_near_midpoint():
    """(X, c) with X < 2^52 and X 2^56 = m^2 - c, m odd in [2^53, 2^54), c > 0 small: the subnormal
    X 2^-1074 has the square root m 2^-565 sqrt(1 - c/m^2), just below the midpoint m 2^-565."""
    for c in range(1, 200, 8):
        r = sqrt_mod_power_of_two(c, 56)
        for m in sorted({r % (1 << 55), (-r) % (1 << 55)}):
            if (1 << 53) <= m < (1 << 54):
                return (m * m - c) >> 56, c
    raise RuntimeError("no subnormal square root near a midpoint")


def cos_beside_midpoints(center, sign, first, limit):
    """The doubles x nearest above and nearest below a midpoint among those next to center +- r_j,
    first <= j < limit, where cos r_j = 1 - (2j+1) 2^-54 is the midpoint between two doubles below
    1 (times sign, -1 for center = pi): x is in the binade of center, or of r_j for center = 0, and
    cos(x) - sign cos(r_j) changes by about r_j ulp(x) from one double to the next, so the
    nearest of them lie about r_j ulp(x) / limit from the midpoint. Returns the x above and the x
    below."""
    best = {}
    with mpmath.workprec(200):
        for j in range(first, limit):
            m = sign * (1 - mpmath.mpf(2 * j + 1) / 2**54)
            r = mpmath.acos(sign * m)
            for point in (center + r, center - r) if center else (r,):
                near = nearest_double(point)
                for x in (near, math.nextafter(near, INF), math.nextafter(near, -INF)):
                    d = (mpmath.cos(mpmath.mpf(x)) - m) / m
                    side = d > 0
                    if side not in best or abs(d) < best[side][0]:
                        best[side] = (abs(d), x)
    return best[True][1], best[False][1]


def gauss_reduce(b1, b2):
    """A reduced basis of the integer lattice spanned by b1 and b2 (Lagrange and Gauss)."""

    def dot(a, b):
        return a[0] * b[0] + a[1] * b[1]

    if dot(b1, b1) > dot(b2, b2):
        b1, b2 = b2, b1
    while True:
        n = dot(b1, b1)
        q = (2 * dot(b1, b2) + n) // (2 * n)  # the integer nearest dot(b1, b2) / n
        b2 = (b2[0] - q * b1[0], b2[1] - q * b1[1])
        if dot(b2, b2) >= n:
            return b1, b2
        b1, b2 = b2, b1


def cos_huge_beside_midpoints(exponent, limit):
    """Doubles x = X 2^exponent, X in [2^52, 2^53), with cos x beside a midpoint below 1, one above
    it and one below: x/(2 pi) must lie next to k +- r_j/(2 pi), cos r_j = 1 - (2j+1) 2^-54, an
    inhomogeneous approximation X beta ~ rho (mod 1) with beta = 2^exponent/(2 pi). In the lattice
    of the (u W, u B - K 2^P), B = beta 2^P and X = 3 2^51 + u, the vector nearest (0, rho 2^P -
    3 2^51 B) (Babai's rounding in a reduced basis, and its neighbours) gives X beta within about
    2^-52 of rho; W = 2^(P-103) weighs |u| < 2^51 like that error. cos x then misses the midpoint
    by about r_j 2 pi 2^-52, and the best of the j < limit about 2^-80."""
    P = 200
    with mpmath.workprec(exponent + 400):
        beta = mpmath.mpf(2) ** exponent / (2 * mpmath.pi)
        B = int(mpmath.nint((beta - mpmath.floor(beta)) * mpmath.mpf(2) ** P))
    W = 1 << (P - 103)
    X0 = 3 << 51
    c1, c2 = gauss_reduce((W, B), (0, 1 << P))
    det = c1[0] * c2[1] - c1[1] * c2[0]
    best = {}
    for j in range(limit):
        with mpmath.workprec(200):
            m = 1 - mpmath.mpf(2 * j + 1) / 2**54
            r = mpmath.acos(m)
            rhos = [(side * r / (2 * mpmath.pi)) % 1 for side in (1, -1)]
        for rho in rhos:
            with mpmath.workprec(200):
                t = int(mpmath.nint(rho * mpmath.mpf(2) ** P)) - X0 * B
            a1 = Fraction(-t * c2[0], det)  # (0, t) = a1 c1 + a2 c2
            a2 = Fraction(c1[0] * t, det)
            for k1 in (round(a1) - 1, round(a1), round(a1) + 1):
                for k2 in (round(a2) - 1, round(a2), round(a2) + 1):
                    X = X0 + (k1 * c1[0] + k2 * c2[0]) // W
                    if not (1 << 52) <= X < (1 << 53):
                        continue
                    with mpmath.workprec(exponent + 300):
                        value = mpmath.cos(mpmath.mpf(X) * mpmath.mpf(2) ** exponent)
                        d = (value - m) / m
                    side = d > 0
                    if side not in best or abs(d) < best[side][0]:
                        best[side] = (abs(d), ldexp(X, exponent))
    return best[True][1], best[False][1]


def near_odd_multiple_of_pi_over_2(exponent):
    """A double X 2^exponent, X in [2^52, 2^53), near an odd multiple n pi/2 (measured relative to
    its size, which for one exponent ranks the candidates as their absolute distance does),
    where cos is smallest: X beta near the odd integer n, beta = 2^exponent 2/pi. The candidates
    are the denominators of the convergents of beta's fraction and of its intermediate fractions,
    scaled by an integer into [2^52, 2^53); the best one wins."""
    with mpmath.workprec(exponent + 400 if exponent > 0 else 400):
        beta = mpmath.mpf(2) ** exponent * 2 / mpmath.pi
        frac = beta - mpmath.floor(beta)
        # Continued fraction of frac: denominators q_i of the convergents.
        qs = [0, 1]
        z = frac
        while qs[-1] < 1 << 53:
            z = 1 / z
            a = int(mpmath.floor(z))
            z -= a
            qs.append(a * qs[-1] + qs[-2])
        candidates = set()
        for i in range(1, len(qs) - 1):
            for step in range(0, 64):
                q = qs[i] + step * qs[i - 1] if i > 1 else qs[i]
                if q <= 0:
                    continue
                for k in (((1 << 52) + q - 1) // q, (1 << 53) // q):
                    X = k * q
                    if (1 << 52) <= X < (1 << 53):
                        candidates.add(X)
        best = None
        for X in sorted(candidates):
            t = X * beta
            n = mpmath.nint(t)
            d = abs(t - n) / t
            if n % 2 == 1 and (best is None or d < best[0]):
                best = (d, X)
    return best[1]


# --- Rows ---------------------------------------------------------------------------------------


def with_distance(why, ref):
    if ref.distance is None or ref.distance == 0:
        return why
    if abs(ref.distance) < Fraction(1, 2**57):
        return "%s: %s" % (why, describe_distance(ref.distance))
    return why


pow_rows = []
cos_rows = []


# Rows where the C++ code is known to be wrong, with what it gives: printed as a comment above the
# row until the code is fixed.
KNOWN_WRONG = {}


# --- The accurate path's levels -----------------------------------------------------------------
#
# The accurate path evaluates first in 128 bits (level 1), then at 256, 512 and 1152 bits of
# fraction (levels 2 to 4, the words of ACCURATE_LEVELS), and stops at the first level whose
# rounding test decides. Level 1 declines where its value lies within beta 2^(E + 1) of a rounding
# boundary (E the result's binary exponent, beta the relative bound it uses); the multi-word
# levels where it lies within their bound in ulps of their last bit, or where the result's last
# place lies fewer than ROUND_MULTIWORD_BITS_MARGIN bits above that last bit. Each value is within
# its proven error of the exact one: that of level 1 is its bound over FIRST_PHASE_MARGIN, those
# of the multi-word levels are their derived errors. Every bound, error and threshold is the
# code's own (tools/code_constants.py reads them, the proven bounds and the tables included), so
# that the levels here cannot drift from it.

CODE = constants()
LEVEL_WORDS = [int(w) for w in re.search(
    r"ACCURATE_LEVELS = \{([^}]*)\}",
    open(os.path.join(SOURCE, "multiword.hpp"), encoding="utf-8").read()).group(1).split(",")]
ROUND_MULTIWORD_BITS_MARGIN = CODE["ROUND_MULTIWORD_BITS_MARGIN"]
POW_BOUND, POW_PROVEN = CODE["POW_ERROR"], CODE["POW_LEVEL_DERIVED_ERROR"]
COS_BOUND, COS_PROVEN = CODE["COS_ERROR"], CODE["COS_LEVEL_DERIVED_ERROR"]
FIRST_PHASE_MARGIN = CODE["FIRST_PHASE_MARGIN"]
WIDE_POW_TEST_ERROR_PER_T = CODE["WIDE_POW_TEST_ERROR_PER_T"]
WIDE_POW_TEST_ERROR = CODE["WIDE_POW_TEST_ERROR"]
WIDE_COS_TEST_ERROR = CODE["WIDE_COS_TEST_ERROR"]
OVERFLOW_EXPONENT = float(CODE["OVERFLOW_EXPONENT"])
UNDERFLOW_EXPONENT = float(CODE["UNDERFLOW_EXPONENT"])
SMALLEST_Y = Fraction(2) ** CODE["SMALLEST_Y_EXPONENT"]
HUGE_Y = Fraction(2) ** CODE["HUGE_Y_EXPONENT"]
ROUNDS_TO_ONE_BELOW = CODE["ROUNDS_TO_ONE_BELOW"]
ANY_LEVEL = "kAnyLevel"


def level_of(value, k, wide_beta, bound, proven):
    """The level that decides the rounding of the nonzero mpf value, evaluated in the multi-word
    levels as v 2^k, or ANY_LEVEL where its actual error decides."""
    a = abs(to_fraction(value))
    with mpmath.workprec(100):
        leading = int(mpmath.floor(mpmath.log(abs(value), 2)))
    if Fraction(2) ** leading * (1 + Fraction(1, 2**90)) > a or \
            a * (1 + Fraction(1, 2**90)) > Fraction(2) ** (leading + 1):
        return ANY_LEVEL  # so near a power of two that the value's exponent is in doubt
    if leading >= 1024:
        return 1
    last_place = max(leading - 52, -1074)
    # The rounding boundary nearest a: a midpoint between doubles, or beyond the largest double
    # the overflow threshold 2^1024 - 2^970, which the same formula gives.
    distance = abs(midpoint_distance(a)) * a
    allowed = Fraction(wide_beta) * Fraction(2) ** (leading + 1)
    error = Fraction(wide_beta) / FIRST_PHASE_MARGIN * a
    if distance > allowed + error:
        return 1
    if distance > allowed - error:
        return ANY_LEVEL
    for level, words in enumerate(LEVEL_WORDS, start=2):
        fraction_bits = 32 * (words - 1)
        if last_place - k + fraction_bits < ROUND_MULTIWORD_BITS_MARGIN:
            continue
        ulps = distance * Fraction(2) ** (fraction_bits - k)
        if ulps > bound + proven:
            return level
        if ulps > bound - proven:
            return ANY_LEVEL
    return 5


def pow_accurate_level(x, y, ref):
    """The level that decides pow(x, y) in the accurate path."""
    if pow_special(x, y) is not None or not SMALLEST_Y <= abs(to_fraction(y)) < HUGE_Y:
        return 0
    a = abs(x)
    with mpmath.workprec(400):
        t = mpmath.mpf(y) * mpmath.log(mpmath.mpf(a))
        if t > OVERFLOW_EXPONENT or t < UNDERFLOW_EXPONENT:
            return 0
        exact = exact_power(a, y)
        if exact is not None and (exact.denominator & (exact.denominator - 1)) == 0:
            odd, _ = odd_part(exact)
            if odd < 2**54:
                return 0  # an exact or midpoint power, decided with integers
        # The multi-word levels' v 2^k has k = the integer nearest t/log(2).
        k_real = t / mpmath.log(2)
        k = int(mpmath.nint(k_real))
        if abs(abs(k_real - k) - 0.5) < 1e-9:
            return ANY_LEVEL
        beta = abs(to_fraction(t)) * WIDE_POW_TEST_ERROR_PER_T + WIDE_POW_TEST_ERROR
        return level_of(mpmath.exp(t), k, beta, POW_BOUND, POW_PROVEN)


def cos_accurate_level(x):
    if not math.isfinite(x) or abs(to_fraction(x)) < ROUNDS_TO_ONE_BELOW:
        return 0
    with mpmath.workprec(400):
        return level_of(mpmath.cos(mpmath.mpf(x)), 0, WIDE_COS_TEST_ERROR, COS_BOUND, COS_PROVEN)


def pow_row(why, x, y):
    ref = reference_pow(x, y)
    pow_rows.append((with_distance(why, ref), KNOWN_WRONG.get((x, y)), x, y, ref.result,
                     pow_accurate_level(x, y, ref)))


def cos_row(why, x):
    ref = reference_cos(x)
    cos_rows.append((with_distance(why, ref), KNOWN_WRONG.get((x,)), x, ref.result,
                     cos_accurate_level(x)))


def ldexp(m, e):
    return math.ldexp(float(m), e)


TWO_53 = 2.0**53


def pow_special_rows():
    pow_row("y = +0 gives 1 even for a NaN x", NAN, 0.0)
    pow_row("y = -0 gives 1 even for a NaN x", NAN, -0.0)
    pow_row("y = -0 gives 1 for x = -inf", -INF, -0.0)
    pow_row("x = 1 gives 1 even for a NaN y", 1.0, NAN)
    pow_row("x = 1 gives 1 for y = -inf", 1.0, -INF)
    pow_row("x = -1, y = +inf gives 1", -1.0, INF)
    pow_row("x = -1, y = -inf gives 1", -1.0, -INF)
    pow_row("NaN x, y = 1", NAN, 1.0)
    pow_row("NaN y, x = -1", -1.0, NAN)
    pow_row("NaN y, x = 0", 0.0, NAN)
    pow_row("-0 to a negative odd integer: -inf", -0.0, -3.0)
    pow_row("+0 to a negative odd integer: +inf", 0.0, -1.0)
    pow_row("-0 to a negative even integer: +inf", -0.0, -2.0)
    pow_row("-0 to a negative non-integer: +inf", -0.0, -0.5)
    pow_row("-0 to -inf: +inf", -0.0, -INF)
    pow_row("-0 to a positive odd integer: -0", -0.0, 3.0)
    pow_row("-0 to the largest odd double: -0", -0.0, TWO_53 - 1)
    pow_row("-0 to a positive even integer: +0", -0.0, 2.0)
    pow_row("-0 to 2^53 + 2, even like every double beyond 2^53: +0", -0.0, TWO_53 + 2)
    pow_row("-0 to a positive non-integer: +0", -0.0, 0.5)
    pow_row("-0 to +inf: +0", -0.0, INF)
    pow_row("|x| < 1 to -inf: +inf", -0.5, -INF)
    pow_row("|x| > 1 to -inf: +0", -2.0, -INF)
    pow_row("|x| < 1 to +inf: +0", math.nextafter(1.0, 0.0), INF)
    pow_row("|x| > 1 to +inf: +inf", -math.nextafter(1.0, 2.0), INF)
    pow_row("-inf to a negative odd integer: -0", -INF, -3.0)
    pow_row("-inf to a negative even integer: +0", -INF, -2.0)
    pow_row("-inf to a negative non-integer: +0", -INF, -0.5)
    pow_row("-inf to a positive odd integer: -inf", -INF, 1.0)
    pow_row("-inf to a positive even integer: +inf", -INF, 2.0)
    pow_row("-inf to a positive non-integer: +inf", -INF, 0.5)
    pow_row("+inf to the smallest negative: +0", INF, -ldexp(1, -1074))
    pow_row("+inf to the smallest positive: +inf", INF, ldexp(1, -1074))
    pow_row("negative x, non-integer y: NaN", -2.0, 0.5)
    pow_row("negative x, the largest non-integer double 2^52 - 1/2: NaN", -1.0, 2.0**52 - 0.5)
    pow_row("negative subnormal x, non-integer y: NaN", -ldexp(1, -1074), 1.5)
    pow_row("-1 to the largest odd double: -1", -1.0, TWO_53 - 1)
    pow_row("-1 to 2^53, even: 1", -1.0, TWO_53)
    pow_row("-1 to a huge even integer: 1", -1.0, DBL_MAX)
    pow_row("-1 to a huge negative even integer: 1", -1.0, -(2.0**64))


def pow_exact_rows():
    # Exact results, in range and out of it.
    pow_row("exact integer power", 3.0, 2.0)
    pow_row("negative x, odd y: negative exact result", -3.0, 3.0)
    pow_row("negative x, even y: positive exact result", -3.0, 4.0)
    pow_row("negative x, negative odd y: exact negative power of two", -2.0, -3.0)
    pow_row("x^1 of a subnormal is exact, sign kept", -ldexp(1, -1074), 1.0)
    pow_row("x^1 of the largest double", DBL_MAX, 1.0)
    pow_row("x^-1 of the largest double: 2^-1024 (1 + 2^-53 + ...) rounds to a subnormal",
            DBL_MAX, -1.0)
    pow_row("x^-1 of the smallest subnormal: 2^1074 overflows", ldexp(1, -1074), -1.0)
    pow_row("2^1023 exactly, the largest power of two", 2.0, 1023.0)
    pow_row("2^1024 exactly: overflows", 2.0, 1024.0)
    pow_row("(2^512)^2 = 2^1024 exactly: overflows", ldexp(1, 512), 2.0)
    pow_row("(-2)^1025: overflows to -inf", -2.0, 1025.0)
    pow_row("(2^53 - 1)^2 2^918: just below 2^1024, rounds one unit under the largest double",
            ldexp(2**53 - 1, -53 + 512), 2.0)
    pow_row("2^-1074 exactly, the smallest subnormal, from a square", ldexp(1, -537), 2.0)
    pow_row("2^-1074 exactly from a cube", ldexp(1, -358), 3.0)
    pow_row("2^-1075 exactly: a tie between 0 and 2^-1074, to even 0", 2.0, -1075.0)
    pow_row("(-2)^-1075 = -2^-1075: a tie, to even -0", -2.0, -1075.0)
    pow_row("(-2)^-1074: even y, the smallest positive subnormal", -2.0, -1074.0)
    pow_row("(3 2^-360)^3 = 27 2^-1080: exact, below 2^-1075, rounds to 0", 3 * ldexp(1, -360), 3.0)
    pow_row("(1.5 2^-538)^2 = 0.5625 2^-1074: just above the tie, rounds to 2^-1074",
            ldexp(3, -539), 2.0)
    s2 = math.sqrt(2.0)  # correctly rounded, 0x1.6a09e667f3bcdp+0, above sqrt(2)
    pow_row("(sqrt(2) rounded up 2^-538)^2: an exact square a hair above the tie 2^-1075",
            ldexp(s2, -538), 2.0)
    pow_row("(sqrt(2) rounded up, less one unit, 2^-538)^2: a hair below the tie, rounds to 0",
            ldexp(math.nextafter(s2, 0.0), -538), 2.0)
    # Exact midpoints: ties to even, in the normal range and the subnormal range.
    pow_row("(2^27 - 1)^2 = 2^54 - 2^28 + 1: a midpoint, to even below", 2.0**27 - 1, 2.0)
    pow_row("(2^18 - 1)^3: a midpoint, to even above", 2.0**18 - 1, 3.0)
    pow_row("(-(2^18 - 1))^3: a negative midpoint, to even", -(2.0**18 - 1), 3.0)
    pow_row("(3 2^-215)^5 = 243 2^-1075: a subnormal midpoint, to even 122 2^-1074",
            3 * ldexp(1, -215), 5.0)
    pow_row("(5 2^-215)^5 = 3125 2^-1075: a subnormal midpoint, to even 1562 2^-1074",
            5 * ldexp(1, -215), 5.0)
    pow_row("(3 2^-340)^-3 = 2^1020/27: an exact rational, not dyadic", 3 * ldexp(1, -340), -3.0)
    # y = m / 2^k with x a perfect 2^k-th power.
    pow_row("9^1.5 = 27 exactly", 9.0, 1.5)
    pow_row("(2^-1074)^0.5 = 2^-537 exactly", ldexp(1, -1074), 0.5)
    pow_row("(2^-1073)^0.5 is not exact: 2^-536.5", ldexp(1, -1073), 0.5)
    pow_row("(2^-1074)^-0.5 = 2^537 exactly", ldexp(1, -1074), -0.5)
    pow_row("((2^18 - 1)^2)^1.5 = (2^18 - 1)^3: a midpoint through a square root",
            (2.0**18 - 1) ** 2, 1.5)
    pow_row("(1553^2)^2.5 = 1553^5: a 54-bit midpoint, to even", 1553.0**2, 2.5)
    pow_row("(1553^4)^1.25 = 1553^5: a midpoint through a fourth root", 1553.0**4, 1.25)
    pow_row("(9 2^-86)^12.5 = 3^25 2^-1075: a subnormal midpoint through a square root",
            9 * ldexp(1, -86), 12.5)
    pow_row("(81 2^-860)^1.25 = 243 2^-1075: a subnormal midpoint through a fourth root",
            81 * ldexp(1, -860), 1.25)
    pow_row("4^511.5 = 2^1023 exactly", 4.0, 511.5)
    pow_row("(1/4)^537.5 = 2^-1075 exactly: a tie, to even 0", 0.25, 537.5)
    pow_row("81^0.25 = 3 exactly", 81.0, 0.25)
    pow_row("(2^-1024)^(2^-10) = 1/2 exactly", ldexp(1, -1024), ldexp(1, -10))
    pow_row("(2^-1072)^(3/16) = 2^-201 exactly", ldexp(1, -1072), 3 / 16)
    pow_row("(2^52 + 1)^2 = 2^104 + 2^53 + 1: 105 bits, rounds down to 2^104 + 2^53",
            2.0**52 + 1, 2.0)


def pow_extreme_rows():
    # Limits of the exponent: results near overflow and underflow from a non-integer y.
    pow_row("2^(1024 - 2^-43): finite, 2^-43.5 below 2^1024", 2.0, math.nextafter(1024.0, 0.0))
    pow_row("2^(-1075 + 2^-42): just above the tie 2^-1075, rounds to 2^-1074", 2.0,
            math.nextafter(-1075.0, 0.0))
    pow_row("2^(-1075 - 2^-42): just below the tie 2^-1075, rounds to 0", 2.0,
            math.nextafter(-1075.0, -INF))
    pow_row("2^(-1074.5): between 2^-1075 and 2^-1074, rounds to 2^-1074", 2.0, -1074.5)
    pow_row("largest double to 1 + 2^-52: overflows", DBL_MAX, math.nextafter(1.0, 2.0))
    pow_row("largest double to 1 - 2^-53: finite, below the largest double", DBL_MAX,
            math.nextafter(1.0, 0.0))
    pow_row("smallest subnormal to 1 + 2^-52: 2^-1074 2^(-1074 2^-52) rounds to 2^-1074",
            ldexp(1, -1074), math.nextafter(1.0, 2.0))
    pow_row("smallest subnormal to 1 - 2^-53: rounds to 2^-1074", ldexp(1, -1074),
            math.nextafter(1.0, 0.0))
    pow_row("tiny y: x^y = 1 + 2^-1074 log(DBL_MAX), rounds to 1", DBL_MAX, ldexp(1, -1074))
    pow_row("tiny y of a tiny x: rounds to 1", ldexp(1, -1074), -ldexp(1, -1074))
    pow_row("y = 2^-65 on the smallest x: 1 - 2^-55.5, rounds to 1", ldexp(1, -1074), ldexp(1, -65))
    pow_row("y = -2^-65 on the largest x: 1 - 2^-55.5, rounds to 1", DBL_MAX, -ldexp(1, -65))
    pow_row("y = 2^-54 on the smallest x: 1 - 2^-44.5, below 1", ldexp(1, -1074), ldexp(1, -54))
    # x near 1 with a huge y.
    up = math.nextafter(1.0, 2.0)
    down = math.nextafter(1.0, 0.0)
    pow_row("(1 + 2^-52)^(2^52): near e", up, 2.0**52)
    pow_row("(1 - 2^-53)^(-2^53): near e", down, -(2.0**53))
    pow_row("(1 + 2^-52)^(2^62): e^1024, overflows", up, 2.0**62)
    pow_row("(1 - 2^-53)^(2^63): e^-1024, underflows to 0", down, 2.0**63)
    pow_row("(1 + 2^-52)^(-2^60): e^-256", up, -(2.0**60))
    with mpmath.workprec(100):
        y = nearest_double(1050 * mpmath.log(2) * mpmath.mpf(2) ** 53)
    pow_row("(1 - 2^-53)^(1050 log(2) 2^53): near 2^-1050, a subnormal", down, y)
    pow_row("-(1 + 2^-52) to the odd 2^52 + 1: near -e", -up, 2.0**52 + 1)
    pow_row("-(1 - 2^-53) to the odd -(2^53 - 1): near -e", -down, -(TWO_53 - 1))
    pow_row("-(1 + 2^-52) to the even 2^53: near e^2", -up, TWO_53)
    pow_row("x = 1 + 2^-52 to the largest double: overflows", up, DBL_MAX)
    pow_row("x = 1 - 2^-53 to the largest double: vanishes", down, DBL_MAX)
    pow_row("x = 1 - 2^-53 to -DBL_MAX: overflows", down, -DBL_MAX)
    pow_row("x = 2^-1074 to 1/2148: near 2^-1/2", ldexp(1, -1074), 1 / 2148)


def pow_near_one_rows():
    # x next to 1 and y = m/2 or m/4: (1 + k 2^-52)^y = 1 + y k 2^-52 + y (y - 1)/2 k^2 2^-104 + ...
    # and (1 - k 2^-53)^y alike; when y k 2^-52 is an odd multiple of half the spacing of doubles
    # there, x^y lies about 2^-104 from that midpoint. Irrational, so evaluated by mpmath.
    up = math.nextafter(1.0, 2.0)
    down = math.nextafter(1.0, 0.0)
    pow_row("(1 + 2^-52)^0.5 = 1 + 2^-53 - 2^-107 - ...: below the midpoint above 1", up, 0.5)
    pow_row("(1 + 2^-52)^1.5: above the midpoint 1 + 3 2^-53", up, 1.5)
    pow_row("(1 + 2^-52)^-0.25 = 1 - 2^-54 + ...: above the midpoint below 1", up, -0.25)
    pow_row("(1 - 2^-53)^0.5 = 1 - 2^-54 - ...: below the midpoint below 1", down, 0.5)
    pow_row("(1 + 3 2^-52)^2.5: above the midpoint 1 + 15 2^-53", 1 + 3 * 2.0**-52, 2.5)
    pow_row("(1 - 2^-53)^-1 = 1 + 2^-53 + 2^-106 + ...: exact, above the midpoint above 1", down,
            -1.0)


def overflow_neighbours():
    """(x, y) with x = 1 + k 2^-52 and y the double nearest T/log(x), T the log of the midpoint
    above the largest double: the first k whose y log x falls within 2^-58 above T and the first
    within 2^-58 below (the result then within about 2^-58 of the overflow threshold)."""
    found = {}
    with mpmath.workprec(90):  # t ~ 710 to within 2^-70
        T = mpmath.log(mpmath.mpf(2) ** 1024 - mpmath.mpf(2) ** 970)
        k = 1
        while len(found) < 2:
            x = 1 + k * 2.0**-52
            lx = mpmath.log(mpmath.mpf(x))
            y = nearest_double(T / lx)
            for candidate in (y, math.nextafter(y, 0.0), math.nextafter(y, INF)):
                d = candidate * lx - T
                side = d > 0
                if abs(d) < mpmath.mpf(2) ** -58 and side not in found:
                    found[side] = (x, candidate)
            k += 1
    return found[True], found[False]


def residue(c, s):
    """'2^(s-1) + c (mod 2^s)' for a row's comment."""
    return "2^%d %s %d (mod 2^%d)" % (s - 1, "+" if c > 0 else "-", abs(c), s)


def pow_hard_rows():
    pow_near_one_rows()
    above, below = overflow_neighbours()
    pow_row("x near 1, huge y: x^y just above the overflow threshold", *above)
    pow_row("x near 1, huge y: x^y just below the overflow threshold", *below)
    # Squares next to a midpoint: X^2 = 2^(s-1) + c (mod 2^s), the midpoint's bit set and the
    # bits below it those of a small c, X from Hensel lifting.
    for bits, c, e, where in (
        (106, 1, -52, "[2, 4)"),
        (106, -7, -52, "[2, 4)"),
        (105, 1, -52, "[1, 2)"),
        (105, -7, -52, "[1, 2)"),
        (106, 9, 459, "[2^1023, 2^1024), the top binade"),
        (105, -15, -560, "[2^-1016, 2^-1015)"),
    ):
        X = square_near_midpoint(bits, c)
        pow_row("x^2 in %s, X^2 = %s" % (where, residue(c, bits - 53)), ldexp(X, e), 2.0)
        if c == 1 and bits == 106:
            first = X
    X = first
    pow_row("(-x)^2 of the first hard square: a negative x", -ldexp(X, -52), 2.0)
    pow_row("x^-2 of the first hard square's x: its reciprocal, not near a midpoint",
            ldexp(X, -52), -2.0)
    # A subnormal square: in X^2 2^-1130, 2^-1074 is the bit 2^56 of X^2, the result has 49 or 50
    # bits, and X^2 = 2^55 + c (mod 2^56) puts it c units of 2^-1130 from a midpoint.
    for X, c in squares_near_midpoints(56, [1, -7, 9, -15, 17, -23]):
        if X.bit_length() == 53:
            pow_row("x^2 a subnormal of %d bits, X^2 = %s" % ((X * X).bit_length() - 56,
                                                               residue(c, 56)),
                    ldexp(X, -565), 2.0)
            break
    # Square roots beside a midpoint: X 2^s = m^2 - c for an odd m of 54 bits, so that
    # sqrt(X 2^s) = m sqrt(1 - c/m^2) lies about c/(2 m^2) from the midpoint m.
    for c in (1, -7):
        X, s = square_root_near_midpoint(c)
        pow_row("x^0.5 of x = (m^2 %s %d) 2^-108, m odd of 54 bits"
                % ("-" if c > 0 else "+", abs(c)), ldexp(X, s - 108), 0.5)
    X, c = subnormal_square_root_near_midpoint()
    pow_row("x^0.5 of the subnormal x = (m^2 - %d) 2^-1130, m odd of 54 bits" % c,
            ldexp(X, -1074), 0.5)
    # Odd powers beside a midpoint, from 2-adic roots.
    cubes = odd_powers_near_midpoints(3, CUBE_BITS)
    for X in cubes:
        pow_row("x^3, x of %d bits from a 2-adic cube root" % CUBE_BITS, ldexp(X, 1 - CUBE_BITS),
                3.0)
    pow_row("(-x)^3 of the first hard cube: a negative result", -ldexp(cubes[0], 1 - CUBE_BITS),
            3.0)
    X = odd_powers_near_midpoints(5, 17)[1]
    pow_row("x^5, x of 17 bits from a 2-adic fifth root", ldexp(X, -16), 5.0)


def pow_level_rows():
    """Powers that the accurate path's first phase cannot decide: for a midpoint m beside 1 and a
    y just above log(m)/709, x = RN(m^(1/y)) is a double with |log x| < 709, and x^y = m (1 +
    e)^y = m (1 + y e + ...) for the rounding error e of x, |e| <= 2^-53: within y 2^-53 < 2^-115
    of m. The draws of y whose e is small enough to put x^y within 2^-125.5 of m are kept, about
    one in a thousand, beyond what 128 bits with a bound near 2^-123 can tell apart. Two on each
    side of each midpoint."""
    import random
    draws = random.Random(20261224)
    midpoints = [("1 + 2^-53", Fraction(1) + Fraction(1, 2**53)),
                 ("1 - 2^-54", Fraction(1) - Fraction(1, 2**54)),
                 ("1 + 3 2^-53", Fraction(1) + Fraction(3, 2**53))]
    for name, m in midpoints:
        found = {True: [], False: []}
        with mpmath.workprec(300):
            log_m = mpmath.log(mpmath.mpf(m.numerator) / m.denominator)
            smallest_y = abs(log_m) / 709
            while len(found[True]) < 2 or len(found[False]) < 2:
                y = nearest_double(smallest_y * (1 + mpmath.mpf(draws.random()) / 4))
                x = nearest_double(mpmath.exp(log_m / y))
                value = mpmath.exp(mpmath.mpf(y) * mpmath.log(x))
                d = (to_fraction(value) - m) / m
                side = found[d > 0]
                if abs(d) < Fraction(1, 2**125) / 2**0.5 and len(side) < 2 and (x, y) not in side:
                    side.append((x, y))
        for above in (True, False):
            for x, y in found[above]:
                pow_row("x^y beside the midpoint %s, x = RN(m^(1/y)) for a tiny y: for the "
                        "second level" % name, x, y)


def cos_special_rows():
    cos_row("cos(+0) = 1", 0.0)
    cos_row("cos(-0) = 1", -0.0)
    cos_row("cos(+inf) is NaN", INF)
    cos_row("cos(-inf) is NaN", -INF)
    cos_row("cos(NaN) is NaN", NAN)
    cos_row("the smallest subnormal: 1", ldexp(1, -1074))
    cos_row("the largest subnormal, negative: 1", -(ldexp(1, -1022) - ldexp(1, -1074)))
    cos_row("2^-27: 1 - 2^-55 rounds to 1", ldexp(1, -27))
    cos_row("-2^-26: 1 - 2^-53 + 2^-108.6, just above the double 1 - 2^-53", -ldexp(1, -26))


def cos_tiny_rows():
    # Where cos x = 1 - 2^-54 (x near sqrt(2) 2^-27), the midpoint between 1 - 2^-53 and 1: the
    # last double rounding to 1 and the first rounding below it.
    with mpmath.workprec(200):
        boundary = mpmath.acos(1 - mpmath.mpf(2) ** -54)
    low = nearest_double(boundary)
    if low > boundary:
        low = math.nextafter(low, 0.0)
    cos_row("the largest x with cos x rounding to 1", low)
    cos_row("the smallest x with cos x rounding to 1 - 2^-53", math.nextafter(low, 1.0))
    for x in cos_beside_midpoints(0, 1, 1, 1024):
        cos_row("tiny x with cos x beside a midpoint below 1", x)


def cos_medium_rows():
    with mpmath.workprec(200):
        pi = mpmath.pi
        for k in range(1, 9):
            x = nearest_double(k * pi / 2)
            cos_row("the double nearest %d pi/2" % k, x)
        cos_row("the double after the one nearest pi/2",
                math.nextafter(nearest_double(pi / 2), INF))
        quarter = nearest_double(pi / 4)
        cos_row("the double nearest pi/4", quarter)
        cos_row("the double below the one nearest pi/4", math.nextafter(quarter, 0.0))
        cos_row("the double nearest -(2^20 - 1) pi/2, odd", nearest_double(-(2**20 - 1) * pi / 2))
        cos_row("the double nearest 2^19 pi", nearest_double(2**19 * pi))
        for x in cos_beside_midpoints(2 * pi, 1, 0, 1024):
            cos_row("x near 2 pi with cos x beside a midpoint below 1", x)
        for x in cos_beside_midpoints(pi, -1, 0, 1024):
            cos_row("x near pi with cos x beside a midpoint above -1", x)
    cos_row("1: an ordinary argument", 1.0)
    cos_row("the largest double below 2^20", math.nextafter(2.0**20, 0.0))
    cos_row("2^20", 2.0**20)


def cos_huge_rows():
    cos_row("the largest double", DBL_MAX)
    cos_row("minus the largest double", -DBL_MAX)
    cos_row("2^1023", ldexp(1, 1023))
    cos_row("1e22", 1e22)
    # The search finds the published closest double to a multiple of pi/2 again at 2^797.
    assert near_odd_multiple_of_pi_over_2(797) == 6381956970095103
    cos_row("6381956970095103 2^797: of all doubles the nearest a multiple of pi/2, 2^-60.9 from "
            "an odd one, so that |cos x| = 2^-60.9 is the smallest cosine of a double",
            ldexp(6381956970095103, 797))
    for x in cos_huge_beside_midpoints(971, 1024):
        cos_row("x in the top binade with cos x beside a midpoint below 1, from a lattice", x)
    for exponent in (-30, 0, 40, 300, 600, 971):
        X = near_odd_multiple_of_pi_over_2(exponent)
        cos_row("X 2^%d near an odd multiple of pi/2, X = %d from the continued fraction"
                % (exponent, X), ldexp(X, exponent))


def print_table(declaration, rows):
    """One table of rows (why, known wrong, arguments..., expected, level), each as table_row lays
    it out, a known-wrong row with the note above it."""
    print()
    print("inline constexpr %s = {" % declaration)
    for why, note, *numbers, level in rows:
        if note:
            print("    // Known wrong: %s." % note)
        print("\n".join(table_row(why, [literal(v) for v in numbers[:-1]],
                                  [literal(numbers[-1]), str(level)])))
    print("};")


def main():
    pow_special_rows()
    pow_exact_rows()
    pow_extreme_rows()
    pow_hard_rows()
    pow_level_rows()
    cos_special_rows()
    cos_tiny_rows()
    cos_medium_rows()
    cos_huge_rows()
    print("// Generated by tools/make_correctly_rounded_cases.py; do not edit.")
    print("// Regenerate from the top of the tree with")
    print("//     python3 tools/make_correctly_rounded_cases.py"
          " > tests/correctly_rounded/correctly_rounded_cases.hpp")
    print("// %d rows of pow (why; x, y; expected, level) and %d of cos (why; x; expected, level)."
          % (len(pow_rows), len(cos_rows)))
    print("// clang-format off")
    print("#pragma once")
    print()
    print('#include "support/doubles.hpp"')
    print()
    print("// The level of the accurate path that decides a row: 0 where no multi-word evaluation is")
    print("// needed, 1 to 4 for the precisions of 128, 256, 512 and 1152 bits of fraction, and")
    print("// kAnyLevel where the exact value lies so near a level's limit that only that level's")
    print("// actual error, which its bound limits, decides whether it declines.")
    print("inline constexpr int kAnyLevel = -1;")
    print()
    print("struct PowCase {")
    print("    const char* why;")
    print("    double x;")
    print("    double y;")
    print("    double expected;")
    print("    int level;")
    print("};")
    print()
    print("struct CosCase {")
    print("    const char* why;")
    print("    double x;")
    print("    double expected;")
    print("    int level;")
    print("};")
    print_table("PowCase kPowCases[]", pow_rows)
    print_table("CosCase kCosCases[]", cos_rows)


if __name__ == "__main__":
    main()
