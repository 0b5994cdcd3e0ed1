#include "tools/systemgen/orbit_search.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>
#include <iostream>
#include <numeric>
#include <random>
#include <sstream>
#include <stdexcept>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "tools/systemgen/orbit_cover.h"
#include "tools/systemgen/sat_cover.h"

namespace systemgen {

namespace {

// An isometry of the mixed space: coordinate j goes to coordinate perm[j] (of the same kind), its
// symbol v becoming map[j][v].
struct Isometry {
    std::vector<int> perm;
    std::vector<std::array<std::uint8_t, 3>> map;

    std::string text(int z) const {
        const int n = static_cast<int>(perm.size());
        std::ostringstream out;
        std::vector<bool> seen(n, false);
        bool any = false;
        for (int j = 0; j < n; ++j) {
            if (seen[j] || perm[j] == j) continue;
            out << "(";
            for (int k = j; !seen[k]; k = perm[k]) {
                seen[k] = true;
                out << (k == j ? "" : " ") << k + 1;
            }
            out << ")";
            any = true;
        }
        for (int j = 0; j < n; ++j) {
            const int q = j < z ? 2 : 3;
            bool identity = true;
            for (int v = 0; v < q; ++v) identity = identity && map[j][v] == v;
            if (identity) continue;
            out << (any ? " " : "") << j + 1 << ":";
            for (int v = 0; v < q; ++v) out << int(map[j][v]);
            any = true;
        }
        return any ? out.str() : "identity";
    }
};

// The identity of a space of n coordinates.
Isometry identityIsometry(int n) {
    Isometry g;
    g.perm.resize(n);
    std::iota(g.perm.begin(), g.perm.end(), 0);
    g.map.assign(n, {0, 1, 2});
    return g;
}

// The generators of a group text (see OrbitOptions::group).
std::vector<Isometry> parseGroup(const std::string& text, int z, int d) {
    const int n = z + d;
    auto fail = [&](const std::string& why) {
        throw std::invalid_argument("group \"" + text + "\": " + why);
    };
    std::vector<Isometry> gens;
    std::istringstream parts(text);
    std::string part;
    while (std::getline(parts, part, ',')) {
        Isometry g = identityIsometry(n);
        std::vector<bool> moved(n, false), mapped(n, false);
        std::size_t i = 0;
        auto number = [&] {
            std::size_t end = i;
            while (end < part.size() && part[end] >= '0' && part[end] <= '9') ++end;
            if (end == i) fail("a coordinate is missing");
            if (end - i > 3)
                fail("coordinate " + part.substr(i, end - i) + " is outside 1.." + std::to_string(n));
            const int j = std::stoi(part.substr(i, end - i)) - 1;
            if (j < 0 || j >= n)
                fail("coordinate " + std::to_string(j + 1) + " is outside 1.." + std::to_string(n));
            i = end;
            return j;
        };
        bool any = false;
        while (i < part.size()) {
            if (part[i] == ' ') {
                ++i;
                continue;
            }
            any = true;
            if (part[i] == '(') {
                ++i;
                std::vector<int> cycle;
                while (i < part.size() && part[i] != ')') {
                    if (part[i] == ' ') {
                        ++i;
                        continue;
                    }
                    const int j = number();
                    if (moved[j]) fail("coordinate " + std::to_string(j + 1) + " is in two cycles");
                    if (!cycle.empty() && (j < z) != (cycle.front() < z))
                        fail("a cycle mixes two-way and three-way coordinates");
                    moved[j] = true;
                    cycle.push_back(j);
                }
                if (i == part.size()) fail("a cycle is not closed");
                ++i;
                if (cycle.size() < 2) fail("a cycle needs two coordinates");
                for (std::size_t k = 0; k < cycle.size(); ++k)
                    g.perm[cycle[k]] = cycle[(k + 1) % cycle.size()];
            } else if (part.compare(i, 8, "identity") == 0) {
                i += 8;
            } else {
                const int j = number();
                if (i >= part.size() || part[i] != ':') fail("a symbol map needs \":\"");
                ++i;
                const int q = j < z ? 2 : 3;
                if (mapped[j]) fail("coordinate " + std::to_string(j + 1) + " has two symbol maps");
                mapped[j] = true;
                std::array<bool, 3> hit{false, false, false};
                for (int v = 0; v < q; ++v, ++i) {
                    const int image = i < part.size() ? part[i] - '0' : -1;
                    if (image < 0 || image >= q || hit[image])
                        fail("the symbol map of coordinate " + std::to_string(j + 1) +
                             " is not a permutation of 0.." + std::to_string(q - 1));
                    hit[image] = true;
                    g.map[j][v] = static_cast<std::uint8_t>(image);
                }
                if (i < part.size() && part[i] != ' ') fail("a symbol map is too long");
            }
        }
        if (!any) fail("a generator is empty");
        gens.push_back(std::move(g));
    }
    if (gens.empty()) fail("no generator");
    return gens;
}

// A random isometry of one of three kinds: coordinate cycles of one length per kind with symbol
// maps (three times in five), a translation, or symbol maps alone.
Isometry randomIsometry(int z, int d, std::mt19937_64& rng) {
    const int n = z + d;
    Isometry g = identityIsometry(n);
    static constexpr std::array<std::array<std::uint8_t, 3>, 6> kTernary = {
        {{0, 1, 2}, {1, 2, 0}, {2, 0, 1}, {0, 2, 1}, {2, 1, 0}, {1, 0, 2}}};
    auto chance = [&](double p) { return std::uniform_real_distribution<double>(0, 1)(rng) < p; };
    auto symbolMaps = [&](double p, bool translationsOnly) {
        for (int j = 0; j < n; ++j) {
            if (!chance(p)) continue;
            if (j < z)
                g.map[j] = {1, 0, 2};
            else
                g.map[j] = kTernary[translationsOnly ? 1 + rng() % 2 : 1 + rng() % 5];
        }
    };
    // Cycles of one length over a random part of the coordinates [from, from + count).
    auto cycles = [&](int from, int count) {
        if (count < 2) return;
        const int length = 2 + static_cast<int>(rng() % (count - 1));
        const int most = count / length;
        const int k = 1 + static_cast<int>(rng() % most);
        std::vector<int> coords(count);
        std::iota(coords.begin(), coords.end(), from);
        std::shuffle(coords.begin(), coords.end(), rng);
        for (int c = 0; c < k; ++c)
            for (int i = 0; i < length; ++i)
                g.perm[coords[c * length + i]] = coords[c * length + (i + 1) % length];
    };
    switch (rng() % 5) {
        case 0:
            symbolMaps(0.5, true);
            break;
        case 1:
            symbolMaps(0.4, false);
            break;
        default:
            if (chance(0.7)) cycles(0, z);
            if (chance(0.7)) cycles(z, d);
            symbolMaps(rng() % 3 * 0.2, false);
            break;
    }
    return g;
}

// The partitions of n into parts of non-increasing size.
void partitionsOf(int n, int largest, std::vector<int>& prefix, std::vector<std::vector<int>>& out) {
    if (n == 0) {
        out.push_back(prefix);
        return;
    }
    for (int p = std::min(n, largest); p >= 1; --p) {
        prefix.push_back(p);
        partitionsOf(n - p, p, prefix, out);
        prefix.pop_back();
    }
}

// The block groups of the space: the two-way and the three-way coordinates are cut into blocks of
// consecutive coordinates, and every permutation within a block is in the group, so a union of
// orbits depends only on how many coordinates of each block hold each symbol. On top of that the
// two-way blocks of two or more coordinates may be complemented as a whole (binaryMode 1), and the
// three-way blocks negated as a whole (ternaryMode 1) or coordinate by coordinate (ternaryMode 2,
// the orbits then counting only the nonzero digits per block). Every cut of both kinds and every
// mode is listed.
std::vector<std::vector<Isometry>> blockGroups(int z, int d) {
    const int n = z + d;
    std::vector<std::vector<int>> bin, ter;
    std::vector<int> prefix;
    partitionsOf(z, z, prefix, bin);
    partitionsOf(d, d, prefix, ter);
    std::vector<std::vector<Isometry>> groups;
    for (const auto& pb : bin)
        for (const auto& pt : ter)
            for (int binaryMode = 0; binaryMode < 2; ++binaryMode)
                for (int ternaryMode = 0; ternaryMode < 3; ++ternaryMode) {
                    std::vector<Isometry> gens;
                    bool complemented = false;
                    auto block = [&](int from, int size, bool binary) {
                        if (size >= 2) {
                            Isometry swap = identityIsometry(n);
                            std::swap(swap.perm[from], swap.perm[from + 1]);
                            gens.push_back(swap);
                        }
                        if (size >= 3) {
                            Isometry cycle = identityIsometry(n);
                            for (int i = 0; i < size; ++i) cycle.perm[from + i] = from + (i + 1) % size;
                            gens.push_back(cycle);
                        }
                        const int mode = binary ? binaryMode : ternaryMode;
                        if (mode == 0 || (binary && size < 2)) return;
                        Isometry flip = identityIsometry(n);
                        for (int i = 0; i < (mode == 2 ? 1 : size); ++i)
                            flip.map[from + i] = binary ? std::array<std::uint8_t, 3>{1, 0, 2}
                                                        : std::array<std::uint8_t, 3>{0, 2, 1};
                        gens.push_back(flip);
                        complemented = complemented || binary;
                    };
                    int from = 0;
                    for (int size : pb) block(from, size, true), from += size;
                    for (int size : pt) block(from, size, false), from += size;
                    // A binary mode that changed nothing repeats the group of mode 0.
                    if (binaryMode == 1 && !complemented) continue;
                    if (ternaryMode > 0 && d == 0) continue;
                    // With blocks of one three-way coordinate each, both negations are the same.
                    if (ternaryMode == 2 && pt.front() == 1) continue;
                    if (!gens.empty()) groups.push_back(std::move(gens));
                }
    return groups;
}

// The orbits of the group generated by some isometries.
Orbits isometryOrbits(const Space& S, const std::vector<Isometry>& gens) {
    return orbitsOf(S.N, gens.size(), [&](std::uint32_t x, std::size_t k) {
        const std::uint8_t* dx = S.dig.data() + static_cast<std::size_t>(x) * S.n;
        const Isometry& g = gens[k];
        std::uint32_t y = 0;
        for (int j = 0; j < S.n; ++j) y += g.map[j][dx[j]] * S.w[g.perm[j]];
        return y;
    });
}

template <class F>
void ballRec(const Space& S, std::uint32_t x, const std::uint8_t* dx, int from, int left, F&& f) {
    f(x);
    if (left == 0) return;
    for (int j = from; j < S.n; ++j)
        for (int a = 0; a < S.q[j]; ++a) {
            if (a == dx[j]) continue;
            const std::uint32_t y = x + (a - dx[j]) * S.w[j];
            ballRec(S, y, dx, j + 1, left - 1, f);
        }
}

Code expand(const Space& S, const Orbits& o, const std::vector<std::uint32_t>& chosen) {
    Code c{S.z, S.d, {}};
    for (std::uint32_t e : chosen)
        for (std::uint32_t i = o.start[e]; i < o.start[e + 1]; ++i)
            c.push(S.dig.data() + static_cast<std::size_t>(o.elements[i]) * S.n);
    sortUnique(c);
    return c;
}

// A near cover made whole: the words of the orbits `chosen`, then greedily, one row at a time, the
// word whose ball meets the most of the words still open (every word of the orbits `open`, which
// the chosen orbits leave uncovered). Returns no rows when the rows added could not bring the
// code below `below` (judged by the size of a ball before anything is built).
Code completeNear(const Space& S, const Orbits& o, const OrbitCover& cover, const Ball& ball, int R,
                  std::size_t below) {
    std::size_t openWords = 0;
    for (std::uint32_t e : cover.open()) openWords += o.size(e);
    const std::uint64_t perRow = ballWords(S.z, S.d, R);
    if (cover.cost() + (openWords + perRow - 1) / perRow >= below) return Code{S.z, S.d, {}};
    auto ballOf = [&](std::uint32_t x) {
        std::vector<std::uint32_t> b;
        ball(x, [&](std::uint32_t y) { b.push_back(y); });
        std::sort(b.begin(), b.end());
        b.erase(std::unique(b.begin(), b.end()), b.end());
        return b;
    };
    std::unordered_map<std::uint32_t, int> reach;  // word -> open words in its ball
    std::unordered_set<std::uint32_t> left;
    for (std::uint32_t e : cover.open())
        for (std::uint32_t i = o.start[e]; i < o.start[e + 1]; ++i) {
            left.insert(o.elements[i]);
            for (std::uint32_t y : ballOf(o.elements[i])) ++reach[y];
        }
    Code c = expand(S, o, cover.members());
    while (!left.empty()) {
        if (c.size() + 1 >= below) return Code{S.z, S.d, {}};
        std::uint32_t best = 0;
        int most = 0;
        for (const auto& [y, k] : reach)
            if (k > most || (k == most && y < best)) best = y, most = k;
        c.push(S.dig.data() + static_cast<std::size_t>(best) * S.n);
        for (std::uint32_t x : ballOf(best))
            if (left.erase(x))
                for (std::uint32_t y : ballOf(x)) --reach[y];
    }
    sortUnique(c);
    return c;
}

// How a code made of `count` orbits of the group `group` is described in its origin.
std::string orbitUnion(std::size_t count, const std::string& group) {
    return "union of " + std::to_string(count) + " orbits of the group generated by " + group;
}

// The near cover of `cover` completed (see completeNear) and reported when it is below `best`,
// which it then becomes; `group` names the group in the report.
void reportNear(const Space& S, const Orbits& o, const OrbitCover& cover, const Ball& ball, int R,
                std::size_t& best, const std::string& group,
                const std::function<void(const Code&, const std::string&)>& onFound) {
    const Code c = completeNear(S, o, cover, ball, R, best);
    if (c.size() == 0) return;
    best = c.size();
    onFound(c, orbitUnion(cover.members().size(), group) + ", with " +
                   std::to_string(c.size() - cover.cost()) + " rows more for the words it leaves open");
}

// Whether every generator is a translation (no coordinate moves, every symbol map adds a constant).
bool onlyTranslations(const Space& S, const std::vector<Isometry>& gens) {
    for (const Isometry& g : gens)
        for (int j = 0; j < S.n; ++j) {
            if (g.perm[j] != j) return false;
            for (int v = 0; v < S.q[j]; ++v)
                if (g.map[j][v] != (v + g.map[j][0]) % S.q[j]) return false;
        }
    return true;
}

}  // namespace

bool orbitSearch(int z, int d, const OrbitOptions& opt,
                 const std::function<void(const Code&, const std::string&)>& onFound) {
    const auto t0 = std::chrono::steady_clock::now();
    auto elapsed = [&] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    };
    Space S(z, d);
    S.fillDigits();
    std::mt19937_64 rng(opt.seed);
    std::size_t known = opt.known;
    const bool verbose = std::getenv("SYSTEMGEN_VERBOSE") != nullptr;
    int groups = 0, skipped = 0;
    std::size_t nearest = SIZE_MAX;  // the fewest orbits left open so far, for opt.onNear
    // Groups that came close are searched again, with twice the time each round: half of the
    // slices go to the closest of them, half to new groups.
    struct Tried {
        std::vector<Isometry> gens;
        double uncovered;  // words left uncovered at best below the bound (estimated from the mean orbit)
        double slice;
    };
    std::vector<Tried> pool;
    // A list of groups (the block groups, or the groups given) is gone through once, in turn; then
    // only the closest of them come again.
    const bool listed = opt.blockGroups || !opt.groups.empty();
    std::vector<std::vector<Isometry>> blocks =
        opt.blockGroups ? blockGroups(z, d) : std::vector<std::vector<Isometry>>{};
    for (const std::string& text : opt.groups) blocks.push_back(parseGroup(text, z, d));
    std::size_t nextBlock = 0;
    const std::vector<Isometry> fixed =
        opt.group.empty() ? std::vector<Isometry>{} : parseGroup(opt.group, z, d);
    const std::vector<Isometry> with =
        opt.with.empty() ? std::vector<Isometry>{} : parseGroup(opt.with, z, d);
    while (elapsed() < opt.secondsTotal) {
        std::vector<Isometry> gens;
        double slice = opt.secondsPerGroup;
        Tried* again = nullptr;
        if (!fixed.empty()) {
            gens = fixed;
        } else if (listed && nextBlock < blocks.size()) {
            gens = blocks[nextBlock++];
            gens.insert(gens.end(), with.begin(), with.end());
        } else if (!pool.empty() && (listed || rng() % 2)) {
            std::sort(pool.begin(), pool.end(),
                      [](const Tried& a, const Tried& b) { return a.uncovered < b.uncovered; });
            again = &pool[rng() % std::min<std::size_t>(pool.size(), 3)];
            gens = again->gens;
            slice = again->slice = std::min(2 * again->slice, opt.secondsTotal / 4);
        } else if (listed) {
            break;
        } else {
            const int k = rng() % 10 < 6 ? 1 : rng() % 4 ? 2 : 3;
            gens = with;
            for (int i = 0; i < k; ++i) gens.push_back(randomIsometry(z, d, rng));
        }
        const Orbits orbits = isometryOrbits(S, gens);
        const double mean = static_cast<double>(S.N) / orbits.count();
        const std::size_t aim = std::min(known - 1, opt.target);
        const bool chosen = !fixed.empty() || !opt.groups.empty();
        if (!chosen && (mean < opt.minMeanOrbit || mean * opt.minOrbitsInCode > aim)) {
            ++skipped;
            continue;
        }
        ++groups;
        std::string text;
        for (const auto& g : gens) text += (text.empty() ? "" : ", ") + g.text(z);
        const Ball ball = [&](std::uint32_t x, const std::function<void(std::uint32_t)>& visit) {
            ballRec(S, x, S.dig.data() + static_cast<std::size_t>(x) * S.n, 0, opt.R, visit);
        };
        // With the rows restricted, the search and the solver see only the orbits made of allowed
        // words as covering ones; every orbit still has to be covered.
        std::vector<std::uint8_t> orbitAllowed;
        if (opt.allowed) {
            orbitAllowed.assign(orbits.count(), 1);
            for (std::uint32_t x = 0; x < S.N; ++x)
                if (!(*opt.allowed)[x]) orbitAllowed[orbits.of[x]] = 0;
        }
        const Ball rowBall =
            !opt.allowed ? ball : Ball([&](std::uint32_t x, const std::function<void(std::uint32_t)>& visit) {
                ballRec(S, x, S.dig.data() + static_cast<std::size_t>(x) * S.n, 0, opt.R,
                        [&](std::uint32_t y) {
                            if (orbitAllowed[orbits.of[y]]) visit(y);
                        });
            });
        if (!opt.solver.empty()) {
            // The solver decides the group: covers of at most known - 1 words, smaller each time
            // one is found, until none is left or the time is up.
            const double end = std::min(opt.secondsTotal, elapsed() + slice);
            SatAnswer answer;
            while (known > opt.target && elapsed() < end) {
                // No cover needs more than every word (known may stand for no code at all).
                const std::size_t most = std::min<std::size_t>(known - 1, S.N);
                if (orbits.count() * most > opt.maxSatVariables) {
                    answer.error = "too large for the solver";
                    break;
                }
                answer = satOrbitCover(
                    orbits, rowBall, most, opt.solver, end - elapsed(),
                    !opt.allowed && onlyTranslations(S, gens) ? static_cast<std::int64_t>(orbits.of[0]) : -1);
                if (!answer.error.empty()) throw std::runtime_error(answer.error);
                if (answer.status != SatAnswer::Cover) break;
                const Code c = expand(S, orbits, answer.chosen);
                if (c.size() >= known) break;  // cannot happen: the counter bounds the size
                known = c.size();
                onFound(c, orbitUnion(answer.chosen.size(), text) + ", found by a SAT solver");
            }
            if (known <= opt.target) return true;
            const bool proven = answer.status == SatAnswer::NoCover;
            if (verbose)
                std::cerr << "  group " << text << ": " << orbits.count() << " orbits (mean " << mean << "), "
                          << (proven                 ? "no cover below " + std::to_string(known)
                              : answer.error.empty() ? "undecided below " + std::to_string(known)
                                                     : answer.error)
                          << " (" << answer.variables << " variables, " << answer.clauses << " clauses)\n";
            // A group proven to hold no smaller cover is done; an undecided one may come again.
            if (!fixed.empty()) {
                if (proven) break;
            } else if (!again) {
                if (!proven && answer.error.empty())
                    pool.push_back({gens, static_cast<double>(orbits.count()), slice});
            } else if (proven) {
                pool.erase(pool.begin() + (again - pool.data()));
            }
            continue;
        }
        OrbitCover cover(orbits, rowBall, rng());
        if (!cover.coverable()) {
            // Some orbit has no allowed row within reach: the group holds no cover at all.
            if (verbose) std::cerr << "  group " << text << ": some orbit has no allowed row near it\n";
            if (!fixed.empty()) break;
            continue;
        }
        cover.setPlain(opt.plain);
        if (opt.start)
            for (std::size_t i = 0; i < opt.start->size(); ++i) {
                const std::uint32_t e = orbits.of[S.index(opt.start->row(i))];
                if (orbitAllowed.empty() || orbitAllowed[e]) cover.include(e);
            }
        std::size_t bound = known;
        const int drawn = static_cast<int>(rng() % 4);
        const int tenure = opt.tenure >= 0 ? opt.tenure : drawn;
        auto report = [&] {
            const Code c = expand(S, orbits, cover.members());
            if (c.size() < known) {
                known = c.size();
                onFound(c, orbitUnion(cover.members().size(), text));
            }
        };
        auto near = [&] {
            reportNear(S, orbits, cover, ball, opt.R, known, text, onFound);
            if (opt.onNear && cover.uncovered() < nearest) {
                nearest = cover.uncovered();
                opt.onNear(expand(S, orbits, cover.members()), nearest,
                           orbitUnion(cover.members().size(), text));
            }
        };
        const double end = std::min(opt.secondsTotal, elapsed() + slice);
        // A group that gave a cover keeps its place at the head of the pool (0 uncovered).
        const std::size_t bestUnc = runOrbitCover(
            cover, bound, opt.target, tenure, [&] { return elapsed() >= end; }, report, near);
        if (known <= opt.target) return true;
        if (bound <= opt.target) return true;
        // A group searched again without coming closer leaves the pool.
        const double left = bestUnc == SIZE_MAX ? 1e18 : static_cast<double>(bestUnc) * mean;
        if (!fixed.empty()) {
            // The one fixed group is searched again anyway.
        } else if (!again) {
            pool.push_back({gens, left, slice});
        } else if (left < again->uncovered) {
            again->uncovered = left;
        } else {
            pool.erase(pool.begin() + (again - pool.data()));
        }
        if (verbose)
            std::cerr << "  group " << text << ": " << orbits.count() << " orbits (mean " << mean
                      << "), best " << bound << ", " << bestUnc << " uncovered at best below it\n";
    }
    if (verbose) std::cerr << "  " << groups << " groups searched, " << skipped << " skipped\n";
    return false;
}

