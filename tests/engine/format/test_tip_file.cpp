/*
 * Takes rows from a text grid to tip files and back, and to text exports. writeTipFile turns a
 * numbered grid line into a 40-byte record of tick bytes, readTipFile restores the records, and
 * the converters turn a record into grid cells, an outcome array or a set of elements. The
 * converters differ in how they treat a game without a tick. The export tests check separators,
 * line ends and encoding.
 */
#include <gtest/gtest.h>

#include "engine/format/row_export.h"
#include "engine/format/tip_file.h"
#include "tests/engine/model/fixture.h"

using namespace velmora;
using velmora::test::TempDir;

namespace {
// A grid line: column 0 the row number, then the 13 outcome characters of `row` and any extras.
std::vector<std::string> line(std::string number, std::string_view row, std::vector<std::string> extra = {}) {
    std::vector<std::string> cells{std::move(number)};
    for (const char c : row) cells.emplace_back(1, c);
    for (auto& e : extra) cells.push_back(std::move(e));
    return cells;
}

TextGrid gridOf(std::vector<std::vector<std::string>> lines) {
    TextGrid grid{std::vector<std::string>(14)};
    for (auto& l : lines) grid.push_back(std::move(l));
    return grid;
}

// The record of 1021000111222 as bytes: `sys` 0, `ja` bytes 1, 5, 9, 10, 14, 17, 20, 22, 25, 28,
// 33, 36, 39 set.
std::vector<std::uint8_t> recordOf1021000111222() {
    std::vector<std::uint8_t> b(40, 0);
    // Game g owns bytes 3g - 2 to 3g for the outcomes 1, 0 and 2, in that order. Game 2 with
    // outcome 0 thus sets byte 5, and game 3 with outcome 2 sets byte 9.
    for (const int e : {1, 5, 9, 10, 14, 17, 20, 22, 25, 28, 33, 36, 39}) b[e] = 1;
    return b;
}
}  // namespace

TEST(TipFile, RowBecomesItsTickBytesAndReadsBack) {
    TempDir dir;
    const auto file = dir / "tipp.tt13";
    std::vector<TScheinOffen> written;
    // The optional last argument hands back the records as written, to be compared with those
    // read.
    ASSERT_TRUE(writeTipFile(file, gridOf({line("1", "1021000111222")}), &written));
    EXPECT_EQ(test::readBytes(file), recordOf1021000111222());
    ASSERT_EQ(written.size(), 1u);

    std::vector<TScheinOffen> read;
    ASSERT_TRUE(readTipFile(file, read));
    EXPECT_EQ(read, written);
    // Index 1 because the grid built from records has a heading line as well; the row number is
    // made up again from the position.
    EXPECT_EQ(tipRecordsToGrid(read)[1], line("1", "1021000111222"));
    EXPECT_EQ(analyseToText(tipRecordToAnalyse(read[0])), "1021000111222");
    EXPECT_EQ(ergToText(tipRecordToErg(read[0])), "1021000111222");
}

TEST(TipFile, SeveralTicksReadAsTheFirstInOrder102AndMissingTicksPerForm) {
    std::vector<std::uint8_t> bytes = recordOf1021000111222();
    bytes[0] = 7;  // `sys` is ignored
    bytes[3] = 1;  // game 1 now ticked at `1` and `2`
    bytes[5] = 0;  // game 2 ticked at `2` only
    bytes[6] = 1;
    bytes[8] = 1;  // game 3 ticked at `0` and `2`
    bytes[9] = 0;
    bytes[10] = 0;  // game 4 without tick
    TempDir dir;
    test::writeBytes(dir / "t.tt13", bytes);
    std::vector<TScheinOffen> read;
    ASSERT_TRUE(readTipFile(dir / "t.tt13", read));
    ASSERT_EQ(read.size(), 1u);
    const auto cells = tipRecordCells(read[0]);
    // Games with more than one tick give a single outcome: 1 comes before 2 here.
    EXPECT_EQ(cells[0], "1");
    EXPECT_EQ(cells[1], "2");
    EXPECT_EQ(cells[2], "0");
    EXPECT_EQ(cells[3], "");                                                 // grid: empty cell
    EXPECT_EQ(analyseToText(tipRecordToAnalyse(read[0])), "1200000111222");  // array: draw
    const TErg set = tipRecordToErg(read[0]);                                // set: no element of game 4
    // Twelve of the 13 games have a tick, and the double tick of game 1 adds one element, not two.
    EXPECT_EQ(set.size(), 12);
    EXPECT_TRUE((set & gameMask(4)).empty());
}

