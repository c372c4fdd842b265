#include "settings_run.h"

#include <QApplication>
#include <QScopeGuard>
#include <QString>
#include <QWidget>

#include <optional>
#include <utility>
#include <vector>

#include "checks/model_checker.h"
#include "checks/run_checks.h"
#include "outrun.h"
#include "run/run_calculation.h"
#include "run/run_values_recorder.h"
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
  // The windows take no input until the output window shows the run: the
  // cursor says so, until then, however the run ends.
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const auto restoreCursor = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
  RunIntoOutputWindow(outForm, "the \"Ideal mixing\" box of the Mixed Gases window");
}

void RunIntoOutputWindow(TOutForm* outForm, std::string idealMixingSetBy) {
  gascalc::RunChecks checks;
  std::optional<gascalc::ReportTable> values, converged;
  {
    // Both observe this run only, and change nothing that the report holds;
    // each is told of every point.
    gascalc::ModelChecker checker(gascalc::CheckContext{std::move(idealMixingSetBy)});
    gascalc::RunChecksCollector collector(checker);
    gascalc::RunValuesRecorder recorder;
    gascalc::RunCalculation();
    checks = collector.Finish();
    gascalc::RunValuesRecorder::Tables tables = recorder.TakeTables();
    values = std::move(tables.values);
    converged = std::move(tables.converged);
  }
  outForm->AfterRun(std::move(checks), std::move(values), std::move(converged));
}
