/*
 * Drives the window that analyses which hit counts a tip of 13-game rows guarantees, using its
 * buttons, labels and tables in a started shell. A test queues a path in `dialogs.fileNames`,
 * clicks, and then reads the requests and messages that `dialogs` recorded. Loading fills the grid
 * of rows and leads straight on to an analysis, which fills the guarantee table `g2` and the
 * distribution table `g3`. Clicking a level analyses the rows already loaded once more.
 */
#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QFileInfo>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <random>

#include "engine/format/setting_keys.h"
#include "gui/evaluation/garantie_xl_window.h"
#include "gui/output/picture_window.h"
#include "gui/platform/model_grid.h"
#include "gui/platform/string_grid.h"
#include "gui/platform/window_registry.h"
#include "tests/engine/model/fixture.h"
#include "tests/gui/find_child.h"
#include "tests/gui/shell_fixture.h"

using namespace velmora;
using namespace velmora::gui;
using velmora::gui::test::child;
using velmora::gui::test::radio;
using velmora::gui::test::ShellFixture;
using velmora::test::tipRecords;

namespace {

// The full system of three three-ways on games 6, 8 and 11, bankers `1` elsewhere.
std::vector<std::string> threeThreeWays() {
    // The last loop runs fastest, so the free games go from 1,1,1 to 2,2,2, and row 27 has `2` in
    // game 6, which the grid is later checked for.
    std::vector<std::string> rows;
    for (const char a : std::string("102"))
        for (const char b : std::string("102"))
            for (const char c : std::string("102")) {
                std::string r(13, '1');
                // Games count from 1 but the string from 0: games 6, 8 and 11 are the indices 5, 7
                // and 10.
                r[5] = a;
                r[7] = b;
                r[10] = c;
                rows.push_back(r);
            }
    return rows;
}

class GarantieXlTest : public ShellFixture {
  protected:
    // Only the first call in a test starts the shell; gtest builds a new fixture object per test,
    // so `started_` begins false each time. EXPECT stands here because the ASSERT macros need a
    // function returning void.
    TFgarantieXL* window() {
        if (!started_) {
            EXPECT_TRUE(start());
            started_ = true;
        }
        return shell->windows().get<TFgarantieXL>();
    }
    std::filesystem::path tipFolder() const { return dir.path() / "daten" / "Spielscheine"; }
    // Button 0 stands for 12 and each further one for a level lower: 11 is button 1, 9 is button
    // 3. The click also starts a run, which setChecked(true) does not.
    void chooseLowest(TFgarantieXL* w, int lowest) { radio(w, "RGBis", 12 - lowest)->click(); }
    static ModelGrid* rowsGrid(TFgarantieXL* w) { return child<ModelGrid>(w, "GReihen"); }
    static StringGrid* g2(TFgarantieXL* w) { return child<StringGrid>(w, "g2"); }
    static ModelGrid* g3(TFgarantieXL* w) { return child<ModelGrid>(w, "g3"); }
    bool started_ = false;
};

}  // namespace

