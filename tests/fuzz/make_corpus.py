#!/usr/bin/env python3
"""Writes the seed corpora of the fuzz targets (tests/fuzz/corpus/<target>/seed-*); other files stay."""
import json
import pathlib

HERE = pathlib.Path(__file__).resolve().parent

# The separator choices as the targets decode them: the first byte picks the decimal separator,
# the second the thousands separator (see SeparatorsFromBytes).
DOT_COMMA = (0, 0)
DOT_BLANK = (0, 1)
COMMA_DOT = (1, 2)
COMMA_APOSTROPHE = (1, 3)
UNDERSCORE_SLASH = (49, 13)  # further down both lists: unusual characters


def digit_bytes(digits):
    """Two bytes giving `digits`: small values by the low byte alone, others with the top bit."""
    if 2 <= digits <= 41:
        return bytes([digits - 2, 0])
    v = 0x8000
    while (v % 999) + 2 != digits:
        v += 1
    return bytes([v & 0xFF, v >> 8])


TEXTS = [
    (DOT_COMMA, 30, "41"),
    (DOT_COMMA, 30, "4.91234567891e-5"),
    (DOT_COMMA, 30, "0"),
    (DOT_COMMA, 16, ""),
    (DOT_COMMA, 30, "-0.5"),
    (DOT_COMMA, 30, "1e29"),
    (DOT_COMMA, 30, "1e-32"),
    (DOT_COMMA, 5, "3.14159265"),
    (DOT_COMMA, 3, "-1234.5"),
    (DOT_COMMA, 5, "123.000"),
    (DOT_COMMA, 16, "1,234.5"),
    (DOT_COMMA, 16, " - 1 2 . 5 E + 1"),
    (DOT_COMMA, 16, "5e"),
    (DOT_COMMA, 16, "1.2.3"),
    (DOT_COMMA, 16, "12x5"),
    (DOT_COMMA, 16, "-1-2"),
    (DOT_COMMA, 16, "+-5"),
    (DOT_COMMA, 16, "1E5-3"),
    (DOT_COMMA, 16, "1E-"),
    (DOT_COMMA, 16, "1E+"),
    (DOT_COMMA, 16, "1E2.5"),
    (DOT_COMMA, 16, "1E5E-3"),
    (DOT_COMMA, 16, "1\t2"),
    (DOT_COMMA, 16, "****"),
    (DOT_COMMA, 16, "INF"),
    (DOT_COMMA, 16, "1e2147483647"),
    (DOT_COMMA, 16, "1e2147483648"),
    (DOT_COMMA, 16, "0.1e-2147483648"),
    (DOT_COMMA, 16, "12.5e-2147483648"),
    (DOT_COMMA, 16, "0000.000e00000000000000000000000000005"),
    (DOT_COMMA, 1000, "9" * 1200 + "." + "9" * 1200),
    (DOT_COMMA, 1000, "0." + "0" * 2000 + "1"),
    (DOT_COMMA, 40, "1" + "0" * 3000),
    (DOT_BLANK, 30, "1 234 567.891 E -3"),
    (COMMA_DOT, 30, "1.234,5"),
    (COMMA_DOT, 30, "4.91234567891e-5"),
    (COMMA_APOSTROPHE, 30, "1'234,5e1"),
    (UNDERSCORE_SLASH, 30, "12/345_67e-2"),
    (UNDERSCORE_SLASH, 30, "12.5"),
]

