#@-Eprecision=200
#@-Echange-threshold=0
# reduce_medium's Cody and Waite reduction in three parts (cos.cpp): k and r = r.hi + r.lo.
#
# Mirrors reduce_medium up to its first return: nd = RN(512 x/pi) by adding and taking away
# ROUND_TO_INTEGER, r1 = x - nd PI_OVER_512_1, r2 = two_sum(r1, -nd PI_OVER_512_2) and r =
# two_sum(r2.hi, r2.lo - nd PI_OVER_512_REST), for x in reduce_medium's contract, pi/1024 < x <
# 2^16: cos_fast_evaluate calls it from SHORT_PATH_UP_TO = 1 up to PAYNE_HANEK_FROM = 2^16; the
# script takes the wider range from NO_REDUCTION_UP_TO, the double just below pi/1024, and
# includes 2^16 itself.
#
# PI512 is pi/512 itself, known here only through the table's bound on how far PI_OVER_512_1 +
# PI_OVER_512_2 + PI_OVER_512_REST misses it (PI_OVER_512_THREE_PARTS_ERROR, cos_tables.hpp). The
# exact quantity is r_exact = x - nd pi/512, the r of x = N pi/512 + r for the code's N = nd (k
# = N mod 1024).
#
# What Gappa shows on the way (the goals need it): nd is an integer in [0, 10680707], below
# 2^23.35; nd PI_OVER_512_1 and nd PI_OVER_512_2 are exact (24 + 27 and 24 + 29 bits); x - nd
# PI_OVER_512_1 is exact (x >= 2^-9 is a multiple of 2^-61, nd PI_OVER_512_1 one of 2^-34, and
# the difference is below 2^-8.3); both two_sums are exact. What is left: the rounding of nd
# PI_OVER_512_REST (nd_rest below 2^-43.3), that of low = r2.lo - nd_rest, and the parts' miss
# of pi/512 times nd. r2.lo is a multiple of 2^-66 (so is r1 + nd PI_OVER_512_2, and r2.hi too
# unless |r2.hi| < 2^-14, where the sum is a double and r2.lo = 0), so r2.lo - nd_rest is a
# multiple of ulp(nd_rest) and low is exact unless the difference leaves nd_rest's binade. In the
# top binade, nd_rest in [2^-44, 2^-43.3], it cannot (|r2.lo| <= 2^-62): 2^-97 for nd_rest and
# 2^23.35 PI_OVER_512_THREE_PARTS_ERROR = 2^-98.8 for the miss. A binade lower (nd < 2^22.62),
# low rounds by at most 2^-97, nd_rest by 2^-98 and the miss is 2^-99.5: 2^-96.26, the largest.
#
# |r| is largest here of all the fast path's reductions (cos_reduce_short.g, cos_reduce_four_
# parts.g, cos_reduce_large.g bound the others): nd may miss 512 x/pi by 1/2 + 2^-30 (the
# rounding of x FIVE_TWELVE_OVER_PI, below 2^23.35) + 2^-30.5 (FIVE_TWELVE_OVER_PI's own miss of
# 512/pi, times x < 2^16), so |r| <= pi/1024 (1 + 2^-28.2).

@rnd = float<ieee_64, ne>;

# cos_tables.hpp and exact_arithmetic.hpp.
FIVE_TWELVE_OVER_PI = 0x1.45f306dc9c883p+7;
PI_OVER_512_1 = 0x1.921fb54p-8;
PI_OVER_512_2 = 0x1.10b4611p-38;
PI_OVER_512_REST = 0x1.4c4c6628b80dcp-67;
ROUND_TO_INTEGER = 0x1.8p52;

x = rnd(x_);

# nd = (x FIVE_TWELVE_OVER_PI + ROUND_TO_INTEGER) - ROUND_TO_INTEGER: p + 1.5 2^52 lies in
# [2^52, 2^53), where the doubles are the integers, and taking 1.5 2^52 away is exact; Gappa
# proves both from the operations themselves.
p = rnd(x * FIVE_TWELVE_OVER_PI);
shifted = rnd(p + ROUND_TO_INTEGER);
nd = rnd(shifted - ROUND_TO_INTEGER);
# r1 = x - nd * PI_OVER_512_1, two rounded operations (both exact, as the goals show).
nd_p1 = rnd(nd * PI_OVER_512_1);
r1 = rnd(x - nd_p1);
# r2 = two_sum(r1, -nd * PI_OVER_512_2): the product rounded, the TwoSum exact.
nd_p2 = rnd(-nd * PI_OVER_512_2);
r2_hi = rnd(r1 + nd_p2);
r2_lo = (r1 + nd_p2) - r2_hi;
# r = two_sum(r2.hi, r2.lo - nd * PI_OVER_512_REST): the product and the difference rounded.
nd_rest = rnd(nd * PI_OVER_512_REST);
low = rnd(r2_lo - nd_rest);
r_hi = rnd(r2_hi + low);
r_lo = (r2_hi + low) - r_hi;

