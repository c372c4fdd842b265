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

namespace {

constexpr std::size_t PieceBytes = std::size_t{1} << 20;

// The block's text, line separators within it as line breaks and no-break
// spaces as spaces, as toPlainText gives them, appended as UTF-8; returns
// the characters of the block.
std::size_t AppendBlock(std::string& text, const QTextBlock& block) {
  QString characters = block.text();
  for (QChar& c : characters) {
    if (c == QChar::LineSeparator)
      c = QLatin1Char('\n');
    else if (c == QChar::Nbsp)
      c = QLatin1Char(' ');
  }
  const QByteArray bytes = characters.toUtf8();
  text.append(bytes.constData(), static_cast<std::size_t>(bytes.size()));
  return static_cast<std::size_t>(characters.size());
}

}  // namespace

// The blocks joined by line breaks.
void WriteDocumentText(const QTextDocument& document, const std::function<bool(std::string_view piece)>& write) {
  std::string piece;
  for (QTextBlock block = document.firstBlock(); block.isValid(); block = block.next()) {
    if (block != document.firstBlock()) piece += '\n';
    AppendBlock(piece, block);
    if (piece.size() >= PieceBytes) {
      if (!write(piece)) return;
      piece.clear();
    }
  }
  if (!piece.empty()) write(piece);
}

TextReading::TextReading(const QTextDocument& document)
    : chars_(static_cast<std::size_t>(std::max(0, document.characterCount()))), block_(document.firstBlock()) {}

TextReading::~TextReading() = default;

bool TextReading::Step() {
  if (done_) return true;
  try {
    if (block_.isValid()) TakeText(StepChars);
    if (!block_.isValid()) ReadLines(StepBytes);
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

// The blocks joined by line breaks, as toPlainText joins them.
void TextReading::TakeText(std::size_t chars) {
  if (taken_ == 0) text_.reserve(chars_);
  for (std::size_t stepped = 0; block_.isValid() && stepped < chars;) {
    const std::size_t length = AppendBlock(text_, block_) + 1;
    block_ = block_.next();
    if (block_.isValid()) text_ += '\n';
    stepped += length;
    taken_ += length;
  }
  if (!block_.isValid()) {
    result_.bytes = text_.size();
    reading_ = std::make_unique<gascalc::ReportReading>(text_);
  }
}

// Some lines at a time until `bytes` of the text are read: a line of a pure
// gas may hold a thousand values, one of a mixed gas seven.
void TextReading::ReadLines(std::size_t bytes) {
  constexpr std::size_t LinesAtATime = 64;
  const double until = reading_->Progress() + static_cast<double>(bytes) / std::max<double>(text_.size(), 1);
  bool read = false;
  while (!(read = reading_->Read(LinesAtATime)) && reading_->Progress() < until) {
  }
  if (!read) return;
  std::optional<gascalc::ReportTable> table = reading_->Take();
  reading_.reset();
  std::string().swap(text_);
  if (table) result_.table = std::make_shared<const gascalc::ReportTable>(std::move(*table));
  done_ = true;
}
