/*
 * Holds a list of tip rows in a grid, rates each row with a quote factor from the loaded matchday
 * and lets the user thin the list out. Rows arrive through loadRows from a file or another window,
 * and BCheckstartClick then rates them. The grid is the only store of the rows: actions take its
 * text with gridText, change that copy and write it back with setGridText. check_ keeps the last
 * rating, to which sliders, colours and cutting refer, and is not renewed by a cut, a removal or a
 * sort. undo_ holds full copies of the grid text from before each cut or removal.
 */
#include "gui/processing/qcheck_window.h"
#include "gui/construction/row_outputs.h"
#include "gui/construction/workbench_window.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QClipboard>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QVBoxLayout>

#include "engine/format/matchday_file.h"
#include "engine/format/row_files.h"
#include "engine/format/tip_file.h"
#include "engine/io/file_io.h"
#include "engine/model/numbers.h"
#include "gui/platform/matchday_reading.h"
#include "gui/platform/snapshot.h"
#include "gui/platform/string_grid.h"
#include "gui/platform/text.h"
#include "gui/platform/text_fit.h"
#include "gui/platform/window_registry.h"
#include "gui/processing/analyse_window.h"

namespace velmora::gui {

namespace {
// Shared width of the two sliders and of the strip with the coloured panels. The right panel is
// positioned from it, so strip and sliders have to keep the same width to stay aligned.
constexpr int kPanelWidth = 157;

// The longest text of a column of numbers: with digits of one width, also the widest.
QString longestText(const TextGrid& grid, std::size_t col) {
    std::size_t longest = 0, at = 0;
    for (std::size_t r = 1; r < grid.size(); ++r)
        if (col < grid[r].size() && grid[r][col].size() > longest) longest = grid[r][col].size(), at = r;
    return longest == 0 ? QString() : toQString(grid[at][col]);
}
}  // namespace

TFQCheck::TFQCheck(Context& context) : ToolWindow(context, QString::fromLatin1(kName)) {
    // Closing destroys the window, and with it the rows, the rating and the undo steps.
    setAttribute(Qt::WA_DeleteOnClose);
    placeNavigation({QStringLiteral("BFQuote"), QStringLiteral("BFZeigen"), QStringLiteral("BFSpTagVerw"),
                     QStringLiteral("BFQcheck"), QStringLiteral("BFEingabe"), QStringLiteral("BFUpdate"),
                     QStringLiteral("BFAnalyse"), QStringLiteral("BFLive")});
    auto* body = new QHBoxLayout();
    contentLayout()->addLayout(body, 1);

    // ---- Rows -----------------------------------------------------------------------------
    auto* left = new QVBoxLayout();
    body->addLayout(left);
    auto* fileLine = new QHBoxLayout();
    fileLine->addWidget(makeLabel(this, QStringLiteral("LDatei")), 1);
    fileLine->addWidget(new QLabel(QStringLiteral("Tippreihen:"), this));
    fileLine->addWidget(makeLabel(this, QStringLiteral("LReihen"), QStringLiteral("0")));
    left->addLayout(fileLine);
    g1_ = new StringGrid(this, 15, 2, 1, 1);
    g1_->setObjectName(QStringLiteral("G1"));
    g1_->setColWidth(0, 40);
    for (int c = 1; c <= 13; ++c) g1_->setColWidth(c, 20);
    g1_->setColWidth(14, 62);
    g1_->setCell(0, 0, QStringLiteral("Tipp"));
    for (int c = 1; c <= 13; ++c) g1_->setCell(c, 0, QString::number(c));
    g1_->setCell(14, 0, QStringLiteral("Quote ↕"));
    // The rows stand whole in the grid: no sideways scrolling to reach game 13 and the factor.
    g1_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    for (int c = 0; c <= 14; ++c) widenColumnFor(*g1_, c, {g1_->cell(c, 0)}, false);
    // With the sideways scroll bar off, a column beyond the edge could not be reached, so the
    // grid's width is set after its columns have been widened. setGridText repeats both steps in
    // this order for new rows.
    fixWidthToColumns(*g1_, true);
    // The rows with the largest and smallest factor are found by their number in column 0, not by
    // their place in the grid. They are coloured only after a check and while the grid is not
    // sorted by factor. With a single row both numbers are equal and the colour for the largest
    // wins.
    g1_->setCellStyle([this](int col, int row) {
        CellStyle st;
        if (row < 1 || col < 1) return st;
        st.align = col == 14 ? CellAlign::Centre : CellAlign::Right;
        st.background = QColor(Qt::white);
        if (!sortedByFactor_ && check_) {
            const QString number = g1_->cell(0, row);
            if (!number.isEmpty() && number == largestRowNumber_)
                st.background = QColor(0xB7, 0xDB, 0xDB);
            else if (!number.isEmpty() && number == smallestRowNumber_)
                st.background = QColor(0xFF, 0xCA, 0xFF);
        }
        return st;
    });
    g1_->setContextMenuPolicy(Qt::CustomContextMenu);
    rowMenu_ = new QMenu(this);
    rowMenu_->setObjectName(QStringLiteral("Pop1Menu"));
    popupEntry_ = rowMenu_->addAction(QString::fromUtf8(kPopupHint));
    connect(popupEntry_, &QAction::triggered, this, [this] { removeSelectedRow(); });
    connect(g1_, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { rowMenu_->popup(g1_->viewport()->mapToGlobal(pos)); });
    // This signal also fires when the selection moves by keyboard, so the menu entry is up to date
    // before the menu opens.
    connect(g1_, &QTableWidget::currentCellChanged, this,
            [this](int row, int, int, int) { selectionChanged(row); });
    // The header is row 0 of the table itself, so a click on it arrives as an ordinary cell click
    // and is passed on for sorting.
    connect(g1_, &QTableWidget::cellClicked, this, [this](int row, int col) {
        if (row == 0) headerClick(col);
    });
    left->addWidget(g1_, 1);

    auto* inputs = new QHBoxLayout();
    inputs->addWidget(makeButton(this, QStringLiteral("bsSkinSpeedButton1"),
                                 QStringLiteral("Spielschein- datei öffnen..."),
                                 &TFQCheck::openTipFileClick));
    inputs->addWidget(makeButton(this, QStringLiteral("bsSkinSpeedButton2"),
                                 QStringLiteral("Textdatei öffnen..."), &TFQCheck::openTextFileClick));
    left->addLayout(inputs);

    // ---- Matchday, check, sliders, distribution ---------------------------------------------
    auto* right = new QVBoxLayout();
    body->addLayout(right, 1);
    auto* dayLine = new QHBoxLayout();
    dayLine->addWidget(makeButton(this, QStringLiteral("BOpen"), QStringLiteral("Spieltag einlesen..."),
                                  &TFQCheck::BOpenClick));
    dayLine->addWidget(makeLabel(this, QStringLiteral("LTag")));
    right->addLayout(dayLine);
    cbSpTagAuto_ = new QCheckBox(QStringLiteral("Mit Programmstart einlesen (Häkchen vorher setzen)"), this);
    cbSpTagAuto_->setObjectName(QStringLiteral("cbSpTagAuto"));
    connect(cbSpTagAuto_, &QCheckBox::toggled, this, [this](bool on) {
        // readSettings sets the box from the stored value, which also fires this signal; without
        // the guard, loading would write the setting straight back.
        if (loadingSettings_) return;
        reportFailure(ctx_.settings().write(kQuoteCheckMatchdayAtStart, on));
    });
    right->addWidget(cbSpTagAuto_);
    right->addWidget(makeButton(this, QStringLiteral("BCheckstart"), QStringLiteral("Quoten- Faktor-Check"),
                                &TFQCheck::BCheckstartClick));

    auto* summary = new QGridLayout();
    summary->addWidget(new QLabel(QStringLiteral("Ø-Quote"), this), 0, 0);
    summary->addWidget(makeLabel(this, QStringLiteral("LDQuote")), 0, 1);
    summary->addWidget(new QLabel(QStringLiteral("Minwert"), this), 1, 0);
    summary->addWidget(makeLabel(this, QStringLiteral("LMin")), 1, 1);
    summary->addWidget(new QLabel(QStringLiteral("Maxwert"), this), 2, 0);
    summary->addWidget(makeLabel(this, QStringLiteral("LMax")), 2, 1);
    right->addLayout(summary);

    p1_ = new QWidget(this);
    p1_->setObjectName(QStringLiteral("P1"));
    auto* p1l = new QVBoxLayout(p1_);
    auto* help = new QLabel(
        QStringLiteral("Durch jeden der beiden Schieber können Sie Tippreihen aussortieren. Links die "
                       "riskanten, rechts die Volkstipps."),
        p1_);
    help->setWordWrap(true);
    p1l->addWidget(help);
    auto* bounds = new QHBoxLayout();
    bounds->addWidget(new QLabel(QStringLiteral("Minwert"), p1_));
    bounds->addWidget(makeLabel(p1_, QStringLiteral("LMinW")));
    bounds->addStretch(1);
    bounds->addWidget(new QLabel(QStringLiteral("Maxwert"), p1_));
    bounds->addWidget(makeLabel(p1_, QStringLiteral("LMaxW")));
    p1l->addLayout(bounds);
    auto* scissors = new QWidget(p1_);
    scissors->setFixedSize(kPanelWidth, 14);
    scissors->setStyleSheet(QStringLiteral("background: #C8FAAF;"));
    pLeft_ = new QWidget(scissors);
    pLeft_->setObjectName(QStringLiteral("Pleft"));
    pLeft_->setStyleSheet(QStringLiteral("background: #FF6A6A;"));
    pLeft_->setGeometry(0, 0, 0, 14);
    pRight_ = new QWidget(scissors);
    pRight_->setObjectName(QStringLiteral("Pright"));
    pRight_->setStyleSheet(QStringLiteral("background: #FFB347;"));
    pRight_->setGeometry(kPanelWidth, 0, 0, 14);
    p1l->addWidget(scissors);
    bar1_ = new QSlider(Qt::Horizontal, p1_);
    bar1_->setObjectName(QStringLiteral("Bar1"));
    bar2_ = new QSlider(Qt::Horizontal, p1_);
    bar2_->setObjectName(QStringLiteral("Bar2"));
    for (QSlider* b : {bar1_, bar2_}) {
        b->setRange(0, 0);
        b->setFixedWidth(kPanelWidth);
        // Both sliders share one handler. The connection has this window as its context, so
        // sender() in barChanged tells which slider moved.
        connect(b, &QSlider::valueChanged, this, [this] { barChanged(); });
        p1l->addWidget(b);
    }
    p1l->addWidget(new QLabel(
        QStringLiteral("                  >= bleibt              Restreihen           <= bleibt"), p1_));
    auto* barLine = new QHBoxLayout();
    barLine->addWidget(makeLabel(p1_, QStringLiteral("LBar1")));
    barLine->addStretch(1);
    barLine->addWidget(makeLabel(p1_, QStringLiteral("LRest")));
    barLine->addStretch(1);
    barLine->addWidget(makeLabel(p1_, QStringLiteral("LBar2")));
    p1l->addLayout(barLine);
    auto* chart = new QGroupBox(QStringLiteral("Quotenfaktor-Verteilung"), p1_);
    chart->setObjectName(QStringLiteral("PChart"));
    auto* cl = new QGridLayout(chart);
    // The object names LWerte and Gauge1 repeat in each frame, so a lookup by name is only unique
    // within one frChart. The code here uses the two arrays, whose index is k - 1.
    for (int k = 1; k <= kFactorClasses; ++k) {
        auto* frame = new QWidget(chart);
        frame->setObjectName(QStringLiteral("frChart%1").arg(k));
        auto* fl = new QHBoxLayout(frame);
        fl->setContentsMargins(0, 0, 0, 0);
        auto* label = new QLabel(frame);
        label->setObjectName(QStringLiteral("LWerte"));
        label->setMinimumWidth(110);
        auto* gauge = new QProgressBar(frame);
        gauge->setObjectName(QStringLiteral("Gauge1"));
        gauge->setRange(0, 1);
        gauge->setValue(0);
        gauge->setFormat(QStringLiteral("%v"));
        fl->addWidget(label);
        fl->addWidget(gauge, 1);
        cl->addWidget(frame, k - 1, 0);
        gauges_[static_cast<std::size_t>(k - 1)] = gauge;
        classLabels_[static_cast<std::size_t>(k - 1)] = label;
    }
    p1l->addWidget(chart);
    right->addWidget(p1_);

    auto* cutLine = new QHBoxLayout();
    cutLine->addWidget(makeButton(this, QStringLiteral("Braus"), QStringLiteral("Tippreihen aussortieren"),
                                  &TFQCheck::BrausClick));
    cutLine->addWidget(
        makeButton(this, QStringLiteral("BUndo"), QStringLiteral("Rückgängig"), &TFQCheck::BUndoClick));
    // The button is enabled exactly while undo_ holds a step; every place that fills, pops or
    // clears undo_ has to keep this in step.
    button(QStringLiteral("BUndo"))->setEnabled(false);
    cutLine->addWidget(makeButton(this, QStringLiteral("bsSkinSpeedButton3"), QStringLiteral("Abbild"),
                                  &TFQCheck::pictureClick));
    right->addLayout(cutLine);

    // ---- Outputs --------------------------------------------------------------------------
    auto* outputs = new QGridLayout();
    outputs->addWidget(makeButton(this, QStringLiteral("BSave"),
                                  QStringLiteral("Als Spielschein speichern..."), &TFQCheck::BSaveClick),
                       0, 0);
    outputs->addWidget(makeButton(this, QStringLiteral("BSavetxt"), QStringLiteral("Als Text speichern..."),
                                  &TFQCheck::BSavetxtClick),
                       0, 1);
    outputs->addWidget(makeButton(this, QStringLiteral("bsSkinSpeedButton4"),
                                  QStringLiteral("Upload- Format..."), &TFQCheck::uploadClick),
                       0, 2);
    auto* rg = new QGroupBox(QStringLiteral("Text- Trenner:"), this);
    rg->setObjectName(QStringLiteral("RGT"));
    auto* rgl = new QHBoxLayout(rg);
    rgt_ = new QButtonGroup(this);
    for (int i = 0; i < 4; ++i) {
        auto* r =
            new QRadioButton(toQString(std::string(kTextSeparatorNames[static_cast<std::size_t>(i)])), rg);
        // The button's id is its index in kTextSeparatorNames and is later passed to
        // separatorOfIndex, so names and separators have to stay in the same order.
        rgt_->addButton(r, i);
        rgl->addWidget(r);
    }
    rgt_->button(0)->setChecked(true);
    outputs->addWidget(rg, 1, 0, 1, 3);
    outputs->addWidget(makeButton(this, QStringLiteral("BCopy2"),
                                  QStringLiteral("Tippreihen in Zwischenablage"), &TFQCheck::BCopy2Click),
                       2, 0);
    outputs->addWidget(makeButton(this, QStringLiteral("bsSkinSpeedButton5"),
                                  QStringLiteral("Zur Tipp- anpassung"), &TFQCheck::toWorkbenchClick),
                       2, 1);
    outputs->addWidget(makeButton(this, QStringLiteral("BAnalyse"), QStringLiteral("Tippreihen- Analyse"),
                                  &TFQCheck::BAnalyseClick),
                       2, 2);
    button(QStringLiteral("bsSkinSpeedButton5"))->setEnabled(ctx_.windows.available<TFOptimier>());
    right->addLayout(outputs);
    right->addStretch(1);

    setClientSize(750, 577);
}

void TFQCheck::setLabel(const QString& name, const QString& text) {
    // An unknown name is silently ignored, so a misspelt label name shows up only as a text that
    // never changes.
    if (QLabel* l = label(name)) l->setText(text);
}

// ---- Settings and matchday ------------------------------------------------------------------

void TFQCheck::readSettings() {
    const Settings st = ctx_.settings();
    // Keeps the toggled handler of the box from writing the setting while it is being loaded.
    loadingSettings_ = true;
    cbSpTagAuto_->setChecked(st.read(kQuoteCheckMatchdayAtStart));
    loadingSettings_ = false;
    const std::string named = st.read(kQuoteCheckMatchdayFile);
    if (cbSpTagAuto_->isChecked() && isExistingFile(named)) {
        SpieltagEinlesen(toQString(named));
        // The window's own matchday has priority. The return also applies if reading it failed, so
        // the structure window's matchday is not tried then.
        return;
    }
    // A stored name whose file no longer exists is erased. This also happens with the box
    // unticked, while the name of an existing file is kept for later.
    if (!named.empty() && !isExistingFile(named)) reportFailure(st.write(kQuoteCheckMatchdayFile, ""));
    // The matchday the structure window loads at start.
    const std::string structureDay = st.read(kStructureMatchdayFile);
    if (st.read(kStructureMatchdayAtStart) && isExistingFile(structureDay))
        SpieltagEinlesen(toQString(structureDay));
}

void TFQCheck::BOpenClick() {
    const QString file = ctx_.dialogs.openFile(QStringLiteral("Spieltag öffnen"),
                                               toQString(ctx_.state.paths.spieltage.string()),
                                               QStringLiteral("Spieltag-Datei|*.sptag"));
    if (file.isEmpty()) return;
    if (!SpieltagEinlesen(file)) return;
    // The file name is stored only if the box is ticked at this moment. Ticking it afterwards
    // saves the switch alone, and the next start would still look for the earlier file.
    if (cbSpTagAuto_->isChecked()) {
        const Settings st = ctx_.settings();
        // reportFailure returns true on an error, so the switch is written only once the name has
        // been stored.
        if (!reportFailure(st.write(kQuoteCheckMatchdayFile, toStdString(file))))
            reportFailure(st.write(kQuoteCheckMatchdayAtStart, true));
    }
    // The rows are rated again at once, but only if there are tendencies and rows to rate;
    // otherwise choosing a matchday would end in an error message.
    if (hasFirstTendency(day_.Proz) && hasRow()) BCheckstartClick();
}

bool TFQCheck::SpieltagEinlesen(const QString& file) {
    // Reads into a local record first, so a failed read leaves the current matchday and its date
    // label as they were. A rating already shown is not renewed here; BOpenClick does that.
    TSpieltag record;
    if (!readMatchdayReporting(ctx_, file, record)) return false;
    day_ = record;
    setLabel(QStringLiteral("LTag"), toQString(formatDate(day_.Datum)));
    return true;
}

// ---- Grid -----------------------------------------------------------------------------------

TextGrid TFQCheck::gridText() const {
    return g1_->rowsText(0, g1_->rowCount() - 1);
}

// Replaces the data rows and leaves the header alone. A text with only a header still gives two
// grid rows, the second one blank. Columns after the factor are dropped. Row counts, labels and
// check_ are not touched, so callers update what they need themselves.
void TFQCheck::setGridText(const TextGrid& grid) {
    g1_->setRowCount(std::max<int>(2, static_cast<int>(grid.size())));
    g1_->clearDataCells();
    for (int r = 1; r < g1_->rowCount(); ++r) g1_->setCell(0, r, QString());
    for (std::size_t r = 1; r < grid.size(); ++r)
        for (std::size_t c = 0; c < grid[r].size() && c <= kFactorColumn; ++c)
            g1_->setCell(static_cast<int>(c), static_cast<int>(r), toQString(grid[r][c]));
    widenColumnFor(*g1_, 0, {longestText(grid, 0)}, false);
    widenColumnFor(*g1_, static_cast<int>(kFactorColumn), {longestText(grid, kFactorColumn)}, false);
    fixWidthToColumns(*g1_, true);
    g1_->viewport()->update();
}

bool TFQCheck::hasRow() const {
    // Counts rows in the text instead of asking rowCount(), which is at least 2 even when the grid
    // holds nothing.
    return rowsInGrid(gridText()) > 0;
}

std::vector<TAnalyseArray> TFQCheck::rows() const {
    return gridRows(gridText());
}

void TFQCheck::loadRows(const TextGrid& grid, const QString& fileLabel) {
    // A null label means that the shown file name stays, while an empty but non-null string clears
    // it.
    if (!fileLabel.isNull()) setLabel(QStringLiteral("LDatei"), fileLabel);
    // The old rating goes first, since its factors and row numbers belong to the old rows. Without
    // it the cell style marks nothing and the sliders do nothing until a new check succeeds.
    check_.reset();
    clearCheckDisplay();
    sortedByFactor_ = false;
    descendingNext_ = true;
    setGridText(grid);
    // The count is set here as well because the check below returns early on an error; the new
    // rows then stay in the grid, unrated but counted.
    setLabel(QStringLiteral("LReihen"), toQString(formatNumber(rowsInGrid(grid), 0)));
    // Undo steps are copies of the previous list and must not bring it back under the new file
    // name.
    undo_.clear();
    button(QStringLiteral("BUndo"))->setEnabled(false);
    BCheckstartClick();
}

void TFQCheck::clearCheckDisplay() {
    // The sliders keep their old range and position. That has no effect, because barChanged and
    // BrausClick return while check_ is empty.
    for (const char* name : {"LDQuote", "LMin", "LBar1", "LMinW", "LMax", "LBar2", "LMaxW", "LRest"})
        setLabel(QString::fromLatin1(name), QString());
    for (int k = 0; k < kFactorClasses; ++k) {
        classLabels_[static_cast<std::size_t>(k)]->clear();
        gauges_[static_cast<std::size_t>(k)]->setRange(0, 1);
        gauges_[static_cast<std::size_t>(k)]->setValue(0);
        gauges_[static_cast<std::size_t>(k)]->setFormat(QStringLiteral("%v"));
    }
    pLeft_->setGeometry(0, 0, 0, pLeft_->height());
    pRight_->setGeometry(kPanelWidth, 0, 0, pRight_->height());
}

void TFQCheck::takeRows(const std::vector<TAnalyseArray>& rows, const QString& fileLabel) {
    // Entry point for rows from other windows: they are loaded and rated first, then the window is
    // opened by its registry name.
    loadRows(rowGrid(rows), fileLabel);
    ctx_.windows.open(registryName());
}

void TFQCheck::openTipFileClick() {
    const QString file = ctx_.dialogs.openFile(QStringLiteral("Spielscheindatei einlesen"),
                                               toQString(ctx_.state.paths.spielscheine.string()),
                                               QStringLiteral("Spielschein|*.tt13"));
    if (file.isEmpty()) return;
    std::vector<TScheinOffen> records;
    // On a read error the current rows, their rating and the undo steps stay as they are, because
    // loadRows is not reached.
    if (reportFailure(readTipFile(toStdString(file), records))) return;
    loadRows(tipRecordsToGrid(records), QFileInfo(file).fileName());
}

void TFQCheck::openTextFileClick() {
    const QString file = ctx_.dialogs.openFile(QStringLiteral("Eine Text-Datei einlesen"),
                                               toQString(ctx_.state.paths.pools.string()),
                                               QStringLiteral("Text-Dateien|*.txt;*.csv"));
    if (file.isEmpty()) return;
    QuoteTextRows text;
    if (reportFailure(readQuoteCheckTextFile(toStdString(file), text))) return;
    // Lines without a valid row do not stop the reading. Their number is reported, and the rows
    // that were found are loaded afterwards.
    if (text.skippedLines > 0)
        ctx_.dialogs.info(
            toQString(formatNumber(static_cast<double>(text.skippedLines), 0)) +
            QStringLiteral(" Zeile(n) ohne Tippreihe aus 13 Zeichen 1, 0, 2 habe ich übergangen."));
    loadRows(rowGrid(text.rows), QFileInfo(file).fileName());
}

// ---- Check, sliders, cutting ----------------------------------------------------------------

void TFQCheck::BCheckstartClick() {
    TextGrid g = gridText();
    // Works on a copy of the text that is written back only on success. After an error the grid,
    // the labels and the previous check_ remain unchanged.
    GridCheck c = checkGrid(g, day_.Proz);
    if (reportFailure(c.error)) return;
    setGridText(g);
    // From here on a result with at least one row is assumed: the largest and smallest row are
    // used as indexes, and the sliders run to n - 1.
    const QuoteCheck& qc = *c.check;
    const int n = static_cast<int>(qc.factors.size());
    // The new rating covers only rows still present, so earlier removals must not be subtracted
    // again in barChanged.
    removedByHand_ = 0;
    // The number text is kept instead of the grid row, because sorting moves rows while their
    // numbers go with them.
    largestRowNumber_ = toQString(c.rowNumbers[qc.largestRow]);
    smallestRowNumber_ = toQString(c.rowNumbers[qc.smallestRow]);
    check_ = std::move(c);
    setLabel(QStringLiteral("LReihen"), toQString(formatNumber(n, 0)));
    setLabel(QStringLiteral("LDQuote"), toQString(factorText(qc.average)));
    for (const char* name : {"LMin", "LBar1", "LMinW"})
        setLabel(QString::fromLatin1(name), toQString(factorText(qc.smallest)));
    for (const char* name : {"LMax", "LBar2", "LMaxW"})
        setLabel(QString::fromLatin1(name), toQString(factorText(qc.largest)));
    setLabel(QStringLiteral("LRest"), toQString(formatNumber(n, 0)));
    for (int k = 0; k < kFactorClasses; ++k) {
        const FactorClass& fc = check_->check->classes[static_cast<std::size_t>(k)];
        classLabels_[static_cast<std::size_t>(k)]->setText(toQString(fc.label));
        // Every bar runs to the total number of rows, so the bars can be compared: 25 of 100 rows
        // fill a quarter. The text on the bar is the count itself.
        gauges_[static_cast<std::size_t>(k)]->setRange(0, n);
        gauges_[static_cast<std::size_t>(k)]->setValue(fc.count);
        gauges_[static_cast<std::size_t>(k)]->setFormat(toQString(formatNumber(fc.count, 0)));
    }
    for (QSlider* b : {bar1_, bar2_}) {
        // Changing the range can shift a slider's value. Blocking the signals keeps barChanged
        // from running while one slider is already set up and the other is not.
        const QSignalBlocker block(b);
        b->setRange(0, n - 1);
    }
    {
        const QSignalBlocker block1(bar1_), block2(bar2_);
        // The sliders go to the two ends, which means nothing is cut: for 100 rows they stand at 0
        // and 99. Since the signals are blocked, the panels are reset by hand below.
        bar1_->setValue(0);
        bar2_->setValue(n - 1);
    }
    pLeft_->setGeometry(0, 0, 0, pLeft_->height());
    pRight_->setGeometry(kPanelWidth, 0, 0, pRight_->height());
    g1_->viewport()->update();
}

void TFQCheck::barChanged() {
    if (!check_) return;
    // The sliders do not cross: the left one stops at the right one and the other way round.
    if (sender() == bar1_ && bar1_->value() > bar2_->value()) bar1_->setValue(bar2_->value());
    // setValue fires valueChanged again and so runs barChanged a second time. That inner call
    // finds both sliders equal and corrects nothing, which ends the recursion.
    if (sender() == bar2_ && bar2_->value() < bar1_->value()) bar2_->setValue(bar1_->value());
    const QuoteCheck& qc = *check_->check;
    const int n = static_cast<int>(qc.factors.size());
    // The slider values are places in qc.ranking, not factors. A place leads to a row index, and
    // that index to the factor shown under the slider.
    const int b1 = bar1_->value(), b2 = bar2_->value();
    // Each width stands for the number of places outside its slider. With n = 10, b1 = 2 and b2 =
    // 7 the left one gets 2 and the right one 10 - 7 - 1 = 2. With b2 at n - 1 the right one gets
    // 0.
    const int leftWidth = sliderPanelWidth(b1, n), rightWidth = sliderPanelWidth(n - b2 - 1, n);
    pLeft_->setGeometry(0, 0, leftWidth, pLeft_->height());
    // The right panel grows from the right edge to the left: at a width of 40 it starts at 157 -
    // 40 = 117.
    pRight_->setGeometry(kPanelWidth - rightWidth, 0, rightWidth, pRight_->height());
    setLabel(QStringLiteral("LBar1"),
             toQString(factorText(qc.factors[qc.ranking[static_cast<std::size_t>(b1)]])));
    setLabel(QStringLiteral("LBar2"),
             toQString(factorText(qc.factors[qc.ranking[static_cast<std::size_t>(b2)]])));
    // The rating still contains rows removed by hand, so their number is passed in to correct the
    // remainder.
    setLabel(QStringLiteral("LRest"), toQString(formatNumber(rowsBetweenSliders(b1, b2, removedByHand_), 0)));
}

void TFQCheck::pushUndo() {
    // Has to run before the grid is changed, because it stores the text the grid shows at that
    // moment.
    undo_.push_back(gridText());
    button(QStringLiteral("BUndo"))->setEnabled(true);
}

void TFQCheck::BrausClick() {
    if (!check_) return;
    // With both sliders at their ends there is nothing to cut, and no undo step is created.
    if (bar1_->value() == 0 && bar2_->value() == bar2_->maximum()) return;
    TextGrid g = gridText();
    // The cut changes g in place, so the earlier state is copied first. It becomes an undo step
    // only if the cut reports a change, which is why pushUndo is not used here.
    const TextGrid before = g;
    if (!cutOutsideSliders(g, *check_, bar1_->value(), bar2_->value())) return;
    undo_.push_back(before);
    button(QStringLiteral("BUndo"))->setEnabled(true);
    // check_ and the slider positions stay, so the sliders can be moved further in and cut again
    // against the same ranking. Moving them outwards brings no row back; only undo does.
    setGridText(g);
    setLabel(QStringLiteral("LReihen"), toQString(formatNumber(rowsInGrid(g), 0)));
}

void TFQCheck::selectionChanged(int line) {
    // The header row and a missing selection have no caption of their own. The flag is passed
    // along because after sorting by factor the line index no longer tells the row's number.
    if (line > 0)
        popupEntry_->setText(toQString(removeRowCaption(static_cast<std::size_t>(line), sortedByFactor_)));
}

void TFQCheck::removeSelectedRow() {
    const int line = g1_->currentRow();
    // Covers the header, which is row 0, and the case without a current cell, where currentRow()
    // is -1.
    if (line <= 0 || line >= g1_->rowCount()) return;
    pushUndo();
    TextGrid g = gridText();
    emptyLine(g, static_cast<std::size_t>(line));
    setGridText(g);
    // The caption was made for the row just removed, so the entry returns to its general hint.
    popupEntry_->setText(QString::fromUtf8(kPopupHint));
    // check_ is not calculated again after a removal; this counter lets barChanged show the right
    // remainder until the next check sets it back to 0.
    ++removedByHand_;
    const QString left = toQString(formatNumber(rowsInGrid(g), 0));
    setLabel(QStringLiteral("LReihen"), left);
    setLabel(QStringLiteral("LRest"), left);
}

void TFQCheck::BUndoClick() {
    if (undo_.empty()) return;
    setGridText(undo_.back());
    undo_.pop_back();
    button(QStringLiteral("BUndo"))->setEnabled(!undo_.empty());
    // Both counts are set before the check because it returns early on an error. If it succeeds,
    // it rates the restored rows and puts the sliders back to their ends, so earlier slider
    // positions are not restored.
    const QString lines = toQString(formatNumber(rowsInGrid(gridText()), 0));
    setLabel(QStringLiteral("LRest"), lines);
    setLabel(QStringLiteral("LReihen"), lines);
    BCheckstartClick();
}

void TFQCheck::headerClick(int column) {
    // Only the number and factor columns sort; clicks on the game columns are ignored.
    if (column != 0 && column != static_cast<int>(kFactorColumn)) return;
    TextGrid g = gridText();
    // The number column brings back the original order and allows the colours for largest and
    // smallest again. The factor column passes true on the first click, false on the second and so
    // on; a click on the number column starts this over with true. Sorting creates no undo step
    // and leaves check_ alone.
    if (column == 0) {
        sortByRowNumber(g);
        sortedByFactor_ = false;
        descendingNext_ = true;
    } else {
        sortByFactor(g, descendingNext_);
        descendingNext_ = !descendingNext_;
        sortedByFactor_ = true;
    }
    setGridText(g);
}

// ---- Outputs --------------------------------------------------------------------------------

QString TFQCheck::askSaveName(const QString& title, const QString& folder, const QString& filter) {
    // Shared by the three file outputs. Without rows it reports that before any dialog opens. An
    // empty result stands for both that case and a cancelled dialog, so callers need only one
    // test.
    if (!hasRow()) {
        ctx_.dialogs.error(QString::fromUtf8(kNothingToSaveMessage));
        return {};
    }
    return ctx_.dialogs.saveFile(title, folder, filter);
}

void TFQCheck::BSaveClick() {
    const QString file = askSaveName(QStringLiteral("Spielschein speichern"),
                                     toQString(ctx_.state.paths.spielscheine.string()),
                                     QStringLiteral("Spielschein-Datei|*.tt13"));
    if (file.isEmpty()) return;
    // The grid text also carries the row number and the factor, so it is reduced before it goes to
    // the writer. It is read at this moment, after any cuts and removals.
    reportFailure(writeTipFile(toStdString(file), outcomeColumnsOnly(gridText())));
}

void TFQCheck::BSavetxtClick() {
    const QString file =
        askSaveName(QStringLiteral("Text-Datei speichern"), toQString(ctx_.state.paths.pools.string()),
                    QStringLiteral("Text-Datei|*.txt|CSV-Datei|*.csv"));
    if (file.isEmpty()) return;
    // checkedId() is -1 when no button is checked; max turns that into index 0. An index without a
    // separator falls back to the comma.
    const auto separator = separatorOfIndex(std::max(0, rgt_->checkedId())).value_or(TextSeparator::Komma);
    reportFailure(writeTextExport(toStdString(file), outcomeColumnsOnly(gridText()), separator));
}

void TFQCheck::uploadClick() {
    const QString file =
        askSaveName(QStringLiteral("Für WESTLOTTO speichern"),
                    toQString(ctx_.state.paths.spielscheine.string()), QStringLiteral("CSV-Datei|*.csv"));
    if (file.isEmpty()) return;
    reportFailure(writeUploadExport(toStdString(file), outcomeColumnsOnly(gridText())));
}

void TFQCheck::BCopy2Click() {
    const auto separator = separatorOfIndex(std::max(0, rgt_->checkedId())).value_or(TextSeparator::Komma);
    QStringList lines;
    for (const std::string& line : rowTextLines(gridText(), separator)) lines << toQString(line);
    // The line break stands only between the lines, not after the last one. Unlike the file
    // outputs, this one does not ask for rows first and replaces the clipboard contents in any
    // case.
    QApplication::clipboard()->setText(lines.join(QStringLiteral("\r\n")));
}

void TFQCheck::toWorkbenchClick() {
    // The rows are taken from the grid, not from the file they came from, so what has been cut or
    // removed is not handed over.
    handRowsToAdjustment(ctx_, analyseRowsToErg(rows()));
}

void TFQCheck::BAnalyseClick() {
    // The rows go into the shared program state first and are there even if the analysis window
    // cannot be had. The window then receives that same list together with the file name shown
    // here.
    ctx_.state.reihen = rows();
    if (auto* analysis = ctx_.windows.get<TFAnalyse>())
        analysis->takeRows(ctx_.state.reihen, label(QStringLiteral("LDatei"))->text());
}

void TFQCheck::pictureClick() {
    // Without a picture store the click does nothing.
    if (!ctx_.pictures) return;
    snapshotBottomCut(
        *ctx_.pictures, p1_,
        QFileInfo(label(QStringLiteral("LDatei"))->text()).completeBaseName() + QStringLiteral("-QF-Spanne"),
        0, 20);
}

}  // namespace velmora::gui
