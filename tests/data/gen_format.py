#!/usr/bin/python3
r"""Prints the C++ rows of tests/decimal/format_test.cpp and writes format_ref.txt beside this
script: zorvan::format(Decimal(text), spec) as Python's decimal module writes
format(Decimal(text), spec).

Run: /usr/bin/python3 tests/data/gen_format.py > rows.txt   (then paste each block into the table
of the same name in format_test.cpp; format_ref.txt is rewritten, the same for the same seed)

format_ref.txt: random values and specs (seed RANDOM_SEED), one row a line:
    mode value spec text
mode a RoundingMode name; spec and text start with '|' (so that an empty one is "|"), a blank
written "\s" and a backslash "\\".

References: the system Python's decimal (its C implementation) under ROUND_HALF_UP, Python's name
for half away from zero, and under each rounding mode for the mode table. Two parts of the format
language that this decimal does not take are checked against other forms of Python's own rules:
- '#' (always write the point): the pure-Python implementation _pydecimal, which takes it;
- '_' grouping: the ',' text with every ',' written as '_' (the rule of Python's float and int
  formatting, where '_' groups decimal digits by three as ',' does).
Every row the C implementation takes is also checked to equal _pydecimal's text, and a spec
without a type to give the 'G' text.
"""
import decimal
import _pydecimal

MODES = [  # in the order of RoundingMode
    ("HalfAwayFromZero", "ROUND_HALF_UP"), ("TowardZero", "ROUND_DOWN"), ("Floor", "ROUND_FLOOR"),
    ("Ceiling", "ROUND_CEILING"), ("HalfEven", "ROUND_HALF_EVEN"), ("HalfTowardZero", "ROUND_HALF_DOWN"),
    ("AwayFromZero", "ROUND_UP"), ("ZeroFiveUp", "ROUND_05UP"),
]


def c_format(text, spec, mode):
    with decimal.localcontext() as c:
        c.rounding = getattr(decimal, mode)
        return format(decimal.Decimal(text), spec)


def py_format(text, spec, mode):
    with _pydecimal.localcontext() as c:
        c.rounding = getattr(_pydecimal, mode)
        return format(_pydecimal.Decimal(text), spec)


def reference(text, spec, mode="ROUND_HALF_UP"):
    if "_" in spec:
        assert "," not in spec
        return reference(text, spec.replace("_", ","), mode).replace(",", "_")
    if "#" in spec:
        return py_format(text, spec, mode)
    r = c_format(text, spec, mode)
    p = py_format(text, spec, mode)
    if r != p:
        # The one difference seen: the C implementation ignores 'z' with type 'F' ("-0.00" where
        # 'z' asks for "0.00", as it gives with 'f'); the pure-Python one applies it.
        assert "z" in spec and spec.endswith("F"), (text, spec, r, p)
        return p
    if not any(t in spec for t in "eEfFgG%"):
        assert r == c_format(text, spec + "G", mode), (text, spec)
    return r


def cxx(s):
    return '"' + s.replace("\\", "\\\\").replace('"', '\\"').replace("\n", "\\n") + '"'


