#include "gui/platform/matchday_reading.h"

#include <QFileInfo>

#include "engine/format/matchday_file.h"

namespace velmora::gui {

bool readMatchdayReporting(Context& ctx, const QString& file, TSpieltag& out) {
    if (!QFileInfo::exists(file)) {
        ctx.dialogs.error(
            QString::fromStdString(matchdayNotFoundMessage(QFileInfo(file).fileName().toStdString())));
        return false;
    }
    TSpieltag record;
    if (const IoResult r = readMatchdayFile(file.toStdString(), record); !r) {
        ctx.dialogs.error(QString::fromStdString(r.error));
        return false;
    }
    out = record;
    return true;
}

}  // namespace velmora::gui