namespace {

// The word x + t (digit by digit, modulo 2 or 3).
std::uint32_t plusWord(const Space& S, std::uint32_t x, std::uint32_t t) {
    const std::uint8_t* dx = S.dig.data() + static_cast<std::size_t>(x) * S.n;
    const std::uint8_t* dt = S.dig.data() + static_cast<std::size_t>(t) * S.n;
    std::uint32_t y = 0;
    for (int j = 0; j < S.n; ++j) y += static_cast<std::uint32_t>((dx[j] + dt[j]) % S.q[j]) * S.w[j];
    return y;
}

// The word x − y (digit by digit, modulo 2 or 3).
std::uint32_t minusWord(const Space& S, std::uint32_t x, std::uint32_t y) {
    const std::uint8_t* dx = S.dig.data() + static_cast<std::size_t>(x) * S.n;
    const std::uint8_t* dy = S.dig.data() + static_cast<std::size_t>(y) * S.n;
    std::uint32_t t = 0;
    for (int j = 0; j < S.n; ++j) t += static_cast<std::uint32_t>((dx[j] + S.q[j] - dy[j]) % S.q[j]) * S.w[j];
    return t;
}

// The translation by t as an isometry.
Isometry translation(const Space& S, std::uint32_t t) {
    Isometry g = identityIsometry(S.n);
    const std::uint8_t* dt = S.dig.data() + static_cast<std::size_t>(t) * S.n;
    for (int j = 0; j < S.n; ++j)
        for (int v = 0; v < S.q[j]; ++v) g.map[j][v] = static_cast<std::uint8_t>((v + dt[j]) % S.q[j]);
    return g;
}

// The group of translations spanned by `gens`, as words.
std::vector<std::uint32_t> spanOf(const Space& S, const std::vector<std::uint32_t>& gens) {
    std::vector<std::uint32_t> span{0};
    std::vector<std::uint8_t> seen(S.N, 0);
    seen[0] = 1;
    for (std::size_t i = 0; i < span.size(); ++i)
        for (std::uint32_t g : gens) {
            const std::uint32_t y = plusWord(S, span[i], g);
            if (!seen[y]) seen[y] = 1, span.push_back(y);
        }
    return span;
}

// A basis of the group formed by `elements` (translations of one prime order), taken greedily.
std::vector<std::uint32_t> basisOf(const Space& S, const std::vector<std::uint32_t>& elements) {
    std::vector<std::uint32_t> basis;
    std::vector<std::uint8_t> inSpan(S.N, 0);
    inSpan[0] = 1;
    for (std::uint32_t t : elements) {
        if (inSpan[t]) continue;
        basis.push_back(t);
        for (std::uint32_t y : spanOf(S, basis)) inSpan[y] = 1;
    }
    return basis;
}

// The elements Σ c_i · basis_i (c in F_q^k) with f · c = 0 for every functional f of `fs`: the
// common kernel of the functionals.
std::vector<std::uint32_t> kernelOf(const Space& S, const std::vector<std::uint32_t>& basis, int q,
                                    const std::vector<std::vector<int>>& fs) {
    const int k = static_cast<int>(basis.size());
    std::vector<std::uint32_t> out;
    std::vector<int> c(k, 0);
    for (;;) {
        const bool inKernel = std::all_of(fs.begin(), fs.end(), [&](const std::vector<int>& f) {
            int dot = 0;
            for (int i = 0; i < k; ++i) dot += f[i] * c[i];
            return dot % q == 0;
        });
        if (inKernel) {
            std::uint32_t x = 0;
            for (int i = 0; i < k; ++i)
                for (int m = 0; m < c[i]; ++m) x = plusWord(S, x, basis[i]);
            out.push_back(x);
        }
        int i = 0;
        while (i < k && ++c[i] == q) c[i++] = 0;
        if (i == k) break;
    }
    return out;
}

// A subgroup of index q^codim of the group spanned by `basis` (translations of order q), drawn at
// random: the common kernel of codim random functionals of full rank. Returns its basis.
std::vector<std::uint32_t> randomSubgroup(const Space& S, const std::vector<std::uint32_t>& basis, int q,
                                          int codim, std::mt19937_64& rng) {
    const int k = static_cast<int>(basis.size());
    std::size_t want = 1;
    for (int i = 0; i < k - codim; ++i) want *= static_cast<std::size_t>(q);
    for (;;) {
        std::vector<std::vector<int>> fs(static_cast<std::size_t>(codim), std::vector<int>(k));
        for (auto& f : fs)
            for (int& v : f) v = static_cast<int>(rng() % static_cast<std::uint64_t>(q));
        const std::vector<std::uint32_t> kernel = kernelOf(S, basis, q, fs);
        if (kernel.size() == want) return basisOf(S, kernel);
    }
}

// The nonzero functionals on F_q^k up to a scalar (first nonzero entry 1).
std::vector<std::vector<int>> functionals(int k, int q) {
    std::vector<std::vector<int>> out;
    std::vector<int> f(k, 0);
    for (;;) {
        int i = 0;
        while (i < k && ++f[i] == q) f[i++] = 0;
        if (i == k) break;
        int first = 0;
        while (f[first] == 0) ++first;
        if (f[first] == 1) out.push_back(f);
    }
    return out;
}

}  // namespace

