#!/usr/bin/python3
"""Prints the reference table of tests/decimal/rounding_modes_test.cpp: results in every rounding mode.

+ - * / and sqrt come from Python's decimal module under a context of precision p and the mode
(its operations are correctly rounded in the context's mode). Python's decimal rounds exp, ln,
log10 and sqrt half-even whatever its context says, and has no n-th root, so root, both powers,
exp, log, log10 and pi come from mpmath at 90 digits, rounded to p in the mode by decimal's
context.plus(); none of those values lies within 10^-80 of a boundary, and the exact ones (whole
powers, roots that terminate, log10 of a power of ten, exp(0), log(1)) are computed by decimal
exactly (or checked to be exact) before they are rounded.

Fields: { mode, op, p, x, y, expected } with y "" for one-argument operations; root and powi take
y as a 32-bit integer. Run: /usr/bin/python3 gen_rounding_modes.py > table.inc
"""
import decimal
from decimal import Decimal as D

import mpmath

MODES = [
    ("HalfAwayFromZero", decimal.ROUND_HALF_UP),
    ("HalfEven", decimal.ROUND_HALF_EVEN),
    ("HalfTowardZero", decimal.ROUND_HALF_DOWN),
    ("TowardZero", decimal.ROUND_DOWN),
    ("AwayFromZero", decimal.ROUND_UP),
    ("Floor", decimal.ROUND_FLOOR),
    ("Ceiling", decimal.ROUND_CEILING),
    ("ZeroFiveUp", decimal.ROUND_05UP),
]

# (op, p, x, y): exact ties, one unit past and below a tie, exact results, negatives.
CASES = [
    ("add", 5, "1.2345", "0.00005"),       # tie, last digit odd
    ("add", 5, "1.2344", "0.00005"),       # tie, last digit even
    ("add", 5, "1.2344", "0.000051"),      # just past the tie
    ("add", 5, "1.2344", "0.000049"),      # just below it
    ("add", 5, "-1.2345", "-0.00005"),     # negative tie
    ("add", 5, "-1.2340", "-0.000001"),    # negative, last digit 0
    ("add", 5, "1.2355", "0.00001"),       # last digit 5, something dropped
    ("add", 5, "1.2345", "0.0001"),        # exact
    ("add", 5, "99999", "0.5"),            # tie carrying into a new digit
    ("sub", 5, "1.2345", "0.00005"),       # tie below
    ("sub", 5, "1", "0.000001"),           # just below a power of ten
    ("sub", 5, "-2", "0.000001"),
    ("mul", 2, "1.5", "1.5"),              # 2.25: tie
    ("mul", 4, "1.25", "1.25"),            # 1.5625: tie
    ("mul", 4, "1.2501", "1.25"),          # past the tie
    ("mul", 4, "-1.25", "1.25"),
    ("mul", 3, "1.2", "1.2"),              # exact
    ("mul", 34, "1.000000000000000000000000000000001", "1.000000000000000000000000000000001"),
    ("div", 2, "1", "8"),                  # 0.125: tie
    ("div", 2, "-1", "8"),
    ("div", 2, "3", "8"),                  # 0.375: tie, last digit odd
    ("div", 5, "1", "4"),                  # exact
    ("div", 5, "1", "3"),
    ("div", 5, "-2", "3"),
    ("div", 3, "1", "7.9999"),             # just past 0.125
    ("div", 34, "1", "3"),
    ("div", 34, "2", "3"),
    ("div", 5, "10", "0.0004"),            # exact 25000
    ("sqrt", 2, "1.5625", ""),             # 1.25: tie
    ("sqrt", 2, "0.015625", ""),           # 0.125: tie
    ("sqrt", 5, "4", ""),                  # exact
    ("sqrt", 5, "2", ""),
    ("sqrt", 2, "1.5626", ""),             # past the tie
    ("sqrt", 34, "2", ""),
    ("sqrt", 34, "0.0144", ""),            # exact 0.12
    ("root", 2, "1.953125", "3"),          # 1.25: tie
    ("root", 5, "27", "3"),                # exact
    ("root", 5, "-8", "3"),                # exact, negative
    ("root", 5, "2", "3"),
    ("root", 5, "-2", "3"),
    ("powi", 3, "2", "10"),                # 1024 to 3 digits
    ("powi", 4, "2", "10"),                # exact
    ("powi", 2, "1.5", "2"),               # 2.25: tie
    ("powi", 3, "-1.5", "3"),              # -3.375: tie
    ("powi", 2, "2", "-3"),                # 0.125: tie
    ("powi", 5, "3", "-1"),
    ("powi", 5, "-3", "-1"),
    ("pow", 5, "4", "0.5"),                # exact 2
    ("pow", 2, "1.5625", "0.5"),           # 1.25: tie
    ("pow", 4, "0.0625", "1.5"),           # 0.015625: tie
    ("pow", 5, "16", "0.75"),              # exact 8
    ("pow", 5, "100", "1.5"),              # exact 1000
    ("pow", 3, "2", "10"),                 # 1024 to 3 digits
    ("pow", 5, "2", "0.5"),
    ("pow", 5, "2", "-0.5"),
    ("pow", 5, "10", "2.5"),
    ("pow", 34, "2", "1.5"),
    ("exp", 5, "0", ""),                   # exact 1
    ("exp", 5, "1", ""),
    ("exp", 5, "-1", ""),
    ("exp", 34, "0.5", ""),
    ("exp", 5, "-0.001", ""),
    ("log", 5, "1", ""),                   # exact 0
    ("log", 5, "2", ""),
    ("log", 5, "0.5", ""),
    ("log", 34, "10", ""),
    ("log10", 5, "1000", ""),              # exact 3
    ("log10", 5, "0.001", ""),             # exact -3
    ("log10", 1, "1e23", ""),              # exact 23, one digit kept
    ("log10", 5, "2", ""),
    ("log10", 5, "0.5", ""),
    ("log10", 34, "7", ""),
    ("pi", 5, "", ""),
    ("pi", 34, "", ""),
]

