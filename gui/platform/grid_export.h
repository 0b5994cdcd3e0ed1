#pragma once
// Grid helpers that need a window: the spreadsheet export and the date selection of combo boxes.

#include <QString>

#include "engine/model/text_grid.h"
#include "gui/platform/context.h"

class QComboBox;

namespace velmora::gui {

class StringGrid;

// Writes the grid to an .xlsx file in the temporary folder and opens it with the desktop's
// spreadsheet application; when none can be started, says where the file lies. Returns the
// written file, empty when nothing was written.
QString exportGridToSpreadsheet(Context& ctx, const StringGrid& grid, const QString& sheetName,
                                int lastColumn, bool withHeaders, int layoutKind);
// The same for cell texts that are in no grid (grid[row][column]). A window with a message of its
// own for a spreadsheet application that cannot be started passes it as `notStarted`.
QString exportTextToSpreadsheet(Context& ctx, const TextGrid& grid, const QString& sheetName, int lastColumn,
                                bool withHeaders, int layoutKind, const QString& notStarted = {});

// Selects the entry equal to the date's text (dd.mm.yyyy), searching from the last entry down;
// the first entry when none matches.
void selectDate(QComboBox* box, TDate date);

}  // namespace velmora::gui
