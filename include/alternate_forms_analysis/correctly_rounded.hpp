// pow and cos, correctly rounded: for every double argument each returns the double nearest the
// exact value, ties to even, with gradual underflow and overflow to infinity as IEEE 754 rounds
// them; every NaN result is the positive quiet NaN (bits 0x7ff8000000000000), whatever NaN the
// arguments carry. The results are therefore the same bits on every machine with IEEE doubles,
// whatever its C library, in the default floating-point environment: rounding to nearest, and
// subnormals neither flushed to zero nor read as zero (the build keeps compilers from changing
// it; a caller's fesetround or a processor's flush-to-zero mode would). Neither function reads or
// sets errno. The floating-point exception flags they leave raised are unspecified: they may
// raise INEXACT for an exact result, INVALID for a NaN argument, and OVERFLOW or UNDERFLOW
// otherwise than C's functions would.
//
// Each evaluates a fast double-double approximation with a proven error bound and, in the rare
// case that bound cannot tell the rounding, decides it by a 128-bit evaluation and, behind that,
// by multi-word ones of growing precision.
//
// Special values are those of C's pow and cos (Annex F): pow(x, +-0) and pow(+1, y) are 1 even for
// a NaN argument, pow(-1, +-inf) is 1, a negative x and an odd integer y give the sign of x (also
// for zeros and infinities), a negative finite x and a non-integer finite y give NaN; cos of an
// infinity or a NaN is NaN.
#pragma once

double correctly_rounded_pow(double x, double y);
double correctly_rounded_cos(double x);
