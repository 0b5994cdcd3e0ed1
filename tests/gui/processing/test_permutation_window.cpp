#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "gui/platform/string_grid.h"
#include "gui/platform/window_registry.h"
#include "gui/processing/analyse_window.h"
#include "gui/processing/permutation_window.h"
#include "tests/gui/find_child.h"
#include "tests/gui/shell_fixture.h"

using namespace velmora;
using namespace velmora::gui;
using velmora::gui::test::child;
using velmora::gui::test::ShellFixture;

namespace {
class PermutationWindowTest : public ShellFixture {
  protected:
    TFTool2* window() {
        EXPECT_TRUE(start());
        return shell->windows().find<TFTool2>();
    }
    TFAnalyse* analysis() { return shell->windows().find<TFAnalyse>(); }
    static QString line(TFTool2* w, int r) {
        QString t;
        for (int c = 1; c <= 13; ++c)
            t += child<StringGrid>(w, "G1")->cell(c, r).isEmpty() ? QStringLiteral(".")
                                                                  : child<StringGrid>(w, "G1")->cell(c, r);
        return t;
    }
};
}  // namespace

TEST_F(PermutationWindowTest, TwelveAndThirteenHitRowsWithTheirFactors) {
    TFTool2* w = window();
    ASSERT_NE(w, nullptr) << "created at start";
    for (int e = 0; e < 39; ++e)
        state.aktSpieltag.Proz[static_cast<std::size_t>(e)] = e % 3 == 0 ? 50 : e % 3 == 1 ? 30 : 20;
    child<QLineEdit>(w, "EGewReihe")->setText("1111111111111");
    w->button("bsSkinSpeedButton3")->click();
    ASSERT_EQ(child<StringGrid>(w, "G1")->rowCount(), 28);
    EXPECT_EQ(line(w, 1), "1111111111111");
    EXPECT_EQ(line(w, 2), "111111111111.");
    EXPECT_EQ(child<StringGrid>(w, "G1")->cell(14, 1), "194,62");
    EXPECT_EQ(child<StringGrid>(w, "G1")->cell(14, 2), "389,24") << "over the twelve agreeing games";
    EXPECT_EQ(child<StringGrid>(w, "G1")->styleOf(5, 1).background, QColor(0xFF, 0x9B, 0x9B))
        << "the 13-hit line";
    EXPECT_EQ(child<StringGrid>(w, "G1")->styleOf(14, 2).background, QColor(0xE7, 0xCE, 0xFF))
        << "all 12-hit factors are equal";
    EXPECT_EQ(child<QLabel>(w, "LDQuote")->text(), "389,24");
    EXPECT_EQ(child<QLabel>(w, "LMin")->text(), "389,24");
    EXPECT_EQ(child<QLabel>(w, "LMax")->text(), "389,24");

    w->button("bsSkinSpeedButton4")->click();
    ASSERT_EQ(desktop.files.size(), 1);
    EXPECT_TRUE(QFileInfo(desktop.files[0]).fileName().startsWith("12er-Quoten-"));
}

TEST_F(PermutationWindowTest, TheAnalysedStructureLimitsTheRowsAndColoursTheBoard) {
    TFTool2* w = window();
    w->button("bsSkinSpeedButton2")->click();
    EXPECT_EQ(dialogs.lastText(),
              "Tippreihen wurden noch nicht eingelesen, so dass eine Tippstruktur nicht ermittelt werden "
              "konnte.\r\rIch "
              "mache erstmal nichts.");
    EXPECT_EQ(child<QLabel>(w, "ErgNr1")->property("colour").value<QColor>(), QColor(0xC4, 0xF3, 0xFD));

    std::vector<TAnalyseArray> rows;
    for (const char* t : {"1111111111111", "1100000000000", "1122222222220"})
        rows.push_back(*textToAnalyse(t));
    analysis()->takeRows(rows);
    w->button("bsSkinSpeedButton2")->click();
    EXPECT_EQ(
        child<QLabel>(w, QStringLiteral("ErgNr%1").arg(elementOf(1, 1)))->property("colour").value<QColor>(),
        QColor(0x93, 0xFF, 0x93));
    EXPECT_EQ(
        child<QLabel>(w, QStringLiteral("ErgNr%1").arg(elementOf(13, 2)))->property("colour").value<QColor>(),
        QColor(0xBC, 0xE2, 0xFA));
    EXPECT_EQ(
        child<QLabel>(w, QStringLiteral("ErgNr%1").arg(elementOf(5, 3)))->property("colour").value<QColor>(),
        QColor(0xFD, 0xF3, 0xCC));
    EXPECT_EQ(
        child<QLabel>(w, QStringLiteral("ErgNr%1").arg(elementOf(1, 2)))->property("colour").value<QColor>(),
        w->palette().color(QPalette::Button));

    child<QLineEdit>(w, "EGewReihe")->setText("1,1,1,1,1,1,1,1,1,1,1,1,1");
    w->button("bsSkinSpeedButton3")->click();
    // Games 3..12 give two other rows each, game 13 one (no `2`), the bankers none.
    EXPECT_EQ(child<StringGrid>(w, "G1")->rowCount(), 1 + 1 + 20 + 1);
    EXPECT_EQ(child<StringGrid>(w, "G1")->cell(14, 1), "") << "no tendencies, no factors";
    EXPECT_EQ(child<QLabel>(w, "LDQuote")->text(), "");

    child<QLineEdit>(w, "EGewReihe")->setText("0111000111");
    w->button("bsSkinSpeedButton3")->click();
    EXPECT_EQ(dialogs.lastText(), "Ich kann keine 13 Gewinnzahlen ausmachen.\r\rIch mache erstmal nichts.");
}

TEST_F(PermutationWindowTest, TheEditTakesOnlyDigitsAndCommas) {
    TFTool2* w = window();
    EXPECT_EQ(child<QLineEdit>(w, "EGewReihe")->text(), "0111000111022");
    child<QLineEdit>(w, "EGewReihe")->clear();
    QTest::keyClicks(child<QLineEdit>(w, "EGewReihe"), "1x0;2,1 0");
    EXPECT_EQ(child<QLineEdit>(w, "EGewReihe")->text(), "102,10");
}
