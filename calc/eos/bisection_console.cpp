#include "eos/bisection_console.h"

namespace gascalc {

ConsoleStreams BisectionConsole;

void PauseWithMessage(std::initializer_list<std::string_view> lines) {
  if (std::FILE* out = BisectionConsole.Output) {
    for (std::string_view line : lines) {
      std::fwrite(line.data(), 1, line.size(), out);
      std::fputc('\n', out);
    }
    std::fflush(out);
  }
  if (std::FILE* in = BisectionConsole.Input) {
    int c;
    do c = std::fgetc(in);
    while (c != '\n' && c != EOF);
  }
}

}  // namespace gascalc
