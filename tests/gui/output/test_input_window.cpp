/*
 * Tests the window that turns typed or pasted text into tip rows and the one that merges two lists
 * of rows. Text goes into the fields, buttons are clicked, and the resulting rows, labels,
 * messages and tip files are compared. Different spellings of a row, with tabs, commas,
 * semicolons, blanks or X for a draw, have to count as the same row. File names are queued before
 * the click that asks for them, and windows that receive rows are looked up afterwards to see that
 * the hand-over opened them.
 */
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

#include "engine/format/tip_file.h"
#include "gui/construction/workbench_window.h"
#include "gui/evaluation/win_check_window.h"
#include "gui/output/input_window.h"
#include "gui/output/merge_window.h"
#include "gui/platform/row_list_grid.h"
#include "gui/platform/window_registry.h"
#include "gui/processing/qcheck_window.h"
#include "tests/engine/model/fixture.h"
#include "tests/gui/find_child.h"
#include "tests/gui/shell_fixture.h"

using namespace velmora;
using namespace velmora::gui;
using velmora::gui::test::child;
using velmora::gui::test::ShellFixture;

namespace {

// Adds window access, the data folder and a readable form of rows to the shell fixture.
class InputWindowTest : public ShellFixture {
  protected:
    template <typename W>
    W* window() {
        // The shell is started by the first call and not again by later ones. EXPECT is used
        // because ASSERT cannot leave a function that returns a pointer; callers check the pointer
        // where it matters.
        if (!started_) {
            EXPECT_TRUE(start());
            started_ = true;
        }
        W* w = shell->windows().open<W>();
        QApplication::processEvents();
        return w;
    }
    std::filesystem::path data() const { return dir.path() / "daten"; }
    // Turns rows into strings so that a failed comparison prints readable rows; a row without a
    // text form appears as "?".
    static std::vector<std::string> texts(const TPufM& rows) {
        std::vector<std::string> out;
        for (const TErg r : rows) out.push_back(ergToText(r).value_or("?"));
        return out;
    }
    bool started_ = false;
};

}  // namespace

// Mixes three kinds of line: one with commas made from tabs, one without a row and one with
// semicolons. The X has to come out as 0, and the bad line is reported by number without stopping
// the others.
TEST_F(InputWindowTest, ReadOutUndoAndSkippedLines) {
    auto* w = window<TFEingabe>();
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(w->button("BAuslesen")->isEnabled());
    // Tabs typed or pasted into the field turn into "," at once.
    child<QPlainTextEdit>(w, "M1")->insertPlainText(
        "1\t0\t2\t1\t0\t2\t1\t0\t2\t1\t0\t2\tX\nkeine Reihe\n1;1;1;1;1;1;1;1;1;1;1;1;1\n");
    EXPECT_EQ(w->text(), "1,0,2,1,0,2,1,0,2,1,0,2,X\nkeine Reihe\n1;1;1;1;1;1;1;1;1;1;1;1;1\n");
    // The text ends with a line break, so the empty line after it is counted too: 3 + 1 = 4.
    EXPECT_EQ(w->label("LZeilen")->text(), "4");
    EXPECT_TRUE(w->button("BAuslesen")->isEnabled());
    w->button("BAuslesen")->click();
    // the third line tells ";": the comma line is split too, the text line is skipped
    EXPECT_EQ(texts(w->rows()), (std::vector<std::string>{"1021021021020", "1111111111111"}));
    EXPECT_EQ(w->label("LReihen")->text(), "2");
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_NE(dialogs.lastText().indexOf("Zeile 2"), -1) << dialogs.lastText().toStdString();
    EXPECT_EQ(w->text(), "1,0,2,1,0,2,1,0,2,1,0,2,X\nkeine Reihe\n1;1;1;1;1;1;1;1;1;1;1;1;1\n")
        << "M1 keeps its text";
    w->button("BDel")->click();
    EXPECT_EQ(w->text(), "");
    EXPECT_TRUE(w->button("BUndo")->isEnabled());
    w->button("BUndo")->click();
    EXPECT_EQ(w->label("LZeilen")->text(), "4");
    // There is one step of undo: after it has brought the text back, the button is disabled again.
    EXPECT_FALSE(w->button("BUndo")->isEnabled());

    w->setText({});
    dialogs.clear();
    // Called directly because the button is disabled while the field is empty, and click() on a
    // disabled button does nothing.
    w->BAuslesenClick();
    EXPECT_EQ(dialogs.lastText(),
              "Das Textfeld ist leer. Es gibt nichts zu übertragen.\r\rIch breche erst einmal ab.");
}

