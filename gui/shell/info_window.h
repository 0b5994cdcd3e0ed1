#pragma once
// The program information window.

#include "gui/platform/tool_window.h"

class QLabel;

namespace velmora::gui {

inline constexpr const char* kServiceMailAddress = "service@velmora.de";

class TFInfo : public ToolWindow {
    Q_OBJECT
  public:
    static constexpr const char* kName = "TFInfo";
    explicit TFInfo(Context& context);
    int helpContext() const override { return 1011; }
    void writeMail();

  private:
    QLabel* mail_;
};

}  // namespace velmora::gui
