#pragma once
// The busy cursor for as long as the guard lives, over the whole program.

#include <QApplication>

namespace velmora::gui {

class BusyCursor {
  public:
    BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QApplication::restoreOverrideCursor(); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

// Runs `work` under the busy cursor and gives back what it returns; the cursor is back before the
// caller shows the outcome.
template <typename Work>
auto whileBusy(Work&& work) {
    const BusyCursor busy;
    return work();
}

}  // namespace velmora::gui