mpmath.mp.dps = 90


def near(value, up):
    """value cut to 40 significant digits, or that plus one unit of the 40th: arguments whose results
    lie about 10^-40 (relative) below or above a boundary, which the approximation at p + 10 digits
    cannot decide."""
    d = D(mpmath.nstr(value, 60))
    c = decimal.Context(prec=40, rounding=decimal.ROUND_DOWN)
    cut = c.plus(d)
    if up:
        cut = c.next_plus(cut) if cut > 0 else c.next_minus(cut)
    return str(cut)


# Near-boundaries for the loop that doubles its digits: e^x next to 1.2345 (a directed boundary at
# 5 digits) and 1.23455 (a midpoint), ln x next to 0.5, 2^y next to 1.5 (a boundary at 2 digits, a
# midpoint at 1).
for up in (False, True):
    CASES.append(("exp", 5, near(mpmath.log(mpmath.mpf("1.2345")), up), ""))
    CASES.append(("exp", 5, near(mpmath.log(mpmath.mpf("1.23455")), up), ""))
    CASES.append(("log", 5, near(mpmath.exp(mpmath.mpf("0.5")), up), ""))
    CASES.append(("pow", 1, "2", near(mpmath.log(mpmath.mpf("1.5"), 2), up)))
    CASES.append(("pow", 2, "2", near(mpmath.log(mpmath.mpf("1.5"), 2), up)))


def shown(d):
    return format(d.normalize(decimal.Context(prec=1000)), "E") if d != 0 else "0"


def mp_value(op, x, y):
    if op == "root":
        n = int(y)
        v = mpmath.root(abs(mpmath.mpf(x)), n)
        return -v if D(x) < 0 else v
    if op == "powi":
        return mpmath.power(mpmath.mpf(x), int(y))
    if op == "pow":
        return mpmath.power(mpmath.mpf(x), mpmath.mpf(y))
    if op == "exp":
        return mpmath.exp(mpmath.mpf(x))
    if op == "log":
        return mpmath.log(mpmath.mpf(x))
    if op == "log10":
        return mpmath.log10(mpmath.mpf(x))
    if op == "pi":
        return +mpmath.pi
    raise ValueError(op)


def exact_value(op, x, y):
    """The exact result with decimal at high precision, or None when it is not a short decimal."""
    c = decimal.Context(prec=200, rounding=decimal.ROUND_HALF_EVEN, traps=[])
    c.clear_flags()
    if op == "root":
        n = int(y)
        r = D(mpmath.nstr(mp_value(op, x, y), 60))
        cand = c.quantize(r, D("1e-30")).normalize()
        return cand if c.power(cand, n) == D(x) else None
    if op == "powi":
        v = c.power(D(x), int(y))
    elif op == "pow":
        v = c.quantize(D(mpmath.nstr(mp_value(op, x, y), 60)), D("1e-30"))
        # exact when a rational power of x gives it back: v^b = x^a
        num, den = D(y).as_integer_ratio()
        if den > 1000:  # no exact power has so long an exponent here; the check below is at 200 digits
            return None
        c.clear_flags()
        lhs = c.power(v, den)
        rhs = c.power(D(x), num)
        return v.normalize() if lhs == rhs and not c.flags[decimal.Inexact] else None
    elif op == "exp":
        return D(1) if D(x) == 0 else None
    elif op == "log":
        return D(0) if D(x) == 1 else None
    elif op == "log10":
        v = D(x).log10(c)
        return v if not c.flags[decimal.Inexact] else None
    else:
        return None
    return v if not c.flags[decimal.Inexact] else None


def reference(op, p, x, y, rounding):
    c = decimal.Context(prec=p, rounding=rounding, Emax=decimal.MAX_EMAX, Emin=decimal.MIN_EMIN)
    if op == "add":
        return c.add(D(x), D(y))
    if op == "sub":
        return c.subtract(D(x), D(y))
    if op == "mul":
        return c.multiply(D(x), D(y))
    if op == "div":
        return c.divide(D(x), D(y))
    if op == "sqrt":
        # decimal's own sqrt is half-even only: the exact root when there is one, else the
        # 90-digit root rounded in the mode.
        e = decimal.Context(prec=200)
        r = e.sqrt(D(x))
        if e.multiply(r, r) == D(x):
            return c.plus(r)
        return c.plus(D(mpmath.nstr(mpmath.sqrt(mpmath.mpf(x)), 85)))
    exact = exact_value(op, x, y)
    if exact is not None:
        return c.plus(exact)
    return c.plus(D(mpmath.nstr(mp_value(op, x, y), 85)))


print("// Generated by tests/data/gen_rounding_modes.py (Python decimal and mpmath).")
for name, rounding in MODES:
    for op, p, x, y in CASES:
        r = reference(op, p, x, y, rounding)
        print('    {RoundingMode::%s, "%s", %d, "%s", "%s", "%s"},' % (name, op, p, x, y, shown(r)))
