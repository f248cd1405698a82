#@-Eprecision=200
#@-Wno-null-denominator
# wide_pow (pow.cpp): |x|^y as v 2^k against |x|^y, relative, as a part per |t| and the rest.
#
# Mirrors wide_pow in src/correctly_rounded/pow.cpp for the x and y that the accurate path takes,
# with t = y log x.
#
# Ranges: T = y log x lies between the thresholds of pow_decided_before_phases (less the fast t's
# error, below 2^-40 there), and |T| > 2^-119 (|y| >= 2^-65, and |log x| >= -log(1 - 2^-53) for a
# double x != 1). log x is wide_log's, within the largest of the four errors that wide_log.g and
# wide_log_row_128.g prove.
#
# The operations (wide.hpp, as wide_log.g states them): multiply keeps the product's top 128 bits,
# tr() below, or for n log(2)/4096 the product times (1 + rel) with -2^-127 < rel <= 0, the same
# truncation written as its relative error (n may be 0); approximate keeps t's top 53 bits;
# subtract(t, n log(2)/4096) of two numbers of one sign has an exact difference of the significands
# and errs by the cut bits of the smaller, below 2^-127 of the larger, either of the two: a case c
# in {0, 1} picks which; fixed128_from_wide truncates to 2^-127; fixed128_series<8, 5>(EXP_FIXED,
# |r|, r < 0) is Horner's scheme with each product truncated, in signed form q = c[n] + fxz(q
# r_fixed), its sums exact, and its partial sums from EXP_FIXED[7] down to [5] in the top word
# alone, the coefficient, |r| and the product each cut to 2^-63 (fx63z); fixed128_multiply truncates
# (all its operands are positive); wide_from_128 is exact. EXP_FIRST and EXP_SECOND hold 2^(i/64)
# and 2^(i/4096) to the nearest 2^-127 (absolute errors); only the ranges of EXP_FIXED matter here,
# WIDE_EXP_APPROXIMATION_ERROR being that of the polynomial with the code's coefficients.
#
# With n = 4096 k + 64 i1 + i2, |x|^y = 2^k 2^(i1/64) 2^(i2/4096) exp(Mr), Mr = T - n log(2)/4096;
# exp(Mr) = exp(r_fixed)/exp(D) with D = r_fixed - Mr, and exp(D) = 1 + D + D^2 theta with theta in
# [0, 1] wherever |D| <= 1 (the script shows |D| < 2^-113). D is split into DT, the part
# proportional to t (t's own error, and n log(2)/4096's and the subtraction's on the part n
# log(2)/4096 = T - Mr), and DC, the rest (r's truncation to fixed point, and those errors on Mr
# itself). The result then errs by DT + [everything else], and the goals bound DT/T and the rest.

@rnd = float<ieee_64, ne>;
@tr = float<128, zr>;
@fxz = fixed<-127, zr>;
@fx63z = fixed<-63, zr>;
@fxdn = fixed<-127, dn>;
@rz53 = float<53, zr>;
@nearest_integer = int<ne>;

LN2_OVER_4096 = LN2 / 4096;
FOUR_THOUSAND_NINETY_SIX_OVER_LN2 = 0x1.71547652b82fep+12;

# t = multiply(wide_from_double(y), wide_log(ax)): y exactly, log x within log_rel.
t = tr(T * (1 + log_rel));

# n: t_approximate times 4096/log(2), rounded; adding and taking away ROUND_TO_INTEGER rounds that
# double, below 2^22.1, to the nearest integer, exactly.
t_approximate = rz53(t);
t_times_4096_over_ln2 = rnd(t_approximate * FOUR_THOUSAND_NINETY_SIX_OVER_LN2);
n = nearest_integer(t_times_4096_over_ln2);

# multiply(wide_from_integer(n), LN2_OVER_4096_WIDE): n exactly, the constant within its error.
n_ln2_over_4096 = n * LN2_OVER_4096 * (1 + LN2_OVER_4096_WIDE_rel) * (1 + n_ln2_over_4096_rel);

# r = subtract(t, n_ln2_over_4096): n has t's sign (or is 0).
r = t - n_ln2_over_4096 + r_case * (t * r_big_t) + (1 - r_case) * (n_ln2_over_4096 * r_big_n);
Mr = T - n * LN2_OVER_4096;

