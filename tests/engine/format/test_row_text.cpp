/*
 * Checks how texts of rows are written and read under the differing rules of their readers. A text
 * is decoded to UTF-8, split into lines and each line tried as a row of 13 outcomes; a line
 * without one is skipped, skipped and reported by number, or ends the reading with a message,
 * depending on the rule. The large table runs the same texts through six rules side by side, so a
 * change made for one reader shows its effect on the others. The last tests take the line splitter
 * and the decoder by themselves.
 */
#include <gtest/gtest.h>

#include "engine/construction/pool.h"
#include "engine/format/codepage.h"
#include "engine/format/row_files.h"
#include "engine/format/row_text.h"
#include "tests/engine/model/fixture.h"

using namespace velmora;
using velmora::test::TempDir;

namespace {
TPufM rowsOf(std::initializer_list<const char*> texts) {
    TPufM rows;
    // Dereferenced without a check, so the texts passed in have to be valid rows.
    for (const char* t : texts) rows.push_back(*textToErg(t));
    return rows;
}
std::vector<std::string> texts(const std::vector<TErg>& rows) {
    std::vector<std::string> out;
    // The "?" keeps a row that cannot be converted visible in the comparison.
    for (const TErg r : rows) out.push_back(ergToText(r).value_or("?"));
    return out;
}
TAnalyseArray row(const char* text) {
    // Same precondition as for the helper above: the text must be a valid row, because the
    // optional is not checked.
    return *textToAnalyse(text);
}
}  // namespace

TEST(PoolText, OneLinePerRowWithTheChosenSeparator) {
    const TPufM rows = rowsOf({"1111111111111", "1021021021020"});
    // The line feed stands between rows and not after the last one, so a pool without rows gives
    // an empty text.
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
    // 3^13 = 1594323 rows of 13 characters plus a line feed, less the one missing at the end:
    // 22320521 characters.
    EXPECT_EQ(text.size(), 1594323u * 14 - 1);
    // The last game changes fastest and outcomes run in the order 1, 0, 2, so the second row
    // differs from the first in its last place and the all-2 row comes last.
    EXPECT_EQ(text.substr(0, 28), "1111111111111\n1111111111110\n");
    EXPECT_EQ(text.substr(text.size() - 13), "2222222222222");
    EXPECT_EQ(countRowLines(text), 1594323u);
}

TEST(PoolText, LinesAndTheirCount) {
    EXPECT_EQ(textLines("a\r\nb\nc\rd\n"), (std::vector<std::string_view>{"a", "b", "c", "d"}));
    EXPECT_EQ(textLines("a\n\nb"), (std::vector<std::string_view>{"a", "", "b"}));
    EXPECT_TRUE(textLines("").empty());
    // The line of two blanks is not counted, and neither is the end after the final line feed.
    EXPECT_EQ(countRowLines("1111111111111\n  \n1111111111110\n"), 2u);
}

TEST(PoolText, TipRowsFromThirteenCharacterLines) {
    // X stands for the draw; a line edited down to 12 characters is skipped; blanks are trimmed.
    const std::string memo =
        "1111111111111\r\n11111111111X1\n  1111111111112  \n111111111111\n\n1111111111x11\n11111111111a1";
    EXPECT_EQ(texts(tipRowsFromPoolText(memo)),
              (std::vector<std::string>{"1111111111111", "1111111111101", "1111111111112", "1111111111011"}));
}

TEST(PoolText, TipRowsFromSeparatedLines) {
    struct Case {
        const char* name;
        const char* memo;
        std::vector<std::string> rows;
    };
    // The separator is found once per text, from the third line or, in a shorter text, from the
    // last. A line that does not give 13 outcomes with it is dropped while the lines around it
    // stay.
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
    // Blanks alone are trimmed away and produce neither a row nor a "?".
    EXPECT_TRUE(tipRowsFromPoolText(" \n \n").empty());
}

