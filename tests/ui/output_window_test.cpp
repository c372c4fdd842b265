// The output window: its text view, and the steps around a run.

#include <QFontInfo>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTabWidget>
#include <QTemporaryDir>

#include <stdexcept>

#include "common/run_settings.h"
#include "outrun.h"
#include "ui_test_support.h"
#include "window_support.h"

using gascalc::RunSettings;

class OutputWindowTest : public uitest::WindowTest {
  Q_OBJECT

 private Q_SLOTS:
  void theView();
  void fileNamePart_data();
  void fileNamePart();
  void beforeRunWritesTheViewAndCaptions_data();
  void beforeRunWritesTheViewAndCaptions();
  void beforeRunCannotCreateTheFile();
  void afterRunShowsAndReplacesTheText();
  void afterRunCannotOpenTheFile();

 private:
  TOutForm* outForm() { return program().windows().OutForm.get(); }
  QPlainTextEdit* memo() { return uitest::Find<QPlainTextEdit>(outForm(), QStringLiteral("Memo1")); }

};

void OutputWindowTest::theView() {
  QPlainTextEdit* view = memo();
  const QFontInfo face(view->font());
  QVERIFY(face.fixedPitch());
  QCOMPARE(face.pixelSize(), 13);
  QCOMPARE(face.family(), QStringLiteral("FreeMono"));  // the set-up installs it
  QCOMPARE(view->lineWrapMode(), QPlainTextEdit::WidgetWidth);
  QCOMPARE(view->wordWrapMode(), QTextOption::WordWrap);
  QCOMPARE(view->verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
  QCOMPARE(view->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
  QVERIFY(view->tabChangesFocus());
  QVERIFY(!view->isReadOnly());

  // The views fill the window and follow it; the text view is the whole of
  // the first, "Report".
  outForm()->show();
  auto* views = uitest::Find<QTabWidget>(outForm(), QStringLiteral("Views"));
  QCOMPARE(views->geometry(), outForm()->rect());
  QCOMPARE(views->widget(0), view);
  QCOMPARE(views->currentIndex(), 0);
  const QSize shown = view->size();
  outForm()->resize(300, 200);
  QCOMPARE(views->geometry(), QRect(0, 0, 300, 200));
  QCOMPARE(view->size(), shown - QSize(539 - 300, 353 - 200));
}

void OutputWindowTest::fileNamePart_data() {
  QTest::addColumn<QString>("path");
  QTest::addColumn<QString>("part");
  QTest::newRow("slashes") << "/home/petro/runs/report.txt" << "report.txt";
  QTest::newRow("backslashes") << R"(C:\runs\report.txt)" << "report.txt";
  QTest::newRow("both, backslash last") << R"(/mnt/share\runs\r.txt)" << "r.txt";
  QTest::newRow("both, slash last") << R"(runs\old/r.txt)" << "r.txt";
  QTest::newRow("no separator") << "report" << "report";
  QTest::newRow("ends in a slash") << "/tmp/" << "";
}

void OutputWindowTest::fileNamePart() {
  QFETCH(QString, path);
  QFETCH(QString, part);
  QCOMPARE(FileNamePart(path), part);
}

void OutputWindowTest::beforeRunWritesTheViewAndCaptions_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<QString>("text");
  QTest::addColumn<QByteArray>("bytes");
  QTest::newRow("empty view") << "first.txt" << "" << QByteArray();
  QTest::newRow("typed text") << "typed" << "my notes\n\tindented\nno line end"
                              << QByteArray("my notes\n\tindented\nno line end");
  QTest::newRow("non-ASCII") << "deg.txt" << QStringLiteral("T \u00b0C\n") << QByteArray("T \xc2\xb0" "C\n");
}

void OutputWindowTest::beforeRunWritesTheViewAndCaptions() {
  QFETCH(QString, name);
  QFETCH(QString, text);
  QFETCH(QByteArray, bytes);
  uitest::WriteFile(path(name), "an older file, longer than what replaces it\n");
  memo()->setPlainText(text);
  outForm()->BeforeRun(path(name));
  QCOMPARE(uitest::ReadFile(path(name)), bytes);
  QCOMPARE(outForm()->windowTitle(), QStringLiteral("Fugax - ") + name);
  QVERIFY(!outForm()->isVisible());  // shown only after the run
}

void OutputWindowTest::beforeRunCannotCreateTheFile() {
  const QString target = path(QStringLiteral("no such folder/report.txt"));
  QString message;
  try {
    outForm()->BeforeRun(target);
  } catch (const std::runtime_error& error) {
    message = QString::fromUtf8(error.what());
  }
  QCOMPARE(message, QStringLiteral("Unable to create file \"%1\"").arg(target));
  QCOMPARE(outForm()->windowTitle(), QStringLiteral("OutForm"));
}

void OutputWindowTest::afterRunShowsAndReplacesTheText() {
  const QByteArray first = " Uses CORK EOS\n\n H2O Volumes\n";
  const QByteArray second = "  X(CO2)\t  a(CO2)\n   0.000\t   0.000\n";
  uitest::WriteFile(path(QStringLiteral("a.txt")), first);
  uitest::WriteFile(path(QStringLiteral("b.txt")), second);

  RunSettings.ReportFileName = ReportFileNameOf(path(QStringLiteral("a.txt")));
  outForm()->AfterRun();
  QVERIFY(outForm()->isVisible());
  QCOMPARE(memo()->toPlainText().toUtf8(), first);

  // Closed by the user, shown again by the next run; the text is replaced.
  outForm()->close();
  RunSettings.ReportFileName = ReportFileNameOf(path(QStringLiteral("b.txt")));
  outForm()->AfterRun();
  QVERIFY(outForm()->isVisible());
  QCOMPARE(memo()->toPlainText().toUtf8(), second);
}

void OutputWindowTest::afterRunCannotOpenTheFile() {
  memo()->setPlainText(QStringLiteral("previous report"));
  const QString missing = path(QStringLiteral("gone.txt"));
  RunSettings.ReportFileName = ReportFileNameOf(missing);
  QString message;
  try {
    outForm()->AfterRun();
  } catch (const std::runtime_error& error) {
    message = QString::fromUtf8(error.what());
  }
  QCOMPARE(message, QStringLiteral("Unable to open file \"%1\"").arg(missing));
  QVERIFY(outForm()->isVisible());
  QCOMPARE(memo()->toPlainText(), QStringLiteral("previous report"));
}

FUGAX_UI_TEST_MAIN(OutputWindowTest)
#include "output_window_test.moc"
