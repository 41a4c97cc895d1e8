#!/usr/bin/python3
"""Writes transc_exp.txt, transc_log.txt, transc_log10.txt, transc_power.txt and transc_pi.txt:
reference results of Exp, Log, Log10, Power and Pi from mpmath, as the window shows them.

Each result is described by the digits its mantissa holds: a rounded result holds the true value
rounded half away from zero to its precision; a cut (unrounded) result holds more digits than any
form shows, so the true value truncated stands for it. The texts then follow the two display
forms: Normal cuts the digits to SigDigits and prints "****" when |Exponent| exceeds SigDigits;
Scientific cuts them to SigDigits + 1; both drop trailing fraction zeros but one.

SigDigits of each result, as the operations leave it with an argument of SigDigits p:
  Exp     p on the series path (|x| < 0.01), exactly 1 for |x| below 10^(-p-14); otherwise p + 8, or p + 12 when 2^k has k < 0
          (x below about -0.3466, where x / ln 2 rounds to -1 or less) through the reciprocal's
          4 guard digits; always rounded to p.
  Log     p, rounded, for |x - 1| < 0.001 (series) and from 360 digits on; below 360 digits the
          Newton result for 0.001 <= |x - 1| and 10^-4933 <= x < 1000 is cut, not rounded;
          p + 8, rounded, for x >= 1000 and for x below 10^-4933 (scaled by a power of ten).
  Log10   p, rounded.   Power   p, rounded.
  Pi      n rounded, SigDigits of the slot, when served from the cache; n + 7 rounded with
          SigDigits n + 23 when it refills it (both rows are written; the test picks by the slot).

Fields (texts use '.' and the Scientific text is sci_digits + " E " + sci_exponent):
  transc_exp.txt, transc_log.txt, transc_log10.txt: p x normal sci_digits sci_exponent sig_digits
  transc_power.txt:                                  p x y normal sci_digits sci_exponent sig_digits
  transc_constants.txt: name exponent digits (ln2, ln10, inv_ln10, pi: the first 1200
                      significant digits, truncated)
  transc_pi.txt:      n hit_normal hit_sci_digits hit_sci_exponent refill_normal refill_sci_digits
                      refill_sci_exponent
Run: /usr/bin/python3 gen_transc.py   (writes the files beside this script)
"""
import os
import random
from decimal import Decimal, getcontext
from fractions import Fraction

import mpmath
from mpmath import mp, mpf

from shown_forms import normal_text, scientific_text

SEED = 20261222
getcontext().prec = 200
HERE = os.path.dirname(os.path.abspath(__file__))
# Precisions across limb boundaries (6 digits a limb), the cache's thresholds (158/159 for Exp,
# 133/134 for Log, 187/188 for Pi), LogCore's switch at 360, and the top of the window's range.
PRECISIONS = [2, 3, 5, 6, 7, 11, 12, 13, 17, 29, 30, 31, 50, 99, 100, 101, 133, 134, 158, 159,
              187, 188, 200, 359, 360, 361, 500, 1000]
GUARD = 40


