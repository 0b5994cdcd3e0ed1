/*
 * Checks three fixed-size binary records: a matchday of 1648 bytes, a results record of 128 and an
 * imported system of 528. Each image is put together by hand at absolute offsets, decoded,
 * compared field by field and encoded again to the same bytes, so a shifted field cannot hide
 * behind a matching mistake in reader and writer. The records then pass through files in a
 * temporary directory, where a file shorter than the record must fail and one that is longer is
 * accepted for the matchday.
 */
#include <gtest/gtest.h>

#include "engine/format/imported_system.h"
#include "engine/format/matchday_file.h"
#include "engine/format/results_file.h"
#include "tests/engine/model/fixture.h"

#include <limits>

using namespace velmora;
using velmora::test::ByteImage;
using velmora::test::TempDir;

namespace {
// Dates are doubles whose whole part counts days and whose fraction is the time of day: Friday is
// one less than Saturday, and 20:30 is 20.5 / 24 of a day.
constexpr double kSaturday = 46025.0;                   // 03.01.2026
constexpr double kFridayKickOff = 46024.0 + 20.5 / 24;  // 02.01.2026 20:30

// A matchday image written byte by byte at the documented offsets.
ByteImage handMadeMatchday() {
    // The arrays follow each other with gaps for alignment. 26 names of 31 bytes run from 8 to
    // 814, so the doubles after them start at 816; the 13-byte arrays from 1388 end at 1427, so
    // the kick-off times start at 1432. An offset within an array is its start plus index times
    // element size.
    ByteImage b(1648);
    b.f64(0, kSaturday);
    // A short string is a length byte followed by at most 30 characters, which makes 31 bytes per
    // name.
    b.str(8, "1. FC K\xF6ln");     // game 1 home, Windows-1252 ö
    b.str(8 + 31, "Mainz 05");     // game 1 away
    b.str(8 + 31 * 25, "Bayern");  // game 13 away
    b.f64(816, 45.5);              // Proz game 1 `1`
    b.f64(816 + 8 * 38, 12.25);    // Proz game 13 `2`
    b.u8(1128, 1);                 // Folge game 1: 1, 3, 2
    b.u8(1129, 3);
    b.u8(1130, 2);
    b.u8(1167, 7);   // Rang game 1 `1`
    b.u8(1205, 39);  // Rang game 13 `2`
    // Indexed by rank, unlike the fields before it, which are indexed by game and outcome: byte
    // 1206 + rank - 1 holds a game number.
    b.u8(1206, 4);   // RangSpiel: rank 1 in game 4
    b.u8(1244, 13);  // rank 39 in game 13
    b.u8(1245, 1);   // Grad game 1 `1`: A
    b.u8(1283, 4);   // Grad game 13 `2`: D
    b.i32(1284, 2);  // Tor game 1: 2:1
    b.i32(1288, 1);
    b.i32(1284 + 8, -1);  // game 2 substitute result
    b.i32(1284 + 12, -1);
    b.u8(1388, 1);  // Erg game 1
    b.u8(1389, 2);  // Erg game 2 drawn by lot
    b.u8(1401, 1);  // Fix game 1
    b.u8(1415, 1);  // Ers game 2
    b.f64(1432, kFridayKickOff);
    b.f64(1432 + 8, 0);        // substitute: no kick-off time
    b.f64(1432 + 8 * 12, -1);  // game 13: no kick-off
    b.i32(1536, 3);            // Liga game 1
    // Games 2 to 13 get -1, because a zeroed entry would read as the value 0.
    for (int g = 1; g < 13; ++g) b.i32(1536 + 4 * g, -1);
    b.f64(1592, 1234567.5);  // Einsatz
    b.f64(1600, 0);          // rank 1 unbesetzt
    b.f64(1608, 98765.43);
    b.f64(1616, 1234.5);
    b.f64(1624, 45.1);
    for (int i = 0; i < 4; ++i) b.u8(1632 + i, 255);
    b.u8(1636, 6);
    b.u8(1637, 4);
    b.u8(1638, 3);
    b.u8(1639, 8);
    b.f64(1640, 1234.5678);
    return b;
}
}  // namespace