TEST(PoolText, SavedTextIsWindows1252WithCrLf) {
    TempDir dir;
    const auto path = dir / "pool.txt";
    ASSERT_TRUE(writePoolTextFile(path, "1,1,1,1,1,1,1,1,1,1,1,1,1\nTipp für Köln\n"));
    const auto bytes = velmora::test::readBytes(path);
    // Compared as raw bytes: the umlauts must be single Windows-1252 bytes and each line feed must
    // have become CR LF, including the last.
    const std::string expected = "1,1,1,1,1,1,1,1,1,1,1,1,1\r\nTipp f\xFCr K\xF6ln\r\n";
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), expected);
}

TEST(PoolText, RowsForTheQuoteCheck) {
    const auto rows = quoteCheckRows(
        "1,1,1,1,1,1,1,1,1,1,1,1,1\n1;0;2;1;0;2;1;0;2;1;0;2;0\n\n2 2 2 2 2 2 2 2 2 2 2 2 2\n"
        "0000000000000\nkeine Reihe\n1,1,1");
    // Asserted before the indexing below, which would otherwise run past the end of a shorter
    // result.
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(analyseToText(rows[0]), "1111111111111");
    EXPECT_EQ(analyseToText(rows[1]), "1021021021020");
    EXPECT_EQ(analyseToText(rows[2]), "2222222222222");
    EXPECT_EQ(analyseToText(rows[3]), "0000000000000");
    EXPECT_TRUE(quoteCheckRows("").empty());
}

TEST(PoolText, LinesWithAndWithoutSeparators) {
    // The first two lines are the same row in two notations. The third has 14 characters and the
    // fourth 12, so neither becomes a row.
    const PoolTextResult r = readPoolText(
        "1021000111222\r\n1;0;2;1;0;0;0;1;1;1;2;2;2\n10210001112220\n102100011122\n2222222222222");
    ASSERT_EQ(r.rows.size(), 3u);
    EXPECT_EQ(r.rows[0], r.rows[1]);
    EXPECT_EQ(ergToText(r.rows[2]), "2222222222222");
    // The draw letter is taken from the first line: it holds x, so x means 0 throughout, while the
    // X on the second line stays a letter and spoils that row.
    EXPECT_EQ(readPoolText("1x21xx0111222\n1X2X000111222\n").rows.size(), 1u)
        << "x becomes 0; X is kept on line 2";
    // A text of length zero is an error, whereas a text of blanks, or of letters only, is read
    // without one and just yields no rows.
    EXPECT_EQ(readPoolText("").error, kEmptyTextFileMessage);
    EXPECT_EQ(readPoolText("  \n").error, "") << "blanks are content: the file holds no rows";
    EXPECT_TRUE(readPoolText("  \n").rows.empty());
    EXPECT_TRUE(readPoolText("abc\n").rows.empty());
    // Here every row ends in CR LF, the last included: 13 outcomes and 12 separators make 25
    // characters, and the line break brings it to 27.
    EXPECT_EQ(writePoolText(r.rows, ";").substr(0, 27), "1;0;2;1;0;0;0;1;1;1;2;2;2\r\n");
    EXPECT_EQ(writePoolText({r.rows[2]}, ""), "2222222222222\r\n");
}

TEST(QuoteCheck, TextImport) {
    const std::vector<TAnalyseArray> expected{row("1021021021021"), row("0000000000000"),
                                              row("2221110002221")};
    // All forms must lead to the same three rows. Values after the thirteenth, such as the 9, 3
    // and 4 of the hit column, are ignored, and both x and X count as 0.
    const std::vector<std::pair<std::string, std::string>> cases{
        {"comma", "1,0,2,1,0,2,1,0,2,1,0,2,1\r\n0,0,0,0,0,0,0,0,0,0,0,0,0\r\n2,2,2,1,1,1,0,0,0,2,2,2,1\r\n"},
        {"semicolon", "1;0;2;1;0;2;1;0;2;1;0;2;1\n0;0;0;0;0;0;0;0;0;0;0;0;0\n2;2;2;1;1;1;0;0;0;2;2;2;1\n"},
        {"blank, X for draw, hit column",
         "1 0 2 1 0 2 1 0 2 1 0 2 1 9\nX X X X X X X X X X X X X 3\n2 2 2 1 1 1 x x x 2 2 2 1 4"},
        {"tab",
         "1\t0\t2\t1\t0\t2\t1\t0\t2\t1\t0\t2\t1\n0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\n2\t2\t2\t1\t1\t1\t0\t"
         "0\t0\t2\t2\t2\t1"},
        {"run together", "1021021021021\r\n0000000000000\r\n2221110002221\r\n"},
        {"run together, X", "1X21X21X21X21\nxxxxxxxxxxxxx\n2221110002221"},
    };
    for (const auto& [name, text] : cases) {
        const QuoteTextRows r = readQuoteCheckText(text);
        EXPECT_EQ(r.rows, expected) << name;
        // The line break at the end of some texts must not count as a skipped line.
        EXPECT_EQ(r.skippedLines, 0) << name;
    }
}

