# fast_exp's argument reduction (pow.cpp): n, r1 and r = r.hi + r.lo from t = t.hi + t.lo.
#
# Mirrors the first four statements of fast_exp, up to the TwoSum of r1 and t.lo - nd
# LN2_OVER_256_2, for the t that pow_fast_evaluate passes it:
# - t.hi + t.lo between UNDERFLOW_EXPONENT and OVERFLOW_EXPONENT: pow_fast_evaluate compares
#   RN(t.hi + t.lo) with them, so the exact sum may lie outside by ulp/2 <= 2^-44; the ends here
#   lie 10^-4 beyond them.
# - |t.lo| <= c |t.hi|, c from pow_exponent's bound on its loose pair (POW_T_LO_BOUND).
# - |t.hi| >= 2^-120: |y| >= 2^-65 (SMALLEST_Y_EXPONENT) and |log x| > 2^-54 for x != 1, so
#   |y log x| > 2^-119. Gappa also needs the loose |t.hi| <= 2^10 to start from, which follows
#   from the range of t.hi + t.lo and c < 1/2.
# - LN2_OVER_256_1 + LN2_OVER_256_2 misses log(2)/256 by LN2_OVER_256_ERROR (pow_tables.hpp).
#
# The exact quantities: r_exact = t.hi + t.lo - nd log(2)/256, the r of exp(t) = 2^k 2^(j/256)
# exp(r_exact) for n = 256 k + j; and e_b, the rounding of t.lo - m2 (m2 = RN(nd
# LN2_OVER_256_2)), which is counted apart as a share of |t.lo| + |m2|.

@rnd = float<ieee_64, ne>;
@rint = int<ne>;

TWO_FIFTY_SIX_OVER_LN2 = 0x1.71547652b82fep+8;
LN2_OVER_256_1 = 0x1.62e42fef8p-9;
LN2_OVER_256_2 = 0x1.1cf79abc9e3b4p-44;

t_hi = rnd(t_hi_);
t_lo = rnd(t_lo_);

# nd = (t.hi TWO_FIFTY_SIX_OVER_LN2 + ROUND_TO_INTEGER) - ROUND_TO_INTEGER. |p| < 2^18.1, so
# p + 1.5 2^52 lies in [2^52, 2^53), where the doubles are the integers: it rounds to p's nearest
# integer plus 1.5 2^52 (at a tie to the even one, and 1.5 2^52 is even), and taking 1.5 2^52
# away again is exact (Sterbenz). So nd is p rounded to an integer, ties to even.
p rnd= t_hi * TWO_FIFTY_SIX_OVER_LN2;
nd = rint(p);
# r1 = t.hi - nd LN2_OVER_256_1, both operations rounded; the first goal shows r1 exact.
m1 rnd= nd * LN2_OVER_256_1;
r1 rnd= t_hi - m1;
m2 rnd= nd * LN2_OVER_256_2;
b rnd= t_lo - m2;
# two_sum(r1, b): r.hi = RN(r1 + b) and r.lo = r1 + b - r.hi exactly (Knuth's TwoSum).
R = r1 + b;
r_hi = rnd(R);
r_lo = R - r_hi;

r_exact = t_hi + t_lo - nd * (LN2_OVER_256_1 + LN2_OVER_256_2 + ln2_over_256_error);
e_b = b - (t_lo - m2);

{ t_hi + t_lo >= -745.1334                      # <= UNDERFLOW_EXPONENT
  /\ t_hi + t_lo <= 709.7829                    # >= OVERFLOW_EXPONENT
  /\ |t_lo / t_hi| <= 0x1.6dp-20                # >= POW_T_LO_BOUND
  /\ |t_hi| in [0x1p-120, 0x1p10]
  /\ |ln2_over_256_error| <= 0x1.ap-98          # >= LN2_OVER_256_ERROR
  ->
  # Both operations of r1 are exact: nd LN2_OVER_256_1 has 19 + 34 bits, and the difference is
  # a multiple of ulp(t.hi) (t.hi is a multiple of it, and nd LN2_OVER_256_1 of 2^-42, which
  # ulp(t.hi) divides for |t.hi| < 2^10) below 2^53 ulp(t.hi): for nd = 0 it is t.hi.
  r1 - (t_hi - nd * LN2_OVER_256_1) in [0, 0]
  # n = 256 k + j with k = -1075 at the lowest (k >= -1075 as round_scaled needs) and 1024 at
  # the highest.
  /\ nd in [-275200, 262144]
  /\ |t_hi| <= 0x1.75p9                             # -> FAST_EXP_T_HI_BOUND: |t.hi| where fast_exp is called
  # For x outside [0.75, 1.5), t.lo is far smaller against t.hi, and so is r.
  /\ (|t_lo / t_hi| <= 0x1.1p-28                   # >= POW_T_LO_BOUND_FAR_FROM_ONE
      -> |r_hi + r_lo| <= 0x1.66p-10)               # -> FAST_EXP_R_BOUND_FAR_FROM_ONE: |r.hi + r.lo| for x outside [0.75, 1.5), where |t.lo| <= POW_T_LO_BOUND_FAR_FROM_ONE |t.hi|
  /\ |r_hi + r_lo| <= 0x1.37p-9                     # -> FAST_EXP_R_BOUND: |r.hi + r.lo|, fast_exp's reduced argument, on which its polynomial is evaluated
  /\ |(r_hi + r_lo) - (r_exact + e_b)| <= 0x1.ep-79 # -> FAST_EXP_REDUCTION_ERROR: |r.hi + r.lo - (t - nd log(2)/256)|, absolute, but for the rounding e_b of t.lo - nd LN2_OVER_256_2: the rounding of nd LN2_OVER_256_2 and nd times the parts' miss of log(2)/256
  /\ |b -/ (t_lo - m2)| <= 0x1p-53                  # -> FAST_EXP_ERROR_PER_T_LO: the rounding e_b of t.lo - RN(nd LN2_OVER_256_2), relative to that difference: |e_b| <= this (|t.lo| + FAST_EXP_NL2_BOUND)
  /\ |m2| <= 0x1.2cp-26                             # -> FAST_EXP_NL2_BOUND: |RN(nd LN2_OVER_256_2)| in fast_exp
}

