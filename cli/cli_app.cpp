#include "cli_app.h"

#include <CLI/App.hpp>
#include <CLI/Config.hpp>
#include <CLI/Formatter.hpp>
#include <iostream>

#include "ax_command.h"
#include "command_common.h"
#include "mixed_command.h"
#include "pure_command.h"
#include "runs/io_error.h"

namespace fugaxcli {

int RunFugaxCli(int argc, char** argv) {
  CLI::App app{"fugax-cli: gas volumes and fugacities, written as plain-text reports"};
  app.require_subcommand(1);
  PureOptions pure;
  MixedOptions mixed;
  AxOptions ax;
  CLI::App* pureCommand = SetupPureCommand(app, pure);
  CLI::App* mixedCommand = SetupMixedCommand(app, mixed);
  CLI::App* axCommand = SetupAxCommand(app, ax);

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
    if (mixedCommand->parsed()) RunMixedCommand(mixed);
    if (axCommand->parsed()) RunAxCommand(ax);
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
