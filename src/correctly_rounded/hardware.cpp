// Which form of the fast paths this process runs (hardware.hpp).
#include "correctly_rounded/hardware.hpp"

#include "correctly_rounded/probes.hpp"

#if defined(CORRECTLY_ROUNDED_FMA_AT_RUN_TIME)
#include <cpuid.h>

namespace {

// Whether this processor and system run FUSED_TARGET code: FMA and AVX (CPUID leaf 1, ECX bits 12
// and 28) with the system saving the XMM and YMM registers (OSXSAVE, bit 27, then XCR0 bits 1 and
// 2), and BMI2 (leaf 7, EBX bit 8).
bool processor_runs_fused_target() {
    unsigned a = 0;
    unsigned b = 0;
    unsigned c = 0;
    unsigned d = 0;
    if (__get_cpuid(1, &a, &b, &c, &d) == 0) {
        return false;
    }
    constexpr unsigned FMA = 1u << 12;
    constexpr unsigned OSXSAVE = 1u << 27;
    constexpr unsigned AVX = 1u << 28;
    if ((c & (FMA | OSXSAVE | AVX)) != (FMA | OSXSAVE | AVX)) {
        return false;
    }
    unsigned xcr0 = 0;
    unsigned xcr0_high = 0;
    __asm__("xgetbv" : "=a"(xcr0), "=d"(xcr0_high) : "c"(0));
    if ((xcr0 & 6u) != 6u || __get_cpuid_count(7, 0, &a, &b, &c, &d) == 0) {
        return false;
    }
    return (b & (1u << 8)) != 0;
}

}  // namespace

// A variable of its own unit: Clang would guard an inline one with the C++ runtime's thread-safe
// guard, and take that runtime's start-up allocation into every program.
const bool correctly_rounded_hardware::USE_FUSED_PRODUCTS = processor_runs_fused_target();
#endif

bool correctly_rounded_probes::fused_products_chosen() {
    return correctly_rounded_hardware::USE_FUSED_PRODUCTS;
}
