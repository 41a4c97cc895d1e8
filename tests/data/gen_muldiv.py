#!/usr/bin/python3
"""Reference vectors for float products, quotients, integer powers and roots.

Run with /usr/bin/python3 (it needs mpmath): writes muldiv_ref.txt beside itself.

Every expected text is what the window shows of the true result: cut (not rounded) to SigDigits
digits (Normal) and SigDigits + 1 (Scientific) for the unrounded results, and the correctly
rounded value (half away from zero) for the rounded ones. True values come from exact integer
arithmetic (products, quotients, square and n-th roots by integer roots) wherever that is
affordable, and from mpmath at a rising working precision otherwise (large powers and high-order
roots), which is raised until the digits that decide are certain.

Line format (whitespace-separated; a Scientific text "M E X" is stored as the fields M X):
  op p x arg sig normal sciM sciX
op: mul (x.Multiply(y)), mulp (x.Multiply(y, p)), mulx (MultiplyExact), sq (x.Square(p)),
    sqx (SquareExact), recip (x.Reciprocal(p)), div (x.Divide(y, p)), pow (x.IntPower(n, p)),
    sqrt (x.Sqrt(p)), root (x.NRoot(n, p)).
x: the receiver's text, read with SigDigits p; arg: y's text (read with SigDigits p), n, or "-".
sig: the result's SigDigits. normal: the Normal text for a mantissa that reaches past the shown
digits (one that ends at or before the decimal point prints the same text without a final ".0").
"""

import math
import os
import random
import sys

import mpmath

from shown_forms import scientific_text

if hasattr(sys, "set_int_max_str_digits"):
    sys.set_int_max_str_digits(0)

SEED = 20261223
PRECISIONS = [2, 3, 5, 6, 7, 11, 12, 13, 29, 30, 31, 50, 99, 100, 101, 255, 500, 999, 1000]
EXACT_ROOT_DIGIT_LIMIT = 400000  # integer n-th roots up to about this many digits


# ---- exact values: (sign, N, D, s) means sign * N / D * 10^s with N, D > 0 ----

def parse(text):
    """The exact value of an operand text "[-]digits[e[-]exp]" as (sign, integer, power of ten)."""
    sign = -1 if text.startswith("-") else 1
    body = text.lstrip("-")
    digits, _, exp = body.partition("e")
    frac = 0
    if "." in digits:
        whole, _, rest = digits.partition(".")
        digits, frac = whole + rest, len(rest)
    m = int(digits)
    if m == 0:
        return 0, 0, 0
    return sign, m, (int(exp) if exp else 0) - frac


def digits_of_fraction(n, d, s, k):
    """(E, first k digits) of n / d * 10^s, cut: 10^(E-1) <= value < 10^E."""
    e = len(str(n)) - len(str(d)) + s + 1  # within one of the truth
    while True:
        shift = k - e + s  # digits = floor(n / d * 10^shift)
        q = (n * 10**shift) // d if shift >= 0 else n // (d * 10**(-shift))
        if q >= 10**k:
            e += 1
        elif q < 10**(k - 1):
            e -= 1
        else:
            return e, str(q)


def cut(n, d, s, k):
    return digits_of_fraction(n, d, s, k)


def rounded(n, d, s, p):
    """(E, digits) of n / d * 10^s rounded half away from zero to p digits (decided by p + 1)."""
    e, q = digits_of_fraction(n, d, s, p + 1)
    r = int(q[:-1]) + (1 if q[-1] >= "5" else 0)
    if r == 10**p:
        return e + 1, "1" + "0" * (p - 1)
    return e, str(r)


