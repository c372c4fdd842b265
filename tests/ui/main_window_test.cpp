// Start-up, the main window and the application-wide error dialog.

#include <QApplication>
#include <QEvent>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTimer>

#include <stdexcept>

#include "common/run_settings.h"
#include "ui_test_support.h"
#include "window_support.h"

using gascalc::RunSettings;

// An event handler that fails: on StandardError with a standard exception,
// on UnknownError with something that is not one. Counts what it received.
class FailingHandler : public QObject {
 public:
  static constexpr QEvent::Type StandardError = QEvent::User;
  static constexpr QEvent::Type UnknownError = static_cast<QEvent::Type>(QEvent::User + 1);

  bool event(QEvent* event) override {
    if (event->type() == StandardError) {
      ++received;
      throw std::runtime_error("Disk on fire");
    }
    if (event->type() == UnknownError) {
      ++received;
      throw 42;
    }
    return QObject::event(event);
  }

  int received = 0;
};

class MainWindowTest : public uitest::WindowTest {
  Q_OBJECT

 private Q_SLOTS:
  void startUpShowsOnlyTheMainWindow_data();
  void startUpShowsOnlyTheMainWindow();
  void shownWindowsKeepTheirPositions_data() { startUpShowsOnlyTheMainWindow_data(); }
  void shownWindowsKeepTheirPositions();
  void keptOnScreen_data();
  void keptOnScreen();
  void windowIsKeptOnTheSmallScreen();
  void titlePanelAndChoices();
  void radioGroupWritesTheEquationOfState();
  void buttonsWriteTheEquationOfStateAndShowTheirWindow_data();
  void buttonsWriteTheEquationOfStateAndShowTheirWindow();
  void enterActivatesCloseUnlessAButtonHasFocus();
  void focusOrder();
  void everyWindowHasTheIcon();

  void errorDialogText_data();
  void errorDialogText();
  void errorDialogOkReturnsToTheWindows();
  void errorDialogAbortEndsTheProgramWithStatusZero();

  // Runs the application's own event loop: kept last.
  void closingTheMainWindowEndsTheProgram();

 private:
};

void MainWindowTest::startUpShowsOnlyTheMainWindow_data() {
  QTest::addColumn<QString>("windowName");
  QTest::addColumn<QString>("caption");
  QTest::addColumn<QSize>("clientArea");
  QTest::addColumn<QPoint>("position");
  QTest::addColumn<bool>("visible");
  QTest::newRow("main") << "FugaxForm"
                        << "Fugax" << QSize(378, 266) << QPoint(436, 172) << true;
  QTest::newRow("pure gases") << "PureGases"
                              << "PureGases" << QSize(456, 269) << QPoint(948, 222) << false;
  QTest::newRow("output") << "OutForm"
                          << "OutForm" << QSize(539, 353) << QPoint(336, 265) << false;
  QTest::newRow("mixed gases") << "MixedGases"
                               << "MixedGases" << QSize(393, 272) << QPoint(631, 138) << false;
  QTest::newRow("gas a-x") << "gasAX"
                           << "gasAX" << QSize(320, 240) << QPoint(560, 242) << false;
}

void MainWindowTest::startUpShowsOnlyTheMainWindow() {
  QFETCH(QString, windowName);
  QFETCH(QString, caption);
  QFETCH(QSize, clientArea);
  QFETCH(QPoint, position);
  QFETCH(bool, visible);
  QWidget* shown = window(windowName);
  QVERIFY(shown->isWindow());
  QCOMPARE(shown->windowTitle(), caption);
  QCOMPARE(shown->size(), clientArea);
  QCOMPARE(shown->pos(), position);
  QCOMPARE(shown->isVisible(), visible);
}

// On the large screen every window fits where it is asked to be, and is shown there.
void MainWindowTest::shownWindowsKeepTheirPositions() {
  QFETCH(QString, windowName);
  QFETCH(QSize, clientArea);
  QFETCH(QPoint, position);
  QWidget* shown = window(windowName);
  ShowWindow(shown);
  QVERIFY(shown->isVisible());
  QCOMPARE(shown->size(), clientArea);
  QCOMPARE(shown->pos(), position);
}

