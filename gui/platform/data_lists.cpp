#include "gui/platform/data_lists.h"

#include "engine/format/lists.h"
#include "gui/platform/report.h"

namespace velmora::gui {

bool loadLeagueList(Context& ctx) {
    ctx.state.ligen.clear();
    std::error_code ec;
    const auto file = ctx.state.paths.leagueList();
    if (!std::filesystem::exists(file, ec)) {
        ctx.dialogs.info(QString::fromUtf8(kMissingLeagueListMessage));
        return false;
    }
    reportFailure(ctx.dialogs, readLeagueList(file, ctx.state.ligen));
    return leagueSelectorsFilled(ctx.state.ligen);
}

}  // namespace velmora::gui
