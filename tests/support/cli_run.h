#pragma once
// Runs a velmora-cli command line in-process and captures its output.

#include <sstream>
#include <string>
#include <vector>

#include "cli/commands.h"

namespace velmora::test_support {

struct CliRun {
    int code;
    std::string out, err;
};

inline CliRun runCli(std::vector<std::string> args) {
    std::ostringstream out, err;
    const int code = velmora::cli::runCommandLine(args, out, err);
    return {code, out.str(), err.str()};
}

}  // namespace velmora::test_support
