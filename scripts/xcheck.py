#!/usr/bin/python3
"""Cross-check of zorvan-batch against independent high-precision references (mpmath).

Developer tool, not run by CTest. It generates random and adversarial cases for every row of the
operation list (0 to 20), feeds them to the headless batch front end, works out what every display
field must show, and prints each mismatch on one line with a summary per row.

    /usr/bin/python3 scripts/xcheck.py [--batch PATH] [--seed N] [--quick] [--cases N]
                                       [--rows 0,3,13] [--max-report N] [--timeout S] [--verbose]
                                       [--dump FILE] [--line JSON ...]

  --batch PATH   the front end (default: build-xcheck/bin/zorvan-batch, then build/bin/zorvan-batch)
  --seed N       seed of the case generator (default 20261222); a run is reproducible from it
  --quick        fewer cases and at most 200 digits: finishes in well under a minute
  --cases N      random cases per row (default 300, quick 40), on top of the fixed adversarial ones
  --rows LIST    only these rows
  --max-report N mismatch lines printed per row and class (default 8); the summary counts all
  --timeout S    seconds one line may take before it counts as hung (default 30)
  --dump FILE    write every case with its expectation and the answer as JSON lines
  --line JSON    check only this request line, e.g. '{"op": 10, "x": "38025", "y": "0.5", "digits": 2}'

What "must show" means here. Normal shows SigDigits digits, Scientific SigDigits + 1, both cut.
Operations that end in a rounding (RoundToPrec, the reciprocal, the integer and real powers, Exp,
Log10, Pi and the rounded paths of Log) must show the true value rounded half away from zero at
their precision; the unrounded ones (the quotient, the roots, Log's Newton path below 360 digits)
must show the true value cut. Addition, products, squares, the rounding rows, Compare and the
operands as read follow the digit rules of their algorithms exactly and are emulated digit for
digit. Where a result is an exact short decimal, the number of trailing zeros the mantissa keeps is
free, so every text that differs only by them is accepted ("2" and "2.0").

Classes named near-* and tie-* hold arguments built so that the true result lies within about
10^-(p+3) .. 10^-(p+25) of a cut or rounding boundary, or (tie-power) exactly on a tie; the
summary counts them apart: a recomputation at higher precision, or for exact ties a test for an
exact result, is what gets them right.
The front end's standard error is scanned for sanitizer and assertion reports (run it against a
-DZORVAN_SANITIZE=ON build with --batch to use that).

The number model, the digit-exact emulation and the references live in scripts/xcheck_model.py.

Mismatch lines read:  row R [class] p=DIGITS x='X' y='Y' (how close the true value is to a boundary)
                          field: expected E | got G      ({a | b} lists the texts accepted)
Exit status: 0 when nothing mismatched, 1 otherwise, 2 when the front end cannot be run.
"""

import argparse
import json
import os
import random
import select
import subprocess
import sys
import tempfile
import time
from collections import defaultdict

import mpmath
from mpmath import mp, mpf

sys.dont_write_bytecode = True   # leave no __pycache__ beside the scripts
from xcheck_model import (  # noqa: E402
    ConvertError, EXP_LIMIT_C, INITIAL_FIELDS, INT32_MAX, INT32_MIN, KINDS, MSG_DIV0,
    MSG_EVEN_NEG, MSG_EXP, MSG_LOG, MSG_NEG_POW, MSG_ORDER, MSG_PREC, MSG_PREC_MAX, MSG_RANGE,
    MSG_SQRT_NEG, MpRef, Num, ROW_NAMES, RangeError, RatRef, ZeroRef, add, compare, exp_k,
    is_whole, mp_extra, multiply_cut, near_boundary, neg, parse, ref_div, ref_exp,
    ref_intpower, ref_log, ref_log10, ref_power, ref_root, ref_texts, round_at,
    round_to_prec, str_to_int, texts_of, to_string, trunc_like, zero_texts
)

# ---------------------------------------------------------------------------------------------
# One case: the expectation of every field.
class Expect:
    def __init__(self):
        self.fields = {}     # name -> str | set[str] | ('carry',)
        self.messages = []
        self.error = None
        self.cls = None      # class tag for the report


