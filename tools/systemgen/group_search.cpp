#include "tools/systemgen/group_search.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <iterator>
#include <limits>
#include <memory>
#include <random>
#include <sstream>
#include <vector>

#include "tools/systemgen/index_set.h"
#include "tools/systemgen/orbit_cover.h"
#include "tools/systemgen/ternary.h"

namespace systemgen {

namespace {

std::uint32_t power(std::uint32_t base, int e) {
    std::uint32_t r = 1;
    for (int i = 0; i < e; ++i) r *= base;
    return r;
}

struct Columns {
    std::vector<std::uint32_t> binary, ternary;  // as bit patterns and base-3 numbers
};

// Columns from the ternary Golay codes, as points of F3^mt (row i is digit i), the unit vectors
// first as the search expects. For mt = 6 the first d columns of the generator matrix [I | A] of
// the extended Golay code, a self-dual [12, 6, 6] code (A is the bordered quadratic-residue matrix
// over the field of five elements). For mt = 5 the first d columns of a parity-check matrix of the
// perfect [11, 6, 5] Golay code: the generator of its dual, the extended code shortened at its last
// coordinate (rows 1 to 5 of [I | A] with their last entry cleared by row 0, which has a 1 there);
// its columns 1 to 5 are the unit vectors, so column 0 goes last. Empty for any other shape.
std::vector<std::uint32_t> golayColumns(int mt, int d) {
    static constexpr int A[6][6] = {{0, 1, 1, 1, 1, 1}, {1, 0, 1, 2, 2, 1}, {1, 1, 0, 1, 2, 2},
                                    {1, 2, 1, 0, 1, 2}, {1, 2, 2, 1, 0, 1}, {1, 1, 2, 2, 1, 0}};
    auto generator = [](int i, int j) { return j < 6 ? static_cast<int>(i == j) : A[i][j - 6]; };
    auto entry = [&](int i, int j) {
        if (mt == 6) return generator(i, j);
        return ((generator(i + 1, j) - generator(i + 1, 11) * generator(0, j)) % 3 + 3) % 3;
    };
    std::vector<int> order;
    if (mt == 6)
        for (int j = 0; j < 12; ++j) order.push_back(j);
    if (mt == 5) {
        for (int j = 1; j < 11; ++j) order.push_back(j);
        order.push_back(0);
    }
    std::vector<std::uint32_t> cols;
    for (int j : order) {
        if (static_cast<int>(cols.size()) == d) break;
        std::uint32_t c = 0;
        for (int i = mt - 1; i >= 0; --i) c = c * 3 + static_cast<std::uint32_t>(entry(i, j));
        cols.push_back(c);
    }
    return cols;
}

// The syndrome group F2^mb × F3^mt with a fixed set of columns and the ball B of radius R.
// An element is b · 3^mt + t, b a bit pattern, t an element of F3^mt.
class Group {
  public:
    Group(int mb, int mt, int R, const Columns& columns)
        : T_(mt), Qb_(power(2, mb)), Qt_(T_.Q), Q_(Qb_ * Qt_), colB_(columns.binary), colT_(columns.ternary) {
        buildBall(R);
    }

    // Unit vectors first (so the columns span the group), then random nonzero columns, distinct
    // (binary) or pairwise independent (ternary) while there are enough of them.
    static Columns randomColumns(int z, int d, int mb, int mt, std::mt19937_64& rng) {
        Columns c;
        for (int i = 0; i < z; ++i) {
            if (i < mb)
                c.binary.push_back(1u << i);
            else
                c.binary.push_back(freshBinary(c.binary, mb, rng));
        }
        for (int i = 0; i < d; ++i) {
            if (i < mt)
                c.ternary.push_back(power(3, i));
            else
                c.ternary.push_back(freshTernary(c.ternary, mt, rng));
        }
        return c;
    }

    // One column beyond the unit vectors drawn anew.
    static Columns mutate(Columns c, int mb, int mt, std::mt19937_64& rng) {
        const int free = static_cast<int>(c.binary.size()) - mb + static_cast<int>(c.ternary.size()) - mt;
        if (free <= 0) return c;
        int k = static_cast<int>(rng() % free);
        if (k < static_cast<int>(c.binary.size()) - mb) {
            std::vector<std::uint32_t> others = c.binary;
            others.erase(others.begin() + mb + k);
            c.binary[mb + k] = freshBinary(others, mb, rng);
        } else {
            k -= static_cast<int>(c.binary.size()) - mb;
            std::vector<std::uint32_t> others = c.ternary;
            others.erase(others.begin() + mt + k);
            c.ternary[mt + k] = freshTernary(others, mt, rng);
        }
        return c;
    }

    std::uint32_t size() const { return Q_; }
    std::uint32_t ternarySize() const { return Qt_; }
    std::size_t ballSize() const { return offB_.size(); }
    const std::vector<std::uint32_t>& binaryColumns() const { return colB_; }
    const std::vector<std::uint32_t>& ternaryColumns() const { return colT_; }

    std::uint32_t addTernary(std::uint32_t a, std::uint32_t b) const { return T_.add(a, b); }
    std::uint32_t plus(std::uint32_t x, std::uint32_t y) const {
        return ((x / Qt_) ^ (y / Qt_)) * Qt_ + addTernary(x % Qt_, y % Qt_);
    }

