// A program of another project, using the libraries as their users do: the general form and
// correctly_rounded_pow at a parameter set of its own, each compared bit for bit with what
// tools/make_model_cases.py computes for it. Exits 0 when both agree, 1 otherwise.
#include <alternate_forms_analysis/correctly_rounded.hpp>
#include <alternate_forms_analysis/formula_model.hpp>

#include <cstdint>
#include <cstdio>
#include <cstring>

#include "consumer_case.hpp"

namespace {

bool same_bits(const char* what, double result, double expected) {
    std::uint64_t a = 0;
    std::uint64_t b = 0;
    std::memcpy(&a, &result, sizeof a);
    std::memcpy(&b, &expected, sizeof b);
    if (a != b) {
        std::fprintf(stderr, "consumer: %s gave %a, expected %a\n", what, result, expected);
    }
    return a == b;
}

}  // namespace

int main() {
    const double x = formula_model::form_original(N, BETA, BASE, OMEGA, R, K, Z, N_SCALE);
    const bool form_agrees = same_bits("form_original", x, EXPECTED_FORM_ORIGINAL);
    const bool pow_agrees =
        same_bits("correctly_rounded_pow", correctly_rounded_pow(1.0 + Z, N_SCALE), EXPECTED_POW);
    return form_agrees && pow_agrees ? 0 : 1;
}
