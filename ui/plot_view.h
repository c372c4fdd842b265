#pragma once
// The plot view of the output window: the plot of the text it is given when
// that text is a report, or a line saying there is none. Above the plot, the
// switches of the report kind on view (pure gases: against temperature;
// mixed gases: logarithmic mole fractions) and Save Picture, which writes the
// plot as a PNG or SVG file chosen in a save dialog.

#include <QWidget>

#include <optional>

#include "plot/report_chart.h"
#include "runs/report_reader.h"

class QChartView;
class QCheckBox;
class QLabel;
class QPushButton;
class QStackedWidget;
class SaveDialog;

class PlotView : public QWidget {
  Q_OBJECT

 public:
  explicit PlotView(QWidget* parent = nullptr);

  // Reads `text` as a report and draws its plot, or says there is none.
  void ShowText(const QString& text);

 private:
  void CreateLayout();
  plot::ChartOptions Options() const;
  void Redraw();
  void CheckBoxSwitchClick();
  void ButtonSaveClick();

  QCheckBox* CheckBoxAgainstT;
  QCheckBox* CheckBoxLogScale;
  QPushButton* ButtonSave;
  QStackedWidget* Pages;
  QChartView* ChartView;
  QLabel* LabelNoPlot;
  SaveDialog* SaveDialogPlot;
  std::optional<gascalc::ReportTable> table_;
};
