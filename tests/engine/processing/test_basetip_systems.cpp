/*
 * Checks the catalogue of base tip systems by computing what each matrix guarantees and comparing
 * that with the description shown for it. The path is the same for built-in and constructed
 * systems: a matrix goes through computeGuaranteePatterns, its figures through guaranteeFigures,
 * and claimFaults holds them against the claims that parseDescription reads from Notiz. The
 * built-in systems are also computed by the slower loop, so that the two computations check each
 * other. The last tests pin down the description language itself, in both directions: reading
 * claims from text and writing GTF lists and percentages.
 */
#include <gtest/gtest.h>

#include <random>
#include <set>

#include "engine/processing/basetip_catalogue.h"
#include "engine/processing/basetip_description.h"
#include "engine/processing/basetip_stated.h"
#include "engine/processing/guarantee_patterns.h"

using namespace velmora;

namespace {

std::string entryName(int key) {
    return "system " + std::to_string(key + 1);
}

// The rows are copied into vectors because the set needs keys it can own and order. The first
// failed insert means a repeated row; a matrix without rows counts as distinct.
bool distinct(const BaseTipMatrix& m) {
    std::set<std::vector<std::uint8_t>> seen;
    for (int i = 0; i < m.rows(); ++i)
        if (!seen.insert({m.row(i).begin(), m.row(i).end()}).second) return false;
    return true;
}

// The fatal assertion here leaves only this helper, so a caller's loop goes on with its next
// system after an unreadable description. The matrix width is passed as the highest GTF, which
// gives claims about all GTF their extent.
void expectMeets(const std::string& description, const BaseTipMatrix& m, const GuaranteePatterns& p,
                 const std::string& what) {
    const auto claims = parseDescription(description, m.width());
    ASSERT_TRUE(claims.has_value()) << what << ": " << description;
    // The claims may be dereferenced only after the assertion above. An empty fault list is the
    // pass; otherwise the first fault is put into the message.
    const auto faults = claimFaults(*claims, guaranteeFigures(p));
    EXPECT_TRUE(faults.empty()) << what << ": " << description << ": "
                                << (faults.empty() ? "" : faults.front());
}

}  // namespace

// Every built-in system: its matrix of distinct rows at the stated size, its table the same by the
// transform and by the loop over cases × rows, and its shown description proven over all cases.
TEST(BaseTipSystems, EveryBuiltInMatrixMeetsItsDescriptionAndTheTableMatchesTheLoop) {
    const auto& systems = builtInBaseTipSystems();
    // This has to be fatal: the loop below indexes the systems with fixed keys up to 82.
    ASSERT_EQ(systems.size(), 83u);
    for (int key = 0; key < 83; ++key) {
        const TGTSys& s = systems[static_cast<std::size_t>(key)];
        const StatedBaseTipSystem& st = kStatedBaseTipSystems[static_cast<std::size_t>(key)];
        const BaseTipMatrix& m = builtInBaseTipMatrix(key);
        // 67 is stored with 79 rows: its covering of 78 was not found.
        ASSERT_EQ(m.rows(), key == 66 ? 79 : st.tr) << entryName(key);
        EXPECT_EQ(s.TR, m.rows()) << entryName(key);
        // Each of the 13 games is counted once, as BZ, ZW or DW. The matrix has columns just for
        // the latter two, so its width is 13 minus BZ.
        EXPECT_EQ(s.BZ + s.ZW + s.DW, 13) << entryName(key);
        EXPECT_EQ(m.twoWays, s.ZW) << entryName(key);
        EXPECT_EQ(m.threeWays, s.DW) << entryName(key);
        EXPECT_TRUE(distinct(m)) << entryName(key);
        const GuaranteePatterns fast = computeGuaranteePatterns(m);
        const GuaranteePatterns loop = computeGuaranteePatternsByLoop(m);
        // The pattern lists are compared as sequences, so both computations must deliver the same
        // patterns in the same order, with the same case counts.
        EXPECT_EQ(fast.patterns, loop.patterns) << entryName(key);
        EXPECT_EQ(fast.cases, loop.cases) << entryName(key);
        expectMeets(s.Notiz, m, fast, entryName(key));
    }
}