TEST(MatchdayFile, FieldsComeFromTheirOffsetsAndGoBackToThem) {
    const ByteImage image = handMadeMatchday();
    // The decoder gets a bare pointer and no length. The last field ends at byte 1648, so the
    // caller has to provide that many bytes.
    const TSpieltag r = decodeMatchday(image.bytes.data());
    EXPECT_EQ(formatDate(r.Datum), "03.01.2026");
    EXPECT_EQ(r.Team[0], "1. FC Köln");
    EXPECT_EQ(r.Team[1], "Mainz 05");
    EXPECT_EQ(r.Team[25], "Bayern");
    // Nothing was written to this name, so its length byte is 0 and it decodes to an empty string.
    EXPECT_EQ(r.Team[24], "");
    EXPECT_EQ(r.Proz[0], 45.5);
    EXPECT_EQ(r.Proz[38], 12.25);
    EXPECT_EQ((std::array<int, 3>{r.Folge[0], r.Folge[1], r.Folge[2]}), (std::array<int, 3>{1, 3, 2}));
    EXPECT_EQ(r.Rang[0], 7);
    EXPECT_EQ(r.Rang[38], 39);
    EXPECT_EQ(r.RangSpiel[0], 4);
    EXPECT_EQ(r.RangSpiel[38], 13);
    EXPECT_EQ(r.Grad[0], 1);
    EXPECT_EQ(r.Grad[38], 4);
    EXPECT_EQ((std::array<int, 4>{r.Tor[0], r.Tor[1], r.Tor[2], r.Tor[3]}),
              (std::array<int, 4>{2, 1, -1, -1}));
    EXPECT_EQ(r.Erg[1], 2);
    EXPECT_EQ(r.Fix[0], 1);
    EXPECT_EQ(r.Ers[1], 1);
    EXPECT_EQ(r.Anstoss[0], kFridayKickOff);
    EXPECT_EQ(r.Anstoss[12], -1);
    EXPECT_EQ(r.Liga[0], 3);
    EXPECT_EQ(r.Liga[12], -1);
    EXPECT_EQ(r.Einsatz, 1234567.5);
    EXPECT_EQ(r.Quote, (std::array<double, 4>{0, 98765.43, 1234.5, 45.1}));
    EXPECT_EQ(r.GradAnz, (std::array<std::uint8_t, 4>{255, 255, 255, 255}));
    EXPECT_EQ(r.ZeichenAnz, (std::array<std::uint8_t, 3>{6, 4, 3}));
    EXPECT_EQ(r.Wechsel, 8);
    EXPECT_EQ(r.QFaktor, 1234.5678);
    // Padding and the unused bytes of the short strings are zero in the image, so writing the
    // record gives the very same bytes.
    EXPECT_EQ(encodeMatchday(r), image.bytes);
}

TEST(MatchdayFile, WrittenAndReadBackIsIdenticalInEveryField) {
    TempDir dir;
    TSpieltag r = decodeMatchday(handMadeMatchday().bytes.data());
    // Fills every element so that a misplaced one shows: 1, 2, 3 for each game here, and below 1,
    // 1, 1, 2 up to 13, as 38 / 3 + 1 = 13.
    for (int i = 0; i < 39; ++i) r.Folge[i] = static_cast<std::uint8_t>(i % 3 + 1);
    for (int i = 0; i < 39; ++i) r.RangSpiel[i] = static_cast<std::uint8_t>(i / 3 + 1);
    // The umlaut takes two bytes in UTF-8 but one in the file, so the name has to be converted
    // both ways to compare equal.
    r.Team[7] = "Borussia Mönchengladbach";
    const auto file = dir / matchdayFileName(r.Datum);
    // Day, month and year without dots, whereas the results file's name keeps them.
    EXPECT_EQ(file.filename(), "03012026.sptag");
    ASSERT_TRUE(writeMatchdayFile(file, r));
    EXPECT_EQ(std::filesystem::file_size(file), 1648u);
    TSpieltag back;
    ASSERT_TRUE(readMatchdayFile(file, back));
    EXPECT_EQ(back, r);
}

