#!/usr/bin/env python3
"""Writes float/log_short_table.h: ln 2, ln 10 and the two reduction tables of the short logarithm,
each rounded to the nearest multiple of 2^-832 and split into fourteen 64-bit words (lowest first,
the last one the integer part). Python's decimal module computes the logarithms to 300 digits."""
import decimal
import sys

decimal.getcontext().prec = 300
D = decimal.Decimal
WORDS = 14
SCALE = 2 ** (64 * (WORDS - 1))


def words(value):
    n = int((value * SCALE).to_integral_value(rounding=decimal.ROUND_HALF_EVEN))
    return [(n >> (64 * i)) & (2 ** 64 - 1) for i in range(WORDS)]


def row(value):
    w = ['0x%016xULL' % x for x in words(value)]
    lines = [', '.join(w[i:i + 4]) for i in range(0, WORDS, 4)]
    return '    {' + ',\n     '.join(lines) + '},'


def ceil_div(a, b):
    return -(-a // b)


out = ['// The short logarithm\'s constants (written by scripts/gen-log-short-table.py): ln 2, ln 10, and',
       '// ln(2^16 / r1), ln(2^30 / r2) for its two reduction steps, as multiples of 2^-832 (nearest),',
       '// fourteen 64-bit words each, lowest first.',
       '#pragma once', '', '#include <cstdint>', '', 'namespace zorvan::log_short {', '',
       'inline constexpr uint64_t kLn2Words[14] =', row(D(2).ln())[:-1] + ';',
       'inline constexpr uint64_t kLn10Words[14] =', row(D(10).ln())[:-1] + ';', '',
       '// i = 0 .. 127: r1 = ceil(2^23 / (128 + i)).',
       'inline constexpr uint64_t kStep1Words[128][14] = {']
for i in range(128):
    r1 = ceil_div(2 ** 23, 128 + i)
    out.append(row((D(2 ** 16) / D(r1)).ln()))
out += ['};', '', '// i = 0 .. 128: r2 = ceil(2^44 / (2^14 + i)).', 'inline constexpr uint64_t kStep2Words[129][14] = {']
for i in range(129):
    r2 = ceil_div(2 ** 44, 2 ** 14 + i)
    out.append(row((D(2 ** 30) / D(r2)).ln()))
out += ['};', '', '}  // namespace zorvan::log_short', '']
sys.stdout.write('\n'.join(out))
