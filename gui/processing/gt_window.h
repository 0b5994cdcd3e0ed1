#pragma once
// The base-tip systems window TFGT ("Grundtippsysteme"): the base-tip field (per game the
// Grundtipp and up to two Ausweichtipps), the systems that fit its structure from the built-in,
// constructed and imported catalogues, and their rows written into result tabs with the row-grid
// frame.

#include <QString>
#include <array>
#include <random>
#include <vector>

#include "engine/processing/basetip_catalogue.h"
#include "engine/processing/basetip_field.h"
#include "gui/construction/tip_rows_frame.h"
#include "gui/platform/tool_window.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QSpinBox;
class QTabWidget;

namespace velmora::gui {

// One game of the base-tip field: game number, the three selectors with their outcomes beside
// them, and the game's kind.
class TFfrGT : public QWidget {
    Q_OBJECT
  public:
    TFfrGT(int game, QWidget* parent);
    std::array<std::uint8_t, 3> positions() const;
    void setPositions(const std::array<std::uint8_t, 3>& p);

  signals:
    void changed();

  private:
    void showKind();
    std::array<QSpinBox*, 3> up_{};
    std::array<QLabel*, 3> lgt_{};
    QLabel* lSpArt_ = nullptr;
};

class TFGT : public ToolWindow, public TippreihenHost {
    Q_OBJECT
  public:
    static constexpr const char* kName = "TFGT";
    int helpContext() const override { return 1046; }

    explicit TFGT(Context& context);

    // ---- Operations other windows call ----------------------------------------------------
    // Recognises the structure of the field, shows B, Z, D and refills the system choice.
    BaseTipCounts GTProof();
    // The system choice for B bankers and Z two-ways.
    void ComboFuellen(int bz, int zw);
    // The overview with the filters.
    void AlleSystemeEinlesen();
    // The imported catalogue as the program holds it, then the choice and the overview.
    void ImportsystemeEinlesen();
    void SpieltagEinlesenGT(const QString& file);
    void TippstrukturWandeln(const TTendenz& structure);
    BaseTipField field() const;
    void setField(const BaseTipField& f);
    // Seeds the generator of "cbZufall" (the program seeds it from the clock).
    void seedShuffle(std::uint64_t seed) { rng_.seed(seed); }

    // ---- Actions --------------------------------------------------------------------------
    void BOpenClick();          // "Spieltag einlesen..."
    void readBaseTipClick();    // "Grundtipp einlesen..."
    void BSaveClick();          // "Grundtipp speichern..."
    void readStructureClick();  // "Tippstruktur einlesen..."
    void resetClick();          // every game 1 / 0 / 2
    void BTippreihenClick();    // "Tippreihen bilden"
    void BKr1Click();           // close all tabs
    void BKr2Click();           // close the current tab
    void toImportClick();       // "Tippreihen in System wandeln"
    void pictureClick();        // picture of the base-tip field
    void helpPanelClick();      // show or hide the help panel

    // ---- The row-grid frames' host ------------------------------------------------------------
    QString tabCaption(const TFfrTippreihen& frame) const override;
    QString askTipFileName(const TFfrTippreihen& frame) override;
    QString askTextFileName(const TFfrTippreihen& frame) override;
    void guaranteeTable(const TFfrTippreihen& frame, int systemId) override;

  protected:
    void readSettings() override;
    void writeSettings() override;

  private:
    BaseTipCatalogue catalogue() const;
    void showMatchday(const TSpieltag& day);

    std::vector<TFfrGT*> games_;
    std::vector<QLabel*> pairings_;
    std::vector<QLabel*> tendencies_;
    std::vector<int> choiceKeys_;
    std::vector<TFfrTippreihen*> frames_;
    int tabNumber_ = 0;
    std::mt19937_64 rng_;

    QComboBox* comboSys_ = nullptr;
    QComboBox* comboSys0_ = nullptr;
    std::array<QComboBox*, 3> filters_{};
    QCheckBox* cbZufall_ = nullptr;
    QTabWidget* tabs_ = nullptr;
    QWidget* field_ = nullptr;
    QWidget* helpPanel_ = nullptr;
    QLabel* lAnz_ = nullptr;
};

}  // namespace velmora::gui
