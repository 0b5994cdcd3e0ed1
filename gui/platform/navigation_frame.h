#pragma once
// The row of icon buttons that every tool window carries on its top panel.

#include <QString>
#include <QStringList>
#include <QToolButton>
#include <QWidget>
#include <vector>

#include "gui/platform/context.h"

namespace velmora::gui {

class ToolWindow;

struct NavigationButton {
    const char* name;    // object name, for example "BFSpTagVerw"
    const char* hint;    // tool tip, empty when none
    const char* target;  // registry name of the window it opens; empty for the special buttons
    const char* label;   // short text on the tile
    // Opens the target through a window's own command instead of opening it directly.
    void (*open)(Context& ctx) = nullptr;
};

// Every button, left to right (with the windows, in gui/shell).
const std::vector<NavigationButton>& navigationButtons();

class NavigationFrame : public QWidget {
    Q_OBJECT
  public:
    static constexpr const char* kName = "TFfrMenu";
    NavigationFrame(Context& context, ToolWindow* owner, QWidget* parent);

    // Names compared without regard to case.
    void hideButtons(const QStringList& names);
    // Enables the buttons whose window exists in the program.
    void refreshAvailability();

  private:
    void clicked(const NavigationButton& b);
    Context& ctx_;
    ToolWindow* owner_;
    std::vector<QToolButton*> buttons_;
};

}  // namespace velmora::gui
