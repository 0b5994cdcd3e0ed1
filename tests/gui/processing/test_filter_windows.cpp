#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTest>
#include <QToolButton>

#include "engine/format/matchday_file.h"
#include "engine/io/file_io.h"
#include "engine/matchday/tendencies.h"
#include "gui/platform/navigation_frame.h"
#include "gui/platform/string_grid.h"
#include "gui/processing/basic_filter_window.h"
#include "gui/processing/qcheck_window.h"
#include "gui/processing/special_filter_window.h"
#include "gui/shell/main_window.h"
#include "tests/gui/find_child.h"
#include "tests/gui/processing/basic_filter_controls.h"
#include "tests/gui/shell_fixture.h"
#include "tests/gui/whole_text.h"

using namespace velmora;
using namespace velmora::gui;
using velmora::gui::test::child;
using velmora::gui::test::filterSlider;
using velmora::gui::test::filterSliderLabel;
using velmora::gui::test::filterSliderPanel;
using velmora::gui::test::ShellFixture;

namespace {
class FilterTest : public ShellFixture {
  protected:
    void SetUp() override {
        ShellFixture::SetUp();
        ASSERT_TRUE(start());
        f1 = shell->windows().open<TFFilter1>();
        f2 = shell->windows().get<TFFilter2>();
        ASSERT_TRUE(f1 && f2);
        dialogs.clear();
    }
    QString text(const char* label) const { return child<QLabel>(f1, label)->text(); }
    void click(const char* name) { QTest::mouseClick(f1->button(name), Qt::LeftButton); }
    // A matchday with `1` A, `0` B, `2` C and tendencies 50/30/20 in every game, saved and chosen.
    QString writeMatchday(const std::string& name, const std::string& result = "1111111111111") {
        TSpieltag day;
        day.Datum = encodeDate(2026, 1, 3);
        for (int g = 1; g <= kGames; ++g) {
            day.Proz[idx3(g, 1)] = 50;
            day.Proz[idx3(g, 2)] = 30;
            day.Proz[idx3(g, 3)] = 20;
            day.Erg[static_cast<std::size_t>(g - 1)] =
                static_cast<std::uint8_t>(result[static_cast<std::size_t>(g - 1)] - '0');
        }
        day.Grad = computeGrades(day.Proz, 12);
        day.GradAnz = {255, 255, 255, 255};
        const auto path = state.paths.spieltage / name;
        EXPECT_TRUE(writeMatchdayFile(path, day));
        return QString::fromStdString(path.string());
    }
    QString writeText(const std::string& name, const std::string& content) {
        const auto path = state.paths.pools / name;
        EXPECT_TRUE(saveFile(path, content));
        return QString::fromStdString(path.string());
    }
    TFFilter1* f1 = nullptr;
    TFFilter2* f2 = nullptr;
};
}  // namespace

