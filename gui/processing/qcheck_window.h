#pragma once
// The quote check window TFQCheck ("Quotencheck", "Quoten-Schere"): the quote factor of every row
// of a tip, the distribution of the factors in twelve classes, and the two sliders that cut the
// riskiest and the most popular rows away.

#include <QString>
#include <array>
#include <optional>
#include <vector>

#include "engine/model/records.h"
#include "engine/processing/quote_check.h"
#include "gui/platform/tool_window.h"

class QAction;
class QButtonGroup;
class QCheckBox;
class QLabel;
class QMenu;
class QProgressBar;
class QPushButton;
class QSlider;

namespace velmora::gui {

class StringGrid;

class TFQCheck : public ToolWindow {
    Q_OBJECT
  public:
    static constexpr const char* kName = "TFQCheck";
    int helpContext() const override { return 1042; }
    explicit TFQCheck(Context& context);

    // ---- Operations other windows call ----------------------------------------------------
    // Fills G1 with the rows, writes their number into LReihen, runs the check and shows the window;
    // `fileLabel`, when given, goes to LDatei.
    void takeRows(const std::vector<TAnalyseArray>& rows, const QString& fileLabel = QString());
    bool SpieltagEinlesen(const QString& file);
    const TSpieltag& matchday() const { return day_; }

    // ---- Actions --------------------------------------------------------------------------
    void openTipFileClick();   // "Spielschein- datei öffnen..."
    void openTextFileClick();  // "Textdatei öffnen..."
    void BOpenClick();         // "Spieltag einlesen..."
    void BCheckstartClick();   // "Quoten- Faktor-Check"
    void BrausClick();         // "Tippreihen aussortieren"
    void BUndoClick();         // "Rückgängig"
    void removeSelectedRow();  // the popup entry
    void headerClick(int column);
    void BSaveClick();
    void BSavetxtClick();
    void uploadClick();
    void BCopy2Click();
    void toWorkbenchClick();  // "Zur Tipp- anpassung"
    void BAnalyseClick();     // "Tippreihen- Analyse"
    void pictureClick();

    bool sortedByFactor() const { return sortedByFactor_; }
    std::size_t undoDepth() const { return undo_.size(); }

  protected:
    void readSettings() override;
    void writeSettings() override {}

  private:
    TextGrid gridText() const;
    void setGridText(const TextGrid& grid);
    void loadRows(const TextGrid& grid, const QString& fileLabel);
    // Empties what the last check showed: average, bounds, slider values, classes.
    void clearCheckDisplay();
    void pushUndo();
    void barChanged();
    void selectionChanged(int line);
    bool hasRow() const;
    std::vector<TAnalyseArray> rows() const;
    QString askSaveName(const QString& title, const QString& folder, const QString& filter);
    void setLabel(const QString& name, const QString& text);

    TSpieltag day_{};
    std::optional<GridCheck> check_;
    int removedByHand_ = 0;
    std::vector<TextGrid> undo_;
    bool sortedByFactor_ = false;
    bool descendingNext_ = true;
    QString largestRowNumber_, smallestRowNumber_;
    bool loadingSettings_ = false;

    StringGrid* g1_ = nullptr;
    QSlider* bar1_ = nullptr;
    QSlider* bar2_ = nullptr;
    QCheckBox* cbSpTagAuto_ = nullptr;
    QButtonGroup* rgt_ = nullptr;
    QMenu* rowMenu_ = nullptr;  // Pop1Menu: the context menu of the rows in G1
    QAction* popupEntry_ = nullptr;
    QWidget* p1_ = nullptr;
    QWidget* pLeft_ = nullptr;
    QWidget* pRight_ = nullptr;
    std::array<QProgressBar*, kFactorClasses> gauges_{};
    std::array<QLabel*, kFactorClasses> classLabels_{};
};

}  // namespace velmora::gui
