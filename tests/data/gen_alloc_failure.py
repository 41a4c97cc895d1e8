#!/usr/bin/env python3
"""Writes alloc_failure_ref.txt: the values the allocation-failure tests check after a failure,
rounded half away from zero to the digits asked (mpmath at 40 more digits, Python decimal rounding).
Fields: name digits value."""
import decimal
import os

import mpmath

CASES = [
    ("log3", 300, lambda: mpmath.log(3)),
    ("log3", 500, lambda: mpmath.log(3)),
    ("log3", 40, lambda: mpmath.log(3)),
    ("log10_7", 300, lambda: mpmath.log10(7)),
    ("log10_7", 700, lambda: mpmath.log10(7)),
    ("exp1.5", 300, lambda: mpmath.exp(mpmath.mpf(3) / 2)),
    ("pow2_0.3", 300, lambda: mpmath.power(2, mpmath.mpf(3) / 10)),
    ("pi", 300, lambda: +mpmath.pi),
    ("pi", 400, lambda: +mpmath.pi),
    ("root2_7", 300, lambda: mpmath.root(2, 7)),
]


def rounded(value, digits):
    text = mpmath.nstr(value, digits + 40, strip_zeros=False, min_fixed=1, max_fixed=0)
    d = decimal.Decimal(text)
    quantum = decimal.Decimal(1).scaleb(d.adjusted() - digits + 1)
    return d.quantize(quantum, rounding=decimal.ROUND_HALF_UP)


def main():
    decimal.getcontext().prec = 2000
    lines = ["# written by gen_alloc_failure.py (mpmath %s); fields: name digits value" % mpmath.__version__]
    for name, digits, f in CASES:
        mpmath.mp.dps = digits + 60
        lines.append("%s %d %s" % (name, digits, format(rounded(f(), digits), "E")))
    out = os.path.join(os.path.dirname(os.path.abspath(__file__)), "alloc_failure_ref.txt")
    with open(out, "w") as f:
        f.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
