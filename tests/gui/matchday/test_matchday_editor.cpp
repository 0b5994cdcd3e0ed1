#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSlider>
#include <QTest>

#include "engine/format/matchday_file.h"
#include "engine/format/results_file.h"
#include "engine/matchday/downloads.h"
#include "engine/matchday/evaluation.h"
#include "engine/model/numbers.h"
#include "gui/matchday/game_line.h"
#include "gui/matchday/matchday_editor.h"
#include "gui/matchday/odds_converter.h"
#include "gui/platform/grid_export.h"
#include "gui/platform/sound.h"
#include "gui/platform/string_grid.h"
#include "gui/processing/basic_filter_window.h"
#include "tests/gui/find_child.h"
#include "tests/gui/processing/basic_filter_controls.h"
#include "tests/gui/shell_fixture.h"
#include "tests/gui/whole_text.h"
#include "tests/support/http_server.h"

using namespace velmora;
using namespace velmora::gui;
using velmora::gui::test::child;
using velmora::gui::test::filterSlider;
using velmora::gui::test::ShellFixture;
namespace check = velmora::gui::test;

namespace {
class EditorTest : public ShellFixture {
  protected:
    void SetUp() override {
        ShellFixture::SetUp();
        ASSERT_TRUE(start());
        editor = shell->windows().open<TFspTagVerw>();
        ASSERT_NE(editor, nullptr);
        shell->context().sounds = &sounds;
        dialogs.clear();
    }
    void fillTendencies(double p1, double p0, double p2) {
        for (int g = 1; g <= kGames; ++g) {
            tendencyField(g, 1)->setText(QString::fromStdString(formatNumber(p1, 2)));
            tendencyField(g, 2)->setText(QString::fromStdString(formatNumber(p0, 2)));
            tendencyField(g, 3)->setText(QString::fromStdString(formatNumber(p2, 2)));
        }
    }
    // Game line g and its tendency field for outcome k, by the names the editor gives them.
    TFfrspVerw* line(int game) const {
        return child<TFfrspVerw>(editor, QStringLiteral("frspi%1").arg(game));
    }
    QLineEdit* tendencyField(int game, int k) const {
        return child<QLineEdit>(line(game), QStringLiteral("eProz%1").arg(k));
    }
    void click(const char* name) { QTest::mouseClick(editor->button(name), Qt::LeftButton); }
    QString shown(int game, int k) const {
        return line(game)->eTend[static_cast<std::size_t>(k - 1)]->text();
    }

    TFspTagVerw* editor = nullptr;
    CountingSounds sounds;
};
}  // namespace

TEST_F(EditorTest, GoalsDecideTheResultAndTheSubstituteBoxWritesE) {
    TFfrspVerw* game4 = line(4);
    QTest::keyClicks(game4->eTor1, "2");
    game4->eTor1->setText("2");
    game4->eTor2->setText("2");
    EXPECT_EQ(game4->eErg->text(), "0");
    EXPECT_EQ(child<QLabel>(editor, "LGewReihe")->text(), "0000000000000");
    game4->eTor2->setText("3");
    EXPECT_EQ(game4->eErg->text(), "2");
    EXPECT_EQ(child<QLabel>(editor, "LGewReihe")->text(), "0002000000000");
    game4->eTor1->setText("4");
    EXPECT_EQ(child<QLabel>(editor, "LGewReihe")->text(), "0001000000000");
    game4->cbErs->setChecked(true);
    EXPECT_EQ(game4->eTor1->text(), "E");
    EXPECT_EQ(game4->eTor2->text(), "E");
    EXPECT_EQ(game4->eErg->text(), "0");
    // the drawn result is typed into the result field
    game4->eErg->clear();
    QTest::keyClicks(game4->eErg, "2");
    EXPECT_EQ(child<QLabel>(editor, "LGewReihe")->text(), "0002000000000");
}

