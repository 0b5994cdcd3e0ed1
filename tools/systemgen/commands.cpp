// The commands of systemgen: each reads the best codes known from the data folder, runs its
// construction or search and saves what it finds there.

#include "tools/systemgen/commands.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "engine/construction/systems_directory.h"
#include "tools/systemgen/construct.h"
#include "tools/systemgen/coset_search.h"
#include "tools/systemgen/group_search.h"
#include "tools/systemgen/joint_search.h"
#include "tools/systemgen/matrix_method.h"
#include "tools/systemgen/orbit_search.h"
#include "tools/systemgen/search.h"
#include "tools/systemgen/weighted_search.h"

namespace systemgen {

std::string codesDir(const CommandArgs& args) {
    return args.dataDir + "/codes";
}

namespace {

constexpr int kMaxR = 6;

std::uint64_t spaceWords(int z, int d) {
    std::uint64_t n = 1;
    for (int i = 0; i < z; ++i) n *= 2;
    for (int i = 0; i < d; ++i) n *= 3;
    return n;
}

std::uint64_t sphereBound(int z, int d, int R) {
    const auto n = spaceWords(z, d), b = ballWords(z, d, R);
    return (n + b - 1) / b;
}

// The rows of systems 1, 2 and 4 as the directory lists them.
const std::map<int, std::vector<std::string>>& listedRows() {
    static const std::map<int, std::vector<std::string>> rows{
        {1, {"44444", "44554", "45455", "45545", "54445", "54555", "55454", "55544"}},
        {2, {"1111", "1222", "1333", "2123", "2231", "2312", "3132", "3213", "3321"}},
        {4, {"444111", "544111", "454122", "554133", "445133", "545122", "455111", "555111",
             "444223", "544223", "454231", "554212", "445212", "545231", "455223", "555223",
             "444332", "544332", "454313", "554321", "445321", "545313", "455332", "555332"}},
    };
    return rows;
}

Code codeOfRows(int z, int d, const std::vector<std::string>& rows) {
    Code c{z, d, {}};
    for (const auto& r : rows)
        for (int j = 0; j < z + d; ++j)
            c.v.push_back(static_cast<std::uint8_t>(j < z ? r[j] - '4' : r[j] - '1'));
    return c;
}

// Adds distinct rows (not yet in the code) until it has `rows` rows.
void padTo(Code& c, std::size_t rows, std::uint64_t seed) {
    std::mt19937_64 rng(seed);
    std::set<std::vector<std::uint8_t>> present;
    for (std::size_t i = 0; i < c.size(); ++i) present.emplace(c.row(i), c.row(i) + c.n());
    std::vector<std::uint8_t> w(c.n());
    while (c.size() < rows) {
        for (int j = 0; j < c.n(); ++j) w[j] = static_cast<std::uint8_t>(rng() % (j < c.z ? 2 : 3));
        if (present.insert(w).second) c.push(w.data());
    }
}

// For three-way spaces only: among 12 random generator matrices of dimension k (3^k <= rows),
// the linear code with the smallest covering radius.
Code bestRandomLinear(int z, int d, std::size_t rows, std::uint64_t seed, int& radius) {
    radius = -1;
    Code best{z, d, {}};
    if (z != 0) return best;
    int k = 0;
    while (static_cast<std::size_t>(std::pow(3, k + 1)) <= rows) ++k;
    std::mt19937_64 rng(seed);
    for (int attempt = 0; attempt < 12; ++attempt) {
        std::vector<std::vector<int>> gen(k, std::vector<int>(d));
        for (auto& g : gen)
            for (auto& v : g) v = static_cast<int>(rng() % 3);
        Code c{0, d, {}};
        std::vector<std::uint8_t> w(d);
        int words = 1;
        for (int i = 0; i < k; ++i) words *= 3;
        for (int m = 0; m < words; ++m) {
            std::fill(w.begin(), w.end(), 0);
            int rest = m;
            for (int i = 0; i < k; ++i, rest /= 3)
                for (int j = 0; j < d; ++j)
                    w[j] = static_cast<std::uint8_t>((w[j] + (rest % 3) * gen[i][j]) % 3);
            c.push(w.data());
        }
        sortUnique(c);
        const int r = radiusOf(c);
        if (radius < 0 || r < radius) radius = r, best = c;
    }
    return best;
}

}  // namespace

int cmdTable(const TableArgs& args) {
    const auto table = buildTable(codesDir(args), kMaxR, false);
    if (args.all) {
        // Every space and radius: "z/d R size origin".
        for (const auto& [key, cell] : table)
            if (cell.known)
                std::cout << std::get<0>(key) << "/" << std::get<1>(key) << " R" << std::get<2>(key) << " "
                          << cell.code.size() << "  " << cell.origin << "\n";
        return 0;
    }
    for (const auto& e : velmora::systemDirectory()) {
        if (e.type < 2 || !e.fitsABoard()) continue;
        const auto it = table.find({e.twoWays, e.threeWays, e.type - 1});
        const std::size_t have = it == table.end() ? 0 : it->second.code.size();
        std::cout << e.number << " " << e.type << "/" << e.twoWays << "/" << e.threeWays << "/"
                  << e.statedRows << " have " << have
                  << (have > static_cast<std::size_t>(e.statedRows) ? "  ABOVE" : "") << "  "
                  << (it == table.end() ? "" : it->second.origin) << "\n";
    }
    return 0;
}

namespace {

// Writes c as the search result for (z, d; R) in the folder `codes` unless the file there holds a
// code of at most as many rows already (another search may have saved one since this one started).
void saveIfSmaller(const std::string& codes, int z, int d, int R, const Code& c, const std::string& origin) {
    const std::string path = codeFileName(codes, z, d, R);
    Code existing{z, d, {}};
    std::string existingOrigin;
    if (readCodeFile(path, existing, existingOrigin) && existing.size() <= c.size()) {
        std::cerr << "  found " << c.size() << ", not below the " << existing.size() << " rows saved there\n";
        return;
    }
    std::filesystem::create_directories(codes);
    writeCodeFile(path, c, R, origin);
    std::cerr << "  saved " << c.size() << "\n";
}

// Receiver of a search's covers: proves each one smaller than any seen and saves it as the code
// file of (z, d, R) in `codes` with the origin given along with it.
std::function<void(const Code&, const std::string&)> improvementSaver(const std::string& codes, int z, int d,
                                                                      int R, std::size_t known) {
    return [codes, z, d, R, saved = known](const Code& c, const std::string& origin) mutable {
        if (c.size() >= saved) return;
        if (!covers(c, R)) {
            std::cerr << "search produced a non-cover (" << origin << ")\n";
            return;
        }
        saved = c.size();
        saveIfSmaller(codes, z, d, R, c, origin);
    };
}

// The same with one origin for every cover.
std::function<void(const Code&)> improvementSaver(const std::string& codes, int z, int d, int R,
                                                  std::size_t known, std::string origin) {
    return [save = improvementSaver(codes, z, d, R, known),
            origin = std::move(origin)](const Code& c) mutable { save(c, origin); };
}

}  // namespace

int cmdSearch(const SearchArgs& args) {
    const int z = args.z, d = args.d, R = args.R;
    const auto table = buildTable(codesDir(args), kMaxR, false);
    Code start{z, d, {}};
    std::size_t known = std::numeric_limits<std::size_t>::max();
    if (auto it = table.find({z, d, R}); it != table.end() && it->second.known) {
        if (!args.fresh) start = it->second.code;
        known = it->second.code.size();
    }
    std::cerr << "search " << z << "/" << d << " R" << R << ": start " << (known == SIZE_MAX ? 0 : known)
              << ", target " << args.target << "\n";
    SearchOptions o;
    o.R = R;
    o.target = args.target;
    o.itersPerLevel = 2000000;
    o.secondsTotal = args.seconds;
    o.seed = args.seed;
    if (args.tenure) o.tenure = *args.tenure;
    if (args.fresh && known != std::numeric_limits<std::size_t>::max() && known > args.target)
        o.jumpTo = known - 1;
    std::ostringstream cmd;
    cmd << "systemgen search " << z << " " << d << " " << R << " " << args.target << " " << args.seconds
        << " " << args.seed << (args.fresh ? " --fresh" : "");
    descend(z, d, start, o,
            improvementSaver(codesDir(args), z, d, R, known, "tabu search descent (" + cmd.str() + ")"));
    return 0;
}

namespace {

// One flag per word of the space (z, d): whether its first base.z two-way and first base.d
// three-way coordinates form a row of base.
std::vector<std::uint8_t> extensionsOf(const Code& base, int z, int d) {
    Space B(base.z, base.d);
    std::vector<std::uint8_t> inBase(B.N, 0);
    for (std::size_t i = 0; i < base.size(); ++i) inBase[B.index(base.row(i))] = 1;
    Space S(z, d);
    S.fillDigits();
    std::vector<std::uint8_t> allowed(S.N, 0);
    std::vector<std::uint8_t> part(static_cast<std::size_t>(B.n));
    for (std::uint32_t x = 0; x < S.N; ++x) {
        const std::uint8_t* dx = S.dig.data() + static_cast<std::size_t>(x) * S.n;
        std::copy(dx, dx + base.z, part.begin());
        std::copy(dx + z, dx + z + base.d, part.begin() + base.z);
        allowed[x] = inBase[B.index(part.data())];
    }
    return allowed;
}

// The rows allowed with a base (Z0, D0; R0) = within: the extensions of the rows of its best code,
// in `allowed`. False, with a message, when the base does not fit (z, d; R) or has no code.
bool baseExtensions(const std::map<Key, Cell>& table, const std::array<int, 3>& within, int z, int d, int R,
                    std::vector<std::uint8_t>& allowed) {
    const auto it = table.find({within[0], within[1], within[2]});
    if (within[0] > z || within[1] > d || within[2] > R || it == table.end() || !it->second.known) {
        std::cerr << "no base code " << within[0] << "/" << within[1] << " R" << within[2] << "\n";
        return false;
    }
    allowed = extensionsOf(it->second.code, z, d);
    std::cerr << "rows restricted to the " << it->second.code.size() << " rows of " << within[0] << "/"
              << within[1] << " R" << within[2] << ", extended\n";
    return true;
}

// The origin of a weighted-search cover: the command that reproduces it (with the tenure the search
// ran with) and, with a base, the code whose rows were extended.
std::string weightedOrigin(const WeightedArgs& args, int tenure) {
    const auto& within = args.within;
    std::ostringstream cmd;
    cmd << "systemgen wsearch " << args.z << " " << args.d << " " << args.R << " " << args.target << " "
        << args.seconds << " " << args.seed << (args.fresh ? " --fresh" : "") << " --tenure " << tenure
        << (args.plain ? " --plain" : "");
    const std::string kind = args.plain ? "local search with pair moves" : "weighted local search";
    if (within[0] < 0) return kind + " (" + cmd.str() + ")";
    cmd << " --within " << within[0] << " " << within[1] << " " << within[2];
    return kind + " over the extensions of the rows of (" + std::to_string(within[0]) + "," +
           std::to_string(within[1]) + ";" + std::to_string(within[2]) + ") (" + cmd.str() + ")";
}

// The rows of a start file (a near cover, say) for a search of (z, d), sorted and without repeats;
// false, with a message, when the file holds no rows of that space.
bool readStartFile(const std::string& path, int z, int d, Code& start, std::string& origin) {
    start = Code{z, d, {}};
    if (!readCodeFile(path, start, origin)) {
        std::cerr << "cannot read rows of " << z << "/" << d << " from " << path << "\n";
        return false;
    }
    sortUnique(start);
    std::cerr << "start from the " << start.size() << " rows of " << path << "\n";
    return true;
}

}  // namespace

// The weighted search with rows restricted to extensions of a smaller code, tried for every base
// (Z0, D0; R0) whose best code is at most maxFactor times TARGET rows and at least an eighth of it,
// in the order below, the time shared equally. Not every row of the base need be extended.
int cmdExtend(const ExtendArgs& args) {
    const int z = args.z, d = args.d, R = args.R;
    const std::size_t target = args.target;
    const auto table = buildTable(codesDir(args), kMaxR, false);
    std::size_t known = std::numeric_limits<std::size_t>::max();
    if (auto it = table.find({z, d, R}); it != table.end() && it->second.known)
        known = it->second.code.size();
    struct Base {
        int z0, d0, R0;
        std::size_t size;
    };
    std::vector<Base> bases;
    for (const auto& [key, cell] : table) {
        const auto [z0, d0, R0] = key;
        if (!cell.known || z0 > z || d0 > d || R0 > R || R0 == 0 || (z0 == z && d0 == d) || z0 + d0 == 0)
            continue;
        const std::size_t s = cell.code.size();
        if (static_cast<double>(s) > args.maxFactor * static_cast<double>(target) || 8 * s < target) continue;
        if (s == Space(z0, d0).N) continue;  // every word: no restriction
        if (R - R0 > (z - z0) + (d - d0)) continue;
        bases.push_back({z0, d0, R0, s});
    }
    // Bases of radius R − 1 first (the extra coordinates then carry one unit of the radius, which
    // gave most of the codes found this way), then the longest (they fix the most structure), then
    // the largest.
    std::sort(bases.begin(), bases.end(), [R](const Base& a, const Base& b) {
        const bool ea = a.R0 == R - 1, eb = b.R0 == R - 1;
        if (ea != eb) return ea;
        return a.z0 + a.d0 != b.z0 + b.d0 ? a.z0 + a.d0 > b.z0 + b.d0 : a.size > b.size;
    });
    if (static_cast<int>(bases.size()) > args.maxBases) bases.resize(static_cast<std::size_t>(args.maxBases));
    std::cerr << "extension search " << z << "/" << d << " R" << R << ": known "
              << (known == SIZE_MAX ? 0 : known) << ", target " << target << ", " << bases.size()
              << " bases\n";
    if (bases.empty()) return 1;
    auto save = improvementSaver(codesDir(args), z, d, R, known);
    for (const auto& b : bases) {
        std::cerr << "  base " << b.z0 << "/" << b.d0 << " R" << b.R0 << " (" << b.size << " rows)\n";
        const auto allowed = extensionsOf(table.at({b.z0, b.d0, b.R0}).code, z, d);
        WeightedOptions o;
        o.R = R;
        o.target = target;
        o.secondsTotal = args.seconds / static_cast<double>(bases.size());
        o.seed = args.seed;
        if (args.tenure > 0) o.tenure = args.tenure;
        o.allowed = &allowed;
        o.weighted = !args.plain;
        if (known != std::numeric_limits<std::size_t>::max() && known > target) o.jumpTo = known - 1;
        // The wsearch command that runs this base alone.
        WeightedArgs one;
        static_cast<GoalArgs&>(one) = args;
        one.seconds = o.secondsTotal;
        one.within = {b.z0, b.d0, b.R0};
        one.plain = args.plain;
        const std::string origin = weightedOrigin(one, o.tenure);
        weightedDescent(z, d, Code{z, d, {}}, o, [&](const Code& c) {
            if (c.size() < known) {
                known = c.size();
                save(c, origin);
            }
        });
        if (known <= target) return 0;
    }
    return 1;
}

int cmdWeighted(const WeightedArgs& args) {
    const int z = args.z, d = args.d, R = args.R;
    const auto table = buildTable(codesDir(args), kMaxR, false);
    Code start{z, d, {}};
    std::size_t known = std::numeric_limits<std::size_t>::max();
    if (auto it = table.find({z, d, R}); it != table.end() && it->second.known) {
        if (!args.fresh && args.within[0] < 0) start = it->second.code;
        known = it->second.code.size();
    }
    // With --start: the rows of a file (a near-cover, say) instead, completed greedily.
    std::string startOrigin;
    if (!args.startFile.empty() && !readStartFile(args.startFile, z, d, start, startOrigin)) return 2;
    // With a base (Z0, D0; R0): only the words whose first Z0 two-way and first D0 three-way
    // coordinates form a row of the best code of that space may become codewords.
    std::vector<std::uint8_t> allowed;
    if (args.within[0] >= 0 && !baseExtensions(table, args.within, z, d, R, allowed)) return 2;
    std::cerr << "weighted search " << z << "/" << d << " R" << R << ": start "
              << (known == SIZE_MAX ? 0 : known) << ", target " << args.target << "\n";
    WeightedOptions o;
    o.R = R;
    o.target = args.target;
    o.secondsTotal = args.seconds;
    o.seed = args.seed;
    if (args.tenure > 0) o.tenure = args.tenure;
    if (args.candidates) o.candidates = *args.candidates;
    if (args.forgetAbove) o.forgetAbove = *args.forgetAbove;
    if (args.moves) o.moves = *args.moves;
    o.weighted = !args.plain;
    if (!allowed.empty()) o.allowed = &allowed;
    // A fresh start descends one row at a time from the greedy cover; otherwise the search starts
    // one row below the best code known.
    if (!args.fresh && known != std::numeric_limits<std::size_t>::max() && known > args.target)
        o.jumpTo = known - 1;
    std::string origin = weightedOrigin(args, o.tenure);
    if (!args.startFile.empty())
        origin = origin.substr(0, origin.size() - 1) + " --start " + args.startFile +
                 ", from the rows of: " + (startOrigin.empty() ? "no origin given" : startOrigin) + ")";
    weightedDescent(z, d, start, o, improvementSaver(codesDir(args), z, d, R, known, origin));
    return 0;
}

namespace {

// The best code the table knows for the space and radius of `space`, or one without rows.
Code bestKnownCode(const SpaceArgs& space) {
    const auto table = buildTable(codesDir(space), kMaxR, false);
    const auto it = table.find({space.z, space.d, space.R});
    return it == table.end() || !it->second.known ? Code{space.z, space.d, {}} : it->second.code;
}

// The size of `best` (SIZE_MAX when it has no rows), announced with the search about to run.
std::size_t announceKnown(const Code& best, int R, const char* search, std::size_t target) {
    const std::size_t known = best.size() == 0 ? SIZE_MAX : best.size();
    std::cerr << search << " " << best.z << "/" << best.d << " R" << R << ": known " << best.size()
              << ", target " << target << "\n";
    return known;
}

// The size of the best code known for the space and radius of `space` (SIZE_MAX when there is
// none), announced with the search about to run.
std::size_t knownSize(const SpaceArgs& space, const char* search, std::size_t target) {
    return announceKnown(bestKnownCode(space), space.R, search, target);
}

// Saves improvements with the search's own description followed by the reproducing command.
std::function<void(const Code&, const std::string&)> commandSaver(const SpaceArgs& space, std::size_t known,
                                                                  std::string command) {
    return [save = improvementSaver(codesDir(space), space.z, space.d, space.R, known),
            command = std::move(command)](const Code& c, const std::string& what) mutable {
        save(c, what + " (" + command + ")");
    };
}

// The entries of a list file (for --matrices and --groups) with their line numbers: a line may lead
// with other fields, cut off by its last tab (as code_classes.py writes them); empty lines and lines
// starting with '#' are skipped. False, with a message, when the file cannot be read.
bool readListFile(const std::string& path, std::vector<std::pair<int, std::string>>& lines) {
    std::ifstream in(path);
    if (!in) {
        std::cerr << "cannot read " << path << "\n";
        return false;
    }
    int lineNo = 0;
    for (std::string line; std::getline(in, line);) {
        ++lineNo;
        if (const auto tab = line.rfind('\t'); tab != std::string::npos) line.erase(0, tab + 1);
        if (!line.empty() && line[0] != '#') lines.emplace_back(lineNo, line);
    }
    return true;
}

// Writes every near-cover handed to it to `file` (the one closest so far), for `wsearch --start`;
// `unit` names what `uncovered` counts, `command` goes into the origin line.
std::function<void(const Code&, std::size_t, const std::string&)> nearCoverWriter(std::string file,
                                                                                  std::string command, int z,
                                                                                  int d, int R,
                                                                                  std::string unit) {
    return [=](const Code& c, std::size_t uncovered, const std::string& what) {
        std::ostringstream header;
        header << "near-cover: " << z << " two-ways, " << d << " three-ways, radius " << R << ", " << c.size()
               << " rows, " << uncovered << " " << unit << " uncovered";
        if (!writeRowsFile(file, header.str(), c, what + " (" + command + ")")) {
            std::cerr << "  cannot write the near-cover to " << file << "\n";
            return;
        }
        std::cerr << "  near-cover of " << c.size() << " rows, " << uncovered << " uncovered\n";
    };
}

}  // namespace

int cmdGroup(const GroupArgs& args) {
    const int z = args.z, d = args.d, R = args.R, mb = args.mb, mt = args.mt;
    if (args.columns && (args.golay || args.symmetric)) {
        std::cerr << "--columns goes with neither --golay nor --symmetric\n";
        return 2;
    }
    GroupOptions o;
    if (!args.matricesFile.empty()) {
        // One matrix per line: z binary columns of mb bits, then d ternary columns of mt digits,
        // row 1 first.
        if (mb < 0) {
            std::cerr << "--matrices needs --shape\n";
            return 2;
        }
        std::vector<std::pair<int, std::string>> lines;
        if (!readListFile(args.matricesFile, lines)) return 2;
        for (const auto& [lineNo, line] : lines) {
            std::istringstream fields(line);
            GroupOptions::Matrix m;
            bool ok = true;
            for (std::string col; fields >> col;) {
                const bool binary = static_cast<int>(m.binary.size()) < z;
                const int rows = binary ? mb : mt, base = binary ? 2 : 3;
                std::uint32_t value = 0, place = 1;
                ok = ok && static_cast<int>(col.size()) == rows;
                for (char ch : col) {
                    ok = ok && ch >= '0' && ch < '0' + base;
                    value += static_cast<std::uint32_t>(ch - '0') * place;
                    place *= static_cast<std::uint32_t>(base);
                }
                (binary ? m.binary : m.ternary).push_back(value);
            }
            if (!ok || static_cast<int>(m.binary.size()) != z || static_cast<int>(m.ternary.size()) != d) {
                std::cerr << args.matricesFile << ":" << lineNo << ": not " << z << " columns of " << mb
                          << " bits and " << d << " of " << mt << " digits\n";
                return 2;
            }
            o.matrices.push_back(std::move(m));
        }
    }
    o.R = R;
    o.target = args.target;
    o.secondsTotal = args.seconds;
    o.seed = args.seed;
    o.onlyMb = mb;
    o.onlyMt = mt;
    if (args.tenure > 0) o.tenure = args.tenure;
    o.golay = args.golay;
    o.symmetric = args.symmetric;
    o.columns = args.columns;
    o.burst = args.burst;
    o.descend = args.descend;
    o.known = knownSize(args, "group search", args.target);
    std::ostringstream cmd;
    cmd << "systemgen group " << z << " " << d << " " << R << " " << args.target << " " << args.seconds << " "
        << args.seed;
    if (mb >= 0) cmd << " --shape " << mb << " " << mt;
    if (args.tenure > 0) cmd << " --tenure " << args.tenure;
    if (args.golay) cmd << " --golay";
    if (args.symmetric) cmd << " --symmetric";
    if (args.columns) cmd << " --columns";
    if (args.burst > 0) cmd << " --burst " << args.burst;
    if (args.descend) cmd << " --descend";
    if (!args.matricesFile.empty()) cmd << " --matrices " << args.matricesFile;
    // The code of the S that came closest so far, for `wsearch --start`.
    if (!args.near.empty()) o.onNear = nearCoverWriter(args.near, cmd.str(), z, d, R, "group elements");
    return groupSearch(z, d, o, commandSaver(args, o.known, cmd.str())) ? 0 : 1;
}

// The translations t that keep the most rows of the best code known (rows c with c + t in the code),
// one per line, "KEPT ROWS TEXT" with TEXT a group text for `orbit --group`; of t and −t only one.
// A code nearly kept by a translation is nearly a union of its orbits: `orbit --group TEXT --warm`
// starts from that union.
int cmdTranslations(const TranslationsArgs& args) {
    const Code code = bestKnownCode(args);
    if (code.size() == 0) {
        std::cerr << "no code known for (" << args.z << "," << args.d << ";" << args.R << ")\n";
        return 2;
    }
    for (const KeptTranslation& t : keptTranslations(code, args.count))
        std::cout << t.kept << " " << code.size() << " " << t.text << "\n";
    return 0;
}

// The syndrome groups the group search would try for (z, d; R) and the target, one per line:
// "MB MT SYNDROMES ROWS GROUPSIZE", so that a script can give each shape a search of its own.
int cmdShapes(const ShapesArgs& args) {
    GroupOptions o;
    o.R = args.R;
    o.target = args.target;
    o.descend = args.descend;
    o.known = knownSize(args, "group shapes", args.target);
    for (const GroupShape& s : groupShapes(args.z, args.d, o))
        std::cout << s.mb << " " << s.mt << " " << s.syndromes << " " << s.syndromes * s.block << " " << s.Q
                  << "\n";
    return 0;
}

int cmdOrbit(const OrbitArgs& args) {
    const int z = args.z, d = args.d, R = args.R;
    const auto& within = args.within;
    OrbitOptions o;
    if (!args.groupsFile.empty()) {
        // One group text per line.
        std::vector<std::pair<int, std::string>> lines;
        if (!readListFile(args.groupsFile, lines)) return 2;
        for (const auto& [lineNo, line] : lines) o.groups.push_back(line);
    }
    if (args.warm && !args.startFile.empty()) {
        std::cerr << "--warm and --start both say where to start; give one of them\n";
        return 2;
    }
    const Code best = bestKnownCode(args);
    if (args.warm) o.start = &best;
    // With a base (Z0, D0; R0): rows only among the extensions of its rows, as for wsearch.
    std::vector<std::uint8_t> allowed;
    if (within[0] >= 0) {
        if (!baseExtensions(buildTable(codesDir(args), kMaxR, false), within, z, d, R, allowed)) return 2;
        o.allowed = &allowed;
    }
    // With --start: the orbits that meet the rows of a file, completed greedily in every group.
    Code start{z, d, {}};
    std::string startOrigin;
    if (!args.startFile.empty()) {
        if (!readStartFile(args.startFile, z, d, start, startOrigin)) return 2;
        o.start = &start;
    }
    if (args.limits) {
        o.minMeanOrbit = args.limits->minMean;
        o.minOrbitsInCode = args.limits->minOrbits;
    }
    o.R = R;
    o.target = args.target;
    o.secondsTotal = args.seconds;
    o.secondsPerGroup = args.perGroup;
    o.seed = args.seed;
    o.blockGroups = args.blocks;
    o.group = args.group;
    o.with = args.with;
    o.solver = args.solver;
    o.plain = args.plain;
    if (args.tenure > 0) o.tenure = args.tenure;
    o.known = announceKnown(best, R, "orbit search", args.target);
    std::ostringstream cmd;
    cmd << "systemgen orbit " << z << " " << d << " " << R << " " << args.target << " " << args.seconds << " "
        << args.seed << " " << args.perGroup << (args.blocks ? " --blocks" : "")
        << (args.plain ? " --plain" : "");
    if (args.tenure > 0) cmd << " --tenure " << args.tenure;
    if (args.warm) cmd << " --warm";
    if (!args.startFile.empty()) cmd << " --start " << args.startFile;
    if (args.limits) cmd << " --limits " << o.minMeanOrbit << " " << o.minOrbitsInCode;
    if (!args.group.empty()) cmd << " --group '" << args.group << "'";
    if (!args.groupsFile.empty()) cmd << " --groups " << args.groupsFile;
    if (!args.with.empty()) cmd << " --with '" << args.with << "'";
    if (!args.solver.empty()) cmd << " --sat " << args.solver;
    if (within[0] >= 0) cmd << " --within " << within[0] << " " << within[1] << " " << within[2];
    if (!args.near.empty()) o.onNear = nearCoverWriter(args.near, cmd.str(), z, d, R, "orbits");
    try {
        return orbitSearch(z, d, o, commandSaver(args, o.known, cmd.str())) ? 0 : 1;
    } catch (const std::exception& e) {
        std::cerr << e.what() << "\n";
        return 2;
    }
}

int cmdRefine(const RefineArgs& args) {
    const Code start = bestKnownCode(args);
    if (start.size() == 0) {
        std::cerr << "no code known for (" << args.z << "," << args.d << ";" << args.R << ")\n";
        return 2;
    }
    std::cerr << "refine " << args.z << "/" << args.d << " R" << args.R << ": known " << start.size()
              << ", target " << args.target << "\n";
    RefineOptions o;
    o.R = args.R;
    o.target = args.target;
    o.secondsTotal = args.seconds;
    o.secondsPerGroup = args.perGroup;
    o.seed = args.seed;
    o.plain = args.plain;
    o.binaryCodim = args.binaryCodim;
    o.ternaryCodim = args.ternaryCodim;
    std::ostringstream cmd;
    cmd << "systemgen refine " << args.z << " " << args.d << " " << args.R << " " << args.target << " "
        << args.seconds << " " << args.seed << " " << args.perGroup << (args.plain ? " --plain" : "");
    if (args.binaryCodim >= 0) cmd << " --index " << args.binaryCodim << " " << args.ternaryCodim;
    return refineSearch(start, o, commandSaver(args, start.size(), cmd.str())) ? 0 : 1;
}

// Decides whether (z, d; R) has a cover that is a union of K cosets of a product kernel with
// syndromes in F2^MB × F3^MT: every kernel up to equivalence, every set of syndromes up to
// translation. A cover found is proven and saved like a search result.
int cmdCosets(const CosetsArgs& args) {
    const int z = args.z, d = args.d, R = args.R, k = args.k, mb = args.mb, mt = args.mt;
    const std::size_t known = bestKnownCode(args).size();
    CosetSearchStats stats;
    const auto start = std::chrono::steady_clock::now();
    std::optional<Code> code;
    try {
        code = fewCosets(z, d, R, k, mb, mt, stats);
    } catch (const std::invalid_argument& e) {
        std::cerr << "systemgen: " << e.what() << "\n";
        return 2;
    }
    const double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::cerr << "coset search " << z << "/" << d << " R" << R << ", " << k << " cosets, syndromes in 2^"
              << mb << " x 3^" << mt << ": " << stats.binaryClasses << " binary and " << stats.ternaryClasses
              << " ternary kernels, " << stats.placements << " placements, " << stats.nodes << " nodes, "
              << secs << " s\n";
    if (!code) {
        std::cout << "none\n";
        return 1;
    }
    std::cout << code->size() << " rows; parity-check columns " << stats.kernels << "\n";
    if (!covers(*code, R)) {
        std::cerr << "coset search produced a non-cover\n";
        return 3;
    }
    std::ostringstream command;
    command << "systemgen cosets " << z << " " << d << " " << R << " " << k << " " << mb << " " << mt;
    improvementSaver(codesDir(args), z, d, R, known == 0 ? SIZE_MAX : known)(
        *code, "union of " + std::to_string(k) + " cosets, parity-check columns " + stats.kernels + " (" +
                   command.str() + ")");
    return 0;
}

// Matrix method for 0 two-ways and n three-ways: tries every syndrome length m whose code size
// |S| · 3^(n−m) fits the target, smallest syndrome spaces first, until the time is spent.
int cmdMatrix(const MatrixArgs& args) {
    const int n = args.d, R = args.R;
    const std::size_t target = args.target;
    const auto t0 = std::chrono::steady_clock::now();
    auto elapsed = [&] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    };
    Code existing{0, n, {}};
    std::string origin;
    std::size_t known = SIZE_MAX;
    if (readCodeFile(codeFileName(codesDir(args), 0, n, R), existing, origin)) known = existing.size();
    std::uint64_t round = 0;
    while (elapsed() < args.seconds) {
        for (int m = 1; m < n && elapsed() < args.seconds; ++m) {
            std::uint64_t block = 1, Q = 1;
            for (int i = 0; i < n - m; ++i) block *= 3;
            for (int i = 0; i < m; ++i) Q *= 3;
            if (Q > 60000) break;
            const std::uint64_t setSize = target / block;
            if (setSize == 0 || setSize >= Q || setSize * block >= known) continue;
            Code c;
            // Small syndrome spaces: many matrices, short searches; large ones: few, longer.
            const int matrices = static_cast<int>(std::max<std::uint64_t>(1, 20000 / Q));
            const std::uint64_t iters = std::min<std::uint64_t>(200000, 2000 + Q) * (round + 1);
            if (!matrixMethod(n, m, R, static_cast<int>(setSize), iters, matrices,
                              args.seed + round * 131 + m, c))
                continue;
            if (!covers(c, R) || c.size() >= known) continue;
            known = c.size();
            std::ostringstream cmd;
            cmd << "systemgen matrix " << n << " " << R << " " << target << " " << args.seconds << " "
                << args.seed;
            saveIfSmaller(codesDir(args), 0, n, R, c,
                          "matrix method, " + std::to_string(m) + " x " + std::to_string(n) +
                              " parity-check matrix, " + std::to_string(setSize) + " syndromes (" +
                              cmd.str() + ")");
            return 0;
        }
        ++round;
    }
    return 1;
}

