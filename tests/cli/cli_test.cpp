// fugax-cli as a user runs it: exit statuses, messages, report targets.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "support/run_support.h"

namespace {

using testsupport::ReadWholeFile;
using testsupport::ScratchFolder;
using testsupport::WriteWholeFile;

struct Outcome {
  int status;
  std::string out, err;
};

// Runs fugax-cli with the arguments (shell-quoted by the caller), standard
// input from /dev/null, and collects what it printed (into files "stdout" and
// "stderr" of the folder). `shellFirst` runs in the same shell before it
// (limits, umask).
Outcome RunCli(const ScratchFolder& folder, const std::string& arguments, const std::string& shellFirst = "") {
  const auto out = folder / "stdout", err = folder / "stderr";
  const std::string command = shellFirst + "'" + FUGAX_CLI_PATH + "' " + arguments + " </dev/null >'" +
                              out.string() + "' 2>'" + err.string() + "'";
  const int raw = std::system(command.c_str());
  return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, ReadWholeFile(out), ReadWholeFile(err)};
}

TEST(FugaxCliPure, DefaultsMatchTheWindowDefaults) {
  ScratchFolder folder;
  const auto report = folder / "r.txt";
  const Outcome outcome = RunCli(folder, "pure -o '" + report.string() + "'");
  EXPECT_EQ(outcome.status, 0) << outcome.err;
  EXPECT_EQ(outcome.out, "");
  EXPECT_EQ(ReadWholeFile(report), testsupport::Fixture("pure_h2o_ps_volume.txt"));
}

TEST(FugaxCliPure, OptionsReachTheReport) {
  ScratchFolder folder;
  const auto report = folder / "r.txt";
  const Outcome outcome = RunCli(folder, "pure --gas O2 --tab --eos cork --pmin 1.0 --pmax 20.0 --pinc 4.5 "
                                         "--tmin 300 --tmax 1250 --tinc 100 -o '" + report.string() + "'");
  EXPECT_EQ(outcome.status, 0) << outcome.err;
  EXPECT_EQ(ReadWholeFile(report), testsupport::Fixture("pure_o2_cork_volume_tab.txt"));
}

TEST(FugaxCliPure, DashWritesTheReportAloneToStandardOutput) {
  ScratchFolder folder;
  const Outcome outcome = RunCli(folder, "pure --gas CO2 --fugacity --tab -o -");
  EXPECT_EQ(outcome.status, 0) << outcome.err;
  EXPECT_EQ(outcome.out, testsupport::Fixture("pure_co2_ps_fugacity_tab.txt"));
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::current_path() / "-"));
}

TEST(FugaxCliPure, ConsolePausesGoToStandardErrorWhenTheReportIsOnStandardOutput) {
  // At a negative pressure (-316 bar, 111 deg C) the Pitzer–Sterner bisection
  // of H2O runs out of halvings and pauses.
  ScratchFolder folder;
  const Outcome outcome = RunCli(folder, "pure --pmin -0.316228 --pmax -0.316228 --tmin 111 --tmax 111 -o -");
  EXPECT_EQ(outcome.status, 0) << outcome.err;
  EXPECT_EQ(outcome.out.substr(0, 25), " Uses Pitzer-Sterner EOS\n");
  EXPECT_EQ(outcome.out.find("pause"), std::string::npos);
  EXPECT_NE(outcome.err.find("pause in RTBIS - too many bisections\n"), std::string::npos) << outcome.err;
}

TEST(FugaxCliPure, NoRootIsPrintedAsNan) {
  ScratchFolder folder;
  const Outcome outcome = RunCli(folder, "pure --pmin 1000 --pmax 1000 --tmin 727 --tmax 727 -o -");
  EXPECT_EQ(outcome.status, 0) << outcome.err;
  EXPECT_NE(outcome.out.find("1000.000     Nan\n"), std::string::npos) << "no root at 10^6 bar and 1000 K";
}

struct FixtureRun {
  const char* arguments;
  const char* fixture;
};

