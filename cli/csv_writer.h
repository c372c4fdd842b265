#pragma once
// Writing CSV rows: a field is quoted only when it holds the delimiter, a
// quote, a carriage return or a line feed, its quotes then doubled; numbers
// are written whole, as the shortest decimal text that reads back as the
// same double ("0.1", "1.5e-07"; "nan", "inf" and "-inf" for the values
// that are not numbers). "." is the decimal point whatever the locale.

#include <cstdio>
#include <string>
#include <string_view>

namespace fugaxcli {

class CsvWriter {
 public:
  // `name` stands for the stream in messages.
  CsvWriter(std::FILE* out, std::string name, char delimiter, std::string lineEnd);

  void Text(std::string_view field);
  void Number(double value);
  void Empty() { Text({}); }
  void EndRow();
  // Writes what is held back. Throws IoError "Cannot write the output file
  // "<name>": <cause>".
  void Flush();

 private:
  void Separate();

  std::FILE* out_;
  std::string name_;
  char delimiter_;
  std::string lineEnd_;
  std::string buffer_;
  bool rowStarted_ = false;
};

}  // namespace fugaxcli
