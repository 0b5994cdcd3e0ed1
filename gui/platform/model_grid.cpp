/*
 * Shows a table whose texts are not stored but fetched from the owner's function whenever a cell
 * is needed. A small inner model passes the grid's size and texts to two views: the grid itself,
 * which scrolls, and a second view above it for the fixed top rows. The grid hides those rows in
 * itself, reserves a margin of their height and lays the second view over it. New content and
 * changed heights both go through placeFixedRows, which brings the two views back in line.
 */
#include "gui/platform/model_grid.h"

#include <QAbstractTableModel>
#include <QHeaderView>
#include <QScrollBar>

namespace velmora::gui {

class ModelGrid::Model : public QAbstractTableModel {
  public:
    explicit Model(ModelGrid* grid) : QAbstractTableModel(grid), grid_(grid) {}
    int rowCount(const QModelIndex& parent = {}) const override {
        // A valid parent is a cell, and cells of a table have no children.
        return parent.isValid() ? 0 : grid_->rows_;
    }
    int columnCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : grid_->cols_;
    }
    QVariant data(const QModelIndex& index, int role) const override {
        // Only the text comes from the model; colours, font and alignment are the delegate's
        // business.
        if (role != Qt::DisplayRole || !index.isValid()) return {};
        return grid_->cell(index.column(), index.row());
    }
    // Announces that everything may have changed. The numbers are read from the grid, so its
    // fields must be set before this call; the views lose selection and current cell.
    void reset() {
        beginResetModel();
        endResetModel();
    }

  private:
    ModelGrid* grid_;
};

ModelGrid::ModelGrid(QWidget* parent, int cols, int fixedCols, int fixedRows)
    : QTableView(parent),
      model_(new Model(this)),
      cols_(cols),
      fixedCols_(fixedCols),
      fixedRows_(fixedRows),
      fixedHeights_(static_cast<std::size_t>(std::max(fixedRows, 0)), 19) {
    // Each view gets a delegate of its own, both asking the same two functions, so fixed rows and
    // body are drawn alike. A cell is fixed when it lies in a fixed column or a fixed row.
    const auto delegate = [this] {
        return new CellDelegate(
            this, [this](int col, int row) { return styleOf(col, row); },
            [this](int col, int row) { return col < fixedCols_ || row < fixedRows_; });
    };
    horizontalHeader()->hide();
    verticalHeader()->hide();
    setModel(model_);
    setItemDelegate(delegate());
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The delegate draws the cell lines itself; Qt's grid would add a second set.
    setShowGrid(false);
    // Every line has the same height, so the view never measures the lines.
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // A column is as narrow as its owner asks, not as the style's header would be.
    horizontalHeader()->setMinimumSectionSize(1);
    horizontalHeader()->setDefaultSectionSize(64);
    // Without fixed rows there is no second view, and fixedView_ is tested for null wherever it is
    // used outside this block.
    if (fixedRows_ > 0) {
        fixedView_ = new QTableView(this);
        fixedView_->setObjectName(QStringLiteral("FesteZeilen"));
        fixedView_->horizontalHeader()->hide();
        fixedView_->verticalHeader()->hide();
        fixedView_->setModel(model_);
        fixedView_->setItemDelegate(delegate());
        fixedView_->setEditTriggers(QAbstractItemView::NoEditTriggers);
        // The fixed rows are for looking at: they take neither selection nor keyboard focus, so
        // these stay with the grid.
        fixedView_->setSelectionMode(QAbstractItemView::NoSelection);
        fixedView_->setFocusPolicy(Qt::NoFocus);
        fixedView_->setShowGrid(false);
        fixedView_->setFrameShape(QFrame::NoFrame);
        fixedView_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        fixedView_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        fixedView_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        fixedView_->horizontalHeader()->setMinimumSectionSize(1);
        fixedView_->horizontalHeader()->setDefaultSectionSize(64);
        // Widths and horizontal scrolling are passed on from the grid to the fixed rows, so owners
        // set them on the grid alone and the columns stay aligned.
        connect(horizontalHeader(), &QHeaderView::sectionResized, fixedView_,
                [this](int col, int, int width) { fixedView_->setColumnWidth(col, width); });
        connect(horizontalScrollBar(), &QScrollBar::valueChanged, fixedView_->horizontalScrollBar(),
                &QScrollBar::setValue);
    }
    setDefaultRowHeight(19);
}

