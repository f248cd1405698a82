// The numeric code needs every double operation rounded to double at once: the exact products
// and rounding tests of the correctly rounded functions rest on it, and the report's digits were
// defined with it. A compiler that keeps wider intermediates is refused here.
#pragma once

#include <cfloat>

#if !defined(FLT_EVAL_METHOD) || FLT_EVAL_METHOD != 0
#error "double arithmetic is evaluated in a wider format (FLT_EVAL_METHOD is not 0); on 32-bit \
x86 compile with SSE2 arithmetic (GCC and Clang: -msse2 -mfpmath=sse, as the build adds; MSVC: \
/arch:SSE2), not the x87 unit"
#endif
static_assert(sizeof(double) == 8 && DBL_MANT_DIG == 53 && FLT_RADIX == 2,
              "IEEE 754 binary64 doubles");
