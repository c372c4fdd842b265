// The output window: its text view, and the steps around a run.

#include <QAction>
#include <QClipboard>
#include <QFile>
#include <QFileDialog>
#include <QFontInfo>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QToolBar>

#include <sys/resource.h>
#include <sys/stat.h>

#include <algorithm>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/run_settings.h"
#include "outrun.h"
#include "ui_test_support.h"
#include "window_support.h"

using gascalc::RunSettings;

// Drives the output window through its named widgets and its two run steps, then checks what a
// user would see, paste or find on disk. The usual path is to write a report into a scratch
// folder, name it in the shared RunSettings, call AfterRun so that the window loads it, trigger an
// action and read the result back. BeforeRun takes its path as an argument instead. Dialogs block
// the code that opens them, so a ModalDriver must be given its answers before the action is
// triggered. A function ending in _data supplies the rows for the test of the same name, which
// runs once for each row.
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
  void toolBar_data();
  void toolBar();
  void shortcutsOpenTheirDialogs_data();
  void shortcutsOpenTheirDialogs();
  void saveReportAsWritesTheText();
  void saveReportAsAsksBeforeReplacing();
  void copy_data();
  void copy();
  void savePictureWritesThePlot();
  void savesKeepTheOldFileOnAFault_data();
  void savesKeepTheOldFileOnAFault();
  void aboutFugax_data();
  void aboutFugax();
  void aboutNamesEverySourceOfTheModelsDocument();

 private:
  // A borrowed pointer: the program's windows keep ownership. It is fetched anew at each call
  // rather than stored in the test.
  TOutForm* outForm() { return program().windows().OutForm.get(); }
  QPlainTextEdit* memo() { return uitest::Find<QPlainTextEdit>(outForm(), QStringLiteral("Memo1")); }
  QAction* action(const QString& name) { return uitest::Find<QAction>(outForm(), name); }
};

void OutputWindowTest::theView() {
  QPlainTextEdit* view = memo();
  // QFontInfo describes the font Qt really found, where view->font() holds only the request. A
  // missing FreeMono would therefore show here as another family.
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

  // The views fill the window below the tool bar and follow it; the text
  // view is the whole of the first, "Report".
  outForm()->show();
  QCOMPARE(outForm()->size(), QSize(539, 353));
  auto* views = uitest::Find<QTabWidget>(outForm(), QStringLiteral("Views"));
  QCOMPARE(views->geometry(), uitest::BelowToolBar(outForm()));
  QCOMPARE(views->widget(0), view);
  QCOMPARE(views->currentIndex(), 0);
  // Comparing differences avoids having to know the height of the tabs or the width of the frame:
  // the window loses 239 by 153 pixels, and the text view must lose exactly as much.
  const QSize shown = view->size();
  outForm()->resize(300, 200);
  QCOMPARE(views->geometry(), uitest::BelowToolBar(outForm()));
  QCOMPARE(views->width(), 300);
  QCOMPARE(view->size(), shown - QSize(539 - 300, 353 - 200));
}

void OutputWindowTest::fileNamePart_data() {
  QTest::addColumn<QString>("path");
  QTest::addColumn<QString>("part");
  QTest::newRow("slashes") << "/home/petro/runs/report.txt"
                           << "report.txt";
  QTest::newRow("backslashes") << R"(C:\runs\report.txt)"
                               << "report.txt";
  // The name starts after the last separator of either kind. Cutting at the last slash alone would
  // leave share\runs\r.txt here.
  QTest::newRow("both, backslash last") << R"(/mnt/share\runs\r.txt)"
                                        << "r.txt";
  // The reverse case: cutting at the last backslash alone would leave old/r.txt.
  QTest::newRow("both, slash last") << R"(runs\old/r.txt)"
                                    << "r.txt";
  QTest::newRow("no separator") << "report"
                                << "report";
  // Nothing follows the last separator, so the part is empty and not the folder's name.
  QTest::newRow("ends in a slash") << "/tmp/"
                                   << "";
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
  QTest::newRow("empty view") << "first.txt"
                              << "" << QByteArray();
  // The bytes must be exactly the text: the tab stays a tab and no line end is added to the last
  // line.
  QTest::newRow("typed text") << "typed"
                              << "my notes\n\tindented\nno line end" << QByteArray("my notes\n\tindented\nno line end");
  // The degree sign is one character in the view and two bytes, C2 B0, in the UTF-8 file. The
  // expected literal is split before the C because C is a hex digit and would otherwise be read as
  // part of the \xb0 escape.
  QTest::newRow("non-ASCII") << "deg.txt" << QStringLiteral("T \u00b0C\n")
                             << QByteArray(
                                    "T \xc2\xb0"
                                    "C\n");
}

