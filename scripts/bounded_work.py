#!/usr/bin/env python3
"""Adversarial requests on every row at 1000 digits, each run by zorvan-batch, worst time and memory.

scripts/bounded_work.py [--batch build/bin/zorvan-batch] [--worst 10] [--list]

The request set is fixed: million-digit texts, exponents at the ends of the 32-bit range, integer
powers and roots at +-2^31, Exp of +-1e18, Log of 1e-2000000000 and their neighbours, on every row
that reads them. Every request runs in a fresh zorvan-batch process; its wall time and peak
resident memory are measured, together with an empty run's (the start-up alone). Prints the worst
requests by time, the slowest request of each row (tests/bench/bounded_work_test.cpp keeps the ten
slowest rows' cases) and the worst by memory; --list prints the requests as JSON lines instead.
"""
import argparse
import json
import os
import pathlib
import sys
import time

ROOT = pathlib.Path(__file__).resolve().parent.parent
DIGITS = 1000

# Kind of each row (0: X and Y numbers, 1: Y a 32-bit integer, 2: X only, 3: neither, 20: none).
KINDS = [0, 0, 0, 0, 2, 2, 1, 1, 1, 0, 0, 2, 2, 2, 3, 1, 1, 1, 1, 1, 0]

MILLION = 10**6
HUGE_TEXTS = {
    "10^6 nines": "9" * MILLION,
    "1 then 10^6 zeros": "1" + "0" * MILLION,
    "0. 10^6 zeros 1": "0." + "0" * MILLION + "1",
    "10^6 digits 1.23..": "1." + "2345678901" * (MILLION // 10),
}
# For the rows that read X alone: every one of these.
EXTREME_NUMBERS = [
    "1e2147483647", "9.999e2147483646", "-1e2147483647", "1e-2147483648", "0.1e-2147483648",
    "1e-2000000000", "1e2000000000", "1e18", "-1e18", "4.3e9", "-4.3e9", "2", "0",
    "1.0000000000000001", "0.99999999999999999", "-0.5",
]
# For the rows that read two numbers: a shorter list for each side.
EXTREME_PAIR_NUMBERS = ["1e2147483647", "-1e2147483647", "1e-2147483648", "1e-2000000000", "1e18", "-1e18",
                        "0"]
EXTREME_INTEGERS = ["2147483647", "-2147483648", "2147483646", "-2147483647", "0", "1", "-1", "1000000"]


def requests():
    """(label, request) for every case, in a fixed order."""
    out = []

    def add(op, x, y, label):
        out.append((label, {"op": op, "x": x, "y": y, "digits": DIGITS}))

    for op, kind in enumerate(KINDS):
        if kind == 3:
            add(op, "", "", "pi")
        elif kind == 2:
            for label, x in HUGE_TEXTS.items():
                add(op, x, "", f"X={label}")
            for x in EXTREME_NUMBERS:
                add(op, x, "", f"X={x}")
        elif kind == 1:
            for label, x in HUGE_TEXTS.items():
                add(op, x, "3", f"X={label} n=3")
            for x in ("1e2147483647", "1e-2147483648", "-1e18", "0"):
                for n in ("2147483647", "-2147483648"):
                    add(op, x, n, f"X={x} n={n}")
            for n in EXTREME_INTEGERS:
                add(op, "1.5", n, f"X=1.5 n={n}")
        else:
            for label, x in HUGE_TEXTS.items():
                add(op, x, "7", f"X={label} Y=7")
                add(op, "3", x, f"X=3 Y={label}")
            for x in EXTREME_PAIR_NUMBERS:
                add(op, x, "2", f"X={x} Y=2")
                add(op, "2", x, f"X=2 Y={x}")
            add(op, "1e2147483647", "1e-2147483648", "X=1e2147483647 Y=1e-2147483648")
            add(op, "1e-2147483648", "1e2147483647", "X=1e-2147483648 Y=1e2147483647")
    return out


def run_measured(batch, line):
    """Wall seconds, peak resident bytes and output of one zorvan-batch process reading `line`."""
    start = time.perf_counter()
    r, w = os.pipe()
    out_r, out_w = os.pipe()
    pid = os.fork()
    if pid == 0:
        os.dup2(r, 0)
        os.dup2(out_w, 1)
        os.close(w)
        os.close(out_r)
        os.execv(batch, [batch])
    os.close(r)
    os.close(out_w)
    with os.fdopen(w, "wb") as stdin:
        stdin.write(line)
    with os.fdopen(out_r, "rb") as stdout:
        output = stdout.read()
    _, status, usage = os.wait4(pid, 0)
    wall = time.perf_counter() - start
    if status != 0:
        sys.exit(f"zorvan-batch failed with status {status} on {line[:200]!r}")
    return wall, usage.ru_maxrss * 1024, output


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--batch", default=str(ROOT / "build" / "bin" / "zorvan-batch"))
    parser.add_argument("--worst", type=int, default=10)
    parser.add_argument("--list", action="store_true")
    args = parser.parse_args()

    cases = requests()
    if args.list:
        for label, request in cases:
            print(json.dumps({"label": label, **request}))
        return

    base_wall, base_rss, _ = min(run_measured(args.batch, b"") for _ in range(3))
    results = []
    for label, request in cases:
        line = (json.dumps(request) + "\n").encode()
        wall, rss, output = run_measured(args.batch, line)
        reply = json.loads(output)
        results.append((wall, rss, label, request["op"], reply))

    print(f"{len(results)} requests at {DIGITS} digits; an empty run takes {base_wall:.3f} s and "
          f"{base_rss / 2**20:.1f} MB")
    print(f"\nworst {args.worst} by time (wall seconds of the whole process, start-up included):")
    for wall, rss, label, op, reply in sorted(results, key=lambda r: -r[0])[: args.worst]:
        note = reply.get("error") or "; ".join(reply.get("messages", [])) or "ok"
        print(f"  {wall:7.3f} s {rss / 2**20:7.1f} MB  op {op:2d}  {label}  [{note}]")
    print("\nthe slowest request of each row, slowest row first:")
    slowest = {}
    for result in results:
        if result[3] not in slowest or result[0] > slowest[result[3]][0]:
            slowest[result[3]] = result
    for wall, rss, label, op, reply in sorted(slowest.values(), key=lambda r: -r[0]):
        print(f"  {wall:7.3f} s {rss / 2**20:7.1f} MB  op {op:2d}  {label}")
    print(f"\nworst {args.worst} by memory (peak resident):")
    for wall, rss, label, op, reply in sorted(results, key=lambda r: -r[1])[: args.worst]:
        print(f"  {rss / 2**20:7.1f} MB {wall:7.3f} s  op {op:2d}  {label}")


if __name__ == "__main__":
    main()
