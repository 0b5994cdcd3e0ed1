#pragma once
// The basic filter window: the stage table, the nine criteria with their sliders, the filter chain,
// filter parameter files and quick slots, text import and export, and the filter check against the
// winning row of a past matchday.

#include <QString>
#include <array>
#include <functional>

#include "engine/format/filter_files.h"
#include "engine/processing/filter_chain.h"
#include "gui/platform/tool_window.h"

class QCheckBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QPushButton;
class QSlider;
class QTabWidget;
class QToolButton;

namespace velmora::gui {

class TFFilter2;

// Opens the special filter window through the basic filter window's own command, as every
// menu entry and button that leads there does.
void openSpecialFilterWindow(Context& ctx);

class TFFilter1 : public ToolWindow {
    Q_OBJECT
  public:
    static constexpr const char* kName = "TFFilter1";
    int helpContext() const override { return 1040; }
    explicit TFFilter1(Context& context);

    // Operations for other windows.
    void handPoolIn(const TPufM& rows, const QString& description);
    // The caller has put the pool into stage 1 already.
    void poolHandedIn(const QString& description);
    bool MinMaxQuoten(int stage, bool report);
    // LMin, LMax and the limits of the quote sliders for a range of quote factors.
    void showQuoteRange(const QuoteRange& range);
    void rebuildClassMasks();
    // Grade sliders from the class counts the matchday editor wrote: minimum sliders from 0,
    // maximum sliders up to the count, at most 13.
    void takeClassCounts();
    bool FilterDateiEinlesen(const QString& file);
    bool FilterDateiSpeichern(const QString& file);

    // Buttons
    void filternClick();
    void textOpenClick();
    void textSaveClick();
    void quickOpen(int slot);
    void quickSave(int slot);
    void matchdayClick();       // BSpieltagEinlesen
    void checkMatchdayClick();  // BOpenSpTag
    void filterCheckClick();    // BFilterCheck
    void hideCheckClick();      // BAusblenden
    void quoteRangeClick();     // the icon in the quote filter group
    void openSpecialFilters();  // BSpezial
    // Empties the result label of special filter i (1..27).
    void clearSpecialResult(int filter);
    void toQuoteCheck();  // "Quoten- Check..."
    // The rows passed on: stage 1 with "Ungefiltert weiter", else the last non-empty stage.
    const TPufM& rowsToPassOn() const;

    FilterParameters parameters() const;
    void setParameters(const FilterParameters& p);
    SliderValues sliderValues() const;

  protected:
    void readSettings() override;
    void writeSettings() override;

  private:
    QSlider* slider(int criterion, int which) const;  // which 1 = minimum, 2 = maximum
    QLabel* sliderLabel(int criterion, int which) const;
    QWidget* sliderPanel(int criterion, int which) const;
    QLabel* specialResult(int filter) const { return specialResults_[static_cast<std::size_t>(filter - 1)]; }
    TFFilter2* specialWindow() const;
    void addSliderRow(QWidget* parent, QGridLayout* grid, int row, int criterion, const QString& caption);
    void groupToggled(int g, bool on);
    void setCount(const QString& labelName, long long n);
    StageTable& stages();
    bool matchdayLoaded() const;
    void updatePassOnButtons();
    QString filterFolder() const;
    void showStage(int stage);
    std::string poolViewSeparator() const;

    std::array<std::array<QSlider*, 2>, 9> sliders_{};
    std::array<std::array<QLabel*, 2>, 9> sliderLabels_{};
    std::array<std::array<QWidget*, 2>, 9> panels_{};
    std::array<QGroupBox*, 4> groups_{};
    std::array<QLabel*, 27> specialResults_{};
    QCheckBox* cbSpezial_;
    QCheckBox* cbUngefiltert_;
    QToolButton* vorFilterPool_;
    QWidget* pUnten_;
    QTabWidget* tabs_;
    TSpieltag checkDay_{};
    bool checkDayLoaded_ = false;
    bool creating_ = true;
    std::size_t poolSizeAtSpecial_ = 0;
};

}  // namespace velmora::gui
