#!/usr/bin/env python3
"""Independent reference implementation of the Fugax calculations and reports.

Everything is computed in Python floats (IEEE 754 binary64), following the
operations, constants and evaluation order of the program's algorithms, so
that its reports can be compared with the ones written here byte for byte.

Floating-point faults never raise: the helpers below return the NaN or
infinity that IEEE arithmetic gives with the invalid-operation,
division-by-zero and overflow exceptions masked.

Operation forms (chosen to match a straightforward C++ transcription):
  * integer powers are written out as products, evaluated left to right:
    theta^2 = theta*theta, theta^3 = theta*theta*theta, T^2 = T*T,
    T^3 = T*T*T, T^4 = T*T*T*T, T^5 = T*T*T*T*T, rho^2 = rho*rho,
    rho^3 = rho*rho*rho, rho^4 = rho*rho*rho*rho, x^2 = x*x, P^2 = P*P,
    D^2 = D*D, b^2 = b*b;
  * fractional powers use the C library pow() through Python's float
    ``**`` operator: x**0.25, x**1.5, x**1.25, P**1.5; square roots use
    math.sqrt.

Running this file regenerates the report fixtures in tests/fixtures/.
"""

import math
import os
import sys

LN10 = 2.302585092994046
NAN = float("nan")
INF = float("inf")


# ---------------------------------------------------------------------------
# IEEE-style arithmetic helpers (no exceptions, NaN/Inf instead)
# ---------------------------------------------------------------------------

def div(a, b):
    """a / b with IEEE semantics for b == 0."""
    try:
        return a / b
    except ZeroDivisionError:
        if a != a or a == 0.0:
            return NAN
        sign = math.copysign(1.0, a) * math.copysign(1.0, b)
        return math.copysign(INF, sign)


def ln(x):
    """Natural logarithm: ln(0) = -inf, ln(x<0) = nan."""
    if x != x:
        return NAN
    if x == 0.0:
        return -INF
    if x < 0.0:
        return NAN
    return math.log(x)


def sqrt(x):
    if x != x:
        return NAN
    if x < 0.0:
        return NAN
    return math.sqrt(x)


def exp(x):
    try:
        return math.exp(x)
    except OverflowError:
        return INF


def pw(x, y):
    """x**y as C pow(): negative base with fractional exponent -> nan."""
    if x != x or y != y:
        return NAN
    if x < 0.0 and y != int(y):
        return NAN
    try:
        r = x ** y
    except OverflowError:
        return INF
    except ZeroDivisionError:
        return INF
    if isinstance(r, complex):
        return NAN
    return r


# ---------------------------------------------------------------------------
# CORK equation of state (compensated Redlich-Kwong with virial correction)
# P in bar on entry, kbar inside; V in kJ/kbar (= J/bar); R = 0.0083143
# ---------------------------------------------------------------------------

R_KJ = 0.0083143


def _cork_mrk_params(species, T):
    """a, b, c, d, e, P0 for H2O (1) and CO2 (2)."""
    if species == 1:
        theta = T - 673.0
        b = 1.465
        if T >= 673.0:
            a = (1113.4 - 0.22291 * theta - 3.8022e-4 * (theta * theta)
                 + 1.7791e-7 * (theta * theta * theta))
        else:
            a = (1113.4 + 0.88517 * theta + 4.53e-3 * (theta * theta)
                 + 1.3183e-5 * (theta * theta * theta))
        c = 0.0019853
        d = -0.08909
        e = 0.080331
        p0 = 2.0
    else:
        b = 3.057
        a = 659.8 + 0.21078 * T - 6.3976e-4 * (T * T)
        c = 0.0054077549 - 1.5904565e-6 * T
        d = -0.17819754 + 2.4531658e-5 * T
        e = 0.0
        p0 = 5.0
    return a, b, c, d, e, p0


def _h2o_agas(T, a):
    theta = T - 673.0
    if T < 673.0:
        return (1113.4 - 5.8487 * theta - 0.02137 * (theta * theta)
                - 6.8133e-5 * (theta * theta * theta))
    return a


def cork_psat_kbar(T):
    """Saturation pressure of H2O in kbar, floored at 0.001 kbar."""
    psat = (-0.013628 + 7.29395e-7 * (T * T) - 2.34622e-9 * (T * T * T)
            + 4.83607e-15 * (T * T * T * T * T))
    if psat < 0.001:
        psat = 0.001
    return psat


