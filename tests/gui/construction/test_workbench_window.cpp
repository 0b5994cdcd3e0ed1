// The row creation workbench driven as a user drives it: the board, the three runs with their
// budget and stop, the tip file, the outputs and the hand-overs in and out.

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include "engine/construction/row_output_messages.h"
#include "engine/construction/systems_expand.h"
#include "engine/construction/workbench.h"
#include "engine/format/setting_keys.h"
#include "engine/format/tip_file.h"
#include "gui/construction/structure_window.h"
#include "gui/construction/tip_rows_frame.h"
#include "gui/construction/workbench_window.h"
#include "gui/platform/row_list_grid.h"
#include "gui/platform/sound.h"
#include "gui/platform/window_registry.h"
#include "gui/processing/basic_filter_window.h"
#include "tests/engine/model/fixture.h"
#include "tests/gui/find_child.h"
#include "tests/gui/shell_fixture.h"

using namespace velmora;
using namespace velmora::gui;
using velmora::gui::test::child;
using velmora::gui::test::radio;

namespace {

// Bankers `1` in every game, three-ways on the games given.
TErg boardWithThreeWays(std::initializer_list<int> games) {
    // Inserting the `1` of a three-way again changes nothing, as the board is a set. Each game
    // given multiplies the rows by three: {1, 5, 9, 13} makes 3^4 = 81, and an empty list leaves
    // the single row of ones.
    TErg b;
    for (int g = 1; g <= kGames; ++g) b.insert(elementOf(g, 1));
    for (const int g : games)
        for (int k = 1; k <= 3; ++k) b.insert(elementOf(g, k));
    return b;
}

// The centre of the mark of column 1..5 of a game on the board picture.
QPoint markAt(int game, int column) {
    // Left and top edges in the picture's pixels; the distances are uneven, so they are listed and
    // not computed. The 8 added below leads from the edge into the mark: game 2, column 3 gives
    // (86, 46). Game must be 1 to 13 and column 1 to 5, as both index the tables unchecked.
    static constexpr int kLeft[] = {32, 55, 78, 112, 136};
    static constexpr int kTop[] = {12, 38, 64, 90, 115, 140, 166, 191, 218, 242, 267, 293, 319};
    return {kLeft[column - 1] + 8, kTop[game - 1] + 8};
}

// Every test starts with the workbench open, no messages recorded and a sound counter at zero.
// Runs are started by clicks that return when the run has ended, so whatever should happen during
// a run has to be scheduled before the click.
class WorkbenchTest : public velmora::gui::test::ShellFixture {
  protected:
    void SetUp() override {
        ShellFixture::SetUp();
        ASSERT_TRUE(start());
        // The context keeps a pointer to the fixture's member. It is set before the window opens,
        // so the workbench meets the counting sounds from the beginning.
        shell->context().sounds = &sounds;
        bench = shell->windows().open<TFOptimier>();
        ASSERT_NE(bench, nullptr);
        dialogs.clear();
    }
    QPushButton* button(const char* name) const { return child<QPushButton>(bench, name); }
    QString text(const char* label) const { return child<QLabel>(bench, label)->text(); }
    RowListGrid* grid(const char* name) const { return child<RowListGrid>(bench, name); }
    void setWanted(int n) { child<QLineEdit>(bench, "eAnzahl")->setText(QString::number(n)); }
    // The program's clock moves past the budget while the run processes events.
    void budgetEndsDuringTheRun() {
        // The clock counts in days, so 121.0 / 1440 is 121 minutes. The timer with delay 0 cannot
        // fire before events are processed, which happens inside the run; therefore this has to be
        // called before the click that starts it. Having `bench` as context drops the timer if the
        // window goes first.
        QTimer::singleShot(0, bench, [this] { clock.set(clock.now() + 121.0 / 1440); });
    }

    CountingSounds sounds;
    TFOptimier* bench = nullptr;
};

}  // namespace

