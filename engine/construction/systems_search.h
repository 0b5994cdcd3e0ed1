#pragma once
// Choosing a system for a board and a wanted row count: the tolerance window, the tolerance
// search and the development of a special system of any size from the stored systems.

#include <cstdint>
#include <functional>
#include <optional>
#include <random>
#include <vector>

#include "engine/construction/systems_directory.h"
#include "engine/construction/systems_expand.h"

namespace velmora {

// The systems a search chooses from: the directory with its stored matrices, or any other list
// (tests use small ones). The searches read an entry's row count from `statedRows`.
struct SystemCatalog {
    std::vector<SystemEntry> entries;                             // in number order
    std::function<std::optional<SystemMatrix>(int number)> load;  // the matrix of an entry
};
// The directory entries 1..297 that fit a board, with the stored matrices; `statedRows` holds the
// row count of the stored matrix (which differs from the directory's where the directory is at
// fault).
const SystemCatalog& storedCatalog();

// True when target − f ≤ candidate ≤ target + e with e = Round(candidate · percent / 100) and
// f = e; with privileged elements f = Round(3 · e) and e = Round(e / 2). Round is half to even.
bool withinTolerance(int target, int candidate, int percent, bool privileged);

// The directory entry (1..297) for a board of z two-ways and d three-ways and a wanted row
// count, by the three steps of the tolerance search; nothing when the directory has no entry
// with the board's z and d. Row counts are those of the stored matrices.
std::optional<int> toleranceSearch(int twoWays, int threeWays, int target, bool privileged,
                                   const SystemCatalog& catalog = storedCatalog());

struct DevelopmentOptions {
    int target = 0;
    int forceCount = 0;           // forced rows the caller adds
    bool forceTicked = false;     // the force box of the workbench
    bool privileged = false;      // privileged elements present (tolerance window)
    bool storedOrder = false;     // stored column order instead of random assignments where free
    int maxIdleExpansions = 200;  // re-expansions in a row without a new row before giving up
};

enum class DevelopmentStep {
    SlipSystem,
    DirectoryEntry,
    Composite,
    Doubling,
    Product,
    Repetition,
    FullSystem
};

struct [[nodiscard]] DevelopmentResult {
    DevelopmentStep step = DevelopmentStep::FullSystem;
    int systemNumber = 0;  // the entry used (0 for the full system)
    int tolerance = 0;     // the tolerance percent K at which a composite was found
    TPufM rows;
    bool exact = false;  // true: the rows are the result; false: the caller fits them to the target
};

// Develops a special system for a complete board: a slip system of exactly the target size, a
// directory entry near it, or a composite (re-expansions, doubling, product, repetition) at the
// smallest tolerance K = 0..27, else the full system. Every loop is bounded.
DevelopmentResult developSpecialSystem(const BoardStructure& board, const DevelopmentOptions& options,
                                       std::mt19937_64& rng, const SystemCatalog& catalog = storedCatalog());

}  // namespace velmora
