/*
 * Checks layout arithmetic without drawing anything: the size of a snapshot and the place of its
 * mark, then the blanks, cells and column widths of shared grid headers. A request with a kind and
 * a few pixel values goes into snapshotGeometry, and the returned geometry is compared field by
 * field with a table row.
 */
#include <gtest/gtest.h>

#include "engine/model/picture_geometry.h"

using namespace velmora;

TEST(PictureGeometry, SizesMarksAndQualityPanelsOfEveryVariant) {
    struct Case {
        SnapshotRequest request;
        int width, height;
        bool mark;
        int markX, markY;
        std::optional<bool> panels;
        bool window;
    };
    // Cuts shrink the picture first and the mark is placed in what is left. The second case cuts
    // 50 from 400, giving width 350, so the mark sits at 350 − 70 = 280 and 300 − 20 = 280. With
    // -1 nothing is cut and the quality panels are reported hidden.
    const Case cases[] = {
        {{SnapshotKind::BottomCut, 400, 300, 20, 0, 16}, 400, 280, true, 336, 264, std::nullopt, true},
        {{SnapshotKind::RightCut, 400, 300, 50, 70, 20}, 350, 300, true, 280, 280, true, true},
        {{SnapshotKind::RightCut, 400, 300, -1, 70, 20}, 400, 300, true, 330, 280, false, true},
        {{SnapshotKind::BottomCutFreeMark, 400, 300, 0, 100, 30}, 400, 300, true, 300, 270, true, true},
        {{SnapshotKind::Page, 500, 200}, 500, 200, false, 0, 0, std::nullopt, true},
        {{SnapshotKind::Grid, 300, 250}, 300, 250, true, 2, 236, std::nullopt, true},
        {{SnapshotKind::GridRows, 300, 250, 0, 0, 0, 5}, 300, 108, true, 2, 94, std::nullopt, true},
        {{SnapshotKind::Workbench, 600, 400, 40}, 600, 360, false, 0, 0, std::nullopt, false},
    };
    for (const Case& c : cases) {
        const SnapshotGeometry g = snapshotGeometry(c.request);
        const int kind = static_cast<int>(c.request.kind);
        EXPECT_EQ(g.width, c.width) << kind;
        EXPECT_EQ(g.height, c.height) << kind;
        EXPECT_EQ(g.hasMark, c.mark) << kind;
        // Without a mark the coordinates in the table are only fillers, so they are not compared.
        if (c.mark) {
            EXPECT_EQ(g.markX, c.markX) << kind;
            EXPECT_EQ(g.markY, c.markY) << kind;
        }
        EXPECT_EQ(g.qualityPanelsVisible, c.panels) << kind;
        EXPECT_EQ(g.opensWindow, c.window) << kind;
    }
}

#include "engine/model/grid_layouts.h"

TEST(GridLayouts, CentringBlanksRoundHalfToEven) {
    struct Case {
        int cell, text, blank, expected;
    };
    // R(0.7·100) = 70; (70 − 30) / 8 = 5; (70 − 34) / 8 = 4.5 → 4; (70 − 26) / 8 = 5.5 → 6
    for (const Case c : {Case{100, 30, 4, 5}, Case{100, 34, 4, 4}, Case{100, 26, 4, 6}, Case{100, 80, 4, 0},
                         Case{100, 70, 4, 0}, Case{100, 10, 0, 0}})
        EXPECT_EQ(centringBlanks(c.cell, c.text, c.blank), c.expected) << c.text;
}

TEST(GridLayouts, SharedHeaders) {
    const GridLayout live = liveRowHeaderLayout();
    EXPECT_EQ(live.cols, 17);
    EXPECT_EQ(live.cells.back().text, "Tipp-QF");
    EXPECT_EQ(live.cells.back().col, 16);
    const GridLayout hits = hitsHeaderLayout();
    EXPECT_EQ(hits.cells[2].text, "13");
    EXPECT_EQ(hits.cells.back().text, "0");
    const GridLayout payout = payoutHeaderLayout();
    // A width entry is a pair of column index and pixels, so the index is compared too.
    EXPECT_EQ(payout.colWidths[0], (std::pair<int, int>{0, 70}));
    EXPECT_EQ(payout.colWidths[3], (std::pair<int, int>{3, 40}));
}
