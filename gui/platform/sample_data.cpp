/*
 * Copies files from the program's Qt resources into the data folder and leaves files already there
 * untouched. Both public functions register the resources first and then send each file through
 * copyResource(), which returns success or failure and tells by a flag whether it wrote. The first
 * failure ends the run; what was written before it stays.
 */
#include "gui/platform/sample_data.h"

#include <QDirIterator>
#include <QFile>

#include "engine/io/file_io.h"
#include "gui/platform/text.h"

// Stands outside the namespace because Q_INIT_RESOURCE must not be used inside one.
static void initialiseSampleResources() {
    Q_INIT_RESOURCE(samples);
}

namespace velmora::gui {

namespace {

namespace fs = std::filesystem;

const QString kRoot = QStringLiteral(":/samples/");

// The data folder's file for a resource path below ":/samples/".
fs::path targetOf(const DataPaths& paths, const QString& relative) {
    return resolveNoCase(paths.root, toStdString(relative));
}

// Copies one resource unless the target exists; `copied` tells which happened.
IoResult copyResource(const QString& resource, const fs::path& target, bool& copied) {
    copied = false;
    std::error_code ec;
    if (fs::exists(target, ec)) return {};
    QFile file(resource);
    if (!file.open(QIODevice::ReadOnly))
        return IoResult::failure("Die mitgelieferte Datei \"" + toStdString(resource) +
                                 "\" fehlt im Programm.");
    const QByteArray bytes = file.readAll();
    // The folder has to be there before the save; if it cannot be made, the save reports the
    // failure.
    fs::create_directories(target.parent_path(), ec);
    if (IoResult r = saveFile(target, bytes.constData(), static_cast<std::size_t>(bytes.size())); !r)
        return r;
    copied = true;
    return {};
}

}  // namespace

IoResult installShippedLists(const DataPaths& paths) {
    initialiseSampleResources();
    bool copied = false;
    if (IoResult r =
            copyResource(kRoot + QStringLiteral("Einstellungen/ligen.dat"), paths.leagueList(), copied);
        !r)
        return r;
    return copyResource(kRoot + QStringLiteral("Einstellungen/MeineSeine.dat"), paths.teamNameList(), copied);
}

SampleCopy copySampleSeason(const DataPaths& paths) {
    initialiseSampleResources();
    SampleCopy copy;
    QStringList files;
    QDirIterator it(kRoot, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) files << it.next();
    // QDirIterator promises no order. Sorting makes the order of copying repeatable, and with it
    // the file at which a failure stops.
    files.sort();
    for (const QString& resource : files) {
        // Cutting off the root leaves the path within the data folder:
        // ":/samples/Einstellungen/ligen.dat" becomes "Einstellungen/ligen.dat".
        const QString relative = resource.mid(kRoot.size());
        bool copied = false;
        copy.result = copyResource(resource, targetOf(paths, relative), copied);
        // The counts up to the failing file go back together with the error.
        if (!copy.result) return copy;
        ++(copied ? copy.copied : copy.kept);
    }
    return copy;
}

}  // namespace velmora::gui
