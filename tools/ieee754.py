"""IEEE 754 doubles for the generators in this directory, each helper written once.

Rounding: the nearest double to an exact value, and a reference value evaluated with mpmath at two
precisions and rounded once at each. pow and cos: C's special values (Annex F) and correctly
rounded references built on the rounding. C++: the literal of a double and the layout of a
generated table row.

Written for Python 3.11 with mpmath 1.2 and 1.3 (Debian's python3-mpmath and pip's); the
generators' output is the same with either.
"""

import math
from fractions import Fraction
from typing import NamedTuple, Optional

import mpmath

# The two precisions, in bits, at which every reference value is evaluated.
PRECISIONS = (300, 600)

INF = math.inf
NAN = math.nan

# --- Rounding to double -------------------------------------------------------------------------


def to_fraction(value):
    """The exact value of an int, a Fraction or a finite mpmath real (an mpf, or a constant such as
    mpmath.pi at the working precision)."""
    parts = getattr(value, "_mpf_", None)
    if parts is None:
        return Fraction(value)
    sign, man, exp, _ = parts
    if not man and exp:
        raise ValueError("no exact value for %r" % (value,))  # an infinity or a NaN
    f = Fraction(man) * Fraction(2) ** exp
    return -f if sign else f


def binade(a):
    """e with 2^e <= a < 2^(e+1), for a positive Fraction."""
    e = a.numerator.bit_length() - a.denominator.bit_length()
    if Fraction(2) ** e > a:
        e -= 1
    return e


def ulp_exponent(a):
    """The exponent of the last place of the doubles around a > 0: 2^-1074 below 2^-1022. Above
    the largest double the binades go on as if the exponent range had no top."""
    return max(binade(a) - 52, -1074)


def in_last_places(a):
    """a > 0 in units of the last place of its doubles: (the integer part, the rest as a Fraction
    in [0, 1))."""
    q = Fraction(2) ** ulp_exponent(a)
    whole = math.floor(a / q)
    return whole, a / q - whole


def nearest_double(value):
    """The double nearest an exact value, an int, a Fraction or an mpmath real as to_fraction
    takes them: ties to even, with IEEE 754 gradual underflow, and overflow to infinity for a value
    at or beyond 2^1024 - 2^970, the midpoint above the largest double. A negative value that
    rounds to zero gives -0.0. An mpmath infinity or NaN gives the same as a float; mpmath has no
    negative zero, so its zero gives +0.0."""
    parts = getattr(value, "_mpf_", None)
    if parts is not None:
        sign, man, exp, bc = parts
        if not man and exp:
            return float(value)  # an infinity or a NaN
        # 2^(exp + bc - 1) <= |value| < 2^(exp + bc): far outside the range of doubles the
        # rounding is known without building an enormous Fraction.
        if man and exp + bc > 1025:
            return -INF if sign else INF
        if man and exp + bc < -1076:
            return -0.0 if sign else 0.0
    exact = to_fraction(value)
    negative = exact < 0
    a = -exact if negative else exact
    if a == 0:
        return -0.0 if negative else 0.0
    e = ulp_exponent(a)
    whole, rest = in_last_places(a)
    if rest > Fraction(1, 2) or (rest == Fraction(1, 2) and whole % 2 == 1):
        whole += 1
    if e + whole.bit_length() > 1024:
        result = INF
    else:
        result = math.ldexp(float(whole), e)  # whole <= 2^53: exact
    return -result if negative else result


def is_double_or_midpoint(a):
    """Whether a > 0 is a double or halfway between two (beyond the largest double, as if the
    binades went on)."""
    _, rest = in_last_places(a)
    return rest == 0 or rest == Fraction(1, 2)


def midpoint_distance(a):
    """(a - m) / a for the midpoint m between doubles nearest a > 0 (for a double itself, the
    midpoint above it)."""
    whole, _ = in_last_places(a)
    m = (whole + Fraction(1, 2)) * Fraction(2) ** ulp_exponent(a)
    return (a - m) / a


def same_double(a, b):
    """Whether two floats are the same double: bit for bit, so that +0 and -0 differ, except that
    any NaN matches any NaN."""
    if math.isnan(a) or math.isnan(b):
        return math.isnan(a) and math.isnan(b)
    return a == b and math.copysign(1.0, a) == math.copysign(1.0, b)


# --- Two precisions -----------------------------------------------------------------------------


