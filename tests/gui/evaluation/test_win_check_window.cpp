/*
 * Drives the window that checks tip rows against a result through its own controls, the way a user
 * would. The fixture starts the shell when a test first asks for the window; after that, helpers
 * press boxes on the cross board, fill the result fields and fetch the two grids. Where a button
 * asks for a file, the test queues the answer in `dialogs` before the click, then reads labels,
 * cells and colours back. Row 0 of both grids is the heading, so record r stands in row r.
 */
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "engine/format/matchday_file.h"
#include "engine/format/tip_file.h"
#include "gui/evaluation/win_check_window.h"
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
using velmora::gui::test::ShellFixture;
using velmora::test::tipRecords;

namespace {

class WinCheckWindowTest : public ShellFixture {
  protected:
    // The first call starts the shell and later calls just fetch the window. A failed start is
    // reported but does not stop the test, so callers check the pointer where they depend on it.
    TFGewonnen* window() {
        if (!started_) {
            EXPECT_TRUE(start());
            started_ = true;
        }
        return shell->windows().get<TFGewonnen>();
    }
    std::filesystem::path data() const { return dir.path() / "daten"; }
    // A press on the board in the box of (game, column).
    void press(TFGewonnen* w, int game, int column) {
        // Games and columns count from 1, the position tables from 0. The 5 pixels move the click
        // off the box's stored position into the box.
        QTest::mouseClick(child<QWidget>(w, "Kreuzbrett"), Qt::LeftButton, {},
                          QPoint(CrossBoard::kColumnX[static_cast<std::size_t>(column - 1)] + 5,
                                 CrossBoard::kGameY[static_cast<std::size_t>(game - 1)] + 5));
    }
    // Crosses per game as groups of columns, "12" for `1` and `0`, "123" for all three.
    void cross(TFGewonnen* w, const std::vector<std::string>& games) {
        // A press on a crossed box takes the cross away again, so this expects an empty board. The
        // character is the column number: '3' - '0' gives column 3, the tip `2`.
        for (std::size_t g = 0; g < games.size(); ++g)
            for (const char c : games[g]) press(w, static_cast<int>(g + 1), c - '0');
    }
    // Takes exactly 13 characters, one per game, because the length is not checked; '-' empties
    // that game's field.
    void setResult(TFGewonnen* w, const std::string& result) {
        for (int g = 1; g <= 13; ++g) {
            const char c = result[static_cast<std::size_t>(g - 1)];
            child<QLineEdit>(w, QStringLiteral("ETz%1").arg(g))
                ->setText(c == '-' ? QString() : QString(QChar(c)));
        }
    }
    // The rows: column 0 holds the number, columns 1 to 13 the games and column 14 the hits.
    static ModelGrid* g1(TFGewonnen* w) { return child<ModelGrid>(w, "G1"); }
    // The winning classes: rows 1 to 4 stand for 13 down to 10 hits, column 1 counts the tip rows
    // and column 2 holds their winnings.
    static StringGrid* g2(TFGewonnen* w) { return child<StringGrid>(w, "G2"); }
    bool started_ = false;
};

}  // namespace

