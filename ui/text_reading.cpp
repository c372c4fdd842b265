#include "text_reading.h"

#include <QByteArray>
#include <QString>
#include <QTextDocument>

#include <algorithm>
#include <new>
#include <optional>
#include <string_view>
#include <utility>

#include "report/report_reader.h"

TextReading::TextReading(const QTextDocument& document)
    : chars_(static_cast<std::size_t>(std::max(0, document.characterCount()))), block_(document.firstBlock()) {}

TextReading::~TextReading() = default;

bool TextReading::Step() {
  if (done_) return true;
  try {
    if (block_.isValid()) TakeText(StepChars);
    if (!block_.isValid()) ReadLines(StepLines);
  } catch (const std::bad_alloc&) {
    reading_.reset();
    std::string().swap(text_);
    result_ = {nullptr, 0, true};
    done_ = true;
  }
  return done_;
}

void TextReading::Finish() {
  while (!Step()) {
  }
}

// Half the way while the text is taken, the other half while it is read.
int TextReading::Percent() const {
  if (done_) return 100;
  if (block_.isValid()) return static_cast<int>(50.0 * static_cast<double>(taken_) / std::max<double>(chars_, 1));
  return 50 + static_cast<int>(50 * (reading_ ? reading_->Progress() : 0));
}

// The blocks joined by line breaks, line separators within a block as line
// breaks and no-break spaces as spaces, as toPlainText gives them.
void TextReading::TakeText(std::size_t chars) {
  if (taken_ == 0) text_.reserve(chars_);
  for (std::size_t stepped = 0; block_.isValid() && stepped < chars;) {
    QString text = block_.text();
    for (QChar& c : text) {
      if (c == QChar::LineSeparator)
        c = QLatin1Char('\n');
      else if (c == QChar::Nbsp)
        c = QLatin1Char(' ');
    }
    const QByteArray bytes = text.toUtf8();
    text_.append(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    block_ = block_.next();
    if (block_.isValid()) text_ += '\n';
    const auto length = static_cast<std::size_t>(text.size()) + 1;
    stepped += length;
    taken_ += length;
  }
  if (!block_.isValid()) {
    result_.bytes = text_.size();
    reading_ = std::make_unique<gascalc::ReportReading>(text_);
  }
}

void TextReading::ReadLines(std::size_t lines) {
  if (!reading_->Read(lines)) return;
  std::optional<gascalc::ReportTable> table = reading_->Take();
  reading_.reset();
  std::string().swap(text_);
  if (table) result_.table = std::make_shared<const gascalc::ReportTable>(std::move(*table));
  done_ = true;
}