TEST(FugaxCli, MixedAndAxRunsMatchTheirFixtures) {
  const FixtureRun runs[] = {
      {"mixed", "mixed_coh_series_defaults_ps.txt"},
      {"mixed --range --no-graphite --eos cork", "mixed_oh_range_cork.txt"},
      {"mixed --no-graphite --p 2.0 --tmin 300 --tmax 1200 --tinc 100 --buffer NNO --offset -1.5 --ideal",
       "mixed_oh_series_nno_ideal_ps.txt"},
      {"mixed --range --p 50.0 --t 900 --dmin -4.0 --dmax 6.0 --dinc 1.0 --eos cork", "mixed_coh_range_diamond.txt"},
      {"ax", "ax_h2o_co2_ps.txt"},
      {"ax --gas1 CO2 --gas2 H2O --p 2.0 --t 21.5 --ideal --eos cork", "ax_co2_h2o_ideal_cork.txt"},
      {"ax --gas1 CO --gas2 CO --eos cork", "ax_co_co_cork.txt"},
  };
  for (const FixtureRun& run : runs) {
    SCOPED_TRACE(run.arguments);
    ScratchFolder folder;
    const auto report = folder / "r.txt";
    const Outcome outcome = RunCli(folder, std::string(run.arguments) + " -o '" + report.string() + "'");
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_EQ(ReadWholeFile(report), testsupport::Fixture(run.fixture));
  }
}

struct BadArguments {
  const char* arguments;
  const char* message;  // part of standard error
};

const BadArguments BadArgumentCases[] = {
    {"pure --pmin abc -o r.txt", "--pmin: \"abc\" is an invalid float"},
    {"pure --pmax 1,5 -o r.txt", "--pmax: \"1,5\" is an invalid float"},
    {"pure --tmin inf -o r.txt", "--tmin: \"inf\" is an invalid float"},
    {"pure --tmax nan -o r.txt", "--tmax: \"nan\" is an invalid float"},
    {"pure --tinc 0x10 -o r.txt", "--tinc: \"0x10\" is an invalid float"},
    {"pure --pinc 1e400 -o r.txt", "--pinc: \"1e400\" is an invalid float"},
    {"pure --pinc '' -o r.txt", "--pinc: \"\" is an invalid float"},
    {"pure --gas N2 -o r.txt", "--gas: \"N2\" is not one of H2O, CO2, CH4, H2, CO, O2"},
    {"pure --eos ideal -o r.txt", "--eos"},
    {"pure", "--output is required"},
    {"", "A subcommand is required"},
    {"pure --pinc 0 -o r.txt", "the pressure series (P min 2, P max 10, P inc 0, kbar) never reaches its last value"},
    {"pure --frobnicate -o r.txt", "--frobnicate"},
    {"mixed --p abc -o r.txt", "--p: \"abc\" is an invalid float"},
    {"mixed --offset 1,0 -o r.txt", "--offset: \"1,0\" is an invalid float"},
    {"mixed --buffer XYZ -o r.txt", "--buffer"},
    {"mixed --tinc -50 -o r.txt",
     "the temperature series (T min 200, T max 1000, T inc -50, deg C) never reaches its last value"},
    {"mixed --range --dinc 0 -o r.txt",
     "the fO2 range (fO2 min -6, fO2 max 2, fO2 inc 0, log units) never reaches its last value"},
    {"mixed --range --t 1e999 -o r.txt", "--t: \"1e999\" is an invalid float"},
    {"ax --gas1 O2 -o r.txt", "--gas1"},
    {"ax --t 1,5 -o r.txt", "--t: \"1,5\" is an invalid float"},
    {"ax --p nan -o r.txt", "--p: \"nan\" is an invalid float"},
    // An empty value after "=" is the value, not a reason to take the next argument.
    {"pure --tmin= --tab -o r.txt", "--tmin: \"\" is an invalid float"},
    {"ax --p= -o r.txt", "--p: \"\" is an invalid float"},
    {"mixed --range --t= -o r.txt", "--t: \"\" is an invalid float"},
    {"pure --gas= -o r.txt", "--gas: \"\" is not one of H2O, CO2, CH4, H2, CO, O2"},
    {"mixed --buffer= -o r.txt", "--buffer: \"\" is not one of HM, NNO, QFM, MW, IM, IW"},
    {"ax --gas2= -o r.txt", "--gas2: \"\" is not one of H2O, CO2, CH4, H2, CO\n"},
    {"pure --eos= -o r.txt", "--eos: \"\" is not one of pitzer-sterner, cork"},
    {"pure --tab= -o r.txt", "--tab: a flag takes no value, not \"\""},
    {"mixed --range= -o r.txt", "--range: a flag takes no value, not \"\""},
    {"pure --output=", "--output: \"\" is not a file name"},
    {"ax -o ''", "--output: \"\" is not a file name"},
    {"foo -o r.txt", "\"foo\" is not a subcommand; the subcommands are pure, mixed and ax"},
    // Each report counts the values it computes: 2500001 O-H lines (0 to 2500000 deg C) of 4.
    {"mixed --no-graphite --tmin 0 --tmax 2500000 --tinc 1 -o r.txt",
     "the temperature series (T min 0, T max 2500000, T inc 1, deg C) would make the report hold 10000004 values "
     "(2500001 temperatures times 4: log fO2, XH2O, XH2 and log XH2), more than 10000000."},
    {"mixed --tmin 0 --tmax 99999 --tinc 0.011 -o r.txt",
     "the temperature series (T min 0, T max 99999, T inc 0.011, deg C) would make the report hold "},
    // 1e306 kbar is beyond the largest double in bar.
    {"ax --p 1e306 -o r.txt", "the pressure (P 1e+306 kbar) is not a finite number once converted to bar"},
    {"mixed --p 1e306 -o r.txt", "the pressure (P 1e+306 kbar) is not a finite number once converted to bar"},
    {"mixed --range --p -1e306 -o r.txt", "the pressure (P -1e+306 kbar) is not a finite number"},
};

