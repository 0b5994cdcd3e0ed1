#pragma once
// The permutation window TFTool2 ("Permutationen einer Tippreihe mit deren Quoten-Faktoren"): the
// rows of the analysed tip's structure that score 12 or 13 hits against one given row, each with
// the quote factor over the games in which it agrees.

#include <array>
#include <optional>

#include "engine/processing/permutations.h"
#include "gui/platform/tool_window.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace velmora::gui {

class StringGrid;

class TFTool2 : public ToolWindow {
    Q_OBJECT
  public:
    static constexpr const char* kName = "TFTool2";
    int helpContext() const override { return 1043; }
    explicit TFTool2(Context& context);

    void evaluateClick();       // "Auswerten"
    void readStructureClick();  // "Tippstruktur einlesen"
    void exportClick();         // "Excel- Export"

  private:
    QLabel* board(int element) const { return board_[static_cast<std::size_t>(element - 1)]; }
    const std::array<double, 39>& tendencies() const;

    QLineEdit* eGewReihe_ = nullptr;
    StringGrid* g1_ = nullptr;
    QLabel* lDQuote_ = nullptr;
    QLabel* lMax_ = nullptr;
    QLabel* lMin_ = nullptr;
    std::array<QLabel*, 39> board_{};
    Permutations shown_;
    std::optional<double> smallest_, largest_;
};

}  // namespace velmora::gui
