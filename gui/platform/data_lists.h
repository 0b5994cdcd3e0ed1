#pragma once
// Reading the league list with the program's messages (the matchday editor does it when created).

#include "gui/platform/context.h"

namespace velmora::gui {

// Fills state.ligen; a missing list shows the missing-list message and leaves it empty; a damaged
// one keeps the records before the fault and shows the error. Returns whether the league
// selectors are to be filled (at least two leagues).
bool loadLeagueList(Context& ctx);

}  // namespace velmora::gui