# e = sum of EXP_FIXED[k] r^k, k = 0..8, at r_fixed: e as the code sums it, the partial sums from
# q7 to q5 in the top word (fx63z), Q exactly. EXP_FIXED[0]
# = EXP_FIXED[1] = 1 and EXP_FIXED[2] = 1/2 are exact.
r_fixed = fxz(r);
r_top = fx63z(r_fixed);
EXP_FIXED_2 = 0.5;
q7 = fx63z(EXP_FIXED_7) + fx63z(fx63z(EXP_FIXED_8) * r_top);
q6 = fx63z(EXP_FIXED_6) + fx63z(q7 * r_top);
q5 = fx63z(EXP_FIXED_5) + fx63z(q6 * r_top);
q4 = EXP_FIXED_4 + fxz(q5 * r_fixed);
q3 = EXP_FIXED_3 + fxz(q4 * r_fixed);
q2 = EXP_FIXED_2 + fxz(q3 * r_fixed);
q1 = 1 + fxz(q2 * r_fixed);
e = 1 + fxz(q1 * r_fixed);
Q7 = EXP_FIXED_7 + EXP_FIXED_8 * r_fixed;
Q6 = EXP_FIXED_6 + Q7 * r_fixed;
Q5 = EXP_FIXED_5 + Q6 * r_fixed;
Q4 = EXP_FIXED_4 + Q5 * r_fixed;
Q3 = EXP_FIXED_3 + Q4 * r_fixed;
Q2 = EXP_FIXED_2 + Q3 * r_fixed;
Q1 = 1 + Q2 * r_fixed;
Q = 1 + Q1 * r_fixed;

# tables = EXP_FIRST[i1] EXP_SECOND[i2] and v = tables e, in fixed point. Mexp_first = 2^(i1/64),
# Mexp_second = 2^(i2/4096).
exp_first = Mexp_first + EXP_FIRST_abs;
exp_second = Mexp_second + EXP_SECOND_abs;
tables = fxdn(exp_first * exp_second);
v = fxdn(tables * e);

# |x|^y 2^-k, through exp(r_fixed) and D.
Mbase = Mexp_first * Mexp_second * Mexp_r_fixed;
D = r_fixed - Mr;
MexpD = 1 + D + D * D * theta;
MX = Mbase / MexpD;

# The split of D: n log(2)/4096 errs by n log(2)/4096 eta = (T - Mr) eta.
eta = (1 + LN2_OVER_4096_WIDE_rel) * (1 + n_ln2_over_4096_rel) - 1;
DT = (t - T) - T * eta + r_case * (t * r_big_t) + (1 - r_case) * (T * (1 + eta) * r_big_n);
DC = (r_fixed - r) + Mr * eta - (1 - r_case) * (Mr * (1 + eta) * r_big_n);
eps_exp = (v - Mbase) / Mbase;

