// systemgen: builds the row matrices of the system directory.
//
//   systemgen table [--data DIR]                     sizes of the best codes per (z, d, R)
//   systemgen search Z D R TARGET SECONDS [SEED] [--fresh] [--data DIR]
//   systemgen wsearch Z D R TARGET SECONDS [SEED] [--fresh] [--tenure T] [--plain] [--start FILE]
//                     [--data DIR]                   weighted search: improve the code of (Z, D; R)
//                                                    towards TARGET rows (from a greedy cover with
//                                                    --fresh, from the rows of FILE completed
//                                                    greedily with --start, else from the best
//                                                    known code), saving DIR/codes/zZ_dD_rR.txt on
//                                                    every improvement; --plain keeps every weight at 1
//   systemgen matrix N R TARGET SECONDS [SEED] [--data DIR]
//                                                    matrix method for (0, N; R) with at most
//                                                    TARGET rows, saved like a search result
//   systemgen joint Z D R M SETSIZE SECONDS [SAMPLES] [SEED] [--data DIR]
//                                                    matrix method with the M × (Z+D) matrix
//                                                    searched jointly with SETSIZE syndromes
//   systemgen group Z D R TARGET SECONDS [SEED] [--shape MB MT] [--tenure T] [--columns [--burst N]]
//                   [--descend] [--near FILE] [--matrices FILE] [--data DIR]
//                                                    codes with a parity-check structure: syndromes
//                                                    in F2^MB × F3^MT, a weighted search for the
//                                                    syndrome set (with --columns the columns move
//                                                    too); saved like a search result; --descend
//                                                    starts just below the code known instead of at
//                                                    TARGET; --near keeps in FILE the code of the
//                                                    set that came closest; --matrices FILE (with
//                                                    --shape) takes the matrices of FILE in turn
//                                                    instead of drawn ones, one per line: Z columns
//                                                    of MB bits, then D columns of MT digits
//   systemgen shapes Z D R TARGET [--descend] [--data DIR]
//                                                    the syndrome groups the group search tries,
//                                                    one per line: MB MT SYNDROMES ROWS GROUPSIZE
//   systemgen orbit Z D R TARGET SECONDS [SEED] [PER_GROUP=10] [--blocks] [--limits MEAN ORBITS]
//                   [--group TEXT] [--groups FILE] [--with TEXT] [--sat SOLVER] [--plain]
//                   [--tenure T] [--warm] [--start FILE] [--near FILE] [--within Z0 D0 R0]
//                   [--data DIR]
//                                                    codes that are unions of orbits of a random
//                                                    small group of isometries (with --blocks: of
//                                                    every block group in turn), PER_GROUP seconds
//                                                    per group; saved like a search result; groups
//                                                    whose orbits are smaller than MEAN (3) words on
//                                                    average, or too large for ORBITS (6) of them to
//                                                    make the target, are skipped; --group TEXT
//                                                    searches only the group TEXT (as the verbose
//                                                    log writes it), from a new start every
//                                                    PER_GROUP seconds; --groups FILE goes through
//                                                    the groups of FILE (one text per line) in
//                                                    turn, like --blocks; --with TEXT adds the
//                                                    generators TEXT to every group drawn;
//                                                    --sat SOLVER decides every group with a SAT
//                                                    solver (CaDiCaL's command line) instead of
//                                                    the local search; --plain keeps every weight
//                                                    of the local search at 1, --tenure T fixes
//                                                    its tenure; --warm starts every group from
//                                                    the orbits that meet the best code known,
//                                                    --start FILE from those that meet the rows
//                                                    of FILE (a near cover, say); --near keeps
//                                                    in FILE the rows of the state that left the
//                                                    fewest orbits open below it; --within
//                                                    takes rows only among the extensions of
//                                                    the rows of (Z0, D0; R0), as for wsearch
//   systemgen translations Z D R [COUNT=10]          the translations that keep the most rows of
//                                                    the best code known, as group texts
//   systemgen refine Z D R TARGET SECONDS [SEED] [PER_GROUP=10] [--plain] [--index A B]
//                    [--data DIR]
//                                                    the best code known as a union of cosets of
//                                                    its group of translations: a search for
//                                                    smaller unions of the cosets of each subgroup
//                                                    of index 2 or 3, started from the code itself,
//                                                    PER_GROUP seconds per subgroup; saved like a
//                                                    search result; --plain keeps every weight at 1;
//                                                    --index A B draws subgroups of index
//                                                    2^A * 3^B at random instead
//   systemgen cosets Z D R K MB MT [--data DIR]    whether (Z, D; R) has a cover that is a union of
//                                                    K cosets of a product of a binary [Z, Z − MB]
//                                                    and a ternary [D, D − MT] kernel: every kernel
//                                                    and every syndrome set up to equivalence;
//                                                    "none" is a proof, a cover is saved like a
//                                                    search result
//   systemgen entries [--data DIR]                   write DIR/system_NNN.txt for every system,
//                                                    DIR/README.md and tools/systemgen/DEVIATIONS.md
//
// DIR defaults to data/systems (run from the repository root).

