/*
 * Checks the text form of a pool of rows in both directions. Packed rows are written as lines with
 * a chosen separator, and edited text is read back either as tip rows or as rows for the quote
 * check. Both readers drop lines that hold no row instead of failing, so the expected lists are
 * shorter than the input. Saving is checked on the raw bytes, because encoding and line breaks
 * change only there.
 */
#include <gtest/gtest.h>

#include "engine/construction/pool.h"
#include "engine/format/pool_text.h"
#include "tests/engine/model/fixture.h"

using namespace velmora;
using velmora::test::TempDir;

namespace {
// The result of textToErg is dereferenced unchecked, so each literal has to be a valid row of 13
// outcomes.
TPufM rowsOf(std::initializer_list<const char*> texts) {
    TPufM rows;
    for (const char* t : texts) rows.push_back(*textToErg(t));
    return rows;
}
std::vector<std::string> texts(const std::vector<TErg>& rows) {
    std::vector<std::string> out;
    // A row that has no text appears as "?" and fails the comparison instead of vanishing from it.
    for (const TErg r : rows) out.push_back(ergToText(r).value_or("?"));
    return out;
}
}  // namespace

TEST(PoolText, OneLinePerRowWithTheChosenSeparator) {
    const TPufM rows = rowsOf({"1111111111111", "1021021021020"});
    EXPECT_EQ(poolText(rows, TextSeparator::Ohne), "1111111111111\n1021021021020");
    EXPECT_EQ(poolText(rows, TextSeparator::Komma), "1,1,1,1,1,1,1,1,1,1,1,1,1\n1,0,2,1,0,2,1,0,2,1,0,2,0");
    EXPECT_EQ(poolText(rows, TextSeparator::Semikolon),
              "1;1;1;1;1;1;1;1;1;1;1;1;1\n1;0;2;1;0;2;1;0;2;1;0;2;0");
    EXPECT_EQ(poolText(rows, TextSeparator::Leerzeichen),
              "1 1 1 1 1 1 1 1 1 1 1 1 1\n1 0 2 1 0 2 1 0 2 1 0 2 0");
    EXPECT_EQ(poolText({}, TextSeparator::Komma), "");
}

TEST(PoolText, FullPoolText) {
    const std::string text = poolText(buildAllRows(), TextSeparator::Ohne);
    // Three outcomes in 13 games give 3^13 = 1594323 rows; each takes 13 characters and a line
    // feed, except that the last row has no line feed.
    EXPECT_EQ(text.size(), 1594323u * 14 - 1);
    EXPECT_EQ(text.substr(0, 28), "1111111111111\n1111111111110\n");
    EXPECT_EQ(text.substr(text.size() - 13), "2222222222222");
    EXPECT_EQ(countRowLines(text), 1594323u);
}

TEST(PoolText, LinesAndTheirCount) {
    // CR LF counts as one break, a lone LF or CR as one each, and the final break opens no further
    // line. The empty line between two breaks is kept, as the next check shows.
    EXPECT_EQ(textLines("a\r\nb\nc\rd\n"), (std::vector<std::string_view>{"a", "b", "c", "d"}));
    EXPECT_EQ(textLines("a\n\nb"), (std::vector<std::string_view>{"a", "", "b"}));
    EXPECT_TRUE(textLines("").empty());
    EXPECT_EQ(countRowLines("1111111111111\n  \n1111111111110\n"), 2u);
}

TEST(PoolText, TipRowsFromThirteenCharacterLines) {
    // X stands for the draw; a line edited down to 12 characters is skipped; blanks are trimmed.
    const std::string memo =
        "1111111111111\r\n11111111111X1\n  1111111111112  \n111111111111\n\n1111111111x11\n11111111111a1";
    // Four of the seven lines survive: besides the short and the empty line, the last one falls
    // out because `a` is no outcome.
    EXPECT_EQ(texts(tipRowsFromPoolText(memo)),
              (std::vector<std::string>{"1111111111111", "1111111111101", "1111111111112", "1111111111011"}));
}