TEST_F(EditorTest, GradesRanksAndTheirMessages) {
    ASSERT_TRUE(editor->button("bsSkinSpeedButton3"));
    click("bsSkinSpeedButton3");
    EXPECT_EQ(dialogs.lastText(), "Ohne Tendenz-Prozentwerte kann keine Rangfolge erstellt werden.");
    fillTendencies(40, 30, 30);
    tendencyField(2, 1)->setText("50,00");
    tendencyField(2, 2)->setText("25,00");
    tendencyField(2, 3)->setText("25,00");
    click("bsSkinSpeedButton7");  // Tendenzen aktualisieren
    click("bsSkinSpeedButton1");  // grades with the D-limit 12
    EXPECT_EQ(shown(1, 1) + shown(1, 2) + shown(1, 3), "ABC");
    child<QLineEdit>(editor, "eLimitD")->setText("30");
    click("bsSkinSpeedButton1");
    EXPECT_EQ(shown(1, 1) + shown(1, 2) + shown(1, 3), "ABD");
    EXPECT_EQ(state.classCounts, (std::array<int, 4>{13, 13, 0, 13}));
    click("bsSkinSpeedButton3");
    EXPECT_EQ(line(2)->eRang[0]->text(), "1");
    EXPECT_EQ(line(1)->eRang[0]->text(), "2") << "equal favourites: the earlier game first";
    EXPECT_EQ(state.aktSpieltag.RangSpiel[0], 2);
}

TEST_F(EditorTest, NewMatchdayIsEvaluatedSavedAndReadAgain) {
    fillTendencies(40, 30, 30);
    line(1)->eTeam1->setText("1. FC Köln");
    line(1)->eTeam2->setText("Bayern München");
    line(5)->LWTag->setText("So");
    line(5)->eZeit->setText("17:30");
    click("bsSkinSpeedButton7");
    click("bsSkinSpeedButton1");
    click("bsSkinSpeedButton3");
    line(13)->eTor2->setText("1");  // 0:1 → `2`
    click("BAusw");
    EXPECT_EQ(child<QLabel>(editor, "LTzw")->text(), "1");
    EXPECT_EQ(child<StringGrid>(editor, "GTz")->cell(1, 1), "0");
    EXPECT_EQ(child<StringGrid>(editor, "GTz")->cell(2, 1), "12");
    EXPECT_EQ(child<StringGrid>(editor, "GTendenz")->cell(2, 1), "12");
    EXPECT_EQ(child<StringGrid>(editor, "GTendenz")->cell(3, 1), "1");
    EXPECT_EQ(child<QLabel>(editor, "LQf")->text(),
              QString::fromStdString(quoteFactorText(1594323 * std::pow(0.3, 13))));

    selectDate(child<QComboBox>(editor, "ComboDate0"), encodeDate(2026, 1, 3));
    const QString file = QString::fromStdString((state.paths.spieltage / "03012026.sptag").string());
    dialogs.fileNames.push_back(file);
    click("BSaveSpTag");
    ASSERT_EQ(dialogs.fileRequests.size(), 1u);
    EXPECT_EQ(dialogs.fileRequests[0].title, "Spieltag speichern");
    EXPECT_EQ(child<QLabel>(editor, "LDatei")->text(), "03012026.sptag");
    EXPECT_EQ(state.spTagDatei, "03012026.sptag");
    TSpieltag saved;
    ASSERT_TRUE(readMatchdayFile(file.toStdString(), saved));
    EXPECT_EQ(saved.Team[0], "1. FC Köln");
    EXPECT_DOUBLE_EQ(saved.Proz[idx3(7, 2)], 30);
    EXPECT_EQ(saved.Grad[idx3(7, 1)], 1);
    EXPECT_EQ(saved.Erg[12], 2);
    EXPECT_DOUBLE_EQ(saved.Anstoss[4], encodeDate(2026, 1, 4) + 17.5 / 24);
    EXPECT_EQ(saved.Wechsel, 1);

    click("bsSkinSpeedButton4");  // empty everything
    EXPECT_TRUE(line(1)->eTeam1->text().isEmpty());
    EXPECT_EQ(child<QLabel>(editor, "LGewReihe")->text(), "0000000000000");
    ASSERT_TRUE(editor->SpieltagEinlesen(file));
    EXPECT_EQ(line(1)->eTeam1->text(), "1. FC Köln");
    EXPECT_EQ(line(5)->LWTag->text(), "So");
    EXPECT_EQ(line(5)->eZeit->text(), "17:30");
    EXPECT_EQ(tendencyField(3, 2)->text(), "30,00");
    EXPECT_EQ(child<QLabel>(editor, "LGewReihe")->text(), "0000000000002");
    EXPECT_EQ(shown(1, 1), "A");
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(EditorTest, ANameTypedWithoutExtensionIsSavedAsAMatchdayFileAndListedAgain) {
    fillTendencies(40, 30, 30);
    selectDate(child<QComboBox>(editor, "ComboDate0"), encodeDate(2025, 3, 22));
    dialogs.fileNames.push_back(QString::fromStdString((state.paths.spieltage / "22032025").string()));
    click("BSaveSpTag");
    EXPECT_TRUE(dialogs.messages.empty());
    const auto saved = state.paths.spieltage / "22032025.sptag";
    EXPECT_TRUE(std::filesystem::exists(saved));
    EXPECT_FALSE(std::filesystem::exists(state.paths.spieltage / "22032025"));
    EXPECT_EQ(child<QLabel>(editor, "LDatei")->text(), "22032025.sptag");
    click("BOpenSpTag");
    ASSERT_EQ(dialogs.fileRequests.size(), 2u);
    EXPECT_EQ(dialogs.fileRequests[1].filter, "Spieltag-Datei|*.sptag") << "the open dialog lists the file";
}

TEST_F(EditorTest, FridayKickOffAndUnreadableTimes) {
    fillTendencies(40, 30, 30);
    line(1)->LWTag->setText("Fr");
    EXPECT_FALSE(child<QCheckBox>(editor, "cbFreitag")->isHidden()) << "a Friday shows the box";
    const QString file = QString::fromStdString((state.paths.spieltage / "f.sptag").string());
    selectDate(child<QComboBox>(editor, "ComboDate0"), encodeDate(2026, 1, 3));
    dialogs.fileNames.push_back(file);
    click("BSaveSpTag");
    TSpieltag saved;
    ASSERT_TRUE(readMatchdayFile(file.toStdString(), saved));
    EXPECT_DOUBLE_EQ(saved.Anstoss[0], encodeDate(2026, 1, 9) + 15.5 / 24)
        << "not ticked: the following Friday";
    child<QCheckBox>(editor, "cbFreitag")->setChecked(true);
    dialogs.fileNames.push_back(file);
    click("BSaveSpTag");
    ASSERT_TRUE(readMatchdayFile(file.toStdString(), saved));
    EXPECT_DOUBLE_EQ(saved.Anstoss[0], encodeDate(2026, 1, 2) + 15.5 / 24);

    line(7)->eZeit->setText("15.3x");
    dialogs.clear();
    click("BSaveSpTag");
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(
        dialogs.messages[0].text,
        "Für die Anstoß-Zeit bei Spiel 7 wurde kein lesbares Format, wie z. B. \"15:30\", angegeben.\r\r"
        "Ich breche erst einmal ab.");
    EXPECT_TRUE(dialogs.fileRequests.empty()) << "nothing is asked or written";
}

TEST_F(EditorTest, EvaluationWithoutTendenciesFillsCountsThenSaysSo) {
    line(2)->eTor1->setText("1");
    click("BAusw");
    EXPECT_EQ(child<QLabel>(editor, "LTzw")->text(), "2");
    EXPECT_EQ(child<StringGrid>(editor, "GTz")->cell(1, 1), "1");
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text, QString::fromUtf8(kNoTendenciesQuoteFactorMessage));
    EXPECT_TRUE(child<QLabel>(editor, "LQf")->text().isEmpty());
    ASSERT_FALSE(editor->SpieltagEinlesen("/nicht/da.sptag"));
    EXPECT_EQ(dialogs.lastText(),
              "Die Datei da.sptag wurde nicht gefunden, kann somit nicht eingelesen werden.");
}

