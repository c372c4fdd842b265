// The values of a run at full precision: for every report fixture, the table
// the recorder builds beside the run has the shape that ReadReport gives for
// the report, and each value, printed with the report's decimals, reads as the
// report's.

#include "run/run_values_recorder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "checks/model_checker.h"
#include "common/run_settings.h"
#include "report/report_reader.h"
#include "support/fixture_runs.h"
#include "support/run_support.h"

namespace gascalc {
namespace {

using testsupport::FixtureCase;

// The decimals of each number on the last `lines` lines of a report, read
// from the text itself: the digits after the point ("0.500" has 3, "Nan" 0).
// The words of a line where carbon is not stable are not numbers.
std::vector<std::vector<int>> PrintedDecimals(const std::string& report, std::size_t lines) {
  std::vector<std::string> all;
  std::istringstream in(report);
  for (std::string line; std::getline(in, line);) all.push_back(line);
  const std::regex number(R"(-?[0-9]+(\.([0-9]+))?|Nan|[+-]Inf)");
  std::vector<std::vector<int>> decimals;
  for (std::size_t i = all.size() - std::min(lines, all.size()); i < all.size(); ++i) {
    std::vector<int>& row = decimals.emplace_back();
    for (auto m = std::sregex_iterator(all[i].begin(), all[i].end(), number); m != std::sregex_iterator(); ++m)
      row.push_back(static_cast<int>((*m)[2].length()));
  }
  return decimals;
}

// Whether `recorded` prints as `printed` with `decimals` decimals: within half
// a unit of the last decimal. The printed decimal is itself stored in binary,
// so a value exactly halfway may sit a few ulps beyond; 1e-12 of the value's
// size allows for that and no more.
::testing::AssertionResult RoundsTo(double recorded, double printed, int decimals) {
  if (std::isnan(printed) || std::isnan(recorded)) {
    if (std::isnan(printed) && std::isnan(recorded)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << recorded << " where the report prints " << printed;
  }
  if (std::isinf(printed) || std::isinf(recorded)) {
    if (printed == recorded) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << recorded << " where the report prints " << printed;
  }
  const double halfUnit = 0.5 * std::pow(10.0, -decimals);
  const double slack = 1e-12 * std::max(1.0, std::fabs(printed));
  if (std::fabs(recorded - printed) <= halfUnit + slack) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << recorded << " does not print as " << printed << " with " << decimals
                                       << " decimals";
}

// The same values in the same rows, bit for bit (a NaN is the same NaN).
::testing::AssertionResult SameRows(const ReportRows& a, const ReportRows& b) {
  if (a.width() != b.width() || a.values().size() != b.values().size())
    return ::testing::AssertionFailure() << a.size() << " rows of " << a.width() << " against " << b.size() << " of "
                                         << b.width();
  if (std::memcmp(a.values().data(), b.values().data(), a.values().size() * sizeof(double)) != 0)
    return ::testing::AssertionFailure() << "the values differ";
  return ::testing::AssertionSuccess();
}

class RunValuesFixtureTest : public ::testing::TestWithParam<FixtureCase> {};

TEST_P(RunValuesFixtureTest, HaveTheReportsShapeAndRoundToItsValues) {
  testsupport::ResetCalculationState();
  GetParam().settings(RunSettings);
  testsupport::ScratchFolder folder;
  std::optional<ReportTable> recorded;
  {
    RunValuesRecorder recorder;
    ASSERT_EQ(testsupport::RunToText(folder), testsupport::Fixture(GetParam().fixture));
    recorded = recorder.Table();
  }
  const std::optional<ReportTable> printed = ReadReport(testsupport::Fixture(GetParam().fixture));
  ASSERT_TRUE(printed);
  ASSERT_TRUE(recorded);

  EXPECT_EQ(recorded->kind, printed->kind);
  EXPECT_EQ(recorded->caption, printed->caption);
  ASSERT_EQ(recorded->columns.size(), printed->columns.size());
  for (std::size_t c = 0; c < printed->columns.size(); ++c) {
    EXPECT_EQ(recorded->columns[c].name, printed->columns[c].name) << "column " << c;
    EXPECT_EQ(recorded->columns[c].unit, printed->columns[c].unit) << "column " << c;
  }
  EXPECT_EQ(recorded->rowNotes, printed->rowNotes);
  EXPECT_EQ(recorded->species, printed->species);
  EXPECT_EQ(recorded->volumes, printed->volumes);
  EXPECT_EQ(recorded->temperatureSeries, printed->temperatureSeries);
  EXPECT_EQ(recorded->withGraphite, printed->withGraphite);
  EXPECT_EQ(recorded->gas1, printed->gas1);
  EXPECT_EQ(recorded->gas2, printed->gas2);
  ASSERT_EQ(recorded->temperaturesC.size(), printed->temperaturesC.size());
  for (std::size_t j = 0; j < printed->temperaturesC.size(); ++j) {
    // "200.0 deg C": the temperature as the heading prints it.
    const std::string& heading = printed->columns[j + 1].name;
    const int decimals = static_cast<int>(heading.find(' ') - heading.find('.') - 1);
    EXPECT_TRUE(RoundsTo(recorded->temperaturesC[j], printed->temperaturesC[j], decimals)) << "temperature " << j;
  }

  const std::string report = testsupport::Fixture(GetParam().fixture);
  const std::vector<std::vector<int>> decimals = PrintedDecimals(report, printed->rows.size());
  ASSERT_EQ(recorded->rows.size(), printed->rows.size());
  for (std::size_t r = 0; r < printed->rows.size(); ++r) {
    ASSERT_EQ(recorded->rows[r].size(), printed->rows[r].size()) << "row " << r;
    if (printed->rowNotes[r].empty()) {
      ASSERT_EQ(decimals[r].size(), printed->rows[r].size()) << "row " << r;
    }
    for (std::size_t c = 0; c < printed->rows[r].size(); ++c) {
      if (c >= decimals[r].size()) {  // a value the line does not print (carbon not stable)
        EXPECT_TRUE(std::isnan(recorded->rows[r][c]) && std::isnan(printed->rows[r][c])) << "row " << r;
        continue;
      }
      EXPECT_TRUE(RoundsTo(recorded->rows[r][c], printed->rows[r][c], decimals[r][c]))
          << "row " << r << ", column " << printed->columns[c].name;
    }
  }
}

std::string FixtureName(const ::testing::TestParamInfo<FixtureCase>& info) {
  const std::string name = info.param.fixture;
  return name.substr(0, name.find('.'));
}

INSTANTIATE_TEST_SUITE_P(PureGas, RunValuesFixtureTest, ::testing::ValuesIn(testsupport::PureGasFixtures()),
                         FixtureName);
INSTANTIATE_TEST_SUITE_P(MixedGas, RunValuesFixtureTest, ::testing::ValuesIn(testsupport::MixedGasFixtures()),
                         FixtureName);
INSTANTIATE_TEST_SUITE_P(GasAx, RunValuesFixtureTest, ::testing::ValuesIn(testsupport::GasAxFixtures()), FixtureName);

// Where the report prints a fraction as 0.000, the recorded one is what the
// run computed: XH2 of an O–H fluid at QFM, 5 kbar and 200 °C is tiny but not
// zero, and log XH2 is its logarithm as the report divides it.
TEST(RunValues, KeepFractionsThatPrintAsZero) {
  testsupport::ResetCalculationState();
  testsupport::MixedSeries(RunSettings, false, 5.0, 200, 1000, 50, 3, -0.0);
  testsupport::ScratchFolder folder;
  RunValuesRecorder recorder;
  const std::optional<ReportTable> printed = ReadReport(testsupport::RunToText(folder));
  const std::optional<ReportTable> recorded = recorder.Table();
  ASSERT_TRUE(printed && recorded);
  ASSERT_EQ(printed->columns[3].name, "XH2");
  EXPECT_EQ(printed->rows[0][3], 0.0);
  const double xH2 = recorded->rows[0][3];
  EXPECT_GT(xH2, 0.0);
  EXPECT_LT(xH2, 0.0005);
  EXPECT_DOUBLE_EQ(recorded->rows[0][4], std::log(xH2) / 2.3026);
  EXPECT_TRUE(RoundsTo(recorded->rows[0][4], printed->rows[0][4], 3));
}

// The tables taken out after a run are those Table() and ConvergedTable()
// give, for every fixture; the recorder then holds neither.
TEST_P(RunValuesFixtureTest, AreTakenOutWhole) {
  testsupport::ResetCalculationState();
  GetParam().settings(RunSettings);
  testsupport::ScratchFolder folder;
  RunValuesRecorder recorder;
  testsupport::RunToText(folder);
  const std::optional<ReportTable> values = recorder.Table(), converged = recorder.ConvergedTable();
  RunValuesRecorder::Tables taken = recorder.TakeTables();
  ASSERT_TRUE(values && taken.values);
  EXPECT_EQ(taken.values->caption, values->caption);
  EXPECT_TRUE(SameRows(taken.values->rows, values->rows));
  EXPECT_EQ(taken.values->rowNotes, values->rowNotes);
  EXPECT_EQ(taken.values->temperaturesC, values->temperaturesC);
  ASSERT_EQ(taken.converged.has_value(), converged.has_value());
  if (converged) {
    EXPECT_EQ(taken.converged->caption, converged->caption);
    EXPECT_TRUE(SameRows(taken.converged->rows, converged->rows));
    EXPECT_EQ(taken.converged->rowNotes, converged->rowNotes);
    EXPECT_EQ(taken.converged->columns.size(), converged->columns.size());
  }
  EXPECT_FALSE(recorder.Table());
  EXPECT_FALSE(recorder.ConvergedTable());
}

// The rows take the room of the whole run once, at its first point: as many
// values as the run computes, none held spare from growing.
TEST(RunValues, HoldRoomForTheWholeRunOnly) {
  struct Run {
    const char* name;
    void (*settings)(RunSettingsType&);
    std::size_t rows, width;
  };
  const Run runs[] = {
      {"pure gas, 40 pressures by 6 temperatures",
       [](RunSettingsType& s) { testsupport::PureGas(s, 1, true, false, 0.5, 20, 0.5, 200, 700, 100); }, 40, 7},
      {"C-O-H series of 33 temperatures",
       [](RunSettingsType& s) { testsupport::MixedSeries(s, true, 5.0, 200, 1000, 25, 3, -0.0); }, 33, 7},
      {"O-H range of 17 offsets", [](RunSettingsType& s) { testsupport::MixedRange(s, false, 5.0, 800, -4, 4, 0.5); },
       17, 5},
  };
  for (const Run& run : runs) {
    SCOPED_TRACE(run.name);
    testsupport::ResetCalculationState();
    run.settings(RunSettings);
    testsupport::ScratchFolder folder;
    RunValuesRecorder recorder;
    testsupport::RunToText(folder);
    RunValuesRecorder::Tables taken = recorder.TakeTables();
    ASSERT_TRUE(taken.values);
    EXPECT_EQ(taken.values->rows.size(), run.rows);
    EXPECT_EQ(taken.values->rows.width(), run.width);
    EXPECT_EQ(taken.values->rows.values().capacity(), run.rows * run.width);
    if (taken.converged) {
      EXPECT_EQ(taken.converged->rows.values().capacity(), run.rows * run.width);
    }
  }
}

// Before a run, and for a run of no known kind, there is no table.
TEST(RunValues, NoTableWithoutPoints) {
  testsupport::ResetCalculationState();
  RunValuesRecorder recorder;
  EXPECT_FALSE(recorder.Table());
}

// A model checker observing the same run sees every point through the
// recorder: its checks are those it finds alone.
TEST(RunValues, PassThePointsOnToTheObserverBefore) {
  const FixtureCase& run = testsupport::MixedGasFixtures()[0];
  testsupport::ScratchFolder folder;
  const auto checksOf = [&](bool withRecorder) {
    testsupport::ResetCalculationState();
    run.settings(RunSettings);
    ModelChecker checker;
    std::optional<RunValuesRecorder> recorder;
    if (withRecorder) recorder.emplace();
    testsupport::RunToText(folder);
    if (withRecorder) {
      EXPECT_TRUE(recorder->Table());
    }
    recorder.reset();
    return checker.Checks();
  };
  const std::vector<ModelCheck> alone = checksOf(false);
  ASSERT_FALSE(alone.empty());
  const std::vector<ModelCheck> beside = checksOf(true);
  ASSERT_EQ(beside.size(), alone.size());
  for (std::size_t i = 0; i < alone.size(); ++i) {
    EXPECT_EQ(beside[i].code, alone[i].code);
    EXPECT_EQ(beside[i].message, alone[i].message);
  }
}

}  // namespace
}  // namespace gascalc
