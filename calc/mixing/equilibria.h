#pragma once
// Equilibrium constants (log10 K, P in bar, T in K) of the fluid reactions
// with carbon and oxygen, and the graphite–diamond boundary.

namespace gascalc {

// H2 + ½O2 = H2O.
double LogKWater(double temperatureK);
// C + O2 = CO2, with graphite or with diamond.
double LogKCarbonDioxideGraphite(double pressureBar, double temperatureK);
double LogKCarbonDioxideDiamond(double pressureBar, double temperatureK);
// CO + ½O2 = CO2.
double LogKCarbonMonoxide(double temperatureK);
// CH4 + 2O2 = CO2 + 2H2O.
double LogKMethane(double temperatureK);

// Pressure of the graphite–diamond boundary, bar.
double GraphiteDiamondPressureBar(double temperatureK);

}  // namespace gascalc
