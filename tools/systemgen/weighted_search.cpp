#include "tools/systemgen/weighted_search.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <random>
#include <vector>

namespace systemgen {

namespace {

class WeightedCover {
  public:
    WeightedCover(int z, int d, int R, std::uint64_t seed, const std::vector<std::uint8_t>* allowed)
        : S(z, d), R(R), rng(seed), allowed(allowed) {
        S.fillDigits();
        cov.assign(S.N, 0);
        who.assign(S.N, 0);
        weight.assign(S.N, 1);
        pos.assign(S.N, -1);
        since.assign(S.N, 0);
        noRemoveUntil.assign(S.N, 0);
        uncPos.assign(S.N, -1);
        unc.reserve(S.N);
        for (std::uint32_t x = 0; x < S.N; ++x) {
            uncPos[x] = static_cast<std::int32_t>(unc.size());
            unc.push_back(x);
        }
        totalWeight = S.N;
        ballSize = 0;
        ball(0, [&](std::uint32_t) { ++ballSize; });
    }

    // Whether x may become a codeword.
    bool available(std::uint32_t x) const { return pos[x] < 0 && (!allowed || (*allowed)[x]); }

    template <class F>
    void ball(std::uint32_t x, F&& f) const {
        ballRec(x, S.dig.data() + static_cast<std::size_t>(x) * S.n, 0, R, f);
    }

    std::int64_t gain(std::uint32_t x) const {
        std::int64_t g = 0;
        ball(x, [&](std::uint32_t y) {
            if (cov[y] == 0) g += weight[y];
        });
        return g;
    }

    void add(std::uint32_t x) {
        pos[x] = static_cast<std::int32_t>(code.size());
        code.push_back(x);
        loss.push_back(0);
        std::int64_t& own = loss.back();
        ball(x, [&](std::uint32_t y) {
            if (cov[y] == 0) {
                removeUnc(y);
                own += weight[y];
            } else if (cov[y] == 1) {
                loss[pos[who[y]]] -= weight[y];
            }
            ++cov[y];
            who[y] ^= x;
        });
        since[x] = step;
    }

    void removeAt(std::size_t i) {
        const std::uint32_t c = code[i];
        const std::uint32_t last = code.back();
        code[i] = last;
        loss[i] = loss.back();
        pos[last] = static_cast<std::int32_t>(i);
        code.pop_back();
        loss.pop_back();
        pos[c] = -1;
        ball(c, [&](std::uint32_t y) {
            --cov[y];
            who[y] ^= c;
            if (cov[y] == 0)
                addUnc(y);
            else if (cov[y] == 1)
                loss[pos[who[y]]] += weight[y];
        });
        since[c] = step;
    }

    // Index of the codeword whose removal costs least (ties: the one unchanged longest); codewords
    // added in the last few steps are skipped while others are there.
    std::size_t cheapest() {
        std::size_t best = 0;
        std::int64_t bestLoss = std::numeric_limits<std::int64_t>::max();
        std::uint64_t bestSince = 0;
        bool any = false;
        for (std::size_t i = 0; i < code.size(); ++i) {
            if (noRemoveUntil[code[i]] > step) continue;
            const std::int64_t l = loss[i];
            if (!any || l < bestLoss || (l == bestLoss && since[code[i]] < bestSince)) {
                best = i, bestLoss = l, bestSince = since[code[i]], any = true;
            }
        }
        if (!any) best = rng() % code.size();
        return best;
    }

    // Adds words until every word is covered; false when some word has no allowed word within the
    // radius (a restriction that cannot cover).
    bool greedyFill() {
        std::vector<std::uint32_t> cand;
        while (!unc.empty()) {
            const std::uint32_t u = unc[rng() % unc.size()];
            cand.clear();
            ball(u, [&](std::uint32_t x) {
                if (!allowed || (*allowed)[x]) cand.push_back(x);
            });
            std::shuffle(cand.begin(), cand.end(), rng);
            if (cand.size() > 48) cand.resize(48);
            if (cand.empty()) return false;
            std::uint32_t best = cand[0];
            std::int64_t bestGain = -1;
            for (auto x : cand) {
                if (pos[x] >= 0) continue;
                const auto g = gain(x);
                if (g > bestGain) bestGain = g, best = x;
            }
            add(best);
        }
        return true;
    }

