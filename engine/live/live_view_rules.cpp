/*
 * Maps states, counts and shown texts to the colours and small numbers the live view and row view
 * paint with. The functions keep no state and depend on their arguments alone. Hit and quote
 * factor styles are chosen from the cell's text, so a colour follows what is displayed, not a
 * value behind it.
 */
#include "engine/live/live_view_rules.h"

#include <algorithm>
#include <string>

#include "engine/model/numbers.h"

namespace velmora {

CellStyle gameCellStyle(bool equalsCurrent, bool locked) {
    if (equalsCurrent)
        return locked ? CellStyle{colourOf(0x00, 0x80, 0x00), true} : CellStyle{colourOf(0xCE, 0xFF, 0xCE)};
    return locked ? CellStyle{colourOf(0xFF, 0x33, 0x00), true} : CellStyle{colourOf(0xFF, 0xBF, 0xBF)};
}

CellStyle hitCellStyle(std::string_view text) {
    // The comparison is on text, so surrounding blanks have to go first or a padded "12" would get
    // the default colour.
    const std::string value(stripped(text));
    if (value == "10") return {colourOf(0xFE, 0xF5, 0xD3)};
    if (value == "11") return {colourOf(0xFC, 0xE9, 0x9E)};
    if (value == "12") return {colourOf(0xFA, 0xDC, 0x67)};
    if (value == "13") return {colourOf(0xF9, 0xCA, 0x0D), false, true};
    return {colourOf(0xFF, 0xFE, 0xF9)};
}

std::optional<CellStyle> quoteFactorCellStyle(std::string_view text) {
    // The bounds are tested in ascending order and each is exclusive: a value of exactly 5 gets
    // the colour for below 10.
    const double value = readDecimalDotsRemoved(text);
    if (value < 1) return CellStyle{colourOf(0x01, 0x54, 0x7E), true};
    if (value < 5) return CellStyle{colourOf(0x01, 0x8C, 0xD8), true};
    if (value < 10) return CellStyle{colourOf(0x49, 0xBE, 0xFE)};
    if (value < 20) return CellStyle{colourOf(0xAF, 0xE1, 0xFE)};
    if (value < 50) return CellStyle{colourOf(0xD9, 0xF2, 0xFF)};
    return std::nullopt;
}

Colour kindColour(int kind) {
    switch (kind) {
        case 1:
            return colourOf(0x93, 0xFF, 0x93);
        case 2:
            return colourOf(0xBC, 0xE2, 0xFA);
        case 3:
            return colourOf(0xFD, 0xF3, 0xCC);
        default:
            return kWhite;
    }
}

Colour stateBarColour(bool finished, bool cancelled) {
    // Tested first, so a game both cancelled and finished shows as cancelled.
    if (cancelled) return colourOf(0x24, 0xB8, 0xFF);
    return finished ? colourOf(0xFF, 0x00, 0x00) : colourOf(0x00, 0x80, 0x00);
}

// The points settle ties at the top: counts 5, 5, 3 give `1` two points, one for the tie and one
// for the smaller count, so position 1 wins. Counts 2, 5, 5 give `0` one point and `2` two, so
// position 3 wins.
int mainOutcome(const std::array<std::int32_t, 3>& counts) {
    if (counts[0] == counts[1] && counts[1] == counts[2]) return 1;
    std::array<int, 3> points{};
    for (std::size_t i = 0; i < 3; ++i)
        for (std::size_t j = 0; j < 3; ++j) {
            if (i == j) continue;
            if (counts[j] < counts[i]) ++points[i];
            if (i == 0 && counts[j] == counts[i] && counts[j] != 0) ++points[i];
        }
    if (counts[2] == counts[1] && counts[1] != 0) ++points[2];
    for (std::size_t i = 0; i < 3; ++i)
        if (points[i] >= 2) return static_cast<int>(i) + 1;
    return static_cast<int>(std::max_element(points.begin(), points.end()) - points.begin()) + 1;
}

int mainOutcome(const TTippProfil& profile, int game) {
    // Relies on the three positions of a game lying next to each other in tz.
    const std::size_t at = static_cast<std::size_t>(idx3(game, 1));
    return mainOutcome({profile.tz[at], profile.tz[at + 1], profile.tz[at + 2]});
}

std::optional<Colour> mainOutcomeColour(bool afterKickOff, bool equalsCurrent) {
    if (!afterKickOff) return std::nullopt;
    return equalsCurrent ? colourOf(0x00, 0x80, 0x00) : colourOf(0xFF, 0x00, 0x00);
}

int pollIntervalMinutes(int position) {
    static constexpr std::array<int, 6> minutes{1, 3, 5, 10, 15, 20};
    // Position 0 gives 1 minute, position 9 gives 20.
    return minutes[static_cast<std::size_t>(std::clamp(position, 1, 6) - 1)];
}

int lookPictureCut(int gridLines) {
    // Ten grid lines cut off 432 − 180 = 252; from 24 lines on nothing is cut.
    return std::max(0, 432 - 18 * gridLines);
}

}  // namespace velmora
