#pragma once
// A report's table of values (gascalc::ReportTable) for the output window's
// "Table" view: one row per data line of the report, the report's columns
// with their units in the headers ("P (kbar)", "200.0 °C (J/bar)", "T (°C)",
// "XH2O"), and, for a mixed gas with lines where carbon is not stable, a last
// column "Note" that says so. A cell shows its value to six significant
// digits ("0.294015", "1.95324e-06"), which fit the columns; its tooltip, a
// copy and Save Table give it as the table holds it, in the shortest text
// that reads back as the same number ("0.2940153"), the text the delimited
// files of gascalc::TableAsDelimited hold. "nan", "inf" or "-inf" for a value
// that is not a number, and nothing for a mole fraction that the report
// does not print.

#include <QAbstractTableModel>
#include <QModelIndexList>

#include "plot/shared_table.h"

class ValuesTable : public QAbstractTableModel {
  Q_OBJECT

 public:
  // The number a cell holds, as a double (NaN for the note column).
  static constexpr int ValueRole = Qt::UserRole;

  explicit ValuesTable(QObject* parent = nullptr);

  // Replaces the table, which the model reads where it lies, cell by cell as
  // the view asks: filling the model costs nothing, whatever the table's
  // size. Nothing empties it.
  void SetTable(plot::SharedTable table);
  const plot::SharedTable& Table() const { return table_; }

  // The cells of `indexes` as text that pastes into a spreadsheet: the
  // rectangle from the first to the last row and column they touch, a line
  // per row (each ended by "\n"), its cells separated by tabs, a cell of the
  // rectangle that is not in `indexes` left empty. Empty for no indexes.
  QString CellsAsText(const QModelIndexList& indexes) const;

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

 private:
  // The cell's text at full precision, or with `shownDigits` significant
  // digits when above zero.
  QString CellText(int row, int column, int shownDigits = 0) const;
  bool HasNoteColumn() const;

  plot::SharedTable table_;
  bool noteColumn_ = false;
};
