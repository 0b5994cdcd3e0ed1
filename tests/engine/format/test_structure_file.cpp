/*
 * Checks the structure file in both directions, first on byte images in memory and then through
 * files on disk. The file is a fixed run of 39 slots of 11 bytes, a length byte followed by ten
 * characters, which makes 429 bytes. Decoding takes what the slots hold, whereas reading a file
 * also rejects short files and shares out of range, leaving the caller's table alone.
 */
#include <gtest/gtest.h>

#include "engine/format/structure_file.h"
#include "tests/engine/model/fixture.h"

using namespace velmora;
using velmora::test::ByteImage;
using velmora::test::TempDir;

namespace {
// Element e holds "e,50", so swapped slots are noticed. The last one is emptied so that round
// trips include an empty text.
TTendenz sampleTable() {
    TTendenz t;
    for (int e = 1; e <= kElements; ++e) t.pz[e - 1] = std::to_string(e) + ",50";
    t.pz[38] = "";
    return t;
}
}  // namespace

TEST(StructureFile, OffsetsWrittenByHand) {
    ByteImage image(kStructureFileSize);
    image.str(0, "33,34");
    image.str(11, "33,33");
    image.str(22, "33,33");
    // Slot 38 starts at 38 * 11 = 418 and is the last one.
    image.str(418, "100,00");
    const TTendenz t = decodeStructureFile(image.bytes.data());
    EXPECT_EQ(t.pz[0], "33,34");
    EXPECT_EQ(t.pz[1], "33,33");
    EXPECT_EQ(t.pz[2], "33,33");
    EXPECT_EQ(t.pz[3], "");
    EXPECT_EQ(t.pz[38], "100,00");
    EXPECT_EQ(encodeStructureFile(t), image.bytes);
}

TEST(StructureFile, TextsAreCutToTenCharacters) {
    TTendenz t;
    t.pz[5] = "12345678901234";
    t.pz[6] = "Größe";
    const Bytes bytes = encodeStructureFile(t);
    ASSERT_EQ(bytes.size(), 429u);
    // Slot 5 starts at 5 * 11 = 55 with its length, cut from 14 to 10.
    EXPECT_EQ(bytes[55], 10);
    EXPECT_EQ(std::string(bytes.begin() + 56, bytes.begin() + 66), "1234567890");
    // The length counts Windows-1252 characters, 5 here, although the UTF-8 text takes 7 bytes.
    // The ö is the third character, hence byte 66 + 3.
    EXPECT_EQ(bytes[66], 5);
    EXPECT_EQ(bytes[69], 0xF6) << "Windows-1252 ö";
    EXPECT_EQ(decodeStructureFile(bytes.data()).pz[6], "Größe");

    ByteImage image(kStructureFileSize);
    image.u8(0, 200);  // a length beyond the capacity reads as 10
    for (int i = 1; i <= 10; ++i)
        image.u8(static_cast<std::size_t>(i), static_cast<std::uint8_t>('0' + i % 10));
    EXPECT_EQ(decodeStructureFile(image.bytes.data()).pz[0], "1234567890");
}

TEST(StructureFile, RoundTripThroughAFile) {
    TempDir dir;
    const auto path = dir / "plan.tauf";
    ASSERT_TRUE(writeStructureFile(path, sampleTable()));
    EXPECT_EQ(std::filesystem::file_size(path), 429u);
    TTendenz back;
    ASSERT_TRUE(readStructureFile(path, back));
    EXPECT_EQ(back, sampleTable());
}

TEST(StructureFile, ShortAndMissingFiles) {
    TempDir dir;
    // One byte less than a complete file; the message quotes the size found.
    velmora::test::writeBytes(dir / "short.tauf", std::vector<std::uint8_t>(428, 0));
    TTendenz t = sampleTable();
    const IoResult r = readStructureFile(dir / "short.tauf", t);
    EXPECT_FALSE(r);
    EXPECT_NE(r.error.find("428 Bytes zu kurz"), std::string::npos) << r.error;
    EXPECT_EQ(t, sampleTable()) << "unchanged";
    EXPECT_FALSE(readStructureFile(dir / "missing.tauf", t));

    std::vector<std::uint8_t> longer = encodeStructureFile(sampleTable());
    // Bytes after the 429th are ignored, so a longer file still reads.
    longer.resize(500, 7);
    velmora::test::writeBytes(dir / "long.tauf", longer);
    TTendenz back;
    ASSERT_TRUE(readStructureFile(dir / "long.tauf", back));
    EXPECT_EQ(back, sampleTable());
}

TEST(StructureFile, ASharOutside0To100MakesTheFileUnreadable) {
    TempDir dir;
    // "1.000,5" belongs here because the point groups thousands, which makes it 1000.5 and not
    // 1.0005.
    for (const char* bad : {"-999999999", "2000000000", "-0,01", "100,01", "1.000,5"}) {
        TTendenz table = sampleTable();
        // The three slots of a game stand in the order 1, 0, 2, so the second slot of game 3 is
        // reported as Tipp 0.
        table.pz[idx3(3, 2)] = bad;
        velmora::test::writeBytes(dir / "t.tauf", encodeStructureFile(table));
        TTendenz read = sampleTable();
        // A marker that the file does not contain; it must survive the failed read.
        read.pz[0] = "unverändert";
        const IoResult r = readStructureFile(dir / "t.tauf", read);
        EXPECT_FALSE(r) << bad;
        EXPECT_EQ(r.error, "Die Datei \"" + (dir / "t.tauf").string() +
                               "\" ist keine gültige Tippstruktur: Spiel 3, Tipp 0: '" + bad +
                               "' liegt nicht zwischen 0 und 100.");
        EXPECT_EQ(read.pz[0], "unverändert");
    }
    // Bounds and texts that are no number are read as they stand: applying the table reports those.
    TTendenz table = sampleTable();
    // Both bounds, 0 and 100, are allowed values.
    table.pz[0] = "0";
    table.pz[1] = "100,00";
    table.pz[2] = "viel";
    velmora::test::writeBytes(dir / "t.tauf", encodeStructureFile(table));
    TTendenz read;
    ASSERT_TRUE(readStructureFile(dir / "t.tauf", read));
    EXPECT_EQ(read, table);
}
