#pragma once
// What a view of the output window shows while what it is to show is being
// made: a line ("Drawing the plot… 40 %") over a progress bar, in the middle
// of the view.

#include <QWidget>

class QLabel;
class QProgressBar;

class ProgressPage : public QWidget {
  Q_OBJECT

 public:
  // The page and its line and bar take the names `name`, "Label" + `name`
  // and "Bar" + `name` ("PlotProgress", "LabelPlotProgress", …).
  ProgressPage(const QString& name, QWidget* parent);

  // The line: `text`, then `percent` and a percent sign; the bar at `percent`.
  void Show(const QString& text, int percent);

 private:
  QLabel* LabelProgress;
  QProgressBar* BarProgress;
};
