#include <QApplication>
#include <QDir>

#include "engine/io/http_client.h"
#include "engine/model/app_state.h"
#include "engine/model/dates.h"
#include "gui/platform/desktop.h"
#include "gui/platform/dialogs.h"
#include "gui/shell/shell.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Velmora"));
    QApplication::setApplicationDisplayName(QStringLiteral("Velmora"));
    QApplication::setApplicationVersion(QStringLiteral(VELMORA_VERSION));
    // The main window only hides when closed; the program ends through the menu bar.
    QApplication::setQuitOnLastWindowClosed(false);

    velmora::AppState state;
    velmora::gui::QtDialogs dialogs;
    velmora::CurlHttpClient http;
    velmora::SystemClock clock;
    velmora::gui::SystemDesktop desktop;
    velmora::gui::Shell shell(state, dialogs, http, clock, desktop, velmora::gui::endApplication);
    const std::filesystem::path programFolder = QApplication::applicationDirPath().toStdString();
    if (!shell.start(velmora::defaultDataFolder(), programFolder)) return 1;
    return QApplication::exec();
}
