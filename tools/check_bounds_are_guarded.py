#!/usr/bin/env python3
# Checks that every error bound, margin and range of the correctly rounded functions is guarded:
# that each such constant under src/correctly_rounded/, made 2^10 times smaller, makes the tests
# fail. A bound that could be made that much smaller with every test still passing is one that
# nothing checks, and a bound set too small accepts a wrong rounding only on arguments too rare
# for a random test to meet.
#
# The constants are those whose names hold _ERROR, _MARGIN or _BOUND, in the code and in the
# generated headers (the tables, proven_bounds.hpp): each definition `NAME = EXPR;` becomes
# `NAME = (EXPR) * 0x1p-10;` (`>> 10` for an integer), one at a time, in a copy of the tree; the
# copy is built and the README's test command's ctest is run in it. A mutant passes when the build
# or a test fails. The thresholds that choose between the paths are checked the other way, made
# 2^10 times larger, since a smaller one only sends more arguments down a slower path.
#
# A maintainer's tool, not part of the test command: it builds the tree once per constant (about
# ten minutes on 16 cores). Usage, from the top of the tree:
#     python3 tools/check_bounds_are_guarded.py [--jobs N] [NAME...]
# It prints one line per constant and exits 1 when any mutant survives.

import argparse
import concurrent.futures
import os
import re
import shutil
import subprocess
import sys
import tempfile

TOP = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SOURCE = os.path.join("src", "correctly_rounded")
BOUND = re.compile(r"\b(?:inline )?constexpr (double|std::uint64_t|uint64_t|int) "
                   r"(\w*(?:_ERROR|_MARGIN|_BOUND)\w*)\s*=\s*([^;]+);", re.S)
# The paths' thresholds, where a larger value is the unsafe direction.
THRESHOLDS = ["ROUNDS_TO_ONE_BELOW", "NO_REDUCTION_UP_TO", "SHORT_PATH_UP_TO", "PAYNE_HANEK_FROM",
              "OVERFLOW_EXPONENT", "NEAR_ODD_MULTIPLE"]


def candidates():
    """(file, name, kind, direction) for every guarded constant."""
    found = []
    folder = os.path.join(TOP, SOURCE)
    for file_name in sorted(os.listdir(folder)):
        if not file_name.endswith((".hpp", ".cpp")):
            continue
        with open(os.path.join(folder, file_name), encoding="utf-8") as f:
            text = f.read()
        for m in BOUND.finditer(text):
            found.append((file_name, m.group(2), m.group(1), "smaller"))
        for name in THRESHOLDS:
            if re.search(r"constexpr double %s = " % name, text):
                found.append((file_name, name, "double", "larger"))
    return found


def mutate(text, name, kind, direction):
    pattern = re.compile(r"(constexpr [\w:]+ %s\s*=\s*)([^;]+);" % name, re.S)
    m = pattern.search(text)
    if kind == "double":
        factor = "0x1p-10" if direction == "smaller" else "0x1p10"
        new = "%s(%s) * %s;" % (m.group(1), m.group(2), factor)
    else:
        new = "%s(%s) %s 10;" % (m.group(1), m.group(2), ">>" if direction == "smaller" else "<<")
    return text[:m.start()] + new + text[m.end():]


def run(command, cwd, log):
    with open(log, "w") as out:
        return subprocess.run(command, cwd=cwd, stdout=out, stderr=subprocess.STDOUT).returncode


def check(job, scratch, threads):
    file_name, name, kind, direction = job
    tree = os.path.join(scratch, name)
    shutil.copytree(TOP, tree, ignore=lambda folder, names: [
        n for n in names if n in (".git", "__pycache__") or
        (folder == TOP and n.startswith("build"))])
    path = os.path.join(tree, SOURCE, file_name)
    with open(path, encoding="utf-8") as f:
        text = f.read()
    with open(path, "w", encoding="utf-8") as f:
        f.write(mutate(text, name, kind, direction))
    build = os.path.join(tree, "build")
    log = os.path.join(tree, "mutant.log")
    if run(["cmake", "-B", build, "-DCMAKE_BUILD_TYPE=Release"], tree, log) != 0:
        return job, "caught by the configuration", log
    if run(["cmake", "--build", build, "-j", str(threads)], tree, log) != 0:
        return job, "caught by the build", log
    # The proofs last, as they take the longest and catch only what the others cannot.
    for labels in (["-LE", "proofs"], ["-L", "proofs"]):
        status = run(["ctest", "--test-dir", build, "-j", str(threads), "--no-tests=error",
                      "--output-on-failure"] + labels, tree, log)
        if status != 0:
            with open(log, encoding="utf-8", errors="replace") as f:
                failed = re.findall(r"\d+ - (\S+) \(Failed\)", f.read())
            return job, "caught by " + (", ".join(failed) if failed else "the tests"), log
    return job, None, log


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--jobs", type=int, default=max(1, (os.cpu_count() or 2) // 4))
    parser.add_argument("names", nargs="*")
    args = parser.parse_args()
    jobs = [c for c in candidates() if not args.names or c[1] in args.names]
    threads = max(1, (os.cpu_count() or 2) // args.jobs)
    survivors = 0
    with tempfile.TemporaryDirectory() as scratch:
        with concurrent.futures.ThreadPoolExecutor(args.jobs) as pool:
            for job, verdict, log in pool.map(lambda j: check(j, scratch, threads), jobs):
                file_name, name, _, direction = job
                print("%-40s %-20s %s 2^10: %s" % (name, file_name, direction,
                                                   verdict or "NOT CAUGHT"), flush=True)
                if verdict is None:
                    survivors += 1
                shutil.rmtree(os.path.dirname(log), ignore_errors=True)
    print("%d of %d constants guarded" % (len(jobs) - survivors, len(jobs)))
    return 1 if survivors else 0


if __name__ == "__main__":
    sys.exit(main())