# (row, digits, x, y, separators)
RUNS = [
    (0, 30, "4.91234567891e-5", "41", DOT_COMMA),
    (1, 30, "1", "1e-40", DOT_COMMA),
    (2, 1000, "3.3333333333333333333", "-7e100", DOT_COMMA),
    (3, 30, "1", "3", DOT_COMMA),
    (3, 30, "1", "0", DOT_COMMA),
    (3, 1000, "2", "7.000000000000000000001", DOT_COMMA),
    (4, 40, "-1.5e200", "", DOT_COMMA),
    (5, 1000, "2", "", DOT_COMMA),
    (5, 30, "-4", "", DOT_COMMA),
    (6, 30, "3", "41", DOT_COMMA),
    (6, 30, "3", "1.5", DOT_COMMA),
    (7, 30, "2", "100", DOT_COMMA),
    (7, 30, "1.0001", "2147483647", DOT_COMMA),
    (7, 30, "2", "-3", DOT_COMMA),
    (8, 30, "27", "3", DOT_COMMA),
    (8, 30, "-8", "3", DOT_COMMA),
    (8, 30, "16", "-2", DOT_COMMA),
    (8, 30, "2", "0", DOT_COMMA),
    (9, 30, "1.0", "1", DOT_COMMA),
    (9, 30, "-1e-5", "1e-6", DOT_COMMA),
    (10, 30, "2", "0.5", DOT_COMMA),
    (10, 200, "-2", "3", DOT_COMMA),
    (10, 30, "-2", "0.5", DOT_COMMA),
    (11, 200, "10", "", DOT_COMMA),
    (11, 30, "0", "", DOT_COMMA),
    (11, 30, "1e-2000000000", "", DOT_COMMA),
    (12, 30, "1000", "", DOT_COMMA),
    (12, 30, "-1", "", DOT_COMMA),
    (13, 30, "1", "", DOT_COMMA),
    (13, 30, "-1e18", "", DOT_COMMA),
    (13, 30, "1e18", "", DOT_COMMA),
    (14, 200, "", "", DOT_COMMA),
    (15, 30, "3.14159", "3", DOT_COMMA),
    (15, 30, "3.14159", "-3", DOT_COMMA),
    (16, 30, "2.5", "0", DOT_COMMA),
    (17, 30, "-2.5", " -3", DOT_COMMA),
    (18, 30, "-2.5", "0", DOT_COMMA),
    (19, 30, "2.0001", "2", DOT_COMMA),
    (19, 30, "1e-5", "-2147483648", DOT_COMMA),
    (20, 30, "1.5", "2", DOT_COMMA),
    (0, 30, "1,5", "2.000,25", COMMA_DOT),
    (3, 30, "1 000,5", "3", (1, 1)),
    (11, 30, "2_5", "", UNDERSCORE_SLASH),
    (0, 30, "1E-", "2", DOT_COMMA),
    (7, 30, "2", "x", DOT_COMMA),
    (6, 30, "3", "1\0x", DOT_COMMA),  # the conversion message keeps what follows the NUL
]


# The Decimal target's operations, in its own order (see fuzz_decimal.cpp).
(ROUNDED_TEXT, ADD, SUB, MUL, DIV, NEG, ABS, COMPARE, SQRT, ROOT, POW_INT, POW, EXP, LOG, LOG10, PI,
 ROUND_DIGITS, ROUND_PLACES, TO_STRING, TO_DOUBLE, TO_INT64, STREAM, INTEGERS, MOVE_COPY) = range(24)
# Parameter kinds: a small signed byte, any int32, near INT32_MIN, near INT32_MAX, near the places
# of X's leading digit, near those of its last digit, near the precision limit, 0 .. 63.
SMALL, ANY, LOWEST, HIGHEST, AT_LEADING, AT_LAST, AT_LIMIT, TINY = range(8)


def step(op, form=0, kind=SMALL, value=0):
    return bytes([op, form, kind]) + (value & 0xFFFFFFFF).to_bytes(4, "little")


def precision_bytes(p):
    """Two bytes giving precision p: 1 .. 60 by the low byte, otherwise with the top bit."""
    if 1 <= p <= 60:
        return bytes([p - 1, 0])
    return bytes([(p - 1) & 0xFF, 0x80 | ((p - 1) >> 8)])


REFUSED_PRECISION = bytes([3, 0x40])  # the digits overloads get 10,000,001