    void forget(double factor) {
        totalWeight = 0;
        for (auto& wy : weight) {
            wy = std::max<std::uint32_t>(1, static_cast<std::uint32_t>(wy * factor));
            totalWeight += wy;
        }
        for (std::size_t i = 0; i < code.size(); ++i) {
            std::int64_t l = 0;
            ball(code[i], [&](std::uint32_t y) {
                if (cov[y] == 1) l += weight[y];
            });
            loss[i] = l;
        }
    }

    // One exchange: remove the cheapest codeword, add the best word of a random uncovered word's
    // ball, raise the weights of the words still uncovered.
    void exchange(const WeightedOptions& o, std::vector<std::uint32_t>& cand) {
        ++step;
        const std::uint32_t removed = code[cheapest()];
        removeAt(static_cast<std::size_t>(pos[removed]));
        if (unc.empty()) return;  // the codeword was redundant: a smaller cover
        const std::uint32_t u = unc[rng() % unc.size()];
        cand.clear();
        ball(u, [&](std::uint32_t x) {
            if (available(x) && x != removed) cand.push_back(x);
        });
        const std::size_t limit =
            o.candidates > 0 ? static_cast<std::size_t>(o.candidates) : (ballSize > 400 ? 128 : cand.size());
        if (cand.size() > limit) {
            for (std::size_t k = 0; k < limit; ++k) std::swap(cand[k], cand[k + rng() % (cand.size() - k)]);
            cand.resize(limit);
        }
        std::uint32_t best = cand.empty() ? removed : cand[0];
        std::int64_t bestGain = -1;
        std::uint64_t bestSince = 0;
        for (auto x : cand) {
            const std::int64_t g = gain(x);
            if (g > bestGain || (g == bestGain && since[x] < bestSince))
                best = x, bestGain = g, bestSince = since[x];
        }
        take(best, o);
    }

    // Recomputes coverage and losses from scratch and reports any difference (debugging aid).
    void check() const {
        std::vector<std::uint16_t> c2(S.N, 0);
        for (auto x : code) ball(x, [&](std::uint32_t y) { ++c2[y]; });
        std::size_t u = 0;
        for (std::uint32_t y = 0; y < S.N; ++y) {
            if (c2[y] != cov[y]) std::fprintf(stderr, "cov mismatch at %u\n", y);
            u += c2[y] == 0;
        }
        if (u != unc.size()) std::fprintf(stderr, "unc mismatch %zu %zu\n", u, unc.size());
        for (std::size_t i = 0; i < code.size(); ++i) {
            std::int64_t l = 0;
            ball(code[i], [&](std::uint32_t y) {
                if (c2[y] == 1) l += weight[y];
            });
            if (l != loss[i])
                std::fprintf(stderr, "loss mismatch %zu: %lld %lld\n", i, (long long)l, (long long)loss[i]);
        }
    }

    int distance(std::uint32_t a, std::uint32_t b) const {
        const std::uint8_t* da = S.dig.data() + static_cast<std::size_t>(a) * S.n;
        const std::uint8_t* db = S.dig.data() + static_cast<std::size_t>(b) * S.n;
        int dist = 0;
        for (int j = 0; j < S.n; ++j) dist += da[j] != db[j];
        return dist;
    }