TEST_F(EditorTest, ReadingAndSavingAgainKeepsLeagueAndFridayKickOff) {
    const TDate saturday = encodeDate(2026, 1, 3);
    const auto write = [&](const std::string& name, int leagueOfGame2, TDate kickOffGame1) {
        TSpieltag r;
        r.Datum = saturday;
        for (int e = 0; e < 39; ++e) r.Proz[static_cast<std::size_t>(e)] = e % 3 == 0 ? 50 : 25;
        for (int g = 0; g < kGames; ++g) {
            r.Liga[static_cast<std::size_t>(g)] = 1;
            r.Anstoss[static_cast<std::size_t>(g)] = saturday + 15.5 / 24;
        }
        r.Liga[1] = static_cast<std::int16_t>(leagueOfGame2);
        r.Anstoss[0] = kickOffGame1;
        const auto file = state.paths.spieltage / name;
        EXPECT_TRUE(writeMatchdayFile(file, r));
        return QString::fromStdString(file.string());
    };
    const TDate friday = saturday - 1 + 20.5 / 24;
    ASSERT_TRUE(editor->SpieltagEinlesen(write("alle.sptag", 1, saturday + 15.5 / 24)));
    EXPECT_EQ(line(2)->Combo1->currentIndex(), 1);
    EXPECT_FALSE(child<QCheckBox>(editor, "cbFreitag")->isChecked());

    const QString file = write("ohne.sptag", -1, friday);
    ASSERT_TRUE(editor->SpieltagEinlesen(file));
    EXPECT_EQ(line(2)->Combo1->currentIndex(), -1) << "no league, not the previous file's";
    EXPECT_EQ(line(3)->Combo1->currentIndex(), 1);
    EXPECT_EQ(line(1)->LWTag->text(), "Fr");
    EXPECT_FALSE(child<QCheckBox>(editor, "cbFreitag")->isHidden());
    EXPECT_TRUE(child<QCheckBox>(editor, "cbFreitag")->isChecked())
        << "the Friday lies before the matchday's date";

    dialogs.fileNames.push_back(file);
    click("BSaveSpTag");
    ASSERT_TRUE(dialogs.messages.empty()) << dialogs.lastText().toStdString();
    TSpieltag after;
    ASSERT_TRUE(readMatchdayFile(file.toStdString(), after));
    EXPECT_EQ(after.Liga[1], -1);
    EXPECT_EQ(after.Liga[2], 1);
    EXPECT_NEAR(after.Anstoss[0], friday, 1e-6) << "not moved to the following Friday";
    EXPECT_EQ(after.Fix[0], 1) << "the game was over when the clock read the file";

    ASSERT_TRUE(editor->SpieltagEinlesen(write("spaet.sptag", 1, saturday + 6 + 20.5 / 24)));
    EXPECT_EQ(line(1)->LWTag->text(), "Fr");
    EXPECT_FALSE(child<QCheckBox>(editor, "cbFreitag")->isChecked())
        << "a Friday after the date is the following one";
}

