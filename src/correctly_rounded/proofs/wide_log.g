#@-Eprecision=200
#@-Wno-null-denominator
# wide_log (pow.cpp): log x as a wide number against log x, relative, outside LOG_TABLE's row 128.
#
# Mirrors wide_log in src/correctly_rounded/pow.cpp for a finite x > 0 outside row 128 (1 - 2^-10 <
# x < 1 + 2^-9), which wide_log_row_128.g takes.
#
# x = 2^e m with m in [0.75, 1.5) and |e| <= 1075 (decompose); r is the row's 24-bit reciprocal and
# r2 = R2 2^-40 that of LOG_SECOND's row, so that z2 = m r r2 - 1 is exact (the code forms it in
# integers), |z2| <= LOG_SECOND_Z_BOUND (the table's bound over its rows). Then
#   log x = e log(2) + (-log r) + (-log r2) + z2 P(z2),   P(z2) = log1p(z2)/z2,
# which the code sums as add(add(add(e_log2, minus_log_r), minus_log_r2), z2p).
#
# The operations of wide.hpp:
# - multiply(a, b) keeps the top 128 bits of the product of the significands: the product rounded
#   toward zero to 128 bits, tr() below.
# - add(a, b) with |a| >= |b|: where the signs agree, the sum of the significands after b's bits
#   below a's last place are cut is the exact sum rounded toward zero to 128 bits (at a's last
#   place, or at twice it after a carry), within 2^-127 |a + b|; where they differ, the difference
#   of the significands is exact, b's cut bits err by less than a's last place, 2^-127 |a|, and the
#   normalization is exact. So add(a, b) = a + b + case (a big) + (1 - case) ((a + b) sum) for one
#   case in {0, 1} and |big|, |sum| <= 2^-127: the error is below 2^-127 max(|a|, |a + b|). When an
#   operand is zero add returns the other, exactly.
# - fixed128_multiply truncates to a multiple of 2^-127. fixed128_series sums LOG1P_FIXED[n] |z2|^n
#   by Horner's scheme, its terms alternating for z2 > 0; in signed form p = c[n] + fxz(p (-z2)),
#   the product rounded toward zero, and the sums exact (every partial sum lies in (0, 2)). Its
#   partial sums from LOG1P_FIXED[6] down to [4] (narrow = 4) take the top word alone: the
#   coefficient, |z2| and the product each cut to 2^-63, fx63z().
# - wide_from_integer and wide_from_128 are exact.
# The wide constants are the values' nearest 128-bit numbers (LN2_WIDE_ERROR, LOG_WIDE_ERROR,
# LOG_SECOND_ERROR, relative). Only the ranges of LOG1P_FIXED matter here:
# WIDE_LOG1P_APPROXIMATION_ERROR is that of the polynomial with the code's own coefficients.
#
# In each addition the first operand is the larger: |e log 2| >= 0.69 > |-log r| for e != 0;
# |-log r2| <= 0.502 |-log r| outside row 128 (|z| is at most half the row's width over c);
# and |z2p| <= 2^-16.99 is below every partial sum it joins.

@tr = float<128, zr>;
@fxz = fixed<-127, zr>;
@fx63z = fixed<-63, zr>;

# P(z2) = sum of LOG1P_FIXED[n] (-z2)^n, n = 0..7: p as the code sums it, the partial sums from
# p6 to p4 in the top word (fx63z), P exactly.
LOG1P_FIXED_1 = 0.5;
LOG1P_FIXED_3 = 0.25;
LOG1P_FIXED_7 = 0.125;
u = -z2;
u_top = fx63z(u);
p6 = fx63z(LOG1P_FIXED_6) + fx63z(fx63z(LOG1P_FIXED_7) * u_top);
p5 = fx63z(LOG1P_FIXED_5) + fx63z(p6 * u_top);
p4 = fx63z(LOG1P_FIXED_4) + fx63z(p5 * u_top);
p3 = LOG1P_FIXED_3 + fxz(p4 * u);
p2 = LOG1P_FIXED_2 + fxz(p3 * u);
p1 = LOG1P_FIXED_1 + fxz(p2 * u);
p = 1 + fxz(p1 * u);
P6 = LOG1P_FIXED_6 + LOG1P_FIXED_7 * u;
P5 = LOG1P_FIXED_5 + P6 * u;
P4 = LOG1P_FIXED_4 + P5 * u;
P3 = LOG1P_FIXED_3 + P4 * u;
P2 = LOG1P_FIXED_2 + P3 * u;
P1 = LOG1P_FIXED_1 + P2 * u;
P = 1 + P1 * u;