TEST(QuoteCheck, TextImportSkipsLinesWithoutRow) {
    const QuoteTextRows fixed =
        readQuoteCheckText("Tipp\n1021021021021\n0000000000000\n102102102102\n1021021021029\n");
    EXPECT_EQ(fixed.rows, (std::vector<TAnalyseArray>{row("1021021021021"), row("0000000000000")}));
    // Skipped are the word, the line of 12 characters and the one ending in 9, which has the right
    // length but no valid outcome.
    EXPECT_EQ(fixed.skippedLines, 3);
    const QuoteTextRows delimited =
        readQuoteCheckText("a;b\n1;0;2;1;0;2;1;0;2;1;0;2;1\n1;0;2;1;0;2;1;0;2;1;0;2;1\n1;0;2\n");
    // The same row occurs twice and is kept twice; duplicates are not merged.
    EXPECT_EQ(delimited.rows.size(), 2u);
    EXPECT_EQ(delimited.skippedLines, 2);
    EXPECT_EQ(readQuoteCheckText("1021021021021").rows.size(), 1u) << "a text of one line";
    // Two lines are too few for the third to tell the separator, yet both have to be read.
    EXPECT_EQ(readQuoteCheckText("1,0,2,1,0,2,1,0,2,1,0,2,1\n0,0,0,0,0,0,0,0,0,0,0,0,0").rows.size(), 2u);
    EXPECT_TRUE(readQuoteCheckText("").rows.empty());
}

TEST(RowText, ReadsEveryExportFormEncodingAndLineEnd) {
    struct Case {
        const char* text;
        std::vector<std::string> rows;
    };
    // Empty lines are passed over without an error. The byte-order mark is a literal of its own,
    // because a hex escape goes on as long as hex digits follow and would swallow the 1 of the
    // row.
    const std::vector<Case> cases{
        {"1021000111222\r\n2222222222222\r\n", {"1021000111222", "2222222222222"}},
        {"1021000111222\n\n2222222222222", {"1021000111222", "2222222222222"}},
        {"1021000111222\r2222222222222\r", {"1021000111222", "2222222222222"}},
        {"1,0,2,1,0,0,0,1,1,1,2,2,2\r\n", {"1021000111222"}},
        {"1;0;2;1;0;0;0;1;1;1;2;2;2;12\n", {"1021000111222"}},  // a further column is ignored
        {" 1 0 2 1 0 0 0 1 1 1 2 2 2 \n", {"1021000111222"}},
        {"1\t0\t2\t1\tX\tx\t0\t1\t1\t1\t2\t2\t2\n", {"1021000111222"}},
        {"\xEF\xBB\xBF"
         "1021000111222\n",
         {"1021000111222"}},
        {"", {}},
    };
    for (const Case& c : cases) {
        const RowTextResult r = readRowText(c.text);
        EXPECT_EQ(r.error, "") << c.text;
        std::vector<std::string> rows;
        for (const auto& row : r.rows) rows.push_back(analyseToText(row));
        EXPECT_EQ(rows, c.rows) << c.text;
    }
}

