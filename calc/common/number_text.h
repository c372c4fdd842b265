#pragma once
// Numbers as the messages of the checks print them: "." as decimal mark
// whatever the locale, trailing zeros dropped.

#include <string>

namespace gascalc {

// `value` with at most `decimals` decimals: Decimal(0.3, 2) is "0.3",
// Decimal(410, 1) "410"; "nan" and "inf" for the values that are not numbers.
std::string Decimal(double value, int decimals);

// Shortest text that reads back as the same double ("0.1", "1e+300"); "nan",
// "inf" and "-inf" for the values that are not numbers.
std::string Shortest(double value);

}  // namespace gascalc
