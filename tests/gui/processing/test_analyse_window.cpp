#include <QButtonGroup>
#include <QCheckBox>
#include <QFileInfo>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

#include "gui/construction/structure_window.h"
#include "gui/output/picture_window.h"
#include "gui/platform/string_grid.h"
#include "gui/platform/window_registry.h"
#include "gui/processing/analyse_window.h"
#include "gui/processing/basic_filter_window.h"
#include "tests/engine/model/fixture.h"
#include "tests/gui/find_child.h"
#include "tests/gui/shell_fixture.h"
#include "tests/gui/whole_text.h"

using namespace velmora;
using velmora::test::rows;
using namespace velmora::gui;
using velmora::gui::test::checkedRadio;
using velmora::gui::test::child;
using velmora::gui::test::cutCells;
using velmora::gui::test::radio;
using velmora::gui::test::ShellFixture;

namespace {

// Banker `1` on games 1 and 2, a two-way 1/0 on game 13, three-ways elsewhere.
const std::initializer_list<const char*> kTip{"1111111111111", "1100000000000", "1122222222220"};

class AnalyseWindowTest : public ShellFixture {
  protected:
    TFAnalyse* window() {
        if (!started_) {
            EXPECT_TRUE(start());
            started_ = true;
        }
        return shell->windows().find<TFAnalyse>();
    }
    std::vector<std::uint8_t> tipFile(std::initializer_list<const char*> texts) {
        std::vector<std::uint8_t> b;
        for (const char* row : texts) {
            std::vector<std::uint8_t> r(40, 0);
            for (int g = 1; g <= 13; ++g)
                r[3 * (g - 1) + (row[g - 1] == '1' ? 1 : row[g - 1] == '0' ? 2 : 3)] = 1;
            b.insert(b.end(), r.begin(), r.end());
        }
        return b;
    }
    bool started_ = false;
};

}  // namespace

TEST_F(AnalyseWindowTest, IsCreatedAtStartAndHandsOverOnlyToWindowsThatExist) {
    TFAnalyse* w = window();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->button("BFilter")->isEnabled());
    EXPECT_TRUE(w->button("BZudenFiltern")->isEnabled());
    EXPECT_EQ(w->button("BZurOptimierung")->isEnabled(), shell->windows().available("TFOptimier"));
    EXPECT_TRUE(w->button("BStoppen1")->isHidden());
    EXPECT_TRUE(child<QCheckBox>(w, "cbAlles")->isChecked()) << "default of Analyse/Alles";
    EXPECT_EQ(checkedRadio(w, "RGGarantie"), 0);
}

TEST_F(AnalyseWindowTest, HandedInRowsShowStructureAndEveryBestHit) {
    TFAnalyse* w = window();
    w->takeRows(rows(kTip), "drei.tt13");
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(child<QLabel>(w, "LDatei")->text(), "drei.tt13");
    EXPECT_EQ(child<QLabel>(w, "LStruktur")->text(), "Tipp-Struktur der 3 Tippreihen");
    // G2: counts, light green for all rows, red for none.
    EXPECT_EQ(child<StringGrid>(w, "G2")->cell(1, 1), "3");
    EXPECT_EQ(child<StringGrid>(w, "G2")->cell(13, 2), "2");
    EXPECT_EQ(child<StringGrid>(w, "G2")->styleOf(1, 1).background, QColor(0xB3, 0xFF, 0xB3));
    EXPECT_EQ(child<StringGrid>(w, "G2")->styleOf(1, 2).background, QColor(0xFF, 0x59, 0x59));
    EXPECT_EQ(child<StringGrid>(w, "G2")->styleOf(5, 1).background, QColor(Qt::white));
    EXPECT_EQ(child<StringGrid>(w, "G3")->cell(1, 1), "2");
    EXPECT_EQ(child<StringGrid>(w, "G3")->cell(2, 1), "1 2");
    EXPECT_EQ(child<StringGrid>(w, "G3")->cell(2, 2), "13");
    EXPECT_EQ(child<StringGrid>(w, "G3")->cell(1, 3), "10");
    EXPECT_EQ(child<StringGrid>(w, "G5")->cell(1, 14), "1") << "one row holds thirteen `1`";
    // G4 over the 118098 candidates.
    EXPECT_EQ(child<StringGrid>(w, "G4")->cell(1, 14), "3");
    EXPECT_EQ(child<StringGrid>(w, "G4")->cell(2, 14), "0,0025 %");
    EXPECT_EQ(child<StringGrid>(w, "G4")->cell(1, 1), "0");
    EXPECT_EQ(child<StringGrid>(w, "G4")->cell(2, 1), "0 %");
    EXPECT_EQ(child<StringGrid>(w, "G4")->cell(1, 9), "34.020") << "7 hits";
    EXPECT_EQ(child<QLabel>(w, "LQuote")->text(), "-0,0180");
    EXPECT_EQ(w->picture(), TFAnalyse::Picture::Neutral);
    EXPECT_EQ(child<QProgressBar>(w, "Gauge1")->value(), child<QProgressBar>(w, "Gauge1")->maximum());
    EXPECT_TRUE(w->button("BStoppen1")->isHidden());
    EXPECT_FALSE(w->button("BAnalyse")->isHidden());
}

