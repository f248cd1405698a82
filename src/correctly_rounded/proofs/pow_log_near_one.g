#@-Eprecision=200
# t = y log x by decompose, fast_log and pow_exponent (pow.cpp) for x in [0.75, 1.5), e = 0.
#
# Mirrors fast_log operation by operation from z = m r - 1 on (the tail's Estrin scheme, the
# three Fast2Sums, the low part's six sums) and pow_exponent's t = (RN(y hi), p.lo + RN(y lo)),
# Dekker's product p exact. fast_exp's rounding of t.lo - nd LN2_OVER_256_2 is left out: it is
# counted apart as a share of |t.lo|, which the goals on t_lo bound. The operands:
# - m, r: decompose's m in [0.75, 1.5) and its row's r, 24 bits, in [2/3, 4/3]; |m r - 1| <=
#   LOG_TABLE_Z_BOUND over every row (pow_tables.hpp). For e = 0 the row is any of the 257.
# - minus_log_hi + minus_log_lo within LOG_TABLE_ERROR of MLOGR = -log r, relative (row 128:
#   r = 1 and both 0). Over the table minus_log_hi lies in [-0.28769, 0.40547] and is 0 or at
#   least 2^-9 in magnitude, a multiple of 2^-61; minus_log_lo is a multiple of 2^-119 (its
#   smallest nonzero value, row 130's, is 2^-66.1).
# - y: any double with 2^-65 <= |y| < 2^63 (pow_is_ordinary); t's error is relative, so the
#   bounds hold however large |t| is, whether or not fast_exp is called.
# - The series: log1p(z) = z - z^2/2 + z^3 MP(z) + z^3 delta, MP(z) = LOG1P_C3 + LOG1P_C4 z + ...
#   + LOG1P_C8 z^5 and |delta| <= FAST_LOG1P_PER_Z3_ERROR for |z| <= 2^-9 (pow_polynomials.sollya).
# - Facts of the rows that tie the row's pieces to Mlog = log x = MLOGR + log1p(z), checked
#   against every row's interval at 300 bits (each row's m on one side of 1 but row 128's, so
#   |z| <= max |z| at the interval's ends and |log m| >= min |log m| there):
#   |Mlog| >= 2^-54 (in row 128 |log1p(z)| >= |z|/(1 + |z|), z = m - 1 a nonzero multiple of
#   2^-53 since x != 1; elsewhere |log m| >= -log(1 - 2^-10) > 2^-10, row 127's end) and
#   |Mlog| <= log 1.5 < 0.41; |z| <= 1.00148 |Mlog| (row 128: z/log1p(z) <= 1/(1 - 2^-10);
#   the worst row is 127); |zl| <= 2^-43 |Mlog| (zl = 0 in row 128, |zl| <= ulp(mr)/2 <= 2^-53
#   and |Mlog| > 2^-10 elsewhere); |MLOGR| <= 2.00098 |Mlog| (row 127); |minus_log_lo| <=
#   2^-53.15 |minus_log_hi| over the table, so below 2^-52 |Mlog|.
#
# The bound has the form the code uses, (A + B z2) |y log x|, z2 = RN(zh^2) the zz.hi that
# fast_log returns: TERR = W z2 + (TERR - W z2) with |W| <= B and |TERR - W z2| <= A. W gathers
# the errors that are z^2 |z| and more: the tail's evaluation, the series' cut at zh, the zl
# share of the Taylor expansion of z^3 MP(z) about zh (the pure terms, divided by zh^2 + C1,
# C1 = 2^-150 only keeping the quotient defined at zh = 0), and the three roundings on sums that
# hold the tail, lo = RN(low_6 + tail), RN(y lo) and RN(p.lo + y lo), divided by zh^2 + C0: of
# these, the share of zh^2 + C0 that C0 = 2^-36 stands for joins A, which bounds it by C0 B, and
# their share of low_6 joins W, divided by C0 at most. A gathers the rest: the table, zz.lo's
# roundings, z.lo^2, the low part's roundings, z.lo^2 and beyond in the Taylor expansion, the
# cut's share z^3 - zh^3. Every term of W holds a factor zh, so |W hi| is also bounded, by about
# 2^-9 B: away from row 128, where |hi| > 2^-9, the error's z2 share is the smaller as B' z2/|hi|
# (POW_T_ERROR_PER_Z2_OVER_LOG). t.lo/(y log x) is split alike: V z2 + (t.lo/MT - V z2), V the
# tail's share.
#
# The pieces' ratios to Mlog go through the facts above: zh/Mlog = z/Mlog - zl/Mlog, and each
# rounding RN(u) - u against Mlog (or N) as a relative error of u, with u/Mlog bounded in turn.
# Every operand is a multiple of 2^-353 at least (zh of 2^-53, zl of 2^-77, the table's as
# above, y of 2^-117), so no rounding loses more than 2^-53 of its value and Dekker's product is
# exact.