void OutputWindowTest::beforeRunWritesTheViewAndCaptions() {
  QFETCH(QString, name);
  QFETCH(QString, text);
  QFETCH(QByteArray, bytes);
  // The older file is longer than each row's text, so a write that did not truncate would leave
  // its tail behind and fail the byte comparison. For the empty view the file must shrink to zero
  // bytes.
  uitest::WriteFile(path(name), "an older file, longer than what replaces it\n");
  memo()->setPlainText(text);
  outForm()->BeforeRun(path(name));
  QCOMPARE(uitest::ReadFile(path(name)), bytes);
  // BeforeRun gets the full path, but the caption carries only the file's name.
  QCOMPARE(outForm()->windowTitle(), QStringLiteral("Fugax - ") + name);
  QVERIFY(!outForm()->isVisible());  // shown only after the run
}

void OutputWindowTest::beforeRunCannotCreateTheFile() {
  // The parent folder does not exist, so the file cannot be created whatever rights the user has.
  const QString target = path(QStringLiteral("no such folder/report.txt"));
  QString message;
  try {
    outForm()->BeforeRun(target);
  } catch (const std::runtime_error& error) {
    // If BeforeRun throws nothing, the message stays empty and the comparison below fails, so the
    // test needs no separate check that an exception came.
    message = QString::fromUtf8(error.what());
  }
  QCOMPARE(message, QStringLiteral("Unable to create file \"%1\"").arg(target));
  // The caption is still the initial one: a run whose file could not be created must not be
  // announced in the title.
  QCOMPARE(outForm()->windowTitle(), QStringLiteral("OutForm"));
}

void OutputWindowTest::afterRunShowsAndReplacesTheText() {
  const QByteArray first = " Uses CORK EOS\n\n H2O Volumes\n";
  const QByteArray second = "  X(CO2)\t  a(CO2)\n   0.000\t   0.000\n";
  uitest::WriteFile(path(QStringLiteral("a.txt")), first);
  uitest::WriteFile(path(QStringLiteral("b.txt")), second);

  // AfterRun takes no argument; it finds the report through this setting, so the setting has to be
  // in place before each call.
  RunSettings.ReportFileName = ReportFileNameOf(path(QStringLiteral("a.txt")));
  outForm()->AfterRun();
  QVERIFY(outForm()->isVisible());
  // Compared as bytes, so the leading blanks and the empty line that lay out the report must
  // survive loading.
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
  // A failed load still brings the window up, and the earlier text stays in it: the view may be
  // changed only once the file has been opened.
  QVERIFY(outForm()->isVisible());
  QCOMPARE(memo()->toPlainText(), QStringLiteral("previous report"));
}

void OutputWindowTest::toolBar_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<QString>("text");
  QTest::addColumn<QKeySequence>("keys");
  QTest::newRow("save report") << "ActionSaveReport" << QStringLiteral("Save Report As\u2026")
                               << QKeySequence(QStringLiteral("Ctrl+S"));
  // An empty key sequence means that the action must have no shortcut of its own.
  QTest::newRow("copy") << "ActionCopyReport"
                        << "Copy" << QKeySequence();
  QTest::newRow("save picture") << "ActionSavePicture" << QStringLiteral("Save Picture\u2026")
                                << QKeySequence(QStringLiteral("Ctrl+Shift+S"));
  QTest::newRow("about") << "ActionAbout"
                         << "About Fugax" << QKeySequence();
}