TEST_F(FilterTest, TextPoolComesInAndEveryRowPasses) {
    dialogs.fileNames.push_back(
        writeText("pool.txt", "1111111111111\r\n1;0;2;1;0;0;0;1;1;1;2;2;2\r\n10210001112220\r\n"));
    click("BOpen");
    EXPECT_EQ(dialogs.fileRequests[0].filter, "Text-Dateien|*.txt;*.csv");
    EXPECT_EQ(text("LStartPool"), "2");
    EXPECT_EQ(text("LAusgang"), "Es wurde ein Tippreihen- Pool aus der Text-Datei pool.txt eingelesen.");
    EXPECT_EQ(text("LDatei"), "Datei: pool.txt");
    EXPECT_EQ(state.slot(1).size(), 2u);

    // wide bounds: nothing removed
    child<QGroupBox>(f1, "Gr1")->setChecked(false);
    filterSlider(f1, 5, 1)->setValue(0);
    filterSlider(f1, 5, 2)->setValue(12);
    for (int c = 6; c <= 8; ++c) {
        filterSlider(f1, c, 1)->setValue(0);
        filterSlider(f1, c, 2)->setValue(13);
    }
    click("bsSkinSpeedButton1");
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_EQ(text("LAnz2"), "0");
    EXPECT_EQ(text("LAnz3"), "0");
    EXPECT_EQ(text("LAnz5"), text("LStartPool"));
    EXPECT_EQ(text("LAnz0"), "0");

    // no filter at all
    child<QGroupBox>(f1, "Gr2")->setChecked(false);
    child<QGroupBox>(f1, "Gr3")->setChecked(false);
    click("bsSkinSpeedButton1");
    EXPECT_EQ(dialogs.lastText(),
              "Es wurde kein Filter aktiv geschaltet. Somit wurde nichts herausgefiltert.");
    EXPECT_EQ(&f1->rowsToPassOn(), &state.slot(1));

    // the rows passed on reach the quote check
    QTest::mouseClick(f1->button("bsSkinSpeedButton8"), Qt::LeftButton);
    ASSERT_EQ(state.reihen.size(), 2u);
    EXPECT_EQ(analyseToText(state.reihen[1]), "1021000111222");
    ASSERT_NE(shell->windows().find<TFQCheck>(), nullptr);
    EXPECT_TRUE(shell->windows().find<TFQCheck>()->isVisible());

    dialogs.fileNames.push_back(writeText("leer.txt", "abc\n"));
    click("BOpen");
    EXPECT_EQ(dialogs.lastText(),
              "Der Inhalt der Datei besteht nicht aus Reihen mit jeweils 13 Tippzeichen. Ich konnte daher "
              "nichts einlesen.");
    EXPECT_EQ(state.slot(1).size(), 2u) << "the pool stays";
}

TEST_F(FilterTest, TextExportTypedWithoutExtensionIsWrittenAsText) {
    dialogs.fileNames.push_back(writeText("pool.txt", "1111111111111\r\n"));
    click("BOpen");
    dialogs.fileNames.push_back(QString::fromStdString((state.paths.pools / "export").string()));
    click("BTextSave");
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_TRUE(std::filesystem::exists(state.paths.pools / "export.txt"));
    EXPECT_EQ(text("LDatei"), "Datei: export.txt");
}

TEST_F(FilterTest, ATextFileWithoutRowsIsToldApartFromAnEmptyOne) {
    const QString noRows = QString::fromUtf8(
        "Der Inhalt der Datei besteht nicht aus Reihen mit jeweils 13 Tippzeichen. Ich konnte daher nichts "
        "einlesen.");
    struct Case {
        const char* file;
        std::string content;
        MessageIcon icon;
        QString message;
    };
    for (const Case& c :
         {Case{"leer.txt", "", MessageIcon::Error, "Die Datei ist leer. Ich kann nichts einlesen."},
          Case{"blank.txt", "   \r\n\r\n \t\n", MessageIcon::Information, noRows},
          Case{"text.txt", "abc\n", MessageIcon::Information, noRows}}) {
        SCOPED_TRACE(c.file);
        dialogs.clear();
        dialogs.fileNames.push_back(writeText(c.file, c.content));
        click("BOpen");
        ASSERT_EQ(dialogs.messages.size(), 1u);
        EXPECT_EQ(dialogs.messages[0].text, c.message);
        EXPECT_EQ(dialogs.messages[0].icon, c.icon);
    }
}