TEST(TipFile, SizeNotAMultipleOf40KeepsTheRecordsBeforeTheFault) {
    TempDir dir;
    std::vector<std::uint8_t> bytes = recordOf1021000111222();
    bytes.resize(80, 0);
    // Byte 3g of a record is the tick for outcome 2, and 40 skips the first record.
    for (int g = 1; g <= 13; ++g) bytes[40 + 3 * g] = 1;  // second record: 2222222222222
    // Makes 93 bytes, two complete records and a rest of 13.
    bytes.resize(bytes.size() + 13, 1);
    test::writeBytes(dir / "kaputt.tt13", bytes);
    // Starts with five records to show that the result replaces the contents instead of adding to
    // them.
    std::vector<TScheinOffen> read(5);
    const IoResult r = readTipFile(dir / "kaputt.tt13", read);
    EXPECT_FALSE(r);
    EXPECT_NE(r.error.find("kaputt.tt13"), std::string::npos) << r.error;
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(ergToText(tipRecordToErg(read[0])), "1021000111222");
    EXPECT_EQ(ergToText(tipRecordToErg(read[1])), "2222222222222");

    // A file that cannot be opened leaves the vector alone, unlike the damaged one above, whose
    // complete records are delivered along with the error.
    std::vector<TScheinOffen> kept(3);
    EXPECT_FALSE(readTipFile(dir / "fehlt.tt13", kept));
    EXPECT_EQ(kept.size(), 3u);

    // Zero bytes are a valid multiple of 40: the read succeeds and empties the vector.
    test::writeBytes(dir / "leer.tt13", {});
    EXPECT_TRUE(readTipFile(dir / "leer.tt13", kept));
    EXPECT_TRUE(kept.empty());
}

TEST(TipFile, LinesWithEmptyFirstColumnAreSkippedAndEmptyGridsWriteNothing) {
    TempDir dir;
    const auto file = dir / "t.tt13";
    TextGrid grid = gridOf({line("1", "1111111111111"), line("", ""), line("3", "2222222222222")});
    grid[2].resize(14);  // an empty line between two rows
    ASSERT_TRUE(writeTipFile(file, grid));
    std::vector<TScheinOffen> read;
    ASSERT_TRUE(readTipFile(file, read));
    // The empty line leaves no gap in the file, so row 3 becomes the second record.
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(ergToText(tipRecordToErg(read[0])), "1111111111111");
    EXPECT_EQ(ergToText(tipRecordToErg(read[1])), "2222222222222");

    const auto empty = dir / "leer.tt13";
    const IoResult r = writeTipFile(empty, gridOf({}));
    EXPECT_EQ(r.error, "Es gibt nichts zu speichern.\r\rIch breche erst einmal ab.");
    // The refusal comes before the file is created, so no empty file is left behind.
    EXPECT_FALSE(std::filesystem::exists(empty));
    EXPECT_FALSE(writeTextExport(empty, gridOf({}), TextSeparator::Komma));
    EXPECT_FALSE(std::filesystem::exists(empty));
}

TEST(TipFile, CellThatIsNoOutcomeFailsAndTheOldFileStaysWhole) {
    TempDir dir;
    const auto file = dir / "t.tt13";
    ASSERT_TRUE(writeTipFile(file, gridOf({line("1", "1111111111111")})));
    const auto before = test::readBytes(file);
    // Covers a letter, a digit past the outcomes and a text of two characters.
    for (const char* bad : {"x", "3", "-1"}) {
        TextGrid grid = gridOf({line("1", "2222222222222"), line("2", "1111111111111")});
        // Column 0 holds the row number, so column 7 is game 7, as the message says.
        grid[2][7] = bad;
        const IoResult r = writeTipFile(file, grid);
        EXPECT_FALSE(r) << bad;
        EXPECT_NE(r.error.find("Zeile 2, Spiel 7"), std::string::npos) << r.error;
        // Row 1 is valid and differs from the old content, so a file written up to the bad cell
        // would be noticed.
        EXPECT_EQ(test::readBytes(file), before);
    }
}

TEST(TextExport, SeparatorsCrLfAndFurtherColumns) {
    // The second row has one more column, to show how cells after the 13 games are joined.
    const TextGrid grid = gridOf({line("1", "1021000111222"), line("2", "2222222222222", {"12"})});
    struct Case {
        TextSeparator sep;
        const char* expected;
    };
    // The row number is left out. A separator follows each of the 13 outcomes, the last included,
    // but not the further column: "2," ends the first row and "2,12" the second.
    for (const Case c :
         {Case{TextSeparator::Ohne, "1021000111222\r\n222222222222212\r\n"},
          Case{TextSeparator::Komma, "1,0,2,1,0,0,0,1,1,1,2,2,2,\r\n2,2,2,2,2,2,2,2,2,2,2,2,2,12\r\n"},
          Case{TextSeparator::Semikolon, "1;0;2;1;0;0;0;1;1;1;2;2;2;\r\n2;2;2;2;2;2;2;2;2;2;2;2;2;12\r\n"},
          Case{TextSeparator::Leerzeichen, "1 0 2 1 0 0 0 1 1 1 2 2 2 \r\n2 2 2 2 2 2 2 2 2 2 2 2 2 12\r\n"}})
        EXPECT_EQ(textExport(grid, c.sep), c.expected);
}

TEST(TextExport, FileIsWindows1252AndTheUploadFormUsesCommas) {
    TempDir dir;
    TextGrid grid = gridOf({line("1", "1021000111222", {"ä"})});
    ASSERT_TRUE(writeTextExport(dir / "a.txt", grid, TextSeparator::Ohne));
    // The ä is one byte, E4, in the file, where UTF-8 would need two.
    EXPECT_EQ(test::readText(dir / "a.txt"), "1021000111222\xE4\r\n");
    // Unlike the Komma export, this form has no comma after the last outcome.
    ASSERT_TRUE(writeUploadExport(dir / "w.csv", gridOf({line("1", "1021000111222")})));
    EXPECT_EQ(test::readText(dir / "w.csv"), "1,0,2,1,0,0,0,1,1,1,2,2,2\r\n");
}
