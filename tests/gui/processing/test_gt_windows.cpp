/*
 * Exercises the way from a base tip to generated rows and their guarantee table, and the import of
 * a foreign system into the same lists. Tests set the three selectors of each game, click BAktual
 * so that the structure is recognised, and then choose among the systems that fit. Imported rows
 * pass through analysis, generation and saving before state.impSys and the base-tip window know
 * the system. File dialogs take their answers from dialogs.fileNames, so a name has to be queued
 * before the click that opens one.
 */
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <fstream>

#include "engine/processing/basetip_catalogue.h"
#include "gui/construction/tip_rows_frame.h"
#include "gui/platform/string_grid.h"
#include "gui/platform/window_registry.h"
#include "gui/processing/garantie_window.h"
#include "gui/processing/gt_import_window.h"
#include "gui/processing/gt_window.h"
#include "tests/gui/find_child.h"
#include "tests/gui/shell_fixture.h"

using namespace velmora;
using namespace velmora::gui;
using velmora::gui::test::child;
using velmora::gui::test::ShellFixture;

namespace {

class GtTest : public ShellFixture {
  protected:
    // The base fixture goes first, because start() and the helpers build on it.
    void SetUp() override {
        ShellFixture::SetUp();
        EXPECT_TRUE(start());
    }
    TFGT* gt() { return shell->windows().get<TFGT>(); }
    TFGTImport* import() { return shell->windows().get<TFGTImport>(); }
    std::filesystem::path data() const { return dir.path() / "daten"; }
    // Game g (1..13) of the field: its three selectors.
    QSpinBox* up(int game, int k) {
        return child<QSpinBox>(child<QWidget>(gt(), QStringLiteral("frGts%1").arg(game)),
                               QStringLiteral("up%1").arg(k));
    }
    // Games 1..5 bankers, 6..13 two-ways: the field of system 23.
    void eightTwoWays() {
        // Selector 1 holds the Grundtipp, 2 and 3 the alternatives, and 4 stands for no
        // alternative. Game 3 becomes 1-4-4, a banker, and game 6 becomes 1-2-4, a two-way.
        for (int g = 1; g <= 13; ++g) {
            up(g, 1)->setValue(1);
            up(g, 2)->setValue(g <= 5 ? 4 : 2);
            up(g, 3)->setValue(4);
        }
        // Changing the selectors does not refresh the structure counts or the list of systems;
        // this click does.
        gt()->button("BAktual")->click();
    }
};

}  // namespace

TEST_F(GtTest, TheFieldRecognisesItsStructureAndListsTheSystemsThatFit) {
    TFGT* w = gt();
    EXPECT_EQ(w->label("LDW")->text(), "13");
    auto* choice = child<QComboBox>(w, "ComboSys");
    QStringList texts;
    for (int i = 0; i < choice->count(); ++i) texts << choice->itemText(i);
    EXPECT_TRUE(texts.contains(QStringLiteral("52 TR, 1. Rang bei 3 GTF|mind 3. Rang bei 1-3 GTF")));
    EXPECT_TRUE(texts.contains(QStringLiteral("26 TR, 1. Rang bei 1 GTF|2. R-Garantie bei 0-2 GTF")));

    // Ausweichtipp II equal to the Grundtipp: a two-way on the next recognition.
    up(4, 3)->setValue(1);
    // The label of the game follows the selector at once, before BAktual is clicked.
    EXPECT_EQ(child<QLabel>(child<QWidget>(w, "frGts4"), "LSpArt")->text(), "ZW");
    w->button("BAktual")->click();
    // Recognition replaces the duplicate alternative with 4, so the game counts as a two-way from
    // here on and the three-ways drop from 13 to 12.
    EXPECT_EQ(up(4, 3)->value(), 4);
    EXPECT_EQ(w->label("LZW")->text(), "1");
    EXPECT_EQ(w->label("LDW")->text(), "12");
    EXPECT_EQ(choice->itemText(0).left(6), "52 TR,");  // system 46: 1 two-way, 12 three-ways

    // The overview with a filter, imported systems always listed.
    child<QComboBox>(w, "Combo1")->setCurrentText("5");
    auto* overview = child<QComboBox>(w, "ComboSys0");
    EXPECT_EQ(w->label("PAnz")->text(), QString::number(overview->count()));
    for (int i = 0; i < overview->count(); ++i)
        EXPECT_TRUE(overview->itemText(i).contains("5 BZ, ")) << overview->itemText(i).toStdString();
}

