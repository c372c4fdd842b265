#include "command_common.h"

#include <CLI/App.hpp>
#include <CLI/Validators.hpp>
#include <algorithm>
#include <cstdio>

#include "eos/bisection_console.h"
#include "report_target.h"
#include "runs/number_field.h"
#include "runs/run_calculation.h"

namespace fugaxcli {

double ReadNumberOption(const std::string& option, const std::string& text) {
  try {
    return gascalc::ParseFloatField(text);
  } catch (const gascalc::InvalidFloat& error) {
    throw UsageError(option + ": " + error.what());
  }
}

std::map<std::string, int> IndexByName(std::span<const std::string_view> names, int last) {
  std::map<std::string, int> index;
  for (int i = 1; i <= last; ++i) index.emplace(names[i], i);
  return index;
}

std::vector<std::string> NameList(std::span<const std::string_view> names, int last) {
  return {names.begin() + 1, names.begin() + last + 1};
}

namespace {

std::string Joined(const std::vector<std::string>& names, const char* separator) {
  std::string text;
  for (const std::string& name : names) text += (text.empty() ? "" : separator) + name;
  return text;
}

}  // namespace

CLI::Validator OneOf(const std::vector<std::string>& names) {
  return CLI::Validator(
      [names, list = Joined(names, ", ")](std::string& text) {
        if (std::find(names.begin(), names.end(), text) != names.end()) return std::string();
        return "\"" + text + "\" is not one of " + list;
      },
      "{" + Joined(names, ",") + "}");
}

void RefuseOptionsGiven(const CLI::App& command, std::initializer_list<const char*> options, std::string_view why) {
  for (const char* name : options) {
    if (command.count(name) == 0) continue;
    const std::vector<std::string>& values = command.get_option(name)->results();
    const std::string value = values.empty() ? std::string() : values.back();
    throw UsageError(std::string(name) + " \"" + value + "\" does not apply: " + std::string(why));
  }
}

void AddCommonOptions(CLI::App& command, CommonOptions& options) {
  command.add_option("--eos", options.eos, "equation of state of H2O and CO2")
      ->check(OneOf({"pitzer-sterner", "cork"}))
      ->capture_default_str();
  // An empty name would otherwise fail only when the file is created, as a
  // failed run rather than a bad argument.
  const CLI::Validator fileName(
      [](std::string& text) { return text.empty() ? std::string("\"\" is not a file name") : std::string(); }, "");
  command.add_option("-o,--output", options.output, "report file to write; - for standard output")
      ->required()
      ->check(fileName)
      ->type_name("FILE");
}

void ApplyEquationOfState(const CommonOptions& options) {
  gascalc::RunSettings.UsePitzerSterner = options.eos == "pitzer-sterner";
}

void MakeRun(const CommonOptions& options) {
  if (options.output == "-") {
    // The report owns standard output; the bisection pauses speak on standard error.
    gascalc::BisectionConsole.Output = stderr;
    gascalc::RunCalculationInto(stdout, "standard output");
    return;
  }
  WriteReportFile(options.output);
}

}  // namespace fugaxcli
