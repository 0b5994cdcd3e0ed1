#pragma once
// Bookmakers' decimal odds → tendency percentages.

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace velmora {

inline constexpr const char* kOddsTextEmptyMessage =
    "Das Textfeld ist leer. Es gibt nichts auszulesen.\r\rIch breche erst einmal ab.";
inline constexpr const char* kOddsNo13GamesMessage =
    "Ich kann keine Angaben für 13 Spiele ausmachen.\r\rIch breche erst einmal ab.";
inline constexpr const char* kOddsNoSeparatorMessage =
    "Ich kann nicht für jede Begegnung eindeutige Trennungen zwischen den Prozentwerten identifizieren.\r\r"
    "Ich breche erst einmal ab.";

inline constexpr std::size_t kOddsRows = 13;

using OddsTable = std::array<std::array<std::string, 3>, 13>;  // rows 1..13, columns 1, 0, 2

struct [[nodiscard]] OddsReadResult {
    std::string error;  // a message above, or empty
    OddsTable cells{};
    char separator = 0;
    int lines = 0;  // lines read into the table (at most 13)
};

// Reads pasted odds: one game per line, three values separated by ";", tab or blank.
OddsReadResult readPastedOdds(std::string_view text);

// Converts one game's odds texts into the three percentage texts ("%.2n"). A row with an empty cell
// is skipped; a row with an odd that is no number above 0 cannot be converted.
enum class OddsRowStatus { Converted, Incomplete, Invalid };
struct [[nodiscard]] OddsRowConversion {
    OddsRowStatus status = OddsRowStatus::Incomplete;
    std::array<std::string, 3> percent{};
};
OddsRowConversion convertOddsRow(const std::array<std::string, 3>& odds);
std::string invalidOddsMessage(int game);
// The same on numbers: p_i = R(100 · (1/q_i) / Σ 1/q), two decimals half-to-even, the rounding
// difference to 100 added to the largest value (the first of equals).
std::array<double, 3> oddsToPercent(double q1, double q2, double q3);

}  // namespace velmora