// Keeps `text` and calls it later for painting and for cell(), so whatever it refers to must live
// until the next setContent or the end of the grid. Size and function are stored before the reset,
// because the views ask for them again as a result of it.
void ModelGrid::setContent(int rows, TextFn text) {
    rows_ = rows;
    text_ = std::move(text);
    model_->reset();
    placeFixedRows();
}

void ModelGrid::setFixedRowHeight(int row, int height) {
    if (row < 0 || row >= fixedRows_) return;
    fixedHeights_[static_cast<std::size_t>(row)] = height;
    placeFixedRows();
}

int ModelGrid::fixedRowsHeight() const {
    int h = 0;
    for (const int r : fixedHeights_) h += r;
    return h;
}

void ModelGrid::placeFixedRows() {
    if (!fixedView_) return;
    // A reset of the model forgets hidden rows and their heights.
    for (int r = 0; r < fixedRows_ && r < rows_; ++r) {
        setRowHidden(r, true);
        fixedView_->setRowHeight(r, fixedHeights_[static_cast<std::size_t>(r)]);
    }
    // The height of the fixed rows may have changed, so margin and position are worked out anew.
    updateGeometries();
}

void ModelGrid::updateGeometries() {
    QTableView::updateGeometries();
    if (!fixedView_) return;
    // The table view sets the margins for its own (hidden) headers; the fixed rows take the top.
    if (viewportMargins().top() != fixedRowsHeight()) setViewportMargins(0, fixedRowsHeight(), 0, 0);
    // The viewport begins below the margin, so the second view starts that much higher: two fixed
    // rows of 19 make 38, and a viewport top at 38 puts it at 0. Taking left and width from the
    // viewport keeps its columns over those of the body.
    const QRect vp = viewport()->geometry();
    fixedView_->setGeometry(vp.left(), vp.top() - fixedRowsHeight(), vp.width(), fixedRowsHeight());
}

QString ModelGrid::cell(int col, int row) const {
    // Before the first setContent, or outside the table, the text is empty; the owner's function
    // sees only valid positions.
    if (!text_ || col < 0 || col >= cols_ || row < 0 || row >= rows_) return {};
    return text_(col, row);
}

void ModelGrid::setDefaultRowHeight(int height) {
    verticalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setDefaultSectionSize(height);
    if (!fixedView_) return;
    fixedView_->verticalHeader()->setMinimumSectionSize(1);
    fixedView_->verticalHeader()->setDefaultSectionSize(height);
    // Overwrites heights set singly, so setFixedRowHeight must be called after this, not before.
    std::fill(fixedHeights_.begin(), fixedHeights_.end(), height);
    placeFixedRows();
}

void ModelGrid::setCellStyle(StyleFn fn) {
    style_ = std::move(fn);
    viewport()->update();
}

CellStyle ModelGrid::styleOf(int col, int row) const {
    // Without a style function the defaults apply: no colours of its own, not bold, left aligned.
    return style_ ? style_(col, row) : CellStyle{};
}

std::vector<std::vector<std::string>> ModelGrid::rowsText(int firstRow, int lastRow) const {
    std::vector<std::vector<std::string>> rows;
    // Both ends are cut to the table: rows -2 to 99 of a table with 5 rows give rows 0 to 4, and a
    // last row of -1 gives nothing. Fixed rows within the range are included.
    for (int r = std::max(firstRow, 0); r <= lastRow && r < rows_; ++r) {
        std::vector<std::string> line;
        for (int c = 0; c < cols_; ++c) line.push_back(cell(c, r).toStdString());
        rows.push_back(std::move(line));
    }
    return rows;
}

}  // namespace velmora::gui
