#!/usr/bin/env python3
# Writes src/correctly_rounded/proven_bounds.hpp: every error bound that the proof scripts in
# src/correctly_rounded/proofs/ establish, as a constant that the correctly rounded functions'
# bounds are tied to by static_assert.
#
# The scripts are of two kinds. A Gappa script (*.g) mirrors one step of the code operation by
# operation and proves bounds on its rounding errors; each goal is a line
#     |E| <= 0x1.4p-70    # -> NAME: what it bounds
# whose number becomes NAME. A Sollya script (*.sollya) certifies a polynomial's approximation
# error over its interval with supnorm and prints one line `NAME = 0x...` per result, an upper
# bound rounded up to a double; the line of the script that prints it ends with the comment
# `// -> NAME: what it bounds`.
#
# A number in a script that stands for a value defined elsewhere carries, at the end of its line,
# `# >= NAME` (Gappa) or `// >= NAME` (Sollya) when it must be at least that value, `<= NAME` when
# at most; it is the last number on its line. NAME is a constant of the tables, a `constexpr
# double` of the code with a literal value, a Sollya result or a Gappa goal. Every such number is
# checked here, so that a script cannot assume a table more accurate, or a range narrower, than
# the code's; and a script's own copy of a constant of the code, `NAME = <number>;`, must be
# exactly the code's value.
#
# Usage, from the top of the tree:
#     python3 tools/make_proven_bounds.py > src/correctly_rounded/proven_bounds.hpp
#     python3 tools/make_proven_bounds.py --check src/correctly_rounded/proven_bounds.hpp
# The first runs every script and writes the header. The second also checks that the committed
# header is what the scripts give, and that every goal is tight: each goal made 2^10 times smaller
# must no longer be provable, so that a goal cannot claim far less than the code relies on while
# proving something weaker. Exit status 0 when everything holds, 1 otherwise, with the reasons on
# standard error. Runs the gappa and sollya on PATH, or those that GAPPA and SOLLYA name.

import concurrent.futures
import math
import os
import re
import subprocess
import sys
import tempfile
import textwrap
from fractions import Fraction

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
from code_constants import NUMBER, constants, definitions, value_of  # noqa: E402

TOP = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SOURCE = os.path.join(TOP, "src", "correctly_rounded")
PROOFS = os.path.join(SOURCE, "proofs")
TIGHTNESS = 2**10
# What a script may take at most, so that a proof that stops converging fails instead of hanging.
TIMEOUT = 300
GAPPA = os.environ.get("GAPPA", "gappa")
SOLLYA = os.environ.get("SOLLYA", "sollya")

def numbers(code):
    """The numbers of a line's code with their signs, as (Fraction, match) pairs."""
    found = []
    for m in NUMBER.finditer(code):
        before = code[:m.start()].rstrip()
        negative = before.endswith("-") and not re.search(r"[\w)\]]\s*-$", before)
        found.append((value_of(m, negative), m))
    return found


def hex_double(v, up=True):
    """The double nearest v in the given direction (up: at least v), as a C hex literal."""
    f = float(v)
    if up and Fraction(f) < v:
        f = math.nextafter(f, math.inf)
    elif not up and Fraction(f) > v:
        f = math.nextafter(f, -math.inf)
    mantissa, exponent = f.hex().split("p")
    return mantissa.rstrip("0").rstrip(".") + "p" + exponent


def fail(message, output=""):
    """Says what failed, with the last lines of a tool's output; returns False."""
    print("make_proven_bounds: " + message, file=sys.stderr)
    for line in output.splitlines()[-20:]:
        print("    " + line, file=sys.stderr)
    return False


# --- The scripts -------------------------------------------------------------------------------


