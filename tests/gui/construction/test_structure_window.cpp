/*
 * Drives the tip structure window from a matchday file to the windows that follow it. A matchday
 * brings tendencies, grades and ranks into the shared state; a percent table and the wanted row
 * number N become counts per outcome in the game frames; accepted counts form a structure, whose
 * pool goes into slot 1 for the pool and filter windows. The tests find the widgets by object
 * name, while messages and file requests are recorded in the fixture's dialogs. A file name has to
 * be queued before the click that asks for it.
 */
#include <QButtonGroup>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include "engine/format/structure_file.h"
#include "engine/format/tip_file.h"
#include "engine/io/file_io.h"
#include "gui/construction/pool_memo.h"
#include "gui/construction/pool_window.h"
#include "gui/output/picture_window.h"
#include "gui/platform/navigation_frame.h"
#include "gui/platform/string_grid.h"
#include "gui/processing/basic_filter_window.h"
#include "gui/processing/special_filter_window.h"
#include "tests/gui/construction/construction_fixture.h"
#include "tests/gui/find_child.h"
#include "tests/gui/processing/basic_filter_controls.h"
#include "tests/gui/whole_text.h"
#include "tests/support/settings_text.h"

using namespace velmora;
using velmora::test_support::asText;
using namespace velmora::gui;
using velmora::gui::test::child;
using velmora::gui::test::ConstructionFixture;
using velmora::gui::test::cutCells;
using velmora::gui::test::fieldCut;
using velmora::gui::test::filterSlider;
using velmora::gui::test::labelCut;
using velmora::gui::test::radio;
using velmora::gui::test::settle;

namespace {
QString q(const char* utf8) {
    return QString::fromUtf8(utf8);
}
}  // namespace

TEST_F(ConstructionFixture, ReadingAMatchdayFillsTheTableAndTheFrames) {
    EXPECT_FALSE(button("BTendenz")->isEnabled()) << "no grades yet";
    const auto path = writeMatchday();
    // Serves as the answer to the file dialog that the next click opens, so it has to be queued
    // first.
    dialogs.fileNames.push_back(QString::fromStdString(path.string()));
    click("BSpieltagEinlesen");
    ASSERT_EQ(dialogs.fileRequests.size(), 1u);
    EXPECT_EQ(dialogs.fileRequests[0].title, "Spieltag öffnen");
    EXPECT_EQ(dialogs.fileRequests[0].filter, "Spieltag-Datei|*.sptag");
    EXPECT_TRUE(dialogs.fileRequests[0].folder.endsWith("Spieltage"));
    EXPECT_TRUE(dialogs.messages.empty());

    EXPECT_EQ(state.aktSpieltag, sampleMatchday());
    EXPECT_EQ(child<QLabel>(baukasten, "LDatei")->text(), "03012026.sptag");
    StringGrid* g1 = child<StringGrid>(baukasten, "G1");
    EXPECT_EQ(g1->cell(1, 0), "Spieltag: 03.01.2026");
    // After number and pairing come percentage and grade for `1`, `0` and `2`, then the outcomes
    // sorted into grades A to D, then the ranks of `1`, `0` and `2`. For game 2 the favourite `2`
    // is A, so column 8 holds "2", and with no D outcome column 11 stays empty.
    const QStringList game2{
        "2", "Heim 2 - Gast 2", "20,00", "C", "30,00", "B", "50,00", "A", "2", "0", "1", "", "28", "15", "2"};
    for (int c = 0; c < kMatchdayTableColumns; ++c) EXPECT_EQ(g1->cell(c, 2), game2[c]) << "column " << c;
    EXPECT_EQ(g1->cell(11, 13), "2") << "game 13 outcome 2 is a D";
    EXPECT_EQ(child<QLabel>(frame(2), "LPaarung")->text(), "Heim 2 - Gast 2");
    // Grade and rank colours.
    EXPECT_EQ(g1->styleOf(3, 1).background, QColor(0x0B, 0x9F, 0x3C)) << "A dark green";
    EXPECT_EQ(g1->styleOf(3, 1).text, QColor(Qt::white));
    EXPECT_EQ(g1->styleOf(12, 1).background, QColor(0x01, 0x6B, 0x3F)) << "rank 1";
    EXPECT_TRUE(button("BTendenz")->isEnabled());
    // Outcomes per grade A to D. 13 + 13 + 12 + 1 gives the 39 outcomes of 13 games; the single D
    // is the `2` of game 13, which is therefore missing among the C outcomes.
    EXPECT_EQ(state.classCounts, (std::array<int, 4>{13, 13, 12, 1}));
    auto* filters = shell->windows().find<TFFilter1>();
    ASSERT_NE(filters, nullptr);
    ASSERT_NE(child<QLabel>(filters, "LTag"), nullptr);
    EXPECT_EQ(child<QLabel>(filters, "LTag")->text(), "03.01.2026")
        << "the basic filters show the matchday's date";
}

TEST_F(ConstructionFixture, AMissingMatchdayFileIsReported) {
    // The failure shows in two ways: the call returns false, and one error message gives the bare
    // file name without its folder.
    EXPECT_FALSE(readMatchday(dataFolder() / "Spieltage" / "fehlt.sptag"));
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].icon, MessageIcon::Error);
    EXPECT_EQ(dialogs.messages[0].text,
              "Die Datei fehlt.sptag wurde nicht gefunden, kann somit nicht eingelesen werden.");
}

