/*
 * Turns the words after the program name into the typed options of one command. The work goes in
 * two passes: readLine sorts the words into a Line, options into fields and the rest into a
 * positional list, and parseCommandLine then picks the command by its first positional word and
 * hands the Line to that command's builder. The builders read positional arguments without a
 * bounds check of their own, so the minimum word counts tested in parseCommandLine must stay in
 * step with the highest index each builder requires. Bad input surfaces in two ways: an
 * ArgumentError for a word that cannot be read, an empty result for a command that is unknown or
 * short of arguments.
 */
#include "tools/systemgen/command_line.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <system_error>

namespace systemgen {

// The extern declaration in the header gives this const pointer external linkage; without it the
// name would be local to this file. Bracketed positional arguments are told apart by place alone,
// so giving BASES to extend means giving SEED before it.
const char* const kUsage =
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
    "  cosets Z D R K MB MT\n"
    "  basetip [all|systems|blocks|sN|bN] [SECONDS] [SEED] [--out DIR]\n";

namespace {

// The whole of `text` as a number of type T (no sign other than '-', nothing after the digits);
// `what` names the option or argument in the message.
template <class T>
T optionNumber(const std::string& what, const std::string& text) {
    T value{};
    const char* end = text.data() + text.size();
    const auto [stop, ec] = std::from_chars(text.data(), end, value);
    // from_chars stops at the first character it cannot use, so comparing stop with end is what
    // rejects trailing text: "12x" parses as 12 but stops at the x. It skips no leading blanks and
    // takes no '+', and for an unsigned T it refuses '-' as well, so a negative TARGET or SEED is
    // an error and does not wrap round. A value too large for T is reported through ec.
    if (text.empty() || ec != std::errc{} || stop != end)
        throw ArgumentError(what + " takes numbers, not " + text);
    return value;
}

// Every option of the command line, whichever command takes it, and the positional arguments (the
// command is argument 0).
struct Line {
    std::vector<std::string> args;
    // The default is taken from the command's own options, so it is written down in one place;
    // outDir below does the same.
    std::string dataDir = CommandArgs{}.dataDir;
    bool fresh = false, golay = false, symmetric = false, blocks = false, plain = false, columns = false,
         descend = false, warm = false;
    std::uint64_t burst = 0;
    // These starting values mean "not given": the commands apply a tenure only above 0, and a
    // shape or index only when its first number is 0 or more.
    int tenure = 0, shapeB = -1, shapeT = -1, codim2 = -1, codim3 = 0;
    std::optional<OrbitArgs::Limits> limits;
    // The commands take a first entry of 0 or more as a base that was given.
    std::array<int, 3> within = kNoBase;
    std::string outDir = BaseTipArgs{}.outDir;
    std::string near, startFile, group, with, solver, groupsFile, matricesFile;

