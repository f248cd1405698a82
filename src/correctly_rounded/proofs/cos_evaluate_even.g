#@-Eprecision=160
#@-Eno-auto-dichotomy
# cos_sin_evaluate (cos.cpp) in the even quadrants, at every row: its relative error.
#
# cos(k pi/512 + s) = cos(a + s) or -cos(a + s) at the table row j = k mod 256, a = j pi/512, in
# the quadrant q = k/256 mod 4 = 0 or 2, against the exact cos(k pi/512 + s.hi + s.lo), relative,
# for every row; cos_evaluate_odd.g and cos_evaluate_row_zero.g are the odd quadrants.
#
# The operands, and where their ranges come from:
# - s = s.hi + s.lo with |s| <= pi/1024 (1 + 2^-28), the bound every reduction leaves
#   (COS_REDUCED_BOUND), so |s.hi| <= 0x1.93p-9 as well; |s.lo| <= ulp(s.hi)/2 <= 2^-62
#   (cos_sin_evaluate's contract).
# - The result is F cos(s) + G sin(s), negated for q = 1 and 2, which leaves the relative error
#   as it is: F = cos a and G = -sin a for even q, F = sin a and G = cos a for odd q, a = j pi/512
#   in [0, pi/2). The code's first and other are F and G as table pairs, each within
#   SIN_COS_TABLE_ERROR of its value (relative), hi that value to 26 bits, so |lo| <= 2^-26 |hi|.
# - Over a range of rows, F and G lie between their values at the range's two ends, since cos
#   falls and sin rises on [0, pi/2]: each end below is that value rounded outward to 24 bits, and
#   the pairs' hi and lo follow from it by the 26 bits. Gappa bounds the result away from zero
#   from those ranges: it is smallest where a + s comes nearest pi/2 (even q, row 255) or 0 (odd
#   q, row 1), about 0.00306 there, where the worst relative error lies too. The rows next to
#   those are ranges of their own, so that each error's bound over a range, weighed against the
#   result's lower bound over it, stays below that worst case.
# - sin(s) is within FAST_SIN_APPROXIMATION_ERROR of Psin, relative, and cos(s) within
#   FAST_COS_APPROXIMATION_ERROR of Pcos, absolutely, over |s| <= 0x1.93p-9
#   (cos_polynomials.sollya); Psin and Pcos are the series the code sums, in the exact s.
# - The exact products (two_square, two_product_short) give hi + lo = a b exactly, as
#   exact_arithmetic.hpp states, when a b = 0 or |a b| > 2^-969, and the halvings -0.5 w and
#   -0.5 ss.lo are exact above the subnormals: both hold, since every reduction's r is 0 or at
#   least 2^-148 (a multiple of 2^-148 from Cody and Waite's parts, of 2^-90 from cos_short's, and
#   above 2^-62 from Payne and Hanek's).
#
# The error splits as the derivation beside cos_sin_evaluate does: the roundings of the low part
# against its exact sum, the table's errors times the computed cos(s) and sin(s), and the errors
# of those, each split into the cut series (the Sollya results), the square's rounding, and
# s.lo's share of s^2 and s^3.

@rnd = float<ieee_64, ne>;

C3 = -0x1.5555555555555p-3;  # SIN_COS_C3
C4 = 0x1.5555555555555p-5;  # SIN_COS_C4
C5 = 0x1.1111111111111p-7;  # SIN_COS_C5
C6 = -0x1.6c16c16c16c17p-10;  # SIN_COS_C6
C7 = -0x1.a01a01a01a01ap-13;  # SIN_COS_C7

# ss = two_square(s.hi): w = ss.hi, and ss.lo's first value, exact.
w = rnd(s_hi * s_hi);
square_lo = s_hi * s_hi - w;
# ss.lo += 2.0 * s.hi * s.lo (2 s.hi is exact).
ss_lo = rnd(square_lo + rnd(2 * s_hi * s_lo));
half_w = -0.5 * w;  # exact: a halving
# Two exact products: two_product_short(s.hi, other_hi) and (half_w, first_hi).
with_sin_hi = rnd(s_hi * other_hi);
with_sin_lo = s_hi * other_hi - with_sin_hi;
with_cos_hi = rnd(half_w * first_hi);
with_cos_lo = half_w * first_hi - with_cos_hi;
sin_tail = rnd(rnd(s_hi * w) * rnd(C3 + rnd(w * rnd(C5 + rnd(w * C7)))));
cos_tail = rnd(rnd(w * w) * rnd(C4 + rnd(w * C6)));
sin_inner = rnd(sin_tail + rnd(half_w * s_lo));  # sin_low's (sin_tail + half_w * s.lo)
sin_low = rnd(s_lo + sin_inner);
cos_low = rnd(-0.5 * ss_lo + cos_tail);  # -0.5 * ss.lo is exact: a halving
# sum1 = fast_two_sum(first_hi, with_sin.hi), sum2 = fast_two_sum(sum1.hi, with_cos.hi): exact,
# the larger term first (|first_hi| > 0.0061 > |with_sin_hi|; |sum1_hi| > 0.003 > |with_cos_hi|).
sum1_hi = rnd(first_hi + with_sin_hi);
sum1_lo = (first_hi + with_sin_hi) - sum1_hi;
sum2_hi = rnd(sum1_hi + with_cos_hi);
sum2_lo = (sum1_hi + with_cos_hi) - sum2_hi;
products = rnd(rnd(with_sin_lo + with_cos_lo)
               + rnd(rnd(other_lo * rnd(s_hi + sin_low)) + rnd(first_lo * rnd(half_w + cos_low))));
