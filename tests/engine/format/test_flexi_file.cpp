// The flexi file: field offsets from bytes written by hand, the round trip, and the files that
// are no flexi file.

#include <gtest/gtest.h>

#include "engine/format/flexi_file.h"
#include "tests/engine/model/fixture.h"

using namespace velmora;

namespace {

// The shifts put the lowest byte first whatever the byte order of the host. The cast to unsigned
// turns -1 into 0xFFFFFFFF, so it is written as four 0xFF bytes. `at + 3` must lie inside the
// buffer.
void putI32(Bytes& b, std::size_t at, std::int32_t v) {
    for (int i = 0; i < 4; ++i)
        b[at + static_cast<std::size_t>(i)] =
            static_cast<std::uint8_t>(static_cast<std::uint32_t>(v) >> (8 * i));
}

// All games three ticked outcomes at 0, 36, 72 and kind "Grundtipp", written byte by byte.
Bytes defaultRecord(std::size_t size = kFlexiFileSize) {
    // Filled at full length first, because the last position ends at byte 248; the resize
    // afterwards cuts, so a `size` of 120 or 299 yields a prefix of the valid record.
    Bytes b(kFlexiFileSize, 0);
    for (std::size_t g = 0; g < 13; ++g) {
        putI32(b, 4 * g, 3);
        for (std::size_t k = 0; k < 3; ++k) {
            b[52 + 3 * g + k] = 1;
            putI32(b, 92 + 4 * (3 * g + k), static_cast<std::int32_t>(36 * k));
        }
    }
    b.resize(size);
    return b;
}

}  // namespace

TEST(FlexiFile, FieldsAtTheirOffsets) {
    Bytes b = defaultRecord();
    // Game 2: kind "Bankzahl", only `2` ticked, boxes `1` 72, `0` 36, `2` 0.
    putI32(b, 4 * 1, 1);
    b[52 + 3] = 0, b[52 + 4] = 0;
    // Box `0` is not written here: its 36 at 92 + 4 * 4 comes from the default record.
    putI32(b, 92 + 4 * 3, 72);
    putI32(b, 92 + 4 * 5, 0);
    putI32(b, 248 + 4 * 1, 3);
    // Game 13: "Genauso".
    putI32(b, 248 + 4 * 12, 2);
    const auto c = decodeFlexiFile(b);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->games[1].ticked, (std::array<bool, 3>{false, false, true}));
    EXPECT_EQ(c->games[1].position, (std::array<int, 3>{72, 36, 0}));
    EXPECT_EQ(c->games[1].kind, kFlexiBanker);
    EXPECT_EQ(c->games[12].kind, kFlexiSameAs);
    // The bytes from 300 on are still zero in the input, so the 3 has to be worked out from the
    // fields before them.
    EXPECT_EQ(c->bankerPosition[1], 3);

    const Bytes written = encodeFlexiFile(*c);
    ASSERT_EQ(written.size(), kFlexiFileSize);
    // The first 300 bytes are those written by hand; then the counts per kind, the banker
    // position, the "Genauso" flags and game numbers.
    EXPECT_EQ(Bytes(written.begin(), written.begin() + 300), Bytes(b.begin(), b.begin() + 300));
    // Offsets in `tail` count from byte 300: counts at 4 * kind, banker positions from 16, flags
    // per game from 68, flags per box from 81, game numbers from 120. Game 13's boxes are thus 81
    // + 36 to 81 + 38.
    Bytes tail(172, 0);
    putI32(tail, 0, 11), putI32(tail, 8, 1), putI32(tail, 12, 1);  // 11 Grundtipp, 1 Genauso, 1 Bankzahl
    putI32(tail, 16 + 4 * 1, 3);
    tail[68 + 12] = 1;
    tail[81 + 36] = tail[81 + 37] = tail[81 + 38] = 1;
    putI32(tail, 120, 13);
    EXPECT_EQ(Bytes(written.begin() + 300, written.end()), tail);
    EXPECT_EQ(decodeFlexiFile(written), c);
}

TEST(FlexiFile, OnlyTheFirstThreeHundredBytesAreTrusted) {
    Bytes b = defaultRecord(300);
    // Checked on its own, since the comparison below would also hold for two failed decodes.
    EXPECT_TRUE(decodeFlexiFile(b));
    Bytes full = defaultRecord();
    for (std::size_t i = 300; i < full.size(); ++i) full[i] = 0xEE;
    EXPECT_EQ(decodeFlexiFile(full), decodeFlexiFile(b));
}

TEST(FlexiFile, FilesThatAreNoFlexiFile) {
    struct Case {
        const char* what;
        std::size_t at;
        int value;
        bool word;
    };
    // One field of a valid record is spoilt per case. 52 + 7 is box `0` of game 3 (7 = 3 * 2 + 1);
    // 4 * 3 is the count of game 4, where 2 contradicts three set flags.
    const Case cases[] = {{"kind 4", 248 + 4 * 6, 4, true},      {"kind -1", 248, -1, true},
                          {"flag 2", 52 + 7, 2, false},          {"positions 0, 0, 72", 92 + 4 * 1, 0, true},
                          {"position 35", 92 + 4 * 2, 35, true}, {"count beside the flags", 4 * 3, 2, true}};
    for (const Case& c : cases) {
        Bytes b = defaultRecord();
        if (c.word)
            putI32(b, c.at, c.value);
        else
            b[c.at] = static_cast<std::uint8_t>(c.value);
        EXPECT_FALSE(decodeFlexiFile(b)) << c.what;
    }
    EXPECT_FALSE(decodeFlexiFile(defaultRecord(299)));

    test::TempDir dir;
    const auto path = dir / "kaputt.fltpp";
    test::writeBytes(path, defaultRecord(120));
    FlexiConfig config;
    // A kind other than the default, so that a failed read resetting the config would show up.
    config.games[0].kind = kFlexiSameAs;
    const FlexiConfig before = config;
    const IoResult r = readFlexiFile(path, config);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.error, "Die Datei " + path.string() + " ist keine gültige Flexitipp-Datei.");
    EXPECT_EQ(config, before);
    ASSERT_TRUE(writeFlexiFile(path, before));
    FlexiConfig back;
    ASSERT_TRUE(readFlexiFile(path, back));
    EXPECT_EQ(back.games, before.games);
}
