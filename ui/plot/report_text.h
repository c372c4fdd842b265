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

// Most characters of a text from the report that a picture shows in one
// piece (title, subtitle line, legend name, axis title): a long line of
// labels, and short enough that laying the text out stays quick (the cost of
// a title grows with the square of its length).
inline constexpr qsizetype MaxShownChars = 200;

// `text` cut to MaxShownChars characters, the last being "…" when it is cut,
// never between the halves of a surrogate pair.
QString Bounded(const QString& text, qsizetype most = MaxShownChars);

}  // namespace plot
