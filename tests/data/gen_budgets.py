#!/usr/bin/env python3
"""Writes budgets_ref.txt: arguments of Exp, Log, Log10 and Power with their true results to
p + 45 significant digits (mpmath), for checking every digit the approximations before the final
rounding vouch for, path by path.

Fields: path p x y reference
  path       the algorithm's branch the argument is meant to take (the test checks each row against
             the error bound the branch reports, and sums up the slack per branch)
  p          the precision asked for; x and y are read with SigDigits p ("-" for no y)
  reference  the true value, rounded to p + 45 significant digits, in scientific text
Paths:
  exp_series        |x| < 0.01, the series alone
  exp_small_k       0.01 <= |x| < 0.35: the reduction moves r by whole ln 2 steps, k = 0 or +-1
  exp_pos, exp_neg  0.1 <= |x| < 10^4: k > 0, k < 0 (2^k through a reciprocal)
  exp_large         |x| from 10^6 up to the limit near 1.4885e9, where k ln 2 carries the cache's
                    error times |k| < 2^31
  exp_short         at most 12 digits, 12 after the point, |x| < 10 (binary splitting from 395 on)
  log_series        0 < |x - 1| < 0.001 (also far below 10^-p)
  log_newton        p < 360, 10^-4932 <= x < 1000 away from 1 (also ln x just above 0.001)
  log_core          p >= 360, the same arguments
  log_scaled_big    x >= 1000;  log_scaled_tiny  x below 10^-4932
  log10             any of the above arguments, log10 x
  power_moderate    |y ln x| up to about 1000;  power_large  |y ln x| from 10^6 to about 1.48e9
Run: python3 gen_budgets.py   (writes the file beside this script)
"""
import os
import random

from decimal import Decimal, localcontext

import mpmath
from mpmath import mp, mpf

SEED = 20270114
HERE = os.path.dirname(os.path.abspath(__file__))
# Limb edges, LogCore's switch at 360 and digits far beyond the start-up cache (166).
PRECISIONS = [2, 5, 17, 30, 100, 359, 360, 400, 1000]
REFERENCE_EXTRA = 45
# Exp alone at the switch to its long-argument path, on either side of it.
LONG_EXP_PRECISIONS = [3993, 4100]
# Short arguments, at precisions on both sides of the switch to their binary splitting.
SHORT_EXP_PRECISIONS = [30, 394, 395, 1000]
SHORT_EXP = ['0.000000000007', '-0.05', '1', '-1', '0.5', '2.5', '9.99999999999', '-9.87654321012',
             '0.123456789012', '6.93147180559', '-0.593147180559']
# Fewer rows at the slowest precision keep the test program quick.
PER_PRECISION = {1000: 1}
EXP_LIMIT = mpf(2147483647) * mpmath.log(2) * mpf('0.99999')  # |x / ln 2| below 2^31 - 1


def digits_text(rng, count):
    """A digit string of `count` digits, non-zero first and last."""
    s = str(rng.randint(1, 9)) + ''.join(str(rng.randint(0, 9)) for _ in range(count - 2))
    return s + str(rng.randint(1, 9)) if count > 1 else s


def decimal(rng, p, lead_exponent, negative=False, max_digits=None):
    """A decimal text 0.d1d2...dm * 10^lead_exponent with m up to min(p + 5, 30) digits."""
    m = rng.randint(1, max_digits or min(p + 5, 30))
    text = '0.' + digits_text(rng, m) + 'e' + str(lead_exponent)
    return ('-' if negative else '') + text


def sci(value, digits):
    return mpmath.nstr(value, digits, strip_zeros=False, min_fixed=1, max_fixed=0)


def exp_args(rng, p):
    rows = []
    for _ in range(3):
        rows.append(('exp_series', decimal(rng, p, rng.randint(-p - 20, -2), rng.random() < 0.5)))
    rows.append(('exp_series', '-0.0099' + digits_text(rng, min(p, 20))))
    # Wholly below the p + 14 digits of 1, so the series leaves exactly 1.
    rows.append(('exp_series', '-0.9e-' + str(p + 13)))
    for _ in range(3):
        s = mpf(rng.uniform(0.01, 0.35))
        rows.append(('exp_small_k', ('-' if rng.random() < 0.5 else '') + mpmath.nstr(s, min(p, 12) + 1)))
    for _ in range(4):
        rows.append(('exp_pos', decimal(rng, p, rng.randint(0, 4))))
        rows.append(('exp_neg', decimal(rng, p, rng.randint(0, 4), True)))
    for _ in range(3):
        rows.append(('exp_large', decimal(rng, p, rng.randint(7, 9), rng.random() < 0.5)))
    limit = sci(EXP_LIMIT, 10)
    rows.append(('exp_large', limit))
    rows.append(('exp_large', '-' + limit))
    return [(path, x, '-', lambda x=x: mpmath.exp(mpf(x))) for path, x in rows]


