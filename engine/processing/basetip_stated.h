#pragma once
// The base-tip systems as the catalogue states them: 83 built-in systems (key = number − 1) and
// 29 building blocks, each with its bankers, two-ways, three-ways, rows and description. The
// matrices and the descriptions the program shows are in data/basetip (basetip_catalogue.h);
// where a stated description cannot hold, the shown one differs (data/basetip/README.md).

#include <array>
#include <string_view>

namespace velmora {

struct StatedBaseTipSystem {
    int bz = 0, zw = 0, dw = 0, tr = 0;
    std::string_view description;
};

inline constexpr int kBuiltInBaseTipSystems = 83;
inline constexpr int kBaseTipBlocks = 29;

extern const std::array<StatedBaseTipSystem, kBuiltInBaseTipSystems> kStatedBaseTipSystems;
// Block b is kStatedBaseTipBlocks[b - 1]; "voll" marks the three full blocks.
extern const std::array<StatedBaseTipSystem, kBaseTipBlocks> kStatedBaseTipBlocks;

}  // namespace velmora
