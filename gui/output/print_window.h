#pragma once
// The print window TFDruck ("Druck in Tippscheine"): the rows of a tip file printed as crosses into
// the boxes of paper betting slips, slip by slip, after a slip format that the user describes
// once by the A-values of its fields (x and y of every game's `1` box), the box spacing B and the
// game spacing C.

#include <QString>
#include <QWidget>
#include <array>
#include <optional>
#include <vector>

#include "engine/format/slip_format.h"
#include "engine/output/slip_print.h"
#include "gui/platform/tool_window.h"

class QButtonGroup;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPainter;
class QPrinter;
class QSpinBox;

namespace velmora::gui {

class ModelGrid;
class StringGrid;

// One tip field: "Feld " + n and its grid of A-values (game, x, y).
class TFfrDruck : public QWidget {
    Q_OBJECT
  public:
    TFfrDruck(int field, QWidget* parent);
    AValueField values() const;
    void setValues(const AValueField& values);
    StringGrid* grid() const { return gxy_; }

  private:
    StringGrid* gxy_;
};

class TFDruck : public ToolWindow {
    Q_OBJECT
  public:
    static constexpr const char* kName = "TFDruck";
    explicit TFDruck(Context& context);
    int helpContext() const override { return 1101; }

    // ---- Operations other windows call ----------------------------------------------------
    bool openFormat(const QString& file);
    bool saveFormat(const QString& file);
    bool readTipFile(const QString& file);
    AValues aValues() const;
    void setAValues(const AValues& values);
    const SlipFormat& format() const { return format_; }
    int slipsNeeded() const;
    bool printing() const { return printing_; }

    // ---- Actions --------------------------------------------------------------------------
    void openFormatClick();  // "Scheinformat öffnen..."
    void BsaveClick();       // "Scheinformat speichern..."
    void BDetailZeigenClick();
    void BOpen2Click();  // "Spielschein öffnen..."
    void BAutoFillClick();
    void BUndoClick();
    void BDelClick();
    bool BExtrahierenClick();
    void BAusdruckClick();
    void BStopClick();

  protected:
    void readSettings() override;
    void writeSettings() override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QLineEdit* numberField(const QString& name, const QString& text, bool minus);
    std::optional<int> fieldValue(const QLineEdit* edit) const;
    void setField(QLineEdit* edit, int value);  // −1 leaves it empty
    void rangeChanged();
    QString rowCell(int col, int row) const;
    PrintRequest printRequest() const;
    // Paints one slip; false when stopped.
    bool paintSlip(QPainter& painter, const QPrinter& printer, const PrintSlip& slip);

    SlipFormat format_;
    std::optional<AValues> undo_;
    bool extracted_ = false;
    bool formatShownOnce_ = false;
    bool printing_ = false;
    bool stop_ = false;
    std::vector<PrintRow> rows_;

    std::array<TFfrDruck*, kSlipFields> fields_{};
    QSpinBox* up1_ = nullptr;
    QLabel* lAnz_ = nullptr;
    QButtonGroup* rg1_ = nullptr;
    QLineEdit* eAbstandh_ = nullptr;
    QLineEdit* eAbstandv_ = nullptr;
    QLineEdit* ehori_ = nullptr;
    QLineEdit* evert_ = nullptr;
    QCheckBox* cbNr_ = nullptr;
    QLineEdit* eNrx_ = nullptr;
    QLineEdit* eNry_ = nullptr;
    QLineEdit* eNr_ = nullptr;
    std::array<QCheckBox*, kExtraGames> cbZus_{};
    // EZus jkc: game j, box k ("ja", "nein"), coordinate c (x, y).
    std::array<std::array<std::array<QLineEdit*, 2>, 2>, kExtraGames> eZus_{};
    QLineEdit* eStart_ = nullptr;
    QLineEdit* eEnde_ = nullptr;
    QLabel* lAnzTs_ = nullptr;
    QLabel* lDatei_ = nullptr;
    QLabel* lReihen_ = nullptr;
    QCheckBox* cbFragen_ = nullptr;
    ModelGrid* gReihen_ = nullptr;
};

}  // namespace velmora::gui
