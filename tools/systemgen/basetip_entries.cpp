#include "tools/systemgen/basetip_entries.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <random>
#include <set>
#include <sstream>

#include "engine/io/file_io.h"
#include "engine/processing/basetip_catalogue.h"
#include "engine/processing/basetip_description.h"
#include "engine/processing/basetip_stated.h"
#include "engine/processing/guarantee_patterns.h"
#include "tools/systemgen/basetip_search.h"

namespace systemgen {

namespace {

using velmora::BaseTipMatrix;

// How an entry is made where the stated description is not what the search aims at, or where a
// construction gives it directly. `shown` may hold {R1} (the GTF of rank 1), {G1}, {G2} (the GTF
// guaranteed rank 2, rank 3) and {C}, {CM} (the chance of exactly, of at least 12 right), filled
// from the matrix.
struct Plan {
    std::string goal;   // what the search aims at (the stated description when empty)
    std::string shown;  // what the catalogue shows (the stated description when empty)
    std::string construction;
    std::vector<int> alsoRequired;  // numbers of alternatives some row must take
    std::string note;               // why the shown description differs
    int rows = 0;                   // the rows stored where the stated number was not reached
};

const std::map<int, Plan>& plans() {
    static const std::map<int, Plan> p{
        {1, {"", "", "sts", {}, ""}},
        {2, {"", "", "sts", {}, ""}},
        {4,
         {"2. R-Garantie bei 0+1 GTF|mind 3. Rang bei 0-3 GTF",
          "2. R-Garantie bei 0+1 GTF|mind 3. Rang bei {G2} GTF",
          "",
          {},
          "rank 3 at every GTF is a radius-2 cover of 3^9, which needs at least 121 rows"}},
        {13,
         {"2. R-Chance 19,44 %",
          "1. Rang bei {R1} GTF|2. R-Chance 19,44 %",
          "",
          {0, 1},
          "only 15 rows take at most one alternative"}},
        {22, {"", "", "hamming", {}, ""}},
        {23, {"", "", "given23", {}, ""}},
        {29,
         {"2. R-Garantie bei 0-2 GTF",
          "1. Rang bei {R1} GTF|2. R-Garantie bei 0-2 GTF",
          "",
          {1},
          "only 12 rows take one alternative"}},
        {38,
         {"1. Rang bei 3-4 GTF|2. R-Garantie bei 3 GTF",
          "1. Rang bei 3-4 GTF|2. R-Garantie bei {G1} GTF",
          "",
          {},
          "a case with one alternative is two games from every row with three or four"}},
        {42, {"", "", "weight1", {}, ""}},
        {49,
         {"1. Rang bei 3 GTF|2. R-Chance 0,34 %",
          "1. Rang bei 3 GTF|2. R-Chance {C}",
          "",
          {},
          "208 rows reach at most 208 * 26 cases at one game (0,34 %)"}},
        {50, {"", "1. Rang bei 3 GTF|2. R-Chance {C}", "", {}, "1,55 % is no multiple of one case in 36"}},
        {54, {"", "", "weight2", {}, ""}},
        {55,
         {"1. Rang bei 2 GTF|mind. 2. Rang bei 1+3 GTF",
          "1. Rang bei 2 GTF|mind. 2. Rang bei {G1} GTF",
          "",
          {},
          "two-way rows with two alternatives are never one game apart"}},
        {56, {"", "", "weight2", {}, ""}},
        {58, {"", "1. Rang bei 3-7 GTF|mind. 2. R-Chance {CM}", "", {}, "the chance stated is out of reach"}},

        {67,
         {"",
          "",
          "",
          {},
          "the covering of the triples of 13 games by 78 blocks of four was not found; stored with 79 rows",
          79}},
        {78, {"", "", "weight2", {}, ""}},
        {82, {"", "1. Rang bei 4+5 GTF|2. R-Chance {C}", "", {}, "the chance stated is out of reach"}},
        {83,
         {"",
          "1. Rang bei 4+5 GTF|2. R-Chance {C}",
          "",
          {},
          "the stated text is that of system 82; the chance stated was not reached"}},
    };
    return p;
}

const std::uint8_t kSystem23[16][8] = {
    {2, 1, 2, 1, 1, 1, 1, 1}, {1, 2, 1, 2, 1, 1, 1, 1}, {1, 1, 2, 1, 2, 1, 1, 1}, {1, 1, 1, 2, 1, 2, 1, 1},
    {1, 1, 1, 1, 2, 1, 2, 1}, {1, 1, 1, 1, 1, 2, 1, 2}, {2, 1, 1, 1, 1, 1, 1, 2}, {1, 2, 1, 1, 1, 1, 2, 1},
    {2, 2, 1, 1, 1, 1, 1, 1}, {1, 1, 2, 2, 1, 1, 1, 1}, {1, 1, 1, 1, 2, 2, 1, 1}, {1, 1, 1, 1, 1, 1, 2, 2},
    {2, 1, 1, 1, 2, 1, 1, 1}, {1, 2, 1, 1, 1, 2, 1, 1}, {1, 1, 2, 1, 1, 1, 2, 1}, {1, 1, 1, 2, 1, 1, 1, 2}};

BaseTipMatrix emptyMatrix(int z, int d) {
    BaseTipMatrix m;
    m.twoWays = z;
    m.threeWays = d;
    return m;
}

// Every word of the space taking exactly `alternatives` alternatives, in order.
BaseTipMatrix ofWeight(int z, int d, int alternatives) {
    const BaseTipMatrix full = velmora::fullBaseTipMatrix(z, d);
    BaseTipMatrix m = emptyMatrix(z, d);
    for (int i = 0; i < full.rows(); ++i)
        if (full.alternatives(i) == alternatives) m.addRow(full.row(i));
    return m;
}

// The cyclic Steiner triple system of order 13 on each alternative: every pair of games lies in
// one triple taking Ausweichtipp I and one taking II; further rows of three alternatives after.
BaseTipMatrix steinerTriples(int rows) {
    BaseTipMatrix m = emptyMatrix(0, 13);
    std::set<std::vector<std::uint8_t>> have;
    for (const std::uint8_t value : {2, 3})
        for (const auto& base : {std::array<int, 3>{0, 1, 4}, std::array<int, 3>{0, 2, 7}})
            for (int shift = 0; shift < 13; ++shift) {
                std::vector<std::uint8_t> r(13, 1);
                for (const int b : base) r[static_cast<std::size_t>((b + shift) % 13)] = value;
                have.insert(r);
                m.addRow(r);
            }
    const BaseTipMatrix three = ofWeight(0, 13, 3);
    for (int i = 0; i < three.rows() && m.rows() < rows; ++i) {
        std::vector<std::uint8_t> r(three.row(i).begin(), three.row(i).end());
        if (have.insert(r).second) m.addRow(r);
    }
    return m;
}

BaseTipMatrix hamming7() {
    BaseTipMatrix m = emptyMatrix(7, 0);
    for (int x = 0; x < 128; ++x) {
        int syndrome = 0;
        for (int j = 0; j < 7; ++j)
            if ((x >> j) & 1) syndrome ^= j + 1;
        if (syndrome != 0) continue;
        std::vector<std::uint8_t> r(7);
        for (int j = 0; j < 7; ++j)
            r[static_cast<std::size_t>(j)] = static_cast<std::uint8_t>(1 + ((x >> (6 - j)) & 1));
        m.addRow(r);
    }
    return m;
}

std::string replaced(std::string s, const std::string& key, const std::string& value) {
    for (std::size_t p = s.find(key); p != std::string::npos; p = s.find(key, p + value.size()))
        s.replace(p, key.size(), value);
    return s;
}

std::string rendered(const std::string& shown, const velmora::GuaranteeFigures& f) {
    std::string s = shown;
    s = replaced(s, "{R1}", velmora::gtfListText(f.firstRank, f.maxGtf));
    s = replaced(s, "{G1}", velmora::gtfListText(f.guaranteed[1], f.maxGtf));
    s = replaced(s, "{G2}", velmora::gtfListText(f.guaranteed[2], f.maxGtf));
    s = replaced(s, "{CM}", velmora::chanceText(velmora::chanceHundredths(f.twelveOrMore, f.cases)));
    s = replaced(s, "{C}", velmora::chanceText(velmora::chanceHundredths(f.exactlyTwelve, f.cases)));
    return s;
}

BaseTipGoal goalOf(const velmora::StatedBaseTipSystem& st, const velmora::DescriptionClaims& c,
                   const std::vector<int>& alsoRequired) {
    BaseTipGoal g;
    g.z = st.zw;
    g.d = st.dw;
    g.rows = static_cast<std::size_t>(st.tr);
    const int n = st.zw + st.dw;
    g.allowedWeight.assign(static_cast<std::size_t>(n) + 1, c.firstRank ? 0 : 1);
    g.requiredWeight.assign(static_cast<std::size_t>(n) + 1, 0);
    if (c.firstRank)
        for (const int w : *c.firstRank)
            g.allowedWeight[static_cast<std::size_t>(w)] = g.requiredWeight[static_cast<std::size_t>(w)] = 1;
    for (const int w : alsoRequired) g.requiredWeight[static_cast<std::size_t>(w)] = 1;
    for (int k = 1; k <= 3; ++k) {
        g.cover[k].assign(static_cast<std::size_t>(n) + 1, 0);
        for (const int w : c.guaranteed[k]) g.cover[k][static_cast<std::size_t>(w)] = 1;
    }
    if (c.chanceHundredths) {
        std::uint64_t cases = 1;
        for (int j = 0; j < n; ++j) cases *= j < st.zw ? 2 : 3;
        g.chance = true;
        g.chanceAtLeast = c.chanceAtLeast;
        bool any = false;
        std::uint64_t nearest = 0;
        long long nearestGap = -1;
        for (std::uint64_t k = 0; k <= cases; ++k) {
            const long long h = velmora::chanceHundredths(k, cases);
            if (h == *c.chanceHundredths) {
                if (!any) g.chanceLo = k;
                g.chanceHi = k;
                any = true;
            }
            const long long gap = std::llabs(h - *c.chanceHundredths);
            if (nearestGap < 0 || gap < nearestGap) nearestGap = gap, nearest = k;
        }
        if (!any) g.chanceLo = g.chanceHi = nearest;
    }
    return g;
}

BaseTipMatrix fromCode(const Code& code) {
    BaseTipMatrix m = emptyMatrix(code.z, code.d);
    std::vector<std::uint8_t> r(static_cast<std::size_t>(code.n()));
    for (std::size_t i = 0; i < code.size(); ++i) {
        for (int j = 0; j < code.n(); ++j)
            r[static_cast<std::size_t>(j)] = static_cast<std::uint8_t>(code.row(i)[j] + 1);
        m.addRow(r);
    }
    return m;
}

bool distinctRows(const BaseTipMatrix& m) {
    std::set<std::vector<std::uint8_t>> seen;
    for (int i = 0; i < m.rows(); ++i)
        if (!seen.insert({m.row(i).begin(), m.row(i).end()}).second) return false;
    return true;
}

std::optional<BaseTipMatrix> readStored(const std::filesystem::path& file, int z, int d) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::stringstream ss;
    ss << in.rdbuf();
    return velmora::parseBaseTipMatrix(z, d, ss.str());
}

// One entry: the stored matrix when it still meets what is shown, else a construction or a search.
// Returns false when no matrix meeting the description was found (nothing is written then).
bool makeEntry(const BaseTipArgs& args, bool block, int number, velmora::StatedBaseTipSystem st) {
    const auto it = plans().find(number);
    const Plan plan = block ? Plan{} : it != plans().end() ? it->second : Plan{};
    const int statedRows = st.tr;
    if (plan.rows > 0) st.tr = plan.rows;
    const std::string goalText = plan.goal.empty() ? std::string(st.description) : plan.goal;
    const std::string shownTemplate = plan.shown.empty() ? std::string(st.description) : plan.shown;
    const int n = st.zw + st.dw;
    char name[32];
    std::snprintf(name, sizeof name, block ? "block_%02d.txt" : "system_%02d.txt", number);
    const std::filesystem::path file = std::filesystem::path(args.outDir) / name;
    const std::string label = (block ? "block " : "system ") + std::to_string(number);

    auto check = [&](const BaseTipMatrix& m, std::string& shown, std::vector<std::string>& faults) {
        const auto figures = velmora::guaranteeFigures(velmora::computeGuaranteePatterns(m));
        shown = rendered(shownTemplate, figures);
        faults.clear();
        if (m.rows() != st.tr) faults.push_back(std::to_string(m.rows()) + " rows");
        if (!distinctRows(m)) faults.push_back("repeated rows");
        const auto claims = velmora::parseDescription(shown, n);
        if (!claims)
            faults.push_back("description not readable: " + shown);
        else
            for (const auto& f : velmora::claimFaults(*claims, figures)) faults.push_back(f);
        return faults.empty();
    };

    std::string shown, origin;
    std::vector<std::string> faults;
    if (const auto stored = readStored(file, st.zw, st.dw); stored && check(*stored, shown, faults)) {
        std::cout << label << ": stored matrix kept\n";
        return true;
    }
    BaseTipMatrix m;
    const auto goalClaims = velmora::parseDescription(goalText, n);
    if (!goalClaims) {
        std::cout << label << ": description not readable: " << goalText << "\n";
        return false;
    }
    const std::string& how = block ? std::string(number == 1                ? "weight2"
                                                 : st.description == "voll" ? "full"
                                                                            : "")
                                   : plan.construction;
    if (how == "sts") {
        m = steinerTriples(st.tr),
        origin = "the cyclic Steiner triple system of order 13 on each alternative";
        if (st.tr > 52) origin += ", then further rows of three alternatives in order";
    } else if (how == "hamming") {
        m = hamming7(), origin = "the binary Hamming code of length 7";
    } else if (how == "given23") {
        m = emptyMatrix(8, 0);
        for (const auto& r : kSystem23) m.addRow(r);
        origin = "the matrix as the catalogue prints it";
    } else if (how == "weight1" || how == "weight2") {
        m = ofWeight(st.zw, st.dw, how == "weight1" ? 1 : 2);
        origin = std::string("every row with ") + (how == "weight1" ? "one alternative" : "two alternatives");
    } else if (how == "full") {
        m = velmora::fullBaseTipMatrix(st.zw, st.dw), origin = "every combination of the columns";
    } else {
        const BaseTipGoal goal = goalOf(st, *goalClaims, plan.alsoRequired);
        BaseTipGoal g = goal;
        if (block)  // no description: spread the rows, aiming at a cover of radius 1
            for (auto& f : g.cover[1]) f = 1;
        const auto found =
            searchBaseTip(g, block ? std::min(args.seconds, 2.0) : args.seconds, args.seed + number);
        m = fromCode(found.code);
        char buf[200];
        std::snprintf(buf, sizeof buf, "annealing (systemgen basetip %c%d %g %llu), %.1f s",
                      block ? 'b' : 's', number, args.seconds, static_cast<unsigned long long>(args.seed),
                      found.seconds);
        origin = buf;
        if (found.uncovered > 0) origin += ", " + std::to_string(found.uncovered) + " words left uncovered";
    }
    if (!check(m, shown, faults)) {
        std::cout << label << ": NOT MET (" << origin << "):";
        for (const auto& f : faults) std::cout << " " << f << ";";
        std::cout << "\n";
        return false;
    }
    std::ostringstream out;
    out << "# base-tip " << label << ": " << st.bz << " bankers, " << st.zw << " two-ways, " << st.dw
        << " three-ways, " << st.tr << " rows\n";
    out << "# stated: " << st.description << "\n";
    out << "# description: " << shown << "\n";
    if (!plan.note.empty() && (shown != st.description || st.tr != statedRows))
        out << "# note: " << plan.note << "\n";
    out << "# origin: " << origin << "\n";
    out << velmora::baseTipMatrixText(m);
    std::filesystem::create_directories(args.outDir);
    const auto r = velmora::saveFile(file, out.str());
    if (!r.ok) {
        std::cout << label << ": cannot write " << file << "\n";
        return false;
    }
    std::cout << label << ": written (" << origin << ")"
              << (shown != st.description ? " shown: " + shown : "") << "\n";
    return true;
}

// The descriptions of the constructed systems, each proven from its table over all cases.
int writeConstructed(const BaseTipArgs& args) {
    std::ostringstream out;
    out << "# The descriptions of the constructed base-tip systems: BZ ZW DW TR, a tab, the description\n"
        << "# written from the system's guarantee table (systemgen basetip constructed).\n";
    std::mt19937_64 rng(args.seed);
    int n = 0;
    for (const velmora::TGTSys& s : velmora::constructBaseTipSystems()) {
        const BaseTipMatrix m = velmora::constructedBaseTipMatrix(s, rng);
        const auto figures = velmora::guaranteeFigures(velmora::computeGuaranteePatterns(m));
        std::string text = velmora::describeFigures(figures);
        if (s.code == 22 || s.code == 44 || s.code == 53) {
            const bool fullW = (s.code == 22 || s.code == 44) &&
                               velmora::baseTipBlocks()[static_cast<std::size_t>(s.z - 1)].Notiz == "voll";
            const bool fullT = (s.code == 22 || s.code == 53) &&
                               velmora::baseTipBlocks()[static_cast<std::size_t>(s.d - 1)].Notiz == "voll";
            if (fullW) text += "|mit Voll-ZW";
            if (fullT) text += "|mit Voll-DW";
        }
        const auto claims = velmora::parseDescription(text, s.ZW + s.DW);
        if (!claims || !velmora::claimFaults(*claims, figures).empty() || m.rows() != s.TR) {
            std::cout << "constructed " << s.BZ << "/" << s.ZW << "/" << s.DW << "/" << s.TR << " (code "
                      << int(s.code) << ", " << s.z << ", " << s.d << "): NOT MET with " << m.rows()
                      << " rows: " << text << "\n";
            return 1;
        }
        out << s.BZ << " " << s.ZW << " " << s.DW << " " << s.TR << "\t" << text << "\n";
        ++n;
    }
    std::filesystem::create_directories(args.outDir);
    if (!velmora::saveFile(std::filesystem::path(args.outDir) / "constructed.txt", out.str()).ok) return 1;
    std::cout << n << " constructed systems described\n";
    return 0;
}

}  // namespace

int cmdBaseTip(const BaseTipArgs& args) {
    if (args.which == "constructed") return writeConstructed(args);
    bool all = true;
    auto wanted = [&](bool block, int number) {
        if (args.which == "all") return true;
        if (args.which == "systems") return !block;
        if (args.which == "blocks") return block;
        return args.which == (block ? "b" : "s") + std::to_string(number);
    };
    for (int i = 0; i < velmora::kBuiltInBaseTipSystems; ++i)
        if (wanted(false, i + 1))
            all =
                makeEntry(args, false, i + 1, velmora::kStatedBaseTipSystems[static_cast<std::size_t>(i)]) &&
                all;
    for (int i = 0; i < velmora::kBaseTipBlocks; ++i)
        if (wanted(true, i + 1))
            all = makeEntry(args, true, i + 1, velmora::kStatedBaseTipBlocks[static_cast<std::size_t>(i)]) &&
                  all;
    return all ? 0 : 1;
}

}  // namespace systemgen
