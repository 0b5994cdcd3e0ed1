// The row-grid frame on the tab of a test host: outputs, the cut grid, hand-overs, the guarantee
// button.

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

#include "engine/construction/row_output_messages.h"
#include "engine/format/matchday_file.h"
#include "engine/format/setting_keys.h"
#include "engine/format/tip_file.h"
#include "gui/construction/tip_rows_frame.h"
#include "gui/platform/planned_windows.h"
#include "gui/platform/row_list_grid.h"
#include "gui/platform/window_registry.h"
#include "gui/processing/analyse_window.h"
#include "gui/processing/basic_filter_window.h"
#include "gui/processing/qcheck_window.h"
#include "gui/shell/shell.h"
#include "tests/engine/model/fixture.h"
#include "tests/gui/find_child.h"
#include "tests/gui/shell_fixture.h"

using namespace velmora;
using namespace velmora::gui;
using velmora::gui::test::child;
using velmora::gui::test::radio;

namespace {

// A host with one result tab: its caption, save dialogs that give the queued names, and the
// guarantee tables it was asked for.
class TestHost : public TippreihenHost {
  public:
    // The page is looked up by its pointer, so the frame must have been added to `tabs`. For a
    // frame that is not in it, indexOf gives -1 and tabText an empty caption.
    QString tabCaption(const TFfrTippreihen& frame) const override {
        return tabs.tabText(tabs.indexOf(const_cast<TFfrTippreihen*>(&frame)));
    }
    QString askTipFileName(const TFfrTippreihen&) override { return next(tipDialogs); }
    QString askTextFileName(const TFfrTippreihen&) override { return next(textDialogs); }
    void guaranteeTable(const TFfrTippreihen&, int systemId) override { guarantees.push_back(systemId); }

    QTabWidget tabs;
    // Names are read by position and not removed, so a test may queue them all at the start or
    // append one before each click.
    std::vector<QString> tipFiles, textFiles;
    // How often each dialog was asked for. The same numbers serve as the read positions in the two
    // lists above.
    int tipDialogs = 0, textDialogs = 0;
    std::vector<int> guarantees;

  private:
    // The address of the counter decides which list is read, so `asked` must be the member itself
    // and not a copy. The counter also rises when the list is used up; the empty name returned
    // then stands for a cancelled dialog. With one name queued, the first call gives it and the
    // second gives an empty string, leaving the counter at 2.
    QString next(int& asked) {
        const auto& files = &asked == &tipDialogs ? tipFiles : textFiles;
        const std::size_t i = static_cast<std::size_t>(asked++);
        return i < files.size() ? files[i] : QString();
    }
};

// The result of textToErg is dereferenced without a check, so each text has to be a valid row.
TPufM rowList(std::initializer_list<const char*> texts) {
    TPufM out;
    for (const char* t : texts) out.push_back(*textToErg(t));
    return out;
}

// 64 rows that use in game 1 only `1` and `2`, in the other games every outcome.
TPufM sixtyFourRows() {
    TPufM out;
    for (int i = 0; i < 64; ++i) {
        std::string t = i % 2 ? "1" : "2";
        // The pattern moves on with i / 2, so two neighbouring rows differ in game 1 alone: rows 0
        // and 1 are `2210210210210` and `1210210210210`. It repeats after six rows, so the 64 rows
        // hold six different ones, and a comparison with them also shows that duplicates and order
        // survive a hand-over.
        for (int g = 2; g <= kGames; ++g) t += "102"[static_cast<std::size_t>((i / 2 + g) % 3)];
        out.push_back(*textToErg(t));
    }
    return out;
}

// Each test gets a started shell and a host of its own. Frames are created with frame(), because
// the shell's context does not exist before SetUp has run.
class TipRowsFrameTest : public velmora::gui::test::ShellFixture {
  protected:
    void SetUp() override {
        ShellFixture::SetUp();
        ASSERT_TRUE(start());
        // Messages from the start are dropped, so that the tests count their own from zero.
        dialogs.clear();
    }
    // The frame is created without a parent; addTab hands it to the tab widget, which deletes it.
    // Every frame gets the same caption and name, which the hand-over test relies on when it looks
    // for `GT-System 3`.
    TFfrTippreihen* frame(TFfrTippreihen::Guarantee g = TFfrTippreihen::Guarantee::Hidden) {
        auto* f = new TFfrTippreihen(shell->context(), host, g, QStringLiteral("frTr1"), nullptr);
        host.tabs.addTab(f, QStringLiteral("GT-System 3"));
        return f;
    }
    QPushButton* button(TFfrTippreihen* f, const char* name) { return child<QPushButton>(f, name); }
    QString folder(const char* file) const { return QString::fromStdString((dir.path() / file).string()); }

