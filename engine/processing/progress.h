#pragma once
// What a long engine run tells its caller, and how the caller asks it to stop.

#include <cstdint>

namespace velmora {

class Progress {
  public:
    virtual ~Progress() = default;
    // `done` of `total` steps are finished. A window updates its gauge and lets its interface
    // process pending events here.
    virtual void report(std::uint64_t done, std::uint64_t total) { (void)done, (void)total; }
    // Asked between steps; true ends the run early.
    virtual bool stopRequested() { return false; }
};

}  // namespace velmora
