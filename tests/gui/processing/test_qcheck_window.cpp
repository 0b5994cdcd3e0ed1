#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <QTabWidget>

#include "engine/format/matchday_file.h"
#include "engine/model/numbers.h"
#include "gui/construction/workbench_window.h"
#include "gui/platform/string_grid.h"
#include "gui/platform/window_registry.h"
#include "gui/processing/analyse_window.h"
#include "gui/processing/qcheck_window.h"
#include "tests/engine/model/fixture.h"
#include "tests/gui/find_child.h"
#include "tests/gui/shell_fixture.h"
#include "tests/gui/whole_text.h"
#include "tests/support/settings_text.h"

using namespace velmora;
using velmora::test::rows;
using velmora::test_support::asText;
using namespace velmora::gui;
using velmora::gui::test::cellCut;
using velmora::gui::test::child;
using velmora::gui::test::outsideItsWindow;
using velmora::gui::test::radio;
using velmora::gui::test::ShellFixture;

namespace {

// 50 / 30 / 20 in every game: 1111111111111 is the most popular row, 2222222222222 the riskiest.
TSpieltag matchday() {
    TSpieltag d;
    d.Datum = encodeDate(2026, 1, 3);
    for (int e = 0; e < 39; ++e) d.Proz[static_cast<std::size_t>(e)] = e % 3 == 0 ? 50 : e % 3 == 1 ? 30 : 20;
    return d;
}

const std::initializer_list<const char*> kFive{"1021021021021", "2222222222222", "1111111111111",
                                               "0000000000000", "1111111111110"};

class QCheckWindowTest : public ShellFixture {
  protected:
    TFQCheck* window(bool withMatchday = true) {
        EXPECT_TRUE(start());
        auto* w = shell->windows().open<TFQCheck>();
        if (withMatchday) {
            const auto file = state.paths.spieltage / "03012026.sptag";
            EXPECT_TRUE(writeMatchdayFile(file, matchday()));
            EXPECT_TRUE(w->SpieltagEinlesen(QString::fromStdString(file.string())));
        }
        return w;
    }
    // The bar and the label of factor class k, and the entry of the grid's popup menu.
    static QProgressBar* classGauge(TFQCheck* w, int k) {
        return child<QProgressBar>(child<QWidget>(w, QStringLiteral("frChart%1").arg(k)), "Gauge1");
    }
    static QLabel* classLabel(TFQCheck* w, int k) {
        return child<QLabel>(child<QWidget>(w, QStringLiteral("frChart%1").arg(k)), "LWerte");
    }
    static QAction* popupEntry(TFQCheck* w) { return child<QMenu>(w, "Pop1Menu")->actions().front(); }
    static QString text(TFQCheck* w, const char* label) {
        return w->label(QString::fromLatin1(label))->text();
    }
    static QStringList lines(TFQCheck* w) {
        QStringList out;
        for (int r = 1; r < child<StringGrid>(w, "G1")->rowCount(); ++r) {
            QString t;
            for (int c = 1; c <= 13; ++c) t += child<StringGrid>(w, "G1")->cell(c, r);
            out << child<StringGrid>(w, "G1")->cell(0, r) + ":" + t;
        }
        return out;
    }
};

}  // namespace