TEST_F(FilterTest, TheQuoteFilterUsesTheRangeOfItsOwnStage) {
    dialogs.fileNames.push_back(writeMatchday("a.sptag"));
    QTest::mouseClick(f1->findChild<QAbstractButton*>("BSpieltagEinlesen"), Qt::LeftButton);
    // factors 194,62 (thirteen `1`), 116,77 (twelve) and 0,25 (no `1`)
    dialogs.fileNames.push_back(writeText("drei.txt", "1111111111111\r\n1111111111110\r\n0000000000000\r\n"));
    click("BOpen");
    ASSERT_TRUE(dialogs.messages.empty()) << dialogs.lastText().toStdString();
    EXPECT_EQ(text("LMin"), "Faktor-Min: 0,25");
    child<QGroupBox>(f1, "Gr1")->setChecked(false);
    child<QGroupBox>(f1, "Gr2")->setChecked(false);
    child<QGroupBox>(f1, "Gr3")->setChecked(true);
    child<QGroupBox>(f1, "Gr4")->setChecked(true);
    const int counts[][2] = {{12, 13}, {0, 13}, {0, 13}};
    for (int c = 6; c <= 8; ++c) {
        filterSlider(f1, c, 1)->setValue(counts[c - 6][0]);
        filterSlider(f1, c, 2)->setValue(counts[c - 6][1]);
    }
    filterSlider(f1, 9, 1)->setValue(0);
    filterSlider(f1, 9, 2)->setValue(100);  // below every factor of the stage the quote filter gets
    click("bsSkinSpeedButton1");
    EXPECT_TRUE(dialogs.messages.empty()) << dialogs.lastText().toStdString();
    EXPECT_EQ(text("LAnz3"), "1");
    EXPECT_EQ(text("LAnz4"), "1") << "the bounds were held to 116 .. 117";
    EXPECT_EQ(text("LAnz5"), "1");
    EXPECT_EQ(text("LMin"), "Faktor-Min: 116,77");
    EXPECT_EQ(text("LMax"), "Faktor-Max: 194,62");
    EXPECT_EQ(filterSlider(f1, 9, 1)->minimum(), 116);
    EXPECT_EQ(filterSlider(f1, 9, 1)->value(), 116);
    EXPECT_EQ(filterSlider(f1, 9, 2)->maximum(), 195);
    EXPECT_EQ(filterSlider(f1, 9, 2)->value(), 117);
    EXPECT_EQ(filterSliderLabel(f1, 9, 2)->text(), "117");
}

TEST_F(FilterTest, TendencyAndQuoteGroupsNeedAMatchday) {
    child<QGroupBox>(f1, "Gr1")->setChecked(false);
    child<QGroupBox>(f1, "Gr1")->setChecked(true);
    EXPECT_EQ(dialogs.lastText(),
              "Der Tendenz-Filter kann nicht zum Einsatz kommen, da kein Spieltag eingelesen wurde.");
    EXPECT_FALSE(child<QGroupBox>(f1, "Gr1")->isChecked());
    child<QGroupBox>(f1, "Gr4")->setChecked(true);
    EXPECT_EQ(dialogs.lastText(),
              "Der Filter kann nicht zum Einsatz kommen, da kein Spieltag eingelesen wurde.");
    child<QCheckBox>(f1, "cbSpezial")->setChecked(true);
    EXPECT_EQ(dialogs.lastText(),
              "Die ABC-Filter können nicht zum Einsatz kommen, da kein Spieltag eingelesen wurde.");
    EXPECT_FALSE(child<QCheckBox>(f1, "cbSpezial")->isChecked());

    dialogs.fileNames.push_back(writeMatchday("a.sptag"));
    QTest::mouseClick(f1->findChild<QWidget*>("BSpieltagEinlesen"), Qt::LeftButton);
    dialogs.clear();
    child<QGroupBox>(f1, "Gr1")->setChecked(true);
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_TRUE(child<QGroupBox>(f1, "Gr1")->isChecked());
    EXPECT_EQ(f1->label("L3max")->text(), "13");
    EXPECT_EQ(state.classCounts[0], 13);
    EXPECT_EQ(child<StringGrid>(f2, "GFilter")->cell(4, 2), "1") << "the A outcome of game 1";
}

