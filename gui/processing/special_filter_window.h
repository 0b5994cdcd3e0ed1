#pragma once
// The special filter window: 27 filters in nine bundles, each limiting how often a row takes the
// outcome of one class in a group of games; and the quickies that fill free bundles.

#include <array>

#include "engine/format/filter_files.h"
#include "engine/processing/filter_check.h"
#include "engine/processing/special_filters.h"
#include "gui/platform/tool_window.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace velmora::gui {

class StringGrid;

// One quickie frame.
class TFfrBund : public QWidget {
    Q_OBJECT
  public:
    TFfrBund(int number, QWidget* parent);
    Quickie quickie() const;
    void setQuickie(const Quickie& q);
    void clearFrame();

    QRadioButton* rang;
    QRadioButton* spiel;
    QLineEdit* eSpanne1;
    QLineEdit* eSpanne2;
    std::array<QLineEdit*, 6> eLimit{};  // eLimit11, eLimit12, eLimit21, eLimit22, eLimit31, eLimit32
    std::array<QCheckBox*, 3> cbWatt{};
    QPushButton* BCopy = nullptr;
    QPushButton* BClear;
};

class TFFilter2 : public ToolWindow {
    Q_OBJECT
  public:
    static constexpr const char* kName = "TFFilter2";
    int helpContext() const override { return 1041; }
    explicit TFFilter2(Context& context);

    // The entries as the window holds them, and putting entries back (reading a .fil file).
    std::array<SpecialFilterEntry, 27> entries() const;
    void setEntries(const std::array<SpecialFilterEntry, 27>& entries);
    // Builds the 27 definitions from the grid and edits with the grades given (the current
    // matchday's, or the checked matchday's). Reports the filters it switches off.
    std::array<SpecialFilterDefinition, 27> FilterEinlesen(const GradeBytes& grades);

    // Columns 1..7 from a matchday: ranks and outcome characters of the A, B, C (and D) outcomes.
    void fillGameInfo(const TSpieltag& day);
    // Elements a structure excludes (the hit analysis hands them over); member cells of those are dark blue.
    void setExcluded(TErg excluded);
    // The filter check's verdict on the minimum and maximum fields: green where a bound holds, red
    // where it fails; and the fields back in their own colour.
    void showCheckResult(const std::vector<SpecialCheck>& checks);
    void clearCheckResult();
    void toggleCell(int game, int filter);
    void applyQuickie(int n);  // BFQ1..BFQ9
    void saveQuickies();
    void clearColumn(int filter);

    void showGameInfo(int game);  // 0 hides it

  protected:
    void readSettings() override;
    void writeSettings() override;

  private:
    QLineEdit* minEdit(int i) const { return mins_[static_cast<std::size_t>(i - 1)]; }
    QLineEdit* maxEdit(int i) const { return maxs_[static_cast<std::size_t>(i - 1)]; }
    void refreshQuickButtons();
    QString quickieFile() const;
    StringGrid* grid_;
    std::array<QCheckBox*, 27> checks_{};
    std::array<QLineEdit*, 27> mins_{};
    std::array<QLineEdit*, 27> maxs_{};
    std::array<TFfrBund*, 9> frames_{};
    std::array<QPushButton*, 9> quickButtons_{};
    QWidget* quickiePanel_;
    QLabel* gameInfo_;
    QCheckBox* cbInfos_;
    TErg excluded_;
    GradeBytes grades_{};
};

}  // namespace velmora::gui
