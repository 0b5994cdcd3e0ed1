#pragma once
// The statistics window TFStatistik ("Statistische Auswertungen von Gewinnreihen"): the past
// matchday files of the matchday folder, a choice of them by date range and quote factor, and the
// frequencies of grades, outcomes, sign changes and results among the best and worst ranks.

#include <array>
#include <vector>

#include "engine/evaluation/statistics.h"
#include "gui/platform/tool_window.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QSpinBox;
class QTabWidget;

namespace velmora::gui {

class StringGrid;

class TFStatistik : public ToolWindow {
    Q_OBJECT
  public:
    static constexpr const char* kName = "TFStatistik";

    explicit TFStatistik(Context& context);
    int helpContext() const override { return 1053; }

    // ---- Operations -----------------------------------------------------------------------
    // Finds and reads the matchday files and fills "von" and "bis" (runs when the window is made).
    void SpieltageSammeln();
    // "Auswerten": selects and fills the nine tables.
    void BAuswertenClick();

    const std::vector<TSpStat>& matchdays() const { return matchdays_; }

  protected:
    void readSettings() override;
    void writeSettings() override;

  private:
    StatisticsSelection selection() const;
    void showCount();  // LAnz
    void showTables(const StatisticsTables& t);

    std::vector<TSpStat> matchdays_;
    QCheckBox* cbZeit_ = nullptr;
    QComboBox* comboVon_ = nullptr;
    QComboBox* comboBis_ = nullptr;
    QCheckBox* cbQF_ = nullptr;
    QButtonGroup* rgQF_ = nullptr;
    QSpinBox* spinQF_ = nullptr;
    QLabel* lAnz_ = nullptr;
    std::array<StringGrid*, 9> grids_{};    // G1 … G9
    std::array<QLabel*, 3> withoutData_{};  // under G1, G2, G3
    QTabWidget* pages_ = nullptr;
};

}  // namespace velmora::gui
