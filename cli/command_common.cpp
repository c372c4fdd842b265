#include "command_common.h"

#include <CLI/App.hpp>
#include <CLI/Validators.hpp>
#include <cstdio>

#include "eos/bisection_console.h"
#include "runs/number_field.h"
#include "runs/run_calculation.h"
#include "common/run_settings.h"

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

void AddCommonOptions(CLI::App& command, CommonOptions& options) {
  command.add_option("--eos", options.eos, "equation of state of H2O and CO2")
      ->check(CLI::IsMember({"pitzer-sterner", "cork"}))
      ->capture_default_str();
  command.add_option("-o,--output", options.output, "report file to write; - for standard output")
      ->required()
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
  gascalc::RunSettings.ReportFileName = options.output;
  gascalc::RunCalculation();
}

}  // namespace fugaxcli
