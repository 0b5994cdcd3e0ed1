#pragma once
// The matrix method for ternary covering codes: for a random m × n parity-check matrix H over
// {0,1,2} (columns pairwise independent), the code {x : Hx ∈ S} has |S| · 3^(n−m) words and
// covering radius R exactly when every syndrome lies within R column steps (±h_j, distinct
// columns) of S. S is found by a tabu search over the small syndrome space.

#include <cstdint>

#include "tools/systemgen/code.h"

namespace systemgen {

// Searches S of the given size for up to `iters` iterations per matrix, trying `matrices` random
// matrices; on success fills `out` with the code (0 two-ways, n three-ways) and returns true.
bool matrixMethod(int n, int m, int R, int setSize, std::uint64_t iters, int matrices, std::uint64_t seed,
                  Code& out);

}  // namespace systemgen
