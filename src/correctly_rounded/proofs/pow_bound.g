# pow_fast_bound (pow.cpp): the rounding test's bound covers |x|^y's distance from the result.
#
# In units of 2^k, the bound is at least |2^-k |x|^y - (hi + lo)| plus the margin that
# round_scaled_loose takes for its own roundings, ROUND_SCALED_LOOSE_MARGIN hi.
#
# Mirrors pow_fast_bound with the constants it uses as the compiler forms them
# (THROUGH_EXP_MARGIN, EXP_VALUE_ERROR, VALUE_OVER_TABLE_BOUND, each operation rounded to
# double), and the products of pow_exponent that form t's error as relative_error and
# absolute_error: relative_error = RN(t_error THROUGH_EXP_MARGIN), where t_error, T_ERROR,
# T_ERROR_NEAR_ONE or T_ERROR_NEAR_ONE + RN(T_ERROR_PER_Z2 z2), is within 2^-52 of the exact
# coefficient; absolute_error = RN(|y| RN(ABSOLUTE_ERROR_PER_Y_Z2 z2)), 0 but outside row 128 of
# x in [0.75, 1.5), is T_ERROR_PER_Y_Z2 z2 |y| THROUGH_EXP_MARGIN (1 + d2), d2 gathering four
# roundings: T_ERROR_PER_Y_Z2's sum and ABSOLUTE_ERROR_PER_Y_Z2's product, formed by the
# compiler, and the two products at run time.
# Assumes:
# - t = t.hi + t.lo with a = |t.hi| at most FAST_EXP_T_HI_BOUND (pow_exp_reduction.g) and at
#   least 2^-120, and |t.lo| <= c |t.hi| (POW_T_LO_BOUND); the sign s of t.hi is 2 i - 1 for an
#   integer i in [0, 1].
# - The log's and pow_exponent's bound: t + e1 errs from y log x by at most A |y log x| + F, A
#   the coefficient that grows with |t| and F = T_ERROR_PER_Y_Z2 z2 |y| the part that does not
#   (0 but outside row 128 of x in [0.75, 1.5)), e1 = eps_b t.lo being the share of |t.lo| in
#   the rounding e_b = eps_b (t.lo - m2) of t.lo - nd LN2_OVER_256_2, |eps_b| <=
#   FAST_EXP_ERROR_PER_T_LO, |m2| <= FAST_EXP_NL2_BOUND. Written as A = w L and F = (1 - w) L a:
#   L = A + F/a is below 2^-69 today (the script allows up to 2^-67), and w = A/L is at least
#   2^-37 since A >= 2^-104. The error of P = t + e1 is then theta L a (w u + (1 - w)) for
#   |theta| <= 1, u = y log x/t.hi (near 1), which puts y log x at u t.hi with u as below.
# - fast_exp's result: hi + lo = v = M (1 + eta), M = 2^-k exp(t + e_b), |eta| <= fast_exp_error
#   (pow_exp.g), and |v -/ T.hi| <= FAST_EXP_VALUE_OVER_TABLE_BOUND with T.hi in the table's
#   range. The pair is loose: v = hi + lo with hi = s.hi and |lo| <= FAST_EXP_LO_BOUND hi
#   (pow_exp.g), which round_scaled_loose's margin is relative to.
#
# Then 2^-k |x|^y = M exp(-Delta), Delta = (t + e_b) - t_true = E + e_b0, E = P - t_true, and
# exp(-Delta) = 1 - Delta + Delta^2/2 xi (Lagrange's form: xi = exp(c) for some c between 0 and
# -Delta; the goal |Delta| <= 2^-57 puts xi in [0, 1.0001]). So 2^-k |x|^y - v = v Q with Q =
# exp(-Delta)/(1 + eta) - 1, and the two last goals say that the bound exceeds |v Q| + margin.

@rnd = float<ieee_64, ne>;

