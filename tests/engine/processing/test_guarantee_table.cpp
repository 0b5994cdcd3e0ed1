/*
 * Checks how rank patterns are computed from a matrix and turned into the guarantee table with its
 * detail lines, two summaries and concluding sentences. A pattern joins a GTF with the number of
 * rows in each of four ranks and the number of cases behaving that way. buildGuaranteeTable starts
 * from a matrix, while guaranteeTableOf takes ready patterns, which lets tests feed in counts that
 * are awkward to reach with a real system. Small matrices give results that can be followed by
 * hand; random ones compare the fast computation with the loop.
 */
#include <gtest/gtest.h>

#include <random>

#include "engine/processing/basetip_catalogue.h"
#include "engine/processing/guarantee_patterns.h"
#include "engine/processing/guarantee_table.h"

using namespace velmora;

namespace {

// The text must parse for the given numbers of two-ways and three-ways, since the result is
// dereferenced unchecked. Each line is one row, with the two-way columns first.
BaseTipMatrix matrixOf(int z, int d, std::string_view rows) {
    return *parseBaseTipMatrix(z, d, rows);
}

class StopAfter : public Progress {
  public:
    explicit StopAfter(int asks) : left_(asks) {}
    // Compares before counting down: with 0 the very first request stops, and with n the first n
    // requests go through. Once it has asked for a stop it keeps doing so.
    bool stopRequested() override { return left_-- <= 0; }

  private:
    int left_;
};

}  // namespace

TEST(GuaranteeTable, OneTwoWayWithBaseTipAndAlternativeHasTwoSinglePatterns) {
    const BaseTipMatrix m = matrixOf(1, 0, "1\n2\n");
    const TGTSys s{12, 1, 0, 2, "", 0, 0, 0};
    const GuaranteeTable t = buildGuaranteeTable(s, false, m);
    EXPECT_EQ(t.name, "GTS mit 12 BZ, mit 1 ZW, ohne DW in 2 Tippreihen");
    EXPECT_EQ(t.cases, 2u);
    ASSERT_EQ(t.detail.size(), 2u);
    // Both outcomes look alike: one row gets all right and the other misses one game, so ranks 1
    // and 2 have one row each. Each GTF has a single case, which is 100 % of its group and 50 % of
    // the two cases.
    for (int g = 0; g < 2; ++g) {
        const GuaranteeLine& l = t.detail[static_cast<std::size_t>(g)];
        EXPECT_EQ(l.gtf, g);
        EXPECT_TRUE(l.firstOfGroup);
        EXPECT_EQ(l.entwederOder, "");
        EXPECT_EQ(l.rankText(1), "1");
        EXPECT_EQ(l.rankText(2), "1");
        EXPECT_EQ(l.rankText(3), "-");
        EXPECT_EQ(l.relative, "100,00 %");
        EXPECT_EQ(l.absolute, "50,00 %");
    }
    EXPECT_TRUE(t.showDetail);
    EXPECT_EQ(t.conclusion.front(), "Bei jedem GTF besteht Chance auf 1. Rang.");
    EXPECT_EQ(t.conclusion.at(1),
              "Garantie mind. auf den 2. Rang bei jedem GTF! Chance auf den 2. Rang gesamt: 100,00 %.");
    EXPECT_EQ(t.conclusion.size(), 2u);
}

TEST(GuaranteeTable, AGroupOfTwoPatternsReadsEitherOr) {
    // One row, the base tip, over two two-ways: GTF 1 has two cases alike, GTF 2 one.
    const BaseTipMatrix m = matrixOf(2, 1, "111\n221\n");
    const GuaranteeTable t = buildGuaranteeTable(TGTSys{10, 2, 1, 2, "", 0, 0, 0}, true, m);
    EXPECT_EQ(t.name.substr(0, 5), "ImpS ");
    std::vector<std::string> words;
    for (const GuaranteeLine& l : t.detail)
        if (l.gtf == 1) words.push_back(l.entwederOder);
    // GTF 1 has four cases. A miss in either two-way leaves both rows with one error, two rows in
    // rank 2; a miss in the three-way, possible in two ways, leaves one row with one error and the
    // other with three, so ranks 2 and 4 get one each.
    ASSERT_EQ(words.size(), 2u);
    EXPECT_EQ(words[0], "entweder");
    EXPECT_EQ(words[1], "oder");
}

