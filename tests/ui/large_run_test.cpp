// The output window after a run too large to plot at once (more than
// PlotView::SyncValues values): the Plot tab is built a step each time the
// event loop turns, a progress line and bar standing in for it meanwhile, and
// then shows the plot that the same run's values give when plotted at once;
// an edit of the text or a new run during the build shows what the text or
// the new run gives, never the plot that was being built. The views share the
// run's values rather than copying them.

#include <QChartView>
#include <QLabel>
#include <QLogValueAxis>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTextCursor>
#include <QTimer>
#include <QValueAxis>
#include <QXYSeries>

#include <functional>
#include <memory>
#include <optional>
#include <string_view>

#include "checks/model_checker.h"
#include "checks/run_checks.h"
#include "common/number_text.h"
#include "common/run_settings.h"
#include "mixing/interaction_parameters.h"
#include "outrun.h"
#include "plot/report_chart.h"
#include "plot_view.h"
#include "report/report_reader.h"
#include "run/run_calculation.h"
#include "run/run_values_recorder.h"
#include "settings_run.h"
#include "support/fixture_runs.h"
#include "support/run_support.h"
#include "ui_test_support.h"
#include "values_table.h"
#include "values_view.h"
#include "window_support.h"

using gascalc::RunSettingsType;

namespace {

using Settings = std::function<void(RunSettingsType&)>;

constexpr int PlotTab = 1, TableTab = 2;
// How long a test waits for a build to end: far beyond what it takes.
constexpr int BuildTimeoutMs = 120000;

// H2O volumes by Pitzer–Sterner at 3000 pressures from 0.01 kbar by 0.01 and
// 81 temperatures from 200 °C by 10: 243 000 values.
void LargePureRun(RunSettingsType& s) {
  testsupport::PureGas(s, 1, true, false, 0.01, 30, 0.01, 200, 1000, 10);
  s.UsePitzerSterner = true;
}

// A C–O–H series at 5 kbar and QFM of 160 001 temperatures from 200 °C by
// 0.005: 1 120 007 values, graphite not stable from 650 °C on.
void LargeMixedRun(RunSettingsType& s) {
  testsupport::MixedSeries(s, true, 5.0, 200, 1000, 0.005, 3, -0.0);
  s.UsePitzerSterner = true;
}

// The run's values and checks made directly, from fresh calculation state,
// into `reportPath`; the program's run settings and state as before after.
struct Run {
  std::optional<gascalc::ReportTable> values;
  gascalc::RunChecks checks;
};
Run RunOf(const Settings& settings, const QString& reportPath) {
  const RunSettingsType program = gascalc::RunSettings;
  testsupport::ResetCalculationState();
  settings(gascalc::RunSettings);
  gascalc::RunSettings.ReportFileName = ReportFileNameOf(reportPath);
  Run run;
  {
    gascalc::ModelChecker checker(gascalc::CheckContext{"the ideal-mixing setting"});
    gascalc::RunChecksCollector collector(checker);
    gascalc::RunValuesRecorder recorder;
    gascalc::RunCalculation();
    run.checks = collector.Finish();
    run.values = recorder.TakeTables().values;
  }
  testsupport::ResetCalculationState();
  gascalc::RunSettings = program;
  return run;
}

QString Number(double value) { return QString::number(value, 'g', 17); }

// All a chart shows, as text: title, note, legend, axes and every point of
// every series.
QString Described(QChart* chart) {
  auto* report = qobject_cast<plot::ReportChart*>(chart);
  if (!report) return QStringLiteral("<no plot>");
  QStringList lines{report->PlainTitle(), report->Note()};
  for (const plot::ReportChart::LegendEntry& entry : report->LegendEntries())
    lines << QStringLiteral("legend %1 %2").arg(entry.name).arg(entry.ring);
  for (QAbstractAxis* axis : chart->axes()) {
    if (auto* linear = qobject_cast<QValueAxis*>(axis))
      lines << QStringLiteral("axis %1 %2 %3").arg(axis->titleText(), Number(linear->min()), Number(linear->max()));
    if (auto* log = qobject_cast<QLogValueAxis*>(axis))
      lines << QStringLiteral("log axis %1 %2 %3").arg(axis->titleText(), Number(log->min()), Number(log->max()));
  }
  for (QAbstractSeries* series : chart->series()) {
    QString line = QStringLiteral("series %1:").arg(series->name());
    if (auto* xy = qobject_cast<QXYSeries*>(series))
      for (const QPointF& p : xy->points()) line += QLatin1Char(' ') + Number(p.x()) + QLatin1Char(',') + Number(p.y());
    lines << line;
  }
  return lines.join(QLatin1Char('\n'));
}

}  // namespace

