/*
 * Exercises the reduction window TFFlexi: a configuration of thirteen games is analysed into a
 * list of variants, one variant is checked and built, and its rows appear in a numbered result
 * tab. The other tests cover what happens around that path. A changed game empties the variants,
 * files bring a configuration back, and a structure from another window replaces it. The
 * configuration held by the window is the shared state, so the tests read it back after each of
 * these steps.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>

#include "engine/format/flexi_file.h"
#include "gui/construction/flexi_frame.h"
#include "gui/construction/flexi_window.h"
#include "gui/construction/tip_rows_frame.h"
#include "gui/platform/text.h"
#include "gui/platform/window_registry.h"
#include "tests/gui/find_child.h"
#include "tests/gui/shell_fixture.h"

using namespace velmora;
using namespace velmora::gui;
using velmora::gui::test::child;
using velmora::gui::test::ShellFixture;

namespace {

class FlexiWindowTest : public ShellFixture {
  protected:
    TFFlexi* window() {
        EXPECT_TRUE(start());
        return shell->windows().find<TFFlexi>();
    }
    // Games 1..5 three-way reductions, game 6 a two-way reduction, the rest bankers on `1`.
    static FlexiConfig reductions() {
        // Array positions 0, 1, 2 stand for the outcomes `1`, `0`, `2`, so {true, false, true}
        // leaves out the draw. Games are counted from 1 and stored from index 0.
        FlexiConfig c;
        for (int g = 1; g <= kGames; ++g) {
            FlexiGame& game = c.games[static_cast<std::size_t>(g - 1)];
            game.kind = g <= 6 ? kFlexiReduction : kFlexiBanker;
            game.ticked = g <= 5   ? std::array<bool, 3>{true, true, true}
                          : g == 6 ? std::array<bool, 3>{true, false, true}
                                   : std::array<bool, 3>{true, false, false};
        }
        return c;
    }
};

}  // namespace

TEST_F(FlexiWindowTest, VariantsBecomeResultTabs) {
    TFFlexi* w = window();
    ASSERT_NE(w, nullptr) << "created at start";
    for (int g = 1; g <= kGames; ++g)
        ASSERT_NE(w->findChild<TFfrFlexi*>(QStringLiteral("frFlexis%1").arg(g)), nullptr);
    w->setConfiguration(reductions());
    w->BAnalyseClick();
    EXPECT_TRUE(dialogs.messages.empty()) << dialogs.lastText().toStdString();
    // The values run from 7, the number of bankers, to 13, the bankers plus the six reduced games.
    EXPECT_EQ(child<QLabel>(w, "PBZalle")->text(), "7-8-9-10-11-12-13");
    auto* variants = child<QListWidget>(w, "LiReihen");
    // An ASSERT, because items 0 and 1 are dereferenced below and QListWidget::item() returns null
    // beyond the end.
    ASSERT_GT(variants->count(), 1);
    // Building without a checked variant is refused.
    w->button("BErstellen")->click();
    EXPECT_EQ(dialogs.lastText(), toQString(flexi_message::chooseVariant()));
    // Checking a second variant unchecks the first.
    variants->item(0)->setCheckState(Qt::Checked);
    variants->item(1)->setCheckState(Qt::Checked);
    EXPECT_EQ(variants->item(0)->checkState(), Qt::Unchecked);
    // The item's text is a plain number, the row count that both the tab caption and the built
    // rows must match.
    const int rows = variants->item(1)->text().toInt();
    w->button("BErstellen")->click();
    ASSERT_EQ(w->tabCount(), 1);
    auto* pc1 = child<QTabWidget>(w, "PC1");
    EXPECT_EQ(pc1->tabText(0), QStringLiteral("1: %1").arg(rows));
    TFfrTippreihen* frame = w->resultFrame(0);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->objectName(), "frTr1");
    ASSERT_EQ(frame->rows().size(), static_cast<std::size_t>(rows));
    // The second argument of elementOf() is the position of the outcome, not its sign: (6, 2) is
    // the draw of game 6, the one its two-way reduction leaves out.
    for (const TErg row : frame->rows()) {
        EXPECT_TRUE(row.contains(elementOf(7, 1)));
        EXPECT_FALSE(row.contains(elementOf(6, 2))) << "game 6 plays 1 and 2";
    }
    EXPECT_EQ(w->tabCaption(*frame), pc1->tabText(0));
    // The variant is still checked, so the same rows are built again under the next number.
    w->button("BErstellen")->click();
    EXPECT_EQ(pc1->tabText(1), QStringLiteral("2: %1").arg(rows));
    // The later tab is closed first. Numbering goes back to 1 once no tab is left, which the build
    // after the second close shows.
    w->button("BKr2")->click();
    EXPECT_EQ(w->tabCount(), 1);
    w->button("BKr1")->click();
    EXPECT_EQ(w->tabCount(), 0);
    w->button("BErstellen")->click();
    EXPECT_TRUE(pc1->tabText(0).startsWith("1: ")) << "the counter restarts";
}

TEST_F(FlexiWindowTest, ChangesEmptyTheVariantsAndMessagesNameTheGame) {
    TFFlexi* w = window();
    ASSERT_NE(w, nullptr);
    w->setConfiguration(reductions());
    w->BAnalyseClick();
    ASSERT_GT(child<QListWidget>(w, "LiReihen")->count(), 0);
    // Game 8 "Bankzahl" with a second outcome ticked.
    auto* f8 = w->findChild<TFfrFlexi*>(QStringLiteral("frFlexis8"));
    auto* box = f8->findChild<QCheckBox*>(QStringLiteral("cbPos2"));
    // click() emits clicked() as a user's click does; setChecked() would not.
    box->click();
    EXPECT_EQ(child<QListWidget>(w, "LiReihen")->count(), 0);
    EXPECT_TRUE(child<QLabel>(w, "LDatei")->styleSheet().contains("FF9999"));
    // isVisibleTo() asks about the frame alone, so the result does not depend on the window being
    // on screen.
    EXPECT_TRUE(f8->findChild<QSpinBox*>(QStringLiteral("up1"))->isVisibleTo(f8))
        << "two outcomes: order shown";
    dialogs.clear();
    w->button("BErstellen")->click();
    EXPECT_EQ(dialogs.lastText(), toQString(flexi_message::correct(8)));
    EXPECT_EQ(w->tabCount(), 0);
    // The order control swaps two ticked boxes.
    f8->findChild<QSpinBox*>(QStringLiteral("up1"))->setValue(2);
    // Index 7 is game 8. The list gives outcome positions in playing order, so the draw now comes
    // before `1`.
    EXPECT_EQ(frameOrder(w->configuration().games[7]), (std::vector<int>{2, 1}));
}

TEST_F(FlexiWindowTest, FilesAndTheReset) {
    TFFlexi* w = window();
    ASSERT_NE(w, nullptr);
    w->setConfiguration(reductions());
    const QString file = QString::fromStdString((dir.path() / "mein.fltpp").string());
    dialogs.fileNames.push_back(file);
    w->button("BSave2")->click();
    EXPECT_EQ(child<QLabel>(w, "LDatei")->text(), "mein.fltpp");
    w->button("bsSkinSpeedButton5")->click();
    // Game 7 was a banker in reductions(), so a base tip here proves that the reset replaced the
    // configuration and that the later comparison rests on the file.
    EXPECT_EQ(w->configuration().games[6].kind, kFlexiBaseTip);
    EXPECT_EQ(child<QLabel>(w, "LDatei")->text(), "");
    dialogs.fileNames.push_back(file);
    w->button("BOpen2")->click();
    EXPECT_EQ(w->configuration().games, reductions().games);
    EXPECT_GT(child<QListWidget>(w, "LiReihen")->count(), 0) << "analysed after reading";
    // A file under 300 bytes.
    const auto bad = dir.path() / "kurz.fltpp";
    ASSERT_TRUE(saveFile(bad, Bytes(100, 0)));
    dialogs.clear();
    EXPECT_FALSE(w->FlexitippEinlesen(QString::fromStdString(bad.string())));
    EXPECT_EQ(dialogs.lastText(), toQString(invalidFlexiFileMessage(bad)));
    EXPECT_EQ(w->configuration().games, reductions().games) << "configuration unchanged";
}

TEST_F(FlexiWindowTest, TheStructureWindowsHandOver) {
    TFFlexi* w = window();
    ASSERT_NE(w, nullptr);
    TTippStruktur s;
    // Games 1 to 4 get `1` and `2`, the others `1` alone. Two outcomes arrive as a base tip, a
    // single one as a banker.
    for (int g = 1; g <= kGames; ++g) {
        s.outcomes[static_cast<std::size_t>(g - 1)].insert(elementOf(g, 1));
        if (g <= 4) s.outcomes[static_cast<std::size_t>(g - 1)].insert(elementOf(g, 3));
    }
    w->takeStructure(s);
    const FlexiConfig c = w->configuration();
    EXPECT_EQ(c.games[0].ticked, (std::array<bool, 3>{true, false, true}));
    EXPECT_EQ(c.games[0].kind, kFlexiBaseTip);
    EXPECT_EQ(c.games[12].kind, kFlexiBanker);
    EXPECT_TRUE(child<QLabel>(w, "LDatei")->styleSheet().contains("FF9999"));
}
