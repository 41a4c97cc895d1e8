#!/usr/bin/env python3
"""Adversarial requests on every row at 1000 digits, each run by zorvan-batch, worst time and memory.

scripts/bounded_work.py [--batch build/bin/zorvan-batch] [--sizes 1000000,60000000] [--worst 10]
                        [--timeout SECONDS] [--list]

The request set is fixed: long texts of each size (by default a million digits and operands at the
batch tool's 64 MiB line limit: one of 60,000,000 digits, or two of 33,000,000), exponents at the
ends of the 32-bit range, integer powers and roots at +-2^31, Exp of +-1e18, Log of 1e-2000000000,
and rounding positions at the int32 limits on numbers of extreme exponents and on the long texts.
Every request runs in a fresh zorvan-batch process; its wall time and peak resident memory are
measured, together with an empty run's (the start-up alone). Prints the worst requests by time, the
slowest and the largest request of each row (tests/bench/bounded_work_test.cpp keeps each row's
worst case) and the worst by memory; --list prints the requests as JSON lines instead. With
--timeout a request still running after that many seconds is killed and reported as such. The
default set takes several minutes and about 1 GB of memory at its largest.
"""
import argparse
import json
import os
import pathlib
import signal
import sys
import threading
import time

ROOT = pathlib.Path(__file__).resolve().parent.parent
DIGITS = 1000
# The batch tool's longest line (bench/batch.h kMaxLineBytes).
LINE_LIMIT_BYTES = 64 << 20
# The longest operand of a request reading one long text, and each of two long texts.
LINE_LIMIT_DIGITS = 60_000_000
PAIR_LIMIT_DIGITS = 33_000_000

# Kind of each row (0: X and Y numbers, 1: Y a 32-bit integer, 2: X only, 3: neither, 20: none).
KINDS = [0, 0, 0, 0, 2, 2, 1, 1, 1, 0, 0, 2, 2, 2, 3, 1, 1, 1, 1, 1, 0]
ROUNDING_ROWS = range(15, 20)

INT32_MAX = 2**31 - 1
INT32_MIN = -(2**31)