TEST_F(QCheckWindowTest, CheckShowsFactorsClassesAndHighlightsThePopularRow) {
    TFQCheck* w = window();
    EXPECT_EQ(text(w, "LTag"), "03.01.2026");
    w->takeRows(rows(kFive));
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(text(w, "LReihen"), "5");
    EXPECT_EQ(child<StringGrid>(w, "G1")->cell(14, 3), "194,6195") << "1594323 × 0.5^13 in %.4n";
    EXPECT_EQ(text(w, "LMax"), "194,6195");
    EXPECT_EQ(text(w, "LMaxW"), "194,6195");
    EXPECT_EQ(text(w, "LBar2"), "194,6195");
    EXPECT_EQ(text(w, "LMin"), "0,0013");
    EXPECT_EQ(text(w, "LRest"), "5");
    EXPECT_EQ(child<QSlider>(w, "Bar1")->maximum(), 4);
    EXPECT_EQ(child<QSlider>(w, "Bar2")->value(), 4);
    int counted = 0;
    for (int k = 1; k <= 12; ++k) counted += classGauge(w, k)->value();
    EXPECT_EQ(counted, 5);
    EXPECT_EQ(classLabel(w, 1)->text(), "0,00 >= < 16,22");
    EXPECT_EQ(classLabel(w, 12)->text(), "178,42 >= < 195,00");
    EXPECT_EQ(classGauge(w, 12)->value(), 1);
    EXPECT_EQ(classGauge(w, 8)->value(), 1) << "1111111111110: 116,77";
    EXPECT_EQ(classGauge(w, 1)->value(), 3);
    // The popular row in line 3, the riskiest in line 2.
    EXPECT_EQ(child<StringGrid>(w, "G1")->styleOf(5, 3).background, QColor(0xB7, 0xDB, 0xDB));
    EXPECT_EQ(child<StringGrid>(w, "G1")->styleOf(5, 2).background, QColor(0xFF, 0xCA, 0xFF));
    EXPECT_EQ(child<StringGrid>(w, "G1")->styleOf(5, 1).background, QColor(Qt::white));
    EXPECT_EQ(child<StringGrid>(w, "G1")->styleOf(14, 1).align, CellAlign::Centre);

    w->headerClick(14);
    EXPECT_TRUE(w->sortedByFactor());
    EXPECT_EQ(child<StringGrid>(w, "G1")->cell(0, 1), "3") << "descending first";
    EXPECT_EQ(child<StringGrid>(w, "G1")->styleOf(5, 1).background, QColor(Qt::white))
        << "no highlight while sorted";
    w->headerClick(14);
    EXPECT_EQ(child<StringGrid>(w, "G1")->cell(0, 1), "2");
    w->headerClick(0);
    EXPECT_EQ(lines(w).front(), "1:1021021021021");
    EXPECT_FALSE(w->sortedByFactor());
}

TEST_F(QCheckWindowTest, CuttingWithTheSlidersAndUndo) {
    TFQCheck* w = window();
    w->takeRows(rows(kFive));
    const QStringList checked = lines(w);
    w->button("Braus")->click();
    EXPECT_EQ(lines(w), checked) << "both sliders at their ends do nothing";
    EXPECT_EQ(w->undoDepth(), 0u);
    EXPECT_FALSE(w->button("BUndo")->isEnabled());

    child<QSlider>(w, "Bar1")->setValue(1);  // the riskiest row goes
    EXPECT_EQ(text(w, "LRest"), "4");
    EXPECT_EQ(text(w, "LBar1"), child<StringGrid>(w, "G1")->cell(14, 4))
        << "0000000000000 is second in the ranking";
    EXPECT_EQ(child<QWidget>(w, "Pleft")->width(), 31) << "157 / 5 × 1";
    w->button("Braus")->click();
    EXPECT_EQ(text(w, "LReihen"), "4");
    const QStringList afterFirst = lines(w);
    EXPECT_EQ(afterFirst[1], "2:");

    child<QSlider>(w, "Bar2")->setValue(3);  // and the most popular
    w->button("Braus")->click();
    EXPECT_EQ(text(w, "LReihen"), "3");
    EXPECT_EQ(lines(w)[2], "3:");
    EXPECT_EQ(w->undoDepth(), 2u);

    w->button("BUndo")->click();
    EXPECT_EQ(w->undoDepth(), 1u);
    EXPECT_TRUE(w->button("BUndo")->isEnabled());
    EXPECT_EQ(lines(w),
              (QStringList{"1:1021021021021", "2:1111111111111", "3:0000000000000", "4:1111111111110"}))
        << "as before the second cut, checked again: the emptied line is gone";
    EXPECT_EQ(text(w, "LReihen"), "4");
    EXPECT_EQ(text(w, "LRest"), "4");
    EXPECT_EQ(child<QSlider>(w, "Bar2")->value(), 3);
}

TEST_F(QCheckWindowTest, CuttingAfterSortingHitsTheRankedRows) {
    TFQCheck* w = window();
    w->takeRows(rows(kFive));
    w->headerClick(14);
    child<QSlider>(w, "Bar1")->setValue(1);
    child<QSlider>(w, "Bar2")->setValue(3);
    w->button("Braus")->click();
    w->headerClick(0);
    EXPECT_EQ(lines(w), (QStringList{"1:1021021021021", "2:", "3:", "4:0000000000000", "5:1111111111110"}));
}