tails = rnd(rnd(other_hi * sin_low) + rnd(first_hi * cos_low));
# fast_two_sum(sum2.hi, low) is exact (|sum2.hi| >= 0.003 > |low|): v = v.hi + v.lo.
low = rnd(rnd(rnd(sum1_lo + sum2_lo) + rnd(first_lo + products)) + tails);
v = sum2_hi + low;

# The low part's exact sum, and v's exact value without the roundings: Ft Cs + Gt Ss, the table
# pairs times the computed cos(s) = 1 + half_w + cos_low and sin(s) = s.hi + sin_low.
products_exact = (with_sin_lo + with_cos_lo)
                 + (other_lo * (s_hi + sin_low) + first_lo * (half_w + cos_low));
tails_exact = other_hi * sin_low + first_hi * cos_low;
low_exact = ((sum1_lo + sum2_lo) + (first_lo + products_exact)) + tails_exact;
Ft = first_hi + first_lo;
Gt = other_hi + other_lo;
Cs = 1 + (half_w + cos_low);
Ss = s_hi + sin_low;

# The exact values: s, the series the code sums, in s, and the result M = F cos(s) + G sin(s),
# with MF, MG, Mcos and Msin the exact F, G, cos(s) and sin(s).
s = s_hi + s_lo;
s3P = s * s * s * (C3 + s * s * (C5 + s * s * C7));
Psin = s + s3P;
s4P = (s * s) * (s * s) * (C4 + s * s * C6);
Pcos = 1 + (-0.5 * (s * s) + s4P);
M = MF * Mcos + MG * Msin;

{ (
    # rows 0 to 253 q even: F = cos a, G = -sin a
    (MF in [0x1.2d936ap-6, 0x1p0] /\ MG in [-0x1.ffe9ccp-1, 0]
     /\ first_hi in [0x1.2d936ap-6, 0x1.000002p0] /\ |first_lo| <= 0x1.000002p-26
     /\ other_hi in [-0x1.ffe9ccp-1, 0] /\ |other_lo| <= 0x1.ffe9ccp-27)
    \/
    # row 254 q even: F = cos a, G = -sin a
    (MF in [0x1.921d1ep-7, 0x1.921d2p-7] /\ MG in [-0x1.fff622p-1, -0x1.fff62p-1]
     /\ first_hi in [0x1.921d1ep-7, 0x1.921d22p-7] /\ |first_lo| <= 0x1.921d22p-33
     /\ other_hi in [-0x1.fff622p-1, -0x1.fff62p-1] /\ |other_lo| <= 0x1.fff622p-27)
    \/
    # row 255 q even: F = cos a, G = -sin a
    (MF in [0x1.921f0ep-8, 0x1.921f1p-8] /\ MG in [-0x1.fffd8ap-1, -0x1.fffd88p-1]
     /\ first_hi in [0x1.921f0ep-8, 0x1.921f12p-8] /\ |first_lo| <= 0x1.921f12p-34
     /\ other_hi in [-0x1.fffd8ap-1, -0x1.fffd86p-1] /\ |other_lo| <= 0x1.fffd8ap-27))
  /\ |s_hi| <= 0x1.93p-9  # >= COS_REDUCED_BOUND
  /\ |s_lo| <= 0x1p-62
  /\ |Ft -/ MF| <= 0x1.e02p-81  # >= SIN_COS_TABLE_ERROR
  /\ |Gt -/ MG| <= 0x1.e02p-81  # >= SIN_COS_TABLE_ERROR
  /\ |Psin -/ Msin| <= 0x1.a6d595c2a2279p-74  # >= FAST_SIN_APPROXIMATION_ERROR
  /\ |Pcos - Mcos| <= 0x1.eaef118673173p-83  # >= FAST_COS_APPROXIMATION_ERROR
  -> |v -/ M| <= 0x1.9p-70  # -> COS_EVALUATE_EVEN_ERROR: the result of cos_sin_evaluate against cos(k pi/512 + s.hi + s.lo), relative, in the even quadrants
}

# v - M: the low part's roundings, the table's errors, and the errors of the computed cos(s) and
# sin(s).
v - M -> (low - low_exact) + (Ft - MF) * Cs + MF * (Cs - Mcos) + (Gt - MG) * Ss + MG * (Ss - Msin);
# cos(s): the square's rounding and s.lo's share of s^2, the tail's roundings and the cut series.
Cs - Mcos -> ((half_w + cos_low) - (-0.5 * (s * s) + s4P)) + (Pcos - Mcos);
(half_w + cos_low) - (-0.5 * (s * s) + s4P) ->
  (cos_low - (-0.5 * ss_lo + cos_tail)) - 0.5 * (ss_lo - (square_lo + 2 * s_hi * s_lo))
  + 0.5 * (s_lo * s_lo) + (cos_tail - s4P);
cos_tail - s4P -> (cos_tail - w * w * (C4 + w * C6)) + (w * w * (C4 + w * C6) - s4P);
w * w * (C4 + w * C6) - s4P ->
  (w - s * s) * ((w + s * s) * C4 + (w * w + w * (s * s) + (s * s) * (s * s)) * C6);
w - s * s -> (w - s_hi * s_hi) - s_lo * (2 * s_hi + s_lo);
# sin(s): the low sums' roundings, the tail's roundings, the tail in s.hi and w against s^3 P(s^2)
# (s.lo's share is the -w/2 s.lo that the code adds, and what is left of it is far smaller), and
# the cut series.
Ss - Msin -> (sin_low - (s_lo + s3P)) + (Psin - Msin);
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
