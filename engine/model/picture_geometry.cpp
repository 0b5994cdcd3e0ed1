#include "engine/model/picture_geometry.h"

#include <algorithm>

namespace velmora {

SnapshotGeometry snapshotGeometry(const SnapshotRequest& r) {
    SnapshotGeometry g;
    // A negative cut only asks to hide the quality panels; it never widens the picture beyond
    // the captured area.
    const int cut = std::max(0, r.cut);
    g.width = r.areaWidth;
    g.height = r.areaHeight;
    switch (r.kind) {
        case SnapshotKind::BottomCut:
            g.height = r.areaHeight - cut;
            g.hasMark = true;
            g.markX = g.width - 64;
            g.markY = g.height - r.markFromBottom;
            break;
        case SnapshotKind::RightCut:
            g.width = r.areaWidth - cut;
            g.hasMark = true;
            g.markX = g.width - r.markFromRight;
            g.markY = g.height - r.markFromBottom;
            g.qualityPanelsVisible = r.cut >= 0;
            break;
        case SnapshotKind::BottomCutFreeMark:
            g.height = r.areaHeight - cut;
            g.hasMark = true;
            g.markX = g.width - r.markFromRight;
            g.markY = g.height - r.markFromBottom;
            g.qualityPanelsVisible = r.cut >= 0;
            break;
        case SnapshotKind::Page:
            break;
        case SnapshotKind::Grid:
        case SnapshotKind::GridRows:
            if (r.kind == SnapshotKind::GridRows) g.height = r.gridRows * 19 + 13;
            g.hasMark = true;
            g.markX = 2;
            g.markY = g.height - 14;
            break;
        case SnapshotKind::Workbench:
            g.height = r.areaHeight - cut;
            g.opensWindow = false;
            break;
    }
    g.width = std::max(0, g.width);
    g.height = std::max(0, g.height);
    return g;
}

}  // namespace velmora
