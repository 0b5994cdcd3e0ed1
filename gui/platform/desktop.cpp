#include "gui/platform/desktop.h"

#include <QDesktopServices>
#include <QProcess>
#include <QStandardPaths>

namespace velmora::gui {

bool SystemDesktop::openUrl(const QUrl& url) {
    return QDesktopServices::openUrl(url);
}

bool SystemDesktop::openFile(const QString& path) {
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

bool SystemDesktop::startCalculator() {
    // The calculators of the common Linux desktops, first found wins.
    for (const char* name :
         {"gnome-calculator", "kcalc", "galculator", "mate-calc", "qalculate-gtk", "xcalc"}) {
        const QString program = QStandardPaths::findExecutable(QString::fromLatin1(name));
        if (!program.isEmpty()) return QProcess::startDetached(program, {});
    }
    return false;
}

}  // namespace velmora::gui
