#pragma once
// The row-grid frame TFfrTippreihen: one finished set of tip rows on a host window's result tab,
// with everything that can be done with it — save as a tip file or as text, spreadsheet export,
// clipboard, the analysis, the quote check, the workbench's adjustment, the filters and, on the
// tabs of base-tip systems, the guarantee table.
//
// The host owns the tab: it gives the tab's caption (the quote check shows it as the rows' file)
// and its save dialogs, and builds the guarantee table. The frame holds the whole row list; its
// grid shows the first lines only, every action takes all rows.

#include <QString>
#include <QWidget>

#include "engine/format/row_text.h"
#include "engine/model/row.h"
#include "gui/platform/context.h"

class QButtonGroup;
class QLabel;
class QPushButton;

namespace velmora::gui {

class RowListGrid;
class TFfrTippreihen;

// What a window that puts row-grid frames on its tabs provides.
class TippreihenHost {
  public:
    virtual ~TippreihenHost() = default;
    // The caption of the result tab that holds `frame`.
    virtual QString tabCaption(const TFfrTippreihen& frame) const = 0;
    // The host's save dialogs for a tip file and for a text file: the chosen file, empty when
    // the user cancelled.
    virtual QString askTipFileName(const TFfrTippreihen& frame) = 0;
    virtual QString askTextFileName(const TFfrTippreihen& frame) = 0;
    // "Garantietabelle erstellen...": the guarantee table of the base-tip system `systemId`.
    // Frames built without the guarantee button never ask for it.
    virtual void guaranteeTable(const TFfrTippreihen& frame, int systemId) {
        (void)frame;
        (void)systemId;
    }
};

class TFfrTippreihen : public QWidget {
    Q_OBJECT
  public:
    // The base-tip systems show "Garantietabelle erstellen...", the flexible tip does not.
    enum class Guarantee { Hidden, Shown };

    // `name` is the frame's object name, given by the host (for example "frTr3").
    TFfrTippreihen(Context& context, TippreihenHost& host, Guarantee guarantee, const QString& name,
                   QWidget* parent);

    // The rows the frame shows and acts on; `systemId` is the base-tip system they came from
    // (0: none), carried by the row label.
    void setRows(TPufM rows, int systemId = 0);
    const TPufM& rows() const;
    int systemId() const { return systemId_; }
    QString fileName() const { return fileName_; }

    // Enables the buttons that lead to other windows as far as those windows exist.
    void refreshButtons();

    // ---- Actions ----------------------------------------------------------------------------
    void BSaveClick();         // "Als Spielschein speichern..."
    void BExcelClick();        // "Excel- Export"
    void BCopy3Click();        // "Zwischen- ablage"
    void BSavetxtClick();      // "Speichern..."
    void BAnalyse3Click();     // "Tippreihen- Analyse..."
    void toQuoteCheckClick();  // "Zum Quoten- faktor-Check..."
    void toAdjustmentClick();  // "Zur Tipp- anpassung..."
    void BFilternClick();      // "Mit den Reihen zum Filtern..."
    void BGarantieClick();     // "Garantietabelle erstellen..."

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    QPushButton* addButton(const QString& name, const QString& caption, void (TFfrTippreihen::*action)());
    bool refuseEmpty(const char* message);
    void setFileName(const QString& path);

    Context& ctx_;
    TippreihenHost& host_;
    Guarantee guarantee_;
    int systemId_ = 0;
    QString fileName_;

    RowListGrid* g1_ = nullptr;
    QLabel* lDatei_ = nullptr;
    QLabel* lReihen_ = nullptr;
    QButtonGroup* rgt_ = nullptr;
    QWidget* buttonColumn_ = nullptr;
};

}  // namespace velmora::gui
