#!/usr/bin/python3
"""Writes boundary_ref.txt: Exp, Log, Log10 and Power of arguments whose true result lies on or
within a hair of a rounding or cut boundary, with the texts the window must show (from mpmath).

A result that ends in a rounding must show the true value rounded half away from zero; the Log
results below 360 digits (not rounded) must show the true value cut after SigDigits + 1 digits.
The arguments are built backwards from a boundary B: a tie (p digits, then a 5) for the rounded
results, a (p + 1)-digit value for the cut ones; x := f^-1(B) written with N significant digits,
so that f(x) lies about 10^-N from B, on a side the rounding of x decides. With N = p + 12 .. p + 25
the boundary lies inside the error of the first approximation of every path; with N = p + 150 it
lies beyond 2p + 60 digits, where only arguments this long can bring a result. Exact results on a
tie (38025^0.5 = 195 at 2 digits, 5^430 at 300, log10 10^125 at 2) must round away from zero.
Expected texts come from gen_transc.py (the display forms and SigDigits of each path).

Fields: op p x y normal sci_digits sci_exponent sig_digits   (op: exp, log, log10, power; y is
"-" where the operation takes none; the Scientific text is sci_digits + " E " + sci_exponent)
Run: /usr/bin/python3 gen_boundary.py   (writes the file beside this script)
"""
import math
import os
import random
from decimal import Decimal
from fractions import Fraction

import mpmath
from mpmath import mp, mpf

from gen_transc import digits_of, exp_case, log10_case, log_case, power_case, shown

SEED = 20261223
HERE = os.path.dirname(os.path.abspath(__file__))


def text_of(v, n):
    """v rounded to n significant digits, as the text 0.ddd...e<Exponent>."""
    negative, digits, exponent = digits_of(v, n, True)
    return ('-' if negative else '') + '0.' + digits + 'e' + str(exponent)


def random_digits(rng, count, lead=9):
    return str(rng.randint(1, lead)) + ''.join(rng.choice('0123456789') for _ in range(count - 1))


def tie(rng, p, exponent, lead=9):
    """p random digits followed by a 5, the leading one (at most `lead`) at 10^(exponent - 1)."""
    return mpf('0.' + random_digits(rng, p, lead) + '5') * mpf(10) ** exponent


def cut_boundary(rng, p, exponent, lead=9):
    """p + 1 random digits: a boundary of a result cut after SigDigits + 1 = p + 1 digits."""
    return mpf('0.' + random_digits(rng, p + 1, lead)) * mpf(10) ** exponent


def distance_in_units(value, boundary, position):
    """|value - boundary| in units of the boundary's digit `position`."""
    exponent = digits_of(boundary, 1, False)[2]
    return abs(value - boundary) / mpf(10) ** (exponent - position)


# The six cases of the cross-check, then exact results on a tie.
FIXED = [
    ('power', 2, '38025', '0.5'), ('power', 5, '241076090025', '0.5'),
    ('log10', 2, '3.1623e48', '-'), ('log10', 5, '4.9034302e75', '-'),
    ('exp', 2, '6.35437', '-'), ('log', 2, '0.6770568744981647', '-'),
    ('power', 2, '1.5625', '0.5'), ('power', 3, '2.25', '1.5'), ('power', 6, '0.64', '-1.5'),
    ('power', 3, '-1.5', '3'), ('power', 3, '2', '-5'), ('power', 300, '5', '430'),
    ('log10', 2, '1e125', '-'), ('log10', 2, '1e-125', '-'), ('log10', 3, '1e1235', '-'),
    # near 1 with more digits than p + 8: x - 1 reaches x + 2 only in part, or not at all
    ('log', 10, '0.999999999995387015398504736924714397552897089', '-'),
    ('log', 6, '1.000000775018603501620695823813577', '-'),
    ('log', 3, '1.00094164208028462624879', '-'),
    ('log', 12, '0.9999999999990124387819645356123127', '-'),
]


