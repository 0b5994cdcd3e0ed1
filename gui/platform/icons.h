#pragma once
// The program's button pictures, drawn rather than shipped: a coloured tile with a short text.

#include <QColor>
#include <QIcon>
#include <QString>

namespace velmora::gui {

QIcon tileIcon(const QString& text, const QColor& background, int size = 32);

}  // namespace velmora::gui
