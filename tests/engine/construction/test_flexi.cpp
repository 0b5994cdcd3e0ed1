// The flexible tip: the order control, the analysis and its messages, the variants of system
// pairs, and the build of the rows.

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "engine/construction/flexi.h"
#include "engine/construction/flexi_base_tips.h"

using namespace velmora;

namespace {

// Base-tip systems given by the test: full matrices of their columns, cut to the stated rows.
class TestBaseTips : public BaseTipSource {
  public:
    explicit TestBaseTips(std::vector<FlexiSystem> list) : list_(std::move(list)) {}
    std::vector<FlexiSystem> systems() const override { return list_; }
    // Row r is read as a mixed-radix number with column 0 changing fastest, two-way columns first,
    // and each digit raised by 1 to give outcomes 1 to 2 or 1 to 3. With three two-ways, row 5
    // becomes 2, 1, 2. The generator is left alone, so the matrix is the same on every call, and
    // an unknown id gives nullopt.
    std::optional<FlexiMatrix> matrix(int id, std::mt19937_64&) const override {
        for (const FlexiSystem& s : list_) {
            if (s.id != id) continue;
            FlexiMatrix m{s.twoWays, s.threeWays, {}};
            // The rows are distinct only while s.rows is at most 2^twoWays · 3^threeWays; beyond
            // that the higher digits drop off and rows repeat. A short system leaves its last
            // columns constant: 52 rows on 13 three-ways need four base-3 digits, so columns 5 to
            // 13 hold 1 throughout.
            for (int r = 0; r < s.rows; ++r) {
                int x = r;
                for (int c = 0; c < m.width(); ++c) {
                    const int base = c < s.twoWays ? 2 : 3;
                    m.values.push_back(static_cast<std::uint8_t>(x % base + 1));
                    x /= base;
                }
            }
            return m;
        }
        return std::nullopt;
    }

  private:
    std::vector<FlexiSystem> list_;
};

// Only the kind is set. Ticks and positions keep the defaults of FlexiGame, which the tests below
// rely on to count as three-ways.
FlexiConfig allOf(int kind) {
    FlexiConfig c;
    for (FlexiGame& g : c.games) g.kind = kind;
    return c;
}

// `game` counts from 1 as in the messages, while the array counts from 0. `ticked` is in the
// element order `1`, `0`, `2`. The position stays as it was.
void setGame(FlexiConfig& c, int game, int kind, std::array<bool, 3> ticked) {
    FlexiGame& g = c.games[static_cast<std::size_t>(game - 1)];
    g.kind = kind;
    g.ticked = ticked;
}

// All 13 games get the same percentages and the same order, so a test may ask for whichever game
// it likes. `folge` names the outcomes from the favourite down: {3, 1, 2} makes `2` the favourite.
TSpieltag matchdayWith(std::array<double, 3> proz, std::array<std::uint8_t, 3> folge) {
    TSpieltag d;
    for (int g = 1; g <= kGames; ++g)
        for (int k = 1; k <= 3; ++k) {
            d.Proz[static_cast<std::size_t>(idx3(g, k))] = proz[static_cast<std::size_t>(k - 1)];
            d.Folge[static_cast<std::size_t>(idx3(g, k))] = folge[static_cast<std::size_t>(k - 1)];
        }
    return d;
}

}  // namespace

TEST(Flexi, OrderControlRunsThroughSixPositionsAndSwapsFewerBoxes) {
    FlexiGame g;
    EXPECT_EQ(orderedPositions(g, 1), (std::array<int, 3>{0, 36, 72}));
    EXPECT_EQ(orderedPositions(g, 4), (std::array<int, 3>{72, 0, 36}));
    EXPECT_EQ(orderedPositions(g, 6), (std::array<int, 3>{72, 36, 0}));
    // Steps run in a circle from 1 to 6, so stepping past either end comes back in at the other.
    EXPECT_EQ(wrapOrderStep(7), 1);
    EXPECT_EQ(wrapOrderStep(0), 6);
    g.position = orderedPositions(g, 5);  // 36, 72, 0: frame order 2, 1, 0
    // The frame order lists the outcomes by rising position: outcome 3 stands at 0, outcome 1 at
    // 36 and outcome 2 at 72.
    EXPECT_EQ(frameOrder(g), (std::vector<int>{3, 1, 2}));
    // `0` unticked: `1` and `2` exchange 0 and 36, `0` goes to 72; each step swaps them again.
    g.ticked = {true, false, true};
    g.position = {0, 36, 72};
    // The result is stored back in the game before the next step is asked for, so that the swap
    // starts from the current positions.
    g.position = orderedPositions(g, 2);
    EXPECT_EQ(g.position, (std::array<int, 3>{36, 72, 0}));
    // The unticked `0` still has a position, 72, but is left out of the frame order, which
    // therefore has two entries.
    EXPECT_EQ(frameOrder(g), (std::vector<int>{3, 1}));
    g.position = orderedPositions(g, 3);
    EXPECT_EQ(g.position, (std::array<int, 3>{0, 72, 36}));
    EXPECT_EQ(frameOrder(g), (std::vector<int>{1, 3}));
}

