#!/usr/bin/env python3
"""Checks of the reference implementation against published figures and the
documented report layouts: equation-of-state values, buffer and equilibrium
constants, mixing-model identities, series arithmetic, field formatting and
the exact header/data lines of the three report kinds.

Run: python3 tests/reference/check_reference.py   (exit status 1 on failure)
"""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import fugax_reference as fr  # noqa: E402

FAILURES = []
COUNT = [0]


def check(cond, what):
    COUNT[0] += 1
    if not cond:
        FAILURES.append(what)
        print("FAIL: " + what)


def about(value, figure, what):
    """value agrees with the decimal figure to the digits given."""
    s = figure.lstrip("-")
    if "e" in s.lower():
        mant, ex = s.lower().split("e")
        dec = (len(mant.split(".")[1]) if "." in mant else 0) - int(ex)
    else:
        dec = len(s.split(".")[1]) if "." in s else 0
    fig = float(figure)
    tol = 0.5 * 10.0 ** (-dec) * (1 + 1e-9)
    ok = abs(value - fig) <= tol
    check(ok, "%s: figure %s, reference %.6g" % (what, figure, value))
    return ok


def lines_of(text):
    assert text.endswith("\n")
    return text[:-1].split("\n")


# ---------------------------------------------------------------------------
# CORK equation of state
# ---------------------------------------------------------------------------

def check_cork():
    tr = []
    l695, v695 = fr.cork_ln_phi(1, 1000.0, 695.0, tr)
    check(len(tr) == 1, "H2O at 695 K: one MRK evaluation (got %d)" % len(tr))
    about(v695, "2.66", "H2O 695 K 1000 bar volume")
    tr = []
    Tb = math.nextafter(695.0, 0.0) if hasattr(math, "nextafter") else 694.9999999
    lb, vb = fr.cork_ln_phi(1, 1000.0, Tb, tr)
    check(len(tr) == 3, "H2O just below 695 K at 1000 bar: three MRK evaluations (got %d)" % len(tr))
    about(vb, "2.66", "H2O just below 695 K 1000 bar volume")
    tr = []
    fr.cork_ln_phi(1, 1000.0, 694.0, tr)
    check(len(tr) == 3, "H2O at 694 K, 1000 bar: three MRK evaluations")

    # P equal to Psat takes the vapour branch with a_gas only
    T = 600.0
    psat = fr.cork_psat_kbar(T)
    pb = psat * 1000.0
    for _ in range(10):
        if pb / 1000.0 == psat:
            break
        pb = math.nextafter(pb, math.inf if pb / 1000.0 < psat else 0.0)
    check(pb / 1000.0 == psat, "found a P_bar giving P == Psat exactly")
    tr = []
    lnp, v = fr.cork_ln_phi(1, pb, T, tr)
    a, b, c, d, e, p0 = fr._cork_mrk_params(1, T)
    ag = fr._h2o_agas(T, a)
    RT = 0.0083143 * T
    v2, l2 = fr.solve_mrk_volume(psat, ag, b, RT / psat + 10 * b, c, d, e, p0, T, RT)
    check(len(tr) == 1 and v == v2 and lnp == l2, "H2O at P == Psat: one vapour evaluation with a_gas")

    # 298 K: Psat floored at 0.001 kbar
    check(fr.cork_psat_kbar(298.0) == 0.001, "Psat(298 K) floored to 0.001 kbar")
    raw = (-0.013628 + 7.29395e-7 * 298.0 ** 2 - 2.34622e-9 * 298.0 ** 3 + 4.83607e-15 * 298.0 ** 5)
    check(raw < 0.001, "Psat polynomial below 0.001 at 298 K")
    l1, v1 = fr.cork_ln_phi(1, 1.0, 298.0)
    about(v1, "2.38e3", "H2O 298 K 1 bar vapour volume")
    about(l1, "-0.0368", "H2O 298 K 1 bar ln phi")
    l100, v100 = fr.cork_ln_phi(1, 100.0, 298.0)
    about(v100, "1.81", "H2O 298 K 100 bar liquid volume")

    # between 673 and 695 K: a_gas = a, saturation terms still apply
    a, *_ = fr._cork_mrk_params(1, 680.0)
    check(fr._h2o_agas(680.0, a) == a, "a_gas equals a at 680 K")
    tr = []
    fr.cork_ln_phi(1, 1000.0, 680.0, tr)
    check(len(tr) == 3, "H2O at 680 K above Psat: saturation terms evaluated")

    # virial threshold
    tr = []
    fr.cork_ln_phi(1, 2000.0, 1000.0, tr)
    check(tr == [0.0], "H2O at 2000 bar: no virial correction")
    tr = []
    fr.cork_ln_phi(1, 2500.0, 1000.0, tr)
    check(tr == [0.5], "H2O at 2500 bar: x = 0.5 kbar")
    tr = []
    fr.cork_ln_phi(2, 5000.0, 1000.0, tr)
    check(tr == [0.0], "CO2 at 5000 bar: no virial correction")

    l, v = fr.cork_ln_phi(1, 10000.0, 1000.0)
    about(l, "0.359", "CORK H2O 10 kbar 1000 K ln phi")
    about(v, "1.94", "CORK H2O 10 kbar 1000 K volume")
    l, v = fr.cork_ln_phi(2, 10000.0, 1000.0)
    about(l, "3.38", "CORK CO2 10 kbar 1000 K ln phi")
    about(v, "3.54", "CORK CO2 10 kbar 1000 K volume")
    l, v = fr.cork_ln_phi(3, 5000.0, 1000.0)
    about(l, "1.77", "CORK CH4 5 kbar 1000 K ln phi")
    about(v, "4.58", "CORK CH4 5 kbar 1000 K volume")

    # species 3-6: d(RT ln phi)/dP = V - RT/P
    for s in (3, 4, 5, 6):
        for T in (400.0, 1000.0, 1500.0):
            for Pk in (1.0, 5.0, 20.0):
                h = 1e-4
                RT = 0.0083143 * T
                lp, _ = fr.cork_ln_phi(s, (Pk + h) * 1000.0, T)
                lm, _ = fr.cork_ln_phi(s, (Pk - h) * 1000.0, T)
                _, v = fr.cork_ln_phi(s, Pk * 1000.0, T)
                deriv = (lp - lm) * RT / (2 * h)
                check(abs(deriv - (v - RT / Pk)) < 1e-6 * max(1.0, abs(v)),
                      "CORK species %d at %g K %g kbar: dRTlnphi/dP = V - RT/P" % (s, T, Pk))
    l, v = fr.cork_ln_phi(7, 1000.0, 1000.0)
    check(l != l and v != v, "CORK outside species 1..6 gives NaN")


