/*
 * Shows a list of tip rows, compares it with a result of 13 games and works out the winnings of
 * four classes from typed or loaded odds. The rows in lines_ come from a slip file, from another
 * grid through takeLines, or from a system developed out of the crosses on the board; check,
 * sorting and saving all work on that one list. Both grid callbacks index lines_ by grid row, so a
 * new list goes in through showLines, which sets list and row count together. Result and odds are
 * kept in their edit fields alone and read afresh when needed. The crosses live in crossed_, from
 * which KreuzVerwerten derives marks, counters and the two develop buttons.
 */
#include "gui/evaluation/win_check_window.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>
#include <optional>

#include "engine/construction/systems_vew.h"
#include "engine/construction/workbench.h"
#include "engine/format/tip_file.h"
#include "gui/platform/busy_cursor.h"
#include "gui/platform/heading.h"
#include "gui/platform/matchday_reading.h"
#include "gui/platform/model_grid.h"
#include "gui/platform/snapshot.h"
#include "gui/platform/string_grid.h"
#include "gui/platform/text.h"
#include "gui/platform/window_registry.h"

namespace velmora::gui {

namespace {

// Index 0 is class I. The odds fields, odds_, the class counts and the amounts use the same index;
// in G2 the class stands one row lower, below the header.
const char* const kClassNames[4] = {"I", "II", "III", "IV"};

// Takes the colour as 0xRRGGBB: 0xFDF3C4 gives red 253, green 243, blue 196. Bits above the lower
// 24 are dropped, so the colour comes out opaque whatever they hold.
QColor rgb(std::uint32_t c) {
    return QColor((c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF);
}

// The label starts without text; KreuzVerwerten writes the number at the end of the constructor
// and after each change of the crosses.
QLabel* counter(QWidget* parent, const QString& name) {
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    l->setMinimumWidth(40);
    l->setFrameShape(QFrame::StyledPanel);
    l->setAlignment(Qt::AlignCenter);
    return l;
}

}  // namespace

// ---- Window ---------------------------------------------------------------------------------

TFGewonnen::TFGewonnen(Context& context) : ToolWindow(context, QString::fromLatin1(kName)) {
    placeNavigation({QStringLiteral("BFGewonnen"), QStringLiteral("BFQuote"), QStringLiteral("BCalc"),
                     QStringLiteral("BFDruck"), QStringLiteral("BFSpTagVerw"), QStringLiteral("BFUpdate"),
                     QStringLiteral("BFZeigen"), QStringLiteral("BFQcheck"), QStringLiteral("BFLive"),
                     QStringLiteral("BFAnalyse"), QStringLiteral("BFStatistik"),
                     QStringLiteral("BFgarantieXL")});
    contentLayout()->addWidget(makeHeading(QStringLiteral("Tipp-Auswertung"), this));
    auto* body = new QHBoxLayout();
    contentLayout()->addLayout(body, 1);

    // ---- Cross board ---------------------------------------------------------------------
    auto* left = new QVBoxLayout();
    body->addLayout(left);
    auto* hint =
        new QLabel(QStringLiteral("Kreuzen Sie Ihren Tipp unten an oder laden Sie Ihren Spiel- schein in "
                                  "die Tabelle rechts."),
                   this);
    hint->setWordWrap(true);
    hint->setMaximumWidth(180);
    left->addWidget(hint);
    // Pixels become a game and a position through boardClickAt. The marker fields follow from the
    // number of crosses in a game, so a click there only brings a message and changes nothing. A
    // click that is neither marker nor cross is ignored.
    board_ = new CrossBoard(this, QStringLiteral("Kreuzbrett"), [this](int x, int y) {
        const BoardClick click = boardClickAt(x, y);
        if (click.kind == BoardClick::Kind::Marker)
            ctx_.dialogs.info(QString::fromUtf8(workbench_message::kMarkersAreAutomatic));
        else if (click.kind == BoardClick::Kind::Cross)
            KreuzVerwerten(click.game, click.position, true);
    });
    left->addWidget(board_);
    auto* counters = new QGridLayout();
    counters->addWidget(new QLabel(QStringLiteral("Struktur:"), this), 0, 0);
    pZW_ = counter(this, QStringLiteral("PZW"));
    counters->addWidget(pZW_, 0, 1);
    counters->addWidget(new QLabel(QStringLiteral("ZW"), this), 0, 2);
    pDW_ = counter(this, QStringLiteral("PDW"));
    counters->addWidget(pDW_, 0, 3);
    counters->addWidget(new QLabel(QStringLiteral("DW"), this), 0, 4);
    counters->addWidget(new QLabel(QStringLiteral("Bänke:"), this), 1, 0);
    pB_ = counter(this, QStringLiteral("PB"));
    counters->addWidget(pB_, 1, 1);
    pAnz_ = counter(this, QStringLiteral("PAnz"));
    counters->addWidget(pAnz_, 2, 0, 1, 2);
    counters->addWidget(new QLabel(QStringLiteral("Tippreihen"), this), 2, 2, 1, 3);
    counters->addWidget(new QLabel(QStringLiteral("im Vollsystem"), this), 3, 0, 1, 5);
    left->addLayout(counters);
    lVEW_ = makeLabel(this, QStringLiteral("LVEW"), QStringLiteral("VEW"));
    lVEW2_ = makeLabel(this, QStringLiteral("LVEW2"));
    lVEW_->hide();
    lVEW2_->hide();
    auto* vew = new QHBoxLayout();
    vew->addWidget(lVEW_);
    vew->addWidget(lVEW2_, 1);
    left->addLayout(vew);
    auto* develop = new QGridLayout();
    develop->addWidget(makeButton(this, QStringLiteral("BVoll"), QStringLiteral("Vollsystem abwickeln"),
                                  &TFGewonnen::BVollClick),
                       0, 0);
    develop->addWidget(makeButton(this, QStringLiteral("BVEW"), QStringLiteral("VEW-System abwickeln"),
                                  &TFGewonnen::BVEWClick),
                       1, 0);
    develop->addWidget(makeIconButton(this, QStringLiteral("BKreuzeDel"), QStringLiteral("✗"),
                                      QStringLiteral("Alle Kreuze löschen"), &TFGewonnen::BKreuzeDelClick),
                       0, 1, 2, 1, Qt::AlignCenter);
    left->addLayout(develop);
    auto* limit =
        new QLabel(QStringLiteral("Vollsysteme können bis zu 64.000 Reihen entwickelt werden."), this);
    limit->setWordWrap(true);
    limit->setMaximumWidth(180);
    left->addWidget(limit);
    left->addStretch(1);
    // Only a starting state: from here on KreuzVerwerten alone decides about both buttons, each
    // time from the whole board.
    button(QStringLiteral("BVoll"))->setEnabled(false);
    button(QStringLiteral("BVEW"))->setEnabled(false);

    // ---- Result, odds and evaluation -----------------------------------------------------
    auto* middle = new QVBoxLayout();
    body->addLayout(middle);
    // Result, odds, class table and total sit in a widget of their own because pictureClick takes
    // its picture of exactly this widget. Whatever is to appear in the picture needs pAuswertung_
    // as its parent.
    pAuswertung_ = new QWidget(this);
    pAuswertung_->setObjectName(QStringLiteral("PAuswertung"));
    auto* ev = new QVBoxLayout(pAuswertung_);
    ev->addWidget(makeButton(pAuswertung_, QStringLiteral("BOpenSpTag"),
                             QStringLiteral("Gewinnreihe und Quoten aus Spieltag..."),
                             &TFGewonnen::BOpenSpTagClick));
    ev->addWidget(new QLabel(QStringLiteral("...oder Daten manuell eingeben."), pAuswertung_));
    auto* resultHead = new QHBoxLayout();
    resultHead->addWidget(new QLabel(QStringLiteral("Gewinn- reihe:"), pAuswertung_), 1);
    resultHead->addWidget(makeIconButton(pAuswertung_, QStringLiteral("bsSkinSpeedButton3"),
                                         QStringLiteral("✗"), QStringLiteral("Gewinnreihe löschen"),
                                         &TFGewonnen::clearResultClick));
    ev->addLayout(resultHead);
    // The result row as on a slip: the 13 games side by side, each number over its field.
    auto* fields = new QHBoxLayout();
    fields->setSpacing(1);
    // Lets through one digit 0, 1 or 2, or nothing, so a game without a result stays possible. One
    // validator serves all 13 fields; a line edit does not own its validator, the window does as
    // parent.
    const auto* outcomeOnly =
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[012]?")), this);
    // Games count from 1 in the object names and labels, but from 0 in result_: game 13 is "ETz13"
    // and result_[12].
    for (int g = 1; g <= kGames; ++g) {
        auto* frame = new QWidget(pAuswertung_);
        frame->setObjectName(QStringLiteral("TFfrAnzeigeGew%1").arg(g));
        auto* fl = new QVBoxLayout(frame);
        fl->setContentsMargins(0, 0, 0, 0);
        fl->setSpacing(1);
        auto* nr = new QLabel(QString::number(g), frame);
        nr->setObjectName(QStringLiteral("PNr"));
        nr->setAlignment(Qt::AlignCenter);
        nr->setStyleSheet(QStringLiteral("background: #5C5C5C; color: #FDF3C4;"));
        fl->addWidget(nr);
        auto* e = new QLineEdit(frame);
        e->setObjectName(QStringLiteral("ETz%1").arg(g));
        e->setMaxLength(1);
        e->setAlignment(Qt::AlignCenter);
        e->setValidator(outcomeOnly);
        e->setTextMargins(0, 0, 0, 0);
        makeBold(e);
        // textChanged also fires when the program sets or clears the text, so a loaded matchday
        // takes the same path as typing. resultChanged uses cbSofort_ and g1_, which are made
        // further down; no field may get a text before both exist.
        connect(e, &QLineEdit::textChanged, this, [this] { resultChanged(); });
        fl->addWidget(e);
        frame->setFixedWidth(19);
        result_[static_cast<std::size_t>(g - 1)] = e;
        fields->addWidget(frame);
    }
    fields->addStretch(1);
    ev->addLayout(fields);
    cbSofort_ = new QCheckBox(QStringLiteral("manuelle Eingabe sofort auswerten"), pAuswertung_);
    cbSofort_->setObjectName(QStringLiteral("cbSofort"));
    ev->addWidget(cbSofort_);
    auto* oddsGrid = new QGridLayout();
    // Admits digits and commas only, which keeps out a decimal point. The pattern does not look at
    // the form of the number; the text goes to winningsOf as it stands.
    const auto* oddsOnly =
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9,]*")), this);
    for (int i = 0; i < 4; ++i) {
        oddsGrid->addWidget(new QLabel(QStringLiteral("Kl. ") + kClassNames[i], pAuswertung_), i, 0);
        auto* e = new QLineEdit(pAuswertung_);
        e->setObjectName(QStringLiteral("eQ%1").arg(i + 1));
        e->setValidator(oddsOnly);
        e->setAlignment(Qt::AlignRight);
        oddsGrid->addWidget(e, i, 1);
        odds_[static_cast<std::size_t>(i)] = e;
    }
    ev->addLayout(oddsGrid);
    ev->addWidget(makeButton(pAuswertung_, QStringLiteral("BQuoDel"), QStringLiteral("Quoten löschen"),
                             &TFGewonnen::BQuoDelClick));
    ev->addWidget(makeButton(pAuswertung_, QStringLiteral("BAuswerten"), QStringLiteral("Gewinn- Prüfung"),
                             &TFGewonnen::BAuswertenClick));
    g2_ = new StringGrid(pAuswertung_, 3, 5, 1, 1);
    g2_->setObjectName(QStringLiteral("G2"));
    g2_->setCell(0, 0, QStringLiteral("GKl."));
    g2_->setCell(1, 0, QStringLiteral("Anzahl"));
    g2_->setCell(2, 0, QStringLiteral("Gewinn"));
    for (int i = 0; i < 4; ++i) g2_->setCell(0, i + 1, QString::fromLatin1(kClassNames[i]));
    g2_->setColWidth(0, 40);
    g2_->setColWidth(1, 60);
    g2_->setColWidth(2, 110);
    // Headings keep the default look. In the body the counts in column 1 are centred, and the
    // amounts in column 2 are set to the right so that their digits line up.
    g2_->setCellStyle([](int col, int row) {
        CellStyle s;
        if (row == 0 || col == 0) return s;
        s.background = QColor(Qt::white);
        s.bold = true;
        s.align = col == 1 ? CellAlign::Centre : CellAlign::Right;
        return s;
    });
    g2_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    g2_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // With both scroll bars off, the grid must show all its cells at once: 40 + 60 + 110 + 4 = 214
    // pixels wide and 5 * 19 + 4 = 99 high. A changed column width has to be carried over into
    // this sum.
    g2_->setFixedSize(40 + 60 + 110 + 4, 5 * 19 + 4);
    ev->addWidget(g2_);
    auto* total = new QHBoxLayout();
    total->addWidget(new QLabel(QStringLiteral("Gesamtgewinn"), pAuswertung_));
    lGesGewinn_ = makeLabel(pAuswertung_, QStringLiteral("LGesGewinn"), QStringLiteral("0,00"));
    makeBold(lGesGewinn_);
    lGesGewinn_->setAlignment(Qt::AlignRight);
    total->addWidget(lGesGewinn_, 1);
    ev->addLayout(total);
    // The picture's name mark goes below the total.
    ev->addSpacing(18);
    middle->addWidget(pAuswertung_);
    middle->addWidget(makeButton(this, QStringLiteral("bsSkinSpeedButton9"),
                                 QStringLiteral("Abbild der Auswertung"), &TFGewonnen::pictureClick));
    middle->addStretch(1);

