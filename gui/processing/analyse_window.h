#pragma once
// The analysis window TFAnalyse ("Tipp-Struktur & Treffer-Analyse"): the structure of a tip's
// rows and the best hits every row of that structure gets from the tip, or a guarantee check.

#include <QString>
#include <vector>

#include "engine/processing/analysis_output.h"
#include "engine/processing/hit_analysis.h"
#include "engine/processing/tip_structure.h"
#include "gui/platform/tool_window.h"

class QButtonGroup;
class QCheckBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QToolButton;

namespace velmora::gui {

class StringGrid;

class TFAnalyse : public ToolWindow {
    Q_OBJECT
  public:
    static constexpr const char* kName = "TFAnalyse";
    int helpContext() const override { return 1044; }
    enum class Picture { Neutral, Failed, Passed };

    explicit TFAnalyse(Context& context);
    ~TFAnalyse() override;

    // ---- Operations other windows call ----------------------------------------------------
    // Hand rows in: the analysis rows, the window shown, the structure and, with rows, the hit
    // analysis. `fileLabel` goes to LDatei when given.
    void takeRows(const std::vector<TAnalyseArray>& rows, const QString& fileLabel = {});
    void TippStruktur();
    void Trefferanalyse();
    const std::vector<TAnalyseArray>& analysisRows() const { return rows_; }
    const AnalysedStructure& structure() const { return structure_; }
    // The last hand-over to the filter stages, for the basic and special filter windows.
    const StructureHandOver& lastHandOver() const { return handOver_; }
    QString filterDescription() const { return QString::fromStdString(handOver_.description); }
    bool running() const { return running_; }

    // ---- Actions --------------------------------------------------------------------------
    void BOpenAuswertenClick();
    void BAnalyseClick() { Trefferanalyse(); }
    void BStoppen1Click() { stopRequested_ = true; }
    void BZudenFilternClick();    // to the structure window
    void BFilterClick();          // to the basic filters
    void BZurOptimierungClick();  // to the row creation workbench
    void exportFrequencyClick();  // G5 → "TZ-Verteilung"
    void exportAnalysisClick();   // G4 → "Analyse"
    void pictureClick();          // the result panel P1
    void BFotoClick();            // the structure panel

    Picture picture() const { return picture_; }

  protected:
    void readSettings() override;
    void writeSettings() override;
    void showEvent(QShowEvent* event) override;

  private:
    void setPicture(Picture p);
    void finishRun();
    void refreshHandOverButtons();
    bool prepareHandOver();
    void fillHitTable(const HitCounts& hits);

    std::vector<TAnalyseArray> rows_;
    AnalysedStructure structure_;
    bool structureDone_ = false;
    StructureHandOver handOver_;
    bool running_ = false;
    bool stopRequested_ = false;
    bool rerunPending_ = false;
    Picture picture_ = Picture::Neutral;
    QString
        tipFile_;  // the file the rows came from (none when handed in without one), for the structure picture

    StringGrid* g2_ = nullptr;
    StringGrid* g3_ = nullptr;
    StringGrid* g4_ = nullptr;
    StringGrid* g5_ = nullptr;
    QLabel* lStruktur_ = nullptr;
    QLabel* lDatei_ = nullptr;
    QLabel* lQuote_ = nullptr;
    QLabel* img0_ = nullptr;
    QProgressBar* gauge_ = nullptr;
    QCheckBox* cbAlles_ = nullptr;
    QButtonGroup* rgGarantie_ = nullptr;
    QWidget* p1_ = nullptr;
    QWidget* pStruktur_ = nullptr;
};

}  // namespace velmora::gui
