#include "outrun.h"

#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPalette>
#include <QPlainTextEdit>
#include <QScopedValueRollback>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>
#include <optional>
#include <string_view>
#include <stdexcept>
#include <utility>

#include "checks_table.h"
#include "common/run_settings.h"
#include "guarded_handler.h"
#include "plot_view.h"
#include "values_view.h"
#include "window_support.h"

namespace {

constexpr int TabColumns = 8;  // tab stops of the view, in characters

// The banner's background: pale amber when there are warnings, pale blue
// when there are only notes.
const QColor WarningBanner(0xff, 0xf0, 0xc8);
const QColor NoteBanner(0xe4, 0xee, 0xf8);

// "FreeMono" at 13 pixels, or the system's fixed-pitch face where it is missing.
QFont ReportFont() {
  QFont font(QStringLiteral("FreeMono"));
  font.setPixelSize(13);
  font.setStyleHint(QFont::TypeWriter);
  font.setFixedPitch(true);
  if (QFontInfo(font).family() != font.family()) {
    font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setPixelSize(13);
  }
  return font;
}

[[noreturn]] void Fail(const char* what, const QString& path) {
  throw std::runtime_error(QStringLiteral("%1 \"%2\"").arg(QLatin1String(what), path).toStdString());
}

// Whether the run's values fill the table the report's text gives: the same
// kind, columns, rows and notes.
bool SameShape(const gascalc::ReportTable& values, const std::optional<gascalc::ReportTable>& printed) {
  if (!printed || values.kind != printed->kind || values.columns.size() != printed->columns.size() ||
      values.rows.size() != printed->rows.size() || values.rowNotes != printed->rowNotes)
    return false;
  for (std::size_t r = 0; r < values.rows.size(); ++r)
    if (values.rows[r].size() != printed->rows[r].size()) return false;
  return true;
}

}  // namespace

QString FileNamePart(const QString& path) {
  const qsizetype cut = std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
  return path.mid(cut + 1);
}

TOutForm::TOutForm(QWidget* parent) : QWidget(parent, Qt::Window) {
  SetUpWindow(this, QStringLiteral("OutForm"), QStringLiteral("OutForm"), 539, 353, 336, 265);

  Memo1 = new QPlainTextEdit(this);
  Memo1->setObjectName(QStringLiteral("Memo1"));
  const QFont font = ReportFont();
  Memo1->setFont(font);
  Memo1->setTabStopDistance(QFontMetricsF(font).horizontalAdvance(QLatin1Char(' ')) * TabColumns);
  Memo1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  Memo1->setWordWrapMode(QTextOption::WordWrap);
  Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  Memo1->setTabChangesFocus(true);

  Plot = new PlotView(this);
  Views = new QTabWidget(this);
  Views->setObjectName(QStringLiteral("Views"));
  Views->setDocumentMode(true);
  Views->addTab(Memo1, QStringLiteral("Report"));
  Views->addTab(Plot, QStringLiteral("Plot"));
  TablePage = new ValuesView(this);
  Views->addTab(TablePage, QStringLiteral("Table"));
  CreateChecksView();

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(LabelChecks);
  layout->addWidget(Views);

  ConnectHandler(Memo1, &QPlainTextEdit::textChanged, this, &TOutForm::Memo1Change);
  ConnectHandler(Views, &QTabWidget::currentChanged, this, &TOutForm::ViewsChange);
}

// The banner, and the page of the Checks view: the table, one line a check,
// over the whole message of the selected check. Both are hidden until a run
// has checks. The banner takes no width of its own, so that no text of it
// widens the window.
void TOutForm::CreateChecksView() {
  LabelChecks = new QLabel(this);
  LabelChecks->setObjectName(QStringLiteral("LabelChecks"));
  LabelChecks->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
  LabelChecks->setContentsMargins(6, 3, 6, 3);
  LabelChecks->setAutoFillBackground(true);
  LabelChecks->hide();

  ChecksPage = new QWidget(this);
  ChecksPage->setObjectName(QStringLiteral("ChecksPage"));
  ChecksModel = new ChecksTable(this);
  TableChecks = new QTableView(ChecksPage);
  TableChecks->setObjectName(QStringLiteral("TableChecks"));
  TableChecks->setModel(ChecksModel);
  TableChecks->setEditTriggers(QAbstractItemView::NoEditTriggers);
  TableChecks->setSelectionBehavior(QAbstractItemView::SelectRows);
  TableChecks->setSelectionMode(QAbstractItemView::SingleSelection);
  TableChecks->setWordWrap(false);
  TableChecks->setAlternatingRowColors(true);
  TableChecks->verticalHeader()->hide();
  TableChecks->verticalHeader()->setDefaultSectionSize(TableChecks->fontMetrics().height() + 6);
  QHeaderView* columns = TableChecks->horizontalHeader();
  columns->setStretchLastSection(true);
  for (const int column : {ChecksTable::Severity, ChecksTable::Code, ChecksTable::Point})
    columns->setSectionResizeMode(column, QHeaderView::ResizeToContents);

  LabelCheckMessage = new QLabel(ChecksPage);
  LabelCheckMessage->setObjectName(QStringLiteral("LabelCheckMessage"));
  LabelCheckMessage->setWordWrap(true);
  LabelCheckMessage->setTextFormat(Qt::PlainText);
  LabelCheckMessage->setTextInteractionFlags(Qt::TextSelectableByMouse);
  LabelCheckMessage->setContentsMargins(6, 4, 6, 4);

  auto* column = new QVBoxLayout(ChecksPage);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(TableChecks, 1);
  column->addWidget(LabelCheckMessage);
  ChecksPage->hide();

  ConnectHandler(TableChecks->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
                 &TOutForm::TableChecksRowChange);
}

