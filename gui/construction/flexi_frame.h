#pragma once
// The frame of one game in the flexible tip TFfrFlexi: number, pairing, kind label, the three
// outcome boxes at the positions 0, 36 and 72 that give the game's frame order, the order control
// up1 and the kind selector ComboArt.

#include <QFrame>
#include <array>
#include <functional>

#include "engine/construction/flexi.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QSpinBox;

namespace velmora::gui {

class TFfrFlexi : public QFrame {
    Q_OBJECT
  public:
    static constexpr int kHeight = 36;

    TFfrFlexi(int game, QWidget* parent);

    int game() const { return game_; }
    FlexiGame state() const;
    // Sets boxes, positions and kind as the program does: `changed` is not called.
    void setState(const FlexiGame& game);
    void setPairing(const QString& text);

    // Called after every change the user makes to a box, the order or the kind.
    std::function<void()> changed;

  private:
    void boxClicked();
    void orderStepped(int step);
    void kindChosen(int kind);
    void placeBoxes();
    void showKind();

    int game_;
    bool settingByProgram_ = false;
    std::array<int, 3> position_{0, 36, 72};
    QWidget* boxes_ = nullptr;
    QLabel* lNr_ = nullptr;
    QLabel* lPaarung_ = nullptr;
    QLabel* lSpArt_ = nullptr;
    std::array<QCheckBox*, 3> cbPos_{};
    QSpinBox* up1_ = nullptr;
    QComboBox* comboArt_ = nullptr;
};

}  // namespace velmora::gui
