/*
 * Tests the print window from typed coordinates to the finished PDF. A few measured points are
 * entered, auto fill works out the remaining game positions, and saving turns them into a slip
 * format file that can be opened again. Tip files supply the rows, which are spread over as many
 * slips as needed and printed with a question after each slip. Dialog answers, file names and
 * print targets are queued before the click that uses them.
 */
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTest>

#include "engine/format/slip_format.h"
#include "gui/output/print_window.h"
#include "gui/output/slip_detail_window.h"
#include "gui/platform/model_grid.h"
#include "gui/platform/string_grid.h"
#include "gui/platform/window_registry.h"
#include "tests/engine/model/fixture.h"
#include "tests/gui/find_child.h"
#include "tests/gui/shell_fixture.h"

using namespace velmora;
using namespace velmora::gui;
using velmora::gui::test::child;
using velmora::gui::test::ShellFixture;

namespace {

class PrintWindowTest : public ShellFixture {
  protected:
    // Opens the window through the registry and lets Qt handle pending events, so that its layout
    // is settled before a test reads positions. `EXPECT_TRUE` is used because `ASSERT_TRUE` cannot
    // stand in a function that returns a value.
    TFDruck* window() {
        EXPECT_TRUE(start());
        auto* w = shell->windows().open<TFDruck>();
        QApplication::processEvents();
        return w;
    }
    std::filesystem::path data() const { return dir.path() / "daten"; }
    static void setText(TFDruck* w, const char* name, const QString& text) {
        child<QLineEdit>(w, name)->setText(text);
    }
    // Field 1 game 1 at (100, 500), the x of game 1 of every other field 200 further right.
    static void giveAValues(TFDruck* w) {
        // Only field 1 gets a y; the other fields get an x alone, and auto fill has to supply the
        // rest. The last field, f = 11, gets 100 + 200 * 11 = 2300.
        AValues v;
        v[0][0] = {100, 500};
        for (int f = 1; f < kSlipFields; ++f) v[f][0].x = 100 + 200 * f;
        w->setAValues(v);
    }
    // Writes a tip file of uniform rows and returns its path for the file dialog. The rows repeat
    // in threes: row 1 is all `1`, row 2 all `0`, row 3 all `2`, row 4 all `1` again.
    QString tipFile(int rows) {
        std::vector<std::string> texts;
        for (int r = 0; r < rows; ++r) texts.push_back(std::string(13, "102"[r % 3]));
        const auto path = data() / "Spielscheine" / "druck.tt13";
        velmora::test::writeBytes(path, velmora::test::tipRecords(texts));
        return QString::fromStdString(path.string());
    }
};

}  // namespace