TEST_F(WorkbenchTest, TheBoardCrossesCountsAndRefusesWhatItCannotDevelop) {
    struct Click {
        int game, column;
    };
    // Two crosses in game 1 and three in game 2 make 2 * 3 = 6 rows. The eleven games without a
    // cross are counted in PB and leave the product unchanged, although the board is still
    // incomplete.
    for (const Click c : {Click{1, 1}, Click{1, 2}, Click{2, 1}, Click{2, 2}, Click{2, 3}})
        QTest::mouseClick(child<QWidget>(bench, "PKreuz"), Qt::LeftButton, {}, markAt(c.game, c.column));
    // The label names join game and column: 14 is the two-way mark of game 1, 25 the three-way
    // mark of game 2. A three-way shows its own mark and not the two-way mark as well.
    EXPECT_FALSE(child<QLabel>(bench, "VKreuz14")->isHidden()) << "game 1 is a two-way";
    EXPECT_TRUE(child<QLabel>(bench, "VKreuz15")->isHidden());
    EXPECT_TRUE(child<QLabel>(bench, "VKreuz24")->isHidden());
    EXPECT_FALSE(child<QLabel>(bench, "VKreuz25")->isHidden()) << "game 2 is a three-way";
    EXPECT_EQ(text("PZW"), "1");
    EXPECT_EQ(text("PDW"), "1");
    EXPECT_EQ(text("PB"), "11");
    EXPECT_EQ(text("PAnz"), "6");
    // Column 4 is set by the board itself, so a click on it is answered with a message.
    QTest::mouseClick(child<QWidget>(bench, "PKreuz"), Qt::LeftButton, {}, markAt(3, 4));
    EXPECT_EQ(dialogs.lastText(), QString::fromUtf8(workbench_message::kMarkersAreAutomatic));

    // An incomplete board runs nothing.
    dialogs.clear();
    // One start button for each of the three runs; all must refuse with the same message, which
    // makes three messages.
    for (const char* start : {"BSystemAnwenden", "BKuerzen", "bsSkinSpeedButton5"}) button(start)->click();
    ASSERT_EQ(dialogs.messages.size(), 3u);
    for (const auto& m : dialogs.messages)
        EXPECT_EQ(m.text, QString::fromUtf8(workbench_message::kIncompleteBoard));

    // "13 x X" three times: every outcome of every game, which the table cannot hold.
    const QStringList captions{"13 x XX", "13 x XXX", "13 x X"};
    for (const QString& caption : captions) {
        button("B13DW")->click();
        EXPECT_EQ(button("B13DW")->text(), caption);
    }
    // 3^13 rows, written with dots between the thousands.
    EXPECT_EQ(text("PAnz"), "1.594.323");
    EXPECT_EQ(text("PDW"), "13");
    child<QCheckBox>(bench, "cbVoll")->setChecked(true);
    dialogs.clear();
    button("BSystemAnwenden")->click();
    EXPECT_EQ(dialogs.lastText(), QString::fromUtf8(workbench_message::kFullTooLarge));
    EXPECT_FALSE(grid("Gsys")->hasRows());

    button("BKreuzeDel")->click();
    EXPECT_EQ(bench->crosses(), TErg{});
    EXPECT_TRUE(text("PAnz").isEmpty());
    EXPECT_TRUE(child<QLabel>(bench, "VKreuz25")->isHidden());
}