# The constants as the code writes them. EXP_ERROR is its ledger's sum, fast_exp_error +
# FAST_EXP_ERROR_PER_T_LO FAST_EXP_NL2_BOUND, for the bound fast_exp_error on fast_exp's own
# error eta: FAST_EXP_ERROR, or FAST_EXP_ERROR_FAR_FROM_ONE for x outside [0.75, 1.5), where the
# code forms EXP_VALUE_ERROR_FAR_FROM_ONE from it. The proof takes every fast_exp_error between
# the two. The bound is the larger for a larger THROUGH_EXP_MARGIN or VALUE_OVER_TABLE_BOUND, so
# the proof holds for the code's constants wherever they are at least the script's.
THROUGH_EXP_MARGIN = 0x1.00002p0;                       # <= THROUGH_EXP_MARGIN
t_lo_rounding = 0x1p-53;                                  # <= FAST_EXP_ERROR_PER_T_LO
nl2 = 0x1.2cp-26;                                         # <= FAST_EXP_NL2_BOUND
EXP_ERROR rnd= fast_exp_error + t_lo_rounding * nl2;
ROUND_SCALED_LOOSE_MARGIN = 0x1p-71;                      # <= ROUND_SCALED_LOOSE_MARGIN
EXP_VALUE_ERROR rnd= EXP_ERROR + ROUND_SCALED_LOOSE_MARGIN;
E_sum = fast_exp_error + t_lo_rounding * nl2 + ROUND_SCALED_LOOSE_MARGIN;
VALUE_OVER_TABLE_BOUND = rnd(1.006);                      # <= VALUE_OVER_TABLE_BOUND

# The code's exponent.t is t_hi, t_lo, exponent.relative_error relative_error and
# exponent.absolute_error F_code; its Scaled v is v.value.hi + v.value.lo = v here, v.value.hi =
# hi, and v.table = table_hi.
s = 2 * i - 1;
eta = eta_f * fast_exp_error;
t_hi = s * a;
t_lo = rho_t * t_hi;
table_hi = rnd(table_hi_);
# fast_exp's pair is loose: v = hi (1 + lam).
hi = v / (1 + lam);

# relative_error = t_error * THROUGH_EXP_MARGIN, t_error being A_rounded here; absolute_error,
# F_code, with its roundings as d2; and the bound.
relative_error = rnd(A_rounded * THROUGH_EXP_MARGIN);
F_code = (1 - w) * L * a * THROUGH_EXP_MARGIN * (1 + d2);
A1 = rnd(a * relative_error);
S = A1 + F_code;
Xc = rnd(S);
Y = rnd(Xc + EXP_VALUE_ERROR);
bound = rnd(rnd(VALUE_OVER_TABLE_BOUND * table_hi) * Y);
X = a * relative_error + F_code;
Mbound = (VALUE_OVER_TABLE_BOUND * table_hi) * (X + EXP_VALUE_ERROR);
C1 = A_rounded / (w * L);
C2 = relative_error / (A_rounded * THROUGH_EXP_MARGIN);

# What the bound stands for.
e_b1 = eps_b * t_lo;
e_b0 = -(eps_b * m2);
P = t_hi + t_lo + e_b1;
u = ((1 + rho_t * (1 + eps_b)) - theta * L * s * (1 - w)) / (1 + theta * L * s * w);
t_true = t_hi * u;
E = P - t_true;
Delta = E + e_b0;
exp_minus_Delta = 1 - Delta + Delta * Delta / 2 * xi;
Q = exp_minus_Delta / (1 + eta) - 1;
# Q's part that grows with t's error and the rest.
Q_per_t = -E * (1 - Delta * xi / 2) / (1 + eta);
Q_rest = (-e_b0 * (1 - Delta * xi / 2) - eta) / (1 + eta);
Need_above = v * Q + 0x1p-71 * hi;                        # >= ROUND_SCALED_LOOSE_MARGIN
Need_below = -(v * Q) + 0x1p-71 * hi;                     # >= ROUND_SCALED_LOOSE_MARGIN
rho = 0x1p-50;