    // The syndromes of the words of weight at most r that have 0 in coordinate `skip` (two-way
    // coordinates first; −1 skips none), each once; with skip = −1 and r = R, the ball B.
    std::vector<std::uint32_t> syndromesWithin(int r, int skip) const {
        std::vector<std::uint8_t> seen(Q_, 0);
        std::vector<std::uint32_t> cols;  // as group elements: binary columns, then a·h for a = 1, 2
        std::vector<int> coordinate;
        for (std::size_t i = 0; i < colB_.size(); ++i) {
            if (static_cast<int>(i) == skip) continue;
            cols.push_back(colB_[i] * Qt_);
            coordinate.push_back(static_cast<int>(i));
        }
        for (std::size_t i = 0; i < colT_.size(); ++i) {
            if (static_cast<int>(colB_.size() + i) == skip) continue;
            cols.push_back(colT_[i]);
            cols.push_back(addTernary(colT_[i], colT_[i]));
            coordinate.push_back(static_cast<int>(colB_.size() + i));
            coordinate.push_back(static_cast<int>(colB_.size() + i));
        }
        std::vector<std::uint32_t> found;
        auto walk = [&](auto& self, std::uint32_t x, std::size_t from, int left) -> void {
            if (!seen[x]) {
                seen[x] = 1;
                found.push_back(x);
            }
            if (left == 0) return;
            for (std::size_t k = from; k < cols.size(); ++k) {
                // Both multiples of a ternary column belong to one coordinate: skip to the next one.
                std::size_t next = k + 1;
                while (next < cols.size() && coordinate[next] == coordinate[k]) ++next;
                self(self, plus(x, cols[k]), next, left - 1);
            }
        };
        walk(walk, 0, 0, r);
        return found;
    }

    template <class F>
    void ball(std::uint32_t x, F&& f) const {
        const std::uint32_t xb = x / Qt_, xt = x % Qt_, xl = xt % T_.lowSize, xh = xt / T_.lowSize;
        const std::uint16_t* lowRow = T_.addLow.data() + xl * T_.lowSize;
        const std::uint16_t* highRow = T_.addHigh.data() + xh * T_.highSize;
        for (std::size_t i = 0; i < offB_.size(); ++i)
            f((xb ^ offB_[i]) * Qt_ + highRow[offH_[i]] * T_.lowSize + lowRow[offL_[i]]);
    }

  private:
    static std::uint32_t freshBinary(const std::vector<std::uint32_t>& others, int mb, std::mt19937_64& rng) {
        const std::uint32_t Qb = power(2, mb);
        const bool distinct = others.size() + 1 < Qb;
        std::uint32_t c = 0;
        for (int guard = 0; guard < 1000; ++guard) {
            c = Qb > 1 ? static_cast<std::uint32_t>(1 + rng() % (Qb - 1)) : 0;
            if (!distinct || std::find(others.begin(), others.end(), c) == others.end()) break;
        }
        return c;
    }
    static std::uint32_t freshTernary(const std::vector<std::uint32_t>& others, int mt,
                                      std::mt19937_64& rng) {
        const std::uint32_t Qt = power(3, mt);
        const bool independent = others.size() + 1 <= (Qt - 1) / 2;
        std::uint32_t c = 0;
        for (int guard = 0; guard < 1000; ++guard) {
            c = Qt > 1 ? static_cast<std::uint32_t>(1 + rng() % (Qt - 1)) : 0;
            const std::uint32_t twice = doubled(c, mt);
            if (!independent || std::none_of(others.begin(), others.end(),
                                             [&](std::uint32_t h) { return h == c || h == twice; }))
                break;
        }
        return c;
    }
    static std::uint32_t doubled(std::uint32_t t, int mt) {
        std::uint32_t r = 0, p = 1;
        for (int i = 0; i < mt; ++i, p *= 3, t /= 3) r += ((2 * (t % 3)) % 3) * p;
        return r;
    }

    void buildBall(int R) {
        for (std::uint32_t o : syndromesWithin(R, -1)) {
            offB_.push_back(o / Qt_);
            offL_.push_back((o % Qt_) % T_.lowSize);
            offH_.push_back((o % Qt_) / T_.lowSize);
        }
    }

    Ternary T_;
    std::uint32_t Qb_, Qt_, Q_;
    std::vector<std::uint32_t> colB_, colT_;
    std::vector<std::uint32_t> offB_, offL_, offH_;
};

// A set S of syndromes with the cover counts of every element, the weighted gain of every
// non-member (weight of the uncovered elements it would cover) and the negated weighted loss of
// every member (weight of the elements only it covers).
class SyndromeCover {
  public:
    SyndromeCover(const Group& g, std::size_t k, std::mt19937_64& rng)
        : g_(g),
          cov_(g.size(), 0),
          owner_(g.size(), 0),
          w_(g.size(), 1),
          score_(g.size(), 0),
          unc_(g.size()),
          sPos_(g.size(), -1),
          removedAt_(g.size(), 0),
          addedAt_(g.size(), 0) {
        for (std::uint32_t y = 0; y < g.size(); ++y) unc_.insert(y);
        for (std::uint32_t y = 0; y < g.size(); ++y) score_[y] = static_cast<std::int64_t>(g.ballSize());
        while (S_.size() < k) {
            const auto x = static_cast<std::uint32_t>(rng() % g.size());
            if (sPos_[x] < 0) add(x);
        }
    }

    // S given, with the weights of a search before (the same group size, other columns).
    SyndromeCover(const Group& g, const std::vector<std::uint32_t>& S, std::vector<std::uint32_t> weights)
        : g_(g),
          cov_(g.size(), 0),
          owner_(g.size(), 0),
          w_(std::move(weights)),
          score_(g.size(), 0),
          unc_(g.size()),
          sPos_(g.size(), -1),
          removedAt_(g.size(), 0),
          addedAt_(g.size(), 0) {
        for (std::uint32_t y = 0; y < g.size(); ++y) {
            unc_.insert(y);
            weightSum_ += w_[y];
            const std::int64_t wy = w_[y];
            g.ball(y, [&](std::uint32_t x) { score_[x] += wy; });
        }
        for (std::uint32_t x : S)
            if (sPos_[x] < 0) add(x);
    }

