// The output window's text view loading a report file: the text it then
// holds is the file's, read as UTF-8 as QString::fromUtf8 reads it whole,
// for small files and for large ones read a piece at a time, whatever their
// line breaks, byte order marks, invalid bytes or long lines; no undo, the
// cursor at the start, one textChanged; a large text held in blocks of many
// lines; a triple click selecting one line either way; and the text written
// a piece at a time and read back into a report's table in steps.

#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTemporaryFile>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string_view>

#include "report/report_reader.h"
#include "report_text_edit.h"
#include "text_reading.h"
#include "ui_test_support.h"

namespace {

using Bytes = std::function<QByteArray()>;

// A report-like text of at least `bytes` bytes, line after line `line(i)`.
QByteArray Lines(qint64 bytes, const std::function<QByteArray(int)>& line) {
  QByteArray text;
  for (int i = 0; text.size() < bytes; ++i) text += line(i);
  return text;
}

QByteArray PlainLine(int i) { return "  " + QByteArray::number(200 + i * 0.001, 'f', 3) + "  -44.92   1.000\n"; }

// Beyond the piece the view reads at a time (4 MiB), so that pieces meet.
constexpr qint64 SeveralPieces = qint64{9} << 19;

}  // namespace

class ReportTextEditTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void holdsTheFilesText_data();
  void holdsTheFilesText();
  void largeTextsHoldManyLinesABlock();
  void tripleClickSelectsALine_data();
  void tripleClickSelectsALine();
  void textIsReadAsToPlainTextGivesIt_data();
  void textIsReadAsToPlainTextGivesIt();
};

void ReportTextEditTest::holdsTheFilesText_data() {
  QTest::addColumn<Bytes>("bytes");
  QTest::addColumn<bool>("large");
  QTest::newRow("empty") << Bytes([] { return QByteArray(); }) << false;
  QTest::newRow("small report") << Bytes([] { return Lines(2000, PlainLine); }) << false;
  QTest::newRow("large report") << Bytes([] { return Lines(SeveralPieces, PlainLine); }) << true;
  QTest::newRow("large, no line break at the end")
      << Bytes([] { return Lines(SeveralPieces, PlainLine) + "   last"; }) << true;
  QTest::newRow("large, CR LF") << Bytes([] {
    return Lines(SeveralPieces, [](int i) { return PlainLine(i).replace('\n', "\r\n"); });
  }) << true;
  QTest::newRow("large, lone CRs") << Bytes([] {
    return Lines(SeveralPieces, [](int i) { return i % 3 ? PlainLine(i) : PlainLine(i).replace('\n', '\r'); });
  }) << true;
  QTest::newRow("large, byte order marks") << Bytes([] {
    return "\xEF\xBB\xBF" + Lines(SeveralPieces, [](int i) { return i % 1000 ? PlainLine(i) : "\xEF\xBB\xBF x\n"; });
  }) << true;
  QTest::newRow("large, invalid UTF-8") << Bytes([] {
    return Lines(SeveralPieces,
                 [](int i) { return i % 77 ? PlainLine(i) : QByteArray("\xFF\xC3 \xE2\x82\n\xF0\x9F"); });
  }) << true;
  QTest::newRow("large, multi-byte characters and long lines") << Bytes([] {
    return Lines(SeveralPieces, [](int i) { return QByteArray(i % 5 ? 7 : 9000, 'x') + "\xC3\xA9\xE2\x82\xAC\n"; });
  }) << true;
  QTest::newRow("large, no ASCII where the pieces meet") << Bytes([] {
    QByteArray text = Lines((qint64{4} << 20) - 1000, PlainLine);
    for (int i = 0; i < 1500; ++i) text += "\xC3\xA9";
    return text + Lines(SeveralPieces - text.size(), PlainLine);
  }) << true;
  QTest::newRow("large, paragraph and line separators") << Bytes([] {
    return Lines(SeveralPieces, [](int i) {
      return i % 9 ? PlainLine(i)
                   : "a\xE2\x80\xA9"
                     "b\xE2\x80\xA8"
                     "c\n";
    });
  }) << true;
}

