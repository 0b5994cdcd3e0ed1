/*
 * Takes in betting rows from a text field or a tip file, checks them for duplicates and passes
 * them on to files, the clipboard or other windows. BAuslesenClick parses the text and
 * openTipFileClick reads a file; both end in showRows, which fills the table g1_ and drops the
 * duplicate marks of the former rows. Exports and hand-overs then take their rows from g1_, not
 * from the text, so text edited after reading out has no effect on them until it is read out
 * again. Duplicates exist on two levels: equal lines in the text field and equal rows in the
 * table, each with its own check.
 */
#include "gui/output/input_window.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QClipboard>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTextBlock>
#include <QTimer>
#include <QVBoxLayout>

#include "engine/construction/row_output_messages.h"
#include "engine/format/row_export.h"
#include "engine/format/row_files.h"
#include "engine/format/setting_keys.h"
#include "engine/format/tip_file.h"
#include "engine/output/row_lists.h"
#include "engine/processing/tip_structure.h"
#include "gui/construction/workbench_window.h"
#include "gui/evaluation/win_check_window.h"
#include "gui/platform/busy_cursor.h"
#include "gui/platform/grid_export.h"
#include "gui/platform/heading.h"
#include "gui/platform/row_list_grid.h"
#include "gui/platform/text.h"
#include "gui/platform/window_registry.h"
#include "gui/processing/analyse_window.h"
#include "gui/processing/basic_filter_window.h"
#include "gui/processing/qcheck_window.h"