// Options of the other mode of a mixed-gas run are refused, whatever their
// value, rather than ignored.
struct OtherModeOption {
  const char* arguments;
  const char* optionAndValue;
  const char* reason;
};
constexpr char RangeReason[] =
    "does not apply: an fO2 range (--range) runs at the one temperature --t, relative to QFM";
constexpr char SeriesReason[] =
    "does not apply: a temperature series (without --range) runs over --tmin, --tmax and --tinc at --buffer and "
    "--offset";
const OtherModeOption OtherModeOptions[] = {
    {"mixed --range --tmin=abc -o r.txt", "--tmin \"abc\"", RangeReason},
    {"mixed --range --tmax 900 -o r.txt", "--tmax \"900\"", RangeReason},
    {"mixed --tinc 50 --range -o r.txt", "--tinc \"50\"", RangeReason},
    {"mixed --range --buffer QFM -o r.txt", "--buffer \"QFM\"", RangeReason},
    {"mixed --range --offset '' -o r.txt", "--offset \"\"", RangeReason},
    {"mixed --t 900 -o r.txt", "--t \"900\"", SeriesReason},
    {"mixed --dmin=1,5 -o r.txt", "--dmin \"1,5\"", SeriesReason},
    {"mixed --ideal --dmax 2 -o r.txt", "--dmax \"2\"", SeriesReason},
    {"mixed --no-graphite --dinc 0.25 -o r.txt", "--dinc \"0.25\"", SeriesReason},
};

