#!/usr/bin/env python3
# The proofs' checker (tools/make_proven_bounds.py) refuses a Gappa script whose rewriting hint is
# not an identity. Gappa only warns of such a hint and goes on to use it, so that the script still
# proves its goal and exits 0: a wrong hint would pass for a proof. The same script with a hint
# that is an identity passes, so that the test tells the refusal from a checker that fails
# everything.
import os
import sys
import tempfile

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools"))
import make_proven_bounds as checker  # noqa: E402

SCRIPT = """@rnd = float<ieee_64, ne>;
x = rnd(a);
{ a in [1, 2] -> |x - a| <= 1b-52 }
x - a -> %s;
"""


def status(hint):
    """The checker's status for the script with that hint."""
    with tempfile.TemporaryDirectory() as scratch:
        with open(os.path.join(scratch, "hint.g"), "w", encoding="utf-8") as f:
            f.write(SCRIPT % hint)
        return checker.run([checker.GAPPA, "hint.g"], scratch)


identity, _ = status("(x - a) * 1")
wrong, said = status("(x - a) * 2")
if identity != 0:
    sys.exit("proof_checker_test: the script with an identity as its hint failed")
if wrong == 0 or "not an identity" not in said:
    sys.exit("proof_checker_test: a hint that is not an identity passed: %r" % said)
