#include "gui/platform/model_grid.h"

#include <QAbstractTableModel>
#include <QHeaderView>

namespace velmora::gui {

class ModelGrid::Model : public QAbstractTableModel {
  public:
    explicit Model(ModelGrid* grid) : QAbstractTableModel(grid), grid_(grid) {}
    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : grid_->rows_;
    }
    int columnCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : grid_->cols_;
    }
    QVariant data(const QModelIndex& index, int role) const override {
        if (role != Qt::DisplayRole || !index.isValid()) return {};
        return grid_->cell(index.column(), index.row());
    }
    void reset() {
        beginResetModel();
        endResetModel();
    }

  private:
    ModelGrid* grid_;
};

ModelGrid::ModelGrid(QWidget* parent, int cols, int fixedCols, int fixedRows)
    : QTableView(parent), model_(new Model(this)), cols_(cols), fixedCols_(fixedCols), fixedRows_(fixedRows) {
    horizontalHeader()->hide();
    verticalHeader()->hide();
    setModel(model_);
    setItemDelegate(new CellDelegate(
        this, [this](int col, int row) { return styleOf(col, row); },
        [this](int col, int row) { return col < fixedCols_ || row < fixedRows_; }));
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setShowGrid(false);
    // Every line has the same height, so the view never measures the lines.
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    setDefaultRowHeight(19);
    horizontalHeader()->setDefaultSectionSize(64);
}

void ModelGrid::setContent(int rows, TextFn text) {
    rows_ = rows;
    text_ = std::move(text);
    model_->reset();
}

QString ModelGrid::cell(int col, int row) const {
    if (!text_ || col < 0 || col >= cols_ || row < 0 || row >= rows_) return {};
    return text_(col, row);
}

void ModelGrid::setDefaultRowHeight(int height) {
    verticalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setDefaultSectionSize(height);
}

void ModelGrid::setCellStyle(StyleFn fn) {
    style_ = std::move(fn);
    viewport()->update();
}

CellStyle ModelGrid::styleOf(int col, int row) const {
    return style_ ? style_(col, row) : CellStyle{};
}

std::vector<std::vector<std::string>> ModelGrid::rowsText(int firstRow, int lastRow) const {
    std::vector<std::vector<std::string>> rows;
    for (int r = std::max(firstRow, 0); r <= lastRow && r < rows_; ++r) {
        std::vector<std::string> line;
        for (int c = 0; c < cols_; ++c) line.push_back(cell(c, r).toStdString());
        rows.push_back(std::move(line));
    }
    return rows;
}

}  // namespace velmora::gui
