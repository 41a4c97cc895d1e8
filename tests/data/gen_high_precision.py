#!/usr/bin/env python3
"""Writes high_precision_ref.txt and receiver_ref.txt: mpmath references for results of tens of
thousands of digits, and for every precision-taking operation at 30 to 1000 digits.

Run: python3 gen_high_precision.py   (needs mpmath; writes the files beside this script)

high_precision_ref.txt
  operand NAME DIGITS     two seeded random digit strings R1 and R2 of 70000 digits each; the
                          test builds its operands from them exactly as operands() does here.
  result CASE P SIG E DIGITS
                          CASE at precision P leaves SigDigits SIG and the mantissa whose first
                          digits are DIGITS ('-' first for a negative value), leading digit at
                          position E (value = 0.DIGITS * 10^E). A cut result lists SIG + 1 digits
                          of the true value truncated; a rounded one all digits of the value
                          rounded half away from zero (trailing zeros removed), so that the test
                          derives both text forms from them.
receiver_ref.txt
  OP P X ARG SIG NORMAL SCI_M SCI_X
                          OP at precision P on the receiver X (ARG: the argument, or '-') leaves
                          SigDigits SIG and shows NORMAL and "SCI_M E SCI_X".

Which results are cut and which rounded, and the SigDigits they leave with a receiver of
SigDigits p: Multiply(y, p), IntPower, RoundToPrec, Exp, Log10, Power, Pi and LogOnePlusSeries
round (Reciprocal and a negative power to p + 4 digits with SigDigits p + 4, Exp on its reduction
path leaves p + 8 or p + 12, Log of 1000 and more p + 8, Pi p + 7 digits with SigDigits p + 23
when it refills its slot and p digits with the slot's SigDigits when it is served from it, ComputePi
m digits with m + 16); Add and Subtract are exact; Square, Divide, Sqrt, NRoot, ExpSeries,
LogNewton, AGMRatio and Log below 360 digits on its Newton path are cut.

An engine result is an approximation a few digits beyond what it shows, so every case is checked
to lie well away from a rounding half (rounded) or a digit boundary (cut); a case too close stops
the script, and another seed or operand must be chosen.
"""
import os
import random
import sys
from fractions import Fraction

import mpmath
from mpmath import mp, mpf

from shown_forms import normal_text, scientific_text

if hasattr(sys, "set_int_max_str_digits"):
    sys.set_int_max_str_digits(0)

HERE = os.path.dirname(os.path.abspath(__file__))
SEED = 20261224
LONG = 70000
GUARD = 60        # extra mpmath digits beyond the digits that decide
MARGIN = 3        # digits past the deciding one that must not be all 0 or all 9 (a half: 499, 500)


# ---- digits of a value ----

def decide(frac_digits, rounded, what):
    """Stops when the digits after the last kept one leave the rounding (or cut) undecided."""
    tail = frac_digits[:MARGIN]
    if rounded:
        bad = tail in ("4" + "9" * (MARGIN - 1), "5" + "0" * (MARGIN - 1))
    else:
        bad = tail in ("0" * MARGIN, "9" * MARGIN)
    if bad:
        raise SystemExit("%s: too close to a %s (%s...)" % (what, "half" if rounded else "boundary", tail))


def digits_mp(value, count, rounded, what):
    """(negative, digits, exponent) of an mpf computed with at least count + GUARD digits: the
    first `count` digits cut, or the value rounded half away from zero to `count` digits."""
    negative = value < 0
    v = abs(value)
    e = int(mpmath.floor(mpmath.log10(v))) + 1
    if v >= mpf(10) ** e:
        e += 1
    if v < mpf(10) ** (e - 1):
        e -= 1
    scaled = v * mpf(10) ** (count + MARGIN + 5 - e)
    whole = int(mpmath.floor(scaled))
    text = str(whole)
    assert len(text) == count + MARGIN + 5, (what, len(text))
    return finish(negative, text, count, e, rounded, what)


def digits_exact(value, count, rounded, what):
    """digits_mp for an exact rational value."""
    negative = value < 0
    v = abs(value)
    e = len(str(v.numerator)) - len(str(v.denominator))
    while v >= Fraction(10) ** e:
        e += 1
    while v < Fraction(10) ** (e - 1):
        e -= 1
    shift = count + MARGIN + 5 - e
    scaled = v * Fraction(10) ** shift
    whole = scaled.numerator // scaled.denominator
    exact = scaled.denominator == 1
    text = str(whole)
    return finish(negative, text, count, e, rounded, what, exact)


def finish(negative, text, count, e, rounded, what, exact=False):
    kept, rest = text[:count], text[count:]
    if not exact:
        decide(rest, rounded, what)
    if rounded and rest[0] >= "5":
        kept = str(int(kept) + 1)
        if len(kept) > count:
            kept, e = kept[:count], e + 1
    return negative, kept, e


