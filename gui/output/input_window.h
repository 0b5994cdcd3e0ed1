#pragma once
// The input window TFEingabe ("Copy & Paste"): rows pasted as text, from a text file or from a tip
// file, read out into a rows table, freed of duplicates, saved, copied, exported and handed to
// the analysis, the quote check, the win check, the filters and the workbench's adjustment.

#include <QString>
#include <cstddef>
#include <vector>

#include "engine/format/row_text.h"
#include "engine/model/row.h"
#include "gui/platform/tool_window.h"

class QButtonGroup;
class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QTimer;

namespace velmora::gui {

class RowListGrid;

class TFEingabe : public ToolWindow {
    Q_OBJECT
  public:
    static constexpr const char* kName = "TFEingabe";
    explicit TFEingabe(Context& context);
    int helpContext() const override { return 1103; }

    // The lower panel's heights, open and closed.
    static constexpr int kLowerOpen = 178, kLowerClosed = 40;
    // LDopp is emptied this long after a check.
    static constexpr int kDuplicateNoteMs = 8000;

    // ---- Operations other windows call ----------------------------------------------------
    void setText(const QString& text);
    QString text() const;
    const TPufM& rows() const;
    const std::vector<std::size_t>& duplicates() const { return duplicates_; }
    bool marking() const { return marking_; }
    bool lowerPanelOpen() const;

    // ---- Actions --------------------------------------------------------------------------
    void BOpenClick();           // "Textdatei öffnen..."
    void BAuslesenClick();       // "Auslesen"
    void BUndoClick();           // "Rückgängig"
    void BDelClick();            // "Textfeld löschen"
    void lineDuplicatesClick();  // "Auf Dopplun- gen prüfen" under the text field
    void openLowerPanel(bool open);
    void BDopplungenClick();   // "Auf Dopplun- gen prüfen" at the table
    void BDoppDel2Click();     // "Dopplungen löschen"
    void BGridDelClick();      // "Reihen löschen"
    void openTipFileClick();   // "Spielschein- datei öffnen..."
    void BSaveClick();         // "Als Spielschein speichern..."
    void BSavetxtClick();      // "Als Text speichern..."
    void BExcelClick();        // "Excel- Export"
    void BCopy2Click();        // "Reihen in die Zwischenablage"
    void BAnalyseClick();      // "Zur Tipp- Analyse"
    void toQuoteCheckClick();  // "Zum Quoten- Faktor-Check"
    void toWinCheckClick();    // "Zur Gewinn- Prüfung"
    void BFilternClick();      // "Zum Filtern"
    void BRangClick();         // "Zur Tipp- anpassung"

    QTimer* duplicateNoteTimer() const { return doppTimer_; }

  protected:
    void readSettings() override;
    void writeSettings() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void textChanged();
    void showRows(TPufM rows);
    void afterDuplicateCheck();
    TextSeparator separator() const;
    bool refuseEmpty(const char* message);
    void refreshButtons();

    QString undo_;
    std::vector<std::size_t> duplicates_;
    std::vector<bool> duplicateMark_;
    bool marking_ = false;
    bool replacingTabs_ = false;

    QPlainTextEdit* m1_ = nullptr;
    QPlainTextEdit* m2_ = nullptr;
    QLabel* lZeilen_ = nullptr;
    QLabel* lDatei0_ = nullptr;
    QLabel* lErg_ = nullptr;
    QLabel* lReihen_ = nullptr;
    QLabel* lDatei_ = nullptr;
    QLabel* lDopp_ = nullptr;
    QWidget* lower_ = nullptr;
    RowListGrid* g1_ = nullptr;
    QCheckBox* cbAuto_ = nullptr;
    QButtonGroup* rgt_ = nullptr;
    QTimer* doppTimer_ = nullptr;
};

}  // namespace velmora::gui
