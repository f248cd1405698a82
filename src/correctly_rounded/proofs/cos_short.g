#@-Eprecision=160
#@-Eno-auto-dichotomy
#@-Wno-null-denominator
# cos_short's evaluation (cos.cpp), for pi/1024 < x <= 1: its relative error.
#
# cos(a + s) at the table row k, a = k pi/512, against the exact cos(k pi/512 + s.hi + s.lo),
# relative. (The reduction's own error, SHORT_REDUCTION_ERROR, is s's against x - k pi/512, and
# the rounding test's bound adds it apart.)
#
# The operands, and where their ranges come from:
# - k = RN(512 x/pi) <= 163 for x <= SHORT_PATH_UP_TO = 1: the rows 0 to 163, a in [0, 1.0002],
#   all in the first quadrant.
# - s = s.hi + s.lo from a TwoSum, so |s.lo| <= ulp(s.hi)/2 <= 2^-62; |s| <= pi/1024 (1 + 2^-28),
#   the bound every reduction leaves (COS_REDUCED_BOUND), so |s.hi| <= 0x1.93p-9 as well.
# - The result is C cos(s) - S sin(s), C = cos a and S = sin a, from the table's pairs, each within
#   SIN_COS_TABLE_ERROR of its value (relative), hi the value to 26 bits, so |lo| <= 2^-26 |hi|.
#   C and S lie between their values at rows 0 and 163 (cos falls and sin rises on [0, pi/2]),
#   each rounded outward to 24 bits.
# - a + s = x to within SHORT_REDUCTION_ERROR = 2^-82, so a + s <= 1 + 2^-82 and the result is
#   above cos(1 + 2^-82) > 0x1.14ap-1 = 0.54028. T = tan a lies in [0, tan(163 pi/512)] =
#   [0, 1.558] (tan rises): the result's share of C and S, C/M and S/M, follows from it.
# - sin(s) is within FAST_SIN_APPROXIMATION_ERROR of Psin, relative, and cos(s) within
#   FAST_COS_APPROXIMATION_ERROR of Pcos, absolutely, over |s| <= 0x1.93p-9
#   (cos_polynomials.sollya); Psin and Pcos are the series the code sums, in the exact s.
# - two_product_short(s.hi, t.sin_hi) is exact (sin_hi of 26 bits; s.hi * sin_hi is 0 or far
#   above 2^-969, as s is a multiple of 2^-90, from x - k P1 - k TAIL).
#
# The error splits as the derivation beside cos_short does: the low part's roundings, the one
# product the code leaves out (S.lo s.lo), the table's errors times the computed cos(s) and sin(s),
# and the errors of those: cos(s) - 1 is summed in w = RN(s.hi^2) alone, so that w's rounding and
# s.lo's share of s^2 (2 s.hi s.lo) stay in its error, as do the roundings of its terms; sin(s) is
# s.hi + s.lo + sin_tail, whose roundings and whose s.lo's share of s^3 stay in its error.

@rnd = float<ieee_64, ne>;

C3 = -0x1.5555555555555p-3;  # SIN_COS_C3
C4 = 0x1.5555555555555p-5;  # SIN_COS_C4
C5 = 0x1.1111111111111p-7;  # SIN_COS_C5
C6 = -0x1.6c16c16c16c17p-10;  # SIN_COS_C6
C7 = -0x1.a01a01a01a01ap-13;  # SIN_COS_C7

w = rnd(s_hi * s_hi);
cos_s_minus_one = rnd(w * rnd(-0.5 + rnd(w * rnd(C4 + rnd(w * C6)))));
sin_tail = rnd(rnd(s_hi * w) * rnd(C3 + rnd(w * rnd(C5 + rnd(w * C7)))));
# p = two_product_short(s.hi, t.sin_hi): exact.
p_hi = rnd(s_hi * sin_hi);
p_lo = s_hi * sin_hi - p_hi;
# u = fast_two_sum(t.cos_hi, -p.hi): exact, as cos_hi >= 0.54 > |p.hi|.
u_hi = rnd(cos_hi - p_hi);
u_lo = (cos_hi - p_hi) - u_hi;
small = rnd(rnd(rnd(u_lo + cos_lo) - p_lo)
            - rnd(rnd(sin_hi * rnd(s_lo + sin_tail)) + rnd(sin_lo * rnd(s_hi + sin_tail))));
# v = fast_two_sum(u.hi, low): exact (|u.hi| > 0.5 > |low|), v = v.hi + v.lo.
low = rnd(small + rnd(rnd(cos_hi + cos_lo) * cos_s_minus_one));
v = u_hi + low;

# The low part's exact sum, and v's exact value without the roundings: Ct Cs - St Ss + sin_lo s.lo,
# the table's pairs times the computed cos(s) = 1 + cos_s_minus_one and sin(s) = s + sin_tail.
small_exact = ((u_lo + cos_lo) - p_lo) - (sin_hi * (s_lo + sin_tail) + sin_lo * (s_hi + sin_tail));
low_exact = small_exact + (cos_hi + cos_lo) * cos_s_minus_one;
Ct = cos_hi + cos_lo;
St = sin_hi + sin_lo;
Cs = 1 + cos_s_minus_one;
Ss = s_hi + s_lo + sin_tail;

