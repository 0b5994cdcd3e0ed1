#pragma once
// The filter parameter file (.fil, 1160 bytes) and the quickie file (quicky.qfil, 352 bytes).

#include <array>
#include <filesystem>
#include <string>

#include "engine/io/file_io.h"
#include "engine/processing/filter_chain.h"

namespace velmora {

inline constexpr std::size_t kFilterFileSize = 1160;
inline constexpr std::size_t kQuickieFileSize = 352;

// One special filter as the window holds it: the marks of its column, its edits, its box.
struct SpecialFilterEntry {
    std::array<std::string, 13> cells{};  // at most one character each ("X" or empty)
    int min = -1;                         // −1: the field is empty
    int max = -1;
    bool checked = false;
    friend bool operator==(const SpecialFilterEntry&, const SpecialFilterEntry&) = default;
};

struct FilterParameters {
    std::array<bool, 4> groups{true, true, true, false};
    bool special = false;
    SliderValues sliders{};
    std::array<SpecialFilterEntry, 27> specials{};
    friend bool operator==(const FilterParameters&, const FilterParameters&) = default;
};

Bytes encodeFilterParameters(const FilterParameters& p);
FilterParameters decodeFilterParameters(const std::uint8_t* data);
// A file shorter than a record changes nothing and reports the error.
IoResult readFilterFile(const std::filesystem::path& path, FilterParameters& out);
IoResult writeFilterFile(const std::filesystem::path& path, const FilterParameters& p);
// "Quick-1.fil" .. "Quick-3.fil"
std::string quickSlotFileName(int slot);

// The default slider values of a fresh installation.
SliderValues defaultSliderValues();

struct Quickie {
    int mode = 0;  // 0 "Rang", 1 "Spiel"
    int from = -1, to = -1;
    std::array<int, 6> limits{-1, -1, -1, -1, -1, -1};  // A min, A max, B min, B max, C min, C max
    std::array<bool, 3> applyTo{};                      // A, B, C
    friend bool operator==(const Quickie&, const Quickie&) = default;
};
using Quickies = std::array<Quickie, 9>;

Bytes encodeQuickies(const Quickies& q);
Quickies decodeQuickies(const std::uint8_t* data);
IoResult readQuickieFile(const std::filesystem::path& path, Quickies& out);
IoResult writeQuickieFile(const std::filesystem::path& path, const Quickies& q);

}  // namespace velmora