TEST_F(FilterTest, SpecialFilterWithAMinimumOfOne) {
    dialogs.fileNames.push_back(writeMatchday("a.sptag"));
    QTest::mouseClick(f1->findChild<QWidget*>("BSpieltagEinlesen"), Qt::LeftButton);
    dialogs.fileNames.push_back(
        writeText("pool.txt", "1111111111111\n2111111111111\n1121111111111\n0000000000000\n"));
    click("BOpen");
    for (int g = 1; g <= 4; ++g) child<QGroupBox>(f1, QStringLiteral("Gr%1").arg(g))->setChecked(false);
    child<QCheckBox>(f1, "cbSpezial")->setChecked(true);
    // filter 3: bundle 1, class C (`2` here) in games 1..3, at least once
    for (int g = 1; g <= 3; ++g) f2->toggleCell(g, 3);
    child<QCheckBox>(f2, "cbFilter3")->setChecked(true);
    child<QLineEdit>(f2, "eMin3")->setText("1");
    // filter 4: bundle 2, class A in two games but at least three times: switched off
    f2->toggleCell(1, 4);
    f2->toggleCell(2, 4);
    child<QCheckBox>(f2, "cbFilter4")->setChecked(true);
    child<QLineEdit>(f2, "eMin4")->setText("3");
    dialogs.clear();
    click("bsSkinSpeedButton1");
    EXPECT_EQ(child<QLineEdit>(f2, "eMax3")->text(), "13");
    EXPECT_FALSE(child<QCheckBox>(f2, "cbFilter4")->isChecked());
    ASSERT_FALSE(dialogs.messages.empty());
    EXPECT_EQ(dialogs.messages[0].text, QString::fromStdString(deactivatedFilterMessage(4)));
    EXPECT_EQ(text("LAnz5"), "2");
    EXPECT_EQ(text("LFErg1a"), "2");
    EXPECT_EQ(child<QLabel>(f1, "LSpez3")->text(), "2");
    EXPECT_EQ(child<QLabel>(f1, "LSpez4")->text(), "0");
}

TEST_F(FilterTest, ParameterFilesAndQuickSlotsRoundTrip) {
    EXPECT_FALSE(f1->button("BQuickOpen2")->isEnabled());
    filterSlider(f1, 5, 1)->setValue(2);
    filterSlider(f1, 6, 2)->setValue(9);
    f2->toggleCell(7, 10);
    child<QCheckBox>(f2, "cbFilter10")->setChecked(true);
    child<QLineEdit>(f2, "eMin10")->setText("1");  // maximum stays empty
    click("bsSkinSpeedButton15");                  // quick slot 2
    EXPECT_TRUE(f1->button("BQuickOpen2")->isEnabled());
    EXPECT_TRUE(std::filesystem::exists(state.paths.filter / "Quick-2.fil"));
    EXPECT_EQ(std::filesystem::file_size(state.paths.filter / "Quick-2.fil"), 1160u);

    filterSlider(f1, 5, 1)->setValue(7);
    f2->clearColumn(10);
    click("BQuickOpen2");
    EXPECT_EQ(filterSlider(f1, 5, 1)->value(), 2);
    EXPECT_EQ(filterSlider(f1, 6, 2)->value(), 9);
    EXPECT_EQ(child<StringGrid>(f2, "GFilter")->cell(8 + 9, 2 + 6), "X");
    EXPECT_TRUE(child<QCheckBox>(f2, "cbFilter10")->isChecked());
    EXPECT_EQ(child<QLineEdit>(f2, "eMin10")->text(), "1");
    EXPECT_TRUE(child<QLineEdit>(f2, "eMax10")->text().isEmpty()) << "an empty field stays empty";

    const QString file = QString::fromStdString((state.paths.filter / "meine.fil").string());
    dialogs.fileNames.push_back(file);
    click("BFiltersave");
    EXPECT_TRUE(QFileInfo::exists(file));
    ASSERT_TRUE(saveFile(state.paths.filter / "kaputt.fil", std::string(100, 'x')));
    dialogs.fileNames.push_back(QString::fromStdString((state.paths.filter / "kaputt.fil").string()));
    click("BFilterOpen");
    EXPECT_TRUE(dialogs.lastText().contains("kaputt.fil"));
    EXPECT_EQ(filterSlider(f1, 5, 1)->value(), 2) << "a damaged file changes nothing";
}

TEST_F(FilterTest, FilterCheckAgainstAWinningRow) {
    dialogs.fileNames.push_back(writeMatchday("alt.sptag", "1010101010101"));
    auto* tab = f1->findChild<QPushButton*>("BOpenSpTag");
    QTest::mouseClick(tab, Qt::LeftButton);
    EXPECT_EQ(tab->text(), "Spieltag 03.01.2026");
    EXPECT_EQ(child<QLabel>(f1, "LGewReihe")->text(), "1010101010101");
    EXPECT_TRUE(f1->button("BFilterCheck")->isEnabled());
    // defaults: changes 4..10 → 12 fails the maximum; zeros 3..7 → 6 passes
    EXPECT_EQ(filterSliderPanel(f1, 5, 2)->styleSheet(), "background: #e00000;");
    EXPECT_EQ(filterSliderPanel(f1, 7, 1)->styleSheet(), "background: #00c000;");
    const int failed = f1->label("PFilterNe")->text().toInt();
    EXPECT_GE(failed, 1);
    EXPECT_EQ(child<QLabel>(f1, "PFilterOk")->text().toInt(), 18 - failed);
    click("BAusblenden");
    EXPECT_TRUE(filterSliderPanel(f1, 5, 2)->styleSheet().isEmpty());
    EXPECT_TRUE(f1->label("PFilterNe")->text().isEmpty());
}