TEST(RowText, LineWithoutRowIsReportedByNumber) {
    for (const char* bad : {"1021000111222\n102100011122\n", "1021000111222\n1,0,2\n",
                            "1021000111222\r\nGr\xFC\xDF"
                            "e\r\n",
                            "1021000111222\n1,0,2,1,0,0,0,1,1,1,2,2,3\n"}) {
        const RowTextResult r = readRowText(bad);
        EXPECT_NE(r.error.find("Zeile 2"), std::string::npos) << r.error;
        // All or nothing: the valid first line is not handed out once a later line fails.
        EXPECT_TRUE(r.rows.empty());
    }
    // Windows-1252 text comes out as UTF-8 in the message.
    EXPECT_NE(readRowText("Gr\xFC\xDF"
                          "e")
                  .error.find("Grüße"),
              std::string::npos);
}

namespace {
// One reading as a line: the rows (A, B, Z for the three rows used below), "| " and the skipped
// line numbers, or "! " and the message.
std::string outcome(const RowTextRead& read) {
    // A message takes the place of everything else, so rows a failed reading might still carry are
    // not shown.
    if (!read.error.empty()) return "! " + read.error;
    std::string out;
    for (const TErg r : read.rows) {
        const std::string t = ergToText(r).value_or("?");
        if (!out.empty()) out += ' ';
        // A row other than the three known ones appears with its 13 characters, so a misread
        // outcome can be seen in the failure output.
        out += t == "1021000111222" ? "A" : t == "2222222222222" ? "B" : t == "0000000000000" ? "Z" : t;
    }
    if (!read.skippedLines.empty()) {
        out += out.empty() ? "|" : " |";
        for (const std::size_t line : read.skippedLines) out += ' ' + std::to_string(line);
    }
    return out;
}
}  // namespace