TEST_F(WorkbenchTest, SystemFlowDevelopsFullSystemsExactlyAndThinsWithinTheBudget) {
    bench->setCrosses(boardWithThreeWays({1, 5, 9, 13}));
    child<QComboBox>(bench, "ComboSys")->setCurrentIndex(0);  // "Spezialsystem entwickeln"
    struct Case {
        int wanted;
        std::size_t rows;
        const char* message;
        bool budgetRuns;
    };
    // The board holds 81 rows. 81 wanted is met exactly, 100 cannot be reached and gives the 81
    // there are, and 72 needs a thinning run. A null message means that no dialog may appear.
    for (const Case c : {Case{81, 81, workbench_message::kFullExact, false},
                         Case{100, 81, workbench_message::kFullFewer, false}, Case{72, 72, nullptr, true}}) {
        setWanted(c.wanted);
        dialogs.clear();
        const int alerts = sounds.alerts;
        // Needed for the thinning case alone: without the moved clock that run would go on
        // searching for a better variant.
        if (c.budgetRuns) budgetEndsDuringTheRun();
        button("BSystemAnwenden")->click();
        EXPECT_EQ(grid("Gsys")->rows().size(), c.rows) << c.wanted;
        EXPECT_EQ(text("LReihen1"), QString::number(c.rows));
        EXPECT_EQ(dialogs.lastText(), c.message ? QString::fromUtf8(c.message) : QString()) << c.wanted;
        // Counted against the value before the click, as the counter is not reset between the
        // cases.
        EXPECT_EQ(sounds.alerts, alerts + 1) << "the end sound";
        EXPECT_FALSE(bench->running());
        EXPECT_FALSE(button("BSystemAnwenden")->isHidden());
        EXPECT_TRUE(button("BStoppen1")->isHidden());
    }
    const TPufM thinned = grid("Gsys")->rows();
    EXPECT_EQ(TPufM(thinned.begin(), thinned.end()).size(), 72u);
    for (const TErg r : thinned) EXPECT_TRUE(boardWithThreeWays({1, 5, 9, 13}).includes(r));

    // A system of another structure: No keeps the grid, Yes develops the full system.
    radio(bench, "RGAnzeige", 0)->click();  // "alle"
    const auto* combo = child<QComboBox>(bench, "ComboSys");
    // The position in the list is not the system number. The number is the first value of the
    // item's data, so the entry is searched by it; the list must show all systems for system 1 to
    // be found.
    int system1 = -1;
    for (int i = 0; i < combo->count(); ++i)
        if (combo->itemData(i).toList().value(0).toInt() == 1) system1 = i;
    ASSERT_GE(system1, 0);
    child<QComboBox>(bench, "ComboSys")->setCurrentIndex(system1);
    dialogs.answers = {Answer::No};
    button("BSystemAnwenden")->click();
    // The earlier result has to survive the refusal unchanged, in content and in order.
    EXPECT_EQ(grid("Gsys")->rows(), thinned);
    dialogs.answers = {Answer::Yes};
    button("BSystemAnwenden")->click();
    EXPECT_EQ(dialogs.messages.back().buttons, MessageButtons::YesNoCancel);
    // Yes ticks the box for the full system by itself, and the grid then holds what fullSystem
    // develops for the board.
    EXPECT_TRUE(child<QCheckBox>(bench, "cbVoll")->isChecked());
    EXPECT_EQ(grid("Gsys")->rows(), fullSystem(structureOf(boardWithThreeWays({1, 5, 9, 13}))));
}

TEST_F(WorkbenchTest, AHitTargetMetByTheFirstVariantEndsTheRunBeforeTheBudget) {
    bench->setCrosses(boardWithThreeWays({1, 5, 9, 13}));
    setWanted(72);
    child<QCheckBox>(bench, "cbZiel")->setChecked(true);
    child<QSpinBox>(bench, "spinTreffer")->setValue(9);
    // No row may have 9 as its best result. Rows of this board share nine bankers, so 9 hits means
    // differing in all four three-ways. For any row, 2 * 2 * 2 * 2 = 16 others do so, and with 72
    // of 81 rows taken at least 7 of those 16 are in the system too. For the best result to be 9,
    // all 72 rows would have to be among the 16, so the first variant already meets the target.
    child<QLineEdit>(bench, "eMax")->setText("0");
    radio(bench, "RGWas", 0)->click();  // "weniger": fewer than 1 row of the 81 with 9 best hits
    // A safety net in real time: if the run does not end by itself, the timer moves the program's
    // clock on by a whole day after 20 seconds. The test then fails on the flag and does not hang.
    bool budgetNeeded = false;
    QTimer fallback;
    fallback.setSingleShot(true);
    QObject::connect(&fallback, &QTimer::timeout, bench, [&] {
        budgetNeeded = true;
        clock.set(clock.now() + 1);
    });
    fallback.start(20000);
    button("BSystemAnwenden")->click();
    EXPECT_FALSE(budgetNeeded) << "the run ended by its hit target";
    EXPECT_EQ(child<QLineEdit>(bench, "eMax")->text(), "1") << "a limit of 0 becomes 1";
    EXPECT_EQ(grid("Gsys")->rows().size(), 72u);

    // More than 99,999 of the 81 rows can never have 12 best hits: the budget ends the run.
    child<QSpinBox>(bench, "spinTreffer")->setValue(12);
    child<QLineEdit>(bench, "eMax")->setText("99999");
    radio(bench, "RGWas", 1)->click();
    budgetEndsDuringTheRun();
    button("BSystemAnwenden")->click();
    EXPECT_EQ(grid("Gsys")->rows().size(), 72u);
}

