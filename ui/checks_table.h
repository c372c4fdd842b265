#pragma once
// The model checks of a run as a table for the output window's "Checks" view:
// one row per check in the order the run gave them (the run-wide checks
// first, then point by point), with the columns Severity ("warning" or
// "note"), Code, Point (as gascalc::DescribePoint words it) and Message. A
// cell's tooltip is its whole text, which the view may elide.

#include <QAbstractTableModel>

#include <vector>

#include "checks/model_check.h"

class ChecksTable : public QAbstractTableModel {
  Q_OBJECT

 public:
  enum Column { Severity, Code, Point, Message, ColumnCount };

  explicit ChecksTable(QObject* parent = nullptr);

  // Replaces the rows.
  void SetChecks(std::vector<gascalc::ModelCheck> checks);

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

 private:
  QString Text(const gascalc::ModelCheck& check, int column) const;

  std::vector<gascalc::ModelCheck> checks_;
};