@rnd = float<ieee_64, ne>;

LOG1P_C3 = 0x1.5555555555555p-2;
LOG1P_C4 = -0x1p-2;
LOG1P_C5 = 0x1.999999999999ap-3;
LOG1P_C6 = -0x1.5555555555555p-3;
LOG1P_C7 = 0x1.2492492492492p-3;
LOG1P_C8 = -0x1p-3;

m = rnd(m_);
r = float<24, -1074, ne>(r_);
minus_log_hi = rnd(minus_log_hi_);
minus_log_lo = rnd(minus_log_lo_);
y = rnd(y_);

# m r exactly as mr + mr_lo (the split of m and both partial products exact, m_hi r - mr exact
# by Sterbenz's lemma); z = zh + z_lo with zh = mr - 1 exact (Sterbenz: mr within 2^-9 of 1).
mr = rnd(m * r);
z_lo = m * r - mr;                               # mr_lo
zh = mr - 1;
z = zh + z_lo;

# zz = two_square(zh), exact; zz.lo += 2 zh z.lo (2 zh exact).
zh2 = rnd(zh * zh);                              # zz.hi, the z2 that fast_log returns
zz_lo = rnd((zh * zh - zh2) + rnd(2 * zh * z_lo));

# The tail at zh by Estrin's scheme, and z.lo's share z.lo (zh2 - zh3).
zh3 = rnd(zh * zh2);
q rnd= ((LOG1P_C3 + zh * LOG1P_C4) + zh2 * (LOG1P_C5 + zh * LOG1P_C6))
       + (zh2 * zh2) * (LOG1P_C7 + zh * LOG1P_C8);
tail_main = rnd(zh3 * q);
d = rnd(zh2 - zh3);
tail_zl = rnd(z_lo * d);
tail = rnd(tail_main + tail_zl);

# e = 0: e LN2_HI and e LN2_LO are 0, s1 = fast_two_sum(0, minus_log_hi) is (minus_log_hi, 0),
# and the low part's first sum s1.lo + s2.lo and its sum minus_log_lo + e LN2_LO are exact.
s1_hi = minus_log_hi;
s1_lo = 0;
# Fast2Sums, exact: the larger term first (row 128: s1.hi = 0; elsewhere |minus_log_hi| >= 2^-9
# >= |zh|, and |s2.hi| > 2^-10.01 > zh2/2).
s2_hi = rnd(s1_hi + zh);
s2_lo = (s1_hi + zh) - s2_hi;
s3_hi = rnd(s2_hi - 0.5 * zh2);
s3_lo = (s2_hi - 0.5 * zh2) - s3_hi;
# low = (((s1.lo + s2.lo) + (s3.lo + z.lo)) + ((minus_log_lo + e LN2_LO) - 0.5 zz.lo)) + tail.
low_1 = s2_lo;
low_2 = rnd(s3_lo + z_lo);
low_3 = rnd(low_1 + low_2);
low_4 = minus_log_lo;
low_5 = rnd(low_4 - 0.5 * zz_lo);
low_6 = rnd(low_3 + low_5);
low = rnd(low_6 + tail);

# pow_exponent: p = two_product(y, s3.hi), exact; t = (p.hi, p.lo + RN(y low)).
p_hi = rnd(y * s3_hi);
p_lo = y * s3_hi - p_hi;
y_lo = rnd(y * low);
t_lo = rnd(p_lo + y_lo);
t = p_hi + t_lo;

