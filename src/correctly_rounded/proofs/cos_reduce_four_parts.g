#@-Eprecision=200
#@-Echange-threshold=0
# reduce_medium's reduction in four parts near an odd multiple of pi/2 (cos.cpp): r from r2.
#
# Mirrors the whole of reduce_medium where it takes its second return: the three-part reduction
# as in cos_reduce_medium.g (nd, r1, r2 and r), then, where |r.hi| < NEAR_ODD_MULTIPLE, r3 =
# two_sum(r2.hi, -nd PI_OVER_512_3) and the pair returned, two_sum(r3.hi, (r2.lo + r3.lo) - nd
# PI_OVER_512_4), here q. The code takes this branch only where k = 256 (mod 512) as well, but
# the bound holds for every k: the script assumes only |r.hi| <= NEAR_ODD_MULTIPLE. x lies in
# reduce_medium's contract, pi/1024 < x < 2^16 (the script's ends as in cos_reduce_medium.g).
#
# PI512 is pi/512 itself, known here only through the table's bound on how far PI_OVER_512_1 +
# ... + PI_OVER_512_4 misses it (PI_OVER_512_FOUR_PARTS_ERROR, cos_tables.hpp). The exact quantity
# is r_exact = x - nd pi/512.
#
# What Gappa shows on the way: |r2.hi| <= 2^-20 (1 + 2^-23) (r.hi + r.lo is r2.hi + low, and
# |low| < 2^-43.2), where r1 + nd PI_OVER_512_2, a multiple of 2^-66, is a double: r2.lo = 0;
# nd PI_OVER_512_3 is exact (24 + 27 bits), so the TwoSum with it is exact, |r3.hi| <= 2^-20
# (1 + 2^-23) and |r3.lo| <= 2^-73, and r2.lo + r3.lo is exact. What is left: the rounding of
# nd PI_OVER_512_4 (below 2^-72.5: 2^-126), that of its difference with r2.lo + r3.lo (below
# 2^-71.7: 2^-125), and the parts' miss of pi/512 times nd, 2^23.35 PI_OVER_512_FOUR_PARTS_
# ERROR = 2^-126.4: 2^-124.1 in all.

@rnd = float<ieee_64, ne>;

# cos_tables.hpp and exact_arithmetic.hpp.
FIVE_TWELVE_OVER_PI = 0x1.45f306dc9c883p+7;
PI_OVER_512_1 = 0x1.921fb54p-8;
PI_OVER_512_2 = 0x1.10b4611p-38;
PI_OVER_512_REST = 0x1.4c4c6628b80dcp-67;
PI_OVER_512_3 = 0x1.4c4c662p-67;
PI_OVER_512_4 = 0x1.1701b839a252p-96;
ROUND_TO_INTEGER = 0x1.8p52;

x = rnd(x_);

# The three-part reduction, as in cos_reduce_medium.g.
p = rnd(x * FIVE_TWELVE_OVER_PI);
shifted = rnd(p + ROUND_TO_INTEGER);
nd = rnd(shifted - ROUND_TO_INTEGER);
nd_p1 = rnd(nd * PI_OVER_512_1);
r1 = rnd(x - nd_p1);
nd_p2 = rnd(-nd * PI_OVER_512_2);
r2_hi = rnd(r1 + nd_p2);
r2_lo = (r1 + nd_p2) - r2_hi;
nd_rest = rnd(nd * PI_OVER_512_REST);
low = rnd(r2_lo - nd_rest);
r_hi = rnd(r2_hi + low);
r_lo = (r2_hi + low) - r_hi;
# r3 = two_sum(r2.hi, -nd * PI_OVER_512_3): the product rounded, the TwoSum exact.
nd_p3 = rnd(-nd * PI_OVER_512_3);
r3_hi = rnd(r2_hi + nd_p3);
r3_lo = (r2_hi + nd_p3) - r3_hi;
# two_sum(r3.hi, (r2.lo + r3.lo) - nd * PI_OVER_512_4), the pair returned: three roundings, then
# the exact TwoSum.
low_sum = rnd(r2_lo + r3_lo);
nd_p4 = rnd(nd * PI_OVER_512_4);
low4 = rnd(low_sum - nd_p4);
q_hi = rnd(r3_hi + low4);
q_lo = (r3_hi + low4) - q_hi;