void OutputWindowTest::toolBar() {
  QFETCH(QString, name);
  QFETCH(QString, text);
  QFETCH(QKeySequence, keys);
  auto* bar = uitest::Find<QToolBar>(outForm(), QStringLiteral("ToolBarOut"));
  QAction* found = action(name);
  QVERIFY(bar && found);
  QVERIFY(bar->actions().contains(found));
  QCOMPARE(found->text(), text);
  QCOMPARE(found->shortcut(), keys);
  QVERIFY(!found->toolTip().isEmpty());
  // Above the views, across the window, which keeps its size.
  outForm()->show();
  QCOMPARE(outForm()->size(), QSize(539, 353));
  QCOMPARE(bar->geometry().topLeft(), QPoint(0, 0));
  QCOMPARE(bar->width(), 539);
}

void OutputWindowTest::shortcutsOpenTheirDialogs_data() {
  QTest::addColumn<int>("modifiers");
  QTest::addColumn<QString>("dialog");  // the object name of the file dialog that opens
  // Held as int because a single modifier and a combination of two have different types in Qt,
  // while a column has one type. The test turns the number back into modifiers.
  QTest::newRow("Ctrl+S") << int(Qt::ControlModifier) << "SaveDialogReport";
  QTest::newRow("Ctrl+Shift+S") << int(Qt::ControlModifier | Qt::ShiftModifier) << "SaveDialogPlot";
}

// Pressed in the text, as a user does.
void OutputWindowTest::shortcutsOpenTheirDialogs() {
  QFETCH(int, modifiers);
  QFETCH(QString, dialog);
  uitest::WriteFile(path(QStringLiteral("report.txt")), uitest::Fixture(QStringLiteral("pure_h2o_ps_volume.txt")));
  RunSettings.ReportFileName = ReportFileNameOf(path(QStringLiteral("report.txt")));
  outForm()->AfterRun();
  // Qt delivers shortcuts only to the active window, so the key press must wait for activation.
  // Focus then goes to the text view, which must let these keys through to the actions rather than
  // handle them itself.
  QVERIFY(QTest::qWaitForWindowActive(outForm()));
  memo()->setFocus();
  QString opened;
  uitest::ModalDriver driver;
  driver.ThenFileDialog([&](QFileDialog* shown) {
    opened = shown->objectName();
    // The dialog must be closed here: keyClick does not return while it is open. If no dialog
    // appears, the name stays empty and cannot equal the expected one.
    shown->reject();
  });
  QTest::keyClick(memo(), Qt::Key_S, Qt::KeyboardModifiers(modifiers));
  FUGAX_VERIFY_DRIVER(driver);
  QCOMPARE(opened, dialog);
}

void OutputWindowTest::saveReportAsWritesTheText() {
  memo()->setPlainText(QStringLiteral("my notes\nT \u00b0C\n"));
  uitest::ModalDriver driver;
  // The name is given without an extension, and the file is then looked for as notes.txt, so the
  // save has to add the extension.
  driver.ThenFileDialog(uitest::SaveAs(path(QStringLiteral("notes"))));
  action(QStringLiteral("ActionSaveReport"))->trigger();
  FUGAX_VERIFY_DRIVER(driver);
  QCOMPARE(uitest::ReadFile(path(QStringLiteral("notes.txt"))), QByteArray("my notes\nT \xc2\xb0"
                                                                           "C\n"));
  QCOMPARE(outForm()->windowTitle(), QStringLiteral("OutForm"));  // the caption names the run's file only
}

