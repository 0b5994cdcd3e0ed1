/*
 * Checks the search for rows that hold a wanted set of outcomes. The set comes either from a
 * 13-character pattern or from 13 text fields, and a row is a hit when it contains the whole set.
 * An empty entry gives no set at all, which callers must tell apart from a malformed pattern.
 */
#include <gtest/gtest.h>

#include "engine/live/row_search.h"

using namespace velmora;

TEST(RowSearch, RowsHoldingEveryOutcomeSearchedFor) {
    const std::vector<TErg> rows{*textToErg("1000000000002"), *textToErg("1000000000000"),
                                 *textToErg("2000000000002"), *textToErg("1111111111112")};
    const SearchPattern p = parseSearchPattern("1-----------2");
    ASSERT_TRUE(p.valid);
    ASSERT_TRUE(p.set);
    // Row 1 fails at the last game and row 2 at the first.
    EXPECT_EQ(searchRows(rows, *p.set), (std::vector<std::size_t>{0, 3}));
    EXPECT_EQ(searchResultText(2), "2 Reihen");
    EXPECT_EQ(searchResultText(1), "1 Reihe");
    EXPECT_EQ(searchResultText(0), "Keine Reihe");

    const SearchPattern none = parseSearchPattern("-------------");
    EXPECT_TRUE(none.valid);
    EXPECT_FALSE(none.set) << "no entry: the message, not a search for everything";
    // In turn: 12 characters, 14 characters, a foreign letter, and a blank where a dash belongs.
    for (const char* bad : {"1-----------", "1-----------23", "x------------", "1 ----------2"})
        EXPECT_FALSE(parseSearchPattern(bad).valid) << bad;
    EXPECT_TRUE(searchRows(rows, *parseSearchPattern("------------1").set).empty());
}

TEST(RowSearch, RowSetsFromGridCells) {
    std::array<std::string, kGames> cells;
    cells.fill("0");
    cells[0] = "1";
    cells[12] = "";  // a game without tick in the tip file
    const TErg set = rowSetOfCells(cells);
    EXPECT_EQ(set.size(), 12);
    EXPECT_TRUE(set.contains(elementOf(1, 1)));
    EXPECT_FALSE(set.includes(*parseSearchPattern("------------0").set));
    std::array<std::string, kGames> fields{};
    EXPECT_FALSE(searchSetOfFields(fields));
    fields[4] = "2";
    // Within a game the elements stand in the order 1, 0, 2, so a "2" in the fifth field is
    // element 3 of game 5.
    EXPECT_EQ(*searchSetOfFields(fields), TErg{std::uint64_t{1} << elementOf(5, 3)});
}
