#pragma once
// Unit conversions of the run settings: the windows take kbar and °C, the
// calculations bar and kelvin.

namespace gascalc {

inline constexpr double BarPerKbar = 1000.0;
// °C → K. The program adds 273, not 273.15, and reports subtract the same.
inline constexpr double KelvinOffset = 273.0;

}  // namespace gascalc
