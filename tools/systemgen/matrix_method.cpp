#include "tools/systemgen/matrix_method.h"

#include <algorithm>
#include <random>
#include <vector>

namespace systemgen {

namespace {

struct Syndromes {
    int n, m, R;
    std::uint32_t Q = 1;
    std::vector<std::vector<std::uint32_t>> add;  // add[2j + a − 1][s] = s + a·h_j
    std::vector<std::uint32_t> cov, unc;
    std::vector<std::int32_t> uncPos;
    std::vector<std::uint8_t> inS;
    std::vector<std::uint64_t> tabuUntil;
    std::vector<std::uint32_t> S;
    std::uint64_t clock = 0;

    Syndromes(int n_, int m_, int R_, const std::vector<std::vector<int>>& H) : n(n_), m(m_), R(R_) {
        for (int i = 0; i < m; ++i) Q *= 3;
        add.assign(2 * n, std::vector<std::uint32_t>(Q));
        std::vector<int> digits(m);
        for (std::uint32_t s = 0; s < Q; ++s) {
            std::uint32_t rest = s;
            for (int i = m - 1; i >= 0; --i, rest /= 3) digits[i] = static_cast<int>(rest % 3);
            for (int j = 0; j < n; ++j)
                for (int a = 1; a <= 2; ++a) {
                    std::uint32_t t = 0;
                    for (int i = 0; i < m; ++i)
                        t = t * 3 + static_cast<std::uint32_t>((digits[i] + a * H[j][i]) % 3);
                    add[2 * j + a - 1][s] = t;
                }
        }
        cov.assign(Q, 0);
        inS.assign(Q, 0);
        tabuUntil.assign(Q, 0);
        uncPos.assign(Q, -1);
        for (std::uint32_t s = 0; s < Q; ++s) {
            uncPos[s] = static_cast<std::int32_t>(unc.size());
            unc.push_back(s);
        }
    }

    template <class F>
    void ball(std::uint32_t s, int from, int r, F& f) const {
        f(s);
        if (r == 0) return;
        for (int j = from; j < n; ++j)
            for (int a = 0; a < 2; ++a) ball(add[2 * j + a][s], j + 1, r - 1, f);
    }
    void insert(std::uint32_t x) {
        ++inS[x];
        S.push_back(x);
        auto f = [&](std::uint32_t y) {
            if (cov[y]++ == 0) {
                const std::int32_t p = uncPos[y];
                unc[p] = unc.back();
                uncPos[unc[p]] = p;
                unc.pop_back();
                uncPos[y] = -1;
            }
        };
        ball(x, 0, R, f);
    }
    void erase(std::uint32_t x) {
        --inS[x];
        *std::find(S.begin(), S.end(), x) = S.back();
        S.pop_back();
        auto f = [&](std::uint32_t y) {
            if (--cov[y] == 0) {
                uncPos[y] = static_cast<std::int32_t>(unc.size());
                unc.push_back(y);
            }
        };
        ball(x, 0, R, f);
    }

    bool tabu(std::uint64_t iters, std::mt19937_64& rng) {
        std::vector<std::pair<std::uint32_t, std::uint32_t>> cands;
        for (std::uint64_t it = 0; it < iters && !unc.empty(); ++it) {
            ++clock;
            const std::uint32_t w = unc[rng() % unc.size()];
            cands.clear();
            auto collect = [&](std::uint32_t x) {
                if (inS[x]) return;
                for (int k = 0; k < 2 * n; ++k) {
                    const std::uint32_t c = add[k][x];
                    if (inS[c] && tabuUntil[c] <= clock) cands.emplace_back(c, x);
                }
            };
            ball(w, 0, R, collect);
            std::sort(cands.begin(), cands.end());
            cands.erase(std::unique(cands.begin(), cands.end()), cands.end());
            std::uint32_t from, to;
            if (cands.empty()) {
                from = S[rng() % S.size()];
                std::vector<std::uint32_t> xs;
                auto all = [&](std::uint32_t x) { xs.push_back(x); };
                ball(w, 0, R, all);
                to = xs[rng() % xs.size()];
                if (inS[to]) continue;
            } else {
                long best = -1L << 40;
                int ties = 0;
                from = to = 0;
                for (const auto& [c, x] : cands) {
                    const long before = static_cast<long>(unc.size());
                    erase(c);
                    insert(x);
                    const long delta = before - static_cast<long>(unc.size());
                    erase(x);
                    insert(c);
                    if (delta > best) {
                        best = delta, from = c, to = x, ties = 1;
                    } else if (delta == best && rng() % ++ties == 0) {
                        from = c, to = x;
                    }
                }
            }
            erase(from);
            insert(to);
            tabuUntil[to] = clock + 3;
        }
        return unc.empty();
    }
};

}  // namespace

bool matrixMethod(int n, int m, int R, int setSize, std::uint64_t iters, int matrices, std::uint64_t seed,
                  Code& out) {
    std::mt19937_64 rng(seed);
    for (int attempt = 0; attempt < matrices; ++attempt) {
        // Random columns, pairwise independent (distinct projective points), spanning F3^m: the
        // first m columns are the unit vectors.
        std::vector<std::vector<int>> H;
        auto independent = [&](const std::vector<int>& col) {
            if (std::all_of(col.begin(), col.end(), [](int v) { return v == 0; })) return false;
            for (const auto& h : H)
                for (int a = 1; a <= 2; ++a) {
                    bool same = true;
                    for (int i = 0; i < m && same; ++i) same = (a * h[i]) % 3 == col[i];
                    if (same) return false;
                }
            return true;
        };
        for (int i = 0; i < m && i < n; ++i) {
            std::vector<int> unit(m, 0);
            unit[i] = 1;
            H.push_back(unit);
        }
        int guard = 0;
        while (static_cast<int>(H.size()) < n && guard++ < 100000) {
            std::vector<int> col(m);
            for (auto& v : col) v = static_cast<int>(rng() % 3);
            if (independent(col) || guard > 50000) H.push_back(col);
        }
        std::shuffle(H.begin(), H.end(), rng);
        Syndromes sy(n, m, R, H);
        if (static_cast<std::uint32_t>(setSize) > sy.Q) return false;
        while (static_cast<int>(sy.S.size()) < setSize) {
            const std::uint32_t x = static_cast<std::uint32_t>(rng() % sy.Q);
            if (!sy.inS[x]) sy.insert(x);
        }
        if (!sy.tabu(iters, rng)) continue;
        // The code: every word whose syndrome lies in S.
        out = Code{0, n, {}};
        std::vector<std::uint8_t> x(n, 0);
        std::uint32_t s = 0;
        while (true) {
            if (sy.inS[s]) out.push(x.data());
            int j = n - 1;
            while (j >= 0) {
                s = sy.add[2 * j][s];
                if (++x[j] < 3) break;
                x[j--] = 0;
            }
            if (j < 0) break;
        }
        return true;
    }
    return false;
}

}  // namespace systemgen
