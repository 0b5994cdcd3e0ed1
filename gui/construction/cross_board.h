#pragma once
// The cross board: 13 games by 5 columns of cross marks "X" over a small betting slip. Columns 1
// to 3 are the outcomes `1`, `0`, `2`, columns 4 (two-way) and 5 (three-way) the program's
// markers. The board only shows marks; a press goes to its owner with the pixel position, which
// the engine's boardClickAt reads.

#include <QWidget>
#include <array>
#include <functional>

#include "engine/model/coding.h"

class QLabel;

namespace velmora::gui {

class CrossBoard : public QWidget {
    Q_OBJECT
  public:
    static constexpr std::array<int, 5> kColumnX{32, 55, 78, 112, 136};
    static constexpr std::array<int, kGames> kGameY{12,  38,  64,  90,  115, 140, 166,
                                                    191, 218, 242, 267, 293, 319};

    CrossBoard(QWidget* parent, const QString& name, std::function<void(int x, int y)> pressed);
    void setMark(int game, int column, bool shown);
    bool mark(int game, int column) const;

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    std::function<void(int x, int y)> pressed_;
    std::array<std::array<QLabel*, 5>, kGames> marks_{};
};

}  // namespace velmora::gui
