#pragma once
// The live view TFLive: the 13 games of a running matchday with kick-off, score and state, the
// scores from the live-score site on a timer or by hand, the result row, and per opened tip file a
// tab with the hits and chances of every row, the rows per class, the winnings and the quote
// factor span; totals over all tabs; the results written back into the matchday file.

#include <QString>
#include <QTimer>
#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "engine/live/live_evaluation.h"
#include "engine/live/live_game.h"
#include "engine/live/live_tab.h"
#include "engine/model/records.h"
#include "gui/platform/tool_window.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QTabWidget;

namespace velmora::gui {

class LivePoller;
class ModelGrid;
class StringGrid;
class TFfrAnzeige;
class TFfrlive;
class TFfrTipp2;

// The frame of one tab ("frTipp" + n) with the tip's rows and their evaluation.
struct TFfrTipp {
    QWidget* page = nullptr;
    QString caption, file;
    LiveTab tab;
    TTippProfil profile{};
    std::array<int, kGames> mainOutcome{};  // position 1..3 per game
    QLabel* LDatei = nullptr;
    QLabel* LRAnz = nullptr;
    std::array<TFfrTipp2*, kGames> games{};
    ModelGrid* G1 = nullptr;
    StringGrid* GRichtig = nullptr;
    StringGrid* GChance = nullptr;
    StringGrid* GQuote = nullptr;
    QWidget* chancePanel = nullptr;
    QWidget* spanPanel = nullptr;
    QLabel* LGesGewinn = nullptr;
    QLabel* LEinsatz = nullptr;
    QLabel* LDate2 = nullptr;
    QProgressBar* Gauge1 = nullptr;
    QLabel* LLach = nullptr;
    QLabel* LTrau = nullptr;
    QLabel* Label1 = nullptr;
};

class TFLive : public ToolWindow {
    Q_OBJECT
  public:
    static constexpr const char* kName = "TFLive";

    explicit TFLive(Context& context);
    ~TFLive() override;
    int helpContext() const override { return 1060; }

    // ---- Operations other windows and the live-score source call ---------------------------
    bool SpieltagEinlesen(const QString& file);
    // A missing file opens no tab; an unreadable one gives its message and no tab.
    bool SpielscheinEinlesen(const QString& file);
    void BAuswertenClick();  // "Auswerten"
    // The game state: lock picture, goal controls, state bar, query state file, locked set, the
    // open and locked counts, the result in the matchday editor and the kick-off panels.
    void SpielStatus(int game, bool finished, bool cancelled);
    // Goal counters of a game; from the user, the game leaves the change set.
    void setGoals(int game, int home, int away, bool fromUser);
    void Farbenspiel();  // recolours the kick-off panels

    // ---- Actions --------------------------------------------------------------------------
    void BOpenSpTagClick();
    void BSaveSpTagClick();
    void BSpielscheinOpenClick();
    void BAbfrageAltClick();  // "Jetzt prüfen"
    void stopPollClick();     // "Abfrage abbrechen"
    void cbAutoClick();
    void BEndeStartClick();
    void allGamesClick();  // "Alle Spiele": all open, all goals 0
    void BKr1Click();      // "Alle Tabs schließen."
    void BKr2Click();      // "Ausgewählten Tab schließen."
    void BLockClick(int game);
    void gamesPictureClick();
    void tabsPictureClick();
    void lookClick();  // the active tab to the row view
    void writeResultsFileClick();
    void sortActiveTab(LiveSort sort);
    void exportActiveTabClick();
    void spanPictureClick();

    // ---- What the row view and the tests read ---------------------------------------------
    bool loaded() const { return loaded_; }
    const TSpieltag& matchday() const { return day_; }
    const LiveGames& games() const { return games_; }
    // The outcome character of the game's result field, 0 when it is empty.
    char currentOutcome(int game) const;
    bool locked(int game) const { return locked_[static_cast<std::size_t>(game - 1)]; }
    const LiveEvaluation& lastEvaluation() const { return evaluation_; }
    LiveCellState cellState() const;
    int tabCount() const { return static_cast<int>(tabs_.size()); }
    TFfrTipp* tab(int index) const { return tabs_[static_cast<std::size_t>(index)].get(); }
    TFfrTipp* activeTab() const;
    TFfrlive* gameFrame(int game) const { return frames_[static_cast<std::size_t>(game - 1)]; }
    TFfrAnzeige* resultFrame(int game) const { return results_[static_cast<std::size_t>(game - 1)]; }
    bool blinking(int game) const { return blinking_[static_cast<std::size_t>(game - 1)]; }
    LivePoller* poller() const { return poller_.get(); }
    QTimer& pollTimer() { return pollTimer_; }
    QTimer& indicatorTimer() { return indicatorTimer_; }
    QTimer& blinkTimer() { return blinkTimer_; }
    QTimer& blinkEndTimer() { return blinkEndTimer_; }
    QTimer& recolourTimer() { return recolourTimer_; }

