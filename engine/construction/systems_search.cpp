/*
 * Picks a stored system for a board's z, d and wanted row count, and composes rows from one when
 * no entry fits directly. firstEntry makes the tolerance choices in catalog order, so that order
 * settles ties. toleranceSearch returns just a number; developSpecialSystem also loads and expands
 * the matrix, and moves to its next step only when the one before found nothing. The random
 * generator is passed by reference, so each random assignment advances it for the next.
 * catalog.load must give a matrix for each entry a search can return, as its result is
 * dereferenced at once.
 */
#include "engine/construction/systems_search.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numeric>
#include <unordered_set>

#include "engine/construction/systems_directory.h"

namespace velmora {

namespace {

// A half goes to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
long roundHalfEven(double x) {
    const double lower = std::floor(x);
    const double diff = x - lower;
    if (diff > 0.5) return static_cast<long>(lower) + 1;
    if (diff < 0.5) return static_cast<long>(lower);
    return static_cast<long>(lower) + (std::fmod(lower, 2.0) == 0.0 ? 0 : 1);
}

// The first entry (number order) that satisfies `accept`; 0 when none does. An entry's rows are
// its stated rows, which for the stored catalog are the rows of its stored matrix.
int firstEntry(const SystemCatalog& catalog,
               const std::function<bool(const SystemEntry&, int rows)>& accept) {
    for (const auto& e : catalog.entries)
        if (accept(e, e.statedRows)) return e.number;
    return 0;
}

// The number must be in the catalog, as one returned by firstEntry is. The reference points into
// the catalog's entries.
const SystemEntry& entryOf(const SystemCatalog& catalog, int number) {
    return *std::find_if(catalog.entries.begin(), catalog.entries.end(),
                         [&](const SystemEntry& e) { return e.number == number; });
}

bool hasEntryFor(const SystemCatalog& catalog, int z, int d) {
    return firstEntry(catalog,
                      [&](const SystemEntry& e, int) { return e.twoWays == z && e.threeWays == d; }) != 0;
}

// Step 1 of the tolerance search over the given types, then step 2; 0 when neither finds one.
int searchSteps12(const SystemCatalog& catalog, int z, int d, int target, bool privileged,
                  std::initializer_list<int> types) {
    for (int t = 0; t <= 30; ++t) {
        int found = 0;
        for (int type : types) {
            const int n = firstEntry(catalog, [&](const SystemEntry& e, int rows) {
                return e.type == type && e.twoWays == z && e.threeWays == d &&
                       withinTolerance(target, rows, t, privileged);
            });
            // There is no break here: when several types match at the same percent, the last one
            // in the list wins.
            if (n != 0) found = n;
        }
        if (found != 0) return found;
    }
    // Nothing lay within 30 percent, so an entry not above the target is taken, type 2 before 3
    // before 4. It is the first in catalog order, not the one nearest to the target.
    for (int type : {2, 3, 4}) {
        const int n = firstEntry(catalog, [&](const SystemEntry& e, int rows) {
            return e.type == type && e.twoWays == z && e.threeWays == d && rows <= target;
        });
        if (n != 0) return n;
    }
    return 0;
}

// Keeps rows in order of arrival; `seen` holds their bits, so a repeat is refused without a scan.
struct RowSet {
    TPufM rows;
    std::unordered_set<std::uint64_t> seen;
    bool add(TErg row) {
        if (!seen.insert(row.bits).second) return false;
        rows.push_back(row);
        return true;
    }
};

// Appends the rows of fresh random expansions that are not yet present until `capacity` rows
// are collected, the full system is exhausted or `maxIdle` expansions in a row add nothing.
TPufM collectByReexpansion(const SystemMatrix& matrix, const BoardStructure& board, long capacity,
                           int maxIdle, std::mt19937_64& rng) {
    RowSet set;
    const auto full = fullSystemCount(board);
    int idle = 0;
    // A capacity of zero or less gives no rows. The idle limit is needed because random column
    // orders may keep producing rows already present before the capacity is reached.
    while (static_cast<long>(set.rows.size()) < capacity && set.rows.size() < full && idle < maxIdle) {
        bool added = false;
        for (const TErg row : expandSystem(matrix, board, randomColumnOrder(board, rng))) {
            if (static_cast<long>(set.rows.size()) >= capacity) break;
            added |= set.add(row);
        }
        idle = added ? 0 : idle + 1;
    }
    // A member of a local object is not moved on return by itself; without std::move the rows
    // would be copied.
    return std::move(set.rows);
}

// The two-way part of combination index c: bit k chooses the outcome of the k-th two-way game.
TErg twoWayPart(const BoardStructure& board, std::uint32_t c) {
    // With two two-way games, c = 2 (binary 10) gives the first game its first crossed outcome and
    // the second game its second. Bits of c above the number of two-ways have no effect.
    TErg part;
    int k = 0;
    for (int g = 1; g <= kGames; ++g) {
        const auto& game = board.games[g - 1];
        if (game.count != 2) continue;
        part.insert(elementOf(g, game.positions[(c >> k) & 1u]));
        ++k;
    }
    return part;
}

TErg twoWayMask(const BoardStructure& board) {
    TErg mask;
    for (int g = 1; g <= kGames; ++g)
        if (board.games[g - 1].count == 2) mask = mask | gameMask(g);
    return mask;
}

ColumnAssignment columnsFor(const BoardStructure& board, bool storedOrder, std::mt19937_64& rng) {
    return storedOrder ? storedColumnOrder(board) : randomColumnOrder(board, rng);
}

}  // namespace

const SystemCatalog& storedCatalog() {
    static const SystemCatalog catalog = [] {
        SystemCatalog c;
        // Taken by value, so overwriting statedRows below leaves the directory as it is.
        for (auto e : systemDirectory()) {
            if (!e.fitsABoard()) continue;
            e.statedRows = storedRowCount(e.number);
            c.entries.push_back(e);
        }
        c.load = [](int number) { return loadSystem(number); };
        return c;
    }();
    return catalog;
}

// The percent is taken of the candidate, not of the target. For target 100, candidate 110 and 10
// percent, e is 11 and the window 89 to 111 accepts it; with privileged elements the window is 67
// to 106 and refuses it.
bool withinTolerance(int target, int candidate, int percent, bool privileged) {
    long e = roundHalfEven(static_cast<double>(candidate) * percent / 100.0);
    long f = e;
    if (privileged) {
        // f must be computed before the next line halves e.
        f = roundHalfEven(3.0 * static_cast<double>(e));
        e = roundHalfEven(static_cast<double>(e) / 2.0);
    }
    return target - f <= candidate && candidate <= target + e;
}

std::optional<int> toleranceSearch(int twoWays, int threeWays, int target, bool privileged,
                                   const SystemCatalog& catalog) {
    if (const int n = searchSteps12(catalog, twoWays, threeWays, target, privileged, {1, 2, 3, 4})) return n;
    // For a board that no entry matches, this saves the loop below from running to its bound.
    if (!hasEntryFor(catalog, twoWays, threeWays)) return std::nullopt;
    // The window grows with the percent, so some entry with the board's z and d falls into it.
    for (int t = 0;; ++t) {
        // The type no longer counts here, so an entry of type 0 can be returned too.
        const int n = firstEntry(catalog, [&](const SystemEntry& e, int rows) {
            return e.twoWays == twoWays && e.threeWays == threeWays &&
                   withinTolerance(target, rows, t, privileged);
        });
        if (n != 0) return n;
        // Small entries can need far more than 100 percent: without privileged elements, 10 rows
        // reach a target of 1000 at t = 9895. The window of an entry with 0 rows never grows, so
        // the loop needs this bound.
        if (t > 100000) return std::nullopt;
    }
}

DevelopmentResult developSpecialSystem(const BoardStructure& board, const DevelopmentOptions& o,
                                       std::mt19937_64& rng, const SystemCatalog& catalog) {
    DevelopmentResult result;
    const int z = board.twoWays, d = board.threeWays, T = o.target;
    // An incomplete board gives the default result: step FullSystem, no rows, exact false.
    if (!board.complete()) return result;

    // 1. A slip system of exactly the target size.
    for (const auto& e : catalog.entries) {
        if (e.number < 1 || e.number > 15) continue;
        if (e.twoWays == z && e.threeWays == d && e.statedRows == T) {
            result.step = DevelopmentStep::SlipSystem;
            result.systemNumber = e.number;
            result.rows = expandSystem(*catalog.load(e.number), board, columnsFor(board, o.storedOrder, rng));
            result.exact = true;
            return result;
        }
    }

    // 2. A directory entry near the target (type 0 included).
    if (const int n = searchSteps12(catalog, z, d, T, o.privileged, {0, 1, 2, 3, 4})) {
        result.step = DevelopmentStep::DirectoryEntry;
        result.systemNumber = n;
        result.rows = expandSystem(*catalog.load(n), board, columnsFor(board, o.storedOrder, rng));
        result.exact = static_cast<int>(result.rows.size()) == T;
        return result;
    }

    // 3. Re-expansions of one entry with the board's z and d.
    for (int K = 0; K <= 27; ++K) {
        for (int j = 1; j <= 3; ++j) {
            const int n = firstEntry(catalog, [&](const SystemEntry& e, int rows) {
                return e.twoWays == z && e.threeWays == d && withinTolerance(T, j * rows, K, o.privileged);
            });
            if (n == 0) continue;
            long capacity;
            // Without two-ways the goal is the target less the forced rows if the force box is
            // ticked, else nine tenths of it, 90 for T = 100. With two-ways, j = 1 starts from the
            // entry's own row count instead of the target.
            if (z == 0)
                capacity = o.forceTicked ? T - o.forceCount : roundHalfEven(0.9 * T);
            else
                capacity = j == 1 ? entryOf(catalog, n).statedRows - o.forceCount : T - o.forceCount;
            result.step = DevelopmentStep::Composite;
            result.systemNumber = n;
            result.tolerance = K;
            // storedOrder is not consulted: under one fixed column order each further expansion
            // would bring the same rows again.
            result.rows = collectByReexpansion(*catalog.load(n), board, capacity, o.maxIdleExpansions, rng);
            return result;
        }
    }

    // 4. Doubling, product and repetition of a three-way entry.
    for (int K = 0; K <= 27; ++K) {
        if (d > 0 && z == 0 && d % 2 == 0) {
            const int n = firstEntry(catalog, [&](const SystemEntry& e, int rows) {
                return e.twoWays == 0 && 2 * e.threeWays == d && withinTolerance(T, rows, K, o.privileged);
            });
            if (n != 0) {
                const auto half = *catalog.load(n);
                // Each row is written twice side by side, so 123 becomes 123123. The width doubles
                // to d while the row count stays, which is why the tolerance test above uses plain
                // `rows`.
                SystemMatrix doubled{0, d, {}};
                for (int r = 0; r < half.rows(); ++r)
                    for (int copy = 0; copy < 2; ++copy)
                        doubled.values.insert(doubled.values.end(), half.row(r).begin(), half.row(r).end());
                result.step = DevelopmentStep::Doubling;
                result.systemNumber = n;
                result.tolerance = K;
                result.rows = expandSystem(doubled, board, columnsFor(board, o.storedOrder, rng));
                return result;
            }
        }
        if (z >= 1 && z <= 3 && d > 0) {
            const int combos = 1 << z;
            const int n = firstEntry(catalog, [&](const SystemEntry& e, int rows) {
                return e.twoWays == 0 && e.threeWays == d &&
                       withinTolerance(T, rows * combos, K, o.privileged);
            });
            if (n != 0) {
                const TPufM base =
                    expandThreeWays(*catalog.load(n), board, columnsFor(board, o.storedOrder, rng));
                std::vector<std::uint32_t> order(combos);
                std::iota(order.begin(), order.end(), 0u);
                // Shuffled because `room` cuts rows from the end: the combination that loses rows
                // is then a random one.
                std::shuffle(order.begin(), order.end(), rng);
                // With z = 2 and 9 base rows the product has 36 rows; 2 forced rows leave room for
                // 34, and the last combination loses two.
                const long room = static_cast<long>(base.size()) * combos - o.forceCount;
                result.step = DevelopmentStep::Product;
                result.systemNumber = n;
                result.tolerance = K;
                for (const auto c : order)
                    for (const TErg row : base)
                        if (static_cast<long>(result.rows.size()) < room)
                            result.rows.push_back(row | twoWayPart(board, c));
                return result;
            }
        }
        if (z > 0 && d > 0) {
            for (int u = 1; u <= 3; ++u) {
                const int n = firstEntry(catalog, [&](const SystemEntry& e, int rows) {
                    return e.twoWays == 0 && e.threeWays == d &&
                           withinTolerance(T, u * rows, K, o.privileged);
                });
                if (n == 0) continue;
                const auto matrix = *catalog.load(n);
                const long room = static_cast<long>(u) * matrix.rows() - o.forceCount;
                TPufM rows;
                // Each pass draws a new column order, yet equal three-way rows can still occur;
                // they are separated by their two-way parts below.
                for (int i = 0; i < u; ++i)
                    for (const TErg row : expandThreeWays(matrix, board, randomColumnOrder(board, rng)))
                        if (static_cast<long>(rows.size()) < room) rows.push_back(row);
                // Two-way parts: equal rows in pairs get combinations c and c + 1, the rest their
                // list position modulo 2^z.
                const std::uint32_t combos = 1u << z;
                std::vector<bool> done(rows.size(), false);
                std::uint32_t c = 0;
                for (std::size_t i = 0; i < rows.size(); ++i)
                    for (std::size_t k = i + 1; k < rows.size(); ++k) {
                        if (rows[i] != rows[k]) continue;
                        // c is even here, so c and c + 1 differ in the first two-way game and the
                        // pair becomes distinct. The mask clears a two-way part that an earlier
                        // pairing may have set.
                        rows[i] = (rows[i] - twoWayMask(board)) | twoWayPart(board, c);
                        rows[k] = (rows[k] - twoWayMask(board)) | twoWayPart(board, c + 1);
                        done[i] = done[k] = true;
                        c += 2;
                        // Wrapping keeps c + 1 below 2^z: for z = 2 the pairs get 0 and 1, then 2
                        // and 3, then 0 and 1 again.
                        if (c + 1 >= combos) c = 0;
                    }
                for (std::size_t i = 0; i < rows.size(); ++i)
                    if (!done[i])
                        rows[i] = rows[i] | twoWayPart(board, static_cast<std::uint32_t>(i % combos));
                result.step = DevelopmentStep::Repetition;
                result.systemNumber = n;
                result.tolerance = K;
                result.rows = std::move(rows);
                return result;
            }
        }
    }

    // 5. The full system, to be thinned to the target.
    result.step = DevelopmentStep::FullSystem;
    // systemNumber stays 0 and exact stays false, even if the full system happens to have the
    // target size.
    result.rows = fullSystem(board);
    return result;
}

}  // namespace velmora
