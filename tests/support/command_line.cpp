#include "support/command_line.h"

#include <sys/wait.h>

#include <cstdlib>

namespace testsupport {

CommandOutcome RunCommandLine(const std::string& program, const ScratchFolder& folder, const std::string& arguments,
                              const std::string& shellFirst, const std::string& input) {
  const auto out = folder / "stdout", err = folder / "stderr";
  const std::string command = shellFirst + "'" + program + "' " + arguments + " <'" + input + "' >'" + out.string() +
                              "' 2>'" + err.string() + "'";
  const int raw = std::system(command.c_str());
  return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, ReadWholeFile(out), ReadWholeFile(err)};
}

}  // namespace testsupport
