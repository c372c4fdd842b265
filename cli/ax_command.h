#pragma once
// fugax-cli ax: the gas a-x window from the command line.

#include <string>

#include "command_common.h"

namespace CLI {
class App;
}

namespace fugaxcli {

struct AxOptions {
  std::string gas1 = "H2O", gas2 = "CO2";  // H2O | CO2 | CH4 | H2 | CO
  std::string pressure = "5.0";            // kbar
  std::string temperature = "500";         // °C
  bool ideal = false;
  CommonOptions common;
};

CLI::App* SetupAxCommand(CLI::App& app, AxOptions& options);
void RunAxCommand(const AxOptions& options);

}  // namespace fugaxcli
