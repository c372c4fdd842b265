#include "cli_app.h"

#include <CLI/App.hpp>
#include <CLI/Config.hpp>
#include <CLI/Formatter.hpp>
#include <iostream>

#include "command_common.h"
#include "pure_command.h"
#include "runs/io_error.h"

namespace fugaxcli {

int RunFugaxCli(int argc, char** argv) {
  CLI::App app{"fugax-cli: gas volumes and fugacities, written as plain-text reports"};
  app.require_subcommand(1);
  PureOptions pure;
  CLI::App* pureCommand = SetupPureCommand(app, pure);

  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp& help) {
    return app.exit(help);
  } catch (const CLI::CallForAllHelp& help) {
    return app.exit(help);
  } catch (const CLI::ParseError& error) {
    app.exit(error);
    return ExitBadArguments;
  }

  try {
    if (pureCommand->parsed()) RunPureCommand(pure);
    return ExitSuccess;
  } catch (const UsageError& error) {
    std::cerr << "fugax-cli: " << error.what() << '\n';
    return ExitBadArguments;
  } catch (const gascalc::RunRefused& error) {
    std::cerr << "fugax-cli: " << error.what() << '\n';
    return ExitBadArguments;
  } catch (const std::exception& error) {
    std::cerr << "fugax-cli: " << error.what() << '\n';
    return ExitRunFailed;
  }
}

}  // namespace fugaxcli