namespace {

// What is known about entries whose stated size the generator misses, for the deviation notes.
const std::map<int, std::string>& knownFacts() {
    static const std::map<int, std::string> facts{
        {235,
         "the perfect ternary Hamming code [13,10] (59049 rows) is the smallest radius-1 cover; 50049 reads "
         "as a "
         "typo for 59049"},
        {293,
         "9447 is below the best code known for 11 three-ways at radius 1 (9477, \u00d6sterg\u00e5rd 1994); "
         "probably a digit swap of 9477"},
        {87,
         "the stated 1215 is \u00d6sterg\u00e5rd's record (1991/1992, matrix method with a special matrix)"},
        {93, "the stated 1269 is the record of Di Pasquale and \u00d6sterg\u00e5rd (2003)"},
        {260, "the stated 3645 is the Blokhuis\u2013Lam record (1984)"},
        {90, "the stated 555 is the record of Bertolo, \u00d6sterg\u00e5rd and Weakley (2004)"},
        {92, "the stated 219 is \u00d6sterg\u00e5rd's record (1991/1992)"},
        {91, "the stated 54 is \u00d6sterg\u00e5rd's record (1991/1992)"},
        {97,
         "the stated 186 is the simulated-annealing record of van Laarhoven, Aarts, van Lint and Wille "
         "(1989)"},
        {22, "the stated 243 is the record of H\u00e4m\u00e4l\u00e4inen and Rankinen (1991)"},
        {89, "the stated 243 is the record of H\u00e4m\u00e4l\u00e4inen and Rankinen (1991)"},
        {52, "the stated 108 is above the record 105 (Bertolo, Di Pasquale, Santisi)"},
        {234, "the stated 730 is above the record 704 (\u00d6sterg\u00e5rd and Weakley 1999)"},
        {228, "the stated 380 is Wille's record (1990/1996)"},
        {232,
         "the stated 42 is the record of H\u00e4m\u00e4l\u00e4inen, Honkala, Kaikkonen and Litsyn (1993)"},
        {226,
         "the stated 28 is the record of H\u00e4m\u00e4l\u00e4inen, Honkala, Kaikkonen and Litsyn (1993)"},
        {233, "the stated 128 is the Graham\u2013Sloane record (1985)"},
        {218, "the stated 44 is the Honkala\u2013H\u00e4m\u00e4l\u00e4inen record (1988)"},
        {208, "the stated 30 is the H\u00e4m\u00e4l\u00e4inen\u2013Rankinen record (1991)"},
        {227, "the stated 78 is \u00d6sterg\u00e5rd's record (1994)"},
    };
    return facts;
}

struct Deviation {
    int number, stated, reached;
    std::string reason;
};

}  // namespace

