#pragma once
// The row view TFLook ("Ergebniskombi-Suche"): the rows of one tab of the live view in a window of
// their own, and the search for the rows that hold a combination of outcomes. The cells take the
// live view's colours as it stands at each drawing. Freed when closed.

#include <QString>
#include <array>
#include <vector>

#include "engine/live/live_tab.h"
#include "gui/platform/tool_window.h"

class QLabel;

namespace velmora::gui {

class ModelGrid;
class TFfrAnzeige;

class TFLook : public ToolWindow {
    Q_OBJECT
  public:
    static constexpr const char* kName = "TFLook";

    explicit TFLook(Context& context);
    int helpContext() const override { return 1061; }

    // From the live view: the tab's caption and its lines as its grid shows them; shows the window.
    void fill(const QString& caption, std::vector<LookLine> lines);
    // The live view changed what the colours depend on.
    void liveStateChanged();

    void BSucheClick();       // "Suchen"
    void allRowsClick();      // "Alle Reihen"
    void clearFieldsClick();  // the 13 search fields
    void sortClick(LiveSort sort);
    void BFotoClick();
    void BCloseClick() { close(); }

    const std::vector<LookLine>& shownLines() const { return shown_; }
    ModelGrid* grid() const { return g1_; }
    TFfrAnzeige* searchFrame(int game) const { return fields_[static_cast<std::size_t>(game - 1)]; }

  protected:
    void readSettings() override;
    void writeSettings() override;

  private:
    void showLines(std::vector<LookLine> lines);
    std::vector<LookLine> kept_;  // every line of the tab, in its order
    std::vector<LookLine> shown_;
    std::vector<QString> heads_;
    ModelGrid* g1_ = nullptr;
    QLabel* lBez_ = nullptr;
    QLabel* lErg_ = nullptr;
    QWidget* gridArea_ = nullptr;
    std::array<TFfrAnzeige*, kGames> fields_{};
};

}  // namespace velmora::gui
