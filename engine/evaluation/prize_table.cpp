/*
 * Finds, for tip rows on a board, which combinations of winning rows in the four prize classes can
 * occur, split by how many bankers and two-way games are wrong, and turns them into plates and
 * texts. errorCases lists the splits and admits filters them by mode. buildPrizeTable fills the
 * admitted cases through transformDistances, while buildPrizeTableByLoop counts hits row by row.
 * Both count on a banker game having the same outcome in all rows, so only the number of wrong
 * bankers matters. tipBoard and prizeTableSystem supply boards, and platesOf and plateSheet read
 * the finished table.
 */
#include "engine/evaluation/prize_table.h"

#include <algorithm>
#include <functional>

#include "engine/construction/systems_directory.h"
#include "engine/evaluation/distance_transform.h"
#include "engine/evaluation/tuple_counter.h"
#include "engine/processing/candidate_space.h"

namespace velmora {

namespace {

// The games of each kind in game order.
struct BoardGames {
    // The subset code picks positions in twoWays, not game numbers, so a pick has to go through
    // this list to reach its game.
    std::vector<int> bankers, twoWays, threeWays;
};

BoardGames gamesOf(const BoardStructure& board) {
    BoardGames g;
    for (int game = 1; game <= kGames; ++game) {
        const int count = board.games[static_cast<std::size_t>(game - 1)].count;
        (count == 1 ? g.bankers : count == 2 ? g.twoWays : g.threeWays).push_back(game);
    }
    return g;
}

TErg crossedOf(const BoardStructure& board, int game) {
    const GameStructure& s = board.games[static_cast<std::size_t>(game - 1)];
    TErg cells;
    for (int i = 0; i < s.count; ++i) cells.insert(elementOf(game, s.positions[static_cast<std::size_t>(i)]));
    return cells;
}

TErg crossedOf(const BoardStructure& board) {
    TErg cells;
    for (int game = 1; game <= kGames; ++game) cells = cells | crossedOf(board, game);
    return cells;
}

// Every z-subset of 0..n − 1 in lexicographic order.
void forEachSubset(int n, int z, const std::function<void(const std::vector<int>&)>& visit) {
    // For z = 0 the empty subset is visited once, which is how the case without wrong two-ways
    // gets its single pass. For z > n nothing is visited. The visitor cannot end the walk early.
    std::vector<int> pick(static_cast<std::size_t>(z));
    for (int i = 0; i < z; ++i) pick[static_cast<std::size_t>(i)] = i;
    if (z > n) return;
    while (true) {
        visit(pick);
        int i = z - 1;
        while (i >= 0 && pick[static_cast<std::size_t>(i)] == n - z + i) --i;
        if (i < 0) return;
        ++pick[static_cast<std::size_t>(i)];
        for (int j = i + 1; j < z; ++j)
            pick[static_cast<std::size_t>(j)] = pick[static_cast<std::size_t>(j - 1)] + 1;
    }
}

void sortWins(std::vector<ClassWins>& wins) {
    // Descending by class 1 first, then class 2 and so on, so the best outcome leads the list.
    std::sort(wins.begin(), wins.end(), std::greater<>());
}

PrizeTable emptyTable(const BoardStructure& board, PrizeTableMode mode) {
    PrizeTable t;
    t.twoWays = board.twoWays;
    t.threeWays = board.threeWays;
    t.bankers = kGames - t.twoWays - t.threeWays;
    t.results = fullSystemCount(board);
    // Cases that the mode excludes stay in the list with admitted false, so indices and numbering
    // are the same in all modes.
    t.cases = errorCases(t.bankers, t.twoWays);
    for (ErrorCase& c : t.cases) c.admitted = admits(mode, c);
    return t;
}

}  // namespace

std::optional<PrizeTableMode> parsePrizeTableMode(std::string_view name) {
    if (name == "komplett") return PrizeTableMode::Complete;
    if (name == "bankfehler") return PrizeTableMode::BankerErrors;
    if (name == "zweiwegfehler") return PrizeTableMode::TwoWayErrors;
    if (name == "ohne") return PrizeTableMode::WithoutErrors;
    return std::nullopt;
}

// Builds the cases (b, z) with b + z at most 3, since a fourth wrong game leaves fewer than the 10
// hits of class 4. A case spans one number per z-subset of the two-ways, and the spans follow each
// other without gaps. With 2 bankers and 4 two-ways, (0,0) is 0–0, (0,1) is 1–4, (0,2) is 5–10,
// (0,3) is 11–14 and (1,0) is 15–15.
std::vector<ErrorCase> errorCases(int bankers, int twoWays) {
    std::vector<ErrorCase> cases;
    auto choose = [](int n, int k) {
        int r = 1;
        // The division leaves no remainder because r is a binomial coefficient after each round:
        // choose(4, 2) goes 1, 4, 6.
        for (int i = 0; i < k; ++i) r = r * (n - i) / (i + 1);
        return r;
    };
    int next = 0;
    auto add = [&](int b, int z) {
        ErrorCase c;
        c.bankersWrong = b;
        c.twoWaysWrong = z;
        c.from = next;
        c.to = next + choose(twoWays, z) - 1;
        next = c.to + 1;
        cases.push_back(c);
    };
    for (int b = 0; b <= std::min(bankers, 3); ++b) {
        add(b, 0);
        for (int z = 1; z <= std::min(twoWays, 3) && b + z <= 3; ++z) add(b, z);
    }
    return cases;
}

bool admits(PrizeTableMode mode, const ErrorCase& c) {
    switch (mode) {
        case PrizeTableMode::Complete:
            return true;
        case PrizeTableMode::BankerErrors:
            // Passes the cases that span a single number. That is z = 0, the error-free case
            // included, and also z equal to the number of two-ways, such as both of two two-ways
            // wrong.
            return c.to <= c.from;
        case PrizeTableMode::TwoWayErrors:
            // The error-free case is left out here, unlike in the other modes.
            return c.twoWaysWrong != 0 && c.bankersWrong <= 0;
        case PrizeTableMode::WithoutErrors:
            return c.bankersWrong == 0 && c.twoWaysWrong == 0;
    }
    return false;
}

// Returns one set of cells per number of the case, in the subset order of forEachSubset. The first
// b bankers stand for any b of them, because each banker costs every row the same one hit. The
// board must have at least c.bankersWrong bankers.
std::vector<TErg> errorSets(const BoardStructure& board, const ErrorCase& c) {
    const BoardGames games = gamesOf(board);
    TErg bankerCells;
    for (int i = 0; i < c.bankersWrong; ++i)
        bankerCells = bankerCells | crossedOf(board, games.bankers[static_cast<std::size_t>(i)]);
    std::vector<TErg> sets;
    forEachSubset(static_cast<int>(games.twoWays.size()), c.twoWaysWrong, [&](const std::vector<int>& pick) {
        TErg set = bankerCells;
        for (const int i : pick) set = set | crossedOf(board, games.twoWays[static_cast<std::size_t>(i)]);
        sets.push_back(set);
    });
    return sets;
}

BoardStructure tipBoard(std::span<const TErg> rows) {
    TErg used;
    for (const TErg row : rows) used = used | row;
    return structureOf(used);
}

// Runs one distance transform per set of wrong two-ways and reads all banker counts b from it. A
// wrong game costs every row a hit, so a row at distance d in the remaining games has 13 − b − z −
// d hits. The results therefore never need to be compared with the rows one by one.
PrizeTable buildPrizeTable(std::span<const TErg> rows, const BoardStructure& board, PrizeTableMode mode,
                           Progress* progress) {
    PrizeTable table = emptyTable(board, mode);
    const BoardGames games = gamesOf(board);
    const TErg crossed = crossedOf(board);
    const int maxZ = std::min(table.twoWays, 3);

    // Per number of wrong two-ways z: the banker counts b whose case (b, z) is admitted, and the
    // case's distinct wins.
    std::vector<TupleCounter<std::uint32_t, 4>> found;
    found.reserve(table.cases.size());
    for (std::size_t i = 0; i < table.cases.size(); ++i) found.emplace_back(1024);

    std::uint64_t subsets = 0, subsetsDone = 0;
    for (int z = 0; z <= maxZ; ++z) {
        int n = 1;
        for (int i = 0; i < z; ++i) n = n * (table.twoWays - i) / (i + 1);
        subsets += static_cast<std::uint64_t>(n);
    }

    using Lanes = DistanceLanes<std::uint32_t, 4>;
    std::vector<Lanes> cells;
    for (int z = 0; z <= maxZ; ++z) {
        // Maps b to the index of its admitted case for this z; table.cases.size() marks a b
        // without one.
        std::vector<std::size_t> caseOfB(4, table.cases.size());
        bool any = false;
        for (std::size_t i = 0; i < table.cases.size(); ++i)
            if (table.cases[i].twoWaysWrong == z && table.cases[i].admitted) {
                caseOfB[static_cast<std::size_t>(table.cases[i].bankersWrong)] = i;
                any = true;
            }
        if (!any) {
            int n = 1;
            for (int i = 0; i < z; ++i) n = n * (table.twoWays - i) / (i + 1);
            // Subsets that are skipped count as done, so that the progress still reaches its
            // total.
            subsetsDone += static_cast<std::uint64_t>(n);
            continue;
        }
        bool stopped = false;
        forEachSubset(table.twoWays, z, [&](const std::vector<int>& pick) {
            // forEachSubset cannot be broken off, so after a stop the remaining visits return at
            // once.
            if (stopped) return;
            if (progress && progress->stopRequested()) {
                stopped = true;
                return;
            }
            // The games of S collapse onto their first crossed outcome: the space of the other
            // variable games.
            TErg sCells, sFirst;
            for (const int i : pick) {
                const int game = games.twoWays[static_cast<std::size_t>(i)];
                const TErg pair = crossedOf(board, game);
                sCells = sCells | pair;
                // The lowest set bit is the first crossed cell of the pair. Reducing the game to
                // this one outcome makes rows that differ only there share a cell, and the game
                // adds no distance.
                sFirst.insert(std::countr_zero(pair.bits));
            }
            const TErg kept = (crossed - sCells) | sFirst;
            const CandidateSpace space(kAllElements - kept);
            // The transform has left counts in all lanes, so the reused buffer must be zeroed for
            // each subset.
            cells.assign(space.size(), Lanes{});
            for (const TErg row : rows) {
                const auto index = space.indexOf((row - sCells) | sFirst);
                if (index) ++cells[*index].n[0];
            }
            // Without a progress object the transform cannot be stopped, so a stop request takes
            // effect between subsets only.
            if (!transformDistances<std::uint32_t, 4>(cells, space, nullptr)) return;
            for (int b = 0; b + z <= 3; ++b) {
                const std::size_t ci = caseOfB[static_cast<std::size_t>(b)];
                if (ci == table.cases.size()) continue;
                TupleCounter<std::uint32_t, 4>& set = found[ci];
                // Neighbouring cells with equal wins are added once, which saves lookups. The
                // start value cannot match a real tuple as long as there are fewer than 2^32 − 1
                // rows. The counter's multiplicities are too low because of this skip; only the
                // distinct tuples are used below.
                ClassWins last{~0u, ~0u, ~0u, ~0u};
                for (const Lanes& cell : cells) {
                    ClassWins w{};
                    for (int k = 1; k <= 4; ++k) {
                        // Class k allows k − 1 wrong games, of which b + z are already spent. With
                        // b = 1 and z = 1, class 3 reads lane 0 and class 4 lane 1, while classes
                        // 1 and 2 stay 0.
                        const int d = k - 1 - b - z;
                        if (d >= 0) w[static_cast<std::size_t>(k - 1)] = cell.n[static_cast<std::size_t>(d)];
                    }
                    if (w == last) continue;
                    last = w;
                    set.add(w);
                }
            }
            ++subsetsDone;
            if (progress) progress->report(subsetsDone, subsets);
        });
        if (stopped) {
            // A stopped run hands back a fresh table with only the flag set, so no partly filled
            // case gets out.
            PrizeTable s;
            s.stopped = true;
            return s;
        }
    }
    for (std::size_t i = 0; i < table.cases.size(); ++i) {
        if (!table.cases[i].admitted) continue;
        for (const auto& [wins, times] : found[i].sortedDescending()) table.cases[i].wins.push_back(wins);
    }
    return table;
}

// Walks all results and rows for each error set of an admitted case, without a transform. The work
// grows with the product of the three, so it suits small boards.
PrizeTable buildPrizeTableByLoop(std::span<const TErg> rows, const BoardStructure& board, PrizeTableMode mode,
                                 Progress* progress) {
    PrizeTable table = emptyTable(board, mode);
    const TPufM results = CandidateSpace(kAllElements - crossedOf(board)).rows();
    std::uint64_t done = 0;
    const std::uint64_t total = results.size() * rows.size();
    for (ErrorCase& c : table.cases) {
        if (!c.admitted) continue;
        for (const TErg errors : errorSets(board, c))
            for (const TErg result : results) {
                ClassWins w{};
                for (const TErg row : rows) {
                    // Removing the cells of the wrong games from the row means they cannot score.
                    // One wrong banker leaves at most 12 hits, which counts in w[1], class 2.
                    const int h = hits(row - errors, result);
                    if (h >= 10) ++w[static_cast<std::size_t>(13 - h)];
                }
                if (std::find(c.wins.begin(), c.wins.end(), w) == c.wins.end()) c.wins.push_back(w);
                done += rows.size();
                if (progress) {
                    progress->report(done, total);
                    if (progress->stopRequested()) {
                        PrizeTable s;
                        s.stopped = true;
                        return s;
                    }
                }
            }
        sortWins(c.wins);
    }
    return table;
}

std::string winsText(std::uint32_t wins) {
    return wins == 0 ? "-" : std::to_string(wins);
}

// A single combination is labelled "immer"; otherwise the first is "entweder" and the rest "oder".
// Only the first plate shows the error counts. A case without wins gives no plates, so cases that
// are not admitted vanish from plateSheet.
std::vector<PrizePlate> platesOf(const ErrorCase& c) {
    std::vector<PrizePlate> plates;
    for (std::size_t i = 0; i < c.wins.size(); ++i) {
        PrizePlate p;
        p.kind = c.wins.size() == 1 ? "immer" : i == 0 ? "entweder" : "oder";
        p.bankersWrong = i == 0 ? std::to_string(c.bankersWrong) : "-";
        p.twoWaysWrong = i == 0 ? std::to_string(c.twoWaysWrong) : "-";
        p.wins = c.wins[i];
        plates.push_back(p);
    }
    return plates;
}

TextGrid plateSheet(const PrizeTable& table) {
    TextGrid sheet{{"Bank-Fehler", "ZW-Fehler", "", "Klasse 1", "Klasse 2", "Klasse 3", "Klasse 4"}};
    for (const ErrorCase& c : table.cases)
        for (const PrizePlate& p : platesOf(c)) {
            // Three texts plus four classes must match the seven headings above.
            std::vector<std::string> line{p.bankersWrong, p.twoWaysWrong, p.kind};
            for (const std::uint32_t w : p.wins) line.push_back(winsText(w));
            sheet.push_back(std::move(line));
        }
    return sheet;
}

// An empty result means the board is accepted. Refused are boards of bankers only and boards with
// three-ways in all 13 games.
std::optional<std::string> prizeTableRefusal(const BoardStructure& board, bool fromTipFile) {
    if (board.twoWays + board.threeWays == 0) return std::string(prize_table_message::kBankersOnly);
    if (board.threeWays == kGames)
        return std::string(fromTipFile ? prize_table_message::kThreeWaysOnlyTipFile
                                       : prize_table_message::kThreeWaysOnlyText);
    return std::nullopt;
}

std::string skippedRowsMessage(std::size_t skipped, bool fromTipFile) {
    const std::string n = std::to_string(skipped);
    if (fromTipFile)
        return skipped == 1
                   ? "1 Datensatz des Spielscheins hat ein Spiel ohne Kreuz und ist nicht in der "
                     "Gewinntabelle."
                   : n + " Datensätze des Spielscheins haben ein Spiel ohne Kreuz und sind nicht in der "
                         "Gewinntabelle.";
    return skipped == 1
               ? "1 Zeile der Datei ist keine Tippreihe aus 13 Tippzeichen und nicht in der Gewinntabelle."
               : n + " Zeilen der Datei sind keine Tippreihe aus 13 Tippzeichen und nicht in der "
                     "Gewinntabelle.";
}

// For 1, 0 and 12 this gives "eine Bank, ohne ZW, 12 DW"; the plural forms carry their own leading
// space.
std::string structureText(int bankers, int twoWays, int threeWays) {
    auto part = [](int n, const char* none, const char* one, const char* many) {
        return n == 0 ? std::string(none) : n == 1 ? std::string(one) : std::to_string(n) + many;
    };
    return part(bankers, "ohne Bank", "eine Bank", " Bänke") + ", " +
           part(twoWays, "ohne ZW", "ein ZW", " ZW") + ", " + part(threeWays, "ohne DW", "ein DW", " DW");
}

std::string tipInfoText(std::string_view fileName, const BoardStructure& board, std::size_t rows) {
    return "Für: " + std::string(fileName) + " → " +
           structureText(kGames - board.twoWays - board.threeWays, board.twoWays, board.threeWays) + " in " +
           std::to_string(rows) + " TR";
}

std::string systemInfoText(int number) {
    return "Für System: " + storedSystemName(number);
}

std::vector<int> prizeTableSystemNumbers(bool slipOnly) {
    std::vector<int> numbers;
    for (const SystemEntry& e : systemDirectory()) {
        if (e.number <= 15) {
            numbers.push_back(e.number);
            continue;
        }
        // Ending the loop here relies on the directory being in ascending order of number.
        if (slipOnly) break;
        const int rows = storedRowCount(e.number);
        if (rows < 500 && rows % 12 == 0 && e.twoWays <= 6 && e.fitsABoard()) numbers.push_back(e.number);
    }
    return numbers;
}

std::optional<PrizeTableSystem> prizeTableSystem(int number) {
    // The range check must come before the lookup, which takes entry number − 1.
    if (number < 1 || number > kDirectorySize) return std::nullopt;
    const SystemEntry& e = systemDirectory()[static_cast<std::size_t>(number - 1)];
    if (!e.fitsABoard()) return std::nullopt;
    const auto matrix = loadSystem(number);
    if (!matrix) return std::nullopt;
    TErg crossed;
    const int bankers = e.bankers();
    // Lays the system out in a fixed order: bankers on outcome 1, then two-ways on 1 and 2, then
    // three-ways on all outcomes. With 4 bankers and 3 two-ways these are games 1–4, 5–7 and 8–13.
    for (int game = 1; game <= kGames; ++game) {
        crossed.insert(elementOf(game, 1));
        if (game > bankers) crossed.insert(elementOf(game, 2));
        if (game > bankers + e.twoWays) crossed.insert(elementOf(game, 3));
    }
    PrizeTableSystem s;
    s.board = structureOf(crossed);
    s.rows = expandSystem(*matrix, s.board, storedColumnOrder(s.board));
    return s;
}

}  // namespace velmora