TEST_F(ConstructionFixture, TendencyAsStructureAppliedAtOnce) {
    readMatchday(writeMatchday());
    // With cbAuto checked, the tendency goes on into the game frames right away, without a click
    // on BTippBasis. N has to be set beforehand, because the counts are shares of it.
    child<QCheckBox>(baukasten, "cbAuto")->setChecked(true);
    setN(10);
    click("BTendenz");
    EXPECT_TRUE(dialogs.messages.empty()) << dialogs.lastText().toStdString();
    EXPECT_EQ(child<StringGrid>(baukasten, "GProz")->cell(1, 1), "50,00");
    EXPECT_EQ(child<StringGrid>(baukasten, "GProz")->cell(3, 2), "50,00");
    EXPECT_EQ(child<QLabel>(baukasten, "LDatei0")->text(), "Tendenz als Tippstruktur");
    // 50, 30 and 20 percent of 10 rows. Game 2 has the same shares in reverse order, as `2` is its
    // favourite.
    EXPECT_EQ(fieldsOf(1), (std::array<QString, 3>{"5", "3", "2"}));
    EXPECT_EQ(fieldsOf(2), (std::array<QString, 3>{"2", "3", "5"}));
    EXPECT_TRUE(child<QCheckBox>(frame(1), "cbErg3")->isChecked());
    EXPECT_EQ(child<QLabel>(frame(1), "LSpArt")->text(), "DW");
    // The span: 0.2^13 × 1594323 and 0.5^13 × 1594323.
    EXPECT_EQ(child<QLabel>(baukasten, "LLach")->text(), "0,001306");
    // Three outcomes are played in each game, so the low end takes the 20 percent outcome
    // everywhere and the high end the 50 percent one.
    EXPECT_EQ(child<QLabel>(baukasten, "LTrau")->text(), "194,6");
}

TEST_F(ConstructionFixture, ApplyingATableInTenthsAndItsMessages) {
    // Neither table nor N is filled in at this point, and the empty table is the one reported, as
    // an error. A missing N with a filled table brings an information message instead.
    click("BTippBasis");
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text,
              q("Die Tabelle ist leer, da gibt es nichts zu übertragen.\r\rIch breche erst "
                "einmal ab."));
    EXPECT_EQ(dialogs.messages[0].icon, MessageIcon::Error);

    TTendenz table;
    // The shares are given in tenths here, 5 + 3 + 2 = 10, rather than in percent. With N = 10
    // they come out as 5, 3 and 2 rows.
    for (int g = 1; g <= kGames; ++g) {
        table.pz[idx3(g, 1)] = "5";
        table.pz[idx3(g, 2)] = "3";
        table.pz[idx3(g, 3)] = "2";
    }
    baukasten->setPercentTable(table);
    setN(0);
    dialogs.clear();
    click("bsSkinSpeedButton4");
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].icon, MessageIcon::Information);
    EXPECT_EQ(dialogs.messages[0].text,
              q("Bitte geben Sie die gewünschte Tippreihen-Anzahl an.\r\rIch breche erst einmal ab."));

    setN(10);
    dialogs.clear();
    click("BTippBasis");
    EXPECT_TRUE(dialogs.messages.empty());
    for (int g = 1; g <= kGames; ++g) EXPECT_EQ(fieldsOf(g), (std::array<QString, 3>{"5", "3", "2"}));

    // Text that is no number gets the conversion message quoting the cell.
    table.pz[idx3(7, 2)] = "viel";
    baukasten->setPercentTable(table);
    click("BTippBasis");
    EXPECT_EQ(dialogs.lastText(), "'viel' ist kein gültiger Gleitkommawert.");
}

TEST_F(ConstructionFixture, TheFavouriteAbsorbsTheRoundingDifference) {
    // The matchday has to be read first because the favourite comes from its tendencies, not from
    // the table applied below.
    readMatchday(writeMatchday());
    TTendenz table;
    for (int g = 1; g <= kGames; ++g) {
        table.pz[idx3(g, 1)] = "33,33";
        table.pz[idx3(g, 2)] = "33,33";
        table.pz[idx3(g, 3)] = "33,34";
    }
    baukasten->setPercentTable(table);
    setN(10);
    click("BTippBasis");
    // Each share of 10 rows is about 3.33 and rounds to 3, which makes 9. The missing row goes to
    // the matchday's favourite: to `1` in game 1, although the table's largest share, 33,34,
    // stands at `2`.
    EXPECT_EQ(fieldsOf(1), (std::array<QString, 3>{"4", "3", "3"})) << "favourite 1";
    EXPECT_EQ(fieldsOf(2), (std::array<QString, 3>{"3", "3", "4"})) << "favourite 2";
}

