#pragma once
// What the fugax-cli subcommands share: reading number options, the
// equation-of-state and output options, and making the run.

#include <map>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

namespace CLI {
class App;
class Option;
}  // namespace CLI

namespace fugaxcli {

// Bad arguments (exit status 2); the message names the option and the value.
class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The number typed for an option, by the rule of the windows' number fields.
// Throws UsageError "<option>: "<text>" is an invalid float".
double ReadNumberOption(const std::string& option, const std::string& text);

// Index by name of entries 1 … last of a name table (SpeciesNames,
// BufferNames), for the options that take a gas or a buffer.
std::map<std::string, int> IndexByName(std::span<const std::string_view> names, int last);

// Options every subcommand has.
struct CommonOptions {
  std::string eos = "pitzer-sterner";  // pitzer-sterner | cork
  std::string output;                  // report file; "-" for standard output
};
void AddCommonOptions(CLI::App& command, CommonOptions& options);

// Sets UsePitzerSterner as the main window would.
void ApplyEquationOfState(const CommonOptions& options);

// Writes the report of the settings filled so far to the file or standard
// output (the console messages then go to standard error).
void MakeRun(const CommonOptions& options);

}  // namespace fugaxcli
