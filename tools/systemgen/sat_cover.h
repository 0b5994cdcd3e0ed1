#pragma once
// Exact decision for orbit covers: is there a set of orbits of at most `most` words in all whose
// balls meet every orbit? The question goes to an external SAT solver (CaDiCaL's command line:
// DIMACS file in, "s"/"v" lines out, exit code 10 or 20) as clauses: every orbit is met by one
// chosen orbit, and the sizes of the chosen orbits add up to at most `most` (a weighted sequential
// counter). A local search can only fail to find a cover; the solver can prove that none exists.

#include <cstdint>
#include <string>
#include <vector>

#include "tools/systemgen/orbit_cover.h"

namespace systemgen {

struct SatAnswer {
    enum Status { Cover, NoCover, Unknown } status = Unknown;
    std::vector<std::uint32_t> chosen;  // the orbits of the cover (status Cover)
    std::size_t variables = 0, clauses = 0;
    std::string error;  // why the solver could not be run (status Unknown)
};

// Decides the question with `solver` (a program name or path) within `seconds`. With `chosen` set,
// only covers holding that orbit are looked for: where the orbits are the cosets of a group of
// translations, every cover moves by a translation onto one that holds the coset of 0, so fixing
// that coset loses nothing and spares the solver the equivalent covers.
SatAnswer satOrbitCover(const Orbits& orbits, const Ball& ball, std::size_t most, const std::string& solver,
                        double seconds, std::int64_t chosen = -1);

}  // namespace systemgen