TEST_F(AnalyseWindowTest, GuaranteeCheckShowsFailedOrPassed) {
    TFAnalyse* w = window();
    child<QCheckBox>(w, "cbAlles")->setChecked(false);
    radio(w, "RGGarantie", 2)->setChecked(true);  // 12
    w->takeRows(rows(kTip));
    EXPECT_EQ(w->picture(), TFAnalyse::Picture::Failed);
    EXPECT_EQ(child<StringGrid>(w, "G4")->cell(1, 14), "") << "a failed check shows no counts";
    EXPECT_EQ(child<QLabel>(w, "LQuote")->text(), "");
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    // Every row of a structure of two two-ways passes every guarantee.
    w->takeRows(rows({"1111111111111", "1111111111110", "1111111111101", "1111111111100"}));
    EXPECT_EQ(w->picture(), TFAnalyse::Picture::Passed);
    EXPECT_EQ(child<StringGrid>(w, "G4")->cell(1, 14), "4");
    EXPECT_EQ(child<StringGrid>(w, "G4")->cell(2, 14), "100,0000 %");
}

TEST_F(AnalyseWindowTest, StopDuringAFullSpaceRunLeavesTheTableEmpty) {
    TFAnalyse* w = window();
    w->takeRows(rows({"1111111111111", "0000000000000", "2222222222222"}));
    ASSERT_EQ(child<StringGrid>(w, "G4")->cell(1, 14), "3");
    bool stopShown = false, startHidden = false;
    QTimer::singleShot(0, w, [&] {
        stopShown = !w->button("BStoppen1")->isHidden();
        startHidden = w->button("BAnalyse")->isHidden();
        w->button("BStoppen1")->click();
    });
    w->button("BAnalyse")->click();
    EXPECT_TRUE(stopShown);
    EXPECT_TRUE(startHidden);
    EXPECT_EQ(child<StringGrid>(w, "G4")->cell(1, 14), "");
    EXPECT_EQ(child<QLabel>(w, "LQuote")->text(), "");
    EXPECT_LT(child<QProgressBar>(w, "Gauge1")->value(), child<QProgressBar>(w, "Gauge1")->maximum());
    EXPECT_TRUE(w->button("BStoppen1")->isHidden());
    EXPECT_FALSE(w->button("BAnalyse")->isHidden());
    EXPECT_FALSE(w->running());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    w->button("BAnalyse")->click();
    EXPECT_EQ(child<StringGrid>(w, "G4")->cell(1, 14), "3") << "the next run is not stopped";
}

TEST_F(AnalyseWindowTest, OpensATipFileAndRefusesWithoutRows) {
    TFAnalyse* w = window();
    w->button("BAnalyse")->click();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text,
              "Ohne Tippreihen kann ich keine Tippstruktur erkennen.\r\rIch breche erst einmal ab.");
    EXPECT_EQ(dialogs.messages[0].icon, MessageIcon::Information);

    const auto file = state.paths.spielscheine / "eins.tt13";
    velmora::test::writeBytes(file, tipFile({"1021021021021"}));
    dialogs.fileNames.push_back(QString::fromStdString(file.string()));
    w->button("BOpenAuswerten")->click();
    ASSERT_EQ(dialogs.fileRequests.size(), 1u);
    EXPECT_EQ(dialogs.fileRequests[0].title, "Spielscheindatei einlesen");
    EXPECT_EQ(dialogs.fileRequests[0].folder, QString::fromStdString(state.paths.spielscheine.string()));
    EXPECT_EQ(child<QLabel>(w, "LDatei")->text(), "eins.tt13");
    EXPECT_EQ(child<QLabel>(w, "LStruktur")->text(), "Tipp-Struktur der 1 Tippreihen");
    EXPECT_EQ(child<StringGrid>(w, "G3")->cell(1, 1), "13");
    EXPECT_EQ(child<StringGrid>(w, "G4")->cell(1, 14), "1");
    EXPECT_EQ(child<StringGrid>(w, "G4")->cell(2, 14), "100,0000 %");

    std::vector<std::uint8_t> broken = tipFile({"1021021021021"});
    broken.resize(45);
    velmora::test::writeBytes(state.paths.spielscheine / "kaputt.tt13", broken);
    dialogs.fileNames.push_back(QString::fromStdString((state.paths.spielscheine / "kaputt.tt13").string()));
    w->button("BOpenAuswerten")->click();
    EXPECT_EQ(dialogs.messages.back().icon, MessageIcon::Error);
    EXPECT_EQ(child<QLabel>(w, "LDatei")->text(), "eins.tt13") << "nothing changes";
}

