// Prints the report on replacing the scale factor sqrt(Omega) * r^k of the scaling formula by a
// power of the golden ratio. Each section is the straight list of its writes, so the function
// reads like the text it prints.
#include <array>
#include <cerrno>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "alternate_forms_analysis/correctly_rounded.hpp"
#include "alternate_forms_analysis/formula_model.hpp"
#include "console.hpp"

// GCC and Clang check every format text against its arguments; other compilers do without.
#if defined(__GNUC__)
#define PRINTF_STYLE(format_index, first_value) [[gnu::format(printf, format_index, first_value)]]
#else
// Expands to nothing here, so the declaration of write_format stays valid on a compiler that does
// not know the attribute; only the compile-time check of formats against arguments is lost.
#define PRINTF_STYLE(format_index, first_value)
#endif

namespace {

using formula_model::form_original, formula_model::form_phi_tenth, formula_model::form_phi_13_20;
using formula_model::PHI, formula_model::SCALE_FACTOR, formula_model::ALPHA_FIT,
    formula_model::ALPHA_DISTANCE_1_10, formula_model::ALPHA_DISTANCE_1_10_PCT,
    formula_model::ALPHA_DISTANCE_3_20, formula_model::ALPHA_DISTANCE_3_20_PCT;
using formula_model::PHI_POW_1_10, formula_model::PHI_POW_3_20, formula_model::PHI_POW_1_5,
    formula_model::PHI_POW_1_2, formula_model::PHI_POW_13_20,
    formula_model::PHI_POW_13_20_OVER_SQRT_PHI;
using formula_model::REF_N, formula_model::REF_BETA, formula_model::REF_BASE, formula_model::REF_Z,
    formula_model::REF_N_SCALE, formula_model::REF_OMEGA, formula_model::REF_R,
    formula_model::REF_K;

// Both rules are arrays rather than pointers, because the length check below needs sizeof to see
// the whole text.
constexpr char HEAVY_RULE[] =
    "===========================================================================";
constexpr char LIGHT_RULE[] =
    "-----------------------------------------------------------------------";
// sizeof counts the terminating null, hence the minus one. A character lost or added while editing
// a rule stops the build instead of shifting the layout of the report.
static_assert(sizeof HEAVY_RULE - 1 == 75 && sizeof LIGHT_RULE - 1 == 71);

// The text and one newline.
void write_line(const char* text) { std::puts(text); }

// The text formatted; its own "\n" are its only newlines and "%%" prints one percent sign.
PRINTF_STYLE(1, 2) void write_format(const char* format, ...) {
    // The values pass through one va_list, which has to be closed by va_end in this same function
    // before it returns. The format must match its arguments exactly, since vprintf reads them by
    // the format alone.
    std::va_list values;
    va_start(values, format);
    // The result is not looked at here. A failed write sets the error flag of stdout, and
    // close_output reads that flag once at the end.
    std::vprintf(format, values);
    va_end(values);
}

// Goes through stdout like puts and vprintf, so the three kinds of write share one buffer and keep
// their order.
void write_newline() { std::putchar('\n'); }

// Rule, title, rule, empty line.
void write_banner(const char* title) {
    write_line(HEAVY_RULE);
    write_line(title);
    write_line(HEAVY_RULE);
    write_newline();
}

// Evaluates three forms on the same reference set and prints them with their ratios, then compares
// the scale factors alone. The F, P, base^n and (1+z) parts are common to all three, so apart from
// rounding, and as long as no product is lifted to the floor, each ratio depends only on the
// factors that replace sqrt(Omega) * r^k.
void test_mathematical_equivalence() {
    write_newline();
    write_banner("MATHEMATICAL EQUIVALENCE ANALYSIS");
    write_line("Test parameters:");
    // %g shows at most six significant digits and drops trailing zeros, so this line may show a
    // parameter rounded, while the forms below receive the full doubles.
    write_format("  n=%g, beta=%g, base=%g, z=%g, n_scale=%g\n", REF_N, REF_BETA, REF_BASE, REF_Z,
                 REF_N_SCALE);
    write_format("  Omega=%g, r=%g, k=%g\n\n", REF_OMEGA, REF_R, REF_K);

    // Omega, r and k come before z in this parameter list, while the simplified forms take z
    // directly after base. All the parameters are doubles, so the compiler would accept two
    // swapped arguments without a word.
    const double original =
        form_original(REF_N, REF_BETA, REF_BASE, REF_OMEGA, REF_R, REF_K, REF_Z, REF_N_SCALE);
    const double tenth = form_phi_tenth(REF_N, REF_BETA, REF_BASE, REF_Z, REF_N_SCALE);
    const double thirteen_20ths = form_phi_13_20(REF_N, REF_BETA, REF_BASE, REF_Z, REF_N_SCALE);

    write_banner("FORM OUTPUTS:");
    // Eighteen decimals after the leading digit make 19 significant digits, more than the 17 that
    // tell any two doubles apart, so a change in the last bit of a result shows in the output.
    write_format("ORIGINAL:     X = %.18e\n", original);
    write_format("1/10 POST:    X = %.18e\n", tenth);
    write_format("13/20 POST:   X = %.18e\n\n", thirteen_20ths);
    write_line("RATIOS:");
    // The common parts cancel and leave phi^0.10 / S. With the rounded figures quoted later in the
    // report, 1.0493 / 1.0781 gives about 0.973.
    write_format("  (1/10 POST) / ORIGINAL  = %.18f\n", tenth / original);
    write_format("  (13/20 POST) / ORIGINAL = %.18f\n", thirteen_20ths / original);
    // This leaves phi^0.65 / (sqrt(phi) * phi^0.10), which is phi^0.05 or about 1.0244, whatever
    // Omega, r and k are.
    write_format("  (13/20 POST) / (1/10 POST) = %.18f\n\n", thirteen_20ths / tenth);
    write_line("SCALE FACTOR ANALYSIS:");
    write_format("  ORIGINAL:   sqrt(Omega) * r^k     = %.18f\n", SCALE_FACTOR);
    write_format("  1/10 POST:  phi^0.10              = %.18f\n", PHI_POW_1_10);
    write_format("  13/20 POST: phi^0.65              = %.18f\n", PHI_POW_13_20);
    // The 13/20 form has no phi under the root, so its factor has to be divided by sqrt(phi)
    // before it can be compared with S or phi^0.10, which stand in front of a root that still
    // holds phi.
    write_format("  13/20 EFF:  phi^0.65 / sqrt(phi)  = %.18f\n", PHI_POW_13_20_OVER_SQRT_PHI);
    // phi^0.15 itself, not phi^(0.65 - 0.5): the double difference is a neighbour of 0.15, so
    // this line and the one above differ from the 16th decimal on.
    write_format("              = phi^(0.65-0.5)      = %.18f\n\n", PHI_POW_3_20);
    write_line("KEY INSIGHT:");
    write_line("  13/20 postulate removes sqrt(phi) from core,");
    // The text's own "\n" comes before the newline that puts adds, so an empty line follows. The
    // other write_line texts that end in "\n" space the report in the same way.
    write_line("  so effective power is: 13/20 - 1/2 = 13/20 - 10/20 = 3/20 = 0.15\n");

    write_banner("POWER ANALYSIS: phi^alpha Equivalence");
    write_line("If ORIGINAL = phi^alpha * sqrt(phi*F*P*base^n) * (1+z)^a, what is alpha?\n");
    write_format("  S = sqrt(Omega) * r^k = %.18f\n", SCALE_FACTOR);
    // Taking logarithms of S = phi^alpha gives log(S) = alpha * log(phi), so one division yields
    // alpha and no search is needed.
    write_format("  S = phi^alpha  =>  alpha = log(S)/log(phi) = %.6f\n\n", ALPHA_FIT);
    write_line("COMPARISON:");
    write_format("  ORIGINAL fitted:  alpha = %.6f  (from sqrt(Omega)*r^k)\n", ALPHA_FIT);
    write_line("  1/10 POSTULATE:   alpha = 0.10    (simplified)");
    write_line("  13/20 POSTULATE:  alpha = 0.15    (effective, 13/20 - 1/2)\n");
    write_line("ERROR ANALYSIS:");
    // The percentage is taken relative to the fitted alpha, not to 0.10, and measures the exponent
    // rather than the scale. If the fit were 0.2, a distance of 0.1 would print as 50%, although
    // phi^0.1 and phi^0.2 differ by only about 5%.
    write_format("  |alpha_orig - 0.10|    = %.6f  (%.2f%% error)\n", ALPHA_DISTANCE_1_10,
                 ALPHA_DISTANCE_1_10_PCT);
    write_format("  |alpha_orig - 0.15|    = %.6f  (%.2f%% error)\n\n", ALPHA_DISTANCE_3_20,
                 ALPHA_DISTANCE_3_20_PCT);
    // Fixed text, not chosen by comparing the two distances above, so it has to be checked by hand
    // when the reference parameters change.
    write_line("VERDICT: 13/20 POSTULATE CLOSER TO FITTED VALUE");
}

// Tries a fixed list of exponents against SCALE_FACTOR, prints one row for each and keeps the
// exponent with the smallest absolute error. The result stays inside this function: the later
// sections quote their own figures and do not read best_alpha.
void scan_parameter_space() {
    // Nearest doubles of the decimals, not sums of 0.05 steps; the last three repeat earlier rows
    // on purpose, and none of them wins again because the best-so-far test is strict.
    constexpr std::array candidates = {0.05, 0.10, 0.15, 0.20, 0.25, 0.30, 0.35, 0.40, 0.45,
                                       0.50, 0.55, 0.60, 0.65, 0.70, 0.75, 0.65, 0.10, 0.15};
    static_assert(candidates.size() == 18);

    // Prints two newlines, one from the text and one from puts.
    write_line("\n");
    write_banner("PARAMETER SPACE SCAN");
    write_line("Testing which phi^alpha fits ORIGINAL best across parameter ranges:\n");
    write_line("Target scale factor:");
    write_format("  S = sqrt(Omega) * r^k = %.18f\n", SCALE_FACTOR);
    write_format("  alpha = log(S)/log(phi) = %.18f\n\n", ALPHA_FIT);
    write_line("Testing candidate alpha values:");
    write_line(LIGHT_RULE);
    write_format("  alpha      phi^alpha    Error from %.6f    Abs Error    Rel Error\n",
                 SCALE_FACTOR);
    write_line(LIGHT_RULE);

    // Larger than the error of any candidate, so the first row always wins and replaces the
    // placeholder 0.0 in best_alpha.
    double best_error = 1e100;
    double best_alpha = 0.0;
    for (const double alpha : candidates) {
        const double value = correctly_rounded_pow(PHI, alpha);
        // The sign is kept for the %+ column, where a minus means that phi^alpha falls short of S;
        // the search for the best row uses the absolute value.
        const double difference = value - SCALE_FACTOR;
        const double error = std::fabs(difference);
        const double relative = error / SCALE_FACTOR * 100.0;
        // No newline at the end, because the marker may still have to follow on the same row;
        // write_newline closes the row in either case.
        write_format("  %.6f   %.10f     %+.10f     %.10f   %.4f%%", alpha, value, difference,
                     error, relative);
        // Every row that beats all rows above it is marked, not only the final winner.
        if (best_error > error) {
            // With S near 1.0781, the rows 0.05, 0.10 and 0.15 miss by about 0.054, 0.029 and
            // 0.003, so all three are marked. Row 0.20 misses by about 0.023 and is not, nor is
            // any later row, which leaves 0.15 as best_alpha.
            write_format("  <-- BEST");
            best_error = error;
            best_alpha = alpha;
        }
        write_newline();
    }

    write_line(LIGHT_RULE);
    write_newline();
    write_line("BEST FIT:");
    write_format("  alpha = %.6f\n", best_alpha);
    // The power is worked out again because the loop keeps only the exponent and the error of the
    // best row, not its value.
    write_format("  phi^%.6f = %.18f\n", best_alpha, correctly_rounded_pow(PHI, best_alpha));
    write_format("  Error: %.2e (%.4f%%)\n\n", best_error, best_error / SCALE_FACTOR * 100.0);
    write_line("SPECIAL FRACTIONS NEAR BEST:");
    write_format("  1/10  = 0.1000   (phi^0.10  = %.10f)\n", PHI_POW_1_10);
    write_format("  3/20  = 0.1500   (phi^0.15  = %.10f)\n", PHI_POW_3_20);
    write_format("  1/5   = 0.2000   (phi^0.20  = %.10f)\n", PHI_POW_1_5);
    write_format("  13/20 = 0.6500   (phi^0.65  = %.10f)\n", PHI_POW_13_20);
    write_format("  1/2   = 0.5000   (phi^0.50  = %.10f = sqrt(phi))\n\n", PHI_POW_1_2);
}

void show_form_derivations() {
    // The two errors are worked from the four-digit figures this section quotes, so that they
    // agree with its text rather than with the full-precision values.
    constexpr double quoted_scale = 1.0781;
    // Must stay equal to the figure written out in the text of APPROXIMATION 1, just as
    // quoted_scale must match the one in STEP 2, or the printed error no longer follows from the
    // lines around it.
    constexpr double quoted_phi_1_10 = 1.0493;
    constexpr double quoted_phi_3_20 = 1.0743;

    write_newline();
    write_banner("FORM DERIVATIONS");
    write_line("STARTING FORM (General):");
    write_line("  X(z) = sqrt(phi * F_n * P_n * base^n * Omega) * r^k * (1+z)^n_scale\n");
    write_line("STEP 1: Factor out scale parameters");
    write_line("  X(z) = sqrt(Omega) * r^k * sqrt(phi * F_n * P_n * base^n) * (1+z)^n_scale");
    write_line("  X(z) = S * sqrt(phi * F_n * P_n * base^n) * (1+z)^n_scale");
    write_line("  where S = sqrt(Omega) * r^k\n");
    write_line("STEP 2: Express S as phi^alpha");
    write_line("  S ≈ 1.0781 (from Omega=1.0497, r=1.0497, k=1.0493)");
    write_line("  S = phi^alpha  =>  alpha = log(S)/log(phi) ≈ 0.1526\n");
    write_line("APPROXIMATION 1: Round to 1/10");
    write_line("  alpha ≈ 0.10  =>  S ≈ phi^0.10 ≈ 1.0493");
    // (1.0781 - 1.0493) / 1.0781 * 100 prints as 2.67, which the later sections quote as 2.7%.
    // Those later figures are typed into their texts and do not follow a change made here.
    write_format("  Error: %.2f%%\n", (quoted_scale - quoted_phi_1_10) / quoted_scale * 100.0);
    write_line("  FORM: X(z) = phi^0.10 * sqrt(phi * F_n * P_n * base^n) * (1+z)^n_scale\n");
    write_line("APPROXIMATION 2: Round to 3/20");
    write_line("  alpha ≈ 0.15  =>  S ≈ phi^0.15 ≈ 1.0743");
    write_format("  Error: %.2f%%\n", (quoted_scale - quoted_phi_3_20) / quoted_scale * 100.0);
    write_line("  FORM: X(z) = phi^0.15 * sqrt(phi * F_n * P_n * base^n) * (1+z)^n_scale\n");
    write_line("ALTERNATIVE: 13/20 postulate (removes sqrt(phi))");
    write_line("  Start: X = phi^alpha * sqrt(phi * F_n * P_n * base^n)");
    write_line("       = phi^alpha * sqrt(phi) * sqrt(F_n * P_n * base^n)");
    write_line("       = phi^(alpha + 1/2) * sqrt(F_n * P_n * base^n)\n");
    write_line("  If we want alpha + 1/2 = 13/20 = 0.65:");
    write_line("    alpha = 13/20 - 1/2 = 13/20 - 10/20 = 3/20 = 0.15\n");
    write_line("  So: X(z) = phi^(13/20) * sqrt(F_n * P_n * base^n) * (1+z)^n_scale");
    write_line(
        "      is EQUIVALENT to: phi^(3/20) * sqrt(phi * F_n * P_n * base^n) * (1+z)^n_scale\n");
    write_line("CONCLUSION:");
    write_line("  13/20 postulate is NOT fundamentally different!");
    write_line("  It's just phi^0.15 with sqrt(phi) absorbed into the exponent.");
    write_line("  Effective power: 13/20 - 1/2 = 3/20 = 0.15\n");
}

// The totals are the ratings' fixed captions, not sums of the stars.
void compare_elegance() {
    write_newline();
    write_banner("ELEGANCE COMPARISON");
    write_line("CRITERIA:");
    write_line("  1. Mathematical simplicity (fewer operations)");
    write_line("  2. Numerical beauty (simple fractions)");
    write_line("  3. Physical interpretability");
    write_line("  4. Accuracy (fit to data)");
    write_line("  5. Memorability\n");
    write_line(LIGHT_RULE);
    write_line("FORM                                          SCORE");
    write_line(LIGHT_RULE);
    write_newline();
    write_line("ORIGINAL: sqrt(phi*F*P*base^n*Omega) * r^k");
    write_line("  Simplicity:  ★★☆☆☆ (5 parameters)");
    write_line("  Beauty:      ★★☆☆☆ (Omega,r,k are arbitrary)");
    write_line("  Interpret:   ★★★★☆ (clear physical meanings)");
    write_line("  Accuracy:    ★★★★★ (perfect fit by definition)");
    write_line("  Memory:      ★★☆☆☆ (complex)");
    write_line("  TOTAL:       13/25\n");
    write_line("1/10 POSTULATE: phi^0.10 * sqrt(phi*F*P*base^n)");
    write_line("  Simplicity:  ★★★★☆ (3 parameters)");
    write_line("  Beauty:      ★★★★☆ (1/10 is clean fraction)");
    write_line("  Interpret:   ★★★☆☆ (phi^0.10 = 21-fold symmetry?)");
    // Goes through write_format although it has no values to insert: the text has "%%", which only
    // the printf family reduces to one sign, while write_line would print both.
    write_format("  Accuracy:    ★★★★☆ (2.7%% error)\n");
    write_line("  Memory:      ★★★★☆ (simple)");
    write_line("  TOTAL:       20/25\n");
    write_line("13/20 POSTULATE: phi^(13/20) * sqrt(F*P*base^n)");
    write_line("  Simplicity:  ★★★★★ (3 parameters, cleaner sqrt)");
    write_line("  Beauty:      ★★★☆☆ (13/20 less intuitive than 1/10)");
    write_line("  Interpret:   ★★☆☆☆ (phi^0.65 meaning unclear)");
    write_format("  Accuracy:    ★★★★★ (0.4%% error)\n");
    write_line("  Memory:      ★★★☆☆ (13/20 harder to remember)");
    write_line("  TOTAL:       18/25\n");
    write_line("3/20 POSTULATE: phi^(3/20) * sqrt(phi*F*P*base^n)");
    write_line("  Simplicity:  ★★★★☆ (3 parameters)");
    write_line("  Beauty:      ★★★★☆ (3/20 simple fraction)");
    write_line("  Interpret:   ★★★☆☆ (3/20 = dimension tripling?)");
    write_format("  Accuracy:    ★★★★★ (0.4%% error)\n");
    write_line("  Memory:      ★★★★☆ (fairly simple)");
    write_line("  TOTAL:       20/25\n");
    write_line(LIGHT_RULE);
    write_newline();
    write_line("VERDICT:");
    write_line("  For THEORETICAL WORK:  Use ORIGINAL (preserves all physics)");
    write_line("  For APPLICATIONS:      Use 1/10 or 3/20 POSTULATE (tied)");
    write_line("  For MEMORABILITY:      Use 1/10 POSTULATE (easiest fraction)");
    write_line("  For BEST ACCURACY:     Use 3/20 or 13/20 POSTULATE\n");
    write_line("RECOMMENDATION: ***  phi^(3/20) form  ***");
    write_line("  X(z) = phi^(3/20) * sqrt(phi * F_n * P_n * base^n) * (1+z)^n_scale\n");
    write_line("  Rationale:");
    write_format("  - Accuracy within 0.4%% of full form\n");
    write_line("  - Simple fraction (3/20)");
    write_line("  - Keeps sqrt(phi) for dimensional clarity");
    write_line("  - Only 3 tunable parameters (n, base, n_scale)");
    write_line("  - 3/20 might relate to 3D space + time structure?");
}

// Restates the results as fixed text and computes nothing, so a new parameter set or a changed fit
// leaves these figures and recommendations as they stand until they are edited.
void write_final_summary() {
    write_newline();
    write_banner("FINAL SUMMARY");
    write_line("KEY FINDINGS:\n");
    write_line("1. 13/20 POSTULATE = 3/20 POSTULATE (just notation difference)");
    write_line("   phi^(13/20) * sqrt(F*P*base^n) = phi^(3/20) * sqrt(phi*F*P*base^n)\n");
    write_line("2. FITTED ALPHA = 0.1526 (from Omega, r, k values)");
    write_line("   Best simple fractions:");
    write_format("   - 3/20 = 0.15   (0.4%% error)  <-- BEST ACCURACY\n");
    write_format("   - 1/10 = 0.10   (2.7%% error)  <-- BEST MEMORABILITY\n\n");
    write_line("3. RECOMMENDED FORMS:");
    write_line("   Theoretical:  sqrt(phi*F*P*base^n*Omega) * r^k * (1+z)^a");
    write_line("   Practical:    phi^(3/20) * sqrt(phi*F*P*base^n) * (1+z)^a");
    write_line("   Pedagogical:  phi^0.10 * sqrt(phi*F*P*base^n) * (1+z)^a\n");
    write_format("4. ALL FORMS ARE EQUIVALENT modulo ~3%% scaling\n");
    write_line("   Choose based on context:");
    write_line("   - Maximum flexibility → Original (5 params)");
    write_format("   - Best accuracy → 3/20 postulate (0.4%% error)\n");
    write_line("   - Easiest to remember → 1/10 postulate");
    write_line("   - Cleanest notation → 13/20 postulate (no phi in sqrt)\n");
    write_line(HEAVY_RULE);
    write_newline();
}

// A report that could not be written is a failure. The stream's error flag is sticky, so one
// check when the stream is closed covers every write; a failure seen only by an earlier write has
// no reason left to quote.
int close_output() {
    // Read before fclose, since the stream may not be used in any way once it is closed.
    const bool earlier_failure = std::ferror(stdout) != 0;
    // Library calls do not reset errno on success, so a value left by some earlier call could
    // otherwise be reported as the reason for a failed close.
    errno = 0;
    // Closing also flushes, and with the report held in the buffer this is where a full disk or a
    // closed pipe first shows. The result therefore counts as much as the error flag.
    const bool close_failed = std::fclose(stdout) != 0;
    if (!close_failed && !earlier_failure) {
        return 0;
    }
    const int reason = close_failed ? errno : 0;
    // Written to stderr because stdout is already closed. With a known reason the line ends in ":
    // " and the system's text for it; without one both %s are empty and it stops after "write
    // error".
    std::fprintf(stderr, "alternate_forms_analysis: write error%s%s\n", reason != 0 ? ": " : "",
                 reason != 0 ? std::strerror(reason) : "");
    // main returns this value as its exit status, so a calling script can tell a truncated report
    // from a complete one.
    return 1;
}

}  // namespace

int main() {
    // The whole report fits, so it leaves the process in one write when the stream is closed.
    static char report_buffer[16384];
    // setvbuf has to come before any other operation on stdout, and the buffer has to live as long
    // as the stream uses it, which static storage ensures.
    std::setvbuf(stdout, report_buffer, _IOFBF, sizeof report_buffer);
    const unsigned console_code_page = begin_utf8_console();

    // The order of these calls is the order of the printed sections. They pass nothing to one
    // another and share only the model's constants and stdout.
    test_mathematical_equivalence();
    scan_parameter_space();
    show_form_derivations();
    compare_elegance();
    write_final_summary();
    // Closed before end_utf8_console, so that the buffered text, which holds non-ASCII signs such
    // as ≈ and ★, leaves the process while the console setup is still in force. Keeping the status
    // in a variable lets that last call run after a failed write too. Nothing may print to stdout
    // from here on.
    const int status = close_output();
    end_utf8_console(console_code_page);
    return status;
}
