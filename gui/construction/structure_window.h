#pragma once
// The structure window TFBaukasten ("Tipp-Konstruktion"): a matchday in G1, the wanted rows N,
// the tip distribution in 13 game frames, the percentage table, the structure analysis, the
// quote-factor span, structure files, and the hand-overs to the ways of making rows.

#include <QImage>
#include <QString>
#include <array>
#include <vector>

#include "engine/construction/pool.h"
#include "engine/construction/structure.h"
#include "gui/platform/tool_window.h"

class QButtonGroup;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace velmora::gui {

class StringGrid;
class TFfrEinzel;

class TFBaukasten : public ToolWindow {
    Q_OBJECT
  public:
    static constexpr const char* kName = "TFBaukasten";
    int helpContext() const override { return 1030; }
    explicit TFBaukasten(Context& context);

    // ---- Operations other windows call ----------------------------------------------------
    // "Tippstruktur übernehmen": accepts the counts of the frames.
    void BStrukturNeuClick();
    // Pool and hand-over to the row creation workbench.
    void BZurOptimierungClick();
    // Reads a structure file into the percentage table; a missing file is ignored.
    void StrukturEinlesen(const QString& file);
    // Where the structure in the frames came from (the file label above the percentage table).
    void showStructureSource(const QString& text);

    // ---- Actions --------------------------------------------------------------------------
    void BSpieltagEinlesenClick();
    void BTendenzClick();
    void BTippBasisClick();
    void BOpenClick();
    void BSaveClick();
    void StrukturEintragen();  // the structure grid in the chosen view
    void BAnalyse1Click();     // the structure analysis
    void BQFSpanneClick();
    void BFotoClick();
    void BOptimierClick();       // pool to the basic filters
    void BGenausoClick();        // counts to the same-as tip
    void BGTClick();             // percentage table to the base tip
    void flexibleTipClick();     // outcomes in use to the flexible tip
    void matchdayEditorClick();  // opens the matchday editor
    void BPoolClick();           // pool slot 1 into the pool window
    // Before a hand-over: false (with the message) without wanted rows; a game whose counts do
    // not add up to them is first filled from the tendencies.
    bool prepareCountsForHandOver();

    // ---- What the window holds, for the windows it hands over to ----------------------------
    int wantedRows() const;
    void setWantedRows(int n);
    // The 39 counts of the frames (empty = 0).
    TTippVerteilung readCounts() const;
    // Writes counts into the frames as the program does (the toggle rule suspended).
    void writeCounts(const TTippVerteilung& counts);
    // The counts of the last analysis (applying, accepting or handing over).
    const TTippVerteilung& analysedCounts() const { return counts_; }
    // The percentage table as it stands in GProz, and cut to 10 characters for the base tip.
    TTendenz percentTable() const;
    void setPercentTable(const TTendenz& table);
    TTendenz percentTableForBaseTip() const { return cutPercentTable(percentTable()); }
    TTippStruktur structureInUse() const { return outcomesInUse(readCounts()); }
    // The excluded elements by grade A, B, C of the last analysis (the special filters show them).
    const std::array<TErg, 3>& excludedByGrade() const { return excludedByGrade_; }
    // The last pool handed over and the description the basic filter window shows for it.
    const StructurePoolHandOver& lastHandOver() const { return handOver_; }
    const QString& filterDescription() const { return filterDescription_; }
    // The picture of the frames the workbench shows beside its board.
    QImage framesPicture() const;
    // The matchday file last read, for the flexible tip and the base tip.
    const QString& matchdayFile() const { return matchdayFile_; }

  protected:
    void readSettings() override;
    void writeSettings() override;
    void showEvent(QShowEvent* event) override;

  private:
    TFfrEinzel* frame(int game) const { return frames_[static_cast<std::size_t>(game - 1)]; }
    // The current matchday into G1 and the frames (whichever window read it).
    void showMatchday(const QString& file);
    QWidget* buildLeft();
    QWidget* buildRight();
    QPushButton* addButton(const char* name, const QString& caption);
    void refreshHandOverButtons();
    void applyCounts(const TTippVerteilung& counts, bool writeFrames);
    bool checkWantedRowsAndFirstGame();
    void handOverPool();
    bool percentTableEmpty() const;
    template <typename T, typename V>
    void writeSetting(const Setting<T>& setting, const V& value);

    std::array<TFfrEinzel*, kGames> frames_{};
    StringGrid* g1_ = nullptr;
    StringGrid* g2_ = nullptr;
    StringGrid* g3_ = nullptr;
    StringGrid* gProz_ = nullptr;
    QLineEdit* eAnzahl_ = nullptr;
    QLabel* lDatei_ = nullptr;
    QLabel* lDatei0_ = nullptr;
    QLabel* lLach_ = nullptr;
    QLabel* lTrau_ = nullptr;
    QCheckBox* cbAuto_ = nullptr;
    QCheckBox* cbStrukturAuto_ = nullptr;
    QCheckBox* cbSpTagAuto_ = nullptr;
    QButtonGroup* rgStruktur_ = nullptr;
    QWidget* pFrames_ = nullptr;

    TTippVerteilung counts_{};
    int analysedRows_ = 0;  // N of the last analysis
    std::array<std::int32_t, kElements> g2Values_{};
    std::int32_t g2Full_ = 0;
    std::array<TErg, 3> excludedByGrade_{};
    StructurePoolHandOver handOver_{};
    QString filterDescription_;
    QString matchdayFile_;
};

}  // namespace velmora::gui
