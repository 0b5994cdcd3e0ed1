#pragma once
// The matchday editor: the 13 game lines, reading and saving matchday files, grades, ranks,
// evaluation of the result row, payouts and stake, and the downloads.

#include <QTimer>
#include <array>
#include <optional>

#include "engine/matchday/tendencies.h"
#include "gui/platform/tool_window.h"

class QComboBox;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace velmora::gui {

class StringGrid;
class TFfrspVerw;

class TFspTagVerw : public ToolWindow {
    Q_OBJECT
  public:
    static constexpr const char* kName = "TFspTagVerw";
    int helpContext() const override { return 1020; }
    explicit TFspTagVerw(Context& context);

    // Reads a matchday file into the editor and the shared matchday.
    bool SpieltagEinlesen(const QString& file);
    void FelderLeeren();
    void BAuswClick();
    void BSaveSpTagClick();
    void BOpenSpTagClick();
    void gradesClick();            // "Tendenz-Wahrschein- lichkeiten schreiben"
    void ranksClick();             // "Ränge schreiben"
    void updateTendencies();       // "Tendenzen aktualisieren"
    void downloadMatchdayClick();  // "Spieltag abrufen"
    void downloadResultsClick();   // "Ergebnisse abfragen"
    void oddsQueryClick();         // "Quoten- Abfrage"
    void estimatePayoutsClick();   // "Quoten schätzen"

    // Tendencies handed in (the odds converter), by element: each non-empty text goes into its
    // field and, read back, into the working copy; with `onlyEmptyFields` only where the field is
    // empty or shows "0,00".
    void takeTendencies(const std::array<QString, 39>& texts, bool onlyEmptyFields);
    const Tendencies& workingCopy() const { return work_; }

    // The date of the matchday the editor shows; none while it shows none.
    std::optional<TDate> shownMatchdayDate() const;
    // What the live view learns of a game of that matchday: its result, its goals (side 1 home,
    // 2 away).
    void takeLiveResult(int game, QChar result);
    void takeLiveGoal(int game, int side, const QString& text);

    enum class Status { Neutral, Success, Failure };
    Status status() const { return status_; }

  protected:
    void readSettings() override;
    void writeSettings() override;

  private:
    QLineEdit* tendencyField(int game, int position) const;
    TFfrspVerw* line(int game) const { return lines_[static_cast<std::size_t>(game - 1)]; }
    void buildDateLists();
    void fillLeagueSelectors();
    // Team, league and payout fields as wide as their widest value.
    void fitTeamFields();
    void fitPayoutGrid();
    void setResultChar(int game, QChar c);
    void showStatus(Status s);
    void startBlink();
    QString fileTitle() const;
    bool hasTendencyText() const;

    Tendencies work_{};
    std::array<TFfrspVerw*, 13> lines_{};
    QWidget* linesPanel_;
    QWidget* evalPanel_;
    QLabel* lGewReihe_;
    QLabel* lDatei_;
    QLabel* lQf_;
    QLabel* lTzw_;
    QLabel* noStakeDataLabel_;  // Label16: no stake and payouts online yet
    QLabel* estimateLabel_;     // shown while the payouts are estimates
    QLabel* downloadStatus_;    // Image1: the picture of the last download's outcome
    QCheckBox* cbFreitag_;
    QLineEdit* eLimitD_;
    QLineEdit* eEinsatz_;
    QLineEdit* eTippreihen_;
    QComboBox* comboDate0_;
    QComboBox* comboDate_;
    QComboBox* comboDate2_;
    StringGrid* gQuote_;
    StringGrid* gTendenz_;
    StringGrid* gTz_;
    QTimer noStakeDataTimer_;     // Timer1: hides the no-data notice
    QTimer statusBlinkTimer_;     // Timer2: blinks the download picture
    QTimer statusBlinkEndTimer_;  // Timer3: ends the blinking on the neutral picture
    Status status_ = Status::Neutral;
};

}  // namespace velmora::gui
