#pragma once
// The flexible tip ("Flexitipp"): every game gets its own instrument — a base-tip system over the
// games of kind "Grundtipp", a reduction system over the games of kind "Kürzung", a spread in
// proportion to the tendencies ("Genauso") and fixed bankers ("Bankzahl"). The analysis lists the
// systems that fit and the row counts (variants) their combinations give within a range; the
// build writes the rows of one variant.
//
// Outcome positions 1, 2, 3 stand for `1`, `0`, `2`. A game's outcome boxes stand at the
// horizontal positions 0, 36, 72; the ticked outcomes in that order are the game's frame order,
// the order in which a system's values 1, 2 (and 3) select them.

#include <array>
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/model/coding.h"
#include "engine/model/records.h"
#include "engine/model/row.h"

namespace velmora {

enum FlexiKind : int { kFlexiBaseTip = 0, kFlexiReduction = 1, kFlexiSameAs = 2, kFlexiBanker = 3 };
inline constexpr std::array<const char*, 4> kFlexiKindNames{"Grundtipp", "Kürzung", "Genauso", "Bankzahl"};
// The panel colour of each kind as 0xRRGGBB.
inline constexpr std::array<std::uint32_t, 4> kFlexiKindColours{0xFAFCA0, 0xD7DC05, 0x949704, 0x93FF93};

inline constexpr std::array<int, 3> kBoxPositions{0, 36, 72};

struct FlexiGame {
    std::array<bool, 3> ticked{true, true, true};  // boxes `1`, `0`, `2`
    std::array<int, 3> position{0, 36, 72};        // box positions 0, 36, 72
    int kind = kFlexiBaseTip;

    int tickedCount() const { return ticked[0] + ticked[1] + ticked[2]; }
    friend bool operator==(const FlexiGame&, const FlexiGame&) = default;
};

struct FlexiConfig {
    std::array<FlexiGame, kGames> games{};
    // Per game with exactly one ticked outcome its position 1..3; a game with more keeps what it
    // last had (0 at the start).
    std::array<int, kGames> bankerPosition{};

