#!/usr/bin/env python3
# Writes src/correctly_rounded/pow_tables.hpp and cos_tables.hpp, the constants and tables of the
# correctly rounded pow and cos.
#
# Every value is computed here with mpmath, once at 4000 and once at 5000 bits; the two must give
# the same digits, so that no value depends on the working precision. Doubles are the nearest
# double to the exact value (ties cannot occur: the values are irrational), double-double pairs
# are hi = the nearest double, lo = the nearest double to the rest, and the bits of 2/pi, pi/2 and
# log 2 are truncated, not rounded. Each table's comment gives its index range, and the largest
# error of each split constant and of each table's rows, measured here against the exact value, is
# written out as a constant (rounded up to 12 bits): the proofs take them as hypotheses, and the
# tables' test checks every row against MPFR to within them.
#
# Run from the top of the tree:
#     python3 tools/make_correctly_rounded_tables.py pow > src/correctly_rounded/pow_tables.hpp
#     python3 tools/make_correctly_rounded_tables.py cos > src/correctly_rounded/cos_tables.hpp
# CI regenerates the headers and fails if they differ from the committed ones. Written for mpmath
# 1.2 and 1.3 (Debian's python3-mpmath and pip's).

import sys
from fractions import Fraction

import mpmath

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
from ieee754 import literal, nearest_double  # noqa: E402

# The accurate path's largest precision is 36 fraction words; the words of 2/pi that its reduction
# of the largest double reads are counted in src/correctly_rounded/cos.cpp, which checks with a
# static_assert that TWO_OVER_PI_WORDS holds them.
MAX_FRACTION_WORDS = 36
CONSTANT_WORDS = MAX_FRACTION_WORDS + 2
TWO_OVER_PI_WORDS = 72
# The reductions in 64-bit words read up to 320 bits of 2/pi from just before the point of 512
# x/pi, for the largest double bits 970 to 1289 after the point, each chunk from two words: 22
# words of 64 bits; and two zero words before them for the bits at and above the point, which the
# chunks of arguments down to 2^-27 start in (cos.cpp checks both with a static_assert).
TWO_OVER_PI_64_WORDS = 22


def double_double(value):
    hi = nearest_double(value)
    lo = nearest_double(value - mpmath.mpf(hi))
    return hi, lo


def short_pair(value):
    """hi = value to 26 bits, so that products with hi are exact in two doubles; lo = the rest."""
    hi = nearest_with_bits(value, 26)
    lo = nearest_double(value - mpmath.mpf(hi))
    return hi, lo


def truncated(value, bits):
    """value rounded towards zero to the given number of significant bits."""
    mantissa, exponent = mpmath.frexp(value)
    scaled = int(mpmath.floor(abs(mantissa) * 2**bits))
    result = float(Fraction(scaled, 2**bits) * Fraction(2) ** exponent)
    return -result if value < 0 else result


def nearest_with_bits(value, bits):
    """value rounded to nearest to the given number of significant bits."""
    mantissa, exponent = mpmath.frexp(value)
    scaled = int(mpmath.nint(mantissa * 2**bits))
    return float(Fraction(scaled, 2**bits) * Fraction(2) ** exponent)


def upper_bound(value):
    """A short double at or above the positive value: 12 bits, rounded up."""
    mantissa, exponent = mpmath.frexp(value)
    scaled = int(mpmath.ceil(mantissa * 2**12))
    return float(Fraction(scaled, 2**12) * Fraction(2) ** exponent)


def fraction_words(value, count):
    """The first count 32-bit words of the binary fraction of value, truncated."""
    fraction = value - mpmath.floor(value)
    bits = int(mpmath.floor(fraction * mpmath.mpf(2) ** (32 * count)))
    return [(bits >> (32 * (count - 1 - i))) & 0xFFFFFFFF for i in range(count)]


def log2_of(value):
    """log2 of a positive float or mpf, for printing error bounds."""
    return float(mpmath.log(abs(mpmath.mpf(value)), 2))


def relative_error_text(rounded, exact):
    if mpmath.mpf(rounded) == exact:
        return "exact"
    return "relative error 2^%.1f" % log2_of((rounded - exact) / exact)


def bound(name, error, comment):
    """A constant stating an error measured here, rounded up to 12 bits."""
    return (name, literal(upper_bound(error)), comment)


