#pragma once
// A set of indices below a fixed bound with constant-time insert, erase and random pick: the
// searches keep the words (or orbits, or syndromes) still uncovered in one.

#include <cstdint>
#include <vector>

namespace systemgen {

class IndexSet {
  public:
    explicit IndexSet(std::size_t bound = 0) : pos_(bound, -1) {}

    void insert(std::uint32_t x) {
        pos_[x] = static_cast<std::int32_t>(items_.size());
        items_.push_back(x);
    }
    void erase(std::uint32_t x) {
        const std::int32_t p = pos_[x];
        items_[p] = items_.back();
        pos_[items_[p]] = p;
        items_.pop_back();
        pos_[x] = -1;
    }
    bool empty() const { return items_.empty(); }
    std::size_t size() const { return items_.size(); }
    std::uint32_t operator[](std::size_t i) const { return items_[i]; }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

  private:
    std::vector<std::int32_t> pos_;
    std::vector<std::uint32_t> items_;
};

}  // namespace systemgen
