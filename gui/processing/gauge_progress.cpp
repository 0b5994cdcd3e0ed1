/*
 * Scales the engine's done and total counts to the range of a progress bar.
 */
#include "gui/processing/gauge_progress.h"

#include <QApplication>

namespace velmora::gui {

GaugeProgress::GaugeProgress(QProgressBar* gauge, int gaugeMaximum, const bool& stop)
    : gauge_(gauge), maximum_(gaugeMaximum), stop_(stop) {
    gauge_->setRange(0, gaugeMaximum);
    gauge_->setValue(0);
}

void GaugeProgress::report(std::uint64_t done, std::uint64_t total) {
    // A run with nothing to do counts as finished. With a maximum of 200, 30 of 120 steps give
    // 0.25 and the value 50.
    const double share = total == 0 ? 1.0 : static_cast<double>(done) / static_cast<double>(total);
    gauge_->setValue(static_cast<int>(share * maximum_));
    QApplication::processEvents();
}

}  // namespace velmora::gui
