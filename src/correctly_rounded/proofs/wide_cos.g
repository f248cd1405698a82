#@-Eprecision=200
#@-Wno-null-denominator
# wide_cos_at (cos.cpp) on wide_reduce's r: cos(k pi/512 + r) against cos x, relative.
#
# Mirrors wide_cos_at in src/correctly_rounded/cos.cpp, r's errors from wide_reduce included.
#
# r comes from wide_reduce_medium below 2^16 (wide_reduce_medium.g) or wide_reduce_large from there
# on (wide_reduce_large.g): within a relative error of rP, which is within an absolute error of the
# exact reduced argument Mr, each the larger of the two reductions'; |rP| <= pi/1024 (1 + 2^-28.2)
# below 2^16 and pi/1024 from there on. With j = k mod 256, q = k/256 mod 4 and a = j pi/512 in [0,
# pi/2), cos x = +-(F cos(Mr) + G sin(Mr)) with F = C, G = -S for even q and F = S, G = C for odd q,
# C = cos a and S = sin a. The code forms add(multiply(F, cos_r), multiply(multiply(G, r),
# sin_ratio)) from SIN_COS_WIDE's pair (subtract for even q, which is add with G's sign; multiply
# truncates the magnitude, so it commutes with the sign), and negates it for q = 1 and 2, exactly.
#
# The operations (wide.hpp, as wide_log.g states them): multiply keeps the product's top 128 bits,
# written as the product times (1 + rel), -2^-127 < rel <= 0, the truncation as its relative error
# (S is zero at row 0); fixed128_from_wide truncates to 2^-127; fixed128_multiply truncates, and so
# does fixed128_multiply_doubled, to the same bits (w = r_fixed^2, w2 = w^2, c[3] w and the others
# are >= 0, fxdn); the series are each 1 - c[1] w + w2 Q, Q = (c[2] - c[3] w) + w2 (c[4] - c[5] w +
# c[6] w^2), the sums and differences exact, w/2 a shift (fxdn), the part in parentheses after w2 in
# the top word alone, the coefficient, w and each product cut to 2^-63 (fx63z, as in Horner's scheme
# in -w); wide_from_fixed128 is exact. add(A, B) errs by less than 2^-127 max(|A|, |B|, |A + B|):
# the cut bits of the smaller where the signs differ, the truncation of the sum to 128 bits where
# they agree; the cases v_case_a, v_case_b in {0, 1} pick one of the three. Only the ranges of
# COS_FIXED and SIN_FIXED matter here: WIDE_COS_APPROXIMATION_ERROR and WIDE_SIN_APPROXIMATION_ERROR
# are those of the polynomials with the code's coefficients, at r_fixed.
#
# Facts about cos and sin used as hypotheses:
# - the mean value theorem ties cos and sin(u)/u at r_fixed, at rP and at Mr: cos(b) - cos(a) = (a -
#   b) sin(xi), sin(b) - sin(a) = (b - a) cos(xi), and the derivative of sin(u)/u is below |u|/3 in
#   magnitude; |r_fixed|, |rP|, |Mr| <= 0x1.922p-9 (WIDE_REDUCED_BOUND), so |sin(xi)| <= 0x1.922p-9;
# - F cos(Mr) has the result's sign and is at most twice it: the ratio is 1/(1 - tan(a) tan(Mr)) for
#   even q and 1/(1 + cot(a) tan(Mr)) for odd q and j > 0 (0 for odd q and j = 0), and |Mr| <=
#   pi/1024 (1 + 2^-28) keeps tan(a) tan(Mr) and -cot(a) tan(Mr) below cot(pi/512) tan(pi/1024) (1
#   + 2^-27) = (1 - tan(pi/1024)^2)(1 + 2^-27)/2 < 1/2 (tan(pi/1024)^2 > 2^-17) wherever a > 0. So
#   G sin(Mr), the rest of the result, lies within [-1, 1] times it, and the two terms together
#   within 3 times it;
# - |cos x| >= 2^-61 for every double x (the double nearest a multiple of pi/2 is 6381956970095103
#   2^797, 2^-60.9 from it; J.-M. Muller, Elementary Functions, 3rd ed., 2016, section 11.2), which
#   bounds what r's absolute error does to the result.

