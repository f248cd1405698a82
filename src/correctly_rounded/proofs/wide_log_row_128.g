#@-Eprecision=200
#@-Wno-null-denominator
# wide_log (pow.cpp) in LOG_TABLE's row 128, 1 - 2^-10 < x < 1 + 2^-9: against log x, relative.
#
# Mirrors wide_log in src/correctly_rounded/pow.cpp for x in row 128 (e = 0, r = 1). wide_log.g
# takes every other x and states the model of wide.hpp's operations used here.
#
# In row 128, -log r = 0 and e log(2) = 0 are wide zeros, so add(add(e_log2, minus_log_r),
# minus_log_r2) returns minus_log_r2 exactly, and log x = log(1 + z) with z = x - 1. The second row
# is j = round(z 2^16) (halves rounded away from 0), r2 = R2 2^-40 and z2 = x r2 - 1, exact, |z2| <=
# LOG_SECOND_Z_BOUND. Two cases:
# - j != 0: |z| >= 2^-17, so |log x| >= log1p(2^-17) > 0x1.ffff8p-18, and |-log r2| >= log(1 +
#   2^-16) (less R2's rounding) exceeds |z2p| <= 2^-16.99: the result is add(minus_log_r2, z2p);
# - j = 0, |x - 1| < 2^-17: r2 = 1, -log r2 = 0, the result is z2p itself and log x = log1p(z2):
#   wide_log's error is the series' own.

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

# z2p = multiply(z2, p), truncated. MP = log1p(z2)/z2.
z2p = tr(z2 * p);
Mz2p = z2 * MP;

# -log r2 within its error, and the last addition, its first operand the larger.
minus_log_r2 = Mminus_log_r2 * (1 + LOG_SECOND_rel);
log_x = minus_log_r2 + z2p + log_x_case * (minus_log_r2 * log_x_big) + (1 - log_x_case) * ((minus_log_r2 + z2p) * log_x_sum);
Mlog_x = Mminus_log_r2 + Mz2p;

{ LOG1P_FIXED_2 in [0.33333333, 0.33333334]
  /\ LOG1P_FIXED_4 in [0.19999999, 0.20000001]
  /\ LOG1P_FIXED_5 in [0.16666666, 0.16666667]
  /\ LOG1P_FIXED_6 in [0.14285714, 0.14285715]
  /\ |z2| <= 0x1.00ap-17 # >= LOG_SECOND_Z_BOUND
  /\ |P - MP| <= 0x1.d0145a94883fcp-140 # >= WIDE_LOG1P_APPROXIMATION_ERROR
  /\ |LOG_SECOND_rel| <= 0x1p-128 # >= LOG_SECOND_ERROR
  /\ |Mminus_log_r2| <= 0x1.01p-9
  /\ @FIX(log_x_case, 0) /\ log_x_case in [0, 1] /\ |log_x_big| <= 0x1p-127 /\ |log_x_sum| <= 0x1p-127
  ->
  (|Mlog_x| >= 0x1.ffff8p-18
   ->
   |(log_x - Mlog_x) / Mlog_x| <= 0x1.4cp-125 # -> WIDE_LOG_ERROR_ROW_128: the result of wide_log against log x, relative, for x in LOG_TABLE's row 128 with |x - 1| >= 2^-17
  )
  /\
  |z2p -/ Mz2p| <= 0x1.2p-126 # -> WIDE_LOG_SERIES_ERROR: the product z2 P(z2) against log1p(z2), relative: wide_log's error for |x - 1| < 2^-17
}

$ log_x_case in 2;

(log_x - Mlog_x) / Mlog_x -> LOG_SECOND_rel * (Mminus_log_r2 / Mlog_x) + (z2p - Mz2p) / Mlog_x
  + log_x_case * ((minus_log_r2 / Mlog_x) * log_x_big) + (1 - log_x_case) * (((minus_log_r2 + z2p) / Mlog_x) * log_x_sum);
(z2p - Mz2p) / Mlog_x -> ((z2p - z2 * p) + z2 * (p - MP)) / Mlog_x;
minus_log_r2 / Mlog_x -> (1 + LOG_SECOND_rel) * (Mminus_log_r2 / Mlog_x);
(minus_log_r2 + z2p) / Mlog_x -> 1 + LOG_SECOND_rel * (Mminus_log_r2 / Mlog_x) + (z2p - Mz2p) / Mlog_x;
