#include "outrun.h"

#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QVBoxLayout>

#include <stdexcept>

#include "common/run_settings.h"
#include "guarded_handler.h"
#include "plot_view.h"
#include "window_support.h"

namespace {

constexpr int TabColumns = 8;  // tab stops of the view, in characters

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

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(Views);

  ConnectHandler(Memo1, &QPlainTextEdit::textChanged, this, &TOutForm::Memo1Change);
  ConnectHandler(Views, &QTabWidget::currentChanged, this, &TOutForm::ViewsChange);
}

void TOutForm::BeforeRun(const QString& path) {
  QFile file(path);
  const QByteArray text = Memo1->toPlainText().toUtf8();
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(text) != text.size() || !file.flush())
    Fail("Unable to create file", path);
  file.close();
  setWindowTitle(QStringLiteral("Fugax - ") + FileNamePart(path));
}

void TOutForm::AfterRun() {
  ShowWindow(this);
  const QString path = QFile::decodeName(gascalc::RunSettings.ReportFileName.c_str());
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) Fail("Unable to open file", path);
  Memo1->setPlainText(QString::fromUtf8(file.readAll()));
}

void TOutForm::Memo1Change() {
  plotStale_ = true;
  if (Views->currentWidget() == Plot) RefreshPlot();
}

void TOutForm::ViewsChange() {
  if (Views->currentWidget() == Plot) RefreshPlot();
}

void TOutForm::RefreshPlot() {
  if (!plotStale_) return;
  Plot->ShowText(Memo1->toPlainText());
  plotStale_ = false;
}
