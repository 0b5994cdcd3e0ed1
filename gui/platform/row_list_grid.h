#pragma once
// A grid of tip rows: column 0 the row number from 1, columns 1 to 13 the outcome digits `1`, `0`,
// `2`. It holds the whole list but shows at most kShownRowLimit lines, as the program's row grids
// always did; whoever saves, exports or hands the rows on takes rows(), the whole list.

#include <cstddef>

#include "engine/model/row.h"
#include "gui/platform/model_grid.h"

namespace velmora::gui {

class RowListGrid : public ModelGrid {
    Q_OBJECT
  public:
    static constexpr std::size_t kShownRowLimit = 63999;

    explicit RowListGrid(QWidget* parent);

    void setRows(TPufM rows);
    void clearRows() { setRows({}); }
    const TPufM& rows() const { return rows_; }
    bool hasRows() const { return !rows_.empty(); }
    // The lines the grid shows below its header.
    std::size_t shownRows() const;

  private:
    QString rowCell(int col, int row) const;
    TPufM rows_;
};

}  // namespace velmora::gui