    // Positional argument k as a number of type T.
    template <class T>
    T number(std::size_t k) const {
        // Precondition: the line has an argument k. The number in the message counts from the
        // command as 0, so a bad TARGET of search is "argument 4".
        return optionNumber<T>("argument " + std::to_string(k), args[k]);
    }
    // Positional argument k as a number of type T, or `otherwise` when the line has no argument k.
    template <class T>
    T number(std::size_t k, T otherwise) const {
        // An argument that is present must still parse; the default stands in only for a missing
        // one, never for a malformed one.
        return args.size() > k ? number<T>(k) : otherwise;
    }
};

Line readLine(const std::vector<std::string>& words) {
    // The tables below hold pointers into this object, so it has to exist before them and they
    // serve only while the loop runs.
    Line l;
    // The options that take one text.
    const std::map<std::string, std::string*> texts = {{"--near", &l.near},
                                                       {"--start", &l.startFile},
                                                       {"--group", &l.group},
                                                       {"--with", &l.with},
                                                       {"--sat", &l.solver},
                                                       {"--groups", &l.groupsFile},
                                                       {"--matrices", &l.matricesFile},
                                                       {"--data", &l.dataDir},
                                                       {"--out", &l.outDir}};
    // The options without a value.
    const std::map<std::string, bool*> switches = {{"--fresh", &l.fresh},         {"--plain", &l.plain},
                                                   {"--golay", &l.golay},         {"--blocks", &l.blocks},
                                                   {"--symmetric", &l.symmetric}, {"--columns", &l.columns},
                                                   {"--descend", &l.descend},     {"--warm", &l.warm}};
    // How many values each option takes.
    const std::map<std::string, int> counts = {{"--burst", 1}, {"--tenure", 1}, {"--shape", 2},
                                               {"--index", 2}, {"--limits", 2}, {"--within", 3}};
    const std::size_t n = words.size();
    for (std::size_t i = 0; i < n; ++i) {
        const std::string& a = words[i];
        if (auto it = switches.find(a); it != switches.end()) {
            *it->second = true;
            continue;
        }
        // A need of 0 means the word is in neither table, which leaves a positional argument or an
        // unknown option. A new numeric option needs both an entry in counts and a branch below.
        const int need = texts.count(a) ? 1 : counts.count(a) ? counts.at(a) : 0;
        if (need == 0) {
            // Only words longer than two characters that start with "--" count as options, so "-1"
            // and a bare "--" pass as positional arguments.
            if (a.size() > 2 && a.compare(0, 2, "--") == 0) throw ArgumentError("unknown option " + a);
            l.args.push_back(a);
            continue;
        }
        // The last value sits at i + need, which must be below n. For "group --shape 3", i is 1,
        // need is 2 and n is 3, so 3 >= 3 throws before any value is read.
        if (i + static_cast<std::size_t>(need) >= n)
            throw ArgumentError(a + " needs " + std::to_string(need) + " value(s)");
        if (auto it = texts.find(a); it != texts.end()) {
            *it->second = words[++i];
            continue;
        }
        // Every value of a numeric option is a whole number (a decimal for --limits MEAN).
        auto integer = [&](const std::string& v) { return optionNumber<long long>(a, v); };
        if (a == "--burst") {
            // Clamped while still signed: a negative count becomes 0, where a direct cast to
            // unsigned would make it huge.
            l.burst = static_cast<std::uint64_t>(std::max(0LL, integer(words[++i])));
        } else if (a == "--tenure") {
            l.tenure = static_cast<int>(integer(words[++i]));
        } else if (a == "--shape") {
            l.shapeB = static_cast<int>(integer(words[++i]));
            l.shapeT = static_cast<int>(integer(words[++i]));
        } else if (a == "--index") {
            // The clamp keeps a given index from falling back to -1, the mark of an absent
            // --index.
            l.codim2 = static_cast<int>(std::max(0LL, integer(words[++i])));
            l.codim3 = static_cast<int>(std::max(0LL, integer(words[++i])));
        } else if (a == "--limits") {
            OrbitArgs::Limits limits;
            limits.minMean = optionNumber<double>(a, words[++i]);
            limits.minOrbits = static_cast<int>(integer(words[++i]));
            l.limits = limits;
        } else if (a == "--within") {
            for (int& w : l.within) w = static_cast<int>(integer(words[++i]));
        }
    }
    return l;
}

// The data folder, the space and the radius: arguments 1 to 3.
template <class T>
T space(const Line& l) {
    T a;
    a.dataDir = l.dataDir;
    a.z = l.number<int>(1);
    a.d = l.number<int>(2);
    a.R = l.number<int>(3);
    return a;
}

// The space, then TARGET SECONDS [SEED]: arguments 1 to 6.
template <class T>
T goal(const Line& l) {
    // Reads arguments up to 5 unconditionally, so a command built on this needs at least six
    // words, its name included.
    T a = space<T>(l);
    a.target = l.number<unsigned long>(4);
    a.seconds = l.number<double>(5);
    a.seed = l.number<std::uint64_t>(6, 1);
    return a;
}

SearchArgs searchArgs(const Line& l) {
    auto a = goal<SearchArgs>(l);
    a.fresh = l.fresh;
    // The tenure comes from the environment alone here; with the variable unset the field stays
    // empty and cmdSearch keeps the search's own default.
    if (const char* t = std::getenv("SYSTEMGEN_TENURE")) a.tenure = std::atoi(t);
    return a;
}

WeightedArgs weightedArgs(const Line& l) {
    auto a = goal<WeightedArgs>(l);
    a.fresh = l.fresh;
    a.tenure = l.tenure;
    a.within = l.within;
    a.plain = l.plain;
    a.startFile = l.startFile;
    if (const char* t = std::getenv("SYSTEMGEN_CANDIDATES")) a.candidates = std::atoi(t);
    if (const char* t = std::getenv("SYSTEMGEN_FORGET")) a.forgetAbove = std::atof(t);
    if (const char* m = std::getenv("SYSTEMGEN_MOVES")) {
        const std::string kind = m;
        // Any text other than "step" or "exchange", even an empty one, selects pair moves; only an
        // unset variable leaves the choice to the search.
        a.moves = kind == "step" ? MoveKind::Step : kind == "exchange" ? MoveKind::Exchange : MoveKind::Pair;
    }
    return a;
}

ExtendArgs extendArgs(const Line& l) {
    auto a = goal<ExtendArgs>(l);
    a.tenure = l.tenure;
    // cmdExtend keeps bases of at most maxFactor times TARGET rows and at least an eighth of it:
    // with TARGET 100 and the default 1.0, those of 13 to 100 rows. It then cuts the sorted list
    // to maxBases.
    a.maxBases = l.number<int>(7, 8);
    a.maxFactor = l.number<double>(8, 1.0);
    a.plain = l.plain;
    return a;
}

// matrix N R TARGET SECONDS [SEED]
MatrixArgs matrixArgs(const Line& l) {
    // There is no Z argument, so each position is one lower than in goal, which therefore cannot
    // be used here.
    MatrixArgs a;
    a.dataDir = l.dataDir;
    a.z = 0;
    a.d = l.number<int>(1);
    a.R = l.number<int>(2);
    a.target = l.number<unsigned long>(3);
    a.seconds = l.number<double>(4);
    a.seed = l.number<std::uint64_t>(5, 1);
    return a;
}

JointArgs jointArgs(const Line& l) {
    // M and SETSIZE stand where other commands have TARGET and SECONDS, so only the space is
    // shared. SAMPLES also comes before SEED.
    auto a = space<JointArgs>(l);
    a.m = l.number<int>(4);
    a.setSize = l.number<int>(5);
    a.seconds = l.number<double>(6);
    a.samples = l.number<int>(7, 400);
    a.seed = l.number<std::uint64_t>(8, 1);
    return a;
}

GroupArgs groupArgs(const Line& l) {
    auto a = goal<GroupArgs>(l);
    // Without --shape both stay -1, and cmdGroup then refuses a matrices file, since it could not
    // tell how long the columns are.
    a.mb = l.shapeB;
    a.mt = l.shapeT;
    a.tenure = l.tenure;
    a.golay = l.golay;
    a.symmetric = l.symmetric;
    a.columns = l.columns;
    a.burst = l.burst;
    a.near = l.near;
    a.descend = l.descend;
    a.matricesFile = l.matricesFile;
    return a;
}

ShapesArgs shapesArgs(const Line& l) {
    auto a = space<ShapesArgs>(l);
    a.target = l.number<unsigned long>(4);
    a.descend = l.descend;
    return a;
}

OrbitArgs orbitArgs(const Line& l) {
    auto a = goal<OrbitArgs>(l);
    a.perGroup = l.number<double>(7, 10);
    a.blocks = l.blocks;
    // Left empty without --limits, in which case cmdOrbit does not touch the search's own limits.
    a.limits = l.limits;
    a.group = l.group;
    a.with = l.with;
    a.solver = l.solver;
    a.plain = l.plain;
    a.tenure = l.tenure;
    a.warm = l.warm;
    a.groupsFile = l.groupsFile;
    a.near = l.near;
    a.startFile = l.startFile;
    a.within = l.within;
    return a;
}

TranslationsArgs translationsArgs(const Line& l) {
    auto a = space<TranslationsArgs>(l);
    a.count = l.number<unsigned long>(4, 10);
    return a;
}

RefineArgs refineArgs(const Line& l) {
    auto a = goal<RefineArgs>(l);
    a.perGroup = l.number<double>(7, 10);
    a.plain = l.plain;
    a.binaryCodim = l.codim2;
    a.ternaryCodim = l.codim3;
    return a;
}

CosetsArgs cosetsArgs(const Line& l) {
    auto a = space<CosetsArgs>(l);
    a.k = l.number<int>(4);
    a.mb = l.number<int>(5);
    a.mt = l.number<int>(6);
    return a;
}

}  // namespace

std::optional<Command> parseCommandLine(const std::vector<std::string>& words) {
    // Options are read before the command is looked at, so a malformed one throws even when the
    // command is unknown or would ignore it.
    const Line l = readLine(words);
    if (l.args.empty()) return std::nullopt;
    const std::string& name = l.args[0];
    const std::size_t n = l.args.size();
    if (name == "table") {
        TableArgs a;
        a.dataDir = l.dataDir;
        a.all = n > 1 && l.args[1] == "all";
        return a;
    }
    if (name == "entries") {
        EntriesArgs a;
        a.dataDir = l.dataDir;
        return a;
    }
    if (name == "basetip") {
        BaseTipArgs a;
        a.outDir = l.outDir;
        if (n > 1) a.which = l.args[1];
        // SECONDS is argument 2, so it can be given only after a selection such as "all"; without
        // it the default is 60.
        a.seconds = l.number<double>(2, 60.0);
        a.seed = l.number<std::uint64_t>(3, 1);
        return a;
    }
    // n counts the command itself: joint reads arguments 1 to 6 and so needs 7 words. Too few
    // words fall through to the empty result at the end, while surplus ones are ignored.
    if (name == "joint" && n >= 7) return jointArgs(l);
    if (name == "cosets" && n >= 7) return cosetsArgs(l);
    if (name == "matrix" && n >= 5) return matrixArgs(l);
    if (name == "group" && n >= 6) return groupArgs(l);
    if (name == "shapes" && n >= 5) return shapesArgs(l);
    if (name == "translations" && n >= 4) return translationsArgs(l);
    if (name == "orbit" && n >= 6) return orbitArgs(l);
    if (name == "refine" && n >= 6) return refineArgs(l);
    if (name == "wsearch" && n >= 6) return weightedArgs(l);
    if (name == "extend" && n >= 6) return extendArgs(l);
    if (name == "search" && n >= 6) return searchArgs(l);
    return std::nullopt;
}

}  // namespace systemgen
