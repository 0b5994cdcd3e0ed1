#pragma once
// Checking filter settings against the winning row of a past matchday.

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/model/records.h"
#include "engine/processing/filter_chain.h"

namespace velmora {

struct WinningRowProfile {
    std::string row;                   // the 13 result digits
    std::array<int, 4> classCounts{};  // A..D
    std::array<int, 3> signCounts{};   // `1`, `0`, `2`
    int changes = 0;
    std::optional<double> quoteFactor;  // with tendencies only
};
// Class counts come from `GradAnz` unless it is unknown (first byte negative as a signed byte);
// then they are counted from the grades of the result outcomes and stored into `day`.
WinningRowProfile winningRowProfile(TSpieltag& day);

struct SpecialCheck {
    int filter = 0;  // 1..27
    bool minHolds = true, maxHolds = true;
};
struct [[nodiscard]] FilterCheckResult {
    std::array<bool, 18> boundPasses{};  // Sl11, sl12, …, sl91, Sl92
    std::vector<SpecialCheck> specials;
    int failed = 0;
    int passed = 0;
};
// The quote-factor bounds pass when the matchday has no tendencies: they cannot be checked.
FilterCheckResult checkFilters(const WinningRowProfile& profile, const SliderValues& sliders,
                               const std::array<SpecialFilterDefinition, 27>& specials);

}  // namespace velmora
