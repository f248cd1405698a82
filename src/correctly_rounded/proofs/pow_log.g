#@-Eprecision=200
# t = y log x by decompose, fast_log and pow_exponent (pow.cpp) for x outside [0.75, 1.5), e != 0.
#
# Mirrors fast_log operation by operation from z = m r - 1 on (the tail's Estrin scheme, e log 2
# as e LN2_HI + RN(e LN2_LO), the three Fast2Sums, the low part's six sums) and pow_exponent's
# t = (RN(y hi), p.lo + RN(y lo)), Dekker's product p exact. fast_exp's rounding of t.lo - nd
# LN2_OVER_256_2 is left out: it is counted apart as a share of |t.lo|, which the goals on t_lo
# bound. The operands:
# - m, r: decompose's m in [0.75, 1.5) and its row's r, 24 bits, in [2/3, 4/3]; |m r - 1| <=
#   LOG_TABLE_Z_BOUND over every row (pow_tables.hpp).
# - e: decompose's exponent, an integer with 1 <= |e| <= 1075 (x = 2^-1074 gives e = -1074).
# - minus_log_hi + minus_log_lo within LOG_TABLE_ERROR of MLOGR = -log r, relative; over the table
#   minus_log_hi lies in [-0.28769, 0.40547] and |minus_log_lo| <= 2^-54. LN2_HI + LN2_LO within
#   LN2_ERROR of log 2.
# - y: any double with 2^-65 <= |y| < 2^63 (pow_is_ordinary); t's error is relative, so the
#   bounds hold however large |t| is, whether or not fast_exp is called.
# - The series: log1p(z) = z - z^2/2 + z^3 MP(z) + z^3 delta, MP(z) = LOG1P_C3 + LOG1P_C4 z + ...
#   + LOG1P_C8 z^5 and |delta| <= FAST_LOG1P_PER_Z3_ERROR for |z| <= 2^-9 (pow_polynomials.sollya).
# - log x = e log 2 + log m, log m = MLOGR + log1p(z) in [log 0.75, log 1.5): |log x| >= log 2 -
#   log 1.5 = log(4/3) for e <= -1 and >= log 2 + log 0.75 = log 1.5 for e >= 1, and |log x| <=
#   1074 log 2 < 745.2. Over every row, |z|^3 <= 1.44678 2^-27 |log x|, checked against every
#   row's interval at 300 bits for e = +-1 (larger |e| only add to |log x|): |z| at most its
#   largest at the interval's ends, |log x| at least its smallest. The worst is row 128 next to
#   e = -1 or 1, |z| up to 2^-9 and |log x| >= log 2 - log(1 + 2^-9); near m = 1.5, e = -1,
#   |log x| is smallest but |z| <= 2^-9 r = 2^-9.58 there.
#
# The errors that grow like z^3 (the tail's evaluation and the series' cut, and the roundings
# of the three sums that hold the tail, lo = RN(low_6 + tail), RN(y lo) and RN(p.lo + y lo)) are
# taken as ratios to log x through the last fact; the others (the table, e LN2_LO's rounding and
# e times log 2's miss, the low part's roundings, zz.lo's, z.lo's share of the Taylor expansion
# of z^3 MP(z) about zh) are bounded absolutely and divided by the least |log x|.

@rnd = float<ieee_64, ne>;
@rint = int<ne>;

LN2_HI = 0x1.62e42fefa38p-1;
LN2_LO = 0x1.ef35793c7673p-45;
LOG1P_C3 = 0x1.5555555555555p-2;
LOG1P_C4 = -0x1p-2;
LOG1P_C5 = 0x1.999999999999ap-3;
LOG1P_C6 = -0x1.5555555555555p-3;
LOG1P_C7 = 0x1.2492492492492p-3;
LOG1P_C8 = -0x1p-3;

m = rnd(m_);
r = float<24, -1074, ne>(r_);
e = rint(e_);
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
zh2 = rnd(zh * zh);                              # zz.hi
zz_lo = rnd((zh * zh - zh2) + rnd(2 * zh * z_lo));