TEST_F(WinCheckWindowTest, CrossBoardCountsAndDevelopsItsSystems) {
    TFGewonnen* w = window();
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(w->button("BVoll")->isEnabled());
    EXPECT_FALSE(w->button("BVEW")->isEnabled());
    // Four two-ways, four three-ways, five bankers.
    cross(w, {"12", "12", "13", "23", "123", "123", "123", "123", "1", "1", "2", "2", "3"});
    EXPECT_EQ(w->label("PZW")->text(), "4");
    EXPECT_EQ(w->label("PDW")->text(), "4");
    EXPECT_EQ(w->label("PB")->text(), "5");
    // 2^4 · 3^4 = 16 · 81 = 1296. This label groups thousands with a point, while `LReihen` shows
    // the plain number.
    EXPECT_EQ(w->label("PAnz")->text(), "1.296");
    EXPECT_FALSE(w->label("LVEW")->isHidden());
    EXPECT_EQ(w->label("LVEW2")->text(), "mit 144 Tippreihen");
    // The digits after `VKreuz` are game and column: column 4 marks a two-way and column 5 a
    // three-way. `VKreuz92` is an ordinary cross of game 9, which plays just column 1.
    EXPECT_FALSE(child<QLabel>(w, "VKreuz14")->isHidden()) << "game 1 is a two-way";
    EXPECT_TRUE(child<QLabel>(w, "VKreuz15")->isHidden());
    EXPECT_FALSE(child<QLabel>(w, "VKreuz55")->isHidden()) << "game 5 is a three-way";
    EXPECT_TRUE(child<QLabel>(w, "VKreuz92")->isHidden());
    EXPECT_TRUE(w->button("BVoll")->isEnabled());
    EXPECT_TRUE(w->button("BVEW")->isEnabled());

    w->button("BVEW")->click();
    EXPECT_EQ(w->label("LReihen")->text(), "144");
    // 144 rows and the heading.
    EXPECT_EQ(g1(w)->rowCount(), 145);
    w->button("BVoll")->click();
    EXPECT_EQ(w->label("LReihen")->text(), "1296");
    EXPECT_EQ(g1(w)->cell(0, 1296), "1296");
    // Row 1 takes the first cross of each game: "23" in game 4 gives `0`, "3" in game 13 gives
    // `2`. The empty text at the end is the hits column, since nothing has been checked yet.
    EXPECT_EQ(g1(w)->rowsText(1, 1)[0], (std::vector<std::string>{"1", "1", "1", "1", "0", "1", "1", "1", "1",
                                                                  "1", "1", "0", "0", "2", ""}));

    // A game without a cross: nothing of the complete board stays.
    press(w, 13, 3);
    // Game 13 had its single cross in column 3, and the second press removed it. One game without
    // a cross is enough to hide the system labels and disable both buttons.
    EXPECT_TRUE(w->label("LVEW")->isHidden());
    EXPECT_TRUE(w->label("LVEW2")->isHidden());
    EXPECT_FALSE(w->button("BVEW")->isEnabled());
    EXPECT_FALSE(w->button("BVoll")->isEnabled());

    // The marker columns are the program's.
    QTest::mouseClick(child<QWidget>(w, "Kreuzbrett"), Qt::LeftButton, {}, QPoint(120, 20));
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.lastText(), "Diese \"X\" werden automatisch gesetzt und gelöscht");

    // Ten three-ways can be developed, with a two-way more they cannot.
    w->button("BKreuzeDel")->click();
    EXPECT_EQ(w->label("PAnz")->text(), "");
    cross(w, {"123", "123", "123", "123", "123", "123", "123", "123", "123", "123", "1", "1", "1"});
    // 3^10 = 59049. The extra cross in game 11 doubles it to 118098: the count is still shown, but
    // developing is refused.
    EXPECT_EQ(w->label("PAnz")->text(), "59.049");
    EXPECT_TRUE(w->button("BVoll")->isEnabled());
    press(w, 11, 2);
    EXPECT_EQ(w->label("PAnz")->text(), "118.098");
    EXPECT_FALSE(w->button("BVoll")->isEnabled());
}