def built_cases(rng):
    """(op, p, x, y, boundary, position) of arguments built backwards from a boundary."""
    cases = []

    def extra():
        return rng.choice([12, 15, 20, 25])

    for p in [2, 3, 7, 13, 30, 100, 200]:
        for _ in range(3):
            n = p + extra()
            b = tie(rng, p, rng.randint(-20, 20))  # Exp: the general path, e^x both sides of 1
            cases.append(('exp', p, text_of(mpmath.log(b), n), '-', b, p))
            exponent = rng.randint(-1, 1)  # Log: the Newton path, shown cut
            b = cut_boundary(rng, p, exponent, 6 if exponent == 1 else 9) * rng.choice([1, -1])
            cases.append(('log', p, text_of(mpmath.exp(b), n + 5), '-', b, p + 1))
            exponent = rng.randint(-8, -3)  # Log: the series near 1; x carries the leading zeros too
            b = tie(rng, p, exponent) * rng.choice([1, -1])
            cases.append(('log', p, text_of(mpmath.exp(b), n - exponent), '-', b, p))
            b = tie(rng, p, rng.randint(2, 4))  # Log: x of 1000 and more, scaled
            cases.append(('log', p, text_of(mpmath.exp(b), n), '-', b, p))
            b = tie(rng, p, rng.randint(-1, 4)) * rng.choice([1, -1])  # Log10
            cases.append(('log10', p, text_of(mpf(10) ** b, n), '-', b, p))
            y = rng.choice(['0.5', '1.5', '-2.5', '0.3183'])  # Power
            b = tie(rng, p, rng.randint(-10, 10))
            cases.append(('power', p, text_of(b ** (1 / mpf(y)), n), y, b, p))
        if p >= 4:
            n = p + extra()
            b = 1 + tie(rng, p - 3, -2)  # Exp: the series alone, e^x = 1.00ddd...d5
            cases.append(('exp', p, text_of(mpmath.log(b), n), '-', b, p))
    for p in [360, 400]:  # Log from 360 digits on: rounded
        b = tie(rng, p, 1, 6) * rng.choice([1, -1])
        cases.append(('log', p, text_of(mpmath.exp(b), p + 15), '-', b, p))
    # Arguments of p + 150 digits: the result lies beyond 2p + 60 digits from the boundary.
    p, n = 5, 155
    b = tie(rng, p, 2)
    cases.append(('exp', p, text_of(mpmath.log(b), n), '-', b, p))
    b = cut_boundary(rng, p, 1, 6)
    cases.append(('log', p, text_of(mpmath.exp(b), n), '-', b, p + 1))
    b = tie(rng, p, 1)
    cases.append(('log10', p, text_of(mpf(10) ** b, n), '-', b, p))
    b = tie(rng, p, 3)
    cases.append(('power', p, text_of(b ** 2, n), '0.5', b, p))
    return cases


def exact_power(x, y):
    """x^y as a Fraction when it is rational and y is a multiple of 1/2 (None otherwise)."""
    fx, twice_y = Fraction(Decimal(x)), Fraction(Decimal(y)) * 2
    if twice_y.denominator != 1 or abs(twice_y) > 4000:
        return None
    if twice_y % 2 == 0:
        return fx ** int(twice_y // 2)
    root_n, root_d = math.isqrt(abs(fx.numerator)), math.isqrt(fx.denominator)
    if fx < 0 or root_n * root_n != fx.numerator or root_d * root_d != fx.denominator:
        return None
    return Fraction(root_n, root_d) ** int(twice_y)


def expected(op, p, x, y):
    if op == 'power':
        # exact results on a tie must not meet mpmath's binary rounding
        value = exact_power(x, y)
        if value is not None:
            return shown(value, p, p, True) + (str(p),)
    if op == 'exp':
        return exp_case(x, p)
    if op == 'log':
        return log_case(x, p)
    if op == 'log10':
        return log10_case(x, p)
    return power_case(x, y, p)


def main():
    rng = random.Random(SEED)
    rows = [(op, str(p), x, y) + expected(op, p, x, y) for op, p, x, y in FIXED]
    mp.dps = 1200
    for op, p, x, y, boundary, position in built_cases(rng):
        # Every built result lies well inside the tie's or cut boundary's neighbourhood.
        mp.dps = 3 * len(x) + 2 * p + 100
        value = {'exp': lambda: mpmath.exp(mpf(x)), 'log': lambda: mpmath.log(mpf(x)),
                 'log10': lambda: mpmath.log10(mpf(x)),
                 'power': lambda: mpf(x) ** mpf(y)}[op]()
        assert distance_in_units(value, boundary, position) < mpf(10) ** -6, (op, p, x)
        rows.append((op, str(p), x, y) + expected(op, p, x, y))
        mp.dps = 1200
    with open(os.path.join(HERE, 'boundary_ref.txt'), 'w') as out:
        out.write('# generated by gen_boundary.py (mpmath %s); fields: op p x y normal sci_digits '
                  'sci_exponent sig_digits\n' % mpmath.__version__)
        for row in rows:
            out.write(' '.join(row) + '\n')


if __name__ == '__main__':
    main()
