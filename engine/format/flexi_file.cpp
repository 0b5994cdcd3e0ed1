/*
 * Converts a flexi configuration to its fixed record and back, and reads and writes that record as
 * a file. Encoding fills in the configuration and also totals and lists derived from it. Decoding
 * checks the part it reads game by game, ignores the derived part and has the bankers worked out
 * anew. A configuration is handed out only after the last game has passed.
 */
#include "engine/format/flexi_file.h"

#include <algorithm>

namespace velmora {

namespace {
namespace off {
// Each block starts where the one before ends, except Positions: the 39 flags end at 91 and one
// byte is left out so that the integers start at 92. Three-per-game blocks are indexed 3 * game +
// outcome, so the position of game index 3, outcome 1 lies at 92 + 4 * 10 = 132.
constexpr std::size_t Ticked = 0, Flags = 52, Positions = 92, Kinds = 248, KindCounts = 300, Bankers = 316,
                      SameAs = 368, SameAsFlags = 381, SameAsGames = 420;
}  // namespace off
}  // namespace

Bytes encodeFlexiFile(const FlexiConfig& config) {
    RecordWriter w(kFlexiFileSize);
    std::array<int, 4> kindCounts{};
    std::size_t sameAsAt = 0;
    for (int g = 0; g < kGames; ++g) {
        const FlexiGame& game = config.games[static_cast<std::size_t>(g)];
        const std::size_t gi = static_cast<std::size_t>(g);
        w.i32(off::Ticked + 4 * gi, game.tickedCount());
        for (std::size_t k = 0; k < 3; ++k) {
            w.u8(off::Flags + 3 * gi + k, game.ticked[k] ? 1 : 0);
            w.i32(off::Positions + 4 * (3 * gi + k), game.position[k]);
        }
        w.i32(off::Kinds + 4 * gi, game.kind);
        // The clamp keeps the index within the four counters.
        ++kindCounts[static_cast<std::size_t>(std::clamp(game.kind, 0, 3))];
        w.i32(off::Bankers + 4 * gi, config.bankerPosition[gi]);
        if (game.kind == kFlexiSameAs) {
            w.u8(off::SameAs + gi, 1);
            for (std::size_t k = 0; k < 3; ++k) w.u8(off::SameAsFlags + 3 * gi + k, game.ticked[k] ? 1 : 0);
            // This list is packed, unlike the blocks indexed by game: if games 3 and 7 are of this
            // kind, slots 0 and 1 hold 3 and 7.
            w.i32(off::SameAsGames + 4 * sameAsAt++, g + 1);
        }
    }
    for (std::size_t k = 0; k < 4; ++k) w.i32(off::KindCounts + 4 * k, kindCounts[k]);
    return w.take();
}

std::optional<FlexiConfig> decodeFlexiFile(std::span<const std::uint8_t> bytes) {
    // 300 is the end of the kinds (248 + 13 * 4), so a file cut off right there still decodes.
    if (bytes.size() < kFlexiTrustedBytes) return std::nullopt;
    RecordReader r(bytes.data());
    FlexiConfig c;
    for (int g = 0; g < kGames; ++g) {
        const std::size_t gi = static_cast<std::size_t>(g);
        FlexiGame& game = c.games[gi];
        const int kind = r.i32(off::Kinds + 4 * gi);
        if (kind < 0 || kind > 3) return std::nullopt;
        game.kind = kind;
        std::array<int, 3> sorted{};
        for (std::size_t k = 0; k < 3; ++k) {
            const std::uint8_t flag = r.u8(off::Flags + 3 * gi + k);
            if (flag > 1) return std::nullopt;
            game.ticked[k] = flag == 1;
            game.position[k] = r.i32(off::Positions + 4 * (3 * gi + k));
            sorted[k] = game.position[k];
        }
        // Sorting a copy accepts the three positions in any order but refuses duplicates: 36, 0,
        // 72 passes, 0, 0, 72 does not. `game.position` keeps the order of the file.
        std::sort(sorted.begin(), sorted.end());
        if (sorted != kBoxPositions) return std::nullopt;
        if (r.i32(off::Ticked + 4 * gi) != game.tickedCount()) return std::nullopt;
    }
    // Must follow the loop, because the banker positions are not taken from the file and depend on
    // the games just read.
    c.noteBankers();
    return c;
}

std::string invalidFlexiFileMessage(const std::filesystem::path& path) {
    return "Die Datei " + displayName(path) + " ist keine gültige Flexitipp-Datei.";
}

IoResult readFlexiFile(const std::filesystem::path& path, FlexiConfig& config) {
    Bytes bytes;
    if (IoResult r = readFile(path, bytes, recordFileLimit("eine Flexitipp-Datei")); !r) return r;
    const auto decoded = decodeFlexiFile(bytes);
    if (!decoded) return IoResult::failure(invalidFlexiFileMessage(path));
    config = *decoded;
    return {};
}

IoResult writeFlexiFile(const std::filesystem::path& path, const FlexiConfig& config) {
    return saveFile(path, encodeFlexiFile(config));
}

}  // namespace velmora