def expect_case(case, pi_state):
    op, xt, yt, P = case['op'], case['x'], case['y'], case['digits']
    dec = case.get('decimal_separator', '.')
    thou = case.get('thousands_separator', ',')
    P = min(1000, max(2, P))
    ex = Expect()
    f = ex.fields
    kind = KINDS[op] if op < 20 else None
    f['x_normal'] = ''
    f['x_scientific'] = ''
    for k in ('y_normal', 'y_scientific', 'result_normal', 'result_scientific'):
        f[k] = ('carry',)
    X = Num(0, 0, 0, P)
    if kind in (0, 1, 2) or op == 20:
        try:
            X, m = parse(xt, P, dec, thou)
        except ConvertError as e:
            ex.messages += getattr(e, 'messages', [])
            ex.error = str(e) + '.'
            return ex
        ex.messages += m
        if X.E is None:
            f['x_normal'], f['x_scientific'] = zero_texts(X, False, dec), zero_texts(X, True, dec)
            X.E = 1
        else:
            f['x_scientific'] = to_string(X, True, dec)
            f['x_normal'] = to_string(X, False, dec)
    if op == 20:
        f['x_normal'] = f['x_scientific'] = ('any',)
        f['y_normal'] = f['y_scientific'] = ('any',)
        f['result_normal'] = {to_string(X, False, dec)} | zero_texts(X, False, dec)
        f['result_scientific'] = {to_string(X, True, dec)} | zero_texts(X, True, dec)
        return ex
    Y = Num(0, 0, 0, P)
    n = 0
    if kind == 0:
        try:
            Y, m = parse(yt, P, dec, thou)
        except ConvertError as e:
            ex.messages += getattr(e, 'messages', [])
            ex.error = str(e) + '.'
            return ex
        ex.messages += m
        if Y.E is None:
            f['y_normal'], f['y_scientific'] = zero_texts(Y, False, dec), zero_texts(Y, True, dec)
            Y.E = 1
        else:
            f['y_scientific'] = to_string(Y, True, dec)
            f['y_normal'] = to_string(Y, False, dec)
    elif kind == 1:
        try:
            n = str_to_int(yt)
        except ConvertError as e:
            ex.error = str(e) + '.'
            return ex
        f['y_scientific'] = ''
        f['y_normal'] = yt

    def show(num):
        f['result_scientific'] = to_string(num, True, dec)
        f['result_normal'] = to_string(num, False, dec)

    def show_texts(pair):
        f['result_normal'], f['result_scientific'] = pair

    def unchanged(msg):
        if msg:
            ex.messages.append(msg)
        show(X)

    try:
        if op in (0, 1):
            show(add(X, Y if op == 0 else neg(Y)))
        elif op == 2:
            show(multiply_cut(X, Y, X.S, X.S))
        elif op == 4:
            show(multiply_cut(X, X, P, max(X.S, P)))
        elif op == 9:
            f['result_normal'] = {-1: '-1 (X<Y)', 0: '0 (X=Y)', 1: '+1 (X>Y)'}[compare(X, Y)]
        elif op == 15:
            r = round_to_prec(X, n)
            if r is None:
                unchanged(MSG_PREC if n < 1 else MSG_PREC_MAX)
            else:
                show(r)
        elif op == 16:
            show(round_at(X, n))
        elif op in (17, 18, 19):
            show(trunc_like(X, n, {17: 0, 18: -1, 19: 1}[op]))
        elif op == 3:
            if Y.zero():
                unchanged(MSG_DIV0)
            elif X.zero():
                unchanged(None)
            else:
                ex.cls = 'div'
                show_texts(ref_texts(ref_div(X, Y), P, 'cut', dec=dec))
                ex.ref = (ref_div(X, Y), P + 1)
        elif op == 5:
            if X.sign < 0:
                unchanged(MSG_SQRT_NEG)
            elif X.zero():
                unchanged(None)
            else:
                ref = ref_root(X, 2)
                show_texts(ref_texts(ref, P, 'cut', dec=dec))
                ex.ref = (ref, P + 1)
        elif op == 6:
            if X.zero():
                unchanged(MSG_DIV0)
            else:
                M, k = X.exact_parts()
                ref = RatRef(1 if M > 0 else -1, 1, abs(M), -k)
                show_texts(ref_texts(ref, P + 4, 'round', P + 4, dec))
                ex.ref = (ref, P + 5)
        elif op == 7:
            expect_intpower(ex, X, n, P, dec, show, show_texts, unchanged)
        elif op == 8:
            if n < 1:
                unchanged(MSG_ORDER)
            elif X.zero() or n == 1:
                unchanged(None)
            elif X.sign < 0 and n % 2 == 0:
                unchanged(MSG_EVEN_NEG)
            else:
                ref = ref_root(X, n)
                sign, E, D, exact = ref.digits(P + 1)
                if not INT32_MIN <= E <= INT32_MAX:
                    unchanged(MSG_RANGE)
                else:
                    show_texts(texts_of(sign, E, D, exact, P, 'cut', dec=dec))
                    ex.ref = (ref, P + 1)
        elif op == 10:
            expect_power(ex, X, Y, P, dec, show, show_texts, unchanged)
        elif op == 11:
            if X.sign <= 0:
                unchanged(MSG_LOG)
            else:
                e = X.E
                t = add(Num(-1, 1, 1, P + 8), X)
                ref = ref_log(X)
                if e in (0, 1) and t.zero():
                    show(Num(0, 0, 1, P))
                elif e in (0, 1) and t.E <= -3:
                    ex.cls = 'log-series'
                    show_texts(ref_texts(ref, P, 'round', P, dec))
                elif -4932 <= e <= 3:
                    if P < 360:
                        ex.cls = 'log-newton-cut'
                        show_texts(ref_texts(ref, P, 'cut', dec=dec))
                    else:
                        ex.cls = 'log-core-round'
                        show_texts(ref_texts(ref, P, 'round', P, dec))
                else:
                    ex.cls = 'log-scaled' if e > 3 else 'log-tiny'
                    show_texts(ref_texts(ref, P + 8, 'round', P, dec))
                ex.ref = (ref, P + 1)
        elif op == 12:
            if X.sign <= 0:
                unchanged(MSG_LOG)
            else:
                ref = ref_log10(X)
                if isinstance(ref, ZeroRef):
                    show(Num(0, 0, 1, P))
                else:
                    show_texts(ref_texts(ref, P, 'round', P, dec))
                ex.ref = (ref, P + 1)
        elif op == 13:
            if X.zero():
                show(Num(1, 1, 1, P))
            elif X.E <= -2:
                ex.cls = 'exp-series'
                ref = ref_exp(X)
                show_texts(ref_texts(ref, P, 'round', P, dec))
                ex.ref = (ref, P + 1)
            else:
                k = exp_k(X, P)
                if k is None:
                    unchanged(MSG_EXP)
                else:
                    ex.cls = 'exp'
                    S = P + 8 if k >= 0 else P + 12
                    ref = ref_exp(X)
                    show_texts(ref_texts(ref, S, 'round', P, dec))
                    ex.ref = (ref, P + 1)
        elif op == 14:
            b = P + 2
            if b <= pi_state[0]:
                show_texts(ref_texts(MpRef(lambda: +mp.pi), pi_state[0], 'round', P, dec))
                ex.cls = 'pi-cached'
            else:
                show_texts(ref_texts(MpRef(lambda: +mp.pi), P + 23, 'round', P + 7, dec))
                pi_state[0] = P + 23
                ex.cls = 'pi-refill'
    except RangeError:
        unchanged(MSG_RANGE)
    return ex


def expect_intpower(ex, X, n, P, dec, show, show_texts, unchanged):
    if n == 0:
        show(Num(1, 1, 1, P))
        return
    if X.zero():
        if n < 0:
            unchanged(MSG_DIV0)
        else:
            show(Num(0, 0, 1, P))
        return
    ref = ref_intpower(X, n)
    sign, E, D, exact = ref.digits(P + 1)
    # exponent range of the result, rounded
    if not INT32_MIN <= E <= INT32_MAX or (E == INT32_MAX and D[:P] == '9' * P and D[P] >= '5'):
        unchanged(MSG_RANGE)
        return
    S = P + 4 if n < 0 else P
    show_texts(texts_of(sign, E, D, exact, S, 'round', P, dec))
    ex.cls = 'intpower-neg' if n < 0 else 'intpower'
    ex.ref = (ref, P + 1)


def expect_power(ex, X, Y, P, dec, show, show_texts, unchanged):
    if X.zero():
        if Y.sign < 0:
            unchanged(MSG_DIV0)
        elif Y.zero():
            show(Num(1, 1, 1, P))
        else:
            show(Num(0, 0, 1, P))
        return
    if X.sign < 0 and not is_whole(Y):
        unchanged(MSG_NEG_POW)
        return
    if Y.zero():
        show_texts(texts_of(1, 1, '1'.ljust(P + 1, '0'), True, P, 'round', P, dec))
        return
    with mp.workdps(50 + mp_extra(X, Y)):
        z = abs(Y.to_mpf() * mpmath.log(abs(X.to_mpf())))
        if z >= 1488522235.2:
            unchanged(MSG_EXP)
            if mpmath.log10(z) >= INT32_MAX:
                # y ln x itself leaves the exponent range: either message reports the error
                ex.messages = ('oneof', [ex.messages, ex.messages[:-1] + [MSG_RANGE]])
            return
        if z >= 1488522234.1:        # too close to Exp's limit to tell from here
            ex.cls = 'power-limit'
            for k in ('result_normal', 'result_scientific'):
                ex.fields[k] = ('any',)
            ex.messages = ('any',)
            return
    ref = ref_power(X, Y)
    show_texts(ref_texts(ref, P, 'round', P, dec))
    ex.cls = ex.cls or 'power'
    ex.ref = (ref, P + 1)


# ---------------------------------------------------------------------------------------------
# Case generation.
def rnd_digits(rng, n, lead_nonzero=True):
    if n <= 0:
        return ''
    first = str(rng.randint(1, 9)) if lead_nonzero else str(rng.randint(0, 9))
    return first + ''.join(rng.choice('0123456789') for _ in range(n - 1))


