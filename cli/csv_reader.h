#pragma once
// Reading a CSV file row by row, with libcsv: quoted fields may hold the
// delimiter, doubled quotes and line breaks; any number of columns.
//
// The delimiter (comma, semicolon or tab) is the one that occurs most often
// outside quotes in the header line (ties go to the comma, then the
// semicolon); a UTF-8 byte-order mark before the header is skipped; CR LF and
// LF line ends are both read. Blanks in a field are kept (numbers are
// trimmed where they are read); lines with nothing on them are skipped. Rows
// are read as they are needed, so the memory used does not grow with the
// number of rows. A field may be as long as the memory allows: it grows in
// steps as large as what it holds already.

#include <csv.h>

#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

namespace fugaxcli {

// A file that cannot be read as CSV, or holds a value that cannot be used.
// The message names the file and the line: "<file> line <n>: <what>".
class CsvInputError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Memory ran out while a row was read (a field longer than the memory left):
// "<file> line <n>, <column>: memory ran out after <bytes> bytes of this
// field". Not an error of the file, which may be read where there is more.
class CsvMemoryError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct CsvRow {
  std::vector<std::string> fields;  // the first `count` are the row's
  std::size_t count = 0;
  long long line = 0;  // line of the file where the row starts, from 1
};

class CsvReader {
 public:
  // Reads up to the end of the header row. `name` stands for the file in
  // messages. Throws CsvInputError for an empty file and IoError when the
  // file cannot be read.
  CsvReader(std::FILE* in, std::string name);
  ~CsvReader();
  CsvReader(const CsvReader&) = delete;
  CsvReader& operator=(const CsvReader&) = delete;

  const CsvRow& Header() const { return header_; }
  char Delimiter() const { return delimiter_; }
  bool HadByteOrderMark() const { return byteOrderMark_; }
  const std::string& LineEnd() const { return lineEnd_; }  // of the header line: "\r\n" or "\n"
  const std::string& Name() const { return name_; }

  // The next row into `row`; false at the end of the file. Throws
  // CsvInputError for quotes CSV does not write (a quote inside an unquoted
  // field, text after a closing quote, a quoted field the file leaves open),
  // CsvMemoryError when memory runs out.
  bool Next(CsvRow& row);

 private:
  static void FieldEnded(void* text, std::size_t length, void* reader);
  static void RowEnded(int terminator, void* reader);
  void FillBuffer();
  void FeedOneLine();
  void Parse(const char* text, std::size_t size);
  [[noreturn]] void QuotingError() const;
  // `column` is the index of the field in its row; NoColumn for a whole line.
  [[noreturn]] void MemoryRanOut(std::size_t column, std::size_t bytes) const;
  static constexpr std::size_t NoColumn = static_cast<std::size_t>(-1);

  std::FILE* in_;
  std::string name_;
  csv_parser parser_{};
  bool parserReady_ = false;
  bool headerRead_ = false;
  char delimiter_ = ',';
  bool byteOrderMark_ = false;
  std::string lineEnd_ = "\n";
  CsvRow header_;

  std::vector<char> buffer_;
  std::size_t position_ = 0, length_ = 0;
  bool endOfFile_ = false, finished_ = false;

  long long line_ = 1;     // line being fed
  bool rowOpen_ = false;   // a row has started and not yet ended
  long long rowLine_ = 1;  // where the open row started
  CsvRow building_;
  std::vector<CsvRow> ready_;  // rows ended by the last feed, ready_[0 … readyCount_)
  std::size_t readyCount_ = 0, readyNext_ = 0;

  // Set by a callback of libcsv that could not store what it was given (it
  // cannot throw through the C parser): the field's index and length.
  bool outOfMemory_ = false;
  std::size_t outOfMemoryColumn_ = 0, outOfMemoryBytes_ = 0;
};

}  // namespace fugaxcli