// Where the stated description cannot hold, the shown one keeps what can; everywhere else it is
// the stated one.
TEST(BaseTipSystems, OnlyTheEntriesThatCannotHoldShowAnotherDescription) {
    // These are entry numbers counted from one, while the loop runs over keys from zero; hence key
    // + 1 in the lookup. Entry 4 is key 3.
    const std::set<int> changed{4, 13, 29, 38, 49, 50, 55, 58, 82, 83};
    for (int key = 0; key < 83; ++key) {
        const std::string stated(kStatedBaseTipSystems[static_cast<std::size_t>(key)].description);
        // The comparison works both ways: a listed entry that shows its stated text fails, and so
        // does an unlisted entry that shows a different one.
        EXPECT_EQ(builtInBaseTipSystems()[static_cast<std::size_t>(key)].Notiz != stated,
                  changed.count(key + 1) > 0)
            << entryName(key) << ": " << builtInBaseTipSystems()[static_cast<std::size_t>(key)].Notiz;
    }
    EXPECT_EQ(builtInBaseTipSystems()[3].Notiz.substr(0, 26), "2. R-Garantie bei 0+1 GTF|");
    // Compares from the separator to the end, so nothing may follow the chance. If the text had no
    // separator, substr would throw instead of giving a mismatch.
    EXPECT_EQ(builtInBaseTipSystems()[12].Notiz.substr(builtInBaseTipSystems()[12].Notiz.find('|')),
              "|2. R-Chance 19,44 %");
}

TEST(BaseTipSystems, TheStructuredMatricesAreWhatTheyClaim) {
    // 23 as printed: the first row takes Ausweichtipp I in games 1 and 3.
    EXPECT_EQ(baseTipMatrixText(builtInBaseTipMatrix(22)).substr(0, 9), "21211111\n");
    // 42: the 26 rows with one alternative; 54, 56, 78: every row with two.
    for (const auto& [key, alternatives] :
         std::vector<std::pair<int, int>>{{41, 1}, {53, 2}, {55, 2}, {77, 2}}) {
        const BaseTipMatrix& m = builtInBaseTipMatrix(key);
        for (int i = 0; i < m.rows(); ++i) EXPECT_EQ(m.alternatives(i), alternatives) << entryName(key);
    }
    // 1: every pair of games lies in a row taking I in both and in one taking II in both.
    const BaseTipMatrix& sts = builtInBaseTipMatrix(0);
    // Runs through the 78 unordered pairs of 13 games, once for each alternative. The count must
    // be exactly one: zero would leave a pair uncovered, and two would mean that a row is spent on
    // a pair already covered.
    for (int a = 0; a < 13; ++a)
        for (int b = a + 1; b < 13; ++b)
            for (const std::uint8_t v : {2, 3}) {
                int rows = 0;
                for (int i = 0; i < sts.rows(); ++i)
                    rows += sts.row(i)[static_cast<std::size_t>(a)] == v &&
                            sts.row(i)[static_cast<std::size_t>(b)] == v;
                EXPECT_EQ(rows, 1) << a << " " << b << " " << int(v);
            }
}

// Blocks are numbered from one: baseTipBlockMatrix takes the number itself, while the list of
// blocks is indexed with the number minus one.
TEST(BaseTipSystems, BlocksHoldDistinctRowsAndTheFullOnesEveryCombination) {
    ASSERT_EQ(baseTipBlocks().size(), 29u);
    for (int b = 1; b <= 29; ++b) {
        const TGTSys& s = baseTipBlocks()[static_cast<std::size_t>(b - 1)];
        const BaseTipMatrix& m = baseTipBlockMatrix(b);
        EXPECT_EQ(m.rows(), s.TR) << "block " << b;
        EXPECT_TRUE(distinct(m)) << "block " << b;
        // A block marked as full is compared with the generated matrix and not just by its size.
        // Two two-ways and one three-way, for example, would need 2 · 2 · 3 = 12 rows.
        if (s.Notiz == "voll") {
            EXPECT_EQ(m, fullBaseTipMatrix(s.ZW, s.DW)) << "block " << b;
        }
    }
    const BaseTipMatrix& first = baseTipBlockMatrix(1);
    for (int i = 0; i < first.rows(); ++i) EXPECT_EQ(first.alternatives(i), 2);
}