  signals:
    // A poll ended (read, failed or stopped).
    void pollFinished();

  protected:
    void readSettings() override;
    void writeSettings() override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void buildGamesPanel(QWidget* parent);
    void buildTabsPanel(QWidget* parent);
    QWidget* buildButtons(QWidget* parent);
    void createTab(const QString& file, std::vector<TErg> rows);
    void fillTabQuoteFactors(TFfrTipp& t);
    void QuotenEinlesen();
    void showOdds(TFfrTipp* t);
    void TippProfilAnzeigen();
    void GTFAnzeigen(TFfrTipp& t);
    void showLockCounts();
    void updateEndStartCaption();
    void resultOfGoalsToField(int game);
    void colourStand(int game);
    void repaintTabs();
    void clearTotals();
    void startPoll();
    void takePollOutcome();
    void blinkTick();
    void endBlink();
    void restoreStateBar(int game);
    TErg currentResult() const;
    TDate nowGerman() const;
    std::filesystem::path stateFile() const;
    void copyResultToEditor(int game);
    void copyGoalsToEditor(int game);
    void chooseMainOutcome(TFfrTipp& t, int game, int position);

    bool loaded_ = false;
    QString dayPath_;
    TSpieltag day_{};
    LiveGames games_{};
    LockedGames locked_{};
    bool oddsShown_ = false;
    std::array<bool, kGames> blinking_{};
    bool blinkOn_ = false;
    LiveEvaluation evaluation_;
    bool evaluated_ = false;
    std::optional<TDate> webTime_;  // German time of the last web time, with the clock then
    TDate webTimeClock_ = 0;

    std::vector<std::unique_ptr<TFfrTipp>> tabs_;
    std::array<TFfrlive*, kGames> frames_{};
    std::array<TFfrAnzeige*, kGames> results_{};
    std::unique_ptr<LivePoller> poller_;

    QWidget* panel1_ = nullptr;  // the games
    QWidget* panel2_ = nullptr;  // tabs and totals
    QTabWidget* pageControl_ = nullptr;
    QLabel* lDatei_ = nullptr;
    QLabel* lTag_ = nullptr;
    QLabel* lAkt_ = nullptr;
    QLabel* pollPicture_ = nullptr;
    QLabel* pollStatus_ = nullptr;
    QCheckBox* cbAuto_ = nullptr;
    QCheckBox* cbTon_ = nullptr;
    QCheckBox* cbSpTagAuto_ = nullptr;
    QCheckBox* cbSpielscheineAuto_ = nullptr;
    QSpinBox* upInt_ = nullptr;
    StringGrid* gRichGes_ = nullptr;
    StringGrid* gChaGes_ = nullptr;
    StringGrid* gQuoteGes_ = nullptr;
    QWidget* chaGesPanel_ = nullptr;
    QLabel* lGesGewinn_ = nullptr;
    QLabel* lEinsatz_ = nullptr;
    QLabel* lDate2_ = nullptr;
    QLabel* lQf_ = nullptr;
    QLabel* lTzw_ = nullptr;
    QLineEdit* eTz1_ = nullptr;
    QLineEdit* eTz2_ = nullptr;
    QLineEdit* eTz3_ = nullptr;
    QLabel* lOffen_ = nullptr;
    QLabel* lGesperrt_ = nullptr;

    QTimer pollTimer_;       // the chosen interval while polling automatically
    QTimer indicatorTimer_;  // 5 s: the poll picture back to rest
    QTimer blinkTimer_;      // 500 ms: the changed games' state bars
    QTimer blinkEndTimer_;   // 8 s: the end of the blinking
    QTimer recolourTimer_;   // 3 min: the kick-off panels while polling
};

}  // namespace velmora::gui
