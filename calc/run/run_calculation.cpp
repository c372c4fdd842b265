#include "run/run_calculation.h"

#include <cmath>
#include <string>

#include "common/number_text.h"
#include "common/run_settings.h"
#include "common/species.h"
#include "common/units.h"
#include "files/io_error.h"
#include "mixing/interaction_parameters.h"
#include "report/name_tables.h"
#include "report/report_writer.h"
#include "run/ax_report.h"
#include "run/mixed_gas_report.h"
#include "run/pure_gas_report.h"
#include "run/run_point.h"
#include "run/stepped_series.h"

namespace gascalc {
namespace {

// A series as the user entered it, with the values the report walks.
struct SeriesSettings {
  const char* name;                                // "pressure series"
  const char *firstLabel, *lastLabel, *stepLabel;  // "P min", "P max", "P inc"
  const char* unit;                                // "kbar"
  double first, last, step;                        // as entered
  double walkFirst, walkLast, walkStep;            // converted, as the report walks them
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
  if (count.endless) Refuse(Describe(s) + " never reaches its last value: the step does not move the value towards it");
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

// A pressure or temperature that overflows (or is not a number) in bar or
// kelvin would be printed as "+Inf" or "Nan" in the report's heading.
void CheckFiniteWhenConverted(const char* name, const char* label, double entered, const char* unit, double converted,
                              const char* convertedUnit) {
  if (!std::isfinite(entered) || !std::isfinite(converted))
    Refuse(std::string("the ") + name + " (" + label + " " + Shortest(entered) + " " + unit +
           ") is not a finite number once converted to " + convertedUnit);
}

void CheckPressure(const RunSettingsType& s) {
  CheckFiniteWhenConverted("pressure", "P", s.Pressure, "kbar", s.Pressure * BarPerKbar, "bar");
}

void CheckTemperature(const RunSettingsType& s) {
  CheckFiniteWhenConverted("temperature", "T", s.Temperature, "deg C", s.Temperature + KelvinOffset, "kelvin");
}

SeriesSettings TemperatureSeriesOf(const RunSettingsType& s) {
  return {"temperature series",  "T min", "T max", "T inc", "deg C", s.TMin, s.TMax, s.TInc, s.TMin + KelvinOffset,
          s.TMax + KelvinOffset, s.TInc};
}

SeriesSettings PressureSeriesOf(const RunSettingsType& s) {
  return {"pressure series",
          "P min",
          "P max",
          "P inc",
          "kbar",
          s.PMin,
          s.PMax,
          s.PInc,
          s.PMin * BarPerKbar,
          s.PMax * BarPerKbar,
          s.PInc * BarPerKbar};
}

SeriesSettings OffsetSeriesOf(const RunSettingsType& s) {
  return {"fO2 range", "fO2 min",  "fO2 max",  "fO2 inc",  "log units", s.DeltaMin,
          s.DeltaMax,  s.DeltaInc, s.DeltaMin, s.DeltaMax, s.DeltaInc};
}

void CheckPureGasRun(const RunSettingsType& s) {
  CheckIndex("The gas index", s.GasIndex, 1, SpeciesCount);
  const SeriesSettings pressures = PressureSeriesOf(s);
  const SeriesSettings temperatures = TemperatureSeriesOf(s);
  const long long pressurePoints = CheckedPointCount(pressures);
  const long long temperaturePoints = CheckedPointCount(temperatures);
  CheckReportSize(pressurePoints * temperaturePoints, std::to_string(pressurePoints) + " pressures times " +
                                                          std::to_string(temperaturePoints) + " temperatures");
}

// Values a mixed-gas line computes besides its temperature or offset: log fO2
// and the mole fraction columns of the fluid.
struct MixedLineValues {
  long long count;
  const char* names;
};
constexpr MixedLineValues COHLineValues{6, "log fO2 and the mole fractions of H2O, CO2, CH4, H2 and CO"};
constexpr MixedLineValues OHLineValues{4, "log fO2, XH2O, XH2 and log XH2"};

void CheckMixedReportSize(const SeriesSettings& series, long long points, const char* pointName,
                          const MixedLineValues& line) {
  // points <= MaxReportValues, so the product cannot overflow.
  const long long values = points * line.count;
  if (values > MaxReportValues)
    Refuse(Describe(series) + " would make the report hold " + std::to_string(values) + " values (" +
           std::to_string(points) + " " + pointName + " times " + std::to_string(line.count) + ": " + line.names +
           "), more than " + std::to_string(MaxReportValues));
}

void CheckMixedGasRun(const RunSettingsType& s) {
  const MixedLineValues& line = s.WithGraphite ? COHLineValues : OHLineValues;
  if (s.TemperatureSeries) {
    const double buffer = s.BufferIndex;
    if (!(buffer >= 1 && buffer <= BufferCount && buffer == std::floor(buffer)))
      Refuse("the buffer index is " + Shortest(buffer) + ", not one of 1 to " + std::to_string(BufferCount));
    CheckPressure(s);
    const SeriesSettings temperatures = TemperatureSeriesOf(s);
    CheckMixedReportSize(temperatures, CheckedPointCount(temperatures), "temperatures", line);
  } else {
    CheckPressure(s);
    CheckTemperature(s);
    const SeriesSettings offsets = OffsetSeriesOf(s);
    CheckMixedReportSize(offsets, CheckedPointCount(offsets), "offsets", line);
  }
}

// The a-x report is a fixed table: 21 compositions (X = 0, 0.05, ..., 1) with
// two activities each, whatever the settings.
constexpr long long AxTableValues = (AxCompositionSteps + 1) * 2;
static_assert(AxTableValues <= MaxReportValues);

void CheckGasAxRun(const RunSettingsType& s) {
  CheckIndex("Gas 1", s.Gas1, 1, FluidSpeciesCount);
  CheckIndex("Gas 2", s.Gas2, 1, FluidSpeciesCount);
  CheckPressure(s);
  CheckTemperature(s);
}

void WriteReportAndClose() {
  const ScopedRunPoint point;
  try {
    FillNameTables();
    ResetInteractions();
    switch (RunSettings.RunKind) {
      case RunKinds::PureGas: WritePureGasReport(); break;
      case RunKinds::MixedGas: WriteMixedGasReport(); break;
      case RunKinds::GasAx: WriteAxReport(); break;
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
    case RunKinds::PureGas: return CheckPureGasRun(s);
    case RunKinds::MixedGas: return CheckMixedGasRun(s);
    case RunKinds::GasAx: return CheckGasAxRun(s);
    default:
      Refuse("the run kind is " + std::to_string(s.RunKind) +
             ", not one of 1 (pure gases), 2 (mixed gases) and 3 "
             "(gas a-x)");
  }
}

long long ReportLineCount(const RunSettingsType& s) {
  try {
    CheckRunSettings(s);
    switch (s.RunKind) {
      case RunKinds::PureGas: return CheckedPointCount(PressureSeriesOf(s));
      case RunKinds::MixedGas:
        return CheckedPointCount(s.TemperatureSeries ? TemperatureSeriesOf(s) : OffsetSeriesOf(s));
      case RunKinds::GasAx: return AxCompositionSteps + 1;
      default: return 0;
    }
  } catch (const RunRefused&) {
    return 0;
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
