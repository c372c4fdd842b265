#include "plot/picture_file.h"

#include <QSaveFile>

namespace plot {

std::optional<QString> WriteInPlace(const QString& path, const std::function<bool(QIODevice&)>& draw) {
  QSaveFile file(path);  // never writes to `path` itself
  if (!file.open(QIODevice::WriteOnly))
    return QStringLiteral("Unable to create file \"%1\": %2").arg(path, file.errorString());
  if (!draw(file) || file.error() != QFileDevice::NoError) {
    const QString cause = file.error() != QFileDevice::NoError ? file.errorString() : QStringLiteral("drawing failed");
    file.cancelWriting();
    return QStringLiteral("Unable to write file \"%1\": %2").arg(path, cause);
  }
  if (!file.commit()) return QStringLiteral("Unable to write file \"%1\": %2").arg(path, file.errorString());
  return std::nullopt;
}

}  // namespace plot
