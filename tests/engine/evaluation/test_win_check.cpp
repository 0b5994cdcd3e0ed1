/*
 * Checks how tip rows are scored against a result and what is built on the score. Rows and results
 * are sets of crossed cells; checkRows turns them into hits per row, a distribution over 0 to 13
 * hits and counts for the four prize classes, and winningsOf combines such counts with odds texts.
 * Random comparisons against a cell-by-cell loop and against fully expanded systems guard the fast
 * paths. The list tests put the same check behind numbered lines, where hits must be filled in by
 * checkLines before sorting by hits has an effect.
 */
#include <gtest/gtest.h>

#include <random>

#include "engine/construction/pool.h"
#include "engine/construction/systems_vew.h"
#include "engine/evaluation/win_check.h"
#include "engine/evaluation/win_check_list.h"
#include "tests/support/random_tip.h"

using namespace velmora;

namespace {

// Dereferences without a test, so it suits only valid texts of 13 outcomes written in the test
// itself.
TErg row(std::string_view text) {
    return *textToErg(text);
}

BoardStructure board(std::string_view groups) {
    return structureOf(*parseOutcomeGroups(groups));
}

// A result of `known` games drawn at random, the others `-`.
std::string randomResult(std::mt19937& gen, int known) {
    // Starts with no game known and fills in the first games of a shuffled order. Without the
    // shuffle the unknown games would always be the last ones.
    std::string text(13, '-');
    std::array<int, 13> games{};
    for (int g = 0; g < 13; ++g) games[g] = g;
    std::shuffle(games.begin(), games.end(), gen);
    for (int i = 0; i < known; ++i) text[static_cast<std::size_t>(games[i])] = "102"[gen() % 3];
    return text;
}

}  // namespace

TEST(WinCheck, PopcountsAgreeWithTheCellByCellLoop) {
    std::mt19937 gen(44);
    // Covers complete results, partly known ones and, with 0, a result that no row can match in
    // any game.
    for (const int known : {13, 12, 9, 0}) {
        const auto tip = test_support::randomTip(gen, test_support::randomStructure(gen, 3, 4), 500);
        std::vector<std::string> texts;
        for (const TErg r : tip) texts.push_back(*ergToText(r));
        const std::string result = randomResult(gen, known);
        const WinCheck engine = checkRows(tip, *parseResultText(result));
        // The loop gets plain texts for rows and result, so an error in the set representation
        // cannot cancel itself out on both sides.
        const WinCheck loop = checkRowsByLoop(texts, result);
        EXPECT_EQ(engine.hits, loop.hits) << result;
        EXPECT_EQ(engine.distribution, loop.distribution) << result;
        EXPECT_EQ(engine.classes, loop.classes) << result;
    }
}

TEST(WinCheck, ClassesStartAtTenHitsAndAnUnknownGameNeverMatches) {
    const TErg result = *parseResultText("1111111111111");
    const std::vector<TErg> rows{row("1111111111111"), row("1111111111000"), row("1111111110000"),
                                 row("2111111111111")};
    const WinCheck c = checkRows(rows, result);
    EXPECT_EQ(c.hits, (std::vector<std::uint8_t>{13, 10, 9, 12}));
    // Class 1 comes first: the entries stand for 13, 12, 11 and 10 hits.
    EXPECT_EQ(c.classes, (ClassCounts{1, 1, 0, 1}));  // the 9-hit row is in no class

    const WinCheck partial = checkRows(rows, *parseResultText("1111-11111111"));
    EXPECT_EQ(partial.hits[0], 12);
    // Game 5 is unknown and each row has a `1` there, so each loses one hit: 13, 10, 9, 12 become
    // 12, 9, 8, 11. The second row thereby falls out of the classes.
    EXPECT_EQ(partial.classes, (ClassCounts{0, 1, 1, 0}));
    EXPECT_EQ(partial.distribution[13], 0u);
}

TEST(WinCheck, ResultTextsAndMatchdayResults) {
    EXPECT_EQ(resultText(*parseResultText("10-2--0000111")), "10-2--0000111");
    EXPECT_EQ(resultText(TErg{}), "-------------");
    // Covers the empty text, one game too few, one too many, a wrong character, and a trailing
    // blank that would make up the right length.
    for (const char* bad : {"", "111111111111", "11111111111111", "1111111111x11", "111111111111 "})
        EXPECT_FALSE(parseResultText(bad)) << bad;

    TSpieltag day;
    day.Erg = {1, 0, 2, 1, 0, 2, 1, 0, 2, 9, 1, 1, 1};  // 9: not yet known
    // Game 10 holds the marker 9 and has to come out as a dash instead of an outcome.
    EXPECT_EQ(resultText(matchdayResult(day)), "102102102-111");
}

