#pragma once
// The model checks of a fugax-cli run, shown outside the report: a summary on
// standard error, and every check as JSON for --checks.

#include <string>
#include <string_view>
#include <vector>

#include "checks/model_check.h"

namespace fugaxcli {

// One line per code, in the order the codes first appear, each ending in a
// line feed, with control bytes escaped (terminal_text.h):
//   fugax-cli: <severity> <code> at <n> points (<first point> … <last point>): <message of the first>
//   fugax-cli: <severity> <code> at 1 point (<point>): <message>
//   fugax-cli: <severity> <code> for the whole run: <message>
// <n> counts distinct points; where the code has more checks than points
// (two equations of state noted at one point), ", <m> checks" follows the
// parenthesis. The severity is the most severe of the code's checks; points
// are written by DescribePoint, the range shortened to one point when the
// first and the last read the same. Empty when there are no checks.
std::string CheckSummaryText(const std::vector<gascalc::ModelCheck>& checks);

// Writes the text to standard output and flushes it. Throws IoError "Cannot
// write the checks to standard output: <cause>".
void WriteChecksToStandardOutput(std::string_view json);

}  // namespace fugaxcli