def solve_mrk_volume(P, a, b, V, c, d, e, p0, T, RT, trace=None):
    """Newton solution of the Redlich-Kwong cubic at P (kbar), then the
    virial correction above p0. Returns (V, ln phi)."""
    sqrtT = sqrt(T)
    k1 = div(a, sqrtT) - b * (b * P + RT)
    k0 = div(-a * b, sqrtT)
    for _ in range(21):
        F = ((P * V - RT) * V + k1) * V + k0
        dF = (3.0 * P * V - 2.0 * RT) * V + k1
        dV = div(F, dF)
        V = V - dV
        if V < 0.0:
            V = 1.001 * b
        if abs(dV) < V / 500.0:
            break
    Z = div(P * V, RT)
    B = div(b * P, RT)
    h = div(a, b * RT * sqrtT)
    lnphi = Z - 1.0 - ln(Z - B) - h * ln(1.0 + div(B, Z))
    if P > p0:
        x = P - p0
    else:
        x = 0.0
    if trace is not None:
        trace.append(x)
    V = V + c * x + d * sqrt(x) + e * pw(x, 0.25)
    lnphi = lnphi + div(c * (x * x) / 2.0 + (2.0 / 3.0) * d * pw(x, 1.5)
                        + (4.0 / 5.0) * e * pw(x, 1.25), RT)
    return V, lnphi


_CORK_SIMPLE = {
    # species: functions of T giving a, b, c, d
    3: (lambda T: div(1027.0, T) + 226.89, 3.5609,
        lambda T: -0.30896 + 1.8751e-5 * T + div(1504.7, T * T),
        lambda T: 0.01158 - 1.2751e-6 * T - div(98.407, T * T)),
    4: (lambda T: div(15356.7, T) - 78.185, 1.4674,
        lambda T: -0.17075 + 3.5821e-5 * T + div(16088.0, T * T),
        lambda T: 0.00816216 - 2.7736e-6 * T - div(1353.4, T * T)),
    5: (lambda T: 164.09 - div(6579.3, T), 3.2876,
        lambda T: -0.39765 + 6.9674e-5 * T + div(49895.0, T * T),
        lambda T: 0.019186 - 5.2317e-6 * T - div(3861.6, T * T)),
    6: (lambda T: div(30336.0, T) + 35.512, 2.5352,
        lambda T: -0.26974 + 4.0521e-5 * T + div(46616.0, T * T),
        lambda T: 0.012467 - 2.9589e-6 * T - div(3603.9, T * T)),
}


def cork_ln_phi(species, P_bar, T, trace=None):
    """Returns (ln phi, V in J/bar) of a pure gas from the CORK equation.

    trace, when a list, receives one entry per call of the Newton solver
    (the virial excess x), for tests of the branch logic."""
    P = P_bar / 1000.0
    RT = R_KJ * T
    if species in (1, 2):
        a, b, c, d, e, p0 = _cork_mrk_params(species, T)
        below = species == 1 and T < 695.0
        if below:
            agas = _h2o_agas(T, a)
            psat = cork_psat_kbar(T)
        lnphi_g = 0.0
        lnphi_l = 0.0
        if below and psat < P:
            _, lnphi_g = solve_mrk_volume(psat, agas, b, div(RT, psat) + 10.0 * b,
                                          c, d, e, p0, T, RT, trace)
            _, lnphi_l = solve_mrk_volume(psat, a, b, div(b * psat, RT),
                                          c, d, e, p0, T, RT, trace)
        v0 = div(RT, P) + 10.0 * b
        aa = a
        if below:
            if psat < P:
                v0 = b
            else:
                aa = agas
        V, lnphi_p = solve_mrk_volume(P, aa, b, v0, c, d, e, p0, T, RT, trace)
        return lnphi_p - lnphi_l + lnphi_g, V
    if species in _CORK_SIMPLE:
        fa, b, fc, fd = _CORK_SIMPLE[species]
        a = fa(T)
        c = fc(T)
        d = fd(T)
        sqrtT = sqrt(T)
        sqrtP = sqrt(P)
        V = (div(RT, P) + b
             - div(a * R_KJ * sqrtT, (RT + b * P) * (RT + 2.0 * b * P))
             + c * sqrtP + d * P)
        rtlnphi = (b * P + div(a, b * sqrtT) * (ln(RT + b * P) - ln(RT + 2.0 * b * P))
                   + (2.0 / 3.0) * c * pw(P, 1.5) + (1.0 / 2.0) * d * (P * P))
        return div(rtlnphi, RT), V
    # no such species: not a number
    return NAN, NAN


# ---------------------------------------------------------------------------
# Pitzer-Sterner equation of state for H2O and CO2 (pressure explicit in density)
# V in cm3/mol inside, rho = 1/V in mol/cm3, R = 83.143 cm3 bar/(K mol)
# ---------------------------------------------------------------------------

R_CM3 = 83.143