class Script:
    def __init__(self, file_name):
        self.file_name = file_name
        self.path = os.path.join(PROOFS, file_name)
        self.gappa = file_name.endswith(".g")
        with open(self.path, encoding="utf-8") as f:
            self.lines = f.read().split("\n")
        self.comment = "#" if self.gappa else "//"

    def split(self, line):
        """A line's code and its comment."""
        at = line.find(self.comment)
        return (line, "") if at < 0 else (line[:at], line[at + len(self.comment):])

    def annotations(self):
        """(line number, relation, NAME, value) for every `>= NAME` or `<= NAME` comment."""
        found = []
        for i, line in enumerate(self.lines):
            code, comment = self.split(line)
            m = re.match(r"\s*(>=|<=)\s*(\w+)\s*$", comment)
            if m:
                values = numbers(code)
                found.append((i + 1, m.group(1), m.group(2), values[-1][0] if values else None))
        return found

    def definitions(self):
        """(line number, NAME, value) for every `NAME = <number>;` of the script: where NAME is a
        constant of the code, the script's copy must be its exact value."""
        found = []
        for i, line in enumerate(self.lines):
            code, _ = self.split(line)
            m = re.match(r"\s*(\w+)\s*=\s*(-?)\s*([^;]+);\s*$", code)
            literal = NUMBER.fullmatch(m.group(3).strip()) if m else None
            if literal:
                found.append((i + 1, m.group(1), value_of(literal, m.group(2) == "-")))
        return found

    def goals(self):
        """(line number, NAME, value, description) for every `-> NAME: description` comment; the
        value is the line's last number in a Gappa script, None in a Sollya script."""
        found = []
        for i, line in enumerate(self.lines):
            code, comment = self.split(line)
            m = re.match(r"\s*->\s*(\w+)\s*:?\s*(.*)$", comment)
            if m:
                values = numbers(code) if self.gappa else []
                found.append((i + 1, m.group(1), values[-1][0] if values else None,
                              m.group(2).strip()))
        return found

    def description(self):
        """The first line of the script's opening comment."""
        for line in self.lines:
            text = line.strip()
            if text.startswith("#@"):
                continue
            if text.startswith(self.comment):
                return text[len(self.comment):].strip().rstrip(".")
            if text:
                break
        return ""


def comment(text):
    """Text as C++ comment lines of at most 100 characters."""
    return ["// " + line for line in textwrap.wrap(text, 97)]


def run(command, cwd):
    """The command's exit status, and its output without Gappa's warnings. A rewriting hint that
    Gappa cannot show to be an identity fails the run: Gappa only warns of it, and goes on to use
    it."""
    try:
        p = subprocess.run(command, cwd=cwd, capture_output=True, text=True, timeout=TIMEOUT)
        not_identities = [l for l in (p.stdout + p.stderr).splitlines()
                          if "are not trivially equal" in l]
        if not_identities:
            return 1, "a rewriting hint is not an identity: " + " ".join(not_identities)
        lines = [l for l in (p.stdout + p.stderr).splitlines()
                 if not l.startswith("Warning:") and not l.startswith("  ")
                 or l.startswith("  BND") or l.startswith("  |")]
        return p.returncode, "\n".join(lines)
    except subprocess.TimeoutExpired:
        return None, "timed out after %d s" % TIMEOUT


def run_gappa(script, lines=None):
    """Gappa's exit status and output on the script, or on the script with other lines."""
    if lines is None:
        return run([GAPPA, script.file_name], PROOFS)
    with tempfile.TemporaryDirectory() as scratch:
        with open(os.path.join(scratch, script.file_name), "w", encoding="utf-8") as f:
            f.write("\n".join(lines))
        return run([GAPPA, script.file_name], scratch)


def smaller_goal(script, line_number):
    """The script's lines with the goal on that line made TIGHTNESS times smaller."""
    lines = list(script.lines)
    code, comment = script.split(lines[line_number - 1])
    value, m = numbers(code)[-1]
    smaller = abs(value) / TIGHTNESS
    code = code[:m.start()] + hex_double(smaller, up=False) + code[m.end():]
    lines[line_number - 1] = code + script.comment + comment
    return lines


def sollya_results(script, output):
    results = {}
    for line in output.splitlines():
        m = re.match(r"^\s*(\w+) = (\S+)\s*$", line)
        if m:
            literal = NUMBER.fullmatch(m.group(2).lstrip("-"))
            if not literal:
                raise ValueError("%s prints %s, not a number" % (script.file_name, line))
            results[m.group(1)] = value_of(literal, m.group(2).startswith("-"))
    return results