TEST_F(EditorTest, WritingTheGradesSetsTheClassMasksAndTheGradeSlidersOfTheBasicFilters) {
    auto* filters = shell->windows().find<TFFilter1>();
    ASSERT_NE(filters, nullptr);
    // games 1..5: 40/30/30 gives A B C; games 6..13: 50/40/10 gives A B D (10 is not above 12)
    for (int g = 1; g <= kGames; ++g) {
        const bool first = g <= 5;
        tendencyField(g, 1)->setText(first ? "40" : "50");
        tendencyField(g, 2)->setText(first ? "30" : "40");
        tendencyField(g, 3)->setText(first ? "30" : "10");
    }
    filterSlider(filters, 3, 2)->setValue(13);
    click("bsSkinSpeedButton7");
    click("bsSkinSpeedButton1");
    EXPECT_EQ(state.classCounts, (std::array<int, 4>{13, 13, 5, 8}));
    TErg gradeC;
    for (int g = 1; g <= 5; ++g) gradeC.insert(3 * (g - 1) + 3);
    EXPECT_EQ(state.classMasks[2], gradeC);
    const int maxima[] = {13, 13, 5, 8};
    for (int c = 1; c <= 4; ++c) {
        SCOPED_TRACE(c);
        EXPECT_EQ(filterSlider(filters, c, 1)->minimum(), 0);
        EXPECT_EQ(filterSlider(filters, c, 2)->maximum(), maxima[c - 1]);
    }
    EXPECT_EQ(filterSlider(filters, 3, 2)->value(), 5) << "the value stays within the new bound";
}

TEST_F(EditorTest, DLimitIsKeptInTheSettings) {
    child<QLineEdit>(editor, "eLimitD")->setText("15,5");
    editor->close();
    EXPECT_EQ(settings().read(kDLimit), "15,5");
}

namespace {
std::string matchdayBytes(TDate day, const std::string& team) {
    TSpieltag r;
    r.Datum = day;
    r.Team[0] = team;
    for (int e = 0; e < 39; ++e) r.Proz[static_cast<std::size_t>(e)] = e % 3 == 0 ? 50 : 25;
    const Bytes b = encodeMatchday(r);
    return std::string(b.begin(), b.end());
}
}  // namespace