@fxz = fixed<-127, zr>;
@fx63z = fixed<-63, zr>;
@fxdn = fixed<-127, dn>;

# r from wide_reduce, and the exact reduced argument.
r = rP * (1 + red_rel);
Mr = rP + red_abs;

# r_fixed = fixed128_from_wide(r) (the code keeps r's sign apart), w = fixed128_multiply(r_fixed,
# r_fixed) and w2 = fixed128_multiply(w, w).
r_fixed = fxz(r);
w = fxdn(r_fixed * r_fixed);
w2 = fxdn(w * w);
minus_w = -w;
r2 = r_fixed * r_fixed;
minus_w_top = fx63z(minus_w);

# cos_r = sum of COS_FIXED[n] (-w)^n, n = 0..6 (COS_FIXED[0] = 1 and [1] = 1/2 exact), as the code
# sums it (series_from_second's top and near, the two partial sums of its narrow steps and the first
# half, named here for the series); PCw exactly, at w; PCx exactly, at r_fixed^2, the polynomial
# that Sollya bounds.
cos_top5 = fx63z(COS_FIXED_5) + fx63z(fx63z(COS_FIXED_6) * minus_w_top);
cos_top4 = fx63z(COS_FIXED_4) + fx63z(cos_top5 * minus_w_top);
cos_near = COS_FIXED_2 + fxz(COS_FIXED_3 * minus_w);
cos_q = cos_near + fxdn(cos_top4 * w2);
cos_r = 1 - fxdn(w * 0.5) + fxdn(cos_q * w2);
PCw5 = COS_FIXED_5 + COS_FIXED_6 * minus_w;
PCw4 = COS_FIXED_4 + PCw5 * minus_w;
PCwQ = COS_FIXED_2 - COS_FIXED_3 * w + (w * w) * PCw4;
PCw = 1 - 0.5 * w + (w * w) * PCwQ;
PCx5 = COS_FIXED_5 - COS_FIXED_6 * r2;
PCx4 = COS_FIXED_4 - PCx5 * r2;
PCxQ = COS_FIXED_2 - COS_FIXED_3 * r2 + (r2 * r2) * PCx4;
PCx = 1 - 0.5 * r2 + (r2 * r2) * PCxQ;

# sin_ratio = sum of SIN_FIXED[n] (-w)^n for sin(r)/r, likewise (SIN_FIXED[0] = 1).
sin_top5 = fx63z(SIN_FIXED_5) + fx63z(fx63z(SIN_FIXED_6) * minus_w_top);
sin_top4 = fx63z(SIN_FIXED_4) + fx63z(sin_top5 * minus_w_top);
sin_near = SIN_FIXED_2 + fxz(SIN_FIXED_3 * minus_w);
sin_q = sin_near + fxdn(sin_top4 * w2);
sin_ratio = 1 - fxdn(SIN_FIXED_1 * w) + fxdn(sin_q * w2);
PSw5 = SIN_FIXED_5 + SIN_FIXED_6 * minus_w;
PSw4 = SIN_FIXED_4 + PSw5 * minus_w;
PSwQ = SIN_FIXED_2 - SIN_FIXED_3 * w + (w * w) * PSw4;
PSw = 1 - SIN_FIXED_1 * w + (w * w) * PSwQ;
PSx5 = SIN_FIXED_5 - SIN_FIXED_6 * r2;
PSx4 = SIN_FIXED_4 - PSx5 * r2;
PSxQ = SIN_FIXED_2 - SIN_FIXED_3 * r2 + (r2 * r2) * PSx4;
PSx = 1 - SIN_FIXED_1 * r2 + (r2 * r2) * PSxQ;

# The table's pair within SIN_COS_WIDE_ERROR of F and G, G r = multiply(G, r), the two products,
# and their sum v.
F = MF * (1 + F_rel);
G = MG * (1 + G_rel);
Gr = G * r * (1 + Gr_rel);
A = F * cos_r * (1 + A_rel);
B = Gr * sin_ratio * (1 + B_rel);
v = A + B + v_case_a * (A * v_big_a) + (1 - v_case_a) * (v_case_b * (B * v_big_b) + (1 - v_case_b) * ((A + B) * v_sum));