namespace velmora::gui {

namespace {
constexpr const char* kNothingToHandOver = "Es gibt nichts zu übertragen.\r\rIch breche erst einmal ab.";
const QColor kDuplicateColour(0xFF, 0x5E, 0x5E);

// Qt gives even an empty document one block, so the empty case is set to 0 by hand. A closing line
// break counts as a further line: "1201" followed by a break shows 2.
QString lineCount(const QPlainTextEdit* edit) {
    // By blocks: counting lines of a text of a million lines costs nothing this way.
    return QString::number(edit->document()->isEmpty() ? 0 : edit->document()->blockCount());
}
}  // namespace

TFEingabe::TFEingabe(Context& context) : ToolWindow(context, QString::fromLatin1(kName)) {
    placeNavigation({QStringLiteral("BFQuote"), QStringLiteral("BFDruck"), QStringLiteral("BCalc"),
                     QStringLiteral("BFSpTagVerw"), QStringLiteral("BFUpdate"), QStringLiteral("BFZeigen"),
                     QStringLiteral("BFQcheck"), QStringLiteral("BFLive"), QStringLiteral("BFGewTabelle"),
                     QStringLiteral("BFAnalyse"), QStringLiteral("BFStatistik"),
                     QStringLiteral("BFGarantieXL")});
    contentLayout()->addWidget(makeHeading(QStringLiteral("Copy & Paste"), this));
    auto* intro =
        new QLabel(QStringLiteral("Hier können dem Programm Tippreihen auf drei Wegen zugeführt werden, um "
                                  "diese zu analysieren oder zu optimieren. Links über copy & paste und im "
                                  "Textformat, rechts die Reihen eines Spielscheins."),
                   this);
    intro->setWordWrap(true);
    contentLayout()->addWidget(intro);

    auto* body = new QHBoxLayout();
    contentLayout()->addLayout(body, 1);

    // ---- Left: the text field --------------------------------------------------------------
    auto* left = new QVBoxLayout();
    body->addLayout(left, 1);
    auto* hint = new QLabel(
        QStringLiteral(
            "In das Textfeld können Tippreihen eingefügt werden - kopiert z. B. aus dem Internet oder aus "
            "Excel, mit und ohne Trennzeichen (1201). Auch ein Semikolon (1;2;0;1), Leerzeichen (1 2 X 1) "
            "oder Tab kann Trenner sein.  Nach dem Auslesen können die Reihen in anderen Formaten "
            "gespeichert werden. Übrigens wird dabei ein Remis-X in eine 0 umgewandelt."),
        this);
    hint->setWordWrap(true);
    left->addWidget(hint);
    auto* fileLine = new QHBoxLayout();
    fileLine->addWidget(new QLabel(QStringLiteral("Datei"), this));
    lDatei0_ = makeLabel(this, QStringLiteral("LDatei0"));
    // Labels send no click signal; eventFilter catches the mouse presses on this one, lZeilen_ and
    // lReihen_.
    lDatei0_->installEventFilter(this);
    fileLine->addWidget(lDatei0_, 1);
    fileLine->addWidget(new QLabel(QStringLiteral("Reihen"), this));
    lZeilen_ = makeLabel(this, QStringLiteral("LZeilen"), QStringLiteral("0"));
    lZeilen_->installEventFilter(this);
    fileLine->addWidget(lZeilen_);
    left->addLayout(fileLine);
    m1_ = new QPlainTextEdit(this);
    m1_->setObjectName(QStringLiteral("M1"));
    m1_->setLineWrapMode(QPlainTextEdit::NoWrap);
    QFont mono(QStringLiteral("Monospace"));
    mono.setStyleHint(QFont::TypeWriter);
    m1_->setFont(mono);
    left->addWidget(m1_, 1);
    // contentsChange reports the position, the characters removed and those added, so pure
    // deletions are skipped. Nothing is replaced while the field is not visible; setText converts
    // the tabs itself and doesn't depend on this handler.
    connect(m1_->document(), &QTextDocument::contentsChange, this, [this](int from, int, int added) {
        // Tabs turn into "," where the text changed, so a paste of a million lines is not scanned whole.
        if (replacingTabs_ || added <= 0 || !m1_->isVisible()) return;
        // Each insertText below changes the document and so fires contentsChange again; the flag
        // makes those nested calls return at once.
        replacingTabs_ = true;
        QTextCursor c(m1_->document());
        // The end stays valid through the loop because a tab and its comma are both one character
        // long.
        const int end = from + added;
        QTextCursor found = m1_->document()->find(QStringLiteral("\t"), from);
        // Stops at the first tab behind the inserted part. Example: "1", tab, "2" pasted at
        // position 10 gives end = 13; the tab at 11 has selectionEnd 12 and is replaced, and the
        // search goes on from 12.
        while (!found.isNull() && found.selectionEnd() <= end) {
            found.insertText(QStringLiteral(","));
            found = m1_->document()->find(QStringLiteral("\t"), found.position());
        }
        replacingTabs_ = false;
    });
    connect(m1_, &QPlainTextEdit::textChanged, this, &TFEingabe::textChanged);
    auto* textButtons = new QGridLayout();
    textButtons->addWidget(makeButton(this, QStringLiteral("BOpen"), QStringLiteral("Textdatei öffnen..."),
                                      &TFEingabe::BOpenClick),
                           0, 0);
    textButtons->addWidget(
        makeButton(this, QStringLiteral("BAuslesen"), QStringLiteral("Auslesen"), &TFEingabe::BAuslesenClick),
        0, 1);
    textButtons->addWidget(
        makeButton(this, QStringLiteral("BUndo"), QStringLiteral("Rückgängig"), &TFEingabe::BUndoClick), 1,
        0);
    textButtons->addWidget(
        makeButton(this, QStringLiteral("BDel"), QStringLiteral("Textfeld löschen"), &TFEingabe::BDelClick),
        1, 1);
    textButtons->addWidget(
        makeButton(this, QStringLiteral("bsSkinSpeedButton2"), QStringLiteral("Auf Dopplungen prüfen"),
                   &TFEingabe::lineDuplicatesClick),
        2, 0, 1, 2);
    left->addLayout(textButtons);

    lower_ = new QWidget(this);
    lower_->setObjectName(QStringLiteral("PUnten"));
    auto* lowerLayout = new QVBoxLayout(lower_);
    lowerLayout->setContentsMargins(0, 0, 0, 0);
    auto* lowerHead = new QHBoxLayout();
    lErg_ = makeLabel(lower_, QStringLiteral("LErg"), QString::fromUtf8(paste_message::kNoLineDuplicates));
    lowerHead->addWidget(lErg_, 1);
    auto* open = makeButton(lower_, QStringLiteral("bsSkinSpeedButton4"), QStringLiteral("▲"),
                            [this] { openLowerPanel(true); });
    open->setToolTip(QStringLiteral("Ausgesonderte Zeilen zeigen"));
    lowerHead->addWidget(open);
    auto* close = makeButton(lower_, QStringLiteral("bsSkinSpeedButton5"), QStringLiteral("▼"),
                             [this] { openLowerPanel(false); });
    close->setToolTip(QStringLiteral("Ausgesonderte Zeilen verbergen"));
    lowerHead->addWidget(close);
    lowerLayout->addLayout(lowerHead);
    m2_ = new QPlainTextEdit(lower_);
    m2_->setObjectName(QStringLiteral("M2"));
    m2_->setReadOnly(true);
    m2_->setFont(mono);
    lowerLayout->addWidget(m2_, 1);
    left->addWidget(lower_);
    // Has to wait until m2_ and both arrow buttons exist, since openLowerPanel sets their
    // visibility.
    openLowerPanel(false);

    // ---- Right: the rows table -----------------------------------------------------------
    auto* right = new QVBoxLayout();
    body->addLayout(right, 1);
    auto* tableHead = new QHBoxLayout();
    tableHead->addWidget(new QLabel(QStringLiteral("Datei:"), this));
    lDatei_ = makeLabel(this, QStringLiteral("LDatei"));
    tableHead->addWidget(lDatei_, 1);
    tableHead->addWidget(new QLabel(QStringLiteral("Reihen:"), this));
    lReihen_ = makeLabel(this, QStringLiteral("LReihen"), QStringLiteral("0"));
    lReihen_->installEventFilter(this);
    tableHead->addWidget(lReihen_);
    right->addLayout(tableHead);
    g1_ = new RowListGrid(this);
    g1_->setObjectName(QStringLiteral("G1"));
    // Room for the 13 game columns beside the row number and the scroll bar.
    g1_->setMinimumWidth(52 + kGames * 20 + g1_->verticalScrollBar()->sizeHint().width() + 4);
    g1_->setCellStyle([this](int col, int row) {
        CellStyle st;
        if (row >= 1) {
            st.background = QColor(Qt::white);
            st.align = CellAlign::Centre;
        }
        // Table row 1 is the first data row, but the marks count from 0, hence row - 1. The size
        // test keeps the lookup within the marks when the grid asks for a row that has none.
        if (marking_ && row >= 1 && static_cast<std::size_t>(row - 1) < duplicateMark_.size() &&
            duplicateMark_[static_cast<std::size_t>(row - 1)] && col >= 0)
            st.background = kDuplicateColour;
        return st;
    });
    right->addWidget(g1_, 1);
    auto* dupLine = new QHBoxLayout();
    dupLine->addWidget(makeButton(this, QStringLiteral("BDopplungen"),
                                  QStringLiteral("Auf Dopplungen prüfen"), &TFEingabe::BDopplungenClick));
    auto* del = makeButton(this, QStringLiteral("BDoppDel2"), QStringLiteral("Dopplungen löschen"),
                           &TFEingabe::BDoppDel2Click);
    // Hidden until a check finds duplicates; it then takes the place of the check button.
    del->hide();
    dupLine->addWidget(del);
    cbAuto_ = new QCheckBox(QStringLiteral("Dopplungen automatisch löschen"), this);
    cbAuto_->setObjectName(QStringLiteral("cbAuto"));
    dupLine->addWidget(cbAuto_);
    right->addLayout(dupLine);
    lDopp_ = makeLabel(this, QStringLiteral("LDopp"));
    lDopp_->setWordWrap(true);
    // Keeps room for two lines, so the layout doesn't jump when the note appears and is cleared
    // again.
    lDopp_->setMinimumHeight(lDopp_->fontMetrics().height() * 2);
    right->addWidget(lDopp_);
    doppTimer_ = new QTimer(this);
    doppTimer_->setInterval(kDuplicateNoteMs);
    // Ends what afterDuplicateCheck began: the note goes and the checkbox returns. The timer
    // repeats by default, so it is stopped here after one run.
    connect(doppTimer_, &QTimer::timeout, this, [this] {
        lDopp_->clear();
        cbAuto_->show();
        doppTimer_->stop();
    });

    auto* outputs = new QGridLayout();
    outputs->addWidget(makeButton(this, QStringLiteral("bsSkinSpeedButton6"),
                                  QStringLiteral("Spielscheindatei öffnen..."), &TFEingabe::openTipFileClick),
                       0, 0);
    outputs->addWidget(makeButton(this, QStringLiteral("BGridDel"), QStringLiteral("Reihen löschen"),
                                  &TFEingabe::BGridDelClick),
                       0, 1);
    outputs->addWidget(makeButton(this, QStringLiteral("BSave"),
                                  QStringLiteral("Als Spielschein speichern..."), &TFEingabe::BSaveClick),
                       1, 0);
    outputs->addWidget(makeButton(this, QStringLiteral("BSavetxt"), QStringLiteral("Als Text speichern..."),
                                  &TFEingabe::BSavetxtClick),
                       1, 1);
    auto* rg = new QGroupBox(QStringLiteral("Text-Trenner:"), this);
    rg->setObjectName(QStringLiteral("RGT"));
    auto* rgl = new QHBoxLayout(rg);
    rgt_ = new QButtonGroup(this);
    // The button id is the index into kTextSeparatorNames. The same number is stored in the
    // settings and given to separatorOfIndex, so changing the order of the names changes what a
    // saved choice means.
    for (int i = 0; i < 4; ++i) {
        auto* r = new QRadioButton(toQString(kTextSeparatorNames[static_cast<std::size_t>(i)]), rg);
        rgt_->addButton(r, i);
        rgl->addWidget(r);
    }
    rgt_->button(0)->setChecked(true);
    outputs->addWidget(rg, 2, 0, 1, 2);
    outputs->addWidget(
        makeButton(this, QStringLiteral("BExcel"), QStringLiteral("Excel-Export"), &TFEingabe::BExcelClick),
        3, 0);
    outputs->addWidget(makeButton(this, QStringLiteral("BCopy2"),
                                  QStringLiteral("Reihen in die Zwischenablage"), &TFEingabe::BCopy2Click),
                       3, 1);
    outputs->addWidget(makeButton(this, QStringLiteral("BAnalyse"), QStringLiteral("Zur Tipp-Analyse"),
                                  &TFEingabe::BAnalyseClick),
                       4, 0);
    outputs->addWidget(makeButton(this, QStringLiteral("bsSkinSpeedButton1"),
                                  QStringLiteral("Zum Quoten-Faktor-Check"), &TFEingabe::toQuoteCheckClick),
                       4, 1);
    outputs->addWidget(makeButton(this, QStringLiteral("bsSkinSpeedButton3"),
                                  QStringLiteral("Zur Gewinn-Prüfung"), &TFEingabe::toWinCheckClick),
                       5, 0);
    outputs->addWidget(makeButton(this, QStringLiteral("BFiltern"), QStringLiteral("Zum Filtern"),
                                  &TFEingabe::BFilternClick),
                       5, 1);
    outputs->addWidget(makeButton(this, QStringLiteral("BRang"), QStringLiteral("Zur Tipp-Anpassung"),
                                  &TFEingabe::BRangClick),
                       6, 0);
    right->addLayout(outputs);
    // Brings the table, the row count and the duplicate buttons into their empty state. It stands
    // at the end because showRows and refreshButtons use widgets created all through the
    // constructor.
    showRows({});
    refreshButtons();
    setClientSize(580, 727);
}

void TFEingabe::readSettings() {
    const Settings s = ctx_.settings();
    // A stored value outside the four choices is pulled to the nearest one: 7 becomes 3 and -1
    // becomes 0.
    if (QAbstractButton* b = rgt_->button(std::clamp(s.read(kInputSeparator), 0, 3))) b->setChecked(true);
    cbAuto_->setChecked(s.read(kInputAutoDuplicates));
}

void TFEingabe::writeSettings() {
    const Settings s = ctx_.settings();
    // checkedId gives -1 when no button is chosen; that is saved as 0. The choice goes out under
    // two keys, of which readSettings here reads only kInputSeparator.
    const int sep = std::max(0, rgt_->checkedId());
    (void)s.write(kInputSeparator, sep);
    (void)s.write(kInputTextSeparator, sep);
    (void)s.write(kInputAutoDuplicates, cbAuto_->isChecked());
}

// A press with any mouse button on one of the two counters starts the check for equal text lines,
// even on lReihen_, which counts table rows. On the file name it takes the right button with
// Shift. These presses are consumed; every other event goes on to ToolWindow.
bool TFEingabe::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress) {
        auto* press = static_cast<QMouseEvent*>(event);
        if (watched == lZeilen_ || watched == lReihen_ ||
            (watched == lDatei0_ && press->button() == Qt::RightButton &&
             (press->modifiers() & Qt::ShiftModifier))) {
            lineDuplicatesClick();
            return true;
        }
    }
    return ToolWindow::eventFilter(watched, event);
}

