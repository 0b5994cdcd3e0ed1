/*
 * Covers the coding of a row and the conversions between its forms: text, array of digits, tick
 * record, element set, five bytes and canonical number. The set form is the hub, so most tests
 * convert to it and back and expect the starting value. The order 1, 0, 2 within a game underlies
 * element numbers, canonical numbers and the choice among several ticks, so changing it breaks
 * them together.
 */
#include <gtest/gtest.h>

#include "engine/model/row.h"

using namespace velmora;

TEST(Coding, ElementNumbersAndTables) {
    EXPECT_EQ(elementOf(13, 3), 39);
    EXPECT_EQ(elementOf(1, 2), 2);
    for (int e = 1; e <= kElements; ++e) {
        EXPECT_EQ(elementOf(gameOfElement(e), positionOfElement(e)), e);
        EXPECT_EQ(charOfElement(e), "102"[(e - 1) % 3]);
    }
    EXPECT_EQ(positionOfDigit(0), 2);
    EXPECT_EQ(positionOfDigit(1), 1);
    EXPECT_EQ(positionOfDigit(2), 3);
    EXPECT_EQ(prizeRankOfHits(13), 1);
    EXPECT_EQ(prizeRankOfHits(10), 4);
    // The rank is 14 − hits from 10 hits up; below that there is no prize and the rank is 0.
    EXPECT_EQ(prizeRankOfHits(9), 0);
}

TEST(Coding, ColoursAndTheirTextColours) {
    EXPECT_EQ(gradeColour(1), 0x003C9F0Bu);
    EXPECT_EQ(gradeColour(0), kWhite);
    EXPECT_EQ(gradeTextColour(1), kWhite);
    EXPECT_EQ(gradeTextColour(2), kBlack);
    EXPECT_EQ(gradeTextColour(4), kWhite);
    EXPECT_EQ(rankColour(1), 0x003F6B01u);
    EXPECT_EQ(rankColour(20), 0x00F2F9F9u);
    EXPECT_EQ(rankColour(39), 0x000038AEu);
    // Text turns white at both ends of the rank scale, up to 6 and from 34. Both sides of each
    // limit are checked.
    EXPECT_EQ(rankTextColour(6), kWhite);
    EXPECT_EQ(rankTextColour(7), kBlack);
    EXPECT_EQ(rankTextColour(33), kBlack);
    EXPECT_EQ(rankTextColour(34), kWhite);
}

TEST(Row, CanonicalNumbers) {
    struct Case {
        std::uint32_t number;
        const char* text;
    };
    // The number is the row read in base 3 with the last game as lowest digit, where `1` counts 0,
    // `0` counts 1 and `2` counts 2. So 3 is "10" in base 3 and puts a `0` in game 12. The highest
    // number is 3^13 − 1 = 1594322.
    for (const Case c : {Case{0, "1111111111111"}, Case{1, "1111111111110"}, Case{2, "1111111111112"},
                         Case{3, "1111111111101"}, Case{1594322, "2222222222222"}}) {
        EXPECT_EQ(ergToText(rowOfNumber(c.number)), c.text);
        EXPECT_EQ(numberOfRow(*textToErg(c.text)), c.number);
    }
}

TEST(Row, TextFormsRoundTripAndBadTextIsRefused) {
    const std::string text = "1021000111222";
    const auto row = textToAnalyse(text);
    ASSERT_TRUE(row);
    EXPECT_EQ((*row)[1], 0);
    EXPECT_EQ((*row)[2], 2);
    EXPECT_EQ(analyseToText(*row), text);
    const TErg set = analyseToErg(*row);
    EXPECT_EQ(set.size(), 13);
    EXPECT_TRUE(set.contains(1));   // game 1: `1`
    EXPECT_TRUE(set.contains(5));   // game 2: `0`
    EXPECT_TRUE(set.contains(39));  // game 13: `2`
    EXPECT_EQ(ergToText(set), text);
    EXPECT_EQ(scheinToRow(ergToSchein(set)), set);
    // Refused are the empty text, 12 and 14 characters, a digit 3, and the right length with a
    // letter.
    for (const char* bad : {"", "102100011122", "10210001112220", "1021000111223", "102100011122x"})
        EXPECT_FALSE(textToAnalyse(bad)) << bad;
}

TEST(Row, TipRecordWithSeveralTicksReadsFirstInOrder102) {
    TScheinOffen record = ergToSchein(*textToErg("2222222222222"));
    record.ja[elementOf(1, 2) - 1] = 1;  // game 1 now `0` and `2`
    record.ja[elementOf(2, 1) - 1] = 1;  // game 2 now `1` and `2`
    EXPECT_EQ(ergToText(*scheinToRow(record)), "0122222222222");
    // Without a tick there is no outcome to choose, so the result is empty.
    record.ja.fill(0);
    EXPECT_FALSE(scheinToRow(record));
}

TEST(Row, FiveByteSetLayout) {
    const TErg set = *textToErg("1111111111112");
    const auto bytes = ergToBytes(set);
    // element 1 is bit 1 of byte 0, element 4 bit 4, element 7 bit 7, element 39 bit 7 of byte 4
    EXPECT_EQ(bytes[0], 0b10010010);
    EXPECT_EQ(bytes[4] & 0x80, 0x80);
    EXPECT_EQ(ergFromBytes(bytes), set);
    // Elements start at 1. Bit 0 of the first byte belongs to none and must be dropped, or sets
    // with equal elements would compare unequal.
    EXPECT_EQ(ergFromBytes({0xFF, 0, 0, 0, 0}).contains(0), false);
}

TEST(Row, TableOfAllRowsIsCanonical) {
    const TPufM rows = buildAllRows();
    ASSERT_EQ(rows.size(), static_cast<std::size_t>(kAllRowCount));
    // A sample keeps the test short. The step 997 is no multiple of 3, so the last game varies
    // between samples; the final row is checked on its own.
    for (std::uint32_t i = 0; i < rows.size(); i += 997) EXPECT_EQ(rows[i], rowOfNumber(i)) << i;
    EXPECT_EQ(rows.back(), rowOfNumber(kAllRowCount - 1));
    EXPECT_EQ(hits(rows[0], rows.back()), 0);
    // Row 3 differs from row 0 in game 12 alone, leaving 12 hits.
    EXPECT_EQ(hits(rows[0], rows[3]), 12);
}
