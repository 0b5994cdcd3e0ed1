/*
 * Tests the window that shows, for the 13 games of a matchday, how often each result was tipped. A
 * tip file fills the counts, their colours and the totals, and a matchday file fills the pairings,
 * kick-off times and date. The two are loaded separately through scripted file dialogs, and a
 * picture of the panel can then be taken.
 */
#include <QLabel>
#include <QPushButton>

#include "engine/format/matchday_file.h"
#include "engine/model/matchday_rules.h"
#include "gui/output/picture_window.h"
#include "gui/output/tip_picture_window.h"
#include "gui/platform/window_registry.h"
#include "gui/shell/main_window.h"
#include "tests/engine/model/fixture.h"
#include "tests/gui/find_child.h"
#include "tests/gui/shell_fixture.h"

using namespace velmora;
using namespace velmora::gui;
using velmora::gui::test::child;
using velmora::gui::test::ShellFixture;

namespace {

class TipPictureWindowTest : public ShellFixture {
  protected:
    // The window is looked up and not opened, because starting the shell has to create it. If it
    // did not, the result is null.
    TFZeigen* window() {
        EXPECT_TRUE(start());
        return shell->windows().find<TFZeigen>();
    }
    std::filesystem::path data() const { return dir.path() / "daten"; }
    QString tipFile(const std::string& name, const std::vector<std::string>& rows) {
        const auto path = data() / "Spielscheine" / name;
        velmora::test::writeBytes(path, velmora::test::tipRecords(rows));
        return QString::fromStdString(path.string());
    }
    // Red marks a result that no row has, green one that all rows have, blue a game with two
    // different results and yellow one with all three. Yellow also stands for games still without
    // rows.
    static const QColor red, green, blue, yellow;
};
const QColor TipPictureWindowTest::red(0xFF, 0x9B, 0x9B);
const QColor TipPictureWindowTest::green(0x93, 0xFF, 0x93);
const QColor TipPictureWindowTest::blue(0xBC, 0xE2, 0xFA);
const QColor TipPictureWindowTest::yellow(0xFD, 0xF3, 0xCC);

}  // namespace

TEST_F(TipPictureWindowTest, CreatedAtStartAndOpenedFromTheMainWindow) {
    TFZeigen* w = window();
    ASSERT_NE(w, nullptr) << "a start window";
    EXPECT_EQ(w->windowTitle(), "Velmora 2.3.0.1");
    for (int g = 1; g <= 13; ++g) {
        // The labels are searched inside their own frame, because each of the 13 frames has a
        // `PNr`.
        auto* frame = child<TFfrZeigen>(w, QStringLiteral("frZeigen%1").arg(g));
        EXPECT_EQ(child<QLabel>(frame, "PNr")->text(), QString::number(g));
        EXPECT_EQ(frame->kickOffText(), "Uhrzeit");
    }
    EXPECT_EQ(w->label("PSpieltag")->text(), "Spieltag:");
    EXPECT_EQ(w->label("PTipps")->text(), "Tippreihen:");
    // the frames lie one below the other, whole
    w->show();
    // The frames get their final places only once the window is shown and the layout events are
    // handled.
    QApplication::processEvents();
    EXPECT_LT(w->gameLine(1)->y(), w->gameLine(2)->y());
    EXPECT_EQ(w->gameLine(13)->height(), TFfrZeigen::kHeight);
    auto* nav = child<QWidget>(shell->mainWindow(), "BFZeigen");
    EXPECT_TRUE(nav->isEnabled());
}