# (value text, spec) by behaviour.
CASES = [
    # no type: Python's str() without a precision, 'G' with one; own digits kept
    ("12.50", ""), ("1.50", ""), ("-1234.5678", ""), ("1E+10", ""), ("1.000E+3", ""), ("1000", ""),
    ("0.000001", ""), ("0.0000001", ""), ("1.5e-3", ""), ("0", ""), ("123.456", ".2"),
    ("123.456", ".0"), ("1234", ".10"), ("99.96", ".3"), ("0.00001234", ".2"), ("0.0000001234", ".2"),
    # e and E
    ("12.50", "e"), ("12.50", ".1e"), ("12.50", ".5e"), ("1234", "E"), ("-0.00015", "e"), ("9.995", ".2e"),
    ("0", "e"), ("0", ".3e"), ("1.5e-3", "e"), ("7", ".0e"), ("1E+10", "e"),
    # f, F and %
    ("12.50", "f"), ("12.50", ".1f"), ("12.50", ".4F"), ("1E+3", "f"), ("1.5e-3", "f"), ("0.005", ".2f"),
    ("-0.004", ".2f"), ("-0.004", "z.2f"), ("-0.004", "z.3f"), ("2.5", ".0f"), ("-2.5", ".0f"),
    ("0.5", ".0f"), ("0", "f"), ("0", ".3f"), ("999.9999", ".2f"), ("123456789", ".0f"),
    ("1.5", "%"), ("0.015", ".1%"), ("-0.12345", ".2%"), ("0", "%"), ("1E+3", "%"), ("0.0042", "%"),
    # g and G: the switch between positional and exponent form
    ("123", "g"), ("1.23e5", "g"), ("123000", "g"), ("0.000001", "g"), ("0.0000001", "g"), ("1E+10", "G"),
    ("1.234e-10", "G"), ("1234", ".2g"), ("1234", ".4g"), ("1234", ".10g"), ("0.0001234", ".2g"),
    ("0.000001234", ".3g"), ("0.0000001234", ".3g"), ("9.99", ".1g"), ("0", "g"), ("0", ".3g"),
    ("12.50", ".0g"), ("12.50", ".3G"),
    # fill, align, width
    ("1234", "10"), ("1234", "<10"), ("1234", "^10"), ("1234", "^9"), ("-1234", "^10"), ("-1234", "=10"),
    ("-1234", "*<10"), ("-1234", "*>10"), ("-1234", "0=10"), ("-1234", "x=+10"), ("1234", "2"),
    ("1234", "\u00e9^9"), ("1234", "\u20ac>7"), ("1234", "\n^12"), ("1.5", "_>8.3f"), ("1.5", ",<6"),
    # sign
    ("1234", "+"), ("1234", " "), ("1234", "-"), ("-1234", "+"), ("-1234", " "), ("0", "+"),
    ("0", " .2f"), ("-0.001", "+.1f"), ("-0.001", "+z.1f"),
    # zero padding
    ("1234", "010"), ("-1234", "010"), ("+1234", "+010"), ("1.5", "08.3f"), ("-1.5", "08.3e"),
    ("1234", "03"), ("0.25", "06%"),
    # grouping
    ("1234567.891", ","), ("1234567.891", "_"), ("1234", ",.2f"), ("123", ","), ("-1234567", ","),
    ("1234567", "_f"), ("12345678", ",.0f"), ("1234.5", ",e"), ("1234567", ",.3g"), ("1234567", ",.9g"),
    ("1234", "010,"), ("1234", "010_"), ("-1234", "010,"), ("1", "04,"), ("1", "05,"), ("1", "02,"),
    ("12345678", "09,"), ("1234", "0=10,"), ("1234", "^+12,.2f"), ("0.5", ",%"), ("12345.678", "015,.2f"),
    ("1E+20", ",f"),
    # '#': always the point
    ("1234", "#"), ("1234", "#.0f"), ("1234", "#e"), ("7", "#.0e"), ("1E+3", "#g"), ("1234", "#010,"),
    # huge and tiny exponents
    ("1.5e-999999", "e"), ("1.5e-999999", ".2f"), ("1.5e-999999", ""), ("-9.99e+999999999", ".2e"),
    ("9.99e+999999999", ".1"), ("1e+2147483646", "E"), ("1e-2147483647", "g"), ("1.23e-30", ".40f"),
    ("4.5e+30", ",.0f"),
    # precision 0 and long digit runs
    ("0.5", ".0e"), ("0.5", ".0g"), ("0.5", ".0%"), ("0.125", ".0"), ("3.14159265358979323846264338327950288", ".30"),
    ("3.14159265358979323846264338327950288", ".30f"), ("2.718281828459045235360287471352662497757", "e"),
]