# The exact values. Mlog stands for log x = MLOGR + log1p(z) (a hypothesis below, so that the
# rewriting rules need not expand the series wherever Mlog appears).
Mtab = minus_log_hi + minus_log_lo;
MP = LOG1P_C3 + z * (LOG1P_C4 + z * (LOG1P_C5 + z * (LOG1P_C6 + z * (LOG1P_C7 + z * LOG1P_C8))));
M_log1p = z - 0.5 * (z * z) + (z * z * z) * MP + (z * z * z) * delta;
M_log = MLOGR + M_log1p;
MT = y * Mlog;

# The evaluation at zh without its roundings: the tail, its two parts, the low part's sums.
MQ = ((LOG1P_C3 + zh * LOG1P_C4) + (zh * zh) * (LOG1P_C5 + zh * LOG1P_C6))
     + ((zh * zh) * (zh * zh)) * (LOG1P_C7 + zh * LOG1P_C8);
TM = (zh * (zh * zh)) * MQ;
TZ = z_lo * ((zh * zh) - zh * (zh * zh));
MTAIL = TM + TZ;
DD = zh * zh - zh * (zh * zh);
LOW6 = (s2_lo + (s3_lo + z_lo)) + (minus_log_lo - 0.5 * zz_lo);
ZZ = (zh * zh - zh2) + rnd(2 * zh * z_lo);
EZZ = zz_lo - ZZ;
ECROSS = rnd(2 * zh * z_lo) - 2 * zh * z_lo;

# MTAIL - z^3 MP(z), the Taylor expansion about zh in powers of z.lo: its first order P_zl1
# (3 LOG1P_C3 - 1 = -2^-54, 4 LOG1P_C4 + 1 = 0) and the rest P_zl2 = -z.lo^2 R.
P_zl1 = -z_lo * (((3 * LOG1P_C3 - 1) * (zh * zh) + (4 * LOG1P_C4 + 1) * (zh * zh * zh))
    + (zh * zh * zh * zh) * (5 * LOG1P_C5 + zh * (6 * LOG1P_C6 + zh * (7 * LOG1P_C7
        + zh * 8 * LOG1P_C8))));
R = LOG1P_C3 * (3 * zh + z_lo)
    + LOG1P_C4 * (6 * zh * zh + 4 * zh * z_lo + z_lo * z_lo)
    + LOG1P_C5 * (10 * zh * zh * zh + 10 * zh * zh * z_lo + 5 * zh * z_lo * z_lo
        + z_lo * z_lo * z_lo)
    + LOG1P_C6 * (15 * zh * zh * zh * zh + 20 * zh * zh * zh * z_lo + 15 * zh * zh * z_lo * z_lo
        + 6 * zh * z_lo * z_lo * z_lo + z_lo * z_lo * z_lo * z_lo)
    + LOG1P_C7 * (21 * zh * zh * zh * zh * zh + 35 * zh * zh * zh * zh * z_lo
        + 35 * zh * zh * zh * z_lo * z_lo
        + 21 * zh * zh * z_lo * z_lo * z_lo + 7 * zh * z_lo * z_lo * z_lo * z_lo
        + z_lo * z_lo * z_lo * z_lo * z_lo)
    + LOG1P_C8 * (28 * zh * zh * zh * zh * zh * zh + 56 * zh * zh * zh * zh * zh * z_lo
        + 70 * zh * zh * zh * zh * z_lo * z_lo + 56 * zh * zh * zh * z_lo * z_lo * z_lo
        + 28 * zh * zh * z_lo * z_lo * z_lo * z_lo + 8 * zh * z_lo * z_lo * z_lo * z_lo * z_lo
        + z_lo * z_lo * z_lo * z_lo * z_lo * z_lo);
P_zl2 = -z_lo * z_lo * R;

