#include "gui/platform/string_grid.h"

#include <QFontMetrics>
#include <QHeaderView>

namespace velmora::gui {

StringGrid::StringGrid(QWidget* parent, int cols, int rows, int fixedCols, int fixedRows)
    : QTableWidget(rows, cols, parent), fixedCols_(fixedCols), fixedRows_(fixedRows) {
    horizontalHeader()->hide();
    verticalHeader()->hide();
    setItemDelegate(new CellDelegate(
        this, [this](int col, int row) { return styleOf(col, row); },
        [this](int col, int row) { return col < fixedCols_ || row < fixedRows_; }));
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setShowGrid(false);
    setDefaultRowHeight(19);
    // A column is as narrow as its owner asks, not as the style's header would be.
    horizontalHeader()->setMinimumSectionSize(1);
    horizontalHeader()->setDefaultSectionSize(64);
}

void StringGrid::setFixed(int cols, int rows) {
    fixedCols_ = cols;
    fixedRows_ = rows;
    viewport()->update();
}

void StringGrid::setDefaultRowHeight(int height) {
    verticalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setDefaultSectionSize(height);
}

QString StringGrid::cell(int col, int row) const {
    const QTableWidgetItem* it = item(row, col);
    return it ? it->text() : QString();
}

void StringGrid::setCell(int col, int row, const QString& text) {
    if (row >= rowCount()) setRowCount(row + 1);
    if (col >= columnCount()) setColumnCount(col + 1);
    if (QTableWidgetItem* it = item(row, col))
        it->setText(text);
    else
        setItem(row, col, new QTableWidgetItem(text));
}

void StringGrid::setCellStyle(StyleFn fn) {
    style_ = std::move(fn);
    viewport()->update();
}

CellStyle StringGrid::styleOf(int col, int row) const {
    return style_ ? style_(col, row) : CellStyle{};
}

void StringGrid::clearDataCells() {
    for (int r = fixedRows_; r < rowCount(); ++r)
        for (int c = fixedCols_; c < columnCount(); ++c)
            if (QTableWidgetItem* it = item(r, c)) it->setText(QString());
}

std::vector<std::vector<std::string>> StringGrid::rowsText(int firstRow, int lastRow) const {
    std::vector<std::vector<std::string>> rows;
    for (int r = firstRow; r <= lastRow && r < rowCount(); ++r) {
        std::vector<std::string> line;
        for (int c = 0; c < columnCount(); ++c) line.push_back(cell(c, r).toStdString());
        rows.push_back(std::move(line));
    }
    return rows;
}

void StringGrid::setRowsText(int firstRow, const std::vector<std::vector<std::string>>& rows) {
    for (std::size_t i = 0; i < rows.size(); ++i)
        for (std::size_t c = 0; c < rows[i].size(); ++c)
            setCell(static_cast<int>(c), firstRow + static_cast<int>(i), QString::fromStdString(rows[i][c]));
}

void StringGrid::applyLayout(const GridLayout& layout) {
    if (columnCount() < layout.cols) setColumnCount(layout.cols);
    if (rowCount() < layout.rows) setRowCount(layout.rows);
    for (const GridCellText& c : layout.cells) setCell(c.col, c.row, QString::fromStdString(c.text));
    for (const auto& [col, width] : layout.colWidths) setColumnWidth(col, width);
}

QString StringGrid::centredHeaderText(const QString& text, int cellWidth) const {
    const QFontMetrics fm(font());
    const int blanks =
        centringBlanks(cellWidth, fm.horizontalAdvance(text), fm.horizontalAdvance(QLatin1Char(' ')));
    return QString(blanks, QLatin1Char(' ')) + text;
}

}  // namespace velmora::gui
