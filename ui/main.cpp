// fugax: the desktop program of Fugax; with --plot, a picture of a report's
// plot drawn without a window.
#include "fugaxRun.h"
#include "plot/plot_command.h"

int main(int argc, char** argv) {
  if (IsPlotCommand(argc, argv)) return RunPlotCommand(argc, argv);
  return RunFugax(argc, argv);
}
