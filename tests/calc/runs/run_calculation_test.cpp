// Run driver: refused runs, input/output errors, interaction parameters.

#include "runs/run_calculation.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <limits>
#include <string>

#include "runs/io_error.h"
#include "runs/report_writer.h"
#include "common/run_settings.h"
#include "mixing/interaction_parameters.h"
#include "runs/name_tables.h"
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

struct RefusedCase {
  const char* label;
  std::function<void(RunSettingsType&)> change;
  const char* messagePart;  // the message names the series and its values
};

const RefusedCase RefusedPureRuns[] = {
    {"pressure step zero", [](RunSettingsType& s) { s.PInc = 0; },
     "the pressure series (P min 2, P max 10, P inc 0, kbar) never reaches its last value"},
    {"temperature step pointing away", [](RunSettingsType& s) { s.TInc = -100; },
     "the temperature series (T min 200, T max 1200, T inc -100, deg C) never reaches its last value"},
    {"step too small to move the value", [](RunSettingsType& s) { s.PInc = 1e-17; },
     "the pressure series (P min 2, P max 10, P inc 1e-17, kbar) never reaches"},
    {"NaN last value", [](RunSettingsType& s) { s.TMax = NaN; },
     "the temperature series (T min 200, T max nan, T inc 100, deg C) holds a value that is not a finite number"},
    {"infinite first value", [](RunSettingsType& s) { s.PMin = Inf; }, "P min inf"},
    {"pressure overflowing on conversion to bar", [](RunSettingsType& s) { s.PMax = 1e306; }, "P max 1e+306"},
    {"one series alone too long", [](RunSettingsType& s) { s.PInc = 1e-7; }, "has more than 10000000 points"},
    {"grid too large", [](RunSettingsType& s) { s.PMax = 20000, s.PInc = 1, s.TMax = 1200, s.TInc = 1; },
     "the report would hold 20018999 values (19999 pressures times 1001 temperatures), more than 10000000"},
    {"gas index out of range", [](RunSettingsType& s) { s.GasIndex = 7; }, "The gas index is 7, not one of 1 to 6"},
    {"unknown run kind", [](RunSettingsType& s) { s.RunKind = 9; }, "the run kind is 9"},
};

TEST(RunCalculation, RefusesRunsThatCannotEndBeforeTouchingAnyFile) {
  ScratchFolder folder;
  const auto existing = folder / "existing.txt";
  const auto fresh = folder / "fresh.txt";
  for (const RefusedCase& c : RefusedPureRuns) {
    SCOPED_TRACE(c.label);
    for (const auto& target : {existing, fresh}) {
      WriteWholeFile(existing, "the user's earlier report\n");
      DefaultPureRun(target);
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
      EXPECT_EQ(RunSettings.PMin, before.PMin) << "nothing converted";
      EXPECT_FALSE(ReportFile.IsOpen());
    }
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

TEST(RunCalculation, MissingFolderFailsNamingPathAndCauseWithoutCreatingAFile) {
  ScratchFolder folder;
  const auto path = folder / "no such folder" / "report.txt";
  DefaultPureRun(path);
  try {
    RunCalculation();
    ADD_FAILURE() << "no error";
  } catch (const IoError& error) {
    EXPECT_EQ(std::string(error.what()),
              "Cannot create the report file \"" + path.string() + "\": No such file or directory");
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
    EXPECT_EQ(std::string(error.what()), "Cannot write the report file \"/dev/full\": No space left on device");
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