TEST(Flexi, AnalysisListsTheSystemsOfTheBaseTipGames) {
    const TestBaseTips tips({{0, 0, 13, 52, "1. Rang bei 3 GTF|mind 3. Rang bei 1-3 GTF"},
                             {5, 8, 0, 20, ""},
                             {41, 0, 13, 26, ""},
                             {1003, 2, 0, 3, ""}});
    const FlexiAnalysis a = analyseFlexi(allOf(kFlexiBaseTip), nullptr, kFlexiRanges[0], tips);
    ASSERT_TRUE(a.ok()) << a.message;
    // Only the systems with no two-way and 13 three-way columns fit these games. Ids 5 and 1003
    // have other column counts and drop out.
    ASSERT_EQ(a.baseTips.size(), 2u);
    EXPECT_EQ(a.baseTips[0].text, "52 TR, 1. Rang bei 3 GTF|mind 3. Rang bei 1-3 GTF");
    // The hint is the text with the bar between the two guarantees written as "und". A system
    // without a guarantee shows its row count alone.
    EXPECT_EQ(a.baseTips[0].hint, "52 TR, 1. Rang bei 3 GTF und mind 3. Rang bei 1-3 GTF");
    EXPECT_EQ(a.baseTips[1].text, "26 TR");
    EXPECT_EQ(a.baseTipCaption, "Grundtipp für 13 DW");
    EXPECT_EQ(a.reductionCaption, "Kürzung");
    EXPECT_EQ(a.bankerText, "- - -");
    EXPECT_TRUE(a.reductions.empty());
    ASSERT_EQ(a.variants.size(), 2u);
    EXPECT_EQ(a.variants[0].rows, 52);
    // No game is of the reduction kind, so a variant is a base tip by itself: it has that system's
    // row count and -1 in place of a reduction.
    EXPECT_EQ(a.variants[0].reduction, -1);
}

TEST(Flexi, AnalysisMessagesNameTheGame) {
    const TestBaseTips none({});
    FlexiConfig one = allOf(kFlexiBanker);
    for (FlexiGame& g : one.games) g.ticked = {true, false, false};
    // Game 5 is the only one that is not a banker, so it is missing from the banker text and is
    // the game the message has to name.
    setGame(one, 5, kFlexiBaseTip, {true, true, true});
    const FlexiAnalysis a = analyseFlexi(one, nullptr, kFlexiRanges[0], none);
    EXPECT_EQ(a.message, flexi_message::onlyOneBaseTip(5));
    EXPECT_NE(a.message.find("nur die fünfte Begegnung"), std::string::npos);
    EXPECT_EQ(a.bankerText, "1-2-3-4-6-7-8-9-10-11-12-13");

    FlexiConfig twoTicked = one;
    setGame(twoTicked, 5, kFlexiBanker, {true, false, false});
    // A banker needs exactly one ticked outcome. Two ticks here and none below lead to the same
    // message for game 12, the last but one of 13.
    setGame(twoTicked, 12, kFlexiBanker, {true, true, false});
    EXPECT_EQ(analyseFlexi(twoTicked, nullptr, kFlexiRanges[0], none).message, flexi_message::correct(12));
    setGame(twoTicked, 12, kFlexiBanker, {false, false, false});
    EXPECT_EQ(analyseFlexi(twoTicked, nullptr, kFlexiRanges[0], none).message, flexi_message::correct(12));
    EXPECT_NE(flexi_message::correct(12).find("vorletzte"), std::string::npos);

    FlexiConfig sameAs = allOf(kFlexiReduction);
    setGame(sameAs, 2, kFlexiSameAs, {true, true, true});
    EXPECT_EQ(analyseFlexi(sameAs, nullptr, kFlexiRanges[0], none).message,
              flexi_message::sameAsNeedsMatchday());
    // A matchday whose percentages are all 0 is treated like having no matchday, since there is
    // nothing to spread the rows by.
    const TSpieltag zero = matchdayWith({0, 0, 0}, {1, 2, 3});
    EXPECT_EQ(analyseFlexi(sameAs, &zero, kFlexiRanges[0], none).message,
              flexi_message::sameAsNeedsMatchday());
}

