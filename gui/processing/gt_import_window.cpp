/*
 * Turns rows of tips into a base-tip system and manages the systems saved in the systems folder.
 * Rows come from a slip file, a text file or the clipboard and all pass through one method, which
 * discards the analysis and system text of earlier rows. The analysis orders the outcomes of each
 * game, the user may change that order, and the system text is generated from it and saved as a
 * text file with a small record beside it. A saved system can also be loaded to change its note;
 * an index tells a loaded system from a new one and decides which save button applies. After each
 * save the folder is read again, so that the list box and the shared list of systems keep the same
 * order.
 */
#include "gui/processing/gt_import_window.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "engine/construction/structure.h"
#include "engine/format/imported_system.h"
#include "engine/format/row_files.h"
#include "engine/format/row_text.h"
#include "engine/model/numbers.h"
#include "engine/processing/basetip_catalogue.h"
#include "gui/platform/busy_cursor.h"
#include "gui/platform/heading.h"
#include "gui/platform/model_grid.h"
#include "gui/platform/string_grid.h"
#include "gui/platform/text.h"
#include "gui/platform/window_registry.h"
#include "gui/processing/garantie_window.h"

namespace velmora::gui {

namespace {

// A memo line longer than this is shown cut (the file keeps it whole): a system of a million rows
// has lines of two million characters, which a text field cannot lay out without freezing.
constexpr int kMemoLineLimit = 2000;

// The colour comes as one number with red in the highest of three bytes: 0x3366CC splits into
// 0x33, 0x66 and 0xCC, that is 51, 102 and 204.
QColor kindColour(std::size_t outcomes) {
    const std::uint32_t rgb = structureKindColourRgb(static_cast<int>(outcomes));
    return QColor((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

// Shortens each line for display on its own. A line of 2500 characters shows its first 2000 and "
// …"; one of exactly 2000 stays whole. Every line ends with a line break, even if the last had
// none, and empty input gives an empty text.
QString memoText(const std::string& lines) {
    QString out;
    std::size_t pos = 0;
    while (pos < lines.size()) {
        std::size_t end = lines.find('\n', pos);
        if (end == std::string::npos) end = lines.size();
        const std::size_t len = end - pos;
        out += toQString(std::string_view(lines).substr(pos, std::min<std::size_t>(len, kMemoLineLimit)));
        if (len > kMemoLineLimit) out += QStringLiteral(" …");
        out += QLatin1Char('\n');
        // Without a final line break end equals the size, so pos moves past it and the loop stops.
        pos = end + 1;
    }
    return out;
}

}  // namespace

// Builds the rows on the left and analysis, system text and saved systems on the right. Many
// labels and buttons are not kept as members; later methods fetch them by object name, so a
// renamed one must be changed there too.
TFGTImport::TFGTImport(Context& context) : ToolWindow(context, QString::fromLatin1(kName)) {
    placeNavigation({QStringLiteral("BFgtImport"), QStringLiteral("BFQuote"), QStringLiteral("BFDruck"),
                     QStringLiteral("BFZeigen"), QStringLiteral("BFQcheck"), QStringLiteral("BFgarantieXL"),
                     QStringLiteral("BFLive"), QStringLiteral("BFUpdate"), QStringLiteral("BFGewTabelle"),
                     QStringLiteral("BFEingabe")});
    contentLayout()->addWidget(makeHeading(QStringLiteral("Tippreihen in Systeme wandeln"), this));
    auto* intro =
        new QLabel(QStringLiteral("Zuzätzlich zu den Systemen, die Velmora zur Verfügung stellt, können hier "
                                  "Tippreihen in \"Ihre\" Systeme trans- feriert werden."),
                   this);
    intro->setWordWrap(true);
    contentLayout()->addWidget(intro);

    auto* body = new QHBoxLayout();
    contentLayout()->addLayout(body, 1);

    // ---- The rows --------------------------------------------------------------------------
    auto* left = new QVBoxLayout();
    body->addLayout(left);
    left->addWidget(makeButton(this, QStringLiteral("BOpenAuswerten"),
                               QStringLiteral("Spielschein einlesen..."), &TFGTImport::BOpenAuswertenClick));
    left->addWidget(makeButton(this, QStringLiteral("bsSkinSpeedButton2"),
                               QStringLiteral("Textdatei öffnen..."), &TFGTImport::openTextFileClick));
    left->addWidget(makeButton(this, QStringLiteral("bsSkinSpeedButton1"),
                               QStringLiteral("Zwischenab- lage einfügen"), &TFGTImport::pasteClick));
    lDatei_ = makeLabel(this, QStringLiteral("LDatei"));
    lDatei_->setWordWrap(true);
    left->addWidget(lDatei_);
    auto* countLine = new QHBoxLayout();
    countLine->addWidget(new QLabel(QStringLiteral("Reihen:"), this));
    lReihen_ = makeLabel(this, QStringLiteral("LReihen"), QStringLiteral("0"));
    countLine->addWidget(lReihen_, 1);
    left->addLayout(countLine);
    // Fourteen columns: the row number and the 13 games. At first there is just the heading row.
    g1_ = new ModelGrid(this, 14, 1, 1);
    g1_->setObjectName(QStringLiteral("G1"));
    g1_->setColWidth(0, 56);
    for (int c = 1; c <= kGames; ++c) g1_->setColWidth(c, 18);
    g1_->setCellStyle([](int, int) {
        CellStyle s;
        s.align = CellAlign::Centre;
        return s;
    });
    // The callback reads rows_ at the time of the call, and rowCell does not check its index. The
    // row count given here must therefore never exceed rows_.size() + 1.
    g1_->setContent(1, [this](int col, int row) { return rowCell(col, row); });
    g1_->setMinimumWidth(56 + 13 * 18 + 24);
    left->addWidget(g1_, 1);

    // ---- Analysis, system text, saved systems ----------------------------------------------
    auto* right = new QVBoxLayout();
    body->addLayout(right, 1);
    auto* analyseLine = new QHBoxLayout();
    auto* analyseText = new QLabel(
        QStringLiteral(
            "Nachdem links Tippreihen eingelesen wurden, ist zunächst die Reihenanalyse zu starten. "),
        this);
    analyseText->setWordWrap(true);
    analyseLine->addWidget(analyseText, 1);
    analyseLine->addWidget(makeButton(this, QStringLiteral("BAnalyse"), QStringLiteral("Reihen- analyse"),
                                      &TFGTImport::BAnalyseClick));
    right->addLayout(analyseLine);
    lHint_ = makeLabel(this, QStringLiteral("LHinweis"),
                       QStringLiteral("Jetzt weiter mit \"Reihenanalyse\" oben rechts."));
    lHint_->hide();
    right->addWidget(lHint_);
    // Hides the hint about the next step five seconds after rows were read, unless the analysis
    // has hidden it earlier.
    hintTimer_ = new QTimer(this);
    hintTimer_->setSingleShot(true);
    hintTimer_->setInterval(5000);
    connect(hintTimer_, &QTimer::timeout, lHint_, &QWidget::hide);

    ga_ = new StringGrid(this, 14, 4, 1, 1);
    ga_->setObjectName(QStringLiteral("ga"));
    ga_->setColWidth(0, 100);
    for (int c = 1; c <= kGames; ++c) ga_->setColWidth(c, 24);
    ga_->setCell(0, 0, QStringLiteral("Spiel:"));
    for (int g = 1; g <= kGames; ++g) ga_->setCell(g, 0, QString::number(g));
    ga_->setCell(0, 1, QStringLiteral("Grundtipp:"));
    ga_->setCell(0, 2, QStringLiteral("Ausweichtipp I:"));
    ga_->setCell(0, 3, QStringLiteral("Ausweichtipp II:"));
    ga_->setCellStyle([this](int col, int row) {
        CellStyle s;
        s.align = col == 0 ? CellAlign::Left : CellAlign::Centre;
        // The colour depends on how many different outcomes a game has. It is read from analysis_
        // whenever the cell is drawn, so a changed analysis needs only a repaint; without an
        // analysis the cells keep the default background.
        if (col > 0 && analysis_)
            s.background = kindColour(analysis_->order[static_cast<std::size_t>(col - 1)].size());
        (void)row;
        return s;
    });
    ga_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ga_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Wide enough for the caption column and 13 game columns: 100 + 13 * 24 + 4 = 416 pixels. The
    // scroll bars are off because the grid never grows.
    ga_->setFixedSize(100 + 13 * 24 + 4, 4 * 19 + 4);
    right->addWidget(ga_);

    pChange_ = new QWidget(this);
    pChange_->setObjectName(QStringLiteral("PChange"));
    // Same width as the analysis grid above, so that the buttons can be placed by its column
    // offsets.
    pChange_->setFixedSize(100 + 13 * 24 + 4, 25);
    auto* changeCaption = new QLabel(QStringLiteral("TZ-Wechsel:"), pChange_);
    changeCaption->move(0, 4);
    for (int g = 1; g <= kGames; ++g) {
        // g is captured by value, giving each button its game number. The buttons enter change_ in
        // game order, so game g is found at index g - 1; all stay hidden until an analysis shows a
        // game with a choice.
        QPushButton* b = makeButton(pChange_, QStringLiteral("BChange%1").arg(g), QStringLiteral("↻"),
                                    [this, g] { BChangeClick(g); });
        b->setToolTip(QStringLiteral("Grundtipp und Ausweichtipps von Spiel %1 tauschen").arg(g));
        b->setFixedSize(22, 23);
        // Under the game's column of the analysis grid.
        b->move(100 + 24 * (g - 1) + 1, 0);
        b->hide();
        change_.push_back(b);
    }
    right->addWidget(pChange_);

    auto* counts = new QHBoxLayout();
    // showRows and showAnalysis find these three value labels by name. A dash means that no
    // analysis is present.
    for (const auto& [name, caption] :
         {std::pair{"LBZ", "BZ:"}, std::pair{"LZW", "ZW:"}, std::pair{"LDW", "DW:"}}) {
        counts->addWidget(new QLabel(QString::fromUtf8(caption), this));
        counts->addWidget(makeLabel(this, QString::fromLatin1(name), QStringLiteral("-")));
    }
    counts->addStretch(1);
    // Enabled only by a successful analysis and disabled again by new rows.
    QPushButton* generate = makeButton(this, QStringLiteral("BSystem"), QStringLiteral("System generieren"),
                                       &TFGTImport::BSystemClick);
    generate->setEnabled(false);
    counts->addWidget(generate);
    right->addLayout(counts);
    auto* ready =
        makeLabel(this, QStringLiteral("LBereit"), QStringLiteral("System kann jetzt generiert werden."));
    ready->hide();
    right->addWidget(ready);
    auto* made = makeLabel(this, QStringLiteral("LErstellt"),
                           QStringLiteral("System wurde erstellt und kann gespeichert werden."));
    made->hide();
    right->addWidget(made);

    m2_ = new QPlainTextEdit(this);
    m2_->setObjectName(QStringLiteral("M2"));
    // The field is only a view of text_, with long lines cut; saving never reads it back.
    m2_->setReadOnly(true);
    m2_->setLineWrapMode(QPlainTextEdit::NoWrap);
    right->addWidget(m2_, 1);

    auto* noteLine = new QHBoxLayout();
    noteLine->addWidget(new QLabel(QStringLiteral("Notiz (maximal 255 Zeichen)"), this));
    eNotiz_ = new QLineEdit(this);
    eNotiz_->setObjectName(QStringLiteral("eNotiz"));
    // Limits what can be typed. Both save methods still pass the text through systemNote before it
    // is stored.
    eNotiz_->setMaxLength(static_cast<int>(kSystemNoteLimit));
    noteLine->addWidget(eNotiz_, 1);
    QPushButton* del = makeButton(this, QStringLiteral("BDel"), QStringLiteral("✕"), &TFGTImport::BDelClick);
    del->setToolTip(QStringLiteral("Notiz leeren"));
    del->setFixedWidth(28);
    noteLine->addWidget(del);
    right->addLayout(noteLine);

    auto* saveLine = new QHBoxLayout();
    // For a newly generated system, with a file dialog. BSave2 writes a loaded system back to its
    // own file. The two are never enabled together.
    QPushButton* save = makeButton(this, QStringLiteral("BSave"), QStringLiteral("System speichern..."),
                                   &TFGTImport::BSaveClick);
    save->setEnabled(false);
    saveLine->addWidget(save);
    lDatei2_ = makeLabel(this, QStringLiteral("LDatei2"));
    saveLine->addWidget(lDatei2_, 1);
    right->addLayout(saveLine);
    auto* folderNote = new QLabel(
        QStringLiteral("Das System muss im voreingestellten Ordner \"\\Systeme\" gespeichert werden."), this);
    folderNote->setWordWrap(true);
    right->addWidget(folderNote);

    auto* sysLine = new QHBoxLayout();
    sysLine->addWidget(new QLabel(QStringLiteral("Systeme:"), this));
    comboSys_ = new QComboBox(this);
    comboSys_->setObjectName(QStringLiteral("ComboSys"));
    comboSys_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    sysLine->addWidget(comboSys_, 1);
    right->addLayout(sysLine);
    auto* sysButtons = new QHBoxLayout();
    sysButtons->addWidget(makeButton(this, QStringLiteral("BEinlesen"),
                                     QStringLiteral("System-Notiz einlesen..."),
                                     &TFGTImport::BEinlesenClick));
    QPushButton* save2 = makeButton(this, QStringLiteral("BSave2"), QStringLiteral("System speichern"),
                                    &TFGTImport::BSave2Click);
    save2->setEnabled(false);
    sysButtons->addWidget(save2);
    sysButtons->addWidget(makeButton(this, QStringLiteral("BGarantie"),
                                     QStringLiteral("Garantietabelle erstellen"),
                                     &TFGTImport::BGarantieClick));
    right->addLayout(sysButtons);

    // Comes last because it fills the list box and switches BGarantie and BEinlesen, which must
    // exist by then.
    SystemeEinlesen();
    setClientSize(782, 611);
}

// ---- Reading rows ---------------------------------------------------------------------------

QString TFGTImport::rowCell(int col, int row) const {
    // Row 0 and column 0 are headings, so both indices are shifted by one: column 5 of row 3 shows
    // rows_[2][4]. Adding the outcome to '0' turns a value from 0 to 9 into its digit.
    if (row == 0) return col == 0 ? QStringLiteral("Tipp") : QString::number(col);
    const TAnalyseArray& r = rows_[static_cast<std::size_t>(row - 1)];
    return col == 0
               ? QString::number(row)
               : QString(QChar::fromLatin1(static_cast<char>('0' + r[static_cast<std::size_t>(col - 1)])));
}

// The common end of all three ways to read rows. Analysis and system text belong to the former
// rows and are dropped with them, and the window returns to the state before the analysis.
void TFGTImport::showRows(std::vector<TAnalyseArray> rows, const QString& source, int skipped) {
    rows_ = std::move(rows);
    // Must be cleared along with the rows: the grid colours and BSystemClick take an existing
    // analysis to belong to the rows shown.
    analysis_.reset();
    text_.reset();
    textSaved_ = false;
    // With three skipped lines a source a.txt reads "a.txt (3 Zeilen ohne Tippreihe
    // übersprungen)"; with none the name stands alone.
    lDatei_->setText(skipped > 0
                         ? source + QStringLiteral(" (%1 Zeilen ohne Tippreihe übersprungen)").arg(skipped)
                         : source);
    lReihen_->setText(toQString(formatNumber(static_cast<double>(rows_.size()), 0)));
    // One more than the number of rows, for the heading. This follows the move into rows_, because
    // rowCell reads from there.
    g1_->setContent(static_cast<int>(rows_.size()) + 1,
                    [this](int col, int row) { return rowCell(col, row); });
    // Rows 1 to 3 are emptied; the game numbers in row 0 and the captions in column 0 stay.
    for (int g = 1; g <= kGames; ++g)
        for (int r = 1; r <= 3; ++r) ga_->setCell(g, r, QString());
    for (QPushButton* b : change_) b->hide();
    for (const char* l : {"LBZ", "LZW", "LDW"}) label(QString::fromLatin1(l))->setText(QStringLiteral("-"));
    button(QStringLiteral("BSystem"))->setEnabled(false);
    button(QStringLiteral("BSave"))->setEnabled(false);
    label(QStringLiteral("LBereit"))->hide();
    label(QStringLiteral("LErstellt"))->hide();
    m2_->clear();
    lHint_->show();
    // Starting a running timer begins its five seconds anew, so the hint for the latest rows gets
    // its full time.
    hintTimer_->start();
}

void TFGTImport::BOpenAuswertenClick() {
    const QString file = ctx_.dialogs.openFile(QStringLiteral("Spielschein einlesen"),
                                               toQString(ctx_.state.paths.spielscheine.string()),
                                               QStringLiteral("Spielschein|*.tt13"));
    if (file.isEmpty()) return;
    std::vector<TAnalyseArray> rows;
    const BusyCursor busy;
    // The rows go into a local list first. If reading fails, the method leaves here, and the rows,
    // analysis and system text shown before remain.
    if (reportFailure(readTipFileRows(toStdString(file), rows))) return;
    showRows(std::move(rows), QFileInfo(file).fileName(), 0);
}

void TFGTImport::openTextFileClick() {
    const QString file = ctx_.dialogs.openFile(QStringLiteral("Textdatei öffnen"),
                                               toQString(ctx_.state.paths.spielscheine.string()),
                                               QStringLiteral("Text-Dateien|*.txt;*.csv"));
    if (file.isEmpty()) return;
    const BusyCursor busy;
    QuoteTextRows read;
    // As with slip files, a failure leaves the present rows alone. This reader also counts lines
    // that held no row, and showRows adds that count to the file name.
    if (reportFailure(readQuoteCheckTextFile(toStdString(file), read))) return;
    showRows(std::move(read.rows), QFileInfo(file).fileName(), read.skippedLines);
}

void TFGTImport::pasteClick() {
    const QString text = QApplication::clipboard()->text();
    // An empty clipboard, or one without text, gives an error and changes nothing.
    if (text.isEmpty()) {
        ctx_.dialogs.error(toQString(kEmptyClipboardMessage));
        return;
    }
    QuoteTextRows read = readQuoteCheckText(text.toStdString());
    showRows(std::move(read.rows), QStringLiteral("aus Zwischenablage"), read.skippedLines);
}

// ---- Analysis and system ---------------------------------------------------------------------

void TFGTImport::BAnalyseClick() {
    // Starts again from the rows, so a repeated analysis also undoes swaps made with the change
    // buttons. If there is no result, analysis_ is left empty.
    analysis_ = analyseRows(rows_);
    if (!analysis_) {
        ctx_.dialogs.error(toQString(kNothingToAnalyseMessage));
        return;
    }
    lHint_->hide();
    showAnalysis();
    button(QStringLiteral("BSystem"))->setEnabled(true);
    label(QStringLiteral("LBereit"))->show();
}

void TFGTImport::showAnalysis() {
    for (int g = 1; g <= kGames; ++g) {
        const auto& o = analysis_->order[static_cast<std::size_t>(g - 1)];
        // The first entry of a game's order is its base tip, the others its alternatives. The
        // order 1, 0 fills the three rows with "1", "0" and an empty cell.
        for (std::size_t k = 0; k < 3; ++k)
            ga_->setCell(
                g, static_cast<int>(k) + 1,
                k < o.size() ? QString(QChar::fromLatin1(static_cast<char>('0' + o[k]))) : QString());
        // A game with a single outcome has nothing to swap, so its button stays hidden.
        change_[static_cast<std::size_t>(g - 1)]->setVisible(o.size() > 1);
    }
    label(QStringLiteral("LBZ"))->setText(QString::number(analysis_->bz));
    label(QStringLiteral("LZW"))->setText(QString::number(analysis_->zw));
    label(QStringLiteral("LDW"))->setText(QString::number(analysis_->dw));
    // The background colours are worked out while drawing, from analysis_, so the grid is told to
    // draw itself again.
    ga_->viewport()->update();
}

// Changes the order inside analysis_ and shows it. A system text generated earlier keeps the old
// order until the system is generated again.
void TFGTImport::BChangeClick(int game) {
    if (!analysis_) return;
    changeOrder(*analysis_, game);
    showAnalysis();
}

void TFGTImport::BSystemClick() {
    if (!analysis_) return;
    const BusyCursor busy;
    // Uses rows and analysis together. They match because showRows discards the analysis whenever
    // the rows change.
    text_ = generateSystemText(*analysis_, rows_);
    textSaved_ = false;
    // -1 marks a system that did not come from the folder: BSaveClick accepts it and BSave2Click
    // refuses it. With textSaved_ false, loading another system will ask first.
    loadedIndex_ = -1;
    showSystemText();
    button(QStringLiteral("BSave"))->setEnabled(true);
    button(QStringLiteral("BSave2"))->setEnabled(false);
    label(QStringLiteral("LBereit"))->hide();
    label(QStringLiteral("LErstellt"))->show();
}

void TFGTImport::showSystemText() {
    m2_->setPlainText(text_ ? memoText(systemTextLines(*text_)) : QString());
}

void TFGTImport::BSaveClick() {
    // A loaded system is turned away here as well, since it is written back through BSave2Click.
    if (!text_ || loadedIndex_ >= 0) {
        ctx_.dialogs.error(toQString(kNothingToSaveMessage));
        return;
    }
    const QString file = ctx_.dialogs.saveFile(QStringLiteral("System speichern"),
                                               toQString(ctx_.state.paths.systeme.string()),
                                               QStringLiteral("System-Datei|*.esys"));
    if (file.isEmpty()) return;
    // The catalogue reads the systems of this folder only.
    std::error_code ec;
    // Compares the folders themselves, not the spelling of their paths. With the error code given,
    // a folder that does not exist yields false instead of an exception and so leads to the
    // message below.
    if (!std::filesystem::equivalent(std::filesystem::path(toStdString(file)).parent_path(),
                                     ctx_.state.paths.systeme, ec)) {
        ctx_.dialogs.error(
            QStringLiteral("Das System muss im voreingestellten Ordner \"\\Systeme\" gespeichert werden."));
        return;
    }
    const BusyCursor busy;
    // Note and path are set before writing, because the record further down takes both from text_.
    text_->note = systemNote(toStdString(eNotiz_->text()));
    text_->path = toStdString(file);
    const std::filesystem::path esys = toStdString(file);
    // The system text is written first, then its record. If either fails the method ends before
    // textSaved_ is set, so the system still counts as unsaved.
    if (reportFailure(writeSystemTextFile(esys, *text_))) return;
    // The record takes the counts from the text and at most the first 255 bytes of the path.
    const TImpSys record{text_->bz,   text_->zw,   text_->dw,
                         text_->tr(), text_->note, text_->path.substr(0, 255)};
    if (reportFailure(writeImpSysFile(impSysPathFor(esys), record))) return;
    textSaved_ = true;
    lDatei2_->setText(QFileInfo(file).fileName());
    showSystemText();
    // The new system selected: its place in the file-name order of the folder.
    const std::vector<TImpSys> systems = readImportedSystems(ctx_.state.paths.systeme);
    // Stays -1 if no entry is the file just written; SystemeEinlesen then selects the first
    // system.
    int at = -1;
    for (std::size_t i = 0; i < systems.size(); ++i)
        if (std::filesystem::equivalent(systems[i].Datei, esys, ec)) at = static_cast<int>(i);
    SystemeEinlesen(at);
}

// Reloads the shared list and fills the list box in the same order, so an index in the box is also
// an index in ctx_.state.impSys. Loading, saving a note and the guarantee table all depend on
// this.
void TFGTImport::SystemeEinlesen(int select) {
    ctx_.state.impSys = readImportedSystems(ctx_.state.paths.systeme);
    comboSys_->clear();
    for (const TImpSys& s : ctx_.state.impSys)
        comboSys_->addItem(
            QFileInfo(toQString(s.Datei)).fileName() + QStringLiteral(": ") +
            QStringLiteral("%1 BZ, %2 ZW, %3 DW in %4 TR").arg(s.BZ).arg(s.ZW).arg(s.DW).arg(s.TR));
    // A missing or too large index falls back to the first entry. With an empty list nothing is
    // selected and the index stays -1, which the callers test for.
    if (comboSys_->count() > 0)
        comboSys_->setCurrentIndex(select >= 0 && select < comboSys_->count() ? select : 0);
    button(QStringLiteral("BGarantie"))->setEnabled(comboSys_->count() > 0);
    button(QStringLiteral("BEinlesen"))->setEnabled(comboSys_->count() > 0);
    // Sent last, when the shared list and the list box are already up to date for whoever reacts.
    ctx_.notifier.importedSystemsChanged();
}

void TFGTImport::BEinlesenClick() {
    const int i = comboSys_->currentIndex();
    // Covers an empty list box, whose index is -1, and an index beyond the shared list.
    if (i < 0 || i >= static_cast<int>(ctx_.state.impSys.size())) return;
    // Asks only if a generated system would be lost: a text is present, it is unsaved and it was
    // not loaded from the folder. Any answer but Yes keeps it.
    if (text_ && !textSaved_ && loadedIndex_ < 0 &&
        ctx_.dialogs.message(
            MessageIcon::Confirmation,
            QStringLiteral(
                "Das erstellte System wird mit dem Einlesen überschrieben.\r\rSoll ich fortfahren?"),
            MessageButtons::YesNoCancel) != Answer::Yes)
        return;
    const TImpSys& record = ctx_.state.impSys[static_cast<std::size_t>(i)];
    const BusyCursor busy;
    // A failed read ends before text_ or loadedIndex_ is touched, so the system shown until now
    // stays usable.
    SystemTextRead read = readSystemTextFile(record.Datei);
    if (!read.text) {
        reportFailure(read.error);
        return;
    }
    // Only the system text is replaced. Rows and analysis stay, so a system can still be generated
    // from them afterwards.
    text_ = std::move(*read.text);
    textSaved_ = true;
    // Remembers the place in the shared list, so that BSave2Click writes to this system even if
    // another is selected in the list box meanwhile.
    loadedIndex_ = i;
    showSystemText();
    lDatei2_->setText(QFileInfo(toQString(record.Datei)).fileName());
    eNotiz_->setText(toQString(text_->note));
    button(QStringLiteral("BSave"))->setEnabled(false);
    button(QStringLiteral("BSave2"))->setEnabled(true);
    label(QStringLiteral("LErstellt"))->hide();
}

void TFGTImport::BSave2Click() {
    if (!text_ || loadedIndex_ < 0 || loadedIndex_ >= static_cast<int>(ctx_.state.impSys.size())) return;
    // A copy, because the note is changed before it is known whether writing succeeds, and
    // SystemeEinlesen replaces the list at the end.
    TImpSys record = ctx_.state.impSys[static_cast<std::size_t>(loadedIndex_)];
    const BusyCursor busy;
    text_->note = systemNote(toStdString(eNotiz_->text()));
    text_->path = record.Datei;
    // Text file and record both carry the note, so both are rewritten, the text file first. There
    // is no file dialog: the path comes from the record.
    if (reportFailure(writeSystemTextFile(record.Datei, *text_))) return;
    record.Notiz = text_->note;
    if (reportFailure(writeImpSysFile(impSysPathFor(record.Datei), record))) return;
    showSystemText();
    // The file name has not changed, so the same index is used to select the system again after
    // the reload.
    SystemeEinlesen(loadedIndex_);
}

void TFGTImport::BGarantieClick() {
    const int i = comboSys_->currentIndex();
    if (i < 0 || i >= static_cast<int>(ctx_.state.impSys.size())) return;
    // Index i in the list box becomes the key kImportedKeyBase + i: the fifth entry, i = 4, has
    // key 1004. The guarantee window looks it up in the same shared list, and its method opens the
    // window itself.
    if (auto* w = ctx_.windows.get<TFGarantie>()) w->Garantietabelle(kImportedKeyBase + i);
}

// Empties the input field only. The note in text_ and in the files changes with the next save.
void TFGTImport::BDelClick() {
    eNotiz_->clear();
}

}  // namespace velmora::gui