TEST_F(GarantieXlTest, TipFileGivesTheGuaranteeAndEveryDistribution) {
    TFgarantieXL* w = window();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(radio(w, "RGBis", 0)->isChecked()) << "12, the default of GarantieXL/BisRi";
    chooseLowest(w, 11);
    // Row counts include the heading, so 1 means an empty table and 27 loaded rows make 28.
    EXPECT_EQ(g3(w)->rowCount(), 1) << "no rows: changing the level does nothing";

    velmora::test::writeBytes(tipFolder() / "dw.tt13", tipRecords(threeThreeWays()));
    // The path has to be queued before the click, as the dialog is answered while the click is
    // still being handled.
    dialogs.fileNames.push_back(QString::fromStdString((tipFolder() / "dw.tt13").string()));
    w->button("bsSkinSpeedButton1")->click();
    ASSERT_EQ(dialogs.fileRequests.size(), 1u);
    EXPECT_EQ(dialogs.fileRequests[0].title, "Spielscheindatei einlesen");
    EXPECT_EQ(dialogs.fileRequests[0].filter, "Spielschein|*.tt13");
    EXPECT_EQ(QFileInfo(dialogs.fileRequests[0].folder).fileName().toLower(), "spielscheine");
    EXPECT_TRUE(dialogs.messages.empty()) << dialogs.lastText().toStdString();

    EXPECT_EQ(w->label("LDatei")->text(), "dw.tt13");
    EXPECT_EQ(w->label("LReihen")->text(), "27");
    EXPECT_EQ(rowsGrid(w)->rowCount(), 28);
    EXPECT_EQ(rowsGrid(w)->cell(0, 27), "27");
    // Column 0 holds the row number, so a game's column equals its number: column 6 is game 6.
    EXPECT_EQ(rowsGrid(w)->cell(6, 27), "2");
    // Every one of the 27 results has a row with 13 hits.
    EXPECT_EQ(g2(w)->cell(0, 1), "13");
    EXPECT_EQ(g2(w)->cell(1, 1), "27");
    // The share is 27 of 27 results. A count of zero leaves its share blank, as the next line of
    // the table shows.
    EXPECT_EQ(g2(w)->cell(2, 1), "100,00");
    EXPECT_EQ(g2(w)->cell(1, 2), "0");
    EXPECT_EQ(g2(w)->cell(2, 2), "");
    // One distribution: 1 row with 13 hits, 6 with 12, 12 with 11 (L = 11).
    ASSERT_EQ(g3(w)->rowCount(), 2);
    // Compared with any one result, 3 games with 2 wrong signs each give 6 rows with 12 hits, and
    // 3 pairs of games with 2 * 2 signs give 12 rows with 11. Columns below the level stay blank;
    // the 27 counts the results that share this distribution.
    const std::vector<std::vector<std::string>> line{{"1", "6", "12", "", "", "", "", "27", "100,00"}};
    EXPECT_EQ(g3(w)->rowsText(1, 1), line);
    EXPECT_EQ(g3(w)->cell(0, 0), "13");
    EXPECT_EQ(g3(w)->cell(7, 0), "Anzahl");

    // Another level analyses the loaded rows again.
    chooseLowest(w, 9);
    // Now the 2 * 2 * 2 = 8 rows wrong in all three games appear under 10 hits. No row has 9, and
    // a zero within the level is a dash, unlike the blanks below it.
    EXPECT_EQ(g3(w)->rowsText(1, 1),
              (std::vector<std::vector<std::string>>{{"1", "6", "12", "8", "-", "", "", "27", "100,00"}}));

    // The picture of g3 is titled with the file label; a table that does not scroll is taken
    // only as high as its lines, a long one whole.
    w->show();
    QApplication::processEvents();
    const std::size_t before = shell->pictures().windows().size();
    w->button("bsSkinSpeedButton7")->click();
    ASSERT_EQ(shell->pictures().windows().size(), before + 1);
    EXPECT_EQ(shell->pictures().windows().back()->windowTitle(), "dw.tt13");
    EXPECT_EQ(shell->pictures().windows().back()->picture().height(), 2 * 19 + 13);
    std::vector<TErg> many;
    // The factor spreads the numbers over the whole range: the last is 599 * 2657 = 1591543, still
    // under the 1594323 possible rows. So varied a tip gives enough distributions to make `g3`
    // scroll.
    for (std::uint32_t n = 0; n < 600; ++n) many.push_back(rowOfNumber(n * 2657));
    w->takeRows(many, "viele.tt13");
    ASSERT_GT(g3(w)->rowCount(), 40);
    w->button("bsSkinSpeedButton7")->click();
    ASSERT_EQ(shell->pictures().windows().size(), before + 2);
    EXPECT_EQ(shell->pictures().windows().back()->picture().height(), g3(w)->height());
}

