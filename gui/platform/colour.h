#pragma once
// The program's colours as Qt colours.

#include <QColor>

#include "engine/model/coding.h"

namespace velmora::gui {

// A colour of the program's tables (0x00BBGGRR).
inline QColor toQColor(Colour bgr) {
    return QColor(colourRed(bgr), colourGreen(bgr), colourBlue(bgr));
}

}  // namespace velmora::gui