TEST_F(FilterTest, ANewPoolClearsTheCountsAndTheCheckOfThePoolBefore) {
    dialogs.fileNames.push_back(writeText("pool.txt", "1111111111111\r\n1021000111222\r\n"));
    click("BOpen");
    child<QGroupBox>(f1, "Gr1")->setChecked(false);
    click("bsSkinSpeedButton1");
    ASSERT_FALSE(text("LAnz5").isEmpty());
    ASSERT_FALSE(text("LAnz0").isEmpty());
    dialogs.fileNames.push_back(writeMatchday("alt.sptag", "1010101010101"));
    QTest::mouseClick(f1->findChild<QPushButton*>("BOpenSpTag"), Qt::LeftButton);
    ASSERT_FALSE(filterSliderPanel(f1, 5, 2)->styleSheet().isEmpty());

    f1->handPoolIn({*textToErg("2222222222222")}, "neu");
    EXPECT_EQ(text("LStartPool"), "1");
    for (const char* name : {"LAnz5", "LAnz0", "LAnz2", "LAnz3", "LFErg1a", "PFilterOk", "PFilterNe"})
        EXPECT_EQ(text(name), "") << name;
    for (int c = 1; c <= 9; ++c)
        for (int w = 1; w <= 2; ++w) EXPECT_EQ(filterSliderPanel(f1, c, w)->styleSheet(), "") << c << w;
}

TEST_F(FilterTest, FilterCheckColoursTheSpecialFieldsOfTheSpecialWindow) {
    // filter 1: bundle 1, class A (`1` here) in games 1..3; the winning row has it in games 1 and 3
    for (int g = 1; g <= 3; ++g) f2->toggleCell(g, 1);
    child<QCheckBox>(f2, "cbFilter1")->setChecked(true);
    child<QLineEdit>(f2, "eMin1")->setText("1");
    child<QLineEdit>(f2, "eMax1")->setText("1");
    dialogs.fileNames.push_back(writeMatchday("alt.sptag", "1010101010101"));
    click("BOpenSpTag");
    EXPECT_EQ(child<QLineEdit>(f2, "eMin1")->styleSheet(), "QLineEdit { background: #71FF71; }")
        << "2 >= 1 holds";
    EXPECT_EQ(child<QLineEdit>(f2, "eMax1")->styleSheet(), "QLineEdit { background: #FF9595; }")
        << "2 > 1 fails";
    const int failed = f1->label("PFilterNe")->text().toInt();
    EXPECT_EQ(f1->label("PFilterOk")->text().toInt(), 18 + 2 - failed) << "one special filter tested";
    click("BAusblenden");
    for (QLineEdit* e :
         {child<QLineEdit>(f2, "eMin1"), child<QLineEdit>(f2, "eMax1"), child<QLineEdit>(f2, "eMax27")})
        EXPECT_EQ(e->styleSheet(), "QLineEdit { background: #F9F8F2; }");
}

TEST_F(FilterTest, SlidersAndGroupsAreKeptInTheSettings) {
    filterSlider(f1, 7, 2)->setValue(5);
    child<QGroupBox>(f1, "Gr3")->setChecked(false);
    f1->close();
    EXPECT_EQ(settings().read(filterSlider(7, 2)), 5);
    EXPECT_FALSE(settings().read(filterGroupActive(3)));
    EXPECT_TRUE(settings().has(filterSlider(4, 1)));
    EXPECT_EQ(settings().read(filterSlider(4, 1)), 3);
}

