#pragma once
// What every window is handed: the program state and the services of the platform.

#include <QString>
#include <functional>

#include "engine/io/http_client.h"
#include "engine/model/app_state.h"
#include "engine/model/dates.h"
#include "gui/platform/desktop.h"
#include "gui/platform/dialogs.h"
#include "gui/platform/notifier.h"

namespace velmora::gui {

class WindowRegistry;
class PictureWindows;
class Sounds;

struct Context {
    AppState& state;
    Dialogs& dialogs;
    HttpClient& http;
    const Clock& clock;
    Desktop& desktop;
    WindowRegistry& windows;
    Notifier& notifier;                       // program-wide changes as signals
    std::function<void()> endProgram;         // set by the shell
    std::function<void(int topic)> showHelp;  // set by the shell
    std::function<void()> showHelpSearch;     // set by the shell
    PictureWindows* pictures = nullptr;       // the picture windows, set by the shell
    Sounds* sounds = nullptr;                 // the program's sounds, set by the shell

    Settings settings() const { return state.settings(); }
};

inline QString programTitle() {
    return QStringLiteral("Velmora " VELMORA_VERSION);
}

}  // namespace velmora::gui