Q_DECLARE_METATYPE(Settings)

class LargeRunTest : public uitest::WindowTest {
  Q_OBJECT

 private Q_SLOTS:
  void plotIsBuiltInSteps_data();
  void plotIsBuiltInSteps();
  void anEditDuringTheBuildShowsTheText();
  void aRunDuringTheBuildShowsTheNewRun();
  void theViewsShareTheRunsValues();
  void tableColumnsAreSizedInSteps();
  void anEditedLargeTextIsReadInSteps();
  void anEditDuringTheReadingShowsTheNewText();
  void aWiderViewIsDrawnAnew();

 private:
  TOutForm* outForm() { return static_cast<TOutForm*>(out()); }
  QTabWidget* views() { return uitest::Find<QTabWidget>(out(), QStringLiteral("Views")); }
  PlotView* plot() { return uitest::Find<PlotView>(out(), QStringLiteral("PlotView")); }
  QWidget* progress() { return uitest::Find<QWidget>(out(), QStringLiteral("PlotProgress")); }
  QChart* chart() { return uitest::Find<QChartView>(out(), QStringLiteral("ChartView"))->chart(); }
  QPlainTextEdit* memo() { return uitest::Find<QPlainTextEdit>(out(), QStringLiteral("Memo1")); }
  // Runs `settings` into `name` in the scratch folder as a settings window's
  // Run does after its dialog.
  void RunIntoWindow(const Settings& settings, const QString& name) {
    testsupport::ResetCalculationState();
    settings(gascalc::RunSettings);
    gascalc::RunSettings.ReportFileName = ReportFileNameOf(path(name));
    outForm()->BeforeRun(path(name));
    RunIntoOutputWindow(outForm(), "the ideal-mixing setting");
  }
  void ShowView(int index) {
    QTabBar* bar = views()->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(index).center());
    QCOMPARE(views()->currentIndex(), index);
  }
  // The options the Plot tab draws with, switches as they open.
  plot::ChartOptions PlotOptions(const gascalc::RunChecks& checks) {
    plot::ChartOptions options;
    options.warnedPoints = &checks.warnedPoints;
    options.reference = true;
    options.pixelColumns = plot()->PixelColumns();
    return options;
  }
};

void LargeRunTest::plotIsBuiltInSteps_data() {
  QTest::addColumn<Settings>("settings");
  QTest::newRow("pure gas, 243 000 values") << Settings(LargePureRun);
  QTest::newRow("C-O-H series, 1 120 007 values") << Settings(LargeMixedRun);
}