def fmt_num(rng, digits, point_exp, style=None):
    """Text of the value 0.digits * 10^point_exp, in a random style."""
    style = style or rng.choice(['sci', 'pos', 'pos', 'sciE'])
    neg = digits.startswith('-')
    d = digits.lstrip('-')
    sgn = '-' if neg else ''
    if style == 'pos' and -40 <= point_exp <= len(d) + 40:
        if point_exp <= 0:
            return sgn + '0.' + '0' * (-point_exp) + d
        if point_exp >= len(d):
            return sgn + d + '0' * (point_exp - len(d))
        return sgn + d[:point_exp] + '.' + d[point_exp:]
    e = point_exp - 1
    body = d[0] + ('.' + d[1:] if len(d) > 1 else '')
    return sgn + body + ('E' if style == 'sciE' else 'e') + str(e)


def rnd_num(rng, max_digits=40, emin=-30, emax=30, neg_p=0.25):
    n = rng.choice([1, 2, 3, rng.randint(1, 8), rng.randint(1, max_digits), rng.randint(1, max_digits)])
    d = rnd_digits(rng, n)
    if rng.random() < neg_p:
        d = '-' + d
    return fmt_num(rng, d, rng.randint(emin, emax))


def pick_digits(rng, quick):
    pool = [2, 3, 4, 5, 6, 7, 11, 12, 13, 16, 17, 18, 19, 23, 24, 25, 29, 30, 31, 35, 36, 37,
            47, 48, 49, 59, 60, 61, 95, 96, 97, 100, 120, 160, 166, 167, 187, 188, 189, 190]
    big = [210, 299, 300, 301, 355, 356, 359, 360, 361, 499, 500, 599, 600, 601, 719, 720, 721,
           995, 996, 997, 999, 1000]
    r = rng.random()
    if quick:
        return rng.choice(pool) if r < 0.85 else rng.randint(2, 200)
    if r < 0.55:
        return rng.choice(pool)
    if r < 0.8:
        return rng.choice(big)
    return rng.randint(2, 1000)


def C(op, x, y, digits, cls=None, **kw):
    c = {'op': op, 'x': x, 'y': y, 'digits': digits}
    c.update(kw)
    if cls:
        c['_cls'] = cls
    return c