TEST_F(ConstructionFixture, TogglingOutcomesInAFrame) {
    setN(72);
    TFfrEinzel* game4 = frame(4);
    // The first ticked outcome takes the whole of N, which makes the game a banker.
    child<QCheckBox>(game4, "cbErg1")->click();
    EXPECT_EQ(fieldsOf(4), (std::array<QString, 3>{"72", "", ""}));
    EXPECT_EQ(child<QLabel>(game4, "LSpArt")->text(), "Bank");
    EXPECT_EQ(child<QLabel>(game4, "LSpArt")->styleSheet().contains("93ff93", Qt::CaseInsensitive), true);
    // No matchday is loaded, and the 72 rows are split two to one between the ticked outcomes: 48
    // and 24.
    child<QCheckBox>(game4, "cbErg2")->click();
    EXPECT_EQ(fieldsOf(4), (std::array<QString, 3>{"48", "24", "0"}));
    EXPECT_EQ(child<QLabel>(game4, "LSpArt")->text(), "ZW");

    // Emptied so that the text found after the next changes must have been written by them.
    child<QLabel>(baukasten, "LDatei0")->clear();
    game4->setCounts({36, 24, 12});
    EXPECT_EQ(child<QLabel>(game4, "LSpArt")->text(), "DW");
    child<QCheckBox>(game4, "cbErg3")->click();
    // The 12 rows of the dropped outcome go to the other two in their ratio 36 : 24. Of 72 rows
    // that is 43.2 and 28.8, rounded to 43 and 29, and the sum stays 72.
    EXPECT_EQ(fieldsOf(4), (std::array<QString, 3>{"43", "29", ""}));
    EXPECT_EQ(child<QLabel>(game4, "LSpArt")->text(), "ZW");
    EXPECT_EQ(child<QLabel>(baukasten, "LDatei0")->text(), "noch nicht gespeichert");

    // The count fields take digits only.
    child<QLineEdit>(game4, "ETR1")->clear();
    // The letter and the minus sign are dropped while typing, and the digits around them are kept.
    QTest::keyClicks(child<QLineEdit>(game4, "ETR1"), "4a-2");
    EXPECT_EQ(child<QLineEdit>(game4, "ETR1")->text(), "42");
}

TEST_F(ConstructionFixture, AcceptingTheCounts) {
    setN(0);
    click("BStrukturNeu");
    EXPECT_EQ(dialogs.lastText(),
              q("Bitte machen Sie Angabe zur gewünschten Tippreihen-Anzahl.\r\rIch breche erst einmal ab."));
    EXPECT_EQ(dialogs.messages.back().icon, MessageIcon::Information);

    setN(72);
    // N is given now but the frames are still empty, which brings the general message. A single
    // incomplete game is reported by its number, as the next step shows.
    click("BStrukturNeu");
    EXPECT_EQ(dialogs.lastText(), q("Bitte machen Sie für jede Spielpaarung konkrete absolute Angaben zur "
                                    "Tippverteilung oder klicken Sie "
                                    "auf \"Tipp-Basis eintragen\".\r\rIch breche erst einmal ab."));

    setAllGames({24, 24, 24});
    // Game 5 adds up to 71 and game 9 to 48 instead of 72. The message names the lower game
    // number, and game 9 is put right below before it is ever reported.
    frame(5)->setCounts({24, 24, 23});
    frame(9)->setCounts({24, 24, 0});
    click("BStrukturNeu");
    EXPECT_EQ(dialogs.lastText(),
              q("Bitte machen Sie auch für die 5. Spielpaarung konkrete absolute Angaben zur "
                "Tippverteilung.\r\rIch breche erst einmal ab."));

    frame(5)->setCounts({24, 24, 24});
    // Gives the analysis one of each kind: game 9 becomes a banker and game 11 a two-way, while
    // the other eleven games remain three-ways.
    frame(9)->setCounts({72, 0, 0});
    frame(11)->setCounts({36, 36, 0});
    dialogs.clear();
    click("BStrukturNeu");
    EXPECT_TRUE(dialogs.messages.empty()) << "no span without tendencies";
    // 24 of 72 is 33.33 percent, and three times that makes 99.99. The first outcome takes the
    // missing hundredth so that the game adds up to 100.
    EXPECT_EQ(child<StringGrid>(baukasten, "GProz")->cell(1, 1), "33,34");
    EXPECT_EQ(child<StringGrid>(baukasten, "GProz")->cell(2, 1), "33,33");
    EXPECT_EQ(child<StringGrid>(baukasten, "GProz")->cell(3, 1), "33,33");
    EXPECT_EQ(child<StringGrid>(baukasten, "GProz")->cell(1, 9), "100,00");
    EXPECT_EQ(child<StringGrid>(baukasten, "GProz")->cell(3, 9), "0,00");
    EXPECT_EQ(child<StringGrid>(baukasten, "GProz")->cell(1, 11), "50,00");

    // The analysis: summary and structure grid in both views.
    StringGrid* g3 = child<StringGrid>(baukasten, "G3");
    // Rows 1 to 3 of G3 stand for bankers, two-ways and three-ways. Column 1 gives the number of
    // games, column 2 lists them.
    EXPECT_EQ(g3->cell(1, 1), "1");
    EXPECT_EQ(g3->cell(2, 1), "9");
    EXPECT_EQ(g3->cell(1, 2), "1");
    EXPECT_EQ(g3->cell(2, 2), "11");
    EXPECT_EQ(g3->cell(1, 3), "11");
    EXPECT_EQ(g3->cell(2, 3), "1 2 3 4 5 6 7 8 10 12 13");
    StringGrid* g2 = child<StringGrid>(baukasten, "G2");
    // Columns are games and rows are outcomes here. Row 1 is `1` and row 2 the draw, so (9, 2) is
    // the unplayed draw of the banker.
    EXPECT_EQ(g2->cell(9, 1), "72");
    EXPECT_EQ(g2->cell(1, 1), "24");
    EXPECT_EQ(g2->cell(9, 2), "0");
    // Green marks the outcome of a banker, red one that is not played, white a share in between.
    EXPECT_EQ(g2->styleOf(9, 1).background, QColor(0xB3, 0xFF, 0xB3));
    EXPECT_EQ(g2->styleOf(1, 1).background, QColor(Qt::white));
    EXPECT_EQ(g2->styleOf(9, 2).background, QColor(0xFF, 0x59, 0x59));
    // Index 1 switches the grid from counts to whole percentages, so 33,34 shows as 33. The
    // banker's cell stays green although it now reads 100 instead of 72.
    radio(baukasten, "RGStruktur", 1)->click();
    EXPECT_EQ(g2->cell(9, 1), "100");
    EXPECT_EQ(g2->cell(1, 1), "33");
    EXPECT_EQ(g2->cell(11, 1), "50");
    EXPECT_EQ(g2->styleOf(9, 1).background, QColor(0xB3, 0xFF, 0xB3));
}

