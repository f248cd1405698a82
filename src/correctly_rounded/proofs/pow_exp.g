# fast_exp's evaluation (pow.cpp): 2^k (hi + lo) from r = r.hi + r.lo and the table entry T.
#
# Mirrors fast_exp from the TwoSum of r on: the polynomial q at r.hi, the exact product T.hi r.hi,
# the small terms and the final sums. Assumes what pow_exp_reduction.g proves:
# - r = r.hi + r.lo with |r| <= FAST_EXP_R_BOUND, r.hi = RN(r) and r.lo = r - r.hi (TwoSum);
# - r = r_exact + e_b + red, r_exact = t - n log(2)/256, e_b the rounding of t.lo - nd
#   LN2_OVER_256_2 (left out of this script's error: pow's bound counts it), |red| <=
#   FAST_EXP_REDUCTION_ERROR.
# The table row T = EXP2_TABLE[j] stands for 2^(j/256) to within EXP2_TABLE_ERROR, relative; over
# the 256 rows T.hi lies in [1, 0x1.fe9d968p+0] with 26 bits and |T.lo| < 2^-26. The polynomial
# 1 + r + q(r) errs from exp(r) by FAST_EXP_APPROXIMATION_ERROR, relative, for |r| <=
# FAST_EXP_R_BOUND (pow_polynomials.sollya).
#
# The exact quantities: T_exact = 2^(j/256), exp_rh = exp(r.hi), exp_rest = exp(r.lo - red), so
# that M = T_exact exp_rh exp_rest = T_exact exp(r_exact + e_b) = 2^-k exp(t + e_b). exp_rest is
# written in Lagrange's form 1 + x + x^2/2 xi for x = x_rest, xi = exp(c) for some c between 0
# and x; the goal |x| <= 2^-60 puts xi in [0, 1.0001].

@rnd = float<ieee_64, ne>;

EXP_C3 = 0x1.5555555555555p-3;
EXP_C4 = 0x1.5555555555555p-5;
EXP_C5 = 0x1.1111111111111p-7;
EXP_C6 = 0x1.6c16c16c16c17p-10;

table_hi = rnd(table_hi_);
table_lo = rnd(table_lo_);
rh = rnd(R);          # r.hi
r_lo = R - rh;        # r.lo, exact (TwoSum)

rh2 rnd= rh * rh;
q rnd= rh2 * ((0.5 + rh * EXP_C3) + rh2 * ((EXP_C4 + rh * EXP_C5) + rh2 * EXP_C6));
# two_product_short(rh, table.hi): exact, table.hi having 26 bits.
tw_hi rnd= rh * table_hi;
tw_lo = rh * table_hi - tw_hi;
# fast_two_sum(table.hi, tw.hi): exact, |tw.hi| < table.hi (a goal below).
s_hi rnd= table_hi + tw_hi;
s_lo = (table_hi + tw_hi) - s_hi;
small rnd= table_hi * ((r_lo + r_lo * rh) + q) + table_lo * ((1.0 + rh) + q);
w rnd= s_lo + tw_lo;
u rnd= w + small;
# The result, left loose: hi = s.hi and lo = u.
v = s_hi + u;

# The same evaluation without its roundings; the same as a product shaped like M; and M.
Mq = rh * rh * ((0.5 + rh * EXP_C3) + rh * rh * ((EXP_C4 + rh * EXP_C5) + rh * rh * EXP_C6));
Msmall = table_hi * ((r_lo + r_lo * rh) + Mq) + table_lo * ((1 + rh) + Mq);
Mv = table_hi + table_hi * rh + Msmall;
Mp = 1 + rh + Mq;                       # the polynomial at r.hi
x_rest = r_lo - red;
Mv_product = ((table_hi + table_lo) * Mp) * (1 + x_rest);
exp_rest = 1 + x_rest + x_rest * x_rest / 2 * xi;
M = (T_exact * exp_rh) * exp_rest;

{ |R| <= 0x1.37p-9                              # >= FAST_EXP_R_BOUND
  /\ |red| <= 0x1.ep-79                         # >= FAST_EXP_REDUCTION_ERROR
  /\ table_hi in [1, 0x1.fe9d968p+0]
  /\ |table_lo| <= 0x1p-26
  /\ |(table_hi + table_lo) -/ T_exact| <= 0x1.d7p-81   # >= EXP2_TABLE_ERROR
  /\ |Mp -/ exp_rh| <= 0x1.c8p-74                # >= FAST_EXP_APPROXIMATION_ERROR
  /\ xi in [0, 1.0001]
  ->
  |x_rest| <= 0x1p-60
  /\ |rh| <= 0x1.37p-9
  /\ table_hi - |tw_hi| >= 0
  # hi + lo within [0.5, 4), and hi, as round_scaled_loose needs.
  /\ v in [0.995, 1.9995]
  /\ s_hi in [0.995, 1.9995]
  # For x outside [0.75, 1.5), where r is smaller, q and the small terms are, and so are their
  # roundings.
  /\ (|R| <= 0x1.66p-10                           # >= FAST_EXP_R_BOUND_FAR_FROM_ONE
      -> |v -/ M| <= 0x1.e4p-71)           # -> FAST_EXP_ERROR_FAR_FROM_ONE: FAST_EXP_ERROR for x outside [0.75, 1.5), where |r| <= FAST_EXP_R_BOUND_FAR_FROM_ONE
  /\ |v -/ M| <= 0x1.68p-69             # -> FAST_EXP_ERROR: the relative error of fast_exp's hi + lo against 2^-k exp(t + e_b), e_b the rounding of t.lo - nd LN2_OVER_256_2 (see FAST_EXP_ERROR_PER_T_LO): the reduction, the cut series, q's evaluation, the small terms' roundings and the table
  /\ |v -/ table_hi| <= 0x1.38p-9       # -> FAST_EXP_VALUE_OVER_TABLE_BOUND: (1 - this) T.hi <= hi + lo <= (1 + this) T.hi for fast_exp's result and its table entry's high part
  /\ |u / s_hi| <= 0x1.9p-19                      # -> FAST_EXP_LO_BOUND: |lo| <= this hi for fast_exp's result, left loose
}

# The roundings: s.hi + s.lo + tw.lo = T.hi + T.hi r.hi exactly.
v - Mv -> (u - (w + small)) + (w - (s_lo + tw_lo)) + (small - Msmall);
# T.hi + T.hi rh + T.hi (r.lo (1 + rh) + q) + T.lo (1 + rh + q) against (T.hi + T.lo) p(rh)
# (1 + r.lo - red): what is dropped is T.hi r.lo q, T.lo r.lo p(rh), and the reduction's error.
Mv - Mv_product -> (table_hi + table_lo) * Mp * red - table_hi * r_lo * Mq - table_lo * r_lo * Mp;
(v - Mv_product) / Mv_product -> ((v - Mv) + (Mv - Mv_product)) / Mv_product { Mv_product <> 0 };
((1 + x_rest) - exp_rest) / exp_rest -> -(x_rest * x_rest / 2 * xi) / exp_rest { exp_rest <> 0 };
(v - table_hi) / table_hi -> (v - Mv_product) / table_hi
                             + ((1 + table_lo / table_hi) * Mp * (1 + x_rest) - 1) { table_hi <> 0 };
(v - Mv_product) / table_hi -> ((v - Mv) + (Mv - Mv_product)) / table_hi { table_hi <> 0 };
# The roundings' bounds follow the magnitude of T.hi.
$ table_hi in 32;