    // One move: a codeword jumps into the ball of a random uncovered word, the pair chosen for the
    // largest weighted gain. Codewords far from that word lose exactly their own unique words;
    // near ones are measured with the words both balls share.
    void move(const WeightedOptions& o, std::vector<std::uint32_t>& cand) {
        ++step;
        const std::uint32_t u = unc[rng() % unc.size()];
        cand.clear();
        ball(u, [&](std::uint32_t x) {
            if (available(x)) cand.push_back(x);
        });
        if (cand.empty()) return;
        gains.resize(cand.size());
        std::int64_t maxGain = -1;
        std::size_t maxTies = 0;
        std::uint32_t maxX = cand[0];
        for (std::size_t k = 0; k < cand.size(); ++k) {
            gains[k] = gain(cand[k]);
            if (gains[k] > maxGain) {
                maxGain = gains[k], maxX = cand[k], maxTies = 1;
            } else if (gains[k] == maxGain && rng() % ++maxTies == 0) {
                maxX = cand[k];
            }
        }
        std::int64_t best = std::numeric_limits<std::int64_t>::min();
        std::size_t ties = 0;
        std::uint32_t bestC = code[0], bestX = maxX;
        auto consider = [&](std::int64_t delta, std::uint32_t c, std::uint32_t x) {
            if (delta > best) {
                best = delta, bestC = c, bestX = x, ties = 1;
            } else if (delta == best && rng() % ++ties == 0) {
                bestC = c, bestX = x;
            }
        };
        near.clear();
        for (std::size_t i = 0; i < code.size(); ++i) {
            const std::uint32_t c = code[i];
            if (noRemoveUntil[c] > step) continue;
            if (distance(c, u) > 3 * R) {
                consider(maxGain - loss[i], c, maxX);
                continue;
            }
            for (std::size_t k = 0; k < cand.size(); ++k) {
                const int dist = distance(c, cand[k]);
                if (dist > 2 * R) {
                    consider(gains[k] - loss[i], c, cand[k]);
                } else if (dist == 1) {
                    consider(stepDelta(c, cand[k]), c, cand[k]);
                } else {
                    near.push_back({gains[k] - loss[i], c, cand[k]});
                }
            }
        }
        const std::size_t exact = std::min<std::size_t>(near.size(), o.candidates > 0 ? o.candidates : 24);
        std::partial_sort(near.begin(), near.begin() + static_cast<long>(exact), near.end(),
                          [](const Near& p, const Near& q) { return p.approx > q.approx; });
        for (std::size_t k = 0; k < exact; ++k) {
            std::int64_t shared = 0;
            ball(near[k].c, [&](std::uint32_t y) {
                if (cov[y] == 1 && distance(y, near[k].x) <= R) shared += weight[y];
            });
            consider(near[k].approx + shared, near[k].c, near[k].x);
        }
        if (best == std::numeric_limits<std::int64_t>::min()) return;
        removeAt(static_cast<std::size_t>(pos[bestC]));
        take(bestX, o);
    }

    // Adds x as the word just taken (it may not leave for `tenure` steps) and raises the weights of
    // the words still uncovered.
    void take(std::uint32_t x, const WeightedOptions& o) {
        add(x);
        noRemoveUntil[x] = step + static_cast<std::uint64_t>(o.tenure);
        if (!o.weighted) return;
        for (auto y : unc) ++weight[y];
        totalWeight += unc.size();
        if (static_cast<double>(totalWeight) > o.forgetAbove * S.N) forget(o.forgetFactor);
    }

    // One-coordinate move: a codeword at distance R + 1 from a random uncovered word u changes one
    // coordinate where it differs from u to u's value (so that u becomes covered); the move with the
    // largest exact (weighted) gain wins. Falls back to a pair move when no codeword is that close.
    void stepMove(const WeightedOptions& o, std::vector<std::uint32_t>& cand) {
        const std::uint32_t u = unc[rng() % unc.size()];
        const std::uint8_t* du = S.dig.data() + static_cast<std::size_t>(u) * S.n;
        std::int64_t best = std::numeric_limits<std::int64_t>::min();
        std::size_t ties = 0;
        std::uint32_t bestC = 0, bestX = 0;
        for (std::size_t i = 0; i < code.size(); ++i) {
            const std::uint32_t c = code[i];
            if (noRemoveUntil[c] > step + 1) continue;
            if (distance(c, u) != R + 1) continue;
            const std::uint8_t* dc = S.dig.data() + static_cast<std::size_t>(c) * S.n;
            for (int j = 0; j < S.n; ++j) {
                if (dc[j] == du[j]) continue;
                const std::uint32_t x = c + (static_cast<std::uint32_t>(du[j]) - dc[j]) * S.w[j];
                if (!available(x)) continue;
                const std::int64_t delta = stepDelta(c, x);
                if (delta > best) {
                    best = delta, bestC = c, bestX = x, ties = 1;
                } else if (delta == best && rng() % ++ties == 0) {
                    bestC = c, bestX = x;
                }
            }
        }
        if (best == std::numeric_limits<std::int64_t>::min()) {
            move(o, cand);
            return;
        }
        ++step;
        removeAt(static_cast<std::size_t>(pos[bestC]));
        take(bestX, o);
    }

    // Exact weighted gain of moving codeword c to x, one coordinate away: the words at distance R
    // from x that agree with x there become covered, those at distance R from c that agree with c
    // there lose c.
    std::int64_t stepDelta(std::uint32_t c, std::uint32_t x) const {
        const std::uint8_t* dc = S.dig.data() + static_cast<std::size_t>(c) * S.n;
        const std::uint8_t* dx = S.dig.data() + static_cast<std::size_t>(x) * S.n;
        int i = 0;
        while (dc[i] == dx[i]) ++i;
        std::int64_t delta = 0;
        sphereRec(x, dx, 0, R, i, [&](std::uint32_t y) {
            if (cov[y] == 0) delta += weight[y];
        });
        sphereRec(c, dc, 0, R, i, [&](std::uint32_t y) {
            if (cov[y] == 1) delta -= weight[y];
        });
        return delta;
    }