def fixed_cases(quick):
    """Adversarial cases chosen by hand, every row."""
    L = []
    big1000 = 1000 if not quick else 200
    # --- operands as read, parse messages and errors (row 0 shows all four fields)
    for x, y in [('4.91234567891e-5', '41'), ('0', '0.000'), ('', '-0.5'), ('1e29', '1e30'),
                 ('1e-31', '1e-32'), ('-1234.5', '123.000'), ('1,234.5', ' - 1 2 . 5 E + 1'),
                 ('5e', '1.2.3'), ('12x5', '1-2'), ('-1-2', 'abc'), ('1E+', '1e5e-3'),
                 ('0.1e-2147483648', '9e2147483646'), ('1e2147483647', '0.001e-2147483648'),
                 ('00012.3400', '-0.000'), ('1e0000000000005', '.5')]:
        for p in (2, 3, 5, 30):
            L.append(C(0, x, y, p, 'parse'))
    L.append(C(0, '1E-', '1', 30, 'parse-error'))
    L.append(C(0, '1', '1e99999999999', 30, 'parse-error'))
    L.append(C(0, '1.234,5', '4.91234567891e-5', 30, 'parse-comma', decimal_separator=',',
               thousands_separator='.'))
    L.append(C(5, '2,25', '', 30, 'parse-comma', decimal_separator=',', thousands_separator='.'))
    for d in (0, 1, 1001, 5000, -7):
        L.append(C(0, '3.14159265358979323846264338327950288', '1', d, 'clamp'))
    # --- add / subtract: early exits, cancellation, carries, range
    for p in (2, 5, 6, 7, 16, 30):
        for gap in (p - 1, p, p + 1):
            L.append(C(0, '1', '1e-%d' % gap, p, 'add-exit'))
            L.append(C(0, '1e-%d' % gap, '1', p, 'add-exit'))
            L.append(C(1, '1', '1e-%d' % (gap + 1), p, 'add-exit'))
    for x, y in [('0.5', '-0.5'), ('5', '-5'), ('500', '-500'), ('2.5', '2.5'), ('999.999', '0.001'),
                 ('123.456', '-123.4'), ('0', '1e-20'), ('1e-20', '0'), ('0', '0'),
                 ('1e100000000', '0'), ('0.000', '-7'), ('9e2147483646', '9e2147483646'),
                 ('-9e2147483646', '-9e2147483646'), ('1e-2147483647', '-1.1e-2147483647'),
                 ('9' * 40, '1'), ('1', '-0.' + '9' * 40), ('1e1000', '1e-1000')]:
        for p in (2, 16, 30):
            L.append(C(0, x, y, p, 'add-edge'))
            L.append(C(1, x, y, p, 'add-edge'))
    # --- products and squares
    for x, y in [('12345678901234567890', '12345678901234567890'), ('41', '4.91234567891e-5'),
                 ('0', '9' * 300), ('9' * 300, '0'), ('1e2000000000', '1e2000000000'),
                 ('1e-2000000000', '1e-2000000000'), ('-1.5', '-1.5'), ('2.50', '4.000'),
                 ('1e1073741824', '1e1073741823'), ('3e1073741823', '4e1073741823'),
                 ('9' * 120, '9' * 120)]:
        for p in (2, 5, 6, 7, 30, 37):
            L.append(C(2, x, y, p, 'mul-edge'))
            L.append(C(4, x, '', p, 'square-edge'))
    # --- long products shown in full (the Scientific form of a 1000-digit run shows 1001 digits)
    rng = random.Random(4242)
    for la, lb in [(500, 500), (499, 501), (333, 667), (250, 250), (150, 850), (96, 904), (600, 400)]:
        for a, b in [(rnd_digits(rng, la), rnd_digits(rng, lb)), ('9' * la, '9' * lb),
                     ('1' + '0' * (la - 2) + '1', '9' * lb)]:
            L.append(C(2, a, '-' + b, 1000, 'mul-long'))
            L.append(C(0, a, '-' + b + '.' + a, 1000, 'add-long'))
    for la in (500, 499, 333, 450):
        for a in (rnd_digits(rng, la), '9' * la, '5' * la):
            L.append(C(4, a, '', 1000, 'square-long'))
    # --- divisions: exact quotients, terminating and repeating, zeros
    for x, y in [('6', '3'), ('1', '3'), ('2', '3'), ('10', '4'), ('1', '7'), ('1', '0'), ('0', '5'),
                 ('-6', '3'), ('6', '-0.3'), ('1', '8'), ('1', '1024'), ('7', '7'),
                 ('0.75', '0.25'), ('1e2000000000', '1e-100000000'), ('1e-2000000000', '1e500000000'),
                 ('1', '9' * 40), ('9' * 60, '3'), ('152415787532388367501905199875019052100',
                                                  '12345678901234567890'),
                 ('1.44', '1.2'), ('100', '0.001'), ('1', '1.' + '0' * 30 + '1')]:
        for p in (2, 5, 6, 30, 31, 100, big1000):
            L.append(C(3, x, y, p, 'div-edge'))
    # --- square roots
    for x in ['4', '100', '0.25', '1.44', '2', '5', '0', '-4', '1e-2000000001', '1e2000000000',
              '0.01', '9.99999999999999999999', '1' + '0' * 50 + '1', '6.25e-10', '1e-7',
              '152415787532388367501905199875019052100', '0.000144', '1.21e2147483646']:
        for p in (2, 5, 6, 16, 30, 100, 359, big1000):
            L.append(C(5, x, '', p, 'sqrt-edge'))
    # --- reciprocal: terminating (with ties after p + 4 digits), zero, signs
    for k in list(range(1, 60, 3)) + list(range(61, 1400, 37)):
        x = str(2 ** k)
        p = max(2, len(str(5 ** k)) - 5)
        L.append(C(6, x, '41', p, 'recip-tie'))
        L.append(C(6, '-' + x, '41', p, 'recip-tie'))
    for x in ['3', '7', '41', '-0.5', '1', '0', '9' * 30, '1e2147483647', '1e-2147483647',
              '0.1e-2147483648', '8']:
        for p in (2, 5, 30, 100, big1000):
            L.append(C(6, x, '41', p, 'recip-edge'))
    L.append(C(6, '8', '1.5', 30, 'int-error'))
    L.append(C(6, '8', '2147483648', 30, 'int-error'))
    L.append(C(6, '8', '', 30, 'int-error'))
    # --- integer powers
    for x, n in [('2', '10'), ('2', '0'), ('0', '0'), ('0', '5'), ('0', '-5'), ('-2', '3'),
                 ('-2', '2'), ('2', '-2'), ('2.000', '10'), ('1.5', '3'), ('1.5', '7'),
                 ('10', '2147483646'), ('10', '2147483647'), ('0.1', '2147483647'),
                 ('0.1', '-2147483648'), ('10', '-2147483648'), ('1', '-2147483648'),
                 ('1.0000001', '-2147483648'), ('1.0000001', '2147483647'), ('2', '-2147483648'),
                 ('0.99999999', '1000000000'), ('7', '-1'), ('3', '-7'), ('9.99', '1'),
                 ('-1', '-2147483647'), ('1.1', ' -3'), ('5', '+7'), ('-0.5', '-11')]:
        for p in (2, 3, 5, 30, 100):
            L.append(C(7, x, n, p, 'intpower-edge'))
    # exact ties of the integer power: the true value ends in a 5 right after digit p
    for k in list(range(3, 40, 4)) + list(range(45, 1300, 61)):
        p = min(1000, len(str(5 ** k)) - 1)
        L.append(C(7, '2', str(-k), p, 'intpower-tie'))
        L.append(C(7, '-0.5', str(k), p, 'intpower-tie'))
        p = min(1000, len(str(15 ** k)) - 1)
        L.append(C(7, '1.5', str(k), p, 'intpower-tie'))
        L.append(C(7, '-1.5', str(-k), min(1000, max(2, p)), 'intpower-tie'))
    # --- n-th roots
    for x, n in [('8', '3'), ('-8', '3'), ('-8', '2'), ('5', '1'), ('5', '0'), ('5', '-3'),
                 ('0', '3'), ('1e7', '3'), ('1e-7', '3'), ('2', '2147483647'), ('0.5', '2147483647'),
                 ('1e10000', '5000'), ('1e-10000', '5000'), ('1e2000000000', '1000000000'),
                 ('1e2000000000', '2147483647'), ('2', '65536'), ('3.375', '3'), ('-3.375', '3'),
                 ('1024', '10'), ('1.0000000001', '7'), ('9' * 50, '9'), ('1e-2000000000', '7')]:
        for p in (2, 5, 30, 100):
            L.append(C(8, x, n, p, 'nroot-edge'))
    # --- compare
    for x, y in [('2.5', '2.50'), ('0', '0.000'), ('-0', '0'), ('5', '3'), ('-5', '-3'), ('0', '-1'),
                 ('0.1', '0.09'), ('12', '1.2'), ('-0.001', '-0.01'), ('1.0000001', '1'),
                 ('1e-2147483647', '0'), ('1' + '0' * 60 + '1', '1' + '0' * 61)]:
        for p in (2, 30):
            L.append(C(9, x, y, p, 'compare-edge'))
    # --- real powers
    for x, y in [('2', '0.5'), ('0', '2'), ('0', '0'), ('0', '-1'), ('-2', '3'), ('-2', '2'),
                 ('-2', '0.5'), ('4', '0.5'), ('1.5', '3'), ('2.5', '2'), ('8', '-1'), ('10', '3'),
                 ('10', '1e9'), ('10', '600000000'), ('10', '-600000000'), ('2', '-1e10'),
                 ('1e-5000', '2'), ('1e-5000', '0.5'), ('1.0001', '1e5'), ('7', '1'), ('-7', '1'),
                 ('0.5', '10'), ('2', '0.000001'), ('1e100', '-0.01'), ('1.5', '5'), ('-1.5', '5')]:
        for p in (2, 3, 5, 30, 100):
            L.append(C(10, x, y, p, 'power-edge'))
    for x, y in [('1e2000000000', '1e2147483646'), ('0.5', '-1e2147483646'), ('10', '4e2147483646'),
                 ('10', '-4e2147483646'), ('10', '646456993'),
                 ('10', '646456994'), ('10', '-646456993'), ('10', '-646456994'),
                 ('2', '2147483646'), ('0.5', '2147483646'), ('1e-646456993', '-1')]:
        for p in (2, 30):
            L.append(C(10, x, y, p, 'power-limit'))
    # --- the decimal comma through the functions that build constants from text
    for op, x, y in [(13, '1,5', ''), (13, '-0,05', ''), (13, '0,001', ''), (11, '2,5', ''),
                     (11, '1,0005', ''), (12, '2,5', ''), (10, '2', '0,5'), (5, '2,25', ''),
                     (3, '1', '3'), (14, '', ''), (6, '0,3', '7'), (0, '1.234,5', '0,5'),
                     (15, '9,9996', '4'), (16, '2,5', '0')]:
        for p in (5, 30):
            L.append(C(op, x, y, p, 'comma', decimal_separator=',', thousands_separator='.'))
    # --- logarithms
    for x in ['1', '1.000', '-5', '0', '1.0005', '1.001', '1.000999', '0.999', '0.9990001', '0.99',
              '1000', '999.9', '1e-4932', '1e-4933', '1e-5000', '1e-2000000000', '1e2000000000',
              '2', '10', '0.1', '9.99999999', '1.0000000000000000000001', '0.5', '3e-10', '123456789']:
        for p in (2, 5, 30, 100, 359, 360, 361, big1000):
            L.append(C(11, x, '', p, 'log-edge'))
    for x in ['1', '10', '1000', '1e-3', '1e100', '1e-100', '1e2147483646', '0.1e-2147483648', '2',
              '-1', '0', '100.000', '1e-5000', '999.999999']:
        for p in (2, 5, 30, 100, 400, big1000):
            L.append(C(12, x, '', p, 'log10-edge'))
    # --- exponential
    for x in ['0', '1', '0.005', '0.05', '-0.05', '0.1', '-0.1', '0.3466', '-0.3466', '-0.6', '-0.7',
              '1488522234', '-1488522234', '1488522235', '-1488522235', '1488522234.6',
              '1488522234.7', '1488522234.8', '1488522234.9', '1e19', '-1e19', '1e-2000000000',
              '693.147', '-0.009999', '0.01', '100', '-100', '0.6931471805599453',
              '9.99e2147483646', '-9.99e2147483646', '1e2147483000']:
        for p in (2, 5, 9, 10, 30, 100, 159, big1000):
            L.append(C(13, x, '', p, 'exp-edge'))
    # --- where the Normal form turns to "****": SigDigits after Exp (p + 8, or p + 12 for k < 0),
    # after the reciprocal and a negative integer power (p + 4), after Log's scaled paths (p + 8)
    for p in (25, 26, 27, 29, 30, 31):
        for x in ('80', '87', '88', '89', '-80', '-96', '-97', '-98', '-0.05', '-0.5', '-0.6'):
            L.append(C(13, x, '', p, 'sigdigits-exp'))
        for x, n in (('2', '-100'), ('10', '-30'), ('10', '-31'), ('3', '-60'), ('0.5', '100')):
            L.append(C(7, x, n, p, 'sigdigits-intpower'))
        for x in ('3e30', '3e31', '7e-33', '1e33'):
            L.append(C(6, x, '1', p, 'sigdigits-recip'))
    for p in (2, 3, 4, 5, 6, 9, 10):
        for x in ('1e-4000', '1e-40000', '1e4000', '3e-50', '5e20', '0.0001234', '1e-4933', '1e-5000'):
            L.append(C(11, x, '', p, 'sigdigits-log'))
            L.append(C(12, x, '', p, 'sigdigits-log10'))
    # --- long dividends and radicands against short precisions
    for p in (2, 6, 30):
        L.append(C(3, '7' * 2500, '3', p, 'div-long'))
        L.append(C(3, '1' + '0' * 2000 + '1', '1' + '0' * 1000 + '1', p, 'div-long'))
        L.append(C(5, '4' + '0' * 2999 + '1', '', p, 'sqrt-long'))
        L.append(C(5, '3' + '9' * 2999, '', p, 'sqrt-long'))
        L.append(C(8, '8' + '0' * 2999 + '1', '3', p, 'nroot-long'))
    # --- Exp's refusal threshold, where x / 1.44269504089... rounds to 2^31 - 1
    with mp.workdps(80):
        for half in ('2147483646.5', '2147483647'):
            t = mpf(half) / mpf(EXP_LIMIT_C)
            for j in (3, 8, 15, 25, 40):
                for sgn in (1, -1):
                    v = mpmath.nstr(t + sgn * mpf(10) ** -j, 10 + j + 3, min_fixed=-mpmath.inf,
                                    max_fixed=mpmath.inf)
                    for p in (2, 9, 10, 11, 30):
                        L.append(C(13, v, '', p, 'exp-threshold'))
                        L.append(C(13, '-' + v, '', p, 'exp-threshold'))
    # --- pi and its cache (the order matters)
    for p in (2, 30, 166, 187, 188, 188, 189, 209, 210, 2, 300, 1000, 999, 30):
        if quick and p > 200:
            continue
        L.append(C(14, 'x', 'y', p, 'pi-seq'))
    # --- RoundToPrec
    for x, n in [('123456789', '4'), ('9.9996', '4'), ('999999.5', '6'), ('0.125', '2'),
                 ('-0.125', '2'), ('0.1249', '2'), ('99999.95', '6'), ('9999.95', '5'), ('5', '0'),
                 ('5', '-3'), ('1.5', '65537'), ('1.5', '70000'), ('9' * 12 + '.5', '12'),
                 ('9.99e2147483646', '2'), ('0', '3'), ('0.000', '1')]:
        for p in (2, 5, 30):
            L.append(C(15, x, n, p, 'rtp-edge'))
    # --- Round / Trunc / Floor / Ceiling
    for x in ['123.456', '-123.456', '-123.45', '0.00123', '-0.00123', '2.5', '-2.5', '0.004',
              '0.005', '125', '0.996', '123.5', '999.9999', '-999.9999', '0', '0.000',
              '9.5e2147483640', '-1e-2147483647', '99999.9', '-99999.9']:
        for a in ['2', '1', '0', '-1', '-3', '5', '-2147483648', '2147483647', '-2147483647']:
            for op in (16, 17, 18, 19):
                L.append(C(op, x, a, 2 if x == '123.5' else 30, 'pos-edge'))
    # --- a carry or a half that pushes the exponent out of range
    for op, x, a in [(19, '9.9e2147483646', '-2147483646'), (18, '-9.9e2147483646', '-2147483646'),
                     (16, '9.9e2147483646', '-2147483646'), (16, '-9.9e2147483646', '-2147483646'),
                     (17, '9.9e2147483646', '-2147483646'), (19, '1e-5', '-2147483648'),
                     (18, '-1e-5', '-2147483648'), (15, '-9.99e2147483646', '2')]:
        L.append(C(op, x, a, 30, 'range-edge'))
    # --- reproducers of the faults found so far
    for op, x, y, p in [(10, '38025', '0.5', 2), (10, '241076090025', '0.5', 5), (12, '3.1623e48', '', 2), (12, '70997736e156', '', 9),
                        (13, '9.99e2147483646', '', 30), (10, '10', '4e2147483646', 30),
                        (12, '4.9034302e75', '', 5), (13, '6.35437', '', 2), (11, '0.6770568744981647', '', 2),
                        (13, '4.48300255201388383259406348918404676063533721279294872712605102120330078551'
                             '4341728627092387619947170256412', '', 2)]:
        L.append(C(op, x, y, p, 'repro'))
    # --- blank row
    L.append(C(20, '41', '1', 30, 'blank'))
    L.append(C(20, '', '', 30, 'blank'))
    return L