    std::size_t uncovered() const { return unc_.size(); }
    const std::vector<std::uint32_t>& members() const { return S_; }
    const std::vector<std::uint32_t>& weights() const { return w_; }
    const IndexSet& uncoveredSet() const { return unc_; }
    // How many members cover y (members whose ball holds y).
    std::uint32_t count(std::uint32_t y) const { return cov_[y]; }

    void add(std::uint32_t x) {
        const std::int64_t gain = score_[x];
        sPos_[x] = static_cast<std::int32_t>(S_.size());
        S_.push_back(x);
        g_.ball(x, [&](std::uint32_t y) {
            if (cov_[y] == 0) {
                unc_.erase(y);
                const std::int64_t wy = w_[y];
                g_.ball(y, [&](std::uint32_t x2) {
                    if (x2 != x) score_[x2] -= wy;
                });
            } else if (cov_[y] == 1) {
                score_[owner_[y]] += w_[y];
            }
            ++cov_[y];
            owner_[y] ^= x;
        });
        score_[x] = -gain;
    }

    void remove(std::uint32_t x) {
        const std::int64_t loss = -score_[x];
        const std::int32_t p = sPos_[x];
        S_[p] = S_.back();
        sPos_[S_[p]] = p;
        S_.pop_back();
        sPos_[x] = -1;
        g_.ball(x, [&](std::uint32_t y) {
            --cov_[y];
            owner_[y] ^= x;
            if (cov_[y] == 0) {
                unc_.insert(y);
                const std::int64_t wy = w_[y];
                g_.ball(y, [&](std::uint32_t x2) {
                    if (x2 != x) score_[x2] += wy;
                });
            } else if (cov_[y] == 1) {
                score_[owner_[y]] -= w_[y];
            }
        });
        score_[x] = loss;
    }

    // The member whose loss is least (ties: the one added longest ago), not added at `notSince`.
    std::uint32_t leastNeeded(std::uint64_t notAfter) const {
        std::uint32_t best = S_[0];
        bool have = false;
        for (std::uint32_t x : S_) {
            if (addedAt_[x] > notAfter) continue;
            if (!have || score_[x] > score_[best] ||
                (score_[x] == score_[best] && addedAt_[x] < addedAt_[best])) {
                best = x;
                have = true;
            }
        }
        return best;
    }

    // One step of the search: the least needed member leaves, the best element of the ball of a
    // random uncovered element joins, and the uncovered elements gain weight.
    void step(std::uint64_t clock, int tenure, std::mt19937_64& rng) {
        const std::uint32_t out = leastNeeded(clock - 1);
        remove(out);
        removedAt_[out] = clock;
        const std::uint32_t y = unc_[rng() % unc_.size()];
        std::uint32_t in = out;
        std::int64_t best = std::numeric_limits<std::int64_t>::min();
        int ties = 0;
        g_.ball(y, [&](std::uint32_t x) {
            if (removedAt_[x] + static_cast<std::uint64_t>(tenure) > clock && removedAt_[x] != 0) return;
            if (score_[x] > best) {
                best = score_[x], in = x, ties = 1;
            } else if (score_[x] == best && rng() % ++ties == 0) {
                in = x;
            }
        });
        add(in);
        addedAt_[in] = clock;
        for (std::uint32_t u : unc_) {
            ++w_[u];
            g_.ball(u, [&](std::uint32_t x2) { ++score_[x2]; });
        }
        weightSum_ += unc_.size();
        if (weightSum_ > 300.0 * g_.size()) forget();
    }

  private:
    void forget() {
        weightSum_ = 0;
        for (auto& w : w_) {
            w = std::max<std::uint32_t>(1, static_cast<std::uint32_t>(w * 0.3));
            weightSum_ += w;
        }
        std::fill(score_.begin(), score_.end(), 0);
        for (std::uint32_t y = 0; y < g_.size(); ++y) {
            if (cov_[y] == 0) {
                const std::int64_t wy = w_[y];
                g_.ball(y, [&](std::uint32_t x) { score_[x] += wy; });
            } else if (cov_[y] == 1) {
                score_[owner_[y]] -= w_[y];
            }
        }
    }