TEST_F(PrintWindowTest, AutoFillExtractSaveAndOpen) {
    TFDruck* w = window();
    ASSERT_NE(w, nullptr);
    auto* frame = child<QWidget>(w, "xyFeld12");
    EXPECT_EQ(child<QLabel>(frame, "LFeld")->text(), "Feld 12");
    EXPECT_LT(child<QLabel>(frame, "LFeld")->geometry().bottom(),
              child<QWidget>(frame, "Gxy")->geometry().top());
    // With C empty there is no distance to work with, so auto fill stops with a message.
    setText(w, "eAbstandv", {});
    w->button("BAutoFill")->click();
    EXPECT_EQ(dialogs.lastText(), QString::fromUtf8(slip_message::kNoC));
    // C = 300 is asked about; No stops
    setText(w, "eAbstandv", "300");
    giveAValues(w);
    dialogs.answers.push_back(Answer::No);
    w->button("BAutoFill")->click();
    EXPECT_NE(dialogs.lastText().indexOf("dass 300 der korrekte"), -1);
    // After No the values must be as they were, and there is nothing to undo.
    EXPECT_FALSE(w->aValues()[0][1].y.has_value());
    EXPECT_FALSE(w->button("BUndo")->isEnabled());
    // C = 480: game 13 lies 480 below game 1
    setText(w, "eAbstandv", "480");
    w->button("BAutoFill")->click();
    // 500 + 480 = 980. Field 12 gets the same y from field 1, although only its x was entered.
    EXPECT_EQ(w->aValues()[0][12], (AValue{100, 980}));
    EXPECT_EQ(w->aValues()[11][12], (AValue{2300, 980}));
    EXPECT_TRUE(w->button("BUndo")->isEnabled());
    w->button("BUndo")->click();
    EXPECT_FALSE(w->aValues()[0][12].y.has_value());
    // Filled again because the undo emptied game 13, and the saved file is checked for its
    // positions.
    w->button("BAutoFill")->click();
    // B = 77: `0` 39 and `2` 78 right of `1`
    setText(w, "eAbstandh", "77");
    setText(w, "Ehori", "-12");
    setText(w, "ENrx", "1500");
    setText(w, "ENry", "2700");
    setText(w, "EZus111", "400");
    setText(w, "EZus112", "2600");
    const auto path = data() / "Einstellungen" / "schein.ttadr";
    // Queued before the click, because the scripted dialog takes its answer from the list while
    // the click is being handled.
    dialogs.fileNames.push_back(QString::fromStdString(path.string()));
    w->button("Bsave")->click();
    EXPECT_EQ(w->label("LDatei")->text(), "Gespeichert: schein.ttadr");
    SlipFormat f;
    ASSERT_TRUE(readSlipFormatFile(path, f));
    EXPECT_EQ(f.fields(), 12);
    EXPECT_EQ(f.b, 77);
    EXPECT_EQ(f.correctionH, -12);
    EXPECT_EQ(f.number, (SlipPoint{1500, 2700}));
    EXPECT_EQ(f.extras[0][0], (SlipPoint{400, 2600}));
    // A place left empty is stored as (-1, -1), here the second extra of the first group.
    EXPECT_EQ(f.extras[0][1], (SlipPoint{-1, -1}));
    // The boxes of a game are in the order `1`, `0`, `2`. Half of 77 is rounded up to 39, giving
    // 100 + 39 = 139, and `2` lies twice 39 to the right, at 178 and not 177.
    EXPECT_EQ(f.boxes[0][0][1], (SlipPoint{139, 500}));
    EXPECT_EQ(f.boxes[0][0][2], (SlipPoint{178, 500}));
    EXPECT_EQ(f.boxes[11][12][0], (SlipPoint{2300, 980}));
    auto* detail = shell->windows().find<TFDetail>();
    ASSERT_NE(detail, nullptr);
    // The detail window shows the same extracted values: field 1, game 1, mark `2` at x 178.
    EXPECT_EQ(detail->grid()->cell(TFDetail::columnOf(0, 2), TFDetail::rowOf(0, 0)), "178");
    EXPECT_EQ(settings().read(Setting<std::string>{"Druck", "Formatdatei", ""}), path.string());

    // opening fills the fields again; a file that is no format leaves it
    w->BDelClick();
    // Emptied so that the 77 expected below can come only from the opened file.
    setText(w, "eAbstandh", "");
    dialogs.fileNames.push_back(QString::fromStdString(path.string()));
    w->button("bsSkinSpeedButton3")->click();
    EXPECT_EQ(w->label("LDatei")->text(), "Geöffnet: schein.ttadr");
    EXPECT_EQ(child<QLineEdit>(w, "eAbstandh")->text(), "77");
    // The 480 between games 1 and 13 make 12 steps of 40, so game 8 lies at 500 + 7 * 40 = 780.
    // Field 4 starts at 100 + 3 * 200 = 700.
    EXPECT_EQ(w->aValues()[3][7], (AValue{700, 780}));
    velmora::test::writeBytes(data() / "Einstellungen" / "kaputt.ttadr", std::vector<std::uint8_t>(100, 0));
    dialogs.fileNames.push_back(QString::fromStdString((data() / "Einstellungen" / "kaputt.ttadr").string()));
    w->button("bsSkinSpeedButton3")->click();
    EXPECT_NE(dialogs.lastText().indexOf("kein Schein-Format"), -1);
    // The failed opening must leave the format read before unchanged in the window.
    EXPECT_EQ(w->format(), f);
}

