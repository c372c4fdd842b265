#!/usr/bin/env python3
"""The convergence and immiscibility checks of fugax-cli, against a small
computation of their own.

The equations come from tests/reference/fugax_reference.py, the independent
transcription the report fixtures were made with; the checks are redone here
by other means:
  * not-converged: plain passes of the reference speciation continued far past
    the report's five (up to 5000), against the report's composition;
  * immiscible (a-x table): ln a2 on both sides of each row, by the reference
    van Laar term, and the rows where it falls;
  * immiscible (mixed-gas fluid): the smallest tangent-plane distance found by a
    grid search over fluids richer and poorer in H2O than the point's (the
    other species in the point's proportions), where the program uses
    successive substitution.
fugax-cli's checks (--checks FILE) must name the same points.

Usage: independent_checks.py FUGAX_CLI
"""

import json
import math
import os
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "reference"))
import fugax_reference as ref  # noqa: E402

FAILURES = []
COMPARISONS = [0]


def compared():
    COMPARISONS[0] += 1


def fail(message):
    FAILURES.append(message)
    print("FAIL: " + message)


def cli_checks(cli, arguments):
    with tempfile.TemporaryDirectory() as folder:
        report = os.path.join(folder, "r.txt")
        checks = os.path.join(folder, "checks.json")
        subprocess.run([cli] + arguments + ["--quiet", "--checks", checks, "-o", report], check=True,
                       stdin=subprocess.DEVNULL)
        with open(checks, encoding="utf-8") as f:
            return json.load(f)


def new_calc(use_ps, ideal=False):
    calc = ref.Calc()
    calc.use_ps = use_ps
    calc.ideal = ideal
    calc.reset_interactions()
    return calc


def ln_gamma(calc, k, x):
    return ref.van_laar_activity_term(k, calc.scaled, calc.size_parameter, x, 5) / calc.RT


# ---- not-converged -----------------------------------------------------------

def converged_composition(calc, P, T, log_fo2):
    """Passes from the report's composition until nothing moves."""
    X = calc.mole_fraction
    for _ in range(5000):
        before = list(X)
        ref.speciate_coh(calc, P, T, log_fo2)
        if max(abs(X[s] - before[s]) for s in range(1, 6)) < 1e-13:
            return list(X)
    return None


def check_convergence(cli, use_ps, pressure_kbar, temperatures_c):
    arguments = ["mixed", "--p", str(pressure_kbar), "--tmin", str(temperatures_c[0]),
                 "--tmax", str(temperatures_c[-1]), "--tinc", str(temperatures_c[1] - temperatures_c[0]),
                 "--eos", "pitzer-sterner" if use_ps else "cork"]
    compared()
    flagged = {round(c["T_C"], 6) for c in cli_checks(cli, arguments) if c["code"] == "not-converged"}
    expected = set()
    for t_c in temperatures_c:
        calc = new_calc(use_ps)
        P, T = 1000.0 * pressure_kbar, t_c + 273.0
        log_fo2 = ref.buffer_log_fo2(3, P, T)
        ref.speciate_point(calc, True, True, P, T, log_fo2)
        reported = list(calc.mole_fraction)
        if reported[2] >= 1.0:
            continue  # carbon not stable: no composition
        converged = converged_composition(calc, P, T, log_fo2)
        if converged is None:
            expected.add(round(t_c, 6))
            continue
        for s in range(1, 6):
            difference = abs(reported[s] - converged[s])
            amount = max(reported[s], converged[s])
            if difference > 0.001 or (amount > 0.001 and difference > 0.1 * amount):
                expected.add(round(t_c, 6))
    if flagged != expected:
        fail("not-converged, %s at %s kbar: fugax-cli names %s, the passes continued give %s"
             % ("Pitzer-Sterner" if use_ps else "CORK", pressure_kbar, sorted(flagged), sorted(expected)))


# ---- immiscible: the a-x table -------------------------------------------------