# ---------------------------------------------------------------------------
# Pitzer-Sterner equation of state
# ---------------------------------------------------------------------------

def check_ps():
    info = {}
    l, v = fr.pitzer_sterner_ln_phi(1, 10000.0, 1000.0, info)
    check(len(info["brackets"]) == 1, "PS H2O 1000 K 10 kbar: one bracket")
    about(l, "0.407", "PS H2O 1000 K 10 kbar ln phi")
    about(v, "1.99", "PS H2O 1000 K 10 kbar volume")
    cs = fr.PSSet(1, 10000.0, 1000.0)
    f = lambda x: fr.ps_residual(cs, x)
    check(v * 10 == fr.bisect_root(f, 5.0, 83.143 * 1000.0 / 10000.0 + 20.0, 0.001),
          "PS one bracket: bisection over the whole search interval")
    info = {}
    l, v = fr.pitzer_sterner_ln_phi(2, 10000.0, 1000.0, info)
    check(len(info["brackets"]) == 1, "PS CO2 1000 K 10 kbar: one bracket")
    about(l, "3.39", "PS CO2 1000 K 10 kbar ln phi")
    about(v, "3.62", "PS CO2 1000 K 10 kbar volume")

    about(fr.ps_psat_bar(573.0), "83.2", "PS Psat at 573 K (bar)")
    info = {}
    l, v = fr.pitzer_sterner_ln_phi(1, 50.0, 573.0, info)
    check(len(info["brackets"]) == 3, "PS H2O 573 K 50 bar: three brackets (got %d)" % len(info["brackets"]))
    about(v, "81.8", "PS H2O 573 K 50 bar vapour volume")
    info = {}
    l, v = fr.pitzer_sterner_ln_phi(1, 100.0, 573.0, info)
    check(len(info["brackets"]) == 3, "PS H2O 573 K 100 bar: three brackets (got %d)" % len(info["brackets"]))
    about(v, "2.53", "PS H2O 573 K 100 bar liquid volume")
    info = {}
    l, v = fr.pitzer_sterner_ln_phi(2, 20.0, 280.0, info)
    check(len(info["brackets"]) == 3, "PS CO2 280 K 20 bar: three brackets (got %d)" % len(info["brackets"]))
    about(info["psat"], "0.376", "PS Psat at 280 K (bar)")
    about(v, "5.20", "PS CO2 280 K 20 bar volume (smallest root)")
    check(v * 10 == info["roots"][0], "PS CO2 280 K 20 bar: smallest root taken")

    cs = fr.PSSet(1, 1.0e6, 1000.0)
    check(fr.ps_residual(cs, 5.0) < 0, "PS H2O 1000 K 1e6 bar: residual negative at 5 cm3/mol")
    info = {}
    l, v = fr.pitzer_sterner_ln_phi(1, 1.0e6, 1000.0, info)
    check(len(info["brackets"]) == 0 and l != l and v != v, "PS no bracket: NaN volume and ln phi")


