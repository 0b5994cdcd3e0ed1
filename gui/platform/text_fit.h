#pragma once
// Room for whole values: grid columns, edit fields and combo boxes sized from the font's metrics
// of the widest value they show, so that no digit or letter of a value is cut off.

#include <QString>
#include <QStringList>

class QComboBox;
class QFont;
class QLineEdit;
class QTableView;

namespace velmora::gui {

class StringGrid;

// The column width that shows `text` whole in a grid cell, with the cell's text padding and line.
int cellWidthFor(const QFont& font, const QString& text, bool bold);
// Widens column `col` so that each of `texts` fits; a column is never narrowed.
void widenColumnFor(QTableView& grid, int col, const QStringList& texts, bool bold);
// Widens every column so that the text of each of its cells fits, bold where the cell's style is.
void widenColumnsToCells(StringGrid& grid);
// Columns `first`..`last` get the width of the widest of them, so that they line up as one block.
void equaliseColumns(QTableView& grid, int first, int last);
// The fixed width of a grid whose columns are all in view: its columns, its frame and, when
// `withVerticalScrollBar`, the room of its vertical scroll bar.
void fixWidthToColumns(QTableView& grid, bool withVerticalScrollBar = false);

// The width of an edit field that shows `text` whole, frame and margins included.
int fieldWidthFor(const QLineEdit& field, const QString& text);
// Fixes the field's width to the widest of `texts` and its own text, at least `minimum`.
void fitFieldTo(QLineEdit& field, const QStringList& texts, int minimum);

// The width of a combo box that shows the text of each of its entries whole.
int comboWidthForEntries(const QComboBox& box);

}  // namespace velmora::gui