r_exact = x - nd * PI512;

{ x >= 0x1.921fb54442d18p-9                                                          # <= NO_REDUCTION_UP_TO
  /\ x <= 0x1p16                                                                     # >= PAYNE_HANEK_FROM
  /\ |PI512 - PI_OVER_512_1 - PI_OVER_512_2 - PI_OVER_512_REST| <= 0x1.cd2p-123      # >= PI_OVER_512_THREE_PARTS_ERROR
  ->
  |r_hi + r_lo - r_exact| <= 0x1.bp-97      # -> CODY_WAITE_ERROR: |r.hi + r.lo - (x - N pi/512)| in reduce_medium with three parts of pi/512, absolute (k = N mod 1024)
  /\ |r_hi + r_lo| <= 0x1.921fb56p-9         # -> COS_REDUCED_BOUND: |r.hi + r.lo| for every reduction of cos's fast path, attained in reduce_medium's three parts: the largest |s| that cos_sin_evaluate and cos_short's evaluation are given
}

# pi/512 from its three parts and their miss.
PI512 -> (PI512 - PI_OVER_512_1 - PI_OVER_512_2 - PI_OVER_512_REST)
         + (PI_OVER_512_1 + PI_OVER_512_2 + PI_OVER_512_REST);
# |r_exact| <= pi/1024 (1 + 2^-28.2): the miss of FIVE_TWELVE_OVER_PI, the rounding of p and
# nd's distance from p (at most 1/2, the rounding of p + ROUND_TO_INTEGER).
r_exact -> x * (1 - FIVE_TWELVE_OVER_PI * PI512) + PI512 * (x * FIVE_TWELVE_OVER_PI - p)
           + PI512 * (p - nd);
p - nd -> (p + ROUND_TO_INTEGER - shifted) + (shifted - ROUND_TO_INTEGER - nd);
# x - nd PI_OVER_512_1 is r_exact plus nd times the rest of pi/512: below 2^-8.3.
x - nd_p1 -> r_exact + nd * (PI512 - PI_OVER_512_1) - (nd_p1 - nd * PI_OVER_512_1);
# The reduction's error, term by term: r1's two roundings (zero), the rounding of nd
# PI_OVER_512_2 (zero), that of nd PI_OVER_512_REST, that of low, and nd times the parts' miss.
r_hi + r_lo - r_exact -> (r1 - (x - nd_p1)) - (nd_p1 - nd * PI_OVER_512_1)
                         + (nd_p2 - -nd * PI_OVER_512_2) - (nd_rest - nd * PI_OVER_512_REST)
                         + (low - (r2_lo - nd_rest))
                         + nd * (PI512 - PI_OVER_512_1 - PI_OVER_512_2 - PI_OVER_512_REST);
# |r.hi + r.lo| = |r_exact| + that error (r.hi + r.lo is r2.hi + low).
r2_hi + low -> r_exact + ((r1 - (x - nd_p1)) - (nd_p1 - nd * PI_OVER_512_1)
                          + (nd_p2 - -nd * PI_OVER_512_2) - (nd_rest - nd * PI_OVER_512_REST)
                          + (low - (r2_lo - nd_rest))
                          + nd * (PI512 - PI_OVER_512_1 - PI_OVER_512_2 - PI_OVER_512_REST));
# Binade by binade of nd_rest, where FIX(nd_rest) is known, and on either side of |r2.hi| = 2^-14,
# where FIX(r2.hi, -66) is known or r1 + nd PI_OVER_512_2 is a double.
$ nd_rest in (0x1p-48, 0x1p-47, 0x1p-46, 0x1p-45, 0x1p-44), r2_hi in (-0x1p-14, 0x1p-14);
