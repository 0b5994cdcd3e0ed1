/*
 * Covers the pool window, which shows the rows of a pool slot as text in an editable memo and
 * passes them on to text files, tip files, the clipboard and the quote check. Rows travel from the
 * shared state through PoolZeigen() into the memo. Saving and recounting then work on the memo's
 * text, so edits count until the pool is shown again. The window is freed when closed, which is
 * why the fixture holds it in a guarded pointer and handles pending deletions itself.
 */
#include <QApplication>
#include <QButtonGroup>
#include <QClipboard>
#include <QTest>
#include <QToolButton>

#include "engine/construction/pool.h"
#include "engine/format/tip_file.h"
#include "gui/construction/pool_memo.h"
#include "gui/construction/pool_window.h"
#include "gui/platform/string_grid.h"
#include "gui/processing/qcheck_window.h"
#include "tests/engine/model/fixture.h"
#include "tests/gui/construction/construction_fixture.h"
#include "tests/gui/find_child.h"

using namespace velmora;
using namespace velmora::gui;
using velmora::gui::test::child;
using velmora::gui::test::ConstructionFixture;
using velmora::gui::test::radio;

namespace {

class PoolWindowTest : public ConstructionFixture {
  protected:
    void SetUp() override {
        ConstructionFixture::SetUp();
        // The second argument names the outcomes to exclude, hence the complement of the played
        // ones. Games 1 and 2 play `1` and `0`, the rest `1`, which leaves 2 × 2 = 4 rows.
        state.slot(1) = buildStructurePool(state.allRows,
                                           kAllElements - *parseOutcomeGroups("10,10,1,1,1,1,1,1,1,1,1,1,1"));
        pool = shell->windows().open<TFPool>();
        ASSERT_NE(pool, nullptr);
    }
    void TearDown() override {
        if (pool) pool->close();
        // close() merely schedules the deletion, and no event loop runs here to carry it out.
        // Sending the events by hand frees the window before the base fixture is torn down.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ConstructionFixture::TearDown();
    }
    QToolButton* tool(const char* name) const {
        auto* b = pool->findChild<QToolButton*>(QString::fromLatin1(name));
        EXPECT_NE(b, nullptr) << name;
        return b;
    }
    // Becomes null when the window is deleted, so TearDown() can tell whether a test has already
    // closed it.
    QPointer<TFPool> pool;
};

}  // namespace

TEST_F(PoolWindowTest, ShowsASlotWithTheChosenSeparator) {
    pool->PoolZeigen(1);
    EXPECT_EQ(pool->shownSlot(), 1);
    EXPECT_EQ(child<PoolMemo>(pool, "MPool")->text(),
              "1,1,1,1,1,1,1,1,1,1,1,1,1\n1,0,1,1,1,1,1,1,1,1,1,1,1\n0,1,1,1,1,1,1,1,1,1,1,1,1\n"
              "0,0,1,1,1,1,1,1,1,1,1,1,1");
    EXPECT_EQ(child<QLabel>(pool, "LAnzahl")->text(), "4");
    // Ordered by radio button index: comma, semicolon, space, none. The same index is what the
    // setting stores and what setSeparatorIndex() takes.
    const std::array<const char*, 4> firstLines{"1,1,1,1,1,1,1,1,1,1,1,1,1", "1;1;1;1;1;1;1;1;1;1;1;1;1",
                                                "1 1 1 1 1 1 1 1 1 1 1 1 1", "1111111111111"};
    for (int i = 0; i < 4; ++i) {
        radio(pool, "RG1", i)->click();
        EXPECT_EQ(child<PoolMemo>(pool, "MPool")->line(0), firstLines[i]) << i;
    }
    // "Trenner anwenden" redisplays the pool it carries, discarding edits.
    child<PoolMemo>(pool, "MPool")->setText("bearbeitet");
    child<QPushButton>(pool, "BZeig")->click();
    EXPECT_EQ(child<PoolMemo>(pool, "MPool")->lineCount(), 4);
}

TEST_F(PoolWindowTest, TheFullPoolIsShownAsAWhole) {
    state.slot(2) = state.allRows;
    pool->PoolZeigen(2);
    EXPECT_EQ(pool->shownSlot(), 2);
    EXPECT_EQ(child<QLabel>(pool, "LAnzahl")->text(), "1.594.323");
    EXPECT_EQ(child<PoolMemo>(pool, "MPool")->lineCount(), 1594323);
    // 3^13 = 1594323 rows, counted from 0. Outcomes run `1`, `0`, `2` and the last game changes
    // fastest, so the row of thirteen twos comes last.
    EXPECT_EQ(child<PoolMemo>(pool, "MPool")->line(1594322), "2,2,2,2,2,2,2,2,2,2,2,2,2");
    EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "the busy cursor is gone again";
}

