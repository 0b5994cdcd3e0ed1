#pragma once
// Covering codes with a parity-check structure over the mixed space: the z binary columns are
// points of F2^mb, the d ternary columns points of F3^mt, and the code is every word whose
// syndrome (binary part, ternary part) lies in a set S of the syndrome group
// G = F2^mb × F3^mt. The code covers with radius R exactly when S + B = G, where B is the set of
// syndromes of words of weight at most R; its size is |S| · 2^(z−mb) · 3^(d−mt). The search
// draws random columns and looks for S with a weighted local search in G, which is much smaller
// than the space itself.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "tools/systemgen/code.h"

namespace systemgen {

struct GroupOptions {
    int R = 1;
    std::size_t target = 0;           // the size looked for
    std::size_t known = SIZE_MAX;     // only covers below this size are reported
    double secondsTotal = 60;         // wall-clock budget over all shapes and matrices
    std::uint32_t maxGroup = 200000;  // largest syndrome group tried
    int onlyMb = -1, onlyMt = -1;     // restrict to one shape (−1: every shape that fits)
    int tenure = 0;                   // steps a removed syndrome may not return (0: drawn per matrix)
    // The three-way columns taken from the ternary Golay codes instead of drawn: in F3^6 the columns
    // of the generator matrix of the extended code (d <= 12), in F3^5 those of a parity-check
    // matrix of the perfect code (d <= 11), in F3^7 those of F3^6 with a seventh digit drawn per
    // matrix (the kernel shrinks to a subcode). Other shapes are skipped.
    bool golay = false;
    // S sought as a union of orbits of a small group of affine maps of the syndrome group whose
    // linear part permutes the three-way columns up to sign (drawn per matrix).
    bool symmetric = false;
    // The columns beyond the unit vectors move during the search for S, one at a time,
    // each to the value that leaves the least weight uncovered; `burst` steps of the search for S
    // between two such moves (0: drawn per run).
    bool columns = false;
    std::uint64_t burst = 0;
    // Start from the most syndromes whose code is still smaller than the one known, instead of
    // the fewest that reach the target, and descend.
    bool descend = false;
    // Instead of drawn columns: these matrices, one after the other and again from the first
    // (only with one shape; every matrix has z binary columns of F2^mb and d ternary ones of F3^mt,
    // as bit patterns and base-3 numbers, row i being bit or digit i).
    struct Matrix {
        std::vector<std::uint32_t> binary, ternary;
    };
    std::vector<Matrix> matrices;
    std::uint64_t seed = 1;
    // When set: receives the code of every S that leaves fewer group elements uncovered than any
    // before in this run (but some), with that number and a description, as a start for a search
    // of the whole space.
    std::function<void(const Code&, std::size_t, const std::string&)> onNear;
};

// A syndrome group that fits options.target: |S| = syndromes gives a code of syndromes × block rows
// below options.known, and syndromes × (words of weight at most R) >= Q, the size of the group.
struct GroupShape {
    int mb, mt;
    std::uint32_t Q;
    std::size_t block;      // code words per syndrome
    std::size_t syndromes;  // |S| at the start of the search
};

// Every shape that fits (restricted by options.onlyMb/onlyMt and golay), smallest groups first.
std::vector<GroupShape> groupShapes(int z, int d, const GroupOptions& options);

// Calls onFound(code, description) for every cover found below options.known (each one smaller
// than the one before). Returns true when a cover of at most options.target rows was found.
bool groupSearch(int z, int d, const GroupOptions& options,
                 const std::function<void(const Code&, const std::string&)>& onFound);

}  // namespace systemgen
