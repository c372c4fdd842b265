#pragma once
// Reading a report back into numbers: recognises the three report kinds and
// their variants in plain text (as written, or as shown and perhaps edited in
// the output window) and returns the table with its column names and units.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace gascalc {

enum class ReportKind { PureGas, MixedGas, GasAx };

struct ReportColumn {
  std::string name;  // "P", "200.0 deg C", "log fO2", "XH2O", "a(CO2)"
  std::string unit;  // "kbar", "J/bar", "kJ/mol", "deg C", "log units", "" for fractions and activities
};

struct ReportTable {
  ReportKind kind = ReportKind::PureGas;
  std::string caption;  // the header lines that describe the run, joined by ", "
  std::vector<ReportColumn> columns;
  // One row per data line, one value per column. "Nan" and "±Inf" read as NaN
  // and infinities; the mole fractions of a line without a carbon-saturated
  // fluid are NaN and its note says why.
  std::vector<std::vector<double>> rows;
  std::vector<std::string> rowNotes;  // "graphite not stable", "diamond not stable" or ""

  // Pure gas: the gas, the property, and the temperatures (deg C) heading the
  // value columns 1 … n (column 0 is the pressure, kbar).
  std::string species;
  bool volumes = false;  // molar volumes, J/bar; otherwise RT ln f, kJ/mol
  std::vector<double> temperaturesC;

  // Mixed gas: over temperature (deg C, column 0) or over the offset from QFM
  // (log units, column 0); C–O–H with five mole fractions or O–H with XH2O,
  // XH2 and log XH2.
  bool temperatureSeries = false;
  bool withGraphite = false;

  // Gas a-x: column 0 is X(gas2), column 1 a(gas2), column 2 a(gas1).
  std::string gas1, gas2;
};

// The table of a report, or nothing when the text is not a report of this
// program (foreign or edited beyond recognition).
std::optional<ReportTable> ReadReport(std::string_view text);

// Largest report file that is read, 256 MiB: well above the largest report
// the run driver writes (MaxReportValues values, under 130 MB of text even
// with every value 12 characters wide), and small enough that reading a file
// and plotting it fit in memory. A larger file is refused before it is read.
inline constexpr std::uintmax_t MaxReportFileBytes = std::uintmax_t{256} << 20;

// The refusal of the report file at `path`, of `bytes` bytes, when it holds
// more than `limit`: "Report file "big.txt" is 300000000 bytes, more than the
// 268435456 bytes of the largest report that is read". Nothing when it is
// within the limit.
std::optional<std::string> ReportFileTooLarge(std::string_view path, std::uintmax_t bytes,
                                              std::uintmax_t limit = MaxReportFileBytes);

}  // namespace gascalc
