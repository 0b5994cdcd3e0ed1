#pragma once
// The prize table window TFgewtabelle ("Gewinntabelle"): for a tip with bankers or two-ways
// besides three-ways, or for a system of the directory, every distinct number of wins in the
// classes 1 to 4 when b bankers and z two-ways are wrong, one line ("plate") per distinct answer.

#include <QString>
#include <vector>

#include "engine/evaluation/prize_table.h"
#include "gui/platform/tool_window.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QPlainTextEdit;
class QProgressBar;

namespace velmora::gui {

class ModelGrid;

class TFgewtabelle : public ToolWindow {
    Q_OBJECT
  public:
    static constexpr const char* kName = "TFgewtabelle";
    int helpContext() const override { return 1050; }

    explicit TFgewtabelle(Context& context);

    // ---- Actions --------------------------------------------------------------------------
    void BSpielscheinOpenClick();  // choose a tip file and build its table
    void rebuildTipFileClick();    // the last tip file again, or ask for one
    void BOpenClick();             // choose a text file and build its table
    void rebuildTextFileClick();   // the last text file again, or ask for one
    void BVEWZeigenClick();        // the table of the chosen system
    void refillSystemsClick();     // the system list as cbNur asks
    void cancelClick() { cancelRequested_ = true; }
    void BDelClick();    // "Platten löschen": plates and tip rows go
    void exportClick();  // the plates into a spreadsheet
    void BShotClick();   // a picture of the plates
    void openXlClick();  // the prize table XL

  protected:
    void readSettings() override;
    void writeSettings() override;

  private:
    void readTipFile(const QString& file);
    void readTextFile(const QString& file);
    // Builds the table of a tip read from a file; `fromTipFile` chooses the refusal of a tip of
    // three-ways only (a tip file goes to the prize table XL).
    void buildForTip(std::vector<TErg> rows, std::size_t skipped, const QString& fileName, bool fromTipFile);
    void build(const std::vector<TErg>& rows, const BoardStructure& board, const QString& info);
    void removePlates();
    void showPlates();
    QString plateCell(int col, int row) const;
    PrizeTableMode mode() const;

    struct PlateLine {
        PrizePlate plate;
        int caseNumber = 0;  // among the cases with plates, from 0
    };
    std::vector<PlateLine> plates_;
    PrizeTable table_;
    std::vector<TErg> rows_;
    QString lastTipFile_, lastTextFile_;
    bool running_ = false;
    bool cancelRequested_ = false;

    ModelGrid* platesGrid_ = nullptr;
    QComboBox* comboSys_ = nullptr;
    QCheckBox* cbNur_ = nullptr;
    QButtonGroup* rgWie_ = nullptr;
    QPlainTextEdit* m1_ = nullptr;
    QProgressBar* gauge_ = nullptr;
    QLabel* pInfo_ = nullptr;
    QLabel* lDatei_ = nullptr;
    QLabel* lDatei2_ = nullptr;
};

}  // namespace velmora::gui