// Duplicates are handled twice: first as lines of text, where they move to the lower field, then
// as rows of the table, where they are marked before deletion.
TEST_F(InputWindowTest, DuplicatesInTextAndTable) {
    auto* w = window<TFEingabe>();
    w->setText("1111111111111\n2222222222222\n 1111111111111\n\n1111111111111\n");
    w->button("bsSkinSpeedButton2")->click();
    EXPECT_EQ(w->text(), "1111111111111\n2222222222222\n");  // the empty line stays
    // The leading blank does not make the line different, and the line is moved as typed, blank
    // included.
    EXPECT_EQ(child<QPlainTextEdit>(w, "M2")->toPlainText(), " 1111111111111\n1111111111111");
    EXPECT_EQ(w->label("LErg")->text(), "2 doppelte Tippreihen gefunden und ausgesondert");
    EXPECT_TRUE(w->lowerPanelOpen());

    // three equal rows: two are marked, deleting leaves one
    w->setText("1X21111111111\n1021111111111\n1021111111111\n2222222222222");
    w->button("BAuslesen")->click();
    w->button("BDopplungen")->click();
    EXPECT_EQ(w->duplicates(), (std::vector<std::size_t>{1, 2}));
    EXPECT_EQ(w->label("LDopp")->text(), "Die 2 markierten Tippreihen können gelöscht werden.");
    EXPECT_TRUE(w->marking());
    auto* g1 = child<RowListGrid>(w, "G1");
    // Grid rows count from 1 below the heading, so row 2 is the marked position 1 and row 1 the
    // copy that stays.
    EXPECT_EQ(g1->styleOf(3, 2).background, QColor(0xFF, 0x5E, 0x5E));
    EXPECT_EQ(g1->styleOf(3, 1).background, QColor(Qt::white));
    // While rows are marked, the search button and the automatic box are out of the way. The
    // button returns with the deletion, the box once the note has timed out.
    EXPECT_TRUE(w->button("BDopplungen")->isHidden());
    EXPECT_TRUE(child<QCheckBox>(w, "cbAuto")->isHidden());
    w->button("BDoppDel2")->click();
    EXPECT_EQ(texts(w->rows()), (std::vector<std::string>{"1021111111111", "2222222222222"}));
    EXPECT_FALSE(w->button("BDopplungen")->isHidden());
    EXPECT_EQ(w->duplicateNoteTimer()->interval(), 8000);
    EXPECT_TRUE(w->duplicateNoteTimer()->isActive());
    // Shortened to 0 so the test need not wait eight seconds; qWait runs the event loop in which
    // the timer fires.
    w->duplicateNoteTimer()->setInterval(0);
    w->duplicateNoteTimer()->start();
    QTest::qWait(20);
    EXPECT_EQ(w->label("LDopp")->text(), "");
    EXPECT_FALSE(child<QCheckBox>(w, "cbAuto")->isHidden());

    // with cbAuto the read-out deletes them at once
    child<QCheckBox>(w, "cbAuto")->setChecked(true);
    w->setText("2222222222222\n2222222222222");
    w->button("BAuslesen")->click();
    EXPECT_EQ(texts(w->rows()), (std::vector<std::string>{"2222222222222"}));
    EXPECT_EQ(w->label("LDopp")->text(), "Eine Tippreihe wurde gelöscht.");
    w->close();
    // The default passed here is false, so true can only come from what was written on closing.
    EXPECT_TRUE(settings().read(Setting<bool>{"Einlesen", "DoppAuto", false}));
}

