#pragma once
// fugax-cli pure: the pure gases window from the command line.

#include <string>

#include "command_common.h"

namespace CLI {
class App;
}

namespace fugaxcli {

struct PureOptions {
  std::string gas = "H2O";  // H2O | CO2 | CH4 | H2 | CO | O2
  bool fugacity = false;    // RT ln f instead of volumes
  bool tab = false;         // a tab before every value column
  std::string pMin = "2.0", pMax = "10.0", pInc = "2.0";  // kbar
  std::string tMin = "200", tMax = "1200", tInc = "100";  // °C
  CommonOptions common;
};

CLI::App* SetupPureCommand(CLI::App& app, PureOptions& options);
void RunPureCommand(const PureOptions& options);

}  // namespace fugaxcli