// Replaces the tabs in a copy before the text reaches the field. This also works while the window
// is hidden, when the contentsChange handler does nothing, and spares that handler the
// replacements one by one.
void TFEingabe::setText(const QString& text) {
    const BusyCursor busy;
    m1_->setPlainText(QString(text).replace(QLatin1Char('\t'), QLatin1Char(',')));
}

QString TFEingabe::text() const {
    return m1_->toPlainText();
}

const TPufM& TFEingabe::rows() const {
    return g1_->rows();
}

// openLowerPanel sets the minimum height at once, so the second test already answers correctly
// when the layout has not yet given the panel its real height.
bool TFEingabe::lowerPanelOpen() const {
    return lower_->height() > kLowerClosed || lower_->minimumHeight() == kLowerOpen;
}

void TFEingabe::textChanged() {
    lZeilen_->setText(lineCount(m1_));
    // A file name must not remain beside an empty field. Callers that want a name to show set it
    // after changing the text.
    if (m1_->document()->isEmpty()) lDatei0_->clear();
    refreshButtons();
}

// The text field triggers this by its change signal, but nothing signals a change of undo_.
// Methods that set or clear undo_ therefore have to call it themselves.
void TFEingabe::refreshButtons() {
    const bool hasText = !m1_->document()->isEmpty();
    button(QStringLiteral("BDel"))->setEnabled(hasText);
    button(QStringLiteral("BAuslesen"))->setEnabled(hasText);
    button(QStringLiteral("BUndo"))->setEnabled(!undo_.isEmpty());
    button(QStringLiteral("BRang"))->setEnabled(ctx_.windows.available<TFOptimier>());
}