TEST_F(GtTest, TippreihenBildenWritesTabsAndTheGuaranteeButtonOpensTheTable) {
    TFGT* w = gt();
    eightTwoWays();
    // Without shuffling the rows are reproducible, which the comparison of the two tabs and the
    // literal first row below depend on.
    child<QCheckBox>(w, "cbZufall")->setChecked(false);
    auto* choice = child<QComboBox>(w, "ComboSys");
    ASSERT_GT(choice->count(), 0);
    EXPECT_TRUE(choice->itemText(0).startsWith("16 TR, "));
    choice->setCurrentIndex(0);
    w->button("BTippreihen")->click();
    w->button("BTippreihen")->click();
    auto* tabs = child<QTabWidget>(w, "PC1");
    ASSERT_EQ(tabs->count(), 2);
    // Running number, then bankers, two-ways, three-ways and rows.
    EXPECT_EQ(tabs->tabText(0), "1: 5-8-0-16");
    EXPECT_EQ(tabs->tabText(1), "2: 5-8-0-16");
    auto* first = child<TFfrTippreihen>(w, "frTr1");
    auto* second = child<TFfrTippreihen>(w, "frTr2");
    EXPECT_EQ(first->rows(), second->rows()) << "without cbZufall the same system gives the same rows";
    EXPECT_EQ(first->rows().size(), 16u);
    // Selector value 2 is written as 0 in the row text. The row differs from the all-1 base tip in
    // games 6 and 8, that is in two games, and the five bankers are untouched.
    EXPECT_EQ(ergToText(first->rows()[0]).value_or(""), "1111101011111");
    EXPECT_EQ(first->systemId(), 22);

    child<QCheckBox>(w, "cbZufall")->setChecked(true);
    // A fixed seed keeps the shuffled result repeatable, so the inequality below cannot fail by
    // chance on some runs.
    w->seedShuffle(9);
    w->button("BTippreihen")->click();
    auto* third = child<TFfrTippreihen>(w, "frTr3");
    EXPECT_NE(third->rows(), first->rows());
    for (const TErg r : third->rows()) EXPECT_EQ(ergToText(r)->substr(0, 5), "11111") << "bankers stay";

    // click() does nothing on a disabled button, so the button states are brought up to date
    // first.
    third->refreshButtons();
    child<QPushButton>(third, "BGarantie")->click();
    auto* g = shell->windows().get<TFGarantie>();
    ASSERT_NE(g, nullptr);
    EXPECT_TRUE(g->isVisible());
    EXPECT_TRUE(g->label("LName")->text().startsWith("GTS mit 5 BZ, mit 8 ZW, ohne DW in 16 Tippreihen"));

    // BKr2 closes one tab of the three, BKr1 closes the rest.
    w->button("BKr2")->click();
    EXPECT_EQ(tabs->count(), 2);
    w->button("BKr1")->click();
    EXPECT_EQ(tabs->count(), 0);
    w->button("BTippreihen")->click();
    EXPECT_EQ(tabs->tabText(0), "1: 5-8-0-16") << "the numbers start again";
}

TEST_F(GtTest, NoSystemChosenOrNoneThatFitsGivesTheMessages) {
    TFGT* w = gt();
    for (int g = 1; g <= 13; ++g) up(g, 2)->setValue(4), up(g, 3)->setValue(4);  // 13 bankers
    w->button("BAktual")->click();
    EXPECT_FALSE(w->button("BTippreihen")->isEnabled());
    // Called directly, because a click on the disabled button would never reach the slot.
    w->BTippreihenClick();
    EXPECT_EQ(dialogs.lastText(), "Für diese Tippstruktur stehen keine Grundtipp-Systeme zur Verfügung.");
}

TEST_F(GtTest, TheBaseTipFileIsSavedAndReadBackAndAShortOneIsRefused) {
    TFGT* w = gt();
    eightTwoWays();
    const auto file = data() / "Grundtipps" / "mein.gtpp";
    dialogs.fileNames.push_back(QString::fromStdString(file.string()));
    w->button("BSave")->click();
    ASSERT_TRUE(std::filesystem::exists(file));
    EXPECT_EQ(std::filesystem::file_size(file), 52u);
    // Puts the field back to 13 three-ways, so the 8 two-ways seen after loading can only come
    // from the file.
    w->button("bsSkinSpeedButton5")->click();
    EXPECT_EQ(w->label("LDW")->text(), "13");
    dialogs.fileNames.push_back(QString::fromStdString(file.string()));
    w->button("bsSkinSpeedButton1")->click();
    EXPECT_EQ(w->label("LZW")->text(), "8");
    EXPECT_EQ(w->label("LDatei1")->text(), "mein.gtpp");

    // One byte less than the 52 of a saved file. The temporary stream is destroyed at the end of
    // the statement, which closes the file before the window reads it.
    std::ofstream(data() / "Grundtipps" / "kurz.gtpp", std::ios::binary) << std::string(51, '\1');
    dialogs.fileNames.push_back(QString::fromStdString((data() / "Grundtipps" / "kurz.gtpp").string()));
    // Earlier messages are dropped so that the count below covers the refusal alone.
    dialogs.messages.clear();
    w->button("bsSkinSpeedButton1")->click();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(w->label("LZW")->text(), "8") << "the field is kept";
}

