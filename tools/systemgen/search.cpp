#include "tools/systemgen/search.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace systemgen {

namespace {

class Cover {
  public:
    Cover(int z, int d, int R, std::uint64_t seed) : S(z, d), R(R), rng(seed) {
        S.fillDigits();
        cov.assign(S.N, 0);
        inCode.assign(S.N, 0);
        tabuUntil.assign(S.N, 0);
        uncPos.assign(S.N, -1);
        unc.reserve(S.N);
        for (std::uint32_t x = 0; x < S.N; ++x) {
            uncPos[x] = static_cast<std::int32_t>(unc.size());
            unc.push_back(x);
        }
    }

    const std::uint8_t* digits(std::uint32_t x) const {
        return S.dig.data() + static_cast<std::size_t>(x) * S.n;
    }

    template <class F>
    void ball(std::uint32_t x, int r, F&& f) const {
        ballRec(x, digits(x), 0, r, f);
    }
    // Words with the same value in coordinate `excl` and exactly r other coordinates changed.
    template <class F>
    void sphereExcl(std::uint32_t x, int r, int excl, F&& f) const {
        sphereRec(x, digits(x), 0, r, excl, f);
    }

    void add(std::uint32_t x) {
        ++inCode[x];
        code.push_back(x);
        ball(x, R, [&](std::uint32_t y) {
            if (cov[y]++ == 0) removeUnc(y);
        });
    }
    void remove(std::uint32_t x) {
        --inCode[x];
        auto it = std::find(code.begin(), code.end(), x);
        *it = code.back();
        code.pop_back();
        ball(x, R, [&](std::uint32_t y) {
            if (--cov[y] == 0) addUnc(y);
        });
    }
    void move(std::uint32_t from, std::uint32_t to) {
        --inCode[from];
        ++inCode[to];
        *std::find(code.begin(), code.end(), from) = to;
        ball(to, R, [&](std::uint32_t y) {
            if (cov[y]++ == 0) removeUnc(y);
        });
        ball(from, R, [&](std::uint32_t y) {
            if (--cov[y] == 0) addUnc(y);
        });
    }

    // Words covered by x alone.
    int uniqueCover(std::uint32_t x) const {
        int count = 0;
        ball(x, R, [&](std::uint32_t y) { count += cov[y] == 1; });
        return count;
    }

    std::uint32_t gainOfAdding(std::uint32_t x) const {
        std::uint32_t g = 0;
        ball(x, R, [&](std::uint32_t y) { g += cov[y] == 0; });
        return g;
    }

    void greedyFill(std::uint64_t limitSize = std::numeric_limits<std::uint64_t>::max()) {
        std::vector<std::uint32_t> cand;
        while (!unc.empty() && code.size() < limitSize) {
            const std::uint32_t w = unc[rng() % unc.size()];
            cand.clear();
            ball(w, R, [&](std::uint32_t x) { cand.push_back(x); });
            std::shuffle(cand.begin(), cand.end(), rng);
            if (cand.size() > 48) cand.resize(48);
            std::uint32_t best = w, bestGain = 0;
            for (auto x : cand) {
                if (inCode[x]) continue;
                const auto g = gainOfAdding(x);
                if (g > bestGain) bestGain = g, best = x;
            }
            add(best);
        }
    }

    // Removes the codeword whose removal uncovers fewest words.
    void removeLeastUseful() {
        std::uint32_t best = code[0];
        int bestLoss = std::numeric_limits<int>::max();
        for (auto c : code) {
            const int loss = uniqueCover(c) + static_cast<int>(rng() % 2);
            if (loss < bestLoss) bestLoss = loss, best = c;
        }
        remove(best);
    }

    int distance(std::uint32_t a, std::uint32_t b) const {
        const std::uint8_t* da = digits(a);
        const std::uint8_t* db = digits(b);
        int dist = 0;
        for (int j = 0; j < S.n; ++j) dist += da[j] != db[j];
        return dist;
    }

