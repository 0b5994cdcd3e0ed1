#include "tools/systemgen/basetip_search.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <random>

namespace systemgen {

namespace {

class State {
  public:
    State(const BaseTipGoal& g, std::uint64_t seed) : goal_(g), space_(g.z, g.d), rng_(seed) {
        space_.fillDigits();
        n_ = space_.n;
        const std::uint32_t N = space_.N;
        weightOf_.resize(N);
        for (std::uint32_t x = 0; x < N; ++x) {
            int w = 0;
            for (int j = 0; j < n_; ++j) w += space_.dig[static_cast<std::size_t>(x) * n_ + j] != 0;
            weightOf_[x] = static_cast<std::uint8_t>(w);
        }
        needOf_.assign(static_cast<std::size_t>(n_) + 1, 0);
        for (int w = 0; w <= n_; ++w)
            for (int k = 3; k >= 1; --k)
                if (!g.cover[k].empty() && g.cover[k][w]) needOf_[w] = static_cast<std::uint8_t>(k);
        maxR_ = g.chance ? 1 : 0;
        for (int k = 1; k <= 3; ++k)
            for (int w = 0; w <= n_; ++w)
                if (!g.cover[k].empty() && g.cover[k][w]) maxR_ = std::max(maxR_, k);
        for (int t = 0; t <= maxR_; ++t) cnt_[t].assign(N, 0);
        inCode_.assign(N, 0);
        listPos_.assign(N, -1);
        penalty_.assign(N, 1);
        for (std::uint32_t x = 0; x < N; ++x)
            if (g.allowedWeight[weightOf_[x]]) allowed_.push_back(x);
        rowsOfWeight_.assign(static_cast<std::size_t>(n_) + 1, 0);
        for (std::uint32_t x = 0; x < N; ++x)
            if (needOf_[weightOf_[x]]) setViolated(x, true);
    }

    bool feasible() const { return allowed_.size() >= goal_.rows; }

    void start() {
        std::vector<std::uint32_t> pool = allowed_;
        std::shuffle(pool.begin(), pool.end(), rng_);
        for (int w = 0; w <= n_; ++w) {
            if (!goal_.requiredWeight[w]) continue;
            for (const std::uint32_t x : pool)
                if (weightOf_[x] == w && !inCode_[x]) {
                    add(x);
                    break;
                }
        }
        for (const std::uint32_t x : pool) {
            if (rows_.size() >= goal_.rows) break;
            if (!inCode_[x]) add(x);
        }
    }

    double cost() const { return costWith(static_cast<double>(violatedCost_)); }
    // Every uncovered word counted once: comparable across the run, as the weights grow.
    double rawCost() const { return costWith(static_cast<double>(violated_.size())); }
    double costWith(double c) const {
        if (goal_.chance) {
            if (chance_ < goal_.chanceLo) c += static_cast<double>(goal_.chanceLo - chance_);
            if (chance_ > goal_.chanceHi) c += static_cast<double>(chance_ - goal_.chanceHi);
        }
        for (int w = 0; w <= n_; ++w)
            if (goal_.requiredWeight[w] && rowsOfWeight_[w] == 0) c += 1000;
        return c;
    }
    bool met() const {
        if (!violated_.empty()) return false;
        if (goal_.chance && (chance_ < goal_.chanceLo || chance_ > goal_.chanceHi)) return false;
        for (int w = 0; w <= n_; ++w)
            if (goal_.requiredWeight[w] && rowsOfWeight_[w] == 0) return false;
        return true;
    }

    // One proposed exchange, kept or undone.
    void step(double temperature) {
        std::uniform_real_distribution<double> unit(0, 1);
        std::uint32_t b;
        if (!violated_.empty() && unit(rng_) < 0.9) {
            const std::uint32_t u = violated_[rng_() % violated_.size()];
            candidates_.clear();
            forBall(u, needOf_[weightOf_[u]], [&](std::uint32_t y, int) {
                if (!inCode_[y] && goal_.allowedWeight[weightOf_[y]]) candidates_.push_back(y);
            });
            if (candidates_.empty()) return;
            b = candidates_[rng_() % candidates_.size()];
        } else {
            b = allowed_[rng_() % allowed_.size()];
            if (inCode_[b]) return;
        }
        const std::size_t ai = rng_() % rows_.size();
        const std::uint32_t a = rows_[ai];
        const double before = cost();
        remove(ai);
        add(b);
        const double delta = cost() - before;
        if (delta <= 0 || unit(rng_) < std::exp(-delta / temperature)) return;
        remove(rows_.size() - 1);
        add(a);
        std::swap(rows_[ai], rows_.back());
    }

    // Every word still uncovered weighs one more.
    void raisePenalties() {
        for (const std::uint32_t x : violated_) ++penalty_[x];
        violatedCost_ += violated_.size();
    }
    std::uint64_t uncovered() const { return violated_.size(); }
    std::uint64_t chance() const { return chance_; }

    Code code() const {
        Code c;
        c.z = goal_.z;
        c.d = goal_.d;
        std::vector<std::uint8_t> digits(static_cast<std::size_t>(n_));
        std::vector<std::uint32_t> sortedRows = rows_;
        std::sort(sortedRows.begin(), sortedRows.end());
        for (const std::uint32_t x : sortedRows) {
            space_.digitsOf(x, digits.data());
            c.push(digits.data());
        }
        return c;
    }

