#pragma once
// Tests reach a window's controls by the object names the window gives them.

#include <gtest/gtest.h>

#include <QList>
#include <QObject>
#include <QRadioButton>
#include <QString>

namespace velmora::gui::test {

// The child of `parent` named `name`; the test fails when there is none.
template <typename T>
T* child(const QObject* parent, const QString& name) {
    T* found = parent->findChild<T*>(name);
    EXPECT_NE(found, nullptr) << "no child " << name.toStdString() << " of "
                              << parent->objectName().toStdString();
    return found;
}

// Radio button `index` (0 = the first) of the radio group box `group`, as the group numbers them.
inline QRadioButton* radio(const QObject* parent, const QString& group, int index) {
    auto* box = child<QWidget>(parent, group);
    if (!box) return nullptr;
    const QList<QRadioButton*> buttons = box->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly);
    EXPECT_LT(index, buttons.size()) << group.toStdString();
    return index < buttons.size() ? buttons[index] : nullptr;
}

// The number of the checked radio button of that group box; -1 when none is checked.
inline int checkedRadio(const QObject* parent, const QString& group) {
    auto* box = child<QWidget>(parent, group);
    if (!box) return -1;
    const QList<QRadioButton*> buttons = box->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly);
    for (int i = 0; i < buttons.size(); ++i)
        if (buttons[i]->isChecked()) return i;
    return -1;
}

}  // namespace velmora::gui::test
