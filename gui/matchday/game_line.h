#pragma once
// One game line of the matchday editor: teams, league, kick-off, tendencies, grades, ranks,
// goals and result.

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QWidget>
#include <array>
#include <functional>
#include <vector>

#include "engine/model/matchday_rules.h"

namespace velmora::gui {

class TFfrspVerw : public QWidget {
    Q_OBJECT
  public:
    TFfrspVerw(int game, QWidget* parent);

    int game() const { return game_; }

    QLabel* LNr;
    QLineEdit* eTeam1;
    QLineEdit* eTeam2;
    QComboBox* Combo1;
    QLineEdit* LWTag;
    QLineEdit* eZeit;
    std::array<QLineEdit*, 3> eProz;
    std::array<QLineEdit*, 3> eTend;
    std::array<QLineEdit*, 3> eRang;
    QLineEdit* eTor1;
    QLineEdit* eTor2;
    QCheckBox* cbErs;
    QLineEdit* eErg;

    // The fields as the record rules read them.
    MatchdayGameFields fields() const;

    void setGrade(int position, int grade);  // 0 empties the field
    void setRank(int position, int rank);    // 0 empties the field
    // The result field coloured by the grade of the result outcome when final, else grey.
    void colourResult(bool final);
    void clearLine();

    // Called when the result of this game changes (typed or computed from the goals).
    std::function<void(int game, QChar result)> onResult;
    // Called when the user picks a league (the editor copies it to the following games).
    std::function<void(int game, int index)> onLeague;
    // Called when the weekday text changes.
    std::function<void(int game, const QString& weekday)> onWeekday;

  private:
    void goalsChanged();
    void styleGrade(QLineEdit* field);
    int game_;
};

// The column captions above the game lines, each drawn over the field or fields it names in the
// line given, wherever that line's fields stand: "Tendenz %" over the three tendency fields with
// "1", "0", "2" beneath, "Grad" over the grades and so on.
class GameLineHeader : public QWidget {
    Q_OBJECT
  public:
    GameLineHeader(const TFfrspVerw* line, QWidget* parent);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

    struct Caption {
        QString text;
        QRect rect;  // where it is drawn, in this widget
        Qt::Alignment align;
    };
    // The captions with the places they are drawn at, for the line's current geometry.
    std::vector<Caption> captions() const;

  protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    const TFfrspVerw* line_;
};

}  // namespace velmora::gui