# z2p = multiply(z2, p): both exact as wide numbers, the product truncated. MP = log1p(z2)/z2.
z2p = tr(z2 * p);
Mz2p = z2 * MP;

# e_log2 = multiply(e, LN2_WIDE): e exactly, LN2_WIDE within its error, the product truncated.
LN2_WIDE = LN2 * (1 + LN2_WIDE_rel);
e_log2 = tr(e * LN2_WIDE);
Me_log2 = e * LN2;

# The rows' wide values of -log r and -log r2, within their errors.
minus_log_r = Mminus_log_r * (1 + LOG_WIDE_rel);
minus_log_r2 = Mminus_log_r2 * (1 + LOG_SECOND_rel);

# The three additions.
sum1 = e_log2 + minus_log_r + sum1_case * (e_log2 * sum1_big) + (1 - sum1_case) * ((e_log2 + minus_log_r) * sum1_sum);
sum2 = sum1 + minus_log_r2 + sum2_case * (sum1 * sum2_big) + (1 - sum2_case) * ((sum1 + minus_log_r2) * sum2_sum);
log_x = sum2 + z2p + log_x_case * (sum2 * log_x_big) + (1 - log_x_case) * ((sum2 + z2p) * log_x_sum);

# log m and log x.
Mlog_m = Mminus_log_r + Mminus_log_r2 + Mz2p;
Mlog_x = Me_log2 + Mlog_m;

{ LN2 in [0.693147180559945309417232121458176568075, 0.693147180559945309417232121458176568076]
  /\ LOG1P_FIXED_2 in [0.33333333, 0.33333334]
  /\ LOG1P_FIXED_4 in [0.19999999, 0.20000001]
  /\ LOG1P_FIXED_5 in [0.16666666, 0.16666667]
  /\ LOG1P_FIXED_6 in [0.14285714, 0.14285715]
  /\ |z2| <= 0x1.00ap-17 # >= LOG_SECOND_Z_BOUND
  /\ |P - MP| <= 0x1.d0145a94883fcp-140 # >= WIDE_LOG1P_APPROXIMATION_ERROR
  /\ |LN2_WIDE_rel| <= 0x1p-128 # >= LN2_WIDE_ERROR
  /\ |LOG_WIDE_rel| <= 0x1p-128 # >= LOG_WIDE_ERROR
  /\ |LOG_SECOND_rel| <= 0x1p-128 # >= LOG_SECOND_ERROR
  # -log r over LOG_TABLE's rows (r within 2^-24 of 1/c, c in [0.75, 1.5]), and -log r2 = log(1 +
  # j 2^-16) up to R2's rounding, |j| <= 128.
  /\ Mminus_log_r in [-0.287683, 0.405466]
  /\ |Mminus_log_r2| <= 0x1.01p-9
  /\ @FIX(e, 0) /\ e in [-1075, 1075]
  /\ @FIX(sum1_case, 0) /\ sum1_case in [0, 1] /\ |sum1_big| <= 0x1p-127 /\ |sum1_sum| <= 0x1p-127
  /\ @FIX(sum2_case, 0) /\ sum2_case in [0, 1] /\ |sum2_big| <= 0x1p-127 /\ |sum2_sum| <= 0x1p-127
  /\ @FIX(log_x_case, 0) /\ log_x_case in [0, 1] /\ |log_x_big| <= 0x1p-127 /\ |log_x_sum| <= 0x1p-127
  ->
  # e != 0: log m lies in [log 0.75, log 1.5).
  (not e in [-0.5, 0.5]
   /\ Mlog_m in [-0.2876820724517810, 0.4054651081081644]
   ->
   |(log_x - Mlog_x) / Mlog_x| <= 0x1.4p-124 # -> WIDE_LOG_ERROR_E_NONZERO: the result of wide_log against log x, relative, for x outside [0.75, 1.5) (e != 0)
  )
  /\
  # e = 0 outside row 128: add(0, minus_log_r) is exact; m <= 1 - 2^-10 - 2^-53 or m >= 1 + 2^-9, so
  # |log x| > 2^-10; -log r has the sign of log x (m and the row's centre lie on the same side of 1),
  # at most LOG_WIDE_FIRST_RATIO_BOUND times as large.
  (e in [0, 0] /\ sum1_big in [0, 0] /\ sum1_sum in [0, 0]
   /\ Mminus_log_r / Mlog_x in [0, 0x1.002p+1] # >= LOG_WIDE_FIRST_RATIO_BOUND
   /\ |Mlog_x| >= 0x1p-10
   ->
   |(log_x - Mlog_x) / Mlog_x| <= 0x1.3p-125 # -> WIDE_LOG_ERROR_NEAR_ONE: the same for x in [0.75, 1.5) outside LOG_TABLE's row 128 (|x - 1| >= 2^-10)
  )
}

