// The one place where the correctly rounded functions ask the processor for more than IEEE double
// arithmetic and 64-bit integers: a fused multiply-add, the 128-bit product of two 64-bit
// integers, and the count of leading zeros; and the compiler to inline a fast path's steps. Each
// of the first three is used only where the portable form beside it in the layers above gives the
// same bits, because both are exact (exact_arithmetic.hpp says why for each use); the hardware
// form is only faster.
//
// The hardware forms are chosen by what the compiler targets (and for the fused multiply-add on
// x86-64, by the processor, below): a fused multiply-add where it emits one as an instruction (GCC
// and Clang define __FMA__ for x86 with -mfma or -march=x86-64-v3 and up, __ARM_FEATURE_FMA for
// AArch64; Visual C++ defines __AVX2__ for /arch:AVX2), never a call to the C library's fma, which
// is software on processors without the instruction; the 128-bit product from unsigned __int128
// (GCC and Clang on 64-bit targets) or __umulh (Visual C++ on x64 and ARM64). Defining
// CORRECTLY_ROUNDED_PORTABLE (the build's option of that name) keeps the portable forms everywhere,
// so that one machine can build and test both.
//
// Where GCC or Clang (clang-cl too) target x86-64 without the instruction (the default), the fast
// paths are compiled twice, and the processor chooses at run time: once with the portable
// products, and once in functions compiled for the instruction (FUSED_TARGET, with BMI2's shifts
// beside it), which run where the processor reports both and the system saves the AVX registers:
// Intel's Core processors from Haswell (2013) on and AMD's from Excavator (2015) on, though not
// every low-end line since. Visual C++ has no per-function target, so there the choice stays the
// compiler's.
#pragma once

#include <cstdint>
#include <utility>

#if !defined(CORRECTLY_ROUNDED_PORTABLE)
#if defined(__FMA__) || defined(__ARM_FEATURE_FMA)
#define CORRECTLY_ROUNDED_FMA_BUILTIN 1
#elif defined(_MSC_VER) && defined(__AVX2__)
#include <immintrin.h>
#define CORRECTLY_ROUNDED_FMA_INTRINSIC 1
#endif
#if !defined(CORRECTLY_ROUNDED_FMA_BUILTIN) && (defined(__GNUC__) || defined(__clang__)) && \
    defined(__x86_64__)
#define CORRECTLY_ROUNDED_FMA_AT_RUN_TIME 1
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

// a b + c rounded once. Defined only where the processor may do it in one instruction: elsewhere
// the callers' portable branch is the one compiled (they test HAS_FMA or FUSED), and a call that
// slipped through would fail to link rather than call a slow or inexact library function. Where
// the choice is made at run time, the builtin is an instruction only in the FUSED_TARGET
// functions into which the fast paths' steps are inlined; anywhere else it would call the C
// library's fma, which CI's chosen leg checks that the library never does.
double fused_multiply_add(double a, double b, double c);

#if defined(CORRECTLY_ROUNDED_FMA_BUILTIN) || defined(CORRECTLY_ROUNDED_FMA_AT_RUN_TIME)
CORRECTLY_ROUNDED_ALWAYS_INLINE double fused_multiply_add(double a, double b, double c) {
    return __builtin_fma(a, b, c);
}
#elif defined(CORRECTLY_ROUNDED_FMA_INTRINSIC)
inline double fused_multiply_add(double a, double b, double c) {
    return _mm_cvtsd_f64(_mm_fmadd_sd(_mm_set_sd(a), _mm_set_sd(b), _mm_set_sd(c)));
}
#endif

#if defined(CORRECTLY_ROUNDED_FMA_AT_RUN_TIME)
// The fast paths' fused form is compiled for FMA and BMI2. GCC is also kept to 128-bit vectors
// there: it does not realign a Windows x64 function's stack for 256-bit spills, and scalar code
// gains nothing from wider ones.
#if defined(__clang__)
#define CORRECTLY_ROUNDED_FUSED_TARGET __attribute__((target("fma,bmi2")))
#else
#define CORRECTLY_ROUNDED_FUSED_TARGET __attribute__((target("fma,bmi2,prefer-vector-width=128")))
#endif

// Whether the processor and the system run FUSED_TARGET code, asked of CPUID once, as the program
// starts (hardware.cpp): CPUID is slow, and traps to the hypervisor on a virtual machine. A call
// from another unit's start-up that came before that one's reads false, and the portable products
// give the same results.
extern const bool USE_FUSED_PRODUCTS;
inline constexpr bool CHOOSES_AT_RUN_TIME = true;
#else
#define CORRECTLY_ROUNDED_FUSED_TARGET
inline constexpr bool CHOOSES_AT_RUN_TIME = false;
inline constexpr bool USE_FUSED_PRODUCTS = HAS_FMA;
#endif

// An evaluation whose exact products are fused or portable: a type with a static member template
// at<bool FUSED>. Fused, its steps must be inlined into it (always_inline), so that they are
// compiled for the instruction: a step left as a call would reach the C library's fma.
template <typename Evaluation, typename... Arguments>
CORRECTLY_ROUNDED_NEVER_INLINE CORRECTLY_ROUNDED_FUSED_TARGET auto with_fused_products(
    Arguments&&... arguments) {
    return Evaluation::template at<true>(std::forward<Arguments>(arguments)...);
}

// Both out of line, so that a choice between them comes before either saves a register, and so
// that a rare path called from a fast path keeps its registers to itself.
template <typename Evaluation, typename... Arguments>
CORRECTLY_ROUNDED_NEVER_INLINE auto with_portable_products(Arguments&&... arguments) {
    return Evaluation::template at<false>(std::forward<Arguments>(arguments)...);
}

// The evaluation out of line, in the form that FUSED names: for a rare path called from a fast
// path, compiled as that path is.
template <bool FUSED, typename Evaluation, typename... Arguments>
CORRECTLY_ROUNDED_ALWAYS_INLINE auto with_products_apart(Arguments&&... arguments) {
    if constexpr (FUSED) {
        return with_fused_products<Evaluation>(std::forward<Arguments>(arguments)...);
    } else {
        return with_portable_products<Evaluation>(std::forward<Arguments>(arguments)...);
    }
}

// The evaluation with the products of what the compiler targets, or, where the processor chooses,
// fused where it can run them.
template <typename Evaluation, typename... Arguments>
CORRECTLY_ROUNDED_ALWAYS_INLINE auto with_best_products(Arguments&&... arguments) {
    if constexpr (CHOOSES_AT_RUN_TIME) {
        if (USE_FUSED_PRODUCTS) {
            return with_fused_products<Evaluation>(std::forward<Arguments>(arguments)...);
        }
        return with_portable_products<Evaluation>(std::forward<Arguments>(arguments)...);
    } else if constexpr (HAS_FMA) {
        return with_fused_products<Evaluation>(std::forward<Arguments>(arguments)...);
    } else {
        return Evaluation::template at<false>(std::forward<Arguments>(arguments)...);
    }
}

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
