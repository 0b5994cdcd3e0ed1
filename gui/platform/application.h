#pragma once
// The program's QApplication. Qt has no place for an exception that leaves an event handler, so
// every event is delivered through notify(), which catches it: the failure is reported with the
// program's German message, the one event is given up and the event loop goes on, so every
// other window keeps its state.

#include <QApplication>
#include <QString>
#include <functional>

namespace velmora::gui {

class Application : public QApplication {
  public:
    Application(int& argc, char** argv);

    // Where the message of a caught failure goes (the error box of the program's Dialogs);
    // without one it goes to stderr.
    void setFailureReporter(std::function<void(const QString&)> report);
    // The message of the failure being thrown right now, reported; for a catch block.
    void reportCurrentFailure();

    bool notify(QObject* receiver, QEvent* event) override;

  private:
    std::function<void(const QString&)> report_;
};

}  // namespace velmora::gui
