#include "plot/picture_file.h"

#include <QBuffer>
#include <QByteArray>
#include <QFile>

#include <system_error>

#include "files/io_error.h"
#include "files/replacement_file.h"

namespace plot {
namespace {

QString Cause(const gascalc::IoError& error) {
  return QString::fromStdString(std::generic_category().message(error.Cause()));
}

// Makes the temporary file first, so that a target that cannot be written is
// said before the bytes are made; `produce` gives them, or nothing when it
// failed.
std::optional<QString> Replace(const QString& path, const std::function<std::optional<std::string_view>()>& produce) {
  const auto cannotCreate = [&](const gascalc::IoError& error) {
    return QStringLiteral("Unable to create file \"%1\": %2").arg(path, Cause(error));
  };
  gascalc::ReplacementFile file(QFile::encodeName(path).toStdString(), "file");
  try {
    file.Open();
  } catch (const gascalc::IoError& error) {
    return cannotCreate(error);
  }
  const std::optional<std::string_view> bytes = produce();
  if (!bytes) return QStringLiteral("Unable to write file \"%1\": drawing failed").arg(path);
  try {
    file.Stream();  // a target written directly is opened only now, with the bytes made
  } catch (const gascalc::IoError& error) {
    return cannotCreate(error);
  }
  try {
    file.Write(*bytes);
    file.Commit();
  } catch (const gascalc::IoError& error) {
    return QStringLiteral("Unable to write file \"%1\": %2").arg(path, Cause(error));
  }
  return std::nullopt;
}

}  // namespace

std::optional<QString> WriteInPlace(const QString& path, const std::function<bool(QIODevice&)>& draw) {
  QByteArray drawn;
  return Replace(path, [&]() -> std::optional<std::string_view> {
    QBuffer buffer(&drawn);
    buffer.open(QIODevice::WriteOnly);
    if (!draw(buffer)) return std::nullopt;
    return std::string_view(drawn.constData(), static_cast<std::size_t>(drawn.size()));
  });
}

std::optional<QString> WriteInPlace(const QString& path, std::string_view bytes) {
  return Replace(path, [bytes] { return std::optional<std::string_view>(bytes); });
}

}  // namespace plot