// Declining the replacement returns to the dialog; cancelled there, the file stays.
void OutputWindowTest::saveReportAsAsksBeforeReplacing() {
  const QString kept = path(QStringLiteral("kept.txt"));
  uitest::WriteFile(kept, "keep me\n");
  memo()->setPlainText(QStringLiteral("other text"));
  QString text;
  uitest::ModalDriver driver;
  // The answers are used in this order. After No the file dialog is open again, so a third step is
  // needed to cancel it; without that step the trigger below would not return.
  driver.ThenFileDialog(uitest::SaveAs(kept))
      .ThenMessageBox(uitest::Answer(QMessageBox::No, nullptr, &text))
      .ThenFileDialog(uitest::CancelFileDialog());
  action(QStringLiteral("ActionSaveReport"))->trigger();
  FUGAX_VERIFY_DRIVER(driver);
  QCOMPARE(text, QStringLiteral("The file \"%1\" already exists.\nDo you want to replace it?").arg(kept));
  QCOMPARE(uitest::ReadFile(kept), QByteArray("keep me\n"));
}

void OutputWindowTest::copy_data() {
  QTest::addColumn<int>("start");  // of the selection; equal to end: none
  QTest::addColumn<int>("end");
  QTest::addColumn<QString>("copied");
  // Positions count characters from 0, and a selection runs up to but not including its end. In
  // "first line\nsecond line\n" the first "line" covers 6 to 9 and the line end is 10, so 6 to 10
  // gives "line" and 6 to 17 gives "line\nsecond".
  QTest::newRow("nothing selected: the whole text") << 3 << 3 << "first line\nsecond line\n";
  QTest::newRow("a word") << 6 << 10 << "line";
  // QTextCursor::selectedText puts U+2029 between lines instead of a line feed, so passing it on
  // unchanged would fail this row.
  QTest::newRow("across lines") << 6 << 17 << "line\nsecond";
}

void OutputWindowTest::copy() {
  QFETCH(int, start);
  QFETCH(int, end);
  QFETCH(QString, copied);
  // A known text goes in first, so that a copy that does nothing is noticed and not hidden by what
  // an earlier row left.
  QGuiApplication::clipboard()->setText(QStringLiteral("before"));
  memo()->setPlainText(QStringLiteral("first line\nsecond line\n"));
  QTextCursor cursor(memo()->document());
  cursor.setPosition(start);
  // The first call puts both anchor and position at the start; KeepAnchor then moves only the
  // position, which makes the selection. The cursor is separate from the view's own until
  // setTextCursor hands it over.
  cursor.setPosition(end, QTextCursor::KeepAnchor);
  memo()->setTextCursor(cursor);
  action(QStringLiteral("ActionCopyReport"))->trigger();
  QCOMPARE(QGuiApplication::clipboard()->text(), copied);
}

// Also while the Plot view has not been shown: the plot is drawn first.
void OutputWindowTest::savePictureWritesThePlot() {
  uitest::WriteFile(path(QStringLiteral("report.txt")), uitest::Fixture(QStringLiteral("pure_h2o_ps_volume.txt")));
  RunSettings.ReportFileName = ReportFileNameOf(path(QStringLiteral("report.txt")));
  outForm()->AfterRun();
  // Guards the case under test: the report view must still be in front when the picture is saved.
  QCOMPARE(uitest::Find<QTabWidget>(outForm(), QStringLiteral("Views"))->currentIndex(), 0);
  uitest::ModalDriver driver;
  driver.ThenFileDialog(uitest::SaveAs(path(QStringLiteral("plot.png"))));
  action(QStringLiteral("ActionSavePicture"))->trigger();
  FUGAX_VERIFY_DRIVER(driver);
  // A PNG file begins with the byte 89 hex and the letters PNG. The escape ends by itself here, as
  // P is not a hex digit.
  QVERIFY(uitest::ReadFile(path(QStringLiteral("plot.png"))).startsWith("\x89PNG"));
}

