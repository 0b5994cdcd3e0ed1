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

QPixmap statusPicture(StatusMark mark, int size, const QString& neutralMark) {
    QPixmap pix(size, size);
    pix.fill(Qt::transparent);
    QPainter p(&pix);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor colour = mark == StatusMark::Good  ? QColor(0x3C, 0x9F, 0x0B)
                          : mark == StatusMark::Bad ? QColor(0xD0, 0x20, 0x20)
                                                    : QColor(0xA8, 0xA8, 0xA8);
    const double u = size / 48.0;  // drawn on a 48-unit square
    p.setBrush(colour);
    p.setPen(Qt::NoPen);
    p.drawEllipse(QRectF(3 * u, 3 * u, 42 * u, 42 * u));
    p.setPen(QPen(Qt::white, std::max(2.0, 5 * u), Qt::SolidLine, Qt::RoundCap));
    if (mark == StatusMark::Good) {
        p.drawLine(QPointF(14 * u, 25 * u), QPointF(21 * u, 33 * u));
        p.drawLine(QPointF(21 * u, 33 * u), QPointF(35 * u, 15 * u));
    } else if (mark == StatusMark::Bad) {
        p.drawLine(QPointF(16 * u, 16 * u), QPointF(32 * u, 32 * u));
        p.drawLine(QPointF(32 * u, 16 * u), QPointF(16 * u, 32 * u));
    } else {
        QFont f = p.font();
        f.setPixelSize(static_cast<int>(28 * u));
        f.setBold(true);
        p.setFont(f);
        p.drawText(QRectF(3 * u, 3 * u, 42 * u, 42 * u), Qt::AlignCenter, neutralMark);
    }
    return pix;
}

}  // namespace velmora::gui