# The split. C0 and C1 only weigh the terms between W and A.
C0 = 0x1p-36;
C1 = 0x1p-150;
N = Mlog * (zh * zh + C0);
N1 = Mlog * (zh * zh + C1);
MT0 = MT * (zh * zh + C0);
W_pure = (tail - MTAIL) / N1 + P_zl1 / N1 - (zh * (zh * zh)) * delta / N1;
W_sums = (low - (low_6 + tail)) / N + ((t_lo - (p_lo + y_lo)) / MT0 + (y_lo - y * low) / MT0);
W = W_pure + W_sums;
A_part = (Mtab - MLOGR) / Mlog - 0.5 * (EZZ / Mlog) - 0.5 * (ECROSS / Mlog)
    + 0.5 * (z_lo * z_lo / Mlog)
  + P_zl2 / Mlog - z_lo * (3 * zh * zh + 3 * zh * z_lo + z_lo * z_lo) * delta / Mlog
  + (low_6 - LOW6) / Mlog;
TERR = (t - MT) / MT;
# t.lo against y log x in the same form: V z2 + (t.lo/MT - V z2).
V = tail / N1;
# W s3.hi, the same pieces against 1/s3.hi: the terms that grow like z^2 |z| hold a factor zh,
# so that W s3.hi is below 2^-9 B where log x is far from zh.
N1h = (Mlog / s3_hi) * (zh * zh + C1);
Nh = (Mlog / s3_hi) * (zh * zh + C0);
MT0h = MT0 / s3_hi;
W9 = (tail - MTAIL) / N1h + P_zl1 / N1h - (zh * (zh * zh)) * delta / N1h
  + (low - (low_6 + tail)) / Nh + ((t_lo - (p_lo + y_lo)) / MT0h + (y_lo - y * low) / MT0h);

{ m in [0.75, 1.5]
  /\ r in [0x1.555554p-1, 0x1.555556p+0]
  /\ |m * r - 1| <= 0x1p-9                       # >= LOG_TABLE_Z_BOUND
  /\ minus_log_hi in [-0x1.26ap-2, 0x1.9f4p-2]
  /\ @FIX(minus_log_hi, -61)
  /\ @FIX(minus_log_lo, -119)
  /\ |Mtab -/ MLOGR| <= 0x1.e04p-108             # >= LOG_TABLE_ERROR
  /\ |delta| <= 0x1.c8p-56                       # >= FAST_LOG1P_PER_Z3_ERROR
  /\ Mlog - M_log in [0, 0]
  /\ |Mlog| in [0x1p-54, 0.41]
  /\ |z / Mlog| <= 0x1.0061p0
  /\ |z_lo / Mlog| <= 0x1p-43
  /\ |MLOGR / Mlog| <= 0x1.0020p1
  /\ |minus_log_lo / Mlog| <= 0x1p-52
  /\ |y| in [0x1p-65, 0x1p63]
  ->
  |W| <= 0x1.bp-52                               # -> POW_T_ERROR_PER_Z2: t = t.hi + t.lo against y log x for x in [0.75, 1.5), relative: below (POW_T_ERROR_NEAR_ONE + this z2) |y log x|, z2 = RN(zh^2) from fast_log
  /\ |TERR - zh2 * W| <= 0x1.1p-89               # -> POW_T_ERROR_NEAR_ONE: the part of t's relative error for x in [0.75, 1.5) that does not grow with z2 (see POW_T_ERROR_PER_Z2)
  /\ |t_lo / p_hi| <= 0x1.6p-20                  # -> POW_T_LO_BOUND: |t.lo| <= this |t.hi| for x in [0.75, 1.5), the larger bound of pow_exponent's loose pair (POW_T_LO_BOUND_FAR_FROM_ONE for other x)
  /\ |W * Mlog| <= 0x1.bp-61                     # -> POW_T_ERROR_PER_Y_Z2: the same W is below this/|log x|: t's error for x in [0.75, 1.5) is also below POW_T_ERROR_NEAR_ONE |y log x| + this z2 |y|, the smaller bound where |log x| > 2^-9
  /\ |V| <= 0x1.58p-2                            # -> POW_T_LO_OVER_T_PER_Z2_BOUND: |t.lo| <= (POW_T_LO_OVER_T_NEAR_ONE_BOUND + this z2) |y log x| for x in [0.75, 1.5)
  /\ |t_lo / MT - zh2 * V| <= 0x1.1p-43          # -> POW_T_LO_OVER_T_NEAR_ONE_BOUND: the part of |t.lo|/|y log x| for x in [0.75, 1.5) that does not grow with z2 (see POW_T_LO_OVER_T_PER_Z2_BOUND)
  /\ |V * Mlog| <= 0x1.58p-11                    # -> POW_T_LO_PER_Y_Z2_BOUND: the same V is below this/|log x|: |t.lo| <= POW_T_LO_OVER_T_NEAR_ONE_BOUND |y log x| + this z2 |y| for x in [0.75, 1.5), the smaller where |log x| > 2^-9
}