    // ---- Row list ------------------------------------------------------------------------
    auto* right = new QVBoxLayout();
    body->addLayout(right, 1);
    auto* files = new QHBoxLayout();
    files->addWidget(makeButton(this, QStringLiteral("bsSkinSpeedButton1"),
                                QStringLiteral("Spielschein- datei öffnen..."),
                                &TFGewonnen::openTipFileClick));
    files->addWidget(makeButton(this, QStringLiteral("BSave"), QStringLiteral("Als Spielschein speichern..."),
                                &TFGewonnen::BSaveClick));
    files->addWidget(makeButton(this, QStringLiteral("BGridDel"), QStringLiteral("Reihen löschen"),
                                &TFGewonnen::BGridDelClick));
    files->addWidget(makeIconButton(this, QStringLiteral("BSortier"), QStringLiteral("13↓"),
                                    QStringLiteral("Nach Richtigen sortieren, die meisten zuerst"),
                                    &TFGewonnen::BSortierClick));
    files->addWidget(makeIconButton(this, QStringLiteral("bsSkinSpeedButton2"), QStringLiteral("1↓"),
                                    QStringLiteral("Nach Reihennummer sortieren"),
                                    &TFGewonnen::sortBackClick));
    files->addStretch(1);
    right->addLayout(files);
    auto* labels = new QHBoxLayout();
    labels->addWidget(new QLabel(QStringLiteral("Datei:"), this));
    lDatei_ = makeLabel(this, QStringLiteral("LDatei"));
    labels->addWidget(lDatei_, 1);
    labels->addWidget(new QLabel(QStringLiteral("Reihen:"), this));
    lReihen_ = makeLabel(this, QStringLiteral("LReihen"), QStringLiteral("0"));
    labels->addWidget(lReihen_);
    right->addLayout(labels);
    // Column 0 is the row number, columns 1 to 13 are the games and column 14 is the number of
    // hits; lineCell and the cell style rely on this layout.
    g1_ = new ModelGrid(this, 15, 1, 1);
    g1_->setObjectName(QStringLiteral("G1"));
    g1_->setColWidth(0, 37);
    for (int c = 1; c <= kGames; ++c) g1_->setColWidth(c, 22);
    g1_->setColWidth(14, 49);
    // Asks for the look at painting time and reads the result fields again for it. Nothing about
    // colours is stored, so a repaint of the viewport is enough after a change of the result. Row
    // 0 and column 0 return early; row 0 has no entry in lines_.
    g1_->setCellStyle([this](int col, int row) {
        CellStyle s;
        s.align = CellAlign::Centre;
        if (row == 0 || col == 0) return s;
        const WinCheckCellLook look =
            winCheckCellLook(lines_[static_cast<std::size_t>(row - 1)], col, currentResult());
        s.background = rgb(look.background);
        s.bold = look.bold;
        return s;
    });
    // One row means the heading alone, which matches the still empty lines_.
    g1_->setContent(1, [this](int col, int row) { return lineCell(col, row); });
    right->addWidget(g1_, 1);

