/*
 * Shows a list of tip rows by forming each cell's text from rows_ on request. setRows() stores the
 * list before it gives ModelGrid the line count, because rowCell() reads rows_ without a check of
 * its own.
 */
#include "gui/platform/row_list_grid.h"

#include <algorithm>

namespace velmora::gui {

RowListGrid::RowListGrid(QWidget* parent) : ModelGrid(parent, kGames + 1, 1, 1) {
    setColWidth(0, 52);
    for (int c = 1; c <= kGames; ++c) setColWidth(c, 20);
    setCellStyle([](int, int row) {
        CellStyle s;
        if (row > 0) {
            s.background = QColor(Qt::white);
            s.align = CellAlign::Centre;
        }
        return s;
    });
    setRows({});
}

std::size_t RowListGrid::shownRows() const {
    return std::min(rows_.size(), kShownRowLimit);
}

void RowListGrid::setRows(TPufM rows) {
    rows_ = std::move(rows);
    // The header adds one line: 3 rows give 4 lines, 70000 rows give 64000.
    setContent(static_cast<int>(shownRows()) + 1, [this](int col, int row) { return rowCell(col, row); });
}

QString RowListGrid::rowCell(int col, int row) const {
    if (row == 0) return col == 0 ? QStringLiteral("Nr.") : QString::number(col);
    if (col == 0) return QString::number(row);
    const TErg r = rows_[static_cast<std::size_t>(row - 1)];
    // The first outcome the row contains for this game is shown; with none of the three the cell
    // stays blank.
    for (int k = 1; k <= 3; ++k)
        if (r.contains(elementOf(col, k))) return QString(QLatin1Char(charOfPosition(k)));
    return {};
}

}  // namespace velmora::gui
