#include "plot/report_text.h"

namespace plot {

QString Printable(const QString& text) {
  QString printable;
  printable.reserve(text.size());
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
      const char32_t code = QChar::surrogateToUcs4(c, text[i + 1]);
      if (QChar::isNonCharacter(code)) {
        printable += QChar::ReplacementCharacter;
      } else {
        printable += c;
        printable += text[i + 1];
      }
      ++i;
    } else if (c.isSurrogate() || c.category() == QChar::Other_Control || c.isNonCharacter()) {
      printable += QChar::ReplacementCharacter;
    } else {
      printable += c;
    }
  }
  return printable;
}

QString FromReport(const std::string& text) { return Printable(QString::fromStdString(text)); }

QString Bounded(const QString& text, qsizetype most) {
  if (text.size() <= most || most < 1) return text;
  qsizetype kept = most - 1;
  if (kept > 0 && text[kept - 1].isHighSurrogate()) --kept;
  return text.left(kept) + QChar(0x2026);  // horizontal ellipsis
}

}  // namespace plot
