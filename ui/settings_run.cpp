#include "settings_run.h"

#include <QString>
#include <QWidget>

#include <optional>
#include <utility>
#include <vector>

#include "checks/model_checker.h"
#include "outrun.h"
#include "runs/run_calculation.h"
#include "save_dialog.h"
#include "window_support.h"

void RunFromSettingsWindow(QWidget* window, SaveDialog* dialog, TOutForm* outForm, const ReadControls& readControls) {
  window->hide();
  const std::optional<QString> path = dialog->Execute();
  if (!path) return;

  gascalc::RunSettingsType checked = gascalc::RunSettings;
  checked.ReportFileName = ReportFileNameOf(*path);
  readControls(checked);
  gascalc::CheckRunSettings(checked);

  outForm->BeforeRun(*path);
  gascalc::RunSettings = checked;
  std::vector<gascalc::ModelCheck> checks;
  {
    // Observes this run only, and computes nothing that the report holds.
    gascalc::ModelChecker checker(gascalc::CheckContext{"the \"Ideal mixing\" box of the Mixed Gases window"});
    gascalc::RunCalculation();
    checks = checker.Checks();
  }
  outForm->AfterRun(std::move(checks));
}
