#pragma once
// Covering codes with a prescribed group of automorphisms. A small group G of isometries of the
// mixed space (coordinate permutations within each kind, symbol maps per coordinate, which
// include translations) is drawn at random, and the code is sought as a union of G-orbits. Such a
// code covers exactly when one word of every orbit is covered, so the space shrinks to a set-cover
// problem of orbits against orbits, each codeword orbit costing its size. A weighted local search
// solves it; every group gets a slice of the time. Instead of random groups the search can also go
// through the block groups (all permutations within blocks of coordinates) one by one.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "tools/systemgen/code.h"

namespace systemgen {

struct OrbitOptions {
    int R = 1;
    std::size_t target = 0;        // the size looked for
    std::size_t known = SIZE_MAX;  // only covers below this size are reported
    double secondsTotal = 60;      // wall-clock budget over all groups
    double secondsPerGroup = 10;   // budget of one group
    double minMeanOrbit = 3;       // groups whose orbits are smaller on average are skipped
    int minOrbitsInCode = 6;       // ... and those whose orbits are so large that fewer would fit
    std::uint64_t seed = 1;
    bool blockGroups = false;  // instead of random groups: every block group (see orbit_search.cpp)
    // Instead of random groups: these group texts (written as `group` below), each once in turn,
    // then the closest ones again, like the block groups. None of them is skipped for its orbits.
    std::vector<std::string> groups;
    // Instead of random groups only this one, written as the verbose log writes groups: generators
    // separated by ", ", each made of coordinate cycles "(1 5 3)" (coordinates from 1, one kind per
    // cycle) and symbol maps "4:10" or "8:021" (the images of the symbols of one coordinate).
    // It is searched again and again from new starts of secondsPerGroup each.
    std::string group;
    // Generators (written the same way) that every drawn or block group holds besides its own.
    std::string with;
    // A SAT solver (CaDiCaL's command line) that decides every group exactly within
    // secondsPerGroup instead of the local search; groups whose counter would need more variables
    // than maxSatVariables are passed over.
    std::string solver;
    std::size_t maxSatVariables = 20000000;
    bool plain = false;  // every weight kept at 1 in the local search
    int tenure = -1;     // the tenure of the local search; drawn from 0 to 3 per group when negative
    // When set, the local search of every group starts from the orbits that meet these rows (the
    // code itself when it is a union of orbits of the group) instead of a greedy cover.
    const Code* start = nullptr;
    // When set, only these words (by their index in the space) may become rows: an orbit that holds
    // a word outside is never taken (the completion of a near cover is free of it).
    const std::vector<std::uint8_t>* allowed = nullptr;
    // When set, called with the rows of every state below `known` that leaves fewer orbits open
    // than any before in the run (not completed), the number of open orbits and a description.
    std::function<void(const Code&, std::size_t, const std::string&)> onNear;
};

// Calls onFound(code, description) for every cover found below options.known (each one smaller
// than the one before). Returns true when a cover of at most options.target rows was found.
// Throws std::invalid_argument when options.group, options.with or one of options.groups is not a
// group text for the space, and std::runtime_error when the solver cannot be run.
bool orbitSearch(int z, int d, const OrbitOptions& options,
                 const std::function<void(const Code&, const std::string&)>& onFound);

// Refinement of a code that is a union of cosets of its group of translations K (the words t with
// code + t = code): for every subgroup K' of K of index 2 or 3 in turn (or of a chosen index, drawn at
// random), a weighted search for a
// smaller union of K'-cosets that starts from the code itself, whose cosets split into cosets of
// K'. Such a union can drop a K'-coset where the code needed only part of a K-coset.
struct RefineOptions {
    int R = 1;
    std::size_t target = 0;       // the size looked for
    double secondsTotal = 60;     // wall-clock budget over all subgroups
    double secondsPerGroup = 10;  // budget of one subgroup
    std::uint64_t seed = 1;
    bool plain = false;  // every weight kept at 1
    // With binaryCodim >= 0: subgroups of index 2^binaryCodim · 3^ternaryCodim drawn at random
    // instead of those of index 2 and 3.
    int binaryCodim = -1;
    int ternaryCodim = 0;
};

// Calls onFound(code, description) for every cover found smaller than `start` (each one smaller
// than the one before). Returns true when a cover of at most options.target rows was found.
bool refineSearch(const Code& start, const RefineOptions& options,
                  const std::function<void(const Code&, const std::string&)>& onFound);

// A translation t and the rows c of a code with c + t in the code.
struct KeptTranslation {
    std::size_t kept = 0;
    std::string text;  // t as a group text for OrbitOptions::group
};

// The `count` nonzero translations that keep the most rows of `code`, most first; of t and −t
// only one.
std::vector<KeptTranslation> keptTranslations(const Code& code, std::size_t count);

}  // namespace systemgen