TEST_F(QCheckWindowTest, RemovingOneRowByHand) {
    TFQCheck* w = window();
    w->takeRows(rows(kFive));
    child<StringGrid>(w, "G1")->setCurrentCell(2, 3);
    EXPECT_EQ(popupEntry(w)->text(), "Tippreihe 2 aussortieren.");
    popupEntry(w)->trigger();
    EXPECT_EQ(lines(w)[1], "2:");
    EXPECT_EQ(popupEntry(w)->text(),
              "Tippreihe mit linker Maustaste auswählen, dann mit rechter Maustaste dieses Menü aufrufen");
    EXPECT_EQ(text(w, "LReihen"), "4");
    EXPECT_EQ(text(w, "LRest"), "4");
    child<QSlider>(w, "Bar1")->setValue(1);
    EXPECT_EQ(text(w, "LRest"), "3") << "Bar2 − Bar1 + 1 − one row removed by hand";
    EXPECT_TRUE(w->button("BUndo")->isEnabled());

    w->headerClick(14);
    child<StringGrid>(w, "G1")->setCurrentCell(4, 3);
    EXPECT_EQ(popupEntry(w)->text(), "Tippreihe in Zeile 4 aussortieren.");
}

TEST_F(QCheckWindowTest, TextFilesWithCommasOrSemicolonsGiveTheSameRows) {
    TFQCheck* w = window();
    const std::string comma =
        "1,0,2,1,0,2,1,0,2,1,0,2,1\r\n2,2,2,2,2,2,2,2,2,2,2,2,2\r\nX,X,X,X,X,X,X,X,X,X,X,X,X\r\n";
    const std::string semicolon =
        "1;0;2;1;0;2;1;0;2;1;0;2;1\n2;2;2;2;2;2;2;2;2;2;2;2;2\n0;0;0;0;0;0;0;0;0;0;0;0;0\n";
    QStringList seen[2];
    int i = 0;
    for (const std::string* t : {&comma, &semicolon}) {
        const auto file = state.paths.pools / (i == 0 ? "komma.csv" : "semikolon.txt");
        velmora::test::writeBytes(file, std::vector<std::uint8_t>(t->begin(), t->end()));
        dialogs.fileNames.push_back(QString::fromStdString(file.string()));
        w->button("bsSkinSpeedButton2")->click();
        seen[i++] = lines(w);
    }
    EXPECT_EQ(seen[0], seen[1]);
    EXPECT_EQ(seen[0], (QStringList{"1:1021021021021", "2:2222222222222", "3:0000000000000"}));
    EXPECT_EQ(text(w, "LDatei"), "semikolon.txt");
    EXPECT_EQ(dialogs.fileRequests.back().title, "Eine Text-Datei einlesen");
    EXPECT_EQ(dialogs.fileRequests.back().filter, "Text-Dateien|*.txt;*.csv");
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(QCheckWindowTest, RefusesWithoutMatchdayOrRows) {
    TFQCheck* w = window(false);
    w->button("BCheckstart")->click();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text,
              "Es wurde kein Spieltag mit Prozentwerten für die Tendenzen eingelesen.\r\rDie Quoten-Faktoren "
              "kann ich "
              "daher nicht berechnen.");
    const auto file = state.paths.spieltage / "03012026.sptag";
    ASSERT_TRUE(writeMatchdayFile(file, matchday()));
    dialogs.fileNames.push_back(QString::fromStdString(file.string()));
    w->button("BOpen")->click();
    EXPECT_EQ(dialogs.messages.size(), 1u) << "no rows: reading the matchday runs no check";
    w->button("BCheckstart")->click();
    EXPECT_EQ(dialogs.lastText(),
              "Bitte lassen Sie Tippreihen einlesen, die ich checken kann.\r\rIch breche erst einmal ab.");
    w->button("BSave")->click();
    EXPECT_EQ(dialogs.lastText(), "Es gibt nichts zu speichern.\r\rIch breche erst einmal ab.");
    EXPECT_FALSE(
        w->SpieltagEinlesen(QString::fromStdString((state.paths.spieltage / "fehlt.sptag").string())));
    EXPECT_EQ(dialogs.lastText(),
              "Die Datei fehlt.sptag wurde nicht gefunden, kann somit nicht eingelesen werden.");
}

