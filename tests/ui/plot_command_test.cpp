// fugax --plot REPORT OUT: the program itself, run as a process, draws the
// plot of each report kind into a PNG or SVG file, and refuses what it
// cannot plot with a message and exit status 1.

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

#include "ui_test_support.h"

namespace {

struct Outcome {
  int exitCode = -1;
  QByteArray errors;  // standard error
  QByteArray output;  // standard output
};

Outcome RunFugax(const QStringList& arguments,
                 const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment()) {
  QProcess process;
  process.setProcessEnvironment(environment);
  process.start(QStringLiteral(FUGAX_PROGRAM), arguments);
  if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit) {
    process.kill();
    return {};
  }
  return {process.exitCode(), process.readAllStandardError(), process.readAllStandardOutput()};
}

// This environment without any display: no platform chosen, no X or Wayland
// server to reach.
QProcessEnvironment WithoutDisplay() {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"}) environment.remove(QLatin1String(name));
  return environment;
}

QString FixturePath(const QString& name) { return QStringLiteral(FUGAX_FIXTURE_DIR) + QLatin1Char('/') + name; }

}  // namespace

class PlotCommandTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void init() { folder_ = std::make_unique<QTemporaryDir>(); }
  void writesPictures_data();
  void writesPictures();
  void refuses_data();
  void refuses();
  void answersWithoutDisplay_data();
  void answersWithoutDisplay();

 private:
  QString path(const QString& name) const { return folder_->filePath(name); }
  std::unique_ptr<QTemporaryDir> folder_;
};

void PlotCommandTest::writesPictures_data() {
  QTest::addColumn<QString>("fixture");
  QTest::addColumn<QString>("picture");
  QTest::addColumn<QByteArray>("axisTitle");  // a text the SVG must hold
  QTest::newRow("pure gas, PNG") << "pure_h2o_ps_volume.txt" << "pure.png" << QByteArray();
  QTest::newRow("pure gas, SVG") << "pure_h2o_ps_volume.txt" << "pure.svg" << QByteArray("Molar volume (J/bar)");
  QTest::newRow("mixed gas, PNG") << "mixed_coh_series_defaults_ps.txt" << "mixed.png" << QByteArray();
  QTest::newRow("mixed gas, SVG") << "mixed_coh_series_defaults_ps.txt" << "mixed.svg" << QByteArray("Mole fraction");
  QTest::newRow("O-H range, SVG") << "mixed_oh_range_cork.txt" << "oh.SVG" << QByteArray("QFM (log units)");
  QTest::newRow("gas a-x, PNG") << "ax_h2o_co2_ps.txt" << "ax.png" << QByteArray();
  QTest::newRow("gas a-x, SVG") << "ax_h2o_co2_ps.txt" << "ax.svg" << QByteArray("Activity");
}

void PlotCommandTest::writesPictures() {
  QFETCH(QString, fixture);
  QFETCH(QString, picture);
  QFETCH(QByteArray, axisTitle);
  const Outcome outcome = RunFugax({QStringLiteral("--plot"), FixturePath(fixture), path(picture)});
  QVERIFY2(outcome.exitCode == 0, outcome.errors.constData());

  const QByteArray bytes = uitest::ReadFile(path(picture));
  if (picture.endsWith(QLatin1String(".png"))) {
    QVERIFY(bytes.startsWith(QByteArray("\x89PNG\r\n\x1a\n", 8)));
    const QImage image = QImage::fromData(bytes, "PNG");
    // The figure is 800 by 560, drawn at twice the resolution.
    QCOMPARE(image.size(), QSize(1600, 1120));
    // Not a blank page: dark pixels of curves, labels and axes.
    int dark = 0;
    for (int y = 0; y < image.height(); y += 4)
      for (int x = 0; x < image.width(); x += 4) dark += qGray(image.pixel(x, y)) < 128;
    QVERIFY(dark > 1000);
  } else {
    QVERIFY(bytes.startsWith("<?xml"));
    QVERIFY(bytes.contains("<svg"));
    QVERIFY(bytes.contains("viewBox=\"0 0 800 560\""));
    QVERIFY2(bytes.contains(axisTitle), axisTitle.constData());
    // Well-formed XML throughout, with the svg element at its root.
    QXmlStreamReader xml(bytes);
    QVERIFY(xml.readNextStartElement());
    QCOMPARE(xml.name(), QStringLiteral("svg"));
    while (!xml.atEnd()) xml.readNext();
    QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
  }
}

