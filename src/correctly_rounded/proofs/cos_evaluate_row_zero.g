#@-Eprecision=160
#@-Eno-auto-dichotomy
#@-Wno-null-denominator
# cos_sin_evaluate (cos.cpp) at row 0 of the odd quadrants, where it is sin(s): its relative error.
#
# At k = 256 (mod 512), cos(k pi/512 + s) = -sin(s) or sin(s), against the exact sin(s.hi + s.lo),
# relative. Here the result falls to 0 with s, so each error is weighed against sin(s) on pieces
# of s (cos_evaluate_even.g and cos_evaluate_odd.g are the other rows, where the result is above
# 0.003).
#
# The operands, and where their ranges come from:
# - s = s.hi + s.lo with |s| <= pi/1024 (1 + 2^-28), the bound every reduction leaves
#   (COS_REDUCED_BOUND), and |s.lo| <= ulp(s.hi)/2 <= 2^-53 |s.hi| (cos_sin_evaluate's
#   contract).
# - s.hi > 0: every operation below is odd in s (rounding to nearest is symmetric), so s.hi < 0
#   gives the same relative error.
# - s.hi >= 2^-62: k = 256 (mod 512) is the reduction of an x next to an odd multiple of pi/2,
#   where s differs from cos x's distance to zero by at most the reduction's error, and |cos x| >=
#   2^-60.9 for every double x (the search cited in cos.cpp's accurate path).
# - The row's pairs are exact: sin 0 = 0 and cos 0 = 1 (cos_tables.hpp). The result is F cos(s) + G
#   sin(s) with F = sin 0 = 0 and G = cos 0 = 1, negated for q = 1, which leaves the relative error
#   as it is.
# - sin(s) is within FAST_SIN_APPROXIMATION_ERROR of Psin, relative, over |s| <= 0x1.93p-9
#   (cos_polynomials.sollya); Psin is the series the code sums, in the exact s.
# - The exact products and the halvings are exact as in cos_evaluate_even.g (here s.hi >= 2^-62).
#
# The code does every operation of the other rows, on zeros where the table's sin 0 takes part:
# v = s.hi + sin_low in the end, and its error is sin_low's against sin(s) - s.hi, split as the
# derivation beside cos_sin_evaluate does.

@rnd = float<ieee_64, ne>;

C3 = -0x1.5555555555555p-3;  # SIN_COS_C3
C4 = 0x1.5555555555555p-5;  # SIN_COS_C4
C5 = 0x1.1111111111111p-7;  # SIN_COS_C5
C6 = -0x1.6c16c16c16c17p-10;  # SIN_COS_C6
C7 = -0x1.a01a01a01a01ap-13;  # SIN_COS_C7

# Row 0 of an odd quadrant: first = sin 0 = {0, 0} and other = +cos 0 = {1, 0}, exact in the
# table; below, first_hi, first_lo and other_lo are written 0, and other_hi 1.

# ss = two_square(s.hi): w = ss.hi, and ss.lo's first value, exact.
w = rnd(s_hi * s_hi);
square_lo = s_hi * s_hi - w;
# ss.lo += 2.0 * s.hi * s.lo (2 s.hi is exact).
ss_lo = rnd(square_lo + rnd(2 * s_hi * s_lo));
half_w = -0.5 * w;  # exact: a halving
# Two exact products: two_product_short(s.hi, other_hi) and (half_w, first_hi).
with_sin_hi = rnd(s_hi * 1);
with_sin_lo = s_hi * 1 - with_sin_hi;
with_cos_hi = rnd(half_w * 0);
with_cos_lo = half_w * 0 - with_cos_hi;
sin_tail = rnd(rnd(s_hi * w) * rnd(C3 + rnd(w * rnd(C5 + rnd(w * C7)))));
cos_tail = rnd(rnd(w * w) * rnd(C4 + rnd(w * C6)));
sin_inner = rnd(sin_tail + rnd(half_w * s_lo));  # sin_low's (sin_tail + half_w * s.lo)
sin_low = rnd(s_lo + sin_inner);
cos_low = rnd(-0.5 * ss_lo + cos_tail);  # -0.5 * ss.lo is exact: a halving
# sum1 = fast_two_sum(first_hi, with_sin.hi), sum2 = fast_two_sum(sum1.hi, with_cos.hi): exact
# (first_hi = 0 here, so that sum1 is with_sin.hi itself).
sum1_hi = rnd(0 + with_sin_hi);
sum1_lo = (0 + with_sin_hi) - sum1_hi;
sum2_hi = rnd(sum1_hi + with_cos_hi);
sum2_lo = (sum1_hi + with_cos_hi) - sum2_hi;
products = rnd(rnd(with_sin_lo + with_cos_lo)
               + rnd(rnd(0 * rnd(s_hi + sin_low)) + rnd(0 * rnd(half_w + cos_low))));
