#pragma once
// Whole reports: the text fugax-cli writes for the same settings, and a
// report's table read back.

#include <pybind11/pybind11.h>

#include <string>

namespace fugaxpy {

// The report of `kind` ("pure", "mixed" or "ax") with the settings of
// fugax-cli's options of that kind, '-' written '_' (settings absent take the
// CLI's defaults; numbers are floats or texts read as the CLI reads them).
// Unknown settings are the Python layer's to refuse. With checks, a tuple of
// the text and the run's checks. A refused run raises ValueError with the
// library's message.
pybind11::object ReportText(const std::string& kind, const pybind11::dict& settings, bool checks);

// The table of a report as a dict: "kind" ("pure-gas", "mixed-gas",
// "gas-ax"), "caption", "names" (those of fugax-cli table's header), "units",
// "rows" (a 2-D float64 array, NaN and infinities as printed), "notes", and
// what the kind adds ("gas", "property", "temperatures_C"; "system",
// "series"; "gas1", "gas2"); None when the text is not a report.
pybind11::object ReportTable(const std::string& text);

}  // namespace fugaxpy