# ---------------------------------------------------------------------------
# Mixing model
# ---------------------------------------------------------------------------

def check_mixing():
    calc = fr.Calc()
    calc.reset_interactions()
    P, T = 5000.0, 1000.0
    calc.eos_species_1_to_5(P, T)
    calc.scale_interactions()
    al = calc.size_parameter
    W = calc.scaled
    for k in range(1, 6):
        X = [0.0] * 7
        X[k] = 0.7
        check(fr.van_laar_activity_term(k, W, al, X, 5) == 0.0, "pure species %d: RT ln gamma = 0" % k)
    X = [0.0, 0.0, 0.6, 0.0, 0.0, 0.0, 0.0]
    g1 = fr.van_laar_activity_term(1, W, al, X, 5)
    check(abs(g1 - 21.0 / al[2]) < 1e-12 * abs(g1), "X1 = 0 in H2O-CO2: RT ln gamma1 = 21/alpha2")
    X = [0.0, 0.3, 0.2, 0.1, 0.25, 0.15, 0.9]
    Y = [0.0] + [x * 3.7 for x in X[1:]]
    for k in range(1, 6):
        gx = fr.van_laar_activity_term(k, W, al, X, 5)
        gy = fr.van_laar_activity_term(k, W, al, Y, 5)
        check(abs(gx - gy) < 1e-12 * max(1.0, abs(gx)), "scaling mole fractions leaves term %d" % k)
        check(abs(gx) > 0, "non-ideal term %d non-zero" % k)
    check(fr.van_laar_activity_term(1, W, al, X, 1) == 0.0, "n = 1 gives 0")
    g2a = fr.van_laar_activity_term(1, W, al, X, 2)
    X2 = list(X)
    X2[3] = X2[4] = X2[5] = 5.0
    check(g2a == fr.van_laar_activity_term(1, W, al, X2, 2), "species above n do not take part")
    for i in range(1, 6):
        for j in range(1, 6):
            if i != j:
                check(W[i][j] == W[j][i], "scaled interaction symmetric %d,%d" % (i, j))
    calc2 = fr.Calc()
    calc2.ideal = True
    calc2.reset_interactions()
    calc2.eos_species_1_to_5(P, T)
    calc2.scale_interactions()
    for k in range(1, 6):
        check(fr.van_laar_activity_term(k, calc2.scaled, calc2.size_parameter, X, 5) == 0.0,
              "ideal mixing: term %d is 0" % k)


# ---------------------------------------------------------------------------
# Buffers and equilibrium constants
# ---------------------------------------------------------------------------

def check_buffers():
    figs = ["-11.3", "-15.4", "-15.9", "-19.4", "-20.3", "-20.5"]
    vals = [fr.buffer_log_fo2(float(n), 5000.0, 1000.0) for n in range(1, 7)]
    for n in range(6):
        about(vals[n], figs[n], "buffer %s at 1000 K 5 kbar" % fr.BUFFER_NAME[n + 1])
    about(fr.buffer_log_fo2(3.0, 1.0, 1000.0), "-16.4", "QFM at 1000 K 1 bar")
    check(all(vals[i] > vals[i + 1] for i in range(5)), "HM > NNO > QFM > MW > IM > IW at 1000 K")


