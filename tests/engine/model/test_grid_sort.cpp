#include <gtest/gtest.h>

#include "engine/io/matchday_finder.h"
#include "engine/model/grid_sort.h"
#include "tests/engine/model/fixture.h"

using namespace velmora;

namespace {
// A grid whose line i (from 1) carries the name "r<i>" in column 0 and `values[i - 1]` in
// column `column`.
TextGrid gridWith(const std::vector<std::string>& values, std::size_t column = 1) {
    TextGrid grid{std::vector<std::string>(column + 1, "Kopf")};
    for (std::size_t i = 0; i < values.size(); ++i) {
        std::vector<std::string> line(column + 1);
        line[0] = "r" + std::to_string(i + 1);
        line[column] = values[i];
        grid.push_back(line);
    }
    return grid;
}

std::vector<std::string> names(const TextGrid& grid) {
    std::vector<std::string> out;
    for (std::size_t i = 1; i < grid.size(); ++i) out.push_back(grid[i][0]);
    return out;
}
}  // namespace

TEST(GridSort, IntegerSortIsStableInBothDirections) {
    struct Case {
        std::vector<std::string> values;
        bool descending;
        std::vector<std::string> order;
    };
    const std::vector<Case> cases{
        {{"12", "13", "12"}, true, {"r2", "r1", "r3"}},
        {{"12", "13", "12"}, false, {"r1", "r3", "r2"}},
        {{"5", "-", "105", "0", "-3"}, false, {"r5", "r2", "r4", "r1", "r3"}},
        {{"5", "-", "105", "0", "-3"}, true, {"r3", "r1", "r2", "r4", "r5"}},
        {{"x", "2", "", "y", "2"}, true, {"r2", "r5", "r3", "r1", "r4"}},  // no number: last
    };
    for (const Case& c : cases) {
        TextGrid grid = gridWith(c.values);
        sortGridByInteger(grid, 1, c.descending);
        EXPECT_EQ(names(grid), c.order);
        EXPECT_EQ(grid[0][0], "Kopf");
    }
}

TEST(GridSort, DecimalSortPlacesEqualValuesByTheirPlaceRule) {
    struct Case {
        std::vector<std::string> values;
        bool descending;
        std::vector<std::string> order;
    };
    const std::vector<Case> cases{
        {{"2,5", "1,25", "2,5", "10"}, false, {"r2", "r3", "r1", "r4"}},
        {{"2,5", "1,25", "2,5", "10"}, true, {"r4", "r1", "r3", "r2"}},
        {{"1.234,5", "999,9", "-1"}, false, {"r3", "r2", "r1"}},
    };
    for (const Case& c : cases) {
        TextGrid grid = gridWith(c.values);
        sortGridByDecimal(grid, 1, c.descending);
        EXPECT_EQ(names(grid), c.order);
    }
}

TEST(GridSort, QuoteFactorColumnLosesItsPoints) {
    TextGrid grid = gridWith({"1.234,5", "99,5", "12.345,0"}, kTipQuoteFactorColumn);
    sortGridByDecimal(grid, kTipQuoteFactorColumn, true);
    EXPECT_EQ(names(grid), (std::vector<std::string>{"r3", "r1", "r2"}));
    EXPECT_EQ(grid[1][kTipQuoteFactorColumn], "12345,0");
    EXPECT_EQ(grid[2][kTipQuoteFactorColumn], "1234,5");
}

TEST(GridSort, MarkerInTheFirstLineLeavesTheGridUnchanged) {
    for (const char* first : {"---", ""}) {
        const TextGrid before = gridWith({first, "1", "3", "2"});
        TextGrid grid = before;
        sortGridByDecimal(grid, 1, true);
        EXPECT_EQ(grid, before) << first;
    }
    const TextGrid before = gridWith({"---", "1", "3", "2"});
    TextGrid grid = before;
    sortGridByInteger(grid, 1, true);
    EXPECT_EQ(grid, before);
}

TEST(MatchdayFinder, FindsFilesOfExactlyOneRecordAtAnyDepth) {
    test::TempDir dir;
    std::filesystem::create_directories(dir / "2025/herbst/alt");
    std::filesystem::create_directories(dir / "leer");
    const std::vector<std::uint8_t> record(1648, 0);
    test::writeBytes(dir / "03012026.sptag", record);
    test::writeBytes(dir / "2025/herbst/alt/06092025.sptag", record);
    test::writeBytes(dir / "2025/ohne-endung", record);
    test::writeBytes(dir / "2025/kurz.sptag", std::vector<std::uint8_t>(1647, 0));
    test::writeBytes(dir / "2025/lang.sptag", std::vector<std::uint8_t>(1649, 0));
    std::filesystem::create_directories(dir / "ordner.sptag");

    const auto found = findMatchdayFiles(dir.path());
    std::vector<std::string> relative;
    for (const auto& p : found) {
        EXPECT_TRUE(p.is_absolute());
        relative.push_back(std::filesystem::relative(p, dir.path()).generic_string());
    }
    EXPECT_EQ(relative, (std::vector<std::string>{"03012026.sptag", "2025/herbst/alt/06092025.sptag",
                                                  "2025/ohne-endung"}));
    EXPECT_TRUE(findMatchdayFiles(dir / "gibt-es-nicht").empty());
}
