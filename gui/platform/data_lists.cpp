#include "gui/platform/data_lists.h"

#include "engine/format/lists.h"

namespace velmora::gui {

bool loadLeagueList(Context& ctx) {
    ctx.state.ligen.clear();
    std::error_code ec;
    const auto file = ctx.state.paths.leagueList();
    if (!std::filesystem::exists(file, ec)) {
        ctx.dialogs.info(QString::fromUtf8(kMissingLeagueListMessage));
        return false;
    }
    const IoResult r = readLeagueList(file, ctx.state.ligen);
    if (!r) ctx.dialogs.error(QString::fromStdString(r.error));
    return leagueSelectorsFilled(ctx.state.ligen);
}

}  // namespace velmora::gui
