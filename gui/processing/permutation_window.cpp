/*
 * Evaluates one typed row of 13 outcomes and shows the rows close to it with their factors.
 * evaluateClick parses the row, takes the excluded outcomes from the analysis window and the
 * tendencies from tendencies(), and fills the grid and the three summary labels from what
 * permutationsOf returns. That result stays in shown_, smallest_ and largest_, which the grid's
 * cell style reads at every repaint. The coloured board is separate: readStructureClick paints it
 * from the same analysis rows, but evaluateClick neither reads nor refreshes it. Other windows are
 * looked up afresh on each click and no pointer to them is kept.
 */
#include "gui/processing/permutation_window.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "engine/model/numbers.h"
#include "gui/platform/grid_export.h"
#include "gui/platform/string_grid.h"
#include "gui/platform/text.h"
#include "gui/platform/window_registry.h"
#include "gui/processing/analyse_window.h"
#include "gui/processing/qcheck_window.h"

namespace velmora::gui {

namespace {
const QColor kStartColour(0xC4, 0xF3, 0xFD);  // FDF3C4 in blue-green-red order
// Banker, two-way and three-way as the structure window colours them.
const std::array<QColor, 4> kKindColours{QColor(), QColor(0x93, 0xFF, 0x93), QColor(0xBC, 0xE2, 0xFA),
                                         QColor(0xFD, 0xF3, 0xCC)};

// Colours a board label through its style sheet and also stores the colour as a property, so it
// can be read back without parsing the sheet. The colour must be valid, because an invalid QColor
// is named #000000 and would give black text on black.
void paint(QLabel* panel, const QColor& colour) {
    panel->setStyleSheet(
        QStringLiteral("background-color: %1; color: black; font-weight: bold; border: 1px solid #808080;")
            .arg(colour.name()));
    panel->setProperty("colour", colour);
}
}  // namespace

TFTool2::TFTool2(Context& context) : ToolWindow(context, QString::fromLatin1(kName)) {
    placeNavigation({QStringLiteral("BFQuote")});
    setWindowTitle(QStringLiteral("Permutationen einer Tippreihe mit deren Quoten-Faktoren"));
    auto* body = new QHBoxLayout();
    contentLayout()->addLayout(body, 1);
    auto* left = new QVBoxLayout();
    body->addLayout(left);
    left->addWidget(new QLabel(QStringLiteral("DIE Tippreihe"), this));
    eGewReihe_ = new QLineEdit(QStringLiteral("0111000111022"), this);
    eGewReihe_->setObjectName(QStringLiteral("EGewReihe"));
    // The validator only limits which characters can be typed. An empty field or a row of three
    // digits still passes, so evaluateClick has to cope with givenRowOf returning nothing.
    eGewReihe_->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9,]*")), eGewReihe_));
    left->addWidget(eGewReihe_);
    left->addWidget(makeButton(this, QStringLiteral("bsSkinSpeedButton3"), QStringLiteral("Auswerten"),
                               [this] { evaluateClick(); }));
    left->addWidget(makeButton(this, QStringLiteral("bsSkinSpeedButton2"),
                               QStringLiteral("Tippstruktur einlesen"), [this] { readStructureClick(); }));

    auto* boardWidget = new QWidget(this);
    auto* bl = new QGridLayout(boardWidget);
    bl->setSpacing(1);
    for (int g = 1; g <= kGames; ++g) {
        auto* nr = new QLabel(QStringLiteral("%1:").arg(g), boardWidget);
        nr->setObjectName(QStringLiteral("LNr%1").arg(g));
        nr->setFixedWidth(24);
        nr->setAutoFillBackground(true);
        nr->setStyleSheet(QStringLiteral("background-color: #535353; color: #C4F3FD;"));
        bl->addWidget(nr, g - 1, 0);
        for (int k = 1; k <= 3; ++k) {
            const int e = elementOf(g, k);
            auto* panel = new QLabel(QString(QChar::fromLatin1(charOfPosition(k))), boardWidget);
            panel->setObjectName(QStringLiteral("ErgNr%1").arg(e));
            panel->setFixedSize(33, 22);
            panel->setAlignment(Qt::AlignCenter);
            paint(panel, kStartColour);
            // The array index is the element number minus one, the same rule board() uses, so
            // readStructureClick reaches the label that belongs to game g and outcome k.
            board_[static_cast<std::size_t>(e - 1)] = panel;
            bl->addWidget(panel, g - 1, k);
        }
    }
    left->addWidget(boardWidget);
    left->addStretch(1);