# Values rounded by every mode, each spec applied to every value.
MODE_VALUES = ["2.5", "-2.5", "3.5", "1.25", "-1.25", "1.35", "2.51", "-2.49", "9.95", "-9.95", "0.0001",
               "-0.0001", "1.501", "0.05", "12.5e-10", "-7.5e+20"]
MODE_SPECS = [".0f", ".1f", ".1e"]

BAD = ["x", "d", "10x", "<010", "^010", "00", "+00", ".f", ".", "10.", "+-", "--5", "#z", "0#", ",,", ",_",
       ".2,", "f.2", "ff", "e%", "<<<", "10,.2ff", ".2f ", " .2f ", "zz", "<5<", ",5", "1_000"]


RANDOM_SEED = 20270102
RANDOM_ROWS = 4000


def random_value(rng):
    n = rng.choice([1, 1, 2, 3, 4, 5, 6, 7, 12, 13, 20, 40])
    digits = str(rng.randint(1, 9)) + "".join(rng.choice("0123456789") for _ in range(n - 1))
    if rng.random() < 0.3:
        digits += "0" * rng.randint(1, 4)  # the number's own trailing zeros
    e = rng.choice([0, 0, rng.randint(-12, 12), rng.randint(-40, 40)])
    sign = rng.choice(["", "", "-"])
    if rng.random() < 0.5:
        return "%s%se%d" % (sign, digits, e)
    return sign + str(decimal.Decimal("%se%d" % (digits, e)))  # Python's own text: 1.5E+3, 0.0015


def random_spec(rng):
    s = ""
    if rng.random() < 0.3:
        if rng.random() < 0.5:
            s += rng.choice("*x0 ")
        s += rng.choice("<>=^")
    if rng.random() < 0.4:
        s += rng.choice("+- ")
    if rng.random() < 0.15:
        s += "z"
    if rng.random() < 0.1:
        s += "#"
    if rng.random() < 0.2 and not any(c in s for c in "<>=^"):
        s += "0"
    if rng.random() < 0.5:
        s += str(rng.randint(1, 30))
    if rng.random() < 0.3:
        s += rng.choice(",_")
    if rng.random() < 0.6:
        s += "." + str(rng.randint(0, 25))
    if rng.random() < 0.85:
        s += rng.choice(["e", "E", "f", "F", "g", "G", "%"])
    return s


def field(s):
    return "|" + s.replace("\\", "\\\\").replace(" ", "\\s")


def write_random_rows(path):
    import random
    rng = random.Random(RANDOM_SEED)
    with open(path, "w") as out:
        out.write("# zorvan::format against Python's decimal, by gen_format.py (seed %d): mode value spec text\n"
                  % RANDOM_SEED)
        rows = 0
        while rows < RANDOM_ROWS:
            value, spec = random_value(rng), random_spec(rng)
            name, mode = rng.choice(MODES)
            out.write("%s %s %s %s\n" % (name, value, field(spec), field(reference(value, spec, mode))))
            rows += 1


def main():
    import os
    print("// kCases: value, spec, text (half away from zero)")
    for text, spec in CASES:
        print("    {%s, %s, %s}," % (cxx(text), cxx(spec), cxx(reference(text, spec))))
    print("// kModeCases: value, spec, texts in RoundingMode order")
    for spec in MODE_SPECS:
        for text in MODE_VALUES:
            texts = ", ".join(cxx(reference(text, spec, mode)) for _, mode in MODES)
            print("    {%s, %s, {%s}}," % (cxx(text), cxx(spec), texts))
    for spec in BAD:
        for f in (c_format, py_format):
            try:
                f("1", spec, "ROUND_HALF_UP")
            except ValueError:
                continue
            raise SystemExit("Python takes the format %r" % spec)
    print("// kBadSpecs: every one refused by Python too")
    print("    " + ", ".join(cxx(s) for s in BAD))
    write_random_rows(os.path.join(os.path.dirname(os.path.abspath(__file__)), "format_ref.txt"))


main()