    // Tabu repair; true when every word is covered. Each step takes a random uncovered word w and
    // moves one codeword c (any, or a sample when the code is large) to a word x of w's ball,
    // choosing the move that leaves fewest words uncovered: gain(x) − loss(c), corrected for the
    // words both balls share. A codeword just moved may not move again for `tenure` steps.
    bool tabu(std::uint64_t iters, int tenure, std::uint32_t* bestUnc = nullptr,
              std::vector<std::uint32_t>* bestCode = nullptr,
              std::chrono::steady_clock::time_point deadline = std::chrono::steady_clock::time_point::max()) {
        if (bestUnc) {
            *bestUnc = static_cast<std::uint32_t>(unc.size());
            *bestCode = code;
        }
        std::vector<std::uint32_t> xs;
        std::vector<long> gains;
        std::vector<std::uint32_t> cs;
        std::vector<long> losses;
        const std::size_t ballSize = [&] {
            std::size_t b = 0;
            ball(0, R, [&](std::uint32_t) { ++b; });
            return b;
        }();
        const std::size_t sampleLimit =
            std::max<std::size_t>(64, 400000 / std::max<std::size_t>(1, ballSize * ballSize / 4 + 1));
        for (std::uint64_t it = 0; it < iters && !unc.empty(); ++it) {
            if ((it & 15) == 0 && std::chrono::steady_clock::now() > deadline) break;
            ++clock;
            const std::uint32_t w = unc[rng() % unc.size()];
            xs.clear();
            gains.clear();
            ball(w, R, [&](std::uint32_t x) {
                xs.push_back(x);
                gains.push_back(static_cast<long>(gainOfAdding(x)));
            });
            cs.clear();
            losses.clear();
            if (code.size() <= sampleLimit) {
                for (auto c : code)
                    if (tabuUntil[c] <= clock) cs.push_back(c);
            } else {
                for (std::size_t k = 0; k < sampleLimit; ++k) {
                    const auto c = code[rng() % code.size()];
                    if (tabuUntil[c] <= clock) cs.push_back(c);
                }
            }
            for (auto c : cs) losses.push_back(uniqueCover(c));
            long bestDelta = std::numeric_limits<long>::min();
            std::uint32_t bestFrom = 0, bestTo = 0;
            int ties = 0;
            auto consider = [&](long delta, std::uint32_t c, std::uint32_t x) {
                if (delta > bestDelta) {
                    bestDelta = delta, bestFrom = c, bestTo = x, ties = 1;
                } else if (delta == bestDelta && rng() % ++ties == 0) {
                    bestFrom = c, bestTo = x;
                }
            };
            // Pairs one coordinate apart: exact from the two spheres that change. Pairs further
            // apart but with overlapping balls: gain − loss first, the overlap added for the best few.
            struct Near {
                long approx;
                std::uint32_t c, x;
            };
            std::vector<Near> near;
            for (std::size_t a = 0; a < cs.size(); ++a) {
                for (std::size_t b = 0; b < xs.size(); ++b) {
                    const std::uint32_t c = cs[a], x = xs[b];
                    const int dist = distance(c, x);
                    const long approx = gains[b] - losses[a];
                    if (dist == 1) {
                        int i = 0;
                        while (digits(c)[i] == digits(x)[i]) ++i;
                        long gain = 0, loss = 0;
                        sphereExcl(x, R, i, [&](std::uint32_t y) { gain += cov[y] == 0; });
                        sphereExcl(c, R, i, [&](std::uint32_t y) { loss += cov[y] == 1; });
                        consider(gain - loss, c, x);
                    } else if (dist <= 2 * R) {
                        near.push_back({approx, c, x});
                    } else {
                        consider(approx, c, x);
                    }
                }
            }
            const std::size_t exactCount = std::min<std::size_t>(near.size(), 8);
            std::partial_sort(near.begin(), near.begin() + static_cast<long>(exactCount), near.end(),
                              [](const Near& p, const Near& q) { return p.approx > q.approx; });
            for (std::size_t k = 0; k < exactCount; ++k) {
                long shared = 0;
                ball(near[k].c, R,
                     [&](std::uint32_t y) { shared += cov[y] == 1 && distance(y, near[k].x) <= R; });
                consider(near[k].approx + shared, near[k].c, near[k].x);
            }
            if (bestDelta == std::numeric_limits<long>::min()) continue;
            const long before = static_cast<long>(unc.size());
            move(bestFrom, bestTo);
            if (std::getenv("SYSTEMGEN_CHECK") && before - static_cast<long>(unc.size()) != bestDelta)
                std::fprintf(stderr, "delta %ld predicted, %ld real\n", bestDelta,
                             before - static_cast<long>(unc.size()));
            tabuUntil[bestTo] = clock + static_cast<std::uint64_t>(tenure);
            if (bestUnc && unc.size() < *bestUnc) {
                *bestUnc = static_cast<std::uint32_t>(unc.size());
                *bestCode = code;
            }
        }
        return unc.empty();
    }

    Code toCode() const {
        Code c{S.z, S.d, {}};
        for (auto x : code) c.push(digits(x));
        return c;
    }

    Space S;
    int R;
    std::mt19937_64 rng;
    std::vector<std::uint16_t> cov;
    std::vector<std::uint8_t> inCode;
    std::vector<std::uint64_t> tabuUntil;
    std::vector<std::uint32_t> unc;
    std::vector<std::int32_t> uncPos;
    std::vector<std::uint32_t> code;
    std::uint64_t clock = 0;

