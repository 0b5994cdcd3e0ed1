#include "engine/processing/candidate_space.h"

namespace velmora {

CandidateSpace::CandidateSpace(TErg excluded) : allowed_(kAllElements - excluded) {
    for (int g = 1; g <= kGames; ++g) {
        int n = 0;
        for (int k = 1; k <= 3; ++k) {
            digit_[g - 1][k - 1] = -1;
            if (allowed_.contains(elementOf(g, k))) {
                digit_[g - 1][k - 1] = n;
                position_[g - 1][n++] = k;
            }
        }
        count_[g - 1] = n;
    }
    std::uint64_t s = 1;
    for (int g = kGames; g >= 1; --g) {
        stride_[g - 1] = s;
        s *= static_cast<std::uint64_t>(count_[g - 1]);
    }
    size_ = s;
}

TErg CandidateSpace::row(std::uint64_t index) const {
    TErg r;
    for (int g = 1; g <= kGames; ++g) {
        const std::uint64_t d = index / stride_[g - 1];
        index %= stride_[g - 1];
        r.insert(elementOf(g, position_[g - 1][d]));
    }
    return r;
}

std::optional<std::uint64_t> CandidateSpace::indexOf(TErg row) const {
    std::uint64_t index = 0;
    for (int g = 1; g <= kGames; ++g) {
        const TErg inGame = row & gameMask(g);
        if (inGame.size() != 1) return std::nullopt;
        const int k = std::countr_zero(inGame.bits) - elementOf(g, 1) + 1;
        const int d = digit_[g - 1][k - 1];
        if (d < 0) return std::nullopt;
        index += static_cast<std::uint64_t>(d) * stride_[g - 1];
    }
    return index;
}

TPufM CandidateSpace::rows() const {
    TPufM out;
    out.reserve(size_);
    if (size_ == 0) return out;
    // An odometer over the games, game 13 fastest.
    std::array<int, kGames> digit{};
    TErg r;
    for (int g = 1; g <= kGames; ++g) r.insert(elementOf(g, position_[g - 1][0]));
    for (std::uint64_t i = 0; i < size_; ++i) {
        out.push_back(r);
        for (int g = kGames; g >= 1; --g) {
            const int gi = g - 1;
            r.erase(elementOf(g, position_[gi][digit[gi]]));
            if (++digit[gi] < count_[gi]) {
                r.insert(elementOf(g, position_[gi][digit[gi]]));
                break;
            }
            digit[gi] = 0;
            r.insert(elementOf(g, position_[gi][0]));
        }
    }
    return out;
}

}  // namespace velmora