// Where the readers' rules differ, side by side. Columns: the basic filters' text file, the pool
// text saved as a tip, the pool text handed to the quote check, the quote check's text file (and
// the prize table XL's), a text file of rows for the analysis, the prize table's text file.
TEST(RowText, EachRuleOnTheSameTexts) {
    // The order here is the order of the columns in `expected`: index r of one belongs to index r
    // of the other, so a rule added or moved needs the same change in every case.
    const std::array<RowTextRule, 6> rules{row_rule::kFilterPoolFile, row_rule::kMemoTip,
                                           row_rule::kMemoQuoteCheck, row_rule::kQuoteCheckFile,
                                           row_rule::kRowFile,        row_rule::kPrizeTableFile};
    struct Case {
        const char* name;
        std::string text;
        std::array<std::string, 6> expected;
    };
    const std::string noRow = "! Zeile 2 enthält keine Tippreihe aus 13 Zeichen 1, 0, 2: ";
    const std::vector<Case> cases{
        {"run together, LF and CR LF",
         "1021000111222\r\n2222222222222\n",
         {"A B", "A B", "A B", "A B", "A B", "A B"}},
        {"CR alone ends a line except in the filter file",
         "1021000111222\r2222222222222\r",
         {"| 1", "A B", "A B", "A B", "A B", "A B"}},
        {"x in the first line: the filter file and the prize table read x, not X",
         "1x21xx0111222\n1X21XX0111222\n",
         {"A | 2", "A A", "| 1 2", "A A", "A A", "A | 2"}},
        {"X in the first line: the filter file and the prize table read X, not x",
         "1X21XX0111222\n1x21xx0111222\n",
         {"A | 2", "A A", "| 1 2", "A A", "A A", "A | 2"}},
        {"byte-order mark: files of the quote check and the analysis drop it",
         "\xEF\xBB\xBF"
         "1021000111222\n",
         {"| 1", "| 1", "| 1", "A", "A", "A"}},
        {"Windows-1252 line without a row: the analysis stops at it",
         "1021000111222\nGr\xFC\xDF"
         "e\n2222222222222\n",
         {"A B | 2", "A B | 2", "A B | 2", "A B | 2", noRow + "\"Grüße\"", "A B | 2"}},
        {"a line of 12 outcomes",
         "1021000111222\n102100011122\n",
         {"A | 2", "A | 2", "A | 2", "A | 2", noRow + "\"102100011122\"", "A | 2"}},
        {"25 characters: every second one in the filter file and the prize table",
         "1a0a2a1a0a0a0a1a1a1a2a2a2",
         {"A", "| 1", "| 1", "| 1",
          "! Zeile 1 enthält keine Tippreihe aus 13 Zeichen 1, 0, 2: \"1a0a2a1a0a0a0a1a1a1a2a2a2\"", "A"}},
        {"a hit column after the 13 outcomes",
         "1,0,2,1,0,0,0,1,1,1,2,2,2,9\r\n2,2,2,2,2,2,2,2,2,2,2,2,2,12\r\n",
         {"| 1 2", "| 1 2", "| 1 2", "A B", "A B", "| 1 2"}},
        {"a comma after the last outcome",
         "1,0,2,1,0,0,0,1,1,1,2,2,2,\n",
         {"| 1", "A", "A", "A", "A", "| 1"}},
        {"an empty value counts only in the quote check's file",
         "1,,0,2,1,0,0,0,1,1,1,2,2,2\n",
         {"| 1", "A", "A", "| 1", "A", "| 1"}},
        {"a control character beside an outcome: trimmed from values except for the analysis",
         "2,2,2,2,2,2,2,2,2,2,2,2,2\n1\v,0,2,1,0,0,0,1,1,1,2,2,2\n",
         {"B | 2", "B A", "B A", "B A", noRow + "\"1\v,0,2,1,0,0,0,1,1,1,2,2,2\"", "B | 2"}},
        {"a blank before a row: lines trimmed, but not in the filter file or the quote check's file",
         " 1021000111222\n",
         {"| 1", "A", "A", "| 1", "A", "A"}},
        {"a blank before blank-separated outcomes",
         " 1 0 2 1 0 0 0 1 1 1 2 2 2\n",
         {"| 1", "A", "A", "| 1", "A", "A"}},
        {"a short first line tells the tip: lines of 13 characters only",
         "Tipp\n1021000111222\n2,2,2,2,2,2,2,2,2,2,2,2,2\n",
         {"A B | 1", "A | 1 3", "A B | 1", "B | 1 2",
          "! Zeile 1 enthält keine Tippreihe aus 13 Zeichen 1, 0, 2: \"Tipp\"", "A B | 1"}},
        {"the third line's separator splits every line",
         "1;0;2;1;0;0;0;1;1;1;2;2;2\n1 0 2 1 0 0 0 1 1 1 2 2 2\n2;2;2;2;2;2;2;2;2;2;2;2;2\n",
         {"A A B", "A B | 2", "A A B", "A B | 2", "A A B", "A A B"}},
        {"empty lines count as the third line only in the quote check's file",
         "1 0 2 1 0 0 0 1 1 1 2 2 2\n\n\n2 2 2 2 2 2 2 2 2 2 2 2 2\n",
         {"A B", "A B", "A B", "| 1 4", "A B", "A B"}},
        {"blanks and line breaks only: not empty, but no rows", "  \n\t\r\n", {"", "", "", "", "", ""}},
        {"nothing",
         "",
         {"! " + std::string(kEmptyTextFileMessage), "", "", "", "",
          "! " + std::string(kEmptyTextFileMessage)}},
    };
    for (const Case& c : cases)
        for (std::size_t r = 0; r < rules.size(); ++r)
            EXPECT_EQ(outcome(readTextRows(c.text, rules[r])), c.expected[r]) << c.name << ", rule " << r;
}

// The prize table XL reads its text files as the quote check does, but refuses an empty one.
TEST(RowText, PrizeTableXlFileReadsLikeTheQuoteCheckFile) {
    // Compared with the other rule's outcome instead of fixed strings, so the two must stay in
    // step even if the shared behaviour changes. The texts cover both draw letters, a line without
    // a row, mixed separators, a leading blank and a text of blanks only.
    for (const std::string text :
         {"1021000111222\r\n2222222222222\n",
          "1x21xx0111222\nGr\xFC\xDF"
          "e\n",
          "1;0;2;1;0;0;0;1;1;1;2;2;2\n\n1 0 2 1 0 0 0 1 1 1 2 2 2\n", " 1021000111222\n", "  \n\t\r\n"})
        EXPECT_EQ(outcome(readTextRows(text, row_rule::kPrizeTableXlFile)),
                  outcome(readTextRows(text, row_rule::kQuoteCheckFile)))
            << text;
    // An empty text is the one input checked here on which the two rules part: a message for one,
    // an empty result for the other.
    EXPECT_EQ(outcome(readTextRows("", row_rule::kPrizeTableXlFile)),
              "! " + std::string(kEmptyTextFileMessage));
    EXPECT_EQ(outcome(readTextRows("", row_rule::kQuoteCheckFile)), "");
}