def check_oh():
    lkw = 12510.0 / 1000.0 - 0.979 * fr.log10_T(1000.0) + 0.483
    about(lkw, "10.1", "log Kw at 1000 K")
    for ps in (False, True):
        res = []
        for start_series in (True, False):
            calc = fr.Calc()
            calc.use_ps = ps
            calc.reset_interactions()
            X = calc.mole_fraction
            for k in range(1, 6):
                X[k] = 0.2 if start_series else 0.01
            for _ in range(5):
                fr.speciate_oh(calc, 5000.0, 1273.0, -12.0)
                check(X[1] + X[4] == 1.0 and X[2] == 0 and X[3] == 0 and X[5] == 0,
                      "O-H pass: XH2O + XH2 = 1, others 0")
            res.append((X[1], X[4]))
        check(res[0] == res[1], "O-H start values 0.2 and 0.01 identical (PS=%s)" % ps)
    # ideal: ratio formula, each pass the same, +2 log units -> x10
    calc = fr.Calc()
    calc.ideal = True
    calc.reset_interactions()
    P, T, lf = 2000.0, 1100.0, -14.0
    X = calc.mole_fraction
    for k in range(1, 6):
        X[k] = 0.2
    passes = []
    for _ in range(5):
        fr.speciate_oh(calc, P, T, lf)
        passes.append((X[1], X[4]))
    check(all(p == passes[0] for p in passes), "O-H ideal: all passes equal")
    l1, _ = fr.cork_ln_phi(1, P, T)
    l4, _ = fr.cork_ln_phi(4, P, T)
    lkw = (12510.0 / T - 0.979 * fr.log10_T(T) + 0.483) * fr.LN10
    ratio = math.exp(lkw + 0.5 * lf * fr.LN10 + l4 - l1)
    check(abs(passes[0][0] / passes[0][1] / ratio - 1) < 1e-9, "O-H ideal ratio = Kw fO2^1/2 phiH2/phiH2O")
    r1 = passes[0][0] / passes[0][1]
    fr.speciate_oh(calc, P, T, lf + 2.0)
    r2 = X[1] / X[4]
    check(abs(r2 / r1 / 10.0 - 1) < 1e-9, "O-H ideal: +2 log fO2 multiplies XH2O/XH2 by 10")
    # PS: the CO2 evaluation does not change the O-H result
    calc = fr.Calc()
    calc.use_ps = True
    calc.reset_interactions()
    fr.speciate_point(calc, False, True, 5000.0, 1000.0, -16.0)
    a = (calc.mole_fraction[1], calc.mole_fraction[4])
    orig = fr.pitzer_sterner_ln_phi

    def fake(s, P, T, info=None):
        l, v = orig(s, P, T)
        return (l + 1.0, v) if s == 2 else (l, v)
    fr.pitzer_sterner_ln_phi = fake
    try:
        calc = fr.Calc()
        calc.use_ps = True
        calc.reset_interactions()
        fr.speciate_point(calc, False, True, 5000.0, 1000.0, -16.0)
    finally:
        fr.pitzer_sterner_ln_phi = orig
    check(a == (calc.mole_fraction[1], calc.mole_fraction[4]), "O-H with PS: CO2 ln phi plays no part")


def check_coh():
    about(fr.graphite_diamond_pressure(1000.0) / 1000.0, "36.1", "P graphite-diamond at 1000 K (kbar)")
    about(fr.graphite_diamond_pressure(1273.0) / 1000.0, "43.8", "P graphite-diamond at 1273 K (kbar)")
    k1, k2, k3, k4 = fr.coh_log_k(5000.0, 1000.0, False)
    about(k1, "20.8", "log K1 graphite 1000 K 5 kbar")
    about(k2, "10.2", "log K2 1000 K")
    about(k3, "10.1", "log K3 1000 K")
    about(k4, "41.8", "log K4 1000 K")
    k1d = fr.coh_log_k(5000.0, 1000.0, True)[0]
    about(k1d, "21.0", "log K1 diamond 1000 K 5 kbar")
    # at P == P_gd graphite
    T = 1000.0
    pgd = fr.graphite_diamond_pressure(T)
    calc = fr.Calc()
    calc.reset_interactions()
    for k in range(1, 6):
        calc.mole_fraction[k] = 0.2
    fr.speciate_coh(calc, pgd, T, -20.0)
    check(calc.diamond_stable is False, "P = P_gd: graphite")
    fr.speciate_coh(calc, math.nextafter(pgd, math.inf), T, -20.0)
    check(calc.diamond_stable is True, "P just above P_gd: diamond")
    # step 10 outcome
    calc = fr.Calc()
    calc.reset_interactions()
    for k in range(1, 6):
        calc.mole_fraction[k] = 0.2
    fr.speciate_coh(calc, 5000.0, 1273.0, -5.0)
    check(calc.mole_fraction[1:6] == [0.0, 1.0, 0.0, 0.0, 0.0], "step-10 pass leaves pure CO2 exactly")
    # XCO2 < 1 with XCO2 + XCO >= 1: find such a point by scanning fO2 at low P, high T
    found = False
    for i in range(0, 4000):
        lf = -20.0 + i * 0.005
        calc = fr.Calc()
        calc.ideal = True
        calc.reset_interactions()
        for k in range(1, 6):
            calc.mole_fraction[k] = 0.2
        # evaluate the exponentials the pass computes
        P, T = 100.0, 1600.0
        lnphi = calc.eos_species_1_to_5(P, T)
        lk = [x * fr.LN10 for x in fr.coh_log_k(P, T, False)]
        lnf = lf * fr.LN10
        xco2 = math.exp(lk[0] + lnf - math.log(P) - lnphi[2])
        xco = math.exp(lnphi[2] - lk[1] - lnphi[5] - 0.5 * lnf) * xco2
        if xco2 < 1.0 and xco2 + xco >= 1.0:
            fr.speciate_coh(calc, P, T, lf)
            check(calc.mole_fraction[1:6] == [0.0, 1.0, 0.0, 0.0, 0.0],
                  "XCO2 < 1 with XCO2 + XCO >= 1 ends in step 10")
            found = True
            break
    check(found, "found a point with XCO2 < 1 and XCO2 + XCO >= 1")
    # step 11 sums to 1, ideal passes equal
    for ideal in (False, True):
        calc = fr.Calc()
        calc.ideal = ideal
        calc.reset_interactions()
        for k in range(1, 6):
            calc.mole_fraction[k] = 0.2
        prev = None
        same = True
        for _ in range(5):
            fr.speciate_coh(calc, 5000.0, 1000.0, -17.0)
            X = calc.mole_fraction[1:6]
            check(all(x >= 0 for x in X) and abs(sum(X) - 1) < 1e-12, "C-O-H pass: fractions >= 0, sum 1")
            if prev is not None and prev != X:
                same = False
            prev = list(X)
        if ideal:
            check(same, "C-O-H ideal: all passes equal")