TEST_F(ConstructionFixture, TheSpanNeedsTendencies) {
    setN(12);
    setAllGames({12, 0, 0});
    click("BQFSpanne");
    ASSERT_EQ(dialogs.messages.size(), 2u);
    EXPECT_EQ(dialogs.messages[0].text, dialogs.messages[1].text);
    EXPECT_EQ(
        dialogs.messages[0].text,
        q("Für die Berechnung der Quotenfaktor-Spanne muss ein Spieltag mit Tendenz-Wahrscheinlichkeiten "
          "eingelesen sein.oder klicken Sie auf \"Tipp-Basis eintragen\".\r\rIch muss abbrechen."));
    EXPECT_TRUE(child<QLabel>(baukasten, "LLach")->text().isEmpty());
    EXPECT_TRUE(child<QLabel>(baukasten, "LTrau")->text().isEmpty());

    // The counts entered above outlast the reading of the matchday; game 2 alone has to be
    // changed, because its favourite is `2`.
    readMatchday(writeMatchday());
    dialogs.clear();
    frame(2)->setCounts({0, 0, 12});  // the favourite of game 2
    click("BQFSpanne");
    EXPECT_TRUE(dialogs.messages.empty());
    // With a single outcome per game there is one possible product, so both ends meet at 0.5^13 ×
    // 1594323, about 194,6.
    EXPECT_EQ(child<QLabel>(baukasten, "LLach")->text(), "194,6");
    EXPECT_EQ(child<QLabel>(baukasten, "LTrau")->text(), "194,6");
}