void TOutForm::BeforeRun(const QString& path) {
  QFile file(path);
  const QByteArray text = Memo1->toPlainText().toUtf8();
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(text) != text.size() || !file.flush())
    Fail("Unable to create file", path);
  file.close();
  setWindowTitle(QStringLiteral("Fugax - ") + FileNamePart(path));
}

void TOutForm::AfterRun(std::vector<gascalc::ModelCheck> checks, std::optional<gascalc::ReportTable> values) {
  ShowWindow(this);
  const QString path = QFile::decodeName(gascalc::RunSettings.ReportFileName.c_str());
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) Fail("Unable to open file", path);
  const QByteArray bytes = file.readAll();
  const QString report = QString::fromUtf8(bytes);
  checks_ = std::move(checks);
  if (values && !SameShape(*values, gascalc::ReadReport(std::string_view(bytes.constData(), bytes.size()))))
    values.reset();
  runValues_ = std::move(values);
  textIsReport_ = true;
  plotStale_ = true;
  tableStale_ = true;
  ShowChecks();
  const QScopedValueRollback<bool> loading(loadingReport_, true);
  Memo1->setPlainText(report);
}

// The table, its view and the banner, after a run. The Checks view is there
// only while there are checks; when it goes while on view, the report is
// shown instead.
void TOutForm::ShowChecks() {
  ChecksModel->SetChecks(checks_);
  if (!checks_.empty()) TableChecks->setCurrentIndex(ChecksModel->index(0, 0));
  TableChecksRowChange();
  const int index = Views->indexOf(ChecksPage);
  if (checks_.empty() && index >= 0) {
    if (Views->currentIndex() == index) Views->setCurrentWidget(Memo1);
    Views->removeTab(index);
  } else if (!checks_.empty() && index < 0) {
    Views->addTab(ChecksPage, QStringLiteral("Checks"));
  }
  ShowBanner();
}

// The whole message of the selected check, which the table may cut short.
void TOutForm::TableChecksRowChange() {
  const QModelIndex current = TableChecks->currentIndex();
  LabelCheckMessage->setText(
      current.isValid() ? ChecksModel->index(current.row(), ChecksTable::Message).data().toString() : QString());
}

// "Model checks: 2 warnings, 10 notes; see the Checks tab", or, once the text
// is edited, "… (of the last run; the text has been edited)".
void TOutForm::ShowBanner() {
  LabelChecks->setVisible(!checks_.empty());
  if (checks_.empty()) return;
  const QString counts = QString::fromStdString(gascalc::CountsOf(checks_));
  const QString text = textIsReport_
                           ? QStringLiteral("Model checks: %1; see the Checks tab").arg(counts)
                           : QStringLiteral("Model checks: %1 (of the last run; the text has been edited)").arg(counts);
  LabelChecks->setText(text);
  LabelChecks->setToolTip(text);
  const bool warnings = std::any_of(checks_.begin(), checks_.end(), [](const gascalc::ModelCheck& check) {
    return check.severity == gascalc::CheckSeverity::Warning;
  });
  QPalette palette = LabelChecks->palette();
  palette.setColor(QPalette::Window, warnings ? WarningBanner : NoteBanner);
  palette.setColor(QPalette::WindowText, Qt::black);
  LabelChecks->setPalette(palette);
}

// Any change but the report that AfterRun puts on view is an edit: the checks
// are then those of the last run, no longer of the text.
void TOutForm::Memo1Change() {
  plotStale_ = true;
  tableStale_ = true;
  if (!loadingReport_ && textIsReport_) {
    textIsReport_ = false;
    ShowBanner();
  }
  ViewsChange();
}

void TOutForm::ViewsChange() {
  if (Views->currentWidget() == Plot) RefreshPlot();
  if (Views->currentWidget() == TablePage) RefreshTable();
}

// The run's values while the text is its unedited report; else the text's.
void TOutForm::RefreshPlot() {
  if (!plotStale_) return;
  if (textIsReport_ && runValues_)
    Plot->ShowTable(runValues_, checks_);
  else
    Plot->ShowText(Memo1->toPlainText(), textIsReport_ ? checks_ : std::vector<gascalc::ModelCheck>{});
  plotStale_ = false;
}

void TOutForm::RefreshTable() {
  if (!tableStale_) return;
  if (textIsReport_ && runValues_) {
    TablePage->ShowTable(runValues_, QStringLiteral("Values of the last run at full precision."));
  } else {
    const QByteArray text = Memo1->toPlainText().toUtf8();
    TablePage->ShowTable(gascalc::ReadReport(std::string_view(text.constData(), text.size())),
                         textIsReport_ ? QStringLiteral("Values as printed in the text.")
                                       : QStringLiteral("Values as printed in the text, which has been edited."));
  }
  tableStale_ = false;
}
