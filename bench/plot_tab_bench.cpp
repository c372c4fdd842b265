// The Plot tab of the output window choosing a large report: prints the time
// from the tab being chosen to the plot being drawn, in steps, and painted,
// and the peak resident memory of the process. The report is shown as after a run, its values at
// full precision taken from the file.
//   fugax_plot_tab_bench REPORT.txt
// Run by bench/plot_bench.sh; not a test.

#include <QApplication>
#include <QChartView>
#include <QElapsedTimer>
#include <QFile>
#include <QTabWidget>

#include <sys/resource.h>

#include <cstdio>
#include <string_view>

#include "common/run_settings.h"
#include "outrun.h"
#include "plot_view.h"
#include "report/report_reader.h"

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "Usage: fugax_plot_tab_bench REPORT.txt\n");
    return 1;
  }
  QFile file(QString::fromLocal8Bit(argv[1]));
  if (!file.open(QIODevice::ReadOnly)) {
    std::fprintf(stderr, "fugax_plot_tab_bench: cannot open %s\n", argv[1]);
    return 1;
  }
  std::optional<gascalc::ReportTable> values;
  {
    const QByteArray text = file.readAll();
    values = gascalc::ReadReport(std::string_view(text.constData(), text.size()));
  }
  if (!values) {
    std::fprintf(stderr, "fugax_plot_tab_bench: %s is not a report\n", argv[1]);
    return 1;
  }
  gascalc::RunSettings.ReportFileName = argv[1];
  TOutForm out;
  out.AfterRun({}, std::move(values));
  QApplication::processEvents();

  auto* views = out.findChild<QTabWidget*>(QStringLiteral("Views"));
  auto* plot = out.findChild<PlotView*>(QStringLiteral("PlotView"));
  auto* chartView = out.findChild<QChartView*>(QStringLiteral("ChartView"));
  if (!views || !plot || !chartView) {
    std::fprintf(stderr, "fugax_plot_tab_bench: no Plot tab\n");
    return 1;
  }
  QElapsedTimer timer;
  timer.start();
  views->setCurrentWidget(plot);
  // The plot of a large table is drawn a step each time the event loop turns.
  do {
    QApplication::processEvents();
  } while (plot->Building());
  chartView->grab();  // the first paint of the plot
  const qint64 milliseconds = timer.elapsed();

  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  std::printf("plot tab: %lld ms, peak RSS %ld MB\n", static_cast<long long>(milliseconds), usage.ru_maxrss / 1024);
  return 0;
}