TEST(MatchdayFile, TeamNamesAreCutToThirtyCharacters) {
    TSpieltag r;
    r.Team[0] = std::string(40, 'x');
    const Bytes bytes = encodeMatchday(r);
    // Byte 8 is the length byte of the first name; it must hold the cut length 30, not 40.
    EXPECT_EQ(bytes[8], 30);
    EXPECT_EQ(decodeMatchday(bytes.data()).Team[0], std::string(30, 'x'));
}

TEST(MatchdayFile, ShortFileFailsAndLeavesTheRecordLongerFileIsRead) {
    TempDir dir;
    const ByteImage image = handMadeMatchday();
    TSpieltag record;
    // A marker value: it has to survive both failed reads below.
    record.Datum = 12345;

    auto shortBytes = image.bytes;
    // One byte less than the record needs is already too short, and the message has to give the
    // size found, 1647.
    shortBytes.pop_back();
    test::writeBytes(dir / "kurz.sptag", shortBytes);
    const IoResult shortRead = readMatchdayFile(dir / "kurz.sptag", record);
    EXPECT_FALSE(shortRead);
    EXPECT_NE(shortRead.error.find("kurz.sptag"), std::string::npos) << shortRead.error;
    EXPECT_NE(shortRead.error.find("1647"), std::string::npos) << shortRead.error;
    EXPECT_EQ(record.Datum, 12345);

    const IoResult missing = readMatchdayFile(dir / "fehlt.sptag", record);
    EXPECT_FALSE(missing);
    EXPECT_NE(missing.error.find("fehlt.sptag"), std::string::npos);
    EXPECT_EQ(record.Datum, 12345);

    auto longBytes = image.bytes;
    // The 17 surplus bytes are filled with 0xAB, so any of them slipping into the record would
    // break the comparison with the plain image.
    longBytes.resize(longBytes.size() + 17, 0xAB);
    test::writeBytes(dir / "lang.sptag", longBytes);
    ASSERT_TRUE(readMatchdayFile(dir / "lang.sptag", record));
    EXPECT_EQ(record, decodeMatchday(image.bytes.data()));
}

TEST(MatchdayFile, ADateOutside1900To2200IsNoDate) {
    const double nan = std::numeric_limits<double>::quiet_NaN(),
                 inf = std::numeric_limits<double>::infinity();
    struct Case {
        double stored;
        double datum;    // as read into Datum (and a results file's date)
        double anstoss;  // as read into a kick-off
    };
    // Datum falls back to 0 for everything outside the range. A kick-off falls back to -1 but
    // keeps 0 and finite negative numbers, since those mean "no time": -0.25 stays -0.25 while
    // -inf becomes -1. 1.5 lies just before 01.01.1900, which is day 2, and the 0.9 shows that the
    // whole last day of 2200 still counts.
    for (const Case c :
         {Case{nan, 0, -1}, Case{inf, 0, -1}, Case{-inf, 0, -1}, Case{1e300, 0, -1}, Case{-1e300, 0, -1e300},
          Case{1.5, 0, -1}, Case{encodeDate(2201, 1, 1), 0, -1},
          Case{encodeDate(1900, 1, 1), encodeDate(1900, 1, 1), encodeDate(1900, 1, 1)},
          Case{encodeDate(2200, 12, 31) + 0.9, encodeDate(2200, 12, 31) + 0.9,
               encodeDate(2200, 12, 31) + 0.9},
          Case{kSaturday, kSaturday, kSaturday}, Case{0, 0, 0}, Case{-1, 0, -1}, Case{-0.25, 0, -0.25}}) {
        ByteImage b(1648);
        b.f64(0, c.stored);
        // The same number goes into both fields, as each has its own fallback.
        b.f64(1432 + 8 * 12, c.stored);  // kick-off of game 13
        const TSpieltag day = decodeMatchday(b.bytes.data());
        EXPECT_EQ(day.Datum, c.datum) << c.stored;
        EXPECT_EQ(day.Anstoss[12], c.anstoss) << c.stored;
        // Ten characters is the length of dd.mm.yyyy; the fallback 0 must format to that length as
        // well.
        EXPECT_EQ(formatDate(day.Datum).size(), 10u) << formatDate(day.Datum);
        ByteImage e(128);
        e.f64(0, c.stored);
        EXPECT_EQ(decodeResults(e.bytes.data()).Datum, c.datum) << c.stored;
    }
}