    setClientSize(width(), 725);
    // Brings marks, counters and buttons in line with the empty board without toggling a cross. It
    // has to come after board_, the counters, the VEW labels and both develop buttons are made,
    // since it writes to all of them.
    KreuzVerwerten(0, 0, false);
}

// ---- Row list -------------------------------------------------------------------------------

QString TFGewonnen::lineCell(int col, int row) const {
    // Row 0 is the heading and must be dealt with before lines_ is touched: grid row 1 shows
    // lines_[0], so row 0 would index below the start.
    if (row == 0) {
        if (col == 0) return QStringLiteral("Reihe");
        return col == 14 ? QStringLiteral("Richtig") : QString::number(col);
    }
    return toQString(lineCellText(lines_[static_cast<std::size_t>(row - 1)], col));
}

// Replaces the whole list. lines_ is set first, because setContent announces the new row count and
// the callbacks then index into the list. An empty list leaves the heading and the count 0. The
// file label is not touched here; callers who know a file name set it themselves.
void TFGewonnen::showLines(WinCheckLines lines) {
    lines_ = std::move(lines);
    // The row numbers whole: a tip file can number up to all 1,594,323 rows.
    std::uint32_t largest = 0;
    // The largest number is searched for, not taken from the last line, as nothing here demands
    // that the lines arrive in ascending order.
    for (const WinCheckLine& l : lines_) largest = std::max(largest, l.number);
    // The column fits the widest number plus 8 pixels, but never falls below 37. With digits 7
    // pixels wide, 1594323 needs 49 + 8 = 57, while 120 would need 29 and gets 37.
    g1_->setColWidth(0, std::max(37, g1_->fontMetrics().horizontalAdvance(QString::number(largest)) + 8));
    lReihen_->setText(QString::number(lines_.size()));
    // One row more than there are lines, for the heading.
    g1_->setContent(static_cast<int>(lines_.size()) + 1,
                    [this](int col, int row) { return lineCell(col, row); });
}

// Takes over rows that are already in a grid. The file name is only displayed, no file is read; at
// the end the window is opened under its registry name.
void TFGewonnen::takeLines(const TextGrid& grid, const QString& fileName) {
    showLines(linesOfGrid(grid));
    lDatei_->setText(fileName);
    ctx_.windows.open(registryName());
}

// A cancelled dialog returns an empty name and leaves list and label alone. The failure is
// reported last, after list and label show what could be read.
void TFGewonnen::openTipFileClick() {
    const QString file = ctx_.dialogs.openFile(QStringLiteral("Spielscheindatei einlesen"),
                                               toQString(ctx_.state.paths.spielscheine.string()),
                                               QStringLiteral("Spielschein|*.tt13"));
    if (file.isEmpty()) return;
    std::vector<TScheinOffen> records;
    const IoResult read = readTipFile(toStdString(file), records);
    // A file error leaves the list with what was read.
    showLines(linesOfRecords(records));
    lDatei_->setText(QFileInfo(file).fileName());
    reportFailure(read);
}

// An already empty list is not set again, but the labels are reset in either case, since a file
// name can stand there without any rows, for instance after reading an empty file.
void TFGewonnen::BGridDelClick() {
    if (!lines_.empty()) showLines({});
    lDatei_->clear();
    lReihen_->setText(QStringLiteral("0"));
}

// The check for rows comes before the dialog, so nobody picks a file name in vain. The label takes
// the new name only after successful writing; after a failure it still names the former file.
void TFGewonnen::BSaveClick() {
    const std::vector<TErg> rows = rowsOfLines(lines_);
    if (rows.empty()) {
        ctx_.dialogs.error(QString::fromUtf8(kNothingToSaveMessage));
        return;
    }
    const QString file = ctx_.dialogs.saveFile(QStringLiteral("Spielschein speichern"),
                                               toQString(ctx_.state.paths.spielscheine.string()),
                                               QStringLiteral("Spielschein-Datei|*.tt13"));
    if (file.isEmpty()) return;
    if (reportFailure(writeTipFile(toStdString(file), rows))) return;
    lDatei_->setText(QFileInfo(file).fileName());
}

void TFGewonnen::BSortierClick() {
    // Sorting by hits makes sense only once hits are there. The first line stands for the whole
    // list in this test; without hits the order stays as it is.
    if (lines_.empty() || !lines_[0].hits) return;
    sortLinesByHits(lines_);
    // The number of rows is unchanged, so a repaint will do: lineCell and the cell style read
    // lines_ in its new order.
    g1_->viewport()->update();
}

void TFGewonnen::sortBackClick() {
    // Needs no earlier check, unlike BSortierClick, because it goes by the row number that each
    // line carries with it.
    sortLinesByNumber(lines_);
    g1_->viewport()->update();
}

// ---- Result, odds, check --------------------------------------------------------------------

TErg TFGewonnen::currentResult() const {
    // Index 0 is game 1. An empty field is passed on as an empty string, and resultOfFields
    // decides what it means.
    std::array<std::string, kGames> fields;
    for (std::size_t g = 0; g < fields.size(); ++g) fields[g] = toStdString(result_[g]->text());
    return resultOfFields(fields);
}

// The repaint is needed even without the immediate check, as the colours of the cells depend on
// the result fields. The check itself runs only with the box ticked.
void TFGewonnen::resultChanged() {
    g1_->viewport()->update();
    if (cbSofort_->isChecked()) BAuswertenClick();
}

void TFGewonnen::clearResultClick() {
    // Every field that held a digit fires textChanged, so resultChanged runs up to 13 times;
    // fields that were already empty stay silent.
    for (QLineEdit* e : result_) e->clear();
}

void TFGewonnen::BQuoDelClick() {
    for (QLineEdit* e : odds_) e->clear();
}

void TFGewonnen::BOpenSpTagClick() {
    const QString file = ctx_.dialogs.openFile(QStringLiteral("Spieltag öffnen"),
                                               toQString(ctx_.state.paths.spieltage.string()),
                                               QStringLiteral("Spieltag-Datei|*.sptag"));
    if (file.isEmpty()) return;
    TSpieltag day;
    // The fields are written only after a successful read, so a cancelled dialog or an unreadable
    // file leaves result and odds as they were.
    if (!readMatchdayReporting(ctx_, file, day)) return;
    const std::string result = resultText(matchdayResult(day));
    // The text holds one character per game, with '-' for a game without a result. "1-0" at the
    // start puts 1 in the first field, empties the second and puts 0 in the third.
    for (std::size_t g = 0; g < result_.size(); ++g)
        result_[g]->setText(result[g] == '-' ? QString() : QString(QChar::fromLatin1(result[g])));
    const std::array<std::string, 4> odds = matchdayOddsTexts(day);
    for (std::size_t i = 0; i < odds_.size(); ++i) odds_[i]->setText(toQString(odds[i]));
}

// The lines and the result give the number of rows in each class; these counts and the odds texts
// give the amounts and the total. Both steps read their input anew, so the button, or each change
// of the result with the box ticked, can call this at any time, also with an empty list.
void TFGewonnen::BAuswertenClick() {
    g1_->viewport()->update();
    const WinCheck check = checkLines(lines_, currentResult());
    std::array<std::string, 4> oddsTexts;
    for (std::size_t i = 0; i < odds_.size(); ++i) oddsTexts[i] = toStdString(odds_[i]->text());
    const Winnings w = winningsOf(check.classes, oddsTexts);
    // Class i goes to grid row i + 1, below the heading: classes[0] lands in the row marked I, its
    // count in column 1 and its amount in column 2.
    for (int i = 0; i < 4; ++i) {
        g2_->setCell(1, i + 1, QString::number(check.classes[static_cast<std::size_t>(i)]));
        g2_->setCell(2, i + 1, toQString(w.amountText[static_cast<std::size_t>(i)]));
    }
    lGesGewinn_->setText(toQString(w.totalText));
    g1_->viewport()->update();
}

// ---- Cross board ----------------------------------------------------------------------------

void TFGewonnen::KreuzVerwerten(int game, int column, bool toggle) {
    // With toggle false, game and column are ignored and the board is merely refreshed; the calls
    // with 0, 0 use this. Otherwise a second click on the same field takes the cross away again.
    // Values outside the 13 games and 3 columns change no cross, but the refresh still follows.
    if (toggle && game >= 1 && game <= kGames && column >= 1 && column <= 3) {
        const int e = elementOf(game, column);
        if (crossed_.contains(e))
            crossed_.erase(e);
        else
            crossed_.insert(e);
    }
    const BoardStructure board = structureOf(crossed_);
    // All marks are set again from crossed_, not just the clicked one. Columns 4 and 5 mark a game
    // with two or three crosses: crosses in columns 1 and 3 give n = 2, so 4 is set and 5 cleared;
    // a third cross gives n = 3 and swaps them. With one cross or none both are cleared.
    for (int g = 1; g <= kGames; ++g) {
        const int n = board.games[static_cast<std::size_t>(g - 1)].count;
        for (int c = 1; c <= 3; ++c) board_->setMark(g, c, crossed_.contains(elementOf(g, c)));
        board_->setMark(g, 4, n == 2);
        board_->setMark(g, 5, n == 3);
    }
    // Every counter and button from the board as it is now, so nothing of an earlier board stays.
    const BoardCounters c = boardCounters(board);
    pZW_->setText(QString::number(c.twoWays));
    pDW_->setText(QString::number(c.threeWays));
    pB_->setText(QString::number(c.bankers));
    pAnz_->setText(toQString(c.fullRowsText));
    // Kept for BVEWClick. 0 means that no VEW system goes with the present board; labels and
    // button then disappear or are disabled together.
    vewSystem_ = c.vewSystem;
    lVEW_->setVisible(c.vewSystem != 0);
    lVEW2_->setVisible(c.vewSystem != 0);
    lVEW2_->setText(toQString(c.vewText));
    button(QStringLiteral("BVEW"))->setEnabled(c.vewSystem != 0);
    button(QStringLiteral("BVoll"))->setEnabled(c.fullAllowed);
}

void TFGewonnen::VollsystemEntwickeln() {
    const BoardStructure board = structureOf(crossed_);
    const BoardCounters c = boardCounters(board);
    // The same condition that enables BVoll, tested again so that a call by another way cannot
    // develop a system that is not allowed. The present list then stays untouched.
    if (!c.fullAllowed) return;
    // The optional allows the busy cursor to be made only for large systems and still last until
    // the function returns, so it covers both the development and showLines. Eight games with
    // three crosses and single crosses elsewhere give 6,561 rows and no busy cursor; nine give
    // 19,683 and show it.
    std::optional<BusyCursor> busy;
    if (c.fullRows > 10000) busy.emplace();
    showLines(linesOfRows(fullSystem(board)));
}

void TFGewonnen::BVEWClick() {
    // vewSystem_ dates from the last KreuzVerwerten, the structure is worked out now. They match
    // because whoever changes crossed_ also runs KreuzVerwerten at once; a new way of changing
    // crosses must do the same.
    if (vewSystem_ == 0) return;
    showLines(linesOfRows(developVew(vewSystem_, structureOf(crossed_))));
}

void TFGewonnen::BKreuzeDelClick() {
    // The order matters: the refresh clears the marks, disables what no longer applies and writes
    // the counters of the empty board; only then are the four counters blanked. The other way
    // round the refresh would fill them again.
    crossed_ = TErg{};
    KreuzVerwerten(0, 0, false);
    for (QLabel* l : {pZW_, pDW_, pB_, pAnz_}) l->clear();
}

void TFGewonnen::pictureClick() {
    // ctx_.pictures may be null; the button then does nothing.
    if (ctx_.pictures)
        snapshotBottomCut(*ctx_.pictures, pAuswertung_, QStringLiteral("Gewinnprüfung"), 0, 20);
}

}  // namespace velmora::gui