TEST_F(PrintWindowTest, SlipsNeededAndRange) {
    TFDruck* w = window();
    dialogs.fileNames.push_back(tipFile(30));
    w->button("BOpen2")->click();
    EXPECT_EQ(child<QLineEdit>(w, "EEnde")->text(), "30");
    auto* rows = child<ModelGrid>(w, "GReihen");
    // One heading row and 30 tip rows. Column 0 holds the row number and columns 1 to 13 the
    // games, so cell (13, 2) is game 13 of tip row 2, an all `0` row.
    EXPECT_EQ(rows->rowCount(), 31);
    EXPECT_EQ(rows->cell(0, 0), "Reihe");
    EXPECT_EQ(rows->cell(0, 2), "2");
    EXPECT_EQ(rows->cell(13, 2), "0");
    // A slip takes 12 rows and a partly filled slip counts as a whole one: 30 rows need 12 + 12 +
    // 6, so 3 slips. The 24 and 12 rows below fill theirs exactly.
    EXPECT_EQ(w->label("LAnzTs")->text(), "3");
    EXPECT_EQ(w->button("BAusdruck")->text(), "Scheine ausdrucken");
    setText(w, "EEnde", "24");
    EXPECT_EQ(w->label("LAnzTs")->text(), "2");
    setText(w, "EEnde", "12");
    EXPECT_EQ(w->label("LAnzTs")->text(), "1");
    EXPECT_EQ(w->button("BAusdruck")->text(), "Schein ausdrucken");
    // A value of 4 gives 8 fields per slip, so the 12 rows now need 2 slips.
    child<QSpinBox>(w, "Up1")->setValue(4);
    EXPECT_EQ(w->label("LAnz")->text(), "8");
    EXPECT_EQ(w->label("LAnzTs")->text(), "2");
    // number fields refuse letters
    QTest::keyClicks(child<QLineEdit>(w, "EStart"), "a7");
    // The letter is dropped and the 7 is added to the 1 already in the field. `Evert` also takes a
    // leading minus, as corrections may be negative.
    EXPECT_EQ(child<QLineEdit>(w, "EStart")->text(), "17");
    QTest::keyClicks(child<QLineEdit>(w, "Evert"), "-5x");
    EXPECT_EQ(child<QLineEdit>(w, "Evert")->text(), "-5");
    // A start behind the end must be refused with a message instead of giving an empty print.
    setText(w, "EStart", "13");
    setText(w, "EEnde", "12");
    dialogs.printTargets.push_back(QString::fromStdString((dir.path() / "x.pdf").string()));
    w->button("BAusdruck")->click();
    EXPECT_EQ(dialogs.lastText(), QString::fromUtf8(slip_message::kBadRange));
}