TEST(ResultsFile, ResultRowIsAShortStringAtOffset112) {
    ByteImage b(128);
    b.f64(0, kSaturday);
    b.i32(8, 3);
    b.i32(12, 0);
    // The last of 26 goals sits at 108 to 111, directly before the row text. That text takes 14
    // bytes with its length byte, and two bytes of padding fill up to 128.
    b.i32(8 + 4 * 25, -1);
    b.str(112, "1020111002221");
    const TErgebnisRecord r = decodeResults(b.bytes.data());
    EXPECT_EQ(r.Datum, kSaturday);
    EXPECT_EQ(r.Tor[0], 3);
    EXPECT_EQ(r.Tor[25], -1);
    EXPECT_EQ(r.Reihe, "1020111002221");
    EXPECT_EQ(encodeResults(r), b.bytes);
    EXPECT_EQ(resultsFileName(kSaturday), "03.01.2026.erg");

    TempDir dir;
    ASSERT_TRUE(writeResultsFile(dir / "03.01.2026.erg", r));
    EXPECT_EQ(test::readBytes(dir / "03.01.2026.erg"), b.bytes);
    TErgebnisRecord back;
    ASSERT_TRUE(readResultsFile(dir / "03.01.2026.erg", back));
    EXPECT_EQ(back, r);

    // One byte short of the record: the read has to fail and leave the marker text in place.
    b.bytes.resize(127);
    test::writeBytes(dir / "kurz.erg", b.bytes);
    TErgebnisRecord untouched;
    untouched.Reihe = "unverändert";
    const IoResult shortRead = readResultsFile(dir / "kurz.erg", untouched);
    EXPECT_FALSE(shortRead);
    EXPECT_NE(shortRead.error.find("kurz.erg"), std::string::npos);
    EXPECT_EQ(untouched.Reihe, "unverändert");
}

TEST(ImportedSystemFile, FieldsAtTheirOffsetsAndRoundTrip) {
    ByteImage b(528);
    b.i32(0, 3);
    b.i32(4, 4);
    b.i32(8, 2);
    b.i32(12, 81);
    // Both texts are short strings in slots of 256 bytes, a length byte and up to 255 characters:
    // 16 + 256 = 272 and 272 + 256 = 528.
    b.str(16, "Mein System f\xFCr 81 Reihen");
    b.str(272, "/daten/Systeme/mein.esys");
    const TImpSys r = decodeImpSys(b.bytes.data());
    EXPECT_EQ(r.BZ, 3);
    EXPECT_EQ(r.ZW, 4);
    EXPECT_EQ(r.DW, 2);
    EXPECT_EQ(r.TR, 81);
    EXPECT_EQ(r.Notiz, "Mein System für 81 Reihen");
    EXPECT_EQ(r.Datei, "/daten/Systeme/mein.esys");
    EXPECT_EQ(encodeImpSys(r), b.bytes);

    TempDir dir;
    // Only the extension changes, so the record lies beside the system file it belongs to.
    const auto file = impSysPathFor(dir / "mein.esys");
    EXPECT_EQ(file.filename(), "mein.ksys");
    ASSERT_TRUE(writeImpSysFile(file, r));
    EXPECT_EQ(test::readBytes(file), b.bytes);
    TImpSys back;
    ASSERT_TRUE(readImpSysFile(file, back));
    EXPECT_EQ(back, r);
    b.bytes.resize(300);
    test::writeBytes(dir / "kurz.ksys", b.bytes);
    EXPECT_FALSE(readImpSysFile(dir / "kurz.ksys", back));
    EXPECT_EQ(back, r);
}
