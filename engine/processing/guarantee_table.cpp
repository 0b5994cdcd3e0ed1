/*
 * Turns the counted prize patterns of a base-tip system into display lines, German summary
 * sentences and export rows. guaranteeTableOf cuts the pattern list into runs of equal GTF and
 * passes each run through mergedLines, which yields the detail lines and two coarser summaries
 * depending on how many leading counts must agree. The conclusion is worked out from the patterns
 * themselves, not from the merged lines. Both the cutting and the merging look only at neighbours,
 * so the patterns have to arrive ordered by GTF and then by their counts.
 */
#include "engine/processing/guarantee_table.h"

#include <algorithm>

#include "engine/model/numbers.h"
#include "engine/processing/basetip_description.h"

namespace velmora {

// `rank` runs from 1 to 4 and is not checked. Only a fixed count of zero becomes "-"; a range that
// starts at zero keeps it, as in "0 - 3".
std::string GuaranteeLine::rankText(int rank) const {
    const auto [lo, hi] = ranks[static_cast<std::size_t>(rank - 1)];
    if (lo == hi) return lo == 0 ? "-" : std::to_string(lo);
    return std::to_string(lo) + " - " + std::to_string(hi);
}

std::string baseTipSystemName(const TGTSys& s, bool imported) {
    std::string name = imported ? "ImpS " : "GTS ";
    name += s.BZ > 0 ? "mit " + std::to_string(s.BZ) + " BZ, " : "ohne BZ, ";
    name += s.ZW > 0 ? "mit " + std::to_string(s.ZW) + " ZW, " : "ohne ZW, ";
    name += s.DW > 0 ? "mit " + std::to_string(s.DW) + " DW" : "ohne DW";
    return name + " in " + std::to_string(s.TR) + " Tippreihen";
}

// A share of exactly 1 still gets four decimals. An empty whole gives 0 instead of dividing by
// zero.
std::string guaranteeShareText(std::uint64_t part, std::uint64_t whole) {
    const double share = whole == 0 ? 0.0 : 100.0 * static_cast<double>(part) / static_cast<double>(whole);
    return formatNumber(share, share > 1 ? 2 : 4) + " %";
}

std::string noDetailMessage(std::size_t gtfCount) {
    return "Für " + std::to_string(gtfCount) + " GTF war keine Detaildarstellung möglich.";
}

namespace {

// Lines of one GTF group, patterns merged while their first `keep` counts agree.
void mergedLines(const std::vector<GuaranteePattern>& group, std::size_t keep, std::uint64_t total,
                 std::vector<GuaranteeLine>& out) {
    // Summed before any merging, because it is the denominator of every relative share in the
    // group.
    std::uint64_t groupCases = 0;
    for (const auto& p : group) groupCases += p.cases;
    const std::size_t first = out.size();
    for (const GuaranteePattern& p : group) {
        // Lines before `first` belong to earlier GTF groups in the same output and must not be
        // merged into.
        bool same = out.size() > first;
        // The lower bound is enough here: in the first `keep` columns both bounds of a line are
        // equal.
        for (std::size_t k = 0; same && k < keep; ++k) same = out.back().ranks[k][0] == p.ranks[k];
        if (same) {
            GuaranteeLine& l = out.back();
            for (std::size_t k = keep; k < 4; ++k) {
                l.ranks[k][0] = std::min(l.ranks[k][0], p.ranks[k]);
                l.ranks[k][1] = std::max(l.ranks[k][1], p.ranks[k]);
            }
            l.cases += p.cases;
            continue;
        }
        GuaranteeLine l;
        l.gtf = p.gtf;
        for (std::size_t k = 0; k < 4; ++k) l.ranks[k] = {p.ranks[k], p.ranks[k]};
        l.cases = p.cases;
        out.push_back(l);
    }
    // A second pass, since the number of lines in the group and their case totals are final only
    // after merging.
    for (std::size_t i = first; i < out.size(); ++i) {
        GuaranteeLine& l = out[i];
        l.firstOfGroup = i == first;
        if (out.size() - first > 1) l.entwederOder = i == first ? "entweder" : "oder";
        l.relative = guaranteeShareText(l.cases, groupCases);
        l.absolute = guaranteeShareText(l.cases, total);
    }
}

// Each number is followed by a blank, so callers append "GTF." directly.
std::string gtfNumbers(const std::vector<int>& gtfs) {
    std::string s;
    for (const int g : gtfs) s += std::to_string(g) + " ";
    return s;
}

// The GTF groups where every pattern has a row within `distance` games (distance 0: a chance on
// rank 1, some pattern with a row of 13 right).
std::pair<std::vector<int>, std::vector<int>> groupsSplit(const GuaranteePatterns& p, int distance,
                                                          bool chance) {
    std::vector<int> yes, no;
    for (int g = 0; g <= p.maxGtf; ++g) {
        bool any = false, all = true, seen = false;
        for (const auto& q : p.patterns) {
            if (q.gtf != g) continue;
            seen = true;
            // Adds the rows with 13 down to 13 - `distance` right, so a better hit also counts
            // towards a lower rank. `distance` may be at most 3, the last index of `ranks`.
            std::uint32_t within = 0;
            for (int k = 0; k <= distance; ++k) within += q.ranks[static_cast<std::size_t>(k)];
            any = any || within > 0;
            all = all && within > 0;
        }
        // A GTF without patterns goes into neither list.
        if (!seen) continue;
        ((chance ? any : all) ? yes : no).push_back(g);
    }
    return {yes, no};
}

// Names the shorter side: with maxGtf 8, five guaranteed GTFs exceed 4, so the exceptions are
// listed instead. An empty result means no GTF guarantees this rank, which conclusionOf uses to
// try the next one.
std::string guaranteeSentence(const GuaranteePatterns& p, int rank) {
    const auto [yes, no] = groupsSplit(p, rank - 1, false);
    const std::string r = std::to_string(rank);
    if (no.empty()) return "Garantie mind. auf den " + r + ". Rang bei jedem GTF!";
    if (yes.empty()) return "";
    if (static_cast<int>(yes.size()) > p.maxGtf / 2)
        return "Keine Garantie auf den " + r + ". Rang bei " + gtfNumbers(no) + "GTF.";
    return "Garantie auf den " + r + ". Rang bei " + gtfNumbers(yes) + "GTF.";
}

std::vector<std::string> conclusionOf(const GuaranteePatterns& p) {
    std::vector<std::string> lines;
    const auto [chance, none] = groupsSplit(p, 0, true);
    if (none.empty())
        lines.push_back("Bei jedem GTF besteht Chance auf 1. Rang.");
    else if (chance.empty())
        lines.push_back("Bei keinem GTF besteht Chance auf 1. Rang.");
    else if (static_cast<int>(chance.size()) > p.maxGtf / 2)
        lines.push_back("Keine Chance auf 1. Rang bei " + gtfNumbers(none) + "GTF.");
    else
        lines.push_back("Chance auf 1. Rang nur bei " + gtfNumbers(chance) + "GTF.");

    // Counts cases with at least one row of exactly 12 right; a case with only a 13 does not add
    // to it.
    std::uint64_t second = 0;
    for (const auto& q : p.patterns)
        if (q.ranks[1] > 0) second += q.cases;
    const std::string g2 = guaranteeSentence(p, 2);
    lines.push_back(
        g2 + (g2.empty() ? "" : " ") + "Chance auf den 2. Rang gesamt: " +
        formatNumber(p.cases ? 100.0 * static_cast<double>(second) / static_cast<double>(p.cases) : 0.0, 2) +
        " %.");
    // A guarantee on a rank includes the lower ranks, so the first rank with a sentence ends the
    // conclusion.
    if (!g2.empty()) return lines;
    const std::string g3 = guaranteeSentence(p, 3);
    if (!g3.empty()) {
        lines.push_back(g3);
        return lines;
    }
    const std::string g4 = guaranteeSentence(p, 4);
    if (!g4.empty()) lines.push_back(g4);
    return lines;
}

}  // namespace

GuaranteeTable guaranteeTableOf(const std::string& name, const GuaranteePatterns& p) {
    GuaranteeTable t;
    t.stopped = p.stopped;
    // After a stop the patterns are not valid, so only the flag is handed on.
    if (p.stopped) return t;
    t.name = name;
    t.cases = p.cases;
    t.maxGtf = p.maxGtf;
    t.patterns = p.patterns;
    std::size_t i = 0;
    while (i < p.patterns.size()) {
        std::size_t j = i;
        while (j < p.patterns.size() && p.patterns[j].gtf == p.patterns[i].gtf) ++j;
        const std::vector<GuaranteePattern> group(p.patterns.begin() + static_cast<std::ptrdiff_t>(i),
                                                  p.patterns.begin() + static_cast<std::ptrdiff_t>(j));
        // A group over the limit loses only its detail lines; both summaries still include it.
        if (group.size() > static_cast<std::size_t>(kMaxDetailRowsPerGtf))
            t.noDetail.push_back(group.front().gtf);
        else
            mergedLines(group, 4, p.cases, t.detail);
        // Four kept counts give one line per distinct pattern, three leave rank 4 as a range, two
        // leave ranks 3 and 4.
        mergedLines(group, 3, p.cases, t.summary1);
        mergedLines(group, 2, p.cases, t.summary2);
        i = j;
    }
    t.showDetail = t.detail.size() < static_cast<std::size_t>(kDetailViewRowLimit);
    // Summary 2 merges at least as much as summary 1, so equal sizes mean that it joined nothing
    // further.
    t.summary2LikeSummary1 = t.summary1.size() == t.summary2.size();
    t.conclusion = conclusionOf(p);
    return t;
}

GuaranteeTable buildGuaranteeTable(const TGTSys& system, bool imported, const BaseTipMatrix& matrix,
                                   Progress* progress) {
    return guaranteeTableOf(baseTipSystemName(system, imported), computeGuaranteePatterns(matrix, progress));
}

std::vector<std::vector<std::string>> guaranteeExportLines(const std::vector<GuaranteeLine>& view) {
    std::vector<std::vector<std::string>> lines{
        {"GTF", "", "Rang 1", "Rang 2", "Rang 3", "Rang 4", "Fälle", "rel in %", "abs in %"}};
    // The cells must follow the header's nine columns. The GTF appears only on the first line of
    // its group.
    for (const GuaranteeLine& l : view)
        lines.push_back({l.firstOfGroup ? std::to_string(l.gtf) : "", l.entwederOder, l.rankText(1),
                         l.rankText(2), l.rankText(3), l.rankText(4),
                         countText(static_cast<long long>(l.cases)), l.relative, l.absolute});
    return lines;
}

}  // namespace velmora