# ---------------------------------------------------------------------------
# Writer and series
# ---------------------------------------------------------------------------

def check_writer():
    w = fr.Writer()
    cases = [
        (lambda: fr.Writer().text("T deg C", 8), " T deg C"),
    ]
    def T(t, wd):
        x = fr.Writer(); x.text(t, wd); return x.value()
    def R(v, wd, d):
        return fr.format_real(v, wd, d)
    def I(n, wd):
        x = fr.Writer(); x.integer(n, wd); return x.value()
    ex = [
        (T("T deg C", 8), " T deg C"), (T("HM ", 0), "HM "),
        (R(200.0, 8, 1), "   200.0"), (R(-1.5, 8, 2), "   -1.50"), (R(0.5, 8, 3), "   0.500"),
        (R(0.0625, 8, 3), "   0.063"), (R(2.25, 8, 1), "     2.3"), (R(-0.0004, 8, 3), "  -0.000"),
        (R(-1.0, 3, 1), "-1.0"), (R(float("nan"), 8, 3), "     Nan"), (R(-math.inf, 8, 3), "    -Inf"),
        (R(math.inf, 8, 3), "    +Inf"),
        (I(500, 4), " 500"), (I(1000, 4), "1000"),
        (R(0.015, 0, 2), "0.02"), (R(0.125, 0, 2), "0.13"), (R(-0.125, 0, 2), "-0.13"),
        (R(-0.0, 0, 2), "-0.00"), (R(0.0, 0, 2), "0.00"), (R(12.5, 3, 1), "12.5"),
        (R(0.0006, 0, 3), "0.001"), (R(0.00006, 0, 3), "0.000"), (R(9.9996, 0, 3), "10.000"),
        (R(123.0, 0, 0), "123"), (R(-0.4, 0, 0), "-0"),
    ]
    for got, want in ex:
        check(got == want, "writer: %r expected %r" % (got, want))
    del w, cases

    def pts(a, b, s):
        return list(fr.stepped(a, b, s))
    p = pts(200.0 + 273, 1200.0 + 273, 100.0)
    check(len(p) == 11 and p[-1] - 273 == 1200.0, "200..1200 by 100: 11 points, last 1200")
    p = pts(200.0 + 273, 1250.0 + 273, 100.0)
    check(len(p) == 12 and p[-1] - 273 == 1300.0, "200..1250 by 100: 12 points, last 1300")
    p = pts(500.0 + 273, 200.0 + 273, 100.0)
    check(len(p) == 1 and p[0] - 273 == 500.0, "500..200 by 100: one point 500")
    p = pts(-6.0, 2.0, 0.1)
    check(len(p) == 82, "-6..2 by 0.1: 82 points (got %d)" % len(p))
    about(p[-1], "2.1", "-6..2 by 0.1: last point")
    check(fr.format_real(p[-1], 0, 2) == "2.10", "-6..2 by 0.1: last printed 2.10")
    near = min(p, key=abs)
    about(near, "-4.6e-15", "-6..2 by 0.1: point nearest zero")
    check(fr.format_real(near, 0, 2) == "-0.00", "-6..2 by 0.1: nearest zero printed -0.00")
    p = pts(-6.0, 2.0, 0.5)
    check(len(p) == 17 and p[-1] == 2.0 and 0.0 in p, "-6..2 by 0.5: 17 points, last 2, one 0")
    check(fr.format_real([x for x in p if x == 0][0], 0, 2) == "0.00", "exact 0 printed 0.00")


