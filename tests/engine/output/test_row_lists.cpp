/*
 * Exercises tip rows as text and as records: reading pasted lines, finding repeats, merging two
 * lists and counting outcomes per game for the tip picture. `texts` turns rows back into strings
 * for comparison, and `records` builds the input from which the merge and picture tests start.
 * Skipped and removed lines are numbered from 1, while the row positions returned by the duplicate
 * and merge functions start at 0.
 */
#include <gtest/gtest.h>

#include "engine/output/row_lists.h"
#include "engine/output/tip_picture.h"
#include "tests/engine/model/fixture.h"

using namespace velmora;

namespace {
std::vector<std::string> texts(const TPufM& rows) {
    std::vector<std::string> out;
    // A row without a text form becomes "?" instead of being dropped, so positions stay aligned
    // and the comparison fails visibly.
    for (const TErg r : rows) out.push_back(ergToText(r).value_or("?"));
    return out;
}
std::vector<TScheinOffen> records(const std::vector<std::string>& rows) {
    const auto bytes = test::tipRecords(rows);
    std::vector<TScheinOffen> out(rows.size());
    // Records lie 40 bytes apart and their elements start at byte 1, so the second record's first
    // element is byte 41 while its target index is 0.
    for (std::size_t r = 0; r < rows.size(); ++r)
        for (int e = 1; e <= kElements; ++e) out[r].ja[e - 1] = bytes[40 * r + e];
    return out;
}
}  // namespace

TEST(PasteReadOut, FixedFormSeparatedFormAndSkippedLines) {
    struct Case {
        const char* text;
        std::vector<std::string> rows;
        std::vector<std::size_t> skipped;
    };
    const std::vector<Case> cases{
        // fixed form: 12 and 14 characters are skipped, X is the draw
        {"1021021021020\r\n102102102102\r\n10210210210201\r\n1X2111111111x\r\n",
         {"1021021021020", "1021111111110"},
         {2, 3}},
        // separated: the third line tells ";", values after the 13th are ignored
        {"1;0;2;1;0;2;1;0;2;1;0;2;0\n1;1;1;1;1;1;1;1;1;1;1;1;1;9\n2;2;2;2;2;2;2;2;2;2;2;2;2\n",
         {"1021021021020", "1111111111111", "2222222222222"},
         {}},
        // only the third line decides: the first line's blanks do not split
        {"1 0 2 1 0 2 1 0 2 1 0 2 0\n1;1;1;1;1;1;1;1;1;1;1;1;1\n2;2;2;2;2;2;2;2;2;2;2;2;2",
         {"1111111111111", "2222222222222"},
         {1}},
        // a leading empty line does not force the fixed form
        {"\n\n1,0,2,1,0,2,1,0,2,1,0,2,0\n 2 , 2,2,2,2,2,2,2,2,2,2,2,2 \n1,0,2",
         {"1021021021020", "2222222222222"},
         {5}},
        // Windows-1252 and a byte-order mark
        {"\xEF\xBB\xBF"
         "1111111111111\n\xC3\xA4\n",
         {"1111111111111"},
         {2}},
        {"1111111111111\n\xE4\n", {"1111111111111"}, {2}},
    };
    for (const Case& c : cases) {
        const RowTextRead read = readPastedRows(c.text);
        EXPECT_EQ(texts(read.rows), c.rows) << c.text;
        EXPECT_EQ(read.skippedLines, c.skipped) << c.text;
    }
    EXPECT_EQ(skippedLinesMessage({}), "");
    EXPECT_NE(skippedLinesMessage({4, 9}).find("Zeile 4"), std::string::npos);
}

