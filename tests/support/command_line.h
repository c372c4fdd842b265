#pragma once
// Running a program of the project as a user runs it from a shell, for the
// tests of fugax-cli.

#include <string>

#include "support/run_support.h"

namespace testsupport {

struct CommandOutcome {
  int status;  // exit status; -1 when the program did not end normally
  std::string out, err;
};

// Runs `shellFirst` (a cd, a ulimit, an umask, a variable: in the same
// shell), then the program with the arguments (shell-quoted by the caller),
// standard input from `input`, and collects what it printed into the files
// "stdout" and "stderr" of the folder.
CommandOutcome RunCommandLine(const std::string& program, const ScratchFolder& folder, const std::string& arguments,
                              const std::string& shellFirst = "", const std::string& input = "/dev/null");

}  // namespace testsupport