def random_cases(rng, rows, per_row, quick):
    L = []
    maxd = 60 if quick else 400
    for _ in range(per_row):
        for op in rows:
            P = pick_digits(rng, quick)
            if op in (0, 1, 9):
                x = rnd_num(rng, maxd)
                y = rnd_num(rng, maxd) if rng.random() < 0.7 else x.replace('-', '') if op == 9 else x
                if rng.random() < 0.2:
                    y = fmt_num(rng, rnd_digits(rng, rng.randint(1, 20)), rng.randint(-P - 3, 3))
                L.append(C(op, x, y, P))
            elif op in (2, 4):
                L.append(C(op, rnd_num(rng, maxd, -1000, 1000), rnd_num(rng, maxd, -1000, 1000), P))
            elif op == 3:
                y = rnd_num(rng, maxd, -50, 50)
                if rng.random() < 0.3:        # an exact quotient
                    a = int(rnd_digits(rng, rng.randint(1, 30)))
                    b = int(rnd_digits(rng, rng.randint(1, 30)))
                    L.append(C(op, str(a * b), str(b), P, 'div-exact'))
                else:
                    L.append(C(op, rnd_num(rng, maxd, -50, 50), y, P))
            elif op == 5:
                if rng.random() < 0.3:
                    r = rnd_digits(rng, rng.randint(1, 25))
                    L.append(C(op, fmt_num(rng, str(int(r) ** 2), rng.randint(-40, 40) * 2), '', P,
                               'sqrt-exact'))
                else:
                    L.append(C(op, rnd_num(rng, maxd, -3000, 3000, 0.05), '', P))
            elif op == 6:
                L.append(C(op, rnd_num(rng, maxd, -100, 100), str(rng.randint(-9, 99)), P))
            elif op == 7:
                n = rng.choice([rng.randint(-30, 30), rng.randint(-3000, 3000),
                                rng.randint(-10 ** 9, 10 ** 9)])
                if abs(n) > 3000:
                    x = '1.' + '0' * rng.randint(6, 12) + rnd_digits(rng, rng.randint(1, 10))
                else:
                    x = rnd_num(rng, 30, -5, 5)
                L.append(C(op, x, str(n), P))
            elif op == 8:
                n = rng.choice([2, 3, 4, 5, 7, rng.randint(2, 60), rng.randint(61, 10 ** 6),
                                rng.randint(10 ** 6, 2 ** 31 - 1)])
                if rng.random() < 0.25 and n <= 12:
                    r = rnd_digits(rng, rng.randint(1, 8))
                    L.append(C(op, fmt_num(rng, str(int(r) ** n), rng.randint(-5, 5) * n), str(n), P,
                               'nroot-exact'))
                else:
                    L.append(C(op, rnd_num(rng, 40, -300, 300, 0.1), str(n), P))
            elif op == 10:
                x = rnd_num(rng, 30, -20, 20, 0.1)
                y = rnd_num(rng, 20, -3, 3, 0.3)
                if rng.random() < 0.2:
                    y = str(rng.randint(-40, 40))
                L.append(C(op, x, y, P))
            elif op == 11:
                r = rng.random()
                if r < 0.25:
                    d = rnd_digits(rng, rng.randint(1, 10))
                    x = ('1.' if rng.random() < 0.5 else '0.9') + '0' * rng.randint(0, 8) + d
                elif r < 0.35:
                    x = rnd_num(rng, 30, -9000, -4800, 0)
                else:
                    x = rnd_num(rng, 40, -400, 400, 0.03)
                L.append(C(op, x, '', P))
            elif op == 12:
                x = rnd_num(rng, 40, -400, 400, 0.03)
                if rng.random() < 0.15:
                    x = '1e%d' % rng.randint(-10 ** 6, 10 ** 6)
                L.append(C(op, x, '', P))
            elif op == 13:
                r = rng.random()
                if r < 0.25:
                    x = rnd_num(rng, 30, -8, -1)
                elif r < 0.8:
                    x = rnd_num(rng, 30, -1, 3)
                else:
                    x = rnd_num(rng, 30, 4, 10)
                L.append(C(op, x, '', P))
            elif op == 14:
                L.append(C(op, '', '', P))
            elif op == 15:
                L.append(C(op, rnd_num(rng, 60, -20, 20), str(rng.randint(1, 70)), P))
            elif op in (16, 17, 18, 19):
                x = rnd_num(rng, 40, -15, 15)
                if rng.random() < 0.2:
                    x = '-' * rng.randint(0, 1) + '9' * rng.randint(1, 14) + '.' + '9' * rng.randint(1, 14)
                L.append(C(op, x, str(rng.randint(-20, 20)), P))
    return L


