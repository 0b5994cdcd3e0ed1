#pragma once
// The frame of one game in the structure window: pairing, kind label, and per outcome a check box
// with its count field. Ticking and unticking follow the toggle rule of the engine.

#include <QFrame>
#include <array>
#include <functional>

#include "engine/construction/structure.h"

class QCheckBox;
class QLabel;
class QLineEdit;

namespace velmora::gui {

class TFfrEinzel : public QFrame {
    Q_OBJECT
  public:
    static constexpr int kHeight = 36;

    TFfrEinzel(int game, QWidget* parent);

    int game() const { return game_; }

    // The toggle rule for a click on any of the three boxes; does nothing while the program sets
    // the boxes.
    void outcomeClicked();

    // The three counts (an empty field counts 0).
    std::array<int, 3> counts() const;
    // Writes counts: each field gets its count, each box is ticked when its count is not 0; the
    // toggle rule is suspended meanwhile. The kind label follows the ticked boxes.
    void setCounts(const std::array<int, 3>& counts);
    FrameFields fields() const;
    void setFields(const FrameFields& fields);
    void setKind(int kind);
    void setPairing(const QString& text);
    // The width the pairing needs to show whole, and the width the frame gives it: the window
    // gives every frame the width of the widest, so that the outcome boxes stand one under another.
    int pairingWidthNeeded() const;
    static constexpr int kPairingWidth = 175;  // as designed, at the least
    void setPairingWidth(int width);

    // The owner's wanted rows N, and what happens when an outcome was given up.
    std::function<int()> wantedRows;
    std::function<void()> givenUp;

  private:
    int game_;
    bool settingByProgram_ = false;
    QLabel* lNr_;
    QLabel* lPaarung_;
    QLabel* lSpArt_;
    std::array<QCheckBox*, 3> cbErg_{};
    std::array<QLineEdit*, 3> etr_{};
};

}  // namespace velmora::gui
