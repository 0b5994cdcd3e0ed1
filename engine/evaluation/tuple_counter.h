/*
 * Stores the tuples in one flat array of slots and resolves collisions by stepping to the next
 * slot. The array is kept at most half full after each add, so a search ends at the tuple or at an
 * empty slot. Its size is a power of two, which lets mask_ wrap the index.
 */
#pragma once
// Counts how often each distinct tuple of counts occurs: an open-addressing hash table keyed on
// the exact tuple, so two tuples never share an entry however large their numbers are.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace velmora {

template <typename Count, std::size_t K>
class TupleCounter {
  public:
    using Key = std::array<Count, K>;

    explicit TupleCounter(std::size_t expected = 64) { rehash(capacityFor(expected)); }

    // `times` must not be 0, because a slot with 0 times reads as empty.
    void add(const Key& key, std::uint64_t times = 1) {
        std::size_t i = hashOf(key) & mask_;
        while (true) {
            Slot& s = slots_[i];
            if (s.times == 0) {
                s.key = key;
                s.times = times;
                // Growing comes after the new tuple is stored, so the rehash carries it along.
                // With 128 slots the 65th distinct tuple triggers it.
                if (++size_ * 2 > slots_.size()) grow();
                return;
            }
            if (same(s.key, key)) {
                s.times += times;
                return;
            }
            i = (i + 1) & mask_;
        }
    }

    std::size_t size() const { return size_; }

    // The distinct tuples with their numbers, the tuples in descending lexicographic order.
    std::vector<std::pair<Key, std::uint64_t>> sortedDescending() const {
        std::vector<std::pair<Key, std::uint64_t>> out;
        out.reserve(size_);
        for (const Slot& s : slots_)
            if (s.times != 0) out.emplace_back(s.key, s.times);
        std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
        return out;
    }

  private:
    struct Slot {
        Key key{};
        std::uint64_t times = 0;  // 0: empty
    };

    static bool same(const Key& a, const Key& b) {
        for (std::size_t i = 0; i < K; ++i)
            if (a[i] != b[i]) return false;
        return true;
    }

    static std::size_t capacityFor(std::size_t expected) {
        // An expected 64 tuples give 128 slots, 100 give 256.
        std::size_t c = 16;
        while (c < expected * 2) c *= 2;
        return c;
    }

    static std::size_t hashOf(const Key& key) {
        std::uint64_t h = 0x9E3779B97F4A7C15ull;
        for (const Count c : key) {
            h ^= static_cast<std::uint64_t>(c);
            h *= 0xBF58476D1CE4E5B9ull;
            h ^= h >> 29;
        }
        // Folds the high half into the low bits, since mask_ keeps only low ones.
        return static_cast<std::size_t>(h ^ (h >> 32));
    }

    [[gnu::noinline]] void grow() { rehash(slots_.size() * 2); }

    void rehash(std::size_t capacity) {
        std::vector<Slot> old = std::move(slots_);
        slots_.assign(capacity, Slot{});
        mask_ = capacity - 1;
        // Starts from zero because add counts each tuple again. After doubling, the old tuples
        // fill about a quarter of the slots, so these adds do not grow the table again.
        size_ = 0;
        for (const Slot& s : old)
            if (s.times != 0) add(s.key, s.times);
    }

    std::vector<Slot> slots_;
    std::size_t mask_ = 0;
    std::size_t size_ = 0;
};

}  // namespace velmora