// The window's three saves (Save Report As, Save Table, Save Picture in each
// format) against the faults of a disk. Each replaces an existing file only
// once the new one is complete, keeping its mode and leaving nothing beside
// it. The save dialog turns away a name it cannot write (a missing folder, a
// device); a file size limit, as on a full disk, is said with the system's
// reason and the old file stays as it was. The limit is set in this process,
// with SIGXFSZ ignored so that it fails a write.
void OutputWindowTest::savesKeepTheOldFileOnAFault_data() {
  QTest::addColumn<QString>("save");       // the action or button
  QTest::addColumn<QString>("extension");  // of the file's name
  QTest::addColumn<QString>("fault");
  const struct {
    const char* save;
    const char* extension;
  } saves[] = {{"ActionSaveReport", "txt"},
               {"ButtonSaveTable", "csv"},
               {"ActionSavePicture", "png"},
               {"ActionSavePicture", "svg"},
               {"ActionSavePicture", "pdf"}};
  // Five saves by four faults make 20 rows. The extension is part of the row's name because the
  // picture action occurs three times, as in "ActionSavePicture svg, a full device".
  for (const auto& save : saves)
    for (const char* fault : {"none", "a missing folder", "a full device", "a file size limit"})
      QTest::addRow("%s %s, %s", save.save, save.extension, fault)
          << QString::fromLatin1(save.save) << QString::fromLatin1(save.extension) << QString::fromLatin1(fault);
}