# TERR and t.lo/MT split into the pieces named above; Mlog - M_log = 0 carries the series.
TERR - zh2 * W -> A_part + W_pure * ((zh * zh - zh2) + C1) + W_sums * ((zh * zh - zh2) + C0)
  - (Mlog - M_log) / Mlog;
TERR -> (s3_hi + low - Mlog) / Mlog + (t_lo - (p_lo + y_lo)) / MT + (y_lo - y * low) / MT;
(s3_hi + low - Mlog) / Mlog -> A_part + W_pure * (zh * zh + C1)
  + ((low - (low_6 + tail)) / N) * (zh * zh + C0) - (Mlog - M_log) / Mlog;
t_lo / MT - zh2 * V -> (t_lo - (p_lo + y_lo)) / MT - (p_hi - y * s3_hi) / MT + (y_lo - y * low) / MT
  + (low - (low_6 + tail)) / Mlog + low_6 / Mlog + V * ((zh * zh - zh2) + C1);

# Ratios to Mlog.
zh / Mlog -> z / Mlog - z_lo / Mlog;
Mtab / Mlog -> (Mtab - MLOGR) / Mlog + MLOGR / Mlog;
minus_log_hi / Mlog -> Mtab / Mlog - minus_log_lo / Mlog;
P_zl2 / Mlog -> -(z_lo / Mlog) * z_lo * R;
z_lo * z_lo / Mlog -> (z_lo / Mlog) * z_lo;
z_lo * (3 * zh * zh + 3 * zh * z_lo + z_lo * z_lo) * delta / Mlog
  -> (z_lo / Mlog) * (3 * zh * zh + 3 * zh * z_lo + z_lo * z_lo) * delta;
(2 * zh * z_lo) / Mlog -> 2 * zh * (z_lo / Mlog);
ZZ / Mlog -> -((zh2 - zh * zh) / Mlog) + ECROSS / Mlog + 2 * zh * (z_lo / Mlog);
(zh * zh) / Mlog -> zh * (zh / Mlog);
zh2 / Mlog -> (zh2 - zh * zh) / Mlog + zh * (zh / Mlog);
zz_lo / Mlog -> EZZ / Mlog + ZZ / Mlog;

# The low part against Mlog.
s2_lo / Mlog -> -((s2_hi - (s1_hi + zh)) / Mlog);
(s1_hi + zh) / Mlog -> minus_log_hi / Mlog + zh / Mlog;
s3_lo / Mlog -> -((s3_hi - (s2_hi - 0.5 * zh2)) / Mlog);
(s2_hi - 0.5 * zh2) / Mlog -> (s2_hi - (s1_hi + zh)) / Mlog + (s1_hi + zh) / Mlog
    - 0.5 * (zh2 / Mlog);
(low_6 - LOW6) / Mlog -> (low_6 - (low_3 + low_5)) / Mlog + (low_3 - (low_1 + low_2)) / Mlog
  + (low_2 - (s3_lo + z_lo)) / Mlog + (low_5 - (low_4 - 0.5 * zz_lo)) / Mlog;