    auto* right = new QVBoxLayout();
    body->addLayout(right, 1);
    g1_ = new StringGrid(this, 15, 2, 1, 1);
    g1_->setObjectName(QStringLiteral("G1"));
    g1_->setColWidth(0, 30);
    for (int c = 1; c <= 13; ++c) g1_->setColWidth(c, 20);
    g1_->setColWidth(14, 45);
    g1_->setCell(0, 0, QStringLiteral("Tipp"));
    for (int c = 1; c <= 13; ++c) g1_->setCell(c, 0, QString::number(c));
    g1_->setCell(14, 0, QStringLiteral("Quote"));
    g1_->setCellStyle([this](int col, int row) {
        CellStyle st;
        if (row < 1 || col < 1) return st;
        st.align = CellAlign::Centre;
        st.background = QColor(Qt::white);
        const std::size_t line = static_cast<std::size_t>(row - 1);
        // Even without results the grid keeps one data row, which has no line behind it and stays
        // plain white.
        if (line >= shown_.lines.size()) return st;
        const PermutationLine& l = shown_.lines[line];
        if (l.fullHit) {
            // The factors are compared for exact equality below, so rounding them on only one side
            // would lose the marking.
            st.background = QColor(0xFF, 0x9B, 0x9B);  // 9B9BFF
        } else if (col == 14 && l.factor &&
                   ((smallest_ && *l.factor == *smallest_) || (largest_ && *l.factor == *largest_))) {
            st.background = QColor(0xE7, 0xCE, 0xFF);  // FFCEE7
        }
        return st;
    });
    right->addWidget(g1_, 1);
    auto* sums = new QGridLayout();
    sums->addWidget(new QLabel(QStringLiteral("Ø-Quote"), this), 0, 0);
    lDQuote_ = new QLabel(this);
    lDQuote_->setObjectName(QStringLiteral("LDQuote"));
    sums->addWidget(lDQuote_, 0, 1);
    sums->addWidget(new QLabel(QStringLiteral("Max"), this), 1, 0);
    lMax_ = new QLabel(this);
    lMax_->setObjectName(QStringLiteral("LMax"));
    sums->addWidget(lMax_, 1, 1);
    sums->addWidget(new QLabel(QStringLiteral("Min"), this), 2, 0);
    lMin_ = new QLabel(this);
    lMin_->setObjectName(QStringLiteral("LMin"));
    sums->addWidget(lMin_, 2, 1);
    auto* note = new QLabel(QStringLiteral("Fließt nicht in Ø-Quote ein"), this);
    note->setStyleSheet(QStringLiteral("background-color: #FF9B9B;"));
    sums->addWidget(note, 3, 0, 1, 2);
    right->addLayout(sums);
    auto* bottom = new QHBoxLayout();
    bottom->addWidget(makeButton(this, QStringLiteral("bsSkinSpeedButton4"), QStringLiteral("Excel- Export"),
                                 [this] { exportClick(); }));
    bottom->addWidget(
        makeButton(this, QStringLiteral("BClose2"), QStringLiteral("Schließen"), [this] { close(); }));
    right->addLayout(bottom);

    setClientSize(538, 648);
}

// Hands out a reference into data owned elsewhere. evaluateClick passes it straight on to
// permutationsOf and does not keep it, since the quote check window may be closed or load another
// matchday later.
const std::array<double, 39>& TFTool2::tendencies() const {
    // The quote check's matchday where that window has one, else the program's current matchday.
    if (auto* check = ctx_.windows.find<TFQCheck>())
        if (hasFirstTendency(check->matchday().Proz)) return check->matchday().Proz;
    return ctx_.state.aktSpieltag.Proz;
}

void TFTool2::readStructureClick() {
    auto* analysis = ctx_.windows.find<TFAnalyse>();
    if (!analysis || analysis->analysisRows().empty()) {
        ctx_.dialogs.info(QString::fromUtf8(kNoStructureRowsMessage));
        return;
    }
    const AnalysedStructure s = analyseStructure(analysis->analysisRows());
    for (int g = 1; g <= kGames; ++g)
        for (int k = 1; k <= 3; ++k) {
            // Kind 0 takes the button colour from the palette, because the first entry of
            // kKindColours is an invalid colour that only keeps the indexes 1 to 3 in step with
            // the kinds.
            const int kind = boardKind(s, g, k);
            paint(board(elementOf(g, k)), kind == 0 ? palette().color(QPalette::Button)
                                                    : kKindColours[static_cast<std::size_t>(kind)]);
        }
}

void TFTool2::evaluateClick() {
    const auto given = givenRowOf(eGewReihe_->text().toStdString());
    if (!given) {
        ctx_.dialogs.info(QString::fromUtf8(kNoThirteenOutcomesMessage));
        return;
    }
    // The structure of the analysed tip; without one every outcome is allowed.
    TErg excluded;
    // The analysis is read again here, so the result follows the rows that window holds now,
    // whether or not the board was painted from them.
    if (auto* analysis = ctx_.windows.find<TFAnalyse>())
        if (!analysis->analysisRows().empty()) excluded = analyseStructure(analysis->analysisRows()).excluded;
    shown_ = permutationsOf(*given, excluded, &tendencies());
    smallest_ = shown_.smallest;
    largest_ = shown_.largest;
    // There is one header row plus one row per line, but at least two in all: no lines give 2
    // rows, five lines give 6.
    g1_->setRowCount(std::max<int>(2, static_cast<int>(shown_.lines.size()) + 1));
    g1_->clearDataCells();
    // The number column is emptied explicitly, so that the single row left after an empty result
    // does not keep an old number.
    for (int r = 1; r < g1_->rowCount(); ++r) g1_->setCell(0, r, QString());
    for (std::size_t i = 0; i < shown_.lines.size(); ++i) {
        const int r = static_cast<int>(i) + 1;
        const PermutationLine& l = shown_.lines[i];
        g1_->setCell(0, r, QString::number(r));
        for (int g = 1; g <= kGames; ++g)
            g1_->setCell(g, r, toQString(l.cells[static_cast<std::size_t>(g - 1)]));
        g1_->setCell(14, r, toQString(l.factorText));
    }
    // Each summary value is optional. A missing one clears its label, so nothing from the previous
    // evaluation remains.
    lDQuote_->setText(shown_.average ? toQString(permutationSummaryText(*shown_.average)) : QString());
    lMin_->setText(smallest_ ? toQString(permutationSummaryText(*smallest_)) : QString());
    lMax_->setText(largest_ ? toQString(permutationSummaryText(*largest_)) : QString());
    // The background depends on shown_, so a cell can need a new colour although its text is
    // unchanged; the whole view is therefore repainted.
    g1_->viewport()->update();
}

void TFTool2::exportClick() {
    // The exporter receives the grid and not shown_, so it works with the cells the last
    // evaluateClick wrote.
    exportGridToSpreadsheet(ctx_, *g1_, QStringLiteral("12er-Quoten"), 14, true, 0);
}

}  // namespace velmora::gui