// Six records are loaded, checked, sorted and checked again with one result missing. Records 3 and
// 6 each lack a tick, in game 1 and in game 5, and the two gaps are treated differently.
TEST_F(WinCheckWindowTest, CheckCountsClassesWinningsAndColours) {
    TFGewonnen* w = window();
    velmora::test::writeBytes(data() / "Spielscheine" / "t.tt13",
                              tipRecords({"1111111111111", "1111111112220", "-111111111111", "1111111110000",
                                          "1111111111112", "1111-11111111"}));
    dialogs.fileNames.push_back(QString::fromStdString((data() / "Spielscheine" / "t.tt13").string()));
    w->button("bsSkinSpeedButton1")->click();
    EXPECT_EQ(w->label("LDatei")->text(), "t.tt13");
    EXPECT_EQ(w->label("LReihen")->text(), "6");
    EXPECT_EQ(g1(w)->cell(1, 3), "") << "a record without a tick in game 1";

    setResult(w, "1111111111111");
    // `setText` goes past the filter on typed keys, so the fields can hold text that could not be
    // typed. The evaluation has to cope with it.
    child<QLineEdit>(w, "eQ1")->setText("1.234,50");
    child<QLineEdit>(w, "eQ2")->setText("1234.50");
    child<QLineEdit>(w, "eQ4")->setText("12a");
    w->button("BAuswerten")->click();
    // Record 6 has a gap in game 5 and still gets 12 hits. Record 3 has its gap in game 1 and gets
    // no number, though its other 12 tips are right.
    const std::vector<std::string> hits{"13", "9", "", "9", "12", "12"};
    for (int r = 1; r <= 6; ++r)
        EXPECT_EQ(g1(w)->cell(14, r).toStdString(), hits[static_cast<std::size_t>(r - 1)]);
    EXPECT_EQ(g2(w)->cell(1, 1), "1");
    EXPECT_EQ(g2(w)->cell(1, 2), "2");
    EXPECT_EQ(g2(w)->cell(1, 4), "0") << "9 hits win nothing";
    EXPECT_EQ(g2(w)->cell(2, 1), "1.234,50");
    EXPECT_EQ(g2(w)->cell(2, 2), "246.900,00") << "the point is dropped: 123450 each";
    EXPECT_EQ(g2(w)->cell(2, 3), "") << "no odds";
    // 1 · 1234.50 + 2 · 123450 = 248134.50. No row falls into class 4, so the "12a" there cannot
    // change the sum.
    EXPECT_EQ(w->label("LGesGewinn")->text(), "248.134,50");
    // Three colours: the hits cell of a row with 13, a wrong tip (record 5 plays `2` in game 13)
    // and a right tip.
    EXPECT_EQ(g1(w)->styleOf(14, 1).background, QColor(0xF9, 0xCA, 0x0D));
    EXPECT_TRUE(g1(w)->styleOf(14, 1).bold);
    EXPECT_EQ(g1(w)->styleOf(13, 5).background, QColor(0xFF, 0xBF, 0xBF));
    EXPECT_EQ(g1(w)->styleOf(1, 1).background, QColor(0xCE, 0xFF, 0xCE));

    // Sorting by hits keeps equal hits in their order; sorting back restores the numbers.
    w->button("BSortier")->click();
    std::vector<std::string> numbers;
    for (int r = 1; r <= 6; ++r) numbers.push_back(g1(w)->cell(0, r).toStdString());
    // 13 hits, then 12 (5 before 6), then 9 (2 before 4); record 3, without a number of hits, goes
    // last.
    EXPECT_EQ(numbers, (std::vector<std::string>{"1", "5", "6", "2", "4", "3"}));
    w->button("bsSkinSpeedButton2")->click();
    EXPECT_EQ(g1(w)->cell(0, 2), "2");

    // Game 5 not known: no row beyond 12, its column white; with cbSofort each change checks.
    child<QCheckBox>(w, "cbSofort")->setChecked(true);
    child<QLineEdit>(w, "ETz5")->clear();
    EXPECT_EQ(g1(w)->cell(14, 1), "12");
    EXPECT_EQ(g1(w)->styleOf(5, 1).background, QColor(Qt::white));
    EXPECT_EQ(g2(w)->cell(1, 1), "0");

    // The result fields take only 0, 1, 2; the odds fields digits and ",".
    QLineEdit* field = child<QLineEdit>(w, "ETz5");
    // Typed as keys, because `setText` would not go through the filter being tested.
    QTest::keyClicks(field, "x3");
    EXPECT_EQ(field->text(), "");
    QTest::keyClicks(field, "2");
    EXPECT_EQ(field->text(), "2");
    QLineEdit* odds = child<QLineEdit>(w, "eQ3");
    QTest::keyClicks(odds, "12a,5.");
    EXPECT_EQ(odds->text(), "12,5");
}