def ps_coefficients(species, T):
    T2 = T * T
    T4 = T * T * T * T
    if species == 1:
        c1 = div(246576.88, T) + 51.359951
        c2 = div(0.58638965, T) - 0.0028646939 + 3.1375577e-5 * T
        c3 = div(-6.278384, T) + 0.014791599 + 3.5779579e-4 * T + 1.5432925e-8 * T2
        c4 = -0.42719875 - 1.6325155e-5 * T
        c5 = div(5665.4978, T) - 16.580167 + 0.076560762 * T
        c6 = 0.10917883
        c7 = div(3.8878656e12, T4) - div(134948780.0, T2) + div(309165.64, T) + 7.5591105
        c8 = div(-65537.898, T) + 188.10675
        c9 = div(-1.4182435e13, T4) + div(181653900.0, T2) - div(197690.68, T) - 23.530318
        c10 = div(92093.375, T) + 122.46777
    else:
        c1 = div(1826134.0, T) + 79.224365
        c2 = 6.656066e-5 + 5.7152798e-6 * T + 3.0222363e-10 * T2
        c3 = 0.0059957845 + 7.1669631e-5 * T + 6.2416103e-9 * T2
        c4 = div(-1.3270279, T) - 0.15210731 + 5.3654244e-4 * T - 7.1115142e-8 * T2
        c5 = div(0.12456776, T) + 4.9045367 + 0.009822056 * T + 5.5962121e-6 * T2
        c6 = 0.75522299
        c7 = div(-3.9344644e11, T4) + div(90918237.0, T2) + div(427767.16, T) - 22.347856
        c8 = div(402.82608, T) + 119.71627
        c9 = div(22995650.0, T2) - div(78971.817, T) - 63.376456
        c10 = div(95029.765, T) + 18.038071
    return (c1, c2, c3, c4, c5, c6, c7, c8, c9, c10)


class PSSet(object):
    __slots__ = ("P", "T", "c")

    def __init__(self, species, P, T):
        self.P = P
        self.T = T
        self.c = ps_coefficients(species, T)


def ps_pressure(cs, V):
    c1, c2, c3, c4, c5, c6, c7, c8, c9, c10 = cs.c
    rho = div(1.0, V)
    rho2 = rho * rho
    rho3 = rho * rho * rho
    rho4 = rho * rho * rho * rho
    D = c2 + c3 * rho + c4 * rho2 + c5 * rho3 + c6 * rho4
    return R_CM3 * cs.T * (rho + c1 * rho2
                           - div(rho2 * (c3 + 2.0 * c4 * rho + 3.0 * c5 * rho2 + 4.0 * c6 * rho3),
                                 D * D)
                           + c7 * rho2 * exp(-c8 * rho)
                           + c9 * rho2 * exp(-c10 * rho))


def ps_residual(cs, V):
    return ps_pressure(cs, V) - cs.P


def ps_ln_fugacity(cs, V):
    c1, c2, c3, c4, c5, c6, c7, c8, c9, c10 = cs.c
    rho = div(1.0, V)
    rho2 = rho * rho
    rho3 = rho * rho * rho
    rho4 = rho * rho * rho * rho
    D = c2 + c3 * rho + c4 * rho2 + c5 * rho3 + c6 * rho4
    Z = div(cs.P, rho * R_CM3 * cs.T)
    A = (c1 * rho + div(1.0, D) - div(1.0, c2)
         - div(c7, c8) * (exp(-c8 * rho) - 1.0)
         - div(c9, c10) * (exp(-c10 * rho) - 1.0))
    return ln(rho) + A + (Z - 1.0) + ln(R_CM3 * cs.T)


def bracket_roots(f, v1, v2, n, maxcount):
    brackets = []
    step = (v2 - v1) / n
    x = v1
    fprev = f(v1)
    for _ in range(n):
        x = x + step
        fcur = f(x)
        if fcur * fprev < 0.0:
            brackets.append((x - step, x))
            if len(brackets) == maxcount:
                break
        fprev = fcur
    return brackets


def bisect_root(f, v1, v2, tol, messages=None):
    f2 = f(v2)
    f1 = f(v1)
    if f1 * f2 >= 0.0 and messages is not None:
        # the program prints "Root must be bracketed" here and carries on
        messages.append("not bracketed")
    if f1 < 0.0:
        r = v1
        dx = v2 - v1
    else:
        r = v2
        dx = v1 - v2
    for _ in range(40):
        dx = dx / 2.0
        m = r + dx
        fm = f(m)
        if fm <= 0.0:
            r = m
        if abs(dx) < tol or fm == 0.0:
            return r
    if messages is not None:
        messages.append("too many bisections")
    return r


def ps_psat_bar(T):
    return 1000.0 * (-0.013627 + 7.29395e-7 * (T * T) - 2.34622e-9 * (T * T * T)
                     + 4.83607e-15 * (T * T * T * T * T))


def pitzer_sterner_ln_phi(species, P, T, info=None):
    """Returns (ln phi, V in J/bar) of pure H2O (1) or CO2 (2).

    When no sign change is found in the search interval the volume and
    ln phi are not a number. info, when a dict, receives the brackets and
    roots found (for tests)."""
    cs = PSSet(species, P, T)
    f = lambda v: ps_residual(cs, v)
    v1 = 5.0
    if species == 1:
        v2 = div(R_CM3 * T, P) + 20.0
    else:
        v2 = div(R_CM3 * T, P) + 60.0
    brackets = bracket_roots(f, v1, v2, 20, 3)
    psat = ps_psat_bar(T)
    roots = []
    if len(brackets) == 1:
        V = bisect_root(f, v1, v2, 0.001)
        roots.append(V)
    elif len(brackets) >= 2:
        for lo, hi in brackets:
            tol = (lo + hi) * 1e-6 * 0.5
            roots.append(bisect_root(f, lo, hi, tol))
        if P < psat:
            V = roots[-1]
        else:
            V = roots[0]
    else:
        V = NAN
    if info is not None:
        info["brackets"] = brackets
        info["roots"] = roots
        info["psat"] = psat
    if V != V:
        return NAN, NAN
    return ps_ln_fugacity(cs, V) - ln(P), V / 10.0