def check_ax_rows(cli, gas1, gas2, pressure_kbar, temperature_c):
    arguments = ["ax", "--gas1", ref_name(gas1), "--gas2", ref_name(gas2), "--p", str(pressure_kbar),
                 "--t", str(temperature_c)]
    compared()
    flagged = {round(c["X2"], 6) for c in cli_checks(cli, arguments) if c["code"] == "immiscible"}
    calc = new_calc(True)
    P, T = 1000.0 * pressure_kbar, temperature_c + 273.0
    calc.RT = 0.0083143 * T
    calc.eos_species_1_to_5(P, T)
    calc.scale_interactions()

    def ln_a2(x2):
        x = [0.0] * 7
        x[gas1] = 1.0 - x2
        x[gas2] = x2
        return math.log(x2) + ln_gamma(calc, gas2, x)

    expected = set()
    for i in range(1, 20):
        x2 = i / 20.0
        if ln_a2(x2 + 1e-5) - ln_a2(x2 - 1e-5) <= 0.0:
            expected.add(round(x2, 6))
    if flagged != expected:
        fail("immiscible a-x rows of %s-%s at %s kbar and %s C: fugax-cli names %s, ln a gives %s"
             % (ref_name(gas1), ref_name(gas2), pressure_kbar, temperature_c, sorted(flagged), sorted(expected)))
    return expected


def ref_name(species):
    return ["", "H2O", "CO2", "CH4", "H2", "CO"][species]


# ---- immiscible: the fluid of a mixed-gas report -------------------------------

def smallest_tangent_plane_distance(calc, x):
    """Grid search over fluids with H2O fractions from 0.0001 to 0.9999, the
    other species in the proportions of x."""
    present = [s for s in range(1, 6) if x[s] > 1e-12]
    d = {s: math.log(x[s]) + ln_gamma(calc, s, x) for s in present}
    others = sum(x[s] for s in present if s != 1)
    smallest = float("inf")
    for k in range(1, 10000):
        w = k / 10000.0
        y = [0.0] * 7
        for s in present:
            y[s] = w if s == 1 else (1.0 - w) * x[s] / others
        distance = sum(y[s] * (math.log(y[s]) + ln_gamma(calc, s, y) - d[s]) for s in present)
        smallest = min(smallest, distance)
    return smallest


def check_fluid(cli, pressure_kbar, temperatures_c):
    arguments = ["mixed", "--p", str(pressure_kbar), "--tmin", str(temperatures_c[0]),
                 "--tmax", str(temperatures_c[-1]), "--tinc", str(temperatures_c[1] - temperatures_c[0])]
    compared()
    flagged = {round(c["T_C"], 6) for c in cli_checks(cli, arguments) if c["code"] == "immiscible"}
    expected = set()
    for t_c in temperatures_c:
        calc = new_calc(True)
        P, T = 1000.0 * pressure_kbar, t_c + 273.0
        ref.speciate_point(calc, True, True, P, T, ref.buffer_log_fo2(3, P, T))
        x = list(calc.mole_fraction)
        if x[2] >= 1.0 or x[1] <= 1e-12 or all(x[s] <= 1e-12 for s in range(2, 6)):
            continue
        if smallest_tangent_plane_distance(calc, x) < -1e-9:
            expected.add(round(t_c, 6))
    if flagged != expected:
        fail("immiscible fluid at %s kbar: fugax-cli names %s C, the tangent-plane search gives %s C"
             % (pressure_kbar, sorted(flagged), sorted(expected)))
    return expected


def main(argv):
    if len(argv) != 2:
        print(__doc__)
        return 2
    cli = argv[1]
    temperatures = [200 + 50 * i for i in range(17)]
    check_convergence(cli, True, 5.0, temperatures)
    check_convergence(cli, False, 5.0, temperatures)
    check_convergence(cli, True, 2.0, temperatures)
    unmixing = check_ax_rows(cli, 1, 2, 2.0, 200)
    unmixing |= check_ax_rows(cli, 1, 3, 5.0, 200)
    check_ax_rows(cli, 1, 4, 5.0, 500)
    check_ax_rows(cli, 1, 2, 5.0, 500)
    check_ax_rows(cli, 2, 3, 5.0, 300)
    if not unmixing:
        fail("no a-x table here unmixes: the comparison tests nothing")
    if not check_fluid(cli, 5.0, temperatures):
        fail("no fluid of the default series unmixes: the comparison tests nothing")
    failed = len(FAILURES)
    print("%d passed, %d failed" % (max(COMPARISONS[0] - failed, 0), failed))
    return 1 if FAILURES else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
