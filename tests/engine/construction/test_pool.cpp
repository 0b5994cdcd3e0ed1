#include <gtest/gtest.h>

#include <random>

#include "engine/construction/pool.h"

using namespace velmora;

namespace {

const TPufM& allRows() {
    static const TPufM rows = buildAllRows();
    return rows;
}

TErg excludedOf(const char* groups) {
    const auto inPlay = parseOutcomeGroups(groups);
    EXPECT_TRUE(inPlay.has_value()) << groups;
    return kAllElements - inPlay.value_or(TErg{});
}

std::vector<std::string> texts(const TPufM& rows) {
    std::vector<std::string> out;
    for (const TErg r : rows) out.push_back(ergToText(r).value_or("?"));
    return out;
}

// The oracle: every row tested one by one.
TPufM poolByTest(TErg excluded) {
    TPufM out;
    for (const TErg r : allRows())
        if ((r & excluded).empty()) out.push_back(r);
    return out;
}

}  // namespace

TEST(StructurePool, ThirteenBankersGiveOneRow) {
    const TPufM pool = buildStructurePool(allRows(), excludedOf("2,0,1,1,1,1,1,1,1,1,1,0,2"));
    EXPECT_EQ(texts(pool), (std::vector<std::string>{"2011111111102"}));
}

TEST(StructurePool, ThirteenThreeWaysGiveAllRowsInTheirOrder) {
    const TPufM pool = buildStructurePool(allRows(), TErg{});
    EXPECT_EQ(pool.size(), 1594323u);
    EXPECT_EQ(pool, allRows());
    EXPECT_EQ(structurePoolSize(TErg{}), 1594323u);
}

TEST(StructurePool, TwoWaysOnGamesOneAndTwoGiveFourRowsInCanonicalOrder) {
    const TPufM pool = buildStructurePool(allRows(), excludedOf("10,10,1,1,1,1,1,1,1,1,1,1,1"));
    EXPECT_EQ(texts(pool),
              (std::vector<std::string>{"1111111111111", "1011111111111", "0111111111111", "0011111111111"}));
}

TEST(StructurePool, SizesAndTheOracle) {
    struct Case {
        const char* groups;
        std::size_t size;
    };
    for (const Case c :
         {Case{"1,10,102,1,1,1,1,1,1,1,1,1,1", 6}, Case{"102,102,102,102,102,102,102,102,1,1,1,1,1", 6561},
          Case{"12,02,10,102,1,0,2,102,21,1,1,1,1", 2 * 2 * 2 * 3 * 3 * 2},
          Case{"2,2,2,2,2,2,2,2,2,2,2,2,20", 2}}) {
        const TErg excluded = excludedOf(c.groups);
        EXPECT_EQ(structurePoolSize(excluded), c.size) << c.groups;
        const TPufM pool = buildStructurePool(allRows(), excluded);
        EXPECT_EQ(pool.size(), c.size) << c.groups;
        EXPECT_EQ(pool, poolByTest(excluded)) << c.groups;
    }
    // A game with no outcome in play: nothing passes.
    TErg open = excludedOf("1,1,1,1,1,1,1,1,1,1,1,1,1") | gameMask(4);
    EXPECT_EQ(structurePoolSize(open), 0u);
    EXPECT_TRUE(buildStructurePool(allRows(), open).empty());
}

TEST(StructurePool, RandomStructuresAgreeWithTheOracle) {
    std::mt19937 random(13);
    for (int i = 0; i < 20; ++i) {
        TErg excluded;
        for (int g = 1; g <= kGames; ++g) {
            const int keep = 1 + static_cast<int>(random() % 7);  // a non-empty subset of the three outcomes
            for (int k = 1; k <= 3; ++k)
                if (!((keep >> (k - 1)) & 1)) excluded.insert(elementOf(g, k));
        }
        const TPufM pool = buildStructurePool(allRows(), excluded);
        EXPECT_EQ(pool.size(), structurePoolSize(excluded));
        EXPECT_EQ(pool, poolByTest(excluded));
    }
}

TEST(StructurePool, ATableThatIsNotCanonical) {
    // Every row of the table passes; the expected size from the structure would be too small.
    const TErg row = *textToErg("1111111111111");
    const TPufM table(kAllRowCount, row);
    const TPufM pool = buildStructurePool(table, excludedOf("1,1,1,1,1,1,1,1,1,1,1,1,10"));
    EXPECT_EQ(pool.size(), table.size());
    const TPufM small{row, *textToErg("2222222222222"), row};
    EXPECT_EQ(buildStructurePool(small, excludedOf("1,1,1,1,1,1,1,1,1,1,1,1,1")), (TPufM{row, row}));
}