TEST(WinCheck, OddsAreDigitsWithAtMostOneComma) {
    // Points and blanks are skipped wherever they stand, so "1234.50" reads as 123450 and not as
    // 1234.5. A tab is not skipped. At least one digit is needed, yet none has to stand before or
    // after the comma. "0,00" is a real value and must stay distinct from an unreadable text.
    const std::vector<std::pair<std::string, std::optional<double>>> cases{
        {"1.234,50", 1234.5}, {"1234.50", 123450},         {"12a", std::nullopt}, {"1,2,3", std::nullopt},
        {"", std::nullopt},   {"unbesetzt", std::nullopt}, {" 12 ", 12.0},        {"1 000", 1000.0},
        {",", std::nullopt},  {"-5", std::nullopt},        {"7,", 7.0},           {",25", 0.25},
        {"0,00", 0.0},        {"12\t", std::nullopt}};
    for (const auto& [text, value] : cases) EXPECT_EQ(readOddsText(text), value) << '"' << text << '"';
}

TEST(WinCheck, WinningsPerClassAndTotal) {
    // Class 1 pays 1 * 1234.5 and class 4 pays 5 * 2.5 = 12.5, together 1247. Class 2 has two wins
    // but unreadable odds, so it gets no amount and is left out of the total.
    const Winnings w = winningsOf({1, 2, 0, 5}, {"1.234,50", "12a", "unbesetzt", "2,5"});
    EXPECT_EQ(w.odds[0], 1234.5);
    EXPECT_FALSE(w.odds[1]);
    EXPECT_EQ(w.amount[0], 1234.5);
    EXPECT_FALSE(w.amount[1]);
    EXPECT_EQ(w.amount[3], 12.5);
    EXPECT_EQ(w.amountText, (std::array<std::string, 4>{"1.234,50", "", "", "12,50"}));
    EXPECT_DOUBLE_EQ(w.total, 1247.0);
    EXPECT_EQ(w.totalText, "1.247,00");
    // Without wins or odds the total is still shown as zero, not left blank.
    EXPECT_EQ(winningsOf({0, 0, 0, 0}, {}).totalText, "0,00");
}

TEST(WinCheck, MatchdayOddsNeedTheClassFourPayout) {
    TSpieltag day;
    day.Quote = {100000, 2500.5, 0, 0};
    // A class 4 payout of 0 blanks all four texts, even though classes 1 and 2 already hold
    // values.
    EXPECT_EQ(matchdayOddsTexts(day), (std::array<std::string, 4>{}));
    // With class 4 paid, a zero in another class now means that nobody won there and is written as
    // "unbesetzt".
    day.Quote = {0, 2500.5, 120, 12.3};
    EXPECT_EQ(matchdayOddsTexts(day),
              (std::array<std::string, 4>{"unbesetzt", "2.500,50", "120,00", "12,30"}));
}

TEST(WinCheck, FullSystemDistributionEqualsTheCheckOfItsRows) {
    std::mt19937 gen(4401);
    for (int round = 0; round < 40; ++round) {
        const int bankers = static_cast<int>(gen() % 8);
        // Between 0 and 13 - bankers, so the two kinds never exceed 13 games together; the rest
        // are three-ways.
        const int twoWays = static_cast<int>(gen() % (14 - bankers));
        const auto s = test_support::randomStructure(gen, bankers, twoWays);
        const BoardStructure b = structureOf(s.crossed());
        // The check expands the system into actual rows, and 13 three-ways alone would give
        // 1,594,323. Skipped rounds are not replaced, so fewer than 40 may be compared.
        if (fullSystemCount(b) > 200000) continue;
        const std::string result = randomResult(gen, 13 - static_cast<int>(gen() % 4));
        const TErg r = *parseResultText(result);
        // The left side works from the board alone while the right side counts real rows. Up to
        // three games may be unknown, which has to lower the hits equally on both sides.
        EXPECT_EQ(fullSystemDistribution(b, r), checkRows(fullSystem(b), r).distribution) << result;
    }
    // An incomplete board has no rows.
    EXPECT_EQ(fullSystemDistribution(structureOf(TErg{}), TErg{}), HitDistribution{});
}