# (steps, precision bytes, x, y): the first step, then any further ones after the texts.
DECIMAL = [
    ([step(ADD, f)], precision_bytes(3), "1.5", "2.25") for f in range(6)
] + [
    ([step(SUB, f)], precision_bytes(5), "1e10", "0.00001") for f in range(6)
] + [
    ([step(MUL, f)], precision_bytes(4), "-1.2345", "6.789e-3") for f in range(6)
] + [
    ([step(DIV, f)], precision_bytes(7), "2", "3") for f in range(6)
] + [
    # A sum at the top of the range that cannot be rounded, in every form.
    ([step(ADD, f)], precision_bytes(3), "9.999e2147483646", "1e2147483640") for f in range(6)
] + [
    ([step(DIV, 0)], precision_bytes(10), "1", "0"),
    ([step(MUL, 0)], precision_bytes(10), "1e-2147483648", "1e-5"),
    ([step(ADD, 0)], precision_bytes(1), "2.5", "1e-2147483640"),
    ([step(SUB, 0)], precision_bytes(1), "2.5", "1e-2147483640"),
    ([step(ADD, 0)], precision_bytes(60), "0.1", "-0.1"),
    ([step(NEG, f) for f in range(3)], precision_bytes(5), "-0.00125", ""),
    ([step(ABS)], precision_bytes(5), "-7e-2147483648", ""),
    ([step(COMPARE, 0)], precision_bytes(5), "2.0", "2.00"),
    ([step(COMPARE, 1)], precision_bytes(5), "-1e2147483646", ""),
    ([step(SQRT, 0)], precision_bytes(1), "6.25", ""),
    ([step(SQRT, 1)], precision_bytes(300), "2", ""),
    ([step(SQRT, 1)], REFUSED_PRECISION, "2", ""),
    ([step(SQRT, 0)], precision_bytes(20), "-4", ""),
    ([step(ROOT, 0, SMALL, 3)], precision_bytes(20), "-27.5", ""),
    ([step(ROOT, 1, SMALL, 4)], precision_bytes(20), "-16", ""),
    ([step(ROOT, 0, SMALL, 0)], precision_bytes(20), "16", ""),
    ([step(ROOT, 0, HIGHEST, 0)], precision_bytes(30), "1e2147483646", ""),
    ([step(POW_INT, 0, SMALL, 7)], precision_bytes(12), "1.0001", ""),
    ([step(POW_INT, 1, SMALL, -3)], precision_bytes(12), "0", ""),
    ([step(POW_INT, 0, HIGHEST, 0)], precision_bytes(12), "1.0000001", ""),
    ([step(POW_INT, 0, LOWEST, 0)], precision_bytes(12), "0.99999", ""),
    ([step(POW, 0)], precision_bytes(25), "2", "0.5"),
    ([step(POW, 1)], precision_bytes(25), "-8", "3"),
    ([step(POW, 0)], precision_bytes(25), "-8", "0.5"),
    ([step(POW, 0)], precision_bytes(25), "10", "2147483646"),
    ([step(EXP, 0)], precision_bytes(40), "1", ""),
    ([step(EXP, 1)], precision_bytes(40), "4944763825.5", ""),
    ([step(EXP, 0)], precision_bytes(40), "-1e10", ""),
    ([step(EXP, 0)], precision_bytes(40), "1e-2147483648", ""),
    ([step(LOG, 0)], precision_bytes(50), "1.0000000000000000000000000001", ""),
    ([step(LOG, 1)], precision_bytes(150), "1e-2147483648", ""),
    ([step(LOG, 0)], precision_bytes(50), "0", ""),
    ([step(LOG10, 0)], precision_bytes(50), "1e-7", ""),
    ([step(LOG10, 1)], precision_bytes(200), "7", ""),
    ([step(PI, 0)], precision_bytes(60), "", ""),
    ([step(PI, 1)], precision_bytes(199), "", ""),
    ([step(ROUNDED_TEXT, 1)], precision_bytes(3), "9.995e2147483646", ""),
    ([step(ROUNDED_TEXT, 0, AT_LIMIT, 1)], precision_bytes(3), "1.25", ""),
    ([step(ROUNDED_TEXT, 1)], precision_bytes(2), "-1  E  -5", ""),
    ([step(ROUNDED_TEXT, 1)], REFUSED_PRECISION, "2.5", ""),
] + [
    ([step(ROUND_DIGITS, mode, TINY, 3)], precision_bytes(2), "7.33e-2147483646", "") for mode in range(4)
] + [
    ([step(ROUND_DIGITS, mode, TINY, 2)], precision_bytes(2), x, "")
    for mode in range(4) for x in ("9.99e2147483646", "-9.99e-2147483649")
] + [
    ([step(ROUND_PLACES, mode, kind, v)], precision_bytes(2), x, "")
    for mode in range(4)
    for kind, v, x in ((SMALL, 1, "-2.55"), (LOWEST, 0, "5e2147483646"), (HIGHEST, 0, "1.5e-2147483648"),
                       (AT_LEADING, 0, "5.5e-2147483640"), (AT_LAST, -1, "12.345"))
] + [
    ([step(TO_STRING, form, kind, v)], precision_bytes(10), x, "")
    for form, kind, v, x in ((0, SMALL, 0, "123.456"), (1, SMALL, 0, "-1e-41"), (2, SMALL, 2, "9.96e2147483646"),
                             (3, SMALL, -1, "1"), (2, AT_LIMIT, 1, "1"), (0, SMALL, 45, "1e39"))
] + [
    ([step(TO_DOUBLE)], precision_bytes(10), x, "")
    for x in ("0.1", "-2.4703282292062327e-324", "1.7976931348623158e308", "1e-2147483648")
] + [
    ([step(TO_INT64)], precision_bytes(10), x, "")
    for x in ("-9223372036854775808.9", "9223372036854775808", "12345.678", "1e19")
] + [
    ([step(STREAM, form)], precision_bytes(10), x, "")
    for form, x in ((0, "1e  5"), (4, "1  E  -5"), (7, "\t1.5 E -3"), (11, "12x"), (3, "1e99999999999"))
] + [
    ([step(INTEGERS, form, ANY, v)], precision_bytes(10), "", "")
    for form, v in ((0, 123456789), (1, 0), (2, 0), (3, -7), (0, 0xFFFFFFFF))
] + [
    ([step(MOVE_COPY)], precision_bytes(10), "1.5", "-2"),
    # Chains: a result with its own digit count passed on.
    ([step(DIV), step(MUL), step(ROUND_PLACES, 2, SMALL, 2)], precision_bytes(5), "1", "3"),
    ([step(SQRT), step(POW_INT, 0, SMALL, 2), step(SUB, 0)], precision_bytes(30), "2", "2"),
    ([step(EXP), step(LOG), step(TO_STRING, 1)], precision_bytes(20), "0.5", ""),
    ([step(PI), step(ROUND_DIGITS, 3, TINY, 5), step(STREAM)], precision_bytes(20), "", ""),
]


