#pragma once
// The output window's text view: a QPlainTextEdit that also loads a report
// file of any size the run driver writes (10^7 lines at most) quickly and in
// little more memory than its text.
//
// A QTextDocument spends about 130 bytes on each block besides its text, and
// on a change of the view's width gives every block a layout of about 260
// more. So a text of more than LargeTextBytes is loaded with its lines in
// blocks of up to LinesPerBlock lines (of about BlockChars characters at
// most), the lines of a block separated by line separators (U+2028), which
// the view draws, the cursor crosses and toPlainText() returns as the line
// breaks they stand for; a triple click still selects one line. The view
// shows its scroll bar before a text taller than itself goes in, and a view
// already laid out for its width is not laid out anew when it comes back
// into view, so that loading a report never lays out its blocks.

#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QPoint>

class QIODevice;

class ReportTextEdit : public QPlainTextEdit {
  Q_OBJECT

 public:
  // Texts larger than this are held in blocks of several lines.
  static constexpr qint64 LargeTextBytes = qint64{1} << 20;
  static constexpr int LinesPerBlock = 64;
  static constexpr int BlockChars = 4096;

  explicit ReportTextEdit(QWidget* parent = nullptr);

  // Replaces the whole text with the contents of `file` (open for reading),
  // read as UTF-8 text, as setPlainText(QString::fromUtf8(file.readAll()))
  // would: the same text (toPlainText() gives it back), no undo history, the
  // cursor at the start, the document unmodified; textChanged() once. A file
  // larger than LargeTextBytes is read a piece at a time, never whole.
  void LoadText(QIODevice& file);

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  void LoadLargeText(QIODevice& file);
  void LayOutForWidth();
  void SelectLineAt(const QPoint& position);

  int laidOutWidth_ = -1;  // the width the document was last laid out for
  QElapsedTimer lastDoubleClick_;
  QPoint doubleClickPosition_;
};