  private:
    template <class F>
    void forBall(std::uint32_t x, int radius, F&& f) {
        const std::uint8_t* dx = &space_.dig[static_cast<std::size_t>(x) * n_];
        f(x, 0);
        walk(x, dx, 0, 0, radius, f);
    }
    template <class F>
    void walk(std::uint32_t y, const std::uint8_t* dx, int from, int t, int radius, F& f) {
        if (t == radius) return;
        for (int j = from; j < n_; ++j) {
            const std::uint32_t base = y - dx[j] * space_.w[j];
            for (std::uint32_t v = 0; v < space_.q[j]; ++v) {
                if (v == dx[j]) continue;
                const std::uint32_t y2 = base + v * space_.w[j];
                f(y2, t + 1);
                walk(y2, dx, j + 1, t + 1, radius, f);
            }
        }
    }

    bool violatedNow(std::uint32_t y) const {
        const int k = needOf_[weightOf_[y]];
        if (k == 0) return false;
        for (int t = 0; t <= k; ++t)
            if (cnt_[t][y]) return false;
        return true;
    }
    bool chanceNow(std::uint32_t y) const {
        if (!goal_.chance) return false;
        return cnt_[1][y] > 0 || (goal_.chanceAtLeast && cnt_[0][y] > 0);
    }
    void setViolated(std::uint32_t y, bool on) {
        if (on) {
            listPos_[y] = static_cast<std::int32_t>(violated_.size());
            violated_.push_back(y);
            violatedCost_ += penalty_[y];
        } else {
            const std::int32_t p = listPos_[y];
            violated_[static_cast<std::size_t>(p)] = violated_.back();
            listPos_[violated_.back()] = p;
            violated_.pop_back();
            listPos_[y] = -1;
            violatedCost_ -= penalty_[y];
        }
    }
    void change(std::uint32_t x, int sign) {
        forBall(x, maxR_, [&](std::uint32_t y, int t) {
            const bool v0 = listPos_[y] >= 0;
            const bool c0 = chanceNow(y);
            cnt_[t][y] = static_cast<std::uint16_t>(cnt_[t][y] + sign);
            const bool v1 = violatedNow(y);
            const bool c1 = chanceNow(y);
            if (v0 != v1) setViolated(y, v1);
            if (c0 != c1) chance_ += c1 ? 1 : -1;
        });
    }
    void add(std::uint32_t x) {
        inCode_[x] = 1;
        rows_.push_back(x);
        ++rowsOfWeight_[weightOf_[x]];
        change(x, +1);
    }
    void remove(std::size_t i) {
        const std::uint32_t x = rows_[i];
        rows_[i] = rows_.back();
        rows_.pop_back();
        inCode_[x] = 0;
        --rowsOfWeight_[weightOf_[x]];
        change(x, -1);
    }

    const BaseTipGoal& goal_;
    Space space_;
    std::mt19937_64 rng_;
    int n_ = 0;
    int maxR_ = 0;
    std::vector<std::uint8_t> weightOf_, needOf_, inCode_;
    std::array<std::vector<std::uint16_t>, 4> cnt_;
    std::vector<std::int32_t> listPos_;
    std::vector<std::uint32_t> penalty_;
    std::vector<std::uint32_t> violated_, allowed_, rows_, candidates_;
    std::vector<int> rowsOfWeight_;
    std::uint64_t violatedCost_ = 0;
    std::uint64_t chance_ = 0;
};

}  // namespace

BaseTipOutcome searchBaseTip(const BaseTipGoal& goal, double seconds, std::uint64_t seed) {
    using Clock = std::chrono::steady_clock;
    const auto t0 = Clock::now();
    BaseTipOutcome out;
    State s(goal, seed);
    if (!s.feasible()) return out;
    s.start();
    double bestCost = s.rawCost();
    out.code = s.code();
    out.uncovered = s.uncovered();
    out.chanceCount = s.chance();
    std::uint64_t steps = 0;
    // SYSTEMGEN_BASETIP_T fixes the temperature (else it cools in rounds); SYSTEMGEN_BASETIP_PLAIN=1
    // keeps every word's weight at 1.
    const char* fixedT = std::getenv("SYSTEMGEN_BASETIP_T");
    const bool plain = std::getenv("SYSTEMGEN_BASETIP_PLAIN") != nullptr;
    while (!s.met()) {
        if ((steps & 1023) == 0) {
            const double elapsed = std::chrono::duration<double>(Clock::now() - t0).count();
            if (elapsed > seconds) break;
        }
        // Cooling from 1.5 to 0.05 in rounds of a million steps, then heating again.
        const double phase = static_cast<double>(steps % 1000000) / 1000000.0;
        s.step(fixedT ? std::atof(fixedT) : 1.5 * std::pow(0.05 / 1.5, phase));
        if (++steps % 2000 == 0 && !plain) s.raisePenalties();
        if (s.rawCost() < bestCost) {
            bestCost = s.rawCost();
            out.code = s.code();
            out.uncovered = s.uncovered();
            out.chanceCount = s.chance();
        }
    }
    if (s.met()) {
        out.code = s.code();
        out.uncovered = 0;
        out.chanceCount = s.chance();
        out.met = true;
    }
    out.seconds = std::chrono::duration<double>(Clock::now() - t0).count();
    if (std::getenv("SYSTEMGEN_VERBOSE"))
        std::cerr << "basetip search: " << steps << " steps, " << out.uncovered << " uncovered, chance count "
                  << out.chanceCount << " (window " << goal.chanceLo << "-" << goal.chanceHi << ")\n";
    return out;
}

}  // namespace systemgen
