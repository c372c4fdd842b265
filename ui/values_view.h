#pragma once
// The table view of the output window: the values of the report on view as
// a table (ValuesTable), under a line that says where the values come from,
// beside Save Table, which writes the table as CSV to a file chosen in a
// save dialog. Ctrl+C (or Copy in the table's context menu) puts the selected
// cells on the clipboard as tab-separated lines, as spreadsheets paste them.
// Without a table, a line says there is none.
//
// The model reads the values where they lie, so a table of any size is on
// view at once; its columns take the width of their contents (as
// QTableView::resizeColumnToContents measures them, from up to 1000 rows
// each) a few at a time, each time the event loop turns while the table is in
// view, the first of them before the table is first drawn.

#include <QWidget>

#include "plot/shared_table.h"

class QAction;
class QLabel;
class QPushButton;
class QStackedWidget;
class QTableView;
class PassesChoice;
class ProgressPage;
class QTimer;
class SaveDialog;
class ValuesTable;

class ValuesView : public QWidget {
  Q_OBJECT

 public:
  explicit ValuesView(QWidget* parent = nullptr);

  // Shows `table` under the line `source` ("Values of the last run at full
  // precision."), or "No table for this text." when there is no table.
  void ShowTable(plot::SharedTable table, const QString& source);

  // In place of the table, `text` ("Reading the text…") over a progress bar
  // at `percent`, while the table is being made; no table meanwhile.
  void ShowProgress(const QString& text, int percent);

  // Whether columns are still to be sized.
  bool SizingColumns() const { return nextColumn_ < columnsToSize_; }

  // The cells measured for the widths of the columns at each turn of the
  // event loop, at most: 8 columns at 1000 rows each, some 25 ms.
  static constexpr int SizingCells = 8192;

  // The choice between the report's five passes and converged values,
  // shown set to `converged` where `offered` (a mixed-gas run), else hidden.
  void OfferPasses(bool offered, bool converged);

 signals:
  void PassesChosen(bool converged);

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void CreateLayout();
  void ActionCopyExecute();
  void ButtonSaveTableClick();
  void SizeColumns();

  QLabel* LabelTableSource;
  QPushButton* ButtonSaveTable;
  PassesChoice* ComboPasses;
  QStackedWidget* Pages;
  QTableView* TableView;
  QLabel* LabelNoTable;
  ProgressPage* PageProgress;  // while the table is made
  QTimer* TimerSize;           // the next columns to size, once the event loop turns
  int nextColumn_ = 0, columnsToSize_ = 0;
  QAction* ActionCopy;
  ValuesTable* Model;
  SaveDialog* SaveDialogTable;
};
