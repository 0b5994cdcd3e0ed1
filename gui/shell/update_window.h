#pragma once
// The update window TFUpdate ("Programm auf Aktualität prüfen"): the installed against the
// published version, the download of a signed update package and its hand-over to the system's
// package installer, and the downloads of the league and team-name lists. Created on first use and
// freed when closed.

#include "gui/platform/tool_window.h"

class QLabel;

namespace velmora::gui {

class TFUpdate : public ToolWindow {
    Q_OBJECT
  public:
    static constexpr const char* kName = "TFUpdate";

    explicit TFUpdate(Context& context);
    int helpContext() const override { return 1012; }

    void BCalcClick();   // "Prüfen"
    void BDownClick();   // "Download"
    void BSetupClick();  // "Installation"
    void BTeamClick();   // the team-name list
    void BLigaClick();   // the league list

  private:
    void downloadList(bool leagues);
    std::string publicKey() const;
    QLabel* piVersion_ = nullptr;
    QLabel* pvVersion_ = nullptr;
};

}  // namespace velmora::gui
