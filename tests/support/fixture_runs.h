#pragma once
// The settings of every report fixture in tests/fixtures, in the windows'
// units (kbar, °C), and the helpers that fill them: shared by the fixture
// tests and the validation suite.

#include <functional>
#include <span>

#include "common/run_settings.h"

namespace testsupport {

struct FixtureCase {
  const char* fixture;
  std::function<void(gascalc::RunSettingsType&)> settings;
};

std::span<const FixtureCase> PureGasFixtures();
std::span<const FixtureCase> MixedGasFixtures();
std::span<const FixtureCase> GasAxFixtures();

void PureGas(gascalc::RunSettingsType& s, int gas, bool volume, bool tab, double pMin, double pMax, double pInc,
             double tMin, double tMax, double tInc);
void MixedSeries(gascalc::RunSettingsType& s, bool graphite, double pressure, double tMin, double tMax, double tInc,
                 int buffer, double offset);
void MixedRange(gascalc::RunSettingsType& s, bool graphite, double pressure, double temperature, double dMin,
                double dMax, double dInc);
void GasAx(gascalc::RunSettingsType& s, int gas1, int gas2, double pressure, double temperature);

}  // namespace testsupport
