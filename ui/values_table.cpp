#include "values_table.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <span>
#include <utility>
#include <vector>

#include "common/number_text.h"

namespace {

constexpr int FirstFraction = 2;  // mixed gas: the mole fractions start at this column
constexpr int ShownDigits = 6;    // significant digits a cell shows

QString FromLibrary(const std::string& text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// "200.0 deg C" → "200.0 °C".
QString WithDegreeSign(const std::string& text) {
  return FromLibrary(text).replace(QStringLiteral("deg C"), QStringLiteral("°C"));
}

}  // namespace

ValuesTable::ValuesTable(QObject* parent) : QAbstractTableModel(parent) {}

void ValuesTable::SetTable(plot::SharedTable table) {
  beginResetModel();
  table_ = std::move(table);
  noteColumn_ = HasNoteColumn();
  endResetModel();
}

bool ValuesTable::HasNoteColumn() const {
  return table_ && table_->kind == gascalc::ReportKind::MixedGas && table_->rowNotes.AnyNote();
}

int ValuesTable::rowCount(const QModelIndex& parent) const {
  return parent.isValid() || !table_ ? 0 : static_cast<int>(table_->rows.size());
}

int ValuesTable::columnCount(const QModelIndex& parent) const {
  return parent.isValid() || !table_ ? 0 : static_cast<int>(table_->columns.size()) + (noteColumn_ ? 1 : 0);
}

QString ValuesTable::CellText(int row, int column, int shownDigits) const {
  const auto r = static_cast<std::size_t>(row);
  const auto c = static_cast<std::size_t>(column);
  if (c == table_->columns.size()) return r < table_->rowNotes.size() ? FromLibrary(table_->rowNotes[r]) : QString();
  const std::span<const double> values = table_->rows[r];
  if (c >= values.size()) return {};
  const double value = values[c];
  if (std::isnan(value)) {
    // A mole fraction of a line without a stable fluid is not printed.
    const bool notPrinted = table_->kind == gascalc::ReportKind::MixedGas && column >= FirstFraction &&
                            r < table_->rowNotes.size() && !table_->rowNotes[r].empty();
    return notPrinted ? QString() : QStringLiteral("nan");
  }
  if (std::isinf(value)) return value < 0 ? QStringLiteral("-inf") : QStringLiteral("inf");
  if (shownDigits > 0) return QString::number(value, 'g', shownDigits);
  return QString::fromStdString(gascalc::Shortest(value));
}

QVariant ValuesTable::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount()) return {};
  const bool note = noteColumn_ && index.column() == columnCount() - 1;
  switch (role) {
    case Qt::DisplayRole: return CellText(index.row(), index.column(), note ? 0 : ShownDigits);
    case Qt::ToolTipRole:
      // Where the report prints no fractions, the cells say why; elsewhere
      // the value at full precision.
      if (!note && index.column() >= FirstFraction && table_->kind == gascalc::ReportKind::MixedGas &&
          !table_->rowNotes[static_cast<std::size_t>(index.row())].empty())
        return FromLibrary(table_->rowNotes[static_cast<std::size_t>(index.row())]);
      return note ? QVariant() : QVariant(CellText(index.row(), index.column()));
    case ValueRole: {
      if (note) return std::numeric_limits<double>::quiet_NaN();
      const std::span<const double> values = table_->rows[static_cast<std::size_t>(index.row())];
      const auto column = static_cast<std::size_t>(index.column());
      return column < values.size() ? values[column] : std::numeric_limits<double>::quiet_NaN();
    }
    case Qt::TextAlignmentRole:
      return note ? QVariant(Qt::AlignLeft | Qt::AlignVCenter) : QVariant(Qt::AlignRight | Qt::AlignVCenter);
    default: return {};
  }
}

QVariant ValuesTable::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole || !table_) return {};
  if (orientation == Qt::Vertical) return section + 1;
  if (section < 0 || section >= columnCount()) return {};
  if (noteColumn_ && section == columnCount() - 1) return QStringLiteral("Note");
  const gascalc::ReportColumn& column = table_->columns[static_cast<std::size_t>(section)];
  const QString name = WithDegreeSign(column.name);
  return column.unit.empty() ? name : QStringLiteral("%1 (%2)").arg(name, WithDegreeSign(column.unit));
}

QString ValuesTable::CellsAsText(const QModelIndexList& indexes) const {
  if (indexes.isEmpty()) return {};
  int top = indexes.front().row(), bottom = top, left = indexes.front().column(), right = left;
  for (const QModelIndex& index : indexes) {
    top = std::min(top, index.row());
    bottom = std::max(bottom, index.row());
    left = std::min(left, index.column());
    right = std::max(right, index.column());
  }
  const auto width = static_cast<std::size_t>(right - left + 1);
  std::vector<bool> chosen(static_cast<std::size_t>(bottom - top + 1) * width, false);
  for (const QModelIndex& index : indexes)
    chosen[static_cast<std::size_t>(index.row() - top) * width + static_cast<std::size_t>(index.column() - left)] =
        true;
  QString text;
  for (int row = top; row <= bottom; ++row) {
    for (int column = left; column <= right; ++column) {
      if (column > left) text += QLatin1Char('\t');
      if (chosen[static_cast<std::size_t>(row - top) * width + static_cast<std::size_t>(column - left)])
        text += CellText(row, column);
    }
    text += QLatin1Char('\n');
  }
  return text;
}