def dd_error(value, hi, lo):
    return abs(value - mpmath.mpf(hi) - mpmath.mpf(lo))


def compute():
    """Everything the header holds, as (name, text) pieces, at the current precision."""
    out = []
    one = mpmath.mpf(1)
    ln2 = mpmath.log(2)
    pi = mpmath.pi

    # log(2) split for e * log(2), |e| <= 1075 < 2^11: the high part has 42 bits, so the product
    # with any such e is exact.
    ln2_hi = truncated(ln2, 42)
    ln2_lo = nearest_double(ln2 - mpmath.mpf(ln2_hi))
    out.append(("LN2_HI", literal(ln2_hi), "log(2) to 42 bits, truncated"))
    out.append(("LN2_LO", literal(ln2_lo), "log(2) - LN2_HI to nearest"))
    out.append(bound("LN2_ERROR", dd_error(ln2, ln2_hi, ln2_lo),
                     "|log(2) - LN2_HI - LN2_LO| is at most this"))

    # log(2)/256 in two parts for the reduction of exp: k * part1 exact for |k| < 2^19.
    step = ln2 / 256
    p1 = truncated(step, 34)
    p2 = nearest_double(step - mpmath.mpf(p1))
    err = abs(step - mpmath.mpf(p1) - mpmath.mpf(p2))
    out.append(("LN2_OVER_256_1", literal(p1), "log(2)/256 to 34 bits, truncated"))
    out.append(("LN2_OVER_256_2", literal(p2), "the rest to nearest"))
    out.append(bound("LN2_OVER_256_ERROR", err, "the two parts miss log(2)/256 by at most this"))
    inv = nearest_double(256 / ln2)
    out.append(("TWO_FIFTY_SIX_OVER_LN2", literal(inv), "256/log(2) to nearest"))

    # pi/512 in parts for Cody and Waite's reduction: k * part exact for the 29-bit parts and
    # |k| < 2^24. Three parts (two of 29 bits and the rest) serve the usual case, four (three of
    # 29 bits and the rest) the arguments close to a multiple of pi/2.
    step = pi / 512
    q1 = truncated(step, 29)
    q2 = truncated(step - mpmath.mpf(q1), 29)
    rest2 = step - mpmath.mpf(q1) - mpmath.mpf(q2)
    q3 = truncated(rest2, 29)
    q23 = nearest_double(rest2)
    q4 = nearest_double(rest2 - mpmath.mpf(q3))
    out.append(("FIVE_TWELVE_OVER_PI", literal(nearest_double(512 / pi)), "512/pi to nearest"))
    out.append(("PI_OVER_512_1", literal(q1), "pi/512 to 29 bits, truncated"))
    tail = nearest_double(step - mpmath.mpf(q1))
    out.append(("PI_OVER_512_TAIL", literal(tail), "pi/512 - PI_OVER_512_1 to nearest"))
    out.append(bound("PI_OVER_512_TWO_PARTS_ERROR", abs(step - mpmath.mpf(q1) - mpmath.mpf(tail)),
                     "PI_OVER_512_1 and _TAIL miss pi/512 by at most this"))
    out.append(("PI_OVER_512_2", literal(q2), "the next 29 bits, truncated"))
    out.append(("PI_OVER_512_REST", literal(q23), "the rest to nearest"))
    out.append(bound("PI_OVER_512_THREE_PARTS_ERROR", abs(rest2 - mpmath.mpf(q23)),
                     "PI_OVER_512_1, _2 and _REST miss pi/512 by at most this"))
    out.append(("PI_OVER_512_3", literal(q3), "the 29 bits after PI_OVER_512_2, truncated"))
    out.append(("PI_OVER_512_4", literal(q4), "the rest to nearest"))
    out.append(bound("PI_OVER_512_FOUR_PARTS_ERROR", abs(rest2 - mpmath.mpf(q3) - mpmath.mpf(q4)),
                     "PI_OVER_512_1 to _4 miss pi/512 by at most this"))
    h, l = double_double(step)
    out.append(("PI_OVER_512_HI", literal(h), "pi/512 as a double-double, high part"))
    out.append(("PI_OVER_512_LO", literal(l), "low part"))
    out.append(bound("PI_OVER_512_PAIR_ERROR", dd_error(step, h, l) / step,
                     "the pair misses pi/512 by at most this, relative"))

    # Taylor coefficients, each to nearest.
    for n in range(3, 9):
        c = one / n * (1 if n % 2 else -1)
        d = nearest_double(c)
        out.append(("LOG1P_C%d" % n, literal(d),
                    "(-1)^(n+1)/n for n = %d; %s" % (n, relative_error_text(d, c))))
    for n in range(3, 7):
        c = one / mpmath.factorial(n)
        d = nearest_double(c)
        out.append(("EXP_C%d" % n, literal(d), "1/%d!; %s" % (n, relative_error_text(d, c))))
    for n in range(3, 8):
        c = one / mpmath.factorial(n) * (1 if (n // 2) % 2 == 0 else -1)
        d = nearest_double(c)
        out.append(("SIN_COS_C%d" % n, literal(d),
                    "(-1)^floor(n/2)/n! for n = %d; %s" % (n, relative_error_text(d, c))))
    return out, ln2, pi


def log_table():
    """Rows (r, -log(r) hi, lo) and the largest |z| = |m r - 1| over each row's interval."""
    rows = []
    worst_z = mpmath.mpf(0)
    worst_err = mpmath.mpf(0)
    for i in range(257):
        if i >= 128:
            j = i - 128
            c = 1 + mpmath.mpf(j) / 256
            half = mpmath.mpf(1) / 512
        else:
            j = 128 - i
            c = 1 - mpmath.mpf(j) / 512
            half = mpmath.mpf(1) / 1024
        r = 1.0 if i == 128 else nearest_with_bits(1 / c, 24)
        value = -mpmath.log(mpmath.mpf(r))
        hi, lo = double_double(value) if i != 128 else (0.0, 0.0)
        if value:
            worst_err = max(worst_err, dd_error(value, hi, lo) / abs(value))
        for m in (c - half, c + half):
            worst_z = max(worst_z, abs(m * mpmath.mpf(r) - 1))
        rows.append((r, hi, lo))
    return rows, worst_z, worst_err


def log_wide_first_ratio():
    """The largest (-log r)/log m over the rows of LOG_TABLE but row 128, m in the row's interval:
    for each row at the end of its interval nearest 1 (m = 1 + (j - 1/2)/256 above row 128, 1 -
    (j - 1/2)/512 below), where |log m| is smallest and has log r's opposite sign."""
    worst = mpmath.mpf(0)
    for i, (r, _, _) in enumerate(log_table()[0]):
        if i == 128:
            continue
        m = 1 + (mpmath.mpf(i - 128) - mpmath.mpf(1) / 2) / 256 if i > 128 else \
            1 - (mpmath.mpf(128 - i) - mpmath.mpf(1) / 2) / 512
        worst = max(worst, -mpmath.log(mpmath.mpf(r)) / mpmath.log(m))
    return worst


def exp2_table():
    rows = []
    worst = mpmath.mpf(0)
    for j in range(256):
        value = mpmath.mpf(2) ** (mpmath.mpf(j) / 256)
        hi, lo = short_pair(value)
        worst = max(worst, dd_error(value, hi, lo) / value)
        rows.append((hi, lo))
    return rows, worst


def sin_cos_table():
    rows = []
    worst = mpmath.mpf(0)
    for j in range(256):
        a = mpmath.pi * j / 512
        s_hi, s_lo = short_pair(mpmath.sin(a)) if j else (0.0, 0.0)
        c_hi, c_lo = short_pair(mpmath.cos(a))
        if j:
            worst = max(worst, dd_error(mpmath.sin(a), s_hi, s_lo) / mpmath.sin(a))
        worst = max(worst, dd_error(mpmath.cos(a), c_hi, c_lo) / mpmath.cos(a))
        rows.append((s_hi, s_lo, c_hi, c_lo))
    # Row 256, pi/2, exactly: sin = 1, cos = 0. Rows 256 - j and j then hold the same pairs
    # crossed (sin(j pi/512) = cos((256 - j) pi/512)), which the evaluation relies on.
    rows.append((1.0, 0.0, 0.0, 0.0))
    for j in range(1, 257):
        # Compared as hexadecimal text, so that 0.0 and -0.0 differ.
        if [v.hex() for v in rows[256 - j][2:]] != [v.hex() for v in rows[j][:2]]:
            raise SystemExit("the sine and cosine pairs of rows %d and %d differ" % (j, 256 - j))
    return rows, worst


def words64_text(words, per_line=4):
    lines = []
    for i in range(0, len(words), per_line):
        lines.append("    " + ", ".join("0x%016x" % w for w in words[i:i + per_line]) + ",")
    return "\n".join(lines)


def words_text(words, per_line=6):
    lines = []
    for i in range(0, len(words), per_line):
        lines.append("    " + ", ".join("0x%08x" % w for w in words[i:i + per_line]) + ",")
    return "\n".join(lines)


# --- The accurate paths' first phase: 128-bit constants --------------------------------------


def wide(value):
    """The value as a wide number: (hi, lo, exponent, negative) with value = (hi 2^64 + lo)
    2^(exponent - 127), the 128 bits from the leading one rounded to nearest (relative error at
    most 2^-128)."""
    if value == 0:
        return (0, 0, 0, False)
    a = abs(value)
    exponent = int(mpmath.floor(mpmath.log(a, 2)))
    while mpmath.mpf(2) ** exponent > a:
        exponent -= 1
    while mpmath.mpf(2) ** (exponent + 1) <= a:
        exponent += 1
    m = int(mpmath.nint(a * mpmath.mpf(2) ** (127 - exponent)))
    if m >> 128:
        m >>= 1
        exponent += 1
    return (m >> 64, m & (2**64 - 1), exponent, value < 0)


def wide_text(value):
    hi, lo, exponent, negative = wide(value)
    return "{0x%016x, 0x%016x, %d, %s}" % (hi, lo, exponent, "true" if negative else "false")


def fixed127(value):
    """The value in [0, 2) as a 128-bit integer of units 2^-127, rounded to nearest."""
    m = int(mpmath.nint(value * mpmath.mpf(2) ** 127))
    assert 0 <= m < 2**128
    return m


def fixed_text(value):
    m = fixed127(value)
    return "{0x%016x, 0x%016x}" % (m >> 64, m & (2**64 - 1))


def wide_error(value):
    """|W - value| / |value| for W the wide number of value, as the header holds it: the relative
    error of the constant. 0 for value = 0, which is held exactly."""
    if value == 0:
        return mpmath.mpf(0)
    hi, lo, exponent, negative = wide(value)
    held = mpmath.mpf((hi << 64) | lo) * mpmath.mpf(2) ** (exponent - 127)
    return abs((-held if negative else held) - value) / abs(value)


def fixed_error(value):
    """|F - value| for F the fixed-point number of value, as the header holds it: the absolute
    error of the constant, a real number (not in units of 2^-127)."""
    return abs(mpmath.mpf(fixed127(value)) / mpmath.mpf(2) ** 127 - value)


def error_constant(w, name, errors):
    """The largest of the errors, rounded up to 12 bits, as the constant NAME."""
    w("inline constexpr double %s = %s;" % (name, literal(upper_bound(max(errors)))))


def constant_array(w, element, name, values, text):
    """The constexpr array NAME of the values, each written by text."""
    w("inline constexpr std::array<%s, %d> %s = {{" % (element, len(values), name))
    for v in values:
        w("    %s," % text(v))
    w("}};")


# The second reduction of the log: rows for z = m r - 1 rounded to a multiple of 2^-16.
LOG_SECOND_ROWS = 257
LOG_SECOND_BITS = 40


def log_second_table():
    """Rows (R2, -log(R2 2^-40)) with R2 = round(2^40/c), c = 1 + j 2^-16 for j = -128..128, and
    the largest |(1 + z) r2 - 1| over each row's interval |1 + z - c| <= 2^-17."""
    rows = []
    worst = mpmath.mpf(0)
    for i in range(LOG_SECOND_ROWS):
        j = i - 128
        c = 1 + mpmath.mpf(j) / 2**16
        R2 = int(mpmath.nint(mpmath.mpf(2) ** LOG_SECOND_BITS / c))
        r2 = mpmath.mpf(R2) / 2**LOG_SECOND_BITS
        for side in (-1, 1):
            worst = max(worst, abs((c + side * mpmath.mpf(2) ** -17) * r2 - 1))
        rows.append((R2, -mpmath.log(r2)))
    return rows, worst


def wide_header(w):
    w("")
    w("// The accurate paths' first phase. A WideConstant is (hi 2^64 + lo) 2^(exponent - 127),")
    w("// negated if negative, with hi's top bit set: the value's 128 bits from its leading one,")
    w("// rounded to nearest (relative error at most 2^-128). A Fixed128Constant is (hi 2^64 + lo)")
    w("// 2^-127, rounded to nearest (error at most 2^-128).")
    w("//")
    w("// Each constant and table below comes with its largest error, measured here against the")
    w("// exact value and rounded up to 12 bits (the constants named *_ERROR): for a WideConstant W")
    w("// of the exact value v the error is relative, |W - v| <= ERROR |v|; for a Fixed128Constant F")
    w("// it is absolute, |F - v| <= ERROR, F taken as the real number (hi 2^64 + lo) 2^-127 (ERROR")
    w("// is a real number too, not a count of units of 2^-127). A table's error is the largest")
    w("// over all its rows; values held exactly (0, 1, 1/2) count as error 0.")
    w("")


def wide_tables(w, to, ln2, pi):
    """The constants of the accurate paths' first phase, each to 128 bits, rounded to nearest, and
    the largest error of each constant and table, measured here."""
    w("")
    for part in ("pow", "cos"):
        to(part)
        wide_header(w)
    to("pow")
    w("inline constexpr WideConstant LN2_WIDE = %s;" % wide_text(ln2))
    w("// |LN2_WIDE - log(2)| <= LN2_WIDE_ERROR log(2).")
    error_constant(w, "LN2_WIDE_ERROR", [wide_error(ln2)])
    w("inline constexpr WideConstant LN2_OVER_4096_WIDE = %s;" % wide_text(ln2 / 4096))
    w("// |LN2_OVER_4096_WIDE - log(2)/4096| <= LN2_OVER_4096_WIDE_ERROR log(2)/4096.")
    error_constant(w, "LN2_OVER_4096_WIDE_ERROR", [wide_error(ln2 / 4096)])
    w("inline constexpr double FOUR_THOUSAND_NINETY_SIX_OVER_LN2 = %s;"
      % literal(nearest_double(4096 / ln2)))
    w("")
    w("// LOG_WIDE[i]: -log(r) for r = LOG_TABLE[i].r, as a wide number (row 128: 0). For every i,")
    w("// |LOG_WIDE[i] + log(r)| <= LOG_WIDE_ERROR |log(r)|, r the double LOG_TABLE[i].r exactly")
    w("// (row 128, r = 1, is 0 exactly).")
    minus_logs = [-mpmath.log(mpmath.mpf(r)) for r, _, _ in log_table()[0]]
    error_constant(w, "LOG_WIDE_ERROR", [wide_error(v) for v in minus_logs])
    w("// For x = m in [0.75, 1.5) outside row 128, -log(r) is at most LOG_WIDE_FIRST_RATIO_BOUND log x, r")
    w("// that row's r: the ratio is largest at the end of the row's interval nearest 1, where log x")
    w("// is smallest (wide_log's error weighs the table's share of the sum by it).")
    w("inline constexpr double LOG_WIDE_FIRST_RATIO_BOUND = %s;" % literal(upper_bound(log_wide_first_ratio())))
    constant_array(w, "WideConstant", "LOG_WIDE", minus_logs, wide_text)
    rows, worst = log_second_table()
    w("")
    w("// LOG_SECOND[i], i = 0..256, for 1 + z near c = 1 + (i - 128) 2^-16, |1 + z - c| <= 2^-17:")
    w("// r2 = R2 2^-%d with R2 = round(2^%d/c), and -log(r2) as a wide number. Over every row's"
      % (LOG_SECOND_BITS, LOG_SECOND_BITS))
    w("// interval |(1 + z) r2 - 1| is at most LOG_SECOND_Z_BOUND. For every i,")
    w("// |LOG_SECOND[i].minus_log + log(r2)| <= LOG_SECOND_ERROR |log(r2)|, r2 = R2 2^-%d exactly"
      % LOG_SECOND_BITS)
    w("// (row 128, R2 = 2^%d, is 0 exactly)." % LOG_SECOND_BITS)
    w("struct LogSecondRow {")
    w("    std::uint64_t R2;")
    w("    WideConstant minus_log;")
    w("};")
    w("inline constexpr int LOG_SECOND_BITS = %d;" % LOG_SECOND_BITS)
    w("inline constexpr double LOG_SECOND_Z_BOUND = %s;" % literal(upper_bound(worst)))
    error_constant(w, "LOG_SECOND_ERROR", [wide_error(minus_log) for _, minus_log in rows])
    w("inline constexpr std::array<LogSecondRow, %d> LOG_SECOND = {{" % LOG_SECOND_ROWS)
    for R2, minus_log in rows:
        w("    {%d, %s}," % (R2, wide_text(minus_log)))
    w("}};")
    w("")
    log1p = [mpmath.mpf(1) / (n + 1) for n in range(9)]
    w("// LOG1P_FIXED[n] = 1/(n + 1), n = 0..8: the coefficients of log1p(z)/z = 1 - z/2 + z^2/3 - ...")
    w("// |LOG1P_FIXED[n] - 1/(n + 1)| <= LOG1P_FIXED_ERROR for every n, absolute.")
    error_constant(w, "LOG1P_FIXED_ERROR", [fixed_error(v) for v in log1p])
    constant_array(w, "Fixed128Constant", "LOG1P_FIXED", log1p, fixed_text)
    exp = [mpmath.mpf(1) / mpmath.factorial(n) for n in range(10)]
    w("// EXP_FIXED[n] = 1/n!, n = 0..9: the coefficients of exp. |EXP_FIXED[n] - 1/n!| <=")
    w("// EXP_FIXED_ERROR for every n, absolute.")
    error_constant(w, "EXP_FIXED_ERROR", [fixed_error(v) for v in exp])
    constant_array(w, "Fixed128Constant", "EXP_FIXED", exp, fixed_text)
    first = [mpmath.mpf(2) ** (mpmath.mpf(i) / 64) for i in range(64)]
    second = [mpmath.mpf(2) ** (mpmath.mpf(i) / 4096) for i in range(64)]
    w("// EXP_FIRST[i] = 2^(i/64) and EXP_SECOND[i] = 2^(i/4096), i = 0..63, as fixed-point numbers.")
    w("// Their errors are absolute: |EXP_FIRST[i] - 2^(i/64)| <= EXP_FIRST_ERROR and")
    w("// |EXP_SECOND[i] - 2^(i/4096)| <= EXP_SECOND_ERROR for every i; since every value is at least")
    w("// 1, each also bounds the relative error.")
    error_constant(w, "EXP_FIRST_ERROR", [fixed_error(v) for v in first])
    error_constant(w, "EXP_SECOND_ERROR", [fixed_error(v) for v in second])
    constant_array(w, "Fixed128Constant", "EXP_FIRST", first, fixed_text)
    constant_array(w, "Fixed128Constant", "EXP_SECOND", second, fixed_text)
    w("")
    to("cos")
    w("inline constexpr WideConstant PI_OVER_512_WIDE = %s;" % wide_text(pi / 512))
    w("// |PI_OVER_512_WIDE - pi/512| <= PI_OVER_512_WIDE_ERROR pi/512.")
    error_constant(w, "PI_OVER_512_WIDE_ERROR", [wide_error(pi / 512)])
    w("")
    angles = [pi * j / 512 for j in range(256)]
    sines = [mpmath.sin(a) if j else mpmath.mpf(0) for j, a in enumerate(angles)]
    cosines = [mpmath.cos(a) for a in angles]
    w("// SIN_COS_WIDE[j] = {sin(j pi/512), cos(j pi/512)}, j = 0..255, as wide numbers. For every j,")
    w("// |SIN_COS_WIDE[j].sin - sin(j pi/512)| <= SIN_COS_WIDE_ERROR sin(j pi/512), and the same for")
    w("// the cosine (row 0's sine is 0 exactly).")
    w("struct SinCosWideRow {")
    w("    WideConstant sin, cos;")
    w("};")
    error_constant(w, "SIN_COS_WIDE_ERROR", [wide_error(v) for v in sines + cosines])
    w("inline constexpr std::array<SinCosWideRow, 256> SIN_COS_WIDE = {{")
    for s, c in zip(sines, cosines):
        w("    {%s," % wide_text(s))
        w("     %s}," % wide_text(c))
    w("}};")
    cos_coefficients = [mpmath.mpf(1) / mpmath.factorial(2 * n) for n in range(7)]
    sin_coefficients = [mpmath.mpf(1) / mpmath.factorial(2 * n + 1) for n in range(7)]
    w("// COS_FIXED[n] = 1/(2n)! and SIN_FIXED[n] = 1/(2n + 1)!, n = 0..6: the coefficients of")
    w("// cos(r) and sin(r)/r in r^2, their signs alternating. |COS_FIXED[n] - 1/(2n)!| <=")
    w("// COS_FIXED_ERROR and |SIN_FIXED[n] - 1/(2n + 1)!| <= SIN_FIXED_ERROR for every n, absolute.")
    error_constant(w, "COS_FIXED_ERROR", [fixed_error(v) for v in cos_coefficients])
    error_constant(w, "SIN_FIXED_ERROR", [fixed_error(v) for v in sin_coefficients])
    constant_array(w, "Fixed128Constant", "COS_FIXED", cos_coefficients, fixed_text)
    constant_array(w, "Fixed128Constant", "SIN_FIXED", sin_coefficients, fixed_text)
    w("")



POW_CONSTANTS = ("LN2_", "TWO_FIFTY_SIX_OVER_LN2", "LOG1P_C", "EXP_C")


def render(part):
    """The header of the part, "pow" or "cos": the constants and tables its function reads."""
    out, ln2, pi = compute()
    log_rows, worst_z, log_err = log_table()
    exp_rows, exp_err = exp2_table()
    sc_rows, sc_err = sin_cos_table()
    two_over_pi = fraction_words(2 / pi, TWO_OVER_PI_WORDS)
    halves = fraction_words(2 / pi, 2 * TWO_OVER_PI_64_WORDS)
    two_over_pi_64 = [0, 0] + [(halves[2 * i] << 32) | halves[2 * i + 1]
                               for i in range(TWO_OVER_PI_64_WORDS)]
    half_pi = fraction_words(pi / 2, CONSTANT_WORDS)
    ln2_words = fraction_words(ln2, CONSTANT_WORDS)

    # Each line goes to the part being written.
    text = {"pow": [], "cos": []}
    current = ["pow"]

    def w(line):
        text[current[0]].append(line)

    def to(part_name):
        current[0] = part_name

    for name in ("pow", "cos"):
        to(name)
        w("// Generated by tools/make_correctly_rounded_tables.py %s; do not edit. The constants and"
          % name)
        w("// tables of the correctly rounded %s, each computed with mpmath at 4000 and 5000 bits."
          % name)
        w("#pragma once")
        w("")
        w("#include <array>")
        w("#include <cstdint>")
        w("")
        w('#include "correctly_rounded/wide.hpp"')
        w("")
        w("namespace correctly_rounded_tables {")
        w("")
        w("using correctly_rounded_internal::Fixed128Constant;")
        w("using correctly_rounded_internal::WideConstant;")
        w("")
    for name, value, comment in out:
        to("pow" if name.startswith(POW_CONSTANTS) else "cos")
        w("// %s." % comment)
        w("inline constexpr double %s = %s;" % (name, value))
    for name in ("pow", "cos"):
        to(name)
        w("")
    to("pow")
    w("struct LogRow {")
    w("    double r;             // 1/c rounded to 24 bits, so that m * r is exact in two doubles")
    w("    double minus_log_hi;  // -log(r), high part")
    w("    double minus_log_lo;  // -log(r) - minus_log_hi to nearest")
    w("};")
    w("")
    w("// LOG_TABLE[i], i = 0..256, for m in [0.75, 1.5): row 128 + j (j = 0..128) serves m near")
    w("// c = 1 + j/256, |m - c| <= 2^-9, and row 128 - j serves m near c = 1 - j/512,")
    w("// |m - c| <= 2^-10. Row 128 is r = 1 exactly. Over every row's interval |m r - 1| is at")
    w("// most LOG_TABLE_Z_BOUND, and every pair is within LOG_TABLE_ERROR of -log(r), relative.")
    w("inline constexpr double LOG_TABLE_Z_BOUND = %s;" % literal(upper_bound(worst_z)))
    w("inline constexpr double LOG_TABLE_ERROR = %s;" % literal(upper_bound(log_err)))
    w("inline constexpr std::array<LogRow, 257> LOG_TABLE = {{")
    for r, hi, lo in log_rows:
        w("    {%s, %s, %s}," % (literal(r), literal(hi), literal(lo)))
    w("}};")
    w("")
    w("struct PairRow {")
    w("    double hi, lo;")
    w("};")
    w("")
    w("// EXP2_TABLE[j], j = 0..255: 2^(j/256) as hi + lo, hi of 26 bits, within EXP2_TABLE_ERROR")
    w("// of its value, relative.")
    w("inline constexpr double EXP2_TABLE_ERROR = %s;" % literal(upper_bound(exp_err)))
    w("inline constexpr std::array<PairRow, 256> EXP2_TABLE = {{")
    for hi, lo in exp_rows:
        w("    {%s, %s}," % (literal(hi), literal(lo)))
    w("}};")
    w("")
    to("cos")
    w("struct SinCosRow {")
    w("    double sin_hi, sin_lo, cos_hi, cos_lo;")
    w("};")
    w("")
    w("// SIN_COS_TABLE[j], j = 0..256: sin(j pi/512) and cos(j pi/512) as hi + lo pairs, hi of 26")
    w("// bits, each within SIN_COS_TABLE_ERROR of its value, relative. Row 0 is sin 0 = 0, cos 0 =")
    w("// 1 exactly, and row 256 sin = 1, cos = 0; row 256 - j holds row j's pairs crossed.")
    w("inline constexpr double SIN_COS_TABLE_ERROR = %s;" % literal(upper_bound(sc_err)))
    w("inline constexpr std::array<SinCosRow, 257> SIN_COS_TABLE = {{")
    for s_hi, s_lo, c_hi, c_lo in sc_rows:
        w("    {%s, %s, %s, %s}," % (literal(s_hi), literal(s_lo), literal(c_hi), literal(c_lo)))
    w("}};")
    w("")
    w("// The binary fraction of 2/pi, 32 bits a word, most significant first: word w holds bits")
    w("// 32w + 1 to 32w + 32 after the point, truncated (%d words, %d bits)."
      % (TWO_OVER_PI_WORDS, 32 * TWO_OVER_PI_WORDS))
    w("inline constexpr std::array<std::uint32_t, %d> TWO_OVER_PI_BITS = {{" % TWO_OVER_PI_WORDS)
    w(words_text(two_over_pi))
    w("}};")
    w("")
    w("// The same fraction in 64-bit words after two zero words: word j holds bits 64j - 127 to")
    w("// 64j - 64 after the point, so that the bits at and above the point read as zeros (%d"
      % (TWO_OVER_PI_64_WORDS + 2))
    w("// words).")
    w("inline constexpr std::array<std::uint64_t, %d> TWO_OVER_PI_64 = {{"
      % (TWO_OVER_PI_64_WORDS + 2))
    w(words64_text(two_over_pi_64))
    w("}};")
    w("")
    w("// The binary fraction of pi/2 (= 1 + fraction), laid out as TWO_OVER_PI_BITS, truncated to")
    w("// %d bits." % (32 * CONSTANT_WORDS))
    w("inline constexpr std::array<std::uint32_t, %d> PI_OVER_2_FRACTION_BITS = {{" % CONSTANT_WORDS)
    w(words_text(half_pi))
    w("}};")
    to("pow")
    w("// The binary fraction of log(2) (= 0 + fraction), 32 bits a word, most significant first,")
    w("// truncated to %d bits." % (32 * CONSTANT_WORDS))
    w("inline constexpr std::array<std::uint32_t, %d> LN2_FRACTION_BITS = {{" % CONSTANT_WORDS)
    w(words_text(ln2_words))
    w("}};")
    wide_tables(w, to, ln2, pi)
    for name in ("pow", "cos"):
        to(name)
        w("}  // namespace correctly_rounded_tables")
    return "\n".join(text[part]) + "\n"


def main(argv):
    if len(argv) != 2 or argv[1] not in ("pow", "cos"):
        sys.exit("usage: make_correctly_rounded_tables.py pow|cos")
    renders = []
    for bits in (4000, 5000):
        with mpmath.workprec(bits):
            renders.append(render(argv[1]))
    if renders[0] != renders[1]:
        sys.exit("make_correctly_rounded_tables: the tables depend on the working precision")
    sys.stdout.write(renders[0])
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
