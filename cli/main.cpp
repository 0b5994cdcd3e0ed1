#include <iostream>

#include "cli/commands.h"

int main(int argc, char** argv) {
    return velmora::cli::runGuarded(std::cerr, [&] {
        const velmora::cli::Args args(argv + 1, argv + argc);
        return velmora::cli::runCommandLine(args, std::cout, std::cerr);
    });
}