(low_3 + low_5) / Mlog -> low_3 / Mlog + low_5 / Mlog;
low_3 / Mlog -> (low_3 - (low_1 + low_2)) / Mlog + low_1 / Mlog + low_2 / Mlog;
(low_1 + low_2) / Mlog -> low_1 / Mlog + low_2 / Mlog;
low_2 / Mlog -> (low_2 - (s3_lo + z_lo)) / Mlog + s3_lo / Mlog + z_lo / Mlog;
(s3_lo + z_lo) / Mlog -> s3_lo / Mlog + z_lo / Mlog;
low_5 / Mlog -> (low_5 - (low_4 - 0.5 * zz_lo)) / Mlog + low_4 / Mlog - 0.5 * (zz_lo / Mlog);
(low_4 - 0.5 * zz_lo) / Mlog -> low_4 / Mlog - 0.5 * (zz_lo / Mlog);
low_6 / Mlog -> (low_6 - (low_3 + low_5)) / Mlog + low_3 / Mlog + low_5 / Mlog;
low / Mlog -> (low - (low_6 + tail)) / Mlog + low_6 / Mlog + V * (zh * zh + C1);
(low_6 + tail) / Mlog -> low_6 / Mlog + V * (zh * zh + C1);
s3_hi / Mlog -> 1 + (s3_hi + low - Mlog) / Mlog - low / Mlog;
s3_hi -> (s3_hi / Mlog) * Mlog;

# The tail against N and N1.
(zh * zh) / (zh * zh + C0) -> 1 - C0 / (zh * zh + C0);
(zh * zh) / (zh * zh + C1) -> 1 - C1 / (zh * zh + C1);
(tail - MTAIL) / N1 -> (tail - (tail_main + tail_zl)) / N1 + (tail_main - TM) / N1 + (tail_zl
    - TZ) / N1;
(tail_main + tail_zl) / N1 -> (tail_main - TM) / N1 + TM / N1 + (tail_zl - TZ) / N1 + TZ / N1;
TM / N1 -> (zh / Mlog) * MQ * ((zh * zh) / (zh * zh + C1));
TZ / N1 -> (z_lo / Mlog) * ((zh * zh) / (zh * zh + C1)) * (1 - zh);
(tail_zl - TZ) / N1 -> (tail_zl - z_lo * d) / N1 + (z_lo / Mlog) * ((d - DD) / (zh * zh + C1));
(z_lo * d) / N1 -> (z_lo / Mlog) * (d / (zh * zh + C1));
d / (zh * zh + C1) -> (d - (zh2 - zh3)) / (zh * zh + C1) + (zh2 - zh3) / (zh * zh + C1);
(zh2 - zh3) / (zh * zh + C1) -> (zh2 / (zh * zh + C1)) * (1 - zh) - (zh3 - zh * zh2) / (zh * zh
    + C1);
zh2 / (zh * zh + C1) -> (zh2 - zh * zh) / (zh * zh + C1) + (zh * zh) / (zh * zh + C1);
(zh * zh2) / (zh * zh + C1) -> zh * (zh2 / (zh * zh + C1));
(d - DD) / (zh * zh + C1) -> (d - (zh2 - zh3)) / (zh * zh + C1) + (zh2 - zh * zh) / (zh * zh + C1)
  - (zh3 - zh * zh2) / (zh * zh + C1) - zh * ((zh2 - zh * zh) / (zh * zh + C1));
P_zl1 / N1 -> -(z_lo / Mlog) * (((3 * LOG1P_C3 - 1) + (4 * LOG1P_C4 + 1) * zh)
  + (zh * zh) * (5 * LOG1P_C5 + zh * (6 * LOG1P_C6 + zh * (7 * LOG1P_C7 + zh * 8 * LOG1P_C8))))
  * ((zh * zh) / (zh * zh + C1));
(zh * (zh * zh)) * delta / N1 -> (zh / Mlog) * delta * ((zh * zh) / (zh * zh + C1));
tail / N1 -> (tail - MTAIL) / N1 + TM / N1 + TZ / N1;
(low_6 + tail) / N -> (low_6 / Mlog) / (zh * zh + C0) + V * ((zh * zh + C1) / (zh * zh + C0));
(zh * zh + C1) / (zh * zh + C0) -> 1 - (C0 - C1) / (zh * zh + C0);