# The exact values: cos and sin(u)/u at r_fixed and at rP, cos and sin at Mr, and the result M.
Mcos_r_fixed = Mcos_rP - (r_fixed - rP) * sin_xi1;
MS_r_fixed = MS_rP + (r_fixed - rP) * ratio_xi1;
Mcos_Mr = Mcos_rP - red_abs * sin_xi2;
Msin_Mr = rP * MS_rP + red_abs * cos_xi2;
M = MF * Mcos_Mr + MG * Msin_Mr;

{ # |rP| is at most pi/1024 (1 + 2^-28.2), so are |r| and |r_fixed|, within the range of the approximation errors.
  |rP| <= 0x1.921fb56p-9 # >= WIDE_MEDIUM_REDUCED_BOUND
  /\ |rP| <= 0x1.921fb56p-9 # >= WIDE_REDUCTION_VALUE_BOUND
  /\ |red_rel| <= 0x1.48p-126 # >= WIDE_REDUCTION_RELATIVE_ERROR
  /\ |red_rel| <= 0x1.48p-126 # >= WIDE_MEDIUM_REDUCTION_RELATIVE_ERROR
  /\ |red_abs| <= 0x1.47p-209 # >= WIDE_REDUCTION_ABSOLUTE_ERROR
  /\ |red_abs| <= 0x1.47p-209 # >= WIDE_MEDIUM_REDUCTION_ABSOLUTE_ERROR
  /\ COS_FIXED_2 in [4.1666666625e-02, 4.1666666708e-02]
  /\ COS_FIXED_3 in [1.3888888875e-03, 1.3888888903e-03]
  /\ COS_FIXED_4 in [2.4801587277e-05, 2.4801587326e-05]
  /\ COS_FIXED_5 in [2.7557319196e-07, 2.7557319252e-07]
  /\ COS_FIXED_6 in [2.0876756967e-09, 2.0876757009e-09]
  /\ SIN_FIXED_1 in [1.6666666650e-01, 1.6666666683e-01]
  /\ SIN_FIXED_2 in [8.3333333250e-03, 8.3333333417e-03]
  /\ SIN_FIXED_3 in [1.9841269821e-04, 1.9841269861e-04]
  /\ SIN_FIXED_4 in [2.7557319196e-06, 2.7557319252e-06]
  /\ SIN_FIXED_5 in [2.5052108360e-08, 2.5052108410e-08]
  /\ SIN_FIXED_6 in [1.6059043821e-10, 1.6059043853e-10]
  /\ |PCx - Mcos_r_fixed| <= 0x1.c37062222a9d7p-154 # >= WIDE_COS_APPROXIMATION_ERROR
  /\ |PSx - MS_r_fixed| <= 0x1.a70ea20d350bbp-146 # >= WIDE_SIN_APPROXIMATION_ERROR
  # cos and sin(u)/u for |u| <= pi/1024, and the mean value theorem's factors.
  /\ Mcos_rP in [0.99999, 1]
  /\ MS_rP in [0.99999, 1]
  /\ |sin_xi1| <= 0x1.922p-9 /\ |sin_xi2| <= 0x1.922p-9 /\ |ratio_xi1| <= 0x1.1p-10 /\ |cos_xi2| <= 1
  /\ Gr_rel in [-0x1p-127, 0] /\ A_rel in [-0x1p-127, 0] /\ B_rel in [-0x1p-127, 0]
  /\ |F_rel| <= 0x1p-128 # >= SIN_COS_WIDE_ERROR
  /\ |G_rel| <= 0x1p-128 # >= SIN_COS_WIDE_ERROR
  /\ MF in [0, 1] /\ MG in [-1, 1]
  # F cos(Mr) against the result, and the result's own size.
  /\ MF * Mcos_Mr / M in [0, 2]
  /\ |M| >= 0x1p-61
  /\ @FIX(v_case_a, 0) /\ v_case_a in [0, 1] /\ @FIX(v_case_b, 0) /\ v_case_b in [0, 1]
  /\ |v_big_a| <= 0x1p-127 /\ |v_big_b| <= 0x1p-127 /\ |v_sum| <= 0x1p-127
  ->
  |(v - M) / M| <= 0x1.b4p-124 # -> WIDE_COS_ERROR: the result of wide_cos_at on wide_reduce's r against cos x, relative
}

$ v_case_a in 2, v_case_b in 2;