void MainWindowTest::keptOnScreen_data() {
  QTest::addColumn<QRect>("window");
  QTest::addColumn<QRect>("available");
  QTest::addColumn<QPoint>("corner");
  const QRect small(0, 0, 800, 600);
  QTest::newRow("fits") << QRect(436, 172, 378, 266) << QRect(0, 0, 1920, 1080) << QPoint(436, 172);
  QTest::newRow("fits exactly") << QRect(422, 334, 378, 266) << small << QPoint(422, 334);
  QTest::newRow("past the right edge") << QRect(948, 222, 456, 269) << small << QPoint(344, 222);
  QTest::newRow("past the bottom edge") << QRect(100, 500, 320, 240) << small << QPoint(100, 360);
  QTest::newRow("past both") << QRect(700, 550, 320, 240) << small << QPoint(480, 360);
  QTest::newRow("left of the area") << QRect(-50, 10, 320, 240) << small << QPoint(0, 10);
  QTest::newRow("above the area") << QRect(10, -30, 320, 240) << small << QPoint(10, 0);
  QTest::newRow("area with an offset (second screen, panel on top)")
      << QRect(2500, 10, 456, 269) << QRect(1920, 28, 800, 572) << QPoint(2264, 28);
  QTest::newRow("wider than the area: left edge inside") << QRect(300, 10, 900, 200) << small << QPoint(0, 10);
  QTest::newRow("taller than the area: top edge inside") << QRect(10, 100, 200, 700) << small << QPoint(10, 0);
}

void MainWindowTest::keptOnScreen() {
  QFETCH(QRect, window);
  QFETCH(QRect, available);
  QFETCH(QPoint, corner);
  QCOMPARE(KeptOnScreen(window, available), corner);
}

// A position that the small screen cannot hold moves the window just inside
// it at its first show; the coordinate that fits stands.
void MainWindowTest::windowIsKeptOnTheSmallScreen() {
  QScreen* small = nullptr;
  for (QScreen* screen : QGuiApplication::screens())
    if (screen->name() == QLatin1String("small")) small = screen;
  QVERIFY2(small, "the offscreen platform did not take offscreen_screens.json");
  const QRect available = small->availableGeometry();
  QWidget* pure = window(QStringLiteral("PureGases"));
  pure->move(available.right() - 200, available.top() + 100);
  ShowWindow(pure);
  QVERIFY(available.contains(pure->frameGeometry()));
  QCOMPARE(pure->frameGeometry().right(), available.right());
  QCOMPARE(pure->pos().y(), available.top() + 100);
  QCOMPARE(pure->size(), QSize(456, 269));
}

void MainWindowTest::titlePanelAndChoices() {
  auto* panel = uitest::Find<QWidget>(main(), QStringLiteral("Panel1"));
  QCOMPARE(panel->size(), QSize(240, 112));

  auto* title = uitest::Find<QLabel>(panel, QStringLiteral("Label1"));
  QCOMPARE(title->text(), QStringLiteral("Fugax"));
  // What the program asks for: Helvetica, and Liberation Sans in its place;
  // what it gets is one of them, whatever the host's substitutes are.
  QCOMPARE(title->font().families(), (QStringList{QStringLiteral("Helvetica"), QStringLiteral("Liberation Sans")}));
  const QFontInfo face(title->font());
  QVERIFY(face.italic());
  QCOMPARE(face.pixelSize(), 48);
  QVERIFY2(face.family() == QLatin1String("Liberation Sans") || face.family() == QLatin1String("Helvetica"),
           qPrintable(face.family()));
  QCOMPARE(title->height(), 56);
  QVERIFY(title->width() >= 120);
  QVERIFY2(title->width() >= QFontMetrics(title->font()).horizontalAdvance(title->text()),
           "the title is cut by its box");

  QCOMPARE(uitest::Find<QLabel>(panel, QStringLiteral("Label2"))->text(),
           QStringLiteral("Gas volumes and fugacities "));

  auto* eos = uitest::Find<QGroupBox>(main(), QStringLiteral("RadioEOS"));
  QCOMPARE(eos->title(), QStringLiteral("EOS"));
  const QList<QRadioButton*> items = eos->findChildren<QRadioButton*>();
  QCOMPARE(items.size(), 2);
  QCOMPARE(items[0]->text(), QStringLiteral("Pitzer-Sterner"));
  QCOMPARE(items[1]->text(), QStringLiteral("CORK"));
  QVERIFY(items[0]->isChecked());

  const QStringList buttons{QStringLiteral("ButtonPure"), QStringLiteral("ButtonMixed"), QStringLiteral("ButtonAX"),
                            QStringLiteral("ButtonClose")};
  const QStringList captions{QStringLiteral("Pure Gases"), QStringLiteral("Mixed Gases"), QStringLiteral("Gas a-x"),
                             QStringLiteral("Close")};
  for (int i = 0; i < buttons.size(); ++i) QCOMPARE(uitest::Find<QPushButton>(main(), buttons[i])->text(), captions[i]);
  QVERIFY(uitest::Find<QPushButton>(main(), QStringLiteral("ButtonClose"))->isDefault());
}

