#pragma once
// The slip format file (".ttadr", "Schein-Format"): one record of 3840 bytes, little-endian 32-bit
// signed integers. All measures are tenths of a millimetre from the top-left corner of the slip
// sheet, x to the right, y downwards; −1 stands for a coordinate that was not given.
//
//   0  half the number of tip fields (4, 5, 6)      4  arrangement: 0 one row, 1 two rows
//   8  B, the box spacing                          12  C, game 1 to game 13
//  16  horizontal print correction                 20  vertical print correction
//  24  x of the slip number                        28  y of the slip number
//  32  12 fields × 13 games × boxes `1`, `0`, `2` × (x, y)
//  3776 4 additional games × ("ja", "nein") × (x, y)

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "engine/format/binary.h"
#include "engine/io/file_io.h"
#include "engine/model/coding.h"

namespace velmora {

inline constexpr std::size_t kSlipFormatSize = 3840;
inline constexpr int kSlipFields = 12;
inline constexpr int kExtraGames = 4;  // Spiel77, Super6, Joker1, Joker2

struct SlipPoint {
    std::int32_t x = -1, y = -1;
    bool given() const { return x >= 0 && y >= 0; }
    friend bool operator==(const SlipPoint&, const SlipPoint&) = default;
};

// Boxes of one field: per game the boxes `1`, `0`, `2`.
using SlipFieldBoxes = std::array<std::array<SlipPoint, 3>, kGames>;
using SlipBoxes = std::array<SlipFieldBoxes, kSlipFields>;
// Per additional game its "ja" and its "nein" box.
using SlipExtras = std::array<std::array<SlipPoint, 2>, kExtraGames>;

struct SlipFormat {
    std::int32_t halfFields = 6;   // 4..6: 8, 10 or 12 fields per slip
    std::int32_t arrangement = 0;  // 0 one row, 1 two rows
    std::int32_t b = 78;
    std::int32_t c = 480;
    std::int32_t correctionH = 0, correctionV = 0;
    SlipPoint number;
    SlipBoxes boxes{};  // every coordinate 0 until filled
    SlipExtras extras{};
    int fields() const { return 2 * halfFields; }
    friend bool operator==(const SlipFormat&, const SlipFormat&) = default;
};

Bytes encodeSlipFormat(const SlipFormat& format);
// A record of exactly 3840 bytes with 4..6 half fields and arrangement 0 or 1; else the German
// message naming `name` as no slip format, and `format` stays as it was.
std::string decodeSlipFormat(const Bytes& bytes, const std::string& name, SlipFormat& format);

IoResult readSlipFormatFile(const std::filesystem::path& path, SlipFormat& format);
IoResult writeSlipFormatFile(const std::filesystem::path& path, const SlipFormat& format);

}  // namespace velmora
