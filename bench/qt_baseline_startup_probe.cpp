// The floor under fugax's start-up: a bare Qt Widgets program (one window
// with a label and a button, linked to Qt Widgets only) timed the same way
// as startup_probe. What it takes is Qt's and the machine's, not Fugax's.

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "startup_timing.h"

int main(int argc, char** argv) {
  startup_timing::StartupClock clock;
  QApplication application(argc, argv);
  const double applicationMs = clock.SinceLaunchMs();
  QWidget window;
  auto* column = new QVBoxLayout(&window);
  column->addWidget(new QLabel(QStringLiteral("Baseline"), &window));
  column->addWidget(new QPushButton(QStringLiteral("Close"), &window));
  const double windowsMs = clock.SinceLaunchMs();
  return clock.ShowAndWait(window, applicationMs, windowsMs);
}