# The tail at zh by Estrin's scheme, and z.lo's share z.lo (zh2 - zh3).
zh3 = rnd(zh * zh2);
q rnd= ((LOG1P_C3 + zh * LOG1P_C4) + zh2 * (LOG1P_C5 + zh * LOG1P_C6))
       + (zh2 * zh2) * (LOG1P_C7 + zh * LOG1P_C8);
tail_main = rnd(zh3 * q);
d = rnd(zh2 - zh3);
tail_zl = rnd(z_lo * d);
tail = rnd(tail_main + tail_zl);

# e LN2_HI is exact (42 + 11 bits); e LN2_LO rounds.
e_ln2_hi = e * LN2_HI;
e_ln2_lo = rnd(e * LN2_LO);
# Fast2Sums, exact: the larger term first (|e LN2_HI| > 0.69 > |minus_log_hi|, |s1.hi| > 0.28 >
# |zh|, |s2.hi| > 0.28 > zh2/2).
s1_hi = rnd(e_ln2_hi + minus_log_hi);
s1_lo = (e_ln2_hi + minus_log_hi) - s1_hi;
s2_hi = rnd(s1_hi + zh);
s2_lo = (s1_hi + zh) - s2_hi;
s3_hi = rnd(s2_hi - 0.5 * zh2);
s3_lo = (s2_hi - 0.5 * zh2) - s3_hi;
# low = (((s1.lo + s2.lo) + (s3.lo + z.lo)) + ((minus_log_lo + e LN2_LO) - 0.5 zz.lo)) + tail.
low_6 rnd= ((s1_lo + s2_lo) + (s3_lo + z_lo)) + ((minus_log_lo + e_ln2_lo) - 0.5 * zz_lo);
low = rnd(low_6 + tail);

# pow_exponent: p = two_product(y, s3.hi), exact; t = (p.hi, p.lo + RN(y low)).
p_hi = rnd(y * s3_hi);
p_lo = y * s3_hi - p_hi;
y_lo = rnd(y * low);
t_lo = rnd(p_lo + y_lo);
t = p_hi + t_lo;

# The exact values. Mlog stands for log x = e log 2 + MLOGR + log1p(z) (a hypothesis below, so
# that the rewriting rules need not expand the series wherever Mlog appears).
Mtab = minus_log_hi + minus_log_lo;
MLN2 = LN2_HI + LN2_LO + ln2_error;
MP = LOG1P_C3 + z * (LOG1P_C4 + z * (LOG1P_C5 + z * (LOG1P_C6 + z * (LOG1P_C7 + z * LOG1P_C8))));
M_log1p = z - 0.5 * (z * z) + (z * z * z) * MP + (z * z * z) * delta;
M_logm = MLOGR + M_log1p;
M_log = e * MLN2 + M_logm;
MT = y * Mlog;

# The evaluation at zh without its roundings: the tail, its two parts, the low part's sums.
MQ = ((LOG1P_C3 + zh * LOG1P_C4) + (zh * zh) * (LOG1P_C5 + zh * LOG1P_C6))
     + ((zh * zh) * (zh * zh)) * (LOG1P_C7 + zh * LOG1P_C8);
TM = (zh * (zh * zh)) * MQ;
TZ = z_lo * ((zh * zh) - zh * (zh * zh));
MTAIL = TM + TZ;
LOW6 = ((s1_lo + s2_lo) + (s3_lo + z_lo)) + ((minus_log_lo + e_ln2_lo) - 0.5 * zz_lo);
ZZ = (zh * zh - zh2) + rnd(2 * zh * z_lo);

# MTAIL - z^3 MP(z), the Taylor expansion about zh in powers of z.lo (3 LOG1P_C3 - 1 = -2^-54,
# 4 LOG1P_C4 + 1 = 0).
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
TAYLOR = -z_lo * (((3 * LOG1P_C3 - 1) * (zh * zh) + (4 * LOG1P_C4 + 1) * (zh * zh * zh))
    + (zh * zh * zh * zh) * (5 * LOG1P_C5 + zh * (6 * LOG1P_C6 + zh * (7 * LOG1P_C7
        + zh * 8 * LOG1P_C8)))
    + z_lo * R);

