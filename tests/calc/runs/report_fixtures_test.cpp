// Whole reports compared byte for byte with fixtures derived independently
// from the published equations (tests/reference/fugax_reference.py).

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "runs/run_settings.h"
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

class ReportFixtureTest : public ::testing::TestWithParam<FixtureCase> {};

TEST_P(ReportFixtureTest, MatchesByteForByte) {
  testsupport::ResetCalculationState();
  GetParam().settings(RunSettings);
  testsupport::ScratchFolder folder;
  EXPECT_EQ(testsupport::RunToText(folder), testsupport::Fixture(GetParam().fixture));
}

std::string FixtureName(const ::testing::TestParamInfo<FixtureCase>& info) {
  std::string name = info.param.fixture;
  name = name.substr(0, name.find('.'));
  return name;
}

INSTANTIATE_TEST_SUITE_P(PureGas, ReportFixtureTest, ::testing::ValuesIn(PureGasFixtures), FixtureName);

}  // namespace
}  // namespace gascalc
