#!/usr/bin/python3
"""Reference vectors for float addition, subtraction, comparison and rounding.

Run with /usr/bin/python3 (it needs mpmath): writes add_ref.txt and round_ref.txt beside itself.

The values come from mpmath at a working precision well above every operand's digits; the digit
strings a result carries (including the trailing zeros that aligning leaves) and its Exponent
follow the number model: value = sign * 0.d1d2...dn * 10^Exponent. The two text forms are written
as the engine prints them, cut (not rounded) to SigDigits (Normal) and SigDigits + 1 (Scientific).

Line formats (whitespace-separated; a Scientific text "M E X" is stored as the fields M X):
  add|sub  S x Sy y  normal sciM sciX fullM fullX message
  cmp      S x y  result
  prec|trunc|floor|ceil|round  S x arg  normal sciM sciX fullM fullX message
x, y: operand texts read with SigDigits S (y with Sy where given); arg: the precision or the position. full: the
Scientific form of the result printed with SigDigits 65535, i.e. every significant digit.
message: "range" when the operation shows "Exponent out of range" (the receiver is then
unchanged), "-" when it shows nothing.
"""

import os
import random

import mpmath
from mpmath import mpf

from shown_forms import normal_text, scientific_text

SEED = 20261222
INT32_MIN = -(2**31)
INT32_MAX = 2**31 - 1
FULL_SIG = 65535
LIMB_DIGITS = 6  # decimal digits of one mantissa limb (base 1000000)


class Num:
    """sign (-1, 0, +1), digit string D ("0" for zero), Exponent E, SigDigits S."""

    def __init__(self, sign, digits, exponent, sig):
        self.sign, self.digits, self.exponent, self.sig = sign, digits, exponent, sig

    def text(self):
        """Input text that reads back as exactly these digits and this Exponent."""
        if self.sign == 0:
            return "0"
        sign = "-" if self.sign < 0 else ""
        if self.exponent > 0:
            return "%s%se%d" % (sign, self.digits, self.exponent - len(self.digits))
        return "%s0.%se%d" % (sign, self.digits, self.exponent)

    def value(self):
        """The value, correctly rounded to mpmath's working precision (so equal values compare
        equal whatever their trailing zeros)."""
        return mpf(self.text())

    def ndigits(self):
        return 0 if self.sign == 0 else len(self.digits)


def zero(exponent, sig):
    return Num(0, "0", exponent, sig)


def scientific(n, sig=None):
    if n.sign == 0:
        return "0.0", "0"
    return scientific_text(n.sign < 0, n.digits, n.exponent, n.sig if sig is None else sig)


def normal(n):
    return normal_text(n.sign < 0, n.digits, n.exponent, n.sig)


def result_fields(n):
    sm, sx = scientific(n)
    fm, fx = scientific(n, FULL_SIG)
    return [normal(n), sm, sx, fm, fx, "range" if isinstance(n, Refused) else "-"]


def is_integer(w, digits_after):
    """w is a decimal with at most digits_after fraction digits, computed in binary: is it whole?"""
    return abs(w - mpmath.nint(w)) < mpf(10) ** (-digits_after - 20)


def exact_integer(w, digits_after):
    """The floor of w, a decimal with at most digits_after fraction digits computed in binary."""
    return int(mpmath.nint(w)) if is_integer(w, digits_after) else int(mpmath.floor(w))


def working_precision(*nums):
    mpmath.mp.dps = sum(max(n.ndigits(), 1) for n in nums) * 2 + 60


def frac_digits(n):
    return n.ndigits() - n.exponent


def from_integer(sign, mag, frac):
    """The number sign * mag * 10^-frac with the digits of mag (mag > 0)."""
    d = str(mag)
    return Num(sign, d, len(d) - frac, 0)


def fits(e):
    return INT32_MIN <= e <= INT32_MAX


class Refused(Num):
    """The receiver left unchanged after "Exponent out of range"."""


def out_of_range(x):
    return Refused(x.sign, x.digits, x.exponent, x.sig)


