#!/usr/bin/env python3
"""The C–O–H fluid with graphite over a temperature series, with its model checks.

Speciates the fluid at one pressure and an oxygen buffer from 300 to 1000 °C
(as the mixed-gas report's temperature series does), prints a table of the
mole fractions with the checks that fired at each temperature, and, when
matplotlib is installed, plots the mole fractions against temperature on a
logarithmic axis into a PNG file. Without matplotlib it prints the table only.

From the project folder, after building:

    PYTHONPATH=build/python python3 examples/speciation.py
    PYTHONPATH=build/python python3 examples/speciation.py --p 8 --buffer NNO --offset -1 --plot coh.png
"""

import argparse

import numpy as np

import fugax

SPECIES = ("X_H2O", "X_CO2", "X_CH4", "X_H2", "X_CO")


def arguments():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--p", type=float, default=5.0, help="pressure, kbar (default 5)")
    parser.add_argument("--buffer", default="QFM", choices=fugax.BUFFERS, help="oxygen buffer (default QFM)")
    parser.add_argument("--offset", type=float, default=0.0, help="log fO2 relative to the buffer, log units")
    parser.add_argument("--tmin", type=float, default=300.0, help="first temperature, °C")
    parser.add_argument("--tmax", type=float, default=1000.0, help="last temperature, °C")
    parser.add_argument("--tinc", type=float, default=50.0, help="temperature step, °C")
    parser.add_argument("--plot", default="speciation.png", help="PNG file of the plot (needs matplotlib)")
    return parser.parse_args()


def print_table(temperatures_c, fluid, checks):
    codes_at = {}
    for check in checks:
        codes = codes_at.setdefault(check["index"][0], [])
        if check["code"] not in codes:
            codes.append(check["code"])
    print(f"{'T_C':>7} {'log_fO2':>8} " + " ".join(f"{name:>9}" for name in SPECIES) + "  carbon      checks")
    for i, t in enumerate(temperatures_c):
        fractions = " ".join(f"{fluid[name][i]:9.3g}" for name in SPECIES)
        print(f"{t:7.1f} {fluid['log_fO2'][i]:8.2f} {fractions}  {fluid['carbon'][i]:<11} "
              f"{', '.join(codes_at.get(i, []))}")
    warnings = [c for c in checks if c["severity"] == "warning"]
    if warnings:
        print(f"\n{len(warnings)} warnings; the first: {warnings[0]['message']}")


def plot(temperatures_c, fluid, settings, path):
    try:
        import matplotlib

        matplotlib.use("Agg")  # a file, no window
        import matplotlib.pyplot as plt
    except ImportError:
        print("\nmatplotlib is not installed: no plot (the table above holds the values)")
        return
    figure, axes = plt.subplots(figsize=(7, 4.5))
    for name in SPECIES:
        values = np.where(fluid[name] > 0, fluid[name], np.nan)  # a log axis has no zero
        axes.plot(temperatures_c, values, marker="o", markersize=3, label=name.replace("X_", "X "))
    axes.set_yscale("log")
    axes.set_xlabel("T (°C)")
    axes.set_ylabel("mole fraction")
    axes.set_title(f"C–O–H fluid with graphite — P = {settings.p:g} kbar, {settings.buffer} {settings.offset:+g}")
    axes.legend(ncol=5, fontsize="small", loc="lower center")
    figure.tight_layout()
    figure.savefig(path, dpi=150)
    print(f"\nplot written to {path}; gaps are temperatures where graphite is not stable")


def main():
    settings = arguments()
    temperatures_c = np.arange(settings.tmin, settings.tmax + settings.tinc / 2, settings.tinc)
    fluid, checks = fugax.speciate(settings.p, temperatures_c, buffer=settings.buffer, offset=settings.offset,
                                   checks=True)
    print_table(temperatures_c, fluid, checks)
    plot(temperatures_c, fluid, settings, settings.plot)


if __name__ == "__main__":
    main()
