#@-Eprecision=160
#@-Eno-auto-dichotomy
# The roundings of cos's fast-path bound and of reduce_large's red.error (cos.cpp).
#
# The fast path's bound for the rounding test (cos_fast_evaluate, cos_short) and the error bound
# that reduce_large forms for Payne and Hanek's reduction: how much their own roundings take from
# them.
#
# What the bound stands for. The fast path's value v = v.hi + v.lo approximates M = cos(k pi/512 +
# r.hi + r.lo) within E |M| (E the evaluation's proven relative error), and M differs from cos x by
# at most the reduction's error R (|cos'| <= 1), which red.error bounds. round_scaled needs its
# bound to be at least the error plus ROUND_SCALED_MARGIN h, h = |v.hi|. As |v.lo| <= 2^-53 h,
# |M| <= h (1 + 2^-53)/(1 - E), so the bound must be at least
#     h (E (1 + 2^-53)/(1 - E) + ROUND_SCALED_MARGIN) + R.
# The code computes bound = RN(RN(h c) + RN(e f)), with c = (E + ROUND_SCALED_MARGIN)
# COS_BOUND_MARGIN, e = red.error and f = COS_BOUND_MARGIN; the goal below bounds its relative
# error against h c + e f, so that bound >= (1 - COS_BOUND_ROUNDING_ERROR) (h c + e f), and the
# bound holds when
#     (1 - COS_BOUND_ROUNDING_ERROR) c >= E (1 + 2^-53)/(1 - E) + ROUND_SCALED_MARGIN,
#     (1 - COS_BOUND_ROUNDING_ERROR) f >= 1 and e >= R,
# which cos.cpp's assertion on COS_BOUND_MARGIN makes sure of (for Payne and Hanek's e, whose own
# rounding the second goal bounds, with that rounding too).
# f covers only the reduction's share: that share decides the bound near a zero of cos, where h
# is small, and there only a proof can show that it suffices, since the actual reduction errors lie
# far below red.error. (cos_near_zero's bound, RN(h c), rounds once: 2^-53, below this goal.)
#
# The operands, and where their ranges come from:
# - h = |v.hi| in [2^-62, 1]: cos x is at most 1, and at least 2^-60.9 for every double x (the
#   search cited in cos.cpp's accurate path), less the value's error.
# - c in [2^-90, 2^-60] and e in [2^-140, 2^-80] cover every constant the code uses (the value's
#   shares NEAR_ZERO_VALUE_ERROR, SHORT_VALUE_ERROR and TABLE_VALUE_ERROR; the reductions' errors
#   CODY_WAITE_ERROR, CODY_WAITE_FOUR_PARTS_ERROR, SHORT_REDUCTION_ERROR, and Payne and Hanek's
#   red.error, at least PAYNE_HANEK_ABSOLUTE_ERROR), and f in [1, 2] the factor COS_BOUND_MARGIN.
# - For reduce_large: |r.hi| in [2^-62, 0x1.93p-9] (r's bound, COS_REDUCED_BOUND; below 2^-62
#   the reduction leaves the argument to the accurate path), and the constants themselves.

@rnd = float<ieee_64, ne>;

# cos_fast_evaluate: |v.hi| TABLE_VALUE_ERROR + red.error COS_BOUND_MARGIN; cos_short: v.hi
# SHORT_VALUE_ERROR + SHORT_REDUCTION_ERROR COS_BOUND_MARGIN.
share_value = rnd(h * c);
share_reduction = rnd(e * f);
bound = rnd(share_value + share_reduction);

# reduce_large: std::fabs(r.hi) PAYNE_HANEK_RELATIVE_ERROR + PAYNE_HANEK_ABSOLUTE_ERROR, with
# |r.hi| a double.
PAYNE_HANEK_RELATIVE_ERROR = 0x1.3cp-104;  # the reduction's proven bound
PAYNE_HANEK_ABSOLUTE_ERROR = 0x1.94p-137;  # the reduction's proven bound
r_hi_abs = rnd(r_hi_abs_);
red_error = rnd(rnd(r_hi_abs * PAYNE_HANEK_RELATIVE_ERROR) + PAYNE_HANEK_ABSOLUTE_ERROR);

{ h >= 0x1p-62 /\ h <= 1
  /\ c >= 0x1p-90 /\ c <= 0x1p-60
  /\ e >= 0x1p-140 /\ e <= 0x1p-80
  /\ f >= 1 /\ f <= 2
  /\ r_hi_abs >= 0x1p-62
  /\ r_hi_abs <= 0x1.93p-9  # >= COS_REDUCED_BOUND
  -> |bound -/ (h * c + e * f)| <= 0x1.01p-52  # -> COS_BOUND_ROUNDING_ERROR: the relative error of the fast path's bound, RN(RN(|v.hi| c) + RN(red.error f)), against |v.hi| c + red.error f, from its own roundings
  /\ |red_error -/ (r_hi_abs * PAYNE_HANEK_RELATIVE_ERROR + PAYNE_HANEK_ABSOLUTE_ERROR)|
     <= 0x1.01p-52  # -> PAYNE_HANEK_BOUND_ROUNDING_ERROR: the relative error of reduce_large's red.error against |r.hi| PAYNE_HANEK_RELATIVE_ERROR + PAYNE_HANEK_ABSOLUTE_ERROR, from its rounding
}
