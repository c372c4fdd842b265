#pragma once
// fugax-cli points.

#include <string>

namespace CLI {
class App;
}

namespace fugaxcli {

struct PointsOptions {
  std::string input;   // the file read
  std::string output;  // the file written
};

CLI::App* SetupPointsCommand(CLI::App& app, PointsOptions& options);
void RunPointsCommand(const CLI::App& command, const PointsOptions& options);

}  // namespace fugaxcli
