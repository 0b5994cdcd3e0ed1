// The directory in use: names, the reduction table, expansion onto a board, full systems, the
// tolerance window and search, VEW systems and the special-system development.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>

#include "engine/construction/systems_directory.h"
#include "engine/construction/systems_expand.h"
#include "engine/construction/systems_matrix.h"
#include "engine/construction/systems_search.h"
#include "engine/construction/systems_vew.h"

namespace velmora {
namespace {

// Board from 13 groups of crossed outcome characters, e.g. {"102", "1", "10", ...}.
TErg boardOf(const std::vector<std::string>& games) {
    TErg board;
    for (int g = 1; g <= kGames; ++g)
        for (char c : games[g - 1]) board.insert(elementOf(g, positionOfChar(c)));
    return board;
}

// Best hits of `rows` against every row of the board's full system, minimum over the full system.
int guaranteedHits(const TPufM& rows, const BoardStructure& board) {
    int worst = kGames;
    for (const TErg result : fullSystem(board)) {
        int best = 0;
        for (const TErg row : rows) best = std::max(best, hits(row, result));
        worst = std::min(worst, best);
    }
    return worst;
}

TEST(SystemDirectory, NamesFollowTheBankerCount) {
    struct Case {
        int z, d, rows;
        const char* name;
    };
    const Case cases[] = {
        {3, 3, 24, "7 B\u00e4nke, 3 ZW, 3 DW, 24 TR"},
        {0, 13, 1215, "0 B\u00e4nke, 0 ZW, 13 DW, 1215 TR"},
        {12, 0, 380, "1 Bank, 12 ZW, 380 TR"},
        {5, 0, -1, "8 B\u00e4nke, 5 ZW"},
    };
    for (const auto& c : cases) EXPECT_EQ(systemName(c.z, c.d, c.rows), c.name);
    EXPECT_EQ(storedSystemName(4), "7 B\u00e4nke, 3 ZW, 3 DW, 24 TR");
    // Entry 235 states 50049 rows, which no radius-1 cover of 13 three-ways can have.
    EXPECT_EQ(storedSystemName(235), "0 B\u00e4nke, 0 ZW, 13 DW, 59049 TR");
    EXPECT_EQ(storedSystemName(298), "");
    const auto e87 = *findSystem(87);
    EXPECT_EQ(systemName(e87.twoWays, e87.threeWays, e87.statedRows), "0 B\u00e4nke, 0 ZW, 13 DW, 1215 TR");
}

TEST(SystemDirectory, EntriesAndReductionTableLookups) {
    EXPECT_EQ(systemDirectory().size(), 297u);
    const auto e235 = *findSystem(235);
    EXPECT_EQ(e235.type, 2);
    EXPECT_EQ(e235.threeWays, 13);
    EXPECT_EQ(e235.statedRows, 50049);
    EXPECT_FALSE(findSystem(32)->fitsABoard());
    EXPECT_FALSE(findSystem(163)->fitsABoard());
    EXPECT_EQ(findSystem(524)->threeWays, 8);
    EXPECT_EQ(findSystem(524)->statedRows, 216);
    EXPECT_FALSE(findSystem(0).has_value());
    EXPECT_FALSE(findSystem(298).has_value());
    EXPECT_FALSE(findSystem(525).has_value());

    EXPECT_EQ(reductionTable().size(), 104u);
    const auto k013 = *findReductionTableEntry(0, 13);
    EXPECT_EQ(k013.rows, (std::array<int, 3>{59049, 6561, 1215}));
    EXPECT_EQ(k013.available, (std::array<bool, 3>{false, false, true}));
    const auto k21 = *findReductionTableEntry(2, 1);
    EXPECT_EQ(k21.available, (std::array<bool, 3>{true, true, true}));
    EXPECT_FALSE(findReductionTableEntry(0, 0).has_value());
    EXPECT_FALSE(findReductionTableEntry(7, 7).has_value());
}

TEST(SystemExpansion, SystemTwoOnThreeWaysOneFiveNineThirteen) {
    const auto board =
        structureOf(boardOf({"102", "1", "1", "1", "102", "1", "1", "1", "102", "1", "1", "1", "102"}));
    EXPECT_EQ(board.threeWays, 4);
    const TPufM rows = expandSystem(*loadSystem(2), board, storedColumnOrder(board));
    ASSERT_EQ(rows.size(), 9u);
    EXPECT_EQ(*ergToText(rows[1]), "1111011101110");
    EXPECT_EQ(*ergToText(rows[0]), "1111111111111");
    EXPECT_EQ(guaranteedHits(rows, board), 12);
}

TEST(SystemExpansion, TwoWayValuesPickTheCrossedOutcomesInOrder) {
    // System 1 (5 two-ways): 4 = first, 5 = second crossed outcome of each two-way game.
    const auto board =
        structureOf(boardOf({"02", "10", "12", "02", "10", "1", "1", "1", "1", "1", "1", "1", "2"}));
    const TPufM rows = expandSystem(*loadSystem(1), board, storedColumnOrder(board));
    ASSERT_EQ(rows.size(), 8u);
    EXPECT_EQ(*ergToText(rows[0]), "0110111111112");  // 44444
    EXPECT_EQ(*ergToText(rows[7]), "2020111111112");  // 55544
    EXPECT_EQ(guaranteedHits(rows, board), 12);
}

TEST(SystemExpansion, RandomColumnsArePermutationsAndKeepTheGuarantee) {
    const auto board =
        structureOf(boardOf({"10", "102", "1", "02", "102", "1", "12", "102", "1", "1", "1", "1", "1"}));
    std::mt19937_64 rng(7);
    std::set<ColumnAssignment> seen;
    for (int i = 0; i < 20; ++i) {
        const auto columns = randomColumnOrder(board, rng);
        seen.insert(columns);
        std::vector<int> two, three;
        for (int g = 0; g < kGames; ++g) {
            if (board.games[g].count == 2) two.push_back(columns[g]);
            if (board.games[g].count == 3) three.push_back(columns[g]);
            if (board.games[g].count == 1) {
                EXPECT_EQ(columns[g], 0);
            }
        }
        std::sort(two.begin(), two.end());
        std::sort(three.begin(), three.end());
        EXPECT_EQ(two, (std::vector<int>{1, 2, 3}));
        EXPECT_EQ(three, (std::vector<int>{4, 5, 6}));
        EXPECT_EQ(guaranteedHits(expandSystem(*loadSystem(4), board, columns), board), 12);
    }
    EXPECT_GT(seen.size(), 1u);
    std::mt19937_64 a(11), b(11);
    EXPECT_EQ(randomColumnOrder(board, a), randomColumnOrder(board, b));
}

TEST(SystemExpansion, MismatchedBoardGivesNoRows) {
    const auto board =
        structureOf(boardOf({"10", "102", "1", "1", "1", "1", "1", "1", "1", "1", "1", "1", "1"}));
    EXPECT_TRUE(expandSystem(*loadSystem(2), board, storedColumnOrder(board)).empty());
    const auto incomplete =
        structureOf(boardOf({"102", "102", "102", "102", "", "1", "1", "1", "1", "1", "1", "1", "1"}));
    EXPECT_FALSE(incomplete.complete());
    EXPECT_TRUE(fullSystem(incomplete).empty());
}

TEST(FullSystem, EnumeratesGameOneOutermostInCanonicalOrder) {
    const auto board =
        structureOf(boardOf({"12", "1", "1", "1", "1", "1", "1", "1", "1", "1", "1", "1", "102"}));
    EXPECT_EQ(fullSystemCount(board), 6u);
    std::vector<std::string> texts;
    for (const TErg row : fullSystem(board)) texts.push_back(*ergToText(row));
    EXPECT_EQ(texts, (std::vector<std::string>{"1111111111111", "1111111111110", "1111111111112",
                                               "2111111111111", "2111111111110", "2111111111112"}));
    const auto wide =
        structureOf(boardOf({"102", "102", "102", "102", "102", "10", "10", "1", "1", "1", "1", "1", "1"}));
    const TPufM all = fullSystem(wide);
    EXPECT_EQ(all.size(), 972u);
    EXPECT_EQ(std::set<std::uint64_t>(reinterpret_cast<const std::uint64_t*>(all.data()),
                                      reinterpret_cast<const std::uint64_t*>(all.data() + all.size()))
                  .size(),
              972u);
}

TEST(ToleranceWindow, TableOfCases) {
    struct Case {
        int target, candidate, percent;
        bool privileged, expected;
    };
    const Case cases[] = {
        {72, 81, 30, false, true},                               // e = 24: 48 <= 81 <= 96
        {72, 81, 30, true, true},                                // e = 12, f = 72: 0 <= 81 <= 84
        {72, 81, 0, false, false},   {72, 81, 11, false, true},  // e = Round(8.91) = 9
        {72, 81, 10, false, false},                              // e = Round(8.1) = 8
        {60, 50, 20, false, true},                               // f = 10: 50 <= 50
        {61, 50, 20, false, false},  {100, 90, 10, true, true},  // e = 9: f = 27, e = Round(4.5) = 4
        {100, 110, 10, true, false},  // e = 11: e becomes Round(5.5) = 6: 110 > 106
        {70, 50, 5, false, false},    // e = Round(2.5) = 2
    };
    for (const auto& c : cases)
        EXPECT_EQ(withinTolerance(c.target, c.candidate, c.percent, c.privileged), c.expected)
            << c.target << " " << c.candidate << " " << c.percent << " " << c.privileged;
}

TEST(ToleranceSearch, PicksByTypeAndWindow) {
    struct Case {
        int z, d, target;
        std::optional<int> expected;
    };
    const Case cases[] = {
        {3, 3, 24, 4},    // exact, type 2
        {5, 1, 16, 138},  // 16 rows: entry 138 (type 2) rather than entry 5 (24 rows)
        {4, 4, 24, 273},  // the type 3 entry (24 rows) in the window at t = 0
        {0, 4, 1, 2},     // step 3: only entry 2 has 0/4
        {0, 6, 81, 11},   // exact at t = 0: entry 11 before entry 99 (73 rows)
        {13, 13, 10, std::nullopt},
        {1, 1, 2, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(toleranceSearch(c.z, c.d, c.target, false), c.expected) << c.z << "/" << c.d;
}

TEST(VewSystems, LookupFollowsTheSlipTable) {
    struct Case {
        int z, d, number;
    };
    const Case cases[] = {{5, 0, 1}, {0, 4, 2}, {4, 4, 15}, {5, 1, 5}, {8, 1, 13}, {6, 0, 0}, {0, 7, 0}};
    for (const auto& c : cases) EXPECT_EQ(vewSystemNumber(c.z, c.d), c.number) << c.z << "/" << c.d;
    const auto board =
        structureOf(boardOf({"10", "102", "10", "102", "10", "102", "10", "102", "1", "1", "1", "1", "1"}));
    const TPufM rows = developVew(15, board);
    EXPECT_EQ(rows.size(), 144u);
    EXPECT_EQ(guaranteedHits(rows, board), 12);
    EXPECT_TRUE(developVew(14, board).empty());
}

TEST(SpecialSystem, StepsEndAndGiveDistinctRowsOfTheBoard) {
    struct Case {
        std::vector<std::string> board;
        int target;
        DevelopmentStep step;
        bool exact;
    };
    const std::vector<Case> cases{
        // 3 two-ways, 3 three-ways, 24 rows: slip system 4.
        {{"10", "10", "10", "102", "102", "102", "1", "1", "1", "1", "1", "1", "1"},
         24,
         DevelopmentStep::SlipSystem,
         true},
        // 0/7 and 120 rows: the type-0 entry 35.
        {{"102", "102", "102", "102", "102", "102", "102", "1", "1", "1", "1", "1", "1"},
         120,
         DevelopmentStep::DirectoryEntry,
         true},
        // 1/1 has no entry: the full system is thinned by the caller.
        {{"10", "102", "1", "1", "1", "1", "1", "1", "1", "1", "1", "1", "1"},
         4,
         DevelopmentStep::FullSystem,
         false},
    };
    for (const auto& c : cases) {
        const auto board = structureOf(boardOf(c.board));
        std::mt19937_64 rng(3);
        DevelopmentOptions o;
        o.target = c.target;
        const auto r = developSpecialSystem(board, o, rng);
        EXPECT_EQ(r.step, c.step) << c.target;
        EXPECT_EQ(r.exact, c.exact) << c.target;
        std::set<std::uint64_t> distinct;
        for (const TErg row : r.rows) {
            EXPECT_TRUE(boardOf(c.board).includes(row)) << c.target;
            EXPECT_EQ(row.size(), kGames);
            distinct.insert(row.bits);
        }
        EXPECT_EQ(distinct.size(), r.rows.size());
        if (c.exact) {
            EXPECT_EQ(static_cast<int>(r.rows.size()), c.target);
        }
    }
}

// A catalog of hand-written systems, numbered from 1000 so that none counts as a slip system.
SystemCatalog catalogOf(const std::vector<std::pair<SystemEntry, std::string>>& systems) {
    SystemCatalog c;
    auto texts = std::make_shared<std::map<int, std::pair<SystemEntry, std::string>>>();
    for (const auto& [e, text] : systems) {
        c.entries.push_back(e);
        (*texts)[e.number] = {e, text};
    }
    c.load = [texts](int number) -> std::optional<SystemMatrix> {
        const auto& [e, text] = texts->at(number);
        return parseSystemMatrix(e.twoWays, e.threeWays, text);
    };
    return c;
}

const char* kHamming4 = "1111\n1222\n1333\n2123\n2231\n2312\n3132\n3213\n3321\n";

void expectRowsOfBoard(const TPufM& rows, TErg board) {
    std::set<std::uint64_t> distinct;
    for (const TErg row : rows) {
        EXPECT_TRUE(board.includes(row));
        EXPECT_EQ(row.size(), kGames);
        distinct.insert(row.bits);
    }
    EXPECT_EQ(distinct.size(), rows.size());
}

TEST(SpecialSystem, ProductOfAThreeWaySystemWithEveryTwoWayCombination) {
    const TErg pattern = boardOf({"10", "102", "102", "1", "102", "102", "1", "1", "1", "1", "1", "1", "1"});
    const auto board = structureOf(pattern);
    const auto catalog = catalogOf({{SystemEntry{1000, 2, 0, 4, 9}, kHamming4}});
    std::mt19937_64 rng(5);
    DevelopmentOptions o;
    o.target = 18;
    const auto r = developSpecialSystem(board, o, rng, catalog);
    EXPECT_EQ(r.step, DevelopmentStep::Product);
    EXPECT_EQ(r.tolerance, 0);
    ASSERT_EQ(r.rows.size(), 18u);
    expectRowsOfBoard(r.rows, pattern);
    EXPECT_EQ(guaranteedHits(r.rows, board), 12);
    o.forceCount = 3;  // room for 18 − 3 rows
    EXPECT_EQ(developSpecialSystem(board, o, rng, catalog).rows.size(), 15u);
}

TEST(SpecialSystem, DoublingWritesEachRowTwice) {
    const TErg pattern =
        boardOf({"102", "102", "102", "102", "102", "102", "102", "102", "1", "1", "1", "1", "1"});
    const auto board = structureOf(pattern);
    const auto catalog = catalogOf({{SystemEntry{1000, 2, 0, 4, 9}, kHamming4}});
    std::mt19937_64 rng(5);
    DevelopmentOptions o;
    o.target = 9;
    o.storedOrder = true;
    const auto r = developSpecialSystem(board, o, rng, catalog);
    EXPECT_EQ(r.step, DevelopmentStep::Doubling);
    ASSERT_EQ(r.rows.size(), 9u);
    EXPECT_EQ(*ergToText(r.rows[3]), "0102010211111");  // 2123 twice: 21232123
    expectRowsOfBoard(r.rows, pattern);
}

TEST(SpecialSystem, RepetitionGivesEqualRowsDifferentTwoWayParts) {
    const TErg pattern =
        boardOf({"10", "02", "12", "10", "102", "102", "102", "102", "1", "1", "1", "1", "1"});
    const auto board = structureOf(pattern);
    const auto catalog = catalogOf({{SystemEntry{1000, 2, 0, 4, 9}, kHamming4}});
    std::mt19937_64 rng(9);
    DevelopmentOptions o;
    o.target = 27;  // three expansions of the 9 rows
    const auto r = developSpecialSystem(board, o, rng, catalog);
    EXPECT_EQ(r.step, DevelopmentStep::Repetition);
    ASSERT_EQ(r.rows.size(), 27u);
    for (const TErg row : r.rows) {
        EXPECT_TRUE(pattern.includes(row));
        EXPECT_EQ(row.size(), kGames);
    }
    // The Hamming code is mapped onto itself by some column orders, so copies of a row occur;
    // each pair of copies got different two-way parts, leaving fewer duplicates than copies.
    std::set<std::uint64_t> distinct;
    for (const TErg row : r.rows) distinct.insert(row.bits);
    EXPECT_GE(distinct.size(), 18u);
}

TEST(SpecialSystem, RepetitionPairsEqualRowsWithConsecutiveCombinationsAndRestarts) {
    // Two-ways `1`/`0` on games 1 and 2, three-ways on games 3 and 4. The system's rows are
    // constant, so every column order expands them alike: three expansions give A B C A B C A B C.
    const TErg pattern = boardOf({"10", "10", "102", "102", "1", "1", "1", "1", "1", "1", "1", "1", "1"});
    const auto board = structureOf(pattern);
    const auto catalog = catalogOf({{SystemEntry{1000, 2, 0, 2, 3}, "11\n22\n33\n"}});
    std::mt19937_64 rng(4);
    DevelopmentOptions o;
    o.target = 9;  // 3 × 3 rows at K = 0; the product (3 × 4 = 12) is not within that window
    const auto r = developSpecialSystem(board, o, rng, catalog);
    ASSERT_EQ(r.step, DevelopmentStep::Repetition);
    EXPECT_EQ(r.tolerance, 0);
    // Combination c of the two-ways: bit 0 for game 1, bit 1 for game 2, 0 = `1`, 1 = `0`.
    const char* twoWays[] = {"11", "01", "10", "00"};
    const std::string a = "11", b = "00", c = "22", bankers = "111111111";
    // Pairs (0,3) get 0 and 1, (1,4) 2 and 3; then c + 1 would pass index 3, so (2,5) get 0 and 1
    // again; rows 6, 7, 8 are left alone and take their position modulo 4: 2, 3, 0.
    const std::vector<std::pair<std::string, int>> expected{{a, 0}, {b, 2}, {c, 0}, {a, 1}, {b, 3},
                                                            {c, 1}, {a, 2}, {b, 3}, {c, 0}};
    ASSERT_EQ(r.rows.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(*ergToText(r.rows[i]), twoWays[expected[i].second] + expected[i].first + bankers)
            << "row " << i;
}

TEST(SpecialSystem, ReexpansionStopsAtCapacityOrWhenNothingNewComes) {
    const TErg pattern = boardOf({"10", "10", "102", "102", "102", "1", "1", "1", "1", "1", "1", "1", "1"});
    const auto board = structureOf(pattern);
    std::mt19937_64 rng(2);
    DevelopmentOptions o;
    o.target = 12;
    // A type-0 system of 6 rows: step 3 takes it twice (j = 2) and collects 12 distinct rows.
    const auto catalog =
        catalogOf({{SystemEntry{1000, 0, 2, 3, 6}, "44111\n45222\n54333\n55123\n44231\n45312\n"}});
    const auto r = developSpecialSystem(board, o, rng, catalog);
    EXPECT_EQ(r.step, DevelopmentStep::Composite);
    EXPECT_EQ(r.rows.size(), 12u);
    expectRowsOfBoard(r.rows, pattern);
    // A single row that every column order maps onto itself: the loop ends with that one row.
    o.target = 3;
    const auto single = catalogOf({{SystemEntry{1000, 0, 2, 3, 1}, "44111\n"}});
    const auto s = developSpecialSystem(board, o, rng, single);
    EXPECT_EQ(s.step, DevelopmentStep::Composite);
    EXPECT_EQ(s.rows.size(), 1u);
}

}  // namespace
}  // namespace velmora