// Exactly one of the two arrow buttons is visible: the one that leads to the other state.
void TFEingabe::openLowerPanel(bool open) {
    lower_->setFixedHeight(open ? kLowerOpen : kLowerClosed);
    m2_->setVisible(open);
    button(QStringLiteral("bsSkinSpeedButton4"))->setVisible(!open);
    button(QStringLiteral("bsSkinSpeedButton5"))->setVisible(open);
}

// Falls back twice: no chosen button counts as index 0, and an index without a separator gives the
// comma.
TextSeparator TFEingabe::separator() const {
    return separatorOfIndex(std::max(0, rgt_->checkedId())).value_or(TextSeparator::Komma);
}

// Returns true when the table is empty and the message has been shown, so the caller must stop.
// Callers test this before opening a file dialog or fetching another window.
bool TFEingabe::refuseEmpty(const char* message) {
    if (g1_->hasRows()) return false;
    ctx_.dialogs.error(QString::fromUtf8(message));
    return true;
}

// Every replacement of the rows goes through here. duplicates_ and duplicateMark_ hold positions
// in the former list; kept across a change they would colour or delete the wrong rows. The file
// label is not touched, so callers set or clear it themselves.
void TFEingabe::showRows(TPufM rows) {
    duplicates_.clear();
    duplicateMark_.clear();
    marking_ = false;
    button(QStringLiteral("BDoppDel2"))->hide();
    button(QStringLiteral("BDopplungen"))->show();
    // The size has to be read before the move below takes the contents of rows.
    lReihen_->setText(QString::number(rows.size()));
    g1_->setRows(std::move(rows));
}