    struct Near {
        std::int64_t approx;
        std::uint32_t c, x;
    };
    std::vector<Near> near;
    std::vector<std::int64_t> gains;

    Code toCode() const {
        Code c{S.z, S.d, {}};
        for (auto x : code) c.push(S.dig.data() + static_cast<std::size_t>(x) * S.n);
        return c;
    }

    Space S;
    int R;
    std::mt19937_64 rng;
    std::vector<std::uint16_t> cov;
    std::vector<std::uint32_t> who;  // xor of the codewords covering a word: the codeword when cov is 1
    std::vector<std::uint32_t> weight;
    std::vector<std::int32_t> pos;  // index in `code`, −1 when not a codeword
    std::vector<std::uint64_t> since;
    std::vector<std::uint64_t> noRemoveUntil;
    std::vector<std::uint32_t> unc;
    std::vector<std::int32_t> uncPos;
    std::vector<std::uint32_t> code;
    std::vector<std::int64_t> loss;  // weight of the words covered by code[i] alone
    const std::vector<std::uint8_t>* allowed;
    std::uint64_t totalWeight = 0;
    std::uint64_t step = 0;
    std::size_t ballSize = 0;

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
    void sphereRec(std::uint32_t x, const std::uint8_t* dx, int from, int r, int excl, F&& f) const {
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

    template <class F>
    void ballRec(std::uint32_t x, const std::uint8_t* dx, int from, int r, F& f) const {
        f(x);
        if (r == 0) return;
        for (int j = from; j < S.n; ++j)
            for (std::uint32_t a = 0; a < S.q[j]; ++a)
                if (a != dx[j]) ballRec(x + (a - dx[j]) * S.w[j], dx, j + 1, r - 1, f);
    }
};

}  // namespace

Code weightedDescent(int z, int d, const Code& start, const WeightedOptions& o,
                     const std::function<void(const Code&)>& onImproved) {
    using Clock = std::chrono::steady_clock;
    const auto t0 = Clock::now();
    auto elapsed = [&] { return std::chrono::duration<double>(Clock::now() - t0).count(); };
    WeightedCover wc(z, d, o.R, o.seed, o.allowed);
    if (start.size() > 0) {
        for (std::size_t i = 0; i < start.size(); ++i) {
            const auto x = wc.S.index(start.row(i));
            if (wc.pos[x] < 0) wc.add(x);
        }
    }
    if (!wc.greedyFill()) {
        std::fprintf(stderr, "  the allowed words cannot cover the space\n");
        return Code{z, d, {}};
    }
    Code best = wc.toCode();
    onImproved(best);
    const bool verbose = std::getenv("SYSTEMGEN_VERBOSE") != nullptr;
    const std::size_t first = o.jumpTo > 0 && o.jumpTo < wc.code.size() ? o.jumpTo : wc.code.size() - 1;
    if (verbose) std::fprintf(stderr, "  start %zu, first level %zu\n", wc.code.size(), first);
    std::vector<std::uint32_t> cand;
    if (wc.code.size() <= o.target || wc.code.size() <= 1) return best;
    while (wc.code.size() > first && wc.code.size() > 1) wc.removeAt(wc.cheapest());
    while (elapsed() < o.secondsTotal) {
        for (int k = 0; k < 64 && !wc.unc.empty(); ++k) {
            if (o.moves == MoveKind::Step)
                wc.stepMove(o, cand);
            else if (o.moves == MoveKind::Pair)
                wc.move(o, cand);
            else
                wc.exchange(o, cand);
        }
        if (std::getenv("SYSTEMGEN_CHECK")) wc.check();
        if (!wc.unc.empty()) {
            if (verbose && (wc.step & 0x3FFF) < 64)
                std::fprintf(stderr, "  size %zu: %zu uncovered, step %llu\n", wc.code.size(), wc.unc.size(),
                             static_cast<unsigned long long>(wc.step));
            continue;
        }
        best = wc.toCode();
        if (verbose)
            std::fprintf(stderr, "  size %zu covered after %.1f s, %llu steps\n", wc.code.size(), elapsed(),
                         static_cast<unsigned long long>(wc.step));
        onImproved(best);
        if (wc.code.size() <= o.target || wc.code.size() <= 1) break;
        wc.removeAt(wc.cheapest());
    }
    return best;
}

}  // namespace systemgen