TEST_F(PoolWindowTest, TheSeparatorIsASetting) {
    radio(pool, "RG1", 2)->click();
    pool->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(pool.isNull()) << "freed when closed";
    EXPECT_EQ(shell->windows().find<TFPool>(), nullptr);
    EXPECT_EQ(settings().read(kPoolSeparator), 2);
    // Kept in the member so that TearDown() closes this second window too. Its index 2 can come
    // from nowhere but the settings.
    pool = shell->windows().open<TFPool>();
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(pool->separatorIndex(), 2);

    // The position button stores the window's place.
    pool->move(40, 90);
    tool("bsSkinSpeedButton13")->click();
    EXPECT_EQ(settings().read(windowPosition("FPool")).left, pool->x());
}

TEST_F(PoolWindowTest, SavingAsTextFile) {
    pool->PoolZeigen(1);
    // The name is queued without an extension; the chosen filter supplies .txt here and .csv
    // further down.
    dialogs.fileNames.push_back(QString::fromStdString((dataFolder() / "Pools" / "vier").string()));
    tool("bsSkinSpeedButton1")->click();
    ASSERT_EQ(dialogs.fileRequests.size(), 1u);
    EXPECT_EQ(dialogs.fileRequests[0].title, "Tippreihen-Pool speichern");
    EXPECT_TRUE(dialogs.fileRequests[0].folder.endsWith("Pools"));
    EXPECT_EQ(dialogs.fileRequests[0].filter, "Text-Datei|*.txt|CSV-Datei|*.csv");
    // In the file the last row ends with a line break too, unlike the memo's text.
    const auto bytes = velmora::test::readBytes(dataFolder() / "Pools" / "vier.txt");
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()),
              "1,1,1,1,1,1,1,1,1,1,1,1,1\r\n1,0,1,1,1,1,1,1,1,1,1,1,1\r\n0,1,1,1,1,1,1,1,1,1,1,1,1\r\n"
              "0,0,1,1,1,1,1,1,1,1,1,1,1\r\n");
    EXPECT_EQ(child<QLabel>(pool, "LDatei")->text(), "vier.txt");
    // The second entry of the dialog's list writes a CSV file.
    dialogs.fileNames.push_back(QString::fromStdString((dataFolder() / "Pools" / "vier").string()));
    // Index 1, counted from 0, picks the CSV entry. The bytes written are the same as in the text
    // file.
    dialogs.saveFilters.push_back(1);
    tool("bsSkinSpeedButton1")->click();
    EXPECT_EQ(velmora::test::readBytes(dataFolder() / "Pools" / "vier.csv"), bytes);
    EXPECT_EQ(child<QLabel>(pool, "LDatei")->text(), "vier.csv");
    // Another pool shown: the label of the file saved from the one before goes.
    state.slot(2) = {state.slot(1).front()};
    pool->PoolZeigen(2);
    EXPECT_EQ(child<QLabel>(pool, "LDatei")->text(), "");
}

TEST_F(PoolWindowTest, SavingEditedTextAsTipFile) {
    // An X stands for the draw; a line edited down to 12 characters is skipped.
    child<PoolMemo>(pool, "MPool")->setText("1111111111111\n11111111111X1\n111111111111\n2222222222222\n");
    const auto tip = dataFolder() / "Spielscheine" / "bearbeitet.tt13";
    dialogs.fileNames.push_back(QString::fromStdString(tip.string()));
    tool("BSave")->click();
    EXPECT_EQ(dialogs.fileRequests.back().title, "Spielschein speichern");
    EXPECT_EQ(dialogs.fileRequests.back().filter, "Spielschein-Datei|*.tt13");
    std::vector<TScheinOffen> records;
    ASSERT_TRUE(readTipFile(tip, records));
    ASSERT_EQ(records.size(), 3u);
    // The X was the twelfth character, so game 12 becomes `0`. With the short line skipped, the
    // fourth line of the memo is records[2].
    EXPECT_EQ(*scheinToRow(records[1]), *textToErg("1111111111101"));
    EXPECT_EQ(*scheinToRow(records[2]), *textToErg("2222222222222"));

    child<PoolMemo>(pool, "MPool")->clear();
    tool("BSave")->click();
    EXPECT_EQ(dialogs.lastText(),
              QString::fromUtf8(
                  "Das Textfeld ist leer. Es gibt nichts zu speichern.\r\rIch breche erst einmal ab."));
    // Not empty, but no line of it is a row, so the message lacks the sentence about the empty
    // text field.
    child<PoolMemo>(pool, "MPool")->setText("kein Tipp");
    dialogs.fileNames.push_back(QString::fromStdString(tip.string()));
    tool("BSave")->click();
    EXPECT_EQ(dialogs.lastText(), "Es gibt nichts zu speichern.\r\rIch breche erst einmal ab.")
        << "a text without any row: the message of every tip-file save";
    EXPECT_EQ(dialogs.messages.back().icon, MessageIcon::Error);
}

