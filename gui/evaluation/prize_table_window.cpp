/*
 * Builds the window that turns a tip, read from a slip file, a text file or the list of systems,
 * into a grid of win counts. The sources meet in build(), which computes the table under a busy
 * cursor and passes it to showPlates(), where its cases are flattened into lines. The grid holds
 * no text of its own but asks plateCell() for it, so plates_ and the grid's row count have to
 * change together. running_ keeps a second build from starting while the first one lets the
 * interface process events, and cancelRequested_ carries the cancel click into the running
 * computation.
 */
#include "gui/evaluation/prize_table_window.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include "engine/construction/systems_matrix.h"
#include "engine/format/row_files.h"
#include "engine/format/row_text.h"
#include "gui/evaluation/garantie_xl_window.h"
#include "gui/platform/busy_cursor.h"
#include "gui/platform/grid_export.h"
#include "gui/platform/heading.h"
#include "gui/platform/model_grid.h"
#include "gui/platform/snapshot.h"
#include "gui/platform/text.h"
#include "gui/platform/window_registry.h"
#include "gui/processing/gauge_progress.h"

namespace velmora::gui {

namespace {

// Full range of the gauge. The progress bar, GaugeProgress and the final setValue() share it, so a
// finished build shows a full bar whatever the amount of work.
constexpr int kGaugeMax = 1000;
// Two error columns, one for the kind of plate and four for the classes. The widths, the head
// texts and the column arithmetic in plateCell() all rest on this split.
constexpr int kPlateColumns = 7;

// "Gewinntabelle erstellen...", in the order of the radio group.
constexpr PrizeTableMode kModes[] = {PrizeTableMode::Complete, PrizeTableMode::BankerErrors,
                                     PrizeTableMode::TwoWayErrors, PrizeTableMode::WithoutErrors};

}  // namespace

TFgewtabelle::TFgewtabelle(Context& context) : ToolWindow(context, QString::fromLatin1(kName)) {
    placeNavigation({QStringLiteral("BFQuote"), QStringLiteral("BFDruck"), QStringLiteral("BFZeigen"),
                     QStringLiteral("BFQcheck"), QStringLiteral("BFgarantieXL"), QStringLiteral("BFLive"),
                     QStringLiteral("BFStatistik"), QStringLiteral("BFUpdate"), QStringLiteral("BCalc")});
    contentLayout()->addWidget(makeHeading(QStringLiteral("Gewinntabelle"), this));
    auto* body = new QHBoxLayout();
    contentLayout()->addLayout(body, 1);

    // ---- Sources ---------------------------------------------------------------------------
    auto* left = new QVBoxLayout();
    body->addLayout(left);
    auto* intro = new QLabel(QStringLiteral("Hier können Gewinntabellen für Tipps erstellt werden, die neben "
                                            "Dreiwegen auch Bankzahlen und/ oder Zweiwege enthalten."),
                             this);
    intro->setWordWrap(true);
    left->addWidget(intro);

    auto* tipLine = new QHBoxLayout();
    tipLine->addWidget(makeButton(this, QStringLiteral("BSpielscheinOpen"),
                                  QStringLiteral("Für Tippreihen eines Spielscheins ..."),
                                  &TFgewtabelle::BSpielscheinOpenClick));
    tipLine->addWidget(
        makeIconButton(this, QStringLiteral("bsSkinSpeedButton2"), QStringLiteral("↻"),
                       QStringLiteral("Gewinntabelle für den letzten Spielschein erneut erstellen"),
                       &TFgewtabelle::rebuildTipFileClick));
    left->addLayout(tipLine);
    auto* tipFile = new QHBoxLayout();
    tipFile->addWidget(new QLabel(QStringLiteral("Datei"), this));
    lDatei_ = makeLabel(this, QStringLiteral("LDatei"));
    tipFile->addWidget(lDatei_, 1);
    left->addLayout(tipFile);

    auto* textLine = new QHBoxLayout();
    textLine->addWidget(makeButton(this, QStringLiteral("BOpen"),
                                   QStringLiteral("Für Tippreihen aus einer Textdatei ..."),
                                   &TFgewtabelle::BOpenClick));
    textLine->addWidget(
        makeIconButton(this, QStringLiteral("bsSkinSpeedButton3"), QStringLiteral("↻"),
                       QStringLiteral("Gewinntabelle für die letzte Textdatei erneut erstellen"),
                       &TFgewtabelle::rebuildTextFileClick));
    left->addLayout(textLine);
    auto* textFile = new QHBoxLayout();
    textFile->addWidget(new QLabel(QStringLiteral("Datei"), this));
    lDatei2_ = makeLabel(this, QStringLiteral("LDatei2"));
    textFile->addWidget(lDatei2_, 1);
    left->addLayout(textFile);
    m1_ = new QPlainTextEdit(this);
    m1_->setObjectName(QStringLiteral("M1"));
    m1_->setReadOnly(true);
    m1_->setMaximumHeight(100);
    left->addWidget(m1_);

    left->addWidget(new QLabel(QStringLiteral("VEW-Systeme"), this));
    comboSys_ = new QComboBox(this);
    comboSys_->setObjectName(QStringLiteral("ComboSys"));
    // activated comes only from a choice by the user. The clear() and setCurrentIndex() calls in
    // refillSystemsClick() therefore start no build, which currentIndexChanged would do at each
    // refill.
    connect(comboSys_, &QComboBox::activated, this, [this](int) { BVEWZeigenClick(); });
    left->addWidget(comboSys_);
    left->addWidget(makeButton(this, QStringLiteral("BVEWZeigen"), QStringLiteral("Gewinntabelle anzeigen"),
                               &TFgewtabelle::BVEWZeigenClick));
    auto* nurLine = new QHBoxLayout();
    cbNur_ = new QCheckBox(QStringLiteral("Nur Systeme der Spielscheine"), this);
    cbNur_->setObjectName(QStringLiteral("cbNur"));
    connect(cbNur_, &QCheckBox::toggled, this, [this](bool) { refillSystemsClick(); });
    nurLine->addWidget(cbNur_);
    nurLine->addWidget(makeIconButton(this, QStringLiteral("bsSkinSpeedButton5"), QStringLiteral("↻"),
                                      QStringLiteral("Liste der Systeme neu füllen"),
                                      &TFgewtabelle::refillSystemsClick));
    left->addLayout(nurLine);

    auto* wie = new QGroupBox(QStringLiteral("Gewinntabelle erstellen..."), this);
    wie->setObjectName(QStringLiteral("RGwie"));
    auto* wieLayout = new QVBoxLayout(wie);
    rgWie_ = new QButtonGroup(this);
    const QStringList modes{QStringLiteral("komplett"), QStringLiteral("nur Bankfehler"),
                            QStringLiteral("nur Zweiwegfehler"), QStringLiteral("ohne Bank- und ZW-Fehler")};
    // The button id is the index into kModes, so these texts must stay in the order of that array:
    // id 1, "nur Bankfehler", selects BankerErrors.
    for (int i = 0; i < modes.size(); ++i) {
        auto* b = new QRadioButton(modes[i], wie);
        rgWie_->addButton(b, i);
        wieLayout->addWidget(b);
    }
    // One button is checked from the start, and the exclusive group keeps it that way, so mode()
    // has a choice to read before any setting is loaded.
    rgWie_->button(0)->setChecked(true);
    left->addWidget(wie);
    left->addWidget(makeButton(this, QStringLiteral("bsSkinSpeedButton6"),
                               QStringLiteral("Gewinn- tabelle XL"), &TFgewtabelle::openXlClick));
    left->addStretch(1);

    // ---- The table -------------------------------------------------------------------------
    auto* right = new QVBoxLayout();
    body->addLayout(right);
    pInfo_ = makeLabel(this, QStringLiteral("PInfo"));
    pInfo_->setWordWrap(true);
    right->addWidget(pInfo_);
    // The header over the plates: "Fehler in" over the two error columns, the class numbers
    // under "Anzahl der Gewinne in Klasse".
    constexpr int widths[kPlateColumns] = {70, 60, 70, 63, 63, 63, 63};
    auto* head = new QHBoxLayout();
    head->setSpacing(0);
    head->setContentsMargins(1, 0, 0, 0);
    auto* errorsHead = new QLabel(QStringLiteral("Fehler in"), this);
    errorsHead->setAlignment(Qt::AlignCenter);
    // 70 + 60 = 130 pixels, the two error columns together. With the gap of 70 and the 252 over
    // the four classes the head is 452 wide, the same as the plate columns, so it lines up only
    // while both use the same widths.
    errorsHead->setFixedWidth(widths[0] + widths[1]);
    head->addWidget(errorsHead);
    // The third column, the kind of plate, has no title in this line, so its width is left blank.
    head->addSpacing(widths[2]);
    auto* classesHead = new QLabel(QStringLiteral("Anzahl der Gewinne in Klasse"), this);
    classesHead->setAlignment(Qt::AlignCenter);
    classesHead->setFixedWidth(widths[3] + widths[4] + widths[5] + widths[6]);
    head->addWidget(classesHead);
    head->addStretch(1);
    right->addLayout(head);
    platesGrid_ = new ModelGrid(this, kPlateColumns, 0, 1);
    platesGrid_->setObjectName(QStringLiteral("Platten"));
    platesGrid_->setDefaultRowHeight(18);
    platesGrid_->setFixedRowHeight(0, 34);
    // Sums the column widths while setting them, because the grid gets a fixed width further down.
    int plateWidth = 0;
    for (int c = 0; c < kPlateColumns; ++c) {
        platesGrid_->setColWidth(c, widths[c]);
        plateWidth += widths[c];
    }
    // The bar is shown even for a short table. The fixed width below includes it, so the columns
    // keep their place whether or not the plates fit.
    platesGrid_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    platesGrid_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    platesGrid_->setFixedWidth(plateWidth + 2 * platesGrid_->frameWidth() +
                               platesGrid_->verticalScrollBar()->sizeHint().width());
    platesGrid_->setCellStyle([this](int col, int row) {
        CellStyle s;
        s.align = CellAlign::Centre;
        // Row 0 is the header and has no entry in plates_; without this return, row - 1 would
        // index before the first plate.
        if (row == 0 || col < 0) return s;
        // The cases alternate their shade, so each case stands apart.
        const bool odd = plates_[static_cast<std::size_t>(row - 1)].caseNumber % 2 == 1;
        // Case 0 is white, case 1 tinted, case 2 white again, however many lines each case takes.
        s.background = odd ? QColor(0xE6, 0xEE, 0xF8) : QColor(Qt::white);
        return s;
    });
    // One row is the header alone. The callback reads plates_ when a cell is asked for, so it
    // shows the state of that moment, not of this call.
    platesGrid_->setContent(1, [this](int col, int row) { return plateCell(col, row); });
    right->addWidget(platesGrid_, 1);

    auto* run = new QHBoxLayout();
    run->addWidget(makeButton(this, QStringLiteral("bsSkinSpeedButton1"),
                              QStringLiteral("Erstellung der Gewinn- tabelle abbrechen"),
                              &TFgewtabelle::cancelClick));
    gauge_ = new QProgressBar(this);
    gauge_->setObjectName(QStringLiteral("Gauge1"));
    gauge_->setTextVisible(false);
    gauge_->setRange(0, kGaugeMax);
    run->addWidget(gauge_, 1);
    right->addLayout(run);
    auto* buttons = new QHBoxLayout();
    buttons->addWidget(makeButton(this, QStringLiteral("BDel"), QStringLiteral("Platten löschen"),
                                  &TFgewtabelle::BDelClick));
    buttons->addWidget(makeButton(this, QStringLiteral("bsSkinSpeedButton4"),
                                  QStringLiteral("Gewinntabelle nach Excel exportieren"),
                                  &TFgewtabelle::exportClick));
    buttons->addWidget(makeIconButton(this, QStringLiteral("BShot"), QStringLiteral("AB"),
                                      QStringLiteral("Abbild der Gewinntabelle"), &TFgewtabelle::BShotClick));
    right->addLayout(buttons);

    // The box is still unchecked here, so the list starts with the unrestricted systems;
    // readSettings() refills it for the stored choice.
    refillSystemsClick();
    setClientSize(696, 761);
}

// checkedId() is -1 when no button is checked; the maximum turns that into 0, the complete table,
// instead of an index before the array.
PrizeTableMode TFgewtabelle::mode() const {
    return kModes[std::max(0, rgWie_->checkedId())];
}

void TFgewtabelle::readSettings() {
    cbNur_->setChecked(ctx_.settings().read(kPrizeTableSlipSystemsOnly));
    // setChecked() emits toggled, and with it refills the list, only when the state changes. This
    // call covers a stored value equal to the present one.
    refillSystemsClick();
}

void TFgewtabelle::writeSettings() {
    reportFailure(ctx_.settings().write(kPrizeTableSlipSystemsOnly, cbNur_->isChecked()));
    // Unlike most windows, this one keeps its place when it is closed.
    storePosition();
}

void TFgewtabelle::refillSystemsClick() {
    comboSys_->clear();
    // The system number travels as item data beside the name. BVEWZeigenClick() reads it back from
    // there, so the position in the list, which shifts with the filter, carries no meaning.
    for (const int n : prizeTableSystemNumbers(cbNur_->isChecked()))
        comboSys_->addItem(toQString(storedSystemName(n)), n);
    // In an empty list the index stays at -1, which BVEWZeigenClick() takes as nothing chosen.
    comboSys_->setCurrentIndex(0);
}

// ---- Sources --------------------------------------------------------------------------------

void TFgewtabelle::BSpielscheinOpenClick() {
    // Checked before the dialog opens, because buildForTip() removes the plates before build()
    // looks at running_.
    if (running_) return;
    const QString file = ctx_.dialogs.openFile(QStringLiteral("Spielscheindatei einlesen"),
                                               toQString(ctx_.state.paths.spielscheine.string()),
                                               QStringLiteral("Spielschein|*.tt13"));
    // An empty name means the dialog was cancelled; the plates and the remembered file then stay
    // as they are.
    if (!file.isEmpty()) readTipFile(file);
}

void TFgewtabelle::rebuildTipFileClick() {
    // Until a tip file has been read successfully there is nothing to repeat, so the click asks
    // for a file. That path checks running_ itself.
    if (lastTipFile_.isEmpty())
        BSpielscheinOpenClick();
    else if (!running_)
        readTipFile(lastTipFile_);
}

void TFgewtabelle::BOpenClick() {
    if (running_) return;
    const QString file = ctx_.dialogs.openFile(QStringLiteral("Eine Text-Datei einlesen"),
                                               toQString(ctx_.state.paths.pools.string()),
                                               QStringLiteral("Text-Dateien|*.txt;*.csv"));
    if (!file.isEmpty()) readTextFile(file);
}

void TFgewtabelle::rebuildTextFileClick() {
    if (lastTextFile_.isEmpty())
        BOpenClick();
    else if (!running_)
        readTextFile(lastTextFile_);
}

void TFgewtabelle::readTipFile(const QString& file) {
    TipRowsRead read = readTipRows(toStdString(file), row_rule::kPrizeTableFile);
    if (reportFailure(read.error)) return;
    // Remembered only after a successful read, so the repeat button keeps the last readable file.
    // A tip that buildForTip() goes on to refuse is remembered all the same.
    lastTipFile_ = file;
    lDatei_->setText(QFileInfo(file).fileName());
    buildForTip(std::move(read.rows), read.skipped, QFileInfo(file).fileName(), true);
}

void TFgewtabelle::readTextFile(const QString& file) {
    std::string bytes;
    // The qualifier is needed: inside the class the plain name finds this member function, which
    // hides the free function that loads the bytes.
    if (reportFailure(velmora::readTextFile(toStdString(file), bytes))) return;
    // Shown before the rows are parsed, so the text is there to look at when readTextRows()
    // reports an error. Both calls use the same row rule.
    m1_->setPlainText(toQString(textAsRead(bytes, row_rule::kPrizeTableFile)));
    RowTextRead read = readTextRows(bytes, row_rule::kPrizeTableFile);
    if (reportFailure(read.error)) return;
    lastTextFile_ = file;
    lDatei2_->setText(QFileInfo(file).fileName());
    buildForTip(std::move(read.rows), read.skippedLines.size(), QFileInfo(file).fileName(), false);
}

// Takes the rows of either file kind to a table. The old plates go first, so an empty or refused
// tip leaves an empty grid and not the result of the previous tip. Skipped rows are reported but
// do not stop the build, which continues with the rows that were read.
void TFgewtabelle::buildForTip(std::vector<TErg> rows, std::size_t skipped, const QString& fileName,
                               bool fromTipFile) {
    removePlates();
    if (rows.empty()) {
        reportFailure(std::string(kNoRowsInTextMessage));
        return;
    }
    if (skipped > 0) ctx_.dialogs.info(toQString(skippedRowsMessage(skipped, fromTipFile)));
    const BoardStructure board = tipBoard(rows);
    // A filled result is the reason why this board gets no table here. It is shown to the user
    // before the rows are possibly handed on, and build() is not reached.
    if (const auto refusal = prizeTableRefusal(board, fromTipFile)) {
        ctx_.dialogs.info(toQString(*refusal));
        // A tip file of three-ways only goes to the prize table XL.
        if (fromTipFile && board.threeWays == kGames)
            if (auto* xl = ctx_.windows.get<TFgarantieXL>()) xl->takeRows(rows, fileName);
        return;
    }
    // Describes the tip while its table is still being computed, and the text stays if the user
    // cancels. build() sets it again at the end, which matters for a system, whose text is set
    // only there.
    pInfo_->setText(toQString(tipInfoText(toStdString(fileName), board, rows.size())));
    build(rows, board, pInfo_->text());
}

void TFgewtabelle::BVEWZeigenClick() {
    // An index of -1 means the list is empty, so there is no number to read.
    if (running_ || comboSys_->currentIndex() < 0) return;
    const int number = comboSys_->currentData().toInt();
    const auto system = prizeTableSystem(number);
    // For a number without a system the present plates stay, since only build() would remove them
    // on this path.
    if (!system) return;
    // A system brings its own board, so neither tipBoard() nor the refusal check of buildForTip()
    // takes part.
    build(system->rows, system->board, toQString(systemInfoText(number)));
}

// ---- Building -------------------------------------------------------------------------------

void TFgewtabelle::build(const std::vector<TErg>& rows, const BoardStructure& board, const QString& info) {
    // Events are processed during the computation, so a click can lead back here before the outer
    // call has finished. The inner call has to leave before it clears the plates or resets the
    // cancel flag.
    if (running_) return;
    removePlates();
    running_ = true;
    // The cancel button sets the flag even when nothing runs. Without this reset, such an earlier
    // click would stop the new build.
    cancelRequested_ = false;
    // Becomes null when the window is destroyed, which the this pointer cannot show.
    QPointer<TFgewtabelle> self(this);
    PrizeTable table;
    {
        // The block ends the busy cursor and the progress object as soon as the table is computed,
        // before the result is examined.
        const BusyCursor busy;
        GaugeProgress progress(gauge_, kGaugeMax, cancelRequested_);
        // The mode is read once at the start, so choosing another radio button during the run
        // takes effect with the next build.
        table = buildPrizeTable(rows, board, mode(), &progress);
    }
    if (!self) return;  // the window went while the interface processed events
    running_ = false;
    // A cancelled table is incomplete and is dropped. The plates were removed at the start, so the
    // grid stays at its header row.
    if (table.stopped) {
        gauge_->setValue(0);
        return;
    }
    // Has to come before showPlates(), which reads table_ and not the local result.
    table_ = std::move(table);
    rows_ = rows;
    pInfo_->setText(info);
    showPlates();
    gauge_->setValue(kGaugeMax);
}

// Empties the plates and the table behind them, then shrinks the grid to its header row. Without
// the last step the grid would go on asking plateCell() for lines that are no longer in plates_.
void TFgewtabelle::removePlates() {
    plates_.clear();
    table_ = {};
    platesGrid_->setContent(1, [this](int col, int row) { return plateCell(col, row); });
}

// Flattens the cases into one list of lines. If the first case gives two plates, the second has no
// wins and the third gives three, the lines carry the case numbers 0, 0, 1, 1, 1.
void TFgewtabelle::showPlates() {
    plates_.clear();
    int caseNumber = 0;
    for (const ErrorCase& c : table_.cases) {
        // Left out before the counter moves on, so two neighbouring visible cases never get the
        // same shade.
        if (c.wins.empty()) continue;
        for (const PrizePlate& p : platesOf(c)) plates_.push_back({p, caseNumber});
        ++caseNumber;
    }
    // One row more than plates for the header: five plates make six rows, and row 5 shows
    // plates_[4].
    platesGrid_->setContent(static_cast<int>(plates_.size()) + 1,
                            [this](int col, int row) { return plateCell(col, row); });
}

// Delivers the text of one cell from the header or from plates_. It expects a row within the count
// last given to setContent(), since plates_ is indexed without a range check.
QString TFgewtabelle::plateCell(int col, int row) const {
    if (row == 0) {
        static const QString head[kPlateColumns] = {QStringLiteral("Bankvor-\naussagen"),
                                                    QStringLiteral("Zwei-\nwegen"),
                                                    QString(),
                                                    QStringLiteral("1"),
                                                    QStringLiteral("2"),
                                                    QStringLiteral("3"),
                                                    QStringLiteral("4")};
        return head[col];
    }
    const PrizePlate& p = plates_[static_cast<std::size_t>(row - 1)].plate;
    switch (col) {
        case 0:
            return toQString(p.bankersWrong);
        case 1:
            return toQString(p.twoWaysWrong);
        case 2:
            return toQString(p.kind);
        default:
            // Columns 3 to 6 map to wins[0] to wins[3], the classes 1 to 4.
            return toQString(winsText(p.wins[static_cast<std::size_t>(col - 3)]));
    }
}

// ---- Output ---------------------------------------------------------------------------------

void TFgewtabelle::BDelClick() {
    // The file names, the info text and the gauge stay, so the repeat buttons can still bring the
    // table back.
    removePlates();
    rows_.clear();
}

void TFgewtabelle::exportClick() {
    if (plates_.empty()) return;
    // The sheet is made from table_ while the check above looks at plates_. That works because
    // both are filled by the same build and emptied together in removePlates().
    exportTextToSpreadsheet(ctx_, plateSheet(table_), QStringLiteral("Gewinntabelle"), kPlateColumns - 1,
                            true, -1, QStringLiteral("Excel konnte nicht gestartet werden !"));
}

void TFgewtabelle::BShotClick() {
    if (!ctx_.pictures) return;
    // The scroll bar's maximum is 0 when all rows fit into the view, so the last argument tells
    // whether the whole table is visible on screen.
    snapshotGrid(*ctx_.pictures, platesGrid_, QStringLiteral("Gewinntabelle"),
                 platesGrid_->verticalScrollBar()->maximum() == 0);
}

void TFgewtabelle::openXlClick() {
    // Opened without handing over rows; from this window they get there only through takeRows() in
    // buildForTip().
    ctx_.windows.open<TFgarantieXL>();
}

}  // namespace velmora::gui