def stripped(digits):
    return digits.rstrip("0") or "0"


# ---- operands shared with the tests ----

def operands(r1, r2, p):
    """The operand texts for precision p, built from the two digit strings."""
    return {
        "X": r1[0] + "." + r1[1:p],                              # p digits in [1, 10)
        "Y": "0.0000" + r2[:p],                                  # p digits, leading at 10^-5
        "Z": r1[0] + "." + r1[1:p // 2] + r2[:p - p // 2],       # X's first p/2 digits, then R2
        "W": r1[0] + "." + r1[1:] + r2,                          # 140000 digits
        "S": "0." + r1[:40] + "e-15000",                         # e^S: a few series terms
        "N": "1." + "0" * 11999 + r1[:40],                       # ln N: a few series terms
        "Q": "-3.25",                                            # the exponent of Power
    }


def mp_text(text):
    return mpf(text)


def frac_text(text):
    body = text
    exp = 0
    if "e" in body:
        body, _, x = body.partition("e")
        exp = int(x)
    return Fraction(body) * Fraction(10) ** exp


def high_precision_rows(r1, r2):
    rows = []

    def result(case, p, sig, value, count, rounded, exact=False):
        what = "%s at %d" % (case, p)
        if exact:
            negative, digits, e = digits_exact(value, count, rounded, what)
        else:
            negative, digits, e = digits_mp(value, count, rounded, what)
        if rounded or exact:
            digits = stripped(digits)
        rows.append("result %s %d %d %d %s%s" % (case, p, sig, e, "-" if negative else "", digits))

    for p in (40000, LONG):
        ops = operands(r1, r2, p)
        x, y, z, w = (frac_text(ops[k]) for k in "XYZW")
        # exact sums and products (cut or rounded from the exact value)
        result("add", p, p, x + y, p + 1, False, True)
        result("subtract", p, p, x - z, p + 1, False, True)
        result("multiply", p, p, x * y, p, True, True)
        result("square", p, p, x * x, p + 1, False, True)
        result("divide", p, p, x / y, p + 1, False, True)
        result("reciprocal", p, p + 4, 1 / x, p + 4, True, True)
        result("round", p, p, w, p, True, True)
        # roots and powers
        mp.dps = p + GUARD + 10
        xm = mp_text(ops["X"])
        result("sqrt", p, p, mpmath.sqrt(xm), p + 1, False)
        result("nroot3", p, p, mpmath.cbrt(xm), p + 1, False)
        mp.dps = p + GUARD + 20
        xm = mp_text(ops["X"])
        result("power12345", p, p, mpmath.power(xm, 12345), p, True)
        result("power-7", p, p + 4, mpmath.power(-xm, -7), p, True)
        # e^X: a long argument, reduced by k ln 2 with k > 0 (SigDigits p + 8)
        result("expx", p, p + 8, mpmath.exp(xm), p, True)
        # functions whose series are a few terms long
        mp.dps = p + GUARD + 12100
        s, n, q = mp_text(ops["S"]), mp_text(ops["N"]), mp_text(ops["Q"])
        result("exp", p, p, mpmath.exp(s), p, True)
        result("log", p, p, mpmath.log(n), p, True)
        if p < LONG:   # Log10 first computes ln 10 to p + 4 digits: once is enough
            result("log10", p, p, mpmath.log10(n), p, True)
        result("power", p, p, mpmath.power(n, q), p, True)
    # e^2.5 at 33000 digits, the reduction path (2^k with k > 0)
    mp.dps = 33000 + GUARD
    result("exp2.5", 33000, 33008, mpmath.exp(mpf("2.5")), 33000, True)
    # Pi from a fresh engine: a refill rounds to n + 7 digits with SigDigits n + 23, a request
    # the slot serves rounds to n with the slot's SigDigits.
    mp.dps = LONG + GUARD + 10
    result("pi", 65534, 65557, +mp.pi, 65541, True)
    result("pi", 65536, 65557, +mp.pi, 65536, True)
    result("pi", LONG, LONG + 23, +mp.pi, LONG + 7, True)
    result("pi", 40000, LONG + 23, +mp.pi, 40000, True)
    return rows


# ---- receiver_ref.txt ----

RECEIVER_PRECISIONS = [30, 100, 400, 1000]


def shown_row(op, p, x, arg, sig, value, count, rounded):
    what = "%s at %d of %s" % (op, p, x[:20])
    exact = isinstance(value, Fraction)
    negative, digits, e = (digits_exact if exact else digits_mp)(value, count, rounded, what)
    sci_m, sci_x = scientific_text(negative, digits, e, sig)
    return " ".join([op, str(p), x, arg, str(sig), normal_text(negative, digits, e, sig), sci_m, sci_x])


def random_text(rng, count):
    digits = str(rng.randint(1, 9)) + "".join(rng.choice("0123456789") for _ in range(count - 1))
    return digits[:2] + "." + digits[2:]


def receiver_rows(rng):
    rows = []
    for p in RECEIVER_PRECISIONS:
        x = random_text(rng, 2 * p + 3)          # more digits than any result keeps
        y = random_text(rng, 2 * p + 3)
        xf, yf = frac_text(x), frac_text(y)
        mp.dps = 3 * p + GUARD
        xm, ym = mpf(x), mpf(y)
        rows.append(shown_row("mulp", p, x, y, p, xf * yf, p, True))
        rows.append(shown_row("sq", p, x, "-", p, xf * xf, p + 1, False))
        rows.append(shown_row("recip", p, x, "-", p + 4, 1 / xf, p + 4, True))
        rows.append(shown_row("div", p, x, y, p, xf / yf, p + 1, False))
        rows.append(shown_row("pow", p, x, "7", p, xf ** 7, p, True))
        rows.append(shown_row("pow", p, x, "-3", p + 4, 1 / xf ** 3, p, True))
        rows.append(shown_row("sqrt", p, x, "-", p, mpmath.sqrt(xm), p + 1, False))
        rows.append(shown_row("root", p, x, "5", p, mpmath.root(xm, 5), p + 1, False))
        rows.append(shown_row("round", p, x, "-", p, xf, p, True))
        mp.dps = p + GUARD + 20
        for a in ["2.5", "-0.005"]:
            sig = p if a == "-0.005" else p + 8
            rows.append(shown_row("exp", p, a, "-", sig, mpmath.exp(mpf(a)), p, True))
        for a in ["2.5", "1.0005", "12345.678"]:
            near_one = a == "1.0005"
            large = a == "12345.678"
            sig = p + 8 if large else p
            rounded = near_one or large or p >= 360
            rows.append(shown_row("log", p, a, "-", sig, mpmath.log(mpf(a)), p if rounded else sig + 1, rounded))
        rows.append(shown_row("log10", p, "2.5", "-", p, mpmath.log10(mpf("2.5")), p, True))
        rows.append(shown_row("power", p, "2.5", "0.3", p, mpmath.power(mpf("2.5"), mpf("0.3")), p, True))
        # a fresh engine serves up to 187 digits from its slot (SigDigits 189) and refills above
        for op in ["pi", "getpi"]:
            if p <= 187:
                rows.append(shown_row(op, p, "2.5", "-", 189, +mp.pi, p, True))
            else:
                rows.append(shown_row(op, p, "2.5", "-", p + 23, +mp.pi, p + 7, True))
        rows.append(shown_row("computepi", p, "2.5", "-", p + 16, +mp.pi, p, True))
        rows.append(shown_row("expseries", p, "0.001", "-", p, mpmath.exp(mpf("0.001")), p + 1, False))
        rows.append(shown_row("logoneplus", p, "0.0005", "-", p, mpmath.log(1 + mpf("0.0005")), p, True))
        rows.append(shown_row("lognewton", p, "2.5", "-", p, mpmath.log(mpf("2.5")), p + 1, False))
        core_rounded = p >= 360
        rows.append(shown_row("logcore", p, "2.5", "-", p, mpmath.log(mpf("2.5")),
                              p if core_rounded else p + 1, core_rounded))
        # AGMRatio(1, 0.5): K/E of the complementary modulus 0.5, parameter m = 1 - 0.25
        ratio = mpmath.ellipk(mpf("0.75")) / mpmath.ellipe(mpf("0.75"))
        rows.append(shown_row("agmratio", p, "2.5", "0.5", p, ratio, p + 1, False))
    return rows


def main():
    rng = random.Random(SEED)
    r1 = str(rng.randint(1, 9)) + "".join(rng.choice("0123456789") for _ in range(LONG - 1))
    r2 = str(rng.randint(1, 9)) + "".join(rng.choice("0123456789") for _ in range(LONG - 1))
    assert r1[-1] != "0", "the round trip compares the text of R1 as it was typed"
    header = "# generated by gen_high_precision.py (seed %d, mpmath %s); do not edit.\n" % (SEED, mpmath.__version__)
    with open(os.path.join(HERE, "high_precision_ref.txt"), "w") as out:
        out.write(header)
        out.write("# operand NAME DIGITS | result CASE P SIG E DIGITS\n")
        out.write("operand R1 %s\noperand R2 %s\n" % (r1, r2))
        for row in high_precision_rows(r1, r2):
            out.write(row + "\n")
    with open(os.path.join(HERE, "receiver_ref.txt"), "w") as out:
        out.write(header)
        out.write("# op p x arg sig normal sci_m sci_x\n")
        for row in receiver_rows(rng):
            out.write(row + "\n")


if __name__ == "__main__":
    main()