TEST_F(EditorTest, DownloadsFromTheServer) {
    test_support::HttpServer server;
    ASSERT_TRUE(settings().write(kServerAddress, server.base()));
    const TDate day = encodeDate(2026, 1, 3);
    selectDate(child<QComboBox>(editor, "ComboDate2"), day);
    server.serve("/downloads/spieltage/03012026.sptag", {200, matchdayBytes(day, "Hertha BSC")});
    click("bsSkinSpeedButton2");
    EXPECT_EQ(line(1)->eTeam1->text(), "Hertha BSC");
    EXPECT_EQ(child<QLabel>(editor, "LDatei")->text(), "03012026.sptag");
    EXPECT_EQ(editor->status(), TFspTagVerw::Status::Success);

    // results: on the Saturday nothing happens
    click("bsSkinSpeedButton8");
    EXPECT_TRUE(dialogs.messages.empty());
    // two days after without a file online
    clock.set(day + 2);
    click("bsSkinSpeedButton8");
    EXPECT_EQ(dialogs.lastText(), QString::fromUtf8(kResultsNotYetOnlineMessage));
    EXPECT_EQ(editor->status(), TFspTagVerw::Status::Failure);
    clock.set(day + 5);
    click("bsSkinSpeedButton8");
    EXPECT_EQ(dialogs.lastText(), QString::fromUtf8(kResultsNotOnlineMessage));

    // on the Sunday the results fill goals and results
    TErgebnisRecord results;
    results.Datum = day;
    results.Reihe = "1020111002221";
    for (int g = 1; g <= kGames; ++g) {
        results.Tor[idx2(g, 1)] = g == 3 ? -1 : 2;
        results.Tor[idx2(g, 2)] = g == 3 ? -1 : 1;
    }
    const Bytes rb = encodeResults(results);
    server.serve("/downloads/spieltage/ergebnisse/03.01.2026.erg", {200, std::string(rb.begin(), rb.end())});
    clock.set(day + 1.1);
    dialogs.clear();
    click("bsSkinSpeedButton8");
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_EQ(line(1)->eTor1->text(), "2");
    EXPECT_EQ(line(3)->eTor1->text(), "E");
    EXPECT_TRUE(line(3)->cbErs->isChecked());
    EXPECT_EQ(line(2)->eErg->text(), "0") << "the file's result is shown";
    EXPECT_EQ(child<QLabel>(editor, "LGewReihe")->text(), "1101111111111")
        << "the row holds the results of the goals";
    EXPECT_EQ(state.ergebnis.Reihe, "1020111002221");
}

TEST_F(EditorTest, OddsQueryReadsStakeAndPayouts) {
    test_support::HttpServer server;
    ASSERT_TRUE(settings().write(kLotteryAddress, server.base()));
    const std::string path = kLotteryPagePath;
    server.serve(
        path, {200,
               "<html><body><p>Spieleinsatz: 1.000.000,00 EUR</p><p>Quote:</p><p>unbesetzt</p><p>Quote:</p>"
               "<p>5.000,00 EUR</p><p>Quote:</p><p>200,00 EUR</p><p>Quote:</p><p>20,50 EUR</p></body></html>",
               "text/html"});
    click("BAbfrage");
    EXPECT_EQ(child<QLineEdit>(editor, "eEinsatz")->text(), "1.000.000,00 ");
    EXPECT_EQ(child<QLineEdit>(editor, "eTippreihen")->text(), "2.000.000 ");
    EXPECT_EQ(child<StringGrid>(editor, "GQuote")->cell(1, 1), "unbesetzt");
    EXPECT_EQ(child<StringGrid>(editor, "GQuote")->cell(4, 1), "20,50");
    EXPECT_NE(server.requests().back().path.find(
                  "ziehungsDatum=" + child<QComboBox>(editor, "ComboDate")->currentText().toStdString()),
              std::string::npos);

    server.serve(path, {200, "<html><body><p>Spieleinsatz: nicht verfügbar</p></body></html>", "text/html"});
    click("BAbfrage");
    EXPECT_TRUE(child<QLineEdit>(editor, "eEinsatz")->text().isEmpty());
    EXPECT_FALSE(child<QLabel>(editor, "Label16")->isHidden());
    EXPECT_EQ(child<QLabel>(editor, "Label16")->text(),
              "Momentan liegen keine Daten zu Umsatz und Quoten vor.");
    EXPECT_EQ(sounds.alerts, 1);
    EXPECT_EQ(child<StringGrid>(editor, "GQuote")->cell(4, 1), "20,50") << "the payouts stay";
    EXPECT_TRUE(dialogs.messages.empty()) << "the query gives up silently";
}

