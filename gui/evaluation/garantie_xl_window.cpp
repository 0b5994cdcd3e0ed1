#include "gui/evaluation/garantie_xl_window.h"

#include <QButtonGroup>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>
#include <bit>

#include "engine/format/row_files.h"
#include "engine/format/row_text.h"
#include "engine/model/numbers.h"
#include "engine/processing/candidate_space.h"
#include "gui/platform/busy_cursor.h"
#include "gui/platform/heading.h"
#include "gui/platform/model_grid.h"
#include "gui/platform/snapshot.h"
#include "gui/platform/string_grid.h"
#include "gui/platform/text.h"
#include "gui/platform/window_registry.h"
#include "gui/processing/gauge_progress.h"

namespace velmora::gui {

namespace {

constexpr int kLevels = kXlMaxLevels;  // columns 13 … 7 of g3
constexpr int kGaugeMax = 1000;

QString outcomeOf(TErg row, int game) {
    const std::uint64_t bits = (row & gameMask(game)).bits;
    if (bits == 0) return {};
    return QString(QChar::fromLatin1(charOfElement(std::countr_zero(bits))));
}

QString countOrDash(std::uint64_t n) {
    return n == 0 ? QStringLiteral("-") : toQString(formatNumber(static_cast<double>(n), 0));
}

}  // namespace

TFgarantieXL::TFgarantieXL(Context& context) : ToolWindow(context, QString::fromLatin1(kName)) {
    placeNavigation({QStringLiteral("BFQuote"), QStringLiteral("BFDruck"), QStringLiteral("BFZeigen"),
                     QStringLiteral("BFFilter1"), QStringLiteral("BFFilter2"), QStringLiteral("BFQcheck"),
                     QStringLiteral("BFLive"), QStringLiteral("BFStatistik"), QStringLiteral("BFUpdate"),
                     QStringLiteral("BCalc")});
    auto* body = new QHBoxLayout();
    contentLayout()->addLayout(body, 1);

    // ---- The tip ---------------------------------------------------------------------------
    auto* left = new QVBoxLayout();
    body->addLayout(left);
    left->addWidget(makeButton(this, QStringLiteral("bsSkinSpeedButton1"),
                               QStringLiteral("Spielschein- datei öffnen..."),
                               &TFgarantieXL::openTipFileClick));
    left->addWidget(makeButton(this, QStringLiteral("bsSkinSpeedButton2"),
                               QStringLiteral("Textdatei öffnen..."), &TFgarantieXL::openTextFileClick));
    auto* fileLine = new QHBoxLayout();
    fileLine->addWidget(new QLabel(QStringLiteral("Datei"), this));
    lDatei_ = makeLabel(this, QStringLiteral("LDatei"));
    fileLine->addWidget(lDatei_, 1);
    left->addLayout(fileLine);
    auto* rowsLine = new QHBoxLayout();
    rowsLine->addWidget(new QLabel(QStringLiteral("Tipps"), this));
    lReihen_ = makeLabel(this, QStringLiteral("LReihen"), QStringLiteral("0"));
    rowsLine->addWidget(lReihen_, 1);
    left->addLayout(rowsLine);

    rowsGrid_ = new ModelGrid(this, 14, 1, 1);
    rowsGrid_->setObjectName(QStringLiteral("GReihen"));
    // Room for the number of the last of all rows.
    rowsGrid_->setColWidth(
        0, std::max(44, rowsGrid_->fontMetrics().horizontalAdvance(QStringLiteral("1594323")) + 8));
    int rowsWidth = rowsGrid_->columnWidth(0);
    for (int c = 1; c <= kGames; ++c) {
        rowsGrid_->setColWidth(c, 19);
        rowsWidth += 19;
    }
    rowsGrid_->setCellStyle([](int, int row) {
        CellStyle s;
        if (row > 0) s.align = CellAlign::Centre;
        return s;
    });
    rowsGrid_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    rowsGrid_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    rowsGrid_->setFixedWidth(rowsWidth + 2 * rowsGrid_->frameWidth() +
                             rowsGrid_->verticalScrollBar()->sizeHint().width());
    rowsGrid_->setContent(1, [this](int col, int row) { return rowCell(col, row); });
    left->addWidget(rowsGrid_, 1);
    m1_ = new QPlainTextEdit(this);
    m1_->setObjectName(QStringLiteral("m1"));
    m1_->setReadOnly(true);
    m1_->setFixedWidth(rowsGrid_->width());
    m1_->setMaximumHeight(80);
    left->addWidget(m1_);

    // ---- Choice, run and guarantee -------------------------------------------------------
    auto* middle = new QVBoxLayout();
    body->addLayout(middle);
    auto* bis = new QGroupBox(QStringLiteral("Darstellung für Anzahl Richtige"), this);
    bis->setObjectName(QStringLiteral("RGBis"));
    auto* bisLayout = new QGridLayout(bis);
    rgBis_ = new QButtonGroup(this);
    for (int item = 0; item < kLevels - 1; ++item) {
        auto* b = new QRadioButton(QString::number(kXlLowestDefault - item), bis);
        rgBis_->addButton(b, item);
        bisLayout->addWidget(b, item / 3, item % 3);
    }
    rgBis_->button(0)->setChecked(true);
    connect(rgBis_, &QButtonGroup::idClicked, this, [this](int) {
        if (running_) {
            rerunPending_ = true;
            stopRequested_ = true;
            return;
        }
        ReihenAnalyse();
    });
    middle->addWidget(bis);
    auto* note =
        new QLabel(QStringLiteral("Das Erstellen der Gewinntabelle kann bei Tipps mit vielen Dreiwe- gen "
                                  "und Wahl der Darstellung für Richtige unterhalb der Gewinn- klassen "
                                  "geraume Zeit beanspru- chen."),
                   this);
    note->setWordWrap(true);
    middle->addWidget(note);

    middle->addStretch(1);

    middle->addWidget(new QLabel(QStringLiteral("Garantieübersicht"), this));
    g2_ = new StringGrid(this, 3, 15, 0, 1);
    g2_->setObjectName(QStringLiteral("g2"));
    g2_->setCell(0, 0, QStringLiteral("Treffer"));
    g2_->setCell(1, 0, QStringLiteral("Anzahl"));
    g2_->setCell(2, 0, QStringLiteral("Anteil %"));
    for (int r = 1; r <= 14; ++r) g2_->setCell(0, r, QString::number(14 - r));
    const QFontMetrics fm = g2_->fontMetrics();
    const int countWidth = fm.horizontalAdvance(QStringLiteral("1.594.323")) + 12;
    const int shareWidth = fm.horizontalAdvance(QStringLiteral("0,000063")) + 12;
    const int g2Widths[3] = {std::max(50, fm.horizontalAdvance(QStringLiteral("Treffer")) + 10),
                             std::max(80, countWidth), std::max(70, shareWidth)};
    for (int c = 0; c < 3; ++c) g2_->setColWidth(c, g2Widths[c]);
    g2_->setCellStyle([](int col, int row) {
        CellStyle s;
        s.align = row == 0 || col == 0 ? CellAlign::Centre : CellAlign::Right;
        return s;
    });
    g2_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    g2_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    g2_->setFixedSize(g2Widths[0] + g2Widths[1] + g2Widths[2] + 2 * g2_->frameWidth(),
                      15 * g2_->rowHeight(0) + 2 * g2_->frameWidth());
    middle->addWidget(g2_);
    bis->setFixedWidth(g2_->width());
    note->setFixedWidth(g2_->width());

    // ---- The prize table --------------------------------------------------------------------
    auto* right = new QVBoxLayout();
    body->addLayout(right, 1);
    auto* tableHead = new QHBoxLayout();
    tableHead->addWidget(new QLabel(QStringLiteral("Gewinntabelle"), this), 1);
    tableHead->addWidget(makeIconButton(this, QStringLiteral("bsSkinSpeedButton7"), QStringLiteral("AB"),
                                        QStringLiteral("Abbild der Gewinntabelle"),
                                        &TFgarantieXL::pictureClick));
    right->addLayout(tableHead);
    // The run's progress and its stop where the table will appear.
    pRun_ = new QWidget(this);
    pRun_->setObjectName(QStringLiteral("PRun"));
    auto* run = new QVBoxLayout(pRun_);
    run->setContentsMargins(0, 0, 0, 0);
    run->addWidget(new QLabel(QStringLiteral("Analyse läuft..."), pRun_));
    gauge_ = new QProgressBar(pRun_);
    gauge_->setObjectName(QStringLiteral("Gauge1"));
    gauge_->setTextVisible(false);
    run->addWidget(gauge_);
    run->addWidget(makeButton(pRun_, QStringLiteral("BStoppen1"), QStringLiteral("Analysieren stoppen"),
                              &TFgarantieXL::BStoppen1Click));
    pRun_->hide();
    right->addWidget(pRun_);
    lAbbruch_ =
        makeLabel(this, QStringLiteral("LAbbruch"), QStringLiteral("Analyse wunschgemäß abgebrochen"));
    lAbbruch_->setWordWrap(true);
    makeBold(lAbbruch_);
    lAbbruch_->setStyleSheet(QStringLiteral("color: #C00000;"));
    lAbbruch_->hide();
    right->addWidget(lAbbruch_);
    abbruchTimer_ = new QTimer(this);
    abbruchTimer_->setSingleShot(true);
    abbruchTimer_->setInterval(5000);
    connect(abbruchTimer_, &QTimer::timeout, lAbbruch_, &QWidget::hide);
    g3_ = new ModelGrid(this, kLevels + 2, 0, 1);
    g3_->setObjectName(QStringLiteral("g3"));
    g3_->setCellStyle([](int col, int row) {
        CellStyle s;
        s.align = row == 0 || col < kLevels ? CellAlign::Centre : CellAlign::Right;
        return s;
    });
    g3_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    g3_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    g3_->setContent(1, [this](int col, int row) { return tableCell(col, row); });
    fitTableColumns();
    right->addWidget(g3_, 1);

    setClientSize(641, 565);
}

void TFgarantieXL::fitTableColumns() {
    // Each level column as wide as its largest count, the counts of results as the largest.
    const QFontMetrics fm = g3_->fontMetrics();
    const auto widthOf = [&fm](const QString& text) { return fm.horizontalAdvance(text) + 12; };
    int total = 0;
    for (int c = 0; c < kLevels; ++c) {
        std::uint32_t most = 0;
        if (hasTable_)
            for (const XlLine& line : table_.table)
                most = std::max(most, line.counts[static_cast<std::size_t>(c)]);
        const int w = std::max(40, widthOf(countOrDash(most)));
        g3_->setColWidth(c, w);
        total += w;
    }
    const int countWidth =
        std::max(70, widthOf(hasTable_ ? toQString(formatNumber(static_cast<double>(table_.results), 0))
                                       : QStringLiteral("Anzahl")));
    const int shareWidth = std::max(70, widthOf(QStringLiteral("0,000063")));
    g3_->setColWidth(kLevels, countWidth);
    g3_->setColWidth(kLevels + 1, shareWidth);
    total += countWidth + shareWidth;
    g3_->setMinimumWidth(total + 2 * g3_->frameWidth() + g3_->verticalScrollBar()->sizeHint().width());
}

int TFgarantieXL::lowest() const {
    return kXlLowestDefault - std::max(0, rgBis_->checkedId());
}

void TFgarantieXL::readSettings() {
    const int item = ctx_.settings().read(kPrizeTableXlLowestItem);
    if (QAbstractButton* b = rgBis_->button(item)) b->setChecked(true);
}

void TFgarantieXL::writeSettings() {
    reportFailure(ctx_.settings().write(kPrizeTableXlLowestItem, std::max(0, rgBis_->checkedId())));
}

// ---- Rows -----------------------------------------------------------------------------------

void TFgarantieXL::takeRows(const std::vector<TErg>& rows, const QString& fileName) {
    m1_->clear();
    showRows(rows, fileName);
    ctx_.windows.open(registryName());
    ReihenAnalyse();
}

void TFgarantieXL::showRows(std::vector<TErg> rows, const QString& fileName) {
    rows_ = std::move(rows);
    lDatei_->setText(fileName);
    lReihen_->setText(QString::number(rows_.size()));
    rowsGrid_->setContent(static_cast<int>(rows_.size()) + 1,
                          [this](int col, int row) { return rowCell(col, row); });
}

void TFgarantieXL::openTipFileClick() {
    if (running_) return;
    const QString file = ctx_.dialogs.openFile(QStringLiteral("Spielscheindatei einlesen"),
                                               toQString(ctx_.state.paths.spielscheine.string()),
                                               QStringLiteral("Spielschein|*.tt13"));
    if (file.isEmpty()) return;
    TipRowsRead read = readTipRows(toStdString(file), row_rule::kPrizeTableXlFile);
    m1_->clear();
    // A file error leaves the list with what was read.
    showRows(std::move(read.rows), QFileInfo(file).fileName());
    if (reportFailure(read.error)) return;
    ReihenAnalyse();
}

void TFgarantieXL::openTextFileClick() {
    if (running_) return;
    const QString file = ctx_.dialogs.openFile(QStringLiteral("Eine Text-Datei einlesen"),
                                               toQString(ctx_.state.paths.pools.string()),
                                               QStringLiteral("Text-Dateien|*.txt;*.csv"));
    if (file.isEmpty()) return;
    std::string bytes;
    if (reportFailure(readTextFile(toStdString(file), bytes))) return;
    m1_->setPlainText(toQString(textAsRead(bytes, row_rule::kPrizeTableXlFile)));
    RowTextRead read = readTextRows(bytes, row_rule::kPrizeTableXlFile);
    showRows(std::move(read.rows), QFileInfo(file).fileName());
    if (reportFailure(read.error)) return;
    ReihenAnalyse();
}

// ---- Analysis -------------------------------------------------------------------------------

void TFgarantieXL::clearTables() {
    hasTable_ = false;
    table_ = {};
    for (int r = 1; r <= 14; ++r) {
        g2_->setCell(1, r, QString());
        g2_->setCell(2, r, QString());
    }
    g3_->setContent(1, [this](int col, int row) { return tableCell(col, row); });
}

void TFgarantieXL::ReihenAnalyse() {
    if (running_ || rows_.empty()) return;
    clearTables();
    TErg used;
    for (const TErg row : rows_) used = used | row;
    const std::uint64_t results = CandidateSpace::ofUsed(used).size();
    // The progress panel for long runs: more than ten million row comparisons.
    const bool longRun = rows_.size() * results / 1000 > 10000;
    running_ = true;
    stopRequested_ = false;
    lAbbruch_->hide();
    if (longRun) pRun_->show();
    QPointer<TFgarantieXL> self(this);
    PrizeTableXl table;
    {
        const BusyCursor busy;
        GaugeProgress progress(gauge_, kGaugeMax, stopRequested_);
        table = buildPrizeTableXl(rows_, lowest(), &progress);
    }
    if (!self) return;  // the window went while the interface processed events
    running_ = false;
    pRun_->hide();
    stopRequested_ = false;
    if (table.stopped) {
        if (rerunPending_) {
            rerunPending_ = false;
            ReihenAnalyse();
            return;
        }
        lAbbruch_->show();
        abbruchTimer_->start();
        return;
    }
    table_ = std::move(table);
    hasTable_ = true;
    fillTables();
}

void TFgarantieXL::fillTables() {
    for (int w = 0; w <= kGames; ++w) {
        const std::uint64_t n = table_.guarantee[static_cast<std::size_t>(w)];
        const int row = 14 - w;
        g2_->setCell(1, row, toQString(formatNumber(static_cast<double>(n), 0)));
        g2_->setCell(2, row, n == 0 ? QString() : toQString(shareText(n, table_.results)));
    }
    g3_->setContent(static_cast<int>(table_.table.size()) + 1,
                    [this](int col, int row) { return tableCell(col, row); });
    fitTableColumns();
}

QString TFgarantieXL::rowCell(int col, int row) const {
    if (row == 0) return col == 0 ? QStringLiteral("Reihe") : QString::number(col);
    const TErg r = rows_[static_cast<std::size_t>(row - 1)];
    return col == 0 ? QString::number(row) : outcomeOf(r, col);
}

QString TFgarantieXL::tableCell(int col, int row) const {
    if (row == 0) {
        if (col < kLevels) return QString::number(kGames - col);
        return col == kLevels ? QStringLiteral("Anzahl") : QStringLiteral("Anteil %");
    }
    if (!hasTable_) return {};
    const XlLine& line = table_.table[static_cast<std::size_t>(row - 1)];
    if (col < kLevels)
        return col < table_.levels() ? countOrDash(line.counts[static_cast<std::size_t>(col)]) : QString();
    if (col == kLevels) return toQString(formatNumber(static_cast<double>(line.results), 0));
    return toQString(shareText(line.results, table_.results));
}

void TFgarantieXL::pictureClick() {
    if (!ctx_.pictures) return;
    // The whole grid when it scrolls, else only as high as its lines (its scroll bar is always
    // there, so that the columns keep their place).
    snapshotGrid(*ctx_.pictures, g3_, lDatei_->text(), g3_->verticalScrollBar()->maximum() == 0);
}

}  // namespace velmora::gui
