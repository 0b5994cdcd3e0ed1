#pragma once
// The import window TFGTImport ("Tippreihen in Systeme wandeln"): rows from a tip file, a text
// file or the clipboard turned into a base-tip system of the user's own: the row analysis finds
// per game the base tip and the alternatives, the change buttons reorder them, the system text
// expresses every row by them and is saved as ".esys" with its record ".ksys" in "Systeme".

#include <QString>
#include <optional>
#include <vector>

#include "engine/format/system_text.h"
#include "engine/processing/system_import.h"
#include "gui/platform/tool_window.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTimer;

namespace velmora::gui {

class ModelGrid;
class StringGrid;

class TFGTImport : public ToolWindow {
    Q_OBJECT
  public:
    static constexpr const char* kName = "TFGTImport";
    int helpContext() const override { return 1048; }

    explicit TFGTImport(Context& context);

    // ---- Operations other windows call ----------------------------------------------------
    // Reads the records of "Systeme/*.ksys" into the program's imported catalogue and refills the
    // list of saved systems (the system at `select` chosen, else the first).
    void SystemeEinlesen(int select = -1);

    // ---- Actions --------------------------------------------------------------------------
    void BOpenAuswertenClick();   // "Spielschein einlesen..."
    void openTextFileClick();     // "Textdatei öffnen..."
    void pasteClick();            // "Zwischenab- lage einfügen"
    void BAnalyseClick();         // "Reihen- analyse"
    void BChangeClick(int game);  // the change button of a game
    void BSystemClick();          // "System generieren"
    void BSaveClick();            // "System speichern..."
    void BEinlesenClick();        // "System-Notiz einlesen..."
    void BSave2Click();           // "System speichern"
    void BGarantieClick();        // "Garantietabelle erstellen"
    void BDelClick();             // empty the note

  private:
    void showRows(std::vector<TAnalyseArray> rows, const QString& source, int skipped);
    void showAnalysis();
    void showSystemText();
    QString rowCell(int col, int row) const;

    std::vector<TAnalyseArray> rows_;
    std::optional<RowAnalysis> analysis_;
    std::optional<SystemText> text_;
    bool textSaved_ = false;
    int loadedIndex_ = -1;  // the saved system whose note is being edited

    ModelGrid* g1_ = nullptr;
    StringGrid* ga_ = nullptr;
    QWidget* pChange_ = nullptr;
    std::vector<QPushButton*> change_;
    QPlainTextEdit* m2_ = nullptr;
    QComboBox* comboSys_ = nullptr;
    QLineEdit* eNotiz_ = nullptr;
    QLabel* lDatei_ = nullptr;
    QLabel* lReihen_ = nullptr;
    QLabel* lDatei2_ = nullptr;
    QLabel* lHint_ = nullptr;
    QTimer* hintTimer_ = nullptr;
};

}  // namespace velmora::gui