// Counts of 100 and more must order and merge by the counts themselves: under the weight
// r1·10⁶ + r2·10⁴ + r3·100 + r4 the pattern (0, 0, 150, 5) would sort after (0, 1, 0, 0).
TEST(GuaranteeTable, PatternsOrderAndMergeByTheirCountsWhateverTheirSize) {
    GuaranteePatterns p;
    p.maxGtf = 1;
    p.cases = 10;
    p.patterns = {{0, {0, 0, 150, 5}, 2}, {0, {0, 0, 150, 7}, 3}, {0, {0, 1, 0, 0}, 1}, {1, {1, 0, 0, 0}, 4}};
    const GuaranteeTable t = guaranteeTableOf("x", p);
    ASSERT_EQ(t.summary1.size(), 3u);
    EXPECT_EQ(t.summary1[0].rankText(3), "150");
    // The first two patterns agree in ranks 1 to 3 and merge into one line, with rank 4 shown as a
    // span. Their 2 + 3 cases are 5 of the 6 at GTF 0, hence 83,33 %.
    EXPECT_EQ(t.summary1[0].rankText(4), "5 - 7");
    EXPECT_EQ(t.summary1[0].cases, 5u);
    EXPECT_EQ(t.summary1[0].relative, "83,33 %");
    EXPECT_EQ(t.summary1[1].rankText(2), "1");
    ASSERT_EQ(t.summary2.size(), 3u);
    EXPECT_TRUE(t.summary2LikeSummary1);

    const BaseTipMatrix m = fullBaseTipMatrix(0, 6);  // 729 rows: 12 rows at one game from every case
    const GuaranteePatterns fast = computeGuaranteePatterns(m);
    ASSERT_EQ(fast.patterns.size(), 7u);
    // From any case, k of the six games can differ in C(6, k) · 2^k ways: 1, 12, 60 and 160. The
    // counts are the same for all GTF, which leaves one pattern for each GTF from 0 to 6.
    EXPECT_EQ(fast.patterns[0].ranks, (std::array<std::uint32_t, 4>{1, 12, 60, 160}));
}

TEST(GuaranteeTable, AGroupOfMoreThan144PatternsGetsNoDetailRowsButItsSummaries) {
    GuaranteePatterns p;
    p.maxGtf = 1;
    p.cases = 200;
    // The patterns differ in rank 4 alone, from 0 to 144: one more than a group may have for
    // detail rows, yet a single line in the summary.
    for (std::uint32_t i = 0; i < 145; ++i) p.patterns.push_back({1, {0, 1, 2, i}, 1});
    // Goes to the front to keep the patterns ordered by GTF; its 55 cases complete the total of
    // 200.
    p.patterns.insert(p.patterns.begin(), {0, {1, 0, 0, 0}, 55});
    const GuaranteeTable t = guaranteeTableOf("x", p);
    EXPECT_EQ(t.noDetail, std::vector<int>{1});
    EXPECT_EQ(t.detail.size(), 1u);
    ASSERT_EQ(t.summary1.size(), 2u);
    EXPECT_EQ(t.summary1[1].rankText(4), "0 - 144");
    EXPECT_EQ(t.summary1[1].cases, 145u);
    EXPECT_EQ(noDetailMessage(t.noDetail.size()), "Für 1 GTF war keine Detaildarstellung möglich.");
}

TEST(GuaranteeTable, ManyDetailRowsShowTheSummaries) {
    // System 82: 480 rows over 13 three-ways.
    const GuaranteeTable t =
        buildGuaranteeTable(builtInBaseTipSystems()[81], false, builtInBaseTipMatrix(81));
    EXPECT_GE(t.detail.size() + t.noDetail.size(), 37u);
    EXPECT_FALSE(t.showDetail);
    EXPECT_LE(t.summary2.size(), t.summary1.size());
    // The summary must account for each of the 3^13 outcomes once, including those of groups that
    // have no detail rows.
    std::uint64_t cases = 0;
    for (const auto& l : t.summary1) cases += l.cases;
    EXPECT_EQ(cases, 1594323u);
}

