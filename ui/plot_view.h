#pragma once
// The plot view of the output window: the plot of the text it is given when
// that text is a report, or a line saying there is none. Above the plot, the
// switches of the report kind on view (pure gases: against temperature, and
// the reference equation's curves, on at first, and a menu of other models
// whose curves to draw beside; mixed gases: logarithmic mole fractions) and Save Picture, which writes the
// plot as a PNG, SVG or PDF file chosen in a save dialog. Given a table instead
// of text (a run's values at full precision), it plots that. Given the model checks
// of the run whose report the text is, the plot rings the points with
// warnings, and so does the picture.
//
// The plot of a table of more than SyncValues values is built in steps
// (plot::ReportChartBuilder), one each time the event loop turns, so that
// the window answers while it is built: meanwhile a line ("Drawing the
// plot… 40 %") over a progress bar stands in place of the plot. A new
// table, or a switch changed, starts the build afresh; the plot shown is
// always the one of the table and switches as they are.

#include <QWidget>

#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

#include "checks/model_check.h"
#include "plot/chart_builder.h"
#include "plot/report_chart.h"
#include "plot/shared_table.h"
#include "report/report_reader.h"

class QChartView;
class QCheckBox;
class QToolButton;
class PassesChoice;
class ProgressPage;
class QLabel;
class QPushButton;
class QStackedWidget;
class QTimer;
class SaveDialog;

class PlotView : public QWidget {
  Q_OBJECT

 public:
  explicit PlotView(QWidget* parent = nullptr);

  // The plot of a text read into `table` (null when it is not a report),
  // `textBytes` long in UTF-8, or a line saying why there is none: it is not
  // a report, it is longer than any report that is read, or memory ran out
  // while it was read (`outOfMemory`). `warnedPoints` are those of the run
  // that wrote the text (gascalc::RunChecks); none for other text.
  void ShowTextTable(plot::SharedTable table, std::size_t textBytes, bool outOfMemory,
                     std::vector<bool> warnedPoints = {});

  // Draws the plot of `table` (the values of a run at full precision, say),
  // or says there is none. `warnedPoints` are those of the run the table is of.
  void ShowTable(plot::SharedTable table, std::vector<bool> warnedPoints = {});

  // In place of the plot, `text` ("Reading the text…") over a progress bar
  // at `percent`, while the table to plot is being made; no table meanwhile.
  void ShowProgress(const QString& text, int percent);

  // The table plotted, or being plotted; null for none.
  const plot::SharedTable& Table() const { return table_; }

  // Whether the plot is being built, its progress on view.
  bool Building() const { return builder_ != nullptr; }

  // Tables of at most this many values are plotted at once.
  static constexpr std::size_t SyncValues = 200000;

  // The pixel columns the curves on view are thinned to (plot::ChartOptions):
  // the view's width in device pixels, the widest it has been, at least
  // MinViewColumns. A picture saved is thinned to the screen's width.
  int PixelColumns() const { return pixelColumns_; }
  static constexpr int MinViewColumns = 640;

  // Save Picture: the plot on view as a PNG, SVG or PDF file chosen in a
  // save dialog; nothing when there is no plot.
  void SavePicture() { ButtonSaveClick(); }

  // The file name of the report on view ("mixed.txt"; empty for none), whose
  // base name Save Picture proposes with the picture's extension. Until it
  // is set, the name is read from the window's caption, "Fugax - <name>".
  void SetReportName(const QString& name) { reportName_ = name; }

  // The name Save Picture proposes: the report's base name with the
  // extension of the last picture saved (".png" before the first);
  // "Fugax_plot" when no report name is known.
  QString ProposedPictureName() const;

  // The choice between the report's five passes and converged values,
  // shown set to `converged` where `offered` (a mixed-gas run), else hidden.
  void OfferPasses(bool offered, bool converged);

 signals:
  void PassesChosen(bool converged);

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void CreateLayout();
  plot::ChartOptions Options(int pixelColumns) const;
  int PictureColumns() const;
  int ViewColumns() const;
  void TimerWidenTimer();
  void Redraw();
  // One step of the build in hand, of at most `work`; the plot once built.
  void BuildStep(std::size_t work);
  void TimerBuildTimer();
  void StopBuilding();
  void ShowNoMemory();
  void CheckBoxSwitchClick();
  void ButtonSaveClick();
  SaveDialog* CreateSaveDialog(const QString& proposedName);

  QCheckBox* CheckBoxAgainstT;
  QCheckBox* CheckBoxLogScale;
  QCheckBox* CheckBoxReference;  // pure gases: the reference equation's curves
  QToolButton* ButtonCompare;    // pure gases: a menu of other models to draw beside
  PassesChoice* ComboPasses;     // mixed-gas runs: five passes or converged
  QPushButton* ButtonSave;
  QStackedWidget* Pages;
  QChartView* ChartView;
  QLabel* LabelNoPlot;
  ProgressPage* PageProgress;  // while the plot is built
  QTimer* TimerBuild;          // the next step of the build, once the event loop turns
  QTimer* TimerWiden;          // the plot drawn anew once a widening of the view pauses
  int pixelColumns_ = 0;       // the curves are thinned to: the most the view has had
  SaveDialog* SaveDialogPlot;
  plot::SharedTable table_;
  std::unique_ptr<plot::ReportChartBuilder> builder_;  // of the plot of table_, while it is built
  std::vector<bool> warnedPoints_;                     // of the run whose report table_ is, by point index
  QString reportName_;
  QString pictureExtension_ = QStringLiteral("png");  // of the last picture saved
};