// While the plot is built the event loop turns (a timer of 0 ms fires) and
// the progress line says how far the drawing is; then the plot is the one
// the run's values give at once.
void LargeRunTest::plotIsBuiltInSteps() {
  QFETCH(Settings, settings);
  RunIntoWindow(settings, QStringLiteral("large.txt"));
  ShowView(PlotTab);
  QVERIFY(progress()->isVisible());
  QVERIFY(plot()->Building());
  auto* label = uitest::Find<QLabel>(out(), QStringLiteral("LabelPlotProgress"));
  auto* bar = uitest::Find<QProgressBar>(out(), QStringLiteral("BarPlotProgress"));
  QVERIFY2(label->text().startsWith(QStringLiteral("Drawing the plot\u2026 ")), qPrintable(label->text()));
  QVERIFY(label->text().endsWith(QStringLiteral(" %")));

  int turns = 0, percent = bar->value();
  bool falling = false;
  QTimer ticker;
  ticker.setInterval(0);
  connect(&ticker, &QTimer::timeout, this, [&] {
    if (!plot()->Building()) return;
    ++turns;
    falling = falling || bar->value() < percent;
    percent = bar->value();
  });
  ticker.start();
  QTRY_VERIFY_WITH_TIMEOUT(!plot()->Building(), BuildTimeoutMs);
  ticker.stop();
  QVERIFY2(turns > 1, qPrintable(QString::number(turns)));
  QVERIFY(!falling);
  QVERIFY(percent > 0);
  QVERIFY(!progress()->isVisible());
  QVERIFY(uitest::Find<QChartView>(out(), QStringLiteral("ChartView"))->isVisible());

  const Run run = RunOf(settings, path(QStringLiteral("direct.txt")));
  QVERIFY(run.values);
  const std::unique_ptr<plot::ReportChart> atOnce = plot::BuildReportChart(*run.values, PlotOptions(run.checks));
  QCOMPARE(Described(chart()), Described(atOnce.get()));
}

// The text replaced while the plot of the run is built: the Plot tab shows
// the plot of the new text, at once, and so it stays.
void LargeRunTest::anEditDuringTheBuildShowsTheText() {
  RunIntoWindow(LargePureRun, QStringLiteral("large.txt"));
  ShowView(PlotTab);
  QVERIFY(plot()->Building());
  QTest::qWait(1);
  QVERIFY(plot()->Building());
  const QByteArray fixture = uitest::Fixture(QStringLiteral("mixed_coh_series_defaults_ps.txt"));
  memo()->setPlainText(QString::fromUtf8(fixture));
  QVERIFY(!plot()->Building());
  const auto table = gascalc::ReadReport(std::string_view(fixture.constData(), fixture.size()));
  QVERIFY(table);
  plot::ChartOptions options = PlotOptions({});
  options.warnedPoints = nullptr;
  const QString expected = Described(plot::BuildReportChart(*table, options).get());
  QCOMPARE(Described(chart()), expected);
  QTest::qWait(50);
  QCOMPARE(Described(chart()), expected);

  // Typed while the Report tab is on view: the build stops there, and the
  // Plot tab shows the text once brought back into view.
  memo()->setPlainText(QString());
  RunIntoWindow(LargePureRun, QStringLiteral("large.txt"));
  QVERIFY(plot()->Building());
  ShowView(0);
  QTest::keyClicks(memo(), QStringLiteral("x"));
  QVERIFY(!plot()->Building());
  ShowView(PlotTab);
  QVERIFY(!plot()->Building());
  QCOMPARE(uitest::Find<QLabel>(out(), QStringLiteral("LabelNoPlot"))->isVisible(), true);
}

// A new run while the plot of the last is built: the plot is the new run's.
void LargeRunTest::aRunDuringTheBuildShowsTheNewRun() {
  RunIntoWindow(LargePureRun, QStringLiteral("large.txt"));
  ShowView(PlotTab);
  QVERIFY(plot()->Building());
  const testsupport::FixtureCase& small = testsupport::PureGasFixtures()[0];
  RunIntoWindow(small.settings, QStringLiteral("small.txt"));
  QVERIFY(!plot()->Building());
  const Run run = RunOf(small.settings, path(QStringLiteral("direct.txt")));
  QVERIFY(run.values);
  const QString expected = Described(plot::BuildReportChart(*run.values, PlotOptions(run.checks)).get());
  QCOMPARE(Described(chart()), expected);
  QTest::qWait(50);
  QCOMPARE(Described(chart()), expected);
}

// The Plot and Table tabs show the one table of the run's values that the
// window holds: the same object, not a copy, read where it lies.
void LargeRunTest::theViewsShareTheRunsValues() {
  RunIntoWindow(LargePureRun, QStringLiteral("large.txt"));
  ShowView(PlotTab);
  ShowView(TableTab);
  auto* model = out()->findChild<ValuesTable*>();
  QVERIFY(model);
  QVERIFY(model->Table());
  QCOMPARE(model->Table().get(), plot()->Table().get());
  const gascalc::ReportTable& table = *model->Table();
  QCOMPARE(model->rowCount(), static_cast<int>(table.rows.size()));
  const std::size_t last = table.rows.size() - 1;
  QCOMPARE(model->index(static_cast<int>(last), 81).data(Qt::ToolTipRole).toString(),
           QString::fromStdString(gascalc::Shortest(table.rows[last][81])));
}

