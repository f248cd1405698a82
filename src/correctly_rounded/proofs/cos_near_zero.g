#@-Eprecision=160
#@-Eno-auto-dichotomy
# cos_near_zero and cos_minus_one (cos.cpp), for 2^-27 <= x <= pi/1024: their relative error.
#
# cos(x) = 1 + (cos(x) - 1) without a table, against the exact cos(x), relative.
#
# The operands, and where their ranges come from:
# - x is the double argument itself, from ROUNDS_TO_ONE_BELOW = 2^-27 (below it cos x rounds to 1
#   at once) up to NO_REDUCTION_UP_TO, the double just below pi/1024 (cos_fast_evaluate).
# - cos(x) is within FAST_COS_APPROXIMATION_ERROR of Pcos, absolutely, over |x| <= 0x1.93p-9
#   (cos_polynomials.sollya); Pcos is the series the code sums, in x.
# - two_square(x) is exact (x^2 > 2^-969), and so are the halvings -0.5 ss.hi and -0.5 ss.lo
#   (ss.lo is 0 or above 2^-160, far above the subnormals).
#
# The error: the two roundings of the low parts, the roundings of the tail s^4/24 - s^6/720 in w =
# RN(x^2) against x^2, and the cut series. The result is 1 - x^2/2 to within 2^-17.7, so the
# relative error is the absolute one but for a factor below 1 + 2^-17.

@rnd = float<ieee_64, ne>;

C4 = 0x1.5555555555555p-5;  # SIN_COS_C4
C6 = -0x1.6c16c16c16c17p-10;  # SIN_COS_C6

# ss = two_square(x): exact; cos_minus_one's w is ss.hi.
w = rnd(x * x);
ss_lo = x * x - w;
cos_tail = rnd(rnd(w * w) * rnd(C4 + rnd(w * C6)));
# cm1 = fast_two_sum(-0.5 * ss.hi, -0.5 * ss.lo + cos_tail): the halvings are exact, and the
# TwoSum is, as |ss.hi|/2 > |-0.5 ss.lo + cos_tail|.
cm1_low = rnd(-0.5 * ss_lo + cos_tail);
cm1_hi = rnd(-0.5 * w + cm1_low);
cm1_lo = (-0.5 * w + cm1_low) - cm1_hi;
# v = fast_two_sum(1.0, cm1.hi): exact.
v_hi = rnd(1 + cm1_hi);
v_lo = (1 + cm1_hi) - v_hi;
# The result, fast_two_sum(v.hi, v.lo + cm1.lo), exact: its hi + lo is v.hi + last.
last = rnd(v_lo + cm1_lo);
result = v_hi + last;

# The exact values: the series the code sums, in x, and Mcos, the exact cos(x).
x4P = (x * x) * (x * x) * (C4 + x * x * C6);
Pcos = 1 + (-0.5 * (x * x) + x4P);

{ x >= 0x1p-27  # <= ROUNDS_TO_ONE_BELOW
  /\ x <= 0x1.921fb54442d18p-9  # >= NO_REDUCTION_UP_TO
  /\ |Pcos - Mcos| <= 0x1.eaef118673173p-83  # >= FAST_COS_APPROXIMATION_ERROR
  -> |result -/ Mcos| <= 0x1p-82  # -> COS_NEAR_ZERO_ERROR: the value of cos_near_zero against cos(x), relative, for 2^-27 <= x <= NO_REDUCTION_UP_TO
}

# result - cos(x): the last sum's rounding, the rounding of cm1's low part, the tail's roundings,
# the tail in w against the tail in x^2, and the cut series.
result - Mcos -> (last - (v_lo + cm1_lo)) + (cm1_low - (-0.5 * ss_lo + cos_tail))
                 + (cos_tail - w * w * (C4 + w * C6)) + (w * w * (C4 + w * C6) - x4P)
                 + (Pcos - Mcos);
w * w * (C4 + w * C6) - x4P ->
  (w - x * x) * ((w + x * x) * C4 + (w * w + w * (x * x) + (x * x) * (x * x)) * C6);
