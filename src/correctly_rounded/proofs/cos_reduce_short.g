#@-Eprecision=200
#@-Echange-threshold=0
# cos_short's argument reduction (cos.cpp): k and s = s.hi + s.lo from x, for pi/1024 < x <= 1.
#
# Mirrors the first three statements of cos_short: nd = RN(512 x/pi) by adding and taking away
# ROUND_TO_INTEGER, k = nd, and s = two_sum(x - nd PI_OVER_512_1, -nd PI_OVER_512_TAIL). The
# range of x is where cos_fast_evaluate calls cos_short: above NO_REDUCTION_UP_TO, the double
# just below pi/1024 (the script takes that double itself as its lower end), and up to
# SHORT_PATH_UP_TO = 1.
#
# PI512 is pi/512 itself, known here only through the table's bound on how far PI_OVER_512_1 +
# PI_OVER_512_TAIL misses it (PI_OVER_512_TWO_PARTS_ERROR, cos_tables.hpp). The exact quantity is
# s_exact = x - nd pi/512, the r of x = k pi/512 + r for the code's k.
#
# What Gappa shows on the way (the goals need it): nd is an integer in [0, 163], so k indexes the
# table's first 164 rows; nd PI_OVER_512_1 is exact (8 + 27 bits); x - nd PI_OVER_512_1 is exact
# (x >= 2^-9 is a multiple of 2^-61, nd PI_OVER_512_1 one of 2^-34, and the difference is below
# 2^-8.3); two_sum is exact. What is left: the rounding of nd PI_OVER_512_TAIL (below 2^-30.5, so
# 2^-84) and the parts' miss of pi/512 times nd, 163 PI_OVER_512_TWO_PARTS_ERROR = 2^-86.3.

@rnd = float<ieee_64, ne>;

# cos_tables.hpp and exact_arithmetic.hpp.
FIVE_TWELVE_OVER_PI = 0x1.45f306dc9c883p+7;
PI_OVER_512_1 = 0x1.921fb54p-8;
PI_OVER_512_TAIL = 0x1.10b4611a62633p-38;
ROUND_TO_INTEGER = 0x1.8p52;

x = rnd(x_);

# nd = (x FIVE_TWELVE_OVER_PI + ROUND_TO_INTEGER) - ROUND_TO_INTEGER: p + 1.5 2^52 lies in
# [2^52, 2^53), where the doubles are the integers, and taking 1.5 2^52 away is exact; Gappa
# proves both from the operations themselves.
p = rnd(x * FIVE_TWELVE_OVER_PI);
shifted = rnd(p + ROUND_TO_INTEGER);
nd = rnd(shifted - ROUND_TO_INTEGER);
# x - nd * PI_OVER_512_1, two rounded operations (both exact, as the goals show).
nd_p1 = rnd(nd * PI_OVER_512_1);
r1 = rnd(x - nd_p1);
# -nd * PI_OVER_512_TAIL, rounded.
nd_tail = rnd(-nd * PI_OVER_512_TAIL);
# two_sum(r1, nd_tail): s.hi = RN(r1 + nd_tail) and s.lo = r1 + nd_tail - s.hi exactly (Knuth's
# TwoSum).
s_hi = rnd(r1 + nd_tail);
s_lo = (r1 + nd_tail) - s_hi;

s_exact = x - nd * PI512;

{ x >= 0x1.921fb54442d18p-9                                        # <= NO_REDUCTION_UP_TO
  /\ x <= 1                                                        # >= SHORT_PATH_UP_TO
  /\ |PI512 - PI_OVER_512_1 - PI_OVER_512_TAIL| <= 0x1.45ep-94     # >= PI_OVER_512_TWO_PARTS_ERROR
  ->
  |nd| <= 163                              # -> SHORT_INDEX_BOUND: the row k = nd of SIN_COS_TABLE that cos_short reads (nd >= 0 as well)
  /\ |s_hi + s_lo - s_exact| <= 0x1.34p-84  # -> SHORT_REDUCTION_ERROR: |s.hi + s.lo - (x - k pi/512)| in cos_short, absolute
  /\ |s_hi + s_lo| <= 0x1.921fb54442e8p-9   # -> SHORT_REDUCED_BOUND: |s.hi + s.lo|, cos_short's reduced argument
}

# pi/512 from its two parts and their miss.
PI512 -> (PI512 - PI_OVER_512_1 - PI_OVER_512_TAIL) + (PI_OVER_512_1 + PI_OVER_512_TAIL);
# |s_exact| <= pi/1024 (1 + 2^-44): the miss of FIVE_TWELVE_OVER_PI, the rounding of p and nd's
# distance from p (at most 1/2, the rounding of p + ROUND_TO_INTEGER).
s_exact -> x * (1 - FIVE_TWELVE_OVER_PI * PI512) + PI512 * (x * FIVE_TWELVE_OVER_PI - p)
           + PI512 * (p - nd);
p - nd -> (p + ROUND_TO_INTEGER - shifted) + (shifted - ROUND_TO_INTEGER - nd);
# x - nd PI_OVER_512_1 is s_exact plus nd times the rest of pi/512: below 2^-8.3.
x - nd_p1 -> s_exact + nd * (PI512 - PI_OVER_512_1) - (nd_p1 - nd * PI_OVER_512_1);
# The reduction's error, term by term: r1's two roundings (zero), the rounding of nd
# PI_OVER_512_TAIL, and nd times the parts' miss of pi/512.
s_hi + s_lo - s_exact -> (r1 - (x - nd_p1)) - (nd_p1 - nd * PI_OVER_512_1)
                         + (nd_tail - -nd * PI_OVER_512_TAIL)
                         + nd * (PI512 - PI_OVER_512_1 - PI_OVER_512_TAIL);
# |s.hi + s.lo| = |s_exact| + that error (s.hi + s.lo is r1 + nd_tail).
r1 + nd_tail -> s_exact + ((r1 - (x - nd_p1)) - (nd_p1 - nd * PI_OVER_512_1)
                           + (nd_tail - -nd * PI_OVER_512_TAIL)
                           + nd * (PI512 - PI_OVER_512_1 - PI_OVER_512_TAIL));
