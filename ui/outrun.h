#pragma once
// The output window: shows the report file of the last run as plain text. The
// settings windows prepare it before a run and fill it after. The views share
// the window: "Report", the text, shown first; "Plot", the plot of the text
// on view, redrawn when the text changes while the plot is on view, or when
// the plot is brought into view after a change; "Table", the values of the
// text on view as a table, kept up to date the same way; and, while the last
// run has model checks, "Checks", a table of them with the whole message of
// the selected one under it. While the text is the unedited report of the
// last run, the table and the plot show the run's values at full precision;
// once it is edited, the values as the text prints them, and the table says
// so. A one-line banner above the views then counts them
// ("2 warnings, 10 notes"). Once the text is edited, the
// checks stay, the banner says that they are those of the last run, and the
// plot no longer marks the points with warnings. A run without checks shows
// neither the banner nor the Checks view.
//
// A tool bar above the banner and the views acts on the window as a
// document: Save Report As… (Ctrl+S) writes the text on view to a file
// chosen in a save dialog, which asks before replacing one; Copy puts the
// selected text, or the whole text when none is selected, on the clipboard;
// Save Picture… (Ctrl+Shift+S) saves the plot of the text, as the Plot view's
// own button does; About Fugax shows the version, the models with their
// sources and the libraries with their licences. The window keeps its size.

#include <QWidget>

#include <memory>
#include <optional>
#include <vector>

#include "checks/run_checks.h"
#include "plot/shared_table.h"
#include "report/report_reader.h"
#include "text_reading.h"

class ChecksTable;
class PlotView;
class QAction;
class QLabel;
class QTimer;
class QToolBar;
class ReportTextEdit;
class SaveDialog;
class QTabWidget;
class QTableView;
class ValuesView;

class TOutForm : public QWidget {
  Q_OBJECT

 public:
  explicit TOutForm(QWidget* parent = nullptr);

  // Before a run, with the path the save dialog returned: writes the view's
  // text to the file (created or replaced), then captions the window
  // "Fugax - " and the file name part. Throws "Unable to create file "…"".
  void BeforeRun(const QString& path);

  // After a run: shows the window and replaces the view's text with the
  // report file named in RunSettings, the checks with those of the run, and
  // the run's values with `values` (gascalc::RunValuesRecorder's table,
  // which has the report's shape), and for a mixed-gas run `converged`, the
  // same with each composition converged, which the Table and Plot tabs
  // offer beside the report's five passes. The text is read back into a
  // table only after an edit. Throws "Unable to open file "…"", leaving the
  // text, the checks and the values as they were.
  void AfterRun(gascalc::RunChecks checks = {}, std::optional<gascalc::ReportTable> values = {},
                std::optional<gascalc::ReportTable> converged = {});

 private:
  void CreateToolBar();
  void CreateChecksView();
  void WriteText(const QString& path);
  void ActionSaveReportClick();
  void ActionCopyReportClick();
  void ActionSavePictureClick();
  void ActionAboutClick();
  void ShowChecks();
  void ShowBanner();
  void TableChecksRowChange();
  void Memo1Change();
  void ViewsChange();
  void RefreshPlot(bool now = false);
  bool ReadText(bool now);
  void StopReading();
  void TimerReadTimer();
  void RefreshTable();
  void PassesChosen(bool converged);
  // The run's values on the Table and Plot tabs: five passes or converged.
  const plot::SharedTable& ShownRunValues() const;
  bool OffersPasses() const { return textIsReport_ && runValues_ && convergedValues_; }

  QToolBar* ToolBarOut;
  QAction* ActionSaveReport;
  QAction* ActionCopyReport;
  QAction* ActionSavePicture;
  QAction* ActionAbout;
  SaveDialog* SaveDialogReport;
  QLabel* LabelChecks;
  QTabWidget* Views;
  ReportTextEdit* Memo1;
  PlotView* Plot;
  ValuesView* TablePage;
  QWidget* ChecksPage;
  QTableView* TableChecks;
  QLabel* LabelCheckMessage;
  ChecksTable* ChecksModel;
  bool plotStale_ = true;              // the text changed since the plot was drawn
  bool tableStale_ = true;             // the text changed since the table was filled
  gascalc::RunChecks checks_;          // of the last run
  plot::SharedTable runValues_;        // of the last run, at full precision
  plot::SharedTable convergedValues_;  // of a mixed-gas run, each composition converged
  bool showConverged_ = false;         // the Table and Plot tabs show convergedValues_
  bool textIsReport_ = false;          // the text on view is the last run's report, unedited
  bool loadingReport_ = false;         // AfterRun is putting the report on view
  // The text on view read into a table for the Plot and Table views, once
  // the text is no longer the run's report: while it is read, and once read.
  std::unique_ptr<TextReading> reading_;
  std::optional<TextReading::Result> textTable_;
  QTimer* TimerRead;  // the next step of the reading, once the event loop turns
};

// The text of About Fugax: the version, the models with their sources, the
// libraries with their licences.
QString AboutFugaxText();

// The text after the last slash or backslash of a path; the whole path when
// it holds neither.
QString FileNamePart(const QString& path);
