#pragma once
// Showing a failed result: the one place where a failed read, save or conversion becomes an error
// box.

#include <string>

#include "engine/io/file_io.h"
#include "gui/platform/dialogs.h"

namespace velmora::gui {

// Shows the result's German message in an error box when it failed and returns whether it failed,
// so that a caller can stop: `if (reportFailure(dialogs, saveFile(…))) return;`.
bool reportFailure(Dialogs& dialogs, const IoResult& result);
// The same for results that carry their message as text: empty means success.
bool reportFailure(Dialogs& dialogs, const std::string& error);

}  // namespace velmora::gui
