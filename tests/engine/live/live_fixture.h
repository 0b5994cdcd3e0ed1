#pragma once
// Matchdays of the live tests: game g is "Heim g" against "Gast g".

#include <string>

#include "engine/model/records.h"

namespace velmora::test {

// Every game kicks off on the matchday's date at `kickOff` (a time of day).
inline TSpieltag pairingsMatchday(TDate datum, TDate kickOff) {
    TSpieltag day;
    day.Datum = datum;
    for (int g = 1; g <= kGames; ++g) {
        day.Team[static_cast<std::size_t>(idx2(g, 1))] = "Heim " + std::to_string(g);
        day.Team[static_cast<std::size_t>(idx2(g, 2))] = "Gast " + std::to_string(g);
        day.Anstoss[static_cast<std::size_t>(g - 1)] = datum + kickOff;
    }
    return day;
}

}  // namespace velmora::test
