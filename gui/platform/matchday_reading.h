#pragma once
// Reading a matchday file for a window, with the program's messages.

#include <QString>

#include "engine/model/records.h"
#include "gui/platform/context.h"

namespace velmora::gui {

// A missing file gives the not-found message, an unreadable one its error; `out` changes only on success.
bool readMatchdayReporting(Context& ctx, const QString& file, TSpieltag& out);

}  // namespace velmora::gui