# The error split into the two products' and the sum's, each against the result.
(v - M) / M -> (A - MF * Mcos_Mr) / M + (B - MG * Msin_Mr) / M
  + v_case_a * ((A / M) * v_big_a) + (1 - v_case_a) * (v_case_b * ((B / M) * v_big_b) + (1 - v_case_b) * (((A + B) / M) * v_sum));
(A - MF * Mcos_Mr) / M -> (MF * Mcos_Mr / M) * ((1 + F_rel) * (1 + A_rel) * (1 + (cos_r - Mcos_Mr) / Mcos_Mr) - 1);
(B - MG * Msin_Mr) / M -> (1 - MF * Mcos_Mr / M - MG * red_abs * cos_xi2 / M)
    * ((1 + G_rel) * (1 + B_rel) * (1 + Gr_rel) * (1 + red_rel) * (1 + (sin_ratio - MS_rP) / MS_rP) - 1)
  - MG * red_abs * cos_xi2 / M;
A / M -> MF * Mcos_Mr / M + (A - MF * Mcos_Mr) / M;
B / M -> 1 - MF * Mcos_Mr / M + (B - MG * Msin_Mr) / M;
(A + B) / M -> 1 + (A - MF * Mcos_Mr) / M + (B - MG * Msin_Mr) / M;
MG * red_abs * cos_xi2 / M -> MG * red_abs * cos_xi2 * (1 / M);
# cos_r and sin_ratio against cos(Mr) and sin(rP)/rP: the series' truncations, w's, the
# polynomials' errors, r's.
cos_r - Mcos_Mr -> (cos_r - PCw) + (PCw - PCx) + (PCx - Mcos_r_fixed) - (r_fixed - rP) * sin_xi1 + red_abs * sin_xi2;
sin_ratio - MS_rP -> (sin_ratio - PSw) + (PSw - PSx) + (PSx - MS_r_fixed) + (r_fixed - rP) * ratio_xi1;
r_fixed - rP -> (r_fixed - r) + rP * red_rel;
# The series against their polynomials at w: each truncation, w2's against w^2, and the narrow part
# against its polynomial.
cos_r - PCw -> (w * 0.5 - fxdn(w * 0.5)) + (fxdn(cos_q * w2) - cos_q * w2) + (cos_q - PCwQ) * w2 + PCwQ * (w2 - w * w);
cos_q - PCwQ -> (fxz(COS_FIXED_3 * minus_w) - COS_FIXED_3 * minus_w) + (fxdn(cos_top4 * w2) - cos_top4 * w2) + (cos_top4 - PCw4) * w2 + PCw4 * (w2 - w * w);
sin_ratio - PSw -> (SIN_FIXED_1 * w - fxdn(SIN_FIXED_1 * w)) + (fxdn(sin_q * w2) - sin_q * w2) + (sin_q - PSwQ) * w2 + PSwQ * (w2 - w * w);
sin_q - PSwQ -> (fxz(SIN_FIXED_3 * minus_w) - SIN_FIXED_3 * minus_w) + (fxdn(sin_top4 * w2) - sin_top4 * w2) + (sin_top4 - PSw4) * w2 + PSw4 * (w2 - w * w);
# The polynomials at w against those at r_fixed^2 = w + (r2 - w).
PCw - PCx -> (r2 - w) * 0.5 + (w * w - r2 * r2) * PCwQ + (r2 * r2) * (PCwQ - PCxQ);
PCwQ - PCxQ -> COS_FIXED_3 * (r2 - w) + (w * w - r2 * r2) * PCw4 + (r2 * r2) * (PCw4 - PCx4);
PCw4 - PCx4 -> PCx5 * (r2 - w) + COS_FIXED_6 * (w - r2) * w;
PSw - PSx -> SIN_FIXED_1 * (r2 - w) + (w * w - r2 * r2) * PSwQ + (r2 * r2) * (PSwQ - PSxQ);
PSwQ - PSxQ -> SIN_FIXED_3 * (r2 - w) + (w * w - r2 * r2) * PSw4 + (r2 * r2) * (PSw4 - PSx4);
PSw4 - PSx4 -> PSx5 * (r2 - w) + SIN_FIXED_6 * (w - r2) * w;
w * w - r2 * r2 -> (w - r2) * (w + r2);
