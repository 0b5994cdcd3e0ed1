#pragma once
// The basic filter window's sliders and their colour panels, found by the names the window gives
// them: Sl11, sl12, Sl21, …, sl91, Sl92 (criterion, then 1 = minimum, 2 = maximum), their value
// labels LSl11…, their panels Pa11….

#include <QLabel>
#include <QSlider>
#include <QString>

#include "tests/gui/find_child.h"

namespace velmora::gui::test {

inline QString filterSliderName(int criterion, int which) {
    static const char* names[9][2] = {{"Sl11", "sl12"}, {"Sl21", "Sl22"}, {"Sl31", "Sl32"},
                                      {"Sl41", "Sl42"}, {"sl51", "sl52"}, {"sl61", "sl62"},
                                      {"sl71", "sl72"}, {"sl81", "sl82"}, {"sl91", "Sl92"}};
    return QString::fromLatin1(names[criterion - 1][which - 1]);
}

inline QSlider* filterSlider(const QObject* window, int criterion, int which) {
    return child<QSlider>(window, filterSliderName(criterion, which));
}

inline QLabel* filterSliderLabel(const QObject* window, int criterion, int which) {
    return child<QLabel>(window, QStringLiteral("L") + filterSliderName(criterion, which));
}

inline QWidget* filterSliderPanel(const QObject* window, int criterion, int which) {
    return child<QWidget>(window, QStringLiteral("Pa") + filterSliderName(criterion, which).mid(2));
}

}  // namespace velmora::gui::test