{ @FIX(i, 0) /\ i in [0, 1]
  /\ a >= 0x1p-120
  /\ a <= 0x1.75p9                                        # >= FAST_EXP_T_HI_BOUND
  /\ |rho_t| <= 0x1.6dp-20                                # >= POW_T_LO_BOUND
  /\ L >= 0x1p-104                                        # <= POW_T_ERROR_NEAR_ONE
  /\ L <= 0x1p-67
  /\ w in [0x1p-37, 1]
  /\ |A_rounded -/ w * L| <= 0x1p-52
  /\ |d2| <= 0x1.01p-51
  /\ table_hi in [1, 0x1.fe9d968p+0]
  /\ |v -/ table_hi| <= 0x1.38p-9                         # >= FAST_EXP_VALUE_OVER_TABLE_BOUND
  /\ |lam| <= 0x1.9p-19                                   # >= FAST_EXP_LO_BOUND
  /\ |eps_b| <= 0x1p-53                                   # >= FAST_EXP_ERROR_PER_T_LO
  /\ |m2| <= 0x1.2cp-26                                   # >= FAST_EXP_NL2_BOUND
  /\ fast_exp_error >= 0x1.e4p-71                         # <= FAST_EXP_ERROR_FAR_FROM_ONE
  /\ fast_exp_error <= 0x1.68p-69                         # >= FAST_EXP_ERROR
  /\ |eta_f| <= 1
  /\ |theta| <= 1
  /\ xi in [0, 1.0001]
  ->
  |Delta| <= 0x1p-57
  /\ |bound -/ Mbound| <= 0x1p-50                         # -> POW_FAST_BOUND_ROUNDING_ERROR: the six roundings of pow_fast_bound, relative to the same bound in exact arithmetic
  /\ |t_true -/ t_hi| <= 0x1.6ep-20                       # -> POW_T_GROWTH_ERROR: |y log x| <= |t.hi| (1 + this), from |t.lo| <= POW_T_LO_BOUND |t.hi|, t.lo's share of the rounding of t.lo - nd LN2_OVER_256_2, and t's own error
  /\ |Delta * xi / 2| <= 0x1.8p-59                        # -> POW_EXP_GROWTH_ERROR: the growth of t's error through exp: exp(-d) - 1 = -d (1 + e) with |e| below this, d = (t + e_b) - y log x being the error of exp's argument
  /\ bound - Need_above >= 0
  /\ bound - Need_below >= 0
}

$ i in 2;
# bound - |v Q| - margin as three parts that are each at least 0: the bound's roundings, its
# part that grows with |t.hi| against Q_per_t, and its constant part against Q_rest and the
# margin.
bound - Need_above -> (bound - (1 - rho) * Mbound)
    + table_hi * X * ((1 - rho) * VALUE_OVER_TABLE_BOUND - (v / table_hi) * (Q_per_t / X))
    + table_hi * EXP_VALUE_ERROR * ((1 - rho) * VALUE_OVER_TABLE_BOUND
        - ((v / table_hi) * Q_rest + 0x1p-71 * (hi / table_hi)) / EXP_VALUE_ERROR)
    { table_hi <> 0, X <> 0, EXP_VALUE_ERROR <> 0, 1 + eta <> 0, 1 + theta * L * s * w <> 0 };
bound - Need_below -> (bound - (1 - rho) * Mbound)
    + table_hi * X * ((1 - rho) * VALUE_OVER_TABLE_BOUND + (v / table_hi) * (Q_per_t / X))
    + table_hi * EXP_VALUE_ERROR * ((1 - rho) * VALUE_OVER_TABLE_BOUND
        - (-(v / table_hi) * Q_rest + 0x1p-71 * (hi / table_hi)) / EXP_VALUE_ERROR)
    { table_hi <> 0, X <> 0, EXP_VALUE_ERROR <> 0, 1 + eta <> 0, 1 + theta * L * s * w <> 0 };
bound - (1 - rho) * Mbound -> Mbound * ((bound - Mbound) / Mbound + rho) { Mbound <> 0 };
# The constant part's share against EXP_VALUE_ERROR, formed from fast_exp_error, which bounds
# eta, and from the margin: against their exact sum E_sum, a share fast_exp_error/E_sum of the
# value's part stands for eta, (t_lo_rounding nl2)/E_sum for e_b0 and the rest for the margin,
# so the share is 1/(1 + lam) but for terms of the order of lam and the roundings of the
# constants' sums.
((v / table_hi) * Q_rest + 0x1p-71 * (hi / table_hi)) / EXP_VALUE_ERROR
    -> (v / table_hi) * (E_sum / EXP_VALUE_ERROR) * (1 / (1 + lam)
        - (fast_exp_error / E_sum) * (eta_f / (1 + eta) + 1 / (1 + lam))
        - ((t_lo_rounding * nl2) / E_sum) * ((e_b0 / (t_lo_rounding * nl2)) * (1 - Delta * xi / 2)
            / (1 + eta) + 1 / (1 + lam)))
    { table_hi <> 0, EXP_VALUE_ERROR <> 0, E_sum <> 0, 1 + lam <> 0, 1 + eta <> 0 };
