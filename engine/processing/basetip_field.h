#pragma once
// The base-tip field: per game the positions of Grundtipp, Ausweichtipp I and II (1 = `1`,
// 2 = `0`, 3 = `2`, 4 = none) and its kind; recognising its structure, the base-tip file
// (".gtpp", one record of 52 bytes), the base tip from a tip structure, and the rows of a system
// applied to it.

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "engine/format/binary.h"
#include "engine/io/file_io.h"
#include "engine/model/records.h"
#include "engine/model/row.h"
#include "engine/processing/basetip_matrix.h"

namespace velmora {

inline constexpr std::size_t kBaseTipFileSize = 52;
inline constexpr std::uint8_t kNoOutcome = 4;

struct BaseTipField {
    // tips[g][0] Grundtipp (1..3), tips[g][1] Ausweichtipp I, tips[g][2] Ausweichtipp II (1..4).
    std::array<std::array<std::uint8_t, 3>, kGames> tips{};
    std::array<std::uint8_t, kGames> kind{};  // 1 banker, 2 two-way, 3 three-way
    friend bool operator==(const BaseTipField&, const BaseTipField&) = default;
};

// Every game Grundtipp `1`, Ausweichtipp I `0`, Ausweichtipp II `2`: 13 three-ways.
BaseTipField resetBaseTipField();

struct BaseTipCounts {
    int bz = 0, zw = 0, dw = 0;
    friend bool operator==(const BaseTipCounts&, const BaseTipCounts&) = default;
};

// GTProof: an Ausweichtipp II equal to I or to the Grundtipp is cleared, then an Ausweichtipp I
// equal to the Grundtipp; a two-way whose only alternative is II gets it as I; the kinds follow.
BaseTipCounts recogniseBaseTip(BaseTipField& field);

// "Bank", "ZW" or "DW" by the number of distinct set positions among the three selectors.
std::string gameKindText(std::uint8_t grund, std::uint8_t first, std::uint8_t second);

// The outcome character of a position ("1", "0", "2"; empty for none).
std::string positionText(std::uint8_t position);

// 13 comma-separated groups, each the Grundtipp followed by up to two alternatives ("1,10,102,…").
// Nothing when a group is empty, longer than three or holds another character.
std::optional<BaseTipField> baseTipFieldFromText(std::string_view text);

// The record: 13 × 3 positions, then 13 kinds. A file under 52 bytes or a position outside 1..4
// is refused with the message and leaves `field` unchanged.
Bytes encodeBaseTipFile(const BaseTipField& field);
IoResult readBaseTipFile(const std::filesystem::path& path, BaseTipField& field);
IoResult writeBaseTipFile(const std::filesystem::path& path, const BaseTipField& field);

// TippstrukturWandeln: per game the three percentages of the structure (outcomes `1`, `0`, `2`),
// 0.01 added to a `1` above 0, ranked (ties in the order `1`, `0`, `2`): the highest is the
// Grundtipp, the others alternatives where above 0. Then recognised.
BaseTipField baseTipFromStructure(const TTendenz& structure);

// The rows of `matrix` on the (recognised) field: bankers their Grundtipp, the k-th two-way game
// column k, the k-th three-way game column Z + k, a value 1, 2, 3 standing for Grundtipp,
// Ausweichtipp I, II. With `shuffle` the two-way and the three-way games take the columns in a
// uniform random order. Nothing when the matrix does not fit the field's structure.
std::optional<std::vector<TAnalyseArray>> applyBaseTipSystem(const BaseTipField& field,
                                                             const BaseTipMatrix& matrix,
                                                             std::mt19937_64* shuffle);

}  // namespace velmora