void MainWindowTest::radioGroupWritesTheEquationOfState() {
  QVERIFY(!RunSettings.UsePitzerSterner);  // false at start, before any click
  uitest::Click(main(), QStringLiteral("RadioEOSItem1"));
  QVERIFY(!RunSettings.UsePitzerSterner);
  uitest::Click(main(), QStringLiteral("RadioEOSItem0"));
  QVERIFY(RunSettings.UsePitzerSterner);
  uitest::Click(main(), QStringLiteral("RadioEOSItem1"));
  QVERIFY(!RunSettings.UsePitzerSterner);
}

void MainWindowTest::buttonsWriteTheEquationOfStateAndShowTheirWindow_data() {
  QTest::addColumn<QString>("button");
  QTest::addColumn<QString>("windowName");
  QTest::addColumn<QString>("edit");
  QTest::addColumn<int>("eosItem");
  for (int item : {0, 1}) {
    const char* eos = item == 0 ? "Pitzer-Sterner" : "CORK";
    QTest::addRow("Pure Gases, %s", eos) << "ButtonPure"
                                         << "PureGases"
                                         << "EditTmax" << item;
    QTest::addRow("Mixed Gases, %s", eos) << "ButtonMixed"
                                          << "MixedGases"
                                          << "EditBox3" << item;
    QTest::addRow("Gas a-x, %s", eos) << "ButtonAX"
                                      << "gasAX"
                                      << "EditT" << item;
  }
}

void MainWindowTest::buttonsWriteTheEquationOfStateAndShowTheirWindow() {
  QFETCH(QString, button);
  QFETCH(QString, windowName);
  QFETCH(QString, edit);
  QFETCH(int, eosItem);
  uitest::Click(main(), QStringLiteral("RadioEOSItem%1").arg(eosItem));
  // Cleared behind the radio group's back, as a CH4 pure-gas run does.
  RunSettings.UsePitzerSterner = eosItem != 0;

  uitest::Click(main(), button);
  QCOMPARE(RunSettings.UsePitzerSterner, eosItem == 0);
  QWidget* opened = window(windowName);
  QVERIFY(opened->isVisible());

  // Shown again, not reset: the fields are as the user left them.
  uitest::Type(opened, edit, QStringLiteral("765"));
  opened->close();
  QVERIFY(!opened->isVisible());
  QVERIFY(main()->isVisible());
  uitest::Click(main(), button);
  QVERIFY(opened->isVisible());
  QCOMPARE(uitest::Find<QLineEdit>(opened, edit)->text(), QStringLiteral("765"));
}

void MainWindowTest::enterActivatesCloseUnlessAButtonHasFocus() {
  // A focused push button takes Enter itself.
  auto* pure = uitest::Find<QPushButton>(main(), QStringLiteral("ButtonPure"));
  pure->setFocus();
  uitest::PressEnter(pure);
  QVERIFY(window(QStringLiteral("PureGases"))->isVisible());
  QVERIFY(main()->isVisible());

  // Anywhere else Enter presses Close, which closes the main window.
  auto* cork = uitest::Find<QRadioButton>(main(), QStringLiteral("RadioEOSItem1"));
  cork->setFocus();
  uitest::PressEnter(cork);
  QVERIFY(!main()->isVisible());
}

void MainWindowTest::focusOrder() {
  QCOMPARE(uitest::FocusOrder(main()),
           (QStringList{QStringLiteral("ButtonPure"), QStringLiteral("ButtonMixed"), QStringLiteral("ButtonClose"),
                        QStringLiteral("ButtonAX"), QStringLiteral("RadioEOS")}));
}

void MainWindowTest::everyWindowHasTheIcon() {
  // The icon is drawn from its SVG: a picture of the asked size with colour in it.
  const QImage picture = QApplication::windowIcon().pixmap(QSize(64, 64)).toImage();
  QVERIFY(!picture.isNull());
  QCOMPARE(picture.size(), QSize(64, 64));
  QVERIFY(picture.pixelColor(32, 4).alpha() > 0);
  for (const char* name : {"FugaxForm", "PureGases", "OutForm", "MixedGases", "gasAX"})
    QCOMPARE(window(QString::fromLatin1(name))->windowIcon().cacheKey(), QApplication::windowIcon().cacheKey());
  // The desktop entry names it as it is installed (icons/hicolor/scalable/apps/fugax.svg).
  const QByteArray entry = uitest::ReadFile(QStringLiteral(FUGAX_SOURCE_DIR "/ui/fugax.desktop"));
  QVERIFY2(entry.contains("\nIcon=fugax\n"), entry.constData());
}

