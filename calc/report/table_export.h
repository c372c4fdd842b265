#pragma once
// The table of a report (report_table.h) as text for other programs: CSV or
// TSV for spreadsheets and data tools, JSON for scripts. Used by
// `fugax-cli table` and by the output window's "Save Table...".
//
// Delimited text (CSV with ',', TSV with '\t'):
// - one header row of column names that carry their unit, then one row per
//   data line of the report, each line ended by a line feed ("\n");
// - names: pressure `P_kbar`; pure-gas value columns
//   `<V|RTlnf>_<gas>_<J_per_bar|kJ_per_mol>_at_<T as printed>_C`, for example
//   `V_H2O_J_per_bar_at_200.0_C` or `RTlnf_CO2_kJ_per_mol_at_1000.0_C`;
//   mixed gas `T_C` (temperature series) or `delta_QFM` (fO2 range, log
//   units), then `log_fO2`, the mole fractions `X_H2O`, `X_CO2`, `X_CH4`,
//   `X_H2`, `X_CO` (C–O–H) or `X_H2O`, `X_H2`, `log_X_H2` (O–H), and last
//   `note`; gas a-x `X_<gas2>`, `a_<gas2>`, `a_<gas1>` (a mixture of a gas with
//   itself names the activities `a_<gas>_gas2` and `a_<gas>_gas1`, so that no
//   two columns share a name);
// - numbers as the report printed them, in the shortest decimal text without
//   an exponent that reads back as the same double ("0.294" for 0.294, "2"
//   for 2.000, "0.0004" for 0.0004, "-0" for -0.000);
//   a printed "Nan" is `nan`, "+Inf" and "-Inf" are `inf` and `-inf`; the mole
//   fractions of a mixed-gas line whose fluid is not stable, which the report
//   does not print, are empty fields and the `note` field says why
//   ("graphite not stable", "diamond not stable"; empty on other lines);
// - a field is quoted only when it holds the delimiter, a double quote, a
//   carriage return or a line feed, its double quotes doubled (RFC 4180).
//   The caption is not part of the delimited text; the JSON carries it.
//
// JSON (UTF-8, one row per line):
//   {
//     "kind": "pure-gas" | "mixed-gas" | "gas-ax",
//     "caption": "<the report's header lines, joined by \", \">",
//     pure gas:  "gas": "H2O", "property": "V" | "RTlnf",
//     mixed gas: "system": "C-O-H" | "O-H", "series": "temperature" | "fO2 range",
//     gas a-x:   "gas1": "H2O", "gas2": "CO2",
//     "columns": [{"name": "P_kbar", "unit": "kbar"}, {"name": "V_H2O_J_per_bar_at_200.0_C",
//                  "unit": "J/bar", "T_C": 200}, ...],
//     "rows": [[2, 1.858, ...], ...],
//     "notes": ["", "graphite not stable", ...]
//   }
// with the names of the delimited header, the units of the reader ("kbar",
// "J/bar", "kJ/mol", "deg C", "log units", "" for fractions and activities),
// the numbers printed as in the delimited text, null for every value that is
// not a finite number, and one note per row ("" for none). Text that is not
// valid UTF-8 has its stray bytes replaced by U+FFFD.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "report/report_table.h"

namespace gascalc {

// The names of the table's columns, as the delimited header and the JSON give
// them (without the delimited text's last column, `note`).
std::vector<std::string> TableColumnNames(const ReportTable& table);

// Takes the text of a table a piece at a time, in order.
using TextSink = std::function<void(std::string_view)>;

// The table as CSV (delimiter ',') or TSV ('\t').
std::string TableAsDelimited(const ReportTable& table, char delimiter);
// The same text handed to `sink` in pieces of about 64 KiB, whole lines each,
// so that a large table is written without its text held whole in memory.
void WriteTableAsDelimited(const ReportTable& table, char delimiter, const TextSink& sink);

// The table as a JSON object.
std::string TableAsJson(const ReportTable& table);
// The same text handed to `sink` in pieces of about 64 KiB, each ending after
// a row, a column or a note.
void WriteTableAsJson(const ReportTable& table, const TextSink& sink);

// Appends `field` to `line`, in double quotes when it holds `delimiter`, '"',
// '\r' or '\n' (each '"' then doubled), as it is otherwise. Writes no
// delimiter: the caller puts one between fields. AppendDelimitedField(line,
// "a,\"b\"", ',') appends "\"a,\"\"b\"\"\"".
void AppendDelimitedField(std::string& line, std::string_view field, char delimiter);

}  // namespace gascalc