TEST_F(ConstructionFixture, StructureFilesAreWrittenAndRead) {
    setN(72);
    setAllGames({24, 24, 24});
    click("BStrukturNeu");
    // Given without an extension; the file is expected as drittel.tauf.
    const auto path = dataFolder() / "Tippstrukturen" / "drittel";
    dialogs.fileNames.push_back(QString::fromStdString(path.string()));
    click("BSave");
    EXPECT_EQ(dialogs.fileRequests.back().title, "Tippstruktur speichern");
    EXPECT_EQ(dialogs.fileRequests.back().filter, "Tippstruktur-Datei|*.tauf");
    const auto file = dataFolder() / "Tippstrukturen" / "drittel.tauf";
    ASSERT_TRUE(std::filesystem::exists(file));
    // The table has 13 × 3 = 39 cells, which works out at 11 bytes per cell.
    EXPECT_EQ(std::filesystem::file_size(file), 429u);
    EXPECT_EQ(child<QLabel>(baukasten, "LDatei0")->text(), "Datei: drittel.tauf");
    TTendenz stored;
    ASSERT_TRUE(readStructureFile(file, stored));
    EXPECT_EQ(stored.pz[0], "33,34");

    // Read back with "eintragen": applied at once with N = 12.
    baukasten->setPercentTable({});
    child<QCheckBox>(baukasten, "cbAuto")->setChecked(true);
    child<QCheckBox>(baukasten, "cbStrukturAuto")->setChecked(true);
    // A different N than at saving. The file keeps shares, not counts, so a third of 12 gives 4
    // rows per outcome instead of the former 24.
    setN(12);
    dialogs.clear();
    dialogs.fileNames.push_back(QString::fromStdString(file.string()));
    click("BOpen");
    EXPECT_EQ(dialogs.fileRequests.back().title, "Tippstruktur einlesen");
    EXPECT_EQ(child<StringGrid>(baukasten, "GProz")->cell(1, 13), "33,34");
    EXPECT_EQ(fieldsOf(13), (std::array<QString, 3>{"4", "4", "4"}));
    // The path is remembered in full, while the label shows the bare file name.
    EXPECT_EQ(settings().read(kStructureFile), file.string());

    // A missing file is ignored without message.
    dialogs.clear();
    baukasten->StrukturEinlesen(
        QString::fromStdString((dataFolder() / "Tippstrukturen" / "weg.tauf").string()));
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(ConstructionFixture, SettingsAreWrittenOnCloseAndReadAtStart) {
    const auto day = writeMatchday();
    TTendenz table;
    for (auto& cell : table.pz) cell = "5";
    // Both assignments belong to the loop, joined by the comma operator. Together with the line
    // above, each game gets 5, 3 and 2 tenths.
    for (int g = 1; g <= kGames; ++g) table.pz[idx3(g, 2)] = "3", table.pz[idx3(g, 3)] = "2";
    const auto structure = dataFolder() / "Tippstrukturen" / "fuenf.tauf";
    ASSERT_TRUE(writeStructureFile(structure, table));

    setN(20);
    child<QCheckBox>(baukasten, "cbAuto")->setChecked(true);
    child<QCheckBox>(baukasten, "cbStrukturAuto")->setChecked(true);
    // click() is used here because it emits clicked(), which setChecked() does not. The setting is
    // expected right after it, before the window closes.
    child<QCheckBox>(baukasten, "cbSpTagAuto")->click();
    EXPECT_EQ(settings().read(asText(kStructureMatchdayAtStart)), "1") << "written at once";
    readMatchday(day);
    EXPECT_EQ(settings().read(kStructureMatchdayFile), day.string());
    baukasten->StrukturEinlesen(QString::fromStdString(structure.string()));
    // Settings such as N and the two structure boxes are checked after this command, so it has to
    // come before the reads below.
    baukasten->closeCommand();
    EXPECT_EQ(settings().read(kWantedRows), "20");
    EXPECT_TRUE(settings().has(kStructureApplyOnRead));
    EXPECT_TRUE(settings().read(kStructureApplyOnRead));
    EXPECT_TRUE(settings().read(kStructureFileAtStart));

    // A new start reads the matchday and the structure and applies it.
    state.aktSpieltag = {};
    // A second window built directly on the shell's context, not opened through the registry. The
    // test owns it and deletes it itself. With the matchday in the state emptied before, its
    // contents have to come from the remembered files.
    auto* again = new TFBaukasten(shell->context());
    again->initialise();
    EXPECT_EQ(child<QLineEdit>(again, "eAnzahl")->text(), "20");
    EXPECT_EQ(child<QLabel>(again, "LDatei")->text(), "03012026.sptag");
    EXPECT_EQ(state.aktSpieltag, sampleMatchday());
    EXPECT_EQ(child<QLabel>(again, "LDatei0")->text(), "Datei: fuenf.tauf");
    // Five tenths of the remembered N = 20: both the file and the number were restored before the
    // counts were worked out.
    EXPECT_EQ(child<QLineEdit>(frame(1, again), "ETR1")->text(), "10");
    delete again;

    // A remembered matchday that no longer exists empties the key.
    std::filesystem::remove(day);
    dialogs.clear();
    auto* third = new TFBaukasten(shell->context());
    // The remembered path now points to nothing. The window still comes up, with an empty label,
    // and the stored path is emptied.
    third->initialise();
    EXPECT_EQ(settings().read(asText(kStructureMatchdayFile, "x")), "");
    EXPECT_TRUE(child<QLabel>(third, "LDatei")->text().isEmpty());
    delete third;
}

TEST_F(ConstructionFixture, HandOverButtonsWorkOnceTheirWindowExists) {
    // Pairs the object name of a button with the class name under which the registry knows its
    // window.
    struct Case {
        const char* button;
        const char* window;
    };
    for (const Case c :
         {Case{"BGT", "TFGT"}, Case{"BGenauso", "TFGuru"}, Case{"BZurOptimierung", "TFOptimier"},
          Case{"BOptimier", "TFFilter1"}, Case{"bsSkinSpeedButton1", "TFFlexi"},
          Case{"bsSkinSpeedButton3", "TFspTagVerw"}, Case{"BPool", "TFPool"}})
        EXPECT_EQ(button(c.button)->isEnabled(), shell->windows().available(c.window)) << c.button;
    // These two are required outright, because the comparison above would also hold for a disabled
    // button whose window is not available.
    EXPECT_TRUE(button("BPool")->isEnabled());
    EXPECT_TRUE(button("BStrukturNeu")->isEnabled());
}

TEST_F(ConstructionFixture, TheCountCheckTakesTheTendencyForUnbalancedGames) {
    readMatchday(writeMatchday());
    child<QCheckBox>(baukasten, "cbAuto")->setChecked(true);
    setN(0);
    EXPECT_FALSE(baukasten->prepareCountsForHandOver());
    EXPECT_EQ(dialogs.lastText(),
              q("Bitte machen Sie Angabe zur gewünschten Tippreihen-Anzahl.\r\rIch breche erst einmal ab."));
    // No counts have been entered, so with cbAuto checked the check fills the frames from the
    // tendency and succeeds. For N = 10 that gives 5, 3 and 2 rows.
    setN(10);
    dialogs.clear();
    EXPECT_TRUE(baukasten->prepareCountsForHandOver());
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_EQ(fieldsOf(5), (std::array<QString, 3>{"5", "3", "2"}));
    EXPECT_EQ(child<QLabel>(baukasten, "LDatei0")->text(), "Tendenz als Tippstruktur");
    // What the base tip takes: the table cut to ten characters.
    child<StringGrid>(baukasten, "GProz")->setCell(1, 1, "12345678901");
    // The cell was given eleven characters; the last one is cut off in the table handed over.
    EXPECT_EQ(baukasten->percentTableForBaseTip().pz[0], "1234567890");
    // Game 1 has rows on three outcomes, 5, 3 and 2, which makes it a three-way.
    EXPECT_EQ(baukasten->structureInUse().kind(1), StructureKind::ThreeWay);
}

TEST_F(ConstructionFixture, FromAMatchdayToAPoolAndATipFile) {
    readMatchday(writeMatchday());
    setN(4);
    // Thirteen bankers on `1` to begin with. Games 1 and 2 are then split 2 and 2, so N stays 4 in
    // each game and the pool gets 2 × 2 = 4 rows.
    setAllGames({4, 0, 0});
    frame(1)->setCounts({2, 2, 0});
    frame(2)->setCounts({2, 2, 0});
    click("BStrukturNeu");
    click("BPool");
    EXPECT_EQ(state.currentSlot, 1);
    EXPECT_EQ(state.slot(1).size(), 4u);
    // 1594323 possible rows less the 4 that are kept gives 1.594.319; 13 games less the two-ways
    // gives 11 bankers.
    EXPECT_EQ(baukasten->filterDescription(),
              q("Ihre Tippstruktur mit 11 Bänken und 2 Zweiwegen nimmt 1.594.319 Reihen aus dem Pool."));
    auto* pool = shell->windows().find<TFPool>();
    ASSERT_NE(pool, nullptr);
    EXPECT_TRUE(pool->isVisible());
    pool->setSeparatorIndex(3);
    // Follows the new index so that the rows are shown again, now without a separator.
    pool->separatorChosen();
    EXPECT_EQ(child<PoolMemo>(pool, "MPool")->text(),
              "1111111111111\n1011111111111\n0111111111111\n0011111111111");
    EXPECT_EQ(child<QLabel>(pool, "LAnzahl")->text(), "4");

    const auto tip = dataFolder() / "Spielscheine" / "vier.tt13";
    dialogs.fileNames.push_back(QString::fromStdString(tip.string()));
    pool->findChild<QToolButton*>("BSave")->click();
    EXPECT_TRUE(dialogs.messages.empty()) << dialogs.lastText().toStdString();
    std::vector<TScheinOffen> records;
    ASSERT_TRUE(readTipFile(tip, records));
    ASSERT_EQ(records.size(), 4u);
    // The fourth record matches the fourth line of the memo, so the tip file keeps the order of
    // the pool.
    EXPECT_EQ(*scheinToRow(records[3]), *textToErg("0011111111111"));
    EXPECT_EQ(child<QLabel>(pool, "LDatei")->text(), "vier.tt13");
    pool->close();
}

TEST_F(ConstructionFixture, OnlyThreeWaysExcludeNothing) {
    setN(3);
    // One row per outcome already puts three outcomes in each game. What decides the pool is which
    // outcomes are played, not how often, so the 3^13 rows all stay in.
    setAllGames({1, 1, 1});
    click("BPool");
    EXPECT_EQ(state.slot(1).size(), 1594323u);
    EXPECT_EQ(baukasten->filterDescription(),
              q("Ihre Tippstruktur enthält ausschließlich Dreiwege, schließt somit keine Tippreihen aus."));
    auto* pool = shell->windows().find<TFPool>();
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(child<QLabel>(pool, "LAnzahl")->text(), "1.594.323");
    EXPECT_EQ(child<PoolMemo>(pool, "MPool")->lineCount(), 1594323);
    pool->close();
}

TEST_F(ConstructionFixture, ThePoolButtonChecksNAndTheFirstGame) {
    setN(0);
    click("BPool");
    EXPECT_EQ(dialogs.lastText(),
              q("Bitte machen Sie Angabe zur gewünschten Tippreihen-Anzahl.\r\rIch breche erst einmal ab."));
    setN(5);
    // N is set but the frames hold no counts. The refusal is an error this time, and no pool
    // window is created, since that window comes into being on demand.
    click("BPool");
    EXPECT_EQ(dialogs.messages.back().icon, MessageIcon::Error);
    EXPECT_EQ(shell->windows().find<TFPool>(), nullptr);
}

TEST_F(ConstructionFixture, TheMainMenuOpensTheStructureWindow) {
    EXPECT_TRUE(shell->windows().available<TFBaukasten>());
    // Opening a window that exists returns the same object instead of making a second one.
    EXPECT_EQ(shell->windows().open<TFBaukasten>(), baukasten);
    EXPECT_TRUE(baukasten->isVisible());
    // The navigation bar hides the button that would lead to its own window. isHidden() reports
    // that explicit state even while the parent is not shown.
    EXPECT_EQ(child<QToolButton>(baukasten->navigation(), "BFBaukasten")->isHidden(), true);
    // The picture button shows the frames in a picture window.
    click("BFoto");
    ASSERT_EQ(shell->pictures().windows().size(), 1u);
    TFAbbild* picture = shell->pictures().windows().front();
    EXPECT_EQ(picture->windowTitle(), "Tippstruktur");
    // The picture covers the panel with the game frames, not the whole window.
    EXPECT_EQ(picture->picture().size(), child<QWidget>(baukasten, "PFRames")->size());
    picture->close();
    baukasten->hide();
}

TEST_F(ConstructionFixture, TheStructureGoesToTheFilters) {
    readMatchday(writeMatchday());
    setN(4);
    setAllGames({4, 0, 0});
    frame(1)->setCounts({2, 2, 0});
    frame(2)->setCounts({2, 2, 0});
    ASSERT_TRUE(button("BOptimier")->isEnabled());
    // BStrukturNeu is not clicked beforehand: this button alone takes over the counts, builds the
    // pool in slot 1 and shows the filter window.
    click("BOptimier");
    auto* filters = shell->windows().find<TFFilter1>();
    ASSERT_NE(filters, nullptr);
    EXPECT_TRUE(filters->isVisible());
    EXPECT_EQ(child<QLabel>(filters, "LAusgang")->text(),
              q("Ihre Tippstruktur mit 11 Bänken und 2 Zweiwegen nimmt 1.594.319 Reihen aus dem Pool."));
    EXPECT_EQ(child<QLabel>(filters, "LStartPool")->text(), "4");
    EXPECT_EQ(state.currentSlot, 1);
    EXPECT_EQ(state.slot(1).size(), 4u);
    // The class counts belong to the matchday, so handing over a structure leaves them as they
    // were.
    EXPECT_EQ(state.classCounts, (std::array<int, 4>{13, 13, 12, 1}));
    filters->hide();
}

TEST_F(ConstructionFixture, AMatchdayTheFiltersReadShowsHereAndInTheSpecialFilters) {
    auto* filters = shell->windows().find<TFFilter1>();
    ASSERT_NE(filters, nullptr);
    dialogs.fileNames.push_back(QString::fromStdString(writeMatchday().string()));
    // The file is read in the filter window this time, and the structure window and the special
    // filters must follow. That is why the checks below look at three windows and the shared
    // state.
    filters->matchdayClick();
    EXPECT_EQ(child<QLabel>(baukasten, "LDatei")->text(), "03012026.sptag");
    EXPECT_EQ(child<StringGrid>(baukasten, "G1")->cell(1, 1), "Heim 1 - Gast 1");
    EXPECT_EQ(state.aktSpieltag, sampleMatchday());
    EXPECT_EQ(state.classCounts, (std::array<int, 4>{13, 13, 12, 1}));
    // The upper limit of the fourth class equals classCounts[3], the single D outcome.
    EXPECT_EQ(child<QLabel>(filters, "L4max")->text(), "1") << "the basic filters follow the class counts";
    auto* specials = shell->windows().find<TFFilter2>();
    ASSERT_NE(specials, nullptr);
    // The games begin at row 2 in this grid, so cell (1, 2) belongs to game 1.
    EXPECT_EQ(specials->findChild<StringGrid*>("GFilter")->cell(1, 2), "1") << "rank of game 1's A outcome";

    // A file that cannot be read changes nothing anywhere.
    const auto broken = dataFolder() / "Spieltage" / "kaputt.sptag";
    ASSERT_TRUE(saveFile(broken, std::string(10, 'x')));
    dialogs.clear();
    dialogs.fileNames.push_back(QString::fromStdString(broken.string()));
    // Ten bytes are no matchday. One error names the file, and the matchday read before stays in
    // the state and on the label.
    filters->matchdayClick();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].icon, MessageIcon::Error);
    EXPECT_TRUE(dialogs.messages[0].text.contains("kaputt.sptag"));
    EXPECT_EQ(child<QLabel>(baukasten, "LDatei")->text(), "03012026.sptag");
    EXPECT_EQ(state.aktSpieltag, sampleMatchday());
}

