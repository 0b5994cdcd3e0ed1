/*
 * Makes labels and widgets bold by changing a copy of their font and setting it back, which keeps
 * family and other attributes.
 */
#include "gui/platform/heading.h"

#include <QLabel>

namespace velmora::gui {

QLabel* makeHeading(const QString& text, QWidget* parent, int pointsLarger) {
    auto* heading = new QLabel(text, parent);
    QFont f = heading->font();
    f.setBold(true);
    // With 0 the heading keeps the size of the label's font.
    if (pointsLarger != 0) f.setPointSize(f.pointSize() + pointsLarger);
    heading->setFont(f);
    return heading;
}

void makeBold(QWidget* widget) {
    QFont f = widget->font();
    f.setBold(true);
    widget->setFont(f);
}

}  // namespace velmora::gui
