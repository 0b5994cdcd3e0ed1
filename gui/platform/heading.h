#pragma once
// The windows' headings: a bold label, larger than the text around it.

#include <QString>

class QLabel;
class QWidget;

namespace velmora::gui {

// How much larger than the widget font a window's heading is, in points.
inline constexpr int kHeadingPoints = 3;

QLabel* makeHeading(const QString& text, QWidget* parent, int pointsLarger = kHeadingPoints);

// Sets the widget's own font bold.
void makeBold(QWidget* widget);

}  // namespace velmora::gui