TEST(Flexi, VariantsOfABaseTipAndAReductionSystem) {
    // Games 1..6 three-way base tip, game 7..8 a two-way and a three-way reduction, the rest bankers.
    FlexiConfig c = allOf(kFlexiBanker);
    for (FlexiGame& g : c.games) g.ticked = {true, false, false};
    for (int g = 1; g <= 6; ++g) setGame(c, g, kFlexiBaseTip, {true, true, true});
    setGame(c, 7, kFlexiReduction, {true, true, false});
    setGame(c, 8, kFlexiReduction, {true, true, true});
    // The six columns match games 1 to 6 exactly, so this system is offered as the base tip.
    const TestBaseTips tips({{7, 0, 6, 24, ""}});
    const FlexiAnalysis wide = analyseFlexi(c, nullptr, kFlexiRanges[0], tips);
    ASSERT_TRUE(wide.ok()) << wide.message;
    EXPECT_EQ(wide.reductionCaption, "Kürzung für 1 ZW und 1 DW");
    ASSERT_FALSE(wide.reductions.empty());
    for (const FlexiListItem& k : wide.reductions) EXPECT_EQ(k.text, std::to_string(k.rows) + " Reihen");
    // Every product within the default range, one per distinct count.
    std::set<int> counts;
    for (const FlexiVariant& v : wide.variants) {
        EXPECT_EQ(v.code, kFlexiProduct);
        // insert reports false for a count already seen, so two pairs with the same product must
        // not both be listed.
        EXPECT_TRUE(counts.insert(v.rows).second);
    }
}

TEST(Flexi, VariantRulesOfOnePair) {
    // 24 base-tip rows and 12 reduction rows: the product 288 in the default range; in 12 - 60 the
    // count 24 (base tip leads), and lcm 24 is no new count.
    const std::vector<FlexiListItem> gt{{27, 24, "24 TR", ""}}, kue{{510, 12, "12 Reihen", ""}};
    auto wide = flexiVariants(gt, kue, kFlexiRanges[0]);
    ASSERT_EQ(wide.size(), 1u);
    EXPECT_EQ(wide[0].rows, 288);
    EXPECT_EQ(wide[0].code, kFlexiProduct);
    auto narrow = flexiVariants(gt, kue, kFlexiRanges[1]);
    ASSERT_EQ(narrow.size(), 1u);
    EXPECT_EQ(narrow[0].rows, 24);
    EXPECT_EQ(narrow[0].code, kFlexiBaseTipLeads);
    // The factor is the number of times the leading system is run through, here 24 / 24 = 1. The
    // remainder is 24 mod 12 = 0.
    EXPECT_EQ(narrow[0].factor, 1);
    EXPECT_EQ(narrow[0].remainder, 0);
    // 20 and 6: 120 outside 12 - 60, 20 mod 6 = 2 is not offered, lcm 60 is (factor 3).
    auto lcm = flexiVariants({{1, 20, "20 TR", ""}}, {{2, 6, "6 Reihen", ""}}, kFlexiRanges[1]);
    ASSERT_EQ(lcm.size(), 1u);
    // The upper end belongs to the range, so 60 is still offered. The 20 base-tip rows are run
    // through 60 / 20 = 3 times.
    EXPECT_EQ(lcm[0].rows, 60);
    EXPECT_EQ(lcm[0].factor, 3);
    // The reduction leads: 13 rows over a 12-row base tip in 12 - 60 (product 156 outside).
    auto reduction = flexiVariants({{1, 12, "12 TR", ""}}, {{2, 13, "13 Reihen", ""}}, kFlexiRanges[1]);
    ASSERT_EQ(reduction.size(), 1u);
    EXPECT_EQ(reduction[0].rows, 13);
    EXPECT_EQ(reduction[0].code, kFlexiReductionLeads);
    // 13 mod 12 = 1 is accepted, unlike the remainder 2 of the pair before. The lcm of 12 and 13
    // is 156 like the product, so no second variant appears.
    EXPECT_EQ(reduction[0].remainder, 1);
    // Range 12 - 60 hides every count above 60.
    for (const FlexiVariant& v :
         flexiVariants({{1, 24, "", ""}, {2, 40, "", ""}}, {{3, 9, "", ""}, {4, 2, "", ""}}, kFlexiRanges[1]))
        EXPECT_LE(v.rows, 60);
}

