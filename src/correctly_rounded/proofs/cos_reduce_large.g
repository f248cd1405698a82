#@-Eprecision=200
#@-Echange-threshold=0
# reduce_large's Payne and Hanek reduction (cos.cpp): r = r.hi + r.lo from the fraction f.
#
# Mirrors reduce_large from the fraction on. Before it all is integer arithmetic and exact: P =
# X C mod 2^192, k in its top 10 bits, and f in [-1/2, 1/2), the 182 bits below as a signed
# fraction (2^182 minus them where f >= 1/2), here f182, of which the script follows |f182|:
# the sign multiplies every later operation and the final fast_two_sum exactly. The fraction of
# 512 x/pi itself is f182 + delta, the bits of 2/pi after C adding less than X 2^-182 < 2^-129
# (|delta| <= 2^-129 for either sign).
#
# The range of |f182|: where p2 = 0 after the flip, that is |f182| < 2^-54, the code returns
# usable = false and the accurate path decides; so |f182| lies in [2^-54, 1/2], and its leading
# one is bit 191 - z of P, z the leading zeros of p2, in [10, 63] (z = 10 only for f182 = -1/2
# exactly). Every step below then scales with 2^-z exactly: H and L are the 128 bits from the
# leading one, f_hi and f_lo are integers times 2^(-43 - z) and 2^(-106 - z), and no operation
# comes near the subnormals (the smallest nonzero operand, f.lo PI_OVER_512_HI, is above
# 2^-178). So the script takes the one binade f182 in [1/4, 1/2] (z = 11, with 1/2 standing for
# the bottom of the binade above), and what it proves relative to r holds for every z.
#
# The steps: f128 = f182 cut to 128 bits from its leading one (H, L); f_hi its top 53 bits,
# exactly (H >> 11); G its next 63 bits as an integer times 2^(-106 - z) (((H << 53) | (L >> 11))
# >> 1), dropping 12 more; f_lo = RN(G), the conversion to double; f = fast_two_sum(f_hi, f_lo),
# here fp (the code's Pair f, renamed since its doubles f_hi and f_lo keep their names); r =
# two_product(f.hi, PI_OVER_512_HI); r.lo += f.hi PI_OVER_512_LO + f.lo PI_OVER_512_HI, three
# roundings and the sum's; and the final fast_two_sum, here rf.
#
# The exact quantities: r182 = f182 pi/512, and r_exact = (f182 + delta) pi/512 = x - N pi/512
# (N = k mod 1024). The relative error is taken against the returned rf.hi, as the code's bound
# |r.hi| PAYNE_HANEK_RELATIVE_ERROR + PAYNE_HANEK_ABSOLUTE_ERROR takes it.
#
# Where it is largest, just above f182 = 2^-9/PI_OVER_512_HI = 0.3183 (r.hi reaches 2^-9 there,
# so |r.lo| <= 2^-62), the terms relative to |r| = 2^-9 are: the rounding of r.lo + the low sum,
# which may reach 2^-61 (2^-105), that of the low sum (2^-106), of f.lo PI_OVER_512_HI
# (2^-107), of f.hi PI_OVER_512_LO (2^-108), f_lo's own (2^-108 against f = 0.3183: 2^-106.35),
# f.lo PI_OVER_512_LO left out (2^-107.87), the pair's miss of pi/512 (2^-109.7) and the bits
# dropped after G (2^-115): 2^-103.71 in all. Near f182 = 1/4, where r is smallest against the
# same roundings, the rounding of r.lo + the low sum is exact when the low sum reaches 2^-62
# (both are multiples of 2^-114 there), and the bound splits on that.

@rnd = float<ieee_64, ne>;

# cos_tables.hpp.
PI_OVER_512_HI = 0x1.921fb54442d18p-8;
PI_OVER_512_LO = 0x1.1a62633145c07p-62;

