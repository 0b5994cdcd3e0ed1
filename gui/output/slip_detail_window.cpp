/*
 * Shows the x and y of each box of a slip format in an editable grid and turns the grid back into
 * numbers. The constructor lays out headings and colours, setBoxes fills the cells, and boxes
 * parses them again. All three find a cell through columnOf and rowOf, so headings, writing and
 * reading stay in step. The grid is the only store: edits exist as cell text until boxes is
 * called.
 */
#include "gui/output/slip_detail_window.h"

#include <QLabel>
#include <QVBoxLayout>
#include <charconv>

#include "gui/platform/heading.h"
#include "gui/platform/navigation_frame.h"
#include "gui/platform/string_grid.h"

namespace velmora::gui {

TFDetail::TFDetail(Context& context) : ToolWindow(context, QString::fromLatin1(kName)) {
    QStringList hidden;
    for (const NavigationButton& b : navigationButtons()) {
        const QString name = QString::fromLatin1(b.name);
        if (name != QLatin1String("BClose") && name != QLatin1String("BHilfe") &&
            name != QLatin1String("BPosition"))
            hidden << name;
    }
    placeNavigation(hidden);
    contentLayout()->addWidget(makeHeading(QStringLiteral("Alle A-Werte"), this));
    // Two heading columns and rows come before the data. With 12 fields and 13 games that gives 38
    // columns and 28 rows; field index 1, box index 2 sits in column 2 + 3 + 2 = 7.
    grid_ = new StringGrid(this, 2 + 3 * kSlipFields, 2 + 2 * kGames, 2, 2);
    grid_->setObjectName(QStringLiteral("GDetail"));
    grid_->setEditTriggers(QAbstractItemView::AllEditTriggers);
    grid_->setCell(0, 0, QStringLiteral("Spiel"));
    grid_->setCell(1, 0, QStringLiteral("x/y"));
    grid_->setColWidth(0, 42);
    grid_->setColWidth(1, 34);
    for (int f = 0; f < kSlipFields; ++f)
        for (int b = 0; b < 3; ++b) {
            if (b == 0) grid_->setCell(columnOf(f, b), 0, QStringLiteral("Feld %1").arg(f + 1));
            // The literal maps box index to outcome: 0 is `1`, 1 is `0`, 2 is `2`. The error text
            // in boxes uses the same mapping.
            grid_->setCell(columnOf(f, b), 1, QStringLiteral("  ") + QLatin1Char("102"[b]));
            grid_->setColWidth(columnOf(f, b), 44);
        }
    for (int g = 0; g < kGames; ++g) {
        grid_->setCell(0, rowOf(g, 0), QString::number(g + 1));
        grid_->setCell(1, rowOf(g, 0), QStringLiteral("  X"));
        grid_->setCell(1, rowOf(g, 1), QStringLiteral("  Y"));
    }
    grid_->setCellStyle([](int col, int row) {
        CellStyle st;
        if (col >= 2 && row >= 2) {
            st.align = CellAlign::Right;
            // Data starts at row 2, so even rows are the x lines (white) and odd rows the y lines
            // (tinted).
            st.background = row % 2 == 0 ? QColor(Qt::white) : QColor(0xF2, 0xF2, 0xE3);
        }
        return st;
    });
    contentLayout()->addWidget(grid_, 1);
    setClientSize(1200, 640);
}

void TFDetail::setBoxes(const SlipBoxes& boxes) {
    for (int f = 0; f < kSlipFields; ++f)
        for (int g = 0; g < kGames; ++g)
            for (int b = 0; b < 3; ++b) {
                const SlipPoint& p = boxes[static_cast<std::size_t>(f)][static_cast<std::size_t>(g)]
                                          [static_cast<std::size_t>(b)];
                grid_->setCell(columnOf(f, b), rowOf(g, 0), QString::number(p.x));
                grid_->setCell(columnOf(f, b), rowOf(g, 1), QString::number(p.y));
            }
}

bool TFDetail::boxes(SlipBoxes& out, std::string& error) const {
    // Parsed into a local first, so `out` stays unchanged when a cell is rejected.
    SlipBoxes read{};
    for (int f = 0; f < kSlipFields; ++f)
        for (int g = 0; g < kGames; ++g)
            for (int b = 0; b < 3; ++b)
                for (int c = 0; c < 2; ++c) {
                    const std::string text = grid_->cell(columnOf(f, b), rowOf(g, c)).trimmed().toStdString();
                    int value = 0;
                    // An empty or blank cell is accepted and reads as 0.
                    if (!text.empty()) {
                        const auto [at, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
                        // from_chars stops at the first character it can't use, so "12a" parses as
                        // 12 and only the end check rejects it. A number too large for int is
                        // caught by `ec`; a leading plus sign is refused as well.
                        if (ec != std::errc() || at != text.data() + text.size()) {
                            error = "Alle A-Werte: Feld " + std::to_string(f + 1) + ", Spiel " +
                                    std::to_string(g + 1) + ", Kästchen " + std::string(1, "102"[b]) + ", " +
                                    (c == 0 ? "x" : "y") + " ist keine Zahl: \"" + text + "\".";
                            return false;
                        }
                    }
                    SlipPoint& p = read[static_cast<std::size_t>(f)][static_cast<std::size_t>(g)]
                                       [static_cast<std::size_t>(b)];
                    (c == 0 ? p.x : p.y) = value;
                }
    out = read;
    return true;
}

void TFDetail::clear() {
    grid_->clearDataCells();
}

}  // namespace velmora::gui