TEST_F(PrintWindowTest, TwoSlipsToPdfMarksAtTheirPlaces) {
    TFDruck* w = window();
    // No tip file has been opened yet, so there are no rows to print.
    w->button("BAusdruck")->click();
    EXPECT_EQ(dialogs.lastText(), QString::fromUtf8(slip_message::kNothingToPrint));
    child<QSpinBox>(w, "Up1")->setValue(4);
    setText(w, "eAbstandv", "480");
    setText(w, "eAbstandh", "76");
    giveAValues(w);
    w->button("BAutoFill")->click();
    const auto format = data() / "Einstellungen" / "acht.ttadr";
    dialogs.fileNames.push_back(QString::fromStdString(format.string()));
    // Saved before the number's place and the corrections are typed. The positions checked in the
    // PDF therefore show that printing takes these from the window and not from the file.
    w->button("Bsave")->click();
    setText(w, "ENrx", "1500");
    setText(w, "ENry", "2700");
    setText(w, "ENr", "5");
    setText(w, "Ehori", "10");
    setText(w, "Evert", "-20");
    dialogs.fileNames.push_back(tipFile(10));  // 8 and 2 rows
    w->button("BOpen2")->click();
    const auto pdf = dir.path() / "druck.pdf";
    dialogs.printTargets.push_back(QString::fromStdString(pdf.string()));
    // Yes after slip 1, No after slip 2 (printed again under its number), then Yes.
    dialogs.answers = {Answer::Yes, Answer::No, Answer::Yes};
    // Drops the messages recorded so far, so that only the questions of this print are counted.
    // The answers and the print target queued above must survive it.
    dialogs.clear();
    w->button("BAusdruck")->click();
    // One question for each printed sheet: slip 1, slip 2, and slip 2 once more.
    ASSERT_EQ(dialogs.messages.size(), 3u);
    EXPECT_EQ(dialogs.messages[0].text, QString::fromUtf8(slip_message::kPrintedRight));
    ASSERT_TRUE(std::filesystem::exists(pdf));

    QProcess p;
    // The positions are read back with the external tool `pdftotext`, which must be installed;
    // `-bbox` lists every word with its box.
    p.start(QStringLiteral("pdftotext"),
            {QStringLiteral("-bbox"), QString::fromStdString(pdf.string()), QStringLiteral("-")});
    ASSERT_TRUE(p.waitForFinished(20000));
    const QString html = QString::fromUtf8(p.readAllStandardOutput());
    // `mid(1)` drops the part before the first page tag, so each remaining entry is one page.
    const QStringList pages = html.split(QStringLiteral("<page "), Qt::SkipEmptyParts).mid(1);
    ASSERT_EQ(pages.size(), 3) << html.left(400).toStdString();
    const QRegularExpression word(QStringLiteral(
        "<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"[0-9.]+\" yMax=\"[0-9.]+\">([^<]*)</word>"));
    struct Mark {
        double x, y;
        QString text;
    };
    // Keeps the words in the order in which `pdftotext` lists them. The indexes below rely on that
    // being row by row, game by game, with the slip number last. A point is 254 / 72 tenths of a
    // millimetre, so 72 points become 254.
    const auto marksOf = [&](const QString& page) {
        std::vector<Mark> marks;
        for (auto it = word.globalMatch(page); it.hasNext();) {
            const auto m = it.next();
            // points to tenths of a millimetre from the sheet's corner; the text box of the PDF lies within a
            // tenth of a millimetre of the cell Qt drew
            marks.push_back({m.captured(1).toDouble() * 254.0 / 72.0, m.captured(2).toDouble() * 254.0 / 72.0,
                             m.captured(3)});
        }
        return marks;
    };
    const auto first = marksOf(pages[0]), second = marksOf(pages[1]), again = marksOf(pages[2]);
    // 8 rows of 13 marks and the slip number make 105 words.
    ASSERT_EQ(first.size(), 8u * 13 + 1);
    // Slip 2 holds rows 9 and 10, so `second[13]` is the first mark of row 10. It lies in field 2,
    // at 300 + 10 = 310.
    ASSERT_EQ(second.size(), 2u * 13 + 1);
    ASSERT_EQ(again.size(), second.size());
    // row 1 (all `1`) in field 1, game 1: (100, 500) + correction (10, −20)
    EXPECT_NEAR(first[0].x, 110, 1.0);
    EXPECT_NEAR(first[0].y, 480, 1.0);
    // row 2 (all `0`) in field 2, game 13: (300 + 38, 980)
    EXPECT_NEAR(first[13 + 12].x, 348, 1.0);
    // Index 25 skips the 13 marks of row 1 and 12 games of row 2. The corrections are added here
    // too: 338 + 10 = 348 and 980 - 20 = 960.
    EXPECT_NEAR(first[13 + 12].y, 960, 1.0);
    EXPECT_EQ(first.back().text, "5");
    // The number is moved by the same corrections as the marks: 1500 + 10 and 2700 - 20.
    EXPECT_NEAR(first.back().x, 1510, 1.0);
    EXPECT_NEAR(first.back().y, 2680, 1.0);
    // The number counts up by one per slip, from the 5 that was typed.
    EXPECT_EQ(second.back().text, "6");
    EXPECT_EQ(again.back().text, "6") << "printed again under the same number";
    // row 10 (`1`: 10th row is 9 % 3 = 0 → "1") in field 2
    EXPECT_NEAR(second[13].x, 310, 1.0);
}
