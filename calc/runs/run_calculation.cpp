#include "runs/run_calculation.h"

#include <charconv>
#include <cmath>
#include <string>

#include "common/species.h"
#include "runs/ax_report.h"
#include "runs/io_error.h"
#include "runs/mixed_gas_report.h"
#include "runs/pure_gas_report.h"
#include "mixing/interaction_parameters.h"
#include "runs/name_tables.h"
#include "runs/report_writer.h"
#include "common/run_settings.h"
#include "runs/stepped_series.h"
#include "common/units.h"

namespace gascalc {
namespace {

// Shortest text that reads back as the same double.
std::string Shortest(double value) {
  char text[32];
  const auto result = std::to_chars(text, text + sizeof text, value);
  return std::string(text, result.ptr);
}

// A series as the user entered it, with the values the report walks.
struct SeriesSettings {
  const char* name;                          // "pressure series"
  const char* firstLabel, *lastLabel, *stepLabel;  // "P min", "P max", "P inc"
  const char* unit;                          // "kbar"
  double first, last, step;                  // as entered
  double walkFirst, walkLast, walkStep;      // converted, as the report walks them
};

std::string Describe(const SeriesSettings& s) {
  return std::string("the ") + s.name + " (" + s.firstLabel + " " + Shortest(s.first) + ", " + s.lastLabel + " " +
         Shortest(s.last) + ", " + s.stepLabel + " " + Shortest(s.step) + ", " + s.unit + ")";
}

[[noreturn]] void Refuse(const std::string& reason) { throw RunRefused("Run refused: " + reason + "."); }

// Number of points of the series; refuses one that cannot end or is too long.
long long CheckedPointCount(const SeriesSettings& s) {
  const bool finite = std::isfinite(s.first) && std::isfinite(s.last) && std::isfinite(s.step) &&
                      std::isfinite(s.walkFirst) && std::isfinite(s.walkLast) && std::isfinite(s.walkStep);
  if (!finite) Refuse(Describe(s) + " holds a value that is not a finite number");
  const SeriesCount count = CountSeriesPoints(s.walkFirst, s.walkLast, s.walkStep, MaxReportValues);
  if (count.endless)
    Refuse(Describe(s) + " never reaches its last value: the step does not move the value towards it");
  if (count.points > MaxReportValues)
    Refuse(Describe(s) + " has more than " + std::to_string(MaxReportValues) + " points");
  return count.points;
}

void CheckIndex(const char* field, long long value, int lowest, int highest) {
  if (value < lowest || value > highest)
    Refuse(std::string(field) + " is " + std::to_string(value) + ", not one of " + std::to_string(lowest) + " to " +
           std::to_string(highest));
}

void CheckReportSize(long long values, const std::string& what) {
  if (values > MaxReportValues)
    Refuse("the report would hold " + std::to_string(values) + " values (" + what + "), more than " +
           std::to_string(MaxReportValues));
}

SeriesSettings TemperatureSeriesOf(const RunSettingsType& s) {
  return {"temperature series", "T min", "T max", "T inc", "deg C", s.TMin, s.TMax, s.TInc,
          s.TMin + KelvinOffset, s.TMax + KelvinOffset, s.TInc};
}

void CheckPureGasRun(const RunSettingsType& s) {
  CheckIndex("The gas index", s.GasIndex, 1, SpeciesCount);
  const SeriesSettings pressures{"pressure series", "P min", "P max", "P inc", "kbar", s.PMin, s.PMax, s.PInc,
                                 s.PMin * BarPerKbar, s.PMax * BarPerKbar, s.PInc * BarPerKbar};
  const SeriesSettings temperatures = TemperatureSeriesOf(s);
  const long long pressurePoints = CheckedPointCount(pressures);
  const long long temperaturePoints = CheckedPointCount(temperatures);
  CheckReportSize(pressurePoints * temperaturePoints, std::to_string(pressurePoints) + " pressures times " +
                                                          std::to_string(temperaturePoints) + " temperatures");
}

void CheckMixedGasRun(const RunSettingsType& s) {
  if (s.TemperatureSeries) {
    const double buffer = s.BufferIndex;
    if (!(buffer >= 1 && buffer <= BufferCount && buffer == std::floor(buffer)))
      Refuse("the buffer index is " + Shortest(buffer) + ", not one of 1 to " + std::to_string(BufferCount));
    CheckedPointCount(TemperatureSeriesOf(s));
  } else {
    CheckedPointCount({"fO2 range", "fO2 min", "fO2 max", "fO2 inc", "log units", s.DeltaMin, s.DeltaMax,
                       s.DeltaInc, s.DeltaMin, s.DeltaMax, s.DeltaInc});
  }
}

void CheckGasAxRun(const RunSettingsType& s) {
  CheckIndex("Gas 1", s.Gas1, 1, FluidSpeciesCount);
  CheckIndex("Gas 2", s.Gas2, 1, FluidSpeciesCount);
}

void WriteReportAndClose() {
  try {
    FillNameTables();
    ResetInteractions();
    switch (RunSettings.RunKind) {
      case RunKinds::PureGas:
        WritePureGasReport();
        break;
      case RunKinds::MixedGas:
        WriteMixedGasReport();
        break;
      case RunKinds::GasAx:
        WriteAxReport();
        break;
    }
    ReportFile.Close();
  } catch (...) {
    ReportFile.Abandon();
    throw;
  }
}

}  // namespace

void CheckRunSettings() { CheckRunSettings(RunSettings); }

void CheckRunSettings(const RunSettingsType& s) {
  switch (s.RunKind) {
    case RunKinds::PureGas:
      return CheckPureGasRun(s);
    case RunKinds::MixedGas:
      return CheckMixedGasRun(s);
    case RunKinds::GasAx:
      return CheckGasAxRun(s);
    default:
      Refuse("the run kind is " + std::to_string(s.RunKind) + ", not one of 1 (pure gases), 2 (mixed gases) and 3 "
             "(gas a-x)");
  }
}

void RunCalculation() {
  CheckRunSettings();
  ReportFile.Create(RunSettings.ReportFileName);
  WriteReportAndClose();
}

void RunCalculationInto(std::FILE* stream, std::string_view name) {
  CheckRunSettings();
  ReportFile.Attach(stream, name);
  WriteReportAndClose();
}

}  // namespace gascalc
