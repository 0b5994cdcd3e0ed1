#pragma once
// What a grid of finished tip rows offers, shared by the workbench's pages and the row-grid
// frames: the files, the clipboard, the spreadsheet and the hand-overs to the analysis, the quote
// check, the filters and the workbench's adjustment. Every function takes the whole row list and
// refuses an empty one with its message.

#include <QString>

#include "engine/format/row_text.h"
#include "engine/model/row.h"
#include "gui/platform/context.h"

class QButtonGroup;
class QGroupBox;
class QWidget;

namespace velmora::gui {

// The separator choice "Komma", "Semikolon", "Leerzeichen", "ohne" as radio buttons in a group box
// named `name`, the initial choice from section Text.
QGroupBox* makeSeparatorGroup(Context& ctx, QWidget* parent, const QString& name, const QString& title,
                              QButtonGroup*& buttons);
TextSeparator chosenSeparator(const QButtonGroup* buttons);

// Each returns false (after the message) for an empty list, and for a file action also when it
// failed (after the error); true when done.
bool refuseEmptyRows(Context& ctx, const TPufM& rows, const char* message);
bool saveRowsAsTipFile(Context& ctx, const TPufM& rows, const QString& file);
bool saveRowsAsText(Context& ctx, const TPufM& rows, const QString& file, TextSeparator separator);
bool saveRowsForUpload(Context& ctx, const TPufM& rows, const QString& file);
void copyRowsToClipboard(const TPufM& rows, TextSeparator separator);
void exportRowsToSpreadsheet(Context& ctx, const TPufM& rows);

void handRowsToAnalysis(Context& ctx, const TPufM& rows, const QString& fileLabel);
void handRowsToQuoteCheck(Context& ctx, const TPufM& rows, const QString& fileLabel);
// Pool slot 1 becomes the rows, the outcomes no row uses go to the special filters, and the basic
// filter window takes the pool with `description`.
void handRowsToFilters(Context& ctx, const TPufM& rows, const QString& description);
// The workbench's adjustment page takes the rows; false while the workbench is not available.
bool handRowsToAdjustment(Context& ctx, const TPufM& rows);

}  // namespace velmora::gui