    TestHost host;
};

}  // namespace

TEST_F(TipRowsFrameTest, AnEmptyGridAnswersEveryActionWithItsMessageAndDoesNothing) {
    TFfrTippreihen* f = frame(TFfrTippreihen::Guarantee::Shown);
    // With names queued, a save that did ask would get a usable path. The zero counters and the
    // missing file below therefore show that the check for rows comes before the dialog.
    host.tipFiles = {folder("leer.tt13")};
    host.textFiles = {folder("leer.txt")};
    struct Case {
        const char* button;
        const char* message;
    };
    for (const Case& c : std::initializer_list<Case>{
             {"BSave", kNothingToSaveMessage},
             {"BSavetxt", kNothingToSaveMessage},
             {"BExcel", row_output_message::kNothingToExport},
             {"BCopy3", row_output_message::kNothingToCopy},
             {"BAnalyse3", row_output_message::kNothingToAnalyse},
             {"bsSkinSpeedButton6", row_output_message::kNothingToCheck},
             {"BFiltern", row_output_message::kNothingToFilter},
         }) {
        dialogs.clear();
        button(f, c.button)->click();
        ASSERT_EQ(dialogs.messages.size(), 1u) << c.button;
        EXPECT_EQ(dialogs.messages[0].icon, MessageIcon::Error) << c.button;
        EXPECT_EQ(dialogs.lastText(), QString::fromUtf8(c.message)) << c.button;
    }
    // Nothing asked, written, opened or handed on.
    EXPECT_EQ(host.tipDialogs + host.textDialogs, 0);
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "leer.tt13"));
    EXPECT_TRUE(desktop.files.isEmpty());
    // The analysis window may be missing or merely hidden. For the quote check the next line is
    // stricter: that window must not have been created.
    EXPECT_EQ(shell->windows().find<TFAnalyse>() && shell->windows().find<TFAnalyse>()->isVisible(), false);
    EXPECT_EQ(shell->windows().find<TFQCheck>(), nullptr);
    EXPECT_TRUE(state.slot(1).empty());
}