tails = rnd(rnd(1 * sin_low) + rnd(0 * cos_low));
# fast_two_sum(sum2.hi, low) is exact (|sum2.hi| = s.hi >= |low|): v = v.hi + v.lo.
low = rnd(rnd(rnd(sum1_lo + sum2_lo) + rnd(0 + products)) + tails);
v = sum2_hi + low;

# The low part's exact sum: v without its roundings is s.hi + sin_low, the computed sin(s).
products_exact = (with_sin_lo + with_cos_lo)
                 + (0 * (s_hi + sin_low) + 0 * (half_w + cos_low));
tails_exact = 1 * sin_low + 0 * cos_low;
low_exact = ((sum1_lo + sum2_lo) + (0 + products_exact)) + tails_exact;

# The exact values: s, the series the code sums, in s; the result is Msin, the exact sin(s).
s = s_hi + s_lo;
s3P = s * s * s * (C3 + s * s * (C5 + s * s * C7));
Psin = s + s3P;

{ s_hi >= 0x1p-62
  /\ s_hi <= 0x1.93p-9  # >= COS_REDUCED_BOUND
  /\ |s_lo / s_hi| <= 0x1p-53
  /\ |Psin -/ Msin| <= 0x1.a6d595c2a2279p-74  # >= FAST_SIN_APPROXIMATION_ERROR
  -> |v -/ Msin| <= 0x1.8p-70  # -> COS_EVALUATE_ROW_ZERO_ERROR: the result of cos_sin_evaluate against sin(s.hi + s.lo), relative, at row 0 of the odd quadrants (k = 256 mod 512)
}

# v - sin(s), against sin(s): the low part's roundings and the error of the computed sin(s),
# s.hi + sin_low, each weighed against sin(s) itself, and the cut series, relative already.
# (Every division here is by sin(s) >= s (1 - s^2/6) > 0.)
(v - Msin) / Msin ->
  (low - low_exact) / Msin + (sin_low - (s_lo + s3P)) / Msin + (Psin - Msin) / Msin;
# The computed sin(s): the low sums' roundings, the tail's roundings, and the tail in s.hi and w
# against s^3 P(s^2) (s.lo's share is the -w/2 s.lo that the code adds, and what is left of it is
# far smaller).
sin_low - (s_lo + s3P) ->
  (sin_low - (s_lo + sin_inner)) + (sin_inner - (sin_tail + half_w * s_lo))
  + (sin_tail - s_hi * w * (C3 + w * (C5 + w * C7)))
  + (s_hi * w * (C3 + w * (C5 + w * C7)) + half_w * s_lo - s3P);
s_hi * w * (C3 + w * (C5 + w * C7)) + half_w * s_lo - s3P ->
  C3 * s_hi * (w - s_hi * s_hi)
  - s_lo * ((3 * C3 + 0.5) * (s_hi * s_hi) + 0.5 * (w - s_hi * s_hi)
            + C3 * s_lo * (3 * s_hi + s_lo))
  + C5 * (s_hi * (w - s_hi * s_hi) * (w + s_hi * s_hi)
          - s_lo * (s * s * s * s + s * s * s * s_hi + s * s * s_hi * s_hi + s * s_hi * s_hi * s_hi
                    + s_hi * s_hi * s_hi * s_hi))
  + C7 * (s_hi * (w - s_hi * s_hi) * (w * w + w * (s_hi * s_hi) + s_hi * s_hi * s_hi * s_hi)
          - s_lo * (s * s * s * s * s * s + s * s * s * s * s * s_hi + s * s * s * s * s_hi * s_hi
                    + s * s * s * s_hi * s_hi * s_hi + s * s * s_hi * s_hi * s_hi * s_hi
                    + s * s_hi * s_hi * s_hi * s_hi * s_hi
                    + s_hi * s_hi * s_hi * s_hi * s_hi * s_hi));
# The errors' bounds are absolute on each piece of s.hi and then weighed against sin(s) there:
# pieces of one binade up to 2^-9, finer above, where the tail's roundings weigh most; below 2^-30
# every error but s.lo's rounding is far below 2^-80 of s.
$ s_hi in (0x1p-30, 0x1p-29, 0x1p-28, 0x1p-27, 0x1p-26, 0x1p-25, 0x1p-24, 0x1p-23, 0x1p-22,
  0x1p-21, 0x1p-20, 0x1p-19, 0x1p-18, 0x1p-17, 0x1p-16, 0x1p-15, 0x1p-14, 0x1p-13, 0x1p-12,
  0x1p-11, 0x1p-10, 0x1.4p-10, 0x1.8p-10, 0x1.cp-10, 0x1p-9, 0x1.2p-9, 0x1.4p-9, 0x1.6p-9,
  0x1.8p-9);