TEST_F(WorkbenchTest, RankReductionByTheReductionTableAndTheStopButton) {
    bench->setCrosses(boardWithThreeWays({1, 2, 3, 4, 5}));
    auto* degree = child<QComboBox>(bench, "comboK");
    // No degree has been chosen yet, so the button is enabled but answers with a request for one.
    dialogs.clear();
    button("BKuerzen")->click();
    EXPECT_EQ(dialogs.lastText(), QString::fromUtf8(workbench_message::kChooseDegree));
    degree->setCurrentIndex(0);
    // Five three-ways make 243 rows, and this degree leaves a ninth of them. The label shows the
    // number before the run has been started.
    EXPECT_EQ(text("LReihen"), "27");
    EXPECT_TRUE(button("BKuerzen")->isEnabled());
    button("BKuerzen")->click();
    EXPECT_EQ(grid("GSys2")->rows().size(), 27u) << "system 6";
    EXPECT_EQ(text("LReihen2"), "27");

    // With a wanted size the system is fitted until the user stops it.
    child<QCheckBox>(bench, "cbPassend")->setChecked(true);
    setWanted(20);
    // Runs inside the click below, while the run processes events. It is the one moment at which
    // the running state and the swapped buttons can be seen; the stop it triggers lets that click
    // return.
    QTimer::singleShot(0, bench, [this] {
        EXPECT_TRUE(bench->running());
        EXPECT_FALSE(button("BStoppen2")->isHidden());
        EXPECT_TRUE(button("BKuerzen")->isHidden());
        button("BStoppen2")->click();
    });
    button("BKuerzen")->click();
    // Stopping keeps the system fitted so far, already at the wanted size.
    EXPECT_EQ(grid("GSys2")->rows().size(), 20u);
    EXPECT_TRUE(button("BStoppen2")->isHidden());
    // The end of the program stops a run too.
    setWanted(21);
    // closeCommand also arrives in the middle of a run. The run must end and deliver its 21 rows
    // before the click returns.
    QTimer::singleShot(0, bench, [this] { bench->closeCommand(); });
    button("BKuerzen")->click();
    EXPECT_EQ(grid("GSys2")->rows().size(), 21u);
    EXPECT_FALSE(bench->running());

    // Four three-ways: no degree is offered.
    bench->setCrosses(boardWithThreeWays({1, 2, 3, 4}));
    for (int d = 0; d < 3; ++d) {
        degree->setCurrentIndex(d);
        EXPECT_FALSE(button("BKuerzen")->isEnabled()) << d + 1;
    }
}

TEST_F(WorkbenchTest, PrivilegesStopRunsThatCannotMeetThem) {
    bench->setCrosses(boardWithThreeWays({1, 5, 9, 13}));
    child<QCheckBox>(bench, "cbPriv")->setChecked(true);
    child<QSpinBox>(bench, "spin1")->setValue(2);
    // The value 2 stands for the draw, as the label LErg1 confirms with `0`. The board has just
    // `1` in game 2, so no row can meet this privilege.
    child<QSpinBox>(bench, "Up1")->setValue(2);  // game 2 is a banker on `1`
    EXPECT_EQ(text("LErg1"), "0");
    // The other three privileges are set to 0, so that the message can come from the first one
    // alone.
    for (const char* name : {"spin2", "spin3", "spin4"}) child<QSpinBox>(bench, name)->setValue(0);
    setWanted(72);
    dialogs.clear();
    button("BSystemAnwenden")->click();
    EXPECT_EQ(dialogs.lastText(), QString::fromStdString(workbench_message::privilegeNotCrossed(2)));
    EXPECT_FALSE(grid("Gsys")->hasRows());
    // The refusal comes before the run starts: no end sound, and no budget had to be moved for the
    // click to return.
    EXPECT_EQ(sounds.alerts, 0);
}

