#pragma once
// Codings of games, outcomes and elements, and the fixed tables of the program.
//
// Outcomes are always listed in the order `1`, `0`, `2`: their positions 1, 2, 3.
// Game g (1..13) and position k (1..3) give the element number 3·(g − 1) + k (1..39).

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace velmora {

inline constexpr int kGames = 13;
inline constexpr int kElements = 39;
inline constexpr int kAllRowCount = 1594323;  // 3^13

constexpr int elementOf(int game, int position) {
    return 3 * (game - 1) + position;
}
constexpr int gameOfElement(int element) {
    return (element - 1) / 3 + 1;
}
constexpr int positionOfElement(int element) {
    return (element - 1) % 3 + 1;
}

// Digit values 1, 0, 2 stand at positions 1, 2, 3.
constexpr int digitOfPosition(int position) {
    return position == 1 ? 1 : position == 2 ? 0 : 2;
}
constexpr int positionOfDigit(int digit) {
    return digit == 1 ? 1 : digit == 0 ? 2 : 3;
}
constexpr char charOfPosition(int position) {
    return static_cast<char>('0' + digitOfPosition(position));
}
constexpr int digitOfElement(int element) {
    return digitOfPosition(positionOfElement(element));
}
constexpr char charOfElement(int element) {
    return charOfPosition(positionOfElement(element));
}

// Position 1..3 of an outcome character, 0 when the character is no outcome.
constexpr int positionOfChar(char c) {
    return c == '1' ? 1 : c == '0' ? 2 : c == '2' ? 3 : 0;
}
constexpr bool isOutcomeChar(char c) {
    return positionOfChar(c) != 0;
}

// Weekday abbreviations, ISO weekday 1..7 (Monday first).
inline constexpr std::array<std::string_view, 7> kWeekdayNames{"Mo", "Di", "Mi", "Do", "Fr", "Sa", "So"};

// Grade letters for grades 1..4.
inline constexpr std::array<std::string_view, 4> kGradeLetters{"A", "B", "C", "D"};

// Structure kind names for kinds 0..3.
inline constexpr std::array<std::string_view, 4> kStructureKindNames{"offen", "Bank", "ZW", "DW"};

// Field separators of the text import, 1..3.
inline constexpr std::array<char, 3> kFieldSeparators{',', ';', ' '};

// Colours are 0x00BBGGRR (blue in the high byte), as stored by the original toolkit.
using Colour = std::uint32_t;

inline constexpr Colour kWhite = 0x00FFFFFF;
inline constexpr Colour kBlack = 0x00000000;

inline constexpr std::array<Colour, 4> kGradeColours{0x003C9F0B, 0x00C8FAAF, 0x00C4C4FF, 0x000000E1};

Colour rankColour(int rank);        // rank 1..39; white for anything else
Colour gradeColour(int grade);      // grade 1..4; white for none
Colour gradeTextColour(int grade);  // white on A and D, black elsewhere
Colour rankTextColour(int rank);    // white on ranks 1..6 and 34..39, black elsewhere

// "#RRGGBB", as colours are written in texts and JSON.
std::string colourText(Colour c);
// The colour of red, green and blue parts.
constexpr Colour colourOf(std::uint32_t red, std::uint32_t green, std::uint32_t blue) {
    return (blue << 16) | (green << 8) | red;
}

constexpr int colourRed(Colour c) {
    return static_cast<int>(c & 0xFF);
}
constexpr int colourGreen(Colour c) {
    return static_cast<int>((c >> 8) & 0xFF);
}
constexpr int colourBlue(Colour c) {
    return static_cast<int>((c >> 16) & 0xFF);
}

// Prize rank from hits: 13 → 1, 12 → 2, 11 → 3, 10 → 4; 0 for fewer than 10 hits.
constexpr int prizeRankOfHits(int hits) {
    return hits >= 10 && hits <= 13 ? 14 - hits : 0;
}

}  // namespace velmora
