#include "engine/construction/structure.h"

#include <algorithm>
#include <cstdlib>

#include "engine/format/codepage.h"
#include "engine/model/numbers.h"

namespace velmora {

namespace {

// num / den rounded to the nearest integer, ties to the even one; den > 0, num ≥ 0.
std::int64_t divideHalfEven(std::int64_t num, std::int64_t den) {
    const bool negative = num < 0;
    if (negative) num = -num;
    std::int64_t q = num / den;
    const std::int64_t r = num % den;
    if (2 * r > den || (2 * r == den && (q % 2) != 0)) ++q;
    return negative ? -q : q;
}

int roundToInt(double x) {
    return static_cast<int>(roundHalfEven(x, 0));
}

std::string number(long long n) {
    return std::to_string(n);
}

}  // namespace

int readCountText(std::string_view text) {
    return std::max(0, readNumberOrDefault(text));
}

int gameKind(const TTippVerteilung& counts, int game) {
    int kind = 0;
    for (int k = 1; k <= 3; ++k)
        if (counts[idx3(game, k)] > 0) ++kind;
    return kind;
}

std::string_view structureKindName(int kind) {
    return kind >= 0 && kind <= 3 ? kStructureKindNames[static_cast<std::size_t>(kind)] : std::string_view{};
}

std::uint32_t structureKindColourRgb(int kind) {
    static constexpr std::array<std::uint32_t, 4> colours{0xFFFFFF, 0x93FF93, 0xBCE2FA, 0xFDF3CC};
    return kind >= 0 && kind <= 3 ? colours[static_cast<std::size_t>(kind)] : 0xFFFFFF;
}

int firstUnbalancedGame(const TTippVerteilung& counts, int n) {
    for (int g = 1; g <= kGames; ++g) {
        const std::int64_t sum = std::int64_t{counts[idx3(g, 1)]} + counts[idx3(g, 2)] + counts[idx3(g, 3)];
        if (sum != n) return g;
    }
    return 0;
}

TErg excludedElements(const TTippVerteilung& counts) {
    TErg excluded;
    for (int e = 1; e <= kElements; ++e)
        if (counts[static_cast<std::size_t>(e - 1)] <= 0) excluded.insert(e);
    return excluded;
}

TTippStruktur outcomesInUse(const TTippVerteilung& counts) {
    TTippStruktur s;
    for (int g = 1; g <= kGames; ++g)
        for (int k = 1; k <= 3; ++k)
            if (counts[idx3(g, k)] > 0) s.outcomes[static_cast<std::size_t>(g - 1)].insert(elementOf(g, k));
    return s;
}

// ---- Percentage table ----------------------------------------------------------------------

std::string notANumberMessage(std::string_view text) {
    return "'" + std::string(text) + "' ist kein gültiger Gleitkommawert.";
}

CountsFromTable countsFromPercentTable(const TTendenz& table, int n,
                                       const std::array<std::uint8_t, 39>& folge) {
    CountsFromTable result;
    for (int g = 1; g <= kGames; ++g) {
        std::array<double, 3> p{};
        for (int k = 1; k <= 3; ++k) {
            const std::string& cell = table.pz[static_cast<std::size_t>(idx3(g, k))];
            const auto value = readPercentCell(cell);
            if (!value) {
                result.error = notANumberMessage(cell);
                return result;
            }
            if (!percentInRange(*value)) {
                result.error = percentOutOfRangeMessage(cell);
                return result;
            }
            p[static_cast<std::size_t>(k - 1)] = *value;
        }
        // A table in tenths: 5/3/2 means 50/30/20.
        if (roundHalfEven(p[0] + p[1] + p[2], 0) == 10)
            for (double& v : p) v *= 10;

        std::array<std::int64_t, 3> c{};
        for (int i = 0; i < 3; ++i)
            c[static_cast<std::size_t>(i)] = roundToInt(n * p[static_cast<std::size_t>(i)] / 100.0);

        int largest = 0;
        for (int i = 1; i < 3; ++i)
            if (p[static_cast<std::size_t>(i)] > p[static_cast<std::size_t>(largest)]) largest = i;
        const int favourite = folge[static_cast<std::size_t>(idx3(g, 1))];
        const int absorb = favourite >= 1 && favourite <= 3 ? favourite - 1 : largest;

        std::int64_t sum = c[0] + c[1] + c[2];
        while (sum < n) {
            ++c[static_cast<std::size_t>(absorb)];
            ++sum;
        }
        while (sum > n) {
            int giver = absorb;
            if (c[static_cast<std::size_t>(giver)] <= 0)
                giver = static_cast<int>(std::max_element(c.begin(), c.end()) - c.begin());
            if (c[static_cast<std::size_t>(giver)] <= 0) break;
            --c[static_cast<std::size_t>(giver)];
            --sum;
        }
        for (int k = 1; k <= 3; ++k)
            result.counts[static_cast<std::size_t>(idx3(g, k))] =
                static_cast<std::int32_t>(c[static_cast<std::size_t>(k - 1)]);
    }
    return result;
}

std::array<std::int32_t, kElements> percentHundredths(const TTippVerteilung& counts, int n) {
    std::array<std::int32_t, kElements> out{};
    if (n <= 0) return out;
    for (int g = 1; g <= kGames; ++g) {
        std::int64_t sum = 0;
        int largest = 1;
        for (int k = 1; k <= 3; ++k) {
            const std::int64_t h = divideHalfEven(std::int64_t{counts[idx3(g, k)]} * 10000, n);
            out[static_cast<std::size_t>(idx3(g, k))] = static_cast<std::int32_t>(h);
            sum += h;
            if (h > out[static_cast<std::size_t>(idx3(g, largest))]) largest = k;
        }
        if (sum != 10000)
            out[static_cast<std::size_t>(idx3(g, largest))] += static_cast<std::int32_t>(10000 - sum);
    }
    return out;
}

TTendenz percentTableFromCounts(const TTippVerteilung& counts, int n) {
    const auto h = percentHundredths(counts, n);
    TTendenz table;
    for (std::size_t i = 0; i < table.pz.size(); ++i) table.pz[i] = formatNumber(h[i] / 100.0, 2);
    return table;
}

std::array<std::int32_t, kElements> roundedPercentages(const TTippVerteilung& counts, int n) {
    std::array<std::int32_t, kElements> out{};
    if (n <= 0) return out;
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = static_cast<std::int32_t>(divideHalfEven(std::int64_t{counts[i]} * 100, n));
    return out;
}

TTendenz tendencyTable(const TSpieltag& day) {
    TTendenz table;
    for (std::size_t i = 0; i < table.pz.size(); ++i) table.pz[i] = formatNumber(day.Proz[i], 2);
    return table;
}

std::string cutPercentText(std::string_view text) {
    std::string raw = utf8ToCp1252(text);
    if (raw.size() <= 10) return std::string(text);
    raw.resize(10);
    return cp1252ToUtf8(raw);
}

TTendenz cutPercentTable(const TTendenz& table) {
    TTendenz out;
    for (std::size_t i = 0; i < out.pz.size(); ++i) out.pz[i] = cutPercentText(table.pz[i]);
    return out;
}

// ---- Toggle rule ---------------------------------------------------------------------------

ToggleResult toggleOutcome(const FrameFields& before, int n) {
    ToggleResult result;
    FrameFields& f = result.fields;
    f = before;
    const auto& ticked = f.ticked;
    const int c = static_cast<int>(std::count(ticked.begin(), ticked.end(), true));
    result.kind = c;

    if (c == 0) f.counts = {"", "", ""};
    if (f.counts[0].empty() && f.counts[1].empty() && f.counts[2].empty())
        for (int k = 0; k < 3; ++k)
            if (ticked[static_cast<std::size_t>(k)]) {
                f.counts[static_cast<std::size_t>(k)] = number(n);
                break;
            }

    int justTicked = -1;
    for (int k = 0; k < 3 && justTicked < 0; ++k) {
        const std::string& s = f.counts[static_cast<std::size_t>(k)];
        if (ticked[static_cast<std::size_t>(k)] && (s.empty() || s == "0")) justTicked = k;
    }

    if (justTicked >= 0) {
        long long given = 0;
        for (int j = 0; j < 3; ++j) {
            if (j == justTicked) continue;
            const int count = readCountText(f.counts[static_cast<std::size_t>(j)]);
            const int give = static_cast<int>(divideHalfEven(count, 3));
            f.counts[static_cast<std::size_t>(j)] = number(count - give);
            given += give;
        }
        f.counts[static_cast<std::size_t>(justTicked)] = number(given);
        return result;
    }

    // An outcome was given up: its count goes back to the outcomes still ticked.
    result.notYetSaved = true;
    long long s = 0;
    for (int j = 0; j < 3; ++j)
        if (!ticked[static_cast<std::size_t>(j)]) s += readCountText(f.counts[static_cast<std::size_t>(j)]);
    if (s <= 0) return result;
    if (c == 1) {
        for (int j = 0; j < 3; ++j)
            f.counts[static_cast<std::size_t>(j)] = ticked[static_cast<std::size_t>(j)] ? number(n) : "";
    } else if (c == 2) {
        std::array<int, 2> idx{};
        int m = 0;
        for (int j = 0; j < 3; ++j)
            if (ticked[static_cast<std::size_t>(j)]) idx[static_cast<std::size_t>(m++)] = j;
        const std::array<long long, 2> a{readCountText(f.counts[static_cast<std::size_t>(idx[0])]),
                                         readCountText(f.counts[static_cast<std::size_t>(idx[1])])};
        // When the counts add up to n, n − s is the sum of the two ticked counts; a frame whose
        // counts were typed so that they do not falls back to that sum.
        long long rest = n - s;
        const bool balanced = rest > 0;
        if (!balanced) rest = a[0] + a[1];
        std::array<long long, 2> updated = a;
        if (rest > 0) {
            for (int i = 0; i < 2; ++i) {
                const long long own = a[static_cast<std::size_t>(i)];
                const long long other = balanced ? n - own - s : a[static_cast<std::size_t>(1 - i)];
                // Round(own / rest × s) and Round(other / rest × s), computed exactly.
                const long long e = divideHalfEven(own * s, rest);
                const long long fo = divideHalfEven(other * s, rest);
                updated[static_cast<std::size_t>(i)] = own + e - ((e + fo > s && fo <= e) ? 1 : 0);
            }
        } else {
            updated[0] += s;
        }
        const long long target = a[0] + a[1] + s;
        if (const long long diff = target - updated[0] - updated[1]; diff != 0)
            updated[updated[1] > updated[0] ? 1 : 0] += diff;
        for (int j = 0; j < 3; ++j)
            if (!ticked[static_cast<std::size_t>(j)]) f.counts[static_cast<std::size_t>(j)] = "";
        f.counts[static_cast<std::size_t>(idx[0])] = number(updated[0]);
        f.counts[static_cast<std::size_t>(idx[1])] = number(updated[1]);
    }
    return result;
}

// ---- Structure analysis --------------------------------------------------------------------

StructureSummary summariseStructure(const TTippVerteilung& counts) {
    StructureSummary s;
    for (int g = 1; g <= kGames; ++g) {
        const int kind = gameKind(counts, g);
        ++s.count[static_cast<std::size_t>(kind)];
        s.games[static_cast<std::size_t>(kind)].push_back(g);
    }
    return s;
}

std::string gameListText(const std::vector<int>& games) {
    std::string text;
    for (const int g : games) {
        if (!text.empty()) text += ' ';
        text += std::to_string(g);
    }
    return text;
}

StructureCellShade structureCellShade(std::int32_t value, std::int32_t full) {
    if (value == full) return StructureCellShade::Full;
    return value != 0 ? StructureCellShade::Used : StructureCellShade::Excluded;
}

std::uint32_t structureCellColourRgb(StructureCellShade shade) {
    switch (shade) {
        case StructureCellShade::Full:
            return 0xB3FFB3;
        case StructureCellShade::Used:
            return 0xFFFFFF;
        case StructureCellShade::Excluded:
            return 0xFF5959;
    }
    return 0xFFFFFF;
}

std::string poolExclusionText(const StructureSummary& summary, std::size_t poolSize, bool anyExcluded) {
    if (!anyExcluded) return structure_message::kOnlyThreeWays;
    const int bankers = summary.count[1];
    const int twoWays = summary.count[2];
    std::string x;
    if (bankers == 1)
        x = "einer Bank";
    else if (bankers > 1)
        x = std::to_string(bankers) + " Bänken";
    if (!x.empty() && twoWays > 0) x += " und ";
    if (twoWays == 1)
        x += "einem Zweiweg";
    else if (twoWays > 1)
        x += std::to_string(twoWays) + " Zweiwegen";
    else
        x += ", ohne Zweiweg";
    const double removed = static_cast<double>(kAllRowCount) - static_cast<double>(poolSize);
    return "Ihre Tippstruktur mit " + x + " nimmt " + formatNumber(removed, 0) + " Reihen aus dem Pool.";
}

// ---- Quote-factor span ---------------------------------------------------------------------

QuoteFactorSpan quoteFactorSpan(const std::array<double, 39>& proz, const TTippVerteilung& counts) {
    double low = 1, high = 1;
    for (int g = 1; g <= kGames; ++g) {
        double lowest = 100, highest = 0;
        for (int k = 1; k <= 3; ++k) {
            if (counts[idx3(g, k)] <= 0) continue;
            const double t = proz[static_cast<std::size_t>(idx3(g, k))];
            lowest = std::min(lowest, t);
            highest = std::max(highest, t);
        }
        low *= lowest / 100.0;
        high *= highest / 100.0;
    }
    return {low * kAllRowCount, high * kAllRowCount};
}

std::string quoteFactorSpanText(double factor) {
    const int decimals = factor < 0.01   ? 6
                         : factor < 1    ? 4
                         : factor < 10   ? 3
                         : factor < 100  ? 2
                         : factor < 1000 ? 1
                                         : 0;
    return formatNumber(factor, decimals);
}

bool spanHasTendencies(const std::array<double, 39>& proz) {
    return proz[0] != 0;
}

// ---- Matchday table ------------------------------------------------------------------------

std::vector<std::array<std::string, kMatchdayTableColumns>> matchdayTable(const TSpieltag& day) {
    std::vector<std::array<std::string, kMatchdayTableColumns>> lines(kGames);
    for (int g = 1; g <= kGames; ++g) {
        auto& line = lines[static_cast<std::size_t>(g - 1)];
        line[0] = std::to_string(g);
        line[1] = day.Team[static_cast<std::size_t>(idx2(g, 1))] + " - " +
                  day.Team[static_cast<std::size_t>(idx2(g, 2))];
        for (int k = 1; k <= 3; ++k) {
            const auto i = static_cast<std::size_t>(idx3(g, k));
            line[static_cast<std::size_t>(2 * k)] = formatNumber(day.Proz[i], 2);
            const int grade = day.Grad[i];
            line[static_cast<std::size_t>(2 * k + 1)] = gradeLetter(grade);
            if (grade >= 1 && grade <= 4) line[static_cast<std::size_t>(7 + grade)] += charOfPosition(k);
            if (day.Rang[i] > 0) line[static_cast<std::size_t>(11 + k)] = std::to_string(day.Rang[i]);
        }
    }
    return lines;
}

bool tendencyAsStructureOffered(const TSpieltag& day) {
    return day.Grad[static_cast<std::size_t>(idx3(13, 1))] > 0 &&
           day.Grad[static_cast<std::size_t>(idx3(11, 2))] > 0;
}

std::string gameUnbalancedMessage(int game) {
    return "Bitte machen Sie auch für die " + std::to_string(game) +
           ". Spielpaarung konkrete absolute Angaben zur Tippverteilung.\r\rIch breche erst einmal ab.";
}

}  // namespace velmora