# ---------------------------------------------------------------------------
# Reports
# ---------------------------------------------------------------------------

def run(settings):
    return fr.run_calculation(dict(settings))


def check_pure():
    s = fr._pure(1, True, False, (2.0, 10.0, 2.0), (200.0, 1200.0, 100.0), False)
    L = lines_of(run(s))
    check(L[0] == " Uses CORK EOS" and L[1] == "" and L[2] == " H2O Volumes  J/bar.mol" and L[3] == "",
          "pure worked example lines 1-4")
    temps = ["   200.0", "   300.0", "   400.0", "   500.0", "   600.0", "   700.0", "   800.0",
             "   900.0", "  1000.0", "  1100.0", "  1200.0"]
    check(L[4] == " T deg C" + "".join(temps), "pure worked example line 5")
    check(L[5] == " P kbar", "pure line 6")
    check(len(L) == 11, "pure worked example: 5 data lines")
    for i, pk in enumerate(["   2.000", "   4.000", "   6.000", "   8.000", "  10.000"]):
        check(L[6 + i].startswith(pk) and len(L[6 + i]) == 8 * 12, "pure data line %s" % pk.strip())
    check("   2.000" + fr.format_real(3.0, 8, 3) == "   2.000   3.000", "pure data line begins '   2.000   3.000'")
    s["Separator"] = "\t"
    L = lines_of(run(s))
    check(L[4].startswith(" T deg C\t   200.0\t   300.0") and L[4].count("\t") == 11,
          "pure tab temperature line")
    check(L[6].startswith("   2.000\t") and L[6].count("\t") == 11, "pure tab data line")
    s = fr._pure(4, False, False, (1.0, 1.0, 1.0), (500.0, 500.0, 100.0), False)
    L = lines_of(run(s))
    check(L[2] == "  H2 RTlnf  kJ/mol", "pure H2 title line")
    s = fr._pure(1, True, False, (3.0, 2.0, 1.0), (600.0, 500.0, 100.0), False)
    L = lines_of(run(s))
    check(len(L) == 7 and L[4] == " T deg C   600.0" and len(L[6]) == 16, "TMin > TMax and PMin > PMax: one column, one line")
    s = fr._pure(6, True, False, (1.0, 1.0, 1.0), (200.0, 1250.0, 100.0), False)
    L = lines_of(run(s))
    check(L[4].endswith("  1300.0") and len(L[4]) == 8 * 13, "200..1250: twelve columns, last 1300.0")
    for g in range(1, 7):
        s = fr._pure(g, True, False, (1.0, 1.0, 1.0), (500.0, 500.0, 100.0), False)
        check(lines_of(run(s))[0] == " Uses CORK EOS", "CORK line for gas %d" % g)
    s = fr._pure(2, False, False, (1.0, 1.0, 1.0), (500.0, 500.0, 100.0), True)
    L = lines_of(run(s))
    l, v = fr.pitzer_sterner_ln_phi(2, 1000.0, 773.0)
    check(L[0] == " Uses Pitzer-Sterner EOS" and
          L[6] == "   1.000" + fr.format_real(0.008314 * 773.0 * (math.log(1000.0) + l), 8, 3),
          "PS CO2 pure report uses Pitzer-Sterner")
    calc = fr.Calc()
    s = fr._pure(3, False, False, (1.0, 1.0, 1.0), (500.0, 500.0, 100.0), True)
    L = lines_of(fr.run_calculation(s, calc))
    l, v = fr.cork_ln_phi(3, 1000.0, 773.0)
    check(L[0] == " Uses CORK EOS" and calc.use_ps is False and
          L[6] == "   1.000" + fr.format_real(0.008314 * 773.0 * (math.log(1000.0) + l), 8, 3),
          "PS with CH4: CORK line, CORK values, setting cleared")


