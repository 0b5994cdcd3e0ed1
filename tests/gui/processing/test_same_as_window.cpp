/*
 * Exercises the window that searches for tips whose counts match a structure file, from loading
 * the structure to handing a tip over to the quote check. window() starts the shell and finds the
 * window, which exists from then on, and structureFile() writes the percentages to search with. A
 * search needs a row count in eAnzRG and a loaded structure. The click on BErstellen returns only
 * when the search has ended, so tips, gauge and labels can be read right after it.
 */
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>

#include "engine/format/structure_file.h"
#include "gui/construction/structure_window.h"
#include "gui/platform/row_list_grid.h"
#include "gui/platform/string_grid.h"
#include "gui/platform/text.h"
#include "gui/platform/window_registry.h"
#include "gui/processing/qcheck_window.h"
#include "gui/processing/same_as_window.h"
#include "tests/gui/find_child.h"
#include "tests/gui/shell_fixture.h"

using namespace velmora;
using namespace velmora::gui;
using velmora::gui::test::child;
using velmora::gui::test::ShellFixture;

namespace {

class SameAsWindowTest : public ShellFixture {
  protected:
    TFGuru* window() {
        EXPECT_TRUE(start());
        return shell->windows().find<TFGuru>();
    }
    // A structure file: the first `free` games 50/30/20, the others bankers on `1`.
    std::string structureFile(int free) {
        TTendenz t;
        for (int g = 0; g < kGames; ++g) {
            // Three entries a game, starting at 3 × g. With `free` = 8 the games 0 to 7 get
            // 50/30/20 and the last five get 100/0/0; with 0 there are bankers only.
            const std::size_t e = static_cast<std::size_t>(3 * g);
            t.pz[e] = g < free ? "50" : "100";
            t.pz[e + 1] = g < free ? "30" : "0";
            t.pz[e + 2] = g < free ? "20" : "0";
        }
        const auto path = dir.path() / "acht.tauf";
        EXPECT_TRUE(writeStructureFile(path, t));
        return path.string();
    }
};

}  // namespace

TEST_F(SameAsWindowTest, FindsTenTipsWithTheStructuresCounts) {
    TFGuru* w = window();
    ASSERT_NE(w, nullptr) << "created at start";
    ASSERT_TRUE(w->StrukturEinlesen(QString::fromStdString(structureFile(8))));
    child<QLineEdit>(w, "eAnzRG")->setText("72");
    child<QCheckBox>(w, "cbJede")->setChecked(true);
    child<QCheckBox>(w, "cbMehr")->setChecked(true);
    child<QCheckBox>(w, "cbTZVert")->setChecked(true);
    child<QCheckBox>(w, "cbTon")->setChecked(false);
    w->button("BErstellen")->click();
    EXPECT_TRUE(dialogs.messages.empty()) << dialogs.lastText().toStdString();
    ASSERT_EQ(w->tips().size(), 10u);
    EXPECT_EQ(child<QProgressBar>(w, "Gauge1")->value(), 10);
    // The counts are shares of the 72 rows: 50 % is 36, and 20 % is 14.4, shown as 14. Game 9 is
    // the first banker after the eight free games.
    EXPECT_EQ(child<QLabel>(w, "LTZ1")->text(), "36");
    EXPECT_EQ(child<QLabel>(w, "LTZ3")->text(), "14");
    EXPECT_EQ(child<QLabel>(w, "LSpArt9")->text(), "Bank");
    auto* g1 = child<RowListGrid>(w, "G1");
    ASSERT_EQ(g1->rows().size(), 72u);
    // G5: 72 rows hold `1` on games 9..13 and so at least five times.
    auto* g5 = child<StringGrid>(w, "G5");
    int rowsWithOnes = 0;
    // Line n + 1 counts the rows with exactly n times `1`, so the fourteen lines must add up to
    // the number of rows.
    for (int n = 0; n <= 13; ++n) rowsWithOnes += g5->cell(1, n + 1).toInt();
    EXPECT_EQ(rowsWithOnes, 72);
    for (int n = 0; n < 5; ++n) EXPECT_EQ(g5->cell(1, n + 1), "0");
    // Tip 3 is another tip with the same counts.
    child<QSpinBox>(w, "Up1")->setValue(3);
    EXPECT_EQ(child<QLabel>(w, "Lup")->text(), "3");
    // Up1 counts tips from 1 but tips() from 0, so the grid now shows tips()[2]. The grid holds
    // its rows in the other form, which is why tips()[0] is converted before the comparison.
    TPufM first;
    for (const TAnalyseArray& r : w->tips()[0]) first.push_back(analyseToErg(r));
    EXPECT_NE(g1->rows(), first);
    // To the quote check.
    w->button("BQcheck3")->click();
    auto* check = shell->windows().find<TFQCheck>();
    ASSERT_NE(check, nullptr);
    EXPECT_TRUE(check->isVisible());
}