    const Group& g_;
    std::vector<std::uint32_t> cov_, owner_, w_;
    std::vector<std::int64_t> score_;
    IndexSet unc_;
    std::vector<std::int32_t> sPos_;
    std::vector<std::uint64_t> removedAt_, addedAt_;
    std::vector<std::uint32_t> S_;
    double weightSum_ = 0;
};

// Every word of F2^z × F3^d whose syndrome lies in S.
Code expand(int z, int d, const Group& g, const std::vector<std::uint32_t>& S) {
    std::vector<std::uint8_t> in(g.size(), 0);
    for (std::uint32_t s : S) in[s] = 1;
    const auto& colB = g.binaryColumns();
    const auto& colT = g.ternaryColumns();
    Code c{z, d, {}};
    std::vector<std::uint8_t> digits(static_cast<std::size_t>(z + d), 0);
    for (std::uint32_t a = 0; a < (1u << z); ++a) {
        std::uint32_t b = 0;
        for (int i = 0; i < z; ++i) {
            digits[i] = static_cast<std::uint8_t>((a >> (z - 1 - i)) & 1u);
            if (digits[i]) b ^= colB[i];
        }
        std::fill(digits.begin() + z, digits.end(), 0);
        std::uint32_t t = 0;
        // Odometer over the ternary digits: raising digit j by one adds column j to the syndrome
        // (and 2 → 0 adds it a third time, which is zero).
        while (true) {
            if (in[b * g.ternarySize() + t]) c.push(digits.data());
            int j = d - 1;
            while (j >= 0) {
                t = g.addTernary(t, colT[j]);
                if (++digits[z + j] < 3) break;
                digits[z + j] = 0;
                --j;
            }
            if (j < 0) break;
        }
    }
    return c;
}

// The linear map of F3^mt that sends unit vector i to images[i], applied to t.
std::uint32_t applyLinear(const Group& g, const std::vector<std::uint32_t>& images, std::uint32_t t) {
    std::uint32_t r = 0;
    for (std::size_t i = 0; i < images.size(); ++i, t /= 3)
        for (std::uint32_t k = 0; k < t % 3; ++k) r = g.addTernary(r, images[i]);
    return r;
}

// The linear maps M of F3^mt that permute the three-way columns up to sign (M h = ±h' for every
// column h), found by sending the first mt columns (the unit vectors) to every choice of distinct
// columns with signs; each map is given by the images of the unit vectors. At most `limit`; the
// identity is always among them. Where there are more than `maxChoices` such choices, or the first
// mt columns are not the unit vectors, only the identity and the negation are returned.
std::vector<std::vector<std::uint32_t>> columnAutomorphisms(const Group& g, int mt, std::size_t limit,
                                                            double maxChoices) {
    const auto& cols = g.ternaryColumns();
    const int d = static_cast<int>(cols.size());
    // A column up to sign: the smaller of h and 2h. Columns may repeat when there are more of them
    // than points, so the columns are counted per class.
    auto cls = [&](std::uint32_t h) { return std::min(h, g.addTernary(h, h)); };
    std::vector<int> count(g.ternarySize(), 0);
    for (std::uint32_t h : cols) ++count[cls(h)];
    std::vector<std::vector<std::uint32_t>> found;
    std::vector<std::uint32_t> img(mt);
    std::vector<bool> used(d, false);
    // Too many choices to try them all, or the first columns are not the unit vectors whose images
    // the walk chooses: only the identity and the negation.
    double choices = 1;
    bool units = d >= mt;
    for (int i = 0; i < mt; ++i) {
        choices *= 2.0 * (d - i);
        units = units && cols[i] == power(3, i);
    }
    if (choices > maxChoices || !units) {
        for (int i = 0; i < mt; ++i) img[i] = power(3, i);
        found.push_back(img);
        for (auto& x : img) x = g.addTernary(x, x);
        found.push_back(img);
        return found;
    }
    std::vector<int> left;
    auto walk = [&](auto& self, int i) -> void {
        if (found.size() >= limit) return;
        if (i == mt) {
            left = count;
            for (std::uint32_t h : cols)
                if (--left[cls(applyLinear(g, img, h))] < 0) return;
            found.push_back(img);
            return;
        }
        for (int j = 0; j < d; ++j) {
            if (used[j]) continue;
            used[j] = true;
            for (std::uint32_t a : {cols[j], g.addTernary(cols[j], cols[j])}) {
                img[i] = a;
                self(self, i + 1);
            }
            used[j] = false;
        }
    };
    walk(walk, 0);
    return found;
}

// An affine map of the syndrome group: the linear map `linear` (images of the unit vectors) on
// the three-way part, then a translation by `shift`; the two-way part is only translated.
struct AffineMap {
    std::vector<std::uint32_t> linear;
    std::uint32_t shift = 0;
};

// The orbits on the syndrome group of the group generated by `maps`. S + B is carried to M(S) +
// B + v by such a map, since M permutes B, so a union of orbits covers exactly when one element
// of every orbit is covered.
Orbits syndromeOrbits(const Group& g, const std::vector<AffineMap>& maps) {
    const std::uint32_t Qt = g.ternarySize();
    std::vector<std::vector<std::uint32_t>> tables;
    for (const auto& m : maps) {
        std::vector<std::uint32_t> t(Qt);
        for (std::uint32_t x = 0; x < Qt; ++x) t[x] = applyLinear(g, m.linear, x);
        tables.push_back(std::move(t));
    }
    return orbitsOf(g.size(), maps.size(), [&](std::uint32_t x, std::size_t k) {
        const std::uint32_t shift = maps[k].shift;
        return ((x / Qt) ^ (shift / Qt)) * Qt + g.addTernary(tables[k][x % Qt], shift % Qt);
    });
}

// For a handful of syndromes the columns matter more than the search for S: S is placed
// directly. The first syndrome is 0 (a translate of S gives an equivalent code); each further one
// goes where its ball meets most uncovered elements, and then each is moved to its best place
// given the others until no move helps. Returns the number of elements left uncovered.
std::size_t placeFew(const Group& g, std::size_t k, std::mt19937_64& rng, std::vector<std::uint32_t>& S) {
    std::vector<std::uint32_t> cnt(g.size(), 0), hits(g.size(), 0);
    auto mark = [&](std::uint32_t x, int delta) {
        g.ball(x, [&](std::uint32_t y) { cnt[y] += static_cast<std::uint32_t>(delta); });
    };
    // The element whose ball meets most uncovered elements, and how many are left uncovered.
    auto best = [&](std::size_t& left) {
        std::fill(hits.begin(), hits.end(), 0);
        std::size_t uncovered = 0;
        for (std::uint32_t u = 0; u < g.size(); ++u)
            if (cnt[u] == 0) {
                ++uncovered;
                g.ball(u, [&](std::uint32_t x) { ++hits[x]; });
            }
        std::uint32_t arg = 0, top = 0;
        int ties = 0;
        for (std::uint32_t x = 0; x < g.size(); ++x) {
            if (hits[x] > top) {
                top = hits[x], arg = x, ties = 1;
            } else if (hits[x] == top && top > 0 && rng() % ++ties == 0) {
                arg = x;
            }
        }
        left = uncovered - top;
        return arg;
    };
    S.assign(1, 0);
    mark(0, 1);
    std::size_t left = 0;
    while (S.size() < k) {
        S.push_back(best(left));
        mark(S.back(), 1);
    }
    for (bool moved = true; moved && left > 0;) {
        moved = false;
        for (std::size_t i = 1; i < S.size() && left > 0; ++i) {
            const std::size_t before = left;
            mark(S[i], -1);
            std::size_t now = 0;
            const std::uint32_t x = best(now);
            if (now < before) {
                S[i] = x;
                left = now;
                moved = true;
            }
            mark(S[i], 1);
        }
    }
    return left;
}

// The number of syndromes to look for in a group whose syndromes stand for `block` words each:
// the least number that reaches the target, so that where the block does not divide the target the
// code ends a little above it and the search descends on; where that would be no smaller than the
// code known, the most that stays at or below the target. 0 when the group cannot help. With
// `descend`, the most that stays below the code known, so that the search finds what the group
// gives between the two and descends from there.
std::size_t syndromesFor(std::size_t target, std::size_t block, std::size_t known, bool descend) {
    const std::size_t up = (target + block - 1) / block;
    if (descend && known != SIZE_MAX && (known - 1) / block > up) return (known - 1) / block;
    if (up * block < known) return up;
    const std::size_t down = target / block;
    return down * block < known ? down : 0;
}

// The weighted search for S, with the columns beyond the unit vectors moving too. Every `burst`
// steps one of them takes the value that leaves the least weight uncovered with S as it stands (a
// column just changed keeps its value for the next few such moves), and the search goes on from
// the same S and weights in the group with the new columns. onCover(g, S) is called for every
// cover; when it returns true the search ends, otherwise it goes on with one syndrome fewer.
// Returns the fewest elements left uncovered, with `cols` and `bestS` as they were then.
std::size_t columnSearch(
    int mb, int mt, int R, std::size_t k, Columns& cols, std::vector<std::uint32_t>& bestS, int tenure,
    std::uint64_t burst, std::mt19937_64& rng, const std::function<bool()>& stop,
    const std::function<bool(const Group&, const std::vector<std::uint32_t>&)>& onCover) {
    auto g = std::make_unique<Group>(mb, mt, R, cols);
    auto cover = std::make_unique<SyndromeCover>(*g, k, rng);
    const std::uint32_t Q = g->size(), Qt = g->ternarySize();
    const int z = static_cast<int>(cols.binary.size()), d = static_cast<int>(cols.ternary.size());
    // Free columns: binary ones as 0 .. z − mb − 1, then ternary ones.
    const int freeB = std::max(0, z - mb), freeT = std::max(0, d - mt), free = freeB + freeT;
    std::size_t best = cover->uncovered();
    Columns bestCols = cols;
    bestS = cover->members();
    std::vector<std::uint64_t> changedAt(static_cast<std::size_t>(free), 0);
    const std::uint64_t columnTenure = static_cast<std::uint64_t>(std::min(3, std::max(0, free - 1)));
    std::uint64_t moves = 0;
    std::vector<std::uint32_t> lost(Q, 0), lostTouched, gainTouched, stampOf(Q, 0), seen(Q, 0);
    std::vector<std::int64_t> gain(Q, 0);
    std::uint32_t stampNow = 0, seenNow = 0;
    std::vector<std::vector<std::uint32_t>> byBinary, byTernary;  // members by binary / ternary part
    auto neg = [&](std::uint32_t t) { return g->addTernary(t, t); };
    auto cls = [&](std::uint32_t t) { return std::min(t, neg(t)); };
    // The best new value for free column c and the weight then left uncovered; `all` is the ball.
    auto bestValue = [&](int c, const std::vector<std::uint32_t>& all, std::uint32_t& value,
                         std::int64_t& left) {
        const bool binary = c < freeB;
        const std::size_t idx =
            binary ? static_cast<std::size_t>(mb + c) : static_cast<std::size_t>(mt + c - freeB);
        const int coordinate = binary ? static_cast<int>(idx) : z + static_cast<int>(idx);
        // The syndromes only this column gives: they go, and with them the cover of some elements.
        const std::vector<std::uint32_t> without = g->syndromesWithin(R, coordinate),
                                         shorter = g->syndromesWithin(R - 1, coordinate);
        ++seenNow;
        for (std::uint32_t o : without) seen[o] = seenNow;
        std::vector<std::uint32_t> gone;
        for (std::uint32_t o : all)
            if (seen[o] != seenNow) gone.push_back(o);
        for (std::uint32_t s : cover->members())
            for (std::uint32_t o : gone) {
                const std::uint32_t y = g->plus(s, o);
                if (lost[y]++ == 0) lostTouched.push_back(y);
            }
        std::vector<std::uint32_t> open(cover->uncoveredSet().begin(), cover->uncoveredSet().end());
        for (std::uint32_t y : lostTouched) {
            if (lost[y] == cover->count(y)) open.push_back(y);
            lost[y] = 0;
        }
        lostTouched.clear();
        // An open element u is covered by the new value v when u = s + a·v + o for a member s, a
        // nonzero multiple a and o of weight at most R − 1 without this column.
        std::int64_t openWeight = 0;
        for (std::uint32_t u : open) {
            const std::int64_t wu = cover->weights()[u];
            openWeight += wu;
            ++stampNow;
            const std::uint32_t ub = u / Qt, ut = u % Qt;
            for (std::uint32_t o : shorter) {
                const std::uint32_t ob = o / Qt, ot = o % Qt;
                const std::uint32_t rest = g->addTernary(ut, neg(ot));  // ternary part of u − o
                const auto& same = binary ? byTernary[rest] : byBinary[ub ^ ob];
                for (std::uint32_t s : same) {
                    const std::uint32_t v =
                        binary ? (ub ^ ob ^ (s / Qt)) : cls(g->addTernary(rest, neg(s % Qt)));
                    if (v == 0 || stampOf[v] == stampNow) continue;
                    stampOf[v] = stampNow;
                    if (gain[v] == 0) gainTouched.push_back(v);
                    gain[v] += wu;
                }
            }
        }
        const std::uint32_t current = binary ? cols.binary[idx] : cls(cols.ternary[idx]);
        std::int64_t top = -1;
        int ties = 0;
        for (std::uint32_t v : gainTouched) {
            if (v != current && gain[v] > top) {
                top = gain[v], value = v, ties = 1;
            } else if (v != current && gain[v] == top && rng() % ++ties == 0) {
                value = v;
            }
            gain[v] = 0;
        }
        gainTouched.clear();
        left = top < 0 ? std::numeric_limits<std::int64_t>::max() : openWeight - top;
    };

    for (std::uint64_t clock = 1;; ++clock) {
        if (cover->uncovered() == 0) {
            best = 0;
            bestCols = cols;
            bestS = cover->members();
            if (onCover(*g, cover->members()) || cover->members().size() <= 1) break;
            cover->remove(cover->leastNeeded(clock));
            continue;
        }
        if ((clock & 255) == 0 && stop()) break;
        cover->step(clock, tenure, rng);
        if (cover->uncovered() < best) {
            best = cover->uncovered();
            bestCols = cols;
            bestS = cover->members();
        }
        if (free == 0 || clock % burst != 0) continue;
        ++moves;
        byBinary.assign(Q / Qt, {});
        byTernary.assign(Qt, {});
        for (std::uint32_t s : cover->members()) {
            byBinary[s / Qt].push_back(s);
            byTernary[s % Qt].push_back(s);
        }
        const std::vector<std::uint32_t> all = g->syndromesWithin(R, -1);
        int bestC = -1;
        std::uint32_t bestV = 0;
        std::int64_t bestLeft = std::numeric_limits<std::int64_t>::max();
        int ties = 0;
        for (int c = 0; c < free; ++c) {
            if (changedAt[c] != 0 && changedAt[c] + columnTenure >= moves) continue;
            std::uint32_t v = 0;
            std::int64_t left = 0;
            bestValue(c, all, v, left);
            if (left < bestLeft) {
                bestLeft = left, bestC = c, bestV = v, ties = 1;
            } else if (left == bestLeft && left != std::numeric_limits<std::int64_t>::max() &&
                       rng() % ++ties == 0) {
                bestC = c, bestV = v;
            }
        }
        if (bestC < 0) continue;
        changedAt[bestC] = moves;
        if (bestC < freeB)
            cols.binary[mb + bestC] = bestV;
        else
            cols.ternary[mt + bestC - freeB] = bestV;
        auto next = std::make_unique<Group>(mb, mt, R, cols);
        const std::vector<std::uint32_t> S = cover->members();
        cover = std::make_unique<SyndromeCover>(*next, S, cover->weights());
        g = std::move(next);
        if (cover->uncovered() < best) {
            best = cover->uncovered();
            bestCols = cols;
            bestS = cover->members();
        }
    }
    cols = bestCols;
    return best;
}

}  // namespace

std::vector<GroupShape> groupShapes(int z, int d, const GroupOptions& o) {
    // Upper bound of the ball size in any group: the number of words of weight at most R.
    const double ball = static_cast<double>(ballWords(z, d, o.R));
    std::vector<GroupShape> shapes;
    for (int mb = 0; mb <= z; ++mb)
        for (int mt = 0; mt <= d; ++mt) {
            if (mb == z && mt == d) continue;
            const double Q = std::pow(2.0, mb) * std::pow(3.0, mt);
            if (Q > o.maxGroup || Q < 2) continue;
            const std::size_t block =
                static_cast<std::size_t>(std::pow(2.0, z - mb) * std::pow(3.0, d - mt) + 0.5);
            const std::size_t k = syndromesFor(o.target, block, o.known, o.descend);
            if (k == 0 || static_cast<double>(k) * ball < Q) continue;
            if (o.onlyMb >= 0 && mb != o.onlyMb) continue;
            if (o.onlyMt >= 0 && mt != o.onlyMt) continue;
            // Golay columns in F3^7: those of F3^6 with a seventh digit drawn per matrix.
            if (o.golay && golayColumns(mt == 7 ? 6 : mt, d).size() != static_cast<std::size_t>(d)) continue;
            shapes.push_back({mb, mt, static_cast<std::uint32_t>(Q), block, k});
        }
    std::sort(shapes.begin(), shapes.end(),
              [](const GroupShape& a, const GroupShape& b) { return a.Q < b.Q; });
    return shapes;
}

bool groupSearch(int z, int d, const GroupOptions& o,
                 const std::function<void(const Code&, const std::string&)>& onFound) {
    const auto t0 = std::chrono::steady_clock::now();
    auto elapsed = [&] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    };
    std::mt19937_64 rng(o.seed);
    std::size_t known = o.known;