TEST_F(EditorTest, DownloadWithoutConnectionSaysSo) {
    ASSERT_TRUE(
        settings().write(kServerAddress, "http://127.0.0.1:" + std::to_string(test_support::closedPort())));
    click("bsSkinSpeedButton2");
    EXPECT_EQ(dialogs.lastText(), QString::fromUtf8(kNoConnectionMessage));
}

TEST_F(EditorTest, OddsConverterReadsConvertsAndHandsOver) {
    auto* conv = shell->windows().open<TFToolQuoZuProz>();
    ASSERT_NE(conv, nullptr);
    QString text;
    for (int i = 0; i < 13; ++i) text += i == 0 ? "2,0;3,0;6,0\n" : "1,24; 6,50 ;11,0\n";
    child<QPlainTextEdit>(conv, "M1")->setPlainText(text);
    QTest::mouseClick(conv->button("BAuslesen"), Qt::LeftButton);
    EXPECT_EQ(child<StringGrid>(conv, "G1")->cell(2, 2), "6,50");
    EXPECT_EQ(child<QPlainTextEdit>(conv, "M1")->toPlainText(), text) << "the text field stays as pasted";
    QTest::mouseClick(conv->button("BRechnen"), Qt::LeftButton);
    EXPECT_EQ(child<StringGrid>(conv, "G2")->cell(1, 1), "50,00");
    EXPECT_EQ(child<StringGrid>(conv, "G2")->cell(3, 1), "16,67");
    EXPECT_EQ(child<StringGrid>(conv, "G2")->cell(1, 2), "76,71");
    tendencyField(2, 1)->setText("33,00");
    tendencyField(3, 1)->setText("0,00");
    QTest::mouseClick(conv->button("bsSkinSpeedButton3"), Qt::LeftButton);
    EXPECT_EQ(tendencyField(1, 3)->text(), "16,67");
    EXPECT_EQ(tendencyField(2, 1)->text(), "33,00") << "a filled field is kept";
    EXPECT_EQ(tendencyField(3, 1)->text(), "76,71") << "0,00 counts as empty";
    EXPECT_DOUBLE_EQ(editor->workingCopy()[idx3(1, 3)], 16.67);
    EXPECT_TRUE(editor->isVisible());

    child<QPlainTextEdit>(conv, "M1")->setPlainText("2;3;4\n\n2;3;4\n");
    QTest::mouseClick(conv->button("BAuslesen"), Qt::LeftButton);
    EXPECT_EQ(dialogs.lastText(),
              "Ich kann keine Angaben für 13 Spiele ausmachen.\r\rIch breche erst einmal ab.");
    child<StringGrid>(conv, "G1")->setCell(2, 5, "x");
    QTest::mouseClick(conv->button("BRechnen"), Qt::LeftButton);
    EXPECT_TRUE(dialogs.lastText().startsWith("Die Quoten für Spiel 5 sind keine Zahlen"));

    child<QPlainTextEdit>(conv, "M1")->setPlainText("gesichert");
    QTest::mouseClick(conv->button("bsSkinSpeedButton5"), Qt::LeftButton);
    child<QPlainTextEdit>(conv, "M1")->clear();
    QTest::mouseClick(conv->button("bsSkinSpeedButton4"), Qt::LeftButton);
    EXPECT_EQ(child<QPlainTextEdit>(conv, "M1")->toPlainText(), "gesichert");
    EXPECT_TRUE(std::filesystem::exists(state.paths.temp / "buquo.tmp"));
}

