#@-Eprecision=200
#@-Echange-threshold=0
# wide_reduce_medium (cos.cpp): r as a wide number below 2^16, its error relative and absolute.
#
# Mirrors wide_reduce_medium in src/correctly_rounded/cos.cpp for 2^-27 <= x < 2^16 (the script
# includes 2^16 itself): nd = RN(512 x/pi) by adding and taking away ROUND_TO_INTEGER, as
# reduce_medium forms it (cos_reduce_medium.g), and D = x 2^232 - nd P, exact in four words, with
# P = floor(2^224 pi/2) = 2^232 pi/512 - delta, 0 <= delta < 1. rP = D 2^-232 is the value the
# code forms, Mr = x - nd pi/512 the exact reduced argument (k = nd mod 1024); r is rP cut to the
# 128 bits from its leading one, tr() below. wide_cos.g takes r's error against rP as a relative
# part and rP's against Mr as an absolute part, and |rP| as the range of r.

@rnd = float<ieee_64, ne>;
@tr = float<128, zr>;

FIVE_TWELVE_OVER_PI = 0x1.45f306dc9c883p+7;
ROUND_TO_INTEGER = 0x1.8p52;
PI_OVER_512 = PI / 512;

x = rnd(x_);
p = rnd(x * FIVE_TWELVE_OVER_PI);
shifted = rnd(p + ROUND_TO_INTEGER);
nd = rnd(shifted - ROUND_TO_INTEGER);

rP = x - nd * (PI_OVER_512 - delta * 0x1p-232);
r = tr(rP);
Mr = x - nd * PI_OVER_512;

{ PI in [3.1415926535897932384626433832795028841971, 3.1415926535897932384626433832795028841972]
  /\ x >= 0x1p-27 # <= ROUNDS_TO_ONE_BELOW
  /\ x <= 0x1p16 # >= PAYNE_HANEK_FROM
  /\ delta in [0, 1]
  ->
  |r -/ rP| <= 0x1p-127 # -> WIDE_MEDIUM_REDUCTION_RELATIVE_ERROR: the reduced argument r of wide_reduce_medium against D 2^-232, relative (the cut to 128 bits)
  /\ |rP - Mr| <= 0x1.47p-209 # -> WIDE_MEDIUM_REDUCTION_ABSOLUTE_ERROR: D 2^-232 against the exact reduced argument x - n pi/512, absolute (pi/512's truncation to 2^-232, times n)
  /\ |rP| <= 0x1.921fb56p-9 # -> WIDE_MEDIUM_REDUCED_BOUND: |D 2^-232| in wide_reduce_medium, the range of its r
}

# rP's absolute error: pi/512's truncation to 2^-232, delta, times nd.
rP - Mr -> nd * delta * 0x1p-232;
# |Mr| <= pi/1024 (1 + 2^-28.2): the miss of FIVE_TWELVE_OVER_PI, the rounding of p and nd's
# distance from p (at most 1/2, the rounding of p + ROUND_TO_INTEGER).
Mr -> x * (1 - FIVE_TWELVE_OVER_PI * PI_OVER_512) + PI_OVER_512 * (x * FIVE_TWELVE_OVER_PI - p)
      + PI_OVER_512 * (p - nd);
p - nd -> (p + ROUND_TO_INTEGER - shifted) + (shifted - ROUND_TO_INTEGER - nd);
# |rP| = |Mr| plus rP's absolute error.
rP -> Mr + nd * delta * 0x1p-232;
