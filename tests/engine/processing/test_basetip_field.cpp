/*
 * Covers the base tip, which gives each of 13 games one to three ranked alternatives, and the
 * systems that turn it into rows. Recognition tidies the alternatives and counts bankers, two-ways
 * and three-ways; a system matrix with the same counts can then be applied. In the other
 * direction, existing rows are analysed into an order per game and a matrix, saved as system text,
 * read back and offered through the catalogue. Applying that matrix to the analysed order must
 * give the original rows again.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <random>

#include "engine/format/binary.h"
#include "engine/format/imported_system.h"
#include "engine/format/system_text.h"
#include "engine/processing/basetip_catalogue.h"
#include "engine/processing/basetip_field.h"
#include "engine/processing/system_import.h"
#include "tests/support/temp_dir.h"

using namespace velmora;

namespace {

void writeBytes(const std::filesystem::path& p, const std::string& bytes) {
    // The temporary stream is closed at the end of the statement, so the bytes are on disk before
    // a reader opens the file.
    std::ofstream(p, std::ios::binary) << bytes;
}

std::vector<TAnalyseArray> rowsOf(std::initializer_list<const char*> texts) {
    std::vector<TAnalyseArray> rows;
    // The result is dereferenced unchecked, so each text must be a valid row.
    for (const char* t : texts) rows.push_back(*textToAnalyse(t));
    return rows;
}

}  // namespace

TEST(BaseTipField, RecognitionClearsRepeatsAndMovesALoneSecondAlternative) {
    struct Case {
        std::array<std::uint8_t, 3> in, out;
        std::uint8_t kind;
    };
    // Codes 1, 2 and 3 stand for the outcomes 1, 0 and 2, and 4 marks an empty place. A repeat is
    // cleared to 4 and the rest moves up: 1, 1, 3 becomes 1, 3, 4. The kind is the number of
    // alternatives left.
    const std::vector<Case> cases{
        {{1, 2, 3}, {1, 2, 3}, 3}, {{1, 2, 1}, {1, 2, 4}, 2}, {{1, 1, 3}, {1, 3, 4}, 2},
        {{2, 4, 3}, {2, 3, 4}, 2}, {{3, 3, 3}, {3, 4, 4}, 1}, {{1, 2, 2}, {1, 2, 4}, 2},
    };
    for (const Case& c : cases) {
        BaseTipField f = resetBaseTipField();
        f.tips[4] = c.in;
        const BaseTipCounts n = recogniseBaseTip(f);
        EXPECT_EQ(f.tips[4], c.out) << int(c.in[0]) << int(c.in[1]) << int(c.in[2]);
        EXPECT_EQ(f.kind[4], c.kind);
        EXPECT_EQ(n.bz + n.zw + n.dw, 13);
    }
    // The kind text ignores repeats in the same way, so 1, 2, 1 is a two-way.
    EXPECT_EQ(gameKindText(1, 2, 1), "ZW");
    EXPECT_EQ(gameKindText(1, 4, 4), "Bank");
    EXPECT_EQ(gameKindText(1, 2, 3), "DW");
}

TEST(BaseTipField, BaseTipFileRoundTripAndItsOffsets) {
    test_support::TempDir dir;
    BaseTipField f = *baseTipFieldFromText("1,10,102,2,0,02,1,1,1,1,1,1,1");
    const Bytes b = encodeBaseTipFile(f);
    // 13 games × 3 alternatives take bytes 0 to 38, and one kind per game follows from 39. Game 2,
    // "10", is therefore 1, 2, 4 at bytes 3 to 5 with its kind at byte 40.
    ASSERT_EQ(b.size(), 52u);
    EXPECT_EQ((std::vector<int>{b[3], b[4], b[5], b[6], b[7], b[8]}), (std::vector<int>{1, 2, 4, 1, 2, 3}));
    EXPECT_EQ(b[39 + 1], 2);
    EXPECT_EQ(b[39 + 2], 3);
    EXPECT_EQ(b[39 + 0], 1);
    ASSERT_TRUE(writeBaseTipFile(dir / "a.gtpp", f));
    BaseTipField back = resetBaseTipField();
    ASSERT_TRUE(readBaseTipFile(dir / "a.gtpp", back));
    EXPECT_EQ(back, f);

    // Too short, or a position outside 1..4: refused, the field kept.
    writeBytes(dir / "short.gtpp", std::string(51, '\1'));
    BaseTipField kept = resetBaseTipField();
    EXPECT_FALSE(readBaseTipFile(dir / "short.gtpp", kept));
    std::string bad(reinterpret_cast<const char*>(b.data()), b.size());
    // Byte 7 is the second alternative of game 3. A single bad code refuses the file, and `kept`
    // must still equal a reset field afterwards.
    bad[7] = 5;
    writeBytes(dir / "bad.gtpp", bad);
    const IoResult r = readBaseTipFile(dir / "bad.gtpp", kept);
    EXPECT_FALSE(r);
    EXPECT_NE(r.error.find("bad.gtpp"), std::string::npos);
    EXPECT_EQ(kept, resetBaseTipField());
}

TEST(BaseTipField, TheBaseTipFromAStructureRanksThePercentages) {
    TTendenz t;
    for (int g = 0; g < 13; ++g) t.pz[static_cast<std::size_t>(3 * g)] = "100";
    t.pz[0] = "50";
    t.pz[1] = "25";
    t.pz[2] = "25";
    t.pz[3] = "0";
    t.pz[4] = "30";
    t.pz[5] = "70";
    const BaseTipField f = baseTipFromStructure(t);
    // Percentages stand in the order 1, 0, 2 for each game. The tie at 25 keeps that order.
    EXPECT_EQ(f.tips[0], (std::array<std::uint8_t, 3>{1, 2, 3}));
    // 0, 30 and 70 rank outcome 2 first and 0 second; the outcome at 0 percent is dropped, which
    // makes the game a two-way.
    EXPECT_EQ(f.tips[1], (std::array<std::uint8_t, 3>{3, 2, 4}));
    EXPECT_EQ(f.kind[1], 2);
    EXPECT_EQ(f.tips[2], (std::array<std::uint8_t, 3>{1, 4, 4}));
}

TEST(BaseTipField, ApplyingASystemFillsGamesByKindAndShufflesKeepCounts) {
    BaseTipField f = *baseTipFieldFromText("2,1,1,1,1,10,10,10,10,10,10,10,12");
    recogniseBaseTip(f);
    const BaseTipMatrix& m = builtInBaseTipMatrix(22);  // 5 bankers, 8 two-ways
    // The matrix has one column for each game that is not a banker, here games 6 to 13. A value k
    // picks the k-th alternative of its game. Without a generator the games are assigned in order,
    // so repeated calls agree.
    const auto rows = applyBaseTipSystem(f, m, nullptr);
    ASSERT_TRUE(rows.has_value());
    ASSERT_EQ(rows->size(), 16u);
    EXPECT_EQ(analyseToText((*rows)[0]), "2111101011111");  // row 1 "21211111": games 6 and 8 take 0
    EXPECT_EQ(*applyBaseTipSystem(f, m, nullptr), *rows);
    std::mt19937_64 rng(5);
    const auto shuffled = applyBaseTipSystem(f, m, &rng);
    ASSERT_TRUE(shuffled.has_value());
    EXPECT_NE(*shuffled, *rows);
    // Rows hold the outcome itself, so this 2 is outcome `2`, not the alternative code 2, which
    // would mean `0`.
    for (const auto& r : *shuffled) EXPECT_EQ(r[0], 2);  // the banker stays
    // This matrix is built for thirteen three-ways and does not match five bankers and eight
    // two-ways, so no rows come back.
    EXPECT_FALSE(applyBaseTipSystem(f, builtInBaseTipMatrix(0), nullptr).has_value());
}

TEST(BaseTipField, ThirteenThreeWaysListTheSystemsOfThirteenThreeWays) {
    const BaseTipCatalogue c;
    std::set<int> keys;
    for (const auto& e : systemChoice(c, 0, 0)) keys.insert(e.key);
    // Keys of built-in systems are their numbers less one, so number 1 has key 0.
    for (const int number : {1, 2, 42, 49, 58, 82}) EXPECT_TRUE(keys.count(number - 1)) << number;
    EXPECT_EQ(systemChoice(c, 0, 0).front().text, "52 TR, " + builtInBaseTipSystems()[0].Notiz);
    // Only the five bankers are fixed; -1 cannot be a count and leaves the two-ways and three-ways
    // open.
    const auto overview = systemOverview(c, 5, -1, -1);
    EXPECT_EQ(overview.front().text, "5 BZ, 0 ZW, 8 DW in 20 TR");
    for (const auto& e : overview)
        if (e.key >= kConstructedKeyBase) {
            EXPECT_EQ(e.text.rfind("• 5 BZ", 0), 0u) << e.text;
        }
}

TEST(SystemImport, RowAnalysisRanksOutcomesAndTheChangeButtonCycles) {
    const auto rows = rowsOf({"1021111111111", "0101111111111", "2012111111111", "1111111111111"});
    const auto a = analyseRows(rows);
    ASSERT_TRUE(a.has_value());
    EXPECT_EQ(orderText(*a, 1), "102");  // 1, 0, 2 once each … 1 twice
    EXPECT_EQ(orderText(*a, 2), "10");   // two each: the order 1, 0
    EXPECT_EQ(orderText(*a, 3), "102");
    EXPECT_EQ(orderText(*a, 4), "12");
    EXPECT_EQ(orderText(*a, 5), "1");
    EXPECT_EQ(a->bz, 9);
    EXPECT_EQ(a->zw, 2);
    EXPECT_EQ(a->dw, 2);
    RowAnalysis b = *a;
    std::vector<std::string> seen;
    // Six changes run through all orders of three outcomes and return to the start. They follow
    // the ranking 1, 0, 2 like a sorted list: 102, 120, 012, 021, 201, 210.
    for (int i = 0; i < 6; ++i) {
        changeOrder(b, 1);
        seen.push_back(orderText(b, 1));
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"120", "012", "021", "201", "210", "102"}));
    changeOrder(b, 2);
    EXPECT_EQ(orderText(b, 2), "01");
    // A banker has a single order, so a change leaves it as it is.
    changeOrder(b, 5);
    EXPECT_EQ(orderText(b, 5), "1");
    EXPECT_FALSE(analyseRows({}).has_value());

    // Each outcome of game 1 occurs once, in the sequence 2, 0, 1. The tie is settled by the fixed
    // order 1, 0, 2, not by which came first.
    const auto equal = analyseRows(rowsOf({"2111111111111", "0111111111111", "1111111111111"}));
    EXPECT_EQ(orderText(*equal, 1), "102");
}

TEST(SystemImport, OrdersOnlyReorderAGamesOutcomes) {
    auto a = *analyseRows(rowsOf({"1021111111111", "0101111111111", "2012111111111"}));
    const RowAnalysis before = a;
    EXPECT_FALSE(setOrders(a, "12,10,1,1,1,1,1,1,1,1,1,1,1"));  // game 1 has three outcomes
    EXPECT_FALSE(setOrders(a, "120,12,210,2,1,1,1,1,1,1,1,1,1"));
    // The refused text had a valid order for game 1, "120", but wrong outcomes for game 2 and too
    // few for game 4. Nothing of it may be taken over.
    EXPECT_EQ(orderText(a, 1), orderText(before, 1));
    EXPECT_TRUE(setOrders(a, "210,10,012,21,1,1,1,1,1,1,1,1,1"));
    EXPECT_EQ(orderText(a, 1), "210");
}

TEST(SystemImport, SystemTextRoundTripWithNoteAndPathAndEveryRowBack) {
    test_support::TempDir dir;
    const auto rows = rowsOf({"1021111111111", "0101111111111", "2012111111111", "1111111111111"});
    const auto a = *analyseRows(rows);
    SystemText t = generateSystemText(a, rows);
    t.note = systemNote("Meine Notiz\r\nzweite Zeile ä");
    // The note occupies one line of the file, so a line break inside it becomes a single blank.
    EXPECT_EQ(t.note, "Meine Notiz zweite Zeile ä");
    t.path = (dir / "s.esys").string();
    const std::string lines = systemTextLines(t);
    EXPECT_EQ(lines.substr(0, lines.find('\n')), kSystemTextHeader);
    EXPECT_NE(lines.find("\n9\n2\n2\n4\nMeine Notiz"), std::string::npos);
    // Game 1 (three-way, order 1 0 2) is the first three-way line: rows 1, 0, 2, 1 → 1, 2, 3, 1.
    EXPECT_NE(lines.find("\n1,2,3,1\n"), std::string::npos);
    ASSERT_TRUE(writeSystemTextFile(dir / "s.esys", t));
    const SystemTextRead back = readSystemTextFile(dir / "s.esys");
    ASSERT_TRUE(back.text.has_value()) << back.error;
    EXPECT_EQ(*back.text, t);
    BaseTipField f;
    for (int g = 0; g < 13; ++g) {
        const auto& o = a.order[static_cast<std::size_t>(g)];
        // Rebuilds the base tip from the analysed order: outcomes 1, 0 and 2 become codes 1, 2 and
        // 3, and unused places get 4. Game 4 with the order "12" becomes 1, 3, 4.
        for (int k = 0; k < 3; ++k)
            f.tips[static_cast<std::size_t>(g)][static_cast<std::size_t>(k)] =
                k < static_cast<int>(o.size()) ? (o[static_cast<std::size_t>(k)] == 1   ? 1
                                                  : o[static_cast<std::size_t>(k)] == 0 ? 2
                                                                                        : 3)
                                               : 4;
    }
    recogniseBaseTip(f);
    // The matrix stores ranks, not outcomes, so it gives back these rows only together with the
    // order from which it was generated.
    EXPECT_EQ(*applyBaseTipSystem(f, t.matrix, nullptr), rows);
    EXPECT_EQ(systemNote(std::string(300, 'a')).size(), 255u);
}

TEST(SystemImport, ASystemTextIsCheckedWhole) {
    const std::string head = "Diese Datei darf manuell nicht verändert werden:\n";
    struct Case {
        std::string text;
        int line;
    };
    const std::vector<Case> cases{
        {head + "11\n1\n1\n2\n\n\n1,2\n1,3\n", 0},
        {head + "11\n1\n2\n2\n\n\n1,2\n1,3\n", 4},    // 11 + 1 + 2 ≠ 13
        {head + "11\n1\n1\n0\n\n\n\n\n", 5},          // no rows
        {head + "11\n1\n1\n2\n\n\n1,3\n1,3\n", 8},    // a two-way value 3
        {head + "11\n1\n1\n2\n\n\n1,2\n1,4\n", 9},    // a three-way value 4
        {head + "11\n1\n1\n2\n\n\n1,2\n1\n", 9},      // too few values
        {head + "11\n1\n1\n2\n\n\n1,2\n1,2,1\n", 9},  // too many
        {head + "11\nx\n1\n2\n\n\n1,2\n1,2\n", 3},
        {head + "11\n1\n1\n2\n\n\n1,2\n", 9},  // a line missing
    };
    for (const Case& c : cases) {
        const SystemTextRead r = parseSystemText(c.text, "s.esys");
        EXPECT_EQ(r.text.has_value(), c.line == 0) << c.text;
        if (c.line) {
            EXPECT_EQ(r.error, "Die System-Datei s.esys ist in Zeile " + std::to_string(c.line) +
                                   " fehlerhaft und wird nicht verwendet.")
                << c.text;
        }
    }
    // The header's wording is not compared, and CRLF is accepted. The file stores one line per
    // game, while the matrix text shows one line per row, so "1,2" over "3,1" turns into "13" and
    // "21".
    const auto crlf = parseSystemText("x\r\n11\r\n1\r\n1\r\n2\r\nN\r\nP\r\n1,2\r\n3,1\r\n", "s.esys");
    ASSERT_TRUE(crlf.text.has_value()) << crlf.error;
    EXPECT_EQ(crlf.text->note, "N");
    EXPECT_EQ(baseTipMatrixText(crlf.text->matrix), "13\n21\n");
}

// The imported catalogue reads the rows beside each record, whatever path the record names, and
// leaves out a record under 528 bytes or one without a whole system beside it.
TEST(SystemImport, TheImportedCatalogueReadsTheRowsBesideItsRecords) {
    test_support::TempDir dir;
    const auto rows = rowsOf({"1021111111111", "0101111111111", "2012111111111", "1111111111111"});
    SystemText t = generateSystemText(*analyseRows(rows), rows);
    t.note = "b";
    ASSERT_TRUE(writeSystemTextFile(dir / "B.esys", t));
    ASSERT_TRUE(writeImpSysFile(dir / "B.ksys", TImpSys{9, 2, 2, 4, "b", "C:\\Velmora\\Systeme\\B.esys"}));
    t.note = "a";
    ASSERT_TRUE(writeSystemTextFile(dir / "a.esys", t));
    ASSERT_TRUE(writeImpSysFile(dir / "a.ksys", TImpSys{9, 2, 2, 4, "a", "/elsewhere/other.esys"}));
    // One byte short of the smallest accepted record.
    writeBytes(dir / "c.ksys", std::string(527, '\0'));
    ASSERT_TRUE(writeImpSysFile(dir / "d.ksys", TImpSys{9, 2, 2, 4, "d", ""}));  // no d.esys
    BaseTipCatalogue c;
    c.imported = readImportedSystems(dir.path());
    ASSERT_EQ(c.imported.size(), 2u);
    // "a" comes first although B was written earlier and an uppercase B sorts before a lowercase a
    // in plain byte order.
    EXPECT_EQ(c.imported[0].Notiz, "a");
    EXPECT_EQ(c.imported[1].Notiz, "b");
    std::mt19937_64 rng(1);
    // Imported keys start at `kImportedKeyBase` and follow the position in `imported`, so this is
    // the record "a", whose rows must come from a.esys and not from the path it names.
    const BaseTipMatrixRead m = baseTipMatrixOf(c, kImportedKeyBase, dir.path(), rng);
    ASSERT_TRUE(m.matrix.has_value()) << m.error;
    EXPECT_EQ(*m.matrix, t.matrix);
    const auto choice = systemChoice(c, 9, 2);
    ASSERT_FALSE(choice.empty());
    // Imported systems follow the built-in ones in the choice and carry their own mark before the
    // row count.
    EXPECT_EQ(choice.back().text, "◘ 4 TR, b");
    EXPECT_EQ(choice.back().key, kImportedKeyBase + 1);
}