def log_args(rng, p):
    """(path, x, d): x = 1 + d for the arguments near 1 (the reference then takes ln(1 + d), which
    keeps the relative accuracy of a tiny logarithm), d None for the others."""
    rows = []
    for _ in range(3):
        d = decimal(rng, p, rng.randint(-30, -3), rng.random() < 0.5)
        rows.append(('log_series', one_plus(d), d))
    # 1 - 10^-30 and 1 + 10^-(p+7); the latter lies wholly below the p digits of x + 2.
    rows.append(('log_series', '0.' + '9' * 30, '-1e-30'))
    rows.append(('log_series', one_plus('1e-' + str(p + 7)), '1e-' + str(p + 7)))
    newton = 'log_newton' if p < 360 else 'log_core'
    for _ in range(4):
        rows.append((newton, decimal(rng, p, rng.randint(-300, 3)), None))
    # |x - 1| just above 0.001: ln x carries two leading zeros.
    d = decimal(rng, p, -2, rng.random() < 0.5)
    rows.append((newton, one_plus(d), d))
    # |x - 1| at 0.001 and just above: |ln x| near 0.001, the smallest this path meets.
    for d in ('0.001' + digits_text(rng, min(p, 12)), '-0.001' + digits_text(rng, min(p, 12))):
        rows.append((newton, one_plus(d), d))
    rows.append((newton, decimal(rng, p, rng.randint(1, 3)), None))
    for _ in range(2):
        rows.append(('log_scaled_big', decimal(rng, p, rng.randint(4, 3000)), None))
    rows.append(('log_scaled_tiny', decimal(rng, p, rng.randint(-20000, -4935)), None))
    return rows


def ln(x, d):
    return mpmath.log1p(mpf(d)) if d is not None else mpmath.log(mpf(x))


def one_plus(d):
    """The exact decimal text of 1 + d for a decimal text d."""
    with localcontext(prec=3000):
        return str(Decimal(1) + Decimal(d))


def main():
    rng = random.Random(SEED)
    lines = []
    for p in PRECISIONS:
        mp.dps = p + REFERENCE_EXTRA + 30
        rows = []
        exp_rows = exp_args(rng, p)
        log_rows = log_args(rng, p)
        if p in PER_PRECISION:
            exp_rows = exp_rows[::3]
            log_rows = log_rows[::2]
        rows += exp_rows
        for path, x, d in log_rows:
            rows.append((path, x, '-', lambda x=x, d=d: ln(x, d)))
            rows.append(('log10', x, '-', lambda x=x, d=d: ln(x, d) / mpmath.log(10)))
        count = 2 if p in PER_PRECISION else 5
        for _ in range(count):
            x = decimal(rng, p, rng.randint(-1, 2), max_digits=12)
            y = decimal(rng, p, rng.randint(-1, 2), rng.random() < 0.5, max_digits=12)
            rows.append(('power_moderate', x, y, lambda x=x, y=y: mpmath.power(mpf(x), mpf(y))))
        for _ in range(count):
            x = decimal(rng, p, rng.randint(-3, 3), max_digits=12)
            lnx = abs(mpmath.log(mpf(x)))
            if lnx == 0:
                continue
            target = mpf(10) ** rng.uniform(6, 9.17)  # up to about 1.48e9
            y = sci(target / lnx, 12)
            if rng.random() < 0.5:
                y = '-' + y
            rows.append(('power_large', x, y, lambda x=x, y=y: mpmath.power(mpf(x), mpf(y))))
        for path, x, y, compute in rows:
            assert mpf(x) != 0
            lines.append(f'{path} {p} {x} {y} {sci(compute(), p + REFERENCE_EXTRA)}')
    # Exp where its fast path sums the reduced argument in pieces (from about 4000 digits): a row
    # of each exp path, from a generator of its own so that the rows above stay as they are; each
    # block ends on a row that refills the emptied constant cache.
    long_rng = random.Random(SEED + 1)
    for p in LONG_EXP_PRECISIONS:
        mp.dps = p + REFERENCE_EXTRA + 30
        rows = exp_args(long_rng, p)
        rows = [rows[i] for i in (0, 5, 8, 9, 16)]
        x = '-0.' + digits_text(long_rng, 30) + 'e-5'  # the series, in pieces
        rows.insert(0, ('exp_series', x, '-', lambda x=x: mpmath.exp(mpf(x))))
        for path, x, y, compute in rows:
            lines.append(f'{path} {p} {x} {y} {sci(compute(), p + REFERENCE_EXTRA)}')
    # Fixed texts, no random draws, so that the rows above stay as they are: a series argument
    # wholly below the p + 14 digits of 1 (the series leaves exactly 1: its largest error), and
    # short arguments (at most 12 digits, 12 after the point, |x| < 10), which the fast path sums
    # whole by binary splitting from about 400 digits (395 and up), on both sides of that; each
    # block ends on a row that refills the emptied cache.
    for p in SHORT_EXP_PRECISIONS:
        mp.dps = p + REFERENCE_EXTRA + 30
        rows = [('exp_series', '0.99e-' + str(p + 14))] + [('exp_short', x) for x in SHORT_EXP]
        for path, x in rows:
            lines.append(f'{path} {p} {x} - {sci(mpmath.exp(mpf(x)), p + REFERENCE_EXTRA)}')
    with open(os.path.join(HERE, 'budgets_ref.txt'), 'w') as out:
        out.write(f'# generated by gen_budgets.py (mpmath {mpmath.__version__}, seed {SEED}); '
                  'fields: path p x y reference\n')
        out.write('\n'.join(lines) + '\n')


if __name__ == '__main__':
    main()
