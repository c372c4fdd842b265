#pragma once
// The text of the output window's view read into a report's table in steps,
// so that the window answers while an edited text of 10^7 values is read:
// the text taken as UTF-8 a number of blocks at a time, the same bytes as
// toPlainText().toUtf8() without the text whole in UTF-16 beside the
// document, then read by a gascalc::ReportReading some lines at a time. The
// document must not change while the reading lasts: its owner ends the
// reading at an edit.

#include <QTextBlock>

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "plot/shared_table.h"

class QTextDocument;

namespace gascalc {
class ReportReading;
}

// The text of `document` as UTF-8, the same bytes as toPlainText().toUtf8(),
// handed to `write` a piece of about a megabyte at a time, never whole in
// UTF-16; stops at the first piece `write` refuses (returns false).
void WriteDocumentText(const QTextDocument& document, const std::function<bool(std::string_view piece)>& write);

class TextReading {
 public:
  // Characters taken from the document, and bytes of it read, each step: some
  // 10 to 30 ms of work on a desktop machine.
  static constexpr std::size_t StepChars = std::size_t{1} << 22;
  static constexpr std::size_t StepBytes = std::size_t{1} << 22;

  explicit TextReading(const QTextDocument& document);
  ~TextReading();
  TextReading(const TextReading&) = delete;
  TextReading& operator=(const TextReading&) = delete;

  // Takes a step of the reading, going on to the reading of the lines in the
  // same step once the text is taken; true once done.
  bool Step();
  // Takes all the steps left.
  void Finish();
  bool Done() const { return done_; }
  // How far the reading is, from 0 to 100.
  int Percent() const;

  // Once done: the text's table (null when the text is not a report), the
  // bytes of its text in UTF-8, and whether memory ran out before the end.
  struct Result {
    plot::SharedTable table;
    std::size_t bytes = 0;
    bool outOfMemory = false;
  };
  const Result& result() const { return result_; }

 private:
  void TakeText(std::size_t chars);
  void ReadLines(std::size_t bytes);

  std::size_t chars_;  // of the document, its block separators included
  std::size_t taken_ = 0;
  QTextBlock block_;  // the next to take
  std::string text_;  // as UTF-8, while it is taken and read
  std::unique_ptr<gascalc::ReportReading> reading_;
  bool done_ = false;
  Result result_;
};
