#include "csv_reader.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <new>
#include <string_view>
#include <system_error>
#include <utility>

#include "files/io_error.h"

namespace fugaxcli {
namespace {

// Read from the file at a time, and fed to the parser at most at a time.
constexpr std::size_t ChunkBytes = 1 << 16;
// A column named in a message by its header, when the name is this short.
constexpr std::size_t NamedColumnBytes = 80;
constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";
constexpr char Quote = '"';

// Blanks belong to the field: a note keeps them, a number is trimmed where
// it is read.
int NoSpace(unsigned char) { return 0; }

// The delimiter of a header line: the most frequent of comma, semicolon and
// tab outside quotes; ties in that order, and a comma when there is none.
char DetectDelimiter(std::string_view line) {
  std::size_t commas = 0, semicolons = 0, tabs = 0;
  bool quoted = false;
  for (const char c : line) {
    if (c == Quote) quoted = !quoted;
    if (quoted) continue;
    commas += c == ',';
    semicolons += c == ';';
    tabs += c == '\t';
  }
  if (commas >= semicolons && commas >= tabs) return ',';
  return semicolons >= tabs ? ';' : '\t';
}

}  // namespace

CsvReader::CsvReader(std::FILE* in, std::string name) : in_(in), name_(std::move(name)) {
  // The header line, whole: up to the first line end outside quotes.
  std::size_t scanned = 0;
  bool quoted = false;
  std::size_t headerEnd = std::string::npos;
  while (headerEnd == std::string::npos) {  // FillBuffer grows the buffer for a long header
    for (; scanned < length_; ++scanned) {
      const char c = buffer_[scanned];
      if (c == Quote) quoted = !quoted;
      if (!quoted && (c == '\n' || c == '\r')) {
        headerEnd = scanned;
        break;
      }
    }
    if (headerEnd != std::string::npos) break;
    if (endOfFile_) {
      headerEnd = length_;
      break;
    }
    FillBuffer();
    if (position_ == 0 && length_ >= ByteOrderMark.size() && !byteOrderMark_ &&
        std::string_view(buffer_.data(), ByteOrderMark.size()) == ByteOrderMark) {
      byteOrderMark_ = true;
      position_ = ByteOrderMark.size();
      scanned = std::max(scanned, position_);
    }
  }
  const std::string_view header(buffer_.data() + position_, headerEnd - position_);
  if (headerEnd < length_ && buffer_[headerEnd] == '\r') lineEnd_ = "\r\n";
  delimiter_ = DetectDelimiter(header);

  csv_init(&parser_, CSV_STRICT | CSV_STRICT_FINI);
  parserReady_ = true;
  csv_set_delim(&parser_, static_cast<unsigned char>(delimiter_));
  csv_set_space_func(&parser_, NoSpace);
  try {
    if (!Next(header_))
      throw CsvInputError(name_ + " line 1: the file is empty; it needs a header row naming the columns");
    headerRead_ = true;
  } catch (...) {
    csv_free(&parser_);  // the destructor does not run for a constructor that throws
    throw;
  }
}

CsvReader::~CsvReader() {
  if (parserReady_) csv_free(&parser_);
}

// Appends the next bytes of the file to the buffer. The bytes fed already
// are dropped first, so that the buffer stays within two chunks (the header
// search keeps it growing instead).
void CsvReader::FillBuffer() {
  if (parserReady_ && position_ > 0) {
    std::memmove(buffer_.data(), buffer_.data() + position_, length_ - position_);
    length_ -= position_;
    position_ = 0;
  }
  try {
    if (buffer_.size() < length_ + ChunkBytes) buffer_.resize(length_ + ChunkBytes);
  } catch (const std::bad_alloc&) {
    MemoryRanOut(NoColumn, length_ - position_);
  }
  const std::size_t read = std::fread(buffer_.data() + length_, 1, ChunkBytes, in_);
  if (read == 0) {
    if (std::ferror(in_))
      throw gascalc::IoError("Cannot read the input file \"" + name_ +
                             "\": " + std::generic_category().message(errno != 0 ? errno : EIO));
    endOfFile_ = true;
  }
  length_ += read;
}

void CsvReader::FieldEnded(void* text, std::size_t length, void* data) {
  CsvReader& r = *static_cast<CsvReader*>(data);
  if (r.outOfMemory_) return;  // the feed is refused when the parser returns
  CsvRow& row = r.building_;
  try {
    if (row.count == row.fields.size()) row.fields.emplace_back();
    std::string& field = row.fields[row.count];
    if (length == 0)
      field.clear();
    else
      field.assign(static_cast<const char*>(text), length);
    ++row.count;
  } catch (const std::bad_alloc&) {
    r.outOfMemory_ = true;
    r.outOfMemoryColumn_ = row.count;
    r.outOfMemoryBytes_ = length;
  }
}

void CsvReader::RowEnded(int, void* data) {
  CsvReader& r = *static_cast<CsvReader*>(data);
  if (r.outOfMemory_) return;
  r.building_.line = r.rowLine_;
  r.rowOpen_ = false;
  try {
    if (r.readyCount_ == r.ready_.size()) r.ready_.emplace_back();
  } catch (const std::bad_alloc&) {
    r.outOfMemory_ = true;
    r.outOfMemoryColumn_ = NoColumn;
    r.outOfMemoryBytes_ = 0;
    return;
  }
  std::swap(r.ready_[r.readyCount_++], r.building_);
  r.building_.count = 0;
}

void CsvReader::QuotingError() const {
  throw CsvInputError(name_ + " line " + std::to_string(line_) +
                      ": the quotes are not as CSV writes them: a quoted field must be closed by a quote before "
                      "the delimiter or the line end, and a quote inside it is doubled (\"\")");
}

void CsvReader::MemoryRanOut(std::size_t column, std::size_t bytes) const {
  std::string message = name_ + " line " + std::to_string(rowLine_);
  if (column != NoColumn) {
    const bool named = headerRead_ && column < header_.count && !header_.fields[column].empty() &&
                       header_.fields[column].size() <= NamedColumnBytes;
    message += ", " + (named ? header_.fields[column] : "column " + std::to_string(column + 1));
  }
  message += ": memory ran out";
  if (bytes > 0)
    message += " after " + std::to_string(bytes) + " bytes of this " + (column != NoColumn ? "field" : "line");
  else
    message += " while reading this row";
  throw CsvMemoryError(message);
}

// Feeds `size` bytes to libcsv. It keeps a field in a buffer that it grows by
// a block (128 bytes unless set), copying what it holds where realloc cannot
// grow in place, as under AddressSanitizer: a 10 MB field took minutes. A
// block as large as the buffer doubles it, so a field costs a few copies of
// itself; feeds of at most a chunk need one growth each at most. Where the
// doubling finds no memory, libcsv halves the block until one fits, and
// reports CSV_ENOMEM when none does.
void CsvReader::Parse(const char* text, std::size_t size) {
  csv_set_blk_size(&parser_, std::max(ChunkBytes, csv_get_buffer_size(&parser_)));
  const std::size_t parsed = csv_parse(&parser_, text, size, FieldEnded, RowEnded, this);
  if (outOfMemory_) MemoryRanOut(outOfMemoryColumn_, outOfMemoryBytes_);
  if (parsed == size) return;
  if (csv_error(&parser_) == CSV_EPARSE) QuotingError();
  // CSV_ENOMEM, or CSV_ETOOBIG for a field of SIZE_MAX bytes.
  MemoryRanOut(building_.count, parser_.entry_pos);
}

// Feeds the parser up to and including the next line end (a line feed, a
// carriage return with the line feed after it, or a carriage return alone, as
// old Mac files end their lines), or the end of the buffer, or a chunk, so
// that every row it ends knows its line.
void CsvReader::FeedOneLine() {
  if (position_ == length_) {
    if (!endOfFile_) FillBuffer();
    if (position_ == length_) {
      const int status = csv_fini(&parser_, FieldEnded, RowEnded, this);
      if (outOfMemory_) MemoryRanOut(outOfMemoryColumn_, outOfMemoryBytes_);
      if (status != 0)
        throw CsvInputError(name_ + " line " + std::to_string(rowLine_) +
                            ": a quoted field is still open at the end of the file (a quote is missing)");
      finished_ = true;
      return;
    }
  }
  const char* begin = nullptr;
  std::size_t size = 0;
  bool lineEnded = false;
  for (;;) {
    begin = buffer_.data() + position_;
    const std::size_t available = length_ - position_;
    // A long line (the header's may fill the buffer whole) goes a chunk at a time.
    const std::size_t scanned = std::min(available, ChunkBytes);
    size = scanned;
    lineEnded = false;
    for (std::size_t i = 0; i < scanned; ++i) {
      if (begin[i] != '\n' && begin[i] != '\r') continue;
      size = (begin[i] == '\r' && i + 1 < available && begin[i + 1] == '\n') ? i + 2 : i + 1;
      lineEnded = true;
      break;
    }
    // A carriage return last in the buffer may have its line feed still in
    // the file: more is read before the line's end is decided.
    if (!lineEnded || size < available || begin[size - 1] != '\r' || endOfFile_) break;
    FillBuffer();
  }
  if (!rowOpen_) {
    for (std::size_t i = 0; i < size; ++i)
      if (begin[i] != '\n' && begin[i] != '\r') {
        rowOpen_ = true;
        rowLine_ = line_;
        break;
      }
  }
  Parse(begin, size);
  position_ += size;
  if (lineEnded) ++line_;
}

bool CsvReader::Next(CsvRow& row) {
  while (readyNext_ == readyCount_) {
    if (finished_) return false;
    readyNext_ = readyCount_ = 0;
    FeedOneLine();
  }
  std::swap(row, ready_[readyNext_++]);
  return true;
}

}  // namespace fugaxcli
