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
    explicit TFToolQuoZuProz(Context& context);

    void BAuslesenClick();  // "Auslesen"
    void BRechnenClick();   // "Quoten umrechnen"
    void handOver();        // "Prozentwerte in die Spieltags- verwaltung übernehmen"
    void saveText();        // buquo.tmp
    void loadText();
    void openBookmaker();

    QPlainTextEdit* M1() const { return m1_; }
    StringGrid* G1() const { return g1_; }
    StringGrid* G2() const { return g2_; }
    QCheckBox* cbleer() const { return cbleer_; }

  private:
    QString bufferFile() const;
    QPlainTextEdit* m1_;
    StringGrid* g1_;
    StringGrid* g2_;
    QCheckBox* cbleer_;
};

}  // namespace velmora::gui
