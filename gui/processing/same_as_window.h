#pragma once
// The same-as window TFGuru ("Der Genauso-Tipp "): tips of N rows whose outcomes per game are
// exactly the structure's distribution, searched until up to ten are found, shown one at a time
// and handed on.

#include <QElapsedTimer>
#include <QString>
#include <array>
#include <optional>
#include <vector>

#include "engine/construction/structure.h"
#include "engine/processing/same_as.h"
#include "gui/platform/tool_window.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QTimer;

namespace velmora::gui {

class RowListGrid;
class StringGrid;

class TFGuru : public ToolWindow {
    Q_OBJECT
  public:
    static constexpr const char* kName = "TFGuru";
    static constexpr int kMaxTips = 10;
    int helpContext() const override { return 1047; }
    explicit TFGuru(Context& context);

    // ---- Operations other windows call ----------------------------------------------------
    // The structure window's hand-over: the counts of its frames for n rows, and its pairings.
    void takeStructure(const TTippVerteilung& counts, int n);
    // Reads a structure file ("Tippstruktur einlesen..."); false with the file's error shown.
    bool StrukturEinlesen(const QString& file);

    // ---- Actions --------------------------------------------------------------------------
    void BOpenClick();
    void toStructureToolClick();  // "Zum Bau- kasten..."
    void BNeuClick();             // take over N, compute the target counts
    void BErstellenClick();       // "Genauso-Tipp erstellen"
    void BStopClick();            // "Erstellen anhalten"
    void showTip(int number);     // Up1: tip 1 to 10
    void BSave3Click();
    void BCopy2Click();
    void BQcheck3Click();
    void toFiltersClick();   // "Mit den Reihen zum Filtern"
    void toAnalysisClick();  // "Zur Treffer- Analyse..."

    const std::vector<SameAsTip>& tips() const { return tips_; }
    bool searching() const { return searching_; }
    const std::optional<SameAsCounts>& counts() const { return counts_; }
    void closeCommand() override;

  protected:
    void readSettings() override;
    void writeSettings() override;
    void closeEvent(QCloseEvent* event) override;

  private:
    QWidget* buildGameFrames();
    int wantedRows() const;
    void showCounts();
    void showPairings();
    void showDistribution(const SameAsTip& tip);
    TPufM shownRows() const;
    bool refuseEmpty(const char* message);
    void tick();  // LStop: the elapsed time while searching, the clock else

    std::optional<std::array<double, kElements>> percent_;
    std::optional<SameAsCounts> counts_;
    int countsRows_ = 0;  // the N the counts were computed for
    std::vector<SameAsTip> tips_;
    int shown_ = 0;
    bool searching_ = false;
    bool stop_ = false;
    bool stoppedShown_ = false;
    QElapsedTimer clock_;
    QString structureFile_;

    QLineEdit* eAnzRG_ = nullptr;
    QCheckBox* cbJede_ = nullptr;
    QCheckBox* cbMehr_ = nullptr;
    QSpinBox* espMehr_ = nullptr;
    QCheckBox* cbTon_ = nullptr;
    QCheckBox* cbTZVert_ = nullptr;
    QSpinBox* up1_ = nullptr;
    QLabel* lup_ = nullptr;
    QLabel* lStop_ = nullptr;
    QLabel* lDatei_ = nullptr;
    QProgressBar* gauge1_ = nullptr;
    RowListGrid* g1_ = nullptr;
    StringGrid* g5_ = nullptr;
    QTimer* clockTimer_ = nullptr;
    std::array<QLabel*, kGames> pairings_{};
    std::array<QLabel*, kGames> kinds_{};
    std::array<std::array<QLabel*, 3>, kGames> countLabels_{};
};

}  // namespace velmora::gui
