#include "terminal_text.h"

namespace fugaxcli {

std::string EscapeControlBytes(std::string_view text) {
  static constexpr char HexDigits[] = "0123456789ABCDEF";
  std::string escaped;
  escaped.reserve(text.size());
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte != 0x7f) {
      escaped += c;
    } else if (c == '\t') {
      escaped += "\\t";
    } else if (c == '\n') {
      escaped += "\\n";
    } else if (c == '\r') {
      escaped += "\\r";
    } else {
      escaped += "\\x";
      escaped += HexDigits[byte >> 4];
      escaped += HexDigits[byte & 0xf];
    }
  }
  return escaped;
}

}  // namespace fugaxcli