TEST(PasteDuplicates, RowsAndLines) {
    const RowTextRead read =
        readPastedRows("1X21111111111\n1021111111111\n1 0 2 1 1 1 1 1 1 1 1 1 1\n2222222222222");
    // the first line is 13 characters long: fixed form, the line with blanks is skipped
    EXPECT_EQ(texts(read.rows),
              (std::vector<std::string>{"1021111111111", "1021111111111", "2222222222222"}));
    // The first line's `X` was read as 0, so rows 0 and 1 are equal, and only the later one is
    // reported.
    EXPECT_EQ(duplicateRows(read.rows), (std::vector<std::size_t>{1}));
    const TPufM rows{*textToErg("1021111111111"), *textToErg("2222222222222"), *textToErg("1021111111111"),
                     *textToErg("1021111111111")};
    const auto d = duplicateRows(rows);
    EXPECT_EQ(d, (std::vector<std::size_t>{2, 3}));  // three equal rows: two duplicates
    EXPECT_EQ(texts(withoutRows(rows, d)), (std::vector<std::string>{"1021111111111", "2222222222222"}));
    EXPECT_EQ(duplicateRowsMessage(0, false), "Keine doppelten Tippreihen vorhanden");
    EXPECT_EQ(duplicateRowsMessage(1, true), "Eine Tippreihe wurde gelöscht.");
    EXPECT_EQ(duplicateRowsMessage(1, false), "Die markierte Tippreihe ist doppelt und kann gelöscht werden");
    EXPECT_EQ(duplicateRowsMessage(2, true), "2 doppelte Tippreihen wurden gelöscht.");
    EXPECT_EQ(duplicateRowsMessage(3, false), "Die 3 markierten Tippreihen können gelöscht werden.");

    const LineDuplicates lines = duplicateLines("a\n\n a \nb\n\na\n");
    EXPECT_EQ(lines.kept, "a\n\nb\n");
    EXPECT_EQ(lines.removed, " a \na");
    EXPECT_EQ(lines.removedLines, (std::vector<std::size_t>{3, 6}));
    EXPECT_EQ(lineDuplicatesMessage(0), "Keine doppelten Tippreihen gefunden");
    EXPECT_EQ(lineDuplicatesMessage(1), "Eine doppelte Tippreihe gefunden und ausgesondert");
    EXPECT_EQ(lineDuplicatesMessage(4), "4 doppelte Tippreihen gefunden und ausgesondert");
}

TEST(Merge, ByRowWhateverTheNotation) {
    const std::string leftText =
        mergeListTextOfTipRecords(records({"1021021021020", "1111111111111", "1111111111111"}));
    EXPECT_EQ(leftText, "1 0 2 1 0 2 1 0 2 1 0 2 0\n1 1 1 1 1 1 1 1 1 1 1 1 1\n1 1 1 1 1 1 1 1 1 1 1 1 1");
    const std::string rightText =
        mergeListTextOfFile("1;X;2;1;0;2;1;0;2;1;0;2;x\r\n2222222222222\n\n2222222222222\n1111111111111");
    // Only the separators change, into blanks; `X`, the CRLF, the empty line and the unseparated
    // rows stay as they were.
    EXPECT_EQ(rightText, "1 X 2 1 0 2 1 0 2 1 0 2 x\r\n2222222222222\n\n2222222222222\n1111111111111");
    const MergeList left = readMergeList(leftText), right = readMergeList(rightText);
    ASSERT_EQ(left.error, "");
    ASSERT_EQ(right.error, "");
    // The empty line has no position, so the right list holds rows 0 to 3. Rows 0 and 3 occur on
    // the left and are the duplicates; the equal rows 1 and 2 are both added, since repeats inside
    // one list are kept.
    const RowMerge m = mergeRows(left.rows, right.rows);
    EXPECT_EQ(m.duplicates, 2u);
    EXPECT_EQ(m.added, (std::vector<std::size_t>{1, 2}));
    EXPECT_EQ(
        mergedText(left, right, m),
        "1 0 2 1 0 2 1 0 2 1 0 2 0\n1 1 1 1 1 1 1 1 1 1 1 1 1\n1 1 1 1 1 1 1 1 1 1 1 1 1\n2222222222222\n"
        "2222222222222");
    EXPECT_EQ(sharedRows(left.rows, right.rows), (std::vector<std::size_t>{0, 3}));
    EXPECT_EQ(linesText(right, sharedRows(left.rows, right.rows)),
              "1 X 2 1 0 2 1 0 2 1 0 2 x\n1111111111111");
    // One line of 12 characters refuses the whole list: the valid first row is not returned
    // either.
    const MergeList bad = readMergeList("1111111111111\n111111111111\n");
    EXPECT_TRUE(bad.rows.empty());
    EXPECT_NE(bad.error.find("Zeile 2"), std::string::npos) << bad.error;
}

