#pragma once
// The flexi file (".fltpp", folder "Flexitipps"): one record of 472 bytes. Reading trusts only its
// first 300 bytes (ticked counts and flags, box positions, kinds); the rest is what the analysis
// recomputes, written for other readers of the file.
//
// | Offset | Content                                                               |
// |   0    | 13 × int32 ticked count per game                                      |
// |  52    | 39 × byte ticked flag per game and outcome (1 = ticked), element order |
// |  92    | 39 × int32 box position per game and outcome (0, 36, 72)               |
// | 248    | 13 × int32 kind per game (0..3)                                        |
// | 300    | 4 × int32 games of each kind                                           |
// | 316    | 13 × int32 banker position 1..3 (kept while a game has more outcomes)  |
// | 368    | 13 × byte 1 per "Genauso" game                                         |
// | 381    | 39 × byte ticked flags of the "Genauso" games                          |
// | 420    | 13 × int32 numbers of the "Genauso" games in order                     |

#include <cstddef>
#include <filesystem>
#include <optional>
#include <span>
#include <string>

#include "engine/construction/flexi.h"
#include "engine/format/binary.h"
#include "engine/io/file_io.h"

namespace velmora {

inline constexpr std::size_t kFlexiFileSize = 472;
inline constexpr std::size_t kFlexiTrustedBytes = 300;

Bytes encodeFlexiFile(const FlexiConfig& config);
// Nothing when the first 300 bytes are missing or not a configuration: a kind outside 0..3, a
// flag other than 0 or 1, a ticked count that is not the number of ticked flags, or a game whose
// box positions are not 0, 36 and 72.
std::optional<FlexiConfig> decodeFlexiFile(std::span<const std::uint8_t> bytes);

// "Die Datei NAME ist keine gültige Flexitipp-Datei."
std::string invalidFlexiFileMessage(const std::filesystem::path& path);

// On any failure `config` stays as it was.
IoResult readFlexiFile(const std::filesystem::path& path, FlexiConfig& config);
IoResult writeFlexiFile(const std::filesystem::path& path, const FlexiConfig& config);

}  // namespace velmora
