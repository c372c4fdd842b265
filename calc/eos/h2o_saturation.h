#pragma once
// Saturation pressure of H2O as the two equations of state take it: a
// polynomial in T (K), Psat = k0 + 7.29395e-7·T² − 2.34622e-9·T³ +
// 4.83607e-15·T⁵ kbar. CORK uses it to tell H2O vapour from liquid below
// 695 K; Pitzer–Sterner uses it to choose between a vapour and a liquid root.
//
// The two differ in the sixth decimal of the constant k0 (−0.013628 kbar for
// CORK, −0.013627 kbar for Pitzer–Sterner), which moves Psat by 1 bar: each
// equation was set up with its own value, and the reports of each depend on
// it to the last digit, so each keeps it. CORK also holds Psat at 0.001 kbar
// or more; Pitzer–Sterner takes the polynomial as it is.

namespace gascalc {

// kbar, never below 0.001 kbar.
double CorkH2OSaturationKbar(double temperatureK);

// bar, as the polynomial gives it (negative below about 250 K).
double PitzerSternerH2OSaturationBar(double temperatureK);

}  // namespace gascalc