# pow_exponent's roundings against MT0 and MT.
(y * low) / MT0 -> low / N;
low / N -> (low - (low_6 + tail)) / N + (low_6 + tail) / N;
(p_lo + y_lo) / MT0 -> -((p_hi - y * s3_hi) / MT0) + (y_lo - y * low) / MT0 + low / N;
(y * s3_hi) / MT0 -> (s3_hi / Mlog) / (zh * zh + C0);
(y * low) / MT -> low / Mlog;
(p_lo + y_lo) / MT -> -((p_hi - y * s3_hi) / MT) + (y_lo - y * low) / MT + low / Mlog;
(y * s3_hi) / MT -> s3_hi / Mlog;

# The pair's ratio.
t_lo / p_hi -> (t_lo / (y * s3_hi)) / (p_hi / (y * s3_hi));
p_hi / (y * s3_hi) -> 1 + (p_hi - y * s3_hi) / (y * s3_hi);
t_lo / (y * s3_hi) -> (t_lo - (p_lo + y_lo)) / (y * s3_hi) - (p_hi - y * s3_hi) / (y * s3_hi)
  + (y_lo - y * low) / (y * s3_hi) + low / s3_hi;
(p_lo + y_lo) / (y * s3_hi) -> -((p_hi - y * s3_hi) / (y * s3_hi)) + (y_lo
    - y * low) / (y * s3_hi) + low / s3_hi;
(y * low) / (y * s3_hi) -> low / s3_hi;
low / s3_hi -> (low / Mlog) / (s3_hi / Mlog);

# W log x through W s3.hi: the pieces of W against N1h, Nh and MT0h, as above.
W * Mlog -> (W * s3_hi) * (Mlog / s3_hi) { s3_hi <> 0 };
V * Mlog -> (V * s3_hi) * (Mlog / s3_hi) { s3_hi <> 0 };
Mlog / s3_hi -> 1 / (s3_hi / Mlog) { s3_hi <> 0, Mlog <> 0 };
W * s3_hi -> W9;
V * s3_hi -> tail / N1h;
(tail - MTAIL) / N1h -> (tail - (tail_main + tail_zl)) / N1h + (tail_main - TM) / N1h + (tail_zl
    - TZ) / N1h;
(tail_main + tail_zl) / N1h -> (tail_main - TM) / N1h + TM / N1h + (tail_zl - TZ) / N1h + TZ / N1h;
TM / N1h -> zh * (s3_hi / Mlog) * MQ * ((zh * zh) / (zh * zh + C1));
TZ / N1h -> (z_lo * (s3_hi / Mlog)) * ((zh * zh) / (zh * zh + C1)) * (1 - zh);
(tail_zl - TZ) / N1h -> (tail_zl - z_lo * d) / N1h + (z_lo * (s3_hi / Mlog)) * ((d
    - DD) / (zh * zh + C1));
(z_lo * d) / N1h -> (z_lo * (s3_hi / Mlog)) * (d / (zh * zh + C1));
P_zl1 / N1h -> -(z_lo * (s3_hi / Mlog)) * (((3 * LOG1P_C3 - 1) + (4 * LOG1P_C4 + 1) * zh)
  + (zh * zh) * (5 * LOG1P_C5 + zh * (6 * LOG1P_C6 + zh * (7 * LOG1P_C7 + zh * 8 * LOG1P_C8))))
  * ((zh * zh) / (zh * zh + C1));
(zh * (zh * zh)) * delta / N1h -> zh * (s3_hi / Mlog) * delta * ((zh * zh) / (zh * zh + C1));
tail / N1h -> (tail - MTAIL) / N1h + TM / N1h + TZ / N1h;
(low_6 + tail) / Nh -> (low_6 / (zh * zh + C0)) * (s3_hi / Mlog) + (tail / N1h) * ((zh * zh
    + C1) / (zh * zh + C0));
(y * low) / MT0h -> low / Nh;
low / Nh -> (low - (low_6 + tail)) / Nh + (low_6 + tail) / Nh;
(p_lo + y_lo) / MT0h -> -((p_hi - y * s3_hi) / MT0h) + (y_lo - y * low) / MT0h + low / Nh;
(y * s3_hi) / MT0h -> (s3_hi / Mlog) * (s3_hi / (zh * zh + C0));