// The estimate fills the four payouts from the tendencies, the result row and the stake in rows;
// bad input gets its message and leaves the payouts as they are.
TEST_F(EditorTest, PayoutEstimateFillsThePayoutsOrSaysWhatIsMissing) {
    auto* payouts = child<StringGrid>(editor, "GQuote");
    auto* rows = child<QLineEdit>(editor, "eTippreihen");
    click("BSchaetzen");  // no stake yet
    EXPECT_EQ(dialogs.lastText(), "Der Einsatz muss eine positive ganze Zahl von Reihen sein.");
    rows->setText(QStringLiteral("8.192 "));
    click("BSchaetzen");  // no tendencies yet
    EXPECT_EQ(dialogs.lastText(),
              "Der Spieltag hat keine Tendenzen.\r\rOhne sie kann ich keine Quoten schätzen.");
    EXPECT_EQ(payouts->cell(1, 1), "");
    fillTendencies(50, 30, 20);
    for (int g = 1; g <= kGames; ++g) line(g)->eErg->setText(QStringLiteral("1"));
    dialogs.clear();
    click("BSchaetzen");
    EXPECT_TRUE(dialogs.messages.empty());
    const QStringList expected{"860,10", "37,80", "6,30", "2,10"};
    for (int c = 1; c <= 4; ++c) EXPECT_EQ(payouts->cell(c, 1), expected[c - 1]) << c;
    EXPECT_FALSE(child<QLabel>(editor, "LSchaetzung")->isHidden());
    // Half the stake: class I expects half a winner.
    rows->clear();
    child<QLineEdit>(editor, "eEinsatz")->setText(QStringLiteral("2.048,00 "));
    click("BSchaetzen");
    EXPECT_EQ(payouts->cell(1, 1), "unbesetzt");
    EXPECT_EQ(payouts->cell(2, 1), "37,80");
}

namespace {
// A program whose league list holds a long name.
class EditorValuesTest : public ShellFixture {
  protected:
    void SetUp() override {
        ShellFixture::SetUp();
        withLeagueList = false;
        std::filesystem::create_directories(dir.path() / "daten" / "Einstellungen");
        ASSERT_TRUE(writeLeagueList(dir.path() / "daten" / "Einstellungen" / "ligen.dat",
                                    {{"1. Bundesliga", "Bundesliga"},
                                     {"Regionalliga Südwest", "Regionalliga"},
                                     {"Premier League", "Premier League"}}));
        ASSERT_TRUE(start());
        editor = shell->windows().open<TFspTagVerw>();
        ASSERT_NE(editor, nullptr);
    }
    // A past matchday as the pools publish them: long club names, payouts and a stake of millions.
    QString writeDay(const std::array<double, 4>& payouts, double stake) const {
        TSpieltag d;
        d.Datum = encodeDate(2025, 3, 22);
        for (int i = 0; i < 26; ++i)
            d.Team[static_cast<std::size_t>(i)] =
                i % 2 == 0 ? "Borussia Mönchengladbach" : "Wolverhampton Wanderers " + std::to_string(i);
        for (int g = 1; g <= kGames; ++g) {
            d.Proz[idx3(g, 1)] = 45.5, d.Proz[idx3(g, 2)] = 27.25, d.Proz[idx3(g, 3)] = 27.25;
            d.Anstoss[static_cast<std::size_t>(g - 1)] = d.Datum + 15.5 / 24;
            d.Liga[static_cast<std::size_t>(g - 1)] = 1;
        }
        d.Quote = payouts;
        d.Einsatz = stake;
        const auto file = state.paths.spieltage / "22032025.sptag";
        EXPECT_TRUE(writeMatchdayFile(file, d));
        return QString::fromStdString(file.string());
    }
    void settle() const { check::settle(*editor); }
    TFfrspVerw* line(int game) const {
        return child<TFfrspVerw>(editor, QStringLiteral("frspi%1").arg(game));
    }
    TFspTagVerw* editor = nullptr;
};
}  // namespace

