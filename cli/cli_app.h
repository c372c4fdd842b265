#pragma once

namespace fugaxcli {

// Exit statuses of fugax-cli.
inline constexpr int ExitSuccess = 0;
inline constexpr int ExitRunFailed = 1;
inline constexpr int ExitBadArguments = 2;

// Parses the arguments, makes the run, prints errors to standard error and
// returns the exit status.
int RunFugaxCli(int argc, char** argv);

}  // namespace fugaxcli
