/*
 * Counts how past winning rows spread over grades, sign changes, outcomes and ranks, for matchdays
 * chosen by period or quote factor. The constructor lays out nine count grids and finally collects
 * the matchdays. Both date lists hold one entry per matchday in the order of matchdays_, so a list
 * index is also an index into that vector. Changing a criterion only recounts the matching
 * matchdays; the grids are filled when the user asks for the evaluation. Slots 0 to 2 of grids_
 * are the tables on the left, slots 3 to 8 the rank pages in pairs of upper and lower.
 */
#include "gui/evaluation/statistics_window.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include "engine/format/setting_keys.h"
#include "gui/platform/busy_cursor.h"
#include "gui/platform/heading.h"
#include "gui/platform/string_grid.h"
#include "gui/platform/text.h"

namespace velmora::gui {

namespace {

// Cell sizes in pixels. countGrid() computes the fixed size of a grid from them, so they have to
// leave room for the longest text of a cell.
constexpr int kCellWidth = 28;
constexpr int kHeaderWidth = 62;
constexpr int kRowHeight = 20;

// A grid of counts with a header row and a header column, sized to show every cell.
StringGrid* countGrid(QWidget* parent, const QString& name, int dataCols, int dataRows,
                      const QString& corner) {
    // One column and one row are added for the headers, so data cell (0, 0) is grid cell (1, 1).
    // The filling code adds 1 to both indices for this reason.
    auto* g = new StringGrid(parent, dataCols + 1, dataRows + 1, 1, 1);
    g->setObjectName(name);
    g->setDefaultRowHeight(kRowHeight);
    g->setColWidth(0, kHeaderWidth);
    for (int c = 1; c <= dataCols; ++c) g->setColWidth(c, kCellWidth);
    g->setCell(0, 0, corner);
    // The fixed size below leaves nothing to scroll, and a bar would cover part of the cells.
    g->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    g->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // For 14 by 4 data cells this gives 62 + 14 * 28 = 454 by 5 * 20 = 100 pixels, plus the frame
    // on both sides.
    g->setFixedSize(kHeaderWidth + dataCols * kCellWidth + 2 * g->frameWidth(),
                    (dataRows + 1) * kRowHeight + 2 * g->frameWidth());
    g->setCellStyle([](int col, int row) {
        CellStyle s;
        if (col > 0) s.align = CellAlign::Centre;
        if (col == 0 || row == 0) s.bold = true;
        return s;
    });
    return g;
}

// A hint text that wraps at a given width. Without the fixed width a long sentence could widen the
// whole column.
QLabel* note(const QString& text, QWidget* parent, int width) {
    auto* l = new QLabel(text, parent);
    l->setWordWrap(true);
    l->setFixedWidth(width);
    return l;
}

// The texts contain umlauts and have to go through fromUtf8(); the plain ASCII lists in the
// constructor can use fromLatin1().
const char* const kRankTabs[3] = {"Obere und untere A-Ränge", "Obere und untere B-Ränge",
                                  "Obere und untere C-Ränge"};

}  // namespace

TFStatistik::TFStatistik(Context& context) : ToolWindow(context, QString::fromLatin1(kName)) {
    placeNavigation({QStringLiteral("BFQuote"), QStringLiteral("BFZeigen"), QStringLiteral("BFQcheck"),
                     QStringLiteral("BFDruck"), QStringLiteral("BFEingabe"), QStringLiteral("BFUpdate"),
                     QStringLiteral("BFLive"), QStringLiteral("BFAnalyse"), QStringLiteral("BFgarantieXL"),
                     QStringLiteral("BFGewTabelle")});
    auto* titles = new QHBoxLayout();
    titles->addWidget(makeHeading(QStringLiteral("Statistische Auswertungen von Gewinnreihen"), this));
    titles->addSpacing(20);
    titles->addWidget(new QLabel(QStringLiteral("Relevant für die Einstellungen der Filterparameter"), this));
    titles->addStretch(1);
    contentLayout()->addLayout(titles);
    auto* body = new QHBoxLayout();
    contentLayout()->addLayout(body, 1);

    // ---- Grades, outcomes and sign changes -------------------------------------------------
    auto* left = new QVBoxLayout();
    body->addLayout(left);
    // Puts a title, a grid and its "ohne Daten" label below each other. The index selects the slot
    // in withoutData_, which showTables() fills in the same order, and index 0 gives the label the
    // name LOhne1.
    auto addTable = [this, left](const QString& title, StringGrid* grid, int index) {
        auto* heading = new QLabel(title, this);
        makeBold(heading);
        left->addWidget(heading);
        left->addWidget(grid);
        withoutData_[static_cast<std::size_t>(index)] =
            makeLabel(this, QStringLiteral("LOhne%1").arg(index + 1), QStringLiteral("ohne Daten: 0"));
        left->addWidget(withoutData_[static_cast<std::size_t>(index)]);
        left->addSpacing(8);
    };
    // Fourteen columns for the counts 0 to 13, one row per grade letter.
    grids_[0] = countGrid(this, QStringLiteral("G1"), 14, 4, {});
    for (int r = 0; r < 4; ++r)
        grids_[0]->setCell(0, r + 1, toQString(kGradeLetters[static_cast<std::size_t>(r)]));
    grids_[2] = countGrid(this, QStringLiteral("G3"), 14, 3, {});
    // The order of the rows, 1, 0, 2, is the order in which showTables() writes the rows of G3;
    // changing it here alone would put counts beside the wrong outcome.
    const char* const outcomes[3] = {"1", "0", "2"};
    for (int r = 0; r < 3; ++r) grids_[2]->setCell(0, r + 1, QString::fromLatin1(outcomes[r]));
    // The head starts at 0, so count c stands in column c + 1.
    for (int c = 0; c <= 13; ++c) {
        grids_[0]->setCell(c + 1, 0, QString::number(c));
        grids_[2]->setCell(c + 1, 0, QString::number(c));
    }
    // Here the head starts at 1 and column c carries the number c. Twelve is the most changes that
    // thirteen outcomes in a row can have.
    grids_[1] = countGrid(this, QStringLiteral("G2"), 12, 1, QStringLiteral("TZW:"));
    grids_[1]->setCell(0, 1, QStringLiteral("Anzahl:"));
    for (int c = 1; c <= 12; ++c) grids_[1]->setCell(c, 0, QString::number(c));
    addTable(QStringLiteral("Wahrscheinlichkeits-Tendenz"), grids_[0], 0);
    addTable(QStringLiteral("Tippzeichenwechsel (TZW)"), grids_[1], 1);
    addTable(QStringLiteral("Tippzeichen"), grids_[2], 2);
    left->addStretch(1);
    left->addWidget(note(QStringLiteral("In der Spieltags-Verwaltung können Dateien vergangener Spieltage "
                                        "herun- tergeladen werden."),
                         this, 440));
    left->addWidget(note(QStringLiteral("Zugegriffen wird auf die Spieltags-Da- teien im Ordner "
                                        "\"spieltage\\\" im Anwender-Verzeichnis von Velmora."),
                         this, 440));

    // ---- Selection -------------------------------------------------------------------------
    auto* right = new QVBoxLayout();
    body->addSpacing(12);
    body->addLayout(right, 1);
    auto* criteria = new QGroupBox(QStringLiteral("Auswertungskriterien"), this);
    auto* cl = new QGridLayout(criteria);
    cbZeit_ = new QCheckBox(QStringLiteral("Zeitraum"), criteria);
    cbZeit_->setObjectName(QStringLiteral("cbZeit"));
    cl->addWidget(cbZeit_, 0, 0);
    cl->addWidget(new QLabel(QStringLiteral("von"), criteria), 0, 1);
    comboVon_ = new QComboBox(criteria);
    comboVon_->setObjectName(QStringLiteral("ComboVon"));
    comboVon_->setMinimumContentsLength(10);
    cl->addWidget(comboVon_, 0, 2);
    cl->addWidget(new QLabel(QStringLiteral("bis"), criteria), 0, 3);
    comboBis_ = new QComboBox(criteria);
    comboBis_->setObjectName(QStringLiteral("ComboBis"));
    comboBis_->setMinimumContentsLength(10);
    cl->addWidget(comboBis_, 0, 4);
    cbQF_ = new QCheckBox(QStringLiteral("nach JP bzw. Quotenfaktor"), criteria);
    cbQF_->setObjectName(QStringLiteral("cbQF"));
    cl->addWidget(cbQF_, 1, 0);
    auto* rg = new QWidget(criteria);
    rg->setObjectName(QStringLiteral("RGQF"));
    auto* rgl = new QHBoxLayout(rg);
    rgl->setContentsMargins(0, 0, 0, 0);
    rgQF_ = new QButtonGroup(this);
    const char* const choices[3] = {"JP", "<", ">"};
    for (int i = 0; i < 3; ++i) {
        auto* b = new QRadioButton(QString::fromLatin1(choices[i]), rg);
        // The id is cast to QuoteFactorChoice in selection() and stored in the settings, so the
        // order of the three choices must not change on its own.
        rgQF_->addButton(b, i);
        rgl->addWidget(b);
    }
    rgQF_->button(0)->setChecked(true);
    cl->addWidget(rg, 1, 1, 1, 3);
    spinQF_ = new QSpinBox(criteria);
    spinQF_->setObjectName(QStringLiteral("spinQF"));
    // readSettings() clamps the stored value to the same limits; both places have to change
    // together.
    spinQF_->setRange(0, 300);
    spinQF_->setValue(5);
    cl->addWidget(spinQF_, 1, 4);
    cl->addWidget(new QLabel(QStringLiteral("Anzahl"), criteria), 2, 0);
    lAnz_ = makeLabel(criteria, QStringLiteral("LAnz"), QStringLiteral("0"));
    makeBold(lAnz_);
    cl->addWidget(lAnz_, 2, 1, 1, 2);
    cl->addWidget(makeButton(criteria, QStringLiteral("BAuswerten"), QStringLiteral("Auswerten"),
                             &TFStatistik::BAuswertenClick),
                  2, 3, 1, 2);
    cl->setColumnStretch(5, 1);
    right->addWidget(criteria);
    // Connected only after all the criteria and lAnz_ exist, because showCount() reads every one
    // of them and the setup calls above would otherwise trigger it too early.
    for (QComboBox* combo : {comboVon_, comboBis_})
        connect(combo, &QComboBox::currentIndexChanged, this, [this](int) { showCount(); });
    for (QCheckBox* box : {cbZeit_, cbQF_})
        connect(box, &QCheckBox::toggled, this, [this](bool) { showCount(); });
    // idClicked comes only from a click by the user, not from setChecked(), so code that changes
    // the choice has to call showCount() itself.
    connect(rgQF_, &QButtonGroup::idClicked, this, [this](int) { showCount(); });
    connect(spinQF_, &QSpinBox::valueChanged, this, [this](int) { showCount(); });

    // ---- Rank tables -----------------------------------------------------------------------
    pages_ = new QTabWidget(this);
    pages_->setObjectName(QStringLiteral("PageControl1"));
    // Each page holds an upper and a lower grid. Page 0 gets G4 and G5, page 2 gets G8 and G9, so
    // the number in the name is the slot in grids_ plus one.
    for (int c = 0; c < 3; ++c) {
        auto* page = new QWidget(pages_);
        auto* pl = new QVBoxLayout(page);
        auto* tables = new QHBoxLayout();
        pl->addLayout(tables);
        StringGrid* upper =
            countGrid(page, QStringLiteral("G%1").arg(4 + 2 * c), 11, 14, QStringLiteral("Oberen:"));
        StringGrid* lower =
            countGrid(page, QStringLiteral("G%1").arg(5 + 2 * c), 7, 10, QStringLiteral("Unteren:"));
        // The first k stands in column 1, right after the header column. The range from
        // kUpperFirstK to kUpperLastK has to fit the 11 data columns asked for above, and the
        // lower range its 7.
        for (int k = kUpperFirstK; k <= kUpperLastK; ++k)
            upper->setCell(k - kUpperFirstK + 1, 0, QString::number(k));
        for (int k = kLowerFirstK; k <= kLowerLastK; ++k)
            lower->setCell(k - kLowerFirstK + 1, 0, QString::number(k));
        // Value r stands in row r + 1: 0 to 13 use the 14 data rows of the upper grid, 0 to 9 the
        // 10 of the lower one.
        for (int r = 0; r <= 13; ++r) upper->setCell(0, r + 1, QString::number(r));
        for (int r = 0; r <= 9; ++r) lower->setCell(0, r + 1, QString::number(r));
        tables->addWidget(upper, 0, Qt::AlignTop);
        tables->addSpacing(10);
        tables->addWidget(lower, 0, Qt::AlignTop);
        tables->addStretch(1);
        pl->addWidget(note(QStringLiteral("Beispiele: \"Oberen: 3\" bedeutet Ränge 1 - 3, \"Unteren: 3\" "
                                          "bedeutet Ränge 11 - 13, \"Unteren: 9\" = Ränge 5 - 13"),
                           page, 560));
        pl->addStretch(1);
        // These are the slots showTables() computes again with the same formula; for page 1 they
        // are 5 and 6.
        grids_[static_cast<std::size_t>(3 + 2 * c)] = upper;
        grids_[static_cast<std::size_t>(4 + 2 * c)] = lower;
        pages_->addTab(page, QString::fromUtf8(kRankTabs[c]));
    }
    right->addWidget(pages_, 1);

    // The grids have fixed sizes and cannot shrink, so the window is made at least as wide as the
    // layout asks for.
    setClientSize(std::max(width(), sizeHint().width()), 615);
    // Comes last because it fills both date lists and updates the count, which needs every widget
    // above.
    SpieltageSammeln();
}

// Reads the matchdays from the data folder and rebuilds both date lists from them. A failure is
// reported only at the end, after the matchdays that were delivered are in the lists.
void TFStatistik::SpieltageSammeln() {
    CollectedMatchdays c;
    {
        // The block takes the busy cursor away before reportFailure() can show a message.
        const BusyCursor busy;
        c = collectMatchdays(ctx_.state.paths.spieltage, ctx_.clock.now());
    }
    matchdays_ = std::move(c.matchdays);
    // clear() and the first addItem() change the current index and would call showCount() on
    // half-filled lists. The blockers last until the function returns, so the count is updated by
    // the direct call below.
    const QSignalBlocker blockVon(comboVon_), blockBis(comboBis_);
    comboVon_->clear();
    comboBis_->clear();
    for (const TSpStat& s : matchdays_) {
        comboVon_->addItem(toQString(formatDate(s.datum)));
        comboBis_->addItem(toQString(formatDate(s.datum)));
    }
    // Starts with the widest period, from the first entry to the last. Without matchdays both
    // indices stay at -1.
    if (!matchdays_.empty()) {
        comboVon_->setCurrentIndex(0);
        comboBis_->setCurrentIndex(static_cast<int>(matchdays_.size()) - 1);
    }
    showCount();
    reportFailure(c.result);
}

// Gathers the criteria from the widgets. An index or id of -1, nothing selected, becomes 0 first;
// cast directly to an unsigned type, it would turn into a huge position.
StatisticsSelection TFStatistik::selection() const {
    StatisticsSelection s;
    s.byDate = cbZeit_->isChecked();
    s.from = static_cast<std::size_t>(std::max(0, comboVon_->currentIndex()));
    s.to = static_cast<std::size_t>(std::max(0, comboBis_->currentIndex()));
    s.byQuoteFactor = cbQF_->isChecked();
    s.choice = static_cast<QuoteFactorChoice>(std::max(0, rgQF_->checkedId()));
    s.value = spinQF_->value();
    return s;
}

void TFStatistik::showCount() {
    // The later list may not stand before the earlier one: from index 5 to index 3 gives "---",
    // while equal indices are valid and mean a single matchday.
    if (comboBis_->currentIndex() < comboVon_->currentIndex()) {
        lAnz_->setText(QStringLiteral("---"));
        return;
    }
    lAnz_->setText(QString::number(selectMatchdays(matchdays_, selection()).size()));
}

void TFStatistik::BAuswertenClick() {
    // The label doubles as the state: showCount() writes "---" for a reversed period, and that
    // text is what blocks the evaluation. Changing it in one place only would let such a period
    // through.
    if (lAnz_->text() == QStringLiteral("---")) {
        ctx_.dialogs.error(QString::fromUtf8(kStatisticsCriteriaMessage));
        return;
    }
    // Yields positions in matchdays_, not copies, so evaluateStatistics() needs both the vector
    // and the selection.
    const std::vector<std::size_t> selected = selectMatchdays(matchdays_, selection());
    showTables(evaluateStatistics(matchdays_, selected));
    lAnz_->setText(QString::number(selected.size()));
}

// Writes the results into the grids built by the constructor; the loop limits have to match the
// sizes given there. G1[2][5] goes to column 6, row 3, below the head 5.
void TFStatistik::showTables(const StatisticsTables& t) {
    for (std::size_t r = 0; r < 4; ++r)
        for (std::size_t c = 0; c < 14; ++c)
            grids_[0]->setCell(static_cast<int>(c) + 1, static_cast<int>(r) + 1, QString::number(t.G1[r][c]));
    // G2[0] goes to column 1, whose head is 1, so there is no column for a row without any change.
    for (std::size_t c = 0; c < 12; ++c)
        grids_[1]->setCell(static_cast<int>(c) + 1, 1, QString::number(t.G2[c]));
    for (std::size_t r = 0; r < 3; ++r)
        for (std::size_t c = 0; c < 14; ++c)
            grids_[2]->setCell(static_cast<int>(c) + 1, static_cast<int>(r) + 1, QString::number(t.G3[r][c]));
    // Same order as the slots that addTable() assigned to the labels.
    const int without[3] = {t.withoutDataG1, t.withoutDataG2, t.withoutDataG3};
    for (std::size_t i = 0; i < 3; ++i)
        withoutData_[i]->setText(QStringLiteral("ohne Daten: %1").arg(without[i]));
    // Takes its limits from the table, since upper and lower tables differ in size. An entry
    // without a value gives an empty cell, which also wipes the number of an earlier evaluation; a
    // present 0 is shown as 0.
    auto fill = [](StringGrid* grid, const auto& table) {
        for (std::size_t r = 0; r < table.size(); ++r)
            for (std::size_t c = 0; c < table[r].size(); ++c)
                grid->setCell(static_cast<int>(c) + 1, static_cast<int>(r) + 1,
                              table[r][c] ? QString::number(*table[r][c]) : QString());
    };
    // The three pages A, B and C lie in pairs behind the first three grids: c = 2 fills slots 7
    // and 8.
    for (std::size_t c = 0; c < 3; ++c) {
        fill(grids_[3 + 2 * c], t.upper[c]);
        fill(grids_[4 + 2 * c], t.lower[c]);
    }
}

void TFStatistik::readSettings() {
    const Settings st = ctx_.settings();
    // Keeps a stored number outside the range of the spin box from being used as it stands: 500
    // becomes 300.
    spinQF_->setValue(std::clamp(st.read(kStatisticsQuoteFactorValue), 0, 300));
    // A stored choice other than 0, 1 or 2 falls back to the first button, "JP".
    const int choice = st.read(kStatisticsQuoteFactorChoice);
    if (QAbstractButton* b = rgQF_->button(choice >= 0 && choice <= 2 ? choice : 0)) b->setChecked(true);
    cbZeit_->setChecked(st.read(kStatisticsByDate));
    cbQF_->setChecked(st.read(kStatisticsByQuoteFactor));
    // Needed because checking a radio button from code emits no idClicked, and the other widgets
    // signal only a real change.
    showCount();
}

void TFStatistik::writeSettings() {
    const Settings st = ctx_.settings();
    // reportFailure() returns true after a failed write. Leaving at the first one means the user
    // sees a single message and not one for each remaining setting; the values already written
    // stay.
    if (reportFailure(st.write(kStatisticsQuoteFactorValue, spinQF_->value()))) return;
    if (reportFailure(st.write(kStatisticsQuoteFactorChoice, std::max(0, rgQF_->checkedId())))) return;
    if (reportFailure(st.write(kStatisticsByDate, cbZeit_->isChecked()))) return;
    reportFailure(st.write(kStatisticsByQuoteFactor, cbQF_->isChecked()));
}

}  // namespace velmora::gui