void MainWindowTest::errorDialogText_data() {
  QTest::addColumn<QString>("message");
  QTest::addColumn<QString>("shown");
  QTest::newRow("invalid float") << R"("1,5" is an invalid float)"
                                 << R"("1,5" is an invalid float.)";
  QTest::newRow("ends in a full stop") << "Run refused: the step is zero."
                                       << "Run refused: the step is zero.";
  QTest::newRow("ends in a quote") << R"(Unable to open file "/tmp/r.txt")"
                                   << R"(Unable to open file "/tmp/r.txt".)";
  QTest::newRow("empty") << ""
                         << ".";
}

void MainWindowTest::errorDialogText() {
  QFETCH(QString, message);
  QFETCH(QString, shown);
  QCOMPARE(ErrorDialogText(message), uitest::ErrorText(shown));
}

void MainWindowTest::errorDialogOkReturnsToTheWindows() {
  // A handler that fails on an event the application delivers, as one of the
  // windows' controls might. The events are sent to it straight, not through a
  // click: Qt's input handling is built without exceptions, so an error thrown
  // up through it skips the clean-up of the mouse event it is delivering,
  // which LeakSanitizer reports. Between the handler and the application's
  // guard, FugaxApplication::notify, only Qt's event delivery lies either way.
  FailingHandler failing;

  QString title, text;
  QMessageBox::StandardButtons buttons;
  uitest::ModalDriver driver;
  driver.ThenMessageBox([&](QMessageBox* box) {
    buttons = box->standardButtons();
    uitest::Answer(QMessageBox::Ok, &title, &text)(box);
  });
  QEvent standardError(FailingHandler::StandardError);
  QVERIFY(!QCoreApplication::sendEvent(&failing, &standardError));
  FUGAX_VERIFY_DRIVER(driver);
  QCOMPARE(failing.received, 1);
  QCOMPARE(title, QStringLiteral("fugax"));
  QCOMPARE(text, uitest::ErrorText(QStringLiteral("Disk on fire.")));
  QCOMPARE(buttons, QMessageBox::Ok | QMessageBox::Abort);

  // The program goes on: the windows answer, and a further error is shown too.
  uitest::Click(main(), QStringLiteral("ButtonAX"));
  QVERIFY(window(QStringLiteral("gasAX"))->isVisible());
  driver.ThenMessageBox(uitest::Answer(QMessageBox::Ok, &title, &text));
  QEvent unknownError(FailingHandler::UnknownError);
  QVERIFY(!QCoreApplication::sendEvent(&failing, &unknownError));
  FUGAX_VERIFY_DRIVER(driver);
  QCOMPARE(failing.received, 2);
  QCOMPARE(text, uitest::ErrorText(QStringLiteral("An unknown error occurred.")));
}

void MainWindowTest::errorDialogAbortEndsTheProgramWithStatusZero() {
  QProcess probe;
  probe.start(QStringLiteral(FUGAX_UI_PROBE), {});
  QVERIFY(probe.waitForFinished(30000));
  const QString output = QString::fromUtf8(probe.readAllStandardOutput());
  QCOMPARE(probe.exitStatus(), QProcess::NormalExit);
  QCOMPARE(probe.exitCode(), 0);
  QVERIFY2(!output.contains(QStringLiteral("still running")), qPrintable(output));
  QCOMPARE(output, QStringLiteral("fugax\n") + uitest::ErrorText(QStringLiteral("Probe failure in an event handler.")) +
                       QLatin1Char('\n'));
}

void MainWindowTest::closingTheMainWindowEndsTheProgram() {
  // With every other window open, closing the main window stops the event
  // loop with status 0 and closes the other windows; the guard would end the
  // loop with 99.
  const QStringList others{QStringLiteral("PureGases"), QStringLiteral("MixedGases"), QStringLiteral("gasAX")};
  int openBeforeClose = 0;
  QTimer::singleShot(0, [&] {
    for (const char* button : {"ButtonPure", "ButtonMixed", "ButtonAX"})
      uitest::Click(main(), QString::fromLatin1(button));
    for (const QString& name : others) openBeforeClose += window(name)->isVisible();
    main()->close();
  });
  QTimer::singleShot(10000, [] { QCoreApplication::exit(99); });
  QCOMPARE(QCoreApplication::exec(), 0);
  QCOMPARE(openBeforeClose, 3);
  for (const QString& name : others) QVERIFY2(!window(name)->isVisible(), qPrintable(name));
}

FUGAX_UI_TEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
