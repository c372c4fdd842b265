#include "values_view.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <string>
#include <utility>

#include "guarded_handler.h"
#include "passes_choice.h"
#include "plot/picture_file.h"
#include "progress_page.h"
#include "report/table_export.h"
#include "save_dialog.h"
#include "values_table.h"

ValuesView::ValuesView(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("TablePage"));
  LabelTableSource = new QLabel(this);
  LabelTableSource->setObjectName(QStringLiteral("LabelTableSource"));
  LabelTableSource->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  ButtonSaveTable = new QPushButton(QStringLiteral("Save Table..."), this);
  ButtonSaveTable->setObjectName(QStringLiteral("ButtonSaveTable"));
  ComboPasses = new PassesChoice(this);
  ComboPasses->hide();
  connect(ComboPasses, &PassesChoice::Chosen, this, &ValuesView::PassesChosen);

  Model = new ValuesTable(this);
  TableView = new QTableView(this);
  TableView->setObjectName(QStringLiteral("TableView"));
  TableView->setModel(Model);
  TableView->setEditTriggers(QAbstractItemView::NoEditTriggers);
  TableView->setSelectionBehavior(QAbstractItemView::SelectItems);
  TableView->setSelectionMode(QAbstractItemView::ExtendedSelection);
  TableView->setWordWrap(false);
  TableView->setAlternatingRowColors(true);
  TableView->verticalHeader()->setDefaultSectionSize(TableView->fontMetrics().height() + 6);

  ActionCopy = new QAction(QStringLiteral("Copy"), TableView);
  ActionCopy->setObjectName(QStringLiteral("ActionCopy"));
  ActionCopy->setShortcut(QKeySequence::Copy);
  ActionCopy->setShortcutContext(Qt::WidgetShortcut);
  TableView->addAction(ActionCopy);
  TableView->setContextMenuPolicy(Qt::ActionsContextMenu);

  LabelNoTable = new QLabel(QStringLiteral("No table for this text."), this);
  LabelNoTable->setObjectName(QStringLiteral("LabelNoTable"));
  LabelNoTable->setAlignment(Qt::AlignCenter);
  PageProgress = new ProgressPage(QStringLiteral("TableProgress"), this);
  Pages = new QStackedWidget(this);
  Pages->addWidget(TableView);
  Pages->addWidget(LabelNoTable);
  Pages->addWidget(PageProgress);
  TimerSize = new QTimer(this);
  TimerSize->setSingleShot(true);
  TimerSize->setInterval(0);
  ConnectHandler(TimerSize, &QTimer::timeout, this, &ValuesView::SizeColumns);

  SaveDialogTable = new SaveDialog(QStringLiteral("SaveDialogTable"),
                                   {QStringLiteral("Save Table"),
                                    QStringLiteral("Fugax_table"),
                                    {QStringLiteral("CSV file (*.csv)")},
                                    QStringLiteral("csv")},
                                   this);

  CreateLayout();
  ShowTable(nullptr, QString());

  ConnectHandler(ActionCopy, &QAction::triggered, this, &ValuesView::ActionCopyExecute);
  ConnectHandler(ButtonSaveTable, &QPushButton::clicked, this, &ValuesView::ButtonSaveTableClick);
}

void ValuesView::OfferPasses(bool offered, bool converged) {
  ComboPasses->setVisible(offered);
  ComboPasses->Show(converged);
}

// The line on where the values come from and Save Table in a row over the table.
void ValuesView::CreateLayout() {
  auto* controls = new QHBoxLayout;
  controls->addWidget(LabelTableSource, 1);
  controls->addWidget(ComboPasses);
  controls->addWidget(ButtonSaveTable);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(4, 4, 4, 4);
  column->addLayout(controls);
  column->addWidget(Pages, 1);
}

void ValuesView::ShowTable(plot::SharedTable table, const QString& source) {
  const bool some = table != nullptr;
  TimerSize->stop();
  Model->SetTable(std::move(table));
  LabelTableSource->setText(some ? source : QString());
  LabelTableSource->setToolTip(LabelTableSource->text());
  ButtonSaveTable->setEnabled(some);
  nextColumn_ = 0;
  columnsToSize_ = some ? Model->columnCount() : 0;
  SizeColumns();
  Pages->setCurrentWidget(some ? static_cast<QWidget*>(TableView) : LabelNoTable);
}

void ValuesView::ShowProgress(const QString& text, int percent) {
  ShowTable(nullptr, QString());
  PageProgress->Show(text, percent);
  Pages->setCurrentWidget(PageProgress);
}

// A table out of sight sizes no columns; it goes on once back in view.
void ValuesView::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (SizingColumns()) TimerSize->start();
}

// As many columns as SizingCells cells allow, the next ones at the next turn
// of the event loop while the table is in view.
void ValuesView::SizeColumns() {
  const int precision = TableView->horizontalHeader()->resizeContentsPrecision();  // rows measured a column
  const int rows = precision < 0 ? Model->rowCount() : std::min(Model->rowCount(), precision);
  const int end = std::min(columnsToSize_, nextColumn_ + std::max(1, SizingCells / std::max(1, rows)));
  for (; nextColumn_ < end; ++nextColumn_) TableView->resizeColumnToContents(nextColumn_);
  if (SizingColumns() && isVisible()) TimerSize->start();
}

void ValuesView::ActionCopyExecute() {
  const QString text = Model->CellsAsText(TableView->selectionModel()->selectedIndexes());
  if (!text.isEmpty()) QApplication::clipboard()->setText(text);
}

void ValuesView::ButtonSaveTableClick() {
  if (!Model->Table()) return;
  const std::optional<QString> path = SaveDialogTable->Execute();
  if (!path) return;
  const std::string csv = gascalc::TableAsDelimited(*Model->Table(), ',');
  if (const std::optional<QString> error = plot::WriteInPlace(*path, csv))
    QMessageBox::warning(this, QStringLiteral("Save Table"), *error);
}