# ---------------------------------------------------------------------------
# Calculation state (species state, interactions, settings)
# ---------------------------------------------------------------------------

SPECIES_NAME = [None, "H2O", "CO2", "CH4", "H2", "CO", "O2"]
BUFFER_NAME = [None, "HM ", "NNO", "QFM", "MW ", "IM ", "IW "]

DEFAULT_W = {(1, 2): 10.5, (1, 3): 15.5, (1, 4): 14.9, (1, 5): 16.8,
             (2, 3): 0.6, (2, 4): 2.2, (2, 5): 1.2,
             (3, 4): 0.8, (3, 5): 0.0, (4, 5): 0.3}


def _mat():
    return [[0.0] * 7 for _ in range(7)]


class Calc(object):
    """Module-level state of the calculation, gathered in one object."""

    def __init__(self):
        self.mole_fraction = [0.0] * 7
        self.size_parameter = [0.0] * 7
        self.rt_ln_gamma = [0.0] * 7
        self.scaled = _mat()
        self.RT = 0.0
        self.interaction = _mat()
        self.diamond_stable = False
        self.use_ps = False
        self.ideal = False

    def reset_interactions(self):
        for (i, j), w in DEFAULT_W.items():
            self.interaction[i][j] = w
        if self.ideal:
            for i in range(1, 6):
                for j in range(1, 6):
                    self.interaction[i][j] = 0.0

    def scale_interactions(self):
        al = self.size_parameter
        for i in range(1, 6):
            for j in range(i + 1, 6):
                self.scaled[i][j] = div((al[i] + al[j]) * self.interaction[i][j],
                                        al[i] * al[j])
                self.scaled[j][i] = self.scaled[i][j]

    def eos_species_1_to_5(self, P, T):
        """CORK for species 1..5 into SizeParameter, then Pitzer-Sterner for
        H2O and CO2 when selected. Returns ln phi[1..5] (index 0 unused)."""
        lnphi = [0.0] * 6
        for s in range(1, 6):
            lnphi[s], self.size_parameter[s] = cork_ln_phi(s, P, T)
        if self.use_ps:
            lnphi[1], self.size_parameter[1] = pitzer_sterner_ln_phi(1, P, T)
            lnphi[2], self.size_parameter[2] = pitzer_sterner_ln_phi(2, P, T)
        return lnphi


def van_laar_activity_term(k, wstar, alpha, X, n):
    """RT ln gamma_k (kJ/mol) of the asymmetric van Laar model with size
    parameters alpha (volume fractions phi_l = X_l alpha_l / sum X alpha)."""
    S = 0.0
    for l in range(1, n + 1):
        S = S + X[l] * alpha[l]
    q = [0.0] * (n + 1)
    for l in range(1, n + 1):
        phi = div(X[l] * alpha[l], S)
        if l == k:
            q[l] = 1.0 - phi
        else:
            q[l] = -phi
    total = 0.0
    for i in range(1, n):
        for j in range(i + 1, n + 1):
            total = total - div(q[i] * q[j] * wstar[i][j] * 2.0 * alpha[k],
                                alpha[i] + alpha[j])
    return total


# ---------------------------------------------------------------------------
# Oxygen buffers: log10 fO2 = A/T + B + C*P/T (P bar, T K)
# ---------------------------------------------------------------------------

_BUFFERS = {1: (-27088.0, 15.728, 0.0185),
            2: (-24576.0, 8.962, 0.0457),
            3: (-29438.0, 43.568, 0.092),
            4: (-32518.0, 12.716, 0.087),
            5: (-28415.0, 7.801, 0.061),
            6: (-27552.0, 6.767, 0.052)}


def buffer_log_fo2(buf, P, T):
    n = int(round(buf))
    A, B, C = _BUFFERS[n]
    v = div(A, T) + B + div(C * P, T)
    if n == 3:
        v = v - 4.42 * ln(T)
    return v


# ---------------------------------------------------------------------------
# Speciation
# ---------------------------------------------------------------------------

def log10_T(T):
    return ln(T) / LN10


