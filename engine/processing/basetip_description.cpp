/*
 * Turns guarantee descriptions into claims, turns counted patterns into figures, and holds the two
 * against each other. Text goes through parseDescription, which cuts it into parts and hands each
 * to readPart; patterns go through guaranteeFigures, whose result feeds both claimFaults and
 * describeFigures. Chances are carried as whole hundredths of a percent, so claim and figure
 * compare as integers. GTF lists are kept ascending and free of duplicates, because claimFaults
 * compares them by equality and binary search and gtfListText finds runs by looking at neighbours.
 */
#include "engine/processing/basetip_description.h"

#include <algorithm>
#include <cctype>

#include "engine/model/numbers.h"

namespace velmora {

namespace {

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

bool startsWith(std::string_view s, std::string_view prefix) {
    // substr clamps its length, so a text shorter than the prefix compares unequal instead of
    // reading past its end.
    return s.substr(0, prefix.size()) == prefix;
}

bool endsWith(std::string_view s, std::string_view suffix) {
    return s.size() >= suffix.size() && s.substr(s.size() - suffix.size()) == suffix;
}

std::optional<int> smallNumber(std::string_view s) {
    // The limit of two characters keeps the sum below 100 and refuses empty tokens, such as the
    // missing bound in "-5" or "3-".
    if (s.empty() || s.size() > 2) return std::nullopt;
    int v = 0;
    for (const char c : s) {
        if (c < '0' || c > '9') return std::nullopt;
        v = v * 10 + (c - '0');
    }
    return v;
}

// Gives the listed GTF in ascending order without duplicates, or nothing as soon as one token is
// bad; "3-5+7" with maxGtf 13 becomes 3, 4, 5, 7.
std::optional<std::vector<int>> gtfList(std::string_view s, int maxGtf) {
    s = trimmed(s);
    std::vector<int> out;
    if (s == "allen") {
        for (int g = 0; g <= maxGtf; ++g) out.push_back(g);
        return out;
    }
    std::size_t pos = 0;
    while (pos < s.size()) {
        std::size_t end = s.find_first_of("+, ", pos);
        if (end == std::string_view::npos) end = s.size();
        const std::string_view token = s.substr(pos, end - pos);
        pos = end + 1;
        // Two separators in a row leave an empty token, which is skipped rather than refused.
        if (token.empty()) continue;
        const std::size_t dash = token.find('-');
        // Without a dash, substr receives npos as its length and yields the whole token, and the
        // upper bound then copies the lower one.
        const auto lo = smallNumber(token.substr(0, dash));
        const auto hi = dash == std::string_view::npos ? lo : smallNumber(token.substr(dash + 1));
        // A descending run or a bound above maxGtf voids the whole list, not just this token.
        if (!lo || !hi || *lo > *hi || *hi > maxGtf) return std::nullopt;
        for (int g = *lo; g <= *hi; ++g) out.push_back(g);
    }
    if (out.empty()) return std::nullopt;
    // Overlapping entries such as "3-5+4" would otherwise leave 4 twice and out of order.
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

// "x,yz %" as hundredths.
std::optional<long long> percent(std::string_view s) {
    s = trimmed(s);
    if (!endsWith(s, "%")) return std::nullopt;
    s = trimmed(s.substr(0, s.size() - 1));
    const std::size_t comma = s.find(',');
    // Exactly two decimals are required, the comma plus two characters making 3. Since the comma
    // is simply dropped below, another number of decimals would shift the scale: "0,37" gives 37
    // and "19,44" gives 1944.
    if (comma == std::string_view::npos || s.size() - comma != 3) return std::nullopt;
    long long v = 0;
    for (const char c : s) {
        if (c == ',') continue;
        if (c < '0' || c > '9') return std::nullopt;
        v = v * 10 + (c - '0');
    }
    return v;
}

// "bei S GTF" or "nur bei S GTF" after a rank.
std::optional<std::vector<int>> atList(std::string_view s, int maxGtf) {
    s = trimmed(s);
    if (startsWith(s, "nur ")) s.remove_prefix(4);
    if (!startsWith(s, "bei ") || !endsWith(s, " GTF")) return std::nullopt;
    // The 8 characters taken off are "bei " and " GTF", four each, so "bei 3-5 GTF" passes on
    // "3-5".
    return gtfList(s.substr(4, s.size() - 8), maxGtf);
}

std::vector<int> everyGtf(int maxGtf) {
    std::vector<int> all;
    for (int g = 0; g <= maxGtf; ++g) all.push_back(g);
    return all;
}

// Adds what one part claims to `claims`, or returns false for a wording it does not know, which
// makes parseDescription give up the whole text.
bool readPart(std::string_view part, int maxGtf, DescriptionClaims& claims) {
    part = trimmed(part);
    // These labels are accepted but claim nothing that could be checked; the empty part lets a
    // text end on a separator.
    if (part.empty() || part == "voll" || part == "mit Voll-ZW" || part == "mit Voll-DW") return true;
    if (startsWith(part, "1. Rang ")) {
        auto list = atList(part.substr(8), maxGtf);
        if (!list) return false;
        claims.firstRank = *list;
        return true;
    }
    // Has to be tested before the general "mind. " below, where only "Rang " is accepted after
    // that word and a chance would be refused.
    if (startsWith(part, "mind. 2. R-Chance ")) {
        claims.chanceHundredths = percent(part.substr(18));
        claims.chanceAtLeast = true;
        return claims.chanceHundredths.has_value();
    }
    if (startsWith(part, "2. R-Chance ")) {
        claims.chanceHundredths = percent(part.substr(12));
        return claims.chanceHundredths.has_value();
    }
    if (startsWith(part, "Gew bei GTF ")) {
        auto list = gtfList(part.substr(12), maxGtf);
        if (!list) return false;
        claims.guaranteed[3] = *list;
        return true;
    }
    std::string_view rest = part;
    bool mind = false;
    if (startsWith(rest, "mind. "))
        rest.remove_prefix(6), mind = true;
    else if (startsWith(rest, "mind "))
        rest.remove_prefix(5), mind = true;
    if (rest.size() < 3 || rest[0] < '2' || rest[0] > '4' || rest[1] != '.' || rest[2] != ' ') return false;
    // The index is the number of games a row may miss: rank 2 (12 right) gives 1, rank 4 (10
    // right) gives 3.
    const int k = rest[0] - '1';
    rest.remove_prefix(3);
    std::optional<std::vector<int>> list;
    if (mind && startsWith(rest, "Rang "))
        list = atList(rest.substr(5), maxGtf);
    else if (!mind && (rest == "R-Garantie" || rest == "R-Gar"))
        list = everyGtf(maxGtf);
    else if (!mind && startsWith(rest, "R-Garantie "))
        list = atList(rest.substr(11), maxGtf);
    else if (!mind && startsWith(rest, "R-Gar "))
        list = atList(rest.substr(6), maxGtf);
    if (!list) return false;
    auto& g = claims.guaranteed[static_cast<std::size_t>(k)];
    // Several parts may name the same rank, so their lists are merged and then brought back to
    // ascending order without duplicates.
    g.insert(g.end(), list->begin(), list->end());
    std::sort(g.begin(), g.end());
    g.erase(std::unique(g.begin(), g.end()), g.end());
    return true;
}

std::string listText(const std::vector<int>& v) {
    std::string s;
    for (const int g : v) s += (s.empty() ? "" : " ") + std::to_string(g);
    return "{" + s + "}";
}

}  // namespace

std::optional<DescriptionClaims> parseDescription(std::string_view text, int maxGtf) {
    DescriptionClaims claims;
    std::size_t pos = 0;
    // An empty text still runs once, as one empty part, and yields claims with nothing set.
    while (pos <= text.size()) {
        // Parts end at "|" or at ", " (a comma inside a GTF list has no blank after it).
        std::size_t bar = text.find('|', pos);
        std::size_t comma = text.find(", ", pos);
        std::size_t end = std::min(bar, comma);
        if (end == std::string_view::npos) end = text.size();
        if (!readPart(text.substr(pos, end - pos), maxGtf, claims)) return std::nullopt;
        // Steps over the separator found, two characters for ", " and one for "|". In "1. Rang bei
        // 3-5 GTF|2. R-Chance 0,37 %" the bar is at 19 and the next part starts at 20; the comma
        // in "0,37" has no blank after it and does not split.
        pos = end + (end == comma ? 2 : 1);
        if (end == text.size()) break;
    }
    return claims;
}

// Works GTF by GTF: one pattern with a 13 is enough for firstRank, while one pattern without a
// near enough row destroys a guarantee. The chance totals weight each pattern with its number of
// cases.
GuaranteeFigures guaranteeFigures(const GuaranteePatterns& p) {
    GuaranteeFigures f;
    f.maxGtf = p.maxGtf;
    f.cases = p.cases;
    std::vector<bool> first(static_cast<std::size_t>(p.maxGtf) + 1, false);
    std::array<std::vector<bool>, 4> failed;
    // A GTF without any pattern never fails either, so without this mark it would be listed as
    // guaranteed.
    std::vector<bool> seen(first.size(), false);
    for (auto& v : failed) v.assign(first.size(), false);
    for (const GuaranteePattern& q : p.patterns) {
        const auto g = static_cast<std::size_t>(q.gtf);
        seen[g] = true;
        if (q.ranks[0] > 0) first[g] = true;
        // Running total of rows at most k games away. With ranks 0, 0, 2 it is 0 at k = 1 and 2 at
        // k = 2, so rank 2 fails at this GTF while this pattern leaves ranks 3 and 4 intact.
        std::uint32_t within = q.ranks[0];
        for (std::size_t k = 1; k <= 3; ++k) {
            within += q.ranks[k];
            if (within == 0) failed[k][g] = true;
        }
        // Counts cases, not rows: a case adds once however many rows reach 12, and one that also
        // has a 13 still counts here.
        if (q.ranks[1] > 0) f.exactlyTwelve += q.cases;
        if (q.ranks[0] + q.ranks[1] > 0) f.twelveOrMore += q.cases;
    }
    // Walking the GTF upwards leaves the lists sorted, as binary_search in claimFaults needs.
    for (int g = 0; g <= p.maxGtf; ++g) {
        const auto i = static_cast<std::size_t>(g);
        if (first[i]) f.firstRank.push_back(g);
        for (std::size_t k = 1; k <= 3; ++k)
            if (seen[i] && !failed[k][i]) f.guaranteed[k].push_back(g);
    }
    return f;
}

std::vector<std::string> claimFaults(const DescriptionClaims& c, const GuaranteeFigures& f) {
    std::vector<std::string> faults;
    // Rank 1 must match exactly, while the guarantees below may claim less than the matrix gives:
    // only a claimed GTF that is missing from the figures is a fault.
    if (c.firstRank && *c.firstRank != f.firstRank)
        faults.push_back("rank 1 at " + listText(f.firstRank) + ", not " + listText(*c.firstRank));
    for (std::size_t k = 1; k <= 3; ++k)
        for (const int g : c.guaranteed[k])
            if (!std::binary_search(f.guaranteed[k].begin(), f.guaranteed[k].end(), g))
                faults.push_back("no rank " + std::to_string(k + 1) + " guarantee at GTF " +
                                 std::to_string(g));
    if (c.chanceHundredths) {
        // The figure is rounded to hundredths before the comparison, just as the description
        // states it.
        const long long have = chanceHundredths(c.chanceAtLeast ? f.twelveOrMore : f.exactlyTwelve, f.cases);
        if (have != *c.chanceHundredths)
            faults.push_back("rank 2 chance " + chanceText(have) + ", not " +
                             chanceText(*c.chanceHundredths));
    }
    return faults;
}

std::string gtfListText(const std::vector<int>& gtfs, int maxGtf) {
    // The count alone decides, which holds only for distinct values within 0..maxGtf.
    if (static_cast<int>(gtfs.size()) == maxGtf + 1) return "allen";
    std::string out;
    for (std::size_t i = 0; i < gtfs.size();) {
        std::size_t j = i;
        while (j + 1 < gtfs.size() && gtfs[j + 1] == gtfs[j] + 1) ++j;
        auto add = [&](const std::string& s) { out += (out.empty() ? "" : "+") + s; };
        // A run of two stays as single numbers: 0, 1, 3, 4, 5 becomes "0+1+3-5" if maxGtf is above
        // 4.
        if (j - i >= 2) {
            add(std::to_string(gtfs[i]) + "-" + std::to_string(gtfs[j]));
        } else {
            for (std::size_t k = i; k <= j; ++k) add(std::to_string(gtfs[k]));
        }
        i = j + 1;
    }
    return out;
}

long long chanceHundredths(std::uint64_t part, std::uint64_t whole) {
    if (whole == 0) return 0;
    // The factor 10000 gives hundredths of a percent: 7 of 36 is 70000 / 36, rounded to 1944,
    // shown as "19,44 %".
    return roundedQuotient(static_cast<long long>(part) * 10000, static_cast<long long>(whole));
}

std::string chanceText(long long hundredths) {
    std::string frac = std::to_string(hundredths % 100);
    // Keeps the leading zero of the decimals, so 1905 reads "19,05 %" and not "19,5 %".
    if (frac.size() < 2) frac = "0" + frac;
    return std::to_string(hundredths / 100) + "," + frac + " %";
}

// The chance is taken from exactlyTwelve because the wording without "mind." means exactly 12
// right; parseDescription reads it back that way.
std::string describeFigures(const GuaranteeFigures& f) {
    std::string out;
    if (!f.firstRank.empty()) out = "1. Rang bei " + gtfListText(f.firstRank, f.maxGtf) + " GTF";
    const std::string second = !f.guaranteed[1].empty()
                                   ? "2. R-Garantie bei " + gtfListText(f.guaranteed[1], f.maxGtf) + " GTF"
                                   : "2. R-Chance " + chanceText(chanceHundredths(f.exactlyTwelve, f.cases));
    return out.empty() ? second : out + "|" + second;
}

}  // namespace velmora
