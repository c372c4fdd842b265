#pragma once
// The table view of the output window: the values of the report on view as
// a table (ValuesTable), under a line that says where the values come from,
// beside Save Table, which writes the table as CSV to a file chosen in a
// save dialog. Ctrl+C (or Copy in the table's context menu) puts the selected
// cells on the clipboard as tab-separated lines, as spreadsheets paste them.
// Without a table, a line says there is none.

#include <QWidget>

#include "plot/shared_table.h"

class QAction;
class QLabel;
class QPushButton;
class QStackedWidget;
class QTableView;
class PassesChoice;
class SaveDialog;
class ValuesTable;

class ValuesView : public QWidget {
  Q_OBJECT

 public:
  explicit ValuesView(QWidget* parent = nullptr);

  // Shows `table` under the line `source` ("Values of the last run at full
  // precision."), or "No table for this text." when there is no table.
  void ShowTable(plot::SharedTable table, const QString& source);

  // The choice between the report's five passes and converged values,
  // shown set to `converged` where `offered` (a mixed-gas run), else hidden.
  void OfferPasses(bool offered, bool converged);

 signals:
  void PassesChosen(bool converged);

 private:
  void CreateLayout();
  void ActionCopyExecute();
  void ButtonSaveTableClick();

  QLabel* LabelTableSource;
  QPushButton* ButtonSaveTable;
  PassesChoice* ComboPasses;
  QStackedWidget* Pages;
  QTableView* TableView;
  QLabel* LabelNoTable;
  QAction* ActionCopy;
  ValuesTable* Model;
  SaveDialog* SaveDialogTable;
};
