/*
 * Paints a grid cell from two callbacks, one for its style and one telling whether it is fixed.
 * Both are asked at every paint, so a change in the owner's data shows at the next repaint.
 */
#include "gui/platform/cell_delegate.h"

#include <QPainter>

namespace velmora::gui {

CellDelegate::CellDelegate(QObject* parent, StyleOf style, IsFixed fixed)
    : QStyledItemDelegate(parent), style_(std::move(style)), fixed_(std::move(fixed)) {}

void CellDelegate::paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    const int col = index.column(), row = index.row();
    const CellStyle s = style_(col, row);
    const bool fixed = fixed_(col, row);
    // The view uses one painter for many cells, so clip, font and pen must be restored at the end.
    p->save();
    p->setClipRect(option.rect);
    QColor bg = s.background.value_or(fixed ? QColor(0xE8, 0xE8, 0xE8) : QColor(Qt::white));
    // The highlight only replaces the default white: a fixed cell or one with its own background
    // looks the same when selected.
    if (!fixed && (option.state & QStyle::State_Selected) && !s.background)
        bg = option.palette.highlight().color();
    p->fillRect(option.rect, bg);
    p->setPen(QColor(0xC0, 0xC0, 0xC0));
    // The lines lie inside the cell's rectangle, so they must follow the fill.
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
            p->drawText(r.adjusted(kCellTextLeft, 0, 0, 0), Qt::AlignLeft | Qt::AlignTop, text);
            break;
        case CellAlign::Centre:
            p->drawText(r, Qt::AlignHCenter | Qt::AlignTop, text);
            break;
        case CellAlign::Right:
            p->drawText(r.adjusted(0, 0, -kCellTextRight, 0), Qt::AlignRight | Qt::AlignTop, text);
            break;
    }
    p->restore();
}

}  // namespace velmora::gui
