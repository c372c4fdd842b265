// fugax-cli as a user runs it: exit statuses, messages, report targets.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/wait.h>

#include "support/run_support.h"

namespace {

using testsupport::ReadWholeFile;
using testsupport::ScratchFolder;

struct Outcome {
  int status;
  std::string out, err;
};

// Runs fugax-cli with the arguments (shell-quoted by the caller), standard
// input from /dev/null, and collects what it printed.
Outcome RunCli(const ScratchFolder& folder, const std::string& arguments) {
  const auto out = folder / "stdout", err = folder / "stderr";
  const std::string command = std::string("'") + FUGAX_CLI_PATH + "' " + arguments + " </dev/null >'" +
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
    {"pure --gas N2 -o r.txt", "--gas"},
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
};

TEST(FugaxCli, BadArgumentsExitWithStatusTwoNamingOptionAndValue) {
  for (const BadArguments& c : BadArgumentCases) {
    SCOPED_TRACE(c.arguments);
    ScratchFolder folder;
    const std::string arguments = std::string(c.arguments);
    const auto fileAt = arguments.find("r.txt");
    const std::string withPath =
        fileAt == std::string::npos ? arguments
                                    : arguments.substr(0, fileAt) + "'" + (folder / "r.txt").string() + "'" +
                                          arguments.substr(fileAt + 5);
    const Outcome outcome = RunCli(folder, withPath);
    EXPECT_EQ(outcome.status, 2);
    EXPECT_NE(outcome.err.find(c.message), std::string::npos) << outcome.err;
    EXPECT_FALSE(std::filesystem::exists(folder / "r.txt")) << "no report for bad arguments";
  }
}

TEST(FugaxCli, FailedRunExitsWithStatusOneNamingPathAndCause) {
  ScratchFolder folder;
  const auto report = folder / "missing" / "r.txt";
  const Outcome outcome = RunCli(folder, "pure -o '" + report.string() + "'");
  EXPECT_EQ(outcome.status, 1);
  EXPECT_NE(outcome.err.find("\"" + report.string() + "\": No such file or directory"), std::string::npos)
      << outcome.err;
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