    // Notes the banker position of every game with exactly one ticked outcome.
    void noteBankers();
    friend bool operator==(const FlexiConfig&, const FlexiConfig&) = default;
};

// ---- Outcome order (up1) ------------------------------------------------------------------------

// up1 runs through 1..6: past 6 gives 1, below 1 gives 6.
int wrapOrderStep(int step);
// The box positions after up1 moved to `step`. Three ticked boxes: the step's fixed table. Fewer:
// for every unticked box in the order `1`, `0`, `2`, the other two exchange 0 and 36 (the one
// further left goes to 36) and the unticked box goes to 72.
std::array<int, 3> orderedPositions(const FlexiGame& game, int step);
// The ticked outcomes (positions 1..3) in frame order.
std::vector<int> frameOrder(const FlexiGame& game);

// ---- Systems ------------------------------------------------------------------------------------

// A system the lists offer: base-tip systems (built-in 0..82, user-defined 200 +, building blocks
// 1000 +, imported 2000 +) or reduction systems (directory 1..297, series 500..524).
struct FlexiSystem {
    int id = -1;
    int twoWays = 0;
    int threeWays = 0;
    int rows = 0;
    std::string note;
};

// Row matrix: per row the two-way values 1, 2, then the three-way values 1, 2, 3 (frame order).
struct FlexiMatrix {
    int twoWays = 0;
    int threeWays = 0;
    std::vector<std::uint8_t> values;
    int width() const { return twoWays + threeWays; }
    int rows() const { return width() == 0 ? 0 : static_cast<int>(values.size()) / width(); }
    std::uint8_t at(int row, int column) const {
        return values[static_cast<std::size_t>(row) * static_cast<std::size_t>(width()) +
                      static_cast<std::size_t>(column)];
    }
};

// Where the base-tip systems come from: the catalogue of the base-tip window.
class BaseTipSource {
  public:
    virtual ~BaseTipSource() = default;
    // Every system in id order.
    virtual std::vector<FlexiSystem> systems() const = 0;
    // Constructed systems of a random row order draw it from `rng`.
    virtual std::optional<FlexiMatrix> matrix(int id, std::mt19937_64& rng) const = 0;
};

// The reduction systems of (z, d): the directory's in number order ("N Reihen"), then those of
// the series 500..524 whose text is not yet listed.
std::vector<FlexiSystem> reductionSystemsFor(int twoWays, int threeWays);
// A directory or series matrix with the two-way values 1, 2.
std::optional<FlexiMatrix> reductionMatrix(int number);

// ---- Ranges -------------------------------------------------------------------------------------

struct FlexiRange {
    int low = 12, high = 7800;
    bool contains(long long n) const { return n >= low && n <= high; }
};
inline constexpr std::array<FlexiRange, 10> kFlexiRanges{{{12, 7800},
                                                          {12, 60},
                                                          {60, 120},
                                                          {120, 180},
                                                          {180, 300},
                                                          {300, 480},
                                                          {480, 720},
                                                          {720, 1200},
                                                          {1200, 2400},
                                                          {2400, 7800}}};
std::string flexiRangeText(FlexiRange range);  // "12 - 7800"

// ---- Analysis -----------------------------------------------------------------------------------

struct FlexiListItem {
    int id = -1;
    int rows = 0;
    std::string text;  // "24 TR, note" / "12 Reihen"
    std::string hint;  // the text with "|" as " und "
};

enum FlexiCode : int { kFlexiProduct = 0, kFlexiBaseTipLeads = 12, kFlexiReductionLeads = 21 };

struct FlexiVariant {
    int rows = 0;        // t
    int baseTip = -1;    // base-tip id, −1 for none
    int reduction = -1;  // reduction id, −1 for none
    int code = kFlexiProduct;
    int factor = 1;
    int remainder = 0;
    std::string text() const { return std::to_string(rows); }
};

struct [[nodiscard]] FlexiAnalysis {
    std::array<int, 4> kinds{};                // games per kind
    std::array<std::array<int, 2>, 4> ways{};  // per kind: two-way and three-way games
    std::vector<int> bankerGames;              // games of kind "Bankzahl"
    std::string bankerText;                    // "3-7", "- - -" when none
    std::string message;                       // the information that stopped the analysis
    std::string baseTipCaption = "Grundtipp";  // "Grundtipp für 2 ZW und 3 DW"
    std::string reductionCaption = "Kürzung";
    std::vector<FlexiListItem> baseTips, reductions;
    std::vector<FlexiVariant> variants;
    bool ok() const { return message.empty(); }
};

// The variants, in list order: with base-tip and reduction games every pair of systems (its
// product, else the count of the leading system and the lcm), with one kind only each system's
// count; a new count is one no variant has yet.
std::vector<FlexiVariant> flexiVariants(const std::vector<FlexiListItem>& baseTips,
                                        const std::vector<FlexiListItem>& reductions, FlexiRange range,
                                        bool withBaseTip = true, bool withReduction = true);

// `matchday` is the window's own matchday (none: not read yet).
FlexiAnalysis analyseFlexi(const FlexiConfig& config, const TSpieltag* matchday, FlexiRange range,
                           const BaseTipSource& baseTips);

// The game's "Genauso" counts for t rows: Round(t × tendency / 100) for `1`, `0`, `2`, the
// favourite of `Folge` absorbing the difference to t; a favourite pushed below 0 gives the rest
// from the largest other count.
std::array<int, 3> sameAsSpread(const TSpieltag& matchday, int game, int rows);

// ---- Build --------------------------------------------------------------------------------------

// Per game (index game − 1) the 1-based matrix column it takes: two-ways 1..z, three-ways
// z + 1 .. z + d; 0 for a game the matrix does not cover.
using FlexiColumns = std::array<int, kGames>;

struct [[nodiscard]] FlexiBuild {
    std::string message;  // the information that stopped the build
    int variant = -1;
    TPufM rows;
    FlexiMatrix baseTipMatrix;
    std::vector<FlexiColumns> baseTipColumns;  // one assignment per repetition
    FlexiMatrix reductionMatrix;
    FlexiColumns reductionColumns{};
    bool ok() const { return message.empty(); }
};

// The rows of variant `variant` (an index into analysis.variants; −1: none checked) of an
// analysis of `config`. Every shuffle draws from `rng`.
FlexiBuild buildFlexi(const FlexiConfig& config, const FlexiAnalysis& analysis, int variant,
                      const TSpieltag* matchday, const BaseTipSource& baseTips, std::mt19937_64& rng);

namespace flexi_message {
std::string correct(int game);  // "Bitte korrigieren Sie die Einstellungen für die …"
std::string onlyOneBaseTip(int game);
std::string sameAsNeedsMatchday();
std::string chooseVariant();  // "Bitte wählen Sie mittels Checkbox eine Reihenanzahl. …"
std::string noSystem();       // "Für diese Tipp-Konfiguration steht kein System zur Verfügung."
}  // namespace flexi_message

// "erste" … "letzte" for games 1..13.
std::string gameOrdinal(int game);

}  // namespace velmora
