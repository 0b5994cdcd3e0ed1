#pragma once
// Reading a matchday file for a window, with the program's messages. Every window reads matchdays
// through these two: a copy of its own, or the program's current matchday.

#include <QString>

#include "engine/model/records.h"
#include "gui/platform/context.h"

namespace velmora::gui {

// A missing file gives the not-found message, an unreadable one its error; `out` changes only on success.
bool readMatchdayReporting(Context& ctx, const QString& file, TSpieltag& out);

// Reads `file` as the program's current matchday: on success AppState::aktSpieltag holds it, the
// class masks follow it and the notifier announces matchdayLoaded; on failure the message is shown
// and nothing changes.
bool loadMatchday(Context& ctx, const QString& file);

}  // namespace velmora::gui
