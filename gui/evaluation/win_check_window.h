#pragma once
// The win check window TFGewonnen ("Tipp-Auswertung"): the rows of a tip file, of another window
// or of the cross board (as a full system or a VEW system) checked against the result row, with
// the rows per prize class and the winnings where the odds are known.

#include <QString>
#include <QWidget>
#include <array>

#include "engine/evaluation/win_check_list.h"
#include "engine/model/text_grid.h"
#include "gui/construction/cross_board.h"
#include "gui/platform/tool_window.h"

class QCheckBox;
class QLabel;
class QLineEdit;

namespace velmora::gui {

class ModelGrid;
class StringGrid;
class TFGewonnen;

class TFGewonnen : public ToolWindow {
    Q_OBJECT
  public:
    static constexpr const char* kName = "TFGewonnen";

    explicit TFGewonnen(Context& context);
    // The position keys are "Proof-left" and "Proof-top".
    QString positionName() const override { return QStringLiteral("Proof"); }
    int helpContext() const override { return 1052; }

    // ---- Operations other windows call ----------------------------------------------------
    // Fills the row list from a grid (columns 0 … 14, row 0 the header), shows the file name and
    // the row count, and shows the window.
    void takeLines(const TextGrid& grid, const QString& fileName);
    // With `toggle` flips the cross (game, column 1 … 3) first; then the markers and counters
    // follow the whole board.
    void KreuzVerwerten(int game, int column, bool toggle);
    void VollsystemEntwickeln();

    // ---- Actions --------------------------------------------------------------------------
    void openTipFileClick();  // "Spielschein- datei öffnen..."
    void BGridDelClick();     // "Reihen löschen"
    void BAuswertenClick();   // "Gewinn- Prüfung"
    void BSaveClick();        // "Als Spielschein speichern..."
    void BSortierClick();     // by hits, highest first
    void sortBackClick();     // by row number
    void BOpenSpTagClick();   // result and odds from a matchday file
    void clearResultClick();  // the 13 result fields
    void BQuoDelClick();      // the four odds fields
    void BVollClick() { VollsystemEntwickeln(); }
    void BVEWClick();        // the VEW system of the board
    void BKreuzeDelClick();  // every cross and the counters
    void pictureClick();     // the evaluation panel

  private:
    void showLines(WinCheckLines lines);
    TErg currentResult() const;
    void resultChanged();
    QString lineCell(int col, int row) const;

    WinCheckLines lines_;
    TErg crossed_;
    int vewSystem_ = 0;

    CrossBoard* board_ = nullptr;
    ModelGrid* g1_ = nullptr;
    StringGrid* g2_ = nullptr;
    std::array<QLineEdit*, kGames> result_{};
    std::array<QLineEdit*, 4> odds_{};
    QCheckBox* cbSofort_ = nullptr;
    QLabel* lDatei_ = nullptr;
    QLabel* lReihen_ = nullptr;
    QLabel* lGesGewinn_ = nullptr;
    QLabel* pZW_ = nullptr;
    QLabel* pDW_ = nullptr;
    QLabel* pB_ = nullptr;
    QLabel* pAnz_ = nullptr;
    QLabel* lVEW_ = nullptr;
    QLabel* lVEW2_ = nullptr;
    QWidget* pAuswertung_ = nullptr;
};

}  // namespace velmora::gui