TEST_F(SameAsWindowTest, MessagesOfTheRowsAndTheStructure) {
    TFGuru* w = window();
    ASSERT_NE(w, nullptr);
    // No structure is loaded either, but the message is about the rows: their number is checked
    // first.
    child<QLineEdit>(w, "eAnzRG")->setText("");
    w->button("BErstellen")->click();
    EXPECT_EQ(dialogs.lastText(), toQString(same_as_message::noRows()));
    // No structure yet: the structure tool is asked for it.
    child<QLineEdit>(w, "eAnzRG")->setText("20");
    dialogs.clear();
    w->button("BNeu")->click();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_TRUE(dialogs.lastText().startsWith("Mir fehlen Angaben zur Tippverteilung."));
    EXPECT_TRUE(shell->windows().find<TFBaukasten>()->isVisible());
    // Bankers only: one row is the full system.
    ASSERT_TRUE(w->StrukturEinlesen(QString::fromStdString(structureFile(0))));
    // Thirteen bankers allow a single row, so asking for one row leaves nothing to search. tips()
    // stays empty, which the refused copy below relies on.
    child<QLineEdit>(w, "eAnzRG")->setText("1");
    dialogs.clear();
    w->button("BErstellen")->click();
    EXPECT_EQ(dialogs.lastText(), toQString(same_as_message::fullSystem()));
    EXPECT_TRUE(w->tips().empty());
    // The copy without a tip is refused.
    dialogs.clear();
    w->button("BCopy2")->click();
    EXPECT_EQ(dialogs.lastText(), "Es gibt nichts zu kopieren.\r\rIch breche erst einmal ab.");
}

TEST_F(SameAsWindowTest, TheStopButtonEndsASearchWithoutATip) {
    TFGuru* w = window();
    ASSERT_NE(w, nullptr);
    // Runs of at most one over five free games of 50/30/20: no tip for a long while.
    ASSERT_TRUE(w->StrukturEinlesen(QString::fromStdString(structureFile(5))));
    child<QLineEdit>(w, "eAnzRG")->setText("100");
    child<QCheckBox>(w, "cbJede")->setChecked(true);
    child<QCheckBox>(w, "cbMehr")->setChecked(true);
    child<QSpinBox>(w, "espMehr")->setValue(1);
    bool stopShown = false;
    // The timer is armed before the click because click() does not return while the search runs.
    // It can fire only if the search lets events through; the lambda then notes which buttons are
    // visible and presses BStop.
    QTimer::singleShot(150, w, [&] {
        stopShown = w->button("BStop")->isVisible() && !w->button("BErstellen")->isVisible();
        w->button("BStop")->click();
    });
    // Children of a hidden window report isVisible() as false, so without show() stopShown would
    // stay false.
    w->show();
    w->button("BErstellen")->click();
    EXPECT_TRUE(stopShown);
    EXPECT_FALSE(w->searching());
    EXPECT_EQ(child<QLabel>(w, "LStop")->text(), "Prozess gestoppt");
    EXPECT_TRUE(w->button("BErstellen")->isVisible());
}

TEST_F(SameAsWindowTest, SettingsAreKeptInSectionGenauso) {
    TFGuru* w = window();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(child<QCheckBox>(w, "cbJede")->isChecked()) << "defaults true";
    EXPECT_EQ(child<QSpinBox>(w, "espMehr")->value(), 3);
    child<QCheckBox>(w, "cbTon")->setChecked(false);
    child<QSpinBox>(w, "espMehr")->setValue(5);
    child<QLineEdit>(w, "eAnzRG")->setText("144");
    // Closing is what stores the values, so the settings are read only after it. The row count is
    // kept as the text of the field, not as a number.
    w->closeCommand();
    const Settings st = settings();
    EXPECT_FALSE(st.read(kSameAsSound));
    EXPECT_EQ(st.read(kSameAsRunLimit), 5);
    EXPECT_EQ(st.read(kSameAsRows), "144");
}