TEST(WinCheck, BoardCountersFollowTheCurrentBoard) {
    const BoardCounters vew = boardCounters(board("10,10,10,10,102,102,102,102,1,1,1,1,1"));
    EXPECT_EQ(vew.bankers, 5);
    EXPECT_EQ(vew.twoWays, 4);
    EXPECT_EQ(vew.threeWays, 4);
    // Four two-ways and four three-ways: 16 * 81 = 1296.
    EXPECT_EQ(vew.fullRows, 1296u);
    EXPECT_EQ(vew.fullRowsText, "1.296");
    EXPECT_TRUE(vew.fullAllowed);
    EXPECT_EQ(vew.vewSystem, 15);
    EXPECT_EQ(vew.vewText, "mit 144 Tippreihen");

    const BoardCounters ten = boardCounters(board("102,102,102,102,102,102,102,102,102,102,1,1,1"));
    EXPECT_EQ(ten.fullRows, 59049u);
    EXPECT_TRUE(ten.fullAllowed);
    // 0 stands for no matching system and goes with an empty text.
    EXPECT_EQ(ten.vewSystem, 0);
    EXPECT_EQ(ten.vewText, "");
    const BoardCounters more = boardCounters(board("102,102,102,102,102,102,102,102,102,102,10,1,1"));
    // One two-way more doubles 3^10 = 59049 to 118098, which is over the limit for development.
    // The count is still given.
    EXPECT_EQ(more.fullRows, 118098u);
    EXPECT_EQ(more.fullRowsText, "118.098");
    EXPECT_FALSE(more.fullAllowed);

    // A game without a cross: the counters are shown, nothing can be developed, no VEW system
    // stays from the board before.
    TErg crossed = *parseOutcomeGroups("10,10,10,10,10,1,1,1,1,1,1,1,1");
    EXPECT_EQ(boardCounters(structureOf(crossed)).vewSystem, 1);
    // Removes the only cross of game 13, which leaves that game empty.
    crossed.erase(elementOf(13, 1));
    const BoardCounters open = boardCounters(structureOf(crossed));
    EXPECT_FALSE(open.complete);
    EXPECT_FALSE(open.fullAllowed);
    EXPECT_EQ(open.vewSystem, 0);
    EXPECT_EQ(open.vewText, "");
    // The empty game counts as a factor of 1, so the five two-ways still give 32 rows. It is also
    // included in the bankers, of which only seven have a cross.
    EXPECT_EQ(open.fullRows, 32u);
    EXPECT_EQ(open.bankers, 8);
}

TEST(WinCheck, VewRowsOfTheBoardCheckLikeAnyRows) {
    const BoardStructure b = board("10,10,10,10,10,1,1,1,1,1,1,1,1");
    // The system number comes from the counters of the same board, so this also checks that the
    // number they report can really be developed.
    const TPufM rows = developVew(boardCounters(b).vewSystem, b);
    ASSERT_EQ(rows.size(), 8u);
    // System 1 guarantees 12 hits on its five two-ways when the bankers are right.
    for (const TErg result : fullSystem(b)) {
        const WinCheck c = checkRows(rows, result);
        // Adds the rows with 13 and 12 hits. The 32 results of the board are tried in turn, and
        // each needs at least one such row among the 8.
        EXPECT_GE(c.classes[0] + c.classes[1], 1u) << *ergToText(result);
    }
}

TEST(WinCheckList, LinesWithoutGameOneArePassedOverAndSortsAreStable) {
    TScheinOffen noGameOne = ergToSchein(row("1111111111111"));
    noGameOne.ja[0] = 0;
    TScheinOffen noGameFive = ergToSchein(row("1111111111111"));
    // ja counts from 0, so index 12 is the `1` of game 5. Unlike a missing game 1, this gap leaves
    // the line a usable row with a blank cell.
    noGameFive.ja[12] = 0;
    WinCheckLines lines = linesOfRecords(
        {ergToSchein(row("1111111111000")), noGameOne, noGameFive, ergToSchein(row("2111111111000")),
         ergToSchein(row("1111111111111")), ergToSchein(row("1110111111111"))});
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_FALSE(lines[1].isRow());
    EXPECT_EQ(lineCellText(lines[2], 5), "");
    EXPECT_EQ(lineCellText(lines[2], 0), "3");

    sortLinesByHits(lines);  // no check yet: nothing moves
    EXPECT_EQ(lines[0].number, 1u);
    // Besides returning the totals, the check stores the hits in the lines, which is what column
    // 14 and the next sort read.
    const WinCheck check = checkLines(lines, *parseResultText("1111111111111"));
    EXPECT_EQ(check.classes, (ClassCounts{1, 2, 0, 1}));
    EXPECT_EQ(lineCellText(lines[0], 14), "10");
    EXPECT_EQ(lineCellText(lines[1], 14), "") << "no row, no hits";
    EXPECT_EQ(lineCellText(lines[2], 14), "12");

    sortLinesByHits(lines);
    std::vector<std::uint32_t> order;
    for (const WinCheckLine& l : lines) order.push_back(l.number);
    // 13, the two with 12 hits in their former order, 10, 9, the line without a row last.
    EXPECT_EQ(order, (std::vector<std::uint32_t>{5, 3, 6, 1, 4, 2}));
    sortLinesByNumber(lines);
    order.clear();
    for (const WinCheckLine& l : lines) order.push_back(l.number);
    EXPECT_EQ(order, (std::vector<std::uint32_t>{1, 2, 3, 4, 5, 6}));
    // The line without game 1 is passed over, so five of six remain.
    EXPECT_EQ(rowsOfLines(lines).size(), 5u);
    EXPECT_EQ(rowsOfLines(lines)[1], row("1111111111111") - TErg{std::uint64_t{1} << 13});
}