def check_mixed():
    s = fr._series(5.0, (200.0, 1000.0, 50.0), 3, -0.0, True, True)
    L = lines_of(run(s))
    head = [" Gas species in the C-O-H system coexisting with diamond/graphite", "", "", "",
            " P =   5.0 kbar", " QFM buffer", " Non ideal Van Laar mixing option set ",
            " Uses Pitzer-Sterner EOS for H2O and CO2", "",
            "  T degC log fO2    XH2O    XCO2    XCH4     XH2     XCO", ""]
    check(L[:11] == head, "mixed worked example header")
    check(len(L) == 11 + 17, "mixed worked example: 17 data lines")
    temps = [200.0 + 50 * i for i in range(17)]
    check(all(L[11 + i].startswith(fr.format_real(t, 8, 1)) for i, t in enumerate(temps)),
          "mixed data lines run 200..1000 by 50")
    for ln_ in L[11:]:
        ok = len(ln_) == 56 or ln_[16:] in (fr.TS_GRAPHITE, fr.TS_DIAMOND)
        check(ok, "mixed data line layout: %r" % ln_)
    check(fr.format_real(200.0, 8, 1) + fr.format_real(-35.0, 8, 2) + fr.format_real(0.975, 8, 3)
          == "   200.0  -35.00   0.975", "mixed example data line beginning")
    check(len(fr.TS_GRAPHITE) == 40 and len(fr.TS_DIAMOND) == 40 and len(fr.RG_DIAMOND) == 39
          and len(fr.RG_GRAPHITE) == 40, "not-stable text lengths")

    def bufline(buf, off):
        s = fr._series(5.0, (800.0, 800.0, 50.0), buf, off, True, False)
        return lines_of(run(s))[5]
    check(bufline(1, 1.0) == " HM  buffer +1.0 log units", "HM +1 buffer line")
    check(bufline(3, -0.5) == " QFM buffer -0.5 log units", "QFM -0.5 buffer line")
    check(bufline(3, -0.0) == " QFM buffer", "QFM -0.0 buffer line")
    check(bufline(3, 0.0) == " QFM buffer", "QFM 0 buffer line")
    check(bufline(4, 2.25) == " MW  buffer +2.3 log units", "offset 2.25 prints +2.3")
    check(bufline(2, 12.5) == " NNO buffer +12.5 log units", "offset 12.5 prints +12.5")
    check(bufline(4, 0.0) == " MW  buffer", "MW buffer line keeps its blank")
    s = fr._series(5.0, (900.0, 800.0, 50.0), 3, 0.0, True, False)
    L = lines_of(run(s))
    check(len(L) == 11 and L[10].startswith("   900.0"), "series TMin > TMax: one data line at TMin")
    check(L[7] == "" and L[8].startswith("  T degC") and L[9] == "", "no PS: series headings on line 9")
    # offset shifts every buffer equally
    for buf in range(1, 7):
        a = lines_of(run(fr._series(2.0, (700.0, 700.0, 50.0), buf, 0.0, False, False)))[-1]
        b = lines_of(run(fr._series(2.0, (700.0, 700.0, 50.0), buf, 1.5, False, False)))[-1]
        lf = fr.buffer_log_fo2(float(buf), 2000.0, 973.0)
        check(a[8:16] == fr.format_real(lf, 8, 2) and b[8:16] == fr.format_real(lf + 1.5, 8, 2),
              "series offset added to buffer %d" % buf)
    # fO2 range
    r = fr._range(5.0, 1000.0, (-6.0, 2.0, 0.5), False, False)
    L = lines_of(run(r))
    check(L[:10] == ["", " Gas species in the O-H system  ", "", "", "", " P =   5.0 kbar",
                     " Non ideal Van Laar mixing option set ", "",
                     "  delQFM  logfO2    XH2O     XH2  logXH2", ""], "O-H range header, headings on line 9")
    check(len(L) == 27 and L[10].startswith("   -6.00") and L[-1].startswith("    2.00"),
          "range: 17 data lines, -6.00 .. 2.00")
    r2 = dict(r)
    r2["BufferOffset"] = 3.0
    check(run(r2) == run(r), "range: offset has no effect")
    qfm = fr.buffer_log_fo2(3.0, 5000.0, 1273.0)
    check(all(L[10 + i][8:16] == fr.format_real(qfm + d, 8, 2)
              for i, d in enumerate(fr.stepped(-6.0, 2.0, 0.5))), "range: log fO2 = QFM + delta")
    r3 = fr._range(5.0, 1000.0, (-200.0, 2000.0, 2200.0), False, False)
    L = lines_of(run(r3))
    check(L[-2].endswith("   0.000") and L[-2][24:32] == "  1.0000", "XH2 = 1 gives 0.000 (%r)" % L[-2])
    check(L[-1].endswith("    -Inf") and L[-1][24:32] == "  0.0000", "XH2 = 0 gives -Inf (%r)" % L[-1])
    L = lines_of(run(fr._range(5.0, 1000.0, (-6.0, 2.0, 0.5), True, True)))
    check(L[7] == " Uses Pitzer-Sterner EOS for H2O and CO2" and L[9].startswith("  delQFM  logfO2    XH2O    XCO2"),
          "C-O-H range with PS header")
    L = lines_of(run(fr._series(2.0, (300.0, 1200.0, 100.0), 2, -1.5, False, True, True)))
    check(L[5] == " NNO buffer -1.5 log units" and L[6] == " Ideal mixing of species option set" and
          L[7] == " Uses Pitzer-Sterner EOS for H2O", "O-H series ideal PS header")


