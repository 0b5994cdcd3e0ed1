#pragma once
// The 27 special filters: nine bundles of games with a class A, B or C each (C includes D).

#include <array>
#include <string>
#include <vector>

#include "engine/format/filter_files.h"
#include "engine/model/row.h"

namespace velmora {

using GradeBytes = std::array<std::uint8_t, 39>;  // grade 1..4 per element, as the matchday holds them

// Filter i (1..27): bundle (i − 1) / 3 + 1, class 1 (A), 2 (B) or 3 (C).
constexpr int bundleOfFilter(int i) {
    return (i - 1) / 3 + 1;
}
constexpr int classOfFilter(int i) {
    return (i - 1) % 3 + 1;
}

// The element of the game's outcome of class `cls` (class 3 takes C or D), 0 when none.
int elementOfClass(const GradeBytes& grades, int game, int cls);

struct SpecialDefinitions {
    std::array<SpecialFilterDefinition, 27> defs{};
    std::array<SpecialFilterEntry, 27> entries{};  // empty limits of ticked filters filled, boxes cleared
    std::vector<int> deactivated;                  // filters switched off (numbers 1..27)
};
SpecialDefinitions buildSpecialDefinitions(const std::array<SpecialFilterEntry, 27>& entries,
                                           const GradeBytes& grades);
std::string deactivatedFilterMessage(int filter);

inline constexpr const char* kNoRankingMessage =
    "Für den Spieltag wurde noch keine Rangfolge erstellt.\r\rIch kann daher nicht mit den Rängen operieren.";
std::string noFreeBundleMessage(int cls);

// Applies a quickie: for each ticked class with both limits, the first bundle whose column of that
// class is free gets the marks (games from..to, or the games at ranks from..to of the class), the
// limits and a ticked box. `rangSpiel` is the matchday's game per rank.
struct [[nodiscard]] QuickieResult {
    std::string error;               // kNoRankingMessage
    std::vector<std::string> infos;  // no free bundle
    std::array<SpecialFilterEntry, 27> entries{};
};
QuickieResult applyQuickie(const Quickie& q, const std::array<SpecialFilterEntry, 27>& entries,
                           const std::array<std::uint8_t, 39>& rangSpiel);
// The quickie button is usable when the span is complete and at least one limit is set.
bool quickieUsable(const Quickie& q);

}  // namespace velmora