TEST_F(WinCheckWindowTest, MatchdayGivesResultAndOdds) {
    TFGewonnen* w = window();
    TSpieltag day;
    day.Datum = encodeDate(2026, 1, 3);
    day.Erg = {1, 0, 2, 1, 0, 2, 1, 0, 2, 1, 0, 2, 1};
    // The odds run from class 1 to class 4. The 0 in class 1 appears as "unbesetzt", while a 0 in
    // class 4, as in the second file, empties the four fields.
    day.Quote = {0, 2500.5, 80, 12};
    ASSERT_TRUE(writeMatchdayFile(data() / "Spieltage" / "a.sptag", day));
    day.Quote = {100000, 2500.5, 80, 0};
    ASSERT_TRUE(writeMatchdayFile(data() / "Spieltage" / "b.sptag", day));
    dialogs.fileNames.push_back(QString::fromStdString((data() / "Spieltage" / "a.sptag").string()));
    w->button("BOpenSpTag")->click();
    EXPECT_EQ(dialogs.fileRequests.back().title, "Spieltag öffnen");
    EXPECT_EQ(child<QLineEdit>(w, "ETz3")->text(), "2");
    EXPECT_EQ(child<QLineEdit>(w, "ETz13")->text(), "1");
    EXPECT_EQ(child<QLineEdit>(w, "eQ1")->text(), "unbesetzt");
    EXPECT_EQ(child<QLineEdit>(w, "eQ2")->text(), "2.500,50");
    EXPECT_EQ(child<QLineEdit>(w, "eQ4")->text(), "12,00");
    // Without a class IV payout all four odds fields are emptied.
    dialogs.fileNames.push_back(QString::fromStdString((data() / "Spieltage" / "b.sptag").string()));
    w->button("BOpenSpTag")->click();
    EXPECT_EQ(child<QLineEdit>(w, "eQ1")->text(), "");
    EXPECT_EQ(child<QLineEdit>(w, "eQ2")->text(), "");
    w->button("bsSkinSpeedButton3")->click();
    EXPECT_EQ(child<QLineEdit>(w, "ETz3")->text(), "");
}

TEST_F(WinCheckWindowTest, SavingHandOverAndPicture) {
    TFGewonnen* w = window();
    // Nothing has been loaded, so saving ends in one error message.
    w->button("BSave")->click();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].icon, MessageIcon::Error);
    EXPECT_EQ(dialogs.lastText(), QString::fromUtf8(kNothingToSaveMessage));

    // The first line is the heading; in the others the number comes before the 13 tips. The line
    // with just a "2" counts as a row in `LReihen` but does not reach the saved file.
    w->takeLines({{"Reihe"}, {"1", "1", "0", "2", "1", "1", "1", "1", "1", "1", "1", "1", "1", "1"}, {"2"}},
                 "eingefügt");
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->label("LDatei")->text(), "eingefügt");
    EXPECT_EQ(w->label("LReihen")->text(), "2");
    const std::filesystem::path file = data() / "Spielscheine" / "neu.tt13";
    dialogs.fileNames.push_back(QString::fromStdString(file.string()));
    w->button("BSave")->click();
    EXPECT_EQ(dialogs.fileRequests.back().title, "Spielschein speichern");
    EXPECT_EQ(dialogs.fileRequests.back().filter, "Spielschein-Datei|*.tt13");
    EXPECT_EQ(velmora::test::readBytes(file), tipRecords({"1021111111111"}))
        << "the line without game 1 is left out";
    EXPECT_EQ(w->label("LDatei")->text(), "neu.tt13");

    // The last of all rows keeps its number whole.
    w->takeLines({{"Reihe"}, {"1594323", "2", "2", "2", "2", "2", "2", "2", "2", "2", "2", "2", "2", "2"}},
                 "alle");
    // 1594323 is 3^13, the number of possible rows and so the widest number column 0 has to show.
    EXPECT_EQ(g1(w)->cell(0, 1), "1594323");
    EXPECT_GE(g1(w)->columnWidth(0), g1(w)->fontMetrics().horizontalAdvance("1594323") + 4);

    w->button("BGridDel")->click();
    EXPECT_EQ(g1(w)->rowCount(), 1);
    EXPECT_EQ(w->label("LReihen")->text(), "0");
    EXPECT_EQ(w->label("LDatei")->text(), "");

    // Compared with the count before the click, so pictures already open do not matter. The grid
    // has just been emptied, and a picture is opened all the same.
    const std::size_t before = shell->pictures().windows().size();
    w->button("bsSkinSpeedButton9")->click();
    EXPECT_EQ(shell->pictures().windows().size(), before + 1);
}