TEST_F(GtTest, ImportAnalysesChangesGeneratesSavesAndListsTheSystem) {
    TFGTImport* w = import();
    // Read by column, games 1 and 3 contain 1, 0 and 2, games 2 and 4 contain two different tips,
    // and the other nine always 1. That makes 9 bankers, 2 two-ways and 2 three-ways in 4 rows.
    QApplication::clipboard()->setText("1021111111111\n0101111111111\n2012111111111\n1111111111111\n");
    w->button("bsSkinSpeedButton1")->click();
    EXPECT_EQ(w->label("LDatei")->text(), "aus Zwischenablage");
    EXPECT_EQ(w->label("LReihen")->text(), "4");
    // isHidden() looks at the flag of the widget itself, whereas isVisible() would also need the
    // whole window to be shown.
    EXPECT_FALSE(w->label("LHinweis")->isHidden());
    w->button("BAnalyse")->click();
    auto* ga = child<StringGrid>(w, "ga");
    EXPECT_EQ(ga->cell(1, 1), "1");
    EXPECT_EQ(ga->cell(1, 2), "0");
    EXPECT_EQ(ga->cell(1, 3), "2");
    // Game 5 is a banker with a single tip, so there is no order to change.
    EXPECT_TRUE(w->button("BChange5")->isHidden());
    EXPECT_FALSE(w->button("BChange1")->isHidden());
    // Three tips have 3! = 6 orders, so six steps lead back to the first.
    for (int i = 0; i < 6; ++i) w->button("BChange1")->click();
    EXPECT_EQ(ga->cell(1, 1) + ga->cell(1, 2) + ga->cell(1, 3), "102") << "six changes come back";
    w->button("BChange2")->click();
    EXPECT_EQ(ga->cell(2, 1), "0");
    EXPECT_EQ(w->label("LBZ")->text(), "9");
    w->button("BSystem")->click();
    // After the warning line come bankers, two-ways, three-ways and the number of rows.
    EXPECT_TRUE(child<QPlainTextEdit>(w, "M2")->toPlainText().startsWith(
        "Diese Datei darf manuell nicht verändert werden:\n9\n2\n2\n4\n"));
    child<QLineEdit>(w, "eNotiz")->setText("meins");
    const auto esys = data() / "Systeme" / "eigen.esys";
    // One queued name is enough for both files; the .ksys takes its base name from the .esys.
    dialogs.fileNames.push_back(QString::fromStdString(esys.string()));
    w->button("BSave")->click();
    ASSERT_TRUE(std::filesystem::exists(esys));
    ASSERT_TRUE(std::filesystem::exists(data() / "Systeme" / "eigen.ksys"));
    auto* combo = child<QComboBox>(w, "ComboSys");
    ASSERT_EQ(combo->count(), 1);
    EXPECT_EQ(combo->itemText(0), "eigen.esys: 9 BZ, 2 ZW, 2 DW in 4 TR");
    ASSERT_EQ(state.impSys.size(), 1u);
    EXPECT_EQ(state.impSys[0].Notiz, "meins");

    // The base-tip window lists it after "◘ " for its structure.
    TFGT* g = gt();
    // Rebuilds the imported structure in the base-tip window, with games 1 and 3 as three-ways and
    // 2 and 4 as two-ways. A different structure would not list the system.
    for (int game = 1; game <= 13; ++game) {
        const bool three = game == 1 || game == 3, two = game == 2 || game == 4;
        up(game, 2)->setValue(three || two ? 2 : 4);
        up(game, 3)->setValue(three ? 3 : 4);
    }
    g->button("BAktual")->click();
    auto* choice = child<QComboBox>(g, "ComboSys");
    EXPECT_EQ(choice->itemText(choice->count() - 1), "◘ 4 TR, meins");

    // Its guarantee table.
    w->button("BGarantie")->click();
    EXPECT_TRUE(shell->windows().get<TFGarantie>()->label("LName")->text().startsWith(
        "ImpS mit 9 BZ, mit 2 ZW, mit 2 DW in 4 Tippreihen"));

    // The note edited and saved again.
    w->button("BEinlesen")->click();
    EXPECT_EQ(child<QLineEdit>(w, "eNotiz")->text(), "meins");
    child<QLineEdit>(w, "eNotiz")->setText("geändert");
    // Updates the existing entry, and no file name is queued for it.
    w->button("BSave2")->click();
    EXPECT_EQ(state.impSys[0].Notiz, "geändert");
}

TEST_F(GtTest, ImportRefusesNothingAndAnEmptyClipboard) {
    TFGTImport* w = import();
    // The clipboard is shared by the whole process and may still hold rows from another test.
    QApplication::clipboard()->clear();
    w->button("bsSkinSpeedButton1")->click();
    EXPECT_EQ(dialogs.lastText(), "Die Zwischenablage war leer.");
    w->button("BAnalyse")->click();
    EXPECT_EQ(dialogs.lastText(),
              "Es gibt nichts zu analysieren. Laden Sie links in die Tabelle bitte Tippreihen ein.\r\rIch "
              "breche erst einmal ab.");
    // Enabled by hand so that the click reaches the check for missing data.
    w->button("BSave")->setEnabled(true);
    w->button("BSave")->click();
    EXPECT_EQ(dialogs.lastText(), "Es gibt nicht zu speichern.\r\rIch breche ab.");
}
