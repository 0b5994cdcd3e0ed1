#pragma once
// The matrix method with the matrix searched too: a tabu search over both the columns of an
// m × n ternary parity-check matrix H and a set S of syndromes, maximising the words covered.
// The first z columns belong to two-way coordinates (values 0, 1 taken as elements of F3), the
// others to three-way ones; the code is {x : Hx ∈ S}, with |S| · 2^z · 3^(n−z−m) words when the
// three-way columns span F3^m. The caller proves the result.

#include <cstdint>
#include <string>

#include "tools/systemgen/code.h"

namespace systemgen {

bool jointMatrixSearch(int z, int n, int m, int R, int setSize, double seconds, int samples,
                       std::uint64_t seed, Code& out, std::string& description);

}  // namespace systemgen
