#pragma once
// Tests reach a window's controls by the object names the window gives them.

#include <gtest/gtest.h>

#include <QObject>
#include <QString>

namespace velmora::gui::test {

// The child of `parent` named `name`; the test fails when there is none.
template <typename T>
T* child(const QObject* parent, const QString& name) {
    T* found = parent->findChild<T*>(name);
    EXPECT_NE(found, nullptr) << "no child " << name.toStdString() << " of " << parent->objectName().toStdString();
    return found;
}

}  // namespace velmora::gui::test
