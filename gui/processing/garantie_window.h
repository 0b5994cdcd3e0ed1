#pragma once
// The guarantee window TFGarantie: for one base-tip system, what it wins depending on how many
// games end against the base tip (GTF): the patterns by GTF with their cases and shares, two
// summaries and the conclusion ("Fazit:").

#include <vector>

#include "engine/processing/guarantee_table.h"
#include "gui/platform/tool_window.h"

class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QTabWidget;
class QTimer;

namespace velmora::gui {

class StringGrid;

class TFGarantie : public ToolWindow {
    Q_OBJECT
  public:
    static constexpr const char* kName = "TFGarantie";
    int helpContext() const override { return 1045; }

    explicit TFGarantie(Context& context);

    // ---- Operations other windows call ----------------------------------------------------
    // The guarantee table of a system key (0 … 82 built-in, 200 + i constructed, 1000 + i
    // imported): the window opens and computes it.
    void Garantietabelle(int key);
    // The same for a matrix at hand (a system text not yet saved).
    void Garantietabelle(const TGTSys& system, bool imported, const BaseTipMatrix& matrix);

    // ---- Actions --------------------------------------------------------------------------
    void BStopClick() { stopRequested_ = true; }
    void BExportClick();
    void BShotClick(int view);

  private:
    void clearViews();
    void fillViews();
    void fillGrid(StringGrid* grid, const std::vector<GuaranteeLine>& lines);
    void showCaption();
    const std::vector<GuaranteeLine>& activeLines() const;
    QString viewSuffix(int view) const;

    GuaranteeTable table_;
    bool hasTable_ = false;
    bool running_ = false;
    bool stopRequested_ = false;

    QLabel* lName_ = nullptr;
    QTabWidget* pc1_ = nullptr;
    std::vector<StringGrid*> grids_;
    std::vector<QWidget*> pages_;
    QPlainTextEdit* mFazit_ = nullptr;
    QProgressBar* gauge_ = nullptr;
    QWidget* pGauge_ = nullptr;
    QLabel* lAbbruch_ = nullptr;
    QTimer* abbruchTimer_ = nullptr;
};

}  // namespace velmora::gui
