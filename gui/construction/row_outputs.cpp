/*
 * Sends a list of finished rows to a file, the clipboard, the spreadsheet or another window,
 * converting it to the form the receiver takes. The test for an empty list lives in
 * refuseEmptyRows alone; the other functions pass the list on as it is. The file functions report
 * their own errors, and a hand-over does nothing when its window is not available.
 */
#include "gui/construction/row_outputs.h"

#include <QApplication>
#include <QButtonGroup>
#include <QClipboard>
#include <QGridLayout>
#include <QGroupBox>
#include <QRadioButton>

#include "engine/format/row_export.h"
#include "engine/format/setting_keys.h"
#include "engine/format/tip_file.h"
#include "engine/processing/tip_structure.h"
#include "gui/construction/workbench_window.h"
#include "gui/platform/grid_export.h"
#include "gui/platform/report.h"
#include "gui/platform/text.h"
#include "gui/platform/window_registry.h"
#include "gui/processing/analyse_window.h"
#include "gui/processing/basic_filter_window.h"
#include "gui/processing/qcheck_window.h"

namespace velmora::gui {

// Hands the new button group back through buttons; the box owns it, so the pointer is valid as
// long as the box. Ids 0 to 3 fill two columns row by row: id 3 lands in row 1, column 1.
QGroupBox* makeSeparatorGroup(Context& ctx, QWidget* parent, const QString& name, const QString& title,
                              QButtonGroup*& buttons) {
    auto* box = new QGroupBox(title, parent);
    box->setObjectName(name);
    auto* layout = new QGridLayout(box);
    layout->setContentsMargins(4, 2, 4, 2);
    buttons = new QButtonGroup(box);
    for (int i = 0; i < 4; ++i) {
        auto* r = new QRadioButton(toQString(kTextSeparatorNames[static_cast<std::size_t>(i)]), box);
        buttons->addButton(r, i);
        layout->addWidget(r, i / 2, i % 2);
    }
    const int initial = ctx.settings().read(kRowGridSeparator);
    // A stored index that separatorOfIndex does not know selects button 0.
    buttons->button(separatorOfIndex(initial) ? initial : 0)->setChecked(true);
    return box;
}

TextSeparator chosenSeparator(const QButtonGroup* buttons) {
    return separatorOfIndex(std::max(0, buttons->checkedId())).value_or(TextSeparator::Komma);
}

// True means refused: the message has been shown and the caller has nothing to hand on. A list
// with rows gives false without a message.
bool refuseEmptyRows(Context& ctx, const TPufM& rows, const char* message) {
    if (!rows.empty()) return false;
    ctx.dialogs.error(QString::fromUtf8(message));
    return true;
}

// reportFailure is true on an error, hence the negation: true here means written.
bool saveRowsAsTipFile(Context& ctx, const TPufM& rows, const QString& file) {
    return !reportFailure(ctx.dialogs, writeTipFile(toStdString(file), rows));
}

bool saveRowsAsText(Context& ctx, const TPufM& rows, const QString& file, TextSeparator separator) {
    return !reportFailure(ctx.dialogs, writeTextExport(toStdString(file), rows, separator));
}

bool saveRowsForUpload(Context& ctx, const TPufM& rows, const QString& file) {
    return !reportFailure(ctx.dialogs, writeUploadExport(toStdString(file), rows));
}

void copyRowsToClipboard(const TPufM& rows, TextSeparator separator) {
    QApplication::clipboard()->setText(toQString(textExport(rows, separator)));
}

void exportRowsToSpreadsheet(Context& ctx, const TPufM& rows) {
    exportTextToSpreadsheet(ctx, rowsToGrid(rows), QStringLiteral("Tippreihen"), kGames, false, 5);
}

void handRowsToAnalysis(Context& ctx, const TPufM& rows, const QString& fileLabel) {
    if (auto* analysis = ctx.windows.get<TFAnalyse>()) analysis->takeRows(ergRowsToAnalyse(rows), fileLabel);
}

void handRowsToQuoteCheck(Context& ctx, const TPufM& rows, const QString& fileLabel) {
    if (auto* check = ctx.windows.get<TFQCheck>()) check->takeRows(ergRowsToAnalyse(rows), fileLabel);
}

// The window is fetched first, so without it no signal goes out. Excluded outcomes are announced
// before the class masks are rebuilt, and the rows follow last; when no outcome is excluded, no
// signal is sent.
void handRowsToFilters(Context& ctx, const TPufM& rows, const QString& description) {
    auto* filters = ctx.windows.get<TFFilter1>();
    if (!filters) return;
    const AnalysedStructure structure = analyseStructure(ergRowsToAnalyse(rows));
    if (!structure.excluded.empty()) emit ctx.notifier.excludedOutcomesChanged(structure.excluded);
    filters->rebuildClassMasks();
    filters->handPoolIn(rows, description);
}

bool handRowsToAdjustment(Context& ctx, const TPufM& rows) {
    auto* bench = ctx.windows.get<TFOptimier>();
    if (!bench) return false;
    bench->takeRowsForAdjustment(rows);
    return true;
}

}  // namespace velmora::gui
