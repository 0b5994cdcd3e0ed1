#include "gui/platform/snapshot.h"

#include <QPainter>
#include <QTableView>
#include <QWidget>

#include "gui/output/picture_window.h"

namespace velmora::gui {

void drawNameMark(QImage& picture, int x, int y) {
    QPainter p(&picture);
    QFont f = p.font();
    f.setBold(true);
    f.setPixelSize(12);
    p.setFont(f);
    p.setPen(QColor(0xFF, 0x00, 0x00));
    p.drawText(QPoint(x, y + QFontMetrics(f).ascent()), QStringLiteral("Velmora"));
}

QImage takeSnapshot(QWidget* area, const SnapshotGeometry& g) {
    QImage picture =
        area->grab(QRect(0, 0, g.width, g.height)).toImage().convertToFormat(QImage::Format_RGB32);
    // grab() returns device pixels; keep the picture at the logical size the geometry gives.
    if (picture.size() != QSize(g.width, g.height) && g.width > 0 && g.height > 0)
        picture = picture.scaled(g.width, g.height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    if (g.hasMark) drawNameMark(picture, g.markX, g.markY);
    return picture;
}

namespace {
TFAbbild* openSnapshot(PictureWindows& windows, QWidget* area, const QString& title,
                       const SnapshotRequest& r) {
    const SnapshotGeometry g = snapshotGeometry(r);
    return windows.open(takeSnapshot(area, g), title, g.qualityPanelsVisible);
}
}  // namespace

TFAbbild* snapshotBottomCut(PictureWindows& windows, QWidget* panel, const QString& title, int cut,
                            int markAboveBottom) {
    return openSnapshot(
        windows, panel, title,
        {SnapshotKind::BottomCut, panel->width(), panel->height(), cut, 64, markAboveBottom, 0});
}

TFAbbild* snapshotRightCut(PictureWindows& windows, QWidget* panel, const QString& title, int cut,
                           int markFromRight, int markFromBottom) {
    return openSnapshot(
        windows, panel, title,
        {SnapshotKind::RightCut, panel->width(), panel->height(), cut, markFromRight, markFromBottom, 0});
}

TFAbbild* snapshotBottomCutFreeMark(PictureWindows& windows, QWidget* panel, const QString& title, int cut,
                                    int markFromRight, int markFromBottom) {
    return openSnapshot(windows, panel, title,
                        {SnapshotKind::BottomCutFreeMark, panel->width(), panel->height(), cut, markFromRight,
                         markFromBottom, 0});
}

TFAbbild* snapshotPage(PictureWindows& windows, QWidget* page, const QString& title) {
    return openSnapshot(windows, page, title,
                        {SnapshotKind::Page, page->width(), page->height(), 0, 0, 0, 0});
}

TFAbbild* snapshotGrid(PictureWindows& windows, QTableView* grid, const QString& title, bool rowsOnly) {
    return openSnapshot(windows, grid, title,
                        {rowsOnly ? SnapshotKind::GridRows : SnapshotKind::Grid, grid->width(),
                         grid->height(), 0, 0, 0, grid->model() ? grid->model()->rowCount() : 0});
}

QImage snapshotWorkbench(QWidget* panel, int cut) {
    return takeSnapshot(
        panel, snapshotGeometry({SnapshotKind::Workbench, panel->width(), panel->height(), cut, 0, 0, 0}));
}

}  // namespace velmora::gui
