#pragma once
// The window TFDetail ("Alle A-Werte"): the computed coordinates of every box of a slip format,
// per game a row "  X" and a row "  Y", per field the boxes `1`, `0`, `2`; editable.

#include <QString>
#include <string>

#include "engine/format/slip_format.h"
#include "gui/platform/tool_window.h"

namespace velmora::gui {

class StringGrid;

class TFDetail : public ToolWindow {
    Q_OBJECT
  public:
    static constexpr const char* kName = "TFDetail";
    explicit TFDetail(Context& context);
    int helpContext() const override { return 1104; }

    void setBoxes(const SlipBoxes& boxes);
    // The boxes as the grid holds them now; false with `error` naming the first cell that is no
    // number.
    bool boxes(SlipBoxes& out, std::string& error) const;
    void clear();
    StringGrid* grid() const { return grid_; }

    // Grid places: column of field f (0..11) box b (0..2), row of game g (0..12) coordinate c (0 x, 1 y).
    static int columnOf(int field, int box) { return 2 + 3 * field + box; }
    static int rowOf(int game, int coordinate) { return 2 + 2 * game + coordinate; }

  private:
    StringGrid* grid_ = nullptr;
};

}  // namespace velmora::gui