TEST_F(ConstructionFixture, TheSpecialFiltersMarkWhatTheStructureExcludes) {
    readMatchday(writeMatchday());
    auto* specials = shell->windows().find<TFFilter2>();
    ASSERT_NE(specials, nullptr);
    // game 1: `1` is A, `0` B, `2` C; filter 1 is bundle 1's A filter, filter 3 its C filter
    specials->toggleCell(1, 1);
    specials->toggleCell(1, 3);
    auto* grid = specials->findChild<StringGrid*>("GFilter");
    const QColor excludedBlue(0x00, 0x40, 0x82);
    // Checked before there is a structure, so that the colour found later is known to come from
    // it. Columns 8 and 10 of row 2 stand for `1` and `2` of game 1.
    EXPECT_NE(grid->styleOf(10, 2).background, excludedBlue);
    setN(4);
    setAllGames({4, 0, 0});
    click("BStrukturNeu");
    EXPECT_EQ(grid->styleOf(10, 2).background, excludedBlue) << "game 1 leaves `2` out";
    EXPECT_NE(grid->styleOf(8, 2).background, excludedBlue) << "game 1 plays `1`";
    // 2 + 1 + 1 is still N = 4, so the counts are accepted, and `2` is no longer left out. The
    // mark has to follow the new structure, not just be added to the old one.
    setAllGames({2, 1, 1});
    click("BStrukturNeu");
    EXPECT_NE(grid->styleOf(10, 2).background, excludedBlue) << "every outcome is in play again";
}

