#pragma once
// The output window: shows the report file of the last run as plain text. The
// settings windows prepare it before a run and fill it after. Two views share
// the window: "Report", the text, shown first; and "Plot", the plot of the
// text on view, redrawn when the text changes while the plot is on view, or
// when the plot is brought into view after a change.

#include <QWidget>

class PlotView;
class QPlainTextEdit;
class QTabWidget;

class TOutForm : public QWidget {
  Q_OBJECT

 public:
  explicit TOutForm(QWidget* parent = nullptr);

  // Before a run, with the path the save dialog returned: writes the view's
  // text to the file (created or replaced), then captions the window
  // "Fugax - " and the file name part. Throws "Unable to create file "…"".
  void BeforeRun(const QString& path);

  // After a run: shows the window and replaces the view's text with the
  // report file named in RunSettings. Throws "Unable to open file "…"".
  void AfterRun();

 private:
  void Memo1Change();
  void ViewsChange();
  void RefreshPlot();

  QTabWidget* Views;
  QPlainTextEdit* Memo1;
  PlotView* Plot;
  bool plotStale_ = true;  // the text changed since the plot was drawn
};

// The text after the last slash or backslash of a path; the whole path when
// it holds neither.
QString FileNamePart(const QString& path);
