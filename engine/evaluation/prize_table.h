#pragma once
// The prize table of a tip with bankers or two-ways: for every error case (b bankers and z
// two-ways wrong, b + z at most 3) every distinct number of rows in the classes 1 to 4 (13, 12,
// 11 and 10 hits) that a result can give, the three-ways always right.
//
// A case's error sets are the cells counted as misses: the first b banker cells and the two cells
// of z two-way games, one set for every choice of the z games. With the two-ways S wrong and b
// bankers wrong a row has 13 − b − |S| − d hits, d its distance to the result over the other
// variable games. buildPrizeTable therefore counts, per S, the rows projected onto those games
// into a space of cells and runs the distance transform over it; class k takes the rows at
// distance k − 1 − b − |S|, and one transform serves every b. buildPrizeTableByLoop is the plain
// loop over results × error sets × rows; both give the same table.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/construction/systems_expand.h"
#include "engine/model/row.h"
#include "engine/model/text_grid.h"
#include "engine/processing/progress.h"

namespace velmora {

// "Gewinntabelle erstellen...": which error cases get plates.
enum class PrizeTableMode {
    Complete,       // "komplett": every case
    BankerErrors,   // "nur Bankfehler": the cases with a single error set
    TwoWayErrors,   // "nur Zweiwegfehler": the cases with wrong two-ways and no wrong banker
    WithoutErrors,  // "ohne Bank- und ZW-Fehler": the case (0, 0)
};
// "komplett", "bankfehler", "zweiwegfehler", "ohne".
std::optional<PrizeTableMode> parsePrizeTableMode(std::string_view name);

// Rows in the classes 1 to 4.
using ClassWins = std::array<std::uint32_t, 4>;

struct ErrorCase {
    int bankersWrong = 0;  // bf
    int twoWaysWrong = 0;  // zwf
    int from = 0;          // von: the first of the case's error sets
    int to = 0;            // bis: the last
    bool admitted = false;
    // The distinct wins the case's results give, ordered by class 1 descending, ties by class 2,
    // 3 and 4, all descending. Empty when the mode does not admit the case.
    std::vector<ClassWins> wins;
};

// The cases for B bankers and Z two-ways: for b = 0 .. min(B, 3) the case (b, 0), then (b, z) for
// z = 1 .. min(Z, 3) with b + z <= 3; von and bis numbered through.
std::vector<ErrorCase> errorCases(int bankers, int twoWays);
bool admits(PrizeTableMode mode, const ErrorCase& c);
// The error sets of a case in order (z-subsets of the two-way games in lexicographic order).
std::vector<TErg> errorSets(const BoardStructure& board, const ErrorCase& c);

struct [[nodiscard]] PrizeTable {
    bool stopped = false;  // nothing else is valid
    int bankers = 0, twoWays = 0, threeWays = 0;
    std::uint64_t results = 0;  // 2^two-ways × 3^three-ways
    std::vector<ErrorCase> cases;
};

// Every row must lie on the board (use only its crossed outcomes). The board needs a two-way or
// a three-way (see prizeTableRefusal).
PrizeTable buildPrizeTable(std::span<const TErg> rows, const BoardStructure& board, PrizeTableMode mode,
                           Progress* progress = nullptr);
PrizeTable buildPrizeTableByLoop(std::span<const TErg> rows, const BoardStructure& board, PrizeTableMode mode,
                                 Progress* progress = nullptr);

// The board of a tip: per game the outcomes its rows use.
BoardStructure tipBoard(std::span<const TErg> rows);

// ---- Plates ----------------------------------------------------------------------------------

struct PrizePlate {
    std::string kind;          // "immer", "entweder", "oder"
    std::string bankersWrong;  // the case's bf on its first plate, "-" on the others
    std::string twoWaysWrong;
    ClassWins wins{};
};
std::vector<PrizePlate> platesOf(const ErrorCase& c);
// A plate's class field: "-" for 0.
std::string winsText(std::uint32_t wins);

// The export of a table: the header "Bank-Fehler", "ZW-Fehler", "", "Klasse 1" … "Klasse 4", then
// one line per plate of every case in display order (bf, zwf, "immer"/"entweder"/"oder", the four
// class fields).
TextGrid plateSheet(const PrizeTable& table);

// ---- Texts -----------------------------------------------------------------------------------

namespace prize_table_message {
inline constexpr const char* kBankersOnly =
    "Für einen Tipp, der ausschließlich mit Bänken operiert, also ohne Zwei- oder Dreiwege kann keine "
    "vernünftige Gewinntabelle erstellt werden.";
inline constexpr const char* kThreeWaysOnlyTipFile =
    "Für einen Tipp, der ausschließlich mit Dreiwegen operiert, also ohne Bank oder Zweiweg nutzen Sie bitte "
    "den Programmbereich, der nach dem Schließen dieser Meldung automatisch aufgerufen wird.";
inline constexpr const char* kThreeWaysOnlyText =
    "Für einen Tipp, der ausschließlich mit Dreiwegen operiert, also ohne Bank oder Zweiweg kann keine "
    "vernünftige Gewinntabelle erstellt werden.";
}  // namespace prize_table_message

// The refusal of a tip's board (bankers only; three-ways only, worded for a tip file or a text
// file), none when the table can be built.
std::optional<std::string> prizeTableRefusal(const BoardStructure& board, bool fromTipFile);

// Told when records of a tip file or lines of a text file gave no row: they are not in the table.
std::string skippedRowsMessage(std::size_t skipped, bool fromTipFile);

// "ohne Bank"/"eine Bank"/"3 Bänke", ", ", "ohne ZW"/"ein ZW"/"3 ZW", ", ", "ohne DW"/"ein DW"/"8 DW".
std::string structureText(int bankers, int twoWays, int threeWays);
// "Für: tipp.tt13 → 2 Bänke, 3 ZW, 8 DW in 2000 TR".
std::string tipInfoText(std::string_view fileName, const BoardStructure& board, std::size_t rows);
// "Für System: 8 Bänke, 5 ZW, 8 TR".
std::string systemInfoText(int number);

// ---- Systems ---------------------------------------------------------------------------------

// The list: with `slipOnly` the systems 1 to 15, else every system of 1..297 among the first 15
// or with a row count below 500 that is a multiple of 12 and at most 6 two-ways.
std::vector<int> prizeTableSystemNumbers(bool slipOnly);

struct PrizeTableSystem {
    BoardStructure board;  // bankers `1` on the first games, two-ways `1`/`0`, three-ways last
    std::vector<TErg> rows;
};
// System `number` (1..297, fitting a board) on its board; none for any other number.
std::optional<PrizeTableSystem> prizeTableSystem(int number);

}  // namespace velmora
