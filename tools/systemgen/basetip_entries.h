#pragma once
// The base-tip systems and building blocks written to data/basetip (README.md, "basetip").

#include <string>

namespace systemgen {

struct BaseTipArgs {
    std::string outDir = "data/basetip";
    std::string which = "all";  // all, systems, blocks, sN or bN
    double seconds = 60;
    std::uint64_t seed = 1;
};

int cmdBaseTip(const BaseTipArgs& args);

}  // namespace systemgen