TEST_F(AnalyseWindowTest, SettingsAreReadAtCreationAndWrittenOnClose) {
    std::filesystem::create_directories(dir.path() / "daten" / "Einstellungen");
    ASSERT_TRUE(settings().write(kAnalyseAll, false));
    ASSERT_TRUE(settings().write(kAnalyseGuarantee, 1));
    TFAnalyse* w = window();
    EXPECT_FALSE(child<QCheckBox>(w, "cbAlles")->isChecked());
    EXPECT_EQ(checkedRadio(w, "RGGarantie"), 1);
    child<QCheckBox>(w, "cbAlles")->setChecked(true);
    radio(w, "RGGarantie", 2)->setChecked(true);
    w->show();
    w->close();
    EXPECT_TRUE(settings().has(kAnalyseAll));
    EXPECT_TRUE(settings().read(kAnalyseAll));
    EXPECT_EQ(settings().read(kAnalyseGuarantee), 2);
}

TEST_F(AnalyseWindowTest, StructureGoesToTheFilterStages) {
    TFAnalyse* w = window();
    w->button("BFilter")->click();
    EXPECT_EQ(dialogs.lastText(),
              "Ohne Tippreihen kann ich keine Tippstruktur erkennen.\r\rIch breche erst einmal ab.");
    EXPECT_FALSE(shell->windows().find<TFFilter1>()->isVisible());

    w->takeRows(rows(kTip));
    w->button("BFilter")->click();
    ASSERT_EQ(state.slot(1).size(), 118098u);
    EXPECT_EQ(*ergToText(state.slot(1).front()), "1111111111111");
    EXPECT_EQ(*ergToText(state.slot(1).back()), "1122222222220");
    EXPECT_EQ(state.currentSlot, 1);
    ToolWindow* filters = shell->windows().find<TFFilter1>();
    ASSERT_NE(filters, nullptr);
    EXPECT_TRUE(filters->isVisible());
    EXPECT_EQ(filters->findChild<QLabel*>("LAusgang")->text(),
              "Ihre Tippstruktur mit 2 Bänken und einem Zweiweg nimmt 1.476.225 Reihen aus dem Pool.");
    EXPECT_EQ(filters->findChild<QLabel*>("LStartPool")->text(), "118.098");
}

TEST_F(AnalyseWindowTest, TheHandOverNamesItsTipInTheStructureWindowWhenThatIsShown) {
    TFAnalyse* w = window();
    auto* tool = shell->windows().open<TFBaukasten>();
    ASSERT_NE(tool, nullptr);
    w->takeRows(rows(kTip), "tipp.tt13");
    w->button("BFilter")->click();
    EXPECT_EQ(tool->findChild<QLabel*>("LDatei0")->text(), "tipp.tt13");
    tool->hide();
    w->takeRows(rows(kTip), "andere.tt13");
    w->button("BFilter")->click();
    EXPECT_EQ(tool->findChild<QLabel*>("LDatei0")->text(), "tipp.tt13") << "a hidden window keeps its label";
}

TEST_F(AnalyseWindowTest, StructureGoesToTheStructureWindow) {
    TFAnalyse* w = window();
    w->takeRows(rows(kTip));
    w->button("BZudenFiltern")->click();
    auto* tool = shell->windows().find<TFBaukasten>();
    ASSERT_NE(tool, nullptr);
    EXPECT_TRUE(tool->isVisible());
    EXPECT_EQ(tool->wantedRows(), 3);
    const TTippVerteilung counts = tool->readCounts();
    for (int e = 0; e < 39; ++e)
        EXPECT_EQ(counts[static_cast<std::size_t>(e)], w->structure().counts[static_cast<std::size_t>(e)])
            << e;
    EXPECT_EQ(tool->analysedCounts(), counts) << "the structure window took the structure over";
}

