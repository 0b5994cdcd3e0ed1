#pragma once
// A grid whose cells are formed when they are painted: a view over a model that asks its owner for
// each cell's text. It offers StringGrid's services (cells by column and row, fixed header rows
// and columns, the cell-style callback, the row texts for exports and pictures) for grids of many
// lines, such as lists of tip rows or the lines of a prize table, where an item per cell would
// cost seconds and a gigabyte. The fixed rows stay in place above the lines while these scroll.

#include <QString>
#include <QTableView>
#include <functional>
#include <string>
#include <vector>

#include "gui/platform/cell_delegate.h"

namespace velmora::gui {

class ModelGrid : public QTableView {
    Q_OBJECT
  public:
    using TextFn = std::function<QString(int col, int row)>;
    using StyleFn = std::function<CellStyle(int col, int row)>;

    ModelGrid(QWidget* parent, int cols, int fixedCols = 1, int fixedRows = 1);

    // The grid shows `rows` lines, the fixed rows included; `text` forms every cell's text.
    void setContent(int rows, TextFn text);
    // No lines but the fixed rows, whose texts `text` still forms.
    void clearContent() { setContent(fixedRows_, text_); }

    int rowCount() const { return rows_; }
    int colCount() const { return cols_; }
    int fixedCols() const { return fixedCols_; }
    int fixedRows() const { return fixedRows_; }
    QString cell(int col, int row) const;
    void setColWidth(int col, int width) { setColumnWidth(col, width); }
    void setDefaultRowHeight(int height);
    // The height of one of the fixed rows (a header of two lines, for example).
    void setFixedRowHeight(int row, int height);

    void setCellStyle(StyleFn fn);
    CellStyle styleOf(int col, int row) const;

    // The texts of lines firstRow..lastRow, line by line.
    std::vector<std::vector<std::string>> rowsText(int firstRow, int lastRow) const;

  protected:
    void updateGeometries() override;

  private:
    class Model;
    // The fixed rows are hidden in the view itself and shown by a second view over the same
    // model, in the margin above the viewport.
    void placeFixedRows();
    int fixedRowsHeight() const;

    Model* model_;
    QTableView* fixedView_ = nullptr;
    int cols_, fixedCols_, fixedRows_;
    int rows_ = 0;
    std::vector<int> fixedHeights_;
    TextFn text_;
    StyleFn style_;
};

}  // namespace velmora::gui
