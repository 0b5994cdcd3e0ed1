#pragma once
// The four forms of a tip row and their conversions.
//
// TErg is a set of element numbers held as a 64-bit mask: bit e stands for element e (1..39),
// so the low five bytes are the 5-byte set of the files and hits of two rows are popcount(a & b).

#include <array>
#include <bit>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/model/coding.h"

namespace velmora {

struct TErg {
    std::uint64_t bits = 0;

    constexpr bool contains(int element) const { return (bits >> element) & 1u; }
    constexpr void insert(int element) { bits |= std::uint64_t{1} << element; }
    constexpr void erase(int element) { bits &= ~(std::uint64_t{1} << element); }
    constexpr int size() const { return std::popcount(bits); }
    constexpr bool empty() const { return bits == 0; }
    // True when every element of `pattern` is in this set.
    constexpr bool includes(TErg pattern) const { return (bits & pattern.bits) == pattern.bits; }

    friend constexpr TErg operator&(TErg a, TErg b) { return TErg{a.bits & b.bits}; }
    friend constexpr TErg operator|(TErg a, TErg b) { return TErg{a.bits | b.bits}; }
    friend constexpr TErg operator-(TErg a, TErg b) { return TErg{a.bits & ~b.bits}; }
    friend constexpr bool operator==(TErg, TErg) = default;
};

// Bits 1..39: every element of every game.
inline constexpr TErg kAllElements{((std::uint64_t{1} << 40) - 1) & ~std::uint64_t{1}};

constexpr TErg gameMask(int game) {
    return TErg{std::uint64_t{7} << (3 * (game - 1) + 1)};
}

// Number of games in which two rows agree.
constexpr int hits(TErg a, TErg b) {
    return std::popcount(a.bits & b.bits);
}

using TPufM = std::vector<TErg>;

// One row as 13 digit values (1, 0 or 2), game 1 first.
using TAnalyseArray = std::array<std::uint8_t, kGames>;

// One record of a tip file: `sys` and one tick byte per element.
struct TScheinOffen {
    std::uint8_t sys = 0;
    std::array<std::uint8_t, kElements> ja{};  // ja[e - 1] belongs to element e
    friend bool operator==(const TScheinOffen&, const TScheinOffen&) = default;
};

// Text form: 13 characters `1`, `0`, `2`. Anything else gives no row.
std::optional<TAnalyseArray> textToAnalyse(std::string_view text);
std::string analyseToText(const TAnalyseArray& row);
TErg analyseToErg(const TAnalyseArray& row);
std::optional<TErg> textToErg(std::string_view text);

// A set or a tip record is read per game by its first present position in the order 1, 2, 3.
// A game with no element present gives no row.
std::optional<TAnalyseArray> ergToAnalyse(TErg set);
std::optional<std::string> ergToText(TErg set);
// Lists of rows in the other form; a set that gives no row is left out.
std::vector<TAnalyseArray> ergRowsToAnalyse(const TPufM& rows);
TPufM analyseRowsToErg(const std::vector<TAnalyseArray>& rows);
TScheinOffen ergToSchein(TErg set, std::uint8_t sys = 0);
TErg scheinToErgSet(const TScheinOffen& record);  // every ticked element, as a pattern
std::optional<TErg> scheinToRow(const TScheinOffen& record);

// The 5-byte on-disk set: element e is bit (e mod 8) of byte (e div 8).
std::array<std::uint8_t, 5> ergToBytes(TErg set);
TErg ergFromBytes(const std::array<std::uint8_t, 5>& bytes);

// Canonical row numbers: base 3, game 1 most significant, positions 1, 2, 3 as digits 0, 1, 2.
TErg rowOfNumber(std::uint32_t number);
std::uint32_t numberOfRow(TErg row);  // the row must hold exactly one element per game

// The table of all 1,594,323 rows in canonical order.
TPufM buildAllRows();

}  // namespace velmora
