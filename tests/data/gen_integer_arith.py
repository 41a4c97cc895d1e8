#!/usr/bin/python3
# Generates integer_arith.txt: exact sums, products, squares and powers computed with Python ints.
# Run: /usr/bin/python3 gen_integer_arith.py > integer_arith.txt
import random
import sys

sys.set_int_max_str_digits(0)

rng = random.Random(20261222)


def number(digits, kind):
    """A signed decimal operand of `digits` digits: random, all nines, or a power of ten."""
    if kind == "nines":
        v = 10 ** digits - 1
    elif kind == "pow10":
        v = 10 ** (digits - 1)
    else:
        v = rng.randrange(10 ** (digits - 1), 10 ** digits) if digits > 1 else rng.randrange(1, 10)
    return -v if rng.random() < 0.4 else v


print("# op a b result: add/mul give a+b and a*b; sqr gives a*a (b is '-'); pow gives a**b")
# Lengths on both sides of limb boundaries (6-digit limbs) and of the Karatsuba thresholds
# (192 limbs, 1152 digits), plus long and unbalanced operands.
lengths = [1, 5, 6, 7, 11, 12, 13, 59, 60, 61, 239, 240, 241, 700, 1146, 1152, 1153]
kinds = ["random", "random", "nines", "pow10"]
for da in lengths:
    for db in [1, 6, 7, da, da + 6, 2 * da + 5 if da < 1000 else da // 2 + 1]:
        kind = rng.choice(kinds)
        a, b = number(da, kind), number(db, rng.choice(kinds))
        print("add", a, b, a + b)
        print("mul", a, b, a * b)
    # Sums that cancel to zero or nearly so.
    a = number(da, "random")
    print("add", a, -a, 0)
    print("add", a, -(a - 1) if a > 0 else -(a + 1), 1 if a > 0 else -1)
for d in lengths + [2310, 4000]:
    for kind in kinds:
        a = number(d, kind)
        print("sqr", a, "-", a * a)
for d, n in [(1, 0), (1, 1), (1, 63), (3, 7), (6, 12), (7, 33), (20, 40), (50, 21), (12, 257)]:
    a = number(d, "random")
    print("pow", a, n, a ** n)
print("pow", 0, 0, 1)
print("pow", 0, 5, 0)
print("pow", -2, 63, (-2) ** 63)
print("pow", 2, 2000, 2 ** 2000)
print("pow", 999999, 300, 999999 ** 300)
