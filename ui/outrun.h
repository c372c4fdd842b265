#pragma once
// The output window: shows the report file of the last run as plain text. The
// settings windows prepare it before a run and fill it after. The views share
// the window: "Report", the text, shown first; "Plot", the plot of the text
// on view, redrawn when the text changes while the plot is on view, or when
// the plot is brought into view after a change; and, while the last run has
// model checks, "Checks", a table of them with the whole message of the
// selected one under it. A one-line banner above the views then counts them
// ("2 warnings, 10 notes"). Once the text is edited, the
// checks stay, the banner says that they are those of the last run, and the
// plot no longer marks the points with warnings. A run without checks shows
// neither the banner nor the Checks view.

#include <QWidget>

#include <vector>

#include "checks/model_check.h"

class ChecksTable;
class PlotView;
class QLabel;
class QPlainTextEdit;
class QTabWidget;
class QTableView;

class TOutForm : public QWidget {
  Q_OBJECT

 public:
  explicit TOutForm(QWidget* parent = nullptr);

  // Before a run, with the path the save dialog returned: writes the view's
  // text to the file (created or replaced), then captions the window
  // "Fugax - " and the file name part. Throws "Unable to create file "…"".
  void BeforeRun(const QString& path);

  // After a run: shows the window and replaces the view's text with the
  // report file named in RunSettings, and the checks with those of the run.
  // Throws "Unable to open file "…"", leaving the text and the checks as
  // they were.
  void AfterRun(std::vector<gascalc::ModelCheck> checks = {});

 private:
  void CreateChecksView();
  void ShowChecks();
  void ShowBanner();
  void TableChecksRowChange();
  void Memo1Change();
  void ViewsChange();
  void RefreshPlot();

  QLabel* LabelChecks;
  QTabWidget* Views;
  QPlainTextEdit* Memo1;
  PlotView* Plot;
  QWidget* ChecksPage;
  QTableView* TableChecks;
  QLabel* LabelCheckMessage;
  ChecksTable* ChecksModel;
  bool plotStale_ = true;  // the text changed since the plot was drawn
  std::vector<gascalc::ModelCheck> checks_;  // of the last run
  bool textIsReport_ = false;  // the text on view is the last run's report, unedited
  bool loadingReport_ = false;  // AfterRun is putting the report on view
};

// The text after the last slash or backslash of a path; the whole path when
// it holds neither.
QString FileNamePart(const QString& path);