// Whatever the file, the view ends as setPlainText of the whole file read at
// once leaves a QPlainTextEdit.
void ReportTextEditTest::holdsTheFilesText() {
  QFETCH(Bytes, bytes);
  QFETCH(bool, large);
  const QByteArray contents = bytes();
  QCOMPARE(contents.size() > ReportTextEdit::LargeTextBytes, large);
  QTemporaryFile file;
  QVERIFY(file.open());
  QCOMPARE(file.write(contents), contents.size());
  QVERIFY(file.seek(0));

  ReportTextEdit view;
  view.resize(539, 300);
  view.setPlainText(QStringLiteral("the text before\nof two lines"));
  QTextCursor cursor(view.document());
  cursor.movePosition(QTextCursor::End);
  view.setTextCursor(cursor);
  view.insertPlainText(QStringLiteral("typed"));
  QVERIFY(view.document()->isUndoAvailable());
  QSignalSpy changes(&view, &QPlainTextEdit::textChanged);
  view.LoadText(file);

  QPlainTextEdit expected;
  expected.setPlainText(QString::fromUtf8(contents));
  QCOMPARE(view.toPlainText().size(), expected.toPlainText().size());
  QVERIFY(view.toPlainText() == expected.toPlainText());
  QCOMPARE(changes.count(), 1);
  QVERIFY(!view.document()->isUndoAvailable());
  QVERIFY(!view.document()->isRedoAvailable());
  QVERIFY(!view.document()->isModified());
  QCOMPARE(view.textCursor().position(), 0);
  QVERIFY(!view.textCursor().hasSelection());
}

// A report of 10^5 lines is held in blocks of LinesPerBlock lines; its
// lines stay lines of the text, and an edit in a block keeps the others.
void ReportTextEditTest::largeTextsHoldManyLinesABlock() {
  const QByteArray contents = Lines(ReportTextEdit::LargeTextBytes + 1, PlainLine);
  const int lines = static_cast<int>(contents.count('\n'));
  QTemporaryFile file;
  QVERIFY(file.open());
  file.write(contents);
  QVERIFY(file.seek(0));
  ReportTextEdit view;
  view.LoadText(file);
  const int blocks = view.document()->blockCount();
  QCOMPARE(blocks, lines / ReportTextEdit::LinesPerBlock + 1);
  QCOMPARE(view.document()->firstBlock().text().count(QChar(QChar::LineSeparator)), ReportTextEdit::LinesPerBlock - 1);

  QTextCursor cursor(view.document()->findBlockByNumber(2));
  cursor.movePosition(QTextCursor::Down, QTextCursor::MoveAnchor, 5);
  cursor.insertText(QStringLiteral("edited "));
  QStringList expected = QString::fromUtf8(contents).split(QLatin1Char('\n'));
  expected[2 * ReportTextEdit::LinesPerBlock + 5].prepend(QStringLiteral("edited "));
  QCOMPARE(view.toPlainText(), expected.join(QLatin1Char('\n')));
}

void ReportTextEditTest::tripleClickSelectsALine_data() {
  QTest::addColumn<qint64>("bytes");
  QTest::addColumn<int>("line");
  QTest::newRow("small report, first line") << qint64{2000} << 0;
  QTest::newRow("small report, a line") << qint64{2000} << 7;
  QTest::newRow("large report, first line") << ReportTextEdit::LargeTextBytes + 1 << 0;
  QTest::newRow("large report, a line within a block") << ReportTextEdit::LargeTextBytes + 1 << 7;
  QTest::newRow("large report, the last line of a block")
      << ReportTextEdit::LargeTextBytes + 1 << ReportTextEdit::LinesPerBlock - 1;
}

// A triple click on a line selects that line with its line break, in a
// block of one line as in a block of many.
void ReportTextEditTest::tripleClickSelectsALine() {
  QFETCH(qint64, bytes);
  QFETCH(int, line);
  const QByteArray contents = Lines(bytes, PlainLine);
  QTemporaryFile file;
  QVERIFY(file.open());
  file.write(contents);
  QVERIFY(file.seek(0));
  ReportTextEdit view;
  QFont font = view.font();
  font.setPixelSize(10);
  view.setFont(font);
  view.resize(539, 1000);
  view.show();
  QVERIFY(QTest::qWaitForWindowExposed(&view));
  view.LoadText(file);
  QTest::qWait(1);

  QTextCursor at(view.document());
  at.movePosition(QTextCursor::Down, QTextCursor::MoveAnchor, line);
  at.movePosition(QTextCursor::Right, QTextCursor::MoveAnchor, 4);
  const QPoint point = view.cursorRect(at).center();
  QTest::mouseDClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, point);
  QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, point);
  const QString expected = QString::fromUtf8(PlainLine(line));
  QCOMPARE(view.textCursor().selection().toPlainText(), expected);
}