class Reference(NamedTuple):
    """An expected double and the exact value's relative distance from the nearest midpoint between
    doubles, measured in magnitude (positive above it), where it is known; None for special values
    and for results whose rounding no approximation could put in doubt."""

    result: float
    distance: Optional[Fraction] = None


def at_two_precisions(compute):
    """The Reference for a real value v that compute() approximates at mpmath's working precision.

    compute runs at each of PRECISIONS and returns an mpf; each approximation is rounded once to the
    nearest double. The two roundings must agree, no finite nonzero approximation may fall on a
    midpoint between doubles, and the two approximations' distances from the nearest midpoint must
    agree to 2^-100 of themselves, so that neither approximation's error can have moved it across
    one; otherwise the point is too hard for these precisions and RuntimeError is raised. The
    distance is None for a zero, an infinity or a NaN, and for values so far outside the range of
    doubles (below 2^-1077 or from 2^1025 on) that their rounding to 0 or infinity is certain.
    """
    results = []
    distances = []
    for bits in PRECISIONS:
        with mpmath.workprec(bits):
            v = compute()
        results.append(nearest_double(v))
        distance = None
        if mpmath.isfinite(v) and v != 0 and -1076 <= v._mpf_[2] + v._mpf_[3] <= 1025:
            a = abs(to_fraction(v))
            if in_last_places(a)[1] == Fraction(1, 2):
                raise RuntimeError("an approximation fell on a midpoint: the point is too hard")
            distance = midpoint_distance(a)
        distances.append(distance)
    if not same_double(results[0], results[1]):
        raise RuntimeError("the roundings at %r bits differ: %r" % (PRECISIONS, results))
    low, high = distances
    if (low is None) != (high is None) or (
            high is not None and abs(low - high) > abs(high) * Fraction(1, 2**100)):
        raise RuntimeError("the distance from a midpoint is not settled at %r bits" % (PRECISIONS,))
    return Reference(results[0], high)


# --- pow ----------------------------------------------------------------------------------------


def is_integer(y):
    """Whether the float y is a finite integer."""
    return math.isfinite(y) and y == math.floor(y)


def is_odd_integer(y):
    """Whether the float y is an odd integer; every double of magnitude 2^53 or more is even."""
    return is_integer(y) and abs(y) < 2.0**53 and int(y) % 2 == 1


def pow_special(x, y):
    """C's pow(x, y) (Annex F) where the result is not a finite nonzero power of |x|, else None:
    pow(x, +-0) and pow(+1, y) are 1 even for a NaN argument, pow(-1, +-inf) is 1, zeros and
    infinities give zeros and infinities with the sign of x for an odd integer y, and a negative
    finite x with a non-integer finite y gives NaN."""
    if y == 0 or x == 1:
        return 1.0
    if math.isnan(x) or math.isnan(y):
        return NAN
    if math.isinf(y):
        if x == -1:
            return 1.0
        grows = (abs(x) > 1) == (y > 0)
        return INF if grows else 0.0
    odd = is_odd_integer(y)
    if x == 0:
        magnitude = INF if y < 0 else 0.0
        return math.copysign(magnitude, x) if odd else magnitude
    if math.isinf(x):
        magnitude = INF if y > 0 else 0.0
        return -magnitude if x < 0 and odd else magnitude
    if x < 0 and not is_integer(y):
        return NAN
    return None


def odd_part(a):
    """(X, e) with a = X 2^e and X odd, for a positive Fraction with a power-of-two denominator."""
    n, d = a.numerator, a.denominator
    e = -(d.bit_length() - 1)
    while n % 2 == 0:
        n //= 2
        e += 1
    return n, e


def integer_root(n, k):
    """The integer r with r^(2^k) = n, or None."""
    for _ in range(k):
        r = math.isqrt(n)
        if r * r != n:
            return None
        n = r
    return n


# Beyond this many bits a power is not built: it could be neither a double nor a midpoint, and
# its logarithm lies far beyond the range of doubles or mpmath evaluates it as well.
EXACT_BITS = 4096


def exact_power(a, y):
    """a^y as a Fraction when it is rational and of moderate size, else None; a > 0 and y are
    finite floats."""
    X, e = odd_part(Fraction(a))
    m, k = Fraction(y).numerator, Fraction(y).denominator.bit_length() - 1  # y = m / 2^k
    root = integer_root(X, k)
    if root is None or e % (1 << k) != 0:
        return None
    f = e >> k  # a^(1/2^k) = root 2^f
    if root != 1 and abs(m) * root.bit_length() > EXACT_BITS:
        return None
    # A power of two far out of range is rounded like one just out of range.
    two_exponent = max(-2 * EXACT_BITS, min(2 * EXACT_BITS, f * m))
    return Fraction(root) ** m * Fraction(2) ** two_exponent


