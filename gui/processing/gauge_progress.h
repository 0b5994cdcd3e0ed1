#pragma once
// Runs of the engine shown on a gauge: each report moves the gauge and lets the interface process
// pending events, so that the window stays responsive and its stop button can set the flag.

#include <QProgressBar>

#include "engine/processing/progress.h"

namespace velmora::gui {

class GaugeProgress final : public Progress {
  public:
    // The gauge runs from 0 to `gaugeMaximum`; `stop` is the flag the stop button sets.
    GaugeProgress(QProgressBar* gauge, int gaugeMaximum, const bool& stop);
    void report(std::uint64_t done, std::uint64_t total) override;
    bool stopRequested() override { return stop_; }

  private:
    QProgressBar* gauge_;
    int maximum_;
    const bool& stop_;
};

}  // namespace velmora::gui