TEST_F(AnalyseWindowTest, SpreadsheetExportsOfBothTables) {
    TFAnalyse* w = window();
    w->takeRows(rows(kTip));
    w->button("bsSkinSpeedButton4")->click();
    w->button("bsSkinSpeedButton1")->click();
    ASSERT_EQ(desktop.files.size(), 2);
    EXPECT_TRUE(QFileInfo(desktop.files[0]).fileName().startsWith("Analyse-"));
    EXPECT_TRUE(QFileInfo(desktop.files[1]).fileName().startsWith("TZ-Verteilung-"));
}

TEST_F(AnalyseWindowTest, RowsHandedInDropTheNameOfTheFileOpenedBefore) {
    TFAnalyse* w = window();
    const auto file = state.paths.spielscheine / "eins.tt13";
    velmora::test::writeBytes(file, tipFile({"1021021021021"}));
    dialogs.fileNames.push_back(QString::fromStdString(file.string()));
    w->button("BOpenAuswerten")->click();
    w->button("BFoto")->click();
    ASSERT_FALSE(shell->pictures().windows().empty());
    EXPECT_EQ(shell->pictures().windows().back()->windowTitle(), "eins");

    for (const QString& from : {QStringLiteral("zwei.txt"), QString()}) {
        SCOPED_TRACE(from.toStdString());
        w->takeRows(rows({"1111111111111", "2222222222222"}), from);
        EXPECT_EQ(child<QLabel>(w, "LDatei")->text(), from);
        w->button("BFoto")->click();
        EXPECT_EQ(shell->pictures().windows().back()->windowTitle(), QFileInfo(from).completeBaseName());
    }
}

TEST_F(AnalyseWindowTest, StructureCountsShowThousandsPoints) {
    TFAnalyse* w = window();
    std::vector<TAnalyseArray> many;
    for (std::size_t i = 0; i < 1200; ++i) many.push_back(*ergToAnalyse(state.allRows[i]));
    w->takeRows(many, "viele.txt");
    // game 1 is `1` in the first 1200 rows of the canonical order
    EXPECT_EQ(child<StringGrid>(w, "G2")->cell(1, 1), "1.200");
}

TEST_F(AnalyseWindowTest, EveryCountShareAndGameListIsShownWhole) {
    TFAnalyse* w = window();
    // Bankers on games 1 to 4, three-ways elsewhere: 19.683 rows, each game's outcome counted
    // 19.683 or 6.561 times, all candidates with 13 hits (100 %). Three rows of all `1`, all `0`,
    // all `2`: thirteen three-ways and the full list of games.
    std::vector<TAnalyseArray> bankers;
    for (std::size_t i = 0; i < 19683; ++i)
        bankers.push_back(*ergToAnalyse(state.allRows[i]));  // game 1 outermost
    struct Case {
        const char* tip;
        std::vector<TAnalyseArray> rows;
        std::vector<std::tuple<const char*, int, int, const char*>> cells;  // grid, column, row, text
        const char* headline;
    };
    const std::vector<Case> cases{
        {"4 Bänke",
         bankers,
         {{"G2", 1, 1, "19.683"},
          {"G2", 5, 2, "6.561"},
          {"G4", 1, 14, "19.683"},
          {"G4", 2, 14, "100,0000 %"},
          {"G5", 1, 8, "5.376"},
          {"G3", 2, 3, "5 6 7 8 9 10 11 12 13"}},
         "Tipp-Struktur der 19.683 Tippreihen"},
        {"13 Dreiwege",
         rows({"1111111111111", "0000000000000", "2222222222222"}),
         {{"G3", 1, 3, "13"}, {"G3", 2, 3, "1 2 3 4 5 6 7 8 9 10 11 12 13"}},
         "Tipp-Struktur der 3 Tippreihen"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tip);
        w->takeRows(c.rows);
        velmora::gui::test::settle(*w);
        EXPECT_EQ(child<QLabel>(w, "LStruktur")->text(), c.headline);
        for (const auto& [grid, col, row, text] : c.cells)
            EXPECT_EQ(child<StringGrid>(w, grid)->cell(col, row), text) << grid;
        for (const char* grid : {"G2", "G3", "G4", "G5"})
            EXPECT_EQ(cutCells(*child<StringGrid>(w, grid)), "");
    }
}
