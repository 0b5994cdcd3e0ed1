#pragma once
// The row creation workbench TFOptimier ("Tipp-Erstellung"): a structure crossed on a small
// betting-slip board becomes tip rows in three ways — systems, full and special systems on page
// "Systemunterstützung", the rank reduction and the adjustment of any tip to a wanted size on page
// "Rangkürzung/Reihenanpassung", and the ABC base tip on page "ABC-Grundtipp". Every page has its
// grid and the same outputs. The runs are the engine's workbench flows; the window moves its
// controls' values to them, shows the stop button while they fit rows, and writes their rows.

#include <QImage>
#include <QString>
#include <array>
#include <memory>
#include <optional>
#include <random>

#include "engine/construction/workbench.h"
#include "gui/platform/tool_window.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;
class QSpinBox;
class QTabWidget;
class QTimer;

namespace velmora::gui {

class CrossBoard;
class TFfrABC;
class RowListGrid;

class TFOptimier : public ToolWindow {
    Q_OBJECT
  public:
    static constexpr const char* kName = "TFOptimier";
    int helpContext() const override { return 1032; }
    explicit TFOptimier(Context& context);
    ~TFOptimier() override;

    // The pages in the order of the page control; showPage takes these numbers.
    enum Page { SystemPage = 0, AdjustmentPage = 1, AbcPage = 2 };

    // ---- Operations other windows call ----------------------------------------------------
    // Toggles the cross of column 1..3 of `game` and renews that game's markers (toggle), or
    // renews the markers of every game (no toggle); then recounts the board.
    void KreuzVerwerten(int game, int column, bool toggle);
    // The crosses of columns 1..3 become `crosses`; the board is evaluated.
    void setCrosses(TErg crosses);
    TErg crosses() const { return crosses_; }
    // The structure window's hand-over: the board crosses the structure's outcomes, the picture
    // of its frames is shown, and the workbench no longer fetches a structure when shown.
    void takeStructure(TErg crosses, const QImage& framesPicture);
    void showStructurePicture(const QImage& picture);
    // Rows for the adjustment: GSys2 takes them numbered from 1, the board crosses every outcome
    // they use (crosses already set stay), the file label is emptied, page
    // "Rangkürzung/Reihenanpassung" is opened and the window shown.
    void takeRowsForAdjustment(const TPufM& rows);
    // The wanted rows, field eAnzahl.
    void setWantedRows(int n);
    int wantedRows() const;
    void showPage(int page) override;
    // When the program ends: a running run stops (keeping its best rows), the settings are saved.
    void closeCommand() override;
    // The ABC base tip's page: its controls go into abcPanel(), its rows into G1.
    QWidget* abcPanel() const { return abcPanel_; }
    void showAbcRows(TPufM rows);
    // The four privileged pairs as they stand (game 0: unused).
    std::vector<PrivilegedPair> privilegedPairs() const;
    const TPufM& pageRows(Page page) const;
    bool running() const { return running_; }

    // ---- Actions --------------------------------------------------------------------------
    void PKreuzClick(int x, int y);
    void BKreuzeDelClick();
    void B13DWClick();
    void ComboSysFuellen();
    void BSystemAnwendenClick();  // "Tippreihen bilden"
    void BKuerzenClick();         // "Tipp kürzen"
    void BOpenAuswertenClick();   // "Spielschein einlesen..."
    void adjustmentClick();       // "Anpassung starten"
    void stopClick();             // "Optimieren stoppen", "Stoppen"
    void toStructureWindowClick();
    void toAdjustmentClick(Page from);  // "Zur Tipp- anpassung" of pages Systemunterstützung and ABC
    void excelClick(Page page);
    void saveTipFileClick(Page page);
    void uploadClick(Page page);
    void saveTextClick(Page page);
    void clipboardClick(Page page);
    void analysisClick(Page page);
    void quoteCheckClick(Page page);
    void filterClick(Page page);
    void pictureClick(Page page);

  protected:
    void readSettings() override;
    void writeSettings() override;
    void showEvent(QShowEvent* event) override;

  private:
    struct PageOutputs;
    class RunProgress;

    QWidget* buildBoardColumn();
    QWidget* buildSystemPage();
    QWidget* buildAdjustmentPage();
    QWidget* buildAbcPage();
    QWidget* buildOutputs(QWidget* page, Page which);
    QWidget* buildGoal(QWidget* page, int which);
    QWidget* buildBudget(QWidget* page, int which);
    QWidget* buildPrivileges(QWidget* parent);

    void renewMarkers(int game);
    void recountBoard();
    void clearCounters();
    void refreshReduction();
    std::optional<SystemChoice> chosenSystem() const;
    WorkbenchSettings runSettings(int goalPage);
    // Runs `run` in the busy state of `page` and writes what it gives.
    template <typename Run>
    void runOnPage(Page page, Run&& run);
    void writeRows(Page page, TPufM rows);
    void updateClock();
    void fetchStructure();

    PageOutputs& outputs(Page page) const;

    TErg crosses_;
    int thirteenClicks_ = 0;
    bool running_ = false;
    bool stop_ = false;
    bool structureHandedOver_ = false;
    bool fetchingStructure_ = false;
    TDate runStart_ = 0;

    CrossBoard* board_ = nullptr;
    QLabel* pB_ = nullptr;
    QLabel* pZW_ = nullptr;
    QLabel* pDW_ = nullptr;
    QLabel* pAnz_ = nullptr;
    QLineEdit* eAnzahl_ = nullptr;
    QCheckBox* cbPriv_ = nullptr;
    std::array<QSpinBox*, 4> spin_{};
    std::array<QSpinBox*, 4> up_{};
    std::array<QLabel*, 4> lErg_{};
    QCheckBox* cbManu_ = nullptr;
    QSlider* slManuGrad_ = nullptr;
    QLabel* image2_ = nullptr;
    QTabWidget* pcBase_ = nullptr;

    QComboBox* comboSys_ = nullptr;
    QButtonGroup* rgAnzeige_ = nullptr;
    QCheckBox* cbNur_ = nullptr;
    QCheckBox* cbVoll_ = nullptr;
    QCheckBox* cbOriginal_ = nullptr;
    QComboBox* comboK_ = nullptr;
    QLabel* lReihen_ = nullptr;
    QCheckBox* cbPassend_ = nullptr;
    QCheckBox* cbWunsch_ = nullptr;
    QCheckBox* cbOptiVersuch_ = nullptr;
    // Per goal page (0: Systemunterstützung, 1: Rangkürzung/Reihenanpassung).
    std::array<QSpinBox*, 2> upDauer_{};
    std::array<QCheckBox*, 2> cbZiel_{};
    std::array<QSpinBox*, 2> spinTreffer_{};
    std::array<QLineEdit*, 2> eMax_{};
    std::array<QButtonGroup*, 2> rgWas_{};
    std::array<QLabel*, 2> pZeit_{};
    QWidget* abcPanel_ = nullptr;
    TFfrABC* abc_ = nullptr;
    std::array<std::unique_ptr<PageOutputs>, 3> outputs_;
    QTimer* clockTimer_ = nullptr;
};

}  // namespace velmora::gui
