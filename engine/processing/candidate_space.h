#pragma once
// The rows a tip structure allows: every row of the table of all rows that uses no excluded
// outcome, in the table's order (game 1 slowest, outcomes 1, 0, 2).
//
// Candidate i is the mixed-radix number i over the games with more than one allowed outcome,
// game 1 most significant, each digit the place of the outcome among the allowed ones.

#include <array>
#include <cstdint>
#include <optional>

#include "engine/model/row.h"

namespace velmora {

class CandidateSpace {
  public:
    explicit CandidateSpace(TErg excluded);
    // The space of the outcomes a tip uses.
    static CandidateSpace ofUsed(TErg used) { return CandidateSpace(kAllElements - used); }

    // 3^three-ways × 2^two-ways, 0 when a game has no allowed outcome.
    std::uint64_t size() const { return size_; }
    int allowedCount(int game) const { return count_[game - 1]; }
    TErg allowed() const { return allowed_; }
    bool contains(TErg row) const { return indexOf(row).has_value(); }

    TErg row(std::uint64_t index) const;
    std::optional<std::uint64_t> indexOf(TErg row) const;
    // Place of the candidate's value in game `game` within the flat index: index = Σ digit × stride.
    std::uint64_t stride(int game) const { return stride_[game - 1]; }
    // Digit (place among the allowed outcomes) of a position, −1 when not allowed.
    int digitOf(int game, int position) const { return digit_[game - 1][position - 1]; }

    // Every candidate in order.
    TPufM rows() const;

  private:
    TErg allowed_;
    std::uint64_t size_ = 0;
    std::array<int, kGames> count_{};
    std::array<std::uint64_t, kGames> stride_{};
    std::array<std::array<int, 3>, kGames> digit_{};
    std::array<std::array<int, 3>, kGames> position_{};  // allowed positions ascending
};

}  // namespace velmora