def speciate_oh(calc, P, T, log_fo2):
    """One pass of the O-H fluid speciation (H2O-H2 at imposed fO2)."""
    X = calc.mole_fraction
    calc.RT = 0.0083143 * T
    X[2] = 0.0
    X[3] = 0.0
    X[5] = 0.0
    lnfo2 = log_fo2 * LN10
    lnphi = calc.eos_species_1_to_5(P, T)
    calc.scale_interactions()
    for k in range(1, 6):
        calc.rt_ln_gamma[k] = van_laar_activity_term(k, calc.scaled, calc.size_parameter, X, 5)
    L1 = div(calc.rt_ln_gamma[1], calc.RT) + lnphi[1]
    L4 = div(calc.rt_ln_gamma[4], calc.RT) + lnphi[4]
    lnkw = LN10 * (div(12510.0, T) - 0.979 * log10_T(T) + 0.483)
    y = lnkw - L1 + L4 + 0.5 * lnfo2
    xh2 = div(1.0, 1.0 + exp(y))
    if xh2 >= 1.0:
        xh2 = 1.0
    X[4] = xh2
    X[1] = 1.0 - xh2


def graphite_diamond_pressure(T):
    return (1.049 + 0.00372 * T) / 0.000132


def coh_log_k(P, T, diamond):
    """log10 K1 (C + O2 = CO2), K2 (CO + 1/2 O2 = CO2),
    K3 (H2 + 1/2 O2 = H2O), K4 (CH4 + 2 O2 = CO2 + 2 H2O)."""
    lt = log10_T(T)
    if diamond:
        k1 = div(20679.0, T) + 0.2242 + div(0.0206 * P, T)
    else:
        k1 = div(20624.0, T) + 0.0299 + div(0.0275 * P, T)
    k2 = div(14751.0, T) - 4.535
    k3 = div(12510.0, T) - 0.979 * lt + 0.483
    k4 = div(41997.0, T) + 0.719 * lt - 2.404
    return k1, k2, k3, k4


def speciate_coh(calc, P, T, log_fo2):
    """One pass of the C-O-H fluid speciation with graphite or diamond."""
    X = calc.mole_fraction
    calc.RT = 0.0083143 * T
    lnfo2 = log_fo2 * LN10
    lnphi = calc.eos_species_1_to_5(P, T)
    calc.scale_interactions()
    for k in range(1, 6):
        calc.rt_ln_gamma[k] = van_laar_activity_term(k, calc.scaled, calc.size_parameter, X, 5)
    L = [0.0] * 6
    for s in range(1, 6):
        L[s] = div(calc.rt_ln_gamma[s], calc.RT) + lnphi[s]
    calc.diamond_stable = P > graphite_diamond_pressure(T)
    k1, k2, k3, k4 = coh_log_k(P, T, calc.diamond_stable)
    lnk1 = k1 * LN10
    lnk2 = k2 * LN10
    lnk3 = k3 * LN10
    lnk4 = k4 * LN10
    lnP = ln(P)
    xco2 = exp(lnk1 + lnfo2 - lnP - L[2])
    r_co = exp(L[2] - lnk2 - L[5] - 0.5 * lnfo2)
    r_h2 = exp(L[1] - lnk3 - L[4] - 0.5 * lnfo2)
    r_ch4 = exp(2.0 * (lnP + L[1]) + L[2] - lnk4 - L[3] - 2.0 * lnfo2)
    X[2] = xco2
    X[5] = r_co * X[2]
    if X[2] >= 1.0 or X[2] + X[5] >= 1.0:
        X[2] = 1.0
        X[1] = 0.0
        X[3] = 0.0
        X[4] = 0.0
        X[5] = 0.0
        return
    a = r_ch4 * X[2]
    b = 1.0 + r_h2
    c = X[2] + X[5] - 1.0
    sgn = 1.0 if b > 0.0 else -1.0
    Q = -0.5 * (b + sgn * sqrt(b * b - 4.0 * a * c))
    x = div(Q, a)
    if x < 0.0:
        x = div(c, Q)
    X[1] = x
    X[4] = r_h2 * X[1]
    X[3] = X[1] * X[1] * (r_ch4 * X[2])


def speciate_point(calc, with_graphite, series, P, T, log_fo2):
    X = calc.mole_fraction
    if with_graphite:
        start = 0.2
    else:
        start = 0.2 if series else 0.01
    for k in range(1, 6):
        X[k] = start
    for _ in range(5):
        if with_graphite:
            speciate_coh(calc, P, T, log_fo2)
        else:
            speciate_oh(calc, P, T, log_fo2)


# ---------------------------------------------------------------------------
# Report writer
# ---------------------------------------------------------------------------

def format_real(v, w, d):
    """Fixed-point text of v with d decimals, right-aligned in w."""
    if v != v:
        return "Nan".rjust(w)
    if v == INF:
        return "+Inf".rjust(w)
    if v == -INF:
        return "-Inf".rjust(w)
    neg = v < 0.0 or (v == 0.0 and math.copysign(1.0, v) < 0.0)
    a = abs(v)
    s = "%.16e" % a                     # 17 significant digits
    mant, ex = s.split("e")
    digits = mant.replace(".", "")      # d1..d17
    e10 = int(ex)                       # d1 stands at 10**e10
    nk = e10 + d + 1                    # digits kept
    if a == 0.0:
        kept = 0
    elif nk >= 17:
        kept = int(digits) * (10 ** (nk - 17))
    elif nk < 0:
        kept = 0                        # first dropped digit is a leading 0
    else:
        kept = int(digits[:nk]) if nk > 0 else 0
        first = int(digits[nk])
        up = first >= 5
        if first == 4 and nk <= 14:
            further = digits[nk + 1:15]
            if all(ch == "9" for ch in further) and digits[15] in "89":
                up = True
        if up:
            kept += 1
    txt = str(kept)
    if d > 0:
        txt = txt.rjust(d + 1, "0")
        txt = txt[:-d] + "." + txt[-d:]
    if neg:
        txt = "-" + txt
    return txt.rjust(w)


