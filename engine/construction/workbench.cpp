/*
 * Carries the decisions behind the row creation window: what a click on the board means, which
 * systems are listed, and how a run arrives at its rows. Each run validates its input first and
 * returns early with a message, then picks a source of rows (full system, stored system, developed
 * system or the grid) and, where the count is off, passes them to the fitting. Everything the
 * window needs comes back in one `WorkbenchResult`; the random generator and the `Progress` are
 * the state shared with the caller.
 */
#include "engine/construction/workbench.h"

#include <algorithm>
#include <array>

#include "engine/construction/systems_directory.h"
#include "engine/construction/systems_expand.h"
#include "engine/construction/systems_matrix.h"
#include "engine/construction/systems_search.h"
#include "engine/model/numbers.h"

namespace velmora {

namespace {

constexpr std::array<int, 5> kColumnLeft{32, 55, 78, 112, 136};
// The distance between games varies from 24 to 27 pixels, hence a table instead of a formula. It
// always exceeds `kMarkSize`, so the marks of two games do not overlap.
constexpr std::array<int, kGames> kGameTop{12, 38, 64, 90, 115, 140, 166, 191, 218, 242, 267, 293, 319};
constexpr int kMarkSize = 16;
// Percent for `withinTolerance`. Without privileged elements a full system of 100 rows allows 30
// rows either way, so wanted counts from 70 to 99 are met by thinning it; with them the upper
// margin halves to 15 and the range starts at 85.
constexpr int kToleranceForFullSystem = 30;

// Every run needs a complete board.
std::optional<BoardStructure> completeBoard(const WorkbenchSettings& s, WorkbenchResult& result) {
    BoardStructure board = structureOf(s.crosses);
    if (board.complete()) return board;
    result.message = workbench_message::kIncompleteBoard;
    return std::nullopt;
}

// The privileged elements, or none with the message that stops the run.
std::optional<TErg> privilegesOf(const WorkbenchSettings& s, WorkbenchResult& result) {
    PrivilegedSet p = privilegedElements(s.privileged, s.pairs, s.crosses);
    if (p.ok()) return p.elements;
    result.message = std::move(p.message);
    return std::nullopt;
}

// The stored order takes nothing from the generator, so this setting also changes every random
// choice that follows in the run.
ColumnAssignment columnsFor(const WorkbenchSettings& s, const BoardStructure& board, std::mt19937_64& rng) {
    return s.storedOrder ? storedColumnOrder(board) : randomColumnOrder(board, rng);
}

TPufM expandStored(int number, const WorkbenchSettings& s, const BoardStructure& board, std::mt19937_64& rng,
                   bool smallest = false) {
    const auto matrix = smallest ? loadSmallestSystem(number) : loadSystem(number);
    // No matrix gives no rows; the caller sees an empty list, not an error.
    if (!matrix) return {};
    return expandSystem(*matrix, board, columnsFor(s, board, rng));
}

// Thins or fills `rows` to `target` into the result, entering the busy state.
void fitInto(WorkbenchResult& result, const WorkbenchSettings& s, TErg privileged, TPufM rows, int target,
             std::mt19937_64& rng, Progress& progress) {
    // Set even when the count already matches and no fitting runs; `result.fit` then stays empty.
    result.busy = true;
    if (rows.size() == static_cast<std::size_t>(target)) {
        result.rows = std::move(rows);
        return;
    }
    FitSettings f;
    f.privileged = privileged;
    // Computed from the target of this fitting, since the force count is a share of the wanted
    // rows.
    f.forceCount = forceCount(s.force, s.strength, target, privileged);
    f.strength = s.strength;
    f.goal = s.goal;
    f.shuffle = s.shuffle;
    f.passBudget = s.passBudget;
    result.fit = fitRows(s.crosses, rows, static_cast<std::size_t>(target), f, rng, progress);
    result.rows = result.fit->rows;
    // A message entered earlier in the run takes precedence over the one from the fitting.
    if (result.message.empty()) result.message = result.fit->info;
}

// Replaces the message as well: without an argument, an earlier one is cleared.
void produce(WorkbenchResult& result, RunOutcome how, TPufM rows, std::string message = {}) {
    result.how = how;
    result.produced = true;
    result.rows = std::move(rows);
    result.message = std::move(message);
}

// The full system into the table, unless it is too large for it.
void developFull(WorkbenchResult& result, const BoardStructure& board) {
    // Checked by count before any row is built. Twelve three-ways (531441 rows) pass, thirteen
    // (1594323) do not; `produced` then stays false and only the message is returned.
    if (fullSystemCount(board) > kLargestFullSystem) {
        result.message = workbench_message::kFullTooLarge;
        return;
    }
    produce(result, RunOutcome::Full, fullSystem(board));
}

// The reduction system of a degree: the first from number 87 up whose type is degree + 1 and
// whose two-ways and three-ways are the board's, else the same from number 1, skipping 14.
int reductionSystem(const BoardStructure& board, int degree) {
    auto fits = [&](const SystemEntry& e) {
        return e.type == degree + 1 && e.twoWays == board.twoWays && e.threeWays == board.threeWays;
    };
    for (const auto& e : systemDirectory())
        if (e.number >= 87 && fits(e)) return e.number;
    // Reached only when no entry from 87 up fits, so a hit here has a smaller number. Returning 0
    // tells the caller that the board has no reduction system of this degree.
    for (const auto& e : systemDirectory())
        if (e.number != 14 && fits(e)) return e.number;
    return 0;
}

}  // namespace

// ---- Cross board --------------------------------------------------------------------------------

int budgetMinutes(int position) {
    static constexpr std::array<int, 10> kMinutes{1, 2, 3, 5, 10, 15, 20, 30, 60, 120};
    return kMinutes[static_cast<std::size_t>(std::clamp(position, 1, 10) - 1)];
}

ThirteenGames thirteenGamesBoard(int clicks) {
    // The doubled remainder keeps the step within 1 to 3 for zero and negative counts too: 4
    // clicks give 1, and 0 clicks give (-1 + 3) % 3 + 1 = 3.
    const int step = ((clicks - 1) % 3 + 3) % 3 + 1;
    TErg crosses;
    for (int g = 1; g <= kGames; ++g)
        for (int k = 1; k <= step; ++k) crosses.insert(elementOf(g, k));
    // Indexed by the current step but naming the next one: after `1` in every game the button
    // offers "13 x XX".
    static constexpr std::array<std::string_view, 3> kNext{"13 x XX", "13 x XXX", "13 x X"};
    return {crosses, kNext[static_cast<std::size_t>(step - 1)]};
}

// The marker area is decided by x alone, at any height. For a cross both coordinates must hit a
// mark: (60, 70) lies in column 2 (54 to 71) and game 3 (64 to 80), while a point between two
// marks gives nothing.
BoardClick boardClickAt(int x, int y) {
    if (x > 108) return {BoardClick::Kind::Marker};
    if (x >= 96) return {};
    int position = 0, game = 0;
    for (int k = 1; k <= 3 && position == 0; ++k) {
        const int left = kColumnLeft[static_cast<std::size_t>(k - 1)];
        if (left - 1 <= x && x <= left + kMarkSize) position = k;
    }
    for (int g = 1; g <= kGames && game == 0; ++g) {
        const int top = kGameTop[static_cast<std::size_t>(g - 1)];
        if (top <= y && y <= top + kMarkSize) game = g;
    }
    if (position == 0 || game == 0) return {};
    return {BoardClick::Kind::Cross, game, position};
}

ReductionChoice reductionChoice(TErg crosses, int degree) {
    const BoardStructure board = structureOf(crosses);
    if (!board.complete() || degree < 1 || degree > 3) return {};
    const auto entry = findReductionTableEntry(board.twoWays, board.threeWays);
    if (!entry) return {};
    const auto i = static_cast<std::size_t>(degree - 1);
    // The label is filled even when the degree is not available, so the count can be shown beside
    // a disabled choice.
    return {formatNumber(entry->rows[i], 0), entry->available[i]};
}

// ---- Privileged outcomes and force --------------------------------------------------------------

PrivilegedSet privilegedElements(bool ticked, const std::vector<PrivilegedPair>& pairs, TErg crosses) {
    PrivilegedSet set;
    if (!ticked) return set;
    for (const PrivilegedPair& pair : pairs) {
        if (pair.game == 0) continue;
        const bool valid = pair.game >= 1 && pair.game <= kGames && pair.position >= 1 && pair.position <= 3;
        // The range test comes first, so `elementOf` is not called with a game or position outside
        // the board.
        if (!valid || !crosses.contains(elementOf(pair.game, pair.position))) {
            set.message = workbench_message::privilegeNotCrossed(pair.game);
            // A failed set is emptied, so elements accepted from earlier pairs do not leak out
            // with the message.
            set.elements = {};
            return set;
        }
        const TErg element{std::uint64_t{1} << elementOf(pair.game, pair.position)};
        // Looks only at the other outcomes of the game, by taking the element itself out of the
        // game's mask. Naming `1` of game 5 twice is therefore harmless; `1` and then `0` of game
        // 5 is a contradiction.
        if (!(set.elements & (gameMask(pair.game) - element)).empty()) {
            set.message = workbench_message::privilegeContradiction(pair.game);
            set.elements = {};
            return set;
        }
        set.elements = set.elements | element;
    }
    return set;
}

int forceCount(bool ticked, int strength, int target, TErg privileged) {
    if (!ticked || privileged.empty() || target <= 0 || strength <= 0) return 0;
    // Each step of strength forces 5 percent of the target: strength 3 with 200 rows gives 3 · 200
    // · 5 / 100 = 30. The product is formed in `long long` so that a large target does not
    // overflow.
    return static_cast<int>(roundedQuotient(static_cast<long long>(strength) * target * 5, 100));
}

// ---- System list --------------------------------------------------------------------------------

SystemList systemList(SystemView view, bool slipOnly, TErg crosses) {
    SystemList list;
    const BoardStructure board = structureOf(crosses);
    // An unselected view filters as well once the board is complete; only an explicit "gefiltert"
    // asks for the missing crosses.
    const bool filter = board.complete() && view != SystemView::All;
    if (view == SystemView::Filtered && !board.complete())
        list.message = workbench_message::kFilterNeedsBoard;
    // Number 0 marks this item; `runSystemFlow` then develops a system for the wanted count
    // instead of looking one up.
    list.items.push_back({SystemChoice{}, 0, "Spezialsystem entwickeln"});
    const int last = slipOnly ? 15 : kDirectorySize;
    for (const auto& e : systemDirectory()) {
        // Stopping here relies on the directory being in number order.
        if (e.number > last) break;
        if (filter && (e.twoWays != board.twoWays || e.threeWays != board.threeWays)) continue;
        list.items.push_back(
            {SystemChoice{e.number, false}, storedRowCount(e.number), storedSystemName(e.number)});
        if (const int rows = smallestRowCount(e.number); rows > 0)
            list.items.push_back({SystemChoice{e.number, true}, rows,
                                  systemName(e.twoWays, e.threeWays, rows) + " (gleiche Garantie)"});
    }
    return list;
}

// ---- Runs ---------------------------------------------------------------------------------------

WorkbenchResult runSystemFlow(const WorkbenchSettings& s, std::optional<SystemChoice> chosen, bool full,
                              int wanted, const Confirm& confirm, std::mt19937_64& rng, Progress& progress) {
    // All input checks come before `busy` is set, so a run stopped by one of them never enters the
    // busy state. After that the full system is considered before the chosen or developed one.
    WorkbenchResult result;
    if (!chosen && !full) {
        result.message = workbench_message::kChooseSystem;
        return result;
    }
    const auto complete = completeBoard(s, result);
    if (!complete) return result;
    const auto privilegedOrNone = privilegesOf(s, result);
    if (!privilegedOrNone) return result;
    const BoardStructure& board = *complete;
    const TErg privileged = *privilegedOrNone;

    std::optional<SystemEntry> entry;
    int target = wanted;
    if (chosen && chosen->number != 0) {
        entry = findSystem(chosen->number);
        if (!entry) {
            result.message = workbench_message::kChooseSystem;
            return result;
        }
        // A listed system brings its own row count, and the wanted count from the window is
        // ignored.
        target = chosen->smallest ? smallestRowCount(chosen->number) : storedRowCount(chosen->number);
        result.system = chosen;
    }
    // Ticking the full system needs no count. For the other ways the target is positive from here
    // on, which the unsigned conversion below depends on.
    if (!full && target <= 0) {
        result.message = workbench_message::kWantedMissing;
        return result;
    }
    result.busy = true;
    const std::uint64_t fullCount = fullSystemCount(board);
    if (full) {
        developFull(result, board);
        return result;
    }
    const auto T = static_cast<std::uint64_t>(target);
    // A board of one two-way and two three-ways has 18 rows; a wish for 20 cannot be met with
    // distinct rows, so all 18 are returned with a message saying so.
    if (fullCount < T) {
        produce(result, RunOutcome::Full, fullSystem(board), workbench_message::kFullFewer);
        return result;
    }
    if (fullCount == T) {
        produce(result, RunOutcome::Full, fullSystem(board), workbench_message::kFullExact);
        return result;
    }
    // Only full systems larger than the target get here. The count fits an `int`, as thirteen
    // three-ways give 1594323.
    if (withinTolerance(target, static_cast<int>(fullCount), kToleranceForFullSystem, !privileged.empty())) {
        result.how = RunOutcome::Thinned;
        result.produced = true;
        fitInto(result, s, privileged, fullSystem(board), target, rng, progress);
        return result;
    }
    if (entry) {
        // Asked only now, so a mismatched system whose row count is at, above or close below the
        // full count has already been answered with the full system, without a question.
        if (entry->twoWays != board.twoWays || entry->threeWays != board.threeWays) {
            // Answering No returns without rows, but with `busy` already set.
            if (!confirm(workbench_message::kStructureMismatch)) return result;
            result.fullTicked = true;
            developFull(result, board);
            return result;
        }
        produce(result, RunOutcome::System, expandStored(entry->number, s, board, rng, chosen->smallest));
        return result;
    }

    // No listed system was chosen, so `target` is the wanted count and the rows have to be
    // developed.
    DevelopmentOptions options;
    options.target = target;
    options.forceCount = forceCount(s.force, s.strength, target, privileged);
    options.forceTicked = s.force;
    options.privileged = !privileged.empty();
    options.storedOrder = s.storedOrder;
    DevelopmentResult developed = developSpecialSystem(board, options, rng);
    result.how = RunOutcome::Special;
    result.produced = true;
    // Number 0 stands for the full system, which leaves `system` empty.
    if (developed.systemNumber != 0) result.system = SystemChoice{developed.systemNumber, false};
    // Exact rows are taken as they are; fitting them would thin or fill a finished system.
    if (developed.exact)
        result.rows = std::move(developed.rows);
    else
        fitInto(result, s, privileged, std::move(developed.rows), target, rng, progress);
    return result;
}

WorkbenchResult runRankReduction(const WorkbenchSettings& s, int degree, bool toWanted, int wanted,
                                 std::mt19937_64& rng, Progress& progress) {
    WorkbenchResult result;
    const auto board = completeBoard(s, result);
    if (!board) return result;
    if (degree < 1 || degree > 3) {
        result.message = workbench_message::kChooseDegree;
        return result;
    }
    const auto privileged = privilegesOf(s, result);
    if (!privileged) return result;
    if (toWanted && wanted <= 0) {
        result.message = workbench_message::kWantedMissing;
        return result;
    }
    int number = 0;
    // With the wanted count ticked the system is chosen by size and the degree plays no part,
    // though it has already been required above. Otherwise the degree alone selects it.
    if (toWanted)
        number = toleranceSearch(board->twoWays, board->threeWays, wanted, !privileged->empty()).value_or(0);
    else
        number = reductionSystem(*board, degree);
    // When nothing fits the board the run ends silently: no message, and `produced` stays false.
    if (number == 0) return result;
    result.system = SystemChoice{number, false};
    result.how = RunOutcome::System;
    result.produced = true;
    TPufM rows = expandStored(number, s, *board, rng);
    // Without a wanted count the system keeps its own size and `busy` stays false.
    if (toWanted && rows.size() != static_cast<std::size_t>(wanted))
        fitInto(result, s, *privileged, std::move(rows), wanted, rng, progress);
    else
        result.rows = std::move(rows);
    return result;
}

WorkbenchResult runAdjustment(const WorkbenchSettings& s, const TPufM& gridRows, bool toWanted, int wanted,
                              bool fromSystem, std::mt19937_64& rng, Progress& progress) {
    WorkbenchResult result;
    const auto board = completeBoard(s, result);
    if (!board) return result;
    // Without a wanted count the grid's own size is the target, so an empty grid stops the run
    // with the same message as a missing count.
    const int target = toWanted ? wanted : static_cast<int>(gridRows.size());
    if (target <= 0) {
        result.message = workbench_message::kWantedMissing;
        return result;
    }
    const auto privileged = privilegesOf(s, result);
    if (!privileged) return result;
    TPufM rows = gridRows;
    if (fromSystem) {
        // When no system is near enough, the grid rows stay as the starting point and `how`
        // remains None.
        if (const auto number =
                toleranceSearch(board->twoWays, board->threeWays, target, !privileged->empty())) {
            rows = expandStored(*number, s, *board, rng);
            result.system = SystemChoice{*number, false};
            result.how = RunOutcome::System;
        }
    }
    result.produced = true;
    result.fileLabelCleared = toWanted || fromSystem;
    // A ticked wanted count goes through `fitInto` even when the size already matches, which sets
    // `busy`. Otherwise fitting is needed only when a system replaced the grid rows with a
    // different number of them.
    if (toWanted || rows.size() != static_cast<std::size_t>(target))
        fitInto(result, s, *privileged, std::move(rows), target, rng, progress);
    else
        result.rows = std::move(rows);
    return result;
}

std::string startingLimitText(std::string_view text) {
    // Only the exact text "0" is replaced; an empty field or "00" comes back unchanged.
    return text == "0" ? std::string("1") : std::string(text);
}

namespace workbench_message {

// The game number is printed as entered, so a pair outside 1 to 13 also ends up in this text.
std::string privilegeNotCrossed(int game) {
    return "Wir haben ein Problem: in der gekreuzten Tippstruktur kommt der f\u00fcr Spiel " +
           std::to_string(game) +
           " zu privilegierende Spielausgang nicht vor.\r\rIch breche ab und bitte um Korrektur.";
}

std::string privilegeContradiction(int game) {
    return "Wir haben ein Problem: f\u00fcr Spiel " + std::to_string(game) +
           " sollen zwei verschiedene Spielausg\u00e4nge privilegiert werden, und keine Tippreihe "
           "enth\u00e4lt "
           "beide.\r\rIch breche ab und bitte um Korrektur.";
}

}  // namespace workbench_message

}  // namespace velmora