TEST_F(GarantieXlTest, TextFileGoesIntoTheMemoAndAFileErrorKeepsWhatWasRead) {
    TFgarantieXL* w = window();
    const std::filesystem::path pools = dir.path() / "daten" / "Pools";
    // The third line tells the separator.
    const std::string text = "1;x;2;1;1;1;1;1;1;1;1;1;1\r\nkeine;Reihe\r\n1;x;2;1;1;1;1;1;1;1;1;1;1\r\n";
    velmora::test::writeBytes(pools / "r.txt", {text.begin(), text.end()});
    dialogs.fileNames.push_back(QString::fromStdString((pools / "r.txt").string()));
    w->button("bsSkinSpeedButton2")->click();
    ASSERT_EQ(dialogs.fileRequests.size(), 1u);
    EXPECT_EQ(dialogs.fileRequests[0].title, "Eine Text-Datei einlesen");
    EXPECT_EQ(dialogs.fileRequests[0].filter, "Text-Dateien|*.txt;*.csv");
    EXPECT_TRUE(child<QPlainTextEdit>(w, "m1")->toPlainText().startsWith("1;0;2;1"))
        << "x shown as the draw it is read as" << child<QPlainTextEdit>(w, "m1")->toPlainText().toStdString();
    // `keine;Reihe` is in the memo's file but is not counted as a row.
    EXPECT_EQ(w->label("LReihen")->text(), "2");
    EXPECT_EQ(rowsGrid(w)->cell(2, 1), "0") << "x is the draw";
    // Both rows are equal, so only one result reaches 13 hits.
    EXPECT_EQ(g2(w)->cell(1, 1), "1");

    // 41 bytes: the first record is read, the fault reported, the list keeps the row.
    auto bytes = tipRecords({"1111111111111"});
    // The extra byte starts a second record that cannot be completed.
    bytes.push_back(0);
    velmora::test::writeBytes(tipFolder() / "kurz.tt13", bytes);
    dialogs.fileNames.push_back(QString::fromStdString((tipFolder() / "kurz.tt13").string()));
    w->button("bsSkinSpeedButton1")->click();
    // Nothing clears `dialogs` in this test, so a single message also proves that the text file
    // was read without one.
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].icon, MessageIcon::Error);
    EXPECT_TRUE(dialogs.lastText().contains("kurz.tt13")) << dialogs.lastText().toStdString();
    // The 1 replaces the 2 of the text file: loading does not append.
    EXPECT_EQ(w->label("LReihen")->text(), "1");
    EXPECT_EQ(rowsGrid(w)->cell(13, 1), "1");
}

TEST_F(GarantieXlTest, AnalysisOfTheFullSpaceAtSevenStaysResponsiveAndStops) {
    TFgarantieXL* w = window();
    radio(w, "RGBis", 5)->setChecked(true);  // L = 7, without a run
    // With a fixed seed mt19937 yields the same tip in every run.
    std::mt19937 gen(4406);
    std::vector<TErg> tip;
    for (int i = 0; i < 100000; ++i) tip.push_back(rowOfNumber(gen() % kAllRowCount));
    bool sawRunning = false;
    w->show();
    QApplication::processEvents();
    const QRect guarantee = g2(w)->geometry();
    QRect guaranteeWhileRunning;
    // The timer fires once events are processed again, which happens inside the analysis that
    // `takeRows` waits for. The lambda writes to locals by reference, so it must have run before
    // this test returns.
    QTimer::singleShot(0, w, [&] {
        sawRunning = child<QWidget>(w, "PRun")->isVisible();
        guaranteeWhileRunning = g2(w)->geometry();
        w->button("BStoppen1")->click();
    });
    w->takeRows(tip, "gross.tt13");
    EXPECT_TRUE(sawRunning) << "the interface took the stop click while the analysis ran";
    EXPECT_EQ(guaranteeWhileRunning, guarantee)
        << "the progress panel pushed the guarantee table out of place";
    EXPECT_FALSE(child<QWidget>(w, "PRun")->isVisible());
    EXPECT_TRUE(w->label("LAbbruch")->isVisible());
    EXPECT_EQ(w->label("LAbbruch")->text(), "Analyse wunschgemäß abgebrochen");
    EXPECT_EQ(g2(w)->cell(1, 1), "") << "a stopped analysis leaves both tables empty";
    EXPECT_EQ(g3(w)->rowCount(), 1);
    // The timer is recognised by its interval of 5000 ms alone.
    QTimer* hide = nullptr;
    for (QTimer* t : w->findChildren<QTimer*>())
        if (t->interval() == 5000) hide = t;
    ASSERT_NE(hide, nullptr);
    EXPECT_TRUE(hide->isActive()) << "the message goes after five seconds";

    // The next run is not stopped.
    radio(w, "RGBis", 0)->click();
    EXPECT_FALSE(w->label("LAbbruch")->isVisible());
    long long results = 0;
    // Rows 1 to 14 stand for 13 down to 0 hits, and each result counts once, so the column adds up
    // to 3^13 = 1594323. The dots group thousands and must go, or toLongLong would return 0.
    for (int r = 1; r <= 14; ++r) results += g2(w)->cell(1, r).remove('.').toLongLong();
    EXPECT_EQ(results, 1594323);
    EXPECT_GT(g3(w)->rowCount(), 2);
}

TEST_F(GarantieXlTest, LevelIsASetting) {
    TFgarantieXL* w = window();
    radio(w, "RGBis", 3)->setChecked(true);
    w->closeCommand();
    // The setting keeps the index of the button, 3, and not the level 9 it stands for.
    EXPECT_EQ(settings().read(kPrizeTableXlLowestItem), 3);
}