// The constructed catalogue: 457 systems, none repeating the ZW, DW and TR of another or of a
// built-in one, no row twice, and every description proven from its table.
TEST(BaseTipSystems, EveryConstructedSystemIsDistinctAndMeetsItsDescription) {
    const auto& constructed = constructedBaseTipSystems();
    ASSERT_EQ(constructed.size(), 457u);
    std::set<std::tuple<int, int, int>> shapes;
    // Fills the set with the built-in shapes first, so that a constructed system clashing with one
    // of them fails in the loop below. The insert results are ignored here, so built-in systems
    // may share a shape among themselves.
    for (const TGTSys& s : builtInBaseTipSystems()) shapes.insert({s.ZW, s.DW, s.TR});
    // One generator with a fixed seed serves the whole loop, which keeps runs repeatable. Its
    // state carries over from system to system, so the rows drawn for one can depend on those
    // built before it.
    std::mt19937_64 rng(7);
    for (std::size_t i = 0; i < constructed.size(); ++i) {
        const TGTSys& s = constructed[i];
        const std::string what =
            "constructed " + std::to_string(i) + " (code " + std::to_string(s.code) + ")";
        EXPECT_TRUE(shapes.insert({s.ZW, s.DW, s.TR}).second) << what;
        EXPECT_LE(s.TR, kConstructedRowLimit) << what;
        const BaseTipMatrix m = constructedBaseTipMatrix(s, rng);
        ASSERT_EQ(m.rows(), s.TR) << what;
        EXPECT_TRUE(distinct(m)) << what;
        expectMeets(s.Notiz, m, computeGuaranteePatterns(m), what);
        const bool full = s.Notiz.find("mit Voll-") != std::string::npos;
        // The note about full blocks must appear exactly when a block in use is full. Code 44
        // looks at block z alone, code 53 at block d alone, and code 22 at either. The code is
        // tested before each lookup, so the block number that does not count for a code is never
        // used as an index.
        EXPECT_EQ(full,
                  (s.code == 22 || s.code == 44 || s.code == 53) &&
                      ((s.code != 53 && baseTipBlocks()[static_cast<std::size_t>(s.z - 1)].Notiz == "voll") ||
                       (s.code != 44 && baseTipBlocks()[static_cast<std::size_t>(s.d - 1)].Notiz == "voll")))
            << what;
    }
}

TEST(BaseTipSystems, CodeSeventySevenShufflesItsRowsByTheGenerator) {
    const auto& constructed = constructedBaseTipSystems();
    const auto it =
        std::find_if(constructed.begin(), constructed.end(), [](const TGTSys& s) { return s.code == 77; });
    ASSERT_NE(it, constructed.end());
    // Two generators with the same seed are needed for the repeat, because building a matrix
    // advances the one it is given. Passing the first one twice would compare two different
    // shuffles.
    std::mt19937_64 a(1), b(1), c(2);
    const BaseTipMatrix ma = constructedBaseTipMatrix(*it, a);
    EXPECT_EQ(ma, constructedBaseTipMatrix(*it, b));
    const BaseTipMatrix mc = constructedBaseTipMatrix(*it, c);
    EXPECT_NE(ma, mc);
    // Reordering rows makes the matrices unequal but must not change the guarantees, since a
    // pattern counts rows per rank whatever their position.
    EXPECT_EQ(computeGuaranteePatterns(ma).patterns, computeGuaranteePatterns(mc).patterns);
}

