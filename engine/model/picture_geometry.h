#pragma once
// Sizes and name-mark positions of the snapshot variants: pure arithmetic on the captured area.

#include <optional>

namespace velmora {

enum class SnapshotKind { BottomCut, RightCut, BottomCutFreeMark, Page, Grid, GridRows, Workbench };

struct SnapshotRequest {
    SnapshotKind kind = SnapshotKind::Page;
    int areaWidth = 0, areaHeight = 0;
    int cut = 0;              // pixels cut off at the bottom or at the right
    int markFromRight = 64;   // the mark's top-left corner, from the right edge
    int markFromBottom = 16;  // … and from the bottom edge
    int gridRows = 0;         // GridRows: rows of the grid
};

struct SnapshotGeometry {
    int width = 0, height = 0;
    bool hasMark = false;
    int markX = 0, markY = 0;                  // top-left corner of the name mark in the picture
    std::optional<bool> qualityPanelsVisible;  // set when the variant decides it
    bool opensWindow = true;
};

SnapshotGeometry snapshotGeometry(const SnapshotRequest& request);

}  // namespace velmora
