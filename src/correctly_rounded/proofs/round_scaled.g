#@-Eprecision=160
#@-Eno-auto-dichotomy
# round_scaled and round_scaled_loose (exact_arithmetic.hpp): the rounding tests' own roundings.
#
# The roundings that the test makes, which its margins must cover, under its preconditions (h > 0
# normal, |l| <= ulp(h), e >= 0).
#
# The normal branch. The true value lies within e' = e - ROUND_SCALED_MARGIN h of h + l; the
# test takes low = RN(h + RN(l - e)) and high = RN(h + RN(l + e)), and if they are equal, every
# value between h + RN(l - e) and h + RN(l + e) rounds to low, rounding being monotonic. That
# range holds the true one when each of RN(l - e) and RN(l + e) is within ROUND_SCALED_MARGIN h of
# l - e and l + e: the goals on low_end and high_end. They need e small, which low == high
# ensures: at e = 2^-51 h already high - low >= 2^-52 h (the goal on high - low, at that e), and
# high - low only grows with e, by monotonicity, so for any larger e the test declines; for e <=
# 2^-51 h, |l +- e| <= 1.5 2^-51 h and each rounding is below ulp(l + e)/2 <= 2^-104 h.
#
# The operands, and where their ranges come from:
# - h in [1, 2): the test, and each rounding's error as a fraction of h, are the same for h 2^n,
#   l 2^n and e 2^n wherever those are doubles and h 2^n is normal; where l 2^n +- e 2^n falls
#   below the normal range, the sum of two doubles is exact, which only lowers an error. So h in
#   [0.5, 4) with k != 0, or any normal h with k = 0, behaves as h in [1, 2).
# - l a double with |l| <= ulp(h) = 2^-52; e a double, e >= 0.
#
# round_scaled_loose's test is the normal branch's for a loose l, |l| <= ROUND_SCALED_LOOSE_L_BOUND
# h: the same argument with l_loose, whose roundings of l - e and l + e are larger, as l is.
#
# The subnormal branch, in units of 2^-1074 2^-k: a = h 2^(k + 1074) in [2^-2, 2^53), exact (a
# product by a power of two that stays normal); l_units and e_units, l and e in units exactly,
# and b and eu, the doubles the code computes for them, which lose only what falls below 2^-1074
# (a product by a power of two that underflows): |b - l_units|, |eu - e_units| <= 2^-1075. q is
# the integer nearest a (a itself from 2^52 up) and a - q is exact; f = RN((a - q) + b), and
# scaled_error = RN(eu + ROUND_SCALED_SUBNORMAL_MARGIN). The true value in units lies within
# e_units of a + l_units. The comparisons are exact: RN(f - scaled_error) > 0.5 only if
# f - scaled_error > 0.5 exactly, 0.5 being a double, and likewise for the others. So when the
# test rounds to q + 1, the value is above q + 0.5 + ROUND_SCALED_SUBNORMAL_MARGIN - |f - F| -
# |scaled_error - (e_units + ROUND_SCALED_SUBNORMAL_MARGIN)|, F = (a - q) + l_units, and likewise
# for q - 1 and q: the margin must cover the subnormal goals. Each deciding branch needs
# scaled_error < 0.5 (as |f| <= 1), hence e_units <= 0.5; |l_units| <= ulp(a), ulp(a) <= 1/2
# below 2^52 and = 1 from 2^52 up.

@rnd = float<ieee_64, ne>;

# The normal branch.
l = rnd(l_);
e = rnd(e_);
low_end = rnd(l - e);
high_end = rnd(l + e);
# The same at e = 2^-51, as doubles low and high.
e_threshold = 0x1p-51;
low = rnd(h + rnd(l - e_threshold));
high = rnd(h + rnd(l + e_threshold));
# The same for a loose l.
l_loose = rnd(l_loose_);
low_end_loose = rnd(l_loose - e);
high_end_loose = rnd(l_loose + e);
low_loose = rnd(h + rnd(l_loose - e_threshold));
high_loose = rnd(h + rnd(l_loose + e_threshold));

# The subnormal branch, a below 2^52 (q from adding and taking away 2^52, whose second
# subtraction is exact) and from 2^52 up (q = a).
ROUND_SCALED_SUBNORMAL_MARGIN = 0x1p-50;  # >= ROUND_SCALED_SUBNORMAL_MARGIN
a = rnd(a_);
b = rnd(b_);
TWO_52 = 0x1p52;
q = rnd(a + TWO_52) - TWO_52;
f = rnd((a - q) + b);
# From 2^52 up, q = a and f = (a - q) + b is b itself, a double: its own rounding.
b_large = rnd(b_large_);
eu = rnd(eu_);
scaled_error = rnd(eu + ROUND_SCALED_SUBNORMAL_MARGIN);
F = (a - q) + l_units;
scaled_exact = e_units + ROUND_SCALED_SUBNORMAL_MARGIN;

{ h >= 1 /\ h <= 2
  /\ |l| <= 0x1p-52
  /\ |l_loose / h| <= 0x1.9p-19                # >= ROUND_SCALED_LOOSE_L_BOUND
  /\ e >= 0 /\ e <= 0x1p-51
  /\ a >= 0x1p-2 /\ a <= 0x1.fffffffffffffp51
  /\ |l_units| <= 0x1p-1
  /\ |b - l_units| <= 0x1p-1075
  /\ |b_large - l_units_large| <= 0x1p-1075
  /\ |l_units_large| <= 1
  /\ e_units >= 0 /\ e_units <= 0x1p-1
  /\ |eu - e_units| <= 0x1p-1075
  -> |(high_end - (l + e)) / h| <= 0x1p-104  # -> ROUND_SCALED_ROUNDING_ERROR: the roundings of l - e and l + e in round_scaled's normal branch, as a fraction of h, where the test can succeed
  /\ |(low_end - (l - e)) / h| <= 0x1p-104
  /\ high - low >= 0x1p-52
  /\ |(high_end_loose - (l_loose + e)) / h| <= 0x1p-71  # -> ROUND_SCALED_LOOSE_ROUNDING_ERROR: the roundings of l - e and l + e in round_scaled_loose's test, as a fraction of h, for |l| <= ROUND_SCALED_LOOSE_L_BOUND h, where the test can succeed
  /\ |(low_end_loose - (l_loose - e)) / h| <= 0x1p-71
  /\ high_loose - low_loose >= 0x1p-52
  /\ |f - F| + |scaled_error - scaled_exact| <= 0x1.01p-53  # -> ROUND_SCALED_SUBNORMAL_ROUNDING_ERROR: the roundings of round_scaled's subnormal branch, in units, against the value's fraction and its scaled bound
  /\ |b_large - l_units_large| + |scaled_error - scaled_exact| <= 0x1.01p-53
}

# high - low at e = 2^-51: the two sums' roundings against 2 e.
high - low -> (high - (h + rnd(l + e_threshold))) - (low - (h + rnd(l - e_threshold)))
              + (rnd(l + e_threshold) - (l + e_threshold))
              - (rnd(l - e_threshold) - (l - e_threshold))
              + 2 * e_threshold;
high_loose - low_loose -> (high_loose - (h + rnd(l_loose + e_threshold)))
              - (low_loose - (h + rnd(l_loose - e_threshold)))
              + (rnd(l_loose + e_threshold) - (l_loose + e_threshold))
              - (rnd(l_loose - e_threshold) - (l_loose - e_threshold))
              + 2 * e_threshold;
# a - q: the one rounding of a + 2^52, to an integer.
a - q -> (a + TWO_52) - rnd(a + TWO_52);