TEST_F(QCheckWindowTest, MatchdayAtStartFollowsTheSetting) {
    std::filesystem::create_directories(dir.path() / "daten" / "Spieltage");
    std::filesystem::create_directories(dir.path() / "daten" / "Einstellungen");
    const auto file = dir.path() / "daten" / "Spieltage" / "03012026.sptag";
    ASSERT_TRUE(writeMatchdayFile(file, matchday()));
    ASSERT_TRUE(settings().write(kQuoteCheckMatchdayAtStart, true));
    ASSERT_TRUE(settings().write(kQuoteCheckMatchdayFile, file.string()));
    TFQCheck* w = window(false);
    EXPECT_TRUE(child<QCheckBox>(w, "cbSpTagAuto")->isChecked());
    EXPECT_EQ(text(w, "LTag"), "03.01.2026");
    w->close();  // the window frees itself
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(shell->windows().find<TFQCheck>(), nullptr);

    ASSERT_TRUE(settings().write(kQuoteCheckMatchdayFile, (file.parent_path() / "weg.sptag").string()));
    auto* again = shell->windows().open<TFQCheck>();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->label("LTag")->text(), "");
    EXPECT_EQ(settings().read(asText(kQuoteCheckMatchdayFile, "?")), "")
        << "a file that is gone is forgotten";
}

