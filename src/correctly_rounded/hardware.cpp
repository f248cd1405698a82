// Whether this processor runs the fast paths' fused form, asked once (hardware.hpp).
#include "correctly_rounded/hardware.hpp"

#if defined(CORRECTLY_ROUNDED_FMA_AT_RUN_TIME)
// A variable of its own unit: an inline one would take a thread-safe guard, and with it the C++
// runtime's start-up allocation, into every program.
const bool correctly_rounded_hardware::USE_FUSED_PRODUCTS =
    correctly_rounded_hardware::processor_runs_fused_target();
#endif