void OutputWindowTest::savesKeepTheOldFileOnAFault() {
  QFETCH(QString, save);
  QFETCH(QString, extension);
  QFETCH(QString, fault);
  namespace fs = std::filesystem;
  uitest::WriteFile(path(QStringLiteral("report.txt")), uitest::Fixture(QStringLiteral("pure_h2o_ps_volume.txt")));
  RunSettings.ReportFileName = ReportFileNameOf(path(QStringLiteral("report.txt")));
  outForm()->AfterRun();
  outForm()->show();
  // The table's button is on the view with index 2, counted from 0, which has to be in front
  // before the button is clicked.
  if (save == QLatin1String("ButtonSaveTable"))
    uitest::Find<QTabWidget>(outForm(), QStringLiteral("Views"))->setCurrentIndex(2);  // Table

  const QByteArray old = "old contents\n";
  const fs::path scratch = folder().toStdString();
  QString target = QStringLiteral("out.") + extension;
  // The system error the save must report; 0 means that no write is expected to fail.
  int cause = 0;
  bool refused = true;  // by the dialog, before anything is written
  if (fault == QLatin1String("a missing folder")) {
    target = QStringLiteral("gone/") + target;
  } else if (fault == QLatin1String("a full device")) {
    // The link has an ordinary name inside the scratch folder but leads to the device, so the
    // dialog has to judge what the name points to.
    fs::create_symlink("/dev/full", scratch / target.toStdString());
  } else {
    refused = false;
    uitest::WriteFile(path(target), old);
    // A mode that a new file would not get under the common umask of 022, which gives 0644. A save
    // that forgot to carry the mode over would show.
    fs::permissions(scratch / target.toStdString(), fs::perms(0640));
    if (fault == QLatin1String("a file size limit")) cause = EFBIG;
  }
  // Taken after the target is prepared and before the save, so that the target itself counts as
  // known. Directory order is unspecified, hence the sorting of both lists.
  std::vector<std::string> before;
  for (const auto& entry : fs::directory_iterator(scratch)) before.push_back(entry.path().filename().string());
  std::sort(before.begin(), before.end());

  QString title, text;
  uitest::ModalDriver driver;
  driver.ThenFileDialog(uitest::SaveAs(path(target)));
  // The replace question comes only where the dialog accepts the name, since in those rows the old
  // file exists. A plain save thus meets two dialogs, a refused one two, and one stopped by the
  // size limit three.
  if (!refused) driver.ThenMessageBox(uitest::Answer(QMessageBox::Yes));  // replace the file
  if (refused || cause != 0) driver.ThenMessageBox(uitest::Answer(QMessageBox::Ok, &title, &text));
  rlimit limit{};
  getrlimit(RLIMIT_FSIZE, &limit);
  // The limit as it was before the test, kept for putting it back. Only the soft limit is lowered
  // below, because an unprivileged process could not raise a lowered hard limit again.
  const rlimit unlimited = limit;
  const auto ignored = std::signal(SIGXFSZ, SIG_IGN);
  if (cause == EFBIG) {
    limit.rlim_cur = 100;  // bytes: less than any of the files
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  // Actions are triggered and the button is clicked; the prefix of the name tells them apart.
  if (save.startsWith(QLatin1String("Action")))
    action(save)->trigger();
  else
    uitest::Click(outForm(), save);
  // Restored before the first check, since a failing check returns from the function and would
  // leave the limit on the rest of the process. The limit goes back before the signal handler: the
  // default action of SIGXFSZ ends the process.
  setrlimit(RLIMIT_FSIZE, &unlimited);
  std::signal(SIGXFSZ, ignored);
  FUGAX_VERIFY_DRIVER(driver);

  std::vector<std::string> after;
  for (const auto& entry : fs::directory_iterator(scratch)) after.push_back(entry.path().filename().string());
  std::sort(after.begin(), after.end());
  QCOMPARE(after, before);  // no temporary file left, nothing new
  if (refused) {
    QCOMPARE(title, QStringLiteral("File is not writable"));
    QCOMPARE(text, QStringLiteral("The file \"%1\" is not writable.").arg(path(target)));
    // Writing through the link must not have turned the device into a regular file. The refused
    // rows end here, as they have no old contents or mode to compare.
    QVERIFY(fs::is_character_file("/dev/full"));
    return;
  }
  if (cause == 0) {
    QVERIFY(text.isEmpty());
    // This also supports the size limit rows: every save writes more than 100 bytes, so a limit of
    // 100 is sure to stop each of them.
    QVERIFY(uitest::ReadFile(path(target)).size() > 100);
    QCOMPARE(fs::status(scratch / target.toStdString()).permissions() & fs::perms::all, fs::perms(0640));
    return;
  }
  // The reason is built with strerror rather than spelled out, because its wording depends on the
  // system and its language.
  const QString reason = QStringLiteral("\"%1\": %2").arg(path(target), QString::fromLocal8Bit(std::strerror(cause)));
  // Only the start and the reason are fixed, which leaves each save free to word the middle of its
  // message.
  QVERIFY2(text.contains(reason), qPrintable(text));
  QVERIFY2(text.startsWith(QLatin1String("Unable to ")), qPrintable(text));
  QCOMPARE(uitest::ReadFile(path(target)), old);
  QCOMPARE(fs::status(scratch / target.toStdString()).permissions() & fs::perms::all, fs::perms(0640));
}

void OutputWindowTest::aboutFugax_data() {
  QTest::addColumn<QString>("part");
  // The line end is part of the expected text, so a longer version that merely begins with this
  // one does not match.
  QTest::newRow("version") << QStringLiteral("Fugax " FUGAX_VERSION "\n");
  QTest::newRow("CORK") << QStringLiteral(
      "Holland, T. & Powell, R. (1991), Contrib. Mineral. Petrol. 109:265\u2013273");
  QTest::newRow("Pitzer & Sterner") << QStringLiteral(
      "Pitzer, K. S. & Sterner, S. M. (1994), J. Chem. Phys. "
      "101:3111\u20133116");
  QTest::newRow("Sterner & Pitzer") << QStringLiteral(
      "Sterner, S. M. & Pitzer, K. S. (1994), Contrib. Mineral. "
      "Petrol. 117:362\u2013374");
  QTest::newRow("buffers") << QStringLiteral(
      "HM, NNO, QFM, MW, IM and IW: after Frost, B. R. (1991), Rev. "
      "Mineral. 25:1\u20139");
  QTest::newRow("van Laar") << QStringLiteral(
      "van Laar model with size parameters, Holland, T. & Powell, R. "
      "(2003), Contrib. Mineral. Petrol. 145:492\u2013501");
  QTest::newRow("graphite and diamond") << QStringLiteral(
      "graphite and diamond equilibria of C\u2013O\u2013H fluids, with the graphite\u2013diamond "
      "boundary of Kennedy, C. S. & Kennedy, G. C. (1976), J. Geophys. Res. 81:2467\u20132470");
  QTest::newRow("Qt") << "Qt 6: LGPL-3";
  QTest::newRow("Qt Charts and SVG") << "Qt Charts: GPL-3; Qt SVG: LGPL-3";
  QTest::newRow("CLI11") << "CLI11: BSD-3-Clause";
  QTest::newRow("libcsv") << "libcsv: LGPL-2.1+";
}

void OutputWindowTest::aboutFugax() {
  QFETCH(QString, part);
  QString title, text;
  uitest::ModalDriver driver;
  driver.ThenMessageBox(uitest::Answer(QMessageBox::Ok, &title, &text));
  action(QStringLiteral("ActionAbout"))->trigger();
  FUGAX_VERIFY_DRIVER(driver);
  QCOMPARE(title, QStringLiteral("About Fugax"));
  // The box shows exactly what AboutFugaxText returns, which is why the next test can examine that
  // function without opening a dialog.
  QCOMPARE(text, AboutFugaxText());
  QVERIFY2(text.contains(part), qPrintable(text));
}

// Each work docs/models.md cites ("Holland, T. & Powell, R. (2003)",
// "Leachman et al. 2009", "Michelsen (1982"), by its first author's name and
// its year, is named in About Fugax, with that year.
void OutputWindowTest::aboutNamesEverySourceOfTheModelsDocument() {
  // The path is fixed when the test is built, so the source tree must still be there when it runs.
  QFile document(QStringLiteral(FUGAX_SOURCE_DIR "/docs/models.md"));
  QVERIFY(document.open(QIODevice::ReadOnly));
  // Line ends become blanks because the pattern allows only blanks between its parts; a citation
  // wrapped over two lines would otherwise be missed.
  const QString text = QString::fromUtf8(document.readAll()).replace(QLatin1Char('\n'), QLatin1Char(' '));
  // Group 1 is the first author and group 2 the year, from 1900 to 2099. Between them may stand
  // initials, then "et al." or further names. In "Holland, T. & Powell, R. (2003)" the groups are
  // Holland and 2003; ", T." goes to the initials and " & Powell, R." to the further names.
  static const QRegularExpression citation(
      QStringLiteral("([A-Z][a-zA-Z\u00e9\u00fc\u00df'-]+)(?:, (?:[A-Z]\\. ?)+)?(?: et al\\.|(?:,? (?:& "
                     ")?[A-Z][a-zA-Z\u00e9\u00fc\u00df'-]+"
                     "(?:, (?:[A-Z]\\. ?)+)?)*)?,? \\(?((?:19|20)\\d\\d)\\b"));
  // Words the pattern takes for a name that are none ("After Frost 1991", "CO, Lemmon & Span 2006").
  const QStringList notNames{QStringLiteral("After"), QStringLiteral("CO")};
  const QString about = AboutFugaxText();
  QStringList missing;
  int cited = 0;
  for (auto match = citation.globalMatch(text); match.hasNext();) {
    const QRegularExpressionMatch m = match.next();
    // Skipped before counting, so that false names do not help to reach the minimum below.
    if (notNames.contains(m.captured(1))) continue;
    ++cited;
    const QString author = m.captured(1), year = m.captured(2);
    bool named = false;
    // The year must start and end within 160 characters from the start of the name. An author may
    // have several works, as Holland has for 1991 and 2003, so each occurrence is tried until one
    // has the year; starting again at at + 1 keeps the search from finding the same place twice.
    for (qsizetype at = about.indexOf(author); at >= 0 && !named; at = about.indexOf(author, at + 1))
      named = about.mid(at, 160).contains(year);
    // A work cited several times is reported once, as author and year.
    if (!named && !missing.contains(author + QLatin1Char(' ') + year)) missing << author + QLatin1Char(' ') + year;
  }
  // Checked before the list of missing works, which would also be empty if the pattern matched
  // nothing. At least 21 citations are needed, repeated ones included.
  QVERIFY2(cited > 20, "the document's citations were not found: the test would prove nothing");
  QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QStringLiteral(", "))));
}

// The .moc file is included below because the Q_OBJECT class is defined in this source file and
// not in a header.
FUGAX_UI_TEST_MAIN(OutputWindowTest)
#include "output_window_test.moc"
