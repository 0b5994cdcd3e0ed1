#pragma once
// Bookmakers' odds pasted as text → tendency percentages for the matchday editor.

#include "gui/platform/tool_window.h"

class QCheckBox;
class QPlainTextEdit;
class QPushButton;

namespace velmora::gui {

class StringGrid;

class TFToolQuoZuProz : public ToolWindow {
    Q_OBJECT
  public:
    static constexpr const char* kName = "TFToolQuoZuProz";
    int helpContext() const override { return 1021; }
    explicit TFToolQuoZuProz(Context& context);

    void BAuslesenClick();  // "Auslesen"
    void BRechnenClick();   // "Quoten umrechnen"
    void handOver();        // "Prozentwerte in die Spieltags- verwaltung übernehmen"
    void saveText();        // buquo.tmp
    void loadText();
    void openBookmaker();

  private:
    QString bufferFile() const;
    QPlainTextEdit* m1_;
    StringGrid* g1_;
    StringGrid* g2_;
    QCheckBox* cbleer_;
};

}  // namespace velmora::gui
