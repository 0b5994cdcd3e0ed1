#include "gui/platform/desktop.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QProcess>
#include <QStandardPaths>

namespace velmora::gui {

namespace {
QString executable(const char* name) {
    return QStandardPaths::findExecutable(QString::fromLatin1(name));
}

// The application the desktop has chosen for files of this type, as xdg-mime names it.
bool desktopHasDefaultFor(const QString& mimeType) {
    const QString query = executable("xdg-mime");
    if (query.isEmpty()) return false;
    QProcess process;
    process.start(query, {QStringLiteral("query"), QStringLiteral("default"), mimeType});
    if (!process.waitForFinished(3000)) {
        process.kill();
        process.waitForFinished(1000);
        return false;
    }
    return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0 &&
           !process.readAllStandardOutput().trimmed().isEmpty();
}

struct Program {
    const char* name;
    QStringList arguments;
};

// Spreadsheet programs that open .xlsx files, first found wins, for a desktop without a choice.
const std::vector<Program>& spreadsheetPrograms() {
    static const std::vector<Program> programs{{"libreoffice", {QStringLiteral("--calc")}},
                                               {"soffice", {QStringLiteral("--calc")}},
                                               {"localc", {}},
                                               {"gnumeric", {}},
                                               {"onlyoffice-desktopeditors", {}}};
    return programs;
}
}  // namespace

bool SystemDesktop::openUrl(const QUrl& url) {
    return QDesktopServices::openUrl(url);
}

bool SystemDesktop::openFile(const QString& path) {
    const QString mimeType = QMimeDatabase().mimeTypeForFile(path, QMimeDatabase::MatchExtension).name();
    // xdg-open without a default for the type falls back to a web browser or nothing; only ask it
    // when the desktop has chosen an application.
    const QString open = executable("xdg-open");
    if (!open.isEmpty() && desktopHasDefaultFor(mimeType)) return QProcess::startDetached(open, {path});
    if (QFileInfo(path).suffix().compare(QStringLiteral("xlsx"), Qt::CaseInsensitive) == 0) {
        for (const Program& p : spreadsheetPrograms()) {
            const QString program = executable(p.name);
            if (!program.isEmpty()) return QProcess::startDetached(program, QStringList(p.arguments) << path);
        }
    }
    return false;
}

bool SystemDesktop::startCalculator() {
    // The calculators of the common Linux desktops, first found wins.
    for (const char* name :
         {"gnome-calculator", "kcalc", "galculator", "mate-calc", "qalculate-gtk", "xcalc"}) {
        const QString program = executable(name);
        if (!program.isEmpty()) return QProcess::startDetached(program, {});
    }
    return false;
}

}  // namespace velmora::gui