// Joint search of matrix and syndromes for (z, d; R) with an m × (z + d) matrix and |S| syndromes.
int cmdJoint(const JointArgs& args) {
    const int z = args.z, d = args.d, R = args.R;
    const int n = z + d;
    Code c;
    std::string how;
    if (!jointMatrixSearch(z, n, args.m, R, args.setSize, args.seconds, args.samples, args.seed, c, how)) {
        std::cerr << "not found\n";
        return 1;
    }
    sortUnique(c);
    Code existing{z, d, {}};
    std::string origin;
    const bool have = readCodeFile(codeFileName(codesDir(args), z, d, R), existing, origin);
    if (!covers(c, R)) {
        std::cerr << "not a cover\n";
        return 1;
    }
    if (have && existing.size() <= c.size()) {
        std::cerr << "found " << c.size() << ", not better than " << existing.size() << "\n";
        return 0;
    }
    std::ostringstream cmd;
    cmd << "systemgen joint " << z << " " << d << " " << R << " " << args.m << " " << args.setSize << " "
        << args.seconds << " " << args.samples << " " << args.seed;
    saveIfSmaller(codesDir(args), z, d, R, c, how + " (" + cmd.str() + ")");
    return 0;
}

int cmdEntries(const EntriesArgs& args) {
    const std::string codes = codesDir(args);
    const auto table = buildTable(codes, kMaxR, false);
    std::vector<Deviation> deviations;
    std::ostringstream readme;
    readme
        << "# System matrices\n\n"
           "Every file `system_NNN.txt` holds the row matrix of system NNN (1 to 297 and 500 to 524): one "
           "row per "
           "line, the two-way columns first with 4/5 (first/second crossed outcome), then the three-way "
           "columns "
           "with 1/2/3. Lines starting with `#` describe the file. The files are compiled into the engine at "
           "build "
           "time; `velmora_engine_tests` proves every typed system exhaustively.\n\n"
           "## How to regenerate\n\n"
           "All commands run from the repository root with the generator built in `build/`:\n\n"
           "```\n"
           "build/tools/systemgen/systemgen entries      # writes every system_NNN.txt, this README and "
           "tools/systemgen/DEVIATIONS.md\n"
           "```\n\n"
           "`entries` is deterministic: it builds the algebraic codes and every construction anew, reads the "
           "search results in `codes/`, takes for each system the smallest proven code of its (z, d, radius) "
           "and "
           "fills it up to the stated row count with further distinct rows (seeded by the system number). "
           "The "
           "codes in `codes/` come from the searches; each file names the command that produced it in its "
           "`# origin:` line (the search starts from the best code known at the time it runs and descends "
           "from "
           "there, so a rerun from scratch may need the commands in the order of their file dates). The "
           "batch "
           "scripts that ran them are `tools/systemgen/run_searches.sh` (tabu search on every (z, d, R) "
           "still "
           "above a stated size), `tools/systemgen/run_weighted.sh` (weighted local search from a greedy "
           "cover), `tools/systemgen/run_matrix.sh` (matrix method, random parity-check "
           "matrices), "
           "`tools/systemgen/run_joint.sh` (matrix and syndromes searched together), "
           "`tools/systemgen/run_group.sh` (codes with a parity-check structure: random columns, weighted "
           "search for the syndrome set), `tools/systemgen/run_extend.sh` (weighted search restricted to "
           "the extensions of a smaller code) and `tools/systemgen/run_orbit.sh` (unions of orbits of a "
           "random small group of isometries); `systemgen refine` splits the cosets of the translations that "
           "keep a code into those of a subgroup and searches from the code itself. Systems that are "
           "not "
           "at their stated size are listed in `tools/systemgen/DEVIATIONS.md`.\n\n"
           "## Files\n\n| file | rows | stated | source |\n|---|---|---|---|\n";
    std::ostringstream codesReadme;

    for (int number : velmora::allSystemNumbers()) {
        const auto e = *velmora::findSystem(number);
        const int z = e.twoWays, d = e.threeWays;
        Code code{z, d, {}};
        std::string origin;
        int radius = -1;
        std::string guarantee;
        if (listedRows().count(number)) {
            code = codeOfRows(z, d, listedRows().at(number));
            origin = "the rows as the directory lists them";
            radius = e.type - 1;
        } else if (!e.fitsABoard()) {
            padTo(code, static_cast<std::size_t>(e.statedRows), static_cast<std::uint64_t>(number));
            origin = "distinct random rows (14 two-ways and 14 three-ways never fit a board)";
            if (e.type >= 2)
                deviations.push_back(
                    {number, e.statedRows, e.statedRows,
                     "type " + std::to_string(e.type) +
                         " over 14 two-ways and 14 three-ways cannot be met by " +
                         std::to_string(e.statedRows) + " rows (sphere bound " +
                         std::to_string(sphereBound(14, 14, e.type - 1)) +
                         "); the entry never fits a board, so it is stored as a partial system of " +
                         std::to_string(e.statedRows) + " distinct rows without guarantee"});
        } else if (e.type >= 2) {
            radius = e.type - 1;
            const Cell& cell = table.at({z, d, radius});
            code = cell.code;
            origin = cell.origin;
            if (code.size() <= static_cast<std::size_t>(e.statedRows)) {
                const std::size_t extra = e.statedRows - code.size();
                padTo(code, static_cast<std::size_t>(e.statedRows), static_cast<std::uint64_t>(number));
                if (extra > 0) origin += ", plus " + std::to_string(extra) + " further distinct rows";
            } else {
                const auto lb = sphereBound(z, d, radius);
                std::string reason;
                if (static_cast<std::uint64_t>(e.statedRows) < lb)
                    reason = "impossible: below the sphere-covering bound " + std::to_string(lb);
                else
                    reason = "not reached yet by our constructions and searches (sphere-covering bound " +
                             std::to_string(lb) + ")";
                if (knownFacts().count(number)) reason += "; " + knownFacts().at(number);
                deviations.push_back({number, e.statedRows, static_cast<int>(code.size()), reason});
            }
        } else {
            // No stated guarantee: the smallest radius whose best code fits, filled up.
            int R = 0;
            while (R <= kMaxR) {
                auto it = table.find({z, d, R});
                if (it != table.end() && it->second.known &&
                    it->second.code.size() <= static_cast<std::size_t>(e.statedRows))
                    break;
                ++R;
            }
            if (R <= kMaxR) {
                code = table.at({z, d, R}).code;
                origin = "covering code of radius " + std::to_string(R) + ": " + table.at({z, d, R}).origin;
                const std::size_t extra = e.statedRows - code.size();
                padTo(code, static_cast<std::size_t>(e.statedRows), static_cast<std::uint64_t>(number));
                if (extra > 0) origin += ", plus " + std::to_string(extra) + " further distinct rows";
                radius = R;
            } else {
                // No code of radius up to kMaxR fits: the best of a few random linear codes of the
                // largest dimension that fits, filled up.
                code = bestRandomLinear(z, d, static_cast<std::size_t>(e.statedRows),
                                        static_cast<std::uint64_t>(number), radius);
                const std::size_t extra = e.statedRows - code.size();
                origin = "random linear code of radius " + std::to_string(radius) + " (best of 12)";
                padTo(code, static_cast<std::size_t>(e.statedRows), static_cast<std::uint64_t>(number));
                if (extra > 0) origin += ", plus " + std::to_string(extra) + " further distinct rows";
            }
            guarantee = "no stated guarantee";
        }
        if (!e.fitsABoard()) radius = -1;
        if (radius >= 0 && !covers(code, radius)) {
            std::cerr << "system " << number << " fails its check\n";
            return 1;
        }
        char name[32];
        std::snprintf(name, sizeof name, "system_%03d.txt", number);
        std::ofstream out(args.dataDir + "/" + name);
        out << "# system " << number << ": type " << e.type << ", " << z << " two-ways, " << d
            << " three-ways, " << code.size() << " rows (the directory states " << e.statedRows << ")\n";
        if (radius >= 0) out << "# every word of the space lies within " << radius << " games of a row\n";
        if (!guarantee.empty()) out << "# " << guarantee << "\n";
        out << "# origin: " << origin << "\n";
        for (std::size_t i = 0; i < code.size(); ++i) out << rowText(code, i) << "\n";
        readme << "| " << name << " | " << code.size() << " | " << e.statedRows << " | " << origin << " |\n";
    }

    readme << "\n## Search results in codes/\n\n| file | rows | origin |\n|---|---|---|\n";
    std::vector<std::string> codeFiles;
    if (std::filesystem::exists(codes))
        for (const auto& f : std::filesystem::directory_iterator(codes))
            codeFiles.push_back(f.path().filename().string());
    std::sort(codeFiles.begin(), codeFiles.end());
    for (const auto& f : codeFiles) {
        std::ifstream in(codes + "/" + f);
        std::string line, origin;
        std::size_t rows = 0;
        while (std::getline(in, line)) {
            if (line.rfind("# origin: ", 0) == 0)
                origin = line.substr(10);
            else if (!line.empty() && line[0] != '#')
                ++rows;
        }
        readme << "| codes/" << f << " | " << rows << " | " << origin << " |\n";
    }
    std::ofstream(args.dataDir + "/README.md") << readme.str();

    std::ofstream dev(args.deviationsFile);
    dev << "# Systems not stored at their stated size or guarantee\n\n"
           "Written by `systemgen entries`. Each system below is stored at the size reached; its name shows "
           "the true "
           "row count.\n\n| system | type/z/d | stated rows | rows reached | reason "
           "|\n|---|---|---|---|---|\n";
    for (const auto& dv : deviations) {
        const auto e = *velmora::findSystem(dv.number);
        dev << "| " << dv.number << " | " << e.type << "/" << e.twoWays << "/" << e.threeWays << " | "
            << dv.stated << " | " << dv.reached << " | " << dv.reason << " |\n";
    }
    std::cerr << deviations.size() << " deviations\n";
    return 0;
}

