#include "table_command.h"

#include <sys/stat.h>
#include <CLI/App.hpp>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <optional>
#include <string_view>
#include <system_error>

#include "command_common.h"
#include "files/io_error.h"
#include "files/replacement_file.h"
#include "files/same_file.h"
#include "report/report_reader.h"
#include "report/table_export.h"

namespace fugaxcli {
namespace {

constexpr char StandardStream[] = "-";

gascalc::IoError ReadError(const std::string& path, int cause) {
  return gascalc::IoError::ForFile("read", "report file", path, cause);
}

// The whole text of the file, or of standard input for "-". A file beyond
// the largest report is refused, as fugax --plot refuses it: before it is
// read where its size is known, at one byte beyond the limit otherwise (a
// pipe, /dev/zero).
std::string ReadReportText(const std::string& path) {
  const bool standardInput = path == StandardStream;
  std::FILE* stream = standardInput ? stdin : std::fopen(path.c_str(), "rb");
  if (stream == nullptr) throw ReadError(path, errno);
  const auto tooLarge = [&](std::uintmax_t bytes) {
    if (const std::optional<std::string> refusal = gascalc::ReportFileTooLarge(path, bytes)) {
      if (!standardInput) std::fclose(stream);
      throw UsageError(*refusal);
    }
  };
  std::string text;
  struct stat status {};
  if (fstat(fileno(stream), &status) == 0 && S_ISREG(status.st_mode)) {
    tooLarge(static_cast<std::uintmax_t>(status.st_size));
    text.reserve(static_cast<std::size_t>(status.st_size) + 1);
  }
  char buffer[1 << 16];
  errno = 0;
  // Read to one byte beyond the limit at most, the text never given more
  // room than that.
  constexpr std::size_t Room = gascalc::MaxReportFileBytes + 1;
  for (std::size_t count; (count = std::fread(buffer, 1, std::min(sizeof buffer, Room - text.size()), stream)) > 0;) {
    if (text.size() + count > text.capacity()) text.reserve(std::min(Room, 2 * (text.size() + count)));
    text.append(buffer, count);
    tooLarge(text.size());
  }
  const bool failed = std::ferror(stream) != 0;
  const int cause = errno != 0 ? errno : EIO;
  if (!standardInput) std::fclose(stream);
  if (failed) throw ReadError(path, cause);
  return text;
}

void WriteToStandardOutput(std::string_view text) {
  errno = 0;
  if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size() || std::fflush(stdout) != 0)
    throw gascalc::IoError("Cannot write the table to standard output: " +
                           std::generic_category().message(errno != 0 ? errno : EIO));
}

}  // namespace

CLI::App* SetupTableCommand(CLI::App& app, TableOptions& options) {
  CLI::App* command =
      app.add_subcommand("table", "the table of a report file (pure gas, mixed gas or gas a-x) as CSV, TSV or JSON");
  // An empty name would otherwise fail only when the file is created, as a
  // failed run rather than a bad argument.
  const CLI::Validator fileName(
      [](std::string& text) { return text.empty() ? std::string("\"\" is not a file name") : std::string(); }, "");
  command->add_option("report", options.input, "report file to read; - for standard input")
      ->required()
      ->type_name("REPORT");
  command->add_option("-o,--output", options.output, "table file to write; - for standard output")
      ->required()
      ->check(fileName)
      ->type_name("FILE");
  CLI::Option* tsv = command->add_flag("--tsv", options.tsv, "tab-separated values instead of comma-separated");
  CLI::Option* json = command->add_flag("--json", options.json, "a JSON object instead of comma-separated values");
  tsv->excludes(json);
  return command;
}

void RunTableCommand(const CLI::App&, const TableOptions& options) {
  const bool inputFile = options.input != StandardStream, outputFile = options.output != StandardStream;
  if (inputFile && outputFile && gascalc::SameFile(options.input, options.output))
    throw UsageError("-o \"" + options.output + "\" names the report read (\"" + options.input +
                     "\"): the table needs a file of its own");

  const std::optional<gascalc::ReportTable> table = gascalc::ReadReport(ReadReportText(options.input));
  if (!table) throw UsageError("\"" + options.input + "\" is not a pure-gas, mixed-gas or gas a-x report");
  // The text goes out a piece at a time, never whole in memory.
  const auto writeTable = [&](const gascalc::TextSink& sink) {
    if (options.json)
      gascalc::WriteTableAsJson(*table, sink);
    else
      gascalc::WriteTableAsDelimited(*table, options.tsv ? '\t' : ',', sink);
  };
  if (!outputFile) {
    writeTable(WriteToStandardOutput);
    return;
  }
  gascalc::ReplacementFile file(options.output, "table file");
  file.Open();
  writeTable([&file](std::string_view piece) { file.Write(piece); });
  file.Commit();
}

}  // namespace fugaxcli
