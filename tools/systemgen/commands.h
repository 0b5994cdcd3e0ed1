#pragma once
// The commands of systemgen, each with the options it takes (README.md describes every one). The
// command line is read into these structs by command_line.h; a command reads and writes nothing
// but what its struct names (the data folder, the files given) and the verbose switches of the
// searches.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <variant>

#include "tools/systemgen/basetip_entries.h"
#include "tools/systemgen/weighted_search.h"

namespace systemgen {

// What every command takes: the folder of the system files (--data), whose codes/ holds the
// search results.
struct CommandArgs {
    std::string dataDir = "data/systems";
};

// The folder of the search results of the data folder.
std::string codesDir(const CommandArgs& args);

// The space (z two-ways, d three-ways) and the covering radius R a command works on.
struct SpaceArgs : CommandArgs {
    int z = 0, d = 0, R = 0;
};

// A search of the space for a cover of at most `target` rows, within `seconds`, from `seed`.
struct GoalArgs : SpaceArgs {
    std::size_t target = 0;
    double seconds = 0;
    std::uint64_t seed = 1;
};

// No base for --within: the rows are not restricted.
inline constexpr std::array<int, 3> kNoBase{-1, -1, -1};

// table [all]
struct TableArgs : CommandArgs {
    bool all = false;
};

// entries
struct EntriesArgs : CommandArgs {
    // Where the list of systems not stored at their stated size goes.
    std::string deviationsFile = "tools/systemgen/DEVIATIONS.md";
};

// search Z D R TARGET SECONDS [SEED] [--fresh]
struct SearchArgs : GoalArgs {
    bool fresh = false;
    std::optional<int> tenure;  // SYSTEMGEN_TENURE
};

// wsearch Z D R TARGET SECONDS [SEED] [--fresh] [--tenure T] [--plain] [--within Z0 D0 R0]
// [--start FILE]
struct WeightedArgs : GoalArgs {
    bool fresh = false;
    int tenure = 0;  // 0: the search's own
    bool plain = false;
    std::array<int, 3> within = kNoBase;
    std::string startFile;
    std::optional<int> candidates;      // SYSTEMGEN_CANDIDATES
    std::optional<double> forgetAbove;  // SYSTEMGEN_FORGET
    std::optional<MoveKind> moves;      // SYSTEMGEN_MOVES
};

// extend Z D R TARGET SECONDS [SEED] [BASES] [FACTOR] [--tenure T] [--plain]
struct ExtendArgs : GoalArgs {
    int tenure = 0;  // 0: the search's own
    int maxBases = 8;
    double maxFactor = 1.0;
    bool plain = false;
};

// matrix N R TARGET SECONDS [SEED]: N three-ways and no two-ways, so z is 0 and d is N.
struct MatrixArgs : GoalArgs {};

// joint Z D R M SETSIZE SECONDS [SAMPLES] [SEED]
struct JointArgs : SpaceArgs {
    int m = 0, setSize = 0;
    double seconds = 0;
    int samples = 400;
    std::uint64_t seed = 1;
};

// group Z D R TARGET SECONDS [SEED] [--shape MB MT] [--tenure T] [--golay] [--symmetric]
// [--columns] [--burst N] [--descend] [--near FILE] [--matrices FILE]
struct GroupArgs : GoalArgs {
    int mb = -1, mt = -1;  // --shape; -1: every shape
    int tenure = 0;        // 0: the search's own
    bool golay = false, symmetric = false, columns = false, descend = false;
    std::uint64_t burst = 0;
    std::string near, matricesFile;
};

// shapes Z D R TARGET [--descend]
struct ShapesArgs : SpaceArgs {
    std::size_t target = 0;
    bool descend = false;
};

// orbit Z D R TARGET SECONDS [SEED] [PER_GROUP] [--blocks] [--limits MEAN ORBITS] [--group TEXT]
// [--groups FILE] [--with TEXT] [--sat SOLVER] [--plain] [--tenure T] [--warm] [--start FILE]
// [--near FILE] [--within Z0 D0 R0]
struct OrbitArgs : GoalArgs {
    struct Limits {
        double minMean = 0;
        int minOrbits = 0;
    };
    double perGroup = 10;
    bool blocks = false;
    std::optional<Limits> limits;
    std::string group, with, solver, groupsFile, near, startFile;
    bool plain = false, warm = false;
    int tenure = 0;  // 0: drawn per group
    std::array<int, 3> within = kNoBase;
};

// translations Z D R [COUNT]
struct TranslationsArgs : SpaceArgs {
    std::size_t count = 10;
};

// refine Z D R TARGET SECONDS [SEED] [PER_GROUP] [--plain] [--index A B]
struct RefineArgs : GoalArgs {
    double perGroup = 10;
    bool plain = false;
    int binaryCodim = -1, ternaryCodim = 0;  // --index A B; -1: every subgroup of index 2 or 3
};

// cosets Z D R K MB MT
struct CosetsArgs : SpaceArgs {
    int k = 0, mb = 0, mt = 0;
};

using Command =
    std::variant<TableArgs, EntriesArgs, SearchArgs, WeightedArgs, ExtendArgs, MatrixArgs, JointArgs,
                 GroupArgs, ShapesArgs, OrbitArgs, TranslationsArgs, RefineArgs, CosetsArgs, BaseTipArgs>;

// Each command returns the exit code of the program (2: its input cannot be used).
int cmdTable(const TableArgs& args);
int cmdEntries(const EntriesArgs& args);
int cmdSearch(const SearchArgs& args);
int cmdWeighted(const WeightedArgs& args);
int cmdExtend(const ExtendArgs& args);
int cmdMatrix(const MatrixArgs& args);
int cmdJoint(const JointArgs& args);
int cmdGroup(const GroupArgs& args);
int cmdShapes(const ShapesArgs& args);
int cmdOrbit(const OrbitArgs& args);
int cmdTranslations(const TranslationsArgs& args);
int cmdRefine(const RefineArgs& args);
int cmdCosets(const CosetsArgs& args);

// The command the struct names.
int runCommand(const Command& command);

}  // namespace systemgen
