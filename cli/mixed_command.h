#pragma once
// fugax-cli mixed: the mixed gases window from the command line.

#include <string>

#include "command_common.h"

namespace CLI {
class App;
}

namespace fugaxcli {

struct MixedOptions {
  std::string pressure = "5.0";  // kbar
  std::string buffer = "QFM";    // HM | NNO | QFM | MW | IM | IW
  std::string offset = "-0.0";   // log units from the buffer
  std::string tMin = "200", tMax = "1000", tInc = "50";  // °C
  bool range = false;            // fO2 range from QFM at one temperature
  std::string temperature = "1000";                      // °C, fO2 range
  std::string deltaMin = "-6.0", deltaMax = "2.0", deltaInc = "0.5";  // log units
  bool noGraphite = false;       // O–H fluid instead of C–O–H with graphite/diamond
  bool ideal = false;
  CommonOptions common;
};

CLI::App* SetupMixedCommand(CLI::App& app, MixedOptions& options);
void RunMixedCommand(const MixedOptions& options);

}  // namespace fugaxcli