TEST_F(WorkbenchTest, ATipFileIsReadForTheAdjustmentAndFittedToTheWantedSize) {
    const auto file = state.paths.spielscheine / "tipp.tt13";
    velmora::test::writeBytes(
        file, velmora::test::tipRecords({"1111111111111", "2111111111110", "0111111111112", "1211111111111",
                                         "1011111111111", "1121111111111"}));
    // Game 7 is crossed as a three-way that the file does not use. Its extra crosses must be gone
    // after reading, which shows that the board is replaced and not extended.
    bench->setCrosses(boardWithThreeWays({7}));
    dialogs.fileNames = {QString::fromStdString(file.string())};
    button("BOpenAuswerten")->click();
    EXPECT_EQ(grid("GSys2")->rows().size(), 6u);
    EXPECT_EQ(text("LReihen2"), "6");
    EXPECT_EQ(text("LDatei2b"), "tipp.tt13");
    // The board is cleared and crosses what the rows use.
    TErg used = boardWithThreeWays({1, 2, 13});
    used.insert(elementOf(3, 3));
    EXPECT_EQ(bench->crosses(), used);
    EXPECT_EQ(text("PZW"), "1");
    EXPECT_EQ(text("PDW"), "3");

    // An unreadable file: its error, nothing changed.
    const auto broken = state.paths.spielscheine / "kaputt.tt13";
    velmora::test::writeBytes(broken, std::vector<std::uint8_t>(41, 1));
    // Taken before the failed read, to show that rows, crosses and file label stay as they were.
    const TPufM before = grid("GSys2")->rows();
    const TErg crosses = bench->crosses();
    dialogs.fileNames = {QString::fromStdString(broken.string())};
    dialogs.clear();
    button("BOpenAuswerten")->click();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].icon, MessageIcon::Error);
    EXPECT_EQ(grid("GSys2")->rows(), before);
    EXPECT_EQ(bench->crosses(), crosses);
    EXPECT_EQ(text("LDatei2b"), "tipp.tt13");

    // Filled up to 9 rows of the structure within the budget; the file label goes.
    child<QCheckBox>(bench, "cbWunsch")->setChecked(true);
    // The crosses allow 3 * 3 * 2 * 3 = 54 rows, so there is room for three more beside the six of
    // the tip.
    setWanted(9);
    budgetEndsDuringTheRun();
    button("bsSkinSpeedButton5")->click();
    const TPufM filled = grid("GSys2")->rows();
    ASSERT_EQ(filled.size(), 9u);
    EXPECT_EQ(TPufM(filled.begin(), filled.begin() + 6), before) << "the tip stays, the new rows follow";
    for (const TErg r : filled) EXPECT_TRUE(bench->crosses().includes(r));
    EXPECT_TRUE(text("LDatei2b").isEmpty());
    // Reading the files made no sound; the one alert belongs to the run just ended.
    EXPECT_EQ(sounds.alerts, 1);
}

