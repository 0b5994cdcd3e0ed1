/*
 * Tests free functions that turn user text into numbers and numbers back into German display text,
 * then helpers that work on a betting row of 13 outcomes. Most tests loop over a small table of
 * inputs and expected results and append the input to the failure message. The readers throw
 * nothing here: bad text shows up as a fallback value or an empty optional, and those fallbacks
 * differ from reader to reader. The row tests start from textToErg and compare the set, text and
 * byte forms of the same row.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/model/numbers.h"
#include "engine/model/row_helpers.h"

using namespace velmora;

// Both readers trim blanks and tabs and take the comma as decimal sign, but they differ on failure
// and on points. "1.234" without a comma is 1234 for the first and -1 for the second, while
// "1.234,5" is 1234.5 for both. A sign, a missing leading digit or trailing text makes the number
// unreadable, so a 0 from the first reader can also mean bad input.
TEST(Numbers, DecimalReaders) {
    struct Case {
        const char* text;
        double dotsRemoved;
        double orMinusOne;
    };
    for (const Case c :
         {Case{"1.234,5", 1234.5, 1234.5}, Case{"x", 0, -1}, Case{"", 0, -1}, Case{" 12,25\t", 12.25, 12.25},
          Case{"7", 7, 7}, Case{"1.234", 1234, -1}, Case{"-3,5", 0, -1}, Case{",5", 0, -1},
          Case{"12,5 EUR", 0, -1}, Case{"1.234.567,89", 1234567.89, 1234567.89}}) {
        EXPECT_DOUBLE_EQ(readDecimalDotsRemoved(c.text), c.dotsRemoved) << c.text;
        EXPECT_DOUBLE_EQ(readDecimalOrMinusOne(c.text), c.orMinusOne) << c.text;
    }
}

TEST(Numbers, IntegerReaders) {
    struct Goals {
        const char* text;
        std::optional<int> goals;
    };
    // -1 marks a match without a played score, and an empty or dashed cell counts as 0. The
    // letters are case-sensitive and blanks are not trimmed, so "e" and " 3" give no value.
    for (const Goals c :
         {Goals{"A", -1}, Goals{"E", -1}, Goals{"", 0}, Goals{"-", 0}, Goals{"---", 0}, Goals{"3", 3},
          Goals{" 3", std::nullopt}, Goals{"e", std::nullopt}, Goals{"x", std::nullopt}})
        EXPECT_EQ(readGoals(c.text), c.goals) << c.text;

    // Unlike readGoals, this reader trims blanks: " 2 " is 2.
    for (const Goals c : {Goals{" 2 ", 2}, Goals{"", 0}, Goals{"-", 0}, Goals{"---", 0}, Goals{"1", 1},
                          Goals{"x", std::nullopt}})
        EXPECT_EQ(readOutcomeDigit(c.text), c.goals) << c.text;

    EXPECT_EQ(goalsText(-1), "E");
    EXPECT_EQ(goalsText(-7), "E");
    EXPECT_EQ(goalsText(0), "0");
    EXPECT_EQ(goalsText(12), "12");

    // Reading stops at the first character that is no digit. The flag changes the fallback from 0
    // to -1, which also covers a number too large for int.
    EXPECT_EQ(readNumberOrDefault(" 42abc"), 42);
    EXPECT_EQ(readNumberOrDefault("abc"), 0);
    EXPECT_EQ(readNumberOrDefault("abc", true), -1);
    EXPECT_EQ(readNumberOrDefault("", true), -1);
    EXPECT_EQ(readNumberOrDefault("99999999999999", true), -1);
}

TEST(Numbers, GradesAndCounts) {
    EXPECT_EQ(readGradeLetter("A"), 1);
    EXPECT_EQ(readGradeLetter("Dx"), 4);
    EXPECT_EQ(readGradeLetter("a"), 0);
    EXPECT_EQ(readGradeLetter(""), 0);
    EXPECT_EQ(gradeLetter(3), "C");
    EXPECT_EQ(gradeLetter(0), "");
    EXPECT_EQ(countText(0), "-");
    EXPECT_EQ(countText(5), "5");
    EXPECT_EQ(countTextOrEmpty(0), "");
    EXPECT_EQ(countTextOrEmpty(5), "5");
}

TEST(Numbers, RoundHalfToEven) {
    struct Case {
        double x;
        int n;
        double expected;
    };
    // The ties are exactly representable in binary, so they test the rule and not a representation
    // error. A negative n rounds left of the decimal point: 1235 is 123.5 tens, the even neighbour
    // is 124, hence 1240.
    for (const Case c : {Case{2.5, 0, 2}, Case{3.5, 0, 4}, Case{-2.5, 0, -2}, Case{-3.5, 0, -4},
                         Case{0.125, 2, 0.12}, Case{0.375, 2, 0.38}, Case{2.4, 0, 2}, Case{2.6, 0, 3},
                         Case{1234.5, -1, 1230}, Case{1235, -1, 1240}})
        EXPECT_DOUBLE_EQ(roundHalfEven(c.x, c.n), c.expected) << c.x << " " << c.n;
}

TEST(Numbers, GermanFormatting) {
    struct Case {
        double x;
        int decimals;
        const char* text;
    };
    // Grouping must follow rounding, since 999.999 gains a digit and becomes 1.000,00. A negative
    // value that rounds to zero loses its sign.
    for (const Case c :
         {Case{1234.5, 2, "1.234,50"}, Case{0, 2, "0,00"}, Case{1234567.891, 2, "1.234.567,89"},
          Case{-1234.5, 1, "-1.234,5"}, Case{999.999, 2, "1.000,00"}, Case{2469135, 0, "2.469.135"},
          Case{0.125, 2, "0,12"}, Case{-0.001, 2, "0,00"}, Case{123.45678, 4, "123,4568"}})
        EXPECT_EQ(formatNumber(c.x, c.decimals), c.text) << c.x;
}

TEST(Numbers, Replace) {
    // The scan runs left to right without overlap, so the first two letters of "aaa" are used up
    // and one "a" remains. Inserted text is not searched again, otherwise "ab" to "abab" would
    // never end.
    EXPECT_EQ(replaceText("aaa", "aa", "b", true), "ba");
    EXPECT_EQ(replaceText("x.y.z", ".", "", true), "xyz");
    EXPECT_EQ(replaceText("x.y.z", ".", ",", false), "x,y.z");
    EXPECT_EQ(replaceText("abc", "", "x", true), "abc");
    EXPECT_EQ(replaceText("abab", "ab", "abab", true), "abababab");
}

TEST(RowHelpers, ElementTextsSignChangesAndBits) {
    const TErg row = *textToErg("1021000111222");
    // Element = 3 · (game − 1) + position, with the positions in the order 1, 0, 2. For game 13
    // and `2` that is 36 + 3 = 39.
    EXPECT_EQ(elementOfChar(13, '2'), 39);
    EXPECT_EQ(elementOfChar(1, '0'), 2);
    EXPECT_EQ(elementOfChar(1, 'x'), 0);
    EXPECT_EQ(elementSetText(row), "1 5 9 10 14 17 20 22 25 28 33 36 39 ");
    EXPECT_EQ(rowSetChars(row), "1021000111222");
    EXPECT_EQ(rowSetChars(row, ","), "1,0,2,1,0,0,0,1,1,1,2,2,2");
    for (const char* text : {"1021000111222", "1111111111111", "1010101010101", "2222222222221"}) {
        EXPECT_EQ(signChanges(*textToErg(text)), signChanges(std::string_view(text))) << text;
    }
    EXPECT_EQ(signChanges(*textToErg("1021000111222")), 6);
    EXPECT_EQ(signChanges(*textToErg("1010101010101")), 12);
    EXPECT_EQ(signChanges(*textToErg("1111111111111")), 0);
    const auto bytes = ergToBytes(row);
    EXPECT_EQ(bitCount(bytes), 13);
    const auto other = ergToBytes(*textToErg("1021000111111"));
    std::array<std::uint8_t, 5> common{};
    // Intersecting two rows leaves one bit per game they agree on. These two differ in the last
    // three games, so 13 − 3 = 10 remain.
    for (int i = 0; i < 5; ++i) common[i] = bytes[i] & other[i];
    EXPECT_EQ(bitCount(common), 10);
}
