// Every file the programs write, against every kind of target and fault: the
// report, the checks and the table of values beside it, points, table, and
// the pictures of fugax --plot. Each replaces a regular file only once it is
// complete, keeping its mode and leaving no temporary file; writes through a
// device, a named pipe or standard output; reports a missing folder, a full
// disk, a file or folder it may not write with the system's reason and a
// status of 1, leaving the old file as it was; and refuses a target that is
// one of its inputs.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "support/command_line.h"
#include "support/run_support.h"

namespace {

namespace fs = std::filesystem;
using testsupport::ReadWholeFile;
using testsupport::ScratchFolder;
using testsupport::WriteWholeFile;

const std::string OldContents = "old contents\n";

// A run large enough to pass a file size limit of 4 blocks in every output.
constexpr char LargeRun[] = "pure --pmax 1000 --pinc 1";

struct Writer {
  const char* name;
  const char* program;  // the path of fugax-cli or fugax
  // The command, "{out}" standing for the target; the report of the checks
  // and table writers goes to /dev/null, which no size limit reaches.
  std::string command;
  const char* extension;  // of the target's name
  // The same writer told to write over one of its inputs ("" for none).
  std::string overItsInput;
  bool toStandardOutput;  // "-" names standard output
};

std::vector<Writer> AllWriters() {
  const std::string large = LargeRun;
  std::vector<Writer> writers{
      {"report", FUGAX_CLI_PATH, large + " -o {out}", ".txt", "", true},
      {"checks", FUGAX_CLI_PATH, large + " -o /dev/null --quiet --checks {out}", ".json",
       "pure -o r.txt --checks r.txt", true},
      {"table of values", FUGAX_CLI_PATH, large + " -o /dev/null --table {out}", ".csv", "pure -o r.txt --table r.txt",
       false},
      {"points", FUGAX_CLI_PATH, "points in.csv -o {out}", ".csv", "points in.csv -o in.csv", true},
      {"table", FUGAX_CLI_PATH, "table large.txt -o {out}", ".csv", "table large.txt -o large.txt", true},
  };
#ifdef FUGAX_PROGRAM
  for (const char* extension : {".png", ".svg", ".pdf"})
    writers.push_back(
        {"picture", FUGAX_PROGRAM, "--plot large.txt {out}", extension, "--plot large.txt self{ext}", false});
#endif
  return writers;
}

std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  for (std::size_t at; (at = text.find(from)) != std::string::npos;) text.replace(at, from.size(), to);
  return text;
}

// A PDF names the second it was made in ("/CreationDate (D:20261217230710Z)");
// that is blanked, so that pictures made a second apart compare equal.
std::string WithoutCreationDate(std::string bytes) {
  constexpr std::string_view Date = "/CreationDate (D:";
  for (std::size_t at = bytes.find(Date); at != std::string::npos; at = bytes.find(Date, at + 1))
    for (std::size_t i = at + Date.size(); i < bytes.size() && bytes[i] != ')'; ++i) bytes[i] = '0';
  return bytes;
}

unsigned ModeOf(const fs::path& path) {
  struct stat status {};
  return stat(path.c_str(), &status) == 0 ? status.st_mode & 07777 : 0;
}

