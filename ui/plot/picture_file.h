#pragma once
// A picture written beside its target, in a temporary file of the same
// folder, and renamed into place only once complete: a failed export leaves
// the picture that was there as it was, and no empty or partial file.

#include <QString>

#include <functional>
#include <optional>

class QIODevice;

namespace plot {

// Calls `draw` with the open temporary file; when it returns true and the
// file is complete, gives the file the name `path`. Returns an error message
// naming the path, or nothing on success.
std::optional<QString> WriteInPlace(const QString& path, const std::function<bool(QIODevice&)>& draw);

}  // namespace plot
