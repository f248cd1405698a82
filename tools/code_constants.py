# The constants of the correctly rounded functions as the code defines them, for the generators:
# every `constexpr double NAME = EXPRESSION;` (and std::uint64_t, int) of src/correctly_rounded/,
# the generated tables and proven bounds included, evaluated exactly. An expression may use
# numbers, other constants by name (with or without a namespace, as proven::NAME), + - * /,
# parentheses, `uint64_t{1} << n` and std::max({...}); anything else (a function call, a table)
# leaves the constant out. The values are exact rationals: the code's double may differ from one
# by the rounding of the expression's operations.

import os
import re
from fractions import Fraction

SOURCE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "src", "correctly_rounded")

# A number as the code and the proof scripts write them: hexadecimal (0x1.8p-70), Gappa's binary
# (3b-2), decimal, or a power of two (2^-9, 2^(-9)).
NUMBER = re.compile(
    r"(?<![\w.])(?:"
    r"(?P<hex>0[xX](?:[0-9a-fA-F]+(?:\.[0-9a-fA-F]*)?|\.[0-9a-fA-F]+)(?:[pP][-+]?\d+)?)"
    r"|(?P<power>2\^\(?-?\d+\)?)"
    r"|(?P<binary>\d+[bB][-+]?\d+)"
    r"|(?P<decimal>(?:\d+(?:\.\d*)?|\.\d+)(?:[eE][-+]?\d+)?)"
    r")")


def value_of(match, negative=False):
    """The exact value of a NUMBER match, as a Fraction."""
    text = match.group(0)
    if match.group("hex"):
        body = text[2:]
        exponent = 0
        if "p" in body.lower():
            body, e = re.split("[pP]", body)
            exponent = int(e)
        whole, _, fraction = body.partition(".")
        v = Fraction(int(whole or "0", 16)) + Fraction(int(fraction or "0", 16), 16**len(fraction))
        v *= Fraction(2)**exponent
    elif match.group("power"):
        v = Fraction(2)**int(text[2:].strip("()"))
    elif match.group("binary"):
        m, e = re.split("[bB]", text)
        v = Fraction(int(m)) * Fraction(2)**int(e)
    else:
        v = Fraction(text)
    return -v if negative else v


TOKEN = re.compile(r"\s*(?:(?P<number>%s)|(?P<shift>u?int64_t\{1\}\s*<<\s*(?P<bits>\d+))"
                   r"|(?P<max>std::max\(\{)|(?P<close>\}\))"
                   r"|(?P<name>(?:\w+::)*[A-Za-z_]\w*)|(?P<operator>[-+*/(),]))" % NUMBER.pattern)


def evaluate(expression, names):
    """The exact value of the expression, with names looked up in names (a dict of Fractions), or
    None where it holds anything else."""
    tokens = []
    at = 0
    text = expression.strip()
    for m in TOKEN.finditer(text):
        if m.start() != at:
            return None
        at = m.end()
        if m.group("number"):
            tokens.append("Fraction(%r)" % str(value_of(NUMBER.match(m.group("number")))))
        elif m.group("shift"):
            tokens.append("Fraction(%d)" % 2**int(m.group("bits")))
        elif m.group("max"):
            tokens.append("max((")
        elif m.group("close"):
            tokens.append("))")
        elif m.group("name"):
            name = m.group("name").split("::")[-1]
            if name not in names:
                return None
            tokens.append("Fraction(%r)" % str(names[name]))
        else:
            tokens.append(m.group("operator"))
    if at != len(text) or not tokens:
        return None
    try:
        return Fraction(eval(" ".join(tokens), {"Fraction": Fraction, "max": max,
                                                "__builtins__": {}}))
    except (SyntaxError, ZeroDivisionError, TypeError):
        return None


DEFINITION = re.compile(r"constexpr (?:double|std::uint64_t|uint64_t|int) (\w+)\s*=\s*([^;]+);")


def definitions(source=SOURCE, skip=()):
    """(file, NAME, expression) for every constant of the folder but those of the files skipped."""
    found = []
    for file_name in sorted(os.listdir(source)):
        if file_name.endswith((".hpp", ".cpp")) and file_name not in skip:
            with open(os.path.join(source, file_name), encoding="utf-8") as f:
                found += [(file_name, n, e) for n, e in DEFINITION.findall(f.read())]
    return found


def constants(source=SOURCE, skip=(), given=None):
    """NAME -> exact value for every constant of the folder that evaluates, with the values given
    added to them (for names of skipped files); definitions may refer to one another in any order,
    across files."""
    pending = [(n, e) for _, n, e in definitions(source, skip)]
    values = dict(given or {})
    while True:
        left = []
        for name, expression in pending:
            v = evaluate(expression, values)
            if v is None:
                left.append((name, expression))
            else:
                values[name] = v
        if len(left) == len(pending):
            return values
        pending = left
