/*
 * Exports text grids to xlsx files, unzips single members and checks their XML. A text cell holds
 * just an index into the shared strings member, so the two helpers work in sequence: cellXml cuts
 * a cell out of the sheet and sharedText follows its index to the text. The tests cover column
 * letters, the choice between number and text cells, headings, sheet names and a target that
 * cannot be written.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <regex>

#include "engine/format/xlsx_export.h"
#include "tests/engine/model/fixture.h"
#include "tests/support/unzip.h"

using namespace velmora;

namespace {
using test_support::unzipMember;

// The XML element of cell `ref` in the sheet, empty when absent.
std::string cellXml(const std::string& sheet, const std::string& ref) {
    // The closing quote belongs to the search: without it, A1 would also match A10.
    const std::size_t at = sheet.find("<c r=\"" + ref + "\"");
    if (at == std::string::npos) return {};
    const std::size_t selfClosed = sheet.find("/>", at);
    const std::size_t end = sheet.find("</c>", at);
    // The "/>" counts only if it closes this cell's own start tag. Otherwise it belongs to a later
    // element, and the cell runs to its "</c>".
    if (selfClosed != std::string::npos && (end == std::string::npos || selfClosed < sheet.find('>', at) + 1))
        return sheet.substr(at, selfClosed + 2 - at);
    return sheet.substr(at, end + 4 - at);
}

// The text of a shared-string cell.
std::string sharedText(const std::string& strings, const std::string& cell) {
    std::smatch m;
    if (!std::regex_search(cell, m, std::regex("<v>([0-9]+)</v>"))) return {};
    int index = std::stoi(m[1]);
    std::size_t pos = 0;
    // Walks to the entry by counting "<t" from the front; index 2 stops at the third. Stepping pos
    // by one keeps the next search from finding the same tag again.
    for (int i = 0; i <= index; ++i) {
        pos = strings.find("<t", pos);
        if (pos == std::string::npos) return {};
        if (i < index) ++pos;
    }
    // Looks for the ">" separately, since the tag may carry attributes.
    const std::size_t start = strings.find('>', pos) + 1;
    return strings.substr(start, strings.find("</t>", start) - start);
}
}  // namespace

TEST(XlsxExport, ColumnLetters) {
    struct Case {
        std::size_t column;
        const char* letters;
    };
    // There is no zero digit in this numbering, so Z is followed by AA and ZZ (702) by AAA. 300 is
    // 11 * 26 + 14, which gives K and N. XFD is the last column a sheet can have.
    for (const Case c : {Case{1, "A"}, Case{26, "Z"}, Case{27, "AA"}, Case{52, "AZ"}, Case{53, "BA"},
                         Case{300, "KN"}, Case{702, "ZZ"}, Case{703, "AAA"}, Case{16384, "XFD"}})
        EXPECT_EQ(columnLetters(c.column), c.letters) << c.column;
}

TEST(XlsxExport, RowListOf300ColumnsReadsBackWithSheetNameAndCells) {
    // 301 cells per line, because column 0 is the row number and is not exported here.
    TextGrid grid(3, std::vector<std::string>(301));
    for (std::size_t c = 0; c <= 300; ++c) {
        grid[0][c] = "Kopf" + std::to_string(c);
        grid[1][c] = "z1s" + std::to_string(c);
        grid[2][c] = std::to_string(c % 3);
    }
    grid[1][2] = "Köln";
    grid[2][1] = "1.234,5";
    test::TempDir dir;
    const auto file = dir / "reihen.xlsx";
    ASSERT_TRUE(exportXlsx(file, grid, "Tippreihen", 300, false, 5));

    EXPECT_NE(unzipMember(file, "xl/workbook.xml").find("name=\"Tippreihen\""), std::string::npos);
    const std::string sheet = unzipMember(file, "xl/worksheets/sheet1.xml");
    const std::string strings = unzipMember(file, "xl/sharedStrings.xml");
    EXPECT_NE(sheet.find("<dimension ref=\"A1:KN2\"/>"), std::string::npos);
    // Without headers grid line 1, column 1 lands in A1; column 300 in column KN.
    EXPECT_EQ(sharedText(strings, cellXml(sheet, "A1")), "z1s1");
    EXPECT_EQ(sharedText(strings, cellXml(sheet, "B1")), "Köln");
    EXPECT_EQ(sharedText(strings, cellXml(sheet, "KN1")), "z1s300");
    // KO would be the 301st column, so the absence of the cell shows that the export stops at 300.
    EXPECT_EQ(cellXml(sheet, "KO1"), "");
    // Number-like texts become numbers in cells of the standard format.
    EXPECT_NE(cellXml(sheet, "A2").find("<v>1234.5</v>"), std::string::npos) << cellXml(sheet, "A2");
    // t="s" marks a shared string; a number cell must not carry it.
    EXPECT_EQ(cellXml(sheet, "A2").find("t=\"s\""), std::string::npos);
    // Grid column 300 holds 300 % 3 = 0, and a zero must still be written as a value.
    EXPECT_NE(cellXml(sheet, "KN2").find("<v>0</v>"), std::string::npos);
    EXPECT_EQ(sheet.find("Kopf"), std::string::npos);
    // Heading texts must not remain in the string table either when headings are switched off.
    EXPECT_EQ(strings.find("Kopf"), std::string::npos);
}

TEST(XlsxExport, HeadersAndTheFormatsOfALayoutKind) {
    TextGrid grid{
        {"Nr.", "Datum", "Reihe"}, {"1", "03.01.2026", "1021000111222"}, {"2", "", "0000000000000"}};
    test::TempDir dir;
    const auto file = dir / "eigen.xlsx";
    // With headings the grid's column 0 goes to column A, so the last column index 2 gives A to C,
    // unlike the export without headings, where column 1 comes first.
    ASSERT_TRUE(exportXlsx(file, grid, "Mein Titel: [Auswertung]", 2, true, 6));
    // The colon and both brackets are not allowed in sheet names and become one underscore apiece.
    EXPECT_NE(unzipMember(file, "xl/workbook.xml").find("name=\"Mein Titel_ _Auswertung_\""),
              std::string::npos);
    const std::string sheet = unzipMember(file, "xl/worksheets/sheet1.xml");
    const std::string strings = unzipMember(file, "xl/sharedStrings.xml");
    const std::string styles = unzipMember(file, "xl/styles.xml");
    EXPECT_EQ(sharedText(strings, cellXml(sheet, "A1")), "Nr.");
    // Kind 6 keeps A1:I1000 as text: a row of digits stays a text, leading zeros included.
    EXPECT_EQ(sharedText(strings, cellXml(sheet, "A2")), "1");
    // As a number, this row would shrink to a single 0.
    EXPECT_EQ(sharedText(strings, cellXml(sheet, "C3")), "0000000000000");
    EXPECT_NE(styles.find("numFmtId=\"49\""), std::string::npos);  // "@"
    EXPECT_NE(styles.find("horizontal=\"center\""), std::string::npos);
    EXPECT_NE(styles.find("horizontal=\"right\""), std::string::npos);
}

TEST(XlsxExport, UnwritableTargetIsReportedAndSheetNamesAreMadeValid) {
    test::TempDir dir;
    // The folder does not exist, so the file cannot be created.
    const IoResult r = exportXlsx(dir / "fehlt" / "x.xlsx", TextGrid{{"a"}, {"b"}}, "Analyse", 0, true, 5);
    EXPECT_FALSE(r);
    EXPECT_NE(r.error.find("x.xlsx"), std::string::npos);
    EXPECT_EQ(validSheetName(""), "Tabelle1");
    // The apostrophes go before the name is cut to the 31 characters a sheet name may have.
    // Cutting first would leave only 30 letters.
    EXPECT_EQ(validSheetName("'" + std::string(40, 'a') + "'"), std::string(31, 'a'));
}