// What a window's memo shows of a read text: the letters the rule reads as the draw become "0".
TEST(RowText, TextAsReadShowsTheDrawLettersAsDraws) {
    struct Case {
        std::string text;
        std::string prizeTable;  // x only when the first line holds one, X likewise
        std::string xl;          // every x and X
    };
    const std::vector<Case> cases{
        {"1x2\r\nX0x\r\n", "102\r\nX00\r\n", "102\r\n000\r\n"},
        {"102\nx1X\n", "102\nx1X\n", "102\n010\n"},
        {"Xx\n", "00\n", "00\n"},
        {"Gr\xFC\xDF"
         "e x\n",
         "Gr\xC3\xBC\xC3\x9F"
         "e 0\n",
         "Gr\xC3\xBC\xC3\x9F"
         "e 0\n"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(textAsRead(c.text, row_rule::kPrizeTableFile), c.prizeTable) << c.text;
        EXPECT_EQ(textAsRead(c.text, row_rule::kPrizeTableXlFile), c.xl) << c.text;
    }
}

TEST(RowText, LinesAreNumberedAndSplitByTheRule) {
    TextLineReader any("a\r\n\nb\rc\n\rd");
    std::vector<std::pair<std::size_t, std::string_view>> lines;
    // The number is read after next has succeeded, as it belongs to the line just delivered.
    for (std::string_view line; any.next(line);) lines.emplace_back(any.lineNumber(), line);
    EXPECT_EQ(lines, (std::vector<std::pair<std::size_t, std::string_view>>{
                         {1, "a"}, {2, ""}, {3, "b"}, {4, "c"}, {5, ""}, {6, "d"}}));
    // With LF as the only break a CR stays inside the line: a text with CR LF leaves one at the
    // end of "a", and b and c remain one line.
    TextLineReader lfOnly("a\r\nb\rc\n", LineBreaks::LfOnly);
    std::vector<std::string_view> lf;
    for (std::string_view line; lfOnly.next(line);) lf.push_back(line);
    EXPECT_EQ(lf, (std::vector<std::string_view>{"a\r", "b\rc"}));
}

TEST(RowText, DecodingTakesUtf8AsItIsAndWindows1252Otherwise) {
    EXPECT_EQ(DecodedText("\xEF\xBB\xBF"
                          "K\xC3\xB6ln")
                  .text(),
              "Köln");
    // 0xF6 cannot begin a UTF-8 sequence, so the text as a whole is taken as Windows-1252.
    EXPECT_EQ(DecodedText("K\xF6ln").text(), "Köln");
    // The mark is removed even when nothing follows it.
    EXPECT_EQ(DecodedText("\xEF\xBB\xBF").text(), "");
    // An invalid byte after runs of ASCII, at every place of a word of eight.
    for (std::size_t at = 0; at < 24; ++at) {
        std::string text(24, '1');
        text[at] = '\xF6';
        EXPECT_FALSE(isValidUtf8(text)) << at;
        // The one byte becomes a two-byte ö, hence 23 + 2 = 25.
        EXPECT_EQ(DecodedText(text).text().size(), 25u) << at;
        text[at] = '2';
        // With ASCII back in that place the same text has to pass, which shows that the single
        // byte was the cause.
        EXPECT_TRUE(isValidUtf8(text)) << at;
    }
    EXPECT_FALSE(isValidUtf8(std::string(16, 'a') + "\xC3"));  // a sequence cut off at the end
    // The two-byte sequence starts right after 16 ASCII bytes, at a word boundary, and the length
    // of 27 leaves three bytes beyond the last full word.
    EXPECT_TRUE(isValidUtf8(std::string(16, 'a') + "\xC3\xB6" + std::string(9, 'b')));
}
