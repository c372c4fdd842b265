#pragma once
// Text for JSON files: strings quoted and escaped.

#include <string>
#include <string_view>

namespace gascalc {

// A JSON string: quotes, backslashes and control characters escaped, valid
// UTF-8 kept as it is, each byte that does not start a valid UTF-8 sequence
// replaced by U+FFFD, so that the file is always valid JSON.
std::string JsonString(std::string_view text);

}  // namespace gascalc
