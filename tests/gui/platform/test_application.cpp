/*
 * Checks that an exception thrown in an event handler ends as an error message and not as the end
 * of the program. The failure reporter is pointed at scripted dialogs, then a button and a timer
 * throw while two windows are open. Afterwards the windows must still be visible, keep their
 * contents and react to clicks.
 */
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <new>
#include <stdexcept>

#include "gui/platform/application.h"
#include "gui/platform/dialogs.h"
#include "tests/gui/qt_print.h"
#include "tests/support/scripted_dialogs.h"

using namespace velmora::gui;

namespace {
// Gives access to `setFailureReporter`, so the test program must have created an `Application` and
// not a plain `QApplication`.
Application& application() {
    auto* app = dynamic_cast<Application*>(QCoreApplication::instance());
    EXPECT_NE(app, nullptr);
    return *app;
}
}  // namespace

TEST(ApplicationFailures, AThrowingHandlerGivesTheMessageAndEveryWindowKeepsItsState) {
    velmora::test_support::ScriptedDialogs dialogs;
    application().setFailureReporter([&dialogs](const QString& text) { dialogs.error(text); });

    QWidget other;  // another window with typed input
    auto* typed = new QLineEdit(&other);
    typed->setText(QStringLiteral("1111111111111"));
    other.show();

    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* failing = new QPushButton(QStringLiteral("rechnen"), &window);
    auto* working = new QPushButton(QStringLiteral("zählen"), &window);
    layout->addWidget(failing);
    layout->addWidget(working);
    int failingRuns = 0, workingRuns = 0;
    QObject::connect(failing, &QPushButton::clicked, [&] {
        ++failingRuns;
        throw std::bad_alloc();
    });
    QObject::connect(working, &QPushButton::clicked, [&] { ++workingRuns; });
    window.show();

    QTest::mouseClick(failing, Qt::LeftButton);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].icon, MessageIcon::Error);
    // Lack of memory has its own wording, while other exceptions are quoted with their text, as
    // the timer below shows.
    EXPECT_EQ(dialogs.messages[0].text,
              "Ein unerwarteter Fehler ist aufgetreten: nicht genügend Arbeitsspeicher. Der Vorgang wurde "
              "abgebrochen.");
    // The program goes on: the windows are there with what they held, and events still arrive.
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(other.isVisible());
    EXPECT_EQ(typed->text(), "1111111111111");
    QTest::mouseClick(working, Qt::LeftButton);
    // A second failure shows that the first neither cut off the handler nor silenced the reporter.
    QTest::mouseClick(failing, Qt::LeftButton);
    EXPECT_EQ(workingRuns, 1);
    EXPECT_EQ(failingRuns, 2);
    EXPECT_EQ(dialogs.messages.size(), 2u);

    // A timer's handler, from the event loop.
    QTimer::singleShot(0, &window, [] { throw std::runtime_error("Zeitgeber"); });
    // Runs the event loop, without which the timer would not fire.
    QTest::qWait(20);
    ASSERT_EQ(dialogs.messages.size(), 3u);
    EXPECT_TRUE(dialogs.messages[2].text.contains("(Meldung: Zeitgeber)"))
        << dialogs.messages[2].text.toStdString();
    // The reporter refers to the local `dialogs`, so it is taken away before that object is
    // destroyed.
    application().setFailureReporter({});
}
