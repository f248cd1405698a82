// Prints the form of pow's and cos's fast paths that this process runs, "fused" or "portable",
// for CI to hold against the processor it runs on, real or emulated.
#include <cstdio>

#include "correctly_rounded/probes.hpp"

int main() {
    std::puts(correctly_rounded_probes::fused_products_chosen() ? "fused" : "portable");
    return 0;
}