TEST_F(EditorValuesTest, TeamsLeaguesPayoutsStakeAndRowsAreShownWhole) {
    struct Case {
        const char* what;
        std::array<double, 4> payouts;
        double stake;
        std::array<const char*, 4> shownPayouts;
        const char* rows;
    };
    const std::vector<Case> cases{
        {"kein Dreizehner",
         {0, 123456.75, 2345.6, 98.4},
         1234567.5,
         {"unbesetzt", "123.456,75", "2.345,60", "98,40"},
         "2.469.135 "},
        {"Jackpot",
         {4567890.1, 1234567.8, 12345.6, 1098.4},
         12345678.5,
         {"4.567.890,10", "1.234.567,80", "12.345,60", "1.098,40"},
         "24.691.357 "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(editor->SpieltagEinlesen(writeDay(c.payouts, c.stake)));
        settle();
        auto* payouts = child<StringGrid>(editor, "GQuote");
        for (int rank = 1; rank <= 4; ++rank)
            EXPECT_EQ(payouts->cell(rank, 1), c.shownPayouts[static_cast<std::size_t>(rank - 1)]);
        EXPECT_EQ(check::cutCells(*payouts), "");
        EXPECT_EQ(child<QLineEdit>(editor, "eTippreihen")->text(), c.rows);
        for (const char* field : {"eEinsatz", "eTippreihen"})
            EXPECT_EQ(check::fieldCut(*child<QLineEdit>(editor, field)), "") << field;
        for (int g = 1; g <= kGames; ++g) {
            EXPECT_EQ(check::fieldCut(*line(g)->eTeam1), "") << g;
            EXPECT_EQ(check::fieldCut(*line(g)->eTeam2), "") << g;
            EXPECT_EQ(line(g)->Combo1->currentText(), "Regionalliga Südwest");
            EXPECT_EQ(check::comboCut(*line(g)->Combo1), "") << g;
        }
    }
    // A name typed longer still, and a payout typed wider than any read.
    line(7)->eTeam2->setText("Borussia Mönchengladbach II (Amateure)");
    child<StringGrid>(editor, "GQuote")->setCell(2, 1, "12.345.678,90");
    settle();
    for (int g = 1; g <= kGames; ++g) EXPECT_EQ(check::fieldCut(*line(g)->eTeam1), "") << g;
    EXPECT_EQ(check::fieldCut(*line(7)->eTeam2), "");
    EXPECT_EQ(check::cutCells(*child<StringGrid>(editor, "GQuote")), "");
}

TEST_F(EditorValuesTest, ColumnCaptionsStandOverTheirFields) {
    ASSERT_TRUE(editor->SpieltagEinlesen(writeDay({0, 123456.75, 2345.6, 98.4}, 1234567.5)));
    settle();
    auto* header = child<GameLineHeader>(editor, "PKopf");
    ASSERT_NE(header, nullptr);
    const std::vector<GameLineHeader::Caption> captions = header->captions();
    const auto captionOf = [&](const QString& text) {
        for (const GameLineHeader::Caption& c : captions)
            if (c.text == text) return c.rect;
        ADD_FAILURE() << "no caption " << text.toStdString();
        return QRect();
    };
    // The centre of a field, or of the span of several, in the header's coordinates.
    const auto centreOf = [&](QWidget* first, QWidget* last) {
        const int left = first->mapTo(editor, QPoint(0, 0)).x();
        const int right = last->mapTo(editor, QPoint(last->width(), 0)).x();
        return (left + right) / 2 - header->mapTo(editor, QPoint(0, 0)).x();
    };
    TFfrspVerw* first = line(1);
    const std::vector<std::tuple<const char*, QWidget*, QWidget*>> over{
        {"Tag", first->LWTag, first->LWTag},
        {"Anstoß", first->eZeit, first->eZeit},
        {"Tendenz %", first->eProz[0], first->eProz[2]},
        {"1", first->eProz[0], first->eProz[0]},
        {"0", first->eProz[1], first->eProz[1]},
        {"2", first->eProz[2], first->eProz[2]},
        {"Grad", first->eTend[0], first->eTend[2]},
        {"Rang", first->eRang[0], first->eRang[2]},
        {"Tore", first->eTor1, first->eTor2},
        {"Erg.", first->eErg, first->eErg},
    };
    for (const auto& [text, from, to] : over)
        EXPECT_NEAR(captionOf(QString::fromUtf8(text)).center().x(), centreOf(from, to), 1) << text;
    for (const auto& [text, field] : std::vector<std::pair<const char*, QWidget*>>{
             {"Heim", first->eTeam1}, {"Gast", first->eTeam2}, {"Liga", first->Combo1}})
        EXPECT_EQ(captionOf(QString::fromLatin1(text)).left(),
                  field->mapTo(editor, QPoint(0, 0)).x() - header->mapTo(editor, QPoint(0, 0)).x())
            << text;
    const QFontMetrics fm(header->font());
    for (std::size_t i = 0; i < captions.size(); ++i) {
        SCOPED_TRACE(captions[i].text.toStdString());
        EXPECT_GE(captions[i].rect.width(), fm.horizontalAdvance(captions[i].text));
        EXPECT_TRUE(header->rect().contains(captions[i].rect));
        for (std::size_t j = i + 1; j < captions.size(); ++j)
            EXPECT_FALSE(captions[i].rect.intersects(captions[j].rect)) << captions[j].text.toStdString();
    }
}
