// Whole reports compared byte for byte with fixtures derived independently
// from the published equations (tests/reference/fugax_reference.py).

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "common/run_settings.h"
#include "support/locale_guard.h"
#include "support/run_support.h"

namespace gascalc {
namespace {

struct FixtureCase {
  const char* fixture;
  std::function<void(RunSettingsType&)> settings;  // in the windows' units
};

void PureGas(RunSettingsType& s, int gas, bool volume, bool tab, double pMin, double pMax, double pInc, double tMin,
             double tMax, double tInc) {
  s.RunKind = RunKinds::PureGas;
  s.GasIndex = gas;
  s.OutputVolume = volume;
  s.Separator = tab ? "\t" : "";
  s.PMin = pMin, s.PMax = pMax, s.PInc = pInc;
  s.TMin = tMin, s.TMax = tMax, s.TInc = tInc;
}

const FixtureCase PureGasFixtures[] = {
    {"pure_h2o_cork_volume.txt", [](RunSettingsType& s) { PureGas(s, 1, true, false, 2, 10, 2, 200, 1200, 100); }},
    {"pure_h2o_ps_volume.txt",
     [](RunSettingsType& s) {
       s.UsePitzerSterner = true;
       PureGas(s, 1, true, false, 2, 10, 2, 200, 1200, 100);
     }},
    {"pure_co2_ps_fugacity_tab.txt",
     [](RunSettingsType& s) {
       s.UsePitzerSterner = true;
       PureGas(s, 2, false, true, 2, 10, 2, 200, 1200, 100);
     }},
    {"pure_ch4_ps_fugacity.txt",
     [](RunSettingsType& s) {
       s.UsePitzerSterner = true;
       PureGas(s, 3, false, false, 2, 10, 2, 200, 1200, 100);
     }},
    {"pure_h2o_cork_fugacity_lowp.txt",
     [](RunSettingsType& s) { PureGas(s, 1, false, false, 0.1, 1.0, 0.1, 25, 450, 25); }},
    {"pure_h2o_ps_volume_lowp.txt",
     [](RunSettingsType& s) {
       s.UsePitzerSterner = true;
       PureGas(s, 1, true, false, 0.05, 0.3, 0.05, 250, 400, 10);
     }},
    {"pure_o2_cork_volume_tab.txt", [](RunSettingsType& s) { PureGas(s, 6, true, true, 1, 20, 4.5, 300, 1250, 100); }},
};

void MixedSeries(RunSettingsType& s, bool graphite, double pressure, double tMin, double tMax, double tInc,
                 int buffer, double offset) {
  s.RunKind = RunKinds::MixedGas;
  s.TemperatureSeries = true;
  s.WithGraphite = graphite;
  s.Pressure = pressure;
  s.TMin = tMin, s.TMax = tMax, s.TInc = tInc;
  s.BufferIndex = buffer;
  s.BufferOffset = offset;
}

void MixedRange(RunSettingsType& s, bool graphite, double pressure, double temperature, double dMin, double dMax,
                double dInc) {
  s.RunKind = RunKinds::MixedGas;
  s.TemperatureSeries = false;
  s.WithGraphite = graphite;
  s.Pressure = pressure;
  s.Temperature = temperature;
  s.DeltaMin = dMin, s.DeltaMax = dMax, s.DeltaInc = dInc;
}

const FixtureCase MixedGasFixtures[] = {
    {"mixed_coh_series_defaults_ps.txt",
     [](RunSettingsType& s) {
       s.UsePitzerSterner = true;
       MixedSeries(s, true, 5.0, 200, 1000, 50, 3, -0.0);
     }},
    {"mixed_coh_series_defaults_cork.txt", [](RunSettingsType& s) { MixedSeries(s, true, 5.0, 200, 1000, 50, 3, -0.0); }},
    {"mixed_oh_series_nno_ideal_ps.txt",
     [](RunSettingsType& s) {
       s.UsePitzerSterner = true;
       s.IdealMixing = true;
       MixedSeries(s, false, 2.0, 300, 1200, 100, 2, -1.5);
     }},
    {"mixed_oh_range_cork.txt", [](RunSettingsType& s) { MixedRange(s, false, 5.0, 1000, -6.0, 2.0, 0.5); }},
    {"mixed_coh_range_ps.txt",
     [](RunSettingsType& s) {
       s.UsePitzerSterner = true;
       MixedRange(s, true, 5.0, 1000, -6.0, 2.0, 0.5);
     }},
    {"mixed_coh_series_diamond_hm.txt", [](RunSettingsType& s) { MixedSeries(s, true, 50.0, 400, 1400, 100, 1, 1.0); }},
    {"mixed_coh_range_diamond.txt", [](RunSettingsType& s) { MixedRange(s, true, 50.0, 900, -4.0, 6.0, 1.0); }},
    {"mixed_coh_series_mw_offset.txt",
     [](RunSettingsType& s) {
       s.IdealMixing = true;
       MixedSeries(s, true, 1.0, 600, 1000, 100, 4, 2.25);
     }},
};

void GasAx(RunSettingsType& s, int gas1, int gas2, double pressure, double temperature) {
  s.RunKind = RunKinds::GasAx;
  s.Gas1 = gas1, s.Gas2 = gas2;
  s.Pressure = pressure;
  s.Temperature = temperature;
}

const FixtureCase GasAxFixtures[] = {
    {"ax_h2o_co2_ps.txt",
     [](RunSettingsType& s) {
       s.UsePitzerSterner = true;
       GasAx(s, 1, 2, 5.0, 500);
     }},
    {"ax_h2o_co2_cork.txt", [](RunSettingsType& s) { GasAx(s, 1, 2, 5.0, 500); }},
    {"ax_ch4_h2_ps.txt",
     [](RunSettingsType& s) {
       s.UsePitzerSterner = true;
       GasAx(s, 3, 4, 10.0, 20.5);
     }},
    {"ax_co2_h2o_ideal_cork.txt",
     [](RunSettingsType& s) {
       s.IdealMixing = true;
       GasAx(s, 2, 1, 2.0, 21.5);
     }},
    {"ax_co_co_cork.txt", [](RunSettingsType& s) { GasAx(s, 5, 5, 5.0, 500); }},
};

class ReportFixtureTest : public ::testing::TestWithParam<FixtureCase> {};

TEST_P(ReportFixtureTest, MatchesByteForByte) {
  testsupport::ResetCalculationState();
  GetParam().settings(RunSettings);
  testsupport::ScratchFolder folder;
  EXPECT_EQ(testsupport::RunToText(folder), testsupport::Fixture(GetParam().fixture));
}

// The reports print "." as decimal mark whatever the user's locale.
TEST(ReportFixtures, AreTheSameInALocaleWithADecimalComma) {
  FUGAX_WITH_DECIMAL_COMMA_LOCALE(german);
  for (const auto* table : {&PureGasFixtures[0], &MixedGasFixtures[0], &GasAxFixtures[0]}) {
    SCOPED_TRACE(table->fixture);
    testsupport::ResetCalculationState();
    table->settings(RunSettings);
    testsupport::ScratchFolder folder;
    EXPECT_EQ(testsupport::RunToText(folder), testsupport::Fixture(table->fixture));
  }
}

std::string FixtureName(const ::testing::TestParamInfo<FixtureCase>& info) {
  std::string name = info.param.fixture;
  name = name.substr(0, name.find('.'));
  return name;
}

INSTANTIATE_TEST_SUITE_P(PureGas, ReportFixtureTest, ::testing::ValuesIn(PureGasFixtures), FixtureName);
INSTANTIATE_TEST_SUITE_P(MixedGas, ReportFixtureTest, ::testing::ValuesIn(MixedGasFixtures), FixtureName);
INSTANTIATE_TEST_SUITE_P(GasAx, ReportFixtureTest, ::testing::ValuesIn(GasAxFixtures), FixtureName);

// State that one run leaves for the next: the ideal-mixing switch acts at the
// start of every run, and a pure-gas run for a gas other than H2O or CO2
// clears the Pitzer–Sterner selection for later runs.
TEST(RunsInSequence, IdealMixingIsReappliedAtEveryRun) {
  testsupport::ResetCalculationState();
  testsupport::ScratchFolder folder;
  GasAx(RunSettings, 2, 1, 2.0, 21.5);
  RunSettings.IdealMixing = true;
  EXPECT_EQ(testsupport::RunToText(folder), testsupport::Fixture("ax_co2_h2o_ideal_cork.txt"));
  GasAx(RunSettings, 1, 2, 5.0, 500);
  RunSettings.IdealMixing = false;
  EXPECT_EQ(testsupport::RunToText(folder), testsupport::Fixture("ax_h2o_co2_cork.txt"));
}

TEST(RunsInSequence, MethanePureGasRunClearsPitzerSternerForTheNextMixedRun) {
  testsupport::ResetCalculationState();
  testsupport::ScratchFolder folder;
  RunSettings.UsePitzerSterner = true;
  PureGas(RunSettings, 3, false, false, 2, 10, 2, 200, 1200, 100);
  EXPECT_EQ(testsupport::RunToText(folder), testsupport::Fixture("pure_ch4_ps_fugacity.txt"));
  MixedSeries(RunSettings, true, 5.0, 200, 1000, 50, 3, -0.0);
  EXPECT_EQ(testsupport::RunToText(folder), testsupport::Fixture("mixed_coh_series_defaults_cork.txt"));
}

}  // namespace
}  // namespace gascalc
