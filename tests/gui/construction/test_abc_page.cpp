/*
 * Checks the page of TFOptimier that builds tip rows from a mix of A, B and C outcomes. The
 * fixture starts the shell and writes the outcome ranks straight into the shared state; the tests
 * then set the page's controls, press BABCbilden and read back the rows or the recorded message.
 * The ranks have to be in the state before the button is pressed.
 */
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

#include "engine/construction/abc_tip.h"
#include "gui/construction/workbench_window.h"
#include "gui/platform/text.h"
#include "gui/platform/window_registry.h"
#include "tests/gui/find_child.h"
#include "tests/gui/shell_fixture.h"

using namespace velmora;
using namespace velmora::gui;
using velmora::gui::test::child;
using velmora::gui::test::ShellFixture;

namespace {
class AbcPageTest : public ShellFixture {
  protected:
    // The ranks are written after start(), and (k + g) % 3 + 1 shifts them from game to game:
    // 1,2,3, then 2,3,1, then 3,1,2. ASSERT_ macros need a void function, so the callers assert
    // the pointer instead.
    TFOptimier* bench() {
        EXPECT_TRUE(start());
        for (int g = 0; g < kGames; ++g)
            for (int k = 0; k < 3; ++k)
                state.aktSpieltag.Folge[static_cast<std::size_t>(3 * g + k)] =
                    static_cast<std::uint8_t>((k + g) % 3 + 1);
        return shell->windows().find<TFOptimier>();
    }
};
}  // namespace

TEST_F(AbcPageTest, RowsOfTheMixGoIntoG1) {
    TFOptimier* w = bench();
    ASSERT_NE(w, nullptr);
    w->setWantedRows(72);
    child<QCheckBox>(w, "cbAlsBank")->setChecked(false);
    child<QPushButton>(w, "BABCbilden")->click();
    EXPECT_TRUE(dialogs.messages.empty()) << dialogs.lastText().toStdString();
    ASSERT_EQ(w->pageRows(TFOptimier::AbcPage).size(), 72u);
    EXPECT_EQ(child<QLabel>(w, "LReihen3")->text(), "72");
}

TEST_F(AbcPageTest, AWrongSumAndTooFewRows) {
    TFOptimier* w = bench();
    ASSERT_NE(w, nullptr);
    // 5 + 5 + 4 makes 14, one more than the 13 games, so the mix is refused.
    child<QSpinBox>(w, "UpDown1")->setValue(5);
    child<QSpinBox>(w, "UpDown2")->setValue(5);
    child<QSpinBox>(w, "UpDown3")->setValue(4);
    EXPECT_EQ(child<QLabel>(w, "LSumme")->text(), "Summe: 14");
    child<QPushButton>(w, "BABCbilden")->click();
    EXPECT_EQ(dialogs.lastText(), toQString(abc_message::wrongSum()));
    // 11/2/0 where every A is `1` and every B `0`: with cbAlle no row holds a `2`.
    for (int g = 0; g < kGames; ++g)
        for (int k = 0; k < 3; ++k)
            state.aktSpieltag.Folge[static_cast<std::size_t>(3 * g + k)] = static_cast<std::uint8_t>(k + 1);
    child<QSpinBox>(w, "UpDown1")->setValue(11);
    child<QSpinBox>(w, "UpDown2")->setValue(2);
    child<QSpinBox>(w, "UpDown3")->setValue(0);
    child<QCheckBox>(w, "cbAlle")->setChecked(true);
    // Emptied so that the text read below comes from the second click; 11 + 2 + 0 = 13 passes the
    // sum check.
    dialogs.clear();
    child<QPushButton>(w, "BABCbilden")->click();
    EXPECT_EQ(dialogs.lastText(), toQString(abc_message::tooFew()));
    EXPECT_TRUE(w->pageRows(TFOptimier::AbcPage).empty());
}
