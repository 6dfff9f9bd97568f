#!/usr/bin/env python3
"""What the Python module's calls cost, in CPU time of this process.

    PYTHONPATH=build/bin /usr/bin/python3 bench/python_bench.py [--rounds N]
    cmake --build build --target python_bench      # the same, from the build

Prints a line per call: the median over the rounds (and the fastest round)
of the time per call. It measures, it checks nothing: the figures depend on
the machine and on what else runs on it. The calls:

- open: dd.open(), the module file proved (its trial load in a child
  process, whose time is not this process's), loaded and registered;
- get, set (a value that changes, and one that stays), describe of one
  variable (with and without a unit), validity of one item: the small calls;
- set then describe: a change, and the answer that it changes;
- describe of every item one by one: on a new device (the first round of a
  new process pays for the pages it first touches), and again;
- describe of every item in one call, and the catalogue.
"""
import argparse
import statistics
import time

import vortex_flowmeter_dd as dd


def cpu_per_call(call, calls, rounds):
    """The CPU time of one call in each round, in microseconds."""
    call()
    out = []
    for _ in range(rounds):
        start = time.process_time_ns()
        for _ in range(calls):
            call()
        out.append((time.process_time_ns() - start) / calls / 1e3)
    return out


def show(label, per_call_us, unit="us"):
    scale = 1e3 if unit == "ms" else 1.0
    median = statistics.median(per_call_us) / scale
    best = min(per_call_us) / scale
    print(f"{label:<48} {median:10.2f} {unit}   (fastest {best:.2f} {unit})")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--rounds", type=int, default=7, help="rounds of each measure (default 7)")
    rounds = parser.parse_args().rounds

    start = time.process_time_ns()
    device = dd.open()
    print(f"{'open (this process only)':<48} {(time.process_time_ns() - start) / 1e6:10.2f} ms")
    ids = [item["id"] for item in device.catalogue()["items"]]

    start = time.process_time_ns()
    for item in ids:
        device.describe(item)
    print(f"{f'describe each of {len(ids)} items, a new device':<48} {(time.process_time_ns() - start) / 1e6:10.2f} ms")

    show("get", cpu_per_call(lambda: device.get("phys_write_locking"), 2000, rounds))
    locking = [2457, 0]

    def flip():
        locking.reverse()
        device.set(phys_write_locking=locking[0])

    show("set (the value changes)", cpu_per_call(flip, 2000, rounds))
    show("set (the same value)", cpu_per_call(lambda: device.set(func1_AI_out_value=1.5), 2000, rounds))
    show("describe one variable", cpu_per_call(lambda: device.describe("phys_tag_desc"), 2000, rounds))
    show("describe one variable with a unit", cpu_per_call(lambda: device.describe("func1_AI_out_value"), 2000, rounds))
    show("validity of one item", cpu_per_call(lambda: device.validity("phys_tag_desc"), 2000, rounds))

    def set_then_describe():
        flip()
        device.describe("func1_AI_out_value")

    show("set, then describe", cpu_per_call(set_then_describe, 1000, rounds))

    def each():
        for item in ids:
            device.describe(item)

    show(f"describe each of {len(ids)} items", cpu_per_call(each, 1, rounds), "ms")
    show(f"describe all {len(ids)} items in one call", cpu_per_call(lambda: device.describe(*ids), 1, rounds), "ms")
    show("catalogue", cpu_per_call(device.catalogue, 10, rounds), "ms")


if __name__ == "__main__":
    main()
