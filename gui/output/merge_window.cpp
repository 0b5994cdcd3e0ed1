/*
 * Lets the user fill a left and a right text field with tip rows and puts into the middle field
 * either the merged rows or those both sides share. The fields' text is the only store of the
 * rows: merging, listing shared rows, saving and handing over parse it afresh, so hand edits count
 * and a parse error ends the action with a dialog. Loads and results are written through
 * setListText, which holds back the count refresh until the whole text is in. Saving and the
 * hand-overs take their rows from middleRows, while the clipboard gets the middle text unparsed.
 */
#include "gui/output/merge_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "engine/construction/row_output_messages.h"
#include "engine/format/tip_file.h"
#include "engine/output/row_lists.h"
#include "gui/construction/workbench_window.h"
#include "gui/platform/busy_cursor.h"
#include "gui/platform/heading.h"
#include "gui/platform/text.h"
#include "gui/platform/window_registry.h"
#include "gui/processing/analyse_window.h"
#include "gui/processing/qcheck_window.h"

namespace velmora::gui {

namespace {
// Indexed by List, so the order must stay left, right, middle. The words are inflected to fit "Im
// ... Textfeld" in listError.
const char* const kListNames[3] = {"linken", "rechten", "mittleren"};
constexpr const char* kNothingToHandOver = "Es gibt nichts zu übertragen.\r\rIch breche erst einmal ab.";

// Builds the selection that makes linesText return the whole list: three lines give {0, 1, 2}, an
// empty list gives an empty selection.
std::vector<std::size_t> allLines(const MergeList& list) {
    std::vector<std::size_t> all(list.lines.size());
    for (std::size_t i = 0; i < all.size(); ++i) all[i] = i;
    return all;
}

QString listError(int list, const std::string& error) {
    return QStringLiteral("Im %1 Textfeld: ").arg(QString::fromLatin1(kListNames[list])) + toQString(error) +
           QStringLiteral("\r\rIch breche erst einmal ab.");
}
}  // namespace

TFTippverw::TFTippverw(Context& context) : ToolWindow(context, QString::fromLatin1(kName)) {
    placeNavigation({QStringLiteral("BFQuote"), QStringLiteral("BFDruck"), QStringLiteral("BFLive"),
                     QStringLiteral("BFUpdate"), QStringLiteral("BFStatistik"), QStringLiteral("BFFilter1"),
                     QStringLiteral("BFFilter2"), QStringLiteral("BFQcheck"), QStringLiteral("BCalc")});
    contentLayout()->addWidget(makeHeading(QStringLiteral("Tipps zusammenführen"), this));
    auto* intro = new QLabel(
        QStringLiteral(
            "Hier können Tippreihen, die Sie links und rechts einlesen lassen, in der Mitte zusammengeführt "
            "werden. Die doppelten Reihen bleiben dabei unberücksichtigt. Dort - in der Mitte - können Sie "
            "sich aber auch nur die doppelten Tippreihen anzeigen lassen."),
        this);
    intro->setWordWrap(true);
    contentLayout()->addWidget(intro);

    auto* grid = new QGridLayout();
    contentLayout()->addLayout(grid, 1);
    QFont mono(QStringLiteral("Monospace"));
    mono.setStyleHint(QFont::TypeWriter);
    // Maps a List value to its grid column. The middle list has index 2 but sits in column 1,
    // between the two sources.
    const int columns[3] = {0, 2, 1};  // left, right, middle
    const char* const fileNames[3] = {"LDatei1", "LDatei2", "LDatei3"};
    const char* const countNames[3] = {"LZeilen", "LZeilen2", "LZeilen3"};
    // listChanged looks the delete buttons up by these same names, so both tables must change
    // together.
    const char* const deleteNames[3] = {"BDel1", "BDel2", "BDel3"};
    for (int l = 0; l < 3; ++l) {
        const int col = columns[l];
        auto* head = new QGridLayout();
        head->addWidget(new QLabel(QStringLiteral("Datei"), this), 0, 0);
        files_[l] = makeLabel(this, QString::fromLatin1(fileNames[l]));
        files_[l]->setMinimumWidth(120);
        head->addWidget(files_[l], 0, 1);
        head->addWidget(new QLabel(QStringLiteral("Reihen"), this), 0, 2);
        counts_[l] = makeLabel(this, QString::fromLatin1(countNames[l]), QStringLiteral("0"));
        head->addWidget(counts_[l], 0, 3);
        head->setColumnStretch(1, 1);
        grid->addLayout(head, 0, col);
        auto* edit = new QPlainTextEdit(this);
        edit->setObjectName(QStringLiteral("M%1").arg(l + 1));
        // Without wrapping, each row stays on one visible line, matching the count, which is taken
        // from text blocks.
        edit->setLineWrapMode(QPlainTextEdit::NoWrap);
        edit->setFont(mono);
        lists_[l] = edit;
        grid->addWidget(edit, 1, col);
        // Turns tabs into commas as text is typed or pasted. Only the inserted range is searched;
        // one character replaces one, so from + added stays a valid end throughout the loop. Each
        // replacement fires this signal again, but the nested call sees just the one new comma and
        // ends at once.
        connect(edit->document(), &QTextDocument::contentsChange, this,
                [this, edit](int from, int, int added) {
                    // A pure deletion brings in no tabs.
                    if (added <= 0) return;
                    QTextCursor found = edit->document()->find(QStringLiteral("\t"), from);
                    while (!found.isNull() && found.selectionEnd() <= from + added) {
                        found.insertText(QStringLiteral(","));
                        found = edit->document()->find(QStringLiteral("\t"), found.position());
                    }
                });
        connect(edit, &QPlainTextEdit::textChanged, this, [this, l] { listChanged(static_cast<List>(l)); });
        auto* buttons = new QVBoxLayout();
        if (l != Middle) {
            const bool left = l == Left;
            buttons->addWidget(makeButton(
                this, left ? QStringLiteral("BOpen") : QStringLiteral("bsSkinSpeedButton1"),
                QStringLiteral("Textdatei öffnen..."), [this, l] { openTextClick(static_cast<List>(l)); }));
            buttons->addWidget(
                makeButton(this, left ? QStringLiteral("BOpen1") : QStringLiteral("bsSkinSpeedButton7"),
                           QStringLiteral("Spielscheindatei öffnen..."),
                           [this, l] { openTipClick(static_cast<List>(l)); }));
            // Only the left and right lists get an append box, so append_ must not be used with
            // Middle.
            append_[l] = new QCheckBox(QStringLiteral("Neue Reihen an bestehende anhängen"), this);
            append_[l]->setObjectName(left ? QStringLiteral("cbdran1") : QStringLiteral("cbdran2"));
            buttons->addWidget(append_[l]);
        } else {
            buttons->addWidget(makeButton(this, QStringLiteral("bsSkinSpeedButton6"),
                                          QStringLiteral("Tippreihen zusammenführen"),
                                          &TFTippverw::mergeClick));
            buttons->addWidget(makeButton(this, QStringLiteral("bsSkinSpeedButton2"),
                                          QStringLiteral("Doppelte Tippreihen auflisten"),
                                          &TFTippverw::sharedClick));
            auto* raus = new QHBoxLayout();
            raus->addWidget(new QLabel(QStringLiteral("Doppelt:"), this));
            lRaus_ = makeLabel(this, QStringLiteral("LRaus"), QStringLiteral("0"));
            raus->addWidget(lRaus_, 1);
            buttons->addLayout(raus);
            buttons->addWidget(makeButton(this, QStringLiteral("BSave"),
                                          QStringLiteral("Als Spielschein speichern..."),
                                          &TFTippverw::BSaveClick));
            buttons->addWidget(makeButton(this, QStringLiteral("bsSkinSpeedButton4"),
                                          QStringLiteral("Reihen in Zwischenablage"),
                                          &TFTippverw::copyClick));
            buttons->addWidget(makeButton(this, QStringLiteral("bsSkinSpeedButton3"),
                                          QStringLiteral("Zur Tipp-Anpassung"),
                                          &TFTippverw::toAdjustmentClick));
            buttons->addWidget(makeButton(this, QStringLiteral("bsSkinSpeedButton5"),
                                          QStringLiteral("Zum Quoten-Faktor-Check"),
                                          &TFTippverw::toQuoteCheckClick));
            buttons->addWidget(makeButton(this, QStringLiteral("BAnalyse"),
                                          QStringLiteral("Tippreihen-Analyse"), &TFTippverw::BAnalyseClick));
        }
        buttons->addWidget(makeButton(this, QString::fromLatin1(deleteNames[l]),
                                      QStringLiteral("Textfeld löschen"),
                                      [this, l] { deleteClick(static_cast<List>(l)); }));
        buttons->addStretch(1);
        grid->addLayout(buttons, 2, col);
        // Sets the starting state, count 0 and delete button disabled. It has to come after the
        // labels and the button of this list have been created, since listChanged uses them.
        listChanged(static_cast<List>(l));
    }
    // The adjustment button is usable only if the workbench window is available; this is decided
    // once, while the window is built.
    button(QStringLiteral("bsSkinSpeedButton3"))->setEnabled(ctx_.windows.available<TFOptimier>());
    setClientSize(900, 634);
}

// Replaces the whole text of one list. Tabs are exchanged beforehand, so the contentsChange
// handler finds none to replace one by one.
void TFTippverw::setListText(List list, const QString& text) {
    const BusyCursor busy;
    // While bulk_ is set, listChanged returns at once. The flag must be cleared before the closing
    // call, or count and delete button would keep their old state.
    bulk_ = true;
    lists_[list]->setPlainText(QString(text).replace(QLatin1Char('\t'), QLatin1Char(',')));
    bulk_ = false;
    listChanged(list);
}

QString TFTippverw::listText(List list) const {
    return lists_[list]->toPlainText();
}

// Brings count, delete button and file name in line with the text. Blank lines are counted too:
// two rows with an empty line between them show 3.
void TFTippverw::listChanged(List list) {
    if (bulk_) return;
    QTextDocument* doc = lists_[list]->document();
    const bool empty = doc->isEmpty();
    // An empty document still has one block, so zero needs its own case.
    counts_[list]->setText(QString::number(empty ? 0 : doc->blockCount()));
    static const char* const deleteNames[3] = {"BDel1", "BDel2", "BDel3"};
    if (QPushButton* b = button(QString::fromLatin1(deleteNames[list]))) b->setEnabled(!empty);
    // The file name survives edits and goes only when the field becomes empty.
    if (empty) files_[list]->clear();
}

// Loads a text file into the left or right list and returns false, leaving the list untouched, if
// reading fails.
bool TFTippverw::loadTextFile(List list, const QString& file) {
    std::string bytes;
    if (reportFailure(readTextFile(toStdString(file), bytes))) return false;
    QString text = toQString(mergeListTextOfFile(bytes));
    // Appending puts one line break between old and new text. An empty field takes the new text
    // alone, which avoids a blank first line.
    if (append_[list]->isChecked() && !lists_[list]->document()->isEmpty())
        text = lists_[list]->toPlainText() + QLatin1Char('\n') + text;
    setListText(list, text);
    // Must follow setListText, because that clears the label when the text is empty.
    files_[list]->setText(QFileInfo(file).fileName());
    return true;
}

bool TFTippverw::loadTipFile(List list, const QString& file) {
    std::vector<TScheinOffen> records;
    const IoResult read = readTipFile(toStdString(file), records);
    // A read that fails part-way but has delivered records is still used; only a failure without
    // any records leaves the list as it was.
    if (!read && records.empty()) {
        reportFailure(read);
        return false;
    }
    QString text = toQString(mergeListTextOfTipRecords(records));
    if (append_[list]->isChecked() && !lists_[list]->document()->isEmpty())
        text = lists_[list]->toPlainText() + QLatin1Char('\n') + text;
    setListText(list, text);
    files_[list]->setText(QFileInfo(file).fileName());
    // After a partial read the error is shown once the rows are in place, so false here does not
    // mean that the list is unchanged.
    return !reportFailure(read);
}

void TFTippverw::openTextClick(List list) {
    const QString file = ctx_.dialogs.openFile(QStringLiteral("Eine Text-Datei einlesen"),
                                               toQString(ctx_.state.paths.pools.string()),
                                               QStringLiteral("Text-Dateien|*.txt;*.csv"));
    if (!file.isEmpty()) loadTextFile(list, file);
}

void TFTippverw::openTipClick(List list) {
    const QString file = ctx_.dialogs.openFile(QStringLiteral("Spielscheindatei einlesen"),
                                               toQString(ctx_.state.paths.spielscheine.string()),
                                               QStringLiteral("Spielschein|*.tt13"));
    if (!file.isEmpty()) loadTipFile(list, file);
}

void TFTippverw::deleteClick(List list) {
    lists_[list]->clear();
    files_[list]->clear();
    counts_[list]->setText(QStringLiteral("0"));
}

// Text made up only of white space counts as missing here, although listChanged still counts its
// lines. The message names the empty side, or both.
bool TFTippverw::bothHoldText() {
    const bool left = !lists_[Left]->toPlainText().trimmed().isEmpty();
    const bool right = !lists_[Right]->toPlainText().trimmed().isEmpty();
    if (left && right) return true;
    ctx_.dialogs.error(
        !left && !right ? QStringLiteral("Im linken und im rechten Textfeld fehlen Tippreihen.\r\rIch "
                                         "breche erst einmal ab.")
        : !left ? QStringLiteral("Im linken Textfeld fehlen Tippreihen.\r\rIch breche erst einmal ab.")
                : QStringLiteral("Im rechten Textfeld fehlen Tippreihen.\r\rIch breche erst einmal ab."));
    return false;
}

// Merges left and right into the middle. Parsing finishes before any field is changed, so an error
// leaves all three as they were. A source is rewritten only when its parsed line count differs
// from its block count: five blocks with two blank ones parse to three lines, and those three are
// written back.
void TFTippverw::mergeClick() {
    if (!bothHoldText()) return;
    const std::string leftText = toStdString(listText(Left)), rightText = toStdString(listText(Right));
    const MergeList left = readMergeList(leftText), right = readMergeList(rightText);
    if (!left.error.empty() || !right.error.empty()) {
        // Only one error is shown, the left one first; a fault on the right appears once the left
        // list parses.
        ctx_.dialogs.error(!left.error.empty() ? listError(Left, left.error) : listError(Right, right.error));
        return;
    }
    const BusyCursor busy;
    // Both lists lose their empty lines.
    for (const auto& [list, read] : {std::pair<List, const MergeList*>{Left, &left}, {Right, &right}})
        if (static_cast<int>(read->lines.size()) != lists_[list]->document()->blockCount())
            setListText(list, toQString(linesText(*read, allLines(*read))));
    // Works on the rows parsed above, so rewriting the source fields does not affect the result.
    const RowMerge merge = mergeRows(left.rows, right.rows);
    setListText(Middle, toQString(mergedText(left, right, merge)));
    lRaus_->setText(QString::number(merge.duplicates));
}

// Lists the rows found on both sides. Unlike mergeClick it leaves the source fields and the
// duplicate number alone.
void TFTippverw::sharedClick() {
    if (!bothHoldText()) return;
    const std::string leftText = toStdString(listText(Left)), rightText = toStdString(listText(Right));
    const MergeList left = readMergeList(leftText), right = readMergeList(rightText);
    if (!left.error.empty() || !right.error.empty()) {
        ctx_.dialogs.error(!left.error.empty() ? listError(Left, left.error) : listError(Right, right.error));
        return;
    }
    const BusyCursor busy;
    const std::vector<std::size_t> shared = sharedRows(left.rows, right.rows);
    // The shared indexes refer to the right list, so the rows appear as they are written there.
    // With no match the middle field is emptied, which also clears its file name.
    setListText(Middle, toQString(linesText(right, shared)));
    counts_[Middle]->setText(QString::number(shared.size()));
}

// Common gate for saving and the hand-overs. It fills rows only on success; otherwise it has
// already shown a dialog, so callers just return. The parse error is tested before emptiness, so
// that faulty text is not reported as having no rows.
bool TFTippverw::middleRows(TPufM& rows, const char* nothing) {
    const std::string text = toStdString(listText(Middle));
    const MergeList middle = readMergeList(text);
    if (!middle.error.empty()) {
        ctx_.dialogs.error(listError(Middle, middle.error));
        return false;
    }
    if (middle.rows.empty()) {
        // The messages come in as UTF-8 because they may hold umlauts, as kNothingToHandOver does.
        ctx_.dialogs.error(QString::fromUtf8(nothing));
        return false;
    }
    rows = middle.rows;
    return true;
}

void TFTippverw::BSaveClick() {
    TPufM rows;
    // The rows are checked before the file dialog opens, so nobody picks a name for a list that
    // cannot be saved.
    if (!middleRows(rows, kNothingToSaveMessage)) return;
    const QString file = ctx_.dialogs.saveFile(QStringLiteral("Spielschein speichern"),
                                               toQString(ctx_.state.paths.spielscheine.string()),
                                               QStringLiteral("Spielschein-Datei|*.tt13"));
    if (file.isEmpty()) return;
    if (reportFailure(writeTipFile(toStdString(file), rows))) return;
    // Reached only after a successful write. The label takes the full path here, whereas loading
    // shows just the file name, and the quote check and the analysis receive this label text along
    // with the rows.
    files_[Middle]->setText(file);
}

void TFTippverw::copyClick() {
    // Copies the text as it stands, so blank or unreadable lines go along and no error is raised.
    QApplication::clipboard()->setText(listText(Middle));
}

void TFTippverw::toAdjustmentClick() {
    TPufM rows;
    if (!middleRows(rows, kNothingToHandOver)) return;
    // The workbench gets the rows as parsed, while the quote check and the analysis get them
    // through ergRowsToAnalyse. If the window cannot be had, nothing happens.
    if (auto* bench = ctx_.windows.get<TFOptimier>()) bench->takeRowsForAdjustment(rows);
}

void TFTippverw::toQuoteCheckClick() {
    TPufM rows;
    if (!middleRows(rows, row_output_message::kNothingToCheck)) return;
    if (auto* check = ctx_.windows.get<TFQCheck>())
        check->takeRows(ergRowsToAnalyse(rows), files_[Middle]->text());
}

void TFTippverw::BAnalyseClick() {
    TPufM rows;
    if (!middleRows(rows, row_output_message::kNothingToAnalyse)) return;
    if (auto* analysis = ctx_.windows.get<TFAnalyse>())
        analysis->takeRows(ergRowsToAnalyse(rows), files_[Middle]->text());
}

}  // namespace velmora::gui
