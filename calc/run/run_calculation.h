#pragma once
// The run driver: one calculation from RunSettings to a closed report file.

#include <cstdio>
#include <stdexcept>
#include <string_view>

#include "common/run_settings.h"

namespace gascalc {

// The settings describe a run that cannot be made (a series that never ends,
// a report too large, an index out of range); refused before the report file
// is created, so nothing on disk changes.
class RunRefused : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Largest number of computed values a report may hold; a run beyond it, or a
// series that never ends, is refused before the report file is created.
inline constexpr long long MaxReportValues = 10'000'000;

// Throws RunRefused when the settings describe a run that cannot be made: an
// unknown run kind, gas or buffer index, a series that never ends (a step of
// zero or pointing away from the last value, a step too small to move the
// value, a value that is not finite), a pressure or temperature that is not a
// finite number in bar and kelvin, or a report of more than MaxReportValues
// values (one per grid point of a pure gas; log fO2 and the mole fractions on
// each line of a mixed gas). Reads the settings as the user entered them;
// changes nothing.
void CheckRunSettings(const RunSettingsType& settings);
void CheckRunSettings();  // of RunSettings

// The data lines of the report the settings describe, as the run will write
// them: one per pressure of a pure gas, per temperature or offset of a mixed
// gas, per composition of gas a-x. Zero for settings that CheckRunSettings
// refuses. Reads the settings as the user entered them.
long long ReportLineCount(const RunSettingsType& settings);

// Creates the report file named by RunSettings.ReportFileName (replacing an
// existing one), fills the name tables, resets the interaction parameters,
// writes the report RunKind selects and closes the file. Throws RunRefused
// before touching any file, IoError when the file cannot be created, written
// or closed (it is then closed, keeping what reached it).
void RunCalculation();

// The same run written to an open stream, such as standard output; `name`
// stands for it in messages. The stream is flushed, not closed.
void RunCalculationInto(std::FILE* stream, std::string_view name);

}  // namespace gascalc
