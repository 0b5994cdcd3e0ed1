#include "engine/model/records.h"

namespace velmora {

std::uint64_t TTippStruktur::fullSystemRows() const {
    std::uint64_t n = 1;
    for (const TErg& g : outcomes) n *= static_cast<std::uint64_t>(g.size());
    return n;
}

TTippProfil profileOf(const std::vector<TErg>& rows) {
    TTippProfil p;
    for (const TErg& row : rows)
        for (int e = 1; e <= kElements; ++e)
            if (row.contains(e)) ++p.tz[e - 1];
    for (int g = 1; g <= kGames; ++g) {
        int distinct = 0, zw = 0;
        p.Bank[g - 1] = -1;
        for (int k = 1; k <= 3; ++k) {
            if (p.tz[idx3(g, k)] == 0) continue;
            ++distinct;
            p.m102[g - 1] |= static_cast<std::uint8_t>(1u << digitOfPosition(k));
        }
        p.art[g - 1] = distinct;
        for (int k = 1; k <= 3; ++k) {
            if (p.tz[idx3(g, k)] == 0) continue;
            if (distinct == 1) p.Bank[g - 1] = k;
            if (distinct == 2) p.Zw[idx2(g, ++zw)] = k;
        }
    }
    return p;
}

namespace {
template <std::size_t N>
std::vector<TErg> combine(const std::vector<std::array<std::int32_t, N>>& entries) {
    std::vector<TErg> out{TErg{}};
    for (const auto& entry : entries) {
        std::vector<TErg> next;
        next.reserve(out.size() * N);
        for (const TErg& prefix : out)
            for (const std::int32_t e : entry) {
                TErg t = prefix;
                t.insert(e);
                next.push_back(t);
            }
        out.swap(next);
    }
    return out;
}
}  // namespace

std::vector<TErg> combinations(const TZwArray& entries) {
    return combine(entries);
}
std::vector<TErg> combinations(const TDwArray& entries) {
    return combine(entries);
}

}  // namespace velmora
