/*
 * Checks a row matrix against its whole space by giving each word an index and marking words in an
 * array. Space defines the numbering; coversWithin marks a ball around each row and counts the
 * marks, while coveringRadius spreads out from all rows until every word is reached. Distance is
 * the number of differing columns. Both expect values that fit their columns, which
 * rowsAreDistinctAndValid tests separately.
 */
#include "engine/construction/systems_verify.h"

#include <algorithm>
#include <array>
#include <bit>
#include <vector>

namespace velmora {

namespace {

constexpr int kMaxWidth = 13;

struct Space {
    int z = 0;
    int n = 0;
    std::array<std::uint32_t, kMaxWidth> weight{};
    std::array<std::uint8_t, kMaxWidth> base{};
    std::uint32_t size = 1;

    // Columns are digits of a mixed-base number, weighted from the last column. With z = 1 and d =
    // 2 the weights are 9, 3, 1 and the size is 18; row 5 1 3 has digits 1, 0, 2 and index 11. The
    // width must not exceed kMaxWidth, which the callers check first.
    Space(int twoWays, int threeWays) : z(twoWays), n(twoWays + threeWays) {
        for (int j = n - 1; j >= 0; --j) {
            weight[j] = size;
            base[j] = j < z ? 2 : 3;
            size *= base[j];
        }
    }

    // Digits 0..base-1 of a matrix row (4/5 → 0/1, 1/2/3 → 0/1/2) and its word index.
    std::uint32_t index(std::span<const std::uint8_t> row,
                        std::array<std::uint8_t, kMaxWidth>& digits) const {
        std::uint32_t idx = 0;
        for (int j = 0; j < n; ++j) {
            digits[j] = static_cast<std::uint8_t>(j < z ? row[j] - 4 : row[j] - 1);
            idx += digits[j] * weight[j];
        }
        return idx;
    }
};

void markBall(const Space& s, const std::array<std::uint8_t, kMaxWidth>& digits, std::uint32_t idx, int from,
              int radius, std::vector<std::uint64_t>& bits) {
    bits[idx >> 6] |= std::uint64_t{1} << (idx & 63);
    if (radius == 0) return;
    // Later changes start at j + 1, so each set of columns is tried once and digits[j] is still
    // the row's own value. v - own may wrap, but unsigned arithmetic brings the sum back to the
    // right index.
    for (int j = from; j < s.n; ++j) {
        const std::uint32_t own = digits[j];
        for (std::uint32_t v = 0; v < s.base[j]; ++v)
            if (v != own) markBall(s, digits, idx + (v - own) * s.weight[j], j + 1, radius - 1, bits);
    }
}

}  // namespace

std::uint64_t spaceSize(int twoWays, int threeWays) {
    std::uint64_t size = 1;
    for (int i = 0; i < twoWays; ++i) size *= 2;
    for (int i = 0; i < threeWays; ++i) size *= 3;
    return size;
}

bool coversWithin(const SystemMatrix& matrix, int radius) {
    if (matrix.width() > kMaxWidth || matrix.rows() == 0 || radius < 0) return false;
    const Space s(matrix.twoWays, matrix.threeWays);
    std::vector<std::uint64_t> bits((s.size + 63) / 64, 0);
    std::array<std::uint8_t, kMaxWidth> digits{};
    for (int r = 0; r < matrix.rows(); ++r) {
        const std::uint32_t idx = s.index(matrix.row(r), digits);
        markBall(s, digits, idx, 0, std::min(radius, s.n), bits);
    }
    std::uint64_t marked = 0;
    for (const auto word : bits) marked += static_cast<std::uint64_t>(std::popcount(word));
    // Bits beyond the space stay clear, so the counts agree only under full cover.
    return marked == s.size;
}

int coveringRadius(const SystemMatrix& matrix) {
    if (matrix.width() > kMaxWidth || matrix.rows() == 0) return -1;
    const Space s(matrix.twoWays, matrix.threeWays);
    std::vector<std::uint8_t> seen(s.size, 0);
    std::vector<std::uint32_t> frontier;
    std::array<std::uint8_t, kMaxWidth> digits{};
    for (int r = 0; r < matrix.rows(); ++r) {
        const std::uint32_t idx = s.index(matrix.row(r), digits);
        // Duplicate rows enter the frontier once, or `reached` would count too much.
        if (!seen[idx]) {
            seen[idx] = 1;
            frontier.push_back(idx);
        }
    }
    std::uint64_t reached = frontier.size();
    int radius = 0;
    std::vector<std::uint32_t> next;
    // Each pass changes one column, so the number of passes is the distance. A single row of width
    // n gives n; rows that fill the space give 0.
    while (reached < s.size) {
        next.clear();
        for (const std::uint32_t idx : frontier) {
            std::uint32_t rest = idx;
            for (int j = 0; j < s.n; ++j) {
                const std::uint32_t own = rest / s.weight[j];
                rest -= own * s.weight[j];
                for (std::uint32_t v = 0; v < s.base[j]; ++v) {
                    if (v == own) continue;
                    const std::uint32_t nb = idx + v * s.weight[j] - own * s.weight[j];
                    if (!seen[nb]) {
                        seen[nb] = 1;
                        next.push_back(nb);
                    }
                }
            }
        }
        reached += next.size();
        frontier.swap(next);
        ++radius;
    }
    return radius;
}

bool rowsAreDistinctAndValid(const SystemMatrix& matrix) {
    const int w = matrix.width();
    if (w == 0 || w > 40 || matrix.values.size() % static_cast<std::size_t>(w) != 0) return false;
    // Each row packed three bits per value into two words (rows have at most 28 columns).
    std::vector<std::pair<std::uint64_t, std::uint64_t>> rows;
    rows.reserve(matrix.rows());
    for (int r = 0; r < matrix.rows(); ++r) {
        const auto row = matrix.row(r);
        std::pair<std::uint64_t, std::uint64_t> key{0, 0};
        for (int j = 0; j < w; ++j) {
            const int v = row[j];
            const bool ok = j < matrix.twoWays ? (v == 4 || v == 5) : (v >= 1 && v <= 3);
            if (!ok) return false;
            // Twenty values of three bits take 60 bits, so two words hold the 40 columns allowed
            // above, and equal keys mean equal rows.
            auto& part = j < 20 ? key.first : key.second;
            part = part * 8 + static_cast<std::uint64_t>(v);
        }
        rows.push_back(key);
    }
    std::sort(rows.begin(), rows.end());
    return std::adjacent_find(rows.begin(), rows.end()) == rows.end();
}

}  // namespace velmora
