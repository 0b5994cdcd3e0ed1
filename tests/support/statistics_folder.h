#pragma once
// Matchday files for the statistics, written byte by byte: a date, the ranks of the cells, the
// result row and the stored counts, everything else zero.

#include <cstdint>
#include <filesystem>
#include <string>

#include "tests/engine/model/fixture.h"

namespace velmora::test_support {

struct StatisticsDay {
    double date = 0;  // days since 30.12.1899
    std::string result = "1111100002222";
    bool withCounts = true;        // GradAnz, ZeichenAnz, Wechsel stored; else 255 each
    double classOnePayout = 1000;  // −1: jackpot
    double quoteFactor = 4;
};

// Ranks: in game g the outcome `1` has rank g, `0` rank 13 + g, `2` rank 26 + g; grades A, B, C.
// With the default result the A ranks 1..5, the B ranks 19..22 and the C ranks 36..39 are hits.
inline std::vector<std::uint8_t> statisticsMatchday(const StatisticsDay& d) {
    test::ByteImage b(1648);
    b.f64(0, d.date);
    for (int g = 1; g <= 13; ++g)
        for (int k = 1; k <= 3; ++k) {
            const std::size_t cell = static_cast<std::size_t>(3 * (g - 1) + (k - 1));
            b.u8(1167 + cell, static_cast<std::uint8_t>(13 * (k - 1) + g));  // Rang
            b.u8(1245 + cell, static_cast<std::uint8_t>(k));                 // Grad
        }
    for (std::size_t g = 0; g < 13; ++g) b.u8(1388 + g, static_cast<std::uint8_t>(d.result[g] - '0'));  // Erg
    b.f64(1600, d.classOnePayout);
    const std::uint8_t grades[4] = {5, 4, 4, 0}, signs[3] = {5, 4, 4};
    for (std::size_t i = 0; i < 4; ++i) b.u8(1632 + i, d.withCounts ? grades[i] : 255);
    for (std::size_t i = 0; i < 3; ++i) b.u8(1636 + i, d.withCounts ? signs[i] : 255);
    b.u8(1639, d.withCounts ? 2 : 255);  // Wechsel
    b.f64(1640, d.quoteFactor);
    return b.bytes;
}

inline void writeStatisticsDay(const std::filesystem::path& file, const StatisticsDay& d) {
    std::filesystem::create_directories(file.parent_path());
    test::writeBytes(file, statisticsMatchday(d));
}

// 6, 13, 20 and 24 March 2021 (the first three Saturdays), the 13th in a nested folder, and a
// file of 25 March: run "now" on 25.03.2021 12:00 to leave that one out.
inline constexpr double kMarch6 = 44261, kMarch13 = 44268, kMarch20 = 44275, kMarch24 = 44279,
                        kMarch25 = 44280;
inline void writeMarchFolder(const std::filesystem::path& folder) {
    writeStatisticsDay(folder / "06032021.sptag", {kMarch6});
    writeStatisticsDay(folder / "2021" / "maerz" / "13032021.SPTAG", {kMarch13});
    writeStatisticsDay(folder / "20032021.sptag", {kMarch20, "1111111111111", false});
    writeStatisticsDay(folder / "24032021.sptag", {kMarch24});
    writeStatisticsDay(folder / "25032021.sptag", {kMarch25});
}

}  // namespace velmora::test_support
