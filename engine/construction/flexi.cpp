/*
 * Turns a board of ticked games, treated as bankers, base-tip, reduction or same-as games, into
 * tip rows in two stages. analyseFlexi checks the settings, collects the systems whose two-way and
 * three-way counts fit and has flexiVariants combine their row counts within the asked range.
 * buildFlexi takes that analysis and an index into its variants, so both stages need the same
 * configuration and base-tip source; it fills the rows kind by kind and shuffles them last. A
 * failed check ends either stage with a text in `message`. The shuffles share the caller's
 * generator, so their order decides which rows a given state yields.
 */
#include "engine/construction/flexi.h"

#include <algorithm>
#include <numeric>
#include <span>

#include "engine/construction/systems_directory.h"
#include "engine/construction/systems_expand.h"  // fisherYatesShuffle
#include "engine/construction/systems_matrix.h"
#include "engine/model/numbers.h"

namespace velmora {

namespace {

// Games count from 1, arrays from 0. The game must be at least 1, because 0 would turn into a huge
// unsigned index.
std::size_t at(int game) {
    return static_cast<std::size_t>(game - 1);
}

// The fixed box positions of up1's six steps for the boxes `1`, `0`, `2`.
constexpr std::array<std::array<int, 3>, 6> kOrderTable{
    {{0, 36, 72}, {0, 72, 36}, {36, 0, 72}, {72, 0, 36}, {36, 72, 0}, {72, 36, 0}}};

// A count of zero is left out of the caption; with both at zero the bare kind remains.
std::string waysCaption(const char* kind, int twoWays, int threeWays) {
    std::string s = kind;
    if (twoWays > 0 && threeWays > 0)
        s += std::string(" für ") + std::to_string(twoWays) + " ZW und " + std::to_string(threeWays) + " DW";
    else if (twoWays > 0)
        s += std::string(" für ") + std::to_string(twoWays) + " ZW";
    else if (threeWays > 0)
        s += std::string(" für ") + std::to_string(threeWays) + " DW";
    return s;
}

std::string replaceBars(std::string s) {
    std::string out;
    for (const char c : s) {
        if (c == '|')
            out += " und ";
        else
            out += c;
    }
    return out;
}

// One percentage other than zero is enough; without a matchday the answer is false.
bool hasTendencies(const TSpieltag* day, int game) {
    if (!day) return false;
    for (int k = 1; k <= 3; ++k)
        if (day->Proz[static_cast<std::size_t>(idx3(game, k))] != 0) return true;
    return false;
}

// The games of one kind with two or three ticked outcomes, in game order.
std::vector<int> gamesOf(const FlexiConfig& c, int kind, int ticked) {
    std::vector<int> games;
    for (int g = 1; g <= kGames; ++g)
        if (c.games[at(g)].kind == kind && c.games[at(g)].tickedCount() == ticked) games.push_back(g);
    return games;
}

// Two-way games take the columns of a random permutation of 1..z, three-way games z plus one of
// 1..d.
FlexiColumns assignColumns(const std::vector<int>& twoWayGames, const std::vector<int>& threeWayGames,
                           std::mt19937_64& rng) {
    // Columns start at 0, which writeMatrixRow reads as "not in this system". With two two-way
    // games and one three-way game, the two-way games share columns 1 and 2 in random order and
    // the three-way game gets column 3. This matches matrices that hold their two-way columns
    // first.
    FlexiColumns columns{};
    std::vector<int> two(twoWayGames.size()), three(threeWayGames.size());
    std::iota(two.begin(), two.end(), 1);
    std::iota(three.begin(), three.end(), static_cast<int>(twoWayGames.size()) + 1);
    fisherYatesShuffle(std::span<int>(two), rng);
    fisherYatesShuffle(std::span<int>(three), rng);
    for (std::size_t i = 0; i < twoWayGames.size(); ++i) columns[at(twoWayGames[i])] = two[i];
    for (std::size_t i = 0; i < threeWayGames.size(); ++i) columns[at(threeWayGames[i])] = three[i];
    return columns;
}

// Writes matrix row `row` into `target` for the games the columns name.
void writeMatrixRow(const FlexiConfig& c, const FlexiMatrix& m, int row, const FlexiColumns& columns,
                    TErg& target) {
    for (int g = 1; g <= kGames; ++g) {
        const int column = columns[at(g)];
        if (column == 0) continue;
        // The matrix value is a place in the frame order, not an outcome: with outcomes 1 and 3
        // ticked and the box of 3 further left, value 1 gives outcome 3 and value 2 gives outcome
        // 1. A value beyond the ticked outcomes inserts nothing.
        const std::vector<int> order = frameOrder(c.games[at(g)]);
        const int v = m.at(row, column - 1);
        if (v >= 1 && v <= static_cast<int>(order.size()))
            target.insert(elementOf(g, order[static_cast<std::size_t>(v - 1)]));
    }
}

}  // namespace

// Games with no tick or with several keep the banker position they had before.
void FlexiConfig::noteBankers() {
    for (int g = 1; g <= kGames; ++g) {
        const FlexiGame& game = games[at(g)];
        if (game.tickedCount() != 1) continue;
        for (int k = 0; k < 3; ++k)
            if (game.ticked[static_cast<std::size_t>(k)]) bankerPosition[at(g)] = k + 1;
    }
}

// Steps run in a ring from 1 to 6: 7 goes on to 1 and 0 goes back to 6.
int wrapOrderStep(int step) {
    if (step > 6) return 1;
    if (step < 1) return 6;
    return step;
}

// With three ticks the step picks a row of the table. With two ticks the step is ignored and each
// call swaps the two ticked boxes, so repeated calls alternate between both orders.
std::array<int, 3> orderedPositions(const FlexiGame& game, int step) {
    if (game.tickedCount() == 3) return kOrderTable[static_cast<std::size_t>(wrapOrderStep(step) - 1)];
    std::array<int, 3> pos = game.position;
    for (int u = 0; u < 3; ++u) {
        if (game.ticked[static_cast<std::size_t>(u)]) continue;
        // a and b are the other two boxes. With positions 0, 36, 72 and the third box unticked,
        // the first box moves to 36, the second to 0 and the unticked one stays at the far end,
        // 72.
        const int a = (u + 1) % 3, b = (u + 2) % 3;
        const bool aLeft = pos[static_cast<std::size_t>(a)] < pos[static_cast<std::size_t>(b)];
        pos[static_cast<std::size_t>(aLeft ? a : b)] = 36;
        pos[static_cast<std::size_t>(aLeft ? b : a)] = 0;
        pos[static_cast<std::size_t>(u)] = 72;
    }
    return pos;
}

// Lists the ticked outcomes (1..3) by box position from left to right. Positions 72, 0, 36 with
// all three ticked give 2, 3, 1. The sort is stable, so boxes at the same position keep their
// outcome order. The first entry is what matrix value 1 stands for.
std::vector<int> frameOrder(const FlexiGame& game) {
    std::vector<int> order;
    for (int k = 0; k < 3; ++k)
        if (game.ticked[static_cast<std::size_t>(k)]) order.push_back(k + 1);
    std::stable_sort(order.begin(), order.end(), [&](int x, int y) {
        return game.position[static_cast<std::size_t>(x - 1)] <
               game.position[static_cast<std::size_t>(y - 1)];
    });
    return order;
}

std::vector<FlexiSystem> reductionSystemsFor(int twoWays, int threeWays) {
    std::vector<FlexiSystem> list;
    std::vector<int> listedRows;
    // Systems without stored rows are dropped here. The row count is noted as well, so that the
    // second loop below can tell which sizes are already offered.
    auto add = [&](const SystemEntry& e) {
        const int rows = storedRowCount(e.number);
        if (rows <= 0) return;
        list.push_back(FlexiSystem{e.number, e.twoWays, e.threeWays, rows, {}});
        listedRows.push_back(rows);
    };
    // Directory entries are all taken, even when two of them have the same row count; the size
    // check applies to the series below.
    for (const SystemEntry& e : systemDirectory())
        if (e.fitsABoard() && e.twoWays == twoWays && e.threeWays == threeWays) add(e);
    for (const SystemEntry& e : reductionSeries()) {
        if (e.twoWays != twoWays || e.threeWays != threeWays) continue;
        // A series entry is added only for a row count not listed yet. Since add notes its size
        // too, a later series entry of that size is skipped as well.
        if (std::find(listedRows.begin(), listedRows.end(), storedRowCount(e.number)) != listedRows.end())
            continue;
        add(e);
    }
    return list;
}

std::optional<FlexiMatrix> reductionMatrix(int number) {
    const auto m = loadSystem(number);
    if (!m) return std::nullopt;
    FlexiMatrix f{m->twoWays, m->threeWays, m->values};
    // The first twoWays columns of each row are shifted so that two-way and three-way values alike
    // count from 1, as writeMatrixRow expects. The values lie row after row, so the index is row
    // times width plus column.
    for (int r = 0; r < m->rows(); ++r)
        for (int c = 0; c < m->twoWays; ++c) {
            auto& v = f.values[static_cast<std::size_t>(r) * static_cast<std::size_t>(f.width()) +
                               static_cast<std::size_t>(c)];
            v = static_cast<std::uint8_t>(v - 3);  // 4, 5 → 1, 2
        }
    return f;
}

std::string flexiRangeText(FlexiRange range) {
    return std::to_string(range.low) + " - " + std::to_string(range.high);
}

// Splits `rows` over the three outcomes by the matchday's percentages. The rounded counts may miss
// the total, and the favourite takes the difference: 10 rows at 45, 30 and 25 percent round half
// to even to 4, 3 and 2, and a favourite 1 rises to 5. buildFlexi relies on the sum being exactly
// `rows`.
std::array<int, 3> sameAsSpread(const TSpieltag& matchday, int game, int rows) {
    std::array<int, 3> c{};
    int sum = 0;
    for (int k = 1; k <= 3; ++k) {
        const double p = matchday.Proz[static_cast<std::size_t>(idx3(game, k))];
        c[static_cast<std::size_t>(k - 1)] =
            std::max(0, static_cast<int>(roundHalfEven(rows * p / 100.0, 0)));
        sum += c[static_cast<std::size_t>(k - 1)];
    }
    int favourite = matchday.Folge[static_cast<std::size_t>(idx3(game, 1))];
    // If the matchday names no valid favourite, the outcome with the largest count stands in; on a
    // tie the lowest number wins.
    if (favourite < 1 || favourite > 3) {
        favourite = 1;
        for (int k = 2; k <= 3; ++k)
            if (c[static_cast<std::size_t>(k - 1)] > c[static_cast<std::size_t>(favourite - 1)])
                favourite = k;
    }
    int& fav = c[static_cast<std::size_t>(favourite - 1)];
    fav += rows - sum;
    // Percentages adding up to more than 100 can push the favourite below zero. The shortfall is
    // taken from the larger of the other two: 10 rows with counts 0, 6, 6 and favourite 1 give -2,
    // 6, 6 and end as 0, 4, 6. Each step moves rows between outcomes, so the sum stays.
    while (fav < 0) {
        int largest = -1;
        for (int k = 0; k < 3; ++k)
            if (k != favourite - 1 &&
                (largest < 0 || c[static_cast<std::size_t>(k)] > c[static_cast<std::size_t>(largest)]))
                largest = k;
        const int take = std::min(-fav, c[static_cast<std::size_t>(largest)]);
        if (take == 0) break;
        c[static_cast<std::size_t>(largest)] -= take;
        fav += take;
    }
    return c;
}

// The order of the result matters: buildFlexi addresses a variant by its index. Row counts are
// compared through isNew, so the first pair to reach a size usually keeps it. An id of -1 marks a
// kind that is not used.
std::vector<FlexiVariant> flexiVariants(const std::vector<FlexiListItem>& baseTips,
                                        const std::vector<FlexiListItem>& reductions, FlexiRange range,
                                        bool withBaseTip, bool withReduction) {
    std::vector<FlexiVariant> variants;
    auto isNew = [&](long long n) {
        return std::none_of(variants.begin(), variants.end(),
                            [&](const FlexiVariant& v) { return v.rows == n; });
    };
    auto add = [&](long long n, int gt, int kue, int code, long long factor, long long rest) {
        variants.push_back(FlexiVariant{static_cast<int>(n), gt, kue, code, static_cast<int>(factor),
                                        static_cast<int>(rest)});
    };
    if (withBaseTip && withReduction) {
        for (const FlexiListItem& g : baseTips)
            for (const FlexiListItem& k : reductions) {
                const long long x = g.rows, c = k.rows, product = x * c;
                // Besides being useless, a zero row count would divide by zero in the remainders
                // below.
                if (x <= 0 || c <= 0) continue;
                // The full product is preferred, as it pairs each base-tip row with each reduction
                // row once. The smaller forms below are tried when the product is out of range or
                // its size is already listed.
                if (range.contains(product) && isNew(product)) {
                    add(product, g.id, k.id, kFlexiProduct, 1, 0);
                    continue;
                }
                const long long l = std::lcm(x, c);
                if (x >= c) {
                    // The larger system sets the row count if the smaller one fits into it with a
                    // remainder of 0 or 1, e.g. 10 and 9 rows give 10 with rest 1. This form skips
                    // isNew, so one size may appear for several pairs.
                    if (range.contains(x) && x % c <= 1) add(x, g.id, k.id, kFlexiBaseTipLeads, 1, x % c);
                    // Otherwise the least common multiple serves: 6 and 4 rows give 12 with factor
                    // 2 when 24 is out of range. If the smaller count divides the larger, the
                    // multiple equals the size just added and isNew drops it.
                    if (l < product && range.contains(l) && isNew(l))
                        add(l, g.id, k.id, kFlexiBaseTipLeads, l / x, 0);
                } else {
                    if (range.contains(c) && c % x <= 1) add(c, g.id, k.id, kFlexiReductionLeads, 1, c % x);
                    if (l < product && range.contains(l) && isNew(l))
                        add(l, g.id, k.id, kFlexiReductionLeads, l / c, 0);
                }
            }
    } else if (withBaseTip) {
        for (const FlexiListItem& g : baseTips)
            if (range.contains(g.rows) && isNew(g.rows)) add(g.rows, g.id, -1, kFlexiProduct, 1, 0);
    } else if (withReduction) {
        for (const FlexiListItem& k : reductions)
            if (range.contains(k.rows) && isNew(k.rows)) add(k.rows, -1, k.id, kFlexiProduct, 1, 0);
    }
    return variants;
}

FlexiAnalysis analyseFlexi(const FlexiConfig& config, const TSpieltag* matchday, FlexiRange range,
                           const BaseTipSource& baseTips) {
    FlexiAnalysis a;
    for (int g = 1; g <= kGames; ++g) {
        const FlexiGame& game = config.games[at(g)];
        // Clamping keeps the index into kinds and ways within 0..3; the checks further down
        // compare the kind as it was given.
        const int kind = std::clamp(game.kind, 0, 3);
        ++a.kinds[static_cast<std::size_t>(kind)];
        if (game.tickedCount() == 2) ++a.ways[static_cast<std::size_t>(kind)][0];
        if (game.tickedCount() == 3) ++a.ways[static_cast<std::size_t>(kind)][1];
        if (kind == kFlexiBanker) a.bankerGames.push_back(g);
    }
    for (const int g : a.bankerGames) a.bankerText += (a.bankerText.empty() ? "" : "-") + std::to_string(g);
    if (a.bankerText.empty()) a.bankerText = "- - -";

    // The checks run in a fixed order and the first one to fail returns. The kind counts and the
    // banker text are filled by then, the captions, lists and variants are not.
    for (int g = 1; g <= kGames; ++g) {
        const FlexiGame& game = config.games[at(g)];
        const bool systemKind = game.kind == kFlexiBaseTip || game.kind == kFlexiReduction;
        if ((systemKind && game.tickedCount() < 2) ||
            (game.kind == kFlexiBanker && game.tickedCount() != 1)) {
            a.message = flexi_message::correct(g);
            return a;
        }
    }
    if (a.kinds[kFlexiBaseTip] == 1) {
        for (int g = 1; g <= kGames; ++g)
            if (config.games[at(g)].kind == kFlexiBaseTip) a.message = flexi_message::onlyOneBaseTip(g);
        return a;
    }
    for (int g = 1; g <= kGames; ++g)
        if (config.games[at(g)].kind == kFlexiSameAs && !hasTendencies(matchday, g)) {
            a.message = flexi_message::sameAsNeedsMatchday();
            return a;
        }

    const auto& gtWays = a.ways[kFlexiBaseTip];
    const auto& kueWays = a.ways[kFlexiReduction];
    a.baseTipCaption = waysCaption("Grundtipp", gtWays[0], gtWays[1]);
    a.reductionCaption = waysCaption("Kürzung", kueWays[0], kueWays[1]);

    const bool withBaseTip = a.kinds[kFlexiBaseTip] > 0, withReduction = a.kinds[kFlexiReduction] > 0;
    if (withBaseTip)
        for (const FlexiSystem& s : baseTips.systems()) {
            // Both counts must match exactly, since later each game of the kind takes one column
            // of the system.
            if (s.twoWays != gtWays[0] || s.threeWays != gtWays[1]) continue;
            FlexiListItem item{s.id, s.rows, std::to_string(s.rows) + " TR", {}};
            if (!s.note.empty()) item.text += ", " + s.note;
            item.hint = replaceBars(item.text);
            a.baseTips.push_back(std::move(item));
        }
    if (withReduction)
        for (const FlexiSystem& s : reductionSystemsFor(kueWays[0], kueWays[1])) {
            FlexiListItem item{s.id, s.rows, std::to_string(s.rows) + " Reihen", {}};
            item.hint = item.text;
            a.reductions.push_back(std::move(item));
        }

    a.variants = flexiVariants(a.baseTips, a.reductions, range, withBaseTip, withReduction);
    return a;
}

FlexiBuild buildFlexi(const FlexiConfig& config, const FlexiAnalysis& analysis, int variant,
                      const TSpieltag* matchday, const BaseTipSource& baseTips, std::mt19937_64& rng) {
    FlexiBuild b;
    if (analysis.variants.empty()) {
        b.message = flexi_message::noSystem();
        return b;
    }
    // The index comes from the user's choice; one outside the list asks for a choice instead of
    // building.
    if (variant < 0 || variant >= static_cast<int>(analysis.variants.size())) {
        b.message = flexi_message::chooseVariant();
        return b;
    }
    const FlexiVariant& v = analysis.variants[static_cast<std::size_t>(variant)];
    b.variant = variant;
    const int t = v.rows;
    b.rows.assign(static_cast<std::size_t>(t), TErg{});

    if (v.baseTip >= 0) {
        const auto m = baseTips.matrix(v.baseTip, rng);
        const std::vector<int> two = gamesOf(config, kFlexiBaseTip, 2),
                               three = gamesOf(config, kFlexiBaseTip, 3);
        // The column numbers run up to the number of games, so a matrix with other counts would be
        // read at the wrong columns or past its row. On this exit the rows already exist, but are
        // empty; the message tells the caller that nothing was built.
        if (!m || m->rows() == 0 || m->twoWays != static_cast<int>(two.size()) ||
            m->threeWays != static_cast<int>(three.size())) {
            b.message = flexi_message::noSystem();
            return b;
        }
        b.baseTipMatrix = *m;
        const int g = m->rows();
        // Rounded up, so that the repetitions cover all t rows: 10 rows from a system of 4 need 3,
        // the last one cut to 2 rows. Each repetition draws its own column assignment, which
        // varies the games' columns between the copies.
        const int repetitions = (t + g - 1) / g;
        for (int c = 0; c < repetitions; ++c) {
            b.baseTipColumns.push_back(assignColumns(two, three, rng));
            for (int r = 0; r < g && c * g + r < t; ++r)
                writeMatrixRow(config, *m, r, b.baseTipColumns.back(),
                               b.rows[static_cast<std::size_t>(c * g + r)]);
        }
    }
    for (int g = 1; g <= kGames; ++g) {
        const FlexiGame& game = config.games[at(g)];
        if (game.kind != kFlexiBanker) continue;
        const std::vector<int> order = frameOrder(game);
        if (order.empty()) continue;
        for (TErg& row : b.rows) row.insert(elementOf(g, order.front()));
    }
    if (v.reduction >= 0) {
        const auto m = reductionMatrix(v.reduction);
        const std::vector<int> two = gamesOf(config, kFlexiReduction, 2),
                               three = gamesOf(config, kFlexiReduction, 3);
        if (!m || m->rows() == 0 || m->twoWays != static_cast<int>(two.size()) ||
            m->threeWays != static_cast<int>(three.size())) {
            b.message = flexi_message::noSystem();
            return b;
        }
        b.reductionMatrix = *m;
        b.reductionColumns = assignColumns(two, three, rng);
        // t rows into r blocks as evenly as possible, the first t mod r one longer: every system
        // row is used whenever t reaches r.
        const int r = m->rows();
        // The base tip cycles through its rows while the reduction stays on one row for a whole
        // block. With 3 and 2 rows and t = 6 the base tip runs 0 1 2 0 1 2 and the reduction 0 0 0
        // 1 1 1, so each pair occurs once. Both loops must therefore work on the rows before the
        // final shuffle.
        const int base = t / r, longer = t % r;
        int row = 0;
        for (int j = 0; j < r && row < t; ++j) {
            const int length = base + (j < longer ? 1 : 0);
            for (int i = 0; i < length && row < t; ++i, ++row)
                writeMatrixRow(config, *m, j, b.reductionColumns, b.rows[static_cast<std::size_t>(row)]);
        }
    }
    for (int g = 1; g <= kGames; ++g) {
        // Without a matchday a same-as game is passed over and its rows get no outcome for it.
        if (config.games[at(g)].kind != kFlexiSameAs || !matchday) continue;
        const std::array<int, 3> counts = sameAsSpread(*matchday, g, t);
        std::vector<int> outcomes;
        for (int k = 1; k <= 3; ++k)
            outcomes.insert(outcomes.end(), static_cast<std::size_t>(counts[static_cast<std::size_t>(k - 1)]),
                            k);
        // The list holds t outcomes, one per row. The shuffle detaches them from the blocks above
        // while keeping the counts from sameAsSpread.
        fisherYatesShuffle(std::span<int>(outcomes), rng);
        for (int i = 0; i < t && i < static_cast<int>(outcomes.size()); ++i)
            b.rows[static_cast<std::size_t>(i)].insert(elementOf(g, outcomes[static_cast<std::size_t>(i)]));
    }
    // This has to stay last, because the steps above address the rows by position. It hides the
    // block structure without changing any row.
    fisherYatesShuffle(std::span<TErg>(b.rows), rng);
    return b;
}

// The endings suit "die … Begegnung" in the messages below; a number outside 1..kGames gives an
// empty text.
std::string gameOrdinal(int game) {
    static const std::array<const char*, kGames> names{"erste",   "zweite",    "dritte", "vierte", "fünfte",
                                                       "sechste", "siebte",    "achte",  "neunte", "zehnte",
                                                       "elfte",   "vorletzte", "letzte"};
    return game >= 1 && game <= kGames ? names[at(game)] : "";
}

namespace flexi_message {
std::string correct(int game) {
    return "Bitte korrigieren Sie die Einstellungen für die " + gameOrdinal(game) +
           " Begegnung.\r\rIch breche erst einmal ab.";
}
std::string onlyOneBaseTip(int game) {
    return "Sie haben nur die " + gameOrdinal(game) +
           " Begegnung für einen Grundtipp vorgesehen, es braucht aber mindestens zwei Paarungen.\r\rIch "
           "breche "
           "erst einmal ab.";
}
std::string sameAsNeedsMatchday() {
    return "Wenn auch nur für eine Begegnung ein Genauso-Tipp erstellt werden soll, ist der betreffende "
           "Spieltag "
           "einzulesen.\r\rIch breche erst einmal ab.";
}
std::string chooseVariant() {
    return "Bitte wählen Sie mittels Checkbox eine Reihenanzahl.\r\rIch breche erst einmal ab.";
}
std::string noSystem() {
    return "Für diese Tipp-Konfiguration steht kein System zur Verfügung.";
}
}  // namespace flexi_message

}  // namespace velmora
