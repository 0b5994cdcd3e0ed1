// systemgen: builds the row matrices of the system directory into data/systems. README.md
// describes every command; run it from the repository root.

#include <iostream>
#include <string>
#include <vector>

#include "tools/systemgen/command_line.h"
#include "tools/systemgen/commands.h"

int main(int argc, char** argv) {
    try {
        const auto command =
            systemgen::parseCommandLine(std::vector<std::string>(argv + (argc > 0), argv + argc));
        if (!command) {
            std::cerr << systemgen::kUsage;
            return 2;
        }
        return systemgen::runCommand(*command);
    } catch (const systemgen::ArgumentError& e) {
        std::cerr << "systemgen: " << e.what() << "\n" << systemgen::kUsage;
        return 2;
    }
}