def request(op, x, y, digits, **extra):
    line = {"op": op, "x": x, "y": y, "digits": digits}
    line.update(extra)
    return json.dumps(line)


BATCH = [
    [request(0, "4.91234567891e-5", "41", 30)],
    [request(r, "2.5", "3", 30) for r in range(21)],
    [request(3, "1", "0", 30), request(9, "1", "1", 30)],
    [request(11, "1e-2000000000", "", 1000), request(13, "1e18", "", 1000)],
    [request(7, "2", "2147483647", 1000), request(8, "2", "-2147483648", 1000)],
    [request(6, "3", "1.5", 30), request(14, "", "", 5)],
    [request(0, "1,5", "2", 30, decimal_separator=",", thousands_separator=".")],
    [request(0, "1 5", "2", 30, decimal_separator=".", thousands_separator=" ")],
    [request(2, "3", "4", -5), request(2, "3", "4", 100000)],
    [request(15, "3.14159", "3", 18446744073709551615)],
    [request(4, "1e-5", "", 2) + "\r", request(5, "2", "", 3)],
    ['{"op": 0, "x": "1", "y": "2", "digits": 30, "extra": [1, {"a": null}]}'],
    ['{"op": 0, "x": "1", "y": "2"}'],
    ['{"op": 21, "x": "1", "y": "2", "digits": 30}'],
    ['{"op": -1, "x": "1", "y": "2", "digits": 30}'],
    ['{"op": 1.5, "x": "1", "y": "2", "digits": 30}'],
    ['{"op": 0, "x": 1, "y": "2", "digits": 30}'],
    ['{"op": 0, "x": "1", "y": "2", "digits": 30.0}'],
    ['{"op": 0, "x": "1", "y": "2", "digits": 30, "decimal_separator": ".."}'],
    ['{"op": 0, "x": "1", "y": "2", "digits": 30, "thousands_separator": "\u00e9"}'],
    ['{"op": 0, "x": "\\ud800", "y": "2", "digits": 30}'],
    ["", "   ", "[]", "null", '"text"', "{", '{"op": 0', "}{"],
    ['{"op":0,"x":"1","y":"2","digits":30}{"op":1}'],
    ['{"op": 0, "x": "1", "y": "2", "digits": 30}'] * 3,
    [request(6, "3", "1\0x", 30), request(0, "1e5\x007", "1", 30)],
]
# Raw bytes that JSON text cannot hold: invalid UTF-8 inside a string, a last line without newline.
BATCH_RAW = [
    b'{"op": 0, "x": "1\xff\xfe", "y": "2", "digits": 30}\n',
    b'{"op": 12, "x": "100", "y": "", "digits": 30}',
    b'\xef\xbb\xbf{"op": 0, "x": "1", "y": "2", "digits": 30}\n',
]


def write(target, name, data):
    directory = HERE / "corpus" / target
    directory.mkdir(parents=True, exist_ok=True)
    (directory / name).write_bytes(data)


def main():
    for i, (seps, digits, text) in enumerate(TEXTS):
        write("text", f"seed-{i:02d}", bytes(seps) + digit_bytes(digits) + text.encode("latin-1"))
    for i, (row, digits, x, y, seps) in enumerate(RUNS):
        write("runner", f"seed-{i:02d}", bytes([row]) + digit_bytes(digits) + bytes(seps) +
              x.encode("latin-1") + b"\0" + y.encode("latin-1"))
    for i, lines in enumerate(BATCH):
        write("batch", f"seed-{i:02d}", ("\n".join(lines) + "\n").encode())
    for i, data in enumerate(BATCH_RAW):
        write("batch", f"seed-raw-{i:02d}", data)
    for i, (steps, prec, x, y) in enumerate(DECIMAL):
        write("decimal", f"seed-{i:03d}", steps[0] + prec + x.encode("latin-1") + b"\0" + y.encode("latin-1") + b"\0" +
              b"".join(steps[1:]))


if __name__ == "__main__":
    main()