TEST_F(PoolWindowTest, ClipboardRecountAndQuoteCheck) {
    pool->PoolZeigen(1);
    tool("bsSkinSpeedButton4")->click();
    // Three breaks for four rows: the copied text does not end with a line break.
    EXPECT_EQ(QApplication::clipboard()->text().count('\n'), 3);
    // The blank line in the middle is not counted as a row.
    child<PoolMemo>(pool, "MPool")->setText("1111111111111\n\n2222222222222");
    tool("bsSkinSpeedButton2")->click();
    EXPECT_EQ(child<QLabel>(pool, "LAnzahl")->text(), "2");
    EXPECT_TRUE(child<QToolButton>(pool, "bsSkinSpeedButton5")->isEnabled());
    child<PoolMemo>(pool, "MPool")->clear();
    pool->quoteCheckClick();
    EXPECT_EQ(dialogs.lastText(),
              QString::fromUtf8("Es gibt nichts zu checken.\r\rIch breche erst einmal ab."));
    // With separator "ohne" the check switches to "," and hands the rows over.
    pool->setSeparatorIndex(3);
    // Needed because the memo was cleared above; the check takes its rows from there.
    pool->PoolZeigen(1);
    pool->quoteCheckClick();
    EXPECT_EQ(pool->separatorIndex(), 0);
    ASSERT_EQ(state.reihen.size(), 4u);
    EXPECT_EQ(analyseToText(state.reihen[3]), "0011111111111");
    auto* check = shell->windows().find<TFQCheck>();
    ASSERT_NE(check, nullptr);
    EXPECT_TRUE(check->isVisible());
    // Cells are addressed by column, then row. Row 4 holds the fourth pool row, and columns 1 and
    // 2 its first two games, both `0`.
    EXPECT_EQ(child<StringGrid>(check, "G1")->cell(1, 4) + child<StringGrid>(check, "G1")->cell(2, 4), "00")
        << "the rows are in the quote check's grid";
}

TEST_F(PoolWindowTest, EditingTheMemo) {
    PoolMemo* memo = child<PoolMemo>(pool, "MPool");
    memo->setText("1111111111111\n2222222222222");
    memo->setFocus();
    // Positions are line and column, both from 0; column 13 lies behind the last character.
    memo->setCursorPosition({0, 13});
    QTest::keyClick(memo, Qt::Key_Backspace);
    QTest::keyClicks(memo, "X");
    EXPECT_EQ(memo->line(0), "111111111111X");
    QTest::keyClick(memo, Qt::Key_Return);
    QTest::keyClicks(memo, "0000000000000");
    EXPECT_EQ(memo->text(), "111111111111X\n0000000000000\n2222222222222");
    QTest::keyClick(memo, Qt::Key_Home, Qt::ShiftModifier);
    EXPECT_EQ(memo->selectedText(), "0000000000000");
    // The first Delete removes the selected zeros and leaves an empty line, the second removes
    // that line's break.
    QTest::keyClick(memo, Qt::Key_Delete);
    QTest::keyClick(memo, Qt::Key_Delete);
    EXPECT_EQ(memo->text(), "111111111111X\n2222222222222");
    memo->selectAll();
    memo->copy();
    EXPECT_EQ(QApplication::clipboard()->text(), "111111111111X\n2222222222222");
    // Setting the cursor drops the selection made by selectAll(), so paste() inserts instead of
    // replacing. The second pasted line joins the old one to 13 + 13 = 26 twos.
    memo->setCursorPosition({1, 0});
    memo->paste();
    EXPECT_EQ(memo->text(), "111111111111X\n111111111111X\n22222222222222222222222222");
    memo->setCursorPosition({0, 0});
    // With true the old cursor stays as the anchor, so the selection runs from the start to the
    // middle of the 26 twos and 13 remain after the cut.
    memo->setCursorPosition({2, 13}, true);
    memo->cut();
    EXPECT_EQ(memo->text(), "2222222222222");
    QTest::keyClick(memo, Qt::Key_End);
    // Selects the last character, which the typed `1` then replaces.
    QTest::keyClick(memo, Qt::Key_Left, Qt::ShiftModifier);
    QTest::keyClicks(memo, "1");
    EXPECT_EQ(memo->text(), "2222222222221");
}