(-(v / table_hi) * Q_rest + 0x1p-71 * (hi / table_hi)) / EXP_VALUE_ERROR
    -> (v / table_hi) * (E_sum / EXP_VALUE_ERROR) * (1 / (1 + lam)
        - (fast_exp_error / E_sum) * (-eta_f / (1 + eta) + 1 / (1 + lam))
        - ((t_lo_rounding * nl2) / E_sum) * (-(e_b0 / (t_lo_rounding * nl2)) * (1 - Delta * xi / 2)
            / (1 + eta) + 1 / (1 + lam)))
    { table_hi <> 0, EXP_VALUE_ERROR <> 0, E_sum <> 0, 1 + lam <> 0, 1 + eta <> 0 };
E_sum / EXP_VALUE_ERROR -> 1 / (EXP_VALUE_ERROR / E_sum) { E_sum <> 0, EXP_VALUE_ERROR <> 0 };
EXP_VALUE_ERROR / E_sum
    -> (1 + (EXP_VALUE_ERROR - (EXP_ERROR + ROUND_SCALED_LOOSE_MARGIN))
            / (EXP_ERROR + ROUND_SCALED_LOOSE_MARGIN))
       * (1 + ((EXP_ERROR - (fast_exp_error + t_lo_rounding * nl2))
               / (fast_exp_error + t_lo_rounding * nl2))
              * ((fast_exp_error + t_lo_rounding * nl2) / E_sum))
    { E_sum <> 0, EXP_ERROR + ROUND_SCALED_LOOSE_MARGIN <> 0,
      fast_exp_error + t_lo_rounding * nl2 <> 0 };
fast_exp_error / E_sum
    -> 1 / (1 + (t_lo_rounding * nl2 + ROUND_SCALED_LOOSE_MARGIN) / fast_exp_error)
    { E_sum <> 0, fast_exp_error <> 0 };
# Q_per_t against X: both are L a times a factor near 1 (s s = 1), c1 c2 being the roundings
# of relative_error.
Q_per_t / X -> -((E / X) * (1 - Delta * xi / 2) / (1 + eta)) { X <> 0, 1 + eta <> 0 };
E / X -> (s * s) * theta * (1 + w * (rho_t * (1 + eps_b)))
    / ((1 + theta * L * s * w) * THROUGH_EXP_MARGIN * (1 + w * (C1 * C2 - 1) + (1 - w) * d2))
    { a <> 0, L <> 0, w <> 0, A_rounded <> 0, 1 + theta * L * s * w <> 0 };
C1 -> 1 + (A_rounded - w * L) / (w * L) { w * L <> 0 };
C2 -> 1 + (relative_error - A_rounded * THROUGH_EXP_MARGIN) / (A_rounded * THROUGH_EXP_MARGIN)
    { A_rounded <> 0 };
(t_true - t_hi) / t_hi -> u - 1 { t_hi <> 0 };
v / table_hi -> 1 + (v - table_hi) / table_hi { table_hi <> 0 };
hi / table_hi -> (v / table_hi) / (1 + lam) { table_hi <> 0, 1 + lam <> 0 };
Delta -> (s * s) * theta * L * a * (1 + w * (rho_t * (1 + eps_b))) / (1 + theta * L * s * w)
    + e_b0 { 1 + theta * L * s * w <> 0 };
# The bound's roundings: the sums are of terms at least 0.
(Y - (X + EXP_VALUE_ERROR)) / (X + EXP_VALUE_ERROR) -> ((Y - (Xc + EXP_VALUE_ERROR))
    / (Xc + EXP_VALUE_ERROR)) * (1 + (Xc - X) / (X + EXP_VALUE_ERROR))
    + (Xc - X) / (X + EXP_VALUE_ERROR) { Xc + EXP_VALUE_ERROR <> 0, X + EXP_VALUE_ERROR <> 0 };
(Xc - X) / (X + EXP_VALUE_ERROR) -> ((Xc - X) / X) / (1 + EXP_VALUE_ERROR / X) { X <> 0 };
(Xc - X) / X -> ((Xc - S) / S) * (1 + (S - X) / X) + (S - X) / X { S <> 0, X <> 0 };
(S - X) / X -> ((A1 - a * relative_error) / (a * relative_error))
    / (1 + F_code / (a * relative_error)) { a * relative_error <> 0 };
F_code / (a * relative_error) -> (1 - w) * (1 + d2) / (w * C1 * C2)
    { a <> 0, w <> 0, L <> 0, A_rounded <> 0, relative_error <> 0 };
