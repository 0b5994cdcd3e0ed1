#include "gui/platform/string_grid.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QPainter>
#include <QStyledItemDelegate>

namespace velmora::gui {

namespace {
// Draws a cell the way the program's grids do: text 2 pixels below the top, 2 pixels in from the
// left, centred, or 3 pixels in from the right, clipped to the cell.
class CellDelegate : public QStyledItemDelegate {
  public:
    explicit CellDelegate(StringGrid* grid) : QStyledItemDelegate(grid), grid_(grid) {}

    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const int col = index.column(), row = index.row();
        const CellStyle s = grid_->styleOf(col, row);
        const bool fixed = col < grid_->fixedCols() || row < grid_->fixedRows();
        p->save();
        p->setClipRect(option.rect);
        QColor bg = s.background.value_or(fixed ? QColor(0xE8, 0xE8, 0xE8) : QColor(Qt::white));
        if (!fixed && (option.state & QStyle::State_Selected) && !s.background)
            bg = option.palette.highlight().color();
        p->fillRect(option.rect, bg);
        p->setPen(QColor(0xC0, 0xC0, 0xC0));
        p->drawLine(option.rect.topRight(), option.rect.bottomRight());
        p->drawLine(option.rect.bottomLeft(), option.rect.bottomRight());
        QFont f = option.font;
        f.setBold(s.bold);
        p->setFont(f);
        p->setPen(s.text.value_or(Qt::black));
        const QString text = index.data().toString();
        const QRect r = option.rect.adjusted(0, 2, 0, 0);
        switch (s.align) {
            case CellAlign::Left:
                p->drawText(r.adjusted(2, 0, 0, 0), Qt::AlignLeft | Qt::AlignTop, text);
                break;
            case CellAlign::Centre:
                p->drawText(r, Qt::AlignHCenter | Qt::AlignTop, text);
                break;
            case CellAlign::Right:
                p->drawText(r.adjusted(0, 0, -3, 0), Qt::AlignRight | Qt::AlignTop, text);
                break;
        }
        p->restore();
    }

  private:
    StringGrid* grid_;
};
}  // namespace

StringGrid::StringGrid(QWidget* parent, int cols, int rows, int fixedCols, int fixedRows)
    : QTableWidget(rows, cols, parent), fixedCols_(fixedCols), fixedRows_(fixedRows) {
    horizontalHeader()->hide();
    verticalHeader()->hide();
    setItemDelegate(new CellDelegate(this));
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setShowGrid(false);
    setDefaultRowHeight(19);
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
