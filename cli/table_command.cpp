#include "table_command.h"

#include <CLI/App.hpp>

namespace fugaxcli {

CLI::App* SetupTableCommand(CLI::App& app, TableOptions& options) {
  CLI::App* command = app.add_subcommand("table", "(being written)");
  command->add_option("input", options.input, "input file")->required();
  command->add_option("-o,--output", options.output, "output file")->required();
  return command;
}

void RunTableCommand(const CLI::App&, const TableOptions&) {}

}  // namespace fugaxcli