bool refineSearch(const Code& startCode, const RefineOptions& opt,
                  const std::function<void(const Code&, const std::string&)>& onFound) {
    const auto t0 = std::chrono::steady_clock::now();
    auto elapsed = [&] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    };
    const bool verbose = std::getenv("SYSTEMGEN_VERBOSE") != nullptr;
    Space S(startCode.z, startCode.d);
    S.fillDigits();
    std::mt19937_64 rng(opt.seed);
    Code code = startCode;
    sortUnique(code);
    const Ball ball = [&](std::uint32_t x, const std::function<void(std::uint32_t)>& visit) {
        ballRec(S, x, S.dig.data() + static_cast<std::size_t>(x) * S.n, 0, opt.R, visit);
    };
    if (code.size() == 0) return false;
    std::size_t best = code.size();  // the smallest cover reported, perhaps not a union of cosets
    while (elapsed() < opt.secondsTotal) {
        std::vector<std::uint8_t> in(S.N, 0);
        std::vector<std::uint32_t> words;
        for (std::size_t i = 0; i < code.size(); ++i) {
            const std::uint32_t x = S.index(code.row(i));
            in[x] = 1;
            words.push_back(x);
        }
        // The translations keeping the code: each is some word minus the first.
        std::vector<std::uint32_t> binary, ternary;
        for (std::uint32_t c : words) {
            const std::uint32_t t = minusWord(S, c, words[0]);
            if (t == 0 || !std::all_of(words.begin(), words.end(),
                                       [&](std::uint32_t x) { return in[plusWord(S, x, t)] != 0; }))
                continue;
            const std::uint8_t* dt = S.dig.data() + static_cast<std::size_t>(t) * S.n;
            const bool noTernary = std::all_of(dt + S.z, dt + S.n, [](std::uint8_t v) { return v == 0; });
            const bool noBinary = std::all_of(dt, dt + S.z, [](std::uint8_t v) { return v == 0; });
            if (noTernary) binary.push_back(t);
            if (noBinary) ternary.push_back(t);
        }
        const std::vector<std::uint32_t> basis2 = basisOf(S, binary), basis3 = basisOf(S, ternary);
        if (verbose)
            std::cerr << "  code of " << code.size() << " rows, translations 2^" << basis2.size() << " x 3^"
                      << basis3.size() << "\n";
        // The subgroups of index 2 and 3: a functional on one part, the other part whole. With a
        // given index 2^a · 3^b instead: 64 subgroups drawn at random, a functionals on the binary
        // part and b on the ternary part.
        std::vector<std::vector<std::uint32_t>> subs;  // the generators of each subgroup
        if (opt.binaryCodim >= 0) {
            if (opt.binaryCodim > static_cast<int>(basis2.size()) ||
                opt.ternaryCodim > static_cast<int>(basis3.size())) {
                if (verbose) std::cerr << "  the translations have no subgroup of that index\n";
                return false;
            }
            for (int i = 0; i < 64; ++i) {
                std::vector<std::uint32_t> gens = randomSubgroup(S, basis2, 2, opt.binaryCodim, rng);
                const std::vector<std::uint32_t> gens3 = randomSubgroup(S, basis3, 3, opt.ternaryCodim, rng);
                gens.insert(gens.end(), gens3.begin(), gens3.end());
                subs.push_back(std::move(gens));
            }
        }
        for (int part = 0; part < 2 && opt.binaryCodim < 0; ++part) {
            const auto& basis = part == 0 ? basis2 : basis3;
            const auto& other = part == 0 ? basis3 : basis2;
            const int q = part == 0 ? 2 : 3;
            for (const auto& f : functionals(static_cast<int>(basis.size()), q)) {
                std::vector<std::uint32_t> gens = basisOf(S, kernelOf(S, basis, q, {f}));
                gens.insert(gens.end(), other.begin(), other.end());
                subs.push_back(std::move(gens));
            }
        }
        if (subs.empty() || (basis2.empty() && basis3.empty())) {
            if (verbose) std::cerr << "  the code is kept by no translation\n";
            return false;
        }
        std::shuffle(subs.begin(), subs.end(), rng);  // each seed goes through them in its own order
        bool improved = false;
        for (const auto& sub : subs) {
            if (elapsed() >= opt.secondsTotal) break;
            std::vector<Isometry> gens;
            std::string text;
            for (std::uint32_t t : sub) {
                gens.push_back(translation(S, t));
                text += (text.empty() ? "" : ", ") + gens.back().text(S.z);
            }
            if (gens.empty()) text = "identity";
            const Orbits orbits = isometryOrbits(S, gens);
            OrbitCover cover(orbits, ball, rng());
            cover.setPlain(opt.plain);
            for (std::uint32_t x : words) cover.include(orbits.of[x]);
            std::size_t bound = code.size();
            const std::size_t startSize = code.size();
            // A smaller union of cosets becomes the code to refine further; it is saved when it is
            // also below every near cover completed so far.
            auto report = [&] {
                const Code c = expand(S, orbits, cover.members());
                if (c.size() >= code.size()) return;
                code = c;
                improved = true;
                if (c.size() >= best) return;
                best = c.size();
                onFound(c, orbitUnion(cover.members().size(), text) + ", refined from a code of " +
                               std::to_string(startSize) + " rows");
            };
            auto near = [&] {
                reportNear(S, orbits, cover, ball, opt.R, best,
                           text + ", refined from a code of " + std::to_string(startSize) + " rows", onFound);
            };
            const double end = std::min(opt.secondsTotal, elapsed() + opt.secondsPerGroup);
            const std::size_t left = runOrbitCover(
                cover, bound, opt.target, static_cast<int>(rng() % 4), [&] { return elapsed() >= end; },
                report, near);
            if (verbose)
                std::cerr << "  group " << text << ": " << orbits.count() << " orbits, best " << best
                          << " (union of cosets " << code.size() << "), " << left
                          << " uncovered at best below it\n";
            if (best <= opt.target) return true;
            if (improved) break;  // the new code may have fewer translations: start again from it
        }
    }
    return false;
}

std::vector<KeptTranslation> keptTranslations(const Code& code, std::size_t count) {
    Space S(code.z, code.d);
    S.fillDigits();
    std::vector<std::uint32_t> words;
    for (std::size_t i = 0; i < code.size(); ++i) words.push_back(S.index(code.row(i)));
    std::vector<std::size_t> kept(S.N, 0);
    for (std::uint32_t a : words)
        for (std::uint32_t b : words)
            if (a != b) ++kept[minusWord(S, b, a)];
    std::vector<std::uint32_t> order;
    for (std::uint32_t t = 1; t < S.N; ++t)
        if (kept[t] != 0 && minusWord(S, 0, t) >= t) order.push_back(t);  // −t is listed with t
    std::stable_sort(order.begin(), order.end(),
                     [&](std::uint32_t x, std::uint32_t y) { return kept[x] > kept[y]; });
    if (order.size() > count) order.resize(count);
    std::vector<KeptTranslation> out;
    for (std::uint32_t t : order) out.push_back({kept[t], translation(S, t).text(S.z)});
    return out;
}

}  // namespace systemgen
