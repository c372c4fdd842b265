#pragma once
// Reading a report back into numbers: recognises the three report kinds and
// their variants in plain text (as written, or as shown and perhaps edited in
// the output window) and returns the table with its column names and units.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "report/report_table.h"

namespace gascalc {

// The table of a report, or nothing when the text is not a report of this
// program (foreign or edited beyond recognition).
std::optional<ReportTable> ReadReport(std::string_view text);

// ReadReport in steps, for a text of millions of lines to be read between a
// window's events: the header at once, then the data lines a number at a
// time. The table it gives once done is the one ReadReport gives, which runs
// a reading to its end at once.
class ReportReading {
 public:
  // The text must outlive the reading.
  explicit ReportReading(std::string_view text);
  ~ReportReading();
  ReportReading(const ReportReading&) = delete;
  ReportReading& operator=(const ReportReading&) = delete;

  // Reads at most `lines` more data lines; true once done, the text read to
  // its end or found not to be a report.
  bool Read(std::size_t lines);
  bool Done() const { return reading_ == nullptr; }
  // The share of the text's bytes read, from 0 to 1 (1 once done).
  double Progress() const;
  // The table once done; nothing for a text that is not a report, and once
  // taken.
  std::optional<ReportTable> Take();

 private:
  struct Lines;
  std::size_t size_;
  std::unique_ptr<Lines> reading_;  // the table so far and the data lines left, while some are
  std::optional<ReportTable> table_;
};

// Largest report file that is read, 512 MiB: well above the largest report
// the run driver writes at sensible conditions, MaxReportValues values as one
// temperature by 10^7 pressures (one line per value, the pressure repeated):
// 170 000 067 bytes for CH4 volumes at 100 deg C, 0.001 to 10 000 kbar, and
// 194 158 109 bytes, the widest found, for H2 RT ln f by CORK at 9999 deg C
// (values of 11 characters): 2.7 times that. Temperatures far beyond
// (10^30 deg C) print wider values, and such reports may be refused. Reading
// a file holds its
// values as doubles, one byte of note a line and a few header lines: at most
// 8/3 of the file's size (a line of "Nan"s) besides the text itself, so that
// reading and plotting fit in memory. A larger file is refused before it is
// read.
inline constexpr std::uintmax_t MaxReportFileBytes = std::uintmax_t{512} << 20;

// The refusal of the report file at `path`, of `bytes` bytes, when it holds
// more than `limit`: "Report file "big.txt" is 300000000 bytes, more than the
// 536870912 bytes of the largest report that is read". Nothing when it is
// within the limit.
std::optional<std::string> ReportFileTooLarge(std::string_view path, std::uintmax_t bytes,
                                              std::uintmax_t limit = MaxReportFileBytes);

}  // namespace gascalc