# |t.hi| from |t| and |t.lo/t.hi|.
t_lo -> t_hi * (t_lo / t_hi) { t_hi <> 0 };
t_hi -> (t_hi + t_lo) / (1 + t_lo / t_hi) { t_hi <> 0, 1 + t_lo / t_hi <> 0 };
# r1 before its rounding, through the roundings of p and of nd: |r1| < log(2)/512 + 2^-25.
t_hi - nd * LN2_OVER_256_1 -> t_hi * (1 - TWO_FIFTY_SIX_OVER_LN2 * LN2_OVER_256_1)
                              - (p - t_hi * TWO_FIFTY_SIX_OVER_LN2) * LN2_OVER_256_1
                              - (nd - p) * LN2_OVER_256_1;
r_hi + r_lo -> R;
# The reduction's error, term by term: r1's rounding (zero), the rounding of nd LN2_OVER_256_2,
# and nd times the parts' miss of log(2)/256.
(r_hi + r_lo) - (r_exact + e_b) -> (r1 - (t_hi - nd * LN2_OVER_256_1)) - (m2 - nd * LN2_OVER_256_2)
                                   + nd * ln2_over_256_error;
# r1's exactness binade by binade of t.hi, where FIX(t.hi, e - 52) is known.
$ |t_hi| in (0x1p-119, 0x1p-118, 0x1p-117, 0x1p-116, 0x1p-115, 0x1p-114, 0x1p-113, 0x1p-112,
             0x1p-111, 0x1p-110, 0x1p-109, 0x1p-108, 0x1p-107, 0x1p-106, 0x1p-105, 0x1p-104,
             0x1p-103, 0x1p-102, 0x1p-101, 0x1p-100, 0x1p-99, 0x1p-98, 0x1p-97, 0x1p-96,
             0x1p-95, 0x1p-94, 0x1p-93, 0x1p-92, 0x1p-91, 0x1p-90, 0x1p-89, 0x1p-88, 0x1p-87,
             0x1p-86, 0x1p-85, 0x1p-84, 0x1p-83, 0x1p-82, 0x1p-81, 0x1p-80, 0x1p-79, 0x1p-78,
             0x1p-77, 0x1p-76, 0x1p-75, 0x1p-74, 0x1p-73, 0x1p-72, 0x1p-71, 0x1p-70, 0x1p-69,
             0x1p-68, 0x1p-67, 0x1p-66, 0x1p-65, 0x1p-64, 0x1p-63, 0x1p-62, 0x1p-61, 0x1p-60,
             0x1p-59, 0x1p-58, 0x1p-57, 0x1p-56, 0x1p-55, 0x1p-54, 0x1p-53, 0x1p-52, 0x1p-51,
             0x1p-50, 0x1p-49, 0x1p-48, 0x1p-47, 0x1p-46, 0x1p-45, 0x1p-44, 0x1p-43, 0x1p-42,
             0x1p-41, 0x1p-40, 0x1p-39, 0x1p-38, 0x1p-37, 0x1p-36, 0x1p-35, 0x1p-34, 0x1p-33,
             0x1p-32, 0x1p-31, 0x1p-30, 0x1p-29, 0x1p-28, 0x1p-27, 0x1p-26, 0x1p-25, 0x1p-24,
             0x1p-23, 0x1p-22, 0x1p-21, 0x1p-20, 0x1p-19, 0x1p-18, 0x1p-17, 0x1p-16, 0x1p-15,
             0x1p-14, 0x1p-13, 0x1p-12, 0x1p-11, 0x1p-10, 0x1p-9, 0x1p-8, 0x1p-7, 0x1p-6,
             0x1p-5, 0x1p-4, 0x1p-3, 0x1p-2, 0x1p-1, 0x1p0, 0x1p1, 0x1p2, 0x1p3, 0x1p4, 0x1p5,
             0x1p6, 0x1p7, 0x1p8, 0x1p9);
