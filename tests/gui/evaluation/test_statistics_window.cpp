/*
 * Drives the window that counts how past matchdays turned out, over a folder of sample matchdays
 * from March. The window collects the matchdays when it is created, offers them as a range from
 * `ComboVon` to `ComboBis`, and can also filter them by quote factor. `LAnz` follows each change
 * of the criteria at once, whereas the tables `G1` to `G9` change only with `BAuswerten`. The
 * criteria are stored on closing and read by the next window.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>

#include "engine/format/setting_keys.h"
#include "gui/evaluation/statistics_window.h"
#include "gui/platform/string_grid.h"
#include "gui/platform/window_registry.h"
#include "gui/shell/menu_bar_window.h"
#include "tests/gui/find_child.h"
#include "tests/gui/shell_fixture.h"
#include "tests/support/statistics_folder.h"

using namespace velmora;
using namespace velmora::gui;
using velmora::gui::test::checkedRadio;
using velmora::gui::test::child;
using velmora::gui::test::radio;
using velmora::gui::test::ShellFixture;
using velmora::test_support::writeMarchFolder;

namespace {

class StatisticsWindowTest : public ShellFixture {
  protected:
    // The order matters: the folder and the clock must be in place before the window is created,
    // as it collects the matchdays then. It calls `start()` each time, so a test may use it once
    // only.
    TFStatistik* window() {
        writeMarchFolder(dir.path() / "daten" / "Spieltage");
        clock.set(test_support::kMarch25 + 0.5);
        EXPECT_TRUE(start());
        return shell->windows().get<TFStatistik>();
    }
    static QStringList items(QComboBox* combo) {
        QStringList out;
        for (int i = 0; i < combo->count(); ++i) out << combo->itemText(i);
        return out;
    }
};

}  // namespace

TEST_F(StatisticsWindowTest, CollectsAtCreationAndEvaluatesTheChosenRange) {
    TFStatistik* w = window();
    ASSERT_NE(w, nullptr);
    auto* von = child<QComboBox>(w, "ComboVon");
    auto* bis = child<QComboBox>(w, "ComboBis");
    const QStringList days{"06.03.2021", "13.03.2021", "20.03.2021"};
    EXPECT_EQ(items(von), days);
    EXPECT_EQ(items(bis), days);
    EXPECT_EQ(von->currentIndex(), 0);
    EXPECT_EQ(bis->currentIndex(), 2);
    EXPECT_TRUE(child<QCheckBox>(w, "cbZeit")->isChecked());
    EXPECT_FALSE(child<QCheckBox>(w, "cbQF")->isChecked());
    EXPECT_EQ(child<QSpinBox>(w, "spinQF")->value(), 5);
    EXPECT_EQ(w->label("LAnz")->text(), "3");

    von->setCurrentIndex(1);
    // 13 and 20 March remain, as both ends of the range count.
    EXPECT_EQ(w->label("LAnz")->text(), "2");
    w->button("BAuswerten")->click();
    EXPECT_TRUE(dialogs.messages.empty()) << dialogs.lastText().toStdString();
    auto* g1 = child<StringGrid>(w, "G1");
    EXPECT_EQ(g1->cell(0, 1), "A");
    // Column 0 holds the class and column 1 stands for zero results, so five are found in column
    // 6.
    EXPECT_EQ(g1->cell(6, 1), "1") << "13 March: five results in class A";
    EXPECT_EQ(g1->cell(1, 1), "0");
    EXPECT_EQ(child<StringGrid>(w, "G2")->cell(2, 1), "1") << "two sign changes";
    EXPECT_EQ(child<StringGrid>(w, "G3")->cell(5, 2), "1") << "four draws";
    for (const char* name : {"LOhne1", "LOhne2", "LOhne3"})
        EXPECT_EQ(w->label(name)->text(), "ohne Daten: 1");
    auto* g4 = child<StringGrid>(w, "G4");
    EXPECT_EQ(g4->cell(0, 0), "Oberen:");
    // Column 1 covers the top three ranks. Row 1 stands for zero hits, so three hits are in row 4,
    // and row 5 would need a fourth rank.
    EXPECT_EQ(g4->cell(1, 0), "3");
    EXPECT_EQ(g4->cell(1, 4), "1") << "A ranks 1..3: three hits";
    EXPECT_EQ(g4->cell(1, 5), "") << "four hits among three ranks: no cell";
    EXPECT_EQ(child<StringGrid>(w, "G9")->cell(1, 4), "1") << "C ranks 37..39: three hits";
    auto* pages = child<QTabWidget>(w, "PageControl1");
    ASSERT_EQ(pages->count(), 3);
    EXPECT_EQ(pages->tabText(1), "Obere und untere B-Ränge");

    // "bis" before "von": "---", and the evaluation is refused.
    bis->setCurrentIndex(0);
    EXPECT_EQ(w->label("LAnz")->text(), "---");
    w->button("BAuswerten")->click();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].icon, MessageIcon::Error);
    EXPECT_EQ(dialogs.lastText(), "Bitte korrigieren Sie die Auswertungskriterien.");
    // This value comes from the evaluation before the refusal.
    EXPECT_EQ(g1->cell(6, 1), "1") << "the tables stay";
}

TEST_F(StatisticsWindowTest, QuoteFactorChoiceAndItsSettings) {
    TFStatistik* w = window();
    ASSERT_NE(w, nullptr);
    // With the date range switched off, the quote factor alone decides which matchdays count.
    child<QCheckBox>(w, "cbZeit")->setChecked(false);
    child<QCheckBox>(w, "cbQF")->setChecked(true);
    EXPECT_EQ(w->label("LAnz")->text(), "0") << "JP: no jackpot matchday";
    radio(w, "RGQF", 1)->click();  // "<" 5: factor 4 everywhere
    EXPECT_EQ(w->label("LAnz")->text(), "3");
    radio(w, "RGQF", 2)->click();
    // All three matchdays have factor 4, so a limit of 3 admits them under this choice.
    child<QSpinBox>(w, "spinQF")->setValue(3);
    EXPECT_EQ(w->label("LAnz")->text(), "3");
    w->button("BAuswerten")->click();
    // Three matchdays are chosen but 20 March has no data; the other two each had five results in
    // class A.
    EXPECT_EQ(child<StringGrid>(w, "G1")->cell(6, 1), "2") << "6 and 13 March have data";
    w->close();
    EXPECT_EQ(settings().read(kStatisticsQuoteFactorValue), 3);
    EXPECT_EQ(settings().read(kStatisticsQuoteFactorChoice), 2);
    EXPECT_FALSE(settings().read(kStatisticsByDate));
    EXPECT_TRUE(settings().read(kStatisticsByQuoteFactor));

    // The next window starts from them.
    delete w;
    auto* again = shell->windows().get<TFStatistik>();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(checkedRadio(again, "RGQF"), 2);
    EXPECT_EQ(child<QSpinBox>(again, "spinQF")->value(), 3);
    EXPECT_TRUE(child<QCheckBox>(again, "cbQF")->isChecked());
}

TEST_F(StatisticsWindowTest, NavigationButtonOpensTheWindow) {
    writeMarchFolder(dir.path() / "daten" / "Spieltage");
    ASSERT_TRUE(start());
    // `find` only looks up a window while `get` creates it, so `find` is used here to prove that
    // the click does the creating.
    EXPECT_EQ(shell->windows().find<TFStatistik>(), nullptr) << "created on first use";
    auto* bar = shell->windows().get<TFMenuleiste>();
    ASSERT_NE(bar, nullptr);
    auto* b = child<QToolButton>(bar, "BFStatistik");
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(b->isEnabled());
    b->click();
    TFStatistik* w = shell->windows().find<TFStatistik>();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    // The clock of the fixture lies in 2026: all four March files are old enough, 24 and 25 March
    // stay off the grid.
    EXPECT_EQ(w->matchdays().size(), 3u);
    EXPECT_EQ(w->helpContext(), 1053);
}