class Writer(object):
    def __init__(self):
        self.parts = []

    def text(self, t, w):
        self.parts.append(t.rjust(w))

    def real(self, v, w, d):
        self.parts.append(format_real(v, w, d))

    def integer(self, n, w):
        self.parts.append(str(int(n)).rjust(w))

    def char(self, c):
        self.parts.append(c)

    def endline(self):
        self.parts.append("\n")

    def value(self):
        return "".join(self.parts)


def stepped(first, last, step):
    """value = first - step; then value += step, emit, until value >= last."""
    value = first - step
    while True:
        value = value + step
        yield value
        if value >= last:
            break


# ---------------------------------------------------------------------------
# Reports. Settings are given in the windows' units (kbar, deg C).
# ---------------------------------------------------------------------------

def pure_gas_report(calc, s, w):
    pmin = s["PMin"] * 1000.0
    pmax = s["PMax"] * 1000.0
    pinc = s["PInc"] * 1000.0
    tmin = s["TMin"] + 273.0
    tmax = s["TMax"] + 273.0
    tinc = s["TInc"]
    gas = s["GasIndex"]
    sep = s.get("Separator", "")
    use_ps = False
    if calc.use_ps:
        if gas in (1, 2):
            eosline = " Uses Pitzer-Sterner EOS"
            use_ps = True
        else:
            eosline = " Uses CORK EOS"
            calc.use_ps = False
    else:
        eosline = " Uses CORK EOS"
    title = " Volumes  J/bar.mol" if s["OutputVolume"] else " RTlnf  kJ/mol"
    w.text(eosline, 0)
    w.endline()
    w.endline()
    w.text(SPECIES_NAME[gas], 4)
    w.text(title, 0)
    w.endline()
    w.endline()
    w.text("T deg C", 8)
    for T in stepped(tmin, tmax, tinc):
        w.text(sep, 0)
        w.real(T - 273.0, 8, 1)
    w.endline()
    w.text(" P kbar", 0)
    w.endline()
    for P in stepped(pmin, pmax, pinc):
        w.real(P / 1000.0, 8, 3)
        for T in stepped(tmin, tmax, tinc):
            if use_ps:
                lnphi, V = pitzer_sterner_ln_phi(gas, P, T)
            else:
                lnphi, V = cork_ln_phi(gas, P, T)
            if s["OutputVolume"]:
                val = V
            else:
                val = 0.008314 * T * (ln(P) + lnphi)
            w.text(sep, 0)
            w.real(val, 8, 3)
        w.endline()


TS_DIAMOND = "   *****    diamond not stable     *****"
TS_GRAPHITE = "   *****    graphite not stable    *****"
RG_DIAMOND = "   *****    diamond not stable    *****"
RG_GRAPHITE = "   *****    graphite not stable    *****"


