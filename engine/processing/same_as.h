#pragma once
// The same-as tip ("Genauso-Tipp"): for N rows, per game how many rows carry each outcome (fixed
// from the structure's percentages), and the search for arrangements of those outcomes into N
// rows with no two rows equal over the free games, under two optional rules: every row holds `1`,
// `0` and `2` (cbJede), and no row has a run of more than L equal outcomes (cbMehr).
//
// The search ends: a pass is up to A = 500000 / N attempts and ends at its first success, else it
// counts as one failure; after 100 · P failures (P = 100000 / A) the search gives up. Between the
// passes the rules relax as the window's loop relaxed them. Before any pass, counting bounds
// answer cases that no arrangement can meet.
//
// searchSameAs repairs each attempt: after the shuffle it swaps two entries of one free game's
// column at a time (the counts stay exact) and keeps every swap that does not raise the number of
// violations; searchSameAsByLoop is the plain loop of shuffles, the test oracle and the benchmark's
// reference. Both take the generator for every shuffle and stop when their Progress asks.

#include <array>
#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "engine/model/coding.h"
#include "engine/model/row.h"
#include "engine/processing/progress.h"

namespace velmora {

// Per game (index game − 1) the rows carrying the outcomes `1`, `0`, `2`.
using SameAsCounts = std::array<std::array<int, 3>, kGames>;

// Count = Round(percentage × N / 100) (half to even); per game, while the three add up to more
// than N the largest (ties `1`, `0`, `2`) loses one, while less the largest gains one. `percent`
// is element-indexed (idx3).
SameAsCounts sameAsCounts(const std::array<double, kElements>& percent, int rows);

// Games whose count for one outcome is N are bankers; the others are free, in game order.
std::vector<int> sameAsFreeGames(const SameAsCounts& counts, int rows);
// 2^Z · 3^D over the free games: Z of them have an outcome of count 0, D have none.
std::uint64_t sameAsFullSystem(const SameAsCounts& counts, int rows);

struct SameAsRules {
    int rows = 0;              // N
    bool everyOutcome = true;  // cbJede: every row with `1`, `0` and `2` over the free games
    bool limitRuns = true;     // cbMehr: runs of equal outcomes at most runLimit long
    int runLimit = 3;          // espMehr
    int runLimitMax = 12;      // the spin edit's maximum
    int maxTips = 10;
};

// The search's own figures, from N.
struct SameAsParameters {
    std::uint64_t attempts = 0;     // A per pass
    std::uint64_t passes = 0;       // P
    std::uint64_t failureStep = 0;  // S
    std::uint64_t rowRuleStep = 0;  // E
    int toleranceStep = 0;          // T
    int runTolerance = 0;           // R
    std::uint64_t failureLimit() const { return 100 * passes; }
};
SameAsParameters sameAsParameters(const SameAsRules& rules);

// False when the counting bounds show that no arrangement exists: N distinct rows deviate from
// each free game's commonest outcome at least as often as the N rows of the full system with the
// fewest deviations, and so do the rows the tip leaves out; and with the 1-0-2 rule alone (whose
// tolerance never rises) every row needs each outcome once over at least three free games.
bool sameAsBoundsAllow(const SameAsCounts& counts, const SameAsRules& rules);

using SameAsTip = std::vector<TAnalyseArray>;

struct [[nodiscard]] SameAsResult {
    SameAsCounts counts{};
    std::uint64_t fullSystem = 0;
    std::string refusal;  // the information that stopped the search before it began; empty else
    std::vector<SameAsTip> tips;
    int runLimit = 0;      // L in force at the end
    int rowTolerance = 0;  // the tolerance in force at the end
    bool stopped = false;  // the Progress asked to stop
    bool bounded = false;  // the counting bounds answered the case
    std::uint64_t failures = 0;
    std::uint64_t attempts = 0;
    std::uint64_t swaps = 0;
    std::vector<std::string> messages;  // the informations to show after the search, in order
};

// Called with each tip as it is found (the window shows it, advances its gauge, plays its sound).
using SameAsTipFound = std::function<void(const SameAsTip& tip, int found)>;

// `counts` as sameAsCounts gives them. Refused (nothing searched): N = 0, or N not below the full
// system. The Progress hears failures against 100 · P.
SameAsResult searchSameAs(const SameAsCounts& counts, const SameAsRules& rules, std::mt19937_64& rng,
                          Progress& progress, const SameAsTipFound& onTip = {});
SameAsResult searchSameAsByLoop(const SameAsCounts& counts, const SameAsRules& rules, std::mt19937_64& rng,
                                Progress& progress, const SameAsTipFound& onTip = {});

// Whether a tip meets the counts, has distinct rows over the free games and keeps the rules with
// the given tolerances; the tests' and the benchmark's check.
bool sameAsTipValid(const SameAsTip& tip, const SameAsCounts& counts, const SameAsRules& rules, int runLimit,
                    int rowTolerance);

namespace same_as_message {
std::string noRows();       // "Bitte legen Sie die gewünschte Tippreihen-Anzahl fest. …"
std::string noRowsTaken();  // "Bitte gebeen Sie …", the same at taking over N
std::string fullSystem();   // the structure's full system has no more rows than wanted
std::string noTip();        // "Mir ist es nicht gelungen, …"
std::string runLimitRaised(int limit);
std::string rowToleranceRaised(int tolerance);
}  // namespace same_as_message

}  // namespace velmora