def main(argv):
    check = None
    if argv[1:2] == ["--check"] and len(argv) == 3:
        check = argv[2]
    elif len(argv) != 1:
        print("usage: make_proven_bounds.py [--check HEADER]", file=sys.stderr)
        return 2
    scripts = [Script(n) for n in sorted(os.listdir(PROOFS)) if n.endswith((".g", ".sollya"))]
    ok = True
    jobs = min(8, os.cpu_count() or 2)

    # The Sollya results, which the Gappa scripts take as hypotheses.
    sollya = [s for s in scripts if not s.gappa]
    gappa = [s for s in scripts if s.gappa]
    proven = {}  # NAME -> (value, script, description)
    with concurrent.futures.ThreadPoolExecutor(jobs) as pool:
        outputs = list(pool.map(lambda s: run([SOLLYA, s.file_name], PROOFS), sollya))
    for s, (status, output) in zip(sollya, outputs):
        if status != 0:
            ok = fail("%s failed (%s):" % (s.file_name, status), output)
            continue
        try:
            results = sollya_results(s, output)
        except ValueError as e:
            ok = fail(str(e))
            continue
        described = {name: what for _, name, _, what in s.goals()}
        if not results:
            ok = fail("%s prints no result" % s.file_name)
        if set(results) != set(described):
            ok = fail("%s prints %s but describes %s" % (s.file_name, sorted(results),
                                                         sorted(described)))
        for name, v in results.items():
            if name in proven:
                ok = fail("%s and %s both give %s" % (proven[name][1], s.file_name, name))
            proven[name] = (v, s.file_name, described.get(name, ""))
    for s in gappa:
        goals = s.goals()
        if not goals:
            ok = fail("%s states no goal" % s.file_name)
        for line, name, v, what in goals:
            if v is None:
                ok = fail("%s:%d: the goal %s has no number" % (s.file_name, line, name))
                continue
            if name in proven:
                ok = fail("%s and %s both give %s" % (proven[name][1], s.file_name, name))
            proven[name] = (abs(v), s.file_name, what)

    # Every annotated number against the value it stands for: the code's constants evaluated
    # with the values proven here rather than the committed header's. No constant of the code
    # takes a proven bound's name, so that a name in a script or a static_assert means one thing.
    fresh = {name: v for name, (v, _, _) in proven.items()}
    for file_name, name, _ in definitions(skip=["proven_bounds.hpp"]):
        if name in proven:
            ok = fail("%s defines %s, the name of a proven bound of %s" %
                      (file_name, name, proven[name][1]))
    named = constants(skip=["proven_bounds.hpp"], given=fresh)
    for s in scripts:
        for line, relation, name, v in s.annotations():
            where = "%s:%d" % (s.file_name, line)
            if v is None:
                ok = fail("%s: no number for %s" % (where, name))
            elif name not in named:
                ok = fail("%s: %s is neither a constant of the code nor a proven result" %
                          (where, name))
            elif relation == ">=" and not v >= named[name]:
                ok = fail("%s: %s is below %s = %s" % (where, float(v), name, float(named[name])))
            elif relation == "<=" and not v <= named[name]:
                ok = fail("%s: %s is above %s = %s" % (where, float(v), name, float(named[name])))

    # A script's copy of a constant of the code is that constant.
    code = named
    for s in scripts:
        for line, name, v in s.definitions():
            if name in code and v != code[name]:
                ok = fail("%s:%d: %s = %s, but the code's %s is %s" %
                          (s.file_name, line, name, float(v), name, float(code[name])))

    # Every Gappa script proves its goals, and with --check none of them made smaller.
    runs = [(s, None) for s in gappa]
    if check:
        runs += [(s, line) for s in gappa for line, _, _, _ in s.goals()]

    def attempt(job):
        s, line = job
        return run_gappa(s, None if line is None else smaller_goal(s, line))

    with concurrent.futures.ThreadPoolExecutor(jobs) as pool:
        results = list(pool.map(attempt, runs))
    for (s, line), (status, output) in zip(runs, results):
        if line is None and status != 0:
            ok = fail("%s does not prove its goals (%s):" % (s.file_name, status), output)
        elif line is not None and status == 0:
            ok = fail("%s:%d: the goal made %d times smaller is still proven, so it is not "
                      "tight" % (s.file_name, line, TIGHTNESS))

    header = ["// Generated by tools/make_proven_bounds.py; do not edit. The error bounds proven by the",
              "// scripts in src/correctly_rounded/proofs/: each Gappa goal and each approximation error",
              "// that Sollya's supnorm certifies, rounded up to a double. The correctly rounded",
              "// functions' bounds are tied to them by static_assert.",
              "#pragma once",
              "",
              "namespace correctly_rounded_proven {",
              ""]
    for s in scripts:
        mine = [(n, p) for n, p in proven.items() if p[1] == s.file_name]
        if not mine:
            continue
        header += comment("proofs/%s: %s." % (s.file_name, s.description()))
        for name, (v, _, what) in mine:
            if what:
                header += comment(what[0].upper() + what[1:])
            header.append("inline constexpr double %s = %s;" % (name, hex_double(v)))
        header.append("")
    header.append("}  // namespace correctly_rounded_proven")
    text = "\n".join(header) + "\n"
    if check:
        with open(check, encoding="utf-8") as f:
            if f.read() != text:
                ok = fail("%s is not what the scripts prove: generate it again" % check)
    else:
        sys.stdout.write(text)
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv))