TEST(TipPicture, CountsKindsColoursAndTexts) {
    std::vector<std::string> rows;
    for (int r = 0; r < 6; ++r) {
        std::string row = "1021021021021";
        row[3] = '1';                // game 4 always 1
        row[4] = r % 2 ? '1' : '2';  // game 5 1 and 2
        row[12] = "102"[r % 3];      // game 13 three-way
        rows.push_back(row);
    }
    rows.push_back("1021-21021021");  // game 5 without tick counts nothing
    const TipPicture p = tipPicture(records(rows));
    EXPECT_EQ(p.rows, 7);
    // The three counts stand in the order 1, 0, 2. Game 5 gets `1` from the odd r and `2` from the
    // even r, three each, so its counts add up to 6 although there are 7 rows.
    EXPECT_EQ(p.counts[3], (std::array<int, 3>{7, 0, 0}));
    EXPECT_EQ(p.counts[4], (std::array<int, 3>{3, 0, 3}));
    EXPECT_EQ(p.kinds[3], GameKind::Banker);
    EXPECT_EQ(p.kinds[4], GameKind::TwoWay);
    EXPECT_EQ(p.kinds[12], GameKind::ThreeWay);
    EXPECT_EQ(p.bankers, 11);
    EXPECT_EQ(p.twoWay, 1);
    EXPECT_EQ(p.threeWay, 1);
    EXPECT_EQ(countCellColour(GameKind::Banker, 7), colourOf(0x93, 0xFF, 0x93));
    EXPECT_EQ(countCellColour(GameKind::Banker, 0), colourOf(0xFF, 0x9B, 0x9B));
    EXPECT_EQ(countCellColour(GameKind::TwoWay, 3), colourOf(0xBC, 0xE2, 0xFA));
    EXPECT_EQ(countCellColour(GameKind::TwoWay, 0), colourOf(0xFF, 0x9B, 0x9B));
    EXPECT_EQ(countCellColour(GameKind::ThreeWay, 2), colourOf(0xFD, 0xF3, 0xCC));
    EXPECT_EQ(countCellColour(GameKind::None, 0), colourOf(0xFF, 0x9B, 0x9B));

    const TipPicture empty = tipPicture({});
    // Zero rows and zero two-ways leave the number blank, whereas zero bankers are written out.
    EXPECT_EQ(tipRowsText(empty.rows), "Tippreihen: ");
    EXPECT_EQ(bankersText(empty.bankers), "Bänke: 0");
    EXPECT_EQ(twoWayText(0), "ZW: ");
    EXPECT_EQ(threeWayText(13), "DW: 13");
    EXPECT_EQ(countCellText(0), "");
    EXPECT_EQ(empty.kinds[0], GameKind::None);
}

TEST(TipPicture, MatchdaySpanAndMixTable) {
    EXPECT_EQ(matchdaySpanText(encodeDate(2015, 3, 14)), "Spieltag: 14./15.3.2015");
    // The span covers the given day and the next. The first day shows its month only when the
    // second falls in another one, and the year is the second day's, as 31 December 2016 shows.
    EXPECT_EQ(matchdaySpanText(encodeDate(2015, 3, 31)), "Spieltag: 31.3./1.4.2015");
    EXPECT_EQ(matchdaySpanText(encodeDate(2016, 4, 30)), "Spieltag: 30.4./1.5.2016");
    EXPECT_EQ(matchdaySpanText(encodeDate(2016, 12, 31)), "Spieltag: 31.12./1.1.2017");
    EXPECT_EQ(kickOffCellText(encodeDate(2015, 3, 14) + encodeTime(15, 30)), "Sa 15:30");
    // The entries checked fit an order by first count, then second, with each triple adding up to
    // 13. 14 + 13 + … + 7 = 84 triples start with 0 to 7, so the fourth one starting with 8 has
    // index 87.
    const auto& mix = mixTable();
    EXPECT_EQ(mix[0], (GameMix{0, 0, 13}));
    EXPECT_EQ(mix[87], (GameMix{8, 3, 2}));    // position 88
    EXPECT_EQ(mix[101], (GameMix{11, 2, 0}));  // position 102
    EXPECT_EQ(mix[104], (GameMix{13, 0, 0}));
}