TEST_F(QCheckWindowTest, SaveNamesTypedWithoutExtensionGetTheFiltersExtension) {
    TFQCheck* w = window();
    w->takeRows(rows({"1021021021021", "2222222222222"}));
    struct Case {
        const char* button;
        std::filesystem::path typed;
        int filter;
        std::filesystem::path written;
    };
    for (const Case& c :
         {Case{"BSave", state.paths.spielscheine / "schein", 0, state.paths.spielscheine / "schein.tt13"},
          Case{"BSavetxt", state.paths.pools / "liste", 0, state.paths.pools / "liste.txt"},
          Case{"BSavetxt", state.paths.pools / "tabelle", 1, state.paths.pools / "tabelle.csv"},
          Case{"bsSkinSpeedButton4", state.paths.spielscheine / "upload", 0,
               state.paths.spielscheine / "upload.csv"}}) {
        dialogs.fileNames.push_back(QString::fromStdString(c.typed.string()));
        dialogs.saveFilters.push_back(c.filter);
        w->button(c.button)->click();
        EXPECT_TRUE(std::filesystem::exists(c.written)) << c.written;
        EXPECT_FALSE(std::filesystem::exists(c.typed)) << c.typed;
    }
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(QCheckWindowTest, AnImportWithoutRowsLeavesNoFiguresOfTheRowsBefore) {
    TFQCheck* w = window();
    w->takeRows(rows(kFive));
    ASSERT_FALSE(text(w, "LDQuote").isEmpty());
    ASSERT_FALSE(classLabel(w, 1)->text().isEmpty());
    const auto file = state.paths.pools / "ohne.txt";
    velmora::test::writeBytes(file, {'a', 'b', 'c', '\r', '\n'});
    dialogs.fileNames.push_back(QString::fromStdString(file.string()));
    w->button("bsSkinSpeedButton2")->click();
    EXPECT_FALSE(dialogs.messages.empty()) << "the import is refused";
    EXPECT_EQ(text(w, "LReihen"), "0");
    for (const char* name : {"LDQuote", "LMin", "LMax", "LBar1", "LBar2", "LRest"})
        EXPECT_EQ(text(w, name), "") << name;
    for (int k = 1; k <= kFactorClasses; ++k) {
        EXPECT_EQ(classLabel(w, k)->text(), "") << k;
        EXPECT_EQ(classGauge(w, k)->value(), 0) << k;
    }
}

TEST_F(QCheckWindowTest, CountsShowThousandsPoints) {
    TFQCheck* w = window();
    std::vector<TAnalyseArray> many;
    for (std::size_t i = 0; i < 1234; ++i) many.push_back(*ergToAnalyse(state.allRows[i * 1000]));
    w->takeRows(many);
    EXPECT_EQ(text(w, "LReihen"), "1.234");
    EXPECT_EQ(text(w, "LRest"), "1.234");
}

TEST_F(QCheckWindowTest, RowNumbersFactorsAndClassCountsAreShownWhole) {
    TFQCheck* w = window();
    // 98 % for every `1`: the row of thirteen `1` has a factor above a million.
    TSpieltag lopsided = matchday();
    for (int e = 0; e < 39; ++e) lopsided.Proz[static_cast<std::size_t>(e)] = e % 3 == 0 ? 98 : 1;
    const auto file = state.paths.spieltage / "10012026.sptag";
    ASSERT_TRUE(writeMatchdayFile(file, lopsided));
    ASSERT_TRUE(w->SpieltagEinlesen(QString::fromStdString(file.string())));
    std::vector<TAnalyseArray> many;
    for (std::size_t i = 0; i < 12000; ++i) many.push_back(*ergToAnalyse(state.allRows[i]));
    w->takeRows(many);
    velmora::gui::test::settle(*w);
    auto* g1 = child<StringGrid>(w, "G1");
    ASSERT_EQ(g1->cell(0, 12000), "12000");
    ASSERT_TRUE(g1->cell(14, 1).startsWith("1.226.")) << g1->cell(14, 1).toStdString();
    EXPECT_EQ(outsideItsWindow(*g1), "");
    for (const int row : {0, 1, 12000})
        for (int col = 0; col <= 14; ++col) EXPECT_EQ(cellCut(*g1, col, row, false), "");
    int thousands = 0;
    for (int k = 1; k <= 12; ++k) {
        QProgressBar* gauge = classGauge(w, k);
        EXPECT_EQ(gauge->text(), QString::fromStdString(formatNumber(gauge->value(), 0))) << k;
        if (gauge->value() >= 1000) ++thousands;
    }
    EXPECT_GE(thousands, 1);
}

TEST_F(QCheckWindowTest, TheCountOfSkippedLinesHasThousandsPoints) {
    TFQCheck* w = window();
    std::string text = "1021021021021\r\n";
    for (int i = 0; i < 1234; ++i) text += "kein Tipp\r\n";
    const auto file = state.paths.pools / "gemischt.txt";
    velmora::test::writeBytes(file, std::vector<std::uint8_t>(text.begin(), text.end()));
    dialogs.fileNames.push_back(QString::fromStdString(file.string()));
    w->button("bsSkinSpeedButton2")->click();
    EXPECT_EQ(dialogs.lastText(),
              "1.234 Zeile(n) ohne Tippreihe aus 13 Zeichen 1, 0, 2 habe ich übergangen.");
    EXPECT_EQ(lines(w), QStringList{"1:1021021021021"});
}

TEST_F(QCheckWindowTest, OutputsAndHandOverToTheAnalysis) {
    TFQCheck* w = window();
    w->takeRows(rows({"1021021021021", "2222222222222"}));
    radio(w, "RGT", 1)->setChecked(true);
    const auto text = state.paths.pools / "reihen.txt";
    dialogs.fileNames.push_back(QString::fromStdString(text.string()));
    w->button("BSavetxt")->click();
    EXPECT_EQ(velmora::test::readText(text), "1;0;2;1;0;2;1;0;2;1;0;2;1\r\n2;2;2;2;2;2;2;2;2;2;2;2;2\r\n");
    const auto tip = state.paths.spielscheine / "reihen.tt13";
    dialogs.fileNames.push_back(QString::fromStdString(tip.string()));
    w->button("BSave")->click();
    EXPECT_EQ(velmora::test::readBytes(tip).size(), 80u);
    radio(w, "RGT", 3)->setChecked(true);
    w->button("BCopy2")->click();
    EXPECT_EQ(QApplication::clipboard()->text(), "1021021021021\r\n2222222222222");
    EXPECT_TRUE(dialogs.messages.empty());

    w->button("BAnalyse")->click();
    auto* analysis = shell->windows().find<TFAnalyse>();
    ASSERT_NE(analysis, nullptr);
    EXPECT_TRUE(analysis->isVisible());
    EXPECT_EQ(analysis->analysisRows(), rows({"1021021021021", "2222222222222"}));
    EXPECT_EQ(child<QLabel>(analysis, "LStruktur")->text(), "Tipp-Struktur der 2 Tippreihen");

    // To the workbench's adjustment page, with the board crossed for the rows.
    ASSERT_TRUE(w->button("bsSkinSpeedButton5")->isEnabled());
    w->button("bsSkinSpeedButton5")->click();
    auto* bench = shell->windows().find<TFOptimier>();
    ASSERT_NE(bench, nullptr);
    EXPECT_TRUE(bench->isVisible());
    EXPECT_EQ(child<QTabWidget>(bench, "PCBase")->currentIndex(), 1) << "Rangkürzung/Reihenanpassung";
    EXPECT_EQ(bench->pageRows(TFOptimier::AdjustmentPage),
              analyseRowsToErg(rows({"1021021021021", "2222222222222"})));
    EXPECT_EQ(child<QLabel>(bench, "LReihen2")->text(), "2");
    EXPECT_TRUE(bench->crosses().includes(*textToErg("1021021021021") | *textToErg("2222222222222")));
}
