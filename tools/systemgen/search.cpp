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

    const std::uint8_t* digits(std::uint32_t x) const { return S.dig.data() + static_cast<std::size_t>(x) * S.n; }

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

    // Tabu repair; true when every word is covered.
    bool tabu(std::uint64_t iters, int tenure, std::uint32_t* bestUnc = nullptr, std::vector<std::uint32_t>* bestCode = nullptr) {
        if (bestUnc) {
            *bestUnc = static_cast<std::uint32_t>(unc.size());
            *bestCode = code;
        }
        for (std::uint64_t it = 0; it < iters && !unc.empty(); ++it) {
            ++clock;
            const std::uint32_t w = unc[rng() % unc.size()];
            long bestDelta = std::numeric_limits<long>::min();
            std::uint32_t bestFrom = 0, bestTo = 0;
            int ties = 0;
            ball(w, R, [&](std::uint32_t x) {
                const std::uint8_t* dx = digits(x);
                for (int i = 0; i < S.n; ++i) {
                    const std::uint32_t own = dx[i];
                    long gain = -1;
                    for (std::uint32_t a = 0; a < S.q[i]; ++a) {
                        if (a == own) continue;
                        const std::uint32_t c = x + (a - own) * S.w[i];
                        if (!inCode[c] || tabuUntil[c] > clock) continue;
                        if (gain < 0) {
                            gain = 0;
                            sphereExcl(x, R, i, [&](std::uint32_t y) { gain += cov[y] == 0; });
                        }
                        long loss = 0;
                        if (inCode[c] == 1)
                            sphereExcl(c, R, i, [&](std::uint32_t y) { loss += cov[y] == 1; });
                        const long delta = gain - loss;
                        if (delta > bestDelta) {
                            bestDelta = delta, bestFrom = c, bestTo = x, ties = 1;
                        } else if (delta == bestDelta && rng() % ++ties == 0) {
                            bestFrom = c, bestTo = x;
                        }
                    }
                }
            });
            if (bestDelta == std::numeric_limits<long>::min()) continue;
            move(bestFrom, bestTo);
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

Code descend(int z, int d, const Code& start, const SearchOptions& o, const std::function<void(const Code&)>& onImproved) {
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
    while (cv.code.size() > o.target && cv.code.size() > 1 && elapsed() < o.secondsTotal) {
        cv.removeLeastUseful();
        bool ok = false;
        // Repair in slices so that the wall-clock budget is honoured.
        std::uint64_t spent = 0;
        while (!ok && spent < o.itersPerLevel && elapsed() < o.secondsTotal) {
            const std::uint64_t slice = std::min<std::uint64_t>(20000, o.itersPerLevel - spent);
            ok = cv.tabu(slice, o.tenure);
            spent += slice;
        }
        if (std::getenv("SYSTEMGEN_VERBOSE"))
            std::fprintf(stderr, "  size %zu: %s after %llu iterations, %zu uncovered\n", cv.code.size(), ok ? "covered" : "failed",
                         static_cast<unsigned long long>(spent), cv.unc.size());
        if (!ok) break;
        best = cv.toCode();
        onImproved(best);
    }
    return best;
}

std::uint32_t bestPartial(int z, int d, int R, std::size_t size, std::uint64_t iters, std::uint64_t seed, Code& out) {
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