// ---- Text field ---------------------------------------------------------------------------

void TFEingabe::BOpenClick() {
    const QString file = ctx_.dialogs.openFile(QStringLiteral("Eine Text-Datei einlesen"),
                                               toQString(ctx_.state.paths.pools.string()),
                                               QStringLiteral("Text-Dateien|*.txt;*.csv"));
    // A cancelled dialog returns an empty name and leaves text and label as they were, as does a
    // failed read below.
    if (file.isEmpty()) return;
    std::string bytes;
    if (reportFailure(readTextFile(toStdString(file), bytes))) return;
    const DecodedText decoded(bytes);
    setText(toQString(decoded.text()));
    // Comes after setText, because textChanged clears the label when the text is empty; this way
    // even an empty file shows its name.
    lDatei0_->setText(QFileInfo(file).fileName());
}

void TFEingabe::BAuslesenClick() {
    if (m1_->document()->isEmpty()) {
        ctx_.dialogs.error(QString::fromUtf8(paste_message::kEmptyText));
        return;
    }
    // Keeps the text as it was read, both as the source for the parser and for BUndoClick. Later
    // edits in the field can be taken back to this state.
    undo_ = m1_->toPlainText();
    RowTextRead read = whileBusy([&] { return readPastedRows(toStdString(undo_)); });
    // Only the rows are moved out; read.skippedLines stays usable for the message below.
    showRows(std::move(read.rows));
    // Typed or pasted text has no file name, so this also removes the name of an earlier file from
    // the table.
    lDatei_->setText(lDatei0_->text());
    refreshButtons();
    if (!read.skippedLines.empty()) ctx_.dialogs.info(toQString(skippedLinesMessage(read.skippedLines)));
    // With automatic deletion the check runs straight away, on the rows just shown and after the
    // user has seen the note on skipped lines.
    if (cbAuto_->isChecked()) BDopplungenClick();
}

