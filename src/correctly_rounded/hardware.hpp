// The one place where the correctly rounded functions ask the processor for more than IEEE double
// arithmetic and 64-bit integers: a fused multiply-add, the 128-bit product of two 64-bit
// integers, and the count of leading zeros; and the compiler to inline a fast path's steps. Each
// of the first three is used only where the portable form beside it in the layers above gives the
// same bits, because both are exact (exact_arithmetic.hpp says why for each use); the hardware
// form is only faster.
//
// The hardware forms are chosen by what the compiler targets: a fused multiply-add where it
// emits one as an instruction (GCC and Clang define __FMA__ for x86 with -mfma or -march=x86-64-v3
// and up, __ARM_FEATURE_FMA for AArch64; Visual C++ defines __AVX2__ for /arch:AVX2), never a call
// to the C library's fma, which is software on processors without the instruction; the 128-bit
// product from unsigned __int128 (GCC and Clang on 64-bit targets) or __umulh (Visual C++ on x64
// and ARM64). Defining CORRECTLY_ROUNDED_PORTABLE (the build's option of that name) keeps the
// portable forms everywhere, so that one machine can build and test both.
#pragma once

#include <cstdint>

#if !defined(CORRECTLY_ROUNDED_PORTABLE)
#if defined(__FMA__) || defined(__ARM_FEATURE_FMA)
#define CORRECTLY_ROUNDED_FMA_BUILTIN 1
#elif defined(_MSC_VER) && defined(__AVX2__)
#include <immintrin.h>
#define CORRECTLY_ROUNDED_FMA_INTRINSIC 1
#endif
#if defined(__SIZEOF_INT128__)
#define CORRECTLY_ROUNDED_INT128 1
#elif defined(_MSC_VER) && (defined(_M_X64) || defined(_M_ARM64))
#include <intrin.h>
#define CORRECTLY_ROUNDED_UMULH 1
#endif
#endif

// Asks the compiler to inline a step of a fast path, whose results a call would pass through
// memory; a compiler that knows no such request inlines as it sees fit.
#if defined(__GNUC__) || defined(__clang__)
#define CORRECTLY_ROUNDED_ALWAYS_INLINE [[gnu::always_inline]] inline
#elif defined(_MSC_VER)
#define CORRECTLY_ROUNDED_ALWAYS_INLINE __forceinline
#else
#define CORRECTLY_ROUNDED_ALWAYS_INLINE inline
#endif

// Keeps a rarely taken path out of its caller, which would otherwise save and restore the
// registers that path needs on every call, the common ones included.
#if defined(__GNUC__) || defined(__clang__)
#define CORRECTLY_ROUNDED_NEVER_INLINE [[gnu::noinline]]
#elif defined(_MSC_VER)
#define CORRECTLY_ROUNDED_NEVER_INLINE __declspec(noinline)
#else
#define CORRECTLY_ROUNDED_NEVER_INLINE
#endif

namespace correctly_rounded_hardware {

#if defined(CORRECTLY_ROUNDED_FMA_BUILTIN) || defined(CORRECTLY_ROUNDED_FMA_INTRINSIC)
inline constexpr bool HAS_FMA = true;
#else
inline constexpr bool HAS_FMA = false;
#endif

// a b + c rounded once. Defined only where the processor does it in one instruction: elsewhere
// the callers' portable branch is the one compiled (they test HAS_FMA), and a call that slipped
// through would fail to link rather than call a slow or inexact library function.
double fused_multiply_add(double a, double b, double c);

#if defined(CORRECTLY_ROUNDED_FMA_BUILTIN)
inline double fused_multiply_add(double a, double b, double c) { return __builtin_fma(a, b, c); }
#elif defined(CORRECTLY_ROUNDED_FMA_INTRINSIC)
inline double fused_multiply_add(double a, double b, double c) {
    return _mm_cvtsd_f64(_mm_fmadd_sd(_mm_set_sd(a), _mm_set_sd(b), _mm_set_sd(c)));
}
#endif

// The 128-bit product of two 64-bit integers, exactly.
struct Product {
    std::uint64_t hi;
    std::uint64_t lo;
};

inline Product multiply_64(std::uint64_t a, std::uint64_t b) {
#if defined(CORRECTLY_ROUNDED_INT128)
    __extension__ typedef unsigned __int128 Wide;
    const Wide p = static_cast<Wide>(a) * b;
    return {static_cast<std::uint64_t>(p >> 64), static_cast<std::uint64_t>(p)};
#elif defined(CORRECTLY_ROUNDED_UMULH)
    return {__umulh(a, b), a * b};
#else
    // Four 32-bit partial products; the middle sum cannot overflow: (2^32 - 1)^2 + 2 (2^32 - 1) <
    // 2^64.
    const std::uint64_t a0 = a & 0xFFFFFFFF;
    const std::uint64_t a1 = a >> 32;
    const std::uint64_t b0 = b & 0xFFFFFFFF;
    const std::uint64_t b1 = b >> 32;
    const std::uint64_t p00 = a0 * b0;
    const std::uint64_t p01 = a0 * b1;
    const std::uint64_t p10 = a1 * b0;
    const std::uint64_t p11 = a1 * b1;
    const std::uint64_t middle = (p00 >> 32) + (p01 & 0xFFFFFFFF) + (p10 & 0xFFFFFFFF);
    return {p11 + (p01 >> 32) + (p10 >> 32) + (middle >> 32), (middle << 32) | (p00 & 0xFFFFFFFF)};
#endif
}

// The number of leading zero bits of v != 0.
inline int leading_zeros(std::uint64_t v) {
#if !defined(CORRECTLY_ROUNDED_PORTABLE) && (defined(__GNUC__) || defined(__clang__))
    return __builtin_clzll(v);
#else
    int n = 0;
    for (int step = 32; step > 0; step /= 2) {
        if ((v >> (64 - step)) == 0) {
            n += step;
            v <<= step;
        }
    }
    return n;
#endif
}

}  // namespace correctly_rounded_hardware
