// The yardsticks of the model checks: the IAPWS-IF97 saturation curve, the
// reference tables compiled in from their CSV files, and the buffers after
// Frost (1991).

#include "checks/reference_states.h"

#include <gtest/gtest.h>

#include <cmath>

#include "checks/iapws_saturation.h"
#include "common/species.h"
#include "mixing/buffers.h"

namespace gascalc {
namespace {

// IAPWS-IF97 (Wagner et al., 2000), Table 35: the verification values of the
// saturation-pressure equation, to their nine digits.
struct SaturationRow {
  double temperatureK, pressureMPa;
};
constexpr SaturationRow IF97Verification[] = {{300, 0.353658941e-2}, {500, 0.263889776e1}, {600, 0.123443146e2}};

TEST(IapwsSaturation, GivesTheVerificationValuesOfIF97) {
  for (const SaturationRow& row : IF97Verification) {
    SCOPED_TRACE(row.temperatureK);
    EXPECT_NEAR(IapwsSaturationPressureBar(row.temperatureK), 10.0 * row.pressureMPa, 1e-8 * 10.0 * row.pressureMPa);
  }
  // The critical point closes the curve (IAPWS-95: 647.096 K, 22.064 MPa).
  EXPECT_NEAR(IapwsSaturationPressureBar(H2OCriticalTemperatureK), H2OCriticalPressureBar, 1e-4);
  EXPECT_TRUE(std::isnan(IapwsSaturationPressureBar(650.0)));
  EXPECT_TRUE(std::isnan(IapwsSaturationPressureBar(273.0)));
}

TEST(ReferenceTables, HoldTheGridOfTheirCsvFiles) {
  for (const int species : {Species::H2O, Species::CO2, Species::CH4, Species::H2}) {
    SCOPED_TRACE(SpeciesNames[species]);
    const ReferenceTable* table = ReferenceTableOf(species);
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->temperaturesK.size(), 17u);  // 200 … 1000 °C by 50, K = °C + 273
    EXPECT_EQ(table->temperaturesK.front(), 473.0);
    EXPECT_EQ(table->temperaturesK.back(), 1273.0);
    // 0.1 … 10 kbar; CO2 to 8 kbar, the limit of Span & Wagner's equation.
    const double top = species == Species::CO2 ? 8000 : 10000;
    EXPECT_EQ(table->pressuresBar, (std::vector<double>{100, 200, 500, 1000, 2000, 3000, 5000, 7000, top}));
    for (const ReferenceState& state : table->states) EXPECT_GT(state.volumeJPerBar, 0.0);
  }
  EXPECT_EQ(ReferenceTableOf(Species::CO), nullptr);
  EXPECT_EQ(ReferenceTableOf(Species::O2), nullptr);
  // First data line of H2O_IAPWS95.csv: 473 K, 100 bar, liquid water.
  const ReferenceState& liquid = ReferenceTableOf(Species::H2O)->At(0, 0);
  EXPECT_EQ(liquid.volumeJPerBar, 2.068088);
  EXPECT_EQ(liquid.lnPhi, -1.905613);
  EXPECT_TRUE(liquid.inValidity);
  // Setzmann & Wagner's CH4 equation holds to 625 K only: 673 K is extrapolated.
  EXPECT_TRUE(ReferenceTableOf(Species::CH4)->At(2, 0).inValidity);
  EXPECT_FALSE(ReferenceTableOf(Species::CH4)->At(4, 0).inValidity);
}

TEST(FrostBuffers, UseTheSegmentOfTheirCalibrationThatHoldsTheTemperature) {
  // QFM above 573 °C (beta quartz): log fO2 = -25096.3/T + 8.735 + 0.110 (P - 1)/T.
  EXPECT_DOUBLE_EQ(FrostLogFO2(Buffers::QFM, 1.0, 873.0), -25096.3 / 873.0 + 8.735);
  EXPECT_DOUBLE_EQ(FrostLogFO2(Buffers::QFM, 5001.0, 873.0), -25096.3 / 873.0 + 8.735 + 0.110 * 5000.0 / 873.0);
  // Below 573 °C, alpha quartz.
  EXPECT_DOUBLE_EQ(FrostLogFO2(Buffers::QFM, 1.0, 773.0), -26455.3 / 773.0 + 10.344);
  EXPECT_TRUE(std::isnan(FrostLogFO2(Buffers::QFM, 1.0, 573.0)));  // 300 °C, below its calibration
  EXPECT_EQ(FrostCalibration(Buffers::HM).minC, 300.0);
  EXPECT_EQ(FrostCalibration(Buffers::HM).maxC, 1100.0);
  EXPECT_EQ(FrostCalibration(Buffers::IM).maxC, 565.0);
}

}  // namespace
}  // namespace gascalc
