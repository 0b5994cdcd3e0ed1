#pragma once
// The prize table XL window TFgarantieXL: for the rows of a tip file or a text file, how often
// the best row reaches 13 … 0 hits over every result made of the outcomes the tip uses
// ("Garantieübersicht"), and every distinct distribution of the rows over 13 … L hits with the
// number of results that give it ("Gewinntabelle").

#include <QString>
#include <vector>

#include "engine/evaluation/prize_table_xl.h"
#include "gui/platform/tool_window.h"

class QButtonGroup;
class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QTimer;

namespace velmora::gui {

class ModelGrid;
class StringGrid;

class TFgarantieXL : public ToolWindow {
    Q_OBJECT
  public:
    static constexpr const char* kName = "TFgarantieXL";
    int helpContext() const override { return 1051; }

    explicit TFgarantieXL(Context& context);

    // ---- Operations other windows call ----------------------------------------------------
    // The rows of a tip (the prize table hands over a tip of three-ways only): shown, the window
    // opened and the rows analysed.
    void takeRows(const std::vector<TErg>& rows, const QString& fileName);
    void ReihenAnalyse();

    // ---- Actions --------------------------------------------------------------------------
    void openTipFileClick();   // "Spielschein- datei öffnen..."
    void openTextFileClick();  // "Textdatei öffnen..."
    void BStoppen1Click() { stopRequested_ = true; }
    void pictureClick();  // the prize table g3

  protected:
    void readSettings() override;
    void writeSettings() override;

  private:
    int lowest() const;  // the level L shown, 12 … 7
    void showRows(std::vector<TErg> rows, const QString& fileName);
    void clearTables();
    void fillTables();
    void fitTableColumns();
    QString rowCell(int col, int row) const;    // the rows grid
    QString tableCell(int col, int row) const;  // g3

    std::vector<TErg> rows_;
    PrizeTableXl table_;
    bool hasTable_ = false;
    bool running_ = false;
    bool stopRequested_ = false;
    bool rerunPending_ = false;

    ModelGrid* rowsGrid_ = nullptr;
    StringGrid* g2_ = nullptr;
    ModelGrid* g3_ = nullptr;
    QButtonGroup* rgBis_ = nullptr;
    QPlainTextEdit* m1_ = nullptr;
    QProgressBar* gauge_ = nullptr;
    QWidget* pRun_ = nullptr;
    QLabel* lDatei_ = nullptr;
    QLabel* lReihen_ = nullptr;
    QLabel* lAbbruch_ = nullptr;
    QTimer* abbruchTimer_ = nullptr;
};

}  // namespace velmora::gui
