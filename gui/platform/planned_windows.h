#pragma once
// Registry names of the windows the program does not have yet. The menu, the navigation frame, the
// start and close orders and the hand-over buttons already lead to them; what leads to a window
// stays disabled until a window registers under its name. When such a window is built, its name
// moves from here into its class (`kName`) and the users of the entry here switch to the class.

namespace velmora::gui::planned {

inline constexpr const char* TFStruktur = "TFStruktur";

}  // namespace velmora::gui::planned
