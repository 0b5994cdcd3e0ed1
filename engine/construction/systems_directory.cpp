#include "engine/construction/systems_directory.h"

#include <algorithm>

namespace velmora {

namespace {

struct Raw {
    int type, z, d, rows;
};

// number: type/z/d/rows for the numbers 1..297 in order.
constexpr std::array<Raw, kDirectorySize> kRaw{{
    {2, 5, 0, 8},     {2, 0, 4, 9},     {2, 7, 0, 16},    {2, 3, 3, 24},   {2, 5, 1, 24},
    {2, 0, 5, 27},    {2, 7, 1, 48},    {2, 4, 3, 48},    {2, 9, 0, 64},   {2, 3, 4, 72},
    {2, 0, 6, 81},    {2, 5, 3, 96},    {2, 8, 1, 96},    {2, 2, 5, 108},  {2, 4, 4, 144},
    {4, 13, 0, 512},  {0, 6, 2, 64},    {3, 10, 0, 128},  {0, 0, 7, 243},  {3, 8, 2, 140},
    {3, 0, 11, 729},  {4, 0, 11, 243},  {0, 0, 9, 243},   {0, 11, 0, 192}, {0, 9, 2, 198},
    {0, 0, 10, 243},  {0, 5, 6, 276},   {0, 0, 11, 161},  {0, 2, 5, 54},   {3, 6, 5, 192},
    {0, 0, 10, 204},  {0, 14, 14, 197}, {0, 0, 9, 180},   {0, 0, 8, 243},  {0, 0, 7, 120},
    {0, 0, 8, 120},   {0, 0, 9, 120},   {0, 0, 10, 120},  {0, 0, 11, 144}, {0, 0, 12, 243},
    {0, 0, 13, 243},  {0, 5, 3, 92},    {0, 6, 0, 16},    {0, 8, 0, 64},   {0, 12, 0, 256},
    {0, 13, 0, 256},  {0, 0, 5, 27},    {0, 0, 6, 27},    {0, 0, 7, 81},   {0, 0, 8, 81},
    {0, 0, 9, 81},    {4, 0, 10, 108},  {0, 0, 11, 81},   {0, 0, 12, 81},  {0, 0, 13, 81},
    {0, 0, 7, 48},    {0, 0, 8, 48},    {0, 0, 9, 48},    {0, 0, 10, 81},  {0, 0, 11, 48},
    {0, 0, 12, 48},   {0, 0, 13, 48},   {0, 0, 7, 27},    {0, 0, 8, 27},   {0, 0, 9, 27},
    {0, 0, 10, 48},   {0, 0, 11, 27},   {0, 0, 12, 27},   {0, 0, 13, 27},  {0, 5, 5, 624},
    {0, 7, 3, 312},   {0, 7, 0, 32},    {0, 8, 0, 32},    {0, 9, 0, 32},   {0, 10, 0, 120},
    {0, 11, 0, 128},  {0, 11, 0, 64},   {0, 11, 0, 32},   {0, 12, 0, 128}, {0, 12, 0, 96},
    {0, 10, 0, 64},   {0, 13, 0, 128},  {0, 12, 0, 64},   {0, 13, 0, 64},  {0, 0, 10, 27},
    {0, 13, 0, 42},   {4, 0, 13, 1215}, {4, 0, 12, 729},  {4, 0, 11, 243}, {3, 0, 10, 555},
    {4, 0, 9, 54},    {3, 0, 9, 219},   {2, 0, 9, 1269},  {2, 0, 8, 486},  {3, 0, 8, 81},
    {4, 0, 8, 54},    {2, 0, 7, 186},   {3, 0, 7, 34},    {2, 0, 6, 73},   {3, 0, 6, 17},
    {3, 0, 5, 8},     {4, 1, 10, 189},  {2, 1, 4, 18},    {3, 1, 5, 12},   {3, 1, 6, 27},
    {2, 1, 6, 132},   {3, 1, 7, 54},    {2, 1, 7, 333},   {4, 1, 8, 45},   {4, 1, 9, 93},
    {3, 1, 9, 396},   {3, 1, 10, 729},  {3, 2, 5, 21},    {2, 2, 5, 96},   {3, 2, 6, 48},
    {2, 2, 6, 252},   {4, 2, 7, 33},    {2, 2, 7, 648},   {4, 2, 8, 72},   {3, 2, 8, 288},
    {2, 2, 8, 1728},  {4, 2, 9, 144},   {3, 2, 9, 729},   {4, 2, 10, 324}, {4, 2, 11, 729},
    {4, 3, 5, 12},    {3, 3, 5, 36},    {2, 3, 5, 168},   {4, 3, 6, 24},   {3, 3, 6, 72},
    {2, 3, 6, 468},   {4, 3, 7, 54},    {4, 3, 8, 108},   {3, 3, 8, 504},  {4, 3, 9, 252},
    {3, 3, 9, 1215},  {3, 3, 10, 1944}, {2, 5, 1, 16},    {2, 5, 2, 36},   {3, 5, 2, 11},
    {3, 5, 3, 23},    {2, 5, 4, 238},   {3, 5, 4, 48},    {4, 5, 4, 16},   {2, 5, 5, 624},
    {3, 5, 5, 108},   {4, 5, 5, 32},    {2, 5, 6, 1620},  {4, 5, 6, 72},   {3, 5, 7, 714},
    {4, 5, 7, 144},   {4, 5, 8, 324},   {2, 6, 0, 12},    {2, 6, 1, 24},   {3, 6, 2, 16},
    {2, 6, 3, 174},   {3, 6, 3, 36},    {4, 6, 3, 12},    {2, 6, 4, 432},  {3, 6, 4, 72},
    {4, 6, 4, 24},    {2, 6, 5, 1184},  {3, 14, 14, 192}, {4, 6, 5, 54},   {4, 6, 6, 96},
    {3, 6, 7, 1296},  {4, 6, 7, 249},   {3, 7, 1, 12},    {4, 7, 2, 11},   {3, 7, 2, 28},
    {2, 7, 2, 122},   {4, 7, 3, 20},    {3, 7, 3, 56},    {2, 7, 3, 312},  {4, 7, 4, 48},
    {3, 7, 4, 144},   {2, 7, 4, 852},   {4, 7, 5, 90},    {3, 7, 5, 348},  {4, 7, 6, 180},
    {3, 7, 6, 956},   {3, 8, 0, 12},    {3, 8, 1, 20},    {2, 8, 1, 84},   {4, 8, 2, 16},
    {3, 8, 2, 48},    {2, 8, 2, 232},   {4, 8, 3, 32},    {3, 8, 3, 96},   {2, 8, 3, 576},
    {4, 8, 4, 68},    {3, 8, 4, 252},   {2, 8, 4, 1296},  {3, 9, 0, 16},   {2, 9, 0, 62},
    {4, 9, 1, 12},    {3, 9, 1, 35},    {2, 9, 1, 160},   {4, 9, 2, 24},   {3, 9, 2, 74},
    {2, 9, 2, 408},   {4, 9, 3, 55},    {3, 9, 3, 192},   {2, 9, 3, 1092}, {4, 9, 4, 136},
    {3, 9, 4, 480},   {4, 10, 0, 12},   {3, 10, 0, 30},   {4, 10, 1, 20},  {3, 10, 1, 60},
    {2, 10, 1, 284},  {4, 10, 2, 42},   {3, 10, 2, 144},  {2, 10, 2, 768}, {4, 10, 3, 96},
    {3, 10, 3, 358},  {4, 11, 0, 16},   {3, 11, 0, 44},   {2, 11, 0, 192}, {4, 11, 1, 32},
    {3, 11, 1, 96},   {2, 11, 1, 548},  {4, 11, 2, 84},   {3, 11, 2, 256}, {2, 11, 2, 1504},
    {4, 12, 0, 28},   {3, 12, 0, 78},   {2, 12, 0, 380},  {4, 12, 1, 52},  {3, 12, 1, 192},
    {2, 12, 1, 1024}, {4, 13, 0, 42},   {3, 13, 0, 128},  {2, 13, 0, 730}, {2, 0, 13, 50049},
    {2, 4, 4, 128},   {4, 1, 11, 486},  {3, 1, 11, 1458}, {4, 1, 12, 972}, {3, 1, 12, 4374},
    {2, 2, 9, 4806},  {3, 2, 10, 1458}, {3, 2, 11, 2916}, {2, 3, 7, 1296}, {2, 3, 8, 3374},
    {2, 4, 7, 2304},  {3, 4, 9, 1863},  {3, 5, 6, 276},   {2, 5, 7, 4374}, {2, 6, 6, 3240},
    {2, 7, 5, 1944},  {4, 8, 5, 144},   {3, 8, 5, 672},   {2, 8, 5, 3888}, {2, 9, 4, 2592},
    {2, 10, 3, 2016}, {3, 4, 7, 385},   {4, 4, 7, 90},    {4, 0, 7, 12},   {2, 0, 10, 3645},
    {2, 1, 5, 54},    {4, 1, 7, 18},    {2, 1, 8, 972},   {3, 1, 8, 162},  {2, 1, 9, 2538},
    {2, 2, 4, 36},    {4, 2, 6, 16},    {3, 2, 7, 108},   {2, 3, 4, 72},   {3, 3, 4, 18},
    {3, 3, 7, 216},   {4, 3, 10, 648},  {3, 4, 4, 24},    {2, 4, 5, 324},  {3, 4, 5, 64},
    {4, 4, 5, 21},    {2, 4, 6, 864},   {3, 4, 6, 144},   {4, 4, 6, 44},   {3, 4, 7, 385},
    {3, 4, 8, 972},   {4, 4, 8, 216},   {4, 4, 9, 432},   {3, 5, 8, 1944}, {3, 6, 6, 552},
    {2, 4, 2, 20},    {3, 4, 2, 6},     {3, 4, 2, 12},    {0, 0, 9, 24},   {2, 7, 6, 5832},
    {3, 4, 4, 53},    {3, 8, 3, 384},   {2, 0, 11, 9447}, {4, 7, 2, 24},   {4, 8, 2, 24},
    {4, 5, 4, 24},    {4, 9, 3, 96},
}};

struct RawSeries {
    int z, d, rows;
};

// z/d/rows for the numbers 500..524 in order.
constexpr std::array<RawSeries, 25> kRawSeries{{
    {0, 4, 9}, {0, 2, 4},  {1, 3, 12}, {2, 3, 16},  {3, 3, 24}, {4, 3, 48}, {1, 3, 4},
    {2, 3, 6}, {4, 3, 13}, {3, 3, 8},  {2, 3, 12},  {1, 1, 6},  {1, 2, 18}, {2, 2, 12},
    {2, 2, 6}, {0, 3, 6},  {3, 2, 6},  {4, 1, 6},   {4, 1, 12}, {0, 6, 12}, {0, 1, 3},
    {1, 0, 2}, {0, 6, 36}, {2, 6, 36}, {0, 8, 216},
}};

}  // namespace

const std::array<SystemEntry, kDirectorySize>& systemDirectory() {
    static const auto table = [] {
        std::array<SystemEntry, kDirectorySize> t{};
        for (int i = 0; i < kDirectorySize; ++i)
            t[i] = SystemEntry{i + 1, kRaw[i].type, kRaw[i].z, kRaw[i].d, kRaw[i].rows};
        return t;
    }();
    return table;
}

const std::array<SystemEntry, 25>& reductionSeries() {
    static const auto table = [] {
        std::array<SystemEntry, 25> t{};
        for (int i = 0; i < 25; ++i)
            t[i] = SystemEntry{kReductionSeriesFirst + i, 0, kRawSeries[i].z, kRawSeries[i].d,
                               kRawSeries[i].rows};
        return t;
    }();
    return table;
}

std::optional<SystemEntry> findSystem(int number) {
    if (number >= 1 && number <= kDirectorySize) return systemDirectory()[number - 1];
    if (number >= kReductionSeriesFirst && number <= kReductionSeriesLast)
        return reductionSeries()[number - kReductionSeriesFirst];
    return std::nullopt;
}

std::vector<int> allSystemNumbers() {
    std::vector<int> numbers;
    for (int n = 1; n <= kDirectorySize; ++n) numbers.push_back(n);
    for (int n = kReductionSeriesFirst; n <= kReductionSeriesLast; ++n) numbers.push_back(n);
    return numbers;
}

std::string systemName(int twoWays, int threeWays, int rows) {
    const int bankers = 13 - twoWays - threeWays;
    std::string name;
    if (bankers == 1)
        name = "1 Bank, ";
    else
        name = std::to_string(bankers) + " B\u00e4nke, ";
    name += std::to_string(twoWays) + " ZW";
    if (threeWays > 0) name += ", " + std::to_string(threeWays) + " DW";
    if (rows >= 0) name += ", " + std::to_string(rows) + " TR";
    return name;
}

const std::vector<ReductionTableEntry>& reductionTable() {
    static const std::vector<ReductionTableEntry> table{
        {0, 1, {1, 1, 0}, {false, false, false}},           {0, 2, {3, 1, 0}, {false, false, false}},
        {0, 3, {5, 3, 0}, {false, false, false}},           {0, 4, {9, 3, 0}, {false, false, false}},
        {0, 5, {27, 8, 3}, {true, false, false}},           {0, 6, {73, 17, 6}, {true, true, false}},
        {0, 7, {186, 34, 12}, {true, true, true}},          {0, 8, {486, 81, 27}, {true, true, true}},
        {0, 9, {1269, 219, 54}, {true, true, true}},        {0, 10, {3645, 555, 108}, {true, true, true}},
        {0, 11, {9477, 729, 243}, {true, true, true}},      {0, 12, {27702, 2187, 729}, {false, true, true}},
        {0, 13, {59049, 6561, 1215}, {false, false, true}}, {1, 0, {1, 1, 0}, {false, false, false}},
        {1, 1, {2, 1, 0}, {false, false, false}},           {1, 2, {4, 2, 0}, {false, false, false}},
        {1, 3, {9, 3, 0}, {false, false, false}},           {1, 4, {18, 6, 3}, {true, false, false}},
        {1, 5, {54, 12, 4}, {true, true, false}},           {1, 6, {132, 27, 9}, {true, true, false}},
        {1, 7, {333, 54, 18}, {true, true, true}},          {1, 8, {972, 162, 45}, {true, true, true}},
        {1, 9, {2538, 396, 93}, {true, true, true}},        {1, 10, {6804, 729, 189}, {false, true, true}},
        {1, 11, {18954, 1458, 486}, {false, true, true}},   {1, 12, {52488, 4374, 972}, {false, true, true}},
        {2, 0, {2, 1, 0}, {false, false, false}},           {2, 1, {3, 2, 0}, {true, true, true}},
        {2, 2, {6, 3, 0}, {false, false, false}},           {2, 3, {16, 5, 3}, {true, false, false}},
        {2, 4, {36, 10, 4}, {true, false, false}},          {2, 5, {96, 21, 7}, {true, true, false}},
        {2, 6, {252, 48, 16}, {true, true, true}},          {2, 7, {648, 108, 33}, {true, true, true}},
        {2, 8, {1728, 288, 72}, {true, true, true}},        {2, 9, {4806, 729, 144}, {true, true, true}},
        {2, 10, {13122, 1458, 324}, {false, true, true}},   {2, 11, {37908, 2916, 729}, {false, true, true}},
        {3, 0, {2, 2, 0}, {false, false, false}},           {3, 1, {6, 2, 0}, {false, false, false}},
        {3, 2, {12, 4, 0}, {true, false, false}},           {3, 3, {24, 8, 3}, {true, false, false}},
        {3, 4, {72, 18, 6}, {true, true, false}},           {3, 5, {168, 36, 12}, {true, true, true}},
        {3, 6, {468, 72, 24}, {true, true, true}},          {3, 7, {1296, 216, 54}, {true, true, true}},
        {3, 8, {3374, 504, 108}, {true, true, true}},       {3, 9, {9612, 1215, 252}, {false, true, true}},
        {3, 10, {26244, 1944, 648}, {false, true, true}},   {4, 0, {4, 2, 0}, {false, false, false}},
        {4, 1, {8, 3, 0}, {false, false, false}},           {4, 2, {20, 6, 3}, {true, true, false}},
        {4, 3, {48, 13, 5}, {true, true, false}},           {4, 4, {128, 24, 10}, {true, true, false}},
        {4, 5, {324, 64, 21}, {true, true, true}},          {4, 6, {864, 144, 44}, {true, true, true}},
        {4, 7, {2304, 385, 90}, {true, true, true}},        {4, 8, {6408, 972, 216}, {false, true, true}},
        {4, 9, {17496, 1863, 432}, {false, true, true}},    {5, 0, {7, 2, 0}, {false, false, false}},
        {5, 1, {16, 6, 3}, {true, false, false}},           {5, 2, {36, 11, 4}, {true, false, false}},
        {5, 3, {92, 23, 8}, {true, true, false}},           {5, 4, {238, 48, 16}, {true, true, true}},
        {5, 5, {624, 108, 32}, {true, true, true}},         {5, 6, {1620, 276, 72}, {true, true, true}},
        {5, 7, {4374, 714, 144}, {true, true, true}},       {5, 8, {11664, 1944, 324}, {false, true, true}},
        {6, 0, {12, 4, 2}, {true, false, false}},           {6, 1, {24, 8, 3}, {true, false, false}},
        {6, 2, {64, 16, 6}, {true, true, false}},           {6, 3, {174, 36, 12}, {true, true, true}},
        {6, 4, {432, 72, 24}, {true, true, true}},          {6, 5, {1184, 192, 54}, {true, true, true}},
        {6, 6, {2916, 519, 96}, {true, false, true}},       {6, 7, {8352, 1296, 249}, {false, true, true}},
        {7, 0, {16, 7, 2}, {true, false, false}},           {7, 1, {48, 12, 6}, {true, true, false}},
        {7, 2, {122, 28, 11}, {true, true, false}},         {7, 3, {312, 56, 20}, {true, true, true}},
        {7, 4, {852, 144, 45}, {true, true, true}},         {7, 5, {1944, 348, 90}, {true, true, true}},
        {7, 6, {5832, 956, 180}, {true, true, true}},       {8, 0, {32, 12, 4}, {true, true, false}},
        {8, 1, {84, 20, 8}, {true, true, false}},           {8, 2, {232, 48, 16}, {true, true, true}},
        {8, 3, {576, 96, 32}, {true, true, true}},          {8, 4, {1296, 252, 68}, {true, true, true}},
        {8, 5, {3888, 672, 144}, {true, true, true}},       {9, 0, {62, 16, 7}, {true, true, false}},
        {9, 1, {160, 35, 12}, {true, true, true}},          {9, 2, {408, 74, 24}, {true, true, true}},
        {9, 3, {1092, 192, 55}, {true, true, true}},        {9, 4, {2592, 480, 136}, {true, true, true}},
        {10, 0, {120, 30, 12}, {true, true, true}},         {10, 1, {284, 60, 20}, {true, true, true}},
        {10, 2, {768, 144, 42}, {true, true, true}},        {10, 3, {2016, 358, 96}, {true, true, true}},
        {11, 0, {192, 44, 16}, {true, true, true}},         {11, 1, {548, 96, 32}, {true, true, true}},
        {11, 2, {1504, 256, 70}, {true, true, true}},       {12, 0, {380, 78, 28}, {true, true, true}},
        {12, 1, {1024, 192, 52}, {true, true, true}},       {13, 0, {730, 128, 42}, {true, true, true}},
    };
    return table;
}

std::optional<ReductionTableEntry> findReductionTableEntry(int twoWays, int threeWays) {
    const auto& table = reductionTable();
    const auto it = std::find_if(table.begin(), table.end(), [&](const ReductionTableEntry& e) {
        return e.twoWays == twoWays && e.threeWays == threeWays;
    });
    if (it == table.end()) return std::nullopt;
    return *it;
}

}  // namespace velmora
