#pragma once
// Error messages repeat what the user typed. Written to a terminal as they
// are, typed control characters (an escape sequence, a carriage return) would
// act on the terminal instead of being read, so they are shown escaped.

#include <string>
#include <string_view>

namespace fugaxcli {

// The text with every control byte (below 0x20, and 0x7f) written as \t, \n,
// \r or \xNN (two upper-case hex digits): "a\x1b[2Jb" for ESC [ 2 J. Every
// other byte, backslashes and UTF-8 sequences included, is kept as it is.
std::string EscapeControlBytes(std::string_view text);

}  // namespace fugaxcli
