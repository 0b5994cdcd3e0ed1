#pragma once
// The program's button pictures, drawn rather than shipped: a coloured tile with a short text.

#include <QColor>
#include <QIcon>
#include <QPixmap>
#include <QString>

namespace velmora::gui {

QIcon tileIcon(const QString& text, const QColor& background, int size = 32);

// A round status picture: green with a tick, red with a cross, or grey with `neutralMark` ("?" or "–").
enum class StatusMark { Neutral, Good, Bad };
QPixmap statusPicture(StatusMark mark, int size, const QString& neutralMark);

}  // namespace velmora::gui