TEST_F(TipPictureWindowTest, CountsKindsAndColours) {
    TFZeigen* w = window();
    // game 4 always 1, game 5 1 and 2, the others 1
    std::vector<std::string> rows;
    for (int r = 0; r < 4; ++r) rows.push_back(std::string("111111111111") + "1");
    // Index 4 is game 5. Two of its four rows change to `2`, so it counts two `1` and two `2`.
    rows[1][4] = '2';
    rows[3][4] = '2';
    dialogs.fileNames.push_back(tipFile("t.tt13", rows));
    w->openTipFileClick();
    EXPECT_EQ(dialogs.fileRequests.back().title, "Spielscheindatei einlesen");
    EXPECT_EQ(w->fileLabel(), "t.tt13");
    // The second index is the kind of result in the order `1`, `0`, `2`. A count of zero is shown
    // as empty text.
    EXPECT_EQ(w->gameLine(4)->countText(0), "4");
    EXPECT_EQ(w->gameLine(4)->countColour(0), green);
    EXPECT_EQ(w->gameLine(4)->countText(1), "");
    EXPECT_EQ(w->gameLine(4)->countColour(1), red);
    EXPECT_EQ(w->gameLine(4)->countColour(2), red);
    EXPECT_EQ(w->gameLine(5)->countText(0), "2");
    EXPECT_EQ(w->gameLine(5)->countColour(0), blue);
    EXPECT_EQ(w->gameLine(5)->countColour(1), red);
    EXPECT_EQ(w->gameLine(5)->countColour(2), blue);
    EXPECT_EQ(w->label("PTipps")->text(), "Tippreihen: 4");
    // Game 5 is the only one with two results, so the other 12 are the same in every row.
    EXPECT_EQ(w->label("PBank")->text(), "Bänke: 12");
    EXPECT_EQ(w->label("PZW")->text(), "ZW: 1");
    EXPECT_EQ(w->label("PDW")->text(), "DW: ");

    // all three-way
    dialogs.fileNames.push_back(tipFile("d.tt13", {"1111111111111", "0000000000000", "2222222222222"}));
    w->openTipFileClick();
    // A zero is written out here, while the other two totals are left blank at zero.
    EXPECT_EQ(w->label("PBank")->text(), "Bänke: 0");
    EXPECT_EQ(w->label("PZW")->text(), "ZW: ");
    EXPECT_EQ(w->label("PDW")->text(), "DW: 13");
    // Each result occurs once in the three rows, so even the `0` of game 13 is yellow.
    EXPECT_EQ(w->gameLine(13)->countColour(1), yellow);

    // "Noch ohne Tippreihen" keeps the row count and the file
    w->button("bsSkinSpeedButton2")->click();
    // The counts are hidden, not zero: question marks replace them and the total after `Bänke:`
    // disappears.
    EXPECT_EQ(w->gameLine(7)->countText(2), "???");
    EXPECT_EQ(w->gameLine(7)->countColour(2), yellow);
    EXPECT_EQ(w->label("PBank")->text(), "Bänke:");
    EXPECT_EQ(w->label("PTipps")->text(), "Tippreihen: 3");
    EXPECT_EQ(w->fileLabel(), "d.tt13");

    // an empty tip file
    dialogs.fileNames.push_back(tipFile("e.tt13", {}));
    w->openTipFileClick();
    EXPECT_EQ(w->label("PTipps")->text(), "Tippreihen: ");
    // Without rows no game counts as fixed, although none has differing results either.
    EXPECT_EQ(w->label("PBank")->text(), "Bänke: 0");
    for (int g = 1; g <= 13; ++g)
        for (int k = 0; k < 3; ++k) {
            EXPECT_EQ(w->gameLine(g)->countText(k), "");
            EXPECT_EQ(w->gameLine(g)->countColour(k), red);
        }

    // a cut record: the message of the tip file, then the complete records
    auto bytes = velmora::test::tipRecords({"1111111111111", "2222222222222"});
    // 60 bytes hold the first record whole and the second only in part, so one row is left to
    // count.
    bytes.resize(60);
    velmora::test::writeBytes(data() / "Spielscheine" / "cut.tt13", bytes);
    // Cleared so that exactly the one message about the cut record is counted below.
    dialogs.clear();
    dialogs.fileNames.push_back(QString::fromStdString((data() / "Spielscheine" / "cut.tt13").string()));
    w->openTipFileClick();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(w->label("PTipps")->text(), "Tippreihen: 1");
}

TEST_F(TipPictureWindowTest, MatchdaySpanPairingsAndPicture) {
    TFZeigen* w = window();
    TSpieltag day{};
    // A Saturday at the end of a month, so the label has to name both days with their months:
    // 30.4. and 1.5., with the year once at the end.
    day.Datum = encodeDate(2016, 4, 30);
    for (int g = 0; g < 13; ++g) {
        // Home and away teams alternate: game g, counted from 0, has its teams at 2g and 2g + 1.
        // Game 3 therefore uses entries 4 and 5.
        day.Team[2 * g] = "Heim " + std::to_string(g + 1);
        day.Team[2 * g + 1] = "Gast " + std::to_string(g + 1);
        // The time is added to the date, so the kick-off also carries the day, shown as `Sa`.
        day.Anstoss[g] = day.Datum + encodeTime(15, 30);
    }
    const auto path = data() / "Spieltage" / "s.sptag";
    ASSERT_TRUE(writeMatchdayFile(path, day));
    dialogs.fileNames.push_back(QString::fromStdString(path.string()));
    w->button("BOpenSpTag")->click();
    EXPECT_EQ(dialogs.fileRequests.back().title, "Spieltag öffnen");
    EXPECT_EQ(w->label("PSpieltag")->text(), "Spieltag: 30.4./1.5.2016");
    EXPECT_EQ(w->gameLine(3)->homeText(), "Heim 3");
    EXPECT_EQ(w->gameLine(3)->awayText(), "Gast 3");
    EXPECT_EQ(w->gameLine(3)->kickOffText(), "Sa 15:30");

    dialogs.fileNames.push_back(tipFile("tipp.tt13", {"1111111111111"}));
    w->openTipFileClick();
    // Shown and laid out first, so that the panel has its real size when the picture is taken.
    w->show();
    QApplication::processEvents();
    TFAbbild* picture = w->pictureClick();
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->windowTitle(), "tipp.tt13");
    // The whole panel is taken, with nothing cut off.
    EXPECT_EQ(picture->picture().size(), w->picturePanel()->size());
    EXPECT_TRUE(picture->qualityPanelsVisible());
}
