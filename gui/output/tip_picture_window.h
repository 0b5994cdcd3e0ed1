#pragma once
// The tip picture window TFZeigen ("Abbild eines Tipps"): per game of a tip file the pairing, the
// kick-off and how many rows bet on 1, 0 and 2, coloured by the game's kind; "Tipp-Abbild" turns
// the panel into a picture window.
//
// Other windows show a tip here through showMatchday / showTip (or read files with
// SpieltagEinlesen / TippEinlesen) and then take the picture with pictureClick.

#include <QString>
#include <QWidget>
#include <array>
#include <vector>

#include "engine/model/records.h"
#include "engine/model/row.h"
#include "engine/output/tip_picture.h"
#include "gui/platform/tool_window.h"

class QLabel;

namespace velmora::gui {

class TFAbbild;

// One game line: number, kick-off, the two teams and the three count cells.
class TFfrZeigen : public QWidget {
    Q_OBJECT
  public:
    TFfrZeigen(int game, QWidget* parent);
    static constexpr int kHeight = 18;
    void setPairing(const QString& home, const QString& away, const QString& kickOff);
    // Outcome index 0, 1, 2 for `1`, `0`, `2`.
    void setCount(int outcome, const QString& text, const QColor& background);
    QString countText(int outcome) const;
    QColor countColour(int outcome) const;
    QString kickOffText() const;
    QString homeText() const;
    QString awayText() const;

  private:
    QLabel* pZeit_;
    QLabel* pTeam1_;
    QLabel* pTeam2_;
    std::array<QLabel*, 3> counts_{};
};

class TFZeigen : public ToolWindow {
    Q_OBJECT
  public:
    static constexpr const char* kName = "TFZeigen";
    explicit TFZeigen(Context& context);
    int helpContext() const override { return 1100; }

    // ---- Operations other windows call ----------------------------------------------------
    // The pairings, kick-offs and the matchday span of `day`.
    void showMatchday(const TSpieltag& day);
    // The counts of `records` with `fileName` (without folder) in LDatei.
    void showTip(const std::vector<TScheinOffen>& records, const QString& fileName);
    // Read a file and show it; false (with the message shown) when it cannot be read. A tip file
    // whose size is no multiple of 40 shows its complete records after the message.
    bool SpieltagEinlesen(const QString& file);
    bool TippEinlesen(const QString& file);
    // "Noch ohne Tippreihen": every count cell "???".
    void clearCounts();
    // "Tipp-Abbild": a picture window of the panel, titled with LDatei.
    TFAbbild* pictureClick();

    // ---- Actions --------------------------------------------------------------------------
    void BOpenSpTagClick();
    void openTipFileClick();

    // ---- What the window shows ------------------------------------------------------------
    QWidget* picturePanel() const { return p1_; }
    TFfrZeigen* gameLine(int game) const { return frames_[static_cast<std::size_t>(game - 1)]; }
    QString fileLabel() const;

  private:
    QWidget* p1_ = nullptr;
    QLabel* pSpieltag_ = nullptr;
    QLabel* pTipps_ = nullptr;
    QLabel* pBank_ = nullptr;
    QLabel* pZW_ = nullptr;
    QLabel* pDW_ = nullptr;
    QLabel* lDatei_ = nullptr;
    std::array<TFfrZeigen*, kGames> frames_{};
};

}  // namespace velmora::gui
