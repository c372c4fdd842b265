#include "fugax_application.h"

#include <QIcon>
#include <QMessageBox>
#include <QString>

#include <cstdio>
#include <cstdlib>
#include <exception>

namespace {

// The program's file name without extension: the error dialog's title.
constexpr char ProgramName[] = "fugax";
// With the program's name, where QSettings keeps what is remembered between
// sessions (~/.config/Fugax/fugax.conf on Linux).
constexpr char OrganizationName[] = "Fugax";

}  // namespace

FugaxApplication::FugaxApplication(int& argc, char** argv) : QApplication(argc, argv) {
  setOrganizationName(QString::fromLatin1(OrganizationName));
  setApplicationName(QString::fromLatin1(ProgramName));
  setDesktopFileName(QString::fromLatin1(ProgramName));
  // The resource lives in a static library: named here, it is linked in.
  Q_INIT_RESOURCE(fugax);
  setWindowIcon(QIcon(QStringLiteral(":/fugax.svg")));  // every window's
}

bool FugaxApplication::notify(QObject* receiver, QEvent* event) {
  // The handler stops at the failing step; what it did before stays done.
  try {
    return QApplication::notify(receiver, event);
  } catch (...) {
    ShowCurrentError();
  }
  return false;
}

void ShowCurrentError() noexcept {
  QString message;
  try {
    throw;
  } catch (const std::exception& error) {
    message = QString::fromUtf8(error.what());
  } catch (...) {
    message = QStringLiteral("An unknown error occurred");
  }
  try {
    ShowErrorDialog(message);
  } catch (...) {
    // Nothing more can be shown: the handler has stopped and the program goes on.
  }
}

QString ErrorDialogText(const QString& message) {
  QString text = message;
  if (!text.endsWith(QLatin1Char('.'))) text += QLatin1Char('.');
  return text + QStringLiteral("\n\nPress OK to ignore and risk data corruption.\nPress Abort to kill the program.");
}

void ShowErrorDialog(const QString& message) {
  QMessageBox box(QMessageBox::Critical, QString::fromLatin1(ProgramName), ErrorDialogText(message),
                  QMessageBox::Ok | QMessageBox::Abort);
  box.setObjectName(QStringLiteral("ErrorDialog"));
  box.setDefaultButton(QMessageBox::Ok);
  if (box.exec() == QMessageBox::Abort) {
    // At once: no window closes, no handler runs on the way out.
    std::fflush(nullptr);
    std::_Exit(EXIT_SUCCESS);
  }
}
