#pragma once
// fugax-cli table.

#include <string>

namespace CLI {
class App;
}

namespace fugaxcli {

struct TableOptions {
  std::string input;   // the file read
  std::string output;  // the file written
};

CLI::App* SetupTableCommand(CLI::App& app, TableOptions& options);
void RunTableCommand(const CLI::App& command, const TableOptions& options);

}  // namespace fugaxcli
