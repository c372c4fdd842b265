#include "empty_option_values.h"

#include <CLI/App.hpp>
#include <string_view>

namespace fugaxcli {
namespace {

const CLI::App* SubcommandNamed(const CLI::App& app, const std::string& name) {
  for (const CLI::App* command : app.get_subcommands(std::function<bool(const CLI::App*)>()))
    if (command->check_name(name)) return command;
  return nullptr;
}

}  // namespace

std::vector<std::string> SplitEmptyOptionValues(const CLI::App& app, int argc, const char* const* argv) {
  std::vector<std::string> arguments;
  arguments.reserve(static_cast<std::size_t>(argc) + 1);
  const CLI::App* command = &app;
  bool optionsEnded = false;
  for (int i = 0; i < argc; ++i) {
    const std::string argument = argv[i];
    const std::string_view text = argument;
    if (i == 0 || optionsEnded) {
      arguments.push_back(argument);
      continue;
    }
    if (argument == "--") optionsEnded = true;
    if (command == &app && !text.starts_with('-')) {
      if (const CLI::App* named = SubcommandNamed(app, argument)) command = named;
    }
    const bool emptyLongValue = text.size() > 3 && text.starts_with("--") && text.ends_with('=');
    const CLI::Option* option =
        emptyLongValue ? command->get_option_no_throw(argument.substr(0, argument.size() - 1)) : nullptr;
    if (option == nullptr) {
      arguments.push_back(argument);
      continue;
    }
    const std::string name = argument.substr(0, argument.size() - 1);
    if (option->get_expected_max() == 0) throw CLI::ConversionError(name + ": a flag takes no value, not \"\"");
    arguments.push_back(name);
    arguments.emplace_back();
  }
  return arguments;
}

}  // namespace fugaxcli
