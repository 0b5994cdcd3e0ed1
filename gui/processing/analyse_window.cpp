#include "gui/processing/analyse_window.h"
#include "gui/construction/workbench_window.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "engine/format/row_files.h"
#include "engine/model/numbers.h"
#include "gui/construction/structure_window.h"
#include "gui/platform/busy_cursor.h"
#include "gui/platform/grid_export.h"
#include "gui/platform/heading.h"
#include "gui/platform/icons.h"
#include "gui/platform/snapshot.h"
#include "gui/platform/string_grid.h"
#include "gui/platform/text.h"
#include "gui/platform/text_fit.h"
#include "gui/platform/window_registry.h"
#include "gui/processing/basic_filter_window.h"
#include "gui/processing/gauge_progress.h"

namespace velmora::gui {

namespace {
QPixmap resultPicture(TFAnalyse::Picture picture) {
    return statusPicture(picture == TFAnalyse::Picture::Passed   ? StatusMark::Good
                         : picture == TFAnalyse::Picture::Failed ? StatusMark::Bad
                                                                 : StatusMark::Neutral,
                         48, QStringLiteral("?"));
}

StringGrid* fixedGrid(QWidget* parent, const QString& name, int cols, int rows) {
    auto* g = new StringGrid(parent, cols, rows, 1, 1);
    g->setObjectName(name);
    g->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    g->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    g->setFixedHeight(rows * 19 + 4);
    return g;
}

// Every cell's text whole: the columns as wide as their widest text, the grid as wide as its columns.
void fitToCells(StringGrid* g) {
    widenColumnsToCells(*g);
    fixWidthToColumns(*g);
}

// The counts without thousands points, so that a spreadsheet reads them as numbers.
TextGrid withPlainCounts(TextGrid rows, std::size_t firstColumn, std::size_t lastColumn) {
    for (std::size_t r = 1; r < rows.size(); ++r)
        for (std::size_t c = firstColumn; c <= lastColumn && c < rows[r].size(); ++c)
            std::erase(rows[r][c], '.');
    return rows;
}

QLabel* note(const QString& text, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    l->setWordWrap(true);
    return l;
}
}  // namespace

TFAnalyse::TFAnalyse(Context& context) : ToolWindow(context, QString::fromLatin1(kName)) {
    placeNavigation({QStringLiteral("BFDruck"), QStringLiteral("BFUpdate"), QStringLiteral("BFQuote"),
                     QStringLiteral("BFGarantieXL"), QStringLiteral("BFLive")});
    auto* title = makeHeading(QStringLiteral("Tipp-Struktur & Treffer-Analyse"), this, 4);
    contentLayout()->addWidget(title);

    auto* body = new QHBoxLayout();
    contentLayout()->addLayout(body, 1);

    // ---- Structure -----------------------------------------------------------------------
    auto* left = new QVBoxLayout();
    body->addLayout(left);
    pStruktur_ = new QWidget(this);
    pStruktur_->setObjectName(QStringLiteral("PStruktur"));
    auto* ps = new QVBoxLayout(pStruktur_);
    lStruktur_ = new QLabel(QStringLiteral("Tipp-Struktur"), pStruktur_);
    lStruktur_->setObjectName(QStringLiteral("LStruktur"));
    makeBold(lStruktur_);
    ps->addWidget(lStruktur_);
    lDatei_ = new QLabel(pStruktur_);
    lDatei_->setObjectName(QStringLiteral("LDatei"));
    ps->addWidget(lDatei_);

    g2_ = fixedGrid(pStruktur_, QStringLiteral("G2"), 14, 4);
    g2_->setColWidth(0, 40);
    for (int c = 1; c <= 13; ++c) g2_->setColWidth(c, 26);
    g2_->setCell(0, 0, QStringLiteral("Tipp"));
    for (int g = 1; g <= 13; ++g) g2_->setCell(g, 0, QString::number(g));
    for (int k = 1; k <= 3; ++k) g2_->setCell(0, k, QString(QChar::fromLatin1(charOfPosition(k))));
    g2_->setCellStyle([this](int col, int row) {
        CellStyle st;
        if (col < 1 || row < 1) return st;
        st.align = CellAlign::Centre;
        st.background = QColor(Qt::white);
        if (!structureDone_) return st;
        const int n = structure_.count(col, row);
        if (n == structure_.rows) st.background = QColor(0xB3, 0xFF, 0xB3);
        if (n == 0) st.background = QColor(0xFF, 0x59, 0x59);
        return st;
    });
    fitToCells(g2_);
    ps->addWidget(g2_);

    g3_ = fixedGrid(pStruktur_, QStringLiteral("G3"), 3, 4);
    g3_->setColWidth(0, 70);
    g3_->setColWidth(1, 52);
    g3_->setColWidth(2, 148);
    g3_->setRowsText(0, TextGrid{{"Struktur", "Anzahl", "Begegnungen"}});
    // The game list of a tip of thirteen three-ways.
    widenColumnFor(*g3_, 2, {QStringLiteral("1 2 3 4 5 6 7 8 9 10 11 12 13")}, false);
    fitToCells(g3_);
    ps->addWidget(g3_);

    g5_ = fixedGrid(pStruktur_, QStringLiteral("G5"), 4, 15);
    g5_->setColWidth(0, 65);
    for (int c = 1; c <= 3; ++c) g5_->setColWidth(c, 45);
    g5_->setCellStyle([](int col, int row) {
        CellStyle st;
        if (col >= 1 && row >= 1) st.align = CellAlign::Right;
        return st;
    });
    fitToCells(g5_);
    ps->addWidget(g5_);
    left->addWidget(pStruktur_);

    auto* structureButtons = new QHBoxLayout();
    structureButtons->addWidget(makeButton(this, QStringLiteral("BOpenAuswerten"),
                                           QStringLiteral("Spielschein analysieren..."),
                                           &TFAnalyse::BOpenAuswertenClick));
    structureButtons->addWidget(makeButton(this, QStringLiteral("bsSkinSpeedButton1"),
                                           QStringLiteral("Excel- Export"),
                                           &TFAnalyse::exportFrequencyClick));
    QPushButton* foto =
        makeButton(this, QStringLiteral("BFoto"), QStringLiteral("Foto"), &TFAnalyse::BFotoClick);
    foto->setToolTip(QStringLiteral("Abbild der Tipp-Struktur"));
    structureButtons->addWidget(foto);
    left->addLayout(structureButtons);
    left->addWidget(makeButton(this, QStringLiteral("BZudenFiltern"),
                               QStringLiteral("Mit dieser Struktur zum Baukasten"),
                               &TFAnalyse::BZudenFilternClick));
    left->addWidget(makeButton(this, QStringLiteral("BFilter"),
                               QStringLiteral("Mit dieser Struktur zu den Filtern"),
                               &TFAnalyse::BFilterClick));
    left->addWidget(makeButton(this, QStringLiteral("BZurOptimierung"),
                               QStringLiteral("Mit der Struktur zur Tipp-Optimierung"),
                               &TFAnalyse::BZurOptimierungClick));
    left->addStretch(1);

    // ---- Hit analysis --------------------------------------------------------------------
    auto* right = new QVBoxLayout();
    body->addLayout(right, 1);
    auto* choice = new QGroupBox(this);
    auto* cl = new QGridLayout(choice);
    cl->addWidget(note(QStringLiteral("lediglich Trefferga- rantie prüfen für "), choice), 0, 0);
    auto* rg = new QGroupBox(QStringLiteral("Richtige"), choice);
    rg->setObjectName(QStringLiteral("RGGarantie"));
    auto* rgl = new QHBoxLayout(rg);
    rgGarantie_ = new QButtonGroup(this);
    for (int i = 0; i < 3; ++i) {
        auto* r = new QRadioButton(QString::number(10 + i), rg);
        rgGarantie_->addButton(r, i);
        rgl->addWidget(r);
    }
    rgGarantie_->button(0)->setChecked(true);
    cl->addWidget(rg, 0, 1);
    cl->addWidget(new QLabel(QStringLiteral("o d e r"), choice), 1, 0);
    cbAlles_ = new QCheckBox(QStringLiteral("Alles prüfen"), choice);
    cbAlles_->setObjectName(QStringLiteral("cbAlles"));
    cbAlles_->setChecked(true);
    cl->addWidget(cbAlles_, 1, 1);
    right->addWidget(choice);

    auto* run = new QHBoxLayout();
    run->addWidget(makeButton(this, QStringLiteral("BAnalyse"), QStringLiteral("Analyse starten"),
                              &TFAnalyse::BAnalyseClick));
    QPushButton* stop = makeButton(this, QStringLiteral("BStoppen1"), QStringLiteral("Analysieren stoppen"),
                                   &TFAnalyse::BStoppen1Click);
    stop->hide();
    run->addWidget(stop);
    gauge_ = new QProgressBar(this);
    gauge_->setObjectName(QStringLiteral("Gauge1"));
    gauge_->setRange(0, 1);
    gauge_->setValue(0);
    run->addWidget(gauge_, 1);
    right->addLayout(run);

    p1_ = new QWidget(this);
    p1_->setObjectName(QStringLiteral("P1"));
    auto* p1l = new QHBoxLayout(p1_);
    g4_ = fixedGrid(p1_, QStringLiteral("G4"), 3, 15);
    g4_->setColWidth(0, 44);
    g4_->setColWidth(1, 55);
    g4_->setColWidth(2, 65);
    g4_->setCellStyle([](int col, int row) {
        CellStyle st;
        if (row >= 1) st.align = col == 0 ? CellAlign::Centre : CellAlign::Right;
        return st;
    });
    g4_->setRowsText(0, TextGrid{{"Richtig", "Anzahl", "in %"}});
    for (int k = 0; k <= 13; ++k) g4_->setCell(0, k + 1, QString::number(k));
    // Every candidate row with the same best hit: all 1.594.323 rows, 100 %.
    widenColumnFor(*g4_, 1, {toQString(formatNumber(kAllRowCount, 0))}, false);
    widenColumnFor(*g4_, 2, {toQString(hitShareText(1, 1))}, false);
    fitToCells(g4_);
    p1l->addWidget(g4_);
    auto* resultSide = new QVBoxLayout();
    img0_ = new QLabel(p1_);
    img0_->setObjectName(QStringLiteral("Img0"));
    resultSide->addWidget(img0_);
    resultSide->addWidget(new QLabel(QStringLiteral("Trefferquote:"), p1_));
    lQuote_ = new QLabel(p1_);
    lQuote_->setObjectName(QStringLiteral("LQuote"));
    makeBold(lQuote_);
    resultSide->addWidget(lQuote_);
    resultSide->addStretch(1);
    p1l->addLayout(resultSide);
    right->addWidget(p1_);

    auto* outputs = new QHBoxLayout();
    outputs->addWidget(makeButton(this, QStringLiteral("bsSkinSpeedButton3"),
                                  QStringLiteral("Analyse- Abbild"), &TFAnalyse::pictureClick));
    outputs->addWidget(makeButton(this, QStringLiteral("bsSkinSpeedButton4"), QStringLiteral("Excel- Export"),
                                  &TFAnalyse::exportAnalysisClick));
    outputs->addStretch(1);
    right->addLayout(outputs);

    right->addWidget(note(QStringLiteral("Was heißt \"der höchste Trefferwert wird gezählt\"?"), this));
    right->addWidget(
        note(QStringLiteral("Bei der Treffer-Analyse wird jede - nach der Tipp-Struktur - mögliche "
                            "Tippreihe mit jeder einzelnen Reihe Ihres Tipps auf Treffer geprüft. Der "
                            "höchste Trefferwert wird gezählt."),
             this));
    right->addWidget(
        note(QStringLiteral("Ziel der Optimierung ist es, die \"0\" in der Treffer-Analyse in Richtung 13 "
                            "\"hochzutreiben\" oder die Treffer auf einer Stufe zu maximieren."),
             this));
    right->addStretch(1);

    setPicture(Picture::Neutral);
    refreshHandOverButtons();
}

TFAnalyse::~TFAnalyse() {
    stopRequested_ = true;
}

void TFAnalyse::readSettings() {
    const Settings st = ctx_.settings();
    cbAlles_->setChecked(st.read(kAnalyseAll));
    const int g = st.read(kAnalyseGuarantee);
    rgGarantie_->button(g >= 0 && g <= 2 ? g : 0)->setChecked(true);
}

void TFAnalyse::writeSettings() {
    const Settings st = ctx_.settings();
    if (!reportFailure(st.write(kAnalyseAll, cbAlles_->isChecked())))
        reportFailure(st.write(kAnalyseGuarantee, std::max(0, rgGarantie_->checkedId())));
}

void TFAnalyse::showEvent(QShowEvent* event) {
    refreshHandOverButtons();
    ToolWindow::showEvent(event);
}

void TFAnalyse::refreshHandOverButtons() {
    button(QStringLiteral("BZudenFiltern"))->setEnabled(ctx_.windows.available<TFBaukasten>());
    button(QStringLiteral("BFilter"))->setEnabled(ctx_.windows.available<TFFilter1>());
    button(QStringLiteral("BZurOptimierung"))->setEnabled(ctx_.windows.available<TFOptimier>());
}

void TFAnalyse::setPicture(Picture p) {
    picture_ = p;
    img0_->setPixmap(resultPicture(p));
}

// ---- Rows and structure ---------------------------------------------------------------------

void TFAnalyse::takeRows(const std::vector<TAnalyseArray>& rows, const QString& fileLabel) {
    rows_ = rows;
    // The labels and picture names follow the rows handed in, never an earlier file.
    lDatei_->setText(fileLabel);
    tipFile_ = fileLabel;
    ctx_.windows.open(registryName());
    TippStruktur();
    if (rows_.empty()) return;
    if (running_) {
        // Rows handed in while a run is going: that run stops and the new rows are analysed.
        stopRequested_ = true;
        rerunPending_ = true;
        return;
    }
    Trefferanalyse();
}

void TFAnalyse::TippStruktur() {
    structure_ = analyseStructure(rows_);
    structureDone_ = true;
    g5_->setRowsText(0, frequencyTable(structure_));
    lStruktur_->setText(toQString(structureHeadline(structure_.rows)));
    for (int g = 1; g <= 13; ++g)
        for (int k = 1; k <= 3; ++k) g2_->setCell(g, k, toQString(formatNumber(structure_.count(g, k), 0)));
    g2_->viewport()->update();
    g3_->setRowsText(0, structureTable(structure_));
    widenColumnsToCells(*g2_);
    equaliseColumns(*g2_, 1, 13);  // the games stay one even block
    fitToCells(g2_);
    widenColumnsToCells(*g5_);
    equaliseColumns(*g5_, 1, 3);
    fitToCells(g5_);
    fitToCells(g3_);
}

void TFAnalyse::BOpenAuswertenClick() {
    const QString file = ctx_.dialogs.openFile(QStringLiteral("Spielscheindatei einlesen"),
                                               toQString(ctx_.state.paths.spielscheine.string()),
                                               QStringLiteral("Spielschein|*.tt13"));
    if (file.isEmpty()) return;
    std::vector<TAnalyseArray> rows;
    if (reportFailure(readTipFileRows(file.toStdString(), rows))) return;
    takeRows(rows, QFileInfo(file).fileName());
}

// ---- Hit analysis ---------------------------------------------------------------------------

void TFAnalyse::fillHitTable(const HitCounts& hits) {
    g4_->setRowsText(0, hitTable(hits, true));
    fitToCells(g4_);
}

void TFAnalyse::finishRun() {
    button(QStringLiteral("BAnalyse"))->show();
    button(QStringLiteral("BStoppen1"))->hide();
    running_ = false;
    stopRequested_ = false;
}

void TFAnalyse::Trefferanalyse() {
    if (running_) return;
    if (rows_.empty()) {
        ctx_.dialogs.info(QString::fromUtf8(kNoRowsNoStructureMessage));
        return;
    }
    if (!structureDone_) TippStruktur();
    running_ = true;
    stopRequested_ = false;
    button(QStringLiteral("BAnalyse"))->hide();
    button(QStringLiteral("BStoppen1"))->show();

    std::vector<TErg> tip;
    tip.reserve(rows_.size());
    for (const TAnalyseArray& row : rows_) tip.push_back(analyseToErg(row));
    const std::uint64_t candidates = structure_.candidateCount();
    for (int r = 1; r <= 14; ++r) {
        g4_->setCell(1, r, QString());
        g4_->setCell(2, r, QString());
    }
    lQuote_->clear();
    const BusyCursor busy;  // also when the window goes while the interface processes events
    setPicture(Picture::Neutral);
    const std::optional<int> target =
        cbAlles_->isChecked() ? std::nullopt : std::optional<int>(10 + std::max(0, rgGarantie_->checkedId()));
    const int gaugeMax = static_cast<int>(std::max<std::uint64_t>(candidates, 1) - 1);

    QPointer<TFAnalyse> self(this);
    GaugeProgress progress(gauge_, gaugeMax, stopRequested_);
    const HitAnalysis result = analyseHits(tip, target, &progress);
    if (!self) return;  // the window went while the interface processed events

    if (result.stopped) {
        finishRun();
        if (rerunPending_) {
            rerunPending_ = false;
            Trefferanalyse();
        }
        return;
    }
    gauge_->setValue(gaugeMax);
    if (!result.passed) {
        setPicture(Picture::Failed);
        finishRun();
        return;
    }
    if (target) setPicture(Picture::Passed);
    fillHitTable(result.hits);
    lQuote_->setText(toQString(formatNumber(hitScore(result.hits, rows_.size(), result.candidates), 4)));
    finishRun();
}

// ---- Hand-overs -----------------------------------------------------------------------------

bool TFAnalyse::prepareHandOver() {
    if (rows_.empty()) {
        ctx_.dialogs.info(QString::fromUtf8(kNoRowsNoStructureMessage));
        return false;
    }
    if (!structureDone_) TippStruktur();
    handOver_ = handOverStructure(ctx_.state, structure_);
    if (TFBaukasten* tool = ctx_.windows.find<TFBaukasten>(); tool && tool->isVisible())
        tool->showStructureSource(lDatei_->text());
    return true;
}

void TFAnalyse::BFilterClick() {
    if (!ctx_.windows.available<TFFilter1>() || !prepareHandOver()) return;
    auto* filters = ctx_.windows.get<TFFilter1>();
    if (!filters) return;
    if (!structure_.excluded.empty()) emit ctx_.notifier.excludedOutcomesChanged(structure_.excluded);
    filters->rebuildClassMasks();
    filters->handPoolIn(ctx_.state.slot(1), filterDescription());
}

void TFAnalyse::BZurOptimierungClick() {
    if (!ctx_.windows.available<TFOptimier>() || !prepareHandOver()) return;
    auto* bench = ctx_.windows.get<TFOptimier>();
    if (!bench) return;
    if (!structure_.excluded.empty()) emit ctx_.notifier.excludedOutcomesChanged(structure_.excluded);
    bench->setCrosses(kAllElements - structure_.excluded);
    ctx_.windows.open<TFOptimier>();
}

void TFAnalyse::BZudenFilternClick() {
    auto* tool = ctx_.windows.get<TFBaukasten>();
    if (!tool) return;
    if (!structureDone_) TippStruktur();
    TTippVerteilung counts{};
    for (int e = 0; e < kElements; ++e)
        counts[static_cast<std::size_t>(e)] = structure_.counts[static_cast<std::size_t>(e)];
    tool->writeCounts(counts);
    tool->setWantedRows(structure_.rows);
    tool->BStrukturNeuClick();
    ctx_.windows.open<TFBaukasten>();
}

// ---- Outputs --------------------------------------------------------------------------------

void TFAnalyse::exportFrequencyClick() {
    exportTextToSpreadsheet(ctx_, withPlainCounts(g5_->rowsText(0, 14), 1, 3),
                            QStringLiteral("TZ-Verteilung"), g5_->colCount() - 1, true, 0);
}

void TFAnalyse::exportAnalysisClick() {
    exportTextToSpreadsheet(ctx_, withPlainCounts(g4_->rowsText(0, 14), 1, 1), QStringLiteral("Analyse"), 2,
                            true, 5);
}

void TFAnalyse::pictureClick() {
    if (ctx_.pictures) snapshotBottomCut(*ctx_.pictures, p1_, lDatei_->text(), 0, 20);
}

void TFAnalyse::BFotoClick() {
    if (ctx_.pictures)
        snapshotBottomCut(*ctx_.pictures, pStruktur_, QFileInfo(tipFile_).completeBaseName(), 0, 20);
}

}  // namespace velmora::gui
