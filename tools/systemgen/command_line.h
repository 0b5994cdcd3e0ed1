#pragma once
// The command line of systemgen, read into the options of its command (commands.h).

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "tools/systemgen/commands.h"

namespace systemgen {

// A command line that cannot be read: an unknown option, one without its values, a value that is
// no number.
struct ArgumentError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The usage text, printed with every command line that cannot be run.
extern const char* const kUsage;

// The command named by `args` (the words after the program name) with its options. Options may
// stand anywhere; every option is read whatever the command, and one the command does not take is
// left unused. The tuning variables SYSTEMGEN_TENURE (search) and SYSTEMGEN_CANDIDATES,
// SYSTEMGEN_FORGET and SYSTEMGEN_MOVES (wsearch) are read from the environment. Nothing when no
// command is named, the command is unknown or has too few arguments; throws ArgumentError for an
// unknown option, an option without its values or a number that is none.
std::optional<Command> parseCommandLine(const std::vector<std::string>& args);

}  // namespace systemgen
