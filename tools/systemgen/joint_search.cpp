#include "tools/systemgen/joint_search.h"

#include <algorithm>
#include <chrono>
#include <random>
#include <vector>

#include "tools/systemgen/ternary.h"

namespace systemgen {

namespace {

struct State {
    const Ternary& T;
    int z, n, R;
    std::vector<std::uint32_t> H;  // columns
    std::vector<std::uint32_t> S;
    mutable std::vector<std::uint32_t> mark;
    mutable std::uint32_t stamp = 0;
    mutable std::vector<std::uint32_t> multiples;  // 2n entries: h_j, 2 h_j

    State(const Ternary& t, int z_, int n_, int R_)
        : T(t), z(z_), n(n_), R(R_), mark(t.Q, 0), multiples(2 * n_) {}

    void refreshMultiples() const {
        for (int j = 0; j < n; ++j) {
            multiples[2 * j] = H[j];
            multiples[2 * j + 1] = T.add(H[j], H[j]);
        }
    }
    // Pairs (syndrome, two-way pattern of the word) within R steps of S: a three-way column moves
    // the syndrome by ±h_j, a two-way column j by +h_j when the word has 0 there, else −h_j.
    std::uint32_t covered() const {
        refreshMultiples();
        std::uint32_t count = 0;
        for (std::uint32_t p = 0; p < (1u << z); ++p) {
            ++stamp;
            for (const auto s : S) ball(s, p, 0, R, count);
        }
        return count;
    }
    void ball(std::uint32_t s, std::uint32_t p, int from, int r, std::uint32_t& count) const {
        if (mark[s] != stamp) {
            mark[s] = stamp;
            ++count;
        }
        if (r == 0) return;
        for (int j = from; j < n; ++j) {
            if (j < z) {
                // Back from the codeword to the word: s + h_j when the word has 1, s − h_j when 0.
                ball(T.add(s, multiples[2 * j + ((p >> j) & 1u ? 0 : 1)]), p, j + 1, r - 1, count);
            } else {
                ball(T.add(s, multiples[2 * j]), p, j + 1, r - 1, count);
                ball(T.add(s, multiples[2 * j + 1]), p, j + 1, r - 1, count);
            }
        }
    }
};

}  // namespace

bool jointMatrixSearch(int z, int n, int m, int R, int setSize, double seconds, int samples,
                       std::uint64_t seed, Code& out, std::string& description) {
    const auto t0 = std::chrono::steady_clock::now();
    auto elapsed = [&] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    };
    Ternary T(m);
    if (static_cast<std::uint32_t>(setSize) >= T.Q) return false;
    std::mt19937_64 rng(seed);
    State st(T, z, n, R);
    const std::uint32_t total = T.Q << z;
    for (int j = 0; j < n; ++j) st.H.push_back(1 + static_cast<std::uint32_t>(rng() % (T.Q - 1)));
    for (int i = 0; i < setSize; ++i) st.S.push_back(static_cast<std::uint32_t>(rng() % T.Q));
    std::uint32_t cur = st.covered();
    std::vector<std::uint64_t> tabuUntil(n + setSize, 0);
    std::uint64_t step = 0;
    while (cur < total && elapsed() < seconds) {
        ++step;
        // Sampled moves: replace a syndrome of S or a column of H; the best non-tabu one is taken.
        std::uint32_t bestCov = 0;
        int bestItem = -1;
        std::uint32_t bestValue = 0;
        int ties = 0;
        for (int k = 0; k < samples; ++k) {
            const int item = static_cast<int>(rng() % (n + setSize));
            std::uint32_t value;
            std::uint32_t* slot;
            if (item < n) {
                value = 1 + static_cast<std::uint32_t>(rng() % (T.Q - 1));
                slot = &st.H[item];
            } else {
                value = static_cast<std::uint32_t>(rng() % T.Q);
                slot = &st.S[item - n];
            }
            const std::uint32_t old = *slot;
            *slot = value;
            const std::uint32_t c = st.covered();
            *slot = old;
            if (tabuUntil[item] > step && c <= cur) continue;
            if (bestItem < 0 || c > bestCov) {
                bestCov = c, bestItem = item, bestValue = value, ties = 1;
            } else if (c == bestCov && rng() % ++ties == 0) {
                bestItem = item, bestValue = value;
            }
        }
        if (bestItem < 0) continue;
        if (bestItem < n)
            st.H[bestItem] = bestValue;
        else
            st.S[bestItem - n] = bestValue;
        tabuUntil[bestItem] = step + 2 + rng() % 3;
        cur = bestCov;
    }
    if (cur < total) return false;
    st.refreshMultiples();
    // The code {x : Σ x_j h_j ∈ S}, enumerated with a running syndrome.
    std::vector<std::uint8_t> inS(T.Q, 0);
    for (const auto s : st.S) inS[s] = 1;
    out = Code{z, n - z, {}};
    std::vector<std::uint8_t> x(n, 0);
    std::uint32_t s = 0;
    while (true) {
        if (inS[s]) out.push(x.data());
        int j = n - 1;
        while (j >= 0) {
            const std::uint8_t base = j < z ? 2 : 3;
            // Column j: the syndrome gains h_j per step and loses what it gained on the wrap.
            if (x[j] + 1 < base) {
                s = T.add(s, st.H[j]);
                ++x[j];
                break;
            }
            for (int k = 0; k < (base - 1) * 2 % 3; ++k) s = T.add(s, st.H[j]);
            x[j--] = 0;
        }
        if (j < 0) break;
    }
    description = "joint search of a " + std::to_string(m) + " x " + std::to_string(n) +
                  " parity-check matrix and " + std::to_string(setSize) + " syndromes";
    return true;
}

}  // namespace systemgen