TEST(Flexi, BuildUsesEveryReductionRowAndTheBaseTipColumns) {
    FlexiConfig c = allOf(kFlexiBanker);
    for (FlexiGame& g : c.games) g.ticked = {false, false, true};
    for (int g = 1; g <= 3; ++g) setGame(c, g, kFlexiBaseTip, {true, true, false});
    c.games[1].position = {36, 0, 72};  // game 2: `0` first
    // Games 4 to 7 form the reduction, game 8 follows the matchday percentages, and games 9 to 13
    // remain bankers on `2`.
    for (int g = 4; g <= 7; ++g) setGame(c, g, kFlexiReduction, {true, true, true});
    setGame(c, 8, kFlexiSameAs, {true, true, true});
    const TSpieltag day = matchdayWith({45, 30, 25}, {1, 2, 3});
    const TestBaseTips tips({{9, 3, 0, 8, ""}});
    const FlexiAnalysis a = analyseFlexi(c, &day, kFlexiRanges[0], tips);
    ASSERT_TRUE(a.ok()) << a.message;
    ASSERT_FALSE(a.variants.empty());
    std::mt19937_64 rng(3);
    // Each variant is built in turn, so whichever rules the offered variants use are checked
    // against the same expectations.
    for (std::size_t v = 0; v < a.variants.size(); ++v) {
        const FlexiBuild b = buildFlexi(c, a, static_cast<int>(v), &day, tips, rng);
        ASSERT_TRUE(b.ok()) << b.message;
        const int t = a.variants[v].rows;
        ASSERT_EQ(b.rows.size(), static_cast<std::size_t>(t));
        // Counts how many tip rows carry each reduction row. The key is the outcome numbers of
        // games 4 to 7, such as "1321".
        std::map<std::string, int> reductionRows;
        std::array<int, 3> spread{};
        for (const TErg row : b.rows) {
            // Thirteen elements together with the checks per game show that no game is left empty
            // or crossed twice.
            EXPECT_EQ(row.size(), 13);
            for (int g = 9; g <= 13; ++g) EXPECT_TRUE(row.contains(elementOf(g, 3)));
            for (int g = 1; g <= 3; ++g) EXPECT_FALSE(row.contains(elementOf(g, 3)));
            std::string key;
            for (int g = 4; g <= 7; ++g)
                for (int k = 1; k <= 3; ++k)
                    if (row.contains(elementOf(g, k))) key += static_cast<char>('0' + k);
            ++reductionRows[key];
            for (int k = 1; k <= 3; ++k)
                spread[static_cast<std::size_t>(k - 1)] += row.contains(elementOf(8, k));
        }
        // t over r rows: every system row is used, the blocks differ by one row at most.
        EXPECT_EQ(reductionRows.size(), static_cast<std::size_t>(b.reductionMatrix.rows()));
        // Starts at t because no reduction row can occur in more than all t rows, so the first
        // count already replaces it or equals it.
        int shortest = t, longest = 0;
        for (const auto& [key, n] : reductionRows)
            shortest = std::min(shortest, n), longest = std::max(longest, n);
        // For example, 24 tip rows over 9 reduction rows give six blocks of 3 and three blocks of
        // 2.
        EXPECT_LE(longest - shortest, 1);
        EXPECT_EQ(spread, sameAsSpread(day, 8, t));
        // The base tip has 8 rows, so t rows need t / 8 passes through it, rounded up: 24 rows
        // take 3, and 20 rows also take 3, the last one partly used.
        EXPECT_EQ(b.baseTipColumns.size(), static_cast<std::size_t>((t + 7) / 8));
    }
}