# H and L: the 128 bits of |f| from its leading one, truncated.
f128 = float<128, dn>(f182);
# f_hi = (H >> 11) 2^(-43 - z): the top 53 bits, exactly.
f_hi = float<53, dn>(f128);
# G = ((H << 53) | (L >> 11)) >> 1, times 2^(-106 - z): bits 54 to 116, as the difference of two
# truncations; f_lo its conversion to double (a signed 64-bit integer below 2^63), rounded.
f116 = float<116, dn>(f128);
G = f116 - f_hi;
f_lo = rnd(G);
# f = fast_two_sum(f_hi, f_lo): f_lo < ulp(f_hi), so the sum is exact (Dekker's Fast2Sum).
fp_hi = rnd(f_hi + f_lo);
fp_lo = (f_hi + f_lo) - fp_hi;
# r = two_product(f.hi, PI_OVER_512_HI), exact.
r_hi = rnd(fp_hi * PI_OVER_512_HI);
r_lo = fp_hi * PI_OVER_512_HI - r_hi;
# r.lo += f.hi * PI_OVER_512_LO + f.lo * PI_OVER_512_HI: low_hi and low_lo are the two products,
# low their sum, r_lo_sum the new r.lo.
low_hi = rnd(fp_hi * PI_OVER_512_LO);
low_lo = rnd(fp_lo * PI_OVER_512_HI);
low = rnd(low_hi + low_lo);
r_lo_sum = rnd(r_lo + low);
# r = fast_two_sum(sign * r.hi, sign * r.lo): the sign is exact, and the sum too (|r.lo| is far
# below ulp(r.hi)).
rf_hi = rnd(r_hi + r_lo_sum);
rf_lo = (r_hi + r_lo_sum) - rf_hi;

r182 = f182 * PI512;
r_exact = (f182 + delta) * PI512;

{ f182 >= 0.25
  /\ f182 <= 0.5
  /\ |delta| <= 0x1p-129
  # pi/512 lies between two consecutive doubles, the first PI_OVER_512_HI.
  /\ PI512 >= 0x1.921fb54442d18p-8
  /\ PI512 <= 0x1.921fb54442d19p-8
  /\ |(PI_OVER_512_HI + PI_OVER_512_LO - PI512) / PI512| <= 0x1.3cep-110         # >= PI_OVER_512_PAIR_ERROR
  ->
  |(rf_hi + rf_lo - r182) / rf_hi| <= 0x1.3cp-104   # -> PAYNE_HANEK_RELATIVE_ERROR: |r.hi + r.lo - f pi/512| / |r.hi| in reduce_large, f the 182 bits of the fraction that P holds
  /\ |r182 - r_exact| <= 0x1.94p-137                 # -> PAYNE_HANEK_ABSOLUTE_ERROR: |f pi/512 - (x - N pi/512)| in reduce_large, from the bits of 2/pi after the 192 that it reads, absolute (k = N mod 1024)
  /\ |rf_hi + rf_lo| <= 0x1.921fb54442d2p-9          # -> PAYNE_HANEK_REDUCED_BOUND: |r.hi + r.lo| that reduce_large returns
}

# The error against r182, term by term: the roundings of r.lo + low, of low, and of the two
# products; f.lo PI_OVER_512_LO, which the code leaves out; the error of f.hi + f.lo = f_hi +
# f_lo against f182 (f_lo's rounding, the 12 bits dropped, the bits after the 128), times the
# pair; and the pair's miss of pi/512, relative.
rf_hi + rf_lo - r182 -> (r_lo_sum - (r_lo + low)) + (low - (low_hi + low_lo))
                        + (low_hi - fp_hi * PI_OVER_512_LO) + (low_lo - fp_lo * PI_OVER_512_HI)
                        - fp_lo * PI_OVER_512_LO
                        + ((f_lo - G) + (f116 - f128) + (f128 - f182))
                          * (PI_OVER_512_HI + PI_OVER_512_LO)
                        + f182 * PI512 * ((PI_OVER_512_HI + PI_OVER_512_LO - PI512) / PI512)
                        { PI512 <> 0 };
r_hi + r_lo_sum -> r182 + (rf_hi + rf_lo - r182);
r_exact - r182 -> delta * PI512;
# The binades of the roundings move with f182: r.hi reaches 2^-9 at 0.3183; and the low sum's
# binade decides whether r.lo + low is exact.
$ f182 in (0.2578125, 0.265625, 0.2734375, 0.28125, 0.2890625, 0.296875, 0.3046875, 0.3125,
           0.318309886, 0.328125, 0.34375, 0.359375, 0.375, 0.40625, 0.4375, 0.46875),
  low in (-0x1.ffffffffffffff8p-63, -0x1.ffffffffffffff8p-64, 0x1.ffffffffffffff8p-64,
          0x1.ffffffffffffff8p-63);