// Tries saving and exporting with an empty table first, then sends the same two rows to a file,
// the clipboard and three other windows.
TEST_F(InputWindowTest, SaveCopyAndHandOvers) {
    auto* w = window<TFEingabe>();
    w->button("BSave")->click();
    EXPECT_EQ(dialogs.lastText(), "Es gibt nichts zu speichern.\r\rIch breche erst einmal ab.");
    w->button("BExcel")->click();
    EXPECT_EQ(dialogs.lastText(), "Eine leere Tabelle exportiere ich nicht.");
    w->setText("1021021021020\n2222222222222");
    w->button("BAuslesen")->click();
    const auto tip = data() / "Spielscheine" / "e.tt13";
    dialogs.fileNames.push_back(QString::fromStdString(tip.string()));
    w->button("BSave")->click();
    std::vector<TScheinOffen> records;
    ASSERT_TRUE(readTipFile(tip, records));
    EXPECT_EQ(records.size(), 2u);
    EXPECT_EQ(w->label("LDatei")->text(), "e.tt13");
    w->button("BCopy2")->click();
    // The clipboard text separates the results with commas and ends each row with CR LF, the last
    // one included.
    EXPECT_EQ(QApplication::clipboard()->text(),
              "1,0,2,1,0,2,1,0,2,1,0,2,0\r\n2,2,2,2,2,2,2,2,2,2,2,2,2\r\n");
    w->button("bsSkinSpeedButton3")->click();
    auto* win = shell->windows().find<TFGewonnen>();
    ASSERT_NE(win, nullptr);
    EXPECT_EQ(win->label("LReihen")->text(), "2");
    w->button("bsSkinSpeedButton1")->click();
    ASSERT_NE(shell->windows().find<TFQCheck>(), nullptr);
    ASSERT_TRUE(w->button("BRang")->isEnabled());
    w->button("BRang")->click();
    auto* bench = shell->windows().find<TFOptimier>();
    ASSERT_NE(bench, nullptr);
    EXPECT_EQ(texts(bench->pageRows(TFOptimier::AdjustmentPage)), texts(w->rows()));
    // a tip file read into the table
    dialogs.fileNames.push_back(QString::fromStdString(tip.string()));
    // The table is emptied before the file is read, so the two rows checked afterwards come from
    // the file.
    w->BGridDelClick();
    w->button("bsSkinSpeedButton6")->click();
    EXPECT_EQ(texts(w->rows()), (std::vector<std::string>{"1021021021020", "2222222222222"}));
}