{ LN2 in [0.693147180559945309417232121458176568075, 0.693147180559945309417232121458176568076]
  /\ T >= -745.1334 # <= UNDERFLOW_EXPONENT
  /\ T <= 709.7829 # >= OVERFLOW_EXPONENT
  /\ not T in [-0x1p-119, 0x1p-119]
  # log x within wide_log's error, the largest of its four cases.
  /\ |log_rel| <= 0x1.4p-124 # >= WIDE_LOG_ERROR_E_NONZERO
  /\ |log_rel| <= 0x1.4p-124 # >= WIDE_LOG_ERROR_NEAR_ONE
  /\ |log_rel| <= 0x1.4p-124 # >= WIDE_LOG_ERROR_ROW_128
  /\ |log_rel| <= 0x1.4p-124 # >= WIDE_LOG_SERIES_ERROR
  /\ |LN2_OVER_4096_WIDE_rel| <= 0x1p-128 # >= LN2_OVER_4096_WIDE_ERROR
  /\ n_ln2_over_4096_rel in [-0x1p-127, 0]
  /\ @FIX(r_case, 0) /\ r_case in [0, 1] /\ |r_big_t| <= 0x1p-127 /\ |r_big_n| <= 0x1p-127
  /\ EXP_FIXED_3 in [0.16666666, 0.16666667]
  /\ EXP_FIXED_4 in [0.041666666, 0.041666667]
  /\ EXP_FIXED_5 in [0.0083333333, 0.0083333334]
  /\ EXP_FIXED_6 in [0.0013888888, 0.0013888889]
  /\ EXP_FIXED_7 in [0.00019841269, 0.0001984127]
  /\ EXP_FIXED_8 in [0.000024801587, 0.000024801588]
  # 2^(i1/64) and 2^(i2/4096) for i1, i2 in 0..63.
  /\ Mexp_first in [1, 1.9784560263879510]
  /\ Mexp_second in [1, 1.0107182323959062]
  /\ |EXP_FIRST_abs| <= 0x1p-128 # >= EXP_FIRST_ERROR
  /\ |EXP_SECOND_abs| <= 0x1p-128 # >= EXP_SECOND_ERROR
  /\ theta in [0, 1]
  ->
  |r_fixed| <= 0x1.64p-14 # -> WIDE_EXP_R_BOUND: |r| after the reduction by n log(2)/4096, the range of exp's series
  /\ (|Q -/ Mexp_r_fixed| <= 0x1.2efed8734860ap-131 # >= WIDE_EXP_APPROXIMATION_ERROR
      ->
      |DT / T| <= 0x1.ap-124 # -> WIDE_POW_ERROR_PER_T: the part of wide_pow's relative error proportional to |t|, per unit of |t|
      /\ |(v - MX) / MX - DT| <= 0x1.5p-125 # -> WIDE_POW_ERROR: the rest of wide_pow's relative error against |x|^y
      /\ |DT / T - (t - T) / T| <= 0x1.48p-126 # -> WIDE_POW_REDUCTION_ERROR_PER_T: the error of r = t - n log(2)/4096 beyond t's own, per unit of |t|
      /\ |eps_exp| <= 0x1.1p-125 # -> WIDE_POW_EXP_ERROR: the value v against 2^(i1/64) 2^(i2/4096) exp(r), relative
      /\ |DC| <= 0x1.08p-127 # -> WIDE_POW_REDUCTION_ERROR: the absolute error of r that is not proportional to t
     )
}

$ r_case in 2;

# Mr from t's rounding to 53 bits, the product's rounding, 4096/log(2)'s and n's.
Mr -> (T - t) + (t - t_approximate) + t_approximate * (1 - FOUR_THOUSAND_NINETY_SIX_OVER_LN2 * LN2_OVER_4096)
  - (t_times_4096_over_ln2 - t_approximate * FOUR_THOUSAND_NINETY_SIX_OVER_LN2) * LN2_OVER_4096
  + (t_times_4096_over_ln2 - n) * LN2_OVER_4096;
D -> DT + DC;
DT / T -> (t - T) / T - eta + r_case * ((t / T) * r_big_t) + (1 - r_case) * ((1 + eta) * r_big_n);
DT / T - (t - T) / T -> r_case * ((t / T) * r_big_t) + (1 - r_case) * ((1 + eta) * r_big_n) - eta;
(t - T) / T -> ((t - T * (1 + log_rel)) / (T * (1 + log_rel))) * (1 + log_rel) + log_rel;
t / T -> 1 + (t - T) / T;
# v/|x|^y - 1 = (1 + eps_exp) exp(D) - 1.
(v - MX) / MX - DT -> eps_exp + DC + eps_exp * D + (1 + eps_exp) * (D * D * theta);
eps_exp -> (v - tables * e) / Mbase
  + ((tables - exp_first * exp_second) / (Mexp_first * Mexp_second)) * (e / Mexp_r_fixed)
  + ((exp_first * exp_second - Mexp_first * Mexp_second) / (Mexp_first * Mexp_second)) * (e / Mexp_r_fixed)
  + (e - Q) / Mexp_r_fixed + (Q - Mexp_r_fixed) / Mexp_r_fixed;
(exp_first * exp_second - Mexp_first * Mexp_second) / (Mexp_first * Mexp_second) ->
  EXP_FIRST_abs / Mexp_first + EXP_SECOND_abs / Mexp_second + (EXP_FIRST_abs / Mexp_first) * (EXP_SECOND_abs / Mexp_second);
e / Mexp_r_fixed -> 1 + (e - Q) / Mexp_r_fixed + (Q - Mexp_r_fixed) / Mexp_r_fixed;