def mixed_gas_report(calc, s, w):
    P = s["Pressure"] * 1000.0
    graphite = s["WithGraphite"]
    series = s["TemperatureSeries"]
    if graphite:
        title = " Gas species in the C-O-H system coexisting with diamond/graphite"
        heads = ["XH2O", "XCO2", "XCH4", "XH2", "XCO"]
        eosline = " Uses Pitzer-Sterner EOS for H2O and CO2"
    else:
        title = " Gas species in the O-H system  "
        heads = ["XH2O", "XH2", "logXH2"]
        eosline = " Uses Pitzer-Sterner EOS for H2O"
    mixline = (" Ideal mixing of species option set" if calc.ideal
               else " Non ideal Van Laar mixing option set ")
    X = calc.mole_fraction
    if series:
        tmin = s["TMin"] + 273.0
        tmax = s["TMax"] + 273.0
        tinc = s["TInc"]
        buf = s["BufferIndex"]
        off = s["BufferOffset"]
        w.text(title, 0)
        w.endline()
        w.endline()
        w.endline()
        w.endline()
        w.text(" P = ", 0)
        w.real(P / 1000.0, 5, 1)
        w.text(" kbar", 0)
        w.endline()
        w.char(" ")
        w.text(BUFFER_NAME[int(round(buf))], 0)
        w.text(" buffer", 0)
        if off < 0.0:
            w.char(" ")
            w.real(off, 3, 1)
            w.text(" log units", 0)
        elif off > 0.0:
            w.text(" +", 0)
            w.real(off, 3, 1)
            w.text(" log units", 0)
        w.endline()
        w.text(mixline, 0)
        w.endline()
        if calc.use_ps:
            w.text(eosline, 0)
            w.endline()
        w.endline()
        w.text("T degC", 8)
        w.text("log fO2", 8)
        for h in heads:
            w.text(h, 8)
        w.endline()
        w.endline()
        for T in stepped(tmin, tmax, tinc):
            lf = buffer_log_fo2(buf, P, T) + off
            speciate_point(calc, graphite, True, P, T, lf)
            w.real(T - 273.0, 8, 1)
            w.real(lf, 8, 2)
            if graphite:
                if X[2] < 1.0:
                    for k in range(1, 6):
                        w.real(X[k], 8, 3)
                else:
                    w.text(TS_DIAMOND if calc.diamond_stable else TS_GRAPHITE, 0)
            else:
                w.real(X[1], 8, 3)
                w.real(X[4], 8, 3)
                w.real(div(ln(X[4]), 2.3026), 8, 3)
            w.endline()
    else:
        T = s["Temperature"] + 273.0
        w.endline()
        w.text(title, 0)
        w.endline()
        w.endline()
        w.endline()
        w.endline()
        w.text(" P = ", 0)
        w.real(P / 1000.0, 5, 1)
        w.text(" kbar", 0)
        w.endline()
        w.text(mixline, 0)
        w.endline()
        if calc.use_ps:
            w.text(eosline, 0)
            w.endline()
        w.endline()
        w.text("delQFM", 8)
        w.text("logfO2", 8)
        for h in heads:
            w.text(h, 8)
        w.endline()
        w.endline()
        for delta in stepped(s["DeltaMin"], s["DeltaMax"], s["DeltaInc"]):
            lf = buffer_log_fo2(3.0, P, T) + delta
            speciate_point(calc, graphite, False, P, T, lf)
            w.real(delta, 8, 2)
            w.real(lf, 8, 2)
            if graphite:
                if X[2] < 1.0:
                    for k in range(1, 6):
                        w.real(X[k], 8, 4)
                else:
                    w.text(RG_DIAMOND if calc.diamond_stable else RG_GRAPHITE, 0)
            else:
                w.real(X[1], 8, 4)
                w.real(X[4], 8, 4)
                w.real(div(ln(X[4]), 2.3026), 8, 3)
            w.endline()


def ax_report(calc, s, w):
    P = s["Pressure"] * 1000.0
    T = s["Temperature"] + 273.0
    g1 = s["Gas1"]
    g2 = s["Gas2"]
    calc.RT = 0.0083143 * T
    calc.eos_species_1_to_5(P, T)
    calc.scale_interactions()
    w.endline()
    w.text(" P =", 0)
    w.real(P / 1000.0, 4, 1)
    w.text("  T =", 0)
    w.integer(round(T - 273.0), 4)        # Python round: halves to even
    w.endline()
    w.text(" Van Laar " + SPECIES_NAME[g2] + " activities ", 0)
    w.endline()
    if calc.use_ps:
        if g1 in (1, 2) or g2 in (1, 2):
            w.text(" Uses Pitzer-Sterner EOS for H2O and CO2", 0)
        else:
            w.text(" Uses CORK EOS", 0)
        w.endline()
    w.endline()
    w.text("X(", 4)
    w.text(SPECIES_NAME[g2], 0)
    w.char(")")
    w.char("\t")
    w.text("a(", 4)
    w.text(SPECIES_NAME[g2], 0)
    w.char(")")
    w.char("\t")
    w.text("a(", 4)
    w.text(SPECIES_NAME[g1], 0)
    w.char(")")
    w.endline()
    X = calc.mole_fraction
    for k in range(1, 6):
        X[k] = 0.0
    w.text("0.000", 8)
    w.char("\t")
    w.text("0.000", 8)
    w.char("\t")
    w.text("1.000", 8)
    w.endline()
    for i in range(1, 20):
        x2 = i / 20.0
        X[g2] = x2
        X[g1] = 1.0 - x2
        if g1 == g2:
            # one substance: an ideal "mixture" of a gas with itself
            a2 = x2
            a1 = 1.0 - x2
        else:
            calc.rt_ln_gamma[g1] = van_laar_activity_term(g1, calc.scaled, calc.size_parameter, X, 5)
            a1 = exp(div(calc.rt_ln_gamma[g1], calc.RT)) * X[g1]
            calc.rt_ln_gamma[g2] = van_laar_activity_term(g2, calc.scaled, calc.size_parameter, X, 5)
            a2 = exp(div(calc.rt_ln_gamma[g2], calc.RT)) * X[g2]
        w.real(x2, 8, 3)
        w.char("\t")
        w.real(a2, 8, 3)
        w.char("\t")
        w.real(a1, 8, 3)
        w.endline()
    w.text("1.000", 8)
    w.char("\t")
    w.text("1.000", 8)
    w.char("\t")
    w.text("0.000", 8)
    w.endline()