TEST(WinCheckList, CellColoursFollowTheResultAndTheHits) {
    WinCheckLines lines = linesOfRows({row("1021000111222")});
    // One text per game; the blank third field means that the game is not yet known.
    const TErg result = resultOfFields({"1", "1", "", "1", "0", "0", "0", "1", "1", "1", "2", "2", "2"});
    EXPECT_EQ(resultText(result), "11-1000111222");
    EXPECT_EQ(winCheckCellLook(lines[0], 1, result).background, 0xCEFFCEu);
    // Game 2 was tipped `0` and ended `1`, so it gets the colour for a miss, while game 1 above
    // matches.
    EXPECT_EQ(winCheckCellLook(lines[0], 2, result).background, 0xFFBFBFu);
    EXPECT_EQ(winCheckCellLook(lines[0], 3, result).background, 0xFFFFFFu) << "game 3 not known";
    EXPECT_EQ(winCheckCellLook(lines[0], 14, result).background, 0xFFFFFFu) << "no check yet";
    const std::vector<std::pair<int, std::uint32_t>> shades{
        {9, 0xFFFEF9}, {10, 0xFEF5D3}, {11, 0xFCE99E}, {12, 0xFADC67}, {13, 0xF9CA0D}};
    for (const auto& [h, colour] : shades) {
        // Sets the hits directly, since the look depends on the stored number alone. From 9 to 13
        // the shade deepens, and only 13 is bold.
        lines[0].hits = h;
        EXPECT_EQ(winCheckCellLook(lines[0], 14, result).background, colour) << h;
        EXPECT_EQ(winCheckCellLook(lines[0], 14, result).bold, h == 13) << h;
    }

    // A hand-over grid: header row, cells, hits.
    const WinCheckLines handed =
        linesOfGrid({{"Reihe"}, {"", "1", "0", "2", "1", "1", "1", "1", "1", "1", "1", "1", "1", "1", "11"}});
    // The first grid row is a heading and yields no line. In the others column 0 is the number, 1
    // to 13 are the games and 14 the hits.
    ASSERT_EQ(handed.size(), 1u);
    EXPECT_EQ(handed[0].row(), row("1021111111111"));
    EXPECT_EQ(handed[0].hits, 11);
    EXPECT_EQ(handed[0].number, 1u) << "no number in column 0: the line's place";
    // The numbers of a sorted list come along, so sorting back restores the sender's order.
    WinCheckLines numbered =
        linesOfGrid({{"Reihe"},
                     {"  7 ", "1", "1", "1", "1", "1", "1", "1", "1", "1", "1", "1", "1", "1"},
                     {"---", "2", "2", "2", "2", "2", "2", "2", "2", "2", "2", "2", "2", "2"},
                     {"3", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0"}});
    std::vector<std::uint32_t> numbers;
    for (const WinCheckLine& l : numbered) numbers.push_back(l.number);
    // Blanks around the 7 are ignored, and the dashes are no number, so the second line takes its
    // place, 2. Sorted by number the order is 2, 3, 7, which moves the first line to the end.
    EXPECT_EQ(numbers, (std::vector<std::uint32_t>{7, 2, 3}));
    sortLinesByNumber(numbered);
    EXPECT_EQ(lineCellText(numbered[0], 1), "2");
    EXPECT_EQ(lineCellText(numbered[2], 1), "1");
}
