#pragma once
// A file made in memory (a picture drawn, a report's text, a table), then
// written as a file that replaces the one there only once it is complete
// (gascalc's ReplacementFile): a failed save leaves the file that was there
// as it was, and no empty or partial file. A device or a named pipe takes the
// bytes directly.

#include <QString>

#include <functional>
#include <optional>
#include <string_view>

class QIODevice;

namespace plot {

// Calls `draw` with a device in memory; when it returns true, writes what it
// drew to `path`. Returns an error message naming the path and the system's
// reason ("Unable to create file "<path>": No space left on device"), or
// nothing on success.
std::optional<QString> WriteInPlace(const QString& path, const std::function<bool(QIODevice&)>& draw);

// `bytes` written to `path` in the same way, with the same messages.
std::optional<QString> WriteInPlace(const QString& path, std::string_view bytes);

}  // namespace plot