// A table of 301 columns and 1200 rows is on view at once; its columns take
// their widths a few at a time while the event loop turns, the same widths
// that sizing them all at once gives.
void LargeRunTest::tableColumnsAreSizedInSteps() {
  auto table = std::make_shared<gascalc::ReportTable>();
  testsupport::ResetCalculationState();
  testsupport::PureGas(gascalc::RunSettings, 2, true, false, 1, 1200, 1, 100, 1000, 3);
  gascalc::RunSettings.ReportFileName = ReportFileNameOf(path(QStringLiteral("wide.txt")));
  {
    gascalc::RunValuesRecorder recorder;
    gascalc::RunCalculation();
    *table = *recorder.TakeTables().values;
  }
  QCOMPARE(table->columns.size(), std::size_t{302});

  // The widths of all columns sized at once, in a table view like the Table
  // tab's.
  QTableView atOnce;
  atOnce.setWordWrap(false);
  ValuesTable model;
  model.SetTable(table);
  atOnce.setModel(&model);
  atOnce.resize(539, 300);
  atOnce.show();
  QVERIFY(QTest::qWaitForWindowExposed(&atOnce));
  atOnce.resizeColumnsToContents();

  ValuesView view;
  view.resize(539, 300);
  view.show();
  QVERIFY(QTest::qWaitForWindowExposed(&view));
  view.ShowTable(table, QStringLiteral("Values of the last run at full precision."));
  auto* shown = uitest::Find<QTableView>(&view, QStringLiteral("TableView"));
  QCOMPARE(shown->model()->rowCount(), 1200);
  QVERIFY(shown->isVisible());
  QVERIFY(view.SizingColumns());
  // The first columns, on view, before the table is first drawn.
  for (int column = 0; column < 5; ++column) QCOMPARE(shown->columnWidth(column), atOnce.columnWidth(column));
  // Out of sight, the sizing waits.
  view.hide();
  QTest::qWait(100);
  QVERIFY(view.SizingColumns());
  view.show();

  int turns = 0;
  QTimer ticker;
  ticker.setInterval(0);
  connect(&ticker, &QTimer::timeout, this, [&] { turns += view.SizingColumns() ? 1 : 0; });
  ticker.start();
  QTRY_VERIFY_WITH_TIMEOUT(!view.SizingColumns(), BuildTimeoutMs);
  QVERIFY2(turns > 1, qPrintable(QString::number(turns)));
  for (int column = 0; column < model.columnCount(); ++column)
    QCOMPARE(shown->columnWidth(column), atOnce.columnWidth(column));
}

// A line break added at the end of a large report: the Plot tab reads the
// text in steps ("Reading the text… 40 %"), then draws it in steps, as the
// event loop turns; the plot and then the Table tab show the text's values as
// it prints them.
void LargeRunTest::anEditedLargeTextIsReadInSteps() {
  RunIntoWindow(LargeMixedRun, QStringLiteral("large.txt"));
  QTextCursor end(memo()->document());
  end.movePosition(QTextCursor::End);
  end.insertText(QStringLiteral("\n"));
  const QByteArray text = memo()->toPlainText().toUtf8();
  const auto table = gascalc::ReadReport(std::string_view(text.constData(), text.size()));
  QVERIFY(table);

  ShowView(PlotTab);
  auto* label = uitest::Find<QLabel>(out(), QStringLiteral("LabelPlotProgress"));
  QVERIFY(progress()->isVisible());
  QVERIFY2(label->text().startsWith(QStringLiteral("Reading the text\u2026 ")), qPrintable(label->text()));
  bool read = false, drawn = false;
  QTimer ticker;
  ticker.setInterval(0);
  connect(&ticker, &QTimer::timeout, this, [&] {
    read = read || label->text().startsWith(QStringLiteral("Reading the text\u2026 "));
    drawn = drawn || label->text().startsWith(QStringLiteral("Drawing the plot\u2026 "));
  });
  ticker.start();
  QTRY_VERIFY_WITH_TIMEOUT(!progress()->isVisible(), BuildTimeoutMs);
  ticker.stop();
  QVERIFY(read);
  QVERIFY(drawn);
  plot::ChartOptions options = PlotOptions({});
  options.warnedPoints = nullptr;
  QCOMPARE(Described(chart()), Described(plot::BuildReportChart(*table, options).get()));

  ShowView(TableTab);
  auto* model = out()->findChild<ValuesTable*>();
  QVERIFY(model && model->Table());
  QCOMPARE(model->rowCount(), static_cast<int>(table->rows.size()));
  QCOMPARE(model->Table()->rows.values().size(), table->rows.values().size());
  QCOMPARE(uitest::Find<QLabel>(out(), QStringLiteral("LabelTableSource"))->text(),
           QStringLiteral("Values as printed in the text, which has been edited."));
}

