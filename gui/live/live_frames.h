#pragma once
// The frames of the live view: a goal counter, the game line of each of the 13 games, the result
// field of each game and the small game frame of each tab.

#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QToolButton>
#include <QWidget>
#include <functional>

namespace velmora::gui {

// The picture of the lock button: a closed padlock on red for a locked game, an open one on green.
QIcon lockIcon(bool locked);

// A read-only goal field with its up-down control, 0 to 30. A digit key sets the counter to that
// digit, backspace to 0; the field may instead show "E", the result given without live score.
class GoalCounter : public QWidget {
    Q_OBJECT
  public:
    GoalCounter(const QString& fieldName, const QString& upDownName, QWidget* parent);

    int value() const { return value_; }
    // Sets the counter and shows it; no signal.
    void setValue(int value);
    void showManual();  // the field shows "E"
    QString text() const { return field_->text(); }
    QLineEdit* field() const { return field_; }
    QToolButton* upButton() const { return up_; }
    QToolButton* downButton() const { return down_; }

    // The user changed the counter.
    std::function<void(int value)> onUserChange;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void userSets(int value);
    int value_ = 0;
    QLineEdit* field_;
    QToolButton* up_;
    QToolButton* down_;
};

// One game of the live view, 57 pixels high.
class TFfrlive : public QWidget {
    Q_OBJECT
  public:
    TFfrlive(int game, QWidget* parent);
    int game() const { return game_; }

    QLabel* PNr;
    QLabel* LBegegnung;
    QLabel* PZeit;
    QWidget* PVario;
    GoalCounter* goals1;  // Up1 with eerg1
    GoalCounter* goals2;  // Up2 with eerg2
    QLabel* PStand;
    QLabel* LStand;
    QLabel* PColor;
    QToolButton* BLock;
    QLabel* LSpArt;
    QLabel* P1;
    QLabel* P2;
    QLabel* P3;

  private:
    int game_;
};

// The result field of a game: its number and `ETz`, which takes `1`, `0`, `2` and backspace.
class TFfrAnzeige : public QWidget {
    Q_OBJECT
  public:
    TFfrAnzeige(const QString& name, int game, QWidget* parent);
    QLabel* PNr;
    QLineEdit* ETz;
};

// The up-down control of a tab's main outcome: positions 1..3, shown as nothing but its arrows.
class OutcomeUpDown : public QSpinBox {
    Q_OBJECT
  public:
    explicit OutcomeUpDown(QWidget* parent);

  protected:
    QString textFromValue(int) const override { return {}; }
};

// A game of a tab: its number coloured by its kind in the tip, the tip's main outcome and the
// control to choose another.
class TFfrTipp2 : public QWidget {
    Q_OBJECT
  public:
    TFfrTipp2(const QString& name, int game, QWidget* parent);
    QLabel* PNr;
    QLabel* PGTF;
    OutcomeUpDown* up1;
};

}  // namespace velmora::gui
