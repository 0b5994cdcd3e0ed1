#include "engine/format/slip_format.h"

namespace velmora {

namespace {

constexpr std::size_t kBoxesOffset = 32;
constexpr std::size_t kExtrasOffset = 3776;

constexpr std::size_t boxOffset(int field, int game, int box) {
    return kBoxesOffset + static_cast<std::size_t>(((field * kGames + game) * 3 + box) * 8);
}
constexpr std::size_t extraOffset(int game, int box) {
    return kExtrasOffset + static_cast<std::size_t>((game * 2 + box) * 8);
}
static_assert(boxOffset(kSlipFields, 0, 0) == kExtrasOffset);
static_assert(extraOffset(kExtraGames, 0) == kSlipFormatSize);

std::string noSlipFormat(const std::string& name, const std::string& why) {
    return "Die Datei \"" + name + "\" ist kein Schein-Format (" + why + ").";
}

}  // namespace

Bytes encodeSlipFormat(const SlipFormat& f) {
    RecordWriter w(kSlipFormatSize);
    w.i32(0, f.halfFields);
    w.i32(4, f.arrangement);
    w.i32(8, f.b);
    w.i32(12, f.c);
    w.i32(16, f.correctionH);
    w.i32(20, f.correctionV);
    w.i32(24, f.number.x);
    w.i32(28, f.number.y);
    for (int field = 0; field < kSlipFields; ++field)
        for (int game = 0; game < kGames; ++game)
            for (int box = 0; box < 3; ++box) {
                const SlipPoint& p = f.boxes[field][game][box];
                w.i32(boxOffset(field, game, box), p.x);
                w.i32(boxOffset(field, game, box) + 4, p.y);
            }
    for (int game = 0; game < kExtraGames; ++game)
        for (int box = 0; box < 2; ++box) {
            const SlipPoint& p = f.extras[game][box];
            w.i32(extraOffset(game, box), p.x);
            w.i32(extraOffset(game, box) + 4, p.y);
        }
    return w.take();
}

std::string decodeSlipFormat(const Bytes& bytes, const std::string& name, SlipFormat& format) {
    if (bytes.size() != kSlipFormatSize)
        return noSlipFormat(
            name, std::to_string(bytes.size()) + " statt " + std::to_string(kSlipFormatSize) + " Bytes");
    const RecordReader r(bytes.data());
    SlipFormat f;
    f.halfFields = r.i32(0);
    f.arrangement = r.i32(4);
    if (f.halfFields < 4 || f.halfFields > 6)
        return noSlipFormat(name, "Tippfelder je Schein: " + std::to_string(2LL * f.halfFields));
    if (f.arrangement != 0 && f.arrangement != 1)
        return noSlipFormat(name, "Anordnung der Tippfelder: " + std::to_string(f.arrangement));
    f.b = r.i32(8);
    f.c = r.i32(12);
    f.correctionH = r.i32(16);
    f.correctionV = r.i32(20);
    f.number = {r.i32(24), r.i32(28)};
    for (int field = 0; field < kSlipFields; ++field)
        for (int game = 0; game < kGames; ++game)
            for (int box = 0; box < 3; ++box)
                f.boxes[field][game][box] = {r.i32(boxOffset(field, game, box)),
                                             r.i32(boxOffset(field, game, box) + 4)};
    for (int game = 0; game < kExtraGames; ++game)
        for (int box = 0; box < 2; ++box)
            f.extras[game][box] = {r.i32(extraOffset(game, box)), r.i32(extraOffset(game, box) + 4)};
    format = f;
    return {};
}

IoResult readSlipFormatFile(const std::filesystem::path& path, SlipFormat& format) {
    Bytes bytes;
    if (IoResult r = readFile(path, bytes, recordFileLimit("ein Schein-Format")); !r) return r;
    if (std::string error = decodeSlipFormat(bytes, displayName(path), format); !error.empty())
        return IoResult::failure(std::move(error));
    return {};
}

IoResult writeSlipFormatFile(const std::filesystem::path& path, const SlipFormat& format) {
    return saveFile(path, encodeSlipFormat(format));
}

}  // namespace velmora