def search_cases(rng, quick):
    """Cases found by search: double roundings of IntPower with n < 0 (the reciprocal rounds to
    p + 4 digits before the final rounding to p), and Exp/Log values close to a rounding boundary."""
    L = []
    tries = 400 if quick else 3000
    found = 0
    for _ in range(tries):
        p = rng.choice([2, 3, 4, 5, 6, 8, 10, 12, 20])
        base = rnd_digits(rng, rng.randint(1, 3))
        n = rng.randint(2, 9)
        M = int(base) ** n
        ref = RatRef(1, 1, M, 0)
        sign, E, D, exact = ref.digits(p + 6)
        tail = D[p:p + 4]
        if tail in ('4999', '5000'):
            L.append(C(7, base, str(-n), p, 'intpower-double-round'))
            found += 1
            if found >= (5 if quick else 25):
                break
    return L


def near_cases(rng, quick):
    """True values built to lie a hair from a cut or rounding boundary, or exactly on it."""
    L = []
    reps = 6 if quick else 30
    dps_list = [2, 3, 5, 6, 7, 12, 17, 29, 30, 31, 60, 100] + ([] if quick else [188, 359, 360, 500])
    for _ in range(reps):
        for P in dps_list:
            d = rng.choice([-1, 0, 1])
            s = rng.choice([3, 8, 25, 60])
            # quotient q * 10^s + d / y
            y = int(rnd_digits(rng, rng.randint(1, 40)))
            q = int(rnd_digits(rng, P + rng.randint(0, 1)))
            L.append(C(3, str(q * y * 10 ** s + d), str(y), P, 'near-div'))
            # square root r * 10^s + d / (2 r 10^s)
            r = int(rnd_digits(rng, P + rng.randint(0, 1)))
            L.append(C(5, str((r * 10 ** s) ** 2 + d), '', P, 'near-sqrt'))
            if P <= 5:
                n = rng.choice([61, 100, 1000])
                r = rng.randint(10 ** (P - 1), 10 ** P - 1)
                L.append(C(8, str(r ** n * 10 ** (n * rng.randint(0, 1)) + d), str(n), P, 'near-nroot'))
            if P <= 100:
                n = rng.choice([3, 5, 7])
                r = int(rnd_digits(rng, P + rng.randint(0, 1)))
                L.append(C(8, str((r * 10 ** s) ** n + d), str(n), P, 'near-nroot'))
                # an exact tie of the real power: m^2 with m ending in 5 after p digits
                m = int(rnd_digits(rng, P) + '5')
                L.append(C(10, str(m * m), '0.5', P, 'tie-power'))
                m3 = int(rnd_digits(rng, max(1, P - 1)) + '5')
                L.append(C(10, '0.' + '0' * rng.randint(0, 3) + str(m3), '3', P, 'tie-power'))
            # log of a value a hair from e^v (v short): the log is v and then zeros or nines
            with mp.workdps(P + 60):
                v = mpf(rng.randint(-2300, 6900)) / 1000
                if v == 0:
                    v = mpf('0.5')
                x = mpmath.nstr(mpmath.exp(v), P + 25, min_fixed=-mpmath.inf, max_fixed=mpmath.inf)
                L.append(C(11, x.replace(' ', ''), '', P, 'near-log'))
                # a rounding tie of the log, missed by 10^-(P+25)
                t = mpf(rnd_digits(rng, P) + '5') / mpf(10) ** P
                x = mpmath.nstr(mpmath.exp(t), P + 25, min_fixed=-mpmath.inf, max_fixed=mpmath.inf)
                L.append(C(11, x, '', P, 'tie-log'))
                # a rounding tie of e^x: x = ln m, m ends in 5 after P digits
                m = mpf(rnd_digits(rng, P) + '5') / mpf(10) ** rng.randint(0, P)
                x = mpmath.nstr(mpmath.log(m), P + 25, min_fixed=-mpmath.inf, max_fixed=mpmath.inf)
                L.append(C(13, x, '', P, 'tie-exp'))
                # an exact whole Exp result nearby: x = ln m with m short
                m = mpf(rng.randint(2, 10 ** min(P, 6)))
                x = mpmath.nstr(mpmath.log(m), P + 25, min_fixed=-mpmath.inf, max_fixed=mpmath.inf)
                L.append(C(13, x, '', P, 'near-exp'))
                # log10 a hair from a tie
                t = mpf(rnd_digits(rng, P) + '5') / mpf(10) ** (P - 1)
                x = mpmath.nstr(mpf(10) ** t, P + 25, min_fixed=-mpmath.inf, max_fixed=mpmath.inf)
                L.append(C(12, x, '', P, 'tie-log10'))
            if P <= 100:
                # the same with arguments of about 3p + 200 digits: the true value may then lie
                # closer to the boundary than any fixed number of extra working digits resolves
                k = 3 * P + 200
                with mp.workdps(P + k + 60):
                    m = mpf(rnd_digits(rng, P) + '5') / mpf(10) ** rng.randint(0, P)
                    x = mpmath.nstr(mpmath.log(m), P + k, min_fixed=-mpmath.inf, max_fixed=mpmath.inf)
                    L.append(C(13, x, '', P, 'tie-exp-long'))
                    v = mpf(rng.randint(-2300, 6900)) / 1000 or mpf('0.5')
                    x = mpmath.nstr(mpmath.exp(v), P + k, min_fixed=-mpmath.inf, max_fixed=mpmath.inf)
                    L.append(C(11, x, '', P, 'near-log-long'))
                    t = mpf(rnd_digits(rng, P) + '5') / mpf(10) ** (P - 2)
                    x = mpmath.nstr(mpf(10) ** t, P + k, min_fixed=-mpmath.inf, max_fixed=mpmath.inf)
                    L.append(C(12, x, '', P, 'tie-log10-long'))
    return L