// A single step back to the text last read out or deleted; the rows table is not restored. undo_
// is emptied before setText, hence the local copy, so a second click does nothing.
void TFEingabe::BUndoClick() {
    if (undo_.isEmpty()) return;
    const QString text = undo_;
    undo_.clear();
    setText(text);
    refreshButtons();
}

void TFEingabe::BDelClick() {
    // Stored before the field is cleared, replacing any earlier undo text.
    undo_ = m1_->toPlainText();
    m1_->clear();
    m2_->clear();
    lDatei0_->clear();
    refreshButtons();
}

// Compares the lines of the text, not parsed rows, so the text need not have been read out first.
// The removed lines go to the lower field, which opens even when nothing was found, since lErg_
// there shows the result.
void TFEingabe::lineDuplicatesClick() {
    if (m1_->document()->isEmpty()) {
        ctx_.dialogs.info(QString::fromUtf8(paste_message::kEmptyLines));
        return;
    }
    const LineDuplicates d = whileBusy([&] { return duplicateLines(toStdString(m1_->toPlainText())); });
    m2_->setPlainText(toQString(d.removed));
    // Without duplicates the field is not rewritten, so the cursor and the field's own undo
    // history survive.
    if (!d.removedLines.empty()) {
        // setText triggers textChanged, which may clear the file label; the name is saved and put
        // back around it.
        const QString keptFile = lDatei0_->text();
        setText(toQString(d.kept));
        lDatei0_->setText(keptFile);
    }
    lZeilen_->setText(lineCount(m1_));
    openLowerPanel(true);
    lErg_->setText(toQString(lineDuplicatesMessage(d.removedLines.size())));
}

