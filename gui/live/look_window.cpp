/*
 * Shows the rows of one live-view tab in a grid and narrows them to those holding a searched
 * combination of outcomes. Two lists carry the data: kept_ holds what fill received, and shown_
 * holds what the grid displays after a search or sort. The grid copies neither into cells of its
 * own here; its text and style callbacks look up shown_ by row number. Searching and the return to
 * all rows start from kept_, while sorting touches shown_ alone. Cell colours also depend on the
 * live window, which is looked up anew for each game cell.
 */
#include "gui/live/look_window.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "engine/live/live_view_rules.h"
#include "engine/live/row_search.h"
#include "engine/model/grid_layouts.h"
#include "gui/live/live_frames.h"
#include "gui/live/live_window.h"
#include "gui/platform/colour.h"
#include "gui/platform/heading.h"
#include "gui/platform/model_grid.h"
#include "gui/platform/snapshot.h"
#include "gui/platform/text.h"
#include "gui/platform/window_registry.h"

namespace velmora::gui {

namespace {
// Turns the engine's style rule into the grid's style. whiteBold implies bold as well as white
// text; without it the text colour keeps the grid style's default.
CellStyle styleOf(const velmora::CellStyle& rule) {
    CellStyle s;
    s.background = toQColor(rule.background);
    if (rule.whiteBold) s.text = QColor(Qt::white);
    s.bold = rule.whiteBold || rule.bold;
    s.align = CellAlign::Centre;
    return s;
}
}  // namespace

TFLook::TFLook(Context& context) : ToolWindow(context, QString::fromLatin1(kName)) {
    // Closing deletes the object, so a pointer to this window must not be kept past a close.
    setAttribute(Qt::WA_DeleteOnClose);
    menuPanel()->hide();
    auto* head = new QHBoxLayout();
    head->addWidget(makeHeading(QStringLiteral("Ergebniskombi-Suche"), this));
    head->addStretch(1);
    QPushButton* close =
        makeButton(this, QStringLiteral("BClose"), QStringLiteral("✕"), &TFLook::BCloseClick);
    close->setToolTip(QStringLiteral("Schließen"));
    head->addWidget(close);
    contentLayout()->addLayout(head);
    auto* hint = new QLabel(
        QStringLiteral("Ergebniskombination, nach der gesucht werden soll, rechts eintragen. "), this);
    hint->setWordWrap(true);
    contentLayout()->addWidget(hint);

    auto* fields = new QHBoxLayout();
    fields->setSpacing(2);
    // Games count from 1, the array from 0: game 1 sits at index 0 and game 13 at index 12.
    for (int g = 1; g <= kGames; ++g) {
        auto* f = new TFfrAnzeige(QStringLiteral("frAnzs%1").arg(g), g, this);
        fields_[static_cast<std::size_t>(g - 1)] = f;
        fields->addWidget(f);
    }
    fields->addSpacing(8);
    fields->addWidget(
        makeButton(this, QStringLiteral("BSuche"), QStringLiteral("Suchen"), &TFLook::BSucheClick));
    fields->addWidget(makeButton(this, QStringLiteral("bsSkinSpeedButton4"), QStringLiteral("Alle Reihen"),
                                 &TFLook::allRowsClick));
    QPushButton* clear = makeButton(this, QStringLiteral("bsSkinSpeedButton1"), QStringLiteral("✗"),
                                    &TFLook::clearFieldsClick);
    clear->setToolTip(QStringLiteral("Suchfelder leeren"));
    clear->setFixedWidth(30);
    fields->addWidget(clear);
    fields->addStretch(1);
    contentLayout()->addLayout(fields);

    auto* tools = new QHBoxLayout();
    tools->addWidget(new QLabel(QStringLiteral("Suchergebnis"), this));
    lErg_ = makeLabel(this, QStringLiteral("LErg"));
    makeBold(lErg_);
    lErg_->setMinimumWidth(110);
    tools->addWidget(lErg_);
    tools->addStretch(1);
    const auto sortButton = [&](const QString& name, const QString& text, const QString& hint,
                                LiveSort sort) {
        // The click handler outlives this constructor, so it copies sort instead of referring to
        // it; only the outer helper, used right here, may capture by reference.
        QPushButton* b = makeButton(this, name, text, [this, sort] { sortClick(sort); });
        b->setToolTip(hint);
        b->setFixedWidth(38);
        tools->addWidget(b);
    };
    sortButton(QStringLiteral("bsSkinSpeedButton8"), QStringLiteral("1…n"),
               QStringLiteral("Nach Reihennummer sortieren"), LiveSort::Number);
    sortButton(QStringLiteral("bsSkinSpeedButton5"), QStringLiteral("R↓"),
               QStringLiteral("Nach Richtigen sortieren"), LiveSort::Hits);
    sortButton(QStringLiteral("bsSkinSpeedButton7"), QStringLiteral("C↓"),
               QStringLiteral("Nach Chancen sortieren"), LiveSort::Chances);
    sortButton(QStringLiteral("bsSkinSpeedButton9"), QStringLiteral("QF↑"),
               QStringLiteral("Nach Tipp-QF sortieren"), LiveSort::QuoteFactor);
    QPushButton* photo =
        makeButton(this, QStringLiteral("BFoto"), QStringLiteral("Abbild"), &TFLook::BFotoClick);
    photo->setToolTip(QStringLiteral("Abbild der Reihen"));
    tools->addWidget(photo);
    contentLayout()->addLayout(tools);

    gridArea_ = new QWidget(this);
    gridArea_->setObjectName(QStringLiteral("PGrid"));
    auto* area = new QVBoxLayout(gridArea_);
    area->setContentsMargins(0, 0, 0, 0);
    lBez_ = makeLabel(gridArea_, QStringLiteral("LBez"));
    makeBold(lBez_);
    lBez_->hide();
    area->addWidget(lBez_);
    g1_ = new ModelGrid(gridArea_, kLiveColumns, 1, 1);
    g1_->setObjectName(QStringLiteral("G1"));
    g1_->setColWidth(0, 50);
    for (int c = 1; c <= kGames; ++c) g1_->setColWidth(c, 22);
    g1_->setColWidth(kLiveColumnRichtig, 50);
    g1_->setColWidth(kLiveColumnChance, 50);
    g1_->setColWidth(kLiveColumnQuote, 76);
    // Every column gets an entry first, so a column the header layout leaves out reads as an empty
    // heading.
    heads_.assign(kLiveColumns, QString());
    for (const GridCellText& c : liveRowHeaderLayout().cells)
        heads_[static_cast<std::size_t>(c.col)] = toQString(c.text);
    // Row 0 and column 0 return before shown_ is read, because grid row r belongs to shown_[r - 1]
    // and the heading has no line.
    g1_->setCellStyle([this](int col, int row) {
        CellStyle s;
        s.align = CellAlign::Centre;
        if (row == 0 || col == 0) return s;
        s.background = QColor(Qt::white);
        const LookLine& line = shown_[static_cast<std::size_t>(row - 1)];
        if (col <= kGames) {
            // The live window may not be open. The outcome then counts as 0 and the game cells
            // stay white.
            const TFLive* live = ctx_.windows.find<TFLive>();
            const char cell = outcomeOnGame(line.row, col);
            const char current = live ? live->currentOutcome(col) : 0;
            // A 0 on either side means there is nothing to compare, so the cell is coloured
            // neither as a hit nor as a miss. Past this line live is not null, which the locked
            // call below relies on.
            if (!cell || !current) return s;
            return styleOf(gameCellStyle(cell == current, live->locked(col)));
        }
        const std::string text = lookCell(line, col);
        if (text.empty()) return s;
        if (col == kLiveColumnQuote) {
            const auto q = quoteFactorCellStyle(text);
            return q ? styleOf(*q) : s;
        }
        return styleOf(hitCellStyle(text));
    });
    // Gives the grid its heading row before any tab has been handed over; heads_ has to be filled
    // by then.
    showLines({});
    area->addWidget(g1_, 1);
    contentLayout()->addWidget(gridArea_, 1);
    auto* foot = new QLabel(QStringLiteral("Fensterposition wird automatisch gespeichert"), this);
    contentLayout()->addWidget(foot);
    setClientSize(615, 588);
}

void TFLook::readSettings() {
    // Centred on the primary monitor in each direction whose key is missing.
    const Settings s = ctx_.settings();
    const QRect screen = QGuiApplication::primaryScreen()
                             ? QGuiApplication::primaryScreen()->availableGeometry()
                             : QRect(0, 0, 1024, 768);
    // Each direction is decided alone, so a stored left edge is used even if the top is missing.
    // Without either key, a 615 by 588 window on a 1024 by 768 area at 0,0 lands at (1024 - 615) /
    // 2 = 204 and (768 - 588) / 2 = 90.
    const int left = s.has(kLookLeft) ? s.read(kLookLeft) : screen.x() + (screen.width() - width()) / 2;
    const int top = s.has(kLookTop) ? s.read(kLookTop) : screen.y() + (screen.height() - height()) / 2;
    move(left, top);
}

void TFLook::writeSettings() {
    const Settings s = ctx_.settings();
    // A failed first write skips the second, so at most one failure is reported.
    if (reportFailure(s.write(kLookLeft, x()))) return;
    reportFailure(s.write(kLookTop, y()));
}

void TFLook::fill(const QString& caption, std::vector<LookLine> lines) {
    lBez_->setText(caption);
    kept_ = std::move(lines);
    lErg_->clear();
    // Passes a copy, since later searches and "Alle Reihen" need kept_ intact.
    showLines(kept_);
    ctx_.windows.open(registryName());
}

void TFLook::showLines(std::vector<LookLine> lines) {
    // shown_ is replaced before the row count is taken from it. With 20 lines the grid gets 21
    // rows, and row 20 reads shown_[19]; any change to the length of shown_ must go through here.
    shown_ = std::move(lines);
    g1_->setContent(static_cast<int>(shown_.size()) + 1, [this](int col, int row) {
        if (row == 0) return heads_[static_cast<std::size_t>(col)];
        return toQString(lookCell(shown_[static_cast<std::size_t>(row - 1)], col));
    });
}

void TFLook::liveStateChanged() {
    // A repaint is enough, as the style callback asks the live window for outcomes and locks
    // again.
    g1_->viewport()->update();
}

void TFLook::BSucheClick() {
    std::array<std::string, kGames> texts;
    for (int g = 1; g <= kGames; ++g)
        texts[static_cast<std::size_t>(g - 1)] = toStdString(searchFrame(g)->ETz->text());
    const auto set = searchSetOfFields(texts);
    if (!set) {
        // Leaves before anything is changed, so the rows and the last search result stay visible.
        ctx_.dialogs.error(QString::fromUtf8(kNoSearchEntryMessage));
        return;
    }
    lErg_->clear();
    std::vector<TErg> rows;
    rows.reserve(kept_.size());
    // Searches all lines of the tab, not just those shown, so one search does not narrow the next.
    // The order is that of kept_, which lets the found positions index it directly: positions 0
    // and 4 bring up kept_[0] and kept_[4].
    for (const LookLine& l : kept_) rows.push_back(l.row);
    const std::vector<std::size_t> found = searchRows(rows, *set);
    lErg_->setText(toQString(searchResultText(found.size())));
    if (found.empty()) return;  // the grid keeps what it shows
    std::vector<LookLine> lines;
    lines.reserve(found.size());
    for (const std::size_t i : found) lines.push_back(kept_[i]);
    showLines(std::move(lines));
}

void TFLook::allRowsClick() {
    // Also undoes a sort, because kept_ still has the order in which the lines arrived.
    showLines(kept_);
    lErg_->clear();
}

void TFLook::clearFieldsClick() {
    // Empties the entries only; the rows on show and the result text stay until the next search or
    // "Alle Reihen".
    for (TFfrAnzeige* f : fields_) f->ETz->clear();
}

void TFLook::sortClick(LiveSort sort) {
    // Sorts in place, so the row count holds and a repaint suffices. The order is lost with the
    // next successful search, which builds its lines from kept_.
    if (sortLookLines(shown_, sort)) g1_->viewport()->update();
}

void TFLook::BFotoClick() {
    if (!ctx_.pictures) return;
    // The caption is visible only while the picture is taken, so that the picture names the tab.
    lBez_->show();
    // The cut is worked out from the grid's row count, heading included: 20 lines count as 21.
    const int cut = lookPictureCut(static_cast<int>(shown_.size()) + 1);
    snapshotBottomCut(*ctx_.pictures, gridArea_, QStringLiteral("Ergebniskombi-Suche"), cut, 16);
    lBez_->hide();
}

}  // namespace velmora::gui
