#!/usr/bin/python3
"""Writes long_constants.txt: e, ln 2 and ln 10 to tens of thousands of digits, from mpmath.

Run: /usr/bin/python3 gen_long_constants.py   (needs mpmath; writes the file beside this script)

long_constants.txt
  NAME EXPONENT DIGITS   e: e rounded half away from zero to 30000 significant digits (trailing
                         zeros removed), as Exp(1) at 30000 digits holds it; ln2, ln10: the first
                         30040 digits of ln 2 and ln 10, truncated, beyond every digit the cache
                         slots a refill for 30000 digits hold (value = 0.DIGITS * 10^EXPONENT).
"""
import os
import sys

import mpmath
from mpmath import mp

DIGITS = 30000
GUARD = 40


def leading_digits(value, count):
    """The first count + GUARD significant digits of a positive value (truncated), and its Exponent."""
    exponent = int(mpmath.floor(mpmath.log10(value))) + 1
    n = count + GUARD
    digits = str(int(mpmath.floor(value * mpmath.mpf(10) ** (n - exponent))))
    assert len(digits) == n
    return digits, exponent


def rounded(value, count):
    digits, exponent = leading_digits(value, count)
    head, rest = digits[:count], digits[count:]
    if rest[0] >= '5':
        number = str(int(head) + 1)
        if len(number) > count:
            exponent += 1
        head = number[:count]
    return head.rstrip('0'), exponent


def main():
    if hasattr(sys, 'set_int_max_str_digits'):
        sys.set_int_max_str_digits(0)
    mp.dps = DIGITS + GUARD + 20
    e_digits, e_exponent = rounded(mp.e, DIGITS)
    ln2_digits, ln2_exponent = leading_digits(mp.ln2, DIGITS)
    ln10_digits, ln10_exponent = leading_digits(mp.ln10, DIGITS)
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), 'long_constants.txt')
    with open(path, 'w') as f:
        f.write('# name exponent digits (written by gen_long_constants.py)\n')
        f.write(f'e {e_exponent} {e_digits}\n')
        f.write(f'ln2 {ln2_exponent} {ln2_digits}\n')
        f.write(f'ln10 {ln10_exponent} {ln10_digits}\n')


if __name__ == '__main__':
    main()