$ sum1_case in 2, sum2_case in 2, log_x_case in 2;

# The error split by step, each part against log x.
(log_x - Mlog_x) / Mlog_x -> (sum2 - (Me_log2 + Mminus_log_r + Mminus_log_r2)) / Mlog_x + (z2p - Mz2p) / Mlog_x
  + log_x_case * ((sum2 / Mlog_x) * log_x_big) + (1 - log_x_case) * (((sum2 + z2p) / Mlog_x) * log_x_sum);
(sum2 - (Me_log2 + Mminus_log_r + Mminus_log_r2)) / Mlog_x -> (sum1 - (Me_log2 + Mminus_log_r)) / Mlog_x
  + LOG_SECOND_rel * (Mminus_log_r2 / Mlog_x)
  + sum2_case * ((sum1 / Mlog_x) * sum2_big) + (1 - sum2_case) * (((sum1 + minus_log_r2) / Mlog_x) * sum2_sum);
(sum1 - (Me_log2 + Mminus_log_r)) / Mlog_x -> (e_log2 - Me_log2) / Mlog_x + LOG_WIDE_rel * (Mminus_log_r / Mlog_x)
  + sum1_case * ((e_log2 / Mlog_x) * sum1_big) + (1 - sum1_case) * (((e_log2 + minus_log_r) / Mlog_x) * sum1_sum);
(z2p - Mz2p) / Mlog_x -> ((z2p - z2 * p) + z2 * (p - MP)) / Mlog_x;

# Each partial sum against log x: 1 less the terms still to come, plus its error so far.
(e_log2 + minus_log_r) / Mlog_x -> 1 - (Mminus_log_r2 + Mz2p) / Mlog_x + (e_log2 - Me_log2) / Mlog_x
  + LOG_WIDE_rel * (Mminus_log_r / Mlog_x);
sum1 / Mlog_x -> 1 - (Mminus_log_r2 + Mz2p) / Mlog_x + (sum1 - (Me_log2 + Mminus_log_r)) / Mlog_x;
(sum1 + minus_log_r2) / Mlog_x -> 1 - Mz2p / Mlog_x + (sum1 - (Me_log2 + Mminus_log_r)) / Mlog_x
  + LOG_SECOND_rel * (Mminus_log_r2 / Mlog_x);
sum2 / Mlog_x -> 1 - Mz2p / Mlog_x + (sum2 - (Me_log2 + Mminus_log_r + Mminus_log_r2)) / Mlog_x;
(sum2 + z2p) / Mlog_x -> 1 + (sum2 - (Me_log2 + Mminus_log_r + Mminus_log_r2)) / Mlog_x + (z2p - Mz2p) / Mlog_x;
(Mminus_log_r2 + Mz2p) / Mlog_x -> Mminus_log_r2 / Mlog_x + Mz2p / Mlog_x;

# For e != 0, each term against e log(2), whose share of log x is 1/(1 + log(m)/(e log 2)).
(e_log2 - Me_log2) / Mlog_x -> ((e_log2 - Me_log2) / Me_log2) * (Me_log2 / Mlog_x);
e_log2 / Mlog_x -> (1 + (e_log2 - Me_log2) / Me_log2) * (Me_log2 / Mlog_x);
Mminus_log_r / Mlog_x -> (Mminus_log_r / Me_log2) * (Me_log2 / Mlog_x);
Mminus_log_r2 / Mlog_x -> (Mminus_log_r2 / Me_log2) * (Me_log2 / Mlog_x);
Mz2p / Mlog_x -> (Mz2p / Me_log2) * (Me_log2 / Mlog_x);

# For e = 0, -log r2's share from the others'.
Mminus_log_r2 / Mlog_x -> 1 - Me_log2 / Mlog_x - Mminus_log_r / Mlog_x - Mz2p / Mlog_x;
