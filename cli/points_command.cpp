#include "points_command.h"

#include <CLI/App.hpp>

namespace fugaxcli {

CLI::App* SetupPointsCommand(CLI::App& app, PointsOptions& options) {
  CLI::App* command = app.add_subcommand("points", "(being written)");
  command->add_option("input", options.input, "input file")->required();
  command->add_option("-o,--output", options.output, "output file")->required();
  return command;
}

void RunPointsCommand(const CLI::App&, const PointsOptions&) {}

}  // namespace fugaxcli