void PlotCommandTest::refuses_data() {
  QTest::addColumn<QString>("report");   // in the scratch folder unless absolute
  QTest::addColumn<QByteArray>("text");  // written as the report when not empty
  QTest::addColumn<QStringList>("after");  // the arguments after the report
  // %1 the report's path, %2 the picture's, %3 why this process cannot open the report (the system's
  // text, in the language the program uses too)
  QTest::addColumn<QString>("message");

  QTest::newRow("not a report") << "notes.txt" << QByteArray("Tuesday: 2 kbar, 400 C\n") << QStringList{"out.png"}
                                << "fugax: \"%1\" is not a pure-gas, mixed-gas or gas a-x report: no plot for this text";
  QTest::newRow("missing report") << "gone.txt" << QByteArray() << QStringList{"out.png"}
                                  << "fugax: Unable to open file \"%1\": %3";
  QTest::newRow("unknown picture format")
      << FixturePath(QStringLiteral("ax_h2o_co2_ps.txt")) << QByteArray() << QStringList{"out.jpg"}
      << "fugax: Unknown picture format of \"%2\": the name must end in .png or .svg";
  QTest::newRow("no picture named") << FixturePath(QStringLiteral("ax_h2o_co2_ps.txt")) << QByteArray()
                                    << QStringList{} << "fugax: Usage: fugax --plot REPORT.txt OUT.png|OUT.svg";
}

void PlotCommandTest::refuses() {
  QFETCH(QString, report);
  QFETCH(QByteArray, text);
  QFETCH(QStringList, after);
  QFETCH(QString, message);
  const QString reportPath = QDir::isAbsolutePath(report) ? report : path(report);
  if (!text.isEmpty()) uitest::WriteFile(reportPath, text);
  QStringList arguments{QStringLiteral("--plot"), reportPath};
  QString picture;
  for (const QString& argument : after) arguments << (picture = path(argument));

  const Outcome outcome = RunFugax(arguments);
  QCOMPARE(outcome.exitCode, 1);
  QFile probe(reportPath);
  const QString cause = probe.open(QIODevice::ReadOnly) ? QString() : probe.errorString();
  const QString expected = QString(message)
                               .replace(QStringLiteral("%1"), reportPath)
                               .replace(QStringLiteral("%2"), picture)
                               .replace(QStringLiteral("%3"), cause);
  QVERIFY2(QString::fromUtf8(outcome.errors).contains(expected + QLatin1Char('\n')),
           qPrintable(QStringLiteral("standard error: %1").arg(QString::fromUtf8(outcome.errors))));
  if (!picture.isEmpty()) QVERIFY(!QFile::exists(picture));
}

void PlotCommandTest::answersWithoutDisplay_data() {
  QTest::addColumn<QString>("argument");
  QTest::addColumn<bool>("help");  // usage, else the version
  QTest::newRow("--help") << "--help" << true;
  QTest::newRow("-h") << "-h" << true;
  QTest::newRow("--version") << "--version" << false;
  QTest::newRow("-v") << "-v" << false;
}

void PlotCommandTest::answersWithoutDisplay() {
  QFETCH(QString, argument);
  QFETCH(bool, help);
  // Without a display a QApplication cannot be built, so an answer here shows
  // that none was.
  const Outcome outcome = RunFugax({argument}, WithoutDisplay());
  QVERIFY2(outcome.exitCode == 0, outcome.errors.constData());
  QCOMPARE(outcome.errors, QByteArray());
  if (help) {
    for (const char* part : {"fugax --plot REPORT OUT.png|OUT.svg", "--help", "--version"})
      QVERIFY2(outcome.output.contains(part), part);
  } else {
    // The version the project declares in CMake.
    QCOMPARE(QString::fromUtf8(outcome.output), QStringLiteral("fugax %1\n").arg(QStringLiteral(FUGAX_VERSION)));
  }
}

QTEST_GUILESS_MAIN(PlotCommandTest)
#include "plot_command_test.moc"
