#!/usr/bin/env python3
# Checks every line of tests/program/expected_report.txt that carries a figure computed at run
# time against an independent evaluation: the formula model and the derived values as
# tools/make_model_cases.py evaluates them (doubles in the model's order, pow, cos, sqrt and log
# correctly rounded with mpmath), the parameter scan's rows and running-best markers worked out
# here, and Python's own printf-style conversions, which are exact and correctly rounded like the C
# library's. The lines must appear in the report in this order, the scan's rows one after another.
#
# Usage: python3 tests/program/check_expected_report.py [EXPECTED_REPORT]; exits 1 on the first
# difference. EXPECTED_REPORT defaults to the expected_report.txt beside this script. Needs mpmath
# (Debian: python3-mpmath); ctest runs it where the host's Python has it.

import os
import sys

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools"))
import make_model_cases as model  # noqa: E402

REF_N, REF_BETA, REF_BASE, REF_Z, REF_N_SCALE = 10.0, 0.5, 2.0, 0.5, 1.5
CANDIDATES = [0.05, 0.10, 0.15, 0.20, 0.25, 0.30, 0.35, 0.40, 0.45, 0.50, 0.55, 0.60, 0.65, 0.70,
              0.75, 0.65, 0.10, 0.15]


def computed_lines():
    """The report's lines with run-time figures, in report order, and the scan's rows."""
    v = dict(model.reference_values())
    scale, alpha = v["SCALE_FACTOR"], v["ALPHA_FIT"]
    original = model.form_original(REF_N, REF_BETA, REF_BASE, model.REF_OMEGA, model.REF_R,
                                   model.REF_K, REF_Z, REF_N_SCALE)
    tenth = model.form_phi_tenth(REF_N, REF_BETA, REF_BASE, REF_Z, REF_N_SCALE)
    thirteen = model.form_phi_13_20(REF_N, REF_BETA, REF_BASE, REF_Z, REF_N_SCALE)
    lines = [
        "  n=%g, beta=%g, base=%g, z=%g, n_scale=%g" % (REF_N, REF_BETA, REF_BASE, REF_Z,
                                                        REF_N_SCALE),
        "  Omega=%g, r=%g, k=%g" % (model.REF_OMEGA, model.REF_R, model.REF_K),
        "ORIGINAL:     X = %.18e" % original,
        "1/10 POST:    X = %.18e" % tenth,
        "13/20 POST:   X = %.18e" % thirteen,
        "  (1/10 POST) / ORIGINAL  = %.18f" % (tenth / original),
        "  (13/20 POST) / ORIGINAL = %.18f" % (thirteen / original),
        "  (13/20 POST) / (1/10 POST) = %.18f" % (thirteen / tenth),
        "  ORIGINAL:   sqrt(Omega) * r^k     = %.18f" % scale,
        "  1/10 POST:  phi^0.10              = %.18f" % v["PHI_POW_1_10"],
        "  13/20 POST: phi^0.65              = %.18f" % v["PHI_POW_13_20"],
        "  13/20 EFF:  phi^0.65 / sqrt(phi)  = %.18f" % v["PHI_POW_13_20_OVER_SQRT_PHI"],
        "              = phi^(0.65-0.5)      = %.18f" % v["PHI_POW_3_20"],
        "  S = sqrt(Omega) * r^k = %.18f" % scale,
        "  S = phi^alpha  =>  alpha = log(S)/log(phi) = %.6f" % alpha,
        "  ORIGINAL fitted:  alpha = %.6f  (from sqrt(Omega)*r^k)" % alpha,
        "  |alpha_orig - 0.10|    = %.6f  (%.2f%% error)" % (v["ALPHA_DISTANCE_1_10"],
                                                         v["ALPHA_DISTANCE_1_10_PCT"]),
        "  |alpha_orig - 0.15|    = %.6f  (%.2f%% error)" % (v["ALPHA_DISTANCE_3_20"],
                                                         v["ALPHA_DISTANCE_3_20_PCT"]),
        "  S = sqrt(Omega) * r^k = %.18f" % scale,
        "  alpha = log(S)/log(phi) = %.18f" % alpha,
        "  alpha      phi^alpha    Error from %.6f    Abs Error    Rel Error" % scale,
    ]

    # A row is marked when its error is below every error above it; equal errors are not.
    rows = []
    best_error, best_alpha = 1e100, 0.0
    for a in CANDIDATES:
        value = model.pow_(model.PHI, a)
        difference = value - scale
        error = abs(difference)
        row = "  %.6f   %.10f     %+.10f     %.10f   %.4f%%" % (a, value, difference, error,
                                                              error / scale * 100.0)
        if best_error > error:
            row += "  <-- BEST"
            best_error, best_alpha = error, a
        rows.append(row)
    tail = [
        "  alpha = %.6f" % best_alpha,
        "  phi^%.6f = %.18f" % (best_alpha, model.pow_(model.PHI, best_alpha)),
        "  Error: %.2e (%.4f%%)" % (best_error, best_error / scale * 100.0),
        "  1/10  = 0.1000   (phi^0.10  = %.10f)" % v["PHI_POW_1_10"],
        "  3/20  = 0.1500   (phi^0.15  = %.10f)" % v["PHI_POW_3_20"],
        "  1/5   = 0.2000   (phi^0.20  = %.10f)" % v["PHI_POW_1_5"],
        "  13/20 = 0.6500   (phi^0.65  = %.10f)" % v["PHI_POW_13_20"],
        "  1/2   = 0.5000   (phi^0.50  = %.10f = sqrt(phi))" % v["PHI_POW_1_2"],
        # The derivations' errors are worked from the four-digit figures their text quotes.
        "  Error: %.2f%%" % ((1.0781 - 1.0493) / 1.0781 * 100.0),
        "  Error: %.2f%%" % ((1.0781 - 1.0743) / 1.0781 * 100.0),
    ]
    return lines, rows, tail


def main():
    path = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
        os.path.dirname(os.path.abspath(__file__)), "expected_report.txt")
    with open(path, encoding="utf-8", newline="") as report:
        text = report.read()
    if "\r" in text:
        sys.exit("%s: has CR characters" % path)
    report_lines = text.split("\n")
    lines, rows, tail = computed_lines()

    position = 0

    def find(line, at=None):
        nonlocal position
        if at is not None:
            found = at if at < len(report_lines) and report_lines[at] == line else -1
        else:
            found = report_lines.index(line, position) if line in report_lines[position:] else -1
        if found < 0:
            sys.exit("%s: line %d on: missing or out of order:\n%s" % (path, position + 1, line))
        position = found + 1

    for line in lines:
        find(line)
    find("-" * 71, at=position)
    for row in rows:
        find(row, at=position)
    find("-" * 71, at=position)
    for line in tail:
        find(line)
    print("%s: %d computed lines agree" % (path, len(lines) + len(rows) + len(tail)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
