#@-Eprecision=200
# wide_reduce_large (cos.cpp): r as a wide number from 2^16 on, its error relative and absolute.
#
# Mirrors wide_reduce_large in src/correctly_rounded/cos.cpp: |x| = k pi/512 + r (mod 2 pi) for x
# >= 2^16 (the script holds from 2^-27 on), where the phase is usable; r's error as a relative part
# against rP, the exact value of the fraction f as P holds it times pi/512, and an absolute part
# between rP and the exact r.
#
# x = X 2^F, X < 2^53. With C the 320 bits of 2/pi from position F - 1 on, 512 x/pi = X C 2^-310
# (mod 1024), but for the bits of 2/pi after C, which add X tail' 2^-310 with 0 <= tail' < 1. The
# integer P = X C mod 2^320 holds k in its top bits and f_P 2^310 below them, f_P in [-1/2, 1/2)
# (after the exact flip for fractions from 1/2 on, which moves k by one), so that the exact fraction
# is f_P + tail, 0 <= tail < 2^53 2^-310. Where usable, f's leading one lies at bit 128 of P or
# above: the 128 bits from it are P's own, f_P rounded toward zero to 128 bits (tr below). Then r =
# multiply(f, PI_OVER_512_WIDE), truncated, PI_OVER_512_WIDE within its error of pi/512.

@tr = float<128, zr>;

PI_OVER_512 = PI / 512;

f = tr(f_P);
r = tr(f * (PI_OVER_512 * (1 + PI_OVER_512_WIDE_rel)));
rP = f_P * PI_OVER_512;
Mr = (f_P + tail) * PI_OVER_512;

{ PI in [3.1415926535897932384626433832795028841971, 3.1415926535897932384626433832795028841972]
  /\ |f_P| <= 0.5
  /\ tail in [0, 0x1p-257]
  /\ |PI_OVER_512_WIDE_rel| <= 0x1p-128 # >= PI_OVER_512_WIDE_ERROR
  ->
  |r -/ rP| <= 0x1.48p-126 # -> WIDE_REDUCTION_RELATIVE_ERROR: the reduced argument r of wide_reduce_large against f pi/512, f as P holds it, relative
  /\ |rP - Mr| <= 0x1.93p-265 # -> WIDE_REDUCTION_ABSOLUTE_ERROR: the value f pi/512 against the exact reduced argument, absolute (the bits of 2/pi after those read)
  /\ |r| <= 0x1.922p-9 # -> WIDE_REDUCED_BOUND: |r| from wide_reduce_large
  /\ |rP| <= 0x1.921fb54442d19p-9 # -> WIDE_REDUCTION_VALUE_BOUND: |f pi/512| in wide_reduce_large, f as P holds it, the range its r is cut from
}

rP - Mr -> -(tail * PI_OVER_512);