def power_approximation(a, y):
    """A function that approximates a^y, a > 0, at the working precision, as exp(y log a): the log
    is correct to the last bits and 64 extra bits absorb the growth of its error by
    |y log a| < 2^60."""

    def compute():
        with mpmath.extraprec(64):
            return +mpmath.exp(mpmath.mpf(y) * mpmath.log(mpmath.mpf(a)))

    return compute


def reference_pow(x, y):
    """C's pow(x, y) correctly rounded, as a Reference. Special values come from pow_special;
    results far beyond the range of doubles are 0 or infinity at once; rational powers are exact
    (with mpmath checked against them), and every other power is evaluated at two precisions."""
    special = pow_special(x, y)
    if special is not None:
        return Reference(special)
    negative = x < 0 and is_odd_integer(y)
    a = abs(x)
    with mpmath.workprec(100):
        t = mpmath.mpf(y) * mpmath.log(mpmath.mpf(a))
    if abs(t) > 800:
        # |x^y| > e^800 > 2^1024 or < e^-800 < 2^-1075: no need to evaluate it.
        result = INF if t > 0 else 0.0
        return Reference(-result if negative else result)
    exact = exact_power(a, y)
    if exact is not None:
        result = nearest_double(exact)
        distance = midpoint_distance(exact)
        # mpmath agrees: to the same double, or to within 2^-280 of the exact value when that is
        # a double or a midpoint, where an approximation may fall on either side.
        if abs(binade(exact)) < 1200:
            for bits in PRECISIONS:
                with mpmath.workprec(bits):
                    v = to_fraction(power_approximation(a, y)())
                if is_double_or_midpoint(exact):
                    if abs(v - exact) > exact * Fraction(1, 2**280):
                        raise RuntimeError("mpmath misses an exact power at %r, %r" % (x, y))
                elif nearest_double(v) != result:
                    raise RuntimeError("mpmath rounds %r ^ %r otherwise" % (x, y))
        reference = Reference(result, distance)
    else:
        reference = at_two_precisions(power_approximation(a, y))
    return Reference(-reference.result, reference.distance) if negative else reference


# --- cos ----------------------------------------------------------------------------------------


def reference_cos(x):
    """C's cos(x) correctly rounded, as a Reference: NaN for an infinity or a NaN, 1 for a zero,
    and otherwise evaluated at two precisions. cos x is never zero and, for x != 0, never a
    midpoint (Lindemann: cos of a nonzero rational is irrational)."""
    if not math.isfinite(x):
        return Reference(NAN)
    if x == 0:
        return Reference(1.0)
    return at_two_precisions(lambda: mpmath.cos(mpmath.mpf(x)))


# --- C++ ----------------------------------------------------------------------------------------


def literal(d):
    """The C++ literal of the double d, exact and with every digit significant: kNaN for any NaN,
    kInf and -kInf (the names tests/support/doubles.hpp defines), 0.0 and -0.0, and otherwise
    hexadecimal with a leading 1 and no trailing zeros, subnormals included (0x1.ep-1068 for
    122 2^-1074)."""
    if math.isnan(d):
        return "kNaN"
    if math.isinf(d):
        return "-kInf" if d < 0 else "kInf"
    if d == 0:
        return "-0.0" if math.copysign(1, d) < 0 else "0.0"
    sign = "-" if d < 0 else ""
    X, e = odd_part(Fraction(abs(d)))
    top = X.bit_length() - 1  # d = 1.f 2^(e + top)
    fraction = (X - (1 << top)) << (52 - top)
    digits = ("%013x" % fraction).rstrip("0")
    text = "%s0x1%s%sp%+d" % (sign, "." if digits else "", digits, e + top)
    assert float.fromhex(text) == d
    return text


def c_string(text):
    """text as a C string literal."""
    return '"' + text.replace("\\", "\\\\").replace('"', '\\"') + '"'


def table_row(name, arguments, expected):
    """The lines of one generated table row, a braced initializer: the name's string on the first
    line, the arguments (C++ expressions) on the second and the expected values on the third, so
    that every row reads alike whatever its length."""
    return ["    {%s," % c_string(name),
            "     %s," % ", ".join(arguments),
            "     %s}," % ", ".join(expected)]