TEST(BaseTipDescriptions, ReadsEveryFormOfTheCatalogue) {
    // The expected reading of one description. Lists hold the GTF values a claim covers, and
    // chance is in hundredths of a percent, so 5,97 % is 597.
    struct Case {
        const char* text;
        // The upper end for claims without a list: with 2, "bei allen GTF" reads as 0, 1, 2, and
        // with 9 a bare "3. R-Garantie" reads as 0 to 9.
        int maxGtf;
        std::vector<int> firstRank;  // empty: no claim
        std::vector<int> rank2, rank3;
        long long chance;  // −1: none
        bool atLeast;
    };
    const std::vector<Case> cases{
        {"1. Rang bei 3-10+12 GTF|2. R-Chance 5,97 %", 12, {3, 4, 5, 6, 7, 8, 9, 10, 12}, {}, {}, 597, false},
        {"2. R-Garantie bei 0 8 GTF", 8, {}, {0, 8}, {}, -1, false},
        {"2. R-Garantie bei 1,2,5,6 GTF|2. R-Chance 87,50 %", 7, {}, {1, 2, 5, 6}, {}, 8750, false},
        {"2. R-Garantie bei 0+1 GTF, 3. R-Garantie",
         9,
         {},
         {0, 1},
         {0, 1, 2, 3, 4, 5, 6, 7, 8, 9},
         -1,
         false},
        {"1. Rang bei allen GTF|2. R-Garantie", 2, {0, 1, 2}, {0, 1, 2}, {}, -1, false},
        {"1. Rang nur bei 4 GTF|2. R-Gar bei 1+2 GTF", 10, {4}, {1, 2}, {}, -1, false},
        {"1. Rang bei 3 GTF|mind 3. Rang bei 1-3 GTF", 13, {3}, {}, {1, 2, 3}, -1, false},
        {"1. Rang bei 3-7 GTF|mind. 2. R-Chance 2,07 %", 13, {3, 4, 5, 6, 7}, {}, {}, 207, true},
        {"1. Rang bei 2 GTF|mind. 2. Rang bei 1-3 GTF|mit Voll-ZW", 7, {2}, {1, 2, 3}, {}, -1, false},
    };
    for (const Case& c : cases) {
        const auto claims = parseDescription(c.text, c.maxGtf);
        ASSERT_TRUE(claims.has_value()) << c.text;
        // A missing first-rank claim is an empty optional, not an empty list, so presence is
        // compared before the values.
        EXPECT_EQ(claims->firstRank.has_value(), !c.firstRank.empty()) << c.text;
        if (claims->firstRank) {
            EXPECT_EQ(*claims->firstRank, c.firstRank) << c.text;
        }
        // The guarantees are indexed by rank minus one: index 1 is the second rank and index 2 the
        // third.
        EXPECT_EQ(claims->guaranteed[1], c.rank2) << c.text;
        EXPECT_EQ(claims->guaranteed[2], c.rank3) << c.text;
        EXPECT_EQ(claims->chanceHundredths.value_or(-1), c.chance) << c.text;
        EXPECT_EQ(claims->chanceAtLeast, c.atLeast) << c.text;
    }
    // A GTF above the given maximum and a text that fits no known form both make the whole
    // description unreadable, rather than dropping just the claim concerned.
    EXPECT_FALSE(parseDescription("1. Rang bei 14 GTF", 13).has_value());
    EXPECT_FALSE(parseDescription("Glück bei allen GTF", 13).has_value());
}

TEST(BaseTipDescriptions, GtfListsAreWrittenAsRunsOfThreeOrMore) {
    EXPECT_EQ(gtfListText({0, 1}, 5), "0+1");
    EXPECT_EQ(gtfListText({1, 2, 3}, 5), "1-3");
    EXPECT_EQ(gtfListText({3, 4, 5, 6, 7, 8, 9, 10, 12}, 12), "3-10+12");
    EXPECT_EQ(gtfListText({0, 1, 2, 3}, 3), "allen");
    // Two neighbours are joined by a plus and three form a range: 0, 1 stays "0+1", 3, 4, 5
    // becomes "3-5", and 7 stands alone. Reaching from 0 to the maximum without a gap gives
    // "allen" instead.
    EXPECT_EQ(gtfListText({0, 1, 3, 4, 5, 7}, 9), "0+1+3-5+7");
    EXPECT_EQ(chanceText(1944), "19,44 %");
    EXPECT_EQ(chanceText(7), "0,07 %");
    // 19,44 % of 6912 cases is 1344 cases exactly; 1343 gives 19,43 %.
    EXPECT_EQ(chanceHundredths(1344, 6912), 1944);
    // Shows that the value is rounded, not cut off: 1343 · 10000 / 6912 is about 1942.998 and must
    // give 1943.
    EXPECT_EQ(chanceHundredths(1343, 6912), 1943);
}
