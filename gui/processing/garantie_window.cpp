/*
 * Shows the guarantee table of one base-tip system on three tabbed grids, with a conclusion text
 * below them. A system key is first turned into a matrix; a matrix at hand goes straight to the
 * calculation, which reports to a gauge and can be stopped. The result is built in a local table
 * and becomes the window's table only when the run is complete; filling the grids, the captions,
 * the export and the pictures all start from there. The flag for a present table guards caption,
 * export and pictures, while the flag for a running calculation keeps a second one from starting.
 */
#include "gui/processing/garantie_window.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <random>

#include "gui/platform/busy_cursor.h"
#include "gui/platform/grid_export.h"
#include "gui/platform/heading.h"
#include "gui/platform/snapshot.h"
#include "gui/platform/string_grid.h"
#include "gui/platform/text.h"
#include "gui/platform/window_registry.h"
#include "gui/processing/gauge_progress.h"

namespace velmora::gui {

namespace {

// Steps of the gauge. The bar's range and GaugeProgress must use the same value, or the bar would
// not end at its right edge.
constexpr int kGaugeMax = 1000;
constexpr int kColumns = 9;  // GTF, entweder/oder, ranks 1–4, cases, relative, absolute
// Indexed by view number, which is also the tab index and the index into grids_ and pages_. The
// order must stay the same in all of them.
const char* const kViewNames[3] = {"Detail-Ansicht", "Zusammenfassung I", "Zusammenfassung II"};

// Both lists need exactly kColumns entries, because the loop reads them by column number without a
// check.
void setHeaders(StringGrid* g) {
    // "Grundtipp- fehler" and "Anzahl der Fälle" are written over the two header lines.
    const QStringList top{QStringLiteral("Grundtipp-"),
                          QString(),
                          QStringLiteral("Anzahl der Rangtreffer"),
                          QString(),
                          QString(),
                          QString(),
                          QStringLiteral("Anzahl der"),
                          QStringLiteral("in %"),
                          QString()};
    const QStringList second{
        QStringLiteral("fehler"), QString(),           QStringLiteral("1"),     QStringLiteral("2"),
        QStringLiteral("3"),      QStringLiteral("4"), QStringLiteral("Fälle"), QStringLiteral("relativ"),
        QStringLiteral("absolut")};
    for (int c = 0; c < kColumns; ++c) {
        g->setCell(c, 0, top[c]);
        g->setCell(c, 1, second[c]);
    }
    // setSpan takes the row first, setCell the column first. The first span lays the rank heading
    // over columns 2 to 5, the second lays "in %" over columns 7 and 8.
    g->setSpan(0, 2, 1, 4);
    g->setSpan(0, 7, 1, 2);
}

}  // namespace

TFGarantie::TFGarantie(Context& context) : ToolWindow(context, QString::fromLatin1(kName)) {
    placeNavigation({QStringLiteral("BFQuote"), QStringLiteral("BCalc")});
    contentLayout()->addWidget(makeHeading(QStringLiteral("Garantietabelle"), this));
    auto* nameLine = new QHBoxLayout();
    nameLine->addWidget(new QLabel(QStringLiteral("Für:"), this));
    lName_ = makeLabel(this, QStringLiteral("LName"));
    makeBold(lName_);
    nameLine->addWidget(lName_, 1);
    contentLayout()->addLayout(nameLine);

    auto* body = new QHBoxLayout();
    contentLayout()->addLayout(body, 1);
    pc1_ = new QTabWidget(this);
    pc1_->setObjectName(QStringLiteral("PC1"));
    body->addWidget(pc1_, 1);
    // clearViews and fillViews find these buttons by name on their page, so the pattern BShot,
    // BShot2, BShot3 must match the names built there.
    const QString shotNames[3] = {QStringLiteral("BShot"), QStringLiteral("BShot2"),
                                  QStringLiteral("BShot3")};
    for (int v = 0; v < 3; ++v) {
        auto* page = new QWidget(pc1_);
        auto* layout = new QVBoxLayout(page);
        auto* grid = new StringGrid(page, kColumns, 2, 0, 2);
        grid->setObjectName(QStringLiteral("G%1").arg(v + 1));
        const int widths[kColumns] = {80, 74, 60, 60, 60, 60, 96, 90, 90};
        for (int c = 0; c < kColumns; ++c) grid->setColWidth(c, widths[c]);
        grid->setDefaultRowHeight(18);
        grid->setCellStyle([](int col, int row) {
            CellStyle s;
            // Header rows and columns 0 to 5 are centred; below the headers, columns 6 to 8 (cases
            // and percentages) are aligned right.
            s.align = row < 2 || col <= 5 ? CellAlign::Centre : CellAlign::Right;
            return s;
        });
        setHeaders(grid);
        layout->addWidget(grid, 1);
        auto* shotLine = new QHBoxLayout();
        shotLine->addStretch(1);
        // v is captured by value, so each button keeps the number of its own page after the loop
        // has ended.
        QPushButton* shot =
            makeButton(page, shotNames[v], QStringLiteral("Abbild"), [this, v] { BShotClick(v); });
        shot->setToolTip(QStringLiteral("Abbild der Ansicht"));
        shot->hide();
        shotLine->addWidget(shot);
        layout->addLayout(shotLine);
        grids_.push_back(grid);
        pages_.push_back(page);
        pc1_->addTab(page, QString::fromUtf8(kViewNames[v]));
    }
    // Connected after the pages are added, so adding them does not call showCaption while the
    // window is still being built.
    connect(pc1_, &QTabWidget::currentChanged, this, [this](int) { showCaption(); });

    auto* side = new QVBoxLayout();
    body->addLayout(side);
    QPushButton* stop =
        makeButton(this, QStringLiteral("BStop"), QStringLiteral("Stopp"), &TFGarantie::BStopClick);
    stop->setToolTip(QStringLiteral("Berechnung abbrechen"));
    stop->hide();
    side->addWidget(stop);
    QPushButton* exportButton =
        makeButton(this, QStringLiteral("BExport"), QStringLiteral("Export"), &TFGarantie::BExportClick);
    exportButton->setToolTip(QStringLiteral("Ansicht in eine Tabellenkalkulation exportieren"));
    exportButton->setEnabled(false);
    side->addWidget(exportButton);
    pGauge_ = new QWidget(this);
    auto* gaugeLayout = new QVBoxLayout(pGauge_);
    gaugeLayout->setContentsMargins(0, 0, 0, 0);
    gaugeLayout->addWidget(new QLabel(QStringLiteral("Prozess läuft..."), pGauge_));
    gauge_ = new QProgressBar(pGauge_);
    gauge_->setObjectName(QStringLiteral("Gauge1"));
    gauge_->setRange(0, kGaugeMax);
    gauge_->setTextVisible(false);
    gaugeLayout->addWidget(gauge_);
    pGauge_->hide();
    side->addWidget(pGauge_);
    lAbbruch_ = makeLabel(this, QStringLiteral("LAbbruch"), QStringLiteral("Prozess wurde abgebrochen"));
    lAbbruch_->setWordWrap(true);
    lAbbruch_->hide();
    side->addWidget(lAbbruch_);
    // Takes the notice of a stopped run away after five seconds. It fires once per start.
    abbruchTimer_ = new QTimer(this);
    abbruchTimer_->setSingleShot(true);
    abbruchTimer_->setInterval(5000);
    connect(abbruchTimer_, &QTimer::timeout, lAbbruch_, &QWidget::hide);
    side->addStretch(1);

    contentLayout()->addWidget(new QLabel(QStringLiteral("Fazit:"), this));
    mFazit_ = new QPlainTextEdit(this);
    mFazit_->setObjectName(QStringLiteral("MFazit"));
    mFazit_->setReadOnly(true);
    mFazit_->setFixedHeight(78);
    contentLayout()->addWidget(mFazit_);
    // Has to follow the creation of the tabs, grids, picture buttons, export button and text
    // fields, since it touches all of them.
    clearViews();
    setClientSize(760, 640);
}

// The ending added to the system name in the caption and in picture titles: view 1 gives " -
// Zusammenfassung I". View 2 gets a different ending when its table is marked as like the first
// summary.
QString TFGarantie::viewSuffix(int view) const {
    if (view == 2 && hasTable_ && table_.summary2LikeSummary1)
        return QStringLiteral(" - Zusammenfassung II - nicht wirklich");
    return QStringLiteral(" - ") + QString::fromUtf8(kViewNames[view]);
}

void TFGarantie::showCaption() {
    if (!hasTable_) return;
    lName_->setText(toQString(table_.name) + viewSuffix(pc1_->currentIndex()));
}

// Back to the state without a table: each grid keeps only its two header rows, and the first tab
// alone stays visible, without its picture button. The constructor and the start of each
// calculation use it.
void TFGarantie::clearViews() {
    hasTable_ = false;
    table_ = {};
    for (StringGrid* g : grids_) g->setRowCount(2);
    for (int v = 0; v < 3; ++v) {
        pages_[static_cast<std::size_t>(v)]
            ->findChild<QPushButton*>(v == 0 ? QStringLiteral("BShot") : QStringLiteral("BShot%1").arg(v + 1))
            ->hide();
        pc1_->setTabVisible(v, v == 0);
    }
    pc1_->setTabText(2, QString::fromUtf8(kViewNames[2]));
    mFazit_->clear();
    lName_->clear();
    button(QStringLiteral("BExport"))->setEnabled(false);
}

// Looks the key up in a catalogue that includes the imported systems now in the shared state. If
// the entry or the matrix is missing, the error is reported and the table shown so far stays,
// because clearing happens only in the overload called last.
void TFGarantie::Garantietabelle(int key) {
    BaseTipCatalogue catalogue;
    catalogue.imported = ctx_.state.impSys;
    const auto entry = catalogue.entry(key);
    // Seeding with the key makes repeated calls for one system start from the same random
    // sequence.
    std::mt19937_64 rng(static_cast<std::uint64_t>(key));  // the order of the rows does not change the table
    const BaseTipMatrixRead read = baseTipMatrixOf(catalogue, key, ctx_.state.paths.systeme, rng);
    if (!entry || !read.matrix) {
        reportFailure(read.error);
        return;
    }
    Garantietabelle(*entry, catalogue.kindOf(key) == BaseTipKind::Imported, *read.matrix);
}

// A run processes interface events, so another call can arrive before it ends; running_ turns that
// call away. The views are cleared first, so that nobody sees the old table under a new
// calculation.
void TFGarantie::Garantietabelle(const TGTSys& system, bool imported, const BaseTipMatrix& matrix) {
    if (running_) return;
    ctx_.windows.open(registryName());
    clearViews();
    running_ = true;
    stopRequested_ = false;
    lAbbruch_->hide();
    button(QStringLiteral("BStop"))->show();
    pGauge_->show();
    gauge_->setValue(0);
    // QPointer turns null when the window is destroyed, which makes the check after the run
    // possible without touching a member.
    QPointer<TFGarantie> self(this);
    // Filled locally, so hasTable_ stays false during the run and export or picture clicks handled
    // in between do nothing.
    GuaranteeTable table;
    {
        // The block ends the busy cursor before any message box opens.
        const BusyCursor busy;
        GaugeProgress progress(gauge_, kGaugeMax, stopRequested_);
        table = buildGuaranteeTable(system, imported, matrix, &progress);
    }
    if (!self) return;  // the window went while the interface processed events
    running_ = false;
    stopRequested_ = false;
    button(QStringLiteral("BStop"))->hide();
    pGauge_->hide();
    // The table of a stopped run is dropped; the views stay empty as clearViews left them, and the
    // notice appears for five seconds.
    if (table.stopped) {
        lAbbruch_->show();
        abbruchTimer_->start();
        return;
    }
    // Table and flag must be set before fillViews, whose last step, showCaption, returns at once
    // without them.
    table_ = std::move(table);
    hasTable_ = true;
    fillViews();
    if (!table_.noDetail.empty()) ctx_.dialogs.info(toQString(noDetailMessage(table_.noDetail.size())));
}

void TFGarantie::fillGrid(StringGrid* grid, const std::vector<GuaranteeLine>& lines) {
    const auto text = guaranteeExportLines(lines);
    grid->setRowCount(static_cast<int>(lines.size()) + 2);
    for (std::size_t r = 1; r < text.size(); ++r)
        for (int c = 0; c < kColumns; ++c)
            grid->setCell(c, static_cast<int>(r) + 1, toQString(text[r][static_cast<std::size_t>(c)]));
}

void TFGarantie::fillViews() {
    fillGrid(grids_[0], table_.detail);
    fillGrid(grids_[1], table_.summary1);
    fillGrid(grids_[2], table_.summary2);
    // With showDetail set, only the detail tab is offered. Otherwise all three tabs are visible
    // and the first summary opens.
    const bool detail = table_.showDetail;
    pc1_->setTabVisible(0, true);
    pc1_->setTabVisible(1, !detail);
    pc1_->setTabVisible(2, !detail);
    pc1_->setTabText(2, table_.summary2LikeSummary1 ? QStringLiteral("Zusammenfassung II - nicht wirklich")
                                                    : QString::fromUtf8(kViewNames[2]));
    pc1_->setCurrentIndex(detail ? 0 : 1);
    for (int v = 0; v < 3; ++v)
        pages_[static_cast<std::size_t>(v)]
            ->findChild<QPushButton*>(v == 0 ? QStringLiteral("BShot") : QStringLiteral("BShot%1").arg(v + 1))
            ->setVisible(pc1_->isTabVisible(v));
    QStringList lines;
    for (const std::string& l : table_.conclusion) lines << toQString(l);
    mFazit_->setPlainText(lines.join(QLatin1Char('\n')));
    button(QStringLiteral("BExport"))->setEnabled(true);
    // Called directly because currentChanged is not emitted when the selected tab stays the same,
    // for instance tab 0 after clearViews.
    showCaption();
}

// Any index other than 1 or 2 gives the detail lines, so a valid reference always comes back.
const std::vector<GuaranteeLine>& TFGarantie::activeLines() const {
    switch (pc1_->currentIndex()) {
        case 1:
            return table_.summary1;
        case 2:
            return table_.summary2;
        default:
            return table_.detail;
    }
}

// Exports the lines in table_ rather than the grid cells. The tab text goes along, including the
// changed wording of the second summary.
void TFGarantie::BExportClick() {
    if (!hasTable_) return;
    exportTextToSpreadsheet(ctx_, guaranteeExportLines(activeLines()), pc1_->tabText(pc1_->currentIndex()),
                            kColumns - 1, true, 0);
}

// The title follows the button's own view, not the selected tab. Without a table or a picture
// store nothing happens.
void TFGarantie::BShotClick(int view) {
    if (!hasTable_ || !ctx_.pictures) return;
    snapshotPage(*ctx_.pictures, pages_[static_cast<std::size_t>(view)],
                 toQString(table_.name) + viewSuffix(view));
}

}  // namespace velmora::gui
