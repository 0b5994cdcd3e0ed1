#include <QDir>

#include "engine/io/http_client.h"
#include "engine/model/app_state.h"
#include "engine/model/dates.h"
#include "gui/platform/application.h"
#include "gui/platform/desktop.h"
#include "gui/platform/dialogs.h"
#include "gui/shell/shell.h"

int main(int argc, char** argv) {
    velmora::gui::Application app(argc, argv);
    // Without the German translation the standard dialogs speak English; the program still runs.
    velmora::gui::prepareApplication(app);

    velmora::gui::QtDialogs dialogs;
    app.setFailureReporter([&dialogs](const QString& text) { dialogs.error(text); });
    try {
        velmora::AppState state;
        velmora::CurlHttpClient http;
        velmora::SystemClock clock;
        velmora::gui::SystemDesktop desktop;
        velmora::gui::Shell shell(state, dialogs, http, clock, desktop, velmora::gui::endApplication);
        const std::filesystem::path programFolder = QApplication::applicationDirPath().toStdString();
        if (!shell.start(velmora::defaultDataFolder(), programFolder)) return 1;
        return QApplication::exec();
    } catch (...) {
        // A failure outside any event (while starting): reported, and the program ends.
        app.reportCurrentFailure();
        return 1;
    }
}
