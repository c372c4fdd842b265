#pragma once
// "--name=" with nothing after the "=". CLI11 reads it as "--name" alone, so
// an option that takes a value would take the next argument instead
// ("--tmin= --tab" gives --tmin the value "--tab"), and a flag would count as
// given. The arguments are rewritten before CLI11 sees them so that the empty
// value is refused as typed.

#include <string>
#include <vector>

namespace CLI {
class App;
}

namespace fugaxcli {

// The arguments (argv[0] included) with each "--name=" of an option that
// takes a value replaced by "--name" and an empty argument, which the option
// then reads as its value. Names are looked up in the subcommand named on the
// command line (the top-level command has no options that take values, so
// the first argument naming a subcommand selects it). "--name=" of a flag
// throws CLI::ConversionError "--name: a flag takes no value, not """; an
// unknown name is kept for CLI11 to refuse; arguments after "--" are kept.
std::vector<std::string> SplitEmptyOptionValues(const CLI::App& app, int argc, const char* const* argv);

}  // namespace fugaxcli
