#pragma once
// Checks that a value is shown whole: the text of a grid cell, an edit field or a combo box fits the
// room the widget gives it, by the font's metrics, and the widget lies inside its window. Each
// returns what is cut, or an empty text when all is shown.

#include <QApplication>
#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <QTableView>
#include <algorithm>
#include <string>

#include "gui/platform/string_grid.h"

namespace velmora::gui::test {

// The window laid out as it is shown: pending layout requests done, its size grown to its contents.
inline void settle(QWidget& window) {
    // A nested layout that grows asks its parent to grow in turn, one event round each.
    for (int round = 0; round < 4; ++round) {
        QApplication::processEvents();
        if (window.layout()) window.layout()->activate();
    }
}

// The widget's rectangle within every parent up to its window, so that nothing of it is cut off.
inline std::string outsideItsWindow(const QWidget& w) {
    const QWidget* child = &w;
    QRect r = w.rect();
    for (const QWidget* p = w.parentWidget(); p; child = p, p = p->parentWidget()) {
        r.translate(child->pos());
        if (!p->rect().contains(r))
            return w.objectName().toStdString() + " lies outside " + p->objectName().toStdString() + " (" +
                   std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) +
                   "x" + std::to_string(r.height()) + " in " + std::to_string(p->width()) + "x" +
                   std::to_string(p->height()) + ")";
        if (p->isWindow()) break;
    }
    return {};
}

// A cell draws its text 2 pixels in from the left and 3 from the right of the cell, whose last
// pixel is its line; the column has to be in view without scrolling.
inline std::string cellCut(const QTableView& grid, int col, int row, bool bold) {
    const QString text = grid.model()->index(row, col).data().toString();
    if (text.isEmpty()) return {};
    QFont f = grid.font();
    f.setBold(bold);
    const int need = QFontMetrics(f).horizontalAdvance(text) + 2 + 3;
    const int room = grid.columnWidth(col) - 1;
    const int left = grid.columnViewportPosition(col);
    std::string cut;
    if (need > room) cut += " needs " + std::to_string(need) + " pixels, has " + std::to_string(room);
    if (left < 0 || left + grid.columnWidth(col) > grid.viewport()->width()) cut += " out of view";
    if (cut.empty()) return {};
    return grid.objectName().toStdString() + " (" + std::to_string(col) + ", " + std::to_string(row) + ") '" +
           text.toStdString() + "'" + cut;
}

// Every cell of a grid of ours, bold where its style says, and the grid inside its window.
inline std::string cutCells(const StringGrid& grid) {
    std::string cut = outsideItsWindow(grid);
    for (int r = 0; r < grid.rowCount(); ++r)
        for (int c = 0; c < grid.colCount(); ++c)
            if (std::string one = cellCut(grid, c, r, grid.styleOf(c, r).bold); !one.empty())
                cut += one + "; ";
    return cut;
}

// A label of one line needs the text's advance inside its contents less its margin.
inline std::string labelCut(const QLabel& l) {
    std::string cut = outsideItsWindow(l);
    const int room = l.contentsRect().width() - 2 * l.margin() - std::max(0, l.indent());
    const int need = l.fontMetrics().horizontalAdvance(l.text());
    if (need > room)
        cut += l.objectName().toStdString() + " '" + l.text().toStdString() + "' needs " +
               std::to_string(need) + " pixels, has " + std::to_string(room);
    return cut;
}

// An edit field scrolls its text once the text, a pixel for the cursor and the font's bearings
// need more than its contents less 2 pixels each side.
inline std::string fieldCut(const QLineEdit& e) {
    std::string cut = outsideItsWindow(e);
    if (e.text().isEmpty()) return cut;
    QStyleOptionFrame opt;
    opt.initFrom(&e);
    opt.rect = e.rect();
    opt.lineWidth = e.hasFrame() ? e.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, &e) : 0;
    opt.state |= QStyle::State_Sunken;
    const QRect contents =
        e.style()->subElementRect(QStyle::SE_LineEditContents, &opt, &e).marginsRemoved(e.textMargins());
    const QFontMetrics fm(e.font());
    const int need = std::max(0, -fm.minLeftBearing()) + fm.horizontalAdvance(e.text()) + 1 +
                     std::max(0, -fm.minRightBearing());
    const int room = contents.width() - 2 * 2;
    if (need > room)
        cut += e.objectName().toStdString() + " '" + e.text().toStdString() + "' needs " +
               std::to_string(need) + " pixels, has " + std::to_string(room);
    return cut;
}

// A combo box draws the entry's text a pixel in from either side of its edit field.
inline std::string comboCut(const QComboBox& box) {
    std::string cut = outsideItsWindow(box);
    QStyleOptionComboBox opt;
    opt.initFrom(&box);
    opt.rect = box.rect();
    opt.frame = box.hasFrame();
    opt.editable = box.isEditable();
    const QRect field =
        box.style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, &box);
    const QFontMetrics fm(box.font());
    for (int i = 0; i < box.count(); ++i)
        if (fm.horizontalAdvance(box.itemText(i)) > field.width() - 2)
            cut += box.objectName().toStdString() + " '" + box.itemText(i).toStdString() + "'; ";
    return cut;
}

}  // namespace velmora::gui::test