TEST(GuaranteeTable, TheConclusionOfSystem23) {
    const GuaranteeTable t =
        buildGuaranteeTable(builtInBaseTipSystems()[22], false, builtInBaseTipMatrix(22));
    ASSERT_GE(t.conclusion.size(), 2u);
    EXPECT_EQ(t.conclusion[0], "Chance auf 1. Rang nur bei 2 GTF.");
    // Compares just the fixed wording, as the percentage follows after it.
    EXPECT_EQ(t.conclusion[1].substr(0, 67),
              "Garantie auf den 2. Rang bei 1 GTF. Chance auf den 2. Rang gesamt: ");
    EXPECT_EQ(t.conclusion.size(), 2u);
}

TEST(GuaranteeTable, TheFirstSystemsAreComputedLikeEveryOther) {
    // Key 41 (13 three-ways, every row with one alternative): a case with four wrong games still has
    // four rows with 10 right.
    const GuaranteePatterns p = computeGuaranteePatterns(builtInBaseTipMatrix(41));
    bool fourWithWin = false;
    // A row whose one alternative matches one of the four wrong games still misses the other three
    // and has 10 right. Index 3 holds the count of that fourth rank.
    for (const auto& q : p.patterns)
        if (q.gtf == 4 && q.ranks[3] == 4) fourWithWin = true;
    EXPECT_TRUE(fourWithWin);
    EXPECT_EQ(p.cases, 1594323u);
}

TEST(GuaranteeTable, AStopLeavesNoTable) {
    StopAfter stop(0);
    const GuaranteeTable t =
        buildGuaranteeTable(builtInBaseTipSystems()[0], false, builtInBaseTipMatrix(0), &stop);
    EXPECT_TRUE(t.stopped);
    EXPECT_TRUE(t.detail.empty());
    StopAfter stopLoop(0);
    EXPECT_TRUE(computeGuaranteePatternsByLoop(builtInBaseTipMatrix(22), &stopLoop).stopped);
}

TEST(GuaranteeTable, RandomMatricesGiveTheLoopsPatterns) {
    std::mt19937_64 rng(3);
    for (int round = 0; round < 30; ++round) {
        // Either number can be 0, and both together give a matrix without columns, so that edge is
        // open to the comparison too.
        const int z = static_cast<int>(rng() % 6), d = static_cast<int>(rng() % 6);
        BaseTipMatrix m;
        m.twoWays = z;
        m.threeWays = d;
        const int rows = 1 + static_cast<int>(rng() % 40);
        std::vector<std::uint8_t> r(static_cast<std::size_t>(z + d));
        for (int i = 0; i < rows; ++i) {  // repeats allowed: an imported system may hold a row twice
            for (int j = 0; j < z + d; ++j)
                r[static_cast<std::size_t>(j)] = static_cast<std::uint8_t>(1 + rng() % (j < z ? 2 : 3));
            m.addRow(r);
        }
        EXPECT_EQ(computeGuaranteePatterns(m).patterns, computeGuaranteePatternsByLoop(m).patterns) << round;
    }
}

TEST(GuaranteeTable, ExportLinesFollowTheView) {
    const BaseTipMatrix m = matrixOf(1, 0, "1\n2\n");
    const GuaranteeTable t = buildGuaranteeTable(TGTSys{12, 1, 0, 2, "", 0, 0, 0}, false, m);
    const auto lines = guaranteeExportLines(t.detail);
    // One heading line and one line for each of the two detail rows. Empty ranks are exported as
    // "-", as on screen, and the missing either-or word as an empty field.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], (std::vector<std::string>{"GTF", "", "Rang 1", "Rang 2", "Rang 3", "Rang 4", "Fälle",
                                                  "rel in %", "abs in %"}));
    EXPECT_EQ(lines[2], (std::vector<std::string>{"1", "", "1", "1", "-", "-", "1", "100,00 %", "50,00 %"}));
}