TEST(StructurePool, OutcomeGroups) {
    const auto inPlay = parseOutcomeGroups("1,10,102,1,1,1,1,1,1,1,1,1,2");
    ASSERT_TRUE(inPlay);
    EXPECT_EQ(inPlay->size(), 1 + 2 + 3 + 9 + 1);
    EXPECT_TRUE(inPlay->contains(elementOf(2, 2)));
    EXPECT_TRUE(inPlay->contains(39));
    EXPECT_FALSE(inPlay->contains(38));
    EXPECT_TRUE(parseOutcomeGroups("021,2,2,2,2,2,2,2,2,2,2,2,2"));
    for (const char* bad :
         {"", "1,1,1,1,1,1,1,1,1,1,1,1", "1,1,1,1,1,1,1,1,1,1,1,1,1,1", "1,,1,1,1,1,1,1,1,1,1,1,1",
          "11,1,1,1,1,1,1,1,1,1,1,1,1", "3,1,1,1,1,1,1,1,1,1,1,1,1", "1,1,1,1,1,1,1,1,1,1,1,1,1,",
          "X,1,1,1,1,1,1,1,1,1,1,1,1", "1 ,1,1,1,1,1,1,1,1,1,1,1,1"})
        EXPECT_FALSE(parseOutcomeGroups(bad)) << bad;
}

TEST(StructurePool, ExcludedElementsByGrade) {
    std::array<std::uint8_t, 39> grades{};
    grades[1] = 2;  // element 2: B
    grades[2] = 4;  // element 3: D counts as C
    grades[5] = 3;  // element 6: C
    grades[8] = 1;  // element 9: A
    TErg excluded;
    for (const int e : {2, 3, 6, 9, 12}) excluded.insert(e);  // 12 has no grade
    const auto byGrade = excludedByGrade(excluded, grades);
    EXPECT_EQ(byGrade[0], TErg{std::uint64_t{1} << 9});
    EXPECT_EQ(byGrade[1], TErg{std::uint64_t{1} << 2});
    EXPECT_EQ(byGrade[2], TErg{(std::uint64_t{1} << 3) | (std::uint64_t{1} << 6)});
}

TEST(StructurePool, HandOverFillsSlotOneAndTheClassMasks) {
    AppState state;
    for (int g = 1; g <= kGames; ++g) {
        state.aktSpieltag.Grad[idx3(g, 1)] = 1;
        state.aktSpieltag.Grad[idx3(g, 2)] = 3;
        state.aktSpieltag.Grad[idx3(g, 3)] = 4;
    }
    TTippVerteilung counts{};
    for (int g = 1; g <= kGames; ++g) counts[idx3(g, 1)] = 12;
    counts[idx3(1, 2)] = 4, counts[idx3(1, 1)] = 8;  // a two-way on game 1
    const StructurePoolHandOver h = handOverStructurePool(state, counts);
    EXPECT_EQ(state.allRows.size(), 1594323u) << "built when missing";
    EXPECT_EQ(state.currentSlot, 1);
    EXPECT_EQ(h.poolSize, 2u);
    EXPECT_EQ(texts(state.slot(1)), (std::vector<std::string>{"1111111111111", "0111111111111"}));
    EXPECT_EQ(h.excluded.size(), 39 - 14);
    EXPECT_TRUE(h.excludedByGrade[0].empty());
    EXPECT_EQ(h.excludedByGrade[2].size(), 13 + 12) << "D counted as C";
    EXPECT_EQ(state.classCounts, (std::array<int, 4>{13, 0, 13, 13}));
    EXPECT_TRUE(state.classMasks[0].contains(1));
    EXPECT_TRUE(state.classMasks[3].contains(39));

    // Only three-ways: all rows.
    counts.fill(4);
    EXPECT_EQ(handOverStructurePool(state, counts).poolSize, 1594323u);
    EXPECT_EQ(state.slot(1).size(), 1594323u);
}

TEST(StructurePool, ClassMasksNeedGrades) {
    AppState state;
    state.classCounts = {1, 2, 3, 4};
    EXPECT_FALSE(rebuildClassMasks(state));
    EXPECT_EQ(state.classCounts, (std::array<int, 4>{1, 2, 3, 4}));
    state.aktSpieltag.Grad[1] = 2;
    EXPECT_TRUE(rebuildClassMasks(state));
    EXPECT_EQ(state.classCounts, (std::array<int, 4>{0, 1, 0, 0}));
}