def digit_rule_cases(rng, quick):
    """The emulated digit rules at their edges: limb boundaries of the cutting rule, of rounding and
    of Compare's alignment, and additions whose operands lie just inside or outside the kept digits."""
    L = []
    reps = 2 if quick else 8
    for _ in range(reps):
        for s in (2, 5, 6, 7, 12, 30, 100, 333, 1000):
            for j in range(-2, 15, 3):
                c = 2 * s + 22 + j
                a = rng.randint(1, c - 1)
                x = rnd_digits(rng, a)
                y = rnd_digits(rng, c - a + rng.randint(0, 1))
                L.append(C(2, x, y, s, 'cut-edge'))
                L.append(C(4, rnd_digits(rng, (c + 1) // 2), '', s, 'cut-edge'))
            for gap in (s - 2, s - 1, s, s + 1):
                x = fmt_num(rng, rnd_digits(rng, rng.randint(1, 12)), 1)
                y = fmt_num(rng, rnd_digits(rng, rng.randint(1, 12)), 1 - gap)
                L.append(C(rng.choice([0, 1]), x, y, s, 'add-gap'))
                L.append(C(rng.choice([0, 1]), y, x, s, 'add-gap'))
        for m in (5, 6, 7, 11, 12, 13, 17, 18, 19):
            for pattern in ('9' * m, '4' + '9' * (m - 1), '5' + '0' * (m - 1), None):
                d = pattern or rnd_digits(rng, m)
                for n in sorted({1, 2, 5, 6, 7, m - 1, m - 2, rng.randint(1, m)}):
                    if n < 1:
                        continue
                    x = fmt_num(rng, d, rng.randint(-3, m + 2))
                    L.append(C(15, x, str(n), 30, 'round-edge'))
                    L.append(C(rng.choice([16, 17, 18, 19]), ('-' if rng.random() < 0.5 else '') + x,
                               str(rng.randint(-m, m)), 30, 'round-edge'))
            a = rnd_digits(rng, m)
            b = a + '0' * rng.randint(1, 13)
            c2 = a[:-1] + str((int(a[-1]) + 1) % 10)
            for y in (b, c2, a + '0' * 7 + '1'):
                L.append(C(9, fmt_num(rng, a, 2, 'sci'), fmt_num(rng, y, 2, 'sci'), 30, 'compare-align'))
                L.append(C(9, '-' + fmt_num(rng, y, 2, 'sci'), '-' + fmt_num(rng, a, 2, 'sci'), 30,
                           'compare-align'))
    return L


def fuzz_cases(rng, quick):
    """Texts for the reader and the integer conversion, from a small alphabet."""
    L = []
    n = 300 if quick else 1500
    for _ in range(n):
        t = ''.join(rng.choice('0123456789..,eE+- ' + ('x\t' if rng.random() < 0.1 else ''))
                    for _ in range(rng.randint(0, 12)))
        u = ''.join(rng.choice('0123456789.,eE+- 0') for _ in range(rng.randint(0, 12)))
        if rng.random() < 0.5:
            L.append(C(0, t, u, rng.choice([2, 5, 30]), 'fuzz-parse'))
        else:
            L.append(C(0, t, u, rng.choice([2, 5, 30]), 'fuzz-parse-comma', decimal_separator=',',
                       thousands_separator='.'))
        w = ''.join(rng.choice('0123456789 +-x.\t') for _ in range(rng.randint(0, 8)))
        L.append(C(rng.choice([6, 15, 17]), '12.5', w, 30, 'fuzz-int'))
    return L


# ---------------------------------------------------------------------------------------------
# Running the front end.
class Batch:
    def __init__(self, path, timeout):
        self.path, self.timeout = path, timeout
        self.proc = None

    def start(self):
        if not hasattr(self, 'err'):
            self.err = tempfile.TemporaryFile()
        self.proc = subprocess.Popen([self.path], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                     stderr=self.err, bufsize=0)
        self.buf = b''

    def stop(self, graceful=False):
        if self.proc:
            if graceful:
                try:
                    self.proc.stdin.close()
                    self.proc.wait(timeout=self.timeout)
                except (subprocess.TimeoutExpired, BrokenPipeError):
                    pass
            if self.proc.poll() is None:
                self.proc.kill()
                self.proc.wait()
            self.proc = None

    def stderr_text(self):
        if not hasattr(self, 'err'):
            return ''
        self.err.seek(0)
        return self.err.read().decode(errors='replace')

    def run(self, line):
        """(json or None, status, seconds); status 'ok', 'timeout' or 'crash'."""
        if self.proc is None:
            self.start()
        t0 = time.monotonic()
        try:
            self.proc.stdin.write(line.encode() + b'\n')
        except BrokenPipeError:
            self.stop()
            return None, 'crash', 0.0
        fd = self.proc.stdout.fileno()
        while b'\n' not in self.buf:
            left = self.timeout - (time.monotonic() - t0)
            if left <= 0:
                self.stop()
                return None, 'timeout', self.timeout
            r, _, _ = select.select([fd], [], [], left)
            if not r:
                continue
            chunk = os.read(fd, 1 << 16)
            if not chunk:
                rc = self.proc.wait()
                self.proc = None
                return None, 'crash(rc=%s)' % rc, time.monotonic() - t0
            self.buf += chunk
        out, self.buf = self.buf.split(b'\n', 1)
        return json.loads(out), 'ok', time.monotonic() - t0


def accept(exp, got):
    if isinstance(exp, tuple) and exp and exp[0] == 'any':
        return True
    if isinstance(exp, set):
        return got in exp
    return got == exp


def show_exp(exp):
    if isinstance(exp, set):
        s = sorted(exp, key=len)
        return s[0] if len(s) == 1 else '{' + ' | '.join(s) + '}'
    return exp


def short(s, n=70):
    s = str(s)
    return s if len(s) <= n else s[:n // 2] + '...(%d)...' % len(s) + s[-n // 4:]


def main():
    ap = argparse.ArgumentParser(description=__doc__.split('\n')[0])
    ap.add_argument('--batch')
    ap.add_argument('--seed', type=int, default=20261222)
    ap.add_argument('--quick', action='store_true')
    ap.add_argument('--cases', type=int)
    ap.add_argument('--rows')
    ap.add_argument('--max-report', type=int, default=8)
    ap.add_argument('--timeout', type=float, default=30.0)
    ap.add_argument('--dump')
    ap.add_argument('--verbose', action='store_true')
    ap.add_argument('--line', action='append', help='check only this request line (repeatable)')
    args = ap.parse_args()

    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    path = args.batch
    if not path:
        for cand in ('build-xcheck/bin/zorvan-batch', 'build/bin/zorvan-batch'):
            if os.access(os.path.join(root, cand), os.X_OK):
                path = os.path.join(root, cand)
                break
    if not path or not os.access(path, os.X_OK):
        print('xcheck: no zorvan-batch found; give --batch PATH', file=sys.stderr)
        return 2
    rows = list(range(21)) if not args.rows else [int(r) for r in args.rows.split(',')]
    per_row = args.cases if args.cases is not None else (40 if args.quick else 300)
    rng = random.Random(args.seed)
    if args.line:
        cases = [json.loads(l) for l in args.line]
        rows = []
    else:
        cases = [c for c in fixed_cases(args.quick) if c['op'] in rows]
    if args.quick:
        # keep every pi line (their order matters) and a seeded sample of the rest
        keep = [c for c in cases if c['op'] == 14 or c.get('_cls') == 'repro']
        rest = [c for c in cases if c['op'] != 14 and c.get('_cls') != 'repro' and c['digits'] <= 200]
        rng.shuffle(rest)
        cases = rest[:1500] + keep
    if rows:
        cases += random_cases(rng, [r for r in rows if r != 20], per_row, args.quick)
    if 7 in rows:
        cases += search_cases(rng, args.quick)
    if rows:
        cases += [c for c in near_cases(rng, args.quick) + fuzz_cases(rng, args.quick) +
                  digit_rule_cases(rng, args.quick) if c['op'] in rows]
    # The pi lines keep their order; everything else is shuffled in among them.
    pis = [c for c in cases if c['op'] == 14]
    others = [c for c in cases if c['op'] != 14]
    rng.shuffle(others)
    if pis:
        step = max(1, len(others) // (len(pis) + 1))
        merged = []
        for i, c in enumerate(others):
            if pis and i % step == step - 1:
                merged.append(pis.pop(0))
            merged.append(c)
        merged += pis
        cases = merged
    else:
        cases = others

    batch = Batch(path, args.timeout)
    prev = dict(INITIAL_FIELDS)
    pi_state = [189]
    stats = defaultdict(lambda: [0, 0, 0])       # row -> [cases, mismatching, of them near a boundary]
    classes = defaultdict(list)                  # (row, class) -> lines
    slow = []
    dump = open(args.dump, 'w') if args.dump else None
    t_start = time.monotonic()
    for case in cases:
        line = json.dumps({k: v for k, v in case.items() if not k.startswith('_')})
        t_case = time.monotonic()
        if args.verbose:
            print('> ' + line[:150], flush=True)
        try:
            ex = expect_case(case, pi_state)
        except Exception as e:       # a fault of this script: say so, go on
            classes[(case['op'], 'xcheck-internal')].append('%s: %r' % (line, e))
            continue
        t_exp = time.monotonic()
        got, status, secs = batch.run(line)
        if args.verbose:
            print('%.2fs ref %.2fs run  %s' % (t_exp - t_case, secs, line[:150]), flush=True)
        op = case['op']
        stats[op][0] += 1
        tag = '[%s]' % (case.get('_cls') or ex.cls or 'random')
        where = 'p=%s x=%r y=%r' % (case['digits'], short(case['x'], 50), short(case['y'], 30))
        if secs > 1.0:
            slow.append((secs, op, where))
        bad = []
        if status != 'ok':
            bad.append('front end %s' % status)
            prev = dict(INITIAL_FIELDS)
            pi_state[0] = 189
        else:
            for k in ('x_normal', 'x_scientific', 'y_normal', 'y_scientific', 'result_normal',
                      'result_scientific'):
                e = ex.fields.get(k)
                if isinstance(e, tuple) and e[0] == 'carry':
                    # A run ended by an error leaves out the fields it did not write.
                    if ex.error is not None:
                        if k in got:
                            bad.append('%s: expected absent | got %s' % (k, short(got.get(k), 90)))
                        continue
                    e = prev[k]
                if not accept(e, got.get(k)):
                    bad.append('%s: expected %s | got %s' % (k, short(show_exp(e), 90),
                                                             short(got.get(k), 90)))
            if isinstance(ex.messages, tuple) and ex.messages[0] == 'oneof':
                if got.get('messages') not in ex.messages[1]:
                    bad.append('messages: expected one of %s | got %s' % (ex.messages[1],
                                                                          got.get('messages')))
            elif ex.messages != ('any',) and got.get('messages') != ex.messages:
                bad.append('messages: expected %s | got %s' % (ex.messages, got.get('messages')))
            if got.get('error') != ex.error:
                bad.append('error: expected %r | got %r' % (ex.error, got.get('error')))
            if not isinstance(got.get('allocated'), int) and ex.error is None:
                bad.append('allocated: %r' % got.get('allocated'))
            for k in prev:
                prev[k] = got.get(k, prev[k])
        if bad:
            stats[op][1] += 1
            cls = case.get('_cls') or ex.cls or 'random'
            if cls.startswith(('near-', 'tie-')):
                stats[op][2] += 1
            extra = ''
            ref = getattr(ex, 'ref', None)
            if ref is not None and any(k.startswith('result') for k in bad):
                try:
                    extra = ' (true value has %d nines/zeros after digit %d)' % (
                        near_boundary(ref[0], ref[1]), ref[1])
                except Exception:
                    extra = ''
            classes[(op, cls)].append('row %d %s %s%s\n      %s' % (op, tag, where, extra,
                                                                   '\n      '.join(bad)))
        if dump:
            dump.write(json.dumps({'case': case, 'got': got, 'status': status, 'bad': bad}) + '\n')
    batch.stop(graceful=True)
    elapsed = time.monotonic() - t_start
    # What the front end wrote to standard error: sanitizer reports, leaks, assertion failures.
    err = batch.stderr_text()
    sanitizer = [l for l in err.splitlines()
                 if 'runtime error' in l or 'Sanitizer' in l or 'Assertion' in l or 'SUMMARY' in l]
    if sanitizer:
        print('=== standard error of the front end: %d report lines' % len(sanitizer))
        for l in sanitizer[:20]:
            print('  ' + l)

    total_bad = 0
    for (op, cls), lines in sorted(classes.items()):
        print('=== row %d (%s) class %s: %d mismatching cases' % (op, ROW_NAMES[op], cls, len(lines)))
        for s in lines[:args.max_report]:
            print('  ' + s)
        if len(lines) > args.max_report:
            print('  ... %d more' % (len(lines) - args.max_report))
    print('\nSummary (seed %d%s, %.1f s):' % (args.seed, ', quick' if args.quick else '', elapsed))
    for op in sorted(stats):
        n, b, nb = stats[op]
        total_bad += b
        print('  row %2d %-12s %5d cases  %5d mismatching%s' % (
            op, ROW_NAMES[op], n, b, ' (%d of them built near a boundary)' % nb if nb else ''))
    internal = sum(len(v) for (o, c), v in classes.items() if c == 'xcheck-internal')
    if internal:
        print('  (%d cases not checked: faults of this script, listed above)' % internal)
    if slow:
        slow.sort(reverse=True)
        print('Slowest lines (over 1 s):')
        for secs, op, where in slow[:10]:
            print('  %.2f s  row %d %s' % (secs, op, where))
    return 1 if total_bad or internal or sanitizer else 0


if __name__ == '__main__':
    sys.exit(main())
