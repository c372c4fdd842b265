#include "report_text_edit.h"

#include <QApplication>
#include <QByteArray>
#include <QByteArrayView>
#include <QIODevice>
#include <QMouseEvent>
#include <QResizeEvent>
#include <QSignalBlocker>
#include <QString>
#include <QStringDecoder>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>

namespace {

// Bytes read from the file at a time.
constexpr qint64 ReadBytes = qint64{4} << 20;

// Where a piece of `bytes` may end so that it decodes alone as it does within
// the whole text: after an ASCII byte, a character by itself after which UTF-8
// decoding starts afresh, other than a CR, which may begin a CR LF line break.
// -1 where there is none.
qsizetype PieceEnd(const QByteArray& bytes) {
  for (qsizetype i = bytes.size(); i-- > 0;) {
    const auto c = static_cast<unsigned char>(bytes[i]);
    if (c < 0x80 && c != '\r') return i + 1;
  }
  return -1;
}

// A piece of the text as QString::fromUtf8 reads it within the whole: the
// first piece drops a byte order mark, as fromUtf8 does at the start, and a
// later one keeps it.
QString Decoded(QByteArrayView piece, bool first) {
  if (first) return QString::fromUtf8(piece);
  QStringDecoder decoder(QStringDecoder::Utf8,
                         QStringConverter::Flag::ConvertInitialBom | QStringConverter::Flag::Stateless);
  return decoder.decode(piece);
}

// Puts the lines of a text, piece by piece, into blocks of up to
// LinesPerBlock lines: a line break within a block becomes a line separator,
// a CR LF one character, as QTextCursor::insertText takes them.
class LineGrouper {
 public:
  void Group(QString& text) {
    QChar* out = text.data();
    const QChar* in = out;
    const QChar* const end = in + text.size();
    for (; in != end; ++in) {
      const char16_t c = in->unicode();
      if (c == u'\r' && in + 1 != end && in[1] == u'\n') continue;
      if (c == u'\n' || c == u'\r') {
        if (lines_ + 1 < ReportTextEdit::LinesPerBlock && chars_ < ReportTextEdit::BlockChars) {
          *out++ = QChar(QChar::LineSeparator);
          ++lines_;
        } else {
          *out++ = QLatin1Char('\n');
          lines_ = chars_ = 0;
        }
        continue;
      }
      // Characters that end a block of their own.
      if (c == QChar::ParagraphSeparator || c == 0xfdd0 || c == 0xfdd1)
        lines_ = chars_ = 0;
      else
        ++chars_;
      *out++ = *in;
    }
    text.truncate(out - text.data());
  }

 private:
  int lines_ = 0;  // line separators in the block so far
  int chars_ = 0;  // characters in the block so far
};

}  // namespace

ReportTextEdit::ReportTextEdit(QWidget* parent) : QPlainTextEdit(parent) {}

void ReportTextEdit::LoadText(QIODevice& file) {
  if (file.isSequential() || file.size() <= LargeTextBytes) {
    setPlainText(QString::fromUtf8(file.readAll()));
    return;
  }
  LoadLargeText(file);
}

void ReportTextEdit::LoadLargeText(QIODevice& file) {
  {
    const QSignalBlocker blocker(this);
    clear();
    QTextDocument* document = this->document();
    document->setUndoRedoEnabled(false);
    QTextCursor end(document);
    end.beginEditBlock();
    const Qt::ScrollBarPolicy policy = verticalScrollBarPolicy();
    bool barShown = false;
    LineGrouper grouper;
    QByteArray bytes;
    bool first = true;
    for (bool atEnd = false; !atEnd;) {
      const QByteArray more = file.read(ReadBytes);
      atEnd = more.isEmpty();
      bytes += more;
      const qsizetype cut = atEnd ? bytes.size() : PieceEnd(bytes);
      if (cut <= 0) continue;
      QString text = Decoded(QByteArrayView(bytes.constData(), cut), first);
      bytes.remove(0, cut);
      if (first && policy == Qt::ScrollBarAsNeeded) {
        // A text of more lines than twice the view holds is taller than the
        // view, however its lines wrap.
        const int viewLines = std::max(1, viewport()->height() / std::max(1, fontMetrics().lineSpacing()));
        if (text.count(QLatin1Char('\n')) > 2 * viewLines) {
          setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
          LayOutForWidth();
          barShown = true;
        }
      }
      first = false;
      grouper.Group(text);
      end.insertText(text);
    }
    end.endEditBlock();
    document->setUndoRedoEnabled(true);
    document->setModified(false);
    setTextCursor(QTextCursor(document));
    if (barShown) setVerticalScrollBarPolicy(policy);
  }
  emit textChanged();
}

// While the document is empty, the width the view now has, which a view
// out of sight is told of only when it comes into view.
void ReportTextEdit::LayOutForWidth() {
  if (viewport()->width() == laidOutWidth_) return;
  QResizeEvent event(viewport()->size(), QSize(-1, -1));
  resizeEvent(&event);
}

// The document is laid out anew only for a width it was not laid out for: a
// view brought back into view is told its size afresh, as if from no width.
void ReportTextEdit::resizeEvent(QResizeEvent* event) {
  const bool widthChanged = event->oldSize().width() != event->size().width();
  if (widthChanged && viewport()->width() == laidOutWidth_) {
    QResizeEvent sameWidth(event->size(), QSize(event->size().width(), event->oldSize().height()));
    QPlainTextEdit::resizeEvent(&sameWidth);
    return;
  }
  if (widthChanged) laidOutWidth_ = viewport()->width();
  QPlainTextEdit::resizeEvent(event);
}

void ReportTextEdit::mouseDoubleClickEvent(QMouseEvent* event) {
  QPlainTextEdit::mouseDoubleClickEvent(event);
  lastDoubleClick_.start();
  doubleClickPosition_ = event->position().toPoint();
}

// A press soon after a double click at the same place is a triple click: it
// selects the line, not the block of lines the line lies in.
void ReportTextEdit::mousePressEvent(QMouseEvent* event) {
  const QPoint position = event->position().toPoint();
  const bool triple = event->button() == Qt::LeftButton && lastDoubleClick_.isValid() &&
                      lastDoubleClick_.elapsed() < QApplication::doubleClickInterval() &&
                      (position - doubleClickPosition_).manhattanLength() < QApplication::startDragDistance();
  QPlainTextEdit::mousePressEvent(event);
  if (!triple) return;
  lastDoubleClick_.invalidate();
  SelectLineAt(position);
}

// The line at `position` with its line break, where its block holds several.
void ReportTextEdit::SelectLineAt(const QPoint& position) {
  QTextCursor cursor = cursorForPosition(position);
  const QTextBlock block = cursor.block();
  const QString text = block.text();
  if (!text.contains(QChar(QChar::LineSeparator))) return;
  const int at = cursor.positionInBlock();
  const int start = at == 0 ? 0 : text.lastIndexOf(QChar(QChar::LineSeparator), at - 1) + 1;
  const int separator = text.indexOf(QChar(QChar::LineSeparator), at);
  cursor.setPosition(block.position() + start);
  if (separator < 0) {
    cursor.setPosition(block.position() + static_cast<int>(text.size()), QTextCursor::KeepAnchor);
    cursor.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor);
  } else {
    cursor.setPosition(block.position() + separator + 1, QTextCursor::KeepAnchor);
  }
  setTextCursor(cursor);
}
