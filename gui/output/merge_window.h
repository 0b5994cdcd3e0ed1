#pragma once
// The merging window TFTippverw ("Tipps zusammenführen"): two lists of rows joined by their rows
// into a middle list without the right rows the left list holds already, or the rows both share;
// the middle list saved as a tip file, copied, or handed to the workbench's adjustment, the quote
// check and the analysis.

#include <QString>
#include <array>

#include "engine/model/row.h"
#include "gui/platform/tool_window.h"

class QCheckBox;
class QLabel;
class QPlainTextEdit;

namespace velmora::gui {

class TFTippverw : public ToolWindow {
    Q_OBJECT
  public:
    static constexpr const char* kName = "TFTippverw";
    explicit TFTippverw(Context& context);
    int helpContext() const override { return 1102; }

    enum List { Left = 0, Right = 1, Middle = 2 };

    // ---- Operations other windows call ----------------------------------------------------
    void setListText(List list, const QString& text);
    QString listText(List list) const;
    // The rows of a list file: a tip file record by record, any other file as text.
    bool loadTextFile(List list, const QString& file);
    bool loadTipFile(List list, const QString& file);

    // ---- Actions --------------------------------------------------------------------------
    void openTextClick(List list);  // "Textdatei öffnen..."
    void openTipClick(List list);   // "Spielschein- datei öffnen..."
    void deleteClick(List list);    // "Textfeld löschen"
    void mergeClick();              // "Tippreihen zu- sammenführen"
    void sharedClick();             // "Doppelte Tipp- reihen auflisten"
    void BSaveClick();              // "Als Spielschein speichern..."
    void copyClick();               // "Reihen in Zwi- schenablage"
    void toAdjustmentClick();       // "Zur Tipp- anpassung"
    void toQuoteCheckClick();       // "Zum Quoten- Faktor-Check"
    void BAnalyseClick();           // "Tippreihen- Analyse"

  private:
    bool bothHoldText();
    // The middle list's rows; with a message (`nothing` when it is empty) false.
    bool middleRows(TPufM& rows, const char* nothing);
    void listChanged(List list);

    std::array<QPlainTextEdit*, 3> lists_{};
    std::array<QLabel*, 3> files_{};
    std::array<QLabel*, 3> counts_{};
    std::array<QCheckBox*, 2> append_{};
    QLabel* lRaus_ = nullptr;
    bool bulk_ = false;
};

}  // namespace velmora::gui