// ---- Rows table ---------------------------------------------------------------------------

void TFEingabe::BDopplungenClick() {
    // With automatic deletion an empty table passes without a dialog, since BAuslesenClick may
    // call this after a text that held no valid row. Otherwise the duplicates are only marked and
    // the user decides.
    const bool autoDelete = cbAuto_->isChecked();
    if (!autoDelete && !g1_->hasRows()) {
        ctx_.dialogs.info(QString::fromUtf8(paste_message::kEmptyLines));
        return;
    }
    duplicates_ = duplicateRows(g1_->rows());
    // The note must be written before BDoppDel2Click runs, because showRows empties duplicates_
    // and the count would then be 0.
    lDopp_->setText(toQString(duplicateRowsMessage(duplicates_.size(), autoDelete)));
    if (!autoDelete) {
        // One flag per row, so the style callback can look a row up directly instead of searching
        // duplicates_ for each cell. With five rows and duplicates_ = {3}, flag 3 is set and table
        // row 4 is coloured.
        duplicateMark_.assign(g1_->rows().size(), false);
        for (const std::size_t i : duplicates_) duplicateMark_[i] = true;
        marking_ = true;
        // The rows themselves did not change, so the grid has to be told to repaint before the new
        // colours show.
        g1_->viewport()->update();
        // If duplicates were found, the delete button replaces the check button until showRows
        // switches them back.
        button(QStringLiteral("BDopplungen"))->setVisible(duplicates_.empty());
        button(QStringLiteral("BDoppDel2"))->setVisible(!duplicates_.empty());
    } else if (!duplicates_.empty()) {
        BDoppDel2Click();
    }
    afterDuplicateCheck();
}

// Hides the checkbox while the result note is shown; doppTimer_ brings it back. Starting a running
// timer restarts its interval, so a second check gives its note the full time.
void TFEingabe::afterDuplicateCheck() {
    cbAuto_->hide();
    doppTimer_->start();
}

void TFEingabe::BDoppDel2Click() {
    if (duplicates_.empty()) return;
    // The shortened list is complete before showRows clears duplicates_ and replaces the grid's
    // rows, both of which are inputs here.
    TPufM kept = withoutRows(g1_->rows(), duplicates_);
    showRows(std::move(kept));
}

// Clears the table and its file name; the text field and its undo text remain.
void TFEingabe::BGridDelClick() {
    showRows({});
    lDatei_->clear();
}

void TFEingabe::openTipFileClick() {
    const QString file = ctx_.dialogs.openFile(QStringLiteral("Spielscheindatei einlesen"),
                                               toQString(ctx_.state.paths.spielscheine.string()),
                                               QStringLiteral("Spielschein|*.tt13"));
    if (file.isEmpty()) return;
    TipRowsRead read = whileBusy([&] { return readTipRows(toStdString(file), row_rule::kPastedText); });
    // An error without any rows leaves the current table in place. If some rows were read despite
    // an error, they are shown first and the error is reported at the end.
    if (!read.error.empty() && read.rows.empty()) {
        reportFailure(read.error);
        return;
    }
    showRows(std::move(read.rows));
    lDatei_->setText(QFileInfo(file).fileName());
    reportFailure(read.error);
}

void TFEingabe::BSaveClick() {
    if (refuseEmpty(kNothingToSaveMessage)) return;
    const QString file = ctx_.dialogs.saveFile(QStringLiteral("Spielschein speichern"),
                                               toQString(ctx_.state.paths.spielscheine.string()),
                                               QStringLiteral("Spielschein-Datei|*.tt13"));
    if (file.isEmpty()) return;
    // The label takes the new name only after a successful write, so it doesn't name a file that
    // was not written.
    if (reportFailure(writeTipFile(toStdString(file), g1_->rows()))) return;
    lDatei_->setText(QFileInfo(file).fileName());
}

