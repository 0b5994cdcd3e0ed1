#include "gui/platform/icons.h"

#include <QFont>
#include <QPainter>
#include <QPixmap>

namespace velmora::gui {

QIcon tileIcon(const QString& text, const QColor& background, int size) {
    QPixmap pix(size, size);
    pix.fill(Qt::transparent);
    QPainter p(&pix);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(background);
    p.setPen(background.darker(140));
    p.drawRoundedRect(QRectF(1, 1, size - 2, size - 2), size / 6.0, size / 6.0);
    QFont f = p.font();
    f.setBold(true);
    f.setPixelSize(text.size() > 2 ? size / 3 : size * 2 / 5);
    p.setFont(f);
    p.setPen(background.lightness() > 150 ? Qt::black : Qt::white);
    p.drawText(QRect(0, 0, size, size), Qt::AlignCenter, text);
    return QIcon(pix);
}

}  // namespace velmora::gui
