// A program of another project, using the libraries as their users do: the general form, through
// Parameters and through its eight arguments, and correctly_rounded_pow at a parameter set of its
// own, each compared bit for bit with what tools/make_model_cases.py computes for it. Given the
// output that the README shows for its example program, as consumer README_OUTPUT_FILE, it also
// checks that text against the generator's. Exits 0 when everything agrees, 1 otherwise.
#include <alternate_forms_analysis/correctly_rounded.hpp>
#include <alternate_forms_analysis/formula_model.hpp>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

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

// The README's figures are the generator's, to the last character.
bool shows_the_generators_output(const char* path) {
    std::FILE* file = std::fopen(path, "rb");
    if (file == nullptr) {
        std::fprintf(stderr, "consumer: cannot read %s\n", path);
        return false;
    }
    std::string text;
    char chunk[512];
    for (std::size_t got; (got = std::fread(chunk, 1, sizeof chunk, file)) > 0;) {
        text.append(chunk, got);
    }
    std::fclose(file);
    if (text != README_EXAMPLE_OUTPUT) {
        std::fprintf(stderr, "consumer: %s shows\n%s\nwhere the generator prints\n%s\n", path,
                     text.c_str(), README_EXAMPLE_OUTPUT);
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    formula_model::Parameters p{};
    p.n = N;
    p.beta = BETA;
    p.base = BASE;
    p.Omega = OMEGA;
    p.r = R;
    p.k = K;
    p.z = Z;
    p.n_scale = N_SCALE;
    bool agrees = same_bits("form_original(Parameters)", formula_model::form_original(p),
                            EXPECTED_FORM_ORIGINAL);
    agrees &= same_bits("form_original",
                        formula_model::form_original(N, BETA, BASE, OMEGA, R, K, Z, N_SCALE),
                        EXPECTED_FORM_ORIGINAL);
    agrees &=
        same_bits("correctly_rounded_pow", correctly_rounded_pow(1.0 + Z, N_SCALE), EXPECTED_POW);
    if (argc > 1) {
        agrees &= shows_the_generators_output(argv[1]);
    }
    return agrees ? 0 : 1;
}