TEST(Flexi, BuildMessages) {
    const TestBaseTips none({});
    FlexiConfig c = allOf(kFlexiBanker);
    for (FlexiGame& g : c.games) g.ticked = {true, false, false};
    std::mt19937_64 rng(1);
    const FlexiAnalysis empty = analyseFlexi(c, nullptr, kFlexiRanges[0], none);
    EXPECT_TRUE(empty.variants.empty());
    // Index -1 means that no variant is chosen. With an empty variant list the message is that
    // there is no system; once variants exist, the same index asks for a choice instead.
    EXPECT_EQ(buildFlexi(c, empty, -1, nullptr, none, rng).message, flexi_message::noSystem());
    for (int g = 1; g <= 6; ++g) setGame(c, g, kFlexiReduction, {true, true, true});
    const FlexiAnalysis a = analyseFlexi(c, nullptr, kFlexiRanges[0], none);
    ASSERT_FALSE(a.variants.empty());
    EXPECT_EQ(buildFlexi(c, a, -1, nullptr, none, rng).message, flexi_message::chooseVariant());
}

TEST(Flexi, SameAsSpreadAbsorbsTheDifference) {
    const TSpieltag day = matchdayWith({33.4, 33.3, 33.3}, {1, 2, 3});
    // Ten rows give 3.34, 3.33 and 3.33, each rounded to 3. The missing row goes to the favourite
    // `1`, making 4.
    EXPECT_EQ(sameAsSpread(day, 1, 10), (std::array<int, 3>{4, 3, 3}));
    // A favourite of 0 % pushed below 0 takes the rest from the largest other count.
    const TSpieltag odd = matchdayWith({60, 60, 0}, {3, 1, 2});
    // Both 0.6 shares round to 1, one row too many. The favourite `2` would fall to -1, so it is
    // held at 0 and the row comes off the first of the two equal counts.
    EXPECT_EQ(sameAsSpread(odd, 1, 1), (std::array<int, 3>{0, 1, 0}));
}

TEST(Flexi, TheCatalogueGivesItsSystemsUnderTheFlexibleTipsIds) {
    const auto source = catalogueBaseTips({});
    const std::vector<FlexiSystem> all = source->systems();
    ASSERT_FALSE(all.empty());
    EXPECT_EQ(all[0].id, 0);
    EXPECT_EQ(all[0].threeWays, 13);
    EXPECT_EQ(all[0].rows, 52);
    int blocks = 0;
    std::mt19937_64 rng(1);
    for (const FlexiSystem& s : all) {
        if (s.id >= kFlexiBlockIdBase && s.id < kFlexiImportIdBase) ++blocks;
        // Matrices are built for three sample ids only; the other systems are just listed and
        // counted.
        if (s.id != 0 && s.id != 200 && s.id != kFlexiBlockIdBase) continue;
        const auto m = source->matrix(s.id, rng);
        ASSERT_TRUE(m) << s.id;
        EXPECT_EQ(m->rows(), s.rows) << s.id;
        EXPECT_EQ(m->twoWays, s.twoWays);
        EXPECT_EQ(m->threeWays, s.threeWays);
    }
    EXPECT_EQ(blocks, 29);
    // Block 1 (8 bankers, 5 two-ways, 10 rows) is id 1000.
    const auto block =
        std::find_if(all.begin(), all.end(), [](const FlexiSystem& s) { return s.id == kFlexiBlockIdBase; });
    ASSERT_NE(block, all.end());
    EXPECT_EQ(block->twoWays, 5);
    EXPECT_EQ(block->rows, 10);
    // The 29 blocks take the ids from the base up to base + 28, so base + 29 is the first id
    // without a matrix.
    EXPECT_FALSE(source->matrix(kFlexiBlockIdBase + 29, rng));
}

TEST(Flexi, ThirteenThreeWayBaseTipGamesListOnlyTheirSystems) {
    const auto source = catalogueBaseTips({});
    FlexiConfig c = allOf(kFlexiBaseTip);
    const FlexiAnalysis a = analyseFlexi(c, nullptr, kFlexiRanges[0], *source);
    ASSERT_TRUE(a.ok());
    ASSERT_FALSE(a.baseTips.empty());
    std::set<int> ids;
    for (const FlexiListItem& i : a.baseTips) ids.insert(i.id);
    for (const int builtIn : {0, 1, 41, 48, 57, 81}) EXPECT_TRUE(ids.count(builtIn)) << builtIn;
    // The list items carry no column counts, so the ids are looked up again in the source to check
    // the shape of each listed system.
    for (const FlexiSystem& s : source->systems())
        if (ids.count(s.id)) {
            EXPECT_EQ(s.twoWays, 0);
            EXPECT_EQ(s.threeWays, 13);
        }
}