    std::vector<GroupShape> shapes = groupShapes(z, d, o);
    if (shapes.empty()) {
        std::cerr << "no syndrome group fits the target\n";
        return false;
    }
    for (const auto& s : shapes)
        std::cerr << "  group 2^" << s.mb << " x 3^" << s.mt << " (" << s.Q << "), " << s.syndromes
                  << " syndromes\n";

    // Per shape the columns that left the fewest elements uncovered so far: half of the attempts
    // (seven in eight where S is placed directly) start from them with one column changed, the
    // rest from new random columns.
    std::vector<Columns> bestColumns(shapes.size());
    std::vector<std::size_t> bestUncovered(shapes.size(), SIZE_MAX);
    constexpr std::size_t kFew = 16;
    static constexpr int kTenures[] = {1, 2, 3, 5, 8, 12};
    std::vector<std::uint32_t> autColumns;  // the columns whose automorphisms are at hand
    std::vector<std::vector<std::uint32_t>> automorphisms;
    std::vector<std::uint64_t> tried(shapes.size(), 0);  // matrices per shape, for the choice of method
    // Column draws per shape, and how many of them let the balls fill the group: a shape where
    // none of the first kMisfits draws does so (one syndrome whose ball would have to be the whole
    // group, say) is given up, and the search ends when every shape is.
    constexpr std::uint64_t kMisfits = 2000;
    std::vector<std::uint64_t> drawn(shapes.size(), 0), fitted(shapes.size(), 0);
    auto hopeless = [&](std::size_t si) { return fitted[si] == 0 && drawn[si] >= kMisfits; };
    bool reached = false;
    // A cover found in shape s: expanded, reported when it is smaller than any before.
    auto found = [&](const GroupShape& s, const Group& g, const std::vector<std::uint32_t>& S) {
        const Code c = expand(z, d, g, S);
        if (c.size() < known) {
            known = c.size();
            std::ostringstream what;
            what << "syndrome group 2^" << s.mb << " x 3^" << s.mt << ", " << S.size() << " syndromes";
            onFound(c, what.str());
        }
        if (c.size() <= o.target) reached = true;
    };
    // The matrices given, in turn.
    std::size_t nextMatrix = 0;
    auto listedColumns = [&] {
        const GroupOptions::Matrix& m = o.matrices[nextMatrix++ % o.matrices.size()];
        return Columns{m.binary, m.ternary};
    };
    // The fewest elements left uncovered in any shape so far, for options.onNear.
    std::size_t nearest = SIZE_MAX;
    auto remember = [&](std::size_t si, std::size_t uncovered, const Columns& cols,
                        const std::vector<std::uint32_t>* S = nullptr) {
        if (o.onNear && S != nullptr && uncovered > 0 && uncovered < nearest) {
            nearest = uncovered;
            const GroupShape& s = shapes[si];
            const Group g(s.mb, s.mt, o.R, cols);
            std::ostringstream what;
            what << "syndrome group 2^" << s.mb << " x 3^" << s.mt << ", " << S->size() << " syndromes, "
                 << uncovered << " elements uncovered";
            o.onNear(expand(z, d, g, *S), uncovered, what.str());
        }
        if (uncovered <= bestUncovered[si]) {
            bestUncovered[si] = uncovered;
            bestColumns[si] = cols;
        }
    };
    for (int round = 0; elapsed() < o.secondsTotal && !reached; ++round) {
        const double slice = 0.05 * std::pow(2.0, std::min(round, 12));
        bool allGiven = true;
        for (std::size_t si = 0; si < shapes.size() && allGiven; ++si) allGiven = hopeless(si);
        if (allGiven) {
            std::cerr << "no columns found whose balls could fill the group\n";
            break;
        }
        for (std::size_t si = 0; si < shapes.size(); ++si) {
            if (hopeless(si)) continue;
            const GroupShape& s = shapes[si];
            const double end = std::min(o.secondsTotal, elapsed() + slice);
            int attempts = 0;
            while (elapsed() < end && !reached) {
                const std::size_t k = syndromesFor(o.target, s.block, known, o.descend);
                if (k == 0) break;
                if (o.columns) {
                    Columns cols = !o.matrices.empty() ? listedColumns()
                                   : bestUncovered[si] != SIZE_MAX && rng() % 2 != 0
                                       ? bestColumns[si]
                                       : Group::randomColumns(z, d, s.mb, s.mt, rng);
                    ++drawn[si];
                    ++fitted[si];
                    ++attempts;
                    static constexpr std::uint64_t kBursts[] = {20, 100, 500, 2500};
                    const int tenure = o.tenure > 0 ? o.tenure : kTenures[rng() % std::size(kTenures)];
                    const std::uint64_t burst = o.burst > 0 ? o.burst : kBursts[rng() % std::size(kBursts)];
                    std::vector<std::uint32_t> S;
                    const std::size_t left = columnSearch(
                        s.mb, s.mt, o.R, k, cols, S, tenure, burst, rng, [&] { return elapsed() >= end; },
                        [&](const Group& g, const std::vector<std::uint32_t>& S) {
                            found(s, g, S);
                            return reached;
                        });
                    remember(si, left, cols, &S);
                    continue;
                }
                // Where S is placed directly the matrices are cheap and the columns are what is
                // searched: most of them start from the best columns so far.
                const bool placed = !o.symmetric && k <= kFew;
                const std::size_t listed = nextMatrix;
                Columns cols = !o.matrices.empty() ? listedColumns()
                               : bestUncovered[si] != SIZE_MAX && (placed ? rng() % 8 != 0 : rng() % 2 != 0)
                                   ? Group::mutate(bestColumns[si], s.mb, s.mt, rng)
                                   : Group::randomColumns(z, d, s.mb, s.mt, rng);
                if (o.golay) {
                    cols.ternary = golayColumns(s.mt == 7 ? 6 : s.mt, d);
                    if (s.mt == 7)
                        for (auto& c : cols.ternary) c += static_cast<std::uint32_t>(rng() % 3) * 729;
                }
                const Group g(s.mb, s.mt, o.R, cols);
                ++drawn[si];
                if (k * g.ballSize() < g.size()) break;  // columns repeat: the balls cannot fill the group
                ++fitted[si];
                ++attempts;
                if (o.symmetric) {
                    // S as a union of orbits of a small group of affine maps that carry the
                    // columns to themselves up to sign.
                    if (cols.ternary != autColumns) {
                        autColumns = cols.ternary;
                        // Fixed columns are searched once, so all their choices are tried.
                        automorphisms = columnAutomorphisms(g, s.mt, 200000, o.golay ? 1e8 : 2e6);
                        if (o.golay && std::getenv("SYSTEMGEN_VERBOSE"))
                            std::cerr << "  " << automorphisms.size() << " column automorphisms\n";
                    }
                    std::vector<AffineMap> maps;
                    // Mostly linear maps: they fix 0 and a subspace, so their orbits come in
                    // several sizes, while a map with a shift often has no fixed point at all.
                    const int gens = 1 + static_cast<int>(rng() % 3);
                    for (int i = 0; i < gens; ++i) {
                        AffineMap m;
                        m.linear = automorphisms[rng() % automorphisms.size()];
                        if (rng() % 4 == 0) m.shift = static_cast<std::uint32_t>(rng() % g.size());
                        maps.push_back(std::move(m));
                    }
                    const Orbits orbits = syndromeOrbits(g, maps);
                    const double mean = static_cast<double>(g.size()) / orbits.count();
                    if (mean < 1.5 || mean * 4 > static_cast<double>(k)) continue;
                    const Ball ball = [&](std::uint32_t x, const std::function<void(std::uint32_t)>& visit) {
                        g.ball(x, visit);
                    };
                    OrbitCover cover(orbits, ball, rng());
                    std::size_t bound = (known + s.block - 1) / s.block;
                    auto report = [&] {
                        std::vector<std::uint32_t> S;
                        for (std::uint32_t e : cover.members())
                            for (std::uint32_t i = orbits.start[e]; i < orbits.start[e + 1]; ++i)
                                S.push_back(orbits.elements[i]);
                        found(s, g, S);
                    };
                    const double groupEnd =
                        std::min(end, elapsed() + 0.5 * std::pow(2.0, std::min(round, 6)));
                    const std::size_t left = runOrbitCover(
                        cover, bound, k, static_cast<int>(rng() % 4), [&] { return elapsed() >= groupEnd; },
                        report);
                    remember(si, static_cast<std::size_t>(static_cast<double>(left) * mean), cols);
                    continue;
                }
                if (k <= 3 || (placed && tried[si]++ % 32 != 0)) {
                    // Few syndromes: the columns are searched, S is placed directly (for up to
                    // sixteen syndromes 31 matrices in 32, since the weighted search also finds
                    // such codes; placing S takes milliseconds, the weighted search far longer).
                    std::vector<std::uint32_t> S;
                    const std::size_t left = placeFew(g, k, rng, S);
                    remember(si, left, cols, &S);
                    if (left == 0) found(s, g, S);
                    continue;
                }
                // The best tenure differs from group to group: unless one is given, every matrix
                // gets one of a spread of values (kTenures).
                const int tenure = o.tenure > 0 ? o.tenure : kTenures[rng() % std::size(kTenures)];
                // Where S is placed directly the weighted search gets at most 0.16 s per matrix, so
                // that the columns are still searched when the slices grow long.
                const double matrixEnd =
                    placed ? std::min(end, elapsed() + 0.01 * std::pow(2.0, std::min(round, 4))) : end;
                SyndromeCover cover(g, k, rng);
                std::size_t bestUnc = cover.uncovered();
                std::vector<std::uint32_t> bestS;  // kept only for options.onNear
                if (o.onNear) bestS = cover.members();
                std::uint64_t lastGain = 0;
                const std::uint64_t patience = static_cast<std::uint64_t>(1000 + 10 * k)
                                               << std::min(round, 16);
                for (std::uint64_t clock = 1;; ++clock) {
                    if (cover.uncovered() == 0) {
                        found(s, g, cover.members());
                        if (cover.members().size() <= 1) break;
                        cover.remove(cover.leastNeeded(clock));
                        bestUnc = cover.uncovered();
                        if (o.onNear) bestS = cover.members();
                        lastGain = clock;
                        continue;
                    }
                    if ((clock & 255) == 0 && elapsed() >= matrixEnd) break;
                    if (clock - lastGain > patience) break;
                    cover.step(clock, tenure, rng);
                    if (cover.uncovered() < bestUnc) {
                        bestUnc = cover.uncovered();
                        lastGain = clock;
                        if (o.onNear) bestS = cover.members();
                    }
                }
                remember(si, bestUnc, cols, &bestS);
                if (!o.matrices.empty() && std::getenv("SYSTEMGEN_VERBOSE"))
                    std::cerr << "  matrix " << listed % o.matrices.size() + 1 << ": " << bestUnc
                              << " uncovered at best\n";
            }
            if (std::getenv("SYSTEMGEN_VERBOSE"))
                std::cerr << "  round " << round << " 2^" << s.mb << " x 3^" << s.mt << ": " << attempts
                          << " matrices, "
                          << (bestUncovered[si] == SIZE_MAX ? std::string("-")
                                                            : std::to_string(bestUncovered[si]))
                          << " uncovered at best\n";
        }
    }
    return reached;
}

}  // namespace systemgen
