#pragma once
// Text taken from a report (its caption, the names of its gases) made safe
// for every picture: control characters, which XML cannot hold even escaped
// and which have no glyph, and code points that are not characters are
// replaced by U+FFFD, the replacement character.

#include <QString>

#include <string>

namespace plot {

QString Printable(const QString& text);

// The report's text, read as UTF-8, made printable.
QString FromReport(const std::string& text);

}  // namespace plot
