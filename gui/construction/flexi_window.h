#pragma once
// The flexible tip TFFlexi ("Flexitipp"): per game an instrument — base-tip system, reduction
// system, "Genauso" spread or banker — the systems that fit, the row counts their combinations give
// within a range, and the rows of one count on a result tab of their own.

#include <QString>
#include <array>
#include <memory>
#include <optional>

#include "engine/construction/flexi.h"
#include "engine/model/records.h"
#include "gui/construction/tip_rows_frame.h"
#include "gui/platform/tool_window.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QTabWidget;

namespace velmora::gui {

class TFfrFlexi;

class TFFlexi : public ToolWindow, public TippreihenHost {
    Q_OBJECT
  public:
    static constexpr const char* kName = "TFFlexi";
    int helpContext() const override { return 1034; }
    explicit TFFlexi(Context& context);

    // ---- Operations other windows call ----------------------------------------------------
    // The structure window's hand-over: per game the outcomes in use are ticked; a game with one
    // of them becomes "Bankzahl". The file label turns light red.
    void takeStructure(const TTippStruktur& structure);
    bool SpieltagEinlesenFlexi(const QString& file);
    bool FlexitippEinlesen(const QString& file);
    FlexiConfig configuration() const;
    void setConfiguration(const FlexiConfig& config);
    const FlexiAnalysis& analysis() const { return analysis_; }
    int tabCount() const;
    TFfrTippreihen* resultFrame(int index) const;

    // ---- Actions --------------------------------------------------------------------------
    void BOpenClick();
    void BOpen2Click();
    void BSave2Click();
    void BAnalyseClick();
    void BErstellenClick();
    void BKr1Click();  // close all tabs
    void BKr2Click();  // close the current tab
    void resetClick();
    void pictureClick();

    // ---- TippreihenHost ---------------------------------------------------------------------
    QString tabCaption(const TFfrTippreihen& frame) const override;
    QString askTipFileName(const TFfrTippreihen& frame) override;
    QString askTextFileName(const TFfrTippreihen& frame) override;

  private:
    TFfrFlexi* frame(int game) const { return frames_[static_cast<std::size_t>(game - 1)]; }
    void configurationChanged();
    void showAnalysis();
    void fillList(QListWidget* list, const std::vector<FlexiListItem>& items);
    void fillVariants();
    void keepOneChecked(QListWidget* list, QListWidgetItem* item);
    int checkedIndex(QListWidget* list) const;
    void showPairings();
    void setFileLabel(const QString& text, bool changed);

    FlexiConfig config_;
    std::unique_ptr<BaseTipSource> baseTips_;  // the catalogue as the last analysis read it
    FlexiAnalysis analysis_;
    std::optional<TSpieltag> day_;
    bool changed_ = true;
    bool filling_ = false;
    int tabCounter_ = 0;
    QString flexiFile_;

    std::array<TFfrFlexi*, kGames> frames_{};
    QWidget* framesPanel_ = nullptr;
    QLabel* lDatei_ = nullptr;
    QLabel* lDatei0_ = nullptr;
    QLabel* lTag_ = nullptr;
    QComboBox* comboAnz_ = nullptr;
    QGroupBox* gtGroup_ = nullptr;
    QGroupBox* kueGroup_ = nullptr;
    QListWidget* lgt_ = nullptr;
    QListWidget* lKue_ = nullptr;
    QListWidget* liReihen_ = nullptr;
    QTabWidget* pc1_ = nullptr;
};

}  // namespace velmora::gui