def iroot(a, n):
    """floor(a^(1/n)) for an integer a >= 0: Newton from just above the root, whose first 50
    digits come from mpmath (a start far above would converge by a factor (n - 1) / n a step)."""
    if a < 2:
        return a
    mpmath.mp.dps = 60
    x = int(mpmath.ceil(mpmath.root(mpmath.mpf(a), n) * (1 + mpmath.mpf(10)**-45))) + 1
    while True:
        y = ((n - 1) * x + a // x**(n - 1)) // n
        if y >= x:
            break
        x = y
    assert x**n <= a < (x + 1)**n
    return x


def root_cut(m, s, n, k):
    """(E, first k digits) of (m * 10^s)^(1/n), cut, by integer roots."""
    # root * 10^j = (m * 10^(s + n j))^(1/n); pick j so that the root has k digits.
    lead = (len(str(m)) + s) / n
    e = math.floor(lead) + 1
    while True:
        j = k - e
        t = s + n * j
        a = m * 10**t if t >= 0 else m // 10**(-t)
        r = iroot(a, n)
        if r >= 10**k:
            e += 1
        elif r < 10**(k - 1):
            e -= 1
        else:
            return e, str(r)


def mp_digits(fn, k, mode, loss):
    """(E, digits) of the positive value fn() at mpmath precision: cut to k digits, or rounded to
    k - 1 digits when mode == "round"; the precision rises until the deciding digits are certain.
    loss: the digits the computation may lose (the operand's rounding, amplified by a power)."""
    extra = 40
    while True:
        mpmath.mp.dps = 2 * (k + extra + loss)
        check = fn()
        mpmath.mp.dps = k + extra + loss
        v = fn()
        assert abs(v / check - 1) < mpmath.mpf(10)**(-(k + extra - 5)), "mpmath disagrees with itself"
        e = int(mpmath.floor(mpmath.log10(v))) + 1
        scaled = v * mpmath.mpf(10)**(k - e)
        if scaled >= mpmath.mpf(10)**k:
            e += 1
            scaled /= 10
        elif scaled < mpmath.mpf(10)**(k - 1):
            e -= 1
            scaled *= 10
        fl = mpmath.floor(scaled)
        frac = scaled - fl
        margin = mpmath.mpf(10)**(-(extra // 2))
        if margin < frac < 1 - margin:
            q = str(int(fl))
            break
        extra *= 2
    if mode == "cut":
        return e, q
    p = k - 1
    r = int(q[:-1]) + (1 if q[-1] >= "5" else 0)
    if r == 10**p:
        return e + 1, "1" + "0" * (p - 1)
    return e, str(r)


# ---- text forms ----

# The Normal text of a mantissa that reaches past the shown digits: the digits are padded to
# SigDigits, so a point falls inside them and its trailing zeros are dropped but one.
def padded_normal_text(sign, e, digits, sig):
    d = (digits + "0" * sig)[:sig]
    if abs(e) > sig:
        return "****"
    if 0 < e < len(d):
        t = d[:e] + "." + d[e:]
    elif e == len(d):
        t = d
    else:
        t = "0." + "0" * (-e) + d
    if "." in t:
        t = t.rstrip("0")
        if t.endswith("."):
            t += "0"
    return ("-" if sign < 0 else "") + t


# ---- operands ----

def random_digits(rng, n):
    kind = rng.random()
    if kind < 0.1:
        return "9" * n
    if kind < 0.2:
        return "1" + "0" * (n - 1)
    if kind < 0.27 and n > 1:
        return "1" + "0" * (n - 2) + "1"
    if kind < 0.34 and n > 1:
        return "9" * (n - 1) + "1"
    return str(rng.randint(1, 9)) + "".join(rng.choice("0123456789") for _ in range(n - 1))


def random_operand(rng, p, negative=True):
    n = rng.choice([1, 2, 3, 6, 7, max(1, p // 2), p, p + 1, p + 5, 2 * p + 3])
    digits = random_digits(rng, n)
    r = rng.random()
    if r < 0.6:
        exp = rng.randint(-40, 40)
    elif r < 0.8:
        exp = rng.randint(-400000, -100000)
    else:
        exp = rng.randint(100000, 400000)
    sign = "-" if negative and rng.random() < 0.3 else ""
    return "%s%se%d" % (sign, digits, exp)


# ---- cases ----

def expected_cut(op, p, x, arg, sign, e, digits, sig):
    sci = scientific_text(sign < 0, digits, e, sig)
    return "%s %d %s %s %d %s %s %s" % (op, p, x, arg, sig, padded_normal_text(sign, e, digits, sig), sci[0], sci[1])


def product_case(op, p, x, y):
    sx, mx, ex = parse(x)
    sy, my, ey = parse(y)
    if op == "mulp":
        e, d = rounded(mx * my, 1, ex + ey, p)
    else:
        e, d = cut(mx * my, 1, ex + ey, p + 1)
    return expected_cut(op, p, x, y, sx * sy, e, d, p)


def square_case(op, p, x):
    _, m, ex = parse(x)
    e, d = cut(m * m, 1, 2 * ex, p + 1)
    return expected_cut(op, p, x, "-", 1, e, d, p)


def recip_case(p, x):
    s, m, ex = parse(x)
    e, d = rounded(1, m, -ex, p + 4)
    return expected_cut("recip", p, x, "-", s, e, d, p + 4)


def div_case(p, x, y):
    sx, mx, ex = parse(x)
    sy, my, ey = parse(y)
    e, d = cut(mx, my, ex - ey, p + 1)
    return expected_cut("div", p, x, y, sx * sy, e, d, p)


def pow_case(p, x, n):
    s, m, ex = parse(x)
    sign = s if n % 2 else 1
    if n == 0:
        e, d = 1, "1"
    elif abs(n) * len(str(m)) <= 200000:
        if n > 0:
            e, d = rounded(m**n, 1, ex * n, p)
        else:
            e, d = rounded(1, m**(-n), -ex * (-n), p)
    else:
        mpf_x = lambda: mpmath.mpf(m) * mpmath.mpf(10)**ex
        e, d = mp_digits(lambda: mpmath.power(mpf_x(), n), p + 1, "round", len(str(abs(n))))
    return expected_cut("pow", p, x, str(n), sign, e, d, p + 4 if n < 0 else p)


def root_case(op, p, x, n):
    s, m, ex = parse(x)
    if n * (p + 1) <= EXACT_ROOT_DIGIT_LIMIT:
        e, d = root_cut(m, ex, n, p + 1)
    else:
        e, d = mp_digits(lambda: mpmath.root(mpmath.mpf(m) * mpmath.mpf(10)**ex, n), p + 1, "cut", 5)
    return expected_cut(op, p, x, "-" if op == "sqrt" else str(n), s, e, d, p)


# Results that are exact, or a hair from a cut boundary, which an unrounded approximation from
# below would show with all nines.
def exact_cases():
    rows = []
    for p in [2, 5, 30, 31, 100, 1000]:
        for x, y in [("6", "3"), ("1", "1"), ("10", "4"), ("21", "7"), ("-6", "3"), ("1e-30", "1e-30"),
                     ("999999", "999999"), ("1", "8"), ("123456789", "3"), ("1", "0.001")]:
            rows.append(div_case(p, x, y))
        for x in ["1.44", "4", "100", "0.25", "1e-30", "2", "0.01", "99.8001", "1e6"]:
            rows.append(root_case("sqrt", p, x, 2))
        big = 12345678901234567890123456789
        rows.append(root_case("sqrt", p, str(big * big), 2))
        rows.append(root_case("sqrt", p, str((10**40 - 1)**2), 2))
        for x, n in [("8", 3), ("-8", 3), ("1e-30", 3), ("27e-6", 3), ("1024", 10), ("2", 2),
                     (str(12345678901**5), 5), ("-1e-300", 301), ("1e30", 30), ("0.001", 3)]:
            rows.append(root_case("root", p, x, n))
        for x, n in [("8", -1), ("2", -10), ("4", -3), ("3", -2), ("1.5", -2), ("57143", -1), ("186916", -1)]:
            rows.append(pow_case(p, x, n))
    # The exponent -2^31 and its neighbours, whose results are far inside the range.
    for p in [2, 30]:
        for x, n in [("2", -2147483648), ("0.5", -2147483648), ("-2", 2147483647), ("-3", -2147483647)]:
            rows.append(pow_case(p, x, n))
    return rows


def random_cases(rng):
    rows = []
    for p in PRECISIONS:
        count = 6 if p < 200 else 3
        for _ in range(count):
            x, y = random_operand(rng, p), random_operand(rng, p)
            rows.append(product_case("mul", p, x, y))
            rows.append(product_case("mulp", p, x, y))
            rows.append(product_case("mulx", p, x, y))
            rows.append(square_case("sq", p, x))
            rows.append(square_case("sqx", p, x))
            rows.append(recip_case(p, x))
            rows.append(div_case(p, x, y))
            rows.append(pow_case(p, x, rng.choice([1, 2, 3, 7, 10, 33, -1, -2, -5, -12])))
            rows.append(root_case("sqrt", p, random_operand(rng, p, negative=False), 2))
            n = rng.choice([3, 4, 5, 7, 10, 23, 100])
            r = random_operand(rng, p, negative=(n % 2 == 1))
            rows.append(root_case("root", p, r, n))
        # Large orders and exponents: few digits, since each round raises to the power n - 1.
        if p <= 31:
            near_one = rng.choice(["1.%s1" % ("0" * 11), "0.%s" % ("9" * 12), "-1.%s7" % ("0" * 13)])
            rows.append(pow_case(p, near_one, rng.choice([2147483647, -2147483648, 1000003, -999983])))
            for n in [4933, 65537, 1000003, 2147483647]:
                rows.append(root_case("root", p, random_operand(rng, p, negative=False), n))
    # High orders at precisions where one round after a change of 10^-(p+4)/4 is not enough: the
    # convergence constant (n - 1) / 2 eats about 3 log10 of it in digits.
    for n, precisions in [(2147483647, [60, 80, 100, 150, 170, 300, 600]), (1000003, [60, 110, 200, 400])]:
        for p in precisions:
            rows.append(root_case("root", p, random_operand(rng, p, negative=True), n))
    return rows


def main():
    rng = random.Random(SEED)
    rows = exact_cases() + random_cases(rng)
    out = os.path.join(os.path.dirname(os.path.abspath(__file__)), "muldiv_ref.txt")
    with open(out, "w") as f:
        f.write("# Generated by gen_muldiv.py (seed %d) with Python integers and mpmath %s; do not edit.\n"
                % (SEED, mpmath.__version__))
        f.write("# op p x arg sig normal sciM sciX\n")
        for row in rows:
            f.write(row + "\n")


if __name__ == "__main__":
    main()
