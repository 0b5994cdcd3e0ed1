#include <gtest/gtest.h>

#include "engine/model/grid_layouts.h"
#include "gui/platform/string_grid.h"

using namespace velmora;
using namespace velmora::gui;

TEST(StringGrid, CellsByColumnAndRowAndClearingKeepsHeaders) {
    StringGrid g(nullptr, 3, 3);
    g.applyLayout(tipHeaderLayout());
    EXPECT_EQ(g.colCount(), 14);
    EXPECT_EQ(g.cell(0, 0), "Tipp");
    EXPECT_EQ(g.cell(13, 0), "13");
    g.setCell(1, 1, "1");
    g.setCell(0, 1, "1.");
    g.setCell(13, 4, "2");
    EXPECT_EQ(g.rowCount(), 5);
    EXPECT_EQ(g.cell(13, 4), "2");
    EXPECT_EQ(g.cell(5, 2), "");
    g.clearDataCells();
    EXPECT_EQ(g.cell(1, 1), "");
    EXPECT_EQ(g.cell(13, 4), "");
    EXPECT_EQ(g.cell(0, 1), "1.") << "fixed column stays";
    EXPECT_EQ(g.cell(5, 0), "5") << "fixed row stays";
}

TEST(StringGrid, RowsTextRoundTripAndStyles) {
    StringGrid g(nullptr, 3, 4);
    g.setRowsText(1, {{"", "b", "c"}, {"", "d", "e"}});
    EXPECT_EQ(g.rowsText(1, 2), (std::vector<std::vector<std::string>>{{"", "b", "c"}, {"", "d", "e"}}));
    g.setCellStyle([](int col, int row) {
        CellStyle s;
        if (col == 1 && row == 2) s.background = QColor(Qt::red);
        s.align = CellAlign::Right;
        return s;
    });
    EXPECT_EQ(g.styleOf(1, 2).background, QColor(Qt::red));
    EXPECT_FALSE(g.styleOf(1, 1).background.has_value());
    EXPECT_EQ(g.styleOf(0, 0).align, CellAlign::Right);
    // A narrow column of outcomes stays as narrow as asked.
    g.setColWidth(1, 18);
    EXPECT_EQ(g.columnWidth(1), 18);
}

TEST(StringGrid, CentredHeaderTextStartsWithBlanks) {
    StringGrid g;
    const QString centred = g.centredHeaderText("1", 200);
    EXPECT_TRUE(centred.endsWith("1"));
    EXPECT_GT(centred.size(), 5);
    EXPECT_EQ(g.centredHeaderText("ein sehr langer Kopftext", 10), "ein sehr langer Kopftext");
}