TEST_F(TipRowsFrameTest, SavesCopiesAndExportsEveryRowThroughTheHostsDialogs) {
    // Written before the frame is created, since the radio button is expected to show the setting
    // without any further call.
    ASSERT_TRUE(settings().write(kRowGridSeparator, 1));
    TFfrTippreihen* f = frame();
    EXPECT_TRUE(radio(f, "RGT", 1)->isChecked()) << "the separator of section Text";
    f->setRows(rowList({"1021021021021", "2222222222222"}));
    EXPECT_EQ(child<QLabel>(f, "LReihen")->text(), "2");

    // A single name is queued, so the second click on BSave near the end of the test meets an
    // empty answer.
    host.tipFiles = {folder("tipp.tt13")};
    button(f, "BSave")->click();
    EXPECT_EQ(host.tipDialogs, 1);
    EXPECT_EQ(velmora::test::readBytes(dir.path() / "tipp.tt13"),
              velmora::test::tipRecords({"1021021021021", "2222222222222"}));
    EXPECT_EQ(child<QLabel>(f, "LDatei")->text(), "tipp.tt13");

    struct Case {
        int separator;
        const char* text;
    };
    // The same two rows with each separator: 13 outcomes have 12 separators between them, and the
    // last line ends with a line break too. Clipboard and text file must agree.
    for (const Case& c : std::initializer_list<Case>{
             {0, "1,0,2,1,0,2,1,0,2,1,0,2,1\r\n2,2,2,2,2,2,2,2,2,2,2,2,2\r\n"},
             {1, "1;0;2;1;0;2;1;0;2;1;0;2;1\r\n2;2;2;2;2;2;2;2;2;2;2;2;2\r\n"},
             {2, "1 0 2 1 0 2 1 0 2 1 0 2 1\r\n2 2 2 2 2 2 2 2 2 2 2 2 2\r\n"},
             {3, "1021021021021\r\n2222222222222\r\n"},
         }) {
        radio(f, "RGT", c.separator)->click();
        button(f, "BCopy3")->click();
        EXPECT_EQ(QGuiApplication::clipboard()->text(), QString::fromLatin1(c.text)) << c.separator;
        const std::string name = "tipp" + std::to_string(c.separator) + ".txt";
        // The host answers by a running index, so the name appended here is the one that this pass
        // receives.
        host.textFiles.push_back(folder(name.c_str()));
        button(f, "BSavetxt")->click();
        EXPECT_EQ(velmora::test::readText(dir.path() / name), c.text) << c.separator;
        EXPECT_EQ(child<QLabel>(f, "LDatei")->text(), QString::fromStdString(name));
    }
    // A cancelled dialog writes nothing and keeps the label.
    button(f, "BSave")->click();
    EXPECT_EQ(host.tipDialogs, 2);
    EXPECT_EQ(child<QLabel>(f, "LDatei")->text(), "tipp3.txt");

    button(f, "BExcel")->click();
    ASSERT_EQ(desktop.files.size(), 1u);
    EXPECT_TRUE(desktop.files[0].contains("Tippreihen")) << desktop.files[0].toStdString();
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(TipRowsFrameTest, TheGridShowsTheFirst63999LinesAndEveryActionTakesAllRows) {
    TFfrTippreihen* f = frame();
    TPufM rows;
    // The factor 22 spreads the rows over the whole range without leaving it: the last number is
    // 69,999 * 22 = 1,539,978, below the 3^13 = 1,594,323 possible rows.
    for (std::uint32_t n = 0; n < 70000; ++n) rows.push_back(rowOfNumber(n * 22));
    f->setRows(rows);
    auto* grid = child<RowListGrid>(f, "G1");
    EXPECT_EQ(grid->rowCount(), 64000) << "63,999 lines and the header";
    EXPECT_EQ(grid->cell(0, 63999), "63999");
    EXPECT_EQ(grid->cell(13, 2), QString(QLatin1Char(ergToText(rows[1])->back())));
    EXPECT_EQ(child<QLabel>(f, "LReihen")->text(), "70.000");

    host.tipFiles = {folder("alle.tt13")};
    button(f, "BSave")->click();
    std::vector<TScheinOffen> records;
    ASSERT_TRUE(readTipFile(dir.path() / "alle.tt13", records).ok);
    ASSERT_EQ(records.size(), 70000u);
    // The last row lies beyond what the grid shows, so it can only be in the file if saving uses
    // the full list.
    EXPECT_EQ(scheinToRow(records.back()), rows.back());

    radio(f, "RGT", 3)->click();
    button(f, "BCopy3")->click();
    EXPECT_EQ(QGuiApplication::clipboard()->text().count(QStringLiteral("\r\n")), 70000);

    radio(f, "RGT", 0)->click();
    button(f, "BFiltern")->click();
    EXPECT_EQ(state.slot(1), rows);
}

TEST_F(TipRowsFrameTest, HandsTheRowsToTheQuoteCheckTheAnalysisAndTheFilters) {
    TFfrTippreihen* f = frame();
    const TPufM rows = sixtyFourRows();
    f->setRows(rows);

    // The check window is fetched before the click so that a matchday can be loaded into it; the
    // button must then work with this same window.
    auto* check = shell->windows().get<TFQCheck>();
    ASSERT_NE(check, nullptr);
    TSpieltag day;
    // 39 values are three for each of the 13 games; every group of 50, 30 and 20 adds up to 100.
    for (int e = 0; e < 39; ++e)
        day.Proz[static_cast<std::size_t>(e)] = e % 3 == 0 ? 50 : e % 3 == 1 ? 30 : 20;
    const auto dayFile = state.paths.spieltage / "03012026.sptag";
    ASSERT_TRUE(writeMatchdayFile(dayFile, day));
    ASSERT_TRUE(check->SpieltagEinlesen(QString::fromStdString(dayFile.string())));
    button(f, "bsSkinSpeedButton6")->click();
    EXPECT_TRUE(check->isVisible());
    EXPECT_EQ(check->label(QStringLiteral("LDatei"))->text(), "GT-System 3") << "the tab's caption";
    EXPECT_EQ(check->label(QStringLiteral("LReihen"))->text(), "64");
    EXPECT_FALSE(check->label(QStringLiteral("LDQuote"))->text().isEmpty()) << "the check ran";

    button(f, "BAnalyse3")->click();
    auto* analysis = shell->windows().find<TFAnalyse>();
    ASSERT_NE(analysis, nullptr);
    EXPECT_TRUE(analysis->isVisible());
    EXPECT_EQ(analyseRowsToErg(analysis->analysisRows()), rows);
    // Game 1 uses two outcomes and is the one two-way; the other twelve games use all three.
    EXPECT_EQ(analysis->structure().twoWays(), 1);

    TErg excluded;
    // Connected before the click, because the signal has to be caught while the button hands the
    // rows over.
    QObject::connect(&shell->context().notifier, &Notifier::excludedOutcomesChanged,
                     [&excluded](TErg e) { excluded = e; });
    button(f, "BFiltern")->click();
    auto* filters = shell->windows().find<TFFilter1>();
    ASSERT_NE(filters, nullptr);
    EXPECT_TRUE(filters->isVisible());
    EXPECT_EQ(state.slot(1), rows);
    EXPECT_EQ(state.currentSlot, 1);
    EXPECT_EQ(excluded, TErg{std::uint64_t{1} << elementOf(1, 2)}) << "the draw of game 1, unused";
    EXPECT_EQ(filters->label(QStringLiteral("LStartPool"))->text(), "64");
    // No file name follows the colon, as the rows come from a tab.
    EXPECT_EQ(filters->label(QStringLiteral("LDatei"))->text(), "Datei: ");
    EXPECT_EQ(filters->label(QStringLiteral("LAusgang"))->text(),
              QString::fromUtf8(row_output_message::kPoolFromBaseTipSystem));
    // Each unexpected message becomes a failure of its own that quotes its text.
    for (const auto& m : dialogs.messages) ADD_FAILURE() << m.text.toStdString();
}

TEST_F(TipRowsFrameTest, TheGuaranteeButtonIsHiddenOnFlexibleTabsAndLeadsToTheGuaranteeTable) {
    TFfrTippreihen* flexible = frame(TFfrTippreihen::Guarantee::Hidden);
    TFfrTippreihen* baseTip = frame(TFfrTippreihen::Guarantee::Shown);
    host.tabs.show();
    host.tabs.setCurrentWidget(baseTip);
    // isHidden tells the button's own state and not whether it is on screen, so the tab in the
    // background can be judged as well.
    EXPECT_TRUE(button(flexible, "BGarantie")->isHidden());
    EXPECT_FALSE(button(baseTip, "BGarantie")->isHidden());
    // The second argument is the system id that the guarantee button later passes to the host.
    baseTip->setRows(sixtyFourRows(), 17);
    EXPECT_EQ(baseTip->systemId(), 17);

    baseTip->refreshButtons();
    flexible->refreshButtons();
    EXPECT_TRUE(button(baseTip, "BGarantie")->isEnabled());
    EXPECT_FALSE(button(flexible, "BGarantie")->isEnabled());
    button(baseTip, "BGarantie")->click();
    // One entry means one request, made by the one click.
    EXPECT_EQ(host.guarantees, std::vector<int>{17}) << "the id the row label carries";
}
