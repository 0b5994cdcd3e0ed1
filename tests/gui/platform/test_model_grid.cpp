/*
 * Checks a grid that keeps no cell texts but asks a callback for them by column and row, and a
 * second callback for the styles. The tests cover the limits of rows and columns, what is left
 * after clearing, and the fixed header row, which must stay in place while the lines scroll. The
 * grid's own calls take the column first, whereas the Qt model underneath takes the row first.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QScrollBar>

#include "gui/platform/model_grid.h"

using namespace velmora::gui;

TEST(ModelGrid, CellsAreFormedFromTheContentWhenAsked) {
    ModelGrid g(nullptr, 3);
    EXPECT_EQ(g.rowCount(), 0);
    EXPECT_EQ(g.cell(0, 0), "");
    int asked = 0;
    // Every row of the table of all rows: the view holds no item per cell.
    g.setContent(1594324, [&asked](int col, int row) {
        ++asked;
        if (row == 0) return col == 0 ? QStringLiteral("Reihe") : QString::number(col);
        return QString::number(row) + ":" + QString::number(col);
    });
    EXPECT_EQ(g.rowCount(), 1594324);
    EXPECT_EQ(g.model()->rowCount(), 1594324);
    EXPECT_EQ(g.model()->columnCount(), 3);
    EXPECT_EQ(g.cell(0, 0), "Reihe");
    EXPECT_EQ(g.cell(2, 1594323), "1594323:2");
    EXPECT_EQ(g.model()->data(g.model()->index(7, 1)).toString(), "7:1");
    EXPECT_EQ(g.cell(3, 1), "") << "outside the columns";
    EXPECT_EQ(g.cell(0, 1594324), "") << "outside the lines";
    // The few cells read above may ask the callback a few times each, but never once per row.
    EXPECT_LT(asked, 100);

    g.clearContent();
    EXPECT_EQ(g.rowCount(), 1);
    // The callback stays in place after clearing and still answers for row 0, the one row left.
    EXPECT_EQ(g.cell(1, 0), "1") << "the header stays";
}

TEST(ModelGrid, StylesAndRowTexts) {
    ModelGrid g(nullptr, 2, 1, 1);
    g.setContent(3, [](int col, int row) { return QString("%1%2").arg(QChar('a' + col)).arg(row); });
    // Rows 1 to 5 are asked for, but with three rows the last is 2, so the range is cut there.
    EXPECT_EQ(g.rowsText(1, 5), (std::vector<std::vector<std::string>>{{"a1", "b1"}, {"a2", "b2"}}));
    g.setCellStyle([](int col, int row) {
        CellStyle s;
        if (col == 1 && row == 2) s.background = QColor(Qt::red);
        s.bold = row == 1;
        return s;
    });
    EXPECT_EQ(g.styleOf(1, 2).background, QColor(Qt::red));
    EXPECT_FALSE(g.styleOf(1, 1).background.has_value());
    EXPECT_TRUE(g.styleOf(0, 1).bold);
    EXPECT_EQ(g.fixedCols(), 1);
    EXPECT_EQ(g.fixedRows(), 1);
    // A narrow column of outcomes stays as narrow as asked.
    g.setColWidth(1, 18);
    EXPECT_EQ(g.columnWidth(1), 18);
}

TEST(ModelGrid, TheFixedRowStaysInPlaceWhileTheLinesScroll) {
    ModelGrid g(nullptr, 2, 1, 1);
    g.resize(200, 200);
    g.setContent(1001, [](int col, int row) {
        if (row == 0) return col == 0 ? QStringLiteral("Reihe") : QStringLiteral("Richtig");
        return QString::number(row * 10 + col);
    });
    g.setFixedRowHeight(0, 34);
    g.show();
    // The shown window has to be laid out before its top strip is taken as the reference picture.
    QApplication::processEvents();
    const QImage top = g.grab(QRect(0, 0, 150, 35)).toImage();
    g.scrollToBottom();
    QApplication::processEvents();
    EXPECT_GT(g.verticalScrollBar()->value(), 0);
    EXPECT_EQ(g.grab(QRect(0, 0, 150, 35)).toImage(), top) << "the header was scrolled away";
    // The first line under the header is a line of the list, never the header again.
    g.scrollToTop();
    QApplication::processEvents();
    // The position counts from the viewport, which begins below the 34 pixels of the header; the
    // first line there is row 1.
    EXPECT_EQ(g.indexAt(QPoint(5, 5)).row(), 1);
    EXPECT_EQ(g.viewport()->mapTo(&g, QPoint(0, 0)).y(), 34 + g.frameWidth());
    EXPECT_EQ(g.rowsText(0, 0)[0], (std::vector<std::string>{"Reihe", "Richtig"}))
        << "the texts keep their rows";
}
