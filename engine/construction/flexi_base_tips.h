#pragma once
// The base-tip systems the flexible tip offers, in its id order: built-in 0..82, constructed
// 200 + index, building blocks 1000 + index (block b is 1000 + b − 1), imported 2000 + index. The
// ids map onto the catalogue's keys (built-in and constructed the same, imported 1000 + index).

#include <filesystem>
#include <memory>

#include "engine/construction/flexi.h"

namespace velmora {

inline constexpr int kFlexiBlockIdBase = 1000;
inline constexpr int kFlexiImportIdBase = 2000;

// The catalogue of base-tip systems, the imported ones read from `systemsFolder` (none when it is
// empty).
std::unique_ptr<BaseTipSource> catalogueBaseTips(const std::filesystem::path& systemsFolder);

}  // namespace velmora
