/*
 * Guards event delivery: an exception thrown while an event is handled is turned into a message
 * here and never reaches Qt's event loop. The message goes to the installed reporter, or to stderr
 * if there is none or it throws.
 */
#include "gui/platform/application.h"

#include <cstdio>
#include <exception>

#include "engine/io/system_messages.h"

namespace velmora::gui {

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {}

void Application::setFailureReporter(std::function<void(const QString&)> report) {
    report_ = std::move(report);
}

void Application::reportCurrentFailure() {
    std::string message;
    try {
        // Rethrows the exception being handled to learn its type; called outside a catch block,
        // this would end the program through std::terminate.
        throw;
    } catch (const std::exception& failure) {
        message = unexpectedFailureMessage(failure);
    } catch (...) {
        message = unexpectedFailureMessage();
    }
    const QString text = QString::fromStdString(message);
    try {
        if (report_) {
            report_(text);
            return;
        }
    } catch (...) {
        // The report itself failed (no memory for a message box): stderr is what is left.
    }
    std::fprintf(stderr, "%s\n", message.c_str());
}

bool Application::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        reportCurrentFailure();
        return false;
    }
}

}  // namespace velmora::gui