std::vector<std::string> EntriesOf(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// The folder of one case: the writer's inputs (a large report, a CSV of
// points, a small report for the writers beside a report) and the outcome of
// its command.
class Case {
 public:
  explicit Case(const Writer& writer) : writer_(writer) {
    fs::permissions(folder_.path(), fs::perms(0755));
    const testsupport::CommandOutcome made =
        testsupport::RunCommandLine(FUGAX_CLI_PATH, folder_, std::string(LargeRun) + " -o '" + Path("large.txt") + "'");
    EXPECT_EQ(made.status, 0) << made.err;
    std::string csv = "P_kbar,T_C\n";
    for (int row = 1; row <= 300; ++row) csv += std::to_string(row * 0.1) + "," + std::to_string(200 + row) + "\n";
    WriteWholeFile(folder_ / "in.csv", csv);
    WriteWholeFile(folder_ / "r.txt", OldContents);
    fs::remove(folder_ / "stdout");
    fs::remove(folder_ / "stderr");
  }

  std::string Path(const std::string& name) const { return (folder_ / name).string(); }
  const fs::path& Folder() const { return folder_.path(); }

  // Runs the writer onto `target` (a name in the folder, or "-"), after
  // `shellFirst`; as the unprivileged user nobody where root would be let
  // through what the case is about.
  testsupport::CommandOutcome Run(const std::string& target, const std::string& shellFirst = "",
                                  bool asNobody = false) {
    return RunCommand(Replaced(writer_.command, "{out}", "'" + target + "'"), shellFirst, asNobody);
  }

  testsupport::CommandOutcome RunCommand(const std::string& arguments, const std::string& shellFirst = "",
                                         bool asNobody = false) {
    std::string program = writer_.program, first = "cd '" + folder_.path().string() + "' && " + shellFirst;
    first += "QT_QPA_PLATFORM=offscreen ";
    if (asNobody && geteuid() == 0) {
      // nobody may run a copy in the scratch folder wherever the build is.
      const fs::path copy = folder_ / "program";
      fs::copy_file(program, copy, fs::copy_options::overwrite_existing);
      fs::permissions(copy, fs::perms(0755));
      program = copy.string();
      first += "setpriv --reuid=65534 --regid=65534 --clear-groups ";
    }
    const testsupport::CommandOutcome outcome = testsupport::RunCommandLine(program, folder_, arguments, first);
    fs::remove(folder_ / "program");
    fs::remove(folder_ / "stdout");
    fs::remove(folder_ / "stderr");
    return outcome;
  }

 private:
  const Writer& writer_;
  ScratchFolder folder_;
};

// What the writer writes to a new name: what every other target must get.
std::string ExpectedOutput(const Writer& writer) {
  Case c(writer);
  const std::string name = std::string("new") + writer.extension;
  const testsupport::CommandOutcome outcome = c.Run(name);
  EXPECT_EQ(outcome.status, 0) << outcome.err;
  const std::string written = WithoutCreationDate(ReadWholeFile(c.Folder() / name));
  EXPECT_GT(written.size(), 4u * 1024u) << "too small to pass the file size limit";
  return written;
}

// The entries of a case's folder before anything is written.
const std::vector<std::string> Inputs{"in.csv", "large.txt", "r.txt"};

std::vector<std::string> InputsAnd(std::vector<std::string> names) {
  names.insert(names.end(), Inputs.begin(), Inputs.end());
  std::sort(names.begin(), names.end());
  return names;
}

void PrintTo(const Writer& writer, std::ostream* out) { *out << writer.name << " " << writer.extension; }

class Writers : public ::testing::TestWithParam<Writer> {};

TEST_P(Writers, ReplaceARegularFileOnlyWhenComplete) {
  const Writer& writer = GetParam();
  const std::string expected = ExpectedOutput(writer);
  const std::string out = std::string("out") + writer.extension;
  {
    SCOPED_TRACE("an existing file: replaced, its mode kept, no temporary file left");
    Case c(writer);
    WriteWholeFile(c.Folder() / out, OldContents);
    fs::permissions(c.Folder() / out, fs::perms(0640));
    const auto outcome = c.Run(out);
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_TRUE(WithoutCreationDate(ReadWholeFile(c.Folder() / out)) == expected);
    EXPECT_EQ(ModeOf(c.Folder() / out), 0640u);
    EXPECT_EQ(EntriesOf(c.Folder()), InputsAnd({out}));
  }
  {
    SCOPED_TRACE("a link: the file it reaches is replaced, the link stays");
    Case c(writer);
    fs::create_directory(c.Folder() / "elsewhere");
    WriteWholeFile(c.Folder() / "elsewhere" / out, OldContents);
    fs::permissions(c.Folder() / "elsewhere" / out, fs::perms(0640));
    fs::create_symlink("elsewhere/" + out, c.Folder() / out);
    const auto outcome = c.Run(out);
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_TRUE(fs::is_symlink(c.Folder() / out));
    EXPECT_TRUE(WithoutCreationDate(ReadWholeFile(c.Folder() / "elsewhere" / out)) == expected);
    EXPECT_EQ(ModeOf(c.Folder() / "elsewhere" / out), 0640u);
    EXPECT_EQ(EntriesOf(c.Folder() / "elsewhere"), std::vector<std::string>{out});
  }
  {
    SCOPED_TRACE("beyond the file size limit, as on a full disk: the old file kept");
    Case c(writer);
    WriteWholeFile(c.Folder() / out, OldContents);
    fs::permissions(c.Folder() / out, fs::perms(0640));
    // 4 blocks (2 or 4 KiB); SIGXFSZ, ignored, would otherwise end the program.
    const auto outcome = c.Run(out, "trap '' XFSZ; ulimit -f 4; ");
    EXPECT_EQ(outcome.status, 1) << outcome.err;
    EXPECT_NE(outcome.err.find("\"" + out + "\": " + std::strerror(EFBIG)), std::string::npos) << outcome.err;
    EXPECT_EQ(ReadWholeFile(c.Folder() / out), OldContents);
    EXPECT_EQ(ModeOf(c.Folder() / out), 0640u);
    EXPECT_EQ(EntriesOf(c.Folder()), InputsAnd({out}));
  }
}

TEST_P(Writers, NameTheReasonWhereTheyCannotWrite) {
  const Writer& writer = GetParam();
  const std::string out = std::string("out") + writer.extension;
  const struct {
    const char* label;
    std::function<void(const fs::path&)> prepare;
    std::string target;
    int cause;
    bool asNobody;
  } cases[] = {
      {"a missing folder", [](const fs::path&) {}, "gone/" + out, ENOENT, false},
      {"a full device", [&](const fs::path& folder) { fs::create_symlink("/dev/full", folder / out); }, out, ENOSPC,
       false},
      {"a file the user may not write",
       [&](const fs::path& folder) {
         WriteWholeFile(folder / out, OldContents);
         fs::permissions(folder / out, fs::perms(0444));
       },
       out, EACCES, true},
      {"a new name in a folder the user may not write",
       [&](const fs::path& folder) {
         fs::create_directory(folder / "locked");
         fs::permissions(folder / "locked", fs::perms(0555));
       },
       "locked/" + out, EACCES, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    Case folder(writer);
    c.prepare(folder.Folder());
    const auto before = EntriesOf(folder.Folder());
    const auto outcome = folder.Run(c.target, "", c.asNobody);
    EXPECT_EQ(outcome.status, 1) << outcome.err;
    EXPECT_NE(outcome.err.find("\"" + c.target + "\": " + std::strerror(c.cause)), std::string::npos) << outcome.err;
    EXPECT_EQ(EntriesOf(folder.Folder()), before);
    if (fs::is_regular_file(folder.Folder() / c.target)) {
      EXPECT_EQ(ReadWholeFile(folder.Folder() / c.target), OldContents);
    }
    if (fs::is_directory(folder.Folder() / "locked")) {
      EXPECT_TRUE(fs::is_empty(folder.Folder() / "locked"));
      fs::permissions(folder.Folder() / "locked", fs::perms(0755));
    }
    EXPECT_TRUE(fs::is_character_file("/dev/full"));
  }
}

TEST_P(Writers, WriteThroughANamedPipeAndStandardOutput) {
  const Writer& writer = GetParam();
  const std::string expected = ExpectedOutput(writer);
  {
    SCOPED_TRACE("a named pipe");
    Case c(writer);
    const std::string out = std::string("out") + writer.extension;
    const fs::path fifo = c.Folder() / out;
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    std::string received;
    std::thread reader([&] {
      const int fd = open(fifo.c_str(), O_RDONLY);
      char buffer[65536];
      for (ssize_t n; fd >= 0 && (n = read(fd, buffer, sizeof buffer)) > 0;) received.append(buffer, std::size_t(n));
      if (fd >= 0) close(fd);
    });
    const auto outcome = c.Run(out);
    // A writer that never opened the pipe leaves the reader waiting: an
    // opening of our own lets it go.
    if (const int fd = open(fifo.c_str(), O_WRONLY | O_NONBLOCK); fd >= 0) close(fd);
    reader.join();
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_TRUE(WithoutCreationDate(received) == expected) << received.size() << " bytes, not " << expected.size();
    EXPECT_TRUE(fs::is_fifo(fifo));
  }
  if (writer.toStandardOutput) {
    SCOPED_TRACE("standard output");
    Case c(writer);
    const auto outcome = c.RunCommand(Replaced(writer.command, "{out}", "-"));
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_TRUE(WithoutCreationDate(outcome.out) == expected)
        << outcome.out.size() << " bytes, not " << expected.size();
  }
}

TEST_P(Writers, RefuseToWriteOverTheirInput) {
  const Writer& writer = GetParam();
  if (writer.overItsInput.empty()) return;  // the report is made from no file
  Case c(writer);
  // A picture's name must end as a picture's does: a link so named reaches
  // the report.
  const std::string self = std::string("self") + writer.extension;
  fs::create_symlink("large.txt", c.Folder() / self);
  const std::string large = ReadWholeFile(c.Folder() / "large.txt"), points = ReadWholeFile(c.Folder() / "in.csv");
  const auto outcome = c.RunCommand(Replaced(writer.overItsInput, "{ext}", writer.extension));
  EXPECT_NE(outcome.status, 0);
  EXPECT_NE(outcome.err.find(" a file of "), std::string::npos) << outcome.err;
  EXPECT_TRUE(ReadWholeFile(c.Folder() / "large.txt") == large);
  EXPECT_TRUE(ReadWholeFile(c.Folder() / "in.csv") == points);
  EXPECT_EQ(ReadWholeFile(c.Folder() / "r.txt"), OldContents);
}

INSTANTIATE_TEST_SUITE_P(EveryOutput, Writers, ::testing::ValuesIn(AllWriters()),
                         [](const ::testing::TestParamInfo<Writer>& info) {
                           std::string name = std::string(info.param.name) + info.param.extension;
                           for (char& c : name)
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           return name;
                         });

}  // namespace