TEST_F(ConstructionFixture, FromTheStructureThroughTheFiltersToAText) {
    readMatchday(writeMatchday());
    setN(4);
    setAllGames({4, 0, 0});
    frame(1)->setCounts({2, 2, 0});
    frame(2)->setCounts({2, 2, 0});
    click("BStrukturNeu");
    dialogs.clear();
    click("BOptimier");
    auto* filters = shell->windows().find<TFFilter1>();
    ASSERT_NE(filters, nullptr);
    EXPECT_TRUE(filters->isVisible());
    EXPECT_EQ(child<QLabel>(filters, "LStartPool")->text(), "4");
    EXPECT_EQ(child<QLabel>(filters, "LAusgang")->text(), baukasten->filterDescription());
    EXPECT_GT(state.classCounts[0], 0) << "the class masks come with the matchday";
    // Leaves the third filter group as the one switched on, so the result below depends on its
    // sliders alone.
    for (int g = 1; g <= 4; ++g) child<QGroupBox>(filters, QStringLiteral("Gr%1").arg(g))->setChecked(g == 3);
    filterSlider(filters, 7, 1)->setValue(1);  // at least one draw
    // In filterSlider() the last argument 1 is the lower limit and 2 the upper one. Limits of 0
    // and 13 do not restrict thirteen games, so the minimum of one draw is what removes a row.
    filterSlider(filters, 7, 2)->setValue(13);
    filterSlider(filters, 6, 1)->setValue(0);
    filterSlider(filters, 8, 2)->setValue(13);
    filterSlider(filters, 6, 2)->setValue(13);
    filters->filternClick();
    EXPECT_EQ(child<QLabel>(filters, "LAnz5")->text(), "3") << "1111111111111 has no draw";
    // 3 rows kept and 1 removed add up to the 4 of the start pool.
    EXPECT_EQ(child<QLabel>(filters, "LAnz3")->text(), "1");

    filters->button("bsSkinSpeedButton4")->click();
    auto* pool = shell->windows().find<TFPool>();
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(child<QLabel>(pool, "LAnzahl")->text(), "3");
    // Has to be set before the text is saved: the filter window writes the file with the separator
    // chosen in the pool window.
    pool->setSeparatorIndex(1);  // semicolon
    const auto text = dataFolder() / "Pools" / "gefiltert.txt";
    dialogs.fileNames.push_back(QString::fromStdString(text.string()));
    filters->button("BTextSave")->click();
    std::string written;
    ASSERT_TRUE(readTextFile(text, written));
    // 13 digits, 12 semicolons and the two characters of the line break make 27. The first row now
    // has a draw in game 2, because the row of thirteen ones was filtered out.
    EXPECT_EQ(written.substr(0, 27), "1;0;1;1;1;1;1;1;1;1;1;1;1\r\n");
}

