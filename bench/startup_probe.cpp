// Start-up of the desktop program, timed: the same steps as fugax (the
// application, its five windows, the main window shown), ended on the main
// window's first exposed frame. See startup_timing.h.

#include "fugaxRun.h"
#include "fugax_application.h"
#include "startup_timing.h"

int main(int argc, char** argv) {
  startup_timing::StartupClock clock;
  FugaxApplication application(argc, argv);
  const double applicationMs = clock.SinceLaunchMs();
  FugaxWindows windows;
  const double windowsMs = clock.SinceLaunchMs();
  return clock.ShowAndWait(*windows.FugaxForm, applicationMs, windowsMs);
}