void ReportTextEditTest::textIsReadAsToPlainTextGivesIt_data() {
  QTest::addColumn<QByteArray>("contents");
  QTest::addColumn<QString>("typed");
  QTest::addColumn<bool>("isReport");
  const QByteArray report = uitest::Fixture(QStringLiteral("mixed_coh_series_defaults_ps.txt"));
  QTest::newRow("a report") << report << QString() << true;
  QTest::newRow("a report with a line typed at its end")
      << report << QStringLiteral("  1050.0  -10.87   *****    graphite not stable    *****\n") << true;
  QTest::newRow("no-break spaces and line separators typed")
      << report << QStringLiteral("a\u00a0b\u2028c\u2029d\u00e9\U0001F600") << false;
  QTest::newRow("not a report") << QByteArray("notes of Tuesday\n") << QString() << false;
  QTest::newRow("empty") << QByteArray() << QString() << false;
  QTest::newRow("a large report, many lines a block, read in several steps")
      << Lines(qint64{6} << 20,
               [](int i) {
                 return "   " + QByteArray::number(200 + i * 0.0001, 'f', 1) + "  -44.92   1.000   0.000  -6.132\n";
               })
             .prepend(
                 " Gas species in the O-H system  \n\n\n\n P =   5.0 kbar\n QFM buffer\n Non ideal Van Laar mixing "
                 "option set \n Uses Pitzer-Sterner EOS for H2O\n\n  T degC log fO2    XH2O     XH2  logXH2\n\n")
      << QString() << true;
}

// The text read step by step is the view's text as toPlainText gives it, and
// its table the one ReadReport gives of that.
void ReportTextEditTest::textIsReadAsToPlainTextGivesIt() {
  QFETCH(QByteArray, contents);
  QFETCH(QString, typed);
  QFETCH(bool, isReport);
  QTemporaryFile file;
  QVERIFY(file.open());
  file.write(contents);
  QVERIFY(file.seek(0));
  ReportTextEdit view;
  view.LoadText(file);
  if (!typed.isEmpty()) {
    QTextCursor end(view.document());
    end.movePosition(QTextCursor::End);
    end.insertText(typed);
  }
  const QByteArray text = view.toPlainText().toUtf8();

  // Written a piece at a time, the same bytes.
  QByteArray written;
  int pieces = 0;
  WriteDocumentText(*view.document(), [&](std::string_view piece) {
    written.append(piece.data(), static_cast<qsizetype>(piece.size()));
    ++pieces;
    return true;
  });
  QVERIFY(written == text);
  QVERIFY(pieces >= text.size() >> 20);

  TextReading reading(*view.document());
  int steps = 0, percent = 0;
  while (!reading.Step()) {
    ++steps;
    QVERIFY(reading.Percent() >= percent);
    QVERIFY(reading.Percent() < 100);
    percent = reading.Percent();
  }
  QCOMPARE(reading.Percent(), 100);
  if (text.size() > static_cast<qsizetype>(TextReading::StepChars)) QVERIFY(steps > 0);
  QCOMPARE(reading.result().bytes, static_cast<std::size_t>(text.size()));
  QVERIFY(!reading.result().outOfMemory);
  const auto expected = gascalc::ReadReport(std::string_view(text.constData(), text.size()));
  QCOMPARE(expected.has_value(), isReport);
  QCOMPARE(reading.result().table != nullptr, isReport);
  if (!expected) return;
  const gascalc::ReportTable& table = *reading.result().table;
  QCOMPARE(table.caption, expected->caption);
  QCOMPARE(table.rows.size(), expected->rows.size());
  QVERIFY(table.rows.values().size() == expected->rows.values().size() &&
          std::equal(table.rows.values().begin(), table.rows.values().end(), expected->rows.values().begin(),
                     [](double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); }));
  QVERIFY(table.rowNotes == expected->rowNotes);
}

FUGAX_UI_TEST_MAIN(ReportTextEditTest)
#include "report_text_edit_test.moc"
