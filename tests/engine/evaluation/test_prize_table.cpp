/*
 * Compares two independent builders of the same prize table, the engine and a plain loop, and then
 * pins down the parts they share with hand-worked values. Tips come from seeded random structures
 * or from the stored systems, go through both builders, and expectSame checks the two tables case
 * by case. The remaining tests cover how error cases are listed and filtered by mode, how the win
 * lists of a case become plates, and how plates become an export sheet. Refusal texts, the choice
 * of systems and stopping early are tested as well. Apart from the random generator inside a test,
 * no state is shared between tests.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "engine/construction/pool.h"
#include "engine/construction/systems_directory.h"
#include "engine/evaluation/prize_table.h"
#include "tests/support/random_tip.h"

using namespace velmora;

namespace {

// Lets the random test run the comparison under each of these modes, so a mode that filters
// differently in the two builders shows up.
constexpr PrizeTableMode kModes[] = {PrizeTableMode::Complete, PrizeTableMode::BankerErrors,
                                     PrizeTableMode::TwoWayErrors, PrizeTableMode::WithoutErrors};

// A fatal ASSERT only leaves this helper, so the caller goes on with its next tip. The size check
// has to be fatal because the loop below indexes both case lists with the same i.
void expectSame(const PrizeTable& engine, const PrizeTable& loop, const std::string& what) {
    ASSERT_FALSE(engine.stopped) << what;
    EXPECT_EQ(engine.results, loop.results) << what;
    ASSERT_EQ(engine.cases.size(), loop.cases.size()) << what;
    for (std::size_t i = 0; i < engine.cases.size(); ++i) {
        const ErrorCase& e = engine.cases[i];
        const ErrorCase& l = loop.cases[i];
        // The label takes its counts from the loop's table, the reference side, so a failure still
        // names the expected case when the engine's keys are wrong.
        const std::string c =
            what + " case (" + std::to_string(l.bankersWrong) + "," + std::to_string(l.twoWaysWrong) + ")";
        EXPECT_EQ(e.bankersWrong, l.bankersWrong) << c;
        EXPECT_EQ(e.twoWaysWrong, l.twoWaysWrong) << c;
        EXPECT_EQ(e.admitted, l.admitted) << c;
        EXPECT_EQ(e.wins, l.wins) << c;
    }
}

// Reduces a table to its (bankers wrong, two-ways wrong) pairs in table order, so a test can
// compare the whole sequence at once.
std::vector<std::pair<int, int>> caseKeys(const PrizeTable& t) {
    std::vector<std::pair<int, int>> keys;
    for (const ErrorCase& c : t.cases) keys.emplace_back(c.bankersWrong, c.twoWaysWrong);
    return keys;
}

// Grants a fixed number of asks and then requests a stop on each later one. The countdown is used
// up by a run, so a second build needs its own object.
class StopAt : public Progress {
  public:
    explicit StopAt(int asks) : left_(asks) {}
    // Decrements before comparing: with 2 asks the calls see 1, 0 and -1, so the third is the
    // first to return true.
    bool stopRequested() override { return --left_ < 0; }

  private:
    int left_;
};

}  // namespace

TEST(PrizeTable, EngineAndLoopAgreeOnRandomTips) {
    // The fixed seed makes a failure repeatable. Since one generator feeds the whole test,
    // inserting or reordering a case changes the tips drawn after it.
    std::mt19937 gen(4402);
    struct Case {
        int bankers, twoWays;
        std::size_t rows;
    };
    // The rest of the 13 games are three-ways.
    const Case cases[] = {{2, 3, 40}, {1, 1, 25}, {0, 4, 30}, {4, 2, 60}, {5, 0, 20},
                          {3, 5, 30}, {10, 3, 6}, {9, 0, 1},  {6, 7, 50}, {1, 6, 15}};
    for (const Case& c : cases)
        for (const PrizeTableMode mode : kModes) {
            // A new structure and tip are drawn for each mode too, which gives 10 * 4 = 40
            // different comparisons instead of 10 tips seen four times.
            const auto tip = test_support::randomTip(
                gen, test_support::randomStructure(gen, c.bankers, c.twoWays), c.rows);
            // Both builders get the board derived from the tip, so the label quotes that board's
            // counts rather than the ones asked for in the case.
            const BoardStructure board = tipBoard(tip);
            const std::string what = std::to_string(board.twoWays) + " ZW " +
                                     std::to_string(board.threeWays) + " DW, " + std::to_string(tip.size()) +
                                     " rows, mode " + std::to_string(static_cast<int>(mode));
            expectSame(buildPrizeTable(tip, board, mode), buildPrizeTableByLoop(tip, board, mode), what);
        }
}

TEST(PrizeTable, EngineAndLoopAgreeOnSystems) {
    std::mt19937 gen(4403);
    std::vector<int> numbers;
    for (const int n : prizeTableSystemNumbers(false)) {
        const SystemEntry e = *findSystem(n);
        // The loop's effort grows with possible results times rows. System 4, with 3 two-ways, 3
        // three-ways and 24 rows, comes to 8 * 27 * 24 = 5184; systems above a million are left
        // out to keep the test short.
        const double work = std::pow(2.0, e.twoWays) * std::pow(3.0, e.threeWays) * storedRowCount(n);
        if (work <= 1e6) numbers.push_back(n);
    }
    std::shuffle(numbers.begin(), numbers.end(), gen);
    // Shuffling and cutting picks 12 different systems. With fewer than 12 candidates resize would
    // append zeros, and system 0 does not exist, so the ASSERT in the loop would report it.
    numbers.resize(12);
    for (const int n : numbers) {
        const auto system = prizeTableSystem(n);
        ASSERT_TRUE(system) << n;
        expectSame(buildPrizeTable(system->rows, system->board, PrizeTableMode::Complete),
                   buildPrizeTableByLoop(system->rows, system->board, PrizeTableMode::Complete),
                   "system " + std::to_string(n));
    }
}

TEST(PrizeTable, ErrorCasesFollowTheBankersAndTwoWays) {
    using Keys = std::vector<std::pair<int, int>>;
    // Cases run by bankers first and two-ways second, and stop at three errors in total because
    // more leaves fewer than 10 hits. That is why (1, 3) and (2, 2) are missing here.
    EXPECT_EQ(caseKeys({.cases = errorCases(2, 3)}),
              (Keys{{0, 0}, {0, 1}, {0, 2}, {0, 3}, {1, 0}, {1, 1}, {1, 2}, {2, 0}, {2, 1}}));
    EXPECT_EQ(caseKeys({.cases = errorCases(1, 3)}),
              (Keys{{0, 0}, {0, 1}, {0, 2}, {0, 3}, {1, 0}, {1, 1}, {1, 2}}));
    // With enough games of both kinds only the limit of three errors counts: 4 + 3 + 2 + 1 = 10
    // cases.
    EXPECT_EQ(errorCases(5, 5).size(), 10u);
    // von and bis run through the error sets: 1, 5, 10, 10, then 1, 5, 10, then 1, 5, then 1.
    const auto c = errorCases(5, 5);
    EXPECT_EQ(c[0].from, 0);
    EXPECT_EQ(c[0].to, 0);
    EXPECT_EQ(c[1].from, 1);
    EXPECT_EQ(c[1].to, 5);
    // Both ends are inclusive. The cases before this one use 1 + 5 + 10 = 16 sets, numbers 0 to
    // 15, and three wrong out of five two-ways add 10 more, 16 to 25.
    EXPECT_EQ(c[3].from, 16);
    EXPECT_EQ(c[3].to, 25);
    EXPECT_EQ(c[9].from, c[9].to);

    // The error sets of (1, 2): the first banker with each pair of two-way games, in order.
    const BoardStructure board =
        structureOf(*parseOutcomeGroups("10,1,02,12,2,102,102,102,102,102,102,102,102"));
    // Index 6 is (1, 2) in the order checked above. Two bankers and three pairs of two-ways still
    // give 3 sets, not 6, because the choice of banker does not multiply them.
    const auto sets = errorSets(board, errorCases(2, 3)[6]);
    ASSERT_EQ(sets.size(), 3u);
    auto cells = [](std::initializer_list<int> elements) {
        TErg t;
        for (const int e : elements) t.insert(e);
        return t;
    };
    // Elements count from 1, three per game in the order 1, 0, 2. Cell 4 is therefore the `1` of
    // game 2, the first banker; 1 and 2 are the crosses of game 1, 8 and 9 those of game 3, 10 and
    // 12 those of game 4.
    EXPECT_EQ(sets[0], cells({4, 1, 2, 8, 9}));
    EXPECT_EQ(sets[1], cells({4, 1, 2, 10, 12}));
    EXPECT_EQ(sets[2], cells({4, 8, 9, 10, 12}));
}

TEST(PrizeTable, ModesAdmitTheirCases) {
    // One two-way: its cases have a single error set, so "nur Bankfehler" shows them too.
    const auto one = errorCases(3, 1);
    std::vector<std::pair<int, int>> banker, twoWay;
    for (const ErrorCase& c : one) {
        if (admits(PrizeTableMode::BankerErrors, c)) banker.emplace_back(c.bankersWrong, c.twoWaysWrong);
        if (admits(PrizeTableMode::TwoWayErrors, c)) twoWay.emplace_back(c.bankersWrong, c.twoWaysWrong);
        // Comparing the two truth values tests both directions: (0, 0) must be admitted and the
        // other cases must not.
        EXPECT_EQ(admits(PrizeTableMode::WithoutErrors, c), c.bankersWrong == 0 && c.twoWaysWrong == 0);
        EXPECT_TRUE(admits(PrizeTableMode::Complete, c));
    }
    using Keys = std::vector<std::pair<int, int>>;
    EXPECT_EQ(banker, (Keys{{0, 0}, {0, 1}, {1, 0}, {1, 1}, {2, 0}, {2, 1}, {3, 0}}));
    EXPECT_EQ(twoWay, (Keys{{0, 1}}));

    // A case the mode does not admit gets no plates.
    const auto system = prizeTableSystem(4);
    const PrizeTable t = buildPrizeTable(system->rows, system->board, PrizeTableMode::TwoWayErrors);
    // The equality also demands that an admitted case, one with two-way errors and no banker
    // error, does have wins. The case itself stays in the table even when it is left empty.
    for (const ErrorCase& c : t.cases) EXPECT_EQ(c.wins.empty(), c.twoWaysWrong == 0 || c.bankersWrong > 0);
}

TEST(PrizeTable, FullSystemIsAlwaysRightWithoutErrors) {
    const BoardStructure board = structureOf(*parseOutcomeGroups("1,1,1,1,1,1,1,1,10,02,102,102,102"));
    const TPufM rows = fullSystem(board);
    const PrizeTable t = buildPrizeTable(rows, board, PrizeTableMode::Complete);
    // Case 0 is (0, 0). A full system meets each result that fits its board with the same spread
    // of hits, so there is one plate and its kind is "immer".
    const auto plates = platesOf(t.cases[0]);
    ASSERT_EQ(plates.size(), 1u);
    EXPECT_EQ(plates[0].kind, "immer");
    // These are the coefficients of (1 + x)^2 * (1 + 2x)^3 for two two-ways and three three-ways:
    // a two-way can miss in one way, a three-way in two. They come to 1, 8, 25 and 38 rows with
    // 13, 12, 11 and 10 hits.
    EXPECT_EQ(plates[0].wins, (ClassWins{1, 2 + 6, 1 + 2 * 6 + 12, 2 * 12 + 6 + 8}));  // by games wrong
    EXPECT_EQ(plates[0].wins[0], 1u);
}

TEST(PrizeTable, PlatesReadEitherOrInDescendingOrder) {
    ErrorCase c;
    c.bankersWrong = 1;
    c.twoWaysWrong = 2;
    c.wins = {{0, 3, 1, 0}, {0, 2, 5, 9}, {0, 0, 0, 0}};
    const auto plates = platesOf(c);
    // The plate with no win in any class is kept, since it too is a possible outcome. The error
    // counts stand on the first plate only and later ones show a dash.
    ASSERT_EQ(plates.size(), 3u);
    EXPECT_EQ(plates[0].kind, "entweder");
    EXPECT_EQ(plates[0].bankersWrong, "1");
    EXPECT_EQ(plates[0].twoWaysWrong, "2");
    EXPECT_EQ(plates[1].kind, "oder");
    EXPECT_EQ(plates[1].bankersWrong, "-");
    EXPECT_EQ(plates[2].twoWaysWrong, "-");
    EXPECT_EQ(winsText(0), "-");
    EXPECT_EQ(winsText(12), "12");

    // The engine orders by class 1, then 2, 3 and 4, all descending.
    const auto system = prizeTableSystem(1);
    const PrizeTable t = buildPrizeTable(system->rows, system->board, PrizeTableMode::Complete);
    // The comparison goes class by class, so {0, 3, 1, 0} ranks above {0, 2, 5, 9}. Being strict,
    // it also rules out two equal plates in one case.
    for (const ErrorCase& e : t.cases)
        for (std::size_t i = 1; i < e.wins.size(); ++i) EXPECT_GT(e.wins[i - 1], e.wins[i]);
}

TEST(PrizeTable, RefusalsAndTexts) {
    const BoardStructure bankers = structureOf(*parseOutcomeGroups("1,1,1,1,1,1,1,1,1,1,1,1,1"));
    EXPECT_EQ(prizeTableRefusal(bankers, true), prize_table_message::kBankersOnly);
    const BoardStructure threeWays = structureOf(kAllElements);
    EXPECT_EQ(prizeTableRefusal(threeWays, true), prize_table_message::kThreeWaysOnlyTipFile);
    EXPECT_EQ(prizeTableRefusal(threeWays, false), prize_table_message::kThreeWaysOnlyText);
    // Element 3 is the `2` of game 1. Taking it out turns that game into a two-way, which is
    // enough for the board to be accepted, shown by an empty refusal.
    EXPECT_FALSE(prizeTableRefusal(structureOf(kAllElements - TErg{std::uint64_t{1} << 3}), false));

    EXPECT_EQ(structureText(2, 3, 8), "2 Bänke, 3 ZW, 8 DW");
    // One and zero have their own wording for bankers and two-ways, while three-ways are written
    // as a number here.
    EXPECT_EQ(structureText(1, 1, 11), "eine Bank, ein ZW, 11 DW");
    EXPECT_EQ(structureText(0, 0, 13), "ohne Bank, ohne ZW, 13 DW");
    const BoardStructure board =
        structureOf(*parseOutcomeGroups("1,2,10,10,10,102,102,102,102,102,102,102,102"));
    EXPECT_EQ(tipInfoText("tipp.tt13", board, 2000), "Für: tipp.tt13 → 2 Bänke, 3 ZW, 8 DW in 2000 TR");
    // System 1 has 8 + 5 = 13 games without a three-way, and that part is dropped from the text.
    EXPECT_EQ(systemInfoText(1), "Für System: 8 Bänke, 5 ZW, 8 TR");
}

TEST(PrizeTable, SystemListAndSystemTips) {
    const auto slip = prizeTableSystemNumbers(true);
    EXPECT_EQ(slip, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}));
    const auto all = prizeTableSystemNumbers(false);
    EXPECT_TRUE(std::equal(slip.begin(), slip.end(), all.begin()));
    // Starts behind the slip systems because they need not meet these limits: system 1 has 8 rows,
    // which is no multiple of 12.
    for (std::size_t i = slip.size(); i < all.size(); ++i) {
        const SystemEntry e = *findSystem(all[i]);
        EXPECT_LT(storedRowCount(e.number), 500) << e.number;
        EXPECT_EQ(storedRowCount(e.number) % 12, 0) << e.number;
        EXPECT_LE(e.twoWays, 6) << e.number;
    }
    EXPECT_NE(std::find(all.begin(), all.end(), 153), all.end());  // 6 ZW, 12 rows
    EXPECT_EQ(std::find(all.begin(), all.end(), 18), all.end());   // 10 ZW

    // System 4 (3 ZW, 3 DW): bankers `1` on games 1..7, two-ways `1`/`0` on 8..10, three-ways last.
    const auto s4 = prizeTableSystem(4);
    ASSERT_TRUE(s4);
    EXPECT_EQ(s4->rows.size(), 24u);
    // Index 1 is the second row: seven bankers, then 0, 1, 1 on the two-ways and 1, 1, 1 on the
    // three-ways.
    EXPECT_EQ(*ergToText(s4->rows[1]), "1111111011111");  // 544111
    EXPECT_EQ(s4->board.twoWays, 3);
    // The games array counts from 0, so index 7 is game 8, the first two-way, and index 10 is game
    // 11, the first three-way.
    EXPECT_EQ(s4->board.games[7].count, 2);
    EXPECT_EQ(s4->board.games[10].count, 3);
    for (const int bad : {0, 32, 163, 298, 500}) EXPECT_FALSE(prizeTableSystem(bad)) << bad;
}

TEST(PrizeTable, StopLeavesNoTable) {
    const auto system = prizeTableSystem(8);
    // The build must ask at least three times for this to pass, since the first two asks are
    // answered with no.
    StopAt stop(2);
    EXPECT_TRUE(buildPrizeTable(system->rows, system->board, PrizeTableMode::Complete, &stop).stopped);
    StopAt stopLoop(5);
    EXPECT_TRUE(
        buildPrizeTableByLoop(system->rows, system->board, PrizeTableMode::Complete, &stopLoop).stopped);
}

TEST(PrizeTable, ExportSheetHoldsEveryPlateInDisplayOrder) {
    const auto system = prizeTableSystem(4);
    const PrizeTable t = buildPrizeTable(system->rows, system->board, PrizeTableMode::Complete);
    const TextGrid sheet = plateSheet(t);
    ASSERT_FALSE(sheet.empty());
    EXPECT_EQ(sheet[0], (std::vector<std::string>{"Bank-Fehler", "ZW-Fehler", "", "Klasse 1", "Klasse 2",
                                                  "Klasse 3", "Klasse 4"}));
    std::size_t plates = 0;
    for (const ErrorCase& c : t.cases) plates += c.wins.size();
    // One header line plus one line per plate. Each entry in a case's win list makes exactly one
    // plate.
    ASSERT_EQ(sheet.size(), plates + 1);
    // The first case's plates, then the second case's.
    const auto first = platesOf(t.cases[0]);
    // The lines below read a second plate of the first case and expect "entweder" and "oder",
    // which needs at least two.
    ASSERT_GE(first.size(), 2u);
    EXPECT_EQ(sheet[1][0], "0");
    EXPECT_EQ(sheet[1][2], "entweder");
    EXPECT_EQ(sheet[2][0], "-");
    EXPECT_EQ(sheet[2][2], "oder");
    EXPECT_EQ(sheet[1][3], winsText(first[0].wins[0]));
    // Skips the header and the first case's plates. The line found there opens case (0, 1), so its
    // kind may be "immer" or "entweder" but not a continuation.
    const std::size_t second = 1 + first.size();
    EXPECT_EQ(sheet[second][1], "1");
    EXPECT_NE(sheet[second][2], "oder");
}