def run_calculation(settings, calc=None):
    """One run from fresh settings; returns the report text."""
    if calc is None:
        calc = Calc()
    calc.use_ps = settings.get("UsePitzerSterner", False)
    calc.ideal = settings.get("IdealMixing", False)
    calc.reset_interactions()
    w = Writer()
    kind = settings["RunKind"]
    if kind == 1:
        pure_gas_report(calc, settings, w)
    elif kind == 2:
        mixed_gas_report(calc, settings, w)
    elif kind == 3:
        ax_report(calc, settings, w)
    return w.value()


# ---------------------------------------------------------------------------
# Fixtures
# ---------------------------------------------------------------------------

def _pure(gas, vol, tab, p, t, ps):
    return dict(RunKind=1, GasIndex=gas, OutputVolume=vol, Separator="\t" if tab else "",
                PMin=p[0], PMax=p[1], PInc=p[2], TMin=t[0], TMax=t[1], TInc=t[2],
                UsePitzerSterner=ps)


def _series(p, t, buf, off, graphite, ps, ideal=False):
    return dict(RunKind=2, TemperatureSeries=True, Pressure=p, TMin=t[0], TMax=t[1], TInc=t[2],
                BufferIndex=float(buf), BufferOffset=off, WithGraphite=graphite,
                UsePitzerSterner=ps, IdealMixing=ideal)


def _range(p, temp, d, graphite, ps, ideal=False):
    return dict(RunKind=2, TemperatureSeries=False, Pressure=p, Temperature=temp,
                DeltaMin=d[0], DeltaMax=d[1], DeltaInc=d[2], BufferIndex=3.0, BufferOffset=0.0,
                WithGraphite=graphite, UsePitzerSterner=ps, IdealMixing=ideal)


def _ax(g1, g2, p, t, ps, ideal=False):
    return dict(RunKind=3, Gas1=g1, Gas2=g2, Pressure=p, Temperature=t,
                UsePitzerSterner=ps, IdealMixing=ideal)


GRID_P = (2.0, 10.0, 2.0)
GRID_T = (200.0, 1200.0, 100.0)

FIXTURES = [
    ("pure_h2o_cork_volume.txt", _pure(1, True, False, GRID_P, GRID_T, False)),
    ("pure_h2o_ps_volume.txt", _pure(1, True, False, GRID_P, GRID_T, True)),
    ("pure_co2_ps_fugacity_tab.txt", _pure(2, False, True, GRID_P, GRID_T, True)),
    ("pure_ch4_ps_fugacity.txt", _pure(3, False, False, GRID_P, GRID_T, True)),
    ("pure_h2o_cork_fugacity_lowp.txt", _pure(1, False, False, (0.1, 1.0, 0.1), (25.0, 450.0, 25.0), False)),
    ("pure_h2o_ps_volume_lowp.txt", _pure(1, True, False, (0.05, 0.3, 0.05), (250.0, 400.0, 10.0), True)),
    ("pure_o2_cork_volume_tab.txt", _pure(6, True, True, (1.0, 20.0, 4.5), (300.0, 1250.0, 100.0), False)),
    ("mixed_coh_series_defaults_ps.txt", _series(5.0, (200.0, 1000.0, 50.0), 3, -0.0, True, True)),
    ("mixed_coh_series_defaults_cork.txt", _series(5.0, (200.0, 1000.0, 50.0), 3, -0.0, True, False)),
    ("mixed_oh_series_nno_ideal_ps.txt", _series(2.0, (300.0, 1200.0, 100.0), 2, -1.5, False, True, True)),
    ("mixed_oh_range_cork.txt", _range(5.0, 1000.0, (-6.0, 2.0, 0.5), False, False)),
    ("mixed_coh_range_ps.txt", _range(5.0, 1000.0, (-6.0, 2.0, 0.5), True, True)),
    ("mixed_coh_series_diamond_hm.txt", _series(50.0, (400.0, 1400.0, 100.0), 1, 1.0, True, False)),
    ("mixed_coh_range_diamond.txt", _range(50.0, 900.0, (-4.0, 6.0, 1.0), True, False)),
    ("mixed_coh_series_mw_offset.txt", _series(1.0, (600.0, 1000.0, 100.0), 4, 2.25, True, False, True)),
    ("ax_h2o_co2_ps.txt", _ax(1, 2, 5.0, 500.0, True)),
    ("ax_h2o_co2_cork.txt", _ax(1, 2, 5.0, 500.0, False)),
    ("ax_ch4_h2_ps.txt", _ax(3, 4, 10.0, 20.5, True)),
    ("ax_co2_h2o_ideal_cork.txt", _ax(2, 1, 2.0, 21.5, False, True)),
    ("ax_co_co_cork.txt", _ax(5, 5, 5.0, 500.0, False)),
]


def fixture_dir():
    here = os.path.dirname(os.path.abspath(__file__))
    return os.path.normpath(os.path.join(here, "..", "fixtures"))


def main(argv):
    out = fixture_dir()
    if not os.path.isdir(out):
        os.makedirs(out)
    for name, settings in FIXTURES:
        text = run_calculation(dict(settings))
        with open(os.path.join(out, name), "w", newline="\n", encoding="ascii") as fh:
            fh.write(text)
        print("%-40s %3d lines" % (name, text.count("\n")))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