def add(s, x, sign=1):
    """s + sign * x as the engine computes it: zero operands, early exits, exact aligned sum."""
    xs = x.sign * sign
    if x.sign == 0:
        return s
    if s.sign == 0 or s.exponent < x.exponent - x.sig:
        return Num(xs, x.digits, x.exponent, s.sig)
    if s.exponent - s.sig > x.exponent:
        return s
    f = max(frac_digits(s), frac_digits(x))
    mpmath.mp.dps = max(s.exponent, x.exponent) + f + 40  # every digit of the aligned sum
    total = s.value() + xs * abs(x.value())
    n = exact_integer(abs(total) * mpf(10) ** f, 0)
    if n == 0:
        return zero(-f if fits(-f) else 1, s.sig)
    r = from_integer(1 if total > 0 else -1, n, f)
    r.sig = s.sig
    return r if fits(r.exponent) else out_of_range(s)


def carried_nines(count):
    """The digits of count nines plus one unit. Nines filling whole limbs of 6 digits turn into a
    one and zeros of the same length; otherwise the top limb gains a digit (99 becomes 100)."""
    return "1" + "0" * (count - 1 if count % LIMB_DIGITS == 0 else count)


def round_to_prec(x, n):
    sig = max(x.sig, n) & 0xFFFF
    t = max(x.ndigits(), 1)
    if t <= n:
        return Num(x.sign, x.digits, x.exponent, sig)
    working_precision(x)
    w = abs(x.value()) * mpf(10) ** (n - x.exponent)
    m = exact_integer(w + mpf(1) / 2, t - n)
    if m == 10**n:
        if not fits(x.exponent + 1):
            return out_of_range(Num(x.sign, x.digits, x.exponent, sig))
        return Num(x.sign, carried_nines(n), x.exponent + 1, sig)
    assert len(str(m)) == n
    return Num(x.sign, str(m), x.exponent, sig)


def cut(x, a, away):
    """Trunc (away 0), Floor (away -1), Ceiling (away +1) at position a."""
    stay = x.exponent + a
    drop = x.ndigits() - stay
    if drop <= 0:
        return x
    outward = away != 0 and x.sign == away
    if stay <= 0:
        if not outward:
            return zero(1, x.sig)
        return Num(away, "1", 1 - a, x.sig) if fits(1 - a) else out_of_range(x)
    working_precision(x)
    w = abs(x.value()) * mpf(10) ** a
    m = exact_integer(w, drop)
    if outward and not is_integer(w, drop):
        m += 1
    if m == 10**stay:
        if not fits(x.exponent + 1):
            return out_of_range(x)
        return Num(x.sign, carried_nines(stay), x.exponent + 1, x.sig)
    assert len(str(m)) == stay
    return Num(x.sign, str(m), x.exponent, x.sig)


def round_at(x, a):
    # a = -2^31: the half's Exponent 2^31 does not fit; the position is left of every digit
    if x.sign == 0 or not fits(-a):
        return cut(x, a, 0)
    half = Num(x.sign, "5", -a, 16)
    total = add(x, half)
    return total if isinstance(total, Refused) else cut(total, a, 0)


# ---- operand makers ----

rng = random.Random(SEED)


