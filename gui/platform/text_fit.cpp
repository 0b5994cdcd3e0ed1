/*
 * Works out how wide grid columns, line edits and combo boxes must be for their texts, and sets
 * that width for grids and line edits. Columns are measured by cellWidthFor(), which adds the
 * cell's margins and line to the text; line edits and combo boxes ask the style, since their
 * frames depend on it. The widening functions keep a column at least as wide as it was.
 * fixWidthToColumns() sums the widths it finds, so it belongs after them.
 */
#include "gui/platform/text_fit.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLineEdit>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <QTableView>
#include <algorithm>

#include "gui/platform/cell_delegate.h"
#include "gui/platform/string_grid.h"

namespace velmora::gui {

namespace {
// QLineEdit keeps this many pixels free on either side of its text.
constexpr int kFieldInnerMargin = 2;

// Describes the field as if it had the given width, without resizing it. initFrom() knows nothing
// of the frame or the read-only state, so these are added by hand.
QStyleOptionFrame fieldOption(const QLineEdit& field, int width) {
    QStyleOptionFrame opt;
    opt.initFrom(&field);
    opt.rect = QRect(0, 0, width, std::max(field.height(), field.sizeHint().height()));
    opt.lineWidth =
        field.hasFrame() ? field.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, &field) : 0;
    opt.midLineWidth = 0;
    opt.state |= QStyle::State_Sunken;
    if (field.isReadOnly()) opt.state |= QStyle::State_ReadOnly;
    opt.features = QStyleOptionFrame::None;
    return opt;
}
}  // namespace

int cellWidthFor(const QFont& font, const QString& text, bool bold) {
    QFont f = font;
    // Bold letters usually run wider, so a bold text measured in plain type could be cut off.
    f.setBold(bold);
    return QFontMetrics(f).horizontalAdvance(text) + kCellTextLeft + kCellTextRight + kCellLine;
}

void widenColumnFor(QTableView& grid, int col, const QStringList& texts, bool bold) {
    int width = grid.columnWidth(col);
    for (const QString& t : texts) width = std::max(width, cellWidthFor(grid.font(), t, bold));
    if (width != grid.columnWidth(col)) grid.setColumnWidth(col, width);
}

// Each filled cell is measured bold or plain as styleOf() says, so the texts and the style
// callback must be set before this runs.
void widenColumnsToCells(StringGrid& grid) {
    for (int c = 0; c < grid.colCount(); ++c) {
        int width = grid.columnWidth(c);
        for (int r = 0; r < grid.rowCount(); ++r) {
            const QString text = grid.cell(c, r);
            if (!text.isEmpty())
                width = std::max(width, cellWidthFor(grid.font(), text, grid.styleOf(c, r).bold));
        }
        if (width != grid.columnWidth(c)) grid.setColumnWidth(c, width);
    }
}

// The first pass finds the widest column, the second gives its width to all from first to last
// inclusive: 40, 64 and 52 all become 64.
void equaliseColumns(QTableView& grid, int first, int last) {
    int width = 0;
    for (int c = first; c <= last; ++c) width = std::max(width, grid.columnWidth(c));
    for (int c = first; c <= last; ++c) grid.setColumnWidth(c, width);
}

void fixWidthToColumns(QTableView& grid, bool withVerticalScrollBar) {
    // The frame counts on both sides. With a frame of 1, one column of 52 and thirteen of 20 give
    // 2 + 52 + 260 = 314, before the header and the scroll bar. The width is then fixed and does
    // not follow later column changes.
    int width = 2 * grid.frameWidth();
    for (int c = 0; c < grid.model()->columnCount(); ++c)
        if (!grid.isColumnHidden(c)) width += grid.columnWidth(c);
    if (grid.verticalHeader()->isVisible()) width += grid.verticalHeader()->width();
    if (withVerticalScrollBar) width += grid.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &grid);
    grid.setFixedWidth(width);
}

// Measures the style's share at a probe width instead of the field's own, so the answer does not
// depend on how wide the field is now.
int fieldWidthFor(const QLineEdit& field, const QString& text) {
    constexpr int kProbe = 1000;
    const QStyleOptionFrame opt = fieldOption(field, kProbe);
    const QRect contents = field.style()->subElementRect(QStyle::SE_LineEditContents, &opt, &field);
    const QMargins margins = field.textMargins();
    const QFontMetrics fm(field.font());
    // The field scrolls its text once the text, the cursor and the bearings need more than its room.
    const int textRoom = std::max(0, -fm.minLeftBearing()) + fm.horizontalAdvance(text) + 1 +
                         std::max(0, -fm.minRightBearing());
    // The probe cancels out: if the style leaves 994 of 1000 pixels for the contents, 6 are added
    // for the frame.
    return textRoom + 2 * kFieldInnerMargin + margins.left() + margins.right() + (kProbe - contents.width());
}

void fitFieldTo(QLineEdit& field, const QStringList& texts, int minimum) {
    int width = std::max(minimum, fieldWidthFor(field, field.text()));
    for (const QString& t : texts) width = std::max(width, fieldWidthFor(field, t));
    // The second test catches a field that has the right width by chance but is not fixed yet.
    // Unlike a column, a field may also become narrower, down to the minimum.
    if (width != field.width() || field.minimumWidth() != field.maximumWidth()) field.setFixedWidth(width);
}

int comboWidthForEntries(const QComboBox& box) {
    const QFontMetrics fm(box.font());
    int text = 0;
    // The widest entry counts, not the chosen one, so the width holds for every selection. A box
    // without entries leaves this at 0.
    for (int i = 0; i < box.count(); ++i) text = std::max(text, fm.horizontalAdvance(box.itemText(i)));
    QStyleOptionComboBox opt;
    opt.initFrom(&box);
    opt.editable = box.isEditable();
    opt.frame = box.hasFrame();
    // The label is drawn one pixel in from either side of the edit field.
    const QSize contents(text + 2, fm.height());
    return box.style()->sizeFromContents(QStyle::CT_ComboBox, &opt, contents, &box).width();
}

}  // namespace velmora::gui
