#include "plot/plot_command.h"

#include <QApplication>
#include <QFile>
#include <QStringList>

#include <cstdio>
#include <cstring>

#include "plot/plot_export.h"
#include "runs/report_reader.h"

namespace {

constexpr const char* PlotOption = "--plot";

int Fail(const QString& message) {
  std::fprintf(stderr, "fugax: %s\n", qPrintable(message));
  return 1;
}

}  // namespace

bool IsPlotCommand(int argc, char** argv) {
  for (int i = 1; i < argc; ++i)
    if (std::strcmp(argv[i], PlotOption) == 0) return true;
  return false;
}

int RunPlotCommand(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");  // before the application exists
  QApplication application(argc, argv);
  const QStringList arguments = QApplication::arguments();  // without Qt's own options
  if (arguments.size() != 4 || arguments[1] != QLatin1String(PlotOption))
    return Fail(QStringLiteral("Usage: fugax --plot REPORT.txt OUT.png|OUT.svg"));
  const QString& reportPath = arguments[2];
  const QString& picturePath = arguments[3];

  QFile report(reportPath);
  if (!report.open(QIODevice::ReadOnly))
    return Fail(QStringLiteral("Unable to open file \"%1\": %2").arg(reportPath, report.errorString()));
  const QByteArray text = report.readAll();
  const std::optional<gascalc::ReportTable> table = gascalc::ReadReport(std::string_view(text.data(), text.size()));
  if (!table)
    return Fail(QStringLiteral("\"%1\" is not a pure-gas, mixed-gas or gas a-x report: no plot for this text")
                    .arg(reportPath));
  if (const std::optional<QString> error = plot::WritePlotPicture(*table, plot::ChartOptions{}, picturePath))
    return Fail(*error);
  return 0;
}