TEST(PoolText, TipRowsFromSeparatedLines) {
    struct Case {
        const char* name;
        const char* memo;
        std::vector<std::string> rows;
    };
    const Case cases[] = {
        {"comma",
         "1,1,1,1,1,1,1,1,1,1,1,1,1\n1,0,2,1,0,2,1,0,2,1,0,2,X\n2,2,2,2,2,2,2,2,2,2,2,2,2",
         {"1111111111111", "1021021021020", "2222222222222"}},
        {"semicolon",
         "1;1;1;1;1;1;1;1;1;1;1;1;1\n1;0;2;1;0;2;1;0;2;1;0;2;0\n2;2;2;2;2;2;2;2;2;2;2;2;2",
         {"1111111111111", "1021021021020", "2222222222222"}},
        {"blank",
         "1 1 1 1 1 1 1 1 1 1 1 1 1\n1 0 2 1 0 2 1 0 2 1 0 2 0\n2 2 2 2 2 2 2 2 2 2 2 2 2",
         {"1111111111111", "1021021021020", "2222222222222"}},
        {"tab",
         "1\t1\t1\t1\t1\t1\t1\t1\t1\t1\t1\t1\t1\n1\t0\t2\t1\t0\t2\t1\t0\t2\t1\t0\t2\t0\n"
         "2\t2\t2\t2\t2\t2\t2\t2\t2\t2\t2\t2\t2",
         {"1111111111111", "1021021021020", "2222222222222"}},
        {"a line with 12 outcomes is skipped",
         "1,1,1,1,1,1,1,1,1,1,1,1,1\n1,1,1,1,1,1,1,1,1,1,1,1\n2,2,2,2,2,2,2,2,2,2,2,2,2",
         {"1111111111111", "2222222222222"}},
        {"fewer than three lines: the last one tells the separator",
         "1;1;1;1;1;1;1;1;1;1;1;1;1\n0;0;0;0;0;0;0;0;0;0;0;0;0",
         {"1111111111111", "0000000000000"}},
        {"one separated line", "1 0 2 1 0 2 1 0 2 1 0 2 1", {"1021021021021"}},
    };
    for (const Case& c : cases) EXPECT_EQ(texts(tipRowsFromPoolText(c.memo)), c.rows) << c.name;
    EXPECT_TRUE(tipRowsFromPoolText("").empty());
    EXPECT_TRUE(tipRowsFromPoolText(" \n \n").empty());
}

TEST(PoolText, SavedTextIsWindows1252WithCrLf) {
    TempDir dir;
    const auto path = dir / "pool.txt";
    ASSERT_TRUE(writePoolTextFile(path, "1,1,1,1,1,1,1,1,1,1,1,1,1\nTipp für Köln\n"));
    const auto bytes = velmora::test::readBytes(path);
    // Each umlaut shrinks from two UTF-8 bytes to one, and each "\n" grows to "\r\n".
    const std::string expected = "1,1,1,1,1,1,1,1,1,1,1,1,1\r\nTipp f\xFCr K\xF6ln\r\n";
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), expected);
}

TEST(PoolText, RowsForTheQuoteCheck) {
    // Every line may bring its own separator or none. Of the seven lines the empty one, the words
    // and the three-value one yield nothing, which leaves four rows in their input order.
    const auto rows = quoteCheckRows(
        "1,1,1,1,1,1,1,1,1,1,1,1,1\n1;0;2;1;0;2;1;0;2;1;0;2;0\n\n2 2 2 2 2 2 2 2 2 2 2 2 2\n"
        "0000000000000\nkeine Reihe\n1,1,1");
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(analyseToText(rows[0]), "1111111111111");
    EXPECT_EQ(analyseToText(rows[1]), "1021021021020");
    EXPECT_EQ(analyseToText(rows[2]), "2222222222222");
    EXPECT_EQ(analyseToText(rows[3]), "0000000000000");
    EXPECT_TRUE(quoteCheckRows("").empty());
}
