#!/usr/bin/python3
"""Runs one example program and checks what it prints against Python's decimal module and mpmath.

Usage: check_example.py pi|money|sqrt|newton|parse <program>
"""
import decimal
import re
import subprocess
import sys
from decimal import Decimal as D


def run(program):
    out = subprocess.run([program], check=True, capture_output=True, text=True)
    if out.stderr:
        sys.exit("unexpected standard error: " + out.stderr)
    return out.stdout.splitlines()


def check_pi(lines):
    import mpmath
    mpmath.mp.dps = 10050
    expected = mpmath.nstr(mpmath.mp.pi, 10040, strip_zeros=False)[:10001]
    got = lines[0] + "".join(lines[1:])
    if got != expected:
        at = next((i for i, (a, b) in enumerate(zip(got, expected)) if a != b), min(len(got), len(expected)))
        sys.exit(f"pi differs at character {at} (got {len(got)} characters, want {len(expected)})")
    if any(len(line) != 100 for line in lines[1:-1]):
        sys.exit("a full line is not 100 digits long")


def check_money(lines):
    cents = D("0.01")
    subtotal = D(0)
    doubles_exact = True
    item = re.compile(r"item (\S+) +(\d+) x +(\S+) = +(\S+) +\(double (\S+)\)$")
    for line in lines:
        m = item.match(line)
        if not m:
            continue
        quantity, price, shown = int(m.group(2)), D(m.group(3)), D(m.group(4))
        value = quantity * price
        if shown != value or m.group(4) != str(value.quantize(cents)):
            sys.exit(f"line total wrong: {line}")
        subtotal += value
    fields = {}
    for line in lines:
        if not line.startswith(("item", "tie")) and ":" not in line:
            key, value = line.rsplit(" ", 1)
            fields[key.strip()] = value
    rate = D(fields["tax rate"])
    tax = (subtotal * rate).quantize(cents, rounding=decimal.ROUND_HALF_EVEN)
    want = {"subtotal decimal": subtotal.quantize(cents), "tax decimal": tax, "total decimal": (subtotal + tax).quantize(cents)}
    for key, value in want.items():
        if fields[key] != str(value):
            sys.exit(f"{key}: got {fields[key]}, want {value}")
    # The point of the example: the binary sums miss the exact cents.
    if D(fields["subtotal double"]) == subtotal:
        sys.exit("the double subtotal came out exact: the example shows nothing")
    tie = D("2.345")
    want_tie = (f"tie {tie}: half even {tie.quantize(cents, rounding=decimal.ROUND_HALF_EVEN)}, "
                f"half away {tie.quantize(cents, rounding=decimal.ROUND_HALF_UP)}")
    if lines[-2] != want_tie:
        sys.exit(f"got  {lines[-2]}\nwant {want_tie}")
    if lines[-1] != "ten stamps equal 1 in decimal: yes; in double: no":
        sys.exit("last line wrong: " + lines[-1])


def check_sqrt(lines):
    context = decimal.Context(prec=100, rounding=decimal.ROUND_HALF_UP)
    wide = decimal.Context(prec=160)
    if len(lines) != 20:
        sys.exit(f"{len(lines)} lines, want 20")
    for n, line in enumerate(lines, start=1):
        root = context.plus(D(n).sqrt(wide))
        want = f"sqrt({n}) = {format(context.normalize(root), 'f')}"
        if line != want:
            sys.exit(f"got  {line}\nwant {want}")


def check_newton(lines):
    import mpmath
    mpmath.mp.dps = 260
    omega = mpmath.lambertw(1).real
    context = decimal.Context(prec=190, rounding=decimal.ROUND_HALF_UP)
    want = "omega = " + str(context.plus(D(mpmath.nstr(omega, 250, strip_zeros=False))))
    if lines[-2] != want:
        sys.exit(f"got  {lines[-2]}\nwant {want}")
    steps = [line for line in lines if line.startswith("step")]
    if not 5 <= len(steps) <= 12:
        sys.exit(f"{len(steps)} Newton steps: not quadratic convergence from 0.5")
    residual = D(lines[-1].rsplit("= ", 1)[1].replace(" E ", "e"))
    if abs(residual) > D("1e-195"):
        sys.exit("residual too large: " + lines[-1])


def check_parse(lines):
    import re
    inputs = ["1234567.891", "-0.000123", "1.5e-3", "12.50", "7E+2", "1,000", "12.3.4", "2e", "99.995"]
    refused = {"1,000": ("Invalid character in number", 1), "12.3.4": ("Invalid character in number", 4),
               "2e": ("Exponent has no digits", 2)}
    context = decimal.Context(prec=34, rounding=decimal.ROUND_HALF_UP)
    decimal.setcontext(context)
    total = D(0)
    for text, line in zip(inputs, lines):
        if text in refused:
            message, position = refused[text]
            want = f"{text:<12} refused: {message} at position {position}"
        else:
            x = D(text)
            total += x
            want = f"{text:<12} plain {format(x, '')} | cents {format(x, ',.2f')} | scientific {format(x, '.3e')}"
        if line != want:
            sys.exit(f"got  {line}\nwant {want}")
    count = len(inputs) - len(refused)
    want = [f"total {format(total, ',.2f')}", f"mean {format(total / count, '.6g')}"]
    if lines[len(inputs):] != want:
        sys.exit(f"got  {lines[len(inputs):]}\nwant {want}")


def main():
    kind, program = sys.argv[1], sys.argv[2]
    lines = run(program)
    {"pi": check_pi, "money": check_money, "sqrt": check_sqrt, "newton": check_newton, "parse": check_parse}[kind](lines)
    print(f"{kind}: {len(lines)} lines checked")


main()