void TFEingabe::BSavetxtClick() {
    if (refuseEmpty(kNothingToSaveMessage)) return;
    const QString file = ctx_.dialogs.saveFile(QStringLiteral("Text-Datei speichern"),
                                               toQString(ctx_.state.paths.pools.string()),
                                               QStringLiteral("Text-Datei|*.txt|CSV-Datei|*.csv"));
    if (file.isEmpty()) return;
    // The separator comes from the radio buttons, not from the file type: choosing CSV in the
    // dialog doesn't change it.
    if (reportFailure(writeTextExport(toStdString(file), g1_->rows(), separator()))) return;
    lDatei_->setText(QFileInfo(file).fileName());
}

void TFEingabe::BExcelClick() {
    // Tests for itself instead of using refuseEmpty, because the empty table is reported here as
    // information and not as an error.
    if (!g1_->hasRows()) {
        ctx_.dialogs.info(QString::fromUtf8(paste_message::kEmptyTable));
        return;
    }
    exportTextToSpreadsheet(ctx_, rowsToGrid(g1_->rows()), QStringLiteral("Tippreihen"), kGames, false, 5);
}

void TFEingabe::BCopy2Click() {
    if (refuseEmpty(row_output_message::kNothingToCopy)) return;
    // Uses the separator chosen for the text file as well.
    QApplication::clipboard()->setText(toQString(textExport(g1_->rows(), separator())));
}

// ---- Hand-overs -----------------------------------------------------------------------------

void TFEingabe::BAnalyseClick() {
    if (refuseEmpty(row_output_message::kNothingToAnalyse)) return;
    // The rows are converted for the analysis and travel with the table's file label, not with
    // that of the text field. If the window can't be had, nothing happens; the other hand-overs do
    // the same.
    if (auto* analysis = ctx_.windows.get<TFAnalyse>())
        analysis->takeRows(ergRowsToAnalyse(g1_->rows()), lDatei_->text());
}

void TFEingabe::toQuoteCheckClick() {
    if (refuseEmpty(row_output_message::kNothingToCheck)) return;
    if (auto* check = ctx_.windows.get<TFQCheck>())
        check->takeRows(ergRowsToAnalyse(g1_->rows()), lDatei_->text());
}

void TFEingabe::toWinCheckClick() {
    if (refuseEmpty(kNothingToHandOver)) return;
    // The win check takes the rows as text lines from rowsToGrid, unlike the analysis and the
    // quote check, which receive converted rows.
    if (auto* win = ctx_.windows.get<TFGewonnen>()) win->takeLines(rowsToGrid(g1_->rows()), lDatei_->text());
}

void TFEingabe::BFilternClick() {
    if (refuseEmpty(row_output_message::kNothingToFilter)) return;
    auto* filters = ctx_.windows.get<TFFilter1>();
    if (!filters) return;
    // The order matters: the outcomes the rows exclude are announced first, then the class masks
    // are rebuilt, and the pool is handed in last, so it reaches the filter window after both. The
    // signal is sent only if something is excluded.
    const AnalysedStructure structure = analyseStructure(ergRowsToAnalyse(g1_->rows()));
    if (!structure.excluded.empty()) emit ctx_.notifier.excludedOutcomesChanged(structure.excluded);
    filters->rebuildClassMasks();
    filters->handPoolIn(g1_->rows(), QStringLiteral("Es wurden Tippreihen über Copy & Paste eingelesen."));
}

void TFEingabe::BRangClick() {
    if (refuseEmpty(row_output_message::kNothingToAdjust)) return;
    // refreshButtons disables the button when this window is not available; the pointer is still
    // tested, because that state is only updated when refreshButtons runs.
    if (auto* bench = ctx_.windows.get<TFOptimier>()) bench->takeRowsForAdjustment(g1_->rows());
}

}  // namespace velmora::gui
