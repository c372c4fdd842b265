#!/usr/bin/env python3
"""Time fugax.volume over 10^6 points: H2O with CORK on a 1000 × 1000 grid
of pressure (0.5–30 kbar) and temperature (200–1200 °C), broadcast from a
column and a row, as a script computes a phase-diagram background.

Prints the best of several runs (time.perf_counter), with the points per
second; the module's loop runs in C++ over contiguous buffers, so the time
is that of the equation of state. Run after building:

    PYTHONPATH=build/python python3 bench/python_volume_bench.py
"""

import argparse
import time

import numpy as np

import fugax


def best_seconds(call, repeats):
    best = float("inf")
    for _ in range(repeats):
        start = time.perf_counter()
        call()
        best = min(best, time.perf_counter() - start)
    return best


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--points", type=int, default=1000, help="grid points each way (default 1000: 10^6 points)")
    parser.add_argument("--repeats", type=int, default=9, help="runs to take the best of")
    arguments = parser.parse_args()

    pressure_kbar = np.linspace(0.5, 30.0, arguments.points)[:, np.newaxis]
    temperature_c = np.linspace(200.0, 1200.0, arguments.points)[np.newaxis, :]
    count = arguments.points ** 2
    for gas, eos in [("H2O", "cork"), ("CO2", "cork"), ("H2O", "pitzer-sterner")]:
        seconds = best_seconds(lambda: fugax.volume(gas, pressure_kbar, temperature_c, eos=eos), arguments.repeats)
        print(f"fugax.volume({gas!r}, eos={eos!r}) on {count:,} points: best of {arguments.repeats} "
              f"{seconds:.3f} s ({count / seconds / 1e6:.1f} million points/s)")


if __name__ == "__main__":
    main()