TEST_F(ConstructionFixture, LongClubNamesStandWholeInTheTableAndTheFrames) {
    TSpieltag day = sampleMatchday();
    for (int g = 1; g <= kGames; ++g) {
        day.Team[idx2(g, 1)] = "Borussia Mönchengladbach";
        // Game 12 gets the longest pairing, so the column width cannot be judged by the first
        // rows.
        day.Team[idx2(g, 2)] = g == 12 ? "Wolverhampton Wanderers" : "Eintracht Frankfurt";
    }
    // Opened and, further down, settled before anything is measured, because widths are final only
    // after the layout has run.
    shell->windows().open<TFBaukasten>();
    ASSERT_TRUE(readMatchday(writeMatchday(day)));
    settle(*baukasten);
    auto* table = child<StringGrid>(baukasten, "G1");
    EXPECT_EQ(table->cell(1, 12), "Borussia Mönchengladbach - Wolverhampton Wanderers");
    // The helper returns what is cut off; an empty text means that the cells show their contents
    // in full.
    EXPECT_EQ(cutCells(*table), "");
    int boxes = -1;
    for (int g = 1; g <= kGames; ++g) {
        SCOPED_TRACE(g);
        EXPECT_EQ(labelCut(*child<QLabel>(frame(g), "LPaarung")), "");
        // The outcome boxes of all games stand one under another.
        const int x = child<QCheckBox>(frame(g), "cbErg1")->mapTo(baukasten, QPoint(0, 0)).x();
        // The position is mapped to the window, since each frame has coordinates of its own. -1
        // marks the first game, which has nothing to be compared with; after that each game is
        // held against the one before.
        if (boxes >= 0) {
            EXPECT_EQ(x, boxes);
        }
        boxes = x;
    }
}

TEST_F(ConstructionFixture, CountsOfManyRowsStandWholeInTheStructureGrids) {
    shell->windows().open<TFBaukasten>();
    // 59049 is 3 × 19683, so the three equal counts add up to N and the structure is accepted.
    setN(59049);
    setAllGames({19683, 19683, 19683});
    click("BStrukturNeu");
    settle(*baukasten);
    auto* g2 = child<StringGrid>(baukasten, "G2");
    EXPECT_EQ(g2->cell(1, 1), "19.683");
    EXPECT_EQ(cutCells(*g2), "");
    // Thirteen three-ways give the longest list of games this cell can hold, which makes it the
    // hardest case for its width.
    EXPECT_EQ(child<StringGrid>(baukasten, "G3")->cell(2, 3), "1 2 3 4 5 6 7 8 9 10 11 12 13");
    EXPECT_EQ(cutCells(*child<StringGrid>(baukasten, "G3")), "");
    // Six-digit counts in the games' count fields.
    setN(177147);
    // 118098 + 59049 = 177147, the new N. The first count has six digits, one more than in the
    // round before, and with its separator it is the widest text tried in these cells.
    setAllGames({118098, 59049, 0});
    click("BStrukturNeu");
    settle(*baukasten);
    EXPECT_EQ(g2->cell(1, 1), "118.098");
    EXPECT_EQ(cutCells(*g2), "");
    // The count fields are measured apart from the grids, as they are line edits in the thirteen
    // frames and have a width of their own.
    for (int g = 1; g <= kGames; ++g)
        for (const char* field : {"ETR1", "ETR2", "ETR3"})
            EXPECT_EQ(fieldCut(*child<QLineEdit>(frame(g), field)), "") << g << field;
}