// An edit while the text is being read: the reading starts afresh, of the
// new text, which is no longer a report (an empty line among the values).
void LargeRunTest::anEditDuringTheReadingShowsTheNewText() {
  RunIntoWindow(LargeMixedRun, QStringLiteral("large.txt"));
  QTextCursor end(memo()->document());
  end.movePosition(QTextCursor::End);
  end.insertText(QStringLiteral("\n"));
  ShowView(PlotTab);
  QVERIFY(progress()->isVisible());
  end.insertText(QStringLiteral("\n"));
  QTRY_VERIFY_WITH_TIMEOUT(!progress()->isVisible(), BuildTimeoutMs);
  QTest::qWait(50);
  auto* noPlot = uitest::Find<QLabel>(out(), QStringLiteral("LabelNoPlot"));
  QVERIFY(noPlot->isVisible());
  QCOMPARE(noPlot->text(), QStringLiteral("No plot for this text."));
  ShowView(TableTab);
  QCOMPARE(uitest::Find<QLabel>(out(), QStringLiteral("LabelNoTable"))->isVisible(), true);
}

// The curves are thinned to the view's width: made wider, the view draws
// them anew with more points once the resizing pauses; made narrow again, it
// keeps them.
void LargeRunTest::aWiderViewIsDrawnAnew() {
  RunIntoWindow(LargePureRun, QStringLiteral("large.txt"));
  ShowView(PlotTab);
  QTRY_VERIFY_WITH_TIMEOUT(!plot()->Building(), BuildTimeoutMs);
  const int narrow = plot()->PixelColumns();
  QVERIFY(narrow >= PlotView::MinViewColumns);
  // Of the curve at 200 °C, 3000 points thinned.
  const auto points = [this] {
    int count = 0;
    for (QAbstractSeries* series : chart()->series())
      if (series->name() == QStringLiteral("200 °C")) count += qobject_cast<QXYSeries*>(series)->count();
    return count;
  };
  const int before = points();
  QVERIFY(before > 0 && before <= 2 * narrow + 2);

  out()->resize(1800, out()->height());
  QTRY_VERIFY_WITH_TIMEOUT(plot()->PixelColumns() > narrow, BuildTimeoutMs);
  QTRY_VERIFY_WITH_TIMEOUT(!plot()->Building(), BuildTimeoutMs);
  const int wide = plot()->PixelColumns();
  QVERIFY(wide >= 1700);
  QVERIFY2(points() > before, qPrintable(QStringLiteral("%1 points, %2 before").arg(points()).arg(before)));

  const Run run = RunOf(LargePureRun, path(QStringLiteral("direct.txt")));
  QCOMPARE(Described(chart()), Described(plot::BuildReportChart(*run.values, PlotOptions(run.checks)).get()));

  out()->resize(539, out()->height());
  QTest::qWait(400);
  QCOMPARE(plot()->PixelColumns(), wide);
  QVERIFY(!plot()->Building());
}

FUGAX_UI_TEST_MAIN(LargeRunTest)
#include "large_run_test.moc"