// A command line that cannot be read: an unknown option, one without its values, a value that is

namespace {

template <class... F>
struct Overloaded : F... {
    using F::operator()...;
};

}  // namespace

int runCommand(const Command& command) {
    return std::visit(Overloaded{[](const TableArgs& a) { return cmdTable(a); },
                                 [](const EntriesArgs& a) { return cmdEntries(a); },
                                 [](const SearchArgs& a) { return cmdSearch(a); },
                                 [](const WeightedArgs& a) { return cmdWeighted(a); },
                                 [](const ExtendArgs& a) { return cmdExtend(a); },
                                 [](const MatrixArgs& a) { return cmdMatrix(a); },
                                 [](const JointArgs& a) { return cmdJoint(a); },
                                 [](const GroupArgs& a) { return cmdGroup(a); },
                                 [](const ShapesArgs& a) { return cmdShapes(a); },
                                 [](const OrbitArgs& a) { return cmdOrbit(a); },
                                 [](const TranslationsArgs& a) { return cmdTranslations(a); },
                                 [](const RefineArgs& a) { return cmdRefine(a); },
                                 [](const CosetsArgs& a) { return cmdCosets(a); },
                                 [](const BaseTipArgs& a) { return cmdBaseTip(a); }},
                      command);
}

}  // namespace systemgen