// The names in the folder, sorted.
std::vector<std::string> EntriesOf(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// The folder after RunCli: its two capture files and `others`.
std::vector<std::string> CaptureFilesAnd(std::vector<std::string> others) {
  others.insert(others.end(), {"stderr", "stdout"});
  std::sort(others.begin(), others.end());
  return others;
}

// Runs the arguments with "r.txt" standing for a file of the folder.
Outcome RunWithReportIn(const ScratchFolder& folder, const std::string& arguments) {
  const auto fileAt = arguments.find("r.txt");
  const std::string withPath =
      fileAt == std::string::npos
          ? arguments
          : arguments.substr(0, fileAt) + "'" + (folder / "r.txt").string() + "'" + arguments.substr(fileAt + 5);
  return RunCli(folder, withPath);
}

TEST(FugaxCli, BadArgumentsExitWithStatusTwoNamingOptionAndValue) {
  for (const BadArguments& c : BadArgumentCases) {
    SCOPED_TRACE(c.arguments);
    ScratchFolder folder;
    const Outcome outcome = RunWithReportIn(folder, c.arguments);
    EXPECT_EQ(outcome.status, 2);
    EXPECT_NE(outcome.err.find(c.message), std::string::npos) << outcome.err;
    EXPECT_EQ(EntriesOf(folder.path()), CaptureFilesAnd({})) << "no report, no temporary file for bad arguments";
  }
}

TEST(FugaxCli, OptionsOfTheOtherMixedModeAreRefusedNamingOptionValueAndReason) {
  for (const OtherModeOption& c : OtherModeOptions) {
    SCOPED_TRACE(c.arguments);
    ScratchFolder folder;
    const Outcome outcome = RunWithReportIn(folder, c.arguments);
    EXPECT_EQ(outcome.status, 2);
    EXPECT_EQ(outcome.err, std::string("fugax-cli: ") + c.optionAndValue + " " + c.reason + "\n");
    EXPECT_FALSE(std::filesystem::exists(folder / "r.txt"));
  }
}

// Typed control characters come back escaped, never raw, in fugax-cli's own
// messages and in CLI11's, which keep their hint line.
struct EscapedCase {
  std::string arguments;  // the control bytes inside single quotes reach fugax-cli as they are
  int status;
  std::string message;  // as printed
};

TEST(FugaxCli, ErrorsShowTypedControlCharactersEscaped) {
  ScratchFolder folder;
  const std::string missing = (folder / "missing\x1b").string();
  const EscapedCase cases[] = {
      {"pure --pmin '\x1b[2J' -o r.txt", 2, "fugax-cli: --pmin: \"\\x1B[2J\" is an invalid float\n"},
      {"pure --gas 'a\tb\rc\nd\x7f\x01' -o r.txt", 2,
       "--gas: \"a\\tb\\rc\\nd\\x7F\\x01\" is not one of H2O, CO2, CH4, H2, CO, O2\n"
       "Run with --help for more information.\n"},
      {"'\x1b]0;title\x07'", 2,
       "\"\\x1B]0;title\\x07\" is not a subcommand; the subcommands are pure, mixed and ax\n"
       "Run with --help for more information.\n"},
      {"mixed --range --tmin '\x1b[31m' -o r.txt", 2,
       "fugax-cli: --tmin \"\\x1B[31m\" " + std::string(RangeReason) + "\n"},
      {"ax -o '" + missing + "/out.txt'", 1,
       "fugax-cli: Cannot create the report file \"" + (folder / "missing\\x1B").string() + "/out.txt\": " +
           std::strerror(ENOENT) + "\n"},
  };
  for (const EscapedCase& c : cases) {
    SCOPED_TRACE(c.message);
    const Outcome outcome = RunWithReportIn(folder, c.arguments);
    EXPECT_EQ(outcome.status, c.status);
    EXPECT_EQ(outcome.err, c.message);
  }
}

TEST(FugaxCli, FailedRunExitsWithStatusOneNamingPathAndCause) {
  ScratchFolder folder;
  const auto report = folder / "missing" / "r.txt";
  const Outcome outcome = RunCli(folder, "pure -o '" + report.string() + "'");
  EXPECT_EQ(outcome.status, 1);
  EXPECT_NE(outcome.err.find("\"" + report.string() + "\": " + std::strerror(ENOENT)), std::string::npos)
      << outcome.err;
}

// Permission bits of the file, or of the file a link points to.
unsigned ModeOf(const std::filesystem::path& path) {
  struct stat status {};
  return stat(path.c_str(), &status) == 0 ? status.st_mode & 07777 : 0;
}

constexpr char EarlierReport[] = "the user's earlier report\n";

// A report replaces a file only when it is complete: a refused or failed run
// leaves the file's bytes and mode, and no temporary file beside it.
struct FailedOverExisting {
  const char* label;
  const char* shellFirst;
  const char* arguments;  // before -o FILE
  int status;
  int cause;  // errno of the "Cannot write" message; 0 for bad arguments
};

TEST(FugaxCliReportFile, FailedRunLeavesTheExistingFileAsItWas) {
  // A file size limit of 4 blocks (2 or 4 KiB) makes the write of a 100 KB
  // report fail with EFBIG; SIGXFSZ, ignored, would otherwise end the program.
  const FailedOverExisting cases[] = {
      {"refused series", "", "pure --pinc 0", 2, 0},
      {"invalid number", "", "mixed --p abc", 2, 0},
      {"option of the other mode", "", "mixed --range --tmin 300", 2, 0},
      {"write beyond the file size limit", "trap '' XFSZ; ulimit -f 4; ", "pure --pmax 1000 --pinc 1", 1, EFBIG},
  };
  for (const FailedOverExisting& c : cases) {
    SCOPED_TRACE(c.label);
    ScratchFolder folder;
    const auto report = folder / "r.txt";
    WriteWholeFile(report, EarlierReport);
    std::filesystem::permissions(report, std::filesystem::perms(0640));
    const Outcome outcome = RunCli(folder, std::string(c.arguments) + " -o '" + report.string() + "'", c.shellFirst);
    EXPECT_EQ(outcome.status, c.status) << outcome.err;
    if (c.cause != 0) {
      EXPECT_EQ(outcome.err, "fugax-cli: Cannot write the report file \"" + report.string() + "\": " +
                                 std::generic_category().message(c.cause) + "\n");
    }
    EXPECT_EQ(ReadWholeFile(report), EarlierReport);
    EXPECT_EQ(ModeOf(report), 0640u);
    EXPECT_EQ(EntriesOf(folder.path()), CaptureFilesAnd({"r.txt"})) << "no temporary file left";
  }
}

struct ModeCase {
  const char* label;
  int existingMode;  // -1: no file yet
  const char* umask;
  unsigned expected;  // the replaced file's mode, or 0666 less the umask as fopen gives
};

TEST(FugaxCliReportFile, SuccessfulRunKeepsTheModeOrGivesTheUsualOne) {
  const ModeCase cases[] = {
      {"replaced 0640 file", 0640, "022", 0640},
      {"replaced 0604 file", 0604, "077", 0604},
      {"new file, umask 022", -1, "022", 0644},
      {"new file, umask 002", -1, "002", 0664},
  };
  for (const ModeCase& c : cases) {
    SCOPED_TRACE(c.label);
    ScratchFolder folder;
    const auto report = folder / "r.txt";
    if (c.existingMode >= 0) {
      WriteWholeFile(report, std::string(100000, 'x'));
      std::filesystem::permissions(report, std::filesystem::perms(c.existingMode));
    }
    const Outcome outcome = RunCli(folder, "pure -o '" + report.string() + "'", std::string("umask ") + c.umask + "; ");
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_EQ(ReadWholeFile(report), testsupport::Fixture("pure_h2o_ps_volume.txt"));
    EXPECT_EQ(ModeOf(report), c.expected);
    EXPECT_EQ(EntriesOf(folder.path()), CaptureFilesAnd({"r.txt"}));
  }
}

TEST(FugaxCliReportFile, ALinkStaysALinkToTheReplacedFile) {
  ScratchFolder folder;
  std::filesystem::create_directory(folder / "elsewhere");
  const auto file = folder / "elsewhere" / "real.txt";
  WriteWholeFile(file, EarlierReport);
  std::filesystem::permissions(file, std::filesystem::perms(0640));
  const auto link = folder / "link.txt";
  std::filesystem::create_symlink("elsewhere/real.txt", link);
  const Outcome outcome = RunCli(folder, "ax -o '" + link.string() + "'");
  EXPECT_EQ(outcome.status, 0) << outcome.err;
  ASSERT_TRUE(std::filesystem::is_symlink(link));
  EXPECT_EQ(std::filesystem::read_symlink(link), "elsewhere/real.txt");
  EXPECT_EQ(ReadWholeFile(file), testsupport::Fixture("ax_h2o_co2_ps.txt"));
  EXPECT_EQ(ModeOf(file), 0640u);
  EXPECT_EQ(EntriesOf(folder / "elsewhere"), std::vector<std::string>{"real.txt"});
  EXPECT_EQ(EntriesOf(folder.path()), CaptureFilesAnd({"elsewhere", "link.txt"}));
}

TEST(FugaxCliReportFile, AFileInAReadOnlyFolderIsStillWritten) {
  // No temporary file can be made there (except by root), so the file is
  // written in place.
  ScratchFolder folder;
  std::filesystem::create_directory(folder / "locked");
  const auto report = folder / "locked" / "r.txt";
  WriteWholeFile(report, EarlierReport);
  std::filesystem::permissions(folder / "locked", std::filesystem::perms(0555));
  const Outcome outcome = RunCli(folder, "pure -o '" + report.string() + "'");
  const std::vector<std::string> entries = EntriesOf(folder / "locked");
  std::filesystem::permissions(folder / "locked", std::filesystem::perms(0755));
  EXPECT_EQ(outcome.status, 0) << outcome.err;
  EXPECT_EQ(ReadWholeFile(report), testsupport::Fixture("pure_h2o_ps_volume.txt"));
  EXPECT_EQ(entries, std::vector<std::string>{"r.txt"});
}

TEST(FugaxCliReportFile, ADeviceIsWrittenDirectly) {
  if (!std::filesystem::is_character_file("/dev/full")) GTEST_SKIP() << "no /dev/full on this system";
  ScratchFolder folder;
  const Outcome outcome = RunCli(folder, "pure -o /dev/full");
  EXPECT_EQ(outcome.status, 1);
  EXPECT_EQ(outcome.err, std::string("fugax-cli: Cannot write the report file \"/dev/full\": ") +
                             std::generic_category().message(ENOSPC) + "\n");
  EXPECT_TRUE(std::filesystem::is_character_file("/dev/full"));
}

TEST(FugaxCliReportFile, AFifoIsWrittenDirectly) {
  ScratchFolder folder;
  const auto fifo = folder / "fifo";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  // A reader that is already there lets fugax-cli open the FIFO at once; the
  // report (under 1 KB) fits in the pipe's buffer.
  const int reader = open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  const Outcome outcome = RunCli(folder, "pure -o '" + fifo.string() + "'");
  std::string received;
  char buffer[4096];
  for (ssize_t n; (n = read(reader, buffer, sizeof buffer)) > 0;) received.append(buffer, static_cast<size_t>(n));
  close(reader);
  EXPECT_EQ(outcome.status, 0) << outcome.err;
  EXPECT_EQ(received, testsupport::Fixture("pure_h2o_ps_volume.txt"));
  EXPECT_TRUE(std::filesystem::is_fifo(fifo));
}

TEST(FugaxCliReportFile, StandardOutputNamedAsAFileIsWrittenNotReplaced) {
  // Standard output appends to a file that the shell goes on writing after
  // fugax-cli: a replaced file would lose the shell's "end" line.
  for (const char* name : {"/dev/stdout", "/dev/fd/1"}) {
    SCOPED_TRACE(name);
    ScratchFolder folder;
    const auto log = folder / "log.txt";
    const std::string command = std::string("{ '") + FUGAX_CLI_PATH + "' pure -o " + name +
                                " </dev/null; echo end; } >>'" + log.string() + "'";
    EXPECT_EQ(std::system(command.c_str()), 0);
    EXPECT_EQ(ReadWholeFile(log), testsupport::Fixture("pure_h2o_ps_volume.txt") + "end\n");
    EXPECT_EQ(EntriesOf(folder.path()), std::vector<std::string>{"log.txt"});
  }
}

// fugax-cli with its standard input and output on pipes, standard error on
// /dev/null, and the default action for the signals the test sends, whatever
// this process was started with.
struct Child {
  pid_t pid = -1;
  int input = -1;   // write end of its standard input
  int output = -1;  // read end of its standard output
};

Child SpawnCli(const std::vector<std::string>& arguments) {
  int in[2], out[2];
  if (pipe(in) != 0 || pipe(out) != 0) return {};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  for (int end : {in[0], in[1], out[0], out[1]}) posix_spawn_file_actions_addclose(&actions, end);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t signals, none;
  sigemptyset(&signals);
  sigemptyset(&none);
  for (int signalNumber : {SIGINT, SIGTERM, SIGHUP}) sigaddset(&signals, signalNumber);
  posix_spawnattr_setsigdefault(&attributes, &signals);
  posix_spawnattr_setsigmask(&attributes, &none);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
  std::vector<char*> argv{const_cast<char*>(FUGAX_CLI_PATH)};
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  Child child;
  if (posix_spawn(&child.pid, FUGAX_CLI_PATH, &actions, &attributes, argv.data(), environ) != 0) child.pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  close(in[0]);
  close(out[1]);
  child.input = in[1];
  child.output = out[0];
  return child;
}

// Reads until the text has come, or the output ends.
std::string ReadUntil(int descriptor, const std::string& text) {
  std::string seen;
  char buffer[256];
  while (seen.find(text) == std::string::npos) {
    const ssize_t n = read(descriptor, buffer, sizeof buffer);
    if (n <= 0) break;
    seen.append(buffer, static_cast<size_t>(n));
  }
  return seen;
}

TEST(FugaxCliReportFile, InterruptedRunLeavesTheExistingFileAndNoTemporary) {
  // The run stops, with its temporary file open, at the console pause of the
  // Pitzer-Sterner bisection (-316 bar, 111 deg C), waiting for a line that
  // never comes; the signal arrives there.
  for (const int signalNumber : {SIGINT, SIGTERM, SIGHUP}) {
    SCOPED_TRACE(strsignal(signalNumber));
    ScratchFolder folder;
    const auto report = folder / "r.txt";
    WriteWholeFile(report, EarlierReport);
    const Child child = SpawnCli({"pure", "--pmin", "-0.316228", "--pmax", "-0.316228", "--tmin", "111", "--tmax",
                                  "111", "-o", report.string()});
    ASSERT_GT(child.pid, 0);
    const std::string said = ReadUntil(child.output, "pause in RTBIS");
    ASSERT_NE(said.find("pause in RTBIS"), std::string::npos) << said;
    const std::vector<std::string> during = EntriesOf(folder.path());
    kill(child.pid, signalNumber);
    int status = 0;
    waitpid(child.pid, &status, 0);
    close(child.input);
    close(child.output);

    ASSERT_EQ(during.size(), 2u);
    EXPECT_EQ(during[0].rfind(".r.txt.", 0), 0u) << "a hidden temporary beside the report: " << during[0];
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signalNumber) << "ended by the signal, status " << status;
    EXPECT_EQ(ReadWholeFile(report), EarlierReport);
    EXPECT_EQ(EntriesOf(folder.path()), std::vector<std::string>{"r.txt"});
  }
}

TEST(FugaxCli, HelpExitsWithStatusZeroAndNamesUnits) {
  ScratchFolder folder;
  const Outcome top = RunCli(folder, "--help");
  EXPECT_EQ(top.status, 0);
  EXPECT_NE(top.out.find("pure"), std::string::npos);
  const Outcome pure = RunCli(folder, "pure --help");
  EXPECT_EQ(pure.status, 0);
  EXPECT_NE(pure.out.find("first pressure, kbar"), std::string::npos);
  EXPECT_NE(pure.out.find("deg C"), std::string::npos);
}

}  // namespace
