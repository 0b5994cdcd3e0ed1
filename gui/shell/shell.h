#pragma once
// The application shell: start-up, the window registry, help and the end of the program.

#include <QCoreApplication>
#include <QObject>
#include <QPointer>
#include <filesystem>
#include <functional>
#include <memory>

#include "gui/platform/context.h"
#include "gui/platform/notifier.h"
#include "gui/platform/window_registry.h"

namespace velmora::gui {

class HelpViewer;
class PictureWindows;
class Sounds;
class StartWindow;
class TFAuswertung;

// Windows created at start, in this order (those this program has).
const QStringList& startWindowOrder();
// Windows whose close command runs when the program ends, in this order.
const QStringList& closeCommandOrder();
// Leaves the application's event loop: what the program passes as the shell's `quit`.
void endApplication();
// Names the application, keeps it running when its last window closes (the main window only
// hides) and loads Qt's German translation, so that standard dialogs and context menus speak
// German. Returns false when that translation is not installed.
bool prepareApplication(QCoreApplication& app);

class Shell : public QObject {
    Q_OBJECT
  public:
    Shell(AppState& state, Dialogs& dialogs, HttpClient& http, const Clock& clock, Desktop& desktop,
          std::function<void()> quit);
    ~Shell() override;

    Context& context() { return ctx_; }
    WindowRegistry& windows() { return windows_; }

    // The whole start-up: start window, data folders and debug mode, the start windows, the data
    // lists. Returns false when the data folder cannot be prepared (the error was shown).
    bool start(const std::filesystem::path& dataFolder, const std::filesystem::path& programFolder);

    // Runs the close commands of the windows that save their state, then ends the application.
    void endProgram();

    void showHelp(int topic);
    void showHelpSearch();
    HelpViewer* helpViewer() const { return help_.get(); }
    PictureWindows& pictures() { return *pictures_; }
    StartWindow* startWindow() const;
    TFAuswertung* mainWindow() const;

    // The pause between the fade steps (tests make it 0).
    int fadeStepMs = 3;
    // A data folder the program has not run on yet (no settings file) gets the shipped lists.
    bool shipListsToNewFolder = true;

  private:
    void registerWindows();

    WindowRegistry windows_;
    Notifier notifier_;
    Context ctx_;
    std::function<void()> quit_;
    std::unique_ptr<HelpViewer> help_;
    std::unique_ptr<PictureWindows> pictures_;
    std::unique_ptr<Sounds> sounds_;
    QPointer<StartWindow> start_;
    bool ending_ = false;
};

}  // namespace velmora::gui