def digits_of(kind, count):
    if kind == "random":
        return str(rng.randint(1, 9)) + "".join(rng.choice("0123456789") for _ in range(count - 1))
    if kind == "nines":
        return "9" * count
    if kind == "one":
        return "1" + "0" * (count - 1)
    if kind == "onetail":  # 100...01
        return "1" + "0" * (count - 2) + "1" if count > 1 else "1"
    if kind == "ninetail":  # 99...98 / 99...95
        return "9" * (count - 1) + rng.choice("0123456785")
    if kind == "zeros":  # trailing zeros kept in the mantissa
        body = max(1, count // 2)
        return str(rng.randint(1, 9)) + "".join(rng.choice("0123456789") for _ in range(body - 1)) + "0" * (count - body)
    raise ValueError(kind)


KINDS = ["random", "nines", "one", "onetail", "ninetail", "zeros"]
LIMB_COUNTS = [1, 2, 5, 6, 7, 11, 12, 13, 17, 18, 19, 24, 25]


def count_for(sig):
    choices = LIMB_COUNTS + [sig - 1, sig, sig + 1, 2 * sig]
    return max(1, rng.choice(choices))


def number(sig, exponent, count=None, kind=None, sign=None):
    count = count_for(sig) if count is None else count
    kind = rng.choice(KINDS) if kind is None else kind
    sign = rng.choice([1, -1]) if sign is None else sign
    return Num(sign, digits_of(kind, count), exponent, sig)


PRECISIONS = [2, 3, 5, 6, 7, 11, 12, 13, 16, 30, 31, 50, 100, 333, 1000]
SMALL_EXPONENTS = [0, 1, -1, 2, 5, 6, 7, -5, -6, -7, 13, -13]
EXPONENTS = SMALL_EXPONENTS + [20, -20, 1000, -1000, 100000000, -100000000, INT32_MAX - 30, INT32_MIN + 30]


def exponent():
    """Mostly near 1, sometimes tiny or huge."""
    return rng.choice(SMALL_EXPONENTS) if rng.random() < 0.6 else rng.choice(EXPONENTS)


def add_cases():
    rows = []
    for sig in PRECISIONS:
        reps = 30 if sig <= 100 else 10
        for _ in range(reps):
            s_exp = exponent()
            # the argument's leading digit near the receiver's, or at the early-exit boundaries
            gap = rng.choice([0, 0, 1, -1, 2, -2, 5, -5, 6, -6, 7, -7, sig - 1, sig, sig + 1,
                              -(sig - 1), -sig, -(sig + 1), 13, -13])
            x_exp = s_exp - gap
            if not (INT32_MIN + 5 <= x_exp <= INT32_MAX - 5):
                x_exp = s_exp
            s = number(sig, s_exp)
            x = number(rng.choice([sig, rng.choice(PRECISIONS)]), x_exp)
            if rng.random() < 0.25:  # cancellation or near-cancellation
                x = Num(-s.sign, s.digits[: max(1, len(s.digits) - rng.choice([0, 0, 1, 6]))],
                        s.exponent, x.sig)
            op = rng.choice(["add", "sub"])
            r = add(s, x, 1 if op == "add" else -1)
            rows.append([op, str(sig), s.text(), str(x.sig), x.text()] + result_fields(r))
    # carries into a new digit and borrows out of one, across limb boundaries
    for sig in [5, 6, 7, 12, 13, 30, 1000]:
        for count in [5, 6, 7, 11, 12, 13, 18, 19]:
            s = Num(1, "9" * count, rng.choice([0, 6, -6, 13]), sig)
            one = Num(1, "1", s.exponent - count + 1, sig)
            for op, x in [("add", one), ("sub", Num(-1, "1", one.exponent, sig)), ("sub", one)]:
                r = add(s, x, 1 if op == "add" else -1)
                rows.append([op, str(sig), s.text(), str(sig), x.text()] + result_fields(r))
            p = Num(1, "1" + "0" * (count - 1), count, sig)
            rows.append(["sub", str(sig), p.text(), str(sig), Num(1, "1", 1, sig).text()]
                        + result_fields(add(p, Num(1, "1", 1, sig), -1)))
    return rows


def compare_cases():
    rows = []
    for sig in [2, 6, 7, 13, 30, 1000]:
        for _ in range(20):
            a = number(sig, rng.choice([0, 1, -1, 7, -6]))
            roll = rng.random()
            if roll < 0.3:  # same value, more trailing zeros
                b = Num(a.sign, a.digits + "0" * rng.choice([1, 5, 6, 7, 12]), a.exponent, sig)
            elif roll < 0.6:  # same leading digits, differing far down
                tail = str(rng.randint(1, 9))
                b = Num(a.sign, a.digits + "0" * rng.choice([0, 4, 5, 6]) + tail, a.exponent, sig)
            elif roll < 0.8:
                b = Num(a.sign, a.digits, a.exponent + rng.choice([1, -1]), sig)
            else:
                b = number(sig, a.exponent)
            if rng.random() < 0.5:
                a, b = b, a
            working_precision(a, b)
            va, vb = a.value(), b.value()
            rows.append(["cmp", str(sig), a.text(), b.text(), str((va > vb) - (va < vb))])
    return rows


def round_cases():
    rows = []
    for sig in PRECISIONS:
        reps = 24 if sig <= 100 else 8
        for _ in range(reps):
            x = number(sig, exponent() if rng.random() < 0.9 else rng.choice([INT32_MAX - 3, INT32_MIN + 3]))
            m = x.ndigits()
            n = max(1, rng.choice([1, 2, 5, 6, 7, 12, 13, m - 1, m, m + 1, sig, sig - 1]))
            rows.append(["prec", str(sig), x.text(), str(n)] + result_fields(round_to_prec(x, n)))
            for op, fn in [("trunc", lambda v, a: cut(v, a, 0)), ("floor", lambda v, a: cut(v, a, -1)),
                           ("ceil", lambda v, a: cut(v, a, 1)), ("round", round_at)]:
                stay = rng.choice([1, 2, 5, 6, 7, 12, 13, m - 1, m, 0, -1, -20])
                a = stay - x.exponent
                if not (INT32_MIN < a <= INT32_MAX):
                    a = rng.choice([0, 3, -3])
                rows.append([op, str(sig), x.text(), str(a)] + result_fields(fn(x, a)))
    # rounding up through all nines, across limb boundaries
    for count in [5, 6, 7, 11, 12, 13, 18, 19, 1000]:
        for n in [1, 5, 6, 7, 12, 13]:
            if n >= count:
                continue
            x = Num(rng.choice([1, -1]), "9" * count, rng.choice([0, 3, -4]), 30)
            rows.append(["prec", "30", x.text(), str(n)] + result_fields(round_to_prec(x, n)))
            y = Num(x.sign, "9" * n + "4" + "9" * (count - n - 1), x.exponent, 30)
            rows.append(["prec", "30", y.text(), str(n)] + result_fields(round_to_prec(y, n)))
            for op, away in [("floor", -1), ("ceil", 1)]:
                a = n - x.exponent
                rows.append([op, "30", x.text(), str(a)] + result_fields(cut(x, a, away)))
    # positions at and next to the int32 limits: far from the digits of ordinary numbers, and
    # cutting into (or just missing) numbers whose exponents reach the other end of the range
    for sig in [16, 1000]:
        for a in [INT32_MAX, INT32_MAX - 1, INT32_MIN, INT32_MIN + 1, INT32_MIN + 2]:
            for _ in range(8):
                x = number(sig, exponent())
                m = x.ndigits()
                stay = rng.choice([-1, 0, 1, 2, m - 1, m, m + 1])
                if fits(stay - a) and rng.random() < 0.75:
                    x.exponent = stay - a
                for op, fn in [("trunc", lambda v, a: cut(v, a, 0)), ("floor", lambda v, a: cut(v, a, -1)),
                               ("ceil", lambda v, a: cut(v, a, 1)), ("round", round_at)]:
                    rows.append([op, str(sig), x.text(), str(a)] + result_fields(fn(x, a)))
    return rows


def write(name, header, rows):
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), name)
    with open(path, "w") as out:
        out.write("# Generated by gen_add_round.py (seed %d) from mpmath %s; do not edit.\n"
                  % (SEED, mpmath.__version__))
        out.write(header)
        for row in rows:
            out.write(" ".join(row) + "\n")


if __name__ == "__main__":
    write("add_ref.txt", "# add|sub S x Sy y normal sciM sciX fullM fullX message; cmp S x y result\n",
          add_cases() + compare_cases())
    write("round_ref.txt", "# prec|trunc|floor|ceil|round S x arg normal sciM sciX fullM fullX message\n",
          round_cases())