TEST_F(FilterTest, SettingsThatCannotBeWrittenAreReportedOnce) {
    const std::filesystem::path ini = state.paths.settingsFile();
    std::filesystem::remove(ini);
    std::filesystem::create_directories(ini);  // a folder in the file's place
    f1->close();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].icon, MessageIcon::Error);
    EXPECT_TRUE(dialogs.messages[0].text.contains(QStringLiteral("optionen.ini")))

        << dialogs.messages[0].text.toStdString();
}

TEST_F(FilterTest, QuickieFillsAFreeBundleAndReportsWhenNoneIsLeft) {
    TFfrBund* frame = child<TFfrBund>(f2, "frBundFil1");
    frame->spiel->setChecked(true);
    frame->eSpanne1->setText("2");
    frame->eSpanne2->setText("3");
    frame->eLimit[0]->setText("1");
    frame->eLimit[1]->setText("2");
    frame->cbWatt[0]->setChecked(true);
    f2->saveQuickies();
    EXPECT_TRUE(child<QPushButton>(f2, "BFQ1")->isEnabled());
    EXPECT_FALSE(child<QPushButton>(f2, "BFQ2")->isEnabled());
    EXPECT_EQ(std::filesystem::file_size(state.paths.filter / "quicky.qfil"), 352u);
    for (int n = 1; n <= 9; ++n) QTest::mouseClick(child<QPushButton>(f2, "BFQ1"), Qt::LeftButton);
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_EQ(child<StringGrid>(f2, "GFilter")->cell(8 + 24, 2 + 1), "X") << "bundle 9, A, game 2";
    EXPECT_TRUE(child<QCheckBox>(f2, "cbFilter25")->isChecked());
    QTest::mouseClick(child<QPushButton>(f2, "BFQ1"), Qt::LeftButton);
    EXPECT_EQ(dialogs.lastText(), "Für den A-Filter habe ich keinen freien Bund gefunden.");
    frame->rang->setChecked(true);
    f2->applyQuickie(1);
    EXPECT_EQ(dialogs.lastText(), QString::fromUtf8(kNoRankingMessage));
}

TEST_F(FilterTest, EveryControlOfASpecialFilterStandsUnderItsColumnAndAllBundlesAreInTheWindow) {
    shell->windows().open<TFFilter2>();
    QApplication::processEvents();
    auto* grid = f2->findChild<StringGrid*>("GFilter");
    ASSERT_NE(grid, nullptr);
    const auto centreOfColumn = [&](int col) {
        return grid->viewport()
            ->mapTo(f2, QPoint(grid->columnViewportPosition(col) + grid->columnWidth(col) / 2, 0))
            .x();
    };
    const auto centreOf = [&](QWidget* w) { return w->mapTo(f2, QPoint(w->width() / 2, 0)).x(); };
    for (int i = 1; i <= 27; ++i) {
        SCOPED_TRACE(i);
        const int column = centreOfColumn(7 + i);
        for (const QString& name : {QStringLiteral("cbFilter%1"), QStringLiteral("eMin%1"),
                                    QStringLiteral("eMax%1"), QStringLiteral("BTrash%1")}) {
            auto* w = f2->findChild<QWidget*>(name.arg(i));
            ASSERT_NE(w, nullptr) << name.toStdString();
            EXPECT_LE(std::abs(centreOf(w) - column), 1) << name.toStdString();
        }
    }
    // The whole grid, bundle 9 included, lies inside the window and shows every column.
    int columns = 0;
    for (int c = 0; c < grid->columnCount(); ++c) columns += grid->columnWidth(c);
    EXPECT_EQ(grid->columnWidth(34), 21);
    EXPECT_GE(grid->viewport()->width(), columns);
    EXPECT_LE(grid->mapTo(f2, QPoint(grid->width(), 0)).x(), f2->width());
    // No control row overlaps the grid.
    EXPECT_GE(f2->findChild<QWidget*>("cbFilter1")->mapTo(f2, QPoint(0, 0)).y(),
              grid->mapTo(f2, QPoint(0, grid->height())).y());
    EXPECT_EQ(f2->findChild<QLabel*>("LHinweis")->text(),
              "Die Spezial-ABC-Filter werden gemeinsam mit den Grundfiltern eingelesen und gespeichert.");
}