  private:
    void removeUnc(std::uint32_t y) {
        const std::int32_t p = uncPos[y];
        const std::uint32_t last = unc.back();
        unc[p] = last;
        uncPos[last] = p;
        unc.pop_back();
        uncPos[y] = -1;
    }
    void addUnc(std::uint32_t y) {
        uncPos[y] = static_cast<std::int32_t>(unc.size());
        unc.push_back(y);
    }

    template <class F>
    void ballRec(std::uint32_t x, const std::uint8_t* dx, int from, int r, F& f) const {
        f(x);
        if (r == 0) return;
        for (int j = from; j < S.n; ++j)
            for (std::uint32_t a = 0; a < S.q[j]; ++a)
                if (a != dx[j]) ballRec(x + (a - dx[j]) * S.w[j], dx, j + 1, r - 1, f);
    }
    template <class F>
    void sphereRec(std::uint32_t x, const std::uint8_t* dx, int from, int r, int excl, F& f) const {
        if (r == 0) {
            f(x);
            return;
        }
        for (int j = from; j < S.n; ++j) {
            if (j == excl) continue;
            for (std::uint32_t a = 0; a < S.q[j]; ++a)
                if (a != dx[j]) sphereRec(x + (a - dx[j]) * S.w[j], dx, j + 1, r - 1, excl, f);
        }
    }
};

}  // namespace

Code greedyCover(int z, int d, int R, std::uint64_t seed) {
    Cover cv(z, d, R, seed);
    cv.greedyFill();
    return cv.toCode();
}

Code descend(int z, int d, const Code& start, const SearchOptions& o,
             const std::function<void(const Code&)>& onImproved) {
    using Clock = std::chrono::steady_clock;
    const auto t0 = Clock::now();
    Cover cv(z, d, o.R, o.seed);
    if (start.size() == 0) {
        cv.greedyFill();
    } else {
        Space S(z, d);
        for (std::size_t i = 0; i < start.size(); ++i) {
            const auto x = S.index(start.row(i));
            if (!cv.inCode[x]) cv.add(x);
        }
        cv.greedyFill();  // in case the start does not cover
    }
    Code best = cv.toCode();
    onImproved(best);
    auto elapsed = [&] { return std::chrono::duration<double>(Clock::now() - t0).count(); };
    bool first = true;
    while (cv.code.size() > o.target && cv.code.size() > 1 && elapsed() < o.secondsTotal) {
        cv.removeLeastUseful();
        // The first level may jump straight below the best size known, so that the time is spent
        // where an improvement is possible.
        if (first && o.jumpTo > 0)
            while (cv.code.size() > o.jumpTo && cv.code.size() > 1) cv.removeLeastUseful();
        first = false;
        bool ok = false;
        // Repair in slices so that the wall-clock budget is honoured.
        std::uint64_t spent = 0;
        while (!ok && spent < o.itersPerLevel && elapsed() < o.secondsTotal) {
            const std::uint64_t slice = std::min<std::uint64_t>(20000, o.itersPerLevel - spent);
            ok = cv.tabu(slice, o.tenure, nullptr, nullptr,
                         t0 + std::chrono::duration_cast<Clock::duration>(
                                  std::chrono::duration<double>(o.secondsTotal)));
            spent += slice;
        }
        if (std::getenv("SYSTEMGEN_VERBOSE"))
            std::fprintf(stderr, "  size %zu: %s after %llu iterations, %zu uncovered\n", cv.code.size(),
                         ok ? "covered" : "failed", static_cast<unsigned long long>(spent), cv.unc.size());
        if (!ok) break;
        best = cv.toCode();
        onImproved(best);
    }
    return best;
}

std::uint32_t bestPartial(int z, int d, int R, std::size_t size, std::uint64_t iters, std::uint64_t seed,
                          Code& out) {
    Cover cv(z, d, R, seed);
    cv.greedyFill(size);
    while (cv.code.size() < size) {  // the greedy cover was smaller than wanted: add distinct words
        const std::uint32_t x = static_cast<std::uint32_t>(cv.rng() % cv.S.N);
        if (!cv.inCode[x]) cv.add(x);
    }
    std::uint32_t bestUnc = 0;
    std::vector<std::uint32_t> bestCode;
    cv.tabu(iters, 4, &bestUnc, &bestCode);
    out = Code{z, d, {}};
    for (auto x : bestCode) out.push(cv.digits(x));
    return bestUnc;
}

}  // namespace systemgen