# The log's error in absolute terms but for the tail's share.
E_abs = (low_6 - LOW6) + (e_ln2_lo - e * LN2_LO) - e * ln2_error + (Mtab - MLOGR)
  - 0.5 * ((zz_lo - ZZ) + (rnd(2 * zh * z_lo) - 2 * zh * z_lo)) + 0.5 * (z_lo * z_lo)
  + (tail_zl - TZ) + TAYLOR;
TERR = (t - MT) / MT;

{ m in [0.75, 1.5]
  /\ r in [0x1.555554p-1, 0x1.555556p+0]
  /\ |m * r - 1| <= 0x1p-9                       # >= LOG_TABLE_Z_BOUND
  /\ |e| in [1, 1075]
  /\ minus_log_hi in [-0x1.26ap-2, 0x1.9f4p-2]
  /\ |minus_log_lo| <= 0x1p-54
  /\ @FIX(minus_log_hi, -61)
  /\ @FIX(minus_log_lo, -119)
  /\ |Mtab -/ MLOGR| <= 0x1.e04p-108             # >= LOG_TABLE_ERROR
  /\ |ln2_error| <= 0x1.f98p-103                 # >= LN2_ERROR
  /\ |delta| <= 0x1.c8p-56                       # >= FAST_LOG1P_PER_Z3_ERROR
  /\ Mlog - M_log in [0, 0]
  /\ |Mlog| in [0x1.26962p-2, 745.2]
  /\ |z * z * z / Mlog| <= 0x1.73p-27
  /\ |y| in [0x1p-65, 0x1p63]
  ->
  |TERR| <= 0x1.5p-78                            # -> POW_T_ERROR: t = t.hi + t.lo against y log x for x outside [0.75, 1.5), relative
  /\ |t_lo / p_hi| <= 0x1.1p-28                  # -> POW_T_LO_BOUND_FAR_FROM_ONE: |t.lo| <= this |t.hi| for x outside [0.75, 1.5) (POW_T_LO_BOUND for x in it)
  /\ |t_lo / MT| <= 0x1.1p-28                    # -> POW_T_LO_OVER_T_BOUND_FAR_FROM_ONE: |t.lo| <= this |y log x| for x outside [0.75, 1.5)
}

# TERR split into the log's error and pow_exponent's roundings, the log's error into the tail's
# share and the rest; Mlog - M_log = 0 carries the series.
TERR -> (s3_hi + low - Mlog) / Mlog + (t_lo - (p_lo + y_lo)) / MT + (y_lo - y * low) / MT;
(s3_hi + low - Mlog) / Mlog -> E_abs / Mlog + (low - (low_6 + tail)) / Mlog
  + (tail - (tail_main + tail_zl)) / Mlog + (tail_main - TM) / Mlog
  - ((z * z * z) / Mlog) * delta - (Mlog - M_log) / Mlog;

# The tail against Mlog.
(zh * (zh * zh)) / Mlog -> (z * z * z) / Mlog - (z_lo * (3 * zh * zh + 3 * zh * z_lo
    + z_lo * z_lo)) / Mlog;
TM / Mlog -> ((zh * (zh * zh)) / Mlog) * MQ;
(tail_main + tail_zl) / Mlog -> (tail_main - TM) / Mlog + TM / Mlog + tail_zl / Mlog;
(low_6 + tail) / Mlog -> low_6 / Mlog + tail / Mlog;
s3_hi / Mlog -> 1 + (s3_hi + low - Mlog) / Mlog - low / Mlog;

# pow_exponent's roundings against MT.
(y * low) / MT -> low / Mlog;
(p_lo + y_lo) / MT -> -((p_hi - y * s3_hi) / MT) + (y_lo - y * low) / MT + low / Mlog;
(y * s3_hi) / MT -> s3_hi / Mlog;

# The pair's ratio.
t_lo / p_hi -> (t_lo / MT) / (p_hi / MT);
p_hi / MT -> (p_hi - y * s3_hi) / MT + s3_hi / Mlog;