TEST_F(FilterTest, SpecialFilterBoxesAndButtonsDoWhatTheySay) {
    QLabel* result4 = child<QLabel>(f1, "LSpez4");
    QLabel* result5 = child<QLabel>(f1, "LSpez5");
    for (QLabel* l : {result4, result5}) l->setText("12");
    f2->findChild<QCheckBox*>("cbFilter4")->setChecked(true);
    EXPECT_EQ(result4->text(), "") << "ticking empties the filter's result";
    EXPECT_EQ(result5->text(), "12");
    for (const char* button : {"bsSkinSpeedButton3", "BSpeedMuster"}) {
        SCOPED_TRACE(button);
        for (int i = 1; i <= 27; ++i)
            f2->findChild<QLineEdit*>(QStringLiteral("eMax%1").arg(i))->setText("3");
        f2->findChild<QLineEdit*>("eMin2")->setText("1");
        QTest::mouseClick(f2->findChild<QPushButton*>(button), Qt::LeftButton);
        for (int i = 1; i <= 27; ++i)
            EXPECT_EQ(f2->findChild<QLineEdit*>(QStringLiteral("eMax%1").arg(i))->text(), "") << i;
        EXPECT_EQ(f2->findChild<QLineEdit*>("eMin2")->text(), "1");
    }
    QTest::mouseClick(f2->findChild<QPushButton*>("bsSkinSpeedButton4"), Qt::LeftButton);
    EXPECT_EQ(f2->findChild<QLineEdit*>("eMin2")->text(), "");
}

TEST_F(FilterTest, MenuAndNavigationOpenTheSpecialFiltersThroughTheBasicFilters) {
    dialogs.fileNames.push_back(writeMatchday("a.sptag"));
    QTest::mouseClick(f1->findChild<QAbstractButton*>("BSpieltagEinlesen"), Qt::LeftButton);
    auto* grid = f2->findChild<StringGrid*>("GFilter");
    f2->toggleCell(1, 1);  // game 1 in filter 1 (bundle 1, class A: the `1`)
    const QColor excludedColour(0x00, 0x40, 0x82);
    const auto excludedShown = [&] { return grid->styleOf(8, 2).background == excludedColour; };
    TErg one;
    one.insert(1);
    const std::vector<std::pair<const char*, std::function<void()>>> ways{
        {"S&pezial-Filter",
         [&] {
             for (QAction* top : child<QMenuBar>(shell->mainWindow(), "Menu1")->actions())
                 if (top->menu())
                     for (QAction* a : top->menu()->actions())
                         if (a->text() == "S&pezial-Filter") a->trigger();
         }},
        {"BFFilter2", [&] { child<QToolButton>(f1, "BFFilter2")->click(); }},
    };
    int poolSize = 1;
    for (const auto& [way, open] : ways) {
        SCOPED_TRACE(way);
        f2->setExcluded(one);
        ASSERT_TRUE(excludedShown());
        ++poolSize;  // another size than before
        TPufM pool;
        for (int i = 0; i < poolSize; ++i) pool.push_back(state.allRows[static_cast<std::size_t>(i)]);
        f1->handPoolIn(pool, "neu");
        open();
        EXPECT_TRUE(f2->isVisible());
        EXPECT_FALSE(excludedShown()) << "a new pool: the marks of the structure before are gone";
    }
}

TEST_F(FilterTest, TheGameInfoShowsTheWholePairing) {
    state.aktSpieltag.Datum = encodeDate(2025, 3, 22);
    state.aktSpieltag.Team[idx2(12, 1)] = "Borussia Mönchengladbach II";
    state.aktSpieltag.Team[idx2(12, 2)] = "Wolverhampton Wanderers";
    shell->windows().open<TFFilter2>();
    velmora::gui::test::settle(*f2);
    f2->showGameInfo(12);
    auto* info = child<QLabel>(f2, "PSpielInfo");
    EXPECT_TRUE(info->isVisible());
    EXPECT_EQ(info->text(), "Borussia Mönchengladbach II - Wolverhampton Wanderers");
    EXPECT_EQ(velmora::gui::test::labelCut(*info), "");
}
