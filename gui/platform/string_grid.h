#pragma once
// A grid of text cells addressed by (column, row) with fixed header rows and columns, and a
// cell-style callback for the owner-drawn colours.

#include <QColor>
#include <QString>
#include <QTableWidget>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/model/grid_layouts.h"
#include "gui/platform/cell_delegate.h"

namespace velmora::gui {

class StringGrid : public QTableWidget {
    Q_OBJECT
  public:
    explicit StringGrid(QWidget* parent = nullptr, int cols = 5, int rows = 5, int fixedCols = 1,
                        int fixedRows = 1);

    QString cell(int col, int row) const;
    void setCell(int col, int row, const QString& text);
    int colCount() const { return columnCount(); }
    void setColCount(int n) { setColumnCount(n); }
    int fixedCols() const { return fixedCols_; }
    int fixedRows() const { return fixedRows_; }
    void setFixed(int cols, int rows);
    void setColWidth(int col, int width) { setColumnWidth(col, width); }
    void setDefaultRowHeight(int height);

    using StyleFn = std::function<CellStyle(int col, int row)>;
    void setCellStyle(StyleFn fn);
    CellStyle styleOf(int col, int row) const;

    // Every cell outside the fixed rows and columns becomes empty.
    void clearDataCells();
    // The texts of the data rows, row by row (for the engine's sorts and exports).
    std::vector<std::vector<std::string>> rowsText(int firstRow, int lastRow) const;
    void setRowsText(int firstRow, const std::vector<std::vector<std::string>>& rows);

    // Puts a shared header layout into the grid.
    void applyLayout(const GridLayout& layout);
    // A header text centred in a cell of the given width with leading blanks.
    QString centredHeaderText(const QString& text, int cellWidth) const;

  private:
    int fixedCols_, fixedRows_;
    StyleFn style_;
};

}  // namespace velmora::gui
