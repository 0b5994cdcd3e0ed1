#pragma once
// Rows turned into a base-tip system: the row analysis finds per game the base tip and the
// alternatives among the rows, the change buttons reorder them, and the system text expresses
// every row as base tip or alternative per game.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/format/system_text.h"
#include "engine/model/row.h"

namespace velmora {

inline constexpr std::size_t kSystemNoteLimit = 255;

inline constexpr std::string_view kNothingToAnalyseMessage =
    "Es gibt nichts zu analysieren. Laden Sie links in die Tabelle bitte Tippreihen ein.\r\rIch breche erst "
    "einmal "
    "ab.";
inline constexpr std::string_view kNothingToSaveMessage = "Es gibt nicht zu speichern.\r\rIch breche ab.";
inline constexpr std::string_view kEmptyClipboardMessage = "Die Zwischenablage war leer.";

// Per game the outcome digits (1, 0, 2) in the order base tip, Ausweichtipp I, II: one for a
// banker, two for a two-way, three for a three-way.
struct RowAnalysis {
    std::array<std::vector<std::uint8_t>, kGames> order;
    int bz = 0, zw = 0, dw = 0, tr = 0;
};

// Counts per game how many rows carry each outcome; ranks them (ties in the order `1`, `0`, `2`),
// outcomes no row carries left out. Nothing for no rows.
std::optional<RowAnalysis> analyseRows(const std::vector<TAnalyseArray>& rows);

// A two-way swaps base tip and Ausweichtipp I; a three-way steps through "102", "120", "012",
// "021", "201", "210" and back. A banker stays.
void changeOrder(RowAnalysis& analysis, int game);

// The orders of `text` (13 groups as for a base tip, "1,10,102,…"), each a reordering of the
// game's outcomes. False, and nothing changed, when a group is not.
bool setOrders(RowAnalysis& analysis, std::string_view text);

// The outcome characters of a game in order, "102".
std::string orderText(const RowAnalysis& analysis, int game);

// The system text of the rows (note and path empty).
SystemText generateSystemText(const RowAnalysis& analysis, const std::vector<TAnalyseArray>& rows);

// The note as saved: at most 255 characters, line breaks as blanks.
std::string systemNote(std::string_view text);

}  // namespace velmora