def check_ax():
    L = lines_of(run(fr._ax(1, 2, 5.0, 500.0, True)))
    check(len(L) == 27, "a-x PS: 27 lines")
    check(L[1] == " P = 5.0  T = 500", "a-x line 2")
    check(L[2] == " Van Laar CO2 activities ", "a-x title line")
    check(L[3] == " Uses Pitzer-Sterner EOS for H2O and CO2", "a-x line 4")
    check(L[5] == "  X(CO2)\t  a(CO2)\t  a(H2O)", "a-x line 6")
    check(L[6] == "   0.000\t   0.000\t   1.000", "a-x line 7")
    check(L[7].startswith("   0.050\t"), "a-x line 8 begins 0.050")
    check(L[-1] == "   1.000\t   1.000\t   0.000", "a-x last line")
    check(all(x.count("\t") == 2 for x in L[5:]), "a-x: two tabs per table line")
    check([x[:8] for x in L[7:26]] == [fr.format_real(i / 20.0, 8, 3) for i in range(1, 20)],
          "a-x mole fractions 0.050 .. 0.950")
    L = lines_of(run(fr._ax(1, 2, 5.0, 500.0, False)))
    check(len(L) == 26 and L[3] == "", "a-x CORK: 26 lines")
    L = lines_of(run(fr._ax(3, 4, 10.0, 20.5, True)))
    check(L[1] == " P =10.0  T =  20" and L[3] == " Uses CORK EOS", "a-x CH4-H2 10 kbar 20.5 C")
    L = lines_of(run(fr._ax(2, 1, 2.0, 21.5, False, True)))
    check(L[1].endswith("T =  22"), "21.5 C printed 22")
    check(L[6] == "   0.050\t   0.050\t   0.950", "ideal a-x: line for i = 1")
    check(all(x.split("\t")[0] == x.split("\t")[1] for x in L[5 + 1:]), "ideal a-x: a2 = X2")
    # PS volumes of H2O/CO2 do not affect a CH4-H2 mixture
    a = run(fr._ax(3, 4, 10.0, 500.0, True)).split("\n")[6:]
    b = run(fr._ax(3, 4, 10.0, 500.0, False)).split("\n")[5:]
    check(a == b, "a-x CH4-H2: PS volumes of H2O/CO2 play no part")


# ---------------------------------------------------------------------------
# Values printed close to a rounding boundary in the fixtures
# ---------------------------------------------------------------------------

def fragility_scan():
    rec = []
    orig = fr.format_real

    def spy(v, w, d):
        rec.append((v, d))
        return orig(v, w, d)
    fr.format_real = spy
    found = []
    try:
        for name, settings in fr.FIXTURES:
            del rec[:]
            fr.run_calculation(dict(settings))
            for v, d in rec:
                if v != v or v in (math.inf, -math.inf) or v == 0:
                    continue
                y = abs(v) * 10.0 ** d
                dist = abs(y - math.floor(y) - 0.5)
                if dist < 1e-10 * max(1.0, y):
                    found.append((name, v, d, dist / max(1.0, y)))
    finally:
        fr.format_real = orig
    return found


def main():
    check_cork()
    check_ps()
    check_mixing()
    check_buffers()
    check_oh()
    check_coh()
    check_writer()
    check_pure()
    check_mixed()
    check_ax()
    fixdir = fr.fixture_dir()
    for name, settings in fr.FIXTURES:
        path = os.path.join(fixdir, name)
        if os.path.exists(path):
            with open(path, "rb") as fh:
                data = fh.read()
            check(data.decode("ascii") == fr.run_calculation(dict(settings)),
                  "fixture %s is up to date" % name)
            check(b"\r" not in data, "fixture %s has LF line ends only" % name)
    frag = fragility_scan()
    for name, v, d, rel in frag:
        print("note: %s prints %r with %d decimals, %.1e (relative) from a rounding boundary"
              % (name, v, d, rel))
    print("%d checks, %d failures" % (COUNT[0], len(FAILURES)))
    return 1 if FAILURES else 0


if __name__ == "__main__":
    sys.exit(main())