#include <algorithm>
#include <array>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdlib>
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

using namespace systemgen;

namespace {

constexpr int kMaxR = 6;

std::string dataDir = "data/systems";

std::string codesDir() {
    return dataDir + "/codes";
}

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

int cmdTable(bool all) {
    const auto table = buildTable(codesDir(), kMaxR, false);
    if (all) {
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

// Receiver of a search's covers: proves each one smaller than any seen and saves it as the code
// file of (z, d, R) with the origin given along with it.
// Writes c as the search result for (z, d; R) unless the file there holds a code of at most as many
// rows already (another search may have saved one since this one started).
void saveIfSmaller(int z, int d, int R, const Code& c, const std::string& origin) {
    const std::string path = codeFileName(codesDir(), z, d, R);
    Code existing{z, d, {}};
    std::string existingOrigin;
    if (readCodeFile(path, existing, existingOrigin) && existing.size() <= c.size()) {
        std::cerr << "  found " << c.size() << ", not below the " << existing.size() << " rows saved there\n";
        return;
    }
    std::filesystem::create_directories(codesDir());
    writeCodeFile(path, c, R, origin);
    std::cerr << "  saved " << c.size() << "\n";
}

std::function<void(const Code&, const std::string&)> improvementSaver(int z, int d, int R,
                                                                      std::size_t known) {
    return [z, d, R, saved = known](const Code& c, const std::string& origin) mutable {
        if (c.size() >= saved) return;
        if (!covers(c, R)) {
            std::cerr << "search produced a non-cover (" << origin << ")\n";
            return;
        }
        saved = c.size();
        saveIfSmaller(z, d, R, c, origin);
    };
}

// The same with one origin for every cover.
std::function<void(const Code&)> improvementSaver(int z, int d, int R, std::size_t known,
                                                  std::string origin) {
    return [save = improvementSaver(z, d, R, known), origin = std::move(origin)](const Code& c) mutable {
        save(c, origin);
    };
}

int cmdSearch(int z, int d, int R, std::size_t target, double seconds, std::uint64_t seed, bool fresh) {
    const auto table = buildTable(codesDir(), kMaxR, false);
    Code start{z, d, {}};
    std::size_t known = std::numeric_limits<std::size_t>::max();
    if (auto it = table.find({z, d, R}); it != table.end() && it->second.known) {
        if (!fresh) start = it->second.code;
        known = it->second.code.size();
    }
    std::cerr << "search " << z << "/" << d << " R" << R << ": start " << (known == SIZE_MAX ? 0 : known)
              << ", target " << target << "\n";
    SearchOptions o;
    o.R = R;
    o.target = target;
    o.itersPerLevel = 2000000;
    o.secondsTotal = seconds;
    o.seed = seed;
    if (const char* t = std::getenv("SYSTEMGEN_TENURE")) o.tenure = std::atoi(t);
    if (fresh && known != std::numeric_limits<std::size_t>::max() && known > target) o.jumpTo = known - 1;
    std::ostringstream cmd;
    cmd << "systemgen search " << z << " " << d << " " << R << " " << target << " " << seconds << " " << seed
        << (fresh ? " --fresh" : "");
    descend(z, d, start, o, improvementSaver(z, d, R, known, "tabu search descent (" + cmd.str() + ")"));
    return 0;
}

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

// The origin of a weighted-search cover: the command that reproduces it and, with a base, the code
// whose rows were extended.
std::string weightedOrigin(int z, int d, int R, std::size_t target, double seconds, std::uint64_t seed,
                           bool fresh, int tenure, const std::array<int, 3>& within, bool plain) {
    std::ostringstream cmd;
    cmd << "systemgen wsearch " << z << " " << d << " " << R << " " << target << " " << seconds << " " << seed
        << (fresh ? " --fresh" : "") << " --tenure " << tenure << (plain ? " --plain" : "");
    const std::string kind = plain ? "local search with pair moves" : "weighted local search";
    if (within[0] < 0) return kind + " (" + cmd.str() + ")";
    cmd << " --within " << within[0] << " " << within[1] << " " << within[2];
    return kind + " over the extensions of the rows of (" + std::to_string(within[0]) + "," +
           std::to_string(within[1]) + ";" + std::to_string(within[2]) + ") (" + cmd.str() + ")";
}

// The weighted search with rows restricted to extensions of a smaller code, tried for every base
// (Z0, D0; R0) whose best code is at most maxFactor times TARGET rows and at least an eighth of it,
// in the order below, the time shared equally. Not every row of the base need be extended.
int cmdExtend(int z, int d, int R, std::size_t target, double seconds, std::uint64_t seed, int tenure,
              int maxBases, double maxFactor, bool plain) {
    const auto table = buildTable(codesDir(), kMaxR, false);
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
        if (static_cast<double>(s) > maxFactor * static_cast<double>(target) || 8 * s < target) continue;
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
    if (static_cast<int>(bases.size()) > maxBases) bases.resize(static_cast<std::size_t>(maxBases));
    std::cerr << "extension search " << z << "/" << d << " R" << R << ": known "
              << (known == SIZE_MAX ? 0 : known) << ", target " << target << ", " << bases.size()
              << " bases\n";
    if (bases.empty()) return 1;
    auto save = improvementSaver(z, d, R, known);
    for (const auto& b : bases) {
        std::cerr << "  base " << b.z0 << "/" << b.d0 << " R" << b.R0 << " (" << b.size << " rows)\n";
        const auto allowed = extensionsOf(table.at({b.z0, b.d0, b.R0}).code, z, d);
        WeightedOptions o;
        o.R = R;
        o.target = target;
        o.secondsTotal = seconds / static_cast<double>(bases.size());
        o.seed = seed;
        if (tenure > 0) o.tenure = tenure;
        o.allowed = &allowed;
        o.weighted = !plain;
        if (known != std::numeric_limits<std::size_t>::max() && known > target) o.jumpTo = known - 1;
        const std::string origin =
            weightedOrigin(z, d, R, target, o.secondsTotal, seed, false, o.tenure, {b.z0, b.d0, b.R0}, plain);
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

int cmdWeighted(int z, int d, int R, std::size_t target, double seconds, std::uint64_t seed, bool fresh,
                int tenure, const std::array<int, 3>& within, bool plain, const std::string& startFile) {
    const auto table = buildTable(codesDir(), kMaxR, false);
    Code start{z, d, {}};
    std::size_t known = std::numeric_limits<std::size_t>::max();
    if (auto it = table.find({z, d, R}); it != table.end() && it->second.known) {
        if (!fresh && within[0] < 0) start = it->second.code;
        known = it->second.code.size();
    }
    // With --start: the rows of a file (a near-cover, say) instead, completed greedily.
    std::string startOrigin;
    if (!startFile.empty() && !readStartFile(startFile, z, d, start, startOrigin)) return 2;
    // With a base (Z0, D0; R0): only the words whose first Z0 two-way and first D0 three-way
    // coordinates form a row of the best code of that space may become codewords.
    std::vector<std::uint8_t> allowed;
    if (within[0] >= 0 && !baseExtensions(table, within, z, d, R, allowed)) return 2;
    std::cerr << "weighted search " << z << "/" << d << " R" << R << ": start "
              << (known == SIZE_MAX ? 0 : known) << ", target " << target << "\n";
    WeightedOptions o;
    o.R = R;
    o.target = target;
    o.secondsTotal = seconds;
    o.seed = seed;
    if (tenure > 0) o.tenure = tenure;
    if (const char* t = std::getenv("SYSTEMGEN_CANDIDATES")) o.candidates = std::atoi(t);
    if (const char* t = std::getenv("SYSTEMGEN_FORGET")) o.forgetAbove = std::atof(t);
    if (const char* m = std::getenv("SYSTEMGEN_MOVES")) {
        const std::string kind = m;
        o.moves = kind == "step" ? MoveKind::Step : kind == "exchange" ? MoveKind::Exchange : MoveKind::Pair;
    }
    o.weighted = !plain;
    if (!allowed.empty()) o.allowed = &allowed;
    // A fresh start descends one row at a time from the greedy cover; otherwise the search starts
    // one row below the best code known.
    if (!fresh && known != std::numeric_limits<std::size_t>::max() && known > target) o.jumpTo = known - 1;
    std::string origin = weightedOrigin(z, d, R, target, seconds, seed, fresh, o.tenure, within, plain);
    if (!startFile.empty())
        origin = origin.substr(0, origin.size() - 1) + " --start " + startFile +
                 ", from the rows of: " + (startOrigin.empty() ? "no origin given" : startOrigin) + ")";
    weightedDescent(z, d, start, o, improvementSaver(z, d, R, known, origin));
    return 0;
}

// The best code the table knows for (z, d; R), or one without rows.
Code bestKnownCode(int z, int d, int R) {
    const auto table = buildTable(codesDir(), kMaxR, false);
    const auto it = table.find({z, d, R});
    return it == table.end() || !it->second.known ? Code{z, d, {}} : it->second.code;
}

// The size of `best` (SIZE_MAX when it has no rows), announced with the search about to run.
std::size_t announceKnown(const Code& best, int R, const char* search, std::size_t target) {
    const std::size_t known = best.size() == 0 ? SIZE_MAX : best.size();
    std::cerr << search << " " << best.z << "/" << best.d << " R" << R << ": known " << best.size()
              << ", target " << target << "\n";
    return known;
}

// The size of the best code known for (z, d; R) (SIZE_MAX when there is none), announced with the
// search about to run.
std::size_t knownSize(int z, int d, int R, const char* search, std::size_t target) {
    return announceKnown(bestKnownCode(z, d, R), R, search, target);
}

// Saves improvements with the search's own description followed by the reproducing command.
std::function<void(const Code&, const std::string&)> commandSaver(int z, int d, int R, std::size_t known,
                                                                  std::string command) {
    return [save = improvementSaver(z, d, R, known), command = std::move(command)](
               const Code& c, const std::string& what) mutable { save(c, what + " (" + command + ")"); };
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

int cmdGroup(int z, int d, int R, std::size_t target, double seconds, std::uint64_t seed, int mb, int mt,
             int tenure, bool golay, bool symmetric, bool columns, std::uint64_t burst,
             const std::string& near, bool descend, const std::string& matricesFile) {
    if (columns && (golay || symmetric)) {
        std::cerr << "--columns goes with neither --golay nor --symmetric\n";
        return 2;
    }
    GroupOptions o;
    if (!matricesFile.empty()) {
        // One matrix per line: z binary columns of mb bits, then d ternary columns of mt digits,
        // row 1 first.
        if (mb < 0) {
            std::cerr << "--matrices needs --shape\n";
            return 2;
        }
        std::vector<std::pair<int, std::string>> lines;
        if (!readListFile(matricesFile, lines)) return 2;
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
                std::cerr << matricesFile << ":" << lineNo << ": not " << z << " columns of " << mb
                          << " bits and " << d << " of " << mt << " digits\n";
                return 2;
            }
            o.matrices.push_back(std::move(m));
        }
    }
    o.R = R;
    o.target = target;
    o.secondsTotal = seconds;
    o.seed = seed;
    o.onlyMb = mb;
    o.onlyMt = mt;
    if (tenure > 0) o.tenure = tenure;
    o.golay = golay;
    o.symmetric = symmetric;
    o.columns = columns;
    o.burst = burst;
    o.descend = descend;
    o.known = knownSize(z, d, R, "group search", target);
    std::ostringstream cmd;
    cmd << "systemgen group " << z << " " << d << " " << R << " " << target << " " << seconds << " " << seed;
    if (mb >= 0) cmd << " --shape " << mb << " " << mt;
    if (tenure > 0) cmd << " --tenure " << tenure;
    if (golay) cmd << " --golay";
    if (symmetric) cmd << " --symmetric";
    if (columns) cmd << " --columns";
    if (burst > 0) cmd << " --burst " << burst;
    if (descend) cmd << " --descend";
    if (!matricesFile.empty()) cmd << " --matrices " << matricesFile;
    // The code of the S that came closest so far, for `wsearch --start`.
    if (!near.empty()) o.onNear = nearCoverWriter(near, cmd.str(), z, d, R, "group elements");
    return groupSearch(z, d, o, commandSaver(z, d, R, o.known, cmd.str())) ? 0 : 1;
}

// The translations t that keep the most rows of the best code known (rows c with c + t in the code),
// one per line, "KEPT ROWS TEXT" with TEXT a group text for `orbit --group`; of t and −t only one.
// A code nearly kept by a translation is nearly a union of its orbits: `orbit --group TEXT --warm`
// starts from that union.
int cmdTranslations(int z, int d, int R, std::size_t count) {
    const Code code = bestKnownCode(z, d, R);
    if (code.size() == 0) {
        std::cerr << "no code known for (" << z << "," << d << ";" << R << ")\n";
        return 2;
    }
    for (const KeptTranslation& t : keptTranslations(code, count))
        std::cout << t.kept << " " << code.size() << " " << t.text << "\n";
    return 0;
}

// The syndrome groups the group search would try for (z, d; R) and the target, one per line:
// "MB MT SYNDROMES ROWS GROUPSIZE", so that a script can give each shape a search of its own.
int cmdShapes(int z, int d, int R, std::size_t target, bool descend) {
    GroupOptions o;
    o.R = R;
    o.target = target;
    o.descend = descend;
    o.known = knownSize(z, d, R, "group shapes", target);
    for (const GroupShape& s : groupShapes(z, d, o))
        std::cout << s.mb << " " << s.mt << " " << s.syndromes << " " << s.syndromes * s.block << " " << s.Q
                  << "\n";
    return 0;
}

int cmdOrbit(int z, int d, int R, std::size_t target, double seconds, std::uint64_t seed, double perGroup,
             bool blocks, bool limits, double minMean, int minOrbits, const std::string& group,
             const std::string& with, const std::string& solver, bool plain, int tenure, bool warm,
             const std::string& groupsFile, const std::string& near, const std::string& startFile,
             const std::array<int, 3>& within) {
    OrbitOptions o;
    if (!groupsFile.empty()) {
        // One group text per line.
        std::vector<std::pair<int, std::string>> lines;
        if (!readListFile(groupsFile, lines)) return 2;
        for (const auto& [lineNo, line] : lines) o.groups.push_back(line);
    }
    if (warm && !startFile.empty()) {
        std::cerr << "--warm and --start both say where to start; give one of them\n";
        return 2;
    }
    const Code best = bestKnownCode(z, d, R);
    if (warm) o.start = &best;
    // With a base (Z0, D0; R0): rows only among the extensions of its rows, as for wsearch.
    std::vector<std::uint8_t> allowed;
    if (within[0] >= 0) {
        if (!baseExtensions(buildTable(codesDir(), kMaxR, false), within, z, d, R, allowed)) return 2;
        o.allowed = &allowed;
    }
    // With --start: the orbits that meet the rows of a file, completed greedily in every group.
    Code start{z, d, {}};
    std::string startOrigin;
    if (!startFile.empty()) {
        if (!readStartFile(startFile, z, d, start, startOrigin)) return 2;
        o.start = &start;
    }
    if (limits) {
        o.minMeanOrbit = minMean;
        o.minOrbitsInCode = minOrbits;
    }
    o.R = R;
    o.target = target;
    o.secondsTotal = seconds;
    o.secondsPerGroup = perGroup;
    o.seed = seed;
    o.blockGroups = blocks;
    o.group = group;
    o.with = with;
    o.solver = solver;
    o.plain = plain;
    if (tenure > 0) o.tenure = tenure;
    o.known = announceKnown(best, R, "orbit search", target);
    std::ostringstream cmd;
    cmd << "systemgen orbit " << z << " " << d << " " << R << " " << target << " " << seconds << " " << seed
        << " " << perGroup << (blocks ? " --blocks" : "") << (plain ? " --plain" : "");
    if (tenure > 0) cmd << " --tenure " << tenure;
    if (warm) cmd << " --warm";
    if (!startFile.empty()) cmd << " --start " << startFile;
    if (limits) cmd << " --limits " << o.minMeanOrbit << " " << o.minOrbitsInCode;
    if (!group.empty()) cmd << " --group '" << group << "'";
    if (!groupsFile.empty()) cmd << " --groups " << groupsFile;
    if (!with.empty()) cmd << " --with '" << with << "'";
    if (!solver.empty()) cmd << " --sat " << solver;
    if (within[0] >= 0) cmd << " --within " << within[0] << " " << within[1] << " " << within[2];
    if (!near.empty()) o.onNear = nearCoverWriter(near, cmd.str(), z, d, R, "orbits");
    try {
        return orbitSearch(z, d, o, commandSaver(z, d, R, o.known, cmd.str())) ? 0 : 1;
    } catch (const std::exception& e) {
        std::cerr << e.what() << "\n";
        return 2;
    }
}

int cmdRefine(int z, int d, int R, std::size_t target, double seconds, std::uint64_t seed, double perGroup,
              bool plain, int binaryCodim, int ternaryCodim) {
    const Code start = bestKnownCode(z, d, R);
    if (start.size() == 0) {
        std::cerr << "no code known for (" << z << "," << d << ";" << R << ")\n";
        return 2;
    }
    std::cerr << "refine " << z << "/" << d << " R" << R << ": known " << start.size() << ", target "
              << target << "\n";
    RefineOptions o;
    o.R = R;
    o.target = target;
    o.secondsTotal = seconds;
    o.secondsPerGroup = perGroup;
    o.seed = seed;
    o.plain = plain;
    o.binaryCodim = binaryCodim;
    o.ternaryCodim = ternaryCodim;
    std::ostringstream cmd;
    cmd << "systemgen refine " << z << " " << d << " " << R << " " << target << " " << seconds << " " << seed
        << " " << perGroup << (plain ? " --plain" : "");
    if (binaryCodim >= 0) cmd << " --index " << binaryCodim << " " << ternaryCodim;
    return refineSearch(start, o, commandSaver(z, d, R, start.size(), cmd.str())) ? 0 : 1;
}

// Matrix method for 0 two-ways and n three-ways: tries every syndrome length m whose code size
// |S| · 3^(n−m) fits the target, smallest syndrome spaces first, until the time is spent.
// Decides whether (z, d; R) has a cover that is a union of K cosets of a product kernel with
// syndromes in F2^MB × F3^MT: every kernel up to equivalence, every set of syndromes up to
// translation. A cover found is proven and saved like a search result.
int cmdCosets(int z, int d, int R, int k, int mb, int mt) {
    const std::size_t known = bestKnownCode(z, d, R).size();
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
    improvementSaver(z, d, R, known == 0 ? SIZE_MAX : known)(
        *code, "union of " + std::to_string(k) + " cosets, parity-check columns " + stats.kernels + " (" +
                   command.str() + ")");
    return 0;
}

int cmdMatrix(int n, int R, std::size_t target, double seconds, std::uint64_t seed) {
    const auto t0 = std::chrono::steady_clock::now();
    auto elapsed = [&] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    };
    Code existing{0, n, {}};
    std::string origin;
    std::size_t known = SIZE_MAX;
    if (readCodeFile(codeFileName(codesDir(), 0, n, R), existing, origin)) known = existing.size();
    std::uint64_t round = 0;
    while (elapsed() < seconds) {
        for (int m = 1; m < n && elapsed() < seconds; ++m) {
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
            if (!matrixMethod(n, m, R, static_cast<int>(setSize), iters, matrices, seed + round * 131 + m, c))
                continue;
            if (!covers(c, R) || c.size() >= known) continue;
            known = c.size();
            std::ostringstream cmd;
            cmd << "systemgen matrix " << n << " " << R << " " << target << " " << seconds << " " << seed;
            saveIfSmaller(0, n, R, c,
                          "matrix method, " + std::to_string(m) + " x " + std::to_string(n) +
                              " parity-check matrix, " + std::to_string(setSize) + " syndromes (" +
                              cmd.str() + ")");
            return 0;
        }
        ++round;
    }
    return 1;
}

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

// Joint search of matrix and syndromes for (z, d; R) with an m × (z + d) matrix and |S| syndromes.
int cmdJoint(int z, int d, int R, int m, int setSize, double seconds, int samples, std::uint64_t seed) {
    const int n = z + d;
    Code c;
    std::string how;
    if (!jointMatrixSearch(z, n, m, R, setSize, seconds, samples, seed, c, how)) {
        std::cerr << "not found\n";
        return 1;
    }
    sortUnique(c);
    Code existing{z, d, {}};
    std::string origin;
    const bool have = readCodeFile(codeFileName(codesDir(), z, d, R), existing, origin);
    if (!covers(c, R)) {
        std::cerr << "not a cover\n";
        return 1;
    }
    if (have && existing.size() <= c.size()) {
        std::cerr << "found " << c.size() << ", not better than " << existing.size() << "\n";
        return 0;
    }
    std::ostringstream cmd;
    cmd << "systemgen joint " << z << " " << d << " " << R << " " << m << " " << setSize << " " << seconds
        << " " << samples << " " << seed;
    saveIfSmaller(z, d, R, c, how + " (" + cmd.str() + ")");
    return 0;
}

struct Deviation {
    int number, stated, reached;
    std::string reason;
};

int cmdEntries() {
    const auto table = buildTable(codesDir(), kMaxR, false);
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
        std::ofstream out(dataDir + "/" + name);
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
    if (std::filesystem::exists(codesDir()))
        for (const auto& f : std::filesystem::directory_iterator(codesDir()))
            codeFiles.push_back(f.path().filename().string());
    std::sort(codeFiles.begin(), codeFiles.end());
    for (const auto& f : codeFiles) {
        std::ifstream in(codesDir() + "/" + f);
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
    std::ofstream(dataDir + "/README.md") << readme.str();

    std::ofstream dev("tools/systemgen/DEVIATIONS.md");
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
// no number.
struct ArgumentError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The whole of `text` as a number of type T (no sign other than '-', nothing after the digits);
// `what` names the option or argument in the message.
template <class T>
T optionNumber(const std::string& what, const std::string& text) {
    T value{};
    const char* end = text.data() + text.size();
    const auto [stop, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc{} || stop != end)
        throw ArgumentError(what + " takes numbers, not " + text);
    return value;
}

// Positional argument k (the command is argument 0) as a number of type T.
template <class T>
T argNumber(const std::vector<std::string>& args, std::size_t k) {
    return optionNumber<T>("argument " + std::to_string(k), args[k]);
}

constexpr const char* kUsage =
    "usage: systemgen COMMAND ... [--data DIR]\n"
    "  table [all]\n"
    "  entries\n"
    "  search Z D R TARGET SECONDS [SEED] [--fresh]\n"
    "  wsearch Z D R TARGET SECONDS [SEED] [--fresh] [--tenure T] [--plain] [--within Z0 D0 R0]\n"
    "          [--start FILE]\n"
    "  extend Z D R TARGET SECONDS [SEED] [BASES] [FACTOR] [--tenure T] [--plain]\n"
    "  matrix N R TARGET SECONDS [SEED]\n"
    "  joint Z D R M SETSIZE SECONDS [SAMPLES] [SEED]\n"
    "  group Z D R TARGET SECONDS [SEED] [--shape MB MT] [--tenure T] [--golay] [--symmetric] [--columns]\n"
    "        [--burst N] [--descend] [--near FILE] [--matrices FILE]\n"
    "  shapes Z D R TARGET [--descend]\n"
    "  orbit Z D R TARGET SECONDS [SEED] [PER_GROUP] [--blocks] [--limits MEAN ORBITS] [--group TEXT]\n"
    "        [--groups FILE] [--with TEXT] [--sat SOLVER] [--plain] [--tenure T] [--warm] [--start FILE]\n"
    "        [--near FILE] [--within Z0 D0 R0]\n"
    "  translations Z D R [COUNT]\n"
    "  refine Z D R TARGET SECONDS [SEED] [PER_GROUP] [--plain] [--index A B]\n"
    "  cosets Z D R K MB MT\n";

int run(int argc, char** argv) {
    std::vector<std::string> args;
    bool fresh = false, golay = false, symmetric = false, blocks = false, plain = false, columns = false,
         descend = false, warm = false;
    std::uint64_t burst = 0;
    int tenure = 0, shapeB = -1, shapeT = -1, minOrbits = 0, codim2 = -1, codim3 = 0;
    double minMean = 0;
    bool limits = false;
    std::array<int, 3> within{-1, -1, -1};
    std::string near, startFile, group, with, solver, groupsFile, matricesFile;
    // The options that take one text.
    const std::map<std::string, std::string*> texts = {
        {"--near", &near},  {"--start", &startFile},   {"--group", &group},           {"--with", &with},
        {"--sat", &solver}, {"--groups", &groupsFile}, {"--matrices", &matricesFile}, {"--data", &dataDir}};
    // The options without a value.
    const std::map<std::string, bool*> switches = {
        {"--fresh", &fresh},         {"--plain", &plain},     {"--golay", &golay},     {"--blocks", &blocks},
        {"--symmetric", &symmetric}, {"--columns", &columns}, {"--descend", &descend}, {"--warm", &warm}};
    // How many values each option takes.
    const std::map<std::string, int> counts = {{"--burst", 1}, {"--tenure", 1}, {"--shape", 2},
                                               {"--index", 2}, {"--limits", 2}, {"--within", 3}};
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (auto it = switches.find(a); it != switches.end()) {
            *it->second = true;
            continue;
        }
        const int need = texts.count(a) ? 1 : counts.count(a) ? counts.at(a) : 0;
        if (need == 0) {
            if (a.size() > 2 && a.compare(0, 2, "--") == 0) throw ArgumentError("unknown option " + a);
            args.push_back(a);
            continue;
        }
        if (i + need >= argc) throw ArgumentError(a + " needs " + std::to_string(need) + " value(s)");
        if (auto it = texts.find(a); it != texts.end()) {
            *it->second = argv[++i];
            continue;
        }
        // Every value of a numeric option is a whole number (a decimal for --limits MEAN).
        auto integer = [&](const char* v) { return optionNumber<long long>(a, v); };
        if (a == "--burst") {
            burst = static_cast<std::uint64_t>(std::max(0LL, integer(argv[++i])));
        } else if (a == "--tenure") {
            tenure = static_cast<int>(integer(argv[++i]));
        } else if (a == "--shape") {
            shapeB = static_cast<int>(integer(argv[++i]));
            shapeT = static_cast<int>(integer(argv[++i]));
        } else if (a == "--index") {
            codim2 = static_cast<int>(std::max(0LL, integer(argv[++i])));
            codim3 = static_cast<int>(std::max(0LL, integer(argv[++i])));
        } else if (a == "--limits") {
            minMean = optionNumber<double>(a, argv[++i]);
            minOrbits = static_cast<int>(integer(argv[++i]));
            limits = true;
        } else if (a == "--within") {
            for (int& w : within) w = static_cast<int>(integer(argv[++i]));
        }
    }
    if (args.empty()) {
        std::cerr << kUsage;
        return 2;
    }
    if (args[0] == "table") return cmdTable(args.size() > 1 && args[1] == "all");
    if (args[0] == "entries") return cmdEntries();
    if (args[0] == "joint" && args.size() >= 7)
        return cmdJoint(argNumber<int>(args, 1), argNumber<int>(args, 2), argNumber<int>(args, 3),
                        argNumber<int>(args, 4), argNumber<int>(args, 5), argNumber<double>(args, 6),
                        args.size() > 7 ? argNumber<int>(args, 7) : 400,
                        args.size() > 8 ? argNumber<std::uint64_t>(args, 8) : 1);
    if (args[0] == "cosets" && args.size() >= 7)
        return cmdCosets(argNumber<int>(args, 1), argNumber<int>(args, 2), argNumber<int>(args, 3),
                         argNumber<int>(args, 4), argNumber<int>(args, 5), argNumber<int>(args, 6));
    if (args[0] == "matrix" && args.size() >= 5)
        return cmdMatrix(argNumber<int>(args, 1), argNumber<int>(args, 2), argNumber<unsigned long>(args, 3),
                         argNumber<double>(args, 4), args.size() > 5 ? argNumber<std::uint64_t>(args, 5) : 1);
    if (args[0] == "group" && args.size() >= 6)
        return cmdGroup(argNumber<int>(args, 1), argNumber<int>(args, 2), argNumber<int>(args, 3),
                        argNumber<unsigned long>(args, 4), argNumber<double>(args, 5),
                        args.size() > 6 ? argNumber<std::uint64_t>(args, 6) : 1, shapeB, shapeT, tenure,
                        golay, symmetric, columns, burst, near, descend, matricesFile);
    if (args[0] == "shapes" && args.size() >= 5)
        return cmdShapes(argNumber<int>(args, 1), argNumber<int>(args, 2), argNumber<int>(args, 3),
                         argNumber<unsigned long>(args, 4), descend);
    if (args[0] == "translations" && args.size() >= 4)
        return cmdTranslations(argNumber<int>(args, 1), argNumber<int>(args, 2), argNumber<int>(args, 3),
                               args.size() > 4 ? argNumber<unsigned long>(args, 4) : 10);
    if (args[0] == "orbit" && args.size() >= 6)
        return cmdOrbit(argNumber<int>(args, 1), argNumber<int>(args, 2), argNumber<int>(args, 3),
                        argNumber<unsigned long>(args, 4), argNumber<double>(args, 5),
                        args.size() > 6 ? argNumber<std::uint64_t>(args, 6) : 1,
                        args.size() > 7 ? argNumber<double>(args, 7) : 10, blocks, limits, minMean, minOrbits,
                        group, with, solver, plain, tenure, warm, groupsFile, near, startFile, within);
    if (args[0] == "refine" && args.size() >= 6)
        return cmdRefine(argNumber<int>(args, 1), argNumber<int>(args, 2), argNumber<int>(args, 3),
                         argNumber<unsigned long>(args, 4), argNumber<double>(args, 5),
                         args.size() > 6 ? argNumber<std::uint64_t>(args, 6) : 1,
                         args.size() > 7 ? argNumber<double>(args, 7) : 10, plain, codim2, codim3);
    if (args[0] == "wsearch" && args.size() >= 6)
        return cmdWeighted(argNumber<int>(args, 1), argNumber<int>(args, 2), argNumber<int>(args, 3),
                           argNumber<unsigned long>(args, 4), argNumber<double>(args, 5),
                           args.size() > 6 ? argNumber<std::uint64_t>(args, 6) : 1, fresh, tenure, within,
                           plain, startFile);
    if (args[0] == "extend" && args.size() >= 6)
        return cmdExtend(argNumber<int>(args, 1), argNumber<int>(args, 2), argNumber<int>(args, 3),
                         argNumber<unsigned long>(args, 4), argNumber<double>(args, 5),
                         args.size() > 6 ? argNumber<std::uint64_t>(args, 6) : 1, tenure,
                         args.size() > 7 ? argNumber<int>(args, 7) : 8,
                         args.size() > 8 ? argNumber<double>(args, 8) : 1.0, plain);
    if (args[0] == "search" && args.size() >= 6)
        return cmdSearch(argNumber<int>(args, 1), argNumber<int>(args, 2), argNumber<int>(args, 3),
                         argNumber<unsigned long>(args, 4), argNumber<double>(args, 5),
                         args.size() > 6 ? argNumber<std::uint64_t>(args, 6) : 1, fresh);
    std::cerr << kUsage;
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        return run(argc, argv);
    } catch (const ArgumentError& e) {
        std::cerr << "systemgen: " << e.what() << "\n" << kUsage;
        return 2;
    }
}
