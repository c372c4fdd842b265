#pragma once
// The saturation pressure of real H2O, from the saturation-pressure equation
// of IAPWS-IF97 (Wagner et al., 2000, J. Eng. Gas Turbines Power 122:150,
// eq. 30), which agrees with IAPWS-95 to within 0.1 % up to the critical
// point: the yardstick for the saturation curve the equations of state take.

namespace gascalc {

// The critical point of H2O (IAPWS-95).
inline constexpr double H2OCriticalTemperatureK = 647.096;
inline constexpr double H2OCriticalPressureBar = 220.64;

// bar, for 273.15 K ≤ T ≤ the critical temperature; NaN outside.
double IapwsSaturationPressureBar(double temperatureK);

}  // namespace gascalc