def long_texts(n):
    """(label, text) for the long texts of n digits, each made when its turn comes (at 60,000,000
    digits the set is not held at once)."""
    yield f"{n} nines", "9" * n
    yield f"1 then {n} zeros", "1" + "0" * n
    yield f"0. {n} zeros 1", "0." + "0" * n + "1"
    yield f"{n} digits 1.23..", "1." + ("2345678901" * (n // 10 + 1))[:n]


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
# Rounding positions at and next to the int32 limits, and the numbers rounded there: the ends of the
# exponent range, halves just below or above a unit, and ordinary ones.
LIMIT_POSITIONS = ["2147483647", "2147483646", "-2147483648", "-2147483647", "-2147483646"]
ROUNDED_NUMBERS = EXTREME_NUMBERS + ["5e-2147483648", "-9.5e-2147483647", "0.5e2147483647", "1.5", "-2.5",
                                     "12345", "9.99999999999999999999e2147483646"]


def requests(sizes):
    """(label, request) for every case, in a fixed order, one at a time."""

    def add(op, x, y, label):
        return label, {"op": op, "x": x, "y": y, "digits": DIGITS}

    for op, kind in enumerate(KINDS):
        if kind == 3:
            yield add(op, "", "", "pi")
            continue
        for n in sizes:
            if kind == 2:
                for label, x in long_texts(n):
                    yield add(op, x, "", f"X={label}")
            elif kind == 1:
                for label, x in long_texts(n):
                    yield add(op, x, "3", f"X={label} n=3")
                    for y in ("2147483647", "-2147483648"):
                        yield add(op, x, y, f"X={label} n={y}")
            else:
                for label, x in long_texts(n):
                    yield add(op, x, "7", f"X={label} Y=7")
                    yield add(op, "3", x, f"X=3 Y={label}")
                # Two long texts, the second one differing in its last digit.
                half = min(n, PAIR_LIMIT_DIGITS)
                for label, x in long_texts(half):
                    y = x[:-1] + ("3" if x[-1] != "3" else "4")
                    yield add(op, x, y, f"X=Y'={label}")
        if kind == 2:
            for x in EXTREME_NUMBERS:
                yield add(op, x, "", f"X={x}")
        elif kind == 1:
            for x in ("1e2147483647", "1e-2147483648", "-1e18", "0"):
                for n in ("2147483647", "-2147483648"):
                    yield add(op, x, n, f"X={x} n={n}")
            for n in EXTREME_INTEGERS:
                yield add(op, "1.5", n, f"X=1.5 n={n}")
            if op in ROUNDING_ROWS:
                for x in ROUNDED_NUMBERS:
                    for n in LIMIT_POSITIONS:
                        yield add(op, x, n, f"X={x} n={n}")
        elif kind == 0:
            for x in EXTREME_PAIR_NUMBERS:
                yield add(op, x, "2", f"X={x} Y=2")
                yield add(op, "2", x, f"X=2 Y={x}")
            yield add(op, "1e2147483647", "1e-2147483648", "X=1e2147483647 Y=1e-2147483648")
            yield add(op, "1e-2147483648", "1e2147483647", "X=1e-2147483648 Y=1e2147483647")


def run_measured(batch, line, timeout):
    """Wall seconds, peak resident bytes and output of one zorvan-batch process reading `line`
    (output None when it was killed after `timeout` seconds)."""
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
    killed = threading.Event()

    def kill():
        killed.set()
        os.kill(pid, signal.SIGKILL)

    timer = threading.Timer(timeout, kill) if timeout > 0 else None
    if timer:
        timer.start()

    # The line goes in from a thread, so that a killed process cannot leave the write blocked.
    def feed():
        try:
            with os.fdopen(w, "wb") as stdin:
                stdin.write(line)
        except BrokenPipeError:
            pass

    writer = threading.Thread(target=feed)
    writer.start()
    with os.fdopen(out_r, "rb") as stdout:
        output = stdout.read()
    writer.join()
    _, status, usage = os.wait4(pid, 0)
    if timer:
        timer.cancel()
    wall = time.perf_counter() - start
    if killed.is_set():
        return wall, usage.ru_maxrss * 1024, None
    if status != 0:
        sys.exit(f"zorvan-batch failed with status {status} on {line[:200]!r}")
    return wall, usage.ru_maxrss * 1024, output


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--batch", default=str(ROOT / "build" / "bin" / "zorvan-batch"))
    parser.add_argument("--sizes", default=f"1000000,{LINE_LIMIT_DIGITS}",
                        help="digits of the long texts, comma-separated (at most 60000000)")
    parser.add_argument("--worst", type=int, default=10)
    parser.add_argument("--timeout", type=float, default=0.0, help="seconds after which a request is killed")
    parser.add_argument("--list", action="store_true")
    args = parser.parse_args()
    sizes = [int(s) for s in args.sizes.split(",")]
    if any(n < 1 or n > LINE_LIMIT_DIGITS for n in sizes):
        sys.exit(f"--sizes: each size from 1 to {LINE_LIMIT_DIGITS}")

    if args.list:
        for label, request in requests(sizes):
            print(json.dumps({"label": label, **request}))
        return

    base_wall, base_rss, _ = min(run_measured(args.batch, b"", 0) for _ in range(3))
    results = []
    for label, request in requests(sizes):
        line = (json.dumps(request) + "\n").encode()
        del request["x"], request["y"]
        assert len(line) <= LINE_LIMIT_BYTES, label
        wall, rss, output = run_measured(args.batch, line, args.timeout)
        reply = json.loads(output) if output is not None else {"error": f"killed after {args.timeout:g} s"}
        results.append((wall, rss, label, request["op"], reply))

    def note(reply):
        return reply.get("error") or "; ".join(reply.get("messages", [])) or "ok"

    print(f"{len(results)} requests at {DIGITS} digits; an empty run takes {base_wall:.3f} s and "
          f"{base_rss / 2**20:.1f} MB")
    print(f"\nworst {args.worst} by time (wall seconds of the whole process, start-up included):")
    for wall, rss, label, op, reply in sorted(results, key=lambda r: -r[0])[: args.worst]:
        print(f"  {wall:7.3f} s {rss / 2**20:7.1f} MB  op {op:2d}  {label}  [{note(reply)}]")
    print("\nthe slowest request of each row, slowest row first (and the row's largest peak memory):")
    slowest = {}
    largest = {}
    for result in results:
        op = result[3]
        if op not in slowest or result[0] > slowest[op][0]:
            slowest[op] = result
        if op not in largest or result[1] > largest[op][1]:
            largest[op] = result
    for wall, rss, label, op, reply in sorted(slowest.values(), key=lambda r: -r[0]):
        big = largest[op]
        print(f"  {wall:7.3f} s {rss / 2**20:7.1f} MB  op {op:2d}  {label}  [{note(reply)}]  "
              f"largest: {big[1] / 2**20:.1f} MB for {big[2]}")
    print(f"\nworst {args.worst} by memory (peak resident):")
    for wall, rss, label, op, reply in sorted(results, key=lambda r: -r[1])[: args.worst]:
        print(f"  {rss / 2**20:7.1f} MB {wall:7.3f} s  op {op:2d}  {label}")


if __name__ == "__main__":
    main()