def digits_of(value, count, rounded):
    """(negative, digit string of length count, Exponent) of a non-zero value. `value` is an mpf,
    or a function of no arguments computing it at the precision in force: it is then evaluated
    at more and more digits until the rounding (or cut) is decided by a clear margin, so that a
    value within 10^-(p+GUARD) of a half (or of a digit boundary) is still placed right."""
    compute = value if callable(value) else (lambda: value)
    saved = mp.dps
    try:
        for _ in range(6):
            v = compute()
            negative, text, e, frac = split_digits(v, count, rounded)
            margin = mpf(10) ** (-GUARD // 2)
            decided = abs(frac - mpf('0.5')) > margin if rounded else margin < frac < 1 - margin
            if decided or not callable(value):
                return negative, text, e
            mp.dps *= 2
        return negative, text, e  # an exact tie or boundary: the value itself decides
    finally:
        mp.dps = saved


def split_digits(v, count, rounded):
    negative = v < 0
    v = abs(v)
    e = int(mpmath.floor(mpmath.log10(v))) + 1
    while v >= mpf(10) ** e:
        e += 1
    while v < mpf(10) ** (e - 1):
        e -= 1
    scaled = v * mpf(10) ** (count - e)
    whole = int(mpmath.floor(scaled))
    frac = scaled - whole
    if rounded and frac >= mpf('0.5'):
        whole += 1
        if whole == 10 ** count:
            whole //= 10
            e += 1
    text = str(whole)
    assert len(text) == count, (text, count)
    return negative, text, e, frac


def digits_of_fraction(value, count, rounded):
    """digits_of for an exact rational value, with integer arithmetic only."""
    negative = value < 0
    v = abs(value)
    e = len(str(v.numerator // v.denominator)) if v >= 1 else 0
    while v >= Fraction(10) ** e:
        e += 1
    while v < Fraction(10) ** (e - 1):
        e -= 1
    scaled = v * Fraction(10) ** (count - e)
    whole = scaled.numerator // scaled.denominator
    if rounded and scaled - whole >= Fraction(1, 2):
        whole += 1
        if whole == 10 ** count:
            whole //= 10
            e += 1
    text = str(whole)
    assert len(text) == count, (text, count)
    return negative, text, e


def shown(value, p, sig, rounded):
    """normal, sci_digits, sci_exponent of a result with p (rounded) digits or cut."""
    if not callable(value) and value == 0:
        return '0', '0.0', '0'
    count = p if rounded else sig + 1
    exact = isinstance(value, Fraction)
    negative, digits, exponent = (digits_of_fraction if exact else digits_of)(value, count, rounded)
    return (normal_text(negative, digits, exponent, sig),) + scientific_text(negative, digits, exponent, sig)


def exponent_of(text):
    """Exponent (position of the leading digit) of a decimal text."""
    return digits_of(mpf(text), 1, False)[2]


def exp_power_of_two(x):
    """k of e^x = 2^k e^r: x times the 12-digit 1/ln 2 rounded half away from zero, then moved
    by whole steps of ln 2 until 0.1 <= |r| < 1 (a positive r below 0.1 goes one step down, a
    negative one one step up)."""
    t = x * mpf('1.44269504089')
    k = int(mpmath.floor(t + mpf('0.5'))) if t > 0 else -int(mpmath.floor(-t + mpf('0.5')))
    ln2 = mpmath.ln(2)
    r = x - k * ln2
    while r == 0 or not (mpf('0.1') <= abs(r) < 1):
        if r >= 0:
            k, r = k + 1, r - ln2
        else:
            k, r = k - 1, r + ln2
    return k


def working_digits(p, *texts):
    """mpmath digits for a result to p digits: the guard, plus every digit of the arguments, so
    that their binary rounding cannot reach the result (ln x near 1 cancels that many digits)."""
    return p + GUARD + sum(len(t) for t in texts)


def exp_case(x, p):
    mp.dps = working_digits(p, x) + max(0, exponent_of(x))
    v = lambda: mpmath.exp(mpf(x))
    if exponent_of(x) < -p - 13:
        # The series adds x to 1 at p + 14 digits, and an x wholly below them is left out: the
        # result is exactly 1, a mantissa of one digit.
        return '1', '1.0', '0', str(p)
    if exponent_of(x) <= -2:
        sig = p
    else:
        sig = p + 12 if exp_power_of_two(mpf(x)) < 0 else p + 8
    return shown(v, p, sig, True) + (str(sig),)


def log_case(x, p):
    mp.dps = working_digits(p, x)
    v = lambda: mpmath.log(mpf(x))
    e = exponent_of(x)
    near_one = e in (0, 1) and abs(Decimal(x) - 1) < Decimal('0.001')  # decided exactly, in decimal
    if near_one:
        return shown(v, p, p, True) + (str(p),)
    if e > 3 or e < -4932:
        return shown(v, p, p + 8, True) + (str(p + 8),)
    if p >= 360:
        return shown(v, p, p, True) + (str(p),)
    return shown(v, p, p, False) + (str(p),)


def log10_case(x, p):
    mp.dps = working_digits(p, x)
    return shown(lambda: mpmath.log10(mpf(x)), p, p, True) + (str(p),)


def power_case(x, y, p):
    mp.dps = working_digits(p, x, y) + 20
    xv = mpf(x)
    if xv == 1:
        return '1', '1.0', '0', str(p)  # ln 1 is exactly 0 and e^0 exactly 1
    whole_y = Decimal(y) == Decimal(y).to_integral_value()
    if whole_y and abs(Decimal(y)) <= 64 and len(x) <= 20:
        # an exact power, rounded exactly (ties such as 1.5^2 = 2.25 at 2 digits included)
        v = Fraction(Decimal(x)) ** int(Decimal(y))
    else:
        sign = -1 if xv < 0 and whole_y and int(Decimal(y)) % 2 else 1
        v = lambda: sign * mpmath.power(abs(mpf(x)), mpf(y))
    return shown(v, p, p, True) + (str(p),)


def random_digits(rng, count):
    return str(rng.randint(1, 9)) + ''.join(rng.choice('0123456789') for _ in range(count - 1))


def random_text(rng, low, high):
    """A decimal text with 1 to 40 digits and its leading digit at a position in [low, high]."""
    digits = random_digits(rng, rng.choice([1, 3, 7, 12, 20, 40]))
    return '0.' + digits + 'e' + str(rng.randint(low, high))


def random_precision(rng):
    return rng.choice(PRECISIONS[:-3] + [rng.randint(2, 400)])


EXP_ARGS = ['1', '-1', '0.5', '-0.5', '0.005', '-0.005', '0.00999', '0.01', '-0.01', '0.05', '-0.05',
            '0.1', '-0.1', '-0.2', '-0.34', '-0.35', '0.6931471805599453', '2.5', '10', '-10',
            '100.25', '-700.125', '1000', '12345.678', '-12345.678', '1e-20', '-3e-15', '1e-300',
            '-0.000123456789', '123456789.123', '1488522234', '-1488522234', '3.14159265358979']
LOG_ARGS = ['2', '0.5', '10', '0.1', '0.0999', '9.99', '3', '1.001', '0.999', '1.000999', '0.999001',
            '1.0005', '0.9995', '1.0000000001', '0.9999999999', '1.000000000000000000000000000001',
            '1.01', '0.99', '100', '999.999', '1000', '1001', '123456789', '1e100', '7.5e-100', '1e-4931',
            '1.5e-4933', '9e-4933', '1e-4933', '5e-4934', '1e-100000', '3e2000000000', '1e-2000000000',
            '1.0011', '0.9989', '1.05', '0.95', '7.389']
LOG10_ARGS = ['2', '1000', '0.5', '1e-5000', '7e300', '1.0005', '0.9995', '12.5', '1e-10', '99999']
POWER_ARGS = [('2', '0.5'), ('2', '10'), ('10', '-3'), ('3', '0.3333'), ('0.5', '100.5'),
              ('1.0001', '12345'), ('-2', '3'), ('-2', '2'), ('-1.5', '-3'), ('7', '1e-10'),
              ('1e100', '0.01'), ('2', '-1000'), ('1e-50', '2.5'), ('123.456', '-7.89'),
              ('0.999', '1000000'), ('5', '1'), ('-3', '-1')]


def write(name, rows, header):
    with open(os.path.join(HERE, name), 'w') as out:
        out.write('# generated by gen_transc.py (mpmath %s); fields: %s\n' % (mpmath.__version__, header))
        for row in rows:
            out.write(' '.join(row) + '\n')


def main():
    rng = random.Random(SEED)
    fixed_precisions = [2, 7, 30, 100, 159, 361, 1000]

    rows = []
    for x in EXP_ARGS:
        for p in fixed_precisions:
            rows.append((str(p), x) + exp_case(x, p))
    # near-ties: e^-x = 1 - x + x^2/2 - ... puts a 5 of x^2/2 at the rounding digit, and only the
    # x^3/6 far below decides the rounding
    for x, p in [('-9e-23', 46), ('-1e-47', 94), ('-25e-56', 112), ('-5e-119', 238), ('9e-59', 119)]:
        rows.append((str(p), x) + exp_case(x, p))
    for _ in range(120):
        p = random_precision(rng)
        x = ('-' if rng.random() < 0.5 else '') + random_text(rng, -25, 9)
        rows.append((str(p), x) + exp_case(x, p))
    write('transc_exp.txt', rows, 'p x normal sci_digits sci_exponent sig_digits')

    rows = []
    for x in LOG_ARGS:
        for p in fixed_precisions:
            rows.append((str(p), x) + log_case(x, p))
    for x, p in [('0.99999999999999999999999999999999999999999999999999999999975', 118),
                 ('1.000000000000000000000000000000000000009', 79)]:
        rows.append((str(p), x) + log_case(x, p))
    for _ in range(120):
        p = random_precision(rng)
        kind = rng.random()
        if kind < 0.3:
            x = random_text(rng, -30, 30)
        elif kind < 0.6:
            # near 1, both sides of the 0.001 threshold
            delta = random_text(rng, -8, -1)
            mp.dps = 80
            x = str(mpmath.mpf(1) + (1 if rng.random() < 0.5 else -1) * mpmath.mpf(delta))
        else:
            x = random_text(rng, -6000, 6000)
        rows.append((str(p), x) + log_case(x, p))
    write('transc_log.txt', rows, 'p x normal sci_digits sci_exponent sig_digits')

    rows = []
    for x in LOG10_ARGS:
        for p in fixed_precisions:
            rows.append((str(p), x) + log10_case(x, p))
    for _ in range(40):
        p = random_precision(rng)
        x = random_text(rng, -300, 300)
        rows.append((str(p), x) + log10_case(x, p))
    write('transc_log10.txt', rows, 'p x normal sci_digits sci_exponent sig_digits')

    rows = []
    for x, y in POWER_ARGS:
        for p in [2, 13, 30, 159, 1000]:
            rows.append((str(p), x, y) + power_case(x, y, p))
    # exact ties, rounded half away from zero: 1.5^2 = 2.25, 0.5^3 = 0.125, 2.5^2 = 6.25
    for x, y, p in [('1.5', '2', 2), ('0.5', '3', 2), ('2.5', '2', 2), ('-0.15', '2', 2), ('-1.5', '3', 3)]:
        rows.append((str(p), x, y) + power_case(x, y, p))
    for _ in range(40):
        p = random_precision(rng)
        x = random_text(rng, -5, 5)
        y = ('-' if rng.random() < 0.5 else '') + random_text(rng, -3, 2)
        rows.append((str(p), x, y) + power_case(x, y, p))
    write('transc_power.txt', rows, 'p x y normal sci_digits sci_exponent sig_digits')

    rows = []
    for n in sorted(set(PRECISIONS + list(range(2, 40)) + [209, 210, 211, 250, 700, 999])):
        mp.dps = n + GUARD
        hit = shown(mp.pi, n, n, True)
        refill = shown(mp.pi, n + 7, n + 23, True)
        rows.append((str(n),) + hit + refill)
    write('transc_pi.txt', rows, 'n hit_normal hit_sci_digits hit_sci_exponent refill_normal '
          'refill_sci_digits refill_sci_exponent')

    mp.dps = 1300
    rows = []
    for name, value in [('ln2', mpmath.ln(2)), ('ln10', mpmath.ln(10)), ('inv_ln10', 1 / mpmath.ln(10)),
                        ('pi', mp.pi)]:
        _, digits, exponent = digits_of(value, 1200, False)
        rows.append((name, str(exponent), digits))
    write('transc_constants.txt', rows, 'name exponent digits')


if __name__ == '__main__':
    main()
