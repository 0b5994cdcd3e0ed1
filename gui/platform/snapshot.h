#pragma once
// The snapshot routine: copies a window area into a picture, writes the red name mark where
// asked, and opens a picture window with it.

#include <QImage>
#include <QString>

#include "engine/model/picture_geometry.h"

class QTableView;
class QWidget;

namespace velmora::gui {

class PictureWindows;
class TFAbbild;

// The picture of `area` as the geometry asks, with the name mark drawn when it has one.
QImage takeSnapshot(QWidget* area, const SnapshotGeometry& geometry);
void drawNameMark(QImage& picture, int x, int y);

// Each opens a new picture window titled `title`.
TFAbbild* snapshotBottomCut(PictureWindows& windows, QWidget* panel, const QString& title, int cut,
                            int markAboveBottom);
TFAbbild* snapshotRightCut(PictureWindows& windows, QWidget* panel, const QString& title, int cut,
                           int markFromRight, int markFromBottom);
TFAbbild* snapshotBottomCutFreeMark(PictureWindows& windows, QWidget* panel, const QString& title, int cut,
                                    int markFromRight, int markFromBottom);
TFAbbild* snapshotPage(PictureWindows& windows, QWidget* page, const QString& title);
// A grid (StringGrid or ModelGrid) whole, or only as high as its lines.
TFAbbild* snapshotGrid(PictureWindows& windows, QTableView* grid, const QString& title, bool rowsOnly);
// The workbench variant opens no window: the caller shows the picture.
QImage snapshotWorkbench(QWidget* panel, int cut);

}  // namespace velmora::gui