r_exact = x - nd * PI512;

{ x >= 0x1.921fb54442d18p-9                                                                          # <= NO_REDUCTION_UP_TO
  /\ x <= 0x1p16                                                                                     # >= PAYNE_HANEK_FROM
  /\ |r_hi| <= 0x1p-20                                                                               # >= NEAR_ODD_MULTIPLE
  /\ |PI512 - PI_OVER_512_1 - PI_OVER_512_2 - PI_OVER_512_3 - PI_OVER_512_4| <= 0x1.272p-150        # >= PI_OVER_512_FOUR_PARTS_ERROR
  ->
  |q_hi + q_lo - r_exact| <= 0x1.ep-125    # -> CODY_WAITE_FOUR_PARTS_ERROR: |r.hi + r.lo - (x - N pi/512)| in reduce_medium with four parts of pi/512, where |r.hi| < NEAR_ODD_MULTIPLE after three, absolute (k = N mod 1024)
  /\ |q_hi + q_lo| <= 0x1.000002p-20        # -> CODY_WAITE_FOUR_PARTS_REDUCED_BOUND: |r.hi + r.lo| that reduce_medium returns from four parts of pi/512
}

# pi/512 from its four parts and their miss.
PI512 -> (PI512 - PI_OVER_512_1 - PI_OVER_512_2 - PI_OVER_512_3 - PI_OVER_512_4)
         + (PI_OVER_512_1 + PI_OVER_512_2 + PI_OVER_512_3 + PI_OVER_512_4);
# |r_exact| <= pi/1024 (1 + 2^-28.2), as in cos_reduce_medium.g.
r_exact -> x * (1 - FIVE_TWELVE_OVER_PI * PI512) + PI512 * (x * FIVE_TWELVE_OVER_PI - p)
           + PI512 * (p - nd);
p - nd -> (p + ROUND_TO_INTEGER - shifted) + (shifted - ROUND_TO_INTEGER - nd);
x - nd_p1 -> r_exact + nd * (PI512 - PI_OVER_512_1) - (nd_p1 - nd * PI_OVER_512_1);
# r2.hi from the test's |r.hi|: r2.hi = r.hi + r.lo - low, r.lo within ulp(r.hi)/2.
r2_hi -> r_hi - (r_hi - (r2_hi + low)) - low;
# The reduction's error, term by term: r1's two roundings (zero), the roundings of nd
# PI_OVER_512_2 and nd PI_OVER_512_3 (zero), that of nd PI_OVER_512_4, those of low_sum and
# low4, and nd times the parts' miss of pi/512.
q_hi + q_lo - r_exact -> (r1 - (x - nd_p1)) - (nd_p1 - nd * PI_OVER_512_1)
                         + (nd_p2 - -nd * PI_OVER_512_2) + (nd_p3 - -nd * PI_OVER_512_3)
                         - (nd_p4 - nd * PI_OVER_512_4) + (low_sum - (r2_lo + r3_lo))
                         + (low4 - (low_sum - nd_p4))
                         + nd * (PI512 - PI_OVER_512_1 - PI_OVER_512_2 - PI_OVER_512_3
                                 - PI_OVER_512_4);
# |q.hi + q.lo| = |r_exact| + that error (q.hi + q.lo is r3.hi + low4).
r3_hi + low4 -> r_exact + ((r1 - (x - nd_p1)) - (nd_p1 - nd * PI_OVER_512_1)
                           + (nd_p2 - -nd * PI_OVER_512_2) + (nd_p3 - -nd * PI_OVER_512_3)
                           - (nd_p4 - nd * PI_OVER_512_4) + (low_sum - (r2_lo + r3_lo))
                           + (low4 - (low_sum - nd_p4))
                           + nd * (PI512 - PI_OVER_512_1 - PI_OVER_512_2 - PI_OVER_512_3
                                   - PI_OVER_512_4));
