// Run driver: refused runs, input/output errors, interaction parameters.

#include "run/run_calculation.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cmath>
#include <filesystem>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "common/run_settings.h"
#include "files/io_error.h"
#include "mixing/interaction_parameters.h"
#include "report/name_tables.h"
#include "report/report_reader.h"
#include "report/report_writer.h"
#include "run/run_calculation.h"
#include "support/run_support.h"

namespace gascalc {
namespace {

using testsupport::ReadWholeFile;
using testsupport::ScratchFolder;
using testsupport::WriteWholeFile;

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double Inf = std::numeric_limits<double>::infinity();

void DefaultPureRun(const std::filesystem::path& report) {
  testsupport::ResetCalculationState();
  RunSettingsType& s = RunSettings;
  s.RunKind = RunKinds::PureGas;
  s.ReportFileName = report.string();
  s.GasIndex = 1;
  s.OutputVolume = true;
  s.PMin = 2.0, s.PMax = 10.0, s.PInc = 2.0;
  s.TMin = 200, s.TMax = 1200, s.TInc = 100;
}

// The mixed gases window's defaults: a C–O–H temperature series at QFM.
void DefaultMixedRun(const std::filesystem::path& report) {
  testsupport::ResetCalculationState();
  RunSettingsType& s = RunSettings;
  s.RunKind = RunKinds::MixedGas;
  s.ReportFileName = report.string();
  s.Pressure = 5.0;
  s.TemperatureSeries = true;
  s.WithGraphite = true;
  s.BufferIndex = 3;
  s.TMin = 200, s.TMax = 1000, s.TInc = 50;
  s.Temperature = 1000;
  s.DeltaMin = -6.0, s.DeltaMax = 2.0, s.DeltaInc = 0.5;
}

void DefaultAxRun(const std::filesystem::path& report) {
  testsupport::ResetCalculationState();
  RunSettingsType& s = RunSettings;
  s.RunKind = RunKinds::GasAx;
  s.ReportFileName = report.string();
  s.Gas1 = 1, s.Gas2 = 2;
  s.Pressure = 5.0;
  s.Temperature = 500;
}

// Equal, or both not a number.
bool SameValue(double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); }

// A run refused before any file is touched: the settings it starts from,
// what the row changes in them, and part of the message, which names the
// series or field and its values.
struct RefusedCase {
  const char* label;
  void (*start)(const std::filesystem::path&);
  std::function<void(RunSettingsType&)> change;
  const char* messagePart;
};

const RefusedCase RefusedPureRuns[] = {
    {"pressure step zero", DefaultPureRun, [](RunSettingsType& s) { s.PInc = 0; },
     "the pressure series (P min 2, P max 10, P inc 0, kbar) never reaches its last value"},
    {"temperature step pointing away", DefaultPureRun, [](RunSettingsType& s) { s.TInc = -100; },
     "the temperature series (T min 200, T max 1200, T inc -100, deg C) never reaches its last value"},
    {"step too small to move the value", DefaultPureRun, [](RunSettingsType& s) { s.PInc = 1e-17; },
     "the pressure series (P min 2, P max 10, P inc 1e-17, kbar) never reaches"},
    {"NaN last value", DefaultPureRun, [](RunSettingsType& s) { s.TMax = NaN; },
     "the temperature series (T min 200, T max nan, T inc 100, deg C) holds a value that is not a finite number"},
    {"infinite first value", DefaultPureRun, [](RunSettingsType& s) { s.PMin = Inf; }, "P min inf"},
    {"pressure overflowing on conversion to bar", DefaultPureRun, [](RunSettingsType& s) { s.PMax = 1e306; },
     "P max 1e+306"},
    {"one series alone too long", DefaultPureRun, [](RunSettingsType& s) { s.PInc = 1e-7; },
     "has more than 10000000 points"},
    {"grid too large", DefaultPureRun,
     [](RunSettingsType& s) { s.PMax = 20000, s.PInc = 1, s.TMax = 1200, s.TInc = 1; },
     "the report would hold 20018999 values (19999 pressures times 1001 temperatures), more than 10000000"},
    {"gas index out of range", DefaultPureRun, [](RunSettingsType& s) { s.GasIndex = 7; },
     "The gas index is 7, not one of 1 to 6"},
    {"unknown run kind", DefaultPureRun, [](RunSettingsType& s) { s.RunKind = 9; }, "the run kind is 9"},
};

// Report sizes: a mixed-gas line computes log fO2 and 5 mole fractions
// (C–O–H) or XH2O, XH2 and log XH2 (O–H); whole-number series from 0 to N in
// steps of 1 have N + 1 points, so 1666667 C–O–H lines hold 10000002 values
// and 2500001 O–H lines 10000004. Pressures and temperatures: 1e306 kbar is
// beyond the largest double (1.8e308) in bar.
const RefusedCase RefusedMixedAndAxRuns[] = {
    {"C-O-H temperature series of 10000002 values", DefaultMixedRun,
     [](RunSettingsType& s) { s.TMin = 0, s.TMax = 1666666, s.TInc = 1; },
     "Run refused: the temperature series (T min 0, T max 1666666, T inc 1, deg C) would make the report hold "
     "10000002 values (1666667 temperatures times 6: log fO2 and the mole fractions of H2O, CO2, CH4, H2 and CO), "
     "more than 10000000."},
    {"O-H temperature series of 10000004 values", DefaultMixedRun,
     [](RunSettingsType& s) { s.WithGraphite = false, s.TMin = 0, s.TMax = 2500000, s.TInc = 1; },
     "would make the report hold 10000004 values (2500001 temperatures times 4: log fO2, XH2O, XH2 and log XH2)"},
    {"C-O-H fO2 range of 10000002 values", DefaultMixedRun,
     [](RunSettingsType& s) { s.TemperatureSeries = false, s.DeltaMin = 0, s.DeltaMax = 1666666, s.DeltaInc = 1; },
     "the fO2 range (fO2 min 0, fO2 max 1666666, fO2 inc 1, log units) would make the report hold 10000002 values "
     "(1666667 offsets times 6"},
    {"O-H fO2 range of 10000004 values", DefaultMixedRun,
     [](RunSettingsType& s) {
       s.TemperatureSeries = false, s.WithGraphite = false, s.DeltaMin = 0, s.DeltaMax = 2500000, s.DeltaInc = 1;
     },
     "10000004 values (2500001 offsets times 4"},
    {"mixed series, pressure overflowing in bar", DefaultMixedRun, [](RunSettingsType& s) { s.Pressure = 1e306; },
     "Run refused: the pressure (P 1e+306 kbar) is not a finite number once converted to bar."},
    {"fO2 range, pressure not a number", DefaultMixedRun,
     [](RunSettingsType& s) { s.TemperatureSeries = false, s.Pressure = NaN; }, "the pressure (P nan kbar)"},
    {"fO2 range, infinite temperature", DefaultMixedRun,
     [](RunSettingsType& s) { s.TemperatureSeries = false, s.Temperature = Inf; },
     "Run refused: the temperature (T inf deg C) is not a finite number once converted to kelvin."},
    {"a-x, pressure overflowing in bar", DefaultAxRun, [](RunSettingsType& s) { s.Pressure = -1e306; },
     "the pressure (P -1e+306 kbar) is not a finite number once converted to bar"},
    {"a-x, temperature not a number", DefaultAxRun, [](RunSettingsType& s) { s.Temperature = NaN; },
     "the temperature (T nan deg C) is not a finite number once converted to kelvin"},
};

TEST(RunCalculation, RefusesRunsThatCannotBeMadeBeforeTouchingAnyFile) {
  ScratchFolder folder;
  const auto existing = folder / "existing.txt";
  const auto fresh = folder / "fresh.txt";
  std::vector<RefusedCase> cases(std::begin(RefusedPureRuns), std::end(RefusedPureRuns));
  cases.insert(cases.end(), std::begin(RefusedMixedAndAxRuns), std::end(RefusedMixedAndAxRuns));
  for (const RefusedCase& c : cases) {
    SCOPED_TRACE(c.label);
    for (const auto& target : {existing, fresh}) {
      WriteWholeFile(existing, "the user's earlier report\n");
      c.start(target);
      c.change(RunSettings);
      const RunSettingsType before = RunSettings;
      try {
        RunCalculation();
        ADD_FAILURE() << "not refused";
      } catch (const RunRefused& error) {
        EXPECT_NE(std::string(error.what()).find(c.messagePart), std::string::npos) << error.what();
      }
      EXPECT_FALSE(std::filesystem::exists(fresh));
      EXPECT_EQ(ReadWholeFile(existing), "the user's earlier report\n");
      EXPECT_TRUE(SameValue(RunSettings.PMin, before.PMin)) << "nothing converted";
      EXPECT_TRUE(SameValue(RunSettings.Pressure, before.Pressure)) << "nothing converted";
      EXPECT_TRUE(SameValue(RunSettings.Temperature, before.Temperature)) << "nothing converted";
      EXPECT_FALSE(ReportFile.IsOpen());
    }
  }
}

TEST(RunCalculation, KeepsMixedRunsAtTheLimitOfValues) {
  // 1666666 C–O–H lines of 6 values and 2500000 O–H lines of 4 are within
  // 10000000 values; a temperature series reads no fO2-range temperature.
  const std::function<void(RunSettingsType&)> legal[] = {
      [](RunSettingsType& s) { s.TMin = 0, s.TMax = 1666665, s.TInc = 1; },
      [](RunSettingsType& s) { s.WithGraphite = false, s.TMin = 0, s.TMax = 2499999, s.TInc = 1; },
      [](RunSettingsType& s) { s.TemperatureSeries = false, s.DeltaMin = 0, s.DeltaMax = 1666665, s.DeltaInc = 1; },
      [](RunSettingsType& s) { s.Temperature = NaN; },
  };
  ScratchFolder folder;
  for (const auto& change : legal) {
    DefaultMixedRun(folder / "r.txt");
    change(RunSettings);
    EXPECT_NO_THROW(CheckRunSettings());
  }
}

TEST(RunCalculation, KeepsLegalEdgeSeries) {
  ScratchFolder folder;
  // First beyond last with any finite step: one point.
  DefaultPureRun(folder / "one.txt");
  RunSettings.TMin = 500, RunSettings.TMax = 200, RunSettings.TInc = -7;
  EXPECT_NO_THROW(RunCalculation());
  // Exactly at the limit of values.
  DefaultPureRun(folder / "limit.txt");
  RunSettings.PMin = 1, RunSettings.PMax = 10000, RunSettings.PInc = 1;  // 10000 pressures
  RunSettings.TMin = 1, RunSettings.TMax = 1000, RunSettings.TInc = 1;   // 1000 temperatures
  EXPECT_NO_THROW(CheckRunSettings());
}

// The lines of each kind's report, counted from the settings as the run
// walks them; none for a run that is refused. Each count is that of the
// report the run then writes.
TEST(RunCalculation, CountsTheLinesOfTheReport) {
  ScratchFolder folder;
  struct Case {
    const char* label;
    void (*start)(const std::filesystem::path&);
    std::function<void(RunSettingsType&)> change;
    long long lines;
  };
  const Case cases[] = {
      {"pure gas, 5 pressures", DefaultPureRun, [](RunSettingsType&) {}, 5},
      {"pure gas, 0.1 to 1 kbar by 0.1", DefaultPureRun,
       [](RunSettingsType& s) { s.PMin = 0.1, s.PMax = 1, s.PInc = 0.1; }, 10},
      {"C-O-H series, 17 temperatures", DefaultMixedRun, [](RunSettingsType&) {}, 17},
      {"fO2 range, 17 offsets", DefaultMixedRun, [](RunSettingsType& s) { s.TemperatureSeries = false; }, 17},
      {"gas a-x, 21 compositions", DefaultAxRun, [](RunSettingsType&) {}, 21},
      {"refused: a step of zero", DefaultPureRun, [](RunSettingsType& s) { s.PInc = 0; }, 0},
      {"refused: an unknown kind", DefaultPureRun, [](RunSettingsType& s) { s.RunKind = 7; }, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    c.start(folder / "r.txt");
    c.change(RunSettings);
    EXPECT_EQ(ReportLineCount(RunSettings), c.lines);
    if (c.lines == 0) continue;
    RunCalculation();
    const std::optional<ReportTable> table = ReadReport(ReadWholeFile(folder / "r.txt"));
    ASSERT_TRUE(table);
    EXPECT_EQ(static_cast<long long>(table->rows.size()), c.lines);
  }
}

TEST(RunCalculation, MissingFolderFailsNamingPathAndCauseWithoutCreatingAFile) {
  ScratchFolder folder;
  const auto path = folder / "no such folder" / "report.txt";
  DefaultPureRun(path);
  try {
    RunCalculation();
    ADD_FAILURE() << "no error";
  } catch (const IoError& error) {
    EXPECT_EQ(std::string(error.what()),
              "Cannot create the report file \"" + path.string() + "\": " + std::generic_category().message(ENOENT));
  }
  EXPECT_FALSE(std::filesystem::exists(path));
  EXPECT_EQ(RunSettings.PMin, 2.0) << "nothing computed";
}

TEST(RunCalculation, AFolderAsReportNameFails) {
  ScratchFolder folder;
  DefaultPureRun(folder.path());
  EXPECT_THROW(RunCalculation(), IoError);
  EXPECT_TRUE(std::filesystem::is_directory(folder.path()));
}

TEST(RunCalculation, ReplacesAnExistingFileRatherThanAppending) {
  ScratchFolder folder;
  const auto path = folder / "report.txt";
  WriteWholeFile(path, std::string(100000, 'x'));
  DefaultPureRun(path);
  RunCalculation();
  const std::string first = ReadWholeFile(path);
  EXPECT_EQ(first.substr(0, 14), " Uses CORK EOS");
  EXPECT_EQ(first.find('x'), std::string::npos);
  DefaultPureRun(path);
  RunCalculation();
  EXPECT_EQ(ReadWholeFile(path), first);
}

TEST(RunCalculation, WriteFailureIsAnErrorNamingTheCauseAndClosesTheFile) {
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full on this system";
  DefaultPureRun("/dev/full");
  try {
    RunCalculation();
    ADD_FAILURE() << "no error";
  } catch (const IoError& error) {
    EXPECT_EQ(std::string(error.what()),
              "Cannot write the report file \"/dev/full\": " + std::generic_category().message(ENOSPC));
  }
  EXPECT_FALSE(ReportFile.IsOpen());
}

TEST(RunCalculation, LongPathsAreHeldWhole) {
  ScratchFolder folder;
  std::filesystem::path path = folder.path();
  for (int i = 0; i < 4; ++i) path /= std::string(90, 'a' + i);
  std::filesystem::create_directories(path);
  path /= "report.txt";
  ASSERT_GT(path.string().size(), 255u);
  DefaultPureRun(path);
  RunCalculation();
  EXPECT_TRUE(std::filesystem::exists(path));
}

TEST(ResetInteractions, WritesDefaultsOrZerosForIdealMixing) {
  testsupport::ResetCalculationState();
  ResetInteractions();
  EXPECT_EQ(Interaction[1][2], 10.5);
  EXPECT_EQ(Interaction[1][3], 15.5);
  EXPECT_EQ(Interaction[1][4], 14.9);
  EXPECT_EQ(Interaction[1][5], 16.8);
  EXPECT_EQ(Interaction[2][3], 0.6);
  EXPECT_EQ(Interaction[2][4], 2.2);
  EXPECT_EQ(Interaction[2][5], 1.2);
  EXPECT_EQ(Interaction[3][4], 0.8);
  EXPECT_EQ(Interaction[3][5], 0.0);
  EXPECT_EQ(Interaction[4][5], 0.3);
  RunSettings.IdealMixing = true;
  ResetInteractions();
  for (int i = 1; i <= 5; ++i)
    for (int j = 1; j <= 5; ++j) EXPECT_EQ(Interaction[i][j], 0.0);
  RunSettings.IdealMixing = false;
  ResetInteractions();
  EXPECT_EQ(Interaction[1][2], 10.5) << "defaults again after an ideal run";
}

TEST(RunCalculation, FillsNameTablesWithThreeCharacterBufferNames) {
  ScratchFolder folder;
  DefaultPureRun(folder / "r.txt");
  RunCalculation();
  const char* species[] = {"H2O", "CO2", "CH4", "H2", "CO", "O2"};
  const char* buffers[] = {"HM ", "NNO", "QFM", "MW ", "IM ", "IW "};
  for (int i = 1; i <= 6; ++i) {
    EXPECT_EQ(SpeciesName[i], species[i - 1]);
    EXPECT_EQ(BufferName[i], buffers[i - 1]);
  }
}

}  // namespace
}  // namespace gascalc
