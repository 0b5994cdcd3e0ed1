/*
 * Drives the window that shows, for each combination of wrong bankers and wrong two-ways, how many
 * rows win in each class. Rows come from a tip file, a text file or a built-in system; the window
 * sums them up in `PInfo`, evaluates them and lists the outcome as lines of the `Platten` grid.
 * The `RGwie` buttons choose which cases are admitted at the next evaluation. A tip file made of
 * three-ways only is passed on to the window of `TFgarantieXL`, so both windows are checked here.
 * File dialogs are answered from a queue, and exported files are collected in `desktop.files`.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

#include "engine/evaluation/prize_table.h"
#include "engine/format/row_text.h"
#include "engine/format/setting_keys.h"
#include "gui/evaluation/garantie_xl_window.h"
#include "gui/evaluation/prize_table_window.h"
#include "gui/output/picture_window.h"
#include "gui/platform/model_grid.h"
#include "gui/platform/window_registry.h"
#include "tests/engine/model/fixture.h"
#include "tests/gui/find_child.h"
#include "tests/gui/shell_fixture.h"
#include "tests/support/unzip.h"

using namespace velmora;
using namespace velmora::gui;
using velmora::gui::test::child;
using velmora::gui::test::radio;
using velmora::gui::test::ShellFixture;
using velmora::test::tipRecords;

namespace {

// The full system of two two-ways (games 11, 12) and one three-way (game 13), bankers `1`.
std::vector<std::string> fullSystem() {
    // Two signs, two signs and three signs give 2 * 2 * 3 = 12 rows, each starting with ten
    // bankers.
    std::vector<std::string> rows;
    for (const char a : std::string("10"))
        for (const char b : std::string("02"))
            for (const char c : std::string("102")) rows.push_back(std::string(10, '1') + a + b + c);
    return rows;
}

class PrizeTableWindowTest : public ShellFixture {
  protected:
    // `started_` limits `start()` to one call per test, however often the window is asked for.
    TFgewtabelle* window() {
        if (!started_) {
            EXPECT_TRUE(start());
            started_ = true;
        }
        return shell->windows().get<TFgewtabelle>();
    }
    std::filesystem::path tipFolder() const { return dir.path() / "daten" / "Spielscheine"; }
    std::filesystem::path poolFolder() const { return dir.path() / "daten" / "Pools"; }
    // Writes the file first and returns its path, so that the result can be queued directly as the
    // answer to the next file dialog.
    QString writeTip(const std::string& name, const std::vector<std::string>& rows) {
        velmora::test::writeBytes(tipFolder() / name, tipRecords(rows));
        return QString::fromStdString((tipFolder() / name).string());
    }
    QString writeText(const std::string& name, const std::string& text) {
        velmora::test::writeBytes(poolFolder() / name, {text.begin(), text.end()});
        return QString::fromStdString((poolFolder() / name).string());
    }
    // Row 0 of this grid is the heading, so a count of 1 means that there are no plates.
    static ModelGrid* plates(TFgewtabelle* w) { return child<ModelGrid>(w, "Platten"); }
    bool started_ = false;
};

}  // namespace

TEST_F(PrizeTableWindowTest, SystemListFollowsCbNurAndIsASetting) {
    TFgewtabelle* w = window();
    ASSERT_NE(w, nullptr);
    auto* combo = child<QComboBox>(w, "ComboSys");
    EXPECT_EQ(combo->count(), static_cast<int>(prizeTableSystemNumbers(false).size()));
    EXPECT_EQ(combo->currentIndex(), 0);
    // 8 bankers and 5 two-ways make up the 13 games; the 8 rows are a reduced choice from the 2^5
    // = 32 of the full system.
    EXPECT_EQ(combo->currentText(), "8 Bänke, 5 ZW, 8 TR");
    EXPECT_TRUE(radio(w, "RGwie", 0)->isChecked()) << "komplett";
    child<QCheckBox>(w, "cbNur")->setChecked(true);
    EXPECT_EQ(combo->count(), 15);
    w->show();
    w->move(123, 145);
    // Closing is what writes the settings, so they are read only afterwards.
    w->close();
    EXPECT_TRUE(settings().read(kPrizeTableSlipSystemsOnly));
    EXPECT_EQ(settings().read(windowPosition("Fgewtabelle")).left, 123) << "the place is kept at closing";
    EXPECT_EQ(settings().read(windowPosition("Fgewtabelle")).top, 145);
}

TEST_F(PrizeTableWindowTest, TipFileGivesPlatesAndModesChooseTheCases) {
    TFgewtabelle* w = window();
    auto rows = fullSystem();
    // The dash is no sign, so this row is left out and reported: 12 of the 13 rows remain, and the
    // file is still evaluated.
    rows.push_back("11111-1111102");
    dialogs.fileNames.push_back(writeTip("voll.tt13", rows));
    w->button("BSpielscheinOpen")->click();
    ASSERT_EQ(dialogs.fileRequests.size(), 1u);
    EXPECT_EQ(dialogs.fileRequests[0].title, "Spielscheindatei einlesen");
    EXPECT_EQ(dialogs.fileRequests[0].filter, "Spielschein|*.tt13");
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.lastText(), QString::fromStdString(skippedRowsMessage(1, true)));
    EXPECT_EQ(w->label("LDatei")->text(), "voll.tt13");
    EXPECT_EQ(w->label("PInfo")->text(), "Für: voll.tt13 → 10 Bänke, 2 ZW, ein DW in 12 TR");
    // The case (0, 0) of a full system: always one row with 13 hits.
    EXPECT_EQ(plates(w)->rowsText(1, 1),
              (std::vector<std::vector<std::string>>{{"0", "0", "immer", "1", "4", "5", "2"}}));
    // Kept for the export check below, which runs after the same mode has been evaluated again.
    const int all = plates(w)->rowCount();
    EXPECT_GT(all, 9) << "every case has a plate";

    // "ohne Bank- und ZW-Fehler" and the same file again: the first case only.
    radio(w, "RGwie", 3)->click();
    // The mode alone does not refresh the plates in this test; the evaluation follows from loading
    // the last file again.
    w->button("bsSkinSpeedButton2")->click();
    EXPECT_EQ(dialogs.fileRequests.size(), 1u) << "the last tip file, without asking";
    EXPECT_EQ(plates(w)->rowCount(), 2);

    // Export: the plates into a real .xlsx.
    radio(w, "RGwie", 0)->click();
    w->button("bsSkinSpeedButton2")->click();
    w->button("bsSkinSpeedButton4")->click();
    ASSERT_EQ(desktop.files.size(), 1);
    const std::string file = desktop.files[0].toStdString();
    // An .xlsx file is a zip archive whose cell texts may be kept in a shared table, apart from
    // the sheet that refers to them by index.
    const std::string strings = test_support::unzipMember(file, "xl/sharedStrings.xml");
    for (const char* text : {"Bank-Fehler", "ZW-Fehler", "Klasse 1", "Klasse 4", "immer"})
        EXPECT_NE(strings.find(text), std::string::npos) << text;
    // The header line and one line per plate: every case of a full system has one plate.
    const std::string sheet = test_support::unzipMember(file, "xl/worksheets/sheet1.xml");
    // Sheet rows count from 1 and the heading takes the first, so the last plate stands in row
    // `all`, the grid's row count, and row `all + 1` must not exist.
    EXPECT_NE(sheet.find("<row r=\"" + std::to_string(all) + "\""), std::string::npos);
    EXPECT_EQ(sheet.find("<row r=\"" + std::to_string(all + 1) + "\""), std::string::npos);

    // The picture, then "Platten löschen".
    const std::size_t pictures = shell->pictures().windows().size();
    w->button("BShot")->click();
    ASSERT_EQ(shell->pictures().windows().size(), pictures + 1);
    EXPECT_EQ(shell->pictures().windows().back()->windowTitle(), "Gewinntabelle");
    w->button("BDel")->click();
    EXPECT_EQ(plates(w)->rowCount(), 1);
}

TEST_F(PrizeTableWindowTest, TextFilesAndTheRefusals) {
    TFgewtabelle* w = window();
    // x in the first line is the draw; 25 characters take every second; the 24-character line goes.
    dialogs.fileNames.push_back(
        writeText("r.txt", "111111111111x\r\n1-1-1-1-1-1-1-1-1-1-1-2-2\r\n1-1-1-1-1-1-1-1-1-1-1-2-\r\n"));
    w->button("BOpen")->click();
    EXPECT_EQ(dialogs.fileRequests.back().title, "Eine Text-Datei einlesen");
    EXPECT_EQ(dialogs.fileRequests.back().filter, "Text-Dateien|*.txt;*.csv");
    EXPECT_TRUE(child<QPlainTextEdit>(w, "M1")->toPlainText().startsWith("1111111111110\n1-1-1"))
        << "x shown as the draw";
    EXPECT_EQ(w->label("LDatei2")->text(), "r.txt");
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.lastText(), QString::fromStdString(skippedRowsMessage(1, false)));
    EXPECT_EQ(w->label("PInfo")->text(), "Für: r.txt → 11 Bänke, 2 ZW, ohne DW in 2 TR");

    // One file that cannot be evaluated: `tipFile` chooses both the format written and the button
    // clicked, and `message` is the single text expected.
    struct Case {
        bool tipFile;
        std::vector<std::string> rows;
        const char* message;
    };
    // Signs are judged per game over all rows. Two equal rows leave 13 bankers, while rows of only
    // 1, only 0 and only 2 give every game all three signs. A tip file of the latter kind is
    // tested further down, since it opens another window.
    const std::vector<Case> refusals{
        {true, {"1111111111111", "1111111111111"}, prize_table_message::kBankersOnly},
        {false, {"1111111111111", "0000000000000", "2222222222222"}, prize_table_message::kThreeWaysOnlyText},
        {false, {}, kEmptyTextFileMessage},
        {true, {}, kEmptyTextFileMessage},
    };
    for (const Case& c : refusals) {
        // Without this the messages of earlier rounds would add up and the count of one would fail
        // from the second case on.
        dialogs.clear();
        if (c.tipFile) {
            dialogs.fileNames.push_back(writeTip("t.tt13", c.rows));
            w->button("BSpielscheinOpen")->click();
        } else {
            std::string text;
            for (const std::string& r : c.rows) text += r + "\r\n";
            dialogs.fileNames.push_back(writeText("t.txt", text));
            w->button("BOpen")->click();
        }
        ASSERT_EQ(dialogs.messages.size(), 1u) << c.message;
        EXPECT_EQ(dialogs.lastText(), QString::fromUtf8(c.message));
        EXPECT_EQ(plates(w)->rowCount(), 1) << c.message;
    }
    // `get` creates the window if need be, so the label can be read even when nothing has opened
    // it.
    EXPECT_EQ(child<QLabel>(shell->windows().get<TFgarantieXL>(), "LReihen")->text(), "0")
        << "a text file is not handed over";

    // A tip file of three-ways only goes to the prize table XL after the message.
    dialogs.clear();
    dialogs.fileNames.push_back(writeTip("dw.tt13", {"1111111111111", "0000000000000", "2222222222222"}));
    w->button("BSpielscheinOpen")->click();
    ASSERT_FALSE(dialogs.messages.empty());
    EXPECT_EQ(dialogs.messages[0].text, QString::fromUtf8(prize_table_message::kThreeWaysOnlyTipFile));
    auto* xl = shell->windows().find<TFgarantieXL>();
    ASSERT_NE(xl, nullptr);
    // The window exists since the `get` above, so being visible and holding the 3 rows are the
    // signs of the handover.
    EXPECT_TRUE(xl->isVisible());
    EXPECT_EQ(child<QLabel>(xl, "LReihen")->text(), "3");
    EXPECT_EQ(child<QLabel>(xl, "LDatei")->text(), "dw.tt13");
}

TEST_F(PrizeTableWindowTest, ChoosingASystemBuildsItsTable) {
    TFgewtabelle* w = window();
    auto* combo = child<QComboBox>(w, "ComboSys");
    // Looks for the system number stored as item data, which need not match the position in the
    // list.
    const int four = combo->findData(4);
    ASSERT_GE(four, 0);
    combo->setCurrentIndex(four);
    // Qt emits `activated` only when a user chooses an item, not on setCurrentIndex, so the test
    // emits it itself.
    emit combo->activated(four);
    EXPECT_EQ(w->label("PInfo")->text(), "Für System: 7 Bänke, 3 ZW, 3 DW, 24 TR");
    const auto system = prizeTableSystem(4);
    // The expected lines come from the engine: one per entry in `wins` of each case, plus the
    // heading. A case with several outcomes takes several lines, which read "entweder" and "oder".
    const PrizeTable t = buildPrizeTable(system->rows, system->board, PrizeTableMode::Complete);
    std::size_t expected = 0;
    for (const ErrorCase& c : t.cases) expected += c.wins.size();
    EXPECT_EQ(plates(w)->rowCount(), static_cast<int>(expected) + 1);
    EXPECT_EQ(plates(w)->cell(2, 1), "entweder");
    w->button("bsSkinSpeedButton4")->click();
    ASSERT_EQ(desktop.files.size(), 1);
    const std::string strings =
        test_support::unzipMember(desktop.files[0].toStdString(), "xl/sharedStrings.xml");
    EXPECT_NE(strings.find("entweder"), std::string::npos);
    EXPECT_NE(strings.find("oder"), std::string::npos);
    // Without a spreadsheet application: the window's own message, nothing else.
    desktop.succeed = false;
    dialogs.clear();
    w->button("bsSkinSpeedButton4")->click();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.lastText(), "Excel konnte nicht gestartet werden !");
    desktop.succeed = true;

    // Cancelled while it runs: no plates.
    QTimer::singleShot(0, w, [w] { w->button("bsSkinSpeedButton1")->click(); });
    w->button("BVEWZeigen")->click();
    EXPECT_EQ(plates(w)->rowCount(), 1);

    radio(w, "RGwie", 2)->click();  // nur Zweiwegfehler
    w->button("BVEWZeigen")->click();
    // Column 0 holds the wrong bankers and column 1 the wrong two-ways; (0, 0) is not admitted in
    // this mode.
    EXPECT_EQ(plates(w)->cell(0, 1), "0");
    EXPECT_EQ(plates(w)->cell(1, 1), "1") << "the first admitted case is (0, 1)";

    w->button("bsSkinSpeedButton6")->click();
    EXPECT_TRUE(shell->windows().find<TFgarantieXL>()->isVisible());
}
