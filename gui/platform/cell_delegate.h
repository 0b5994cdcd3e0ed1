#pragma once
// How the program's grids draw a cell: the style the owner gives it (background, text colour,
// bold, alignment), grey for the fixed rows and columns, a thin line right and below.

#include <QColor>
#include <QStyledItemDelegate>
#include <functional>
#include <optional>

namespace velmora::gui {

enum class CellAlign { Left, Centre, Right };

// The pixels a cell keeps free left and right of its text, and its line on the right.
inline constexpr int kCellTextLeft = 2;
inline constexpr int kCellTextRight = 3;
inline constexpr int kCellLine = 1;

struct CellStyle {
    std::optional<QColor> background;
    std::optional<QColor> text;
    bool bold = false;
    CellAlign align = CellAlign::Left;
};

class CellDelegate : public QStyledItemDelegate {
  public:
    using StyleOf = std::function<CellStyle(int col, int row)>;
    using IsFixed = std::function<bool(int col, int row)>;
    CellDelegate(QObject* parent, StyleOf style, IsFixed fixed);

    // Text 2 pixels below the top, 2 pixels in from the left, centred, or 3 pixels in from the
    // right, clipped to the cell.
    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

  private:
    StyleOf style_;
    IsFixed fixed_;
};

}  // namespace velmora::gui
