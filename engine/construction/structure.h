#pragma once
// The arithmetic of a tip structure: the tip distribution of N wanted rows over the outcomes of
// the 13 games, its conversions to and from a percentage table, the toggle rule of a game's
// frame, the summary, the quote-factor span and the texts the structure window shows.
//
// Every table is element-indexed: entry (game g, position k) at idx3(g, k), positions 1, 2, 3
// for the outcomes `1`, `0`, `2`.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/format/matchday_file.h"
#include "engine/format/structure_file.h"
#include "engine/model/records.h"
#include "engine/model/row.h"

namespace velmora {

// Count (g, k): on how many of the N rows outcome k of game g stands. 0 excludes the outcome.
using TTippVerteilung = std::array<std::int32_t, kElements>;

// The field eAnzahl and the count fields: the integer value of the leading digits; empty, "-",
// "---" and anything not starting with a digit give 0.
int readCountText(std::string_view text);

// Number of outcomes of the game with a count above 0: 0 "offen", 1 "Bank", 2 "ZW", 3 "DW".
int gameKind(const TTippVerteilung& counts, int game);
std::string_view structureKindName(int kind);
// Colour of the kind label as 0xRRGGBB: white, light green, light blue, light yellow.
std::uint32_t structureKindColourRgb(int kind);

// The first game whose three counts do not add up to n, 0 when every game does.
int firstUnbalancedGame(const TTippVerteilung& counts, int n);

// The elements whose count is 0.
TErg excludedElements(const TTippVerteilung& counts);
// The elements whose count is above 0, game by game (the outcomes in use).
TTippStruktur outcomesInUse(const TTippVerteilung& counts);

// ---- Percentage table (GProz) -------------------------------------------------------------

// The cells are read by readPercentCell (engine/format/structure_file.h), which the structure
// file's reader shares.
// The error of a cell that is no number, as the number parser of the original reports it.
std::string notANumberMessage(std::string_view text);

struct [[nodiscard]] CountsFromTable {
    TTippVerteilung counts{};
    std::string error;  // a cell that is no number, or a number outside 0 to 100; empty on success
};

// Applying the table ("Obige Struktur rechts eintragen"). Per game: when the three percentages
// add up, rounded, to exactly 10 they are tenths and multiplied by 10; count = Round(n × p / 100)
// (half to even); the rounding difference to n is absorbed, one at a time, by the game's
// favourite in `folge` (the first of its three positions). A game without `folge` uses the
// outcome with the largest percentage (ties `1`, `0`, `2`). A count never drops below 0: when the
// absorbing count is 0 and one must be taken away, the largest count gives it.
CountsFromTable countsFromPercentTable(const TTendenz& table, int n,
                                       const std::array<std::uint8_t, 39>& folge);

// Percentages in hundredths per element: count / n × 100 rounded to two decimals (half to even,
// computed exactly); when a game's three do not add up to 100,00 the difference goes to the
// largest of them, ties to `1` before `0` before `2`. n = 0 gives all 0.
std::array<std::int32_t, kElements> percentHundredths(const TTippVerteilung& counts, int n);
// The same as the table's cell texts ("%.2n": "33,34").
TTendenz percentTableFromCounts(const TTippVerteilung& counts, int n);

// Rounded percentages for the percent view of G2: Round(count / n × 100); n = 0 gives all 0.
std::array<std::int32_t, kElements> roundedPercentages(const TTippVerteilung& counts, int n);

// The matchday's tendencies as table texts ("%.2n"), the way "Tendenz als Tippstruktur" takes
// them from G1.
TTendenz tendencyTable(const TSpieltag& day);

// A cell text cut to 10 characters (Windows-1252 characters), as the structure file holds it.
std::string cutPercentText(std::string_view text);
TTendenz cutPercentTable(const TTendenz& table);

// ---- Toggle rule of a game's frame (TFfrEinzel.cbErg1Click) --------------------------------

struct FrameFields {
    std::array<bool, 3> ticked{};         // cbErg1..3 after the click
    std::array<std::string, 3> counts{};  // ETR1..3
    friend bool operator==(const FrameFields&, const FrameFields&) = default;
};

struct [[nodiscard]] ToggleResult {
    FrameFields fields;
    int kind = 0;              // number of ticked boxes: the kind label and colour
    bool notYetSaved = false;  // an outcome was given up: the window's file label changes
};

// Runs the toggle rule after a box of the frame was clicked, with n the wanted rows.
// A newly ticked outcome (ticked, count empty or "0") takes Round(count / 3) from each other
// outcome. An unticked outcome hands its count back: to the one ticked outcome left, which gets n,
// or to the two left in proportion, each count a getting Round(a / (n − s) × s) of the s given
// back, less 1 for the larger share when both shares were rounded up. When both shares sit exactly
// on a half, that rounding would lose or gain a row; the larger count (ties `1`, `0`, `2`) takes
// the difference, so the game still adds up to what it did.
ToggleResult toggleOutcome(const FrameFields& before, int n);

// ---- Structure analysis --------------------------------------------------------------------

struct StructureSummary {
    std::array<int, 4> count{};               // games per kind 0..3
    std::array<std::vector<int>, 4> games{};  // their numbers, ascending
};
StructureSummary summariseStructure(const TTippVerteilung& counts);
// "1 4 7": the game numbers separated by blanks.
std::string gameListText(const std::vector<int>& games);

// Shade of a cell of G2: the value equals the full value (n, or 100 in the percent view), is
// above 0, or is 0.
enum class StructureCellShade { Full, Used, Excluded };
StructureCellShade structureCellShade(std::int32_t value, std::int32_t full);
std::uint32_t structureCellColourRgb(StructureCellShade shade);  // B3FFB3, FFFFFF, FF5959

// The description the basic filter window shows for a structure pool ("Ihre Tippstruktur mit
// 3 Bänken und einem Zweiweg nimmt 1.594.321 Reihen aus dem Pool.").
std::string poolExclusionText(const StructureSummary& summary, std::size_t poolSize, bool anyExcluded);

// ---- Quote-factor span ---------------------------------------------------------------------

struct [[nodiscard]] QuoteFactorSpan {
    double low = 0;   // the rarest row the structure allows
    double high = 0;  // the most popular row
};
// Per game, among the outcomes with a count above 0, the lowest tendency (start 100) for the low
// end and the highest (start 0) for the high end; the products × 1594323.
QuoteFactorSpan quoteFactorSpan(const std::array<double, 39>& proz, const TTippVerteilung& counts);
// Decimals by size: below 0.01 six, below 1 four, below 10 three, below 100 two, below 1000 one,
// else none.
std::string quoteFactorSpanText(double factor);
// The span needs tendencies: the first tendency of the matchday is not 0.
bool spanHasTendencies(const std::array<double, 39>& proz);

// ---- Matchday table G1 ---------------------------------------------------------------------

inline constexpr int kMatchdayTableColumns = 15;
// Cells of the 13 game lines of G1: 0 game number, 1 "home - away", 2/4/6 tendency ("%.2n"),
// 3/5/7 grade letter, 8..11 the outcome characters under their grade A..D, 12..14 the ranks
// (empty when the matchday has none).
std::vector<std::array<std::string, kMatchdayTableColumns>> matchdayTable(const TSpieltag& day);
// "Tendenz als Tippstruktur" is offered when the grades of game 13 outcome `1` and of game 11
// outcome `0` are present.
bool tendencyAsStructureOffered(const TSpieltag& day);

// ---- Messages ------------------------------------------------------------------------------

namespace structure_message {
inline constexpr const char* kTableEmpty =
    "Die Tabelle ist leer, da gibt es nichts zu übertragen.\r\rIch breche erst einmal ab.";
inline constexpr const char* kWantedRowsMissingApply =
    "Bitte geben Sie die gewünschte Tippreihen-Anzahl an.\r\rIch breche erst einmal ab.";
inline constexpr const char* kWantedRowsMissing =
    "Bitte machen Sie Angabe zur gewünschten Tippreihen-Anzahl.\r\rIch breche erst einmal ab.";
inline constexpr const char* kFirstGameUnbalanced =
    "Bitte machen Sie für jede Spielpaarung konkrete absolute Angaben zur Tippverteilung oder klicken Sie "
    "auf \"Tipp-Basis eintragen\".\r\rIch breche erst einmal ab.";
inline constexpr const char* kSpanWithoutTendencies =
    "Für die Berechnung der Quotenfaktor-Spanne muss ein Spieltag mit Tendenz-Wahrscheinlichkeiten "
    "eingelesen sein.oder klicken Sie auf \"Tipp-Basis eintragen\".\r\rIch muss abbrechen.";
inline constexpr const char* kOnlyThreeWays =
    "Ihre Tippstruktur enthält ausschließlich Dreiwege, schließt somit keine Tippreihen aus.";
inline constexpr const char* kNotYetSaved = "noch nicht gespeichert";
inline constexpr const char* kTendencyLabel = "Tendenz als Tippstruktur";
}  // namespace structure_message

// "Bitte machen Sie auch für die 5. Spielpaarung konkrete absolute Angaben zur Tippverteilung.…"
std::string gameUnbalancedMessage(int game);

}  // namespace velmora
