#pragma once
// The small always-on-top bar with the navigation frame and the button that ends the program.

#include "gui/platform/tool_window.h"

class QToolButton;

namespace velmora::gui {

class TFMenuleiste : public ToolWindow {
    Q_OBJECT
  public:
    static constexpr const char* kName = "TFMenuleiste";
    explicit TFMenuleiste(Context& context);
    WindowPosition defaultPosition() const override { return kMenuBarDefaultPosition; }

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    QToolButton* terminate_;
    QToolButton* help_;
};

}  // namespace velmora::gui