# The exact values: s, the series the code sums, in s, and the result M = C cos(s) - S sin(s),
# with MC, MS, Mcos and Msin the exact C, S, cos(s) and sin(s).
s = s_hi + s_lo;
s3P = s * s * s * (C3 + s * s * (C5 + s * s * C7));
Psin = s + s3P;
s4P = (s * s) * (s * s) * (C4 + s * s * C6);
Pcos = 1 + (-0.5 * (s * s) + s4P);
M = MC * Mcos - MS * Msin;
# tan a, which carries the result's share of each error (MC/M and MS/M, at most 1.005 and 1.57).
T = MS / MC;

{ MC in [0x1.14915ap-1, 0x1p0] /\ MS in [0, 0x1.aee04cp-1]
  /\ cos_hi in [0x1.14915ap-1, 0x1.000002p0] /\ |cos_lo| <= 0x1.000002p-26
  /\ sin_hi in [0, 0x1.aee04cp-1] /\ |sin_lo| <= 0x1.aee04cp-27
  /\ M >= 0x1.14ap-1
  /\ T >= 0 /\ T <= 0x1.8fp0
  /\ |s_hi| <= 0x1.93p-9  # >= COS_REDUCED_BOUND
  /\ |s_lo| <= 0x1p-62
  /\ |Ct -/ MC| <= 0x1.e02p-81  # >= SIN_COS_TABLE_ERROR
  /\ |St -/ MS| <= 0x1.e02p-81  # >= SIN_COS_TABLE_ERROR
  /\ |Psin -/ Msin| <= 0x1.a6d595c2a2279p-74  # >= FAST_SIN_APPROXIMATION_ERROR
  /\ |Pcos - Mcos| <= 0x1.eaef118673173p-83  # >= FAST_COS_APPROXIMATION_ERROR
  -> |v -/ M| <= 0x1.3p-68  # -> COS_SHORT_ERROR: the value of cos_short against cos(k pi/512 + s.hi + s.lo), relative, for pi/1024 < x <= 1
}

# v - M against M: the low part's roundings, the product left out and the table's errors, each
# against the result's lower bound; and the errors of the computed cos(s) and sin(s), in the
# shares C/M and S/M of the result that they take.
(v - M) / M -> ((low - low_exact) + sin_lo * s_lo + (Ct - MC) * Cs - (St - MS) * Ss) / M
               + (MC / M) * (Cs - Mcos) - (MS / M) * (Ss - Msin);
MC / M -> 1 / (Mcos - T * Msin);
MS / M -> T / (Mcos - T * Msin);
# (Every division here is by M or C, both above 0.54.)
# cos(s): its roundings, w's rounding and s.lo's share of s^2, and the cut series.
Cs - Mcos -> (cos_s_minus_one - w * (-0.5 + w * (C4 + w * C6)))
             + (w * (-0.5 + w * (C4 + w * C6)) - (-0.5 * (s * s) + s4P)) + (Pcos - Mcos);
w * (-0.5 + w * (C4 + w * C6)) - (-0.5 * (s * s) + s4P) ->
  -0.5 * (w - s * s) + (w * w * (C4 + w * C6) - s4P);
w * w * (C4 + w * C6) - s4P ->
  (w - s * s) * ((w + s * s) * C4 + (w * w + w * (s * s) + (s * s) * (s * s)) * C6);
w - s * s -> (w - s_hi * s_hi) - s_lo * (2 * s_hi + s_lo);
# sin(s): the tail's roundings, the tail in s.hi and w against s^3 P(s^2), and the cut series.
Ss - Msin -> (sin_tail - s3P) + (Psin - Msin);
sin_tail - s3P ->
  (sin_tail - s_hi * w * (C3 + w * (C5 + w * C7))) + (s_hi * w * (C3 + w * (C5 + w * C7)) - s3P);
s_hi * w * (C3 + w * (C5 + w * C7)) - s3P ->
  C3 * (s_hi * (w - s_hi * s_hi) - s_lo * (3 * (s_hi * s_hi) + 3 * s_hi * s_lo + s_lo * s_lo))
  + C5 * (s_hi * (w - s_hi * s_hi) * (w + s_hi * s_hi)
          - s_lo * (s * s * s * s + s * s * s * s_hi + s * s * s_hi * s_hi + s * s_hi * s_hi * s_hi
                    + s_hi * s_hi * s_hi * s_hi))
  + C7 * (s_hi * (w - s_hi * s_hi) * (w * w + w * (s_hi * s_hi) + s_hi * s_hi * s_hi * s_hi)
          - s_lo * (s * s * s * s * s * s + s * s * s * s * s * s_hi + s * s * s * s * s_hi * s_hi
                    + s * s * s * s_hi * s_hi * s_hi + s * s * s_hi * s_hi * s_hi * s_hi
                    + s * s_hi * s_hi * s_hi * s_hi * s_hi
                    + s_hi * s_hi * s_hi * s_hi * s_hi * s_hi));