TEST_F(WorkbenchTest, OutputsAndHandOversOfAPage) {
    bench->setCrosses(boardWithThreeWays({1, 5, 9, 13}));
    child<QCheckBox>(bench, "cbVoll")->setChecked(true);
    button("BSystemAnwenden")->click();
    ASSERT_EQ(grid("Gsys")->rows().size(), 81u);

    dialogs.fileNames = {QString::fromStdString((dir.path() / "voll.csv").string())};
    button("BUpload1")->click();
    EXPECT_EQ(dialogs.fileRequests.back().title, "Für WESTLOTTO speichern");
    const std::string upload = velmora::test::readText(dir.path() / "voll.csv");
    // 13 outcomes and 12 commas are 25 characters, and the line break makes 27.
    EXPECT_EQ(upload.substr(0, 27), "1,1,1,1,1,1,1,1,1,1,1,1,1\r\n");
    EXPECT_EQ(std::count(upload.begin(), upload.end(), '\n'), 81);
    EXPECT_EQ(text("LDatei2a"), "voll.csv");

    button("BFiltern1")->click();
    auto* filters = shell->windows().find<TFFilter1>();
    ASSERT_NE(filters, nullptr);
    EXPECT_EQ(state.slot(1), grid("Gsys")->rows());
    EXPECT_EQ(filters->label(QStringLiteral("LAusgang"))->text(),
              QString::fromUtf8(row_output_message::kPoolFromReduction));

    // "Zur Tipp- anpassung" takes the rows into the adjustment page.
    button("bsSkinSpeedButton1")->click();
    EXPECT_EQ(child<QTabWidget>(bench, "PCBase")->currentIndex(), TFOptimier::AdjustmentPage);
    EXPECT_EQ(grid("GSys2")->rows(), grid("Gsys")->rows());
    EXPECT_EQ(text("LReihen2"), "81");

    // An empty page answers with its messages.
    dialogs.clear();
    for (const char* name :
         {"BExcel3", "BSave3", "BCopy3", "BAnalyse3", "BQCheck3", "BFiltern3", "bsSkinSpeedButton2"})
        button(name)->click();
    // In the order of the buttons above. The sizes must match too, so each button gives exactly
    // one message.
    const std::vector<const char*> expected{
        row_output_message::kNothingToExport, kNothingToSaveMessage,
        row_output_message::kNothingToCopy,   row_output_message::kNothingToAnalyse,
        row_output_message::kNothingToCheck,  row_output_message::kNothingToFilter,
        row_output_message::kNothingToAdjust};
    ASSERT_EQ(dialogs.messages.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(dialogs.messages[i].text, QString::fromUtf8(expected[i])) << i;
}

TEST_F(WorkbenchTest, TheStructureWindowAndTheRowGridFramesHandOver) {
    auto* structure = shell->windows().get<TFBaukasten>();
    ASSERT_NE(structure, nullptr);
    TTippVerteilung counts{};
    // Counts are indexed from 0 while elements start at 1. Every game has to add up to the ten
    // wanted rows, so game 4 is split into 5 and 5 by replacing its 10 and not by adding to it.
    for (int g = 1; g <= kGames; ++g) counts[static_cast<std::size_t>(elementOf(g, 1) - 1)] = 10;
    counts[static_cast<std::size_t>(elementOf(4, 2) - 1)] = 5;
    counts[static_cast<std::size_t>(elementOf(4, 1) - 1)] = 5;
    structure->writeCounts(counts);
    structure->setWantedRows(10);
    structure->BZurOptimierungClick();
    EXPECT_TRUE(bench->isVisible());
    // Each outcome with a count becomes a cross: bankers on `1`, and the draw added in game 4.
    TErg expected = boardWithThreeWays({});
    expected.insert(elementOf(4, 2));
    EXPECT_EQ(bench->crosses(), expected);
    EXPECT_FALSE(child<QLabel>(bench, "Image2")->pixmap().isNull()) << "the picture of the frames";

    // A frame's rows: the crosses set stay, the rows' outcomes are added.
    struct Host : TippreihenHost {
        QString tabCaption(const TFfrTippreihen&) const override { return QStringLiteral("Tab"); }
        QString askTipFileName(const TFfrTippreihen&) override { return {}; }
        QString askTextFileName(const TFfrTippreihen&) override { return {}; }
    } host;
    TFfrTippreihen frame(shell->context(), host, TFfrTippreihen::Guarantee::Hidden, QStringLiteral("frTr1"),
                         nullptr);
    ASSERT_TRUE(child<QPushButton>(&frame, "bsSkinSpeedButton1")->isEnabled());
    frame.setRows({*textToErg("2111111111111"), *textToErg("1111111111112")});
    child<QPushButton>(&frame, "bsSkinSpeedButton1")->click();
    EXPECT_EQ(bench->pageRows(TFOptimier::AdjustmentPage), frame.rows());
    // The draw of game 4 stays crossed although neither row uses it. The rows add the `2` of games
    // 1 and 13.
    TErg widened = expected;
    widened.insert(elementOf(1, 3));
    widened.insert(elementOf(13, 3));
    EXPECT_EQ(bench->crosses(), widened);
    EXPECT_EQ(child<QTabWidget>(bench, "PCBase")->currentIndex(), TFOptimier::AdjustmentPage);
}

TEST_F(WorkbenchTest, SettingsAreReadAtCreationAndWrittenOnClose) {
    child<QLineEdit>(bench, "eAnzahl")->setText("144");
    child<QSpinBox>(bench, "upDauer2")->setValue(10);
    child<QCheckBox>(bench, "cbZiel2")->setChecked(true);
    child<QLineEdit>(bench, "eMax2")->setText("0");
    child<QSpinBox>(bench, "spin3")->setValue(7);
    child<QCheckBox>(bench, "cbNur")->setChecked(true);
    // Closing writes the settings, so they are read from here on.
    bench->closeCommand();
    const Settings st = settings();
    EXPECT_EQ(st.read(kBenchWantedRows), "144");
    // The spin box value is stored, not the minutes: 10 is the value whose text reads `120 min`
    // below.
    EXPECT_EQ(st.read(kBenchBudget2), 10);
    EXPECT_TRUE(st.read(kBenchGoal2));
    // Stored as typed, since no run has taken place that could have raised the limit to 1.
    EXPECT_EQ(st.read(kBenchGoalLimit2), "0");
    EXPECT_EQ(st.read(kBenchPrivilegedGames.member("3", 0)), 7);
    EXPECT_TRUE(st.read(kBenchSlipSystemsOnly));
    EXPECT_EQ(child<QSpinBox>(bench, "upDauer2")->text(), "120 min");
    // The slip systems only: "Spezialsystem entwickeln" and the systems 1 to 15 with their smaller codes.
    auto* combo = child<QComboBox>(bench, "ComboSys");
    // Fills the list again, now with the box for the slip systems ticked. The first value of an
    // entry's data is its system number.
    bench->ComboSysFuellen();
    EXPECT_EQ(combo->itemText(0), "Spezialsystem entwickeln");
    EXPECT_LE(combo->itemData(combo->count() - 1).toList().value(0).toInt(), 15);
}