// Merging compares rows, not their spelling, yet the lines taken over keep the spelling of their
// source field.
TEST_F(InputWindowTest, MergeByRowAndSharedRows) {
    auto* w = window<TFTippverw>();
    ASSERT_NE(w, nullptr);
    w->mergeClick();
    EXPECT_EQ(dialogs.lastText(),
              "Im linken und im rechten Textfeld fehlen Tippreihen.\r\rIch breche erst einmal ab.");
    velmora::test::writeBytes(data() / "Spielscheine" / "l.tt13",
                              velmora::test::tipRecords({"1021021021020", "1111111111111", "1111111111111"}));
    dialogs.fileNames.push_back(QString::fromStdString((data() / "Spielscheine" / "l.tt13").string()));
    w->button("BOpen1")->click();
    EXPECT_EQ(w->listText(TFTippverw::Left),
              "1 0 2 1 0 2 1 0 2 1 0 2 0\n1 1 1 1 1 1 1 1 1 1 1 1 1\n1 1 1 1 1 1 1 1 1 1 1 1 1");
    EXPECT_EQ(w->label("LDatei1")->text(), "l.tt13");
    w->mergeClick();
    EXPECT_EQ(dialogs.lastText(), "Im rechten Textfeld fehlen Tippreihen.\r\rIch breche erst einmal ab.");
    w->setListText(TFTippverw::Right, "1;0;2;1;0;2;1;0;2;1;0;2;X\n\n2222222222222\n2222222222222");
    w->button("bsSkinSpeedButton6")->click();
    // The right field's first row already stands on the left and is left out, which LRaus counts.
    // Duplicates within one side remain: 3 lines from the left and 2 from the right make 5.
    EXPECT_EQ(
        w->listText(TFTippverw::Middle),
        "1 0 2 1 0 2 1 0 2 1 0 2 0\n1 1 1 1 1 1 1 1 1 1 1 1 1\n1 1 1 1 1 1 1 1 1 1 1 1 1\n2222222222222\n"
        "2222222222222");
    EXPECT_EQ(w->label("LRaus")->text(), "1");
    EXPECT_EQ(w->label("LZeilen3")->text(), "5");
    EXPECT_EQ(w->listText(TFTippverw::Right), "1;0;2;1;0;2;1;0;2;1;0;2;X\n2222222222222\n2222222222222")
        << "empty lines are deleted";
    w->button("bsSkinSpeedButton2")->click();
    // The shared row is shown in the right field's spelling, with semicolons and X, although the
    // left one writes it with blanks and 0.
    EXPECT_EQ(w->listText(TFTippverw::Middle), "1;0;2;1;0;2;1;0;2;1;0;2;X");
    EXPECT_EQ(w->label("LZeilen3")->text(), "1");

    // tabs turn into "," at once; a line without a row is named and nothing changes
    child<QPlainTextEdit>(w, "M3")->setPlainText({});
    child<QPlainTextEdit>(w, "M3")->insertPlainText("1\t1\t1\t1\t1\t1\t1\t1\t1\t1\t1\t1\t1\n11111\n");
    EXPECT_EQ(w->listText(TFTippverw::Middle), "1,1,1,1,1,1,1,1,1,1,1,1,1\n11111\n");
    dialogs.clear();
    // The save is refused before the name is taken, so it stays in the queue and answers the
    // second, successful save without being added again.
    dialogs.fileNames.push_back(QString::fromStdString((data() / "Spielscheine" / "m.tt13").string()));
    w->button("BSave")->click();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_NE(dialogs.lastText().indexOf("mittleren Textfeld"), -1);
    EXPECT_NE(dialogs.lastText().indexOf("Zeile 2"), -1);
    EXPECT_FALSE(std::filesystem::exists(data() / "Spielscheine" / "m.tt13"));
    // Commas in one line and blanks in the next are both read, and two records have to arrive in
    // the file.
    w->setListText(TFTippverw::Middle, "1,1,1,1,1,1,1,1,1,1,1,1,1\n2 2 2 2 2 2 2 2 2 2 2 2 2");
    w->button("BSave")->click();
    std::vector<TScheinOffen> records;
    ASSERT_TRUE(readTipFile(data() / "Spielscheine" / "m.tt13", records));
    EXPECT_EQ(records.size(), 2u);
    w->button("bsSkinSpeedButton5")->click();
    auto* check = shell->windows().find<TFQCheck>();
    ASSERT_NE(check, nullptr);
    // Empties the middle field so that the analysis has to refuse, after the hand-over before it
    // worked with two rows.
    w->button("BDel3")->click();
    EXPECT_EQ(w->label("LZeilen3")->text(), "0");
    dialogs.clear();
    w->button("BAnalyse")->click();
    EXPECT_EQ(dialogs.lastText(), "Es gibt nichts zu analysieren.\r\rIch breche erst einmal ab.");
}
