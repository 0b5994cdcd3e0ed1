/*
 * Drives the guarantee table window inside a started shell and reads the outcome back from its
 * labels, grids and buttons. Each test passes a system index to Garantietabelle and then inspects
 * what the run left behind. A small system ends in the detail view and a large one in the summary,
 * while a stopped run must leave no table, no conclusion and nothing to export.
 */
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>

#include "engine/processing/basetip_catalogue.h"
#include "gui/platform/string_grid.h"
#include "gui/platform/window_registry.h"
#include "gui/processing/garantie_window.h"
#include "tests/gui/find_child.h"
#include "tests/gui/shell_fixture.h"

using namespace velmora;
using namespace velmora::gui;
using velmora::gui::test::child;
using velmora::gui::test::ShellFixture;

namespace {

class GarantieTest : public ShellFixture {
  protected:
    // The shell starts on first use and not again within a test. googletest builds a new fixture
    // object per test, so started_ begins as false each time.
    TFGarantie* window() {
        if (!started_) {
            EXPECT_TRUE(start());
            started_ = true;
        }
        return shell->windows().get<TFGarantie>();
    }
    bool started_ = false;
};

}  // namespace

TEST_F(GarantieTest, SystemTwentyThreeShowsItsDetailRowsAndConclusion) {
    TFGarantie* w = window();
    // The index counts from zero, so 22 is system 23.
    w->Garantietabelle(22);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->label("LName")->text(), "GTS mit 5 BZ, mit 8 ZW, ohne DW in 16 Tippreihen - Detail-Ansicht");
    auto* g = child<StringGrid>(w, "G1");
    EXPECT_EQ(g->cell(0, 0) + " " + g->cell(0, 1), "Grundtipp- fehler");
    EXPECT_EQ(g->cell(2, 1), "1");
    // GTF 0: the base tip itself, every row two games away.
    EXPECT_EQ(g->cell(0, 2), "0");
    EXPECT_EQ(g->cell(4, 2), "16");
    // One of the 2^8 = 256 outcomes of eight two-ways, which is 0.390625 percent.
    EXPECT_EQ(g->cell(8, 2), "0,3906 %");
    EXPECT_EQ(g->cell(1, 4), "entweder");
    EXPECT_EQ(g->cell(1, 5), "oder");
    const QString fazit = child<QPlainTextEdit>(w, "MFazit")->toPlainText();
    EXPECT_TRUE(fazit.startsWith("Chance auf 1. Rang nur bei 2 GTF.\nGarantie auf den 2. Rang bei 1 GTF."))
        << fazit.toStdString();
    auto* tabs = child<QTabWidget>(w, "PC1");
    EXPECT_TRUE(tabs->isTabVisible(0));
    EXPECT_FALSE(tabs->isTabVisible(1));
    EXPECT_TRUE(w->button("BExport")->isEnabled());
    EXPECT_FALSE(w->button("BStop")->isVisible());
}

TEST_F(GarantieTest, ManyPatternsShowTheSummariesAndTheExportWritesTheActiveView) {
    TFGarantie* w = window();
    w->Garantietabelle(81);  // 480 rows over 13 three-ways
    auto* tabs = child<QTabWidget>(w, "PC1");
    EXPECT_TRUE(tabs->isTabVisible(1));
    EXPECT_EQ(tabs->currentIndex(), 1);
    EXPECT_TRUE(w->label("LName")->text().endsWith(" - Zusammenfassung I"));
    EXPECT_GT(child<StringGrid>(w, "G2")->rowCount(), 3);
    w->button("BExport")->click();
    // Fatal on purpose, because back() on an empty list is undefined.
    ASSERT_EQ(desktop.files.size(), 1);
    EXPECT_TRUE(std::filesystem::exists(desktop.files.back().toStdString()));
}

TEST_F(GarantieTest, AStopShowsTheMessageAndLeavesNoTable) {
    TFGarantie* w = window();
    bool sawRunning = false;
    // Queued before the long call, so it can fire in time only if Garantietabelle processes events
    // while it computes. Otherwise sawRunning would still be false when it is checked.
    QTimer::singleShot(0, w, [&] {
        sawRunning = w->button("BStop")->isVisible();
        w->button("BStop")->click();
    });
    w->Garantietabelle(0);  // 3^13 cases
    EXPECT_TRUE(sawRunning);
    EXPECT_TRUE(w->label("LAbbruch")->isVisible());
    EXPECT_EQ(w->label("LAbbruch")->text(), "Prozess wurde abgebrochen");
    // The two header rows are what remains.
    EXPECT_EQ(child<StringGrid>(w, "G1")->rowCount(), 2);
    EXPECT_TRUE(child<QPlainTextEdit>(w, "MFazit")->toPlainText().isEmpty());
    EXPECT_FALSE(w->button("BExport")->isEnabled());
}
