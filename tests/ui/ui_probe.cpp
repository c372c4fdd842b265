// Starts fugax's application with its windows and makes an event handler
// fail; answers the error dialog with Abort. Prints the dialog's title and
// text. The program must end there, with exit status 0; "still running" on
// standard output means it did not.

#include <QAbstractButton>
#include <QMessageBox>
#include <QTimer>

#include <cstdio>
#include <stdexcept>

#include "fugaxRun.h"
#include "fugax_application.h"

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");  // no display needed
  FugaxApplication application(argc, argv);
  FugaxWindows windows;
  windows.FugaxForm->show();

  QTimer::singleShot(0, [] { throw std::runtime_error("Probe failure in an event handler"); });
  QTimer answer;
  QObject::connect(&answer, &QTimer::timeout, [] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box) return;
    std::printf("%s\n%s\n", qPrintable(box->windowTitle()), qPrintable(box->text()));
    std::fflush(stdout);
    box->button(QMessageBox::Abort)->click();
  });
  answer.start(10);
  QTimer::singleShot(10000, [] { QCoreApplication::exit(3); });

  const int status = application.exec();
  std::printf("still running\n");
  return status == 0 ? 4 : status;
}
