#include "gui/platform/matchday_reading.h"

#include <QFileInfo>

#include "engine/construction/pool.h"
#include "engine/format/matchday_file.h"
#include "gui/platform/report.h"

namespace velmora::gui {

bool readMatchdayReporting(Context& ctx, const QString& file, TSpieltag& out) {
    if (!QFileInfo::exists(file)) {
        ctx.dialogs.error(
            QString::fromStdString(matchdayNotFoundMessage(QFileInfo(file).fileName().toStdString())));
        return false;
    }
    TSpieltag record;
    if (reportFailure(ctx.dialogs, readMatchdayFile(file.toStdString(), record))) return false;
    out = record;
    return true;
}

bool loadMatchday(Context& ctx, const QString& file) {
    TSpieltag day;
    if (!readMatchdayReporting(ctx, file, day)) return false;
    ctx.state.aktSpieltag = day;
    rebuildClassMasks(ctx.state);
    emit ctx.notifier.matchdayLoaded(file);
    return true;
}

}  // namespace velmora::gui
