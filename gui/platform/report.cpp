/*
 * Shows an error box for a failed result; both overloads return false without touching the dialogs
 * when there is nothing to report.
 */
#include "gui/platform/report.h"

namespace velmora::gui {

bool reportFailure(Dialogs& dialogs, const IoResult& result) {
    if (result) return false;
    dialogs.error(QString::fromStdString(result.error));
    return true;
}

bool reportFailure(Dialogs& dialogs, const std::string& error) {
    if (error.empty()) return false;
    dialogs.error(QString::fromStdString(error));
    return true;
}

}  // namespace velmora::gui
