/*
 * Exercises the start of the program's state: the data folder is created or reused, settings are
 * stored, and league and team lists are read from fixed-size records into UTF-8 text. The list
 * tests call initialiseAppState first, because it fills the paths under which they then write
 * their files and from which readDataLists loads them. Folders and files are made below a TempDir
 * local to the test, so the tests can run in any order. The other tests pin down server addresses,
 * the Windows-1252 code page and dates counted in days.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/format/codepage.h"
#include "engine/format/lists.h"
#include "engine/io/server.h"
#include "engine/model/app_state.h"
#include "tests/support/settings_text.h"
#include "tests/support/temp_dir.h"

using namespace velmora;
using velmora::test_support::asText;
using velmora::test_support::TempDir;
namespace fs = std::filesystem;

TEST(DataFolder, CreatesTheTwelveFoldersAndReusesOtherSpellings) {
    TempDir dir;
    fs::create_directories(dir / "daten" / "spieltage");  // a user's own spelling
    DataPaths paths;
    ASSERT_TRUE(prepareDataFolder(dir / "daten", paths));
    // Ten of the twelve are checked by name. Spieltage and Ergebnisse are checked through `paths`
    // instead, since the first already exists in another spelling and the second must land inside
    // it.
    for (const char* name : {"shots", "Einstellungen", "Pools", "Spielscheine", "Filter", "Flexitipps",
                             "Tippstrukturen", "Grundtipps", "Systeme", "temp"})
        EXPECT_TRUE(fs::is_directory(dir / "daten" / name)) << name;
    EXPECT_EQ(paths.spieltage, dir / "daten" / "spieltage");
    // On a file system that ignores case, "Spieltage" exists too but is the same folder as
    // "spieltage"; only a second, different folder fails here.
    EXPECT_FALSE(fs::exists(dir / "daten" / "Spieltage") &&
                 !fs::equivalent(dir / "daten" / "Spieltage", paths.spieltage));
    EXPECT_EQ(paths.ergebnisse, dir / "daten" / "spieltage" / "Ergebnisse");
    EXPECT_TRUE(fs::is_directory(paths.ergebnisse));
    // running again changes nothing
    DataPaths again;
    ASSERT_TRUE(prepareDataFolder(dir / "daten", again));
    EXPECT_EQ(again.ergebnisse, paths.ergebnisse);
}

TEST(DataFolder, InitialiseSetsPathsAndDebugMode) {
    TempDir dir;
    AppState state;
    ASSERT_TRUE(initialiseAppState(state, dir / "v", "/opt/velmora"));
    EXPECT_FALSE(state.debugModus);
    EXPECT_EQ(state.paths.temp, state.paths.root / "temp") << "downloads land in the data folder first";
    // The "x" passed here differs from the expected "0", so the match shows that initialisation
    // stored a value.
    EXPECT_EQ(state.settings().read(asText(kDebugMode, "x")), "0");
    state.buildAllRows();
    // 1594323 is 3 to the power 13: every combination of three outcomes over 13 places.
    EXPECT_EQ(state.slot(0).size(), 1594323u);
    EXPECT_EQ(state.currentSlot, 0);
    EXPECT_TRUE(state.slot(32).empty());
}

TEST(DataFolder, InitialisePassesOnASettingsFileThatCannotBeWritten) {
    TempDir dir;
    // A folder under the file's name blocks writing for every user, root included, which
    // permission bits would not do.
    fs::create_directories(dir / "v" / "Einstellungen" / "optionen.ini");  // a folder in its place
    AppState state;
    const IoResult r = initialiseAppState(state, dir / "v", "/opt/velmora");
    EXPECT_FALSE(r);
    EXPECT_NE(r.error.find("optionen.ini"), std::string::npos) << r.error;
    // The failed write is reported but does not leave the state half set: paths and debug mode
    // have their values all the same.
    EXPECT_FALSE(state.debugModus);
    EXPECT_EQ(state.paths.temp, state.paths.root / "temp");
}

namespace {
// Builds 82-byte records of two 41-byte fields, each a length byte followed by up to 40 bytes of
// text, the rest zero. For {"Bayern", "FC Bayern M\xFCnchen"} byte 0 is 6 with the text from byte
// 1, and byte 41 is 17 with the text from byte 42. Longer texts would run out of their field.
Bytes listBytes(std::initializer_list<std::pair<std::string, std::string>> records) {
    Bytes out;
    for (const auto& [a, b] : records) {
        Bytes rec(82, 0);
        rec[0] = static_cast<std::uint8_t>(a.size());
        std::copy(a.begin(), a.end(), rec.begin() + 1);
        rec[41] = static_cast<std::uint8_t>(b.size());
        std::copy(b.begin(), b.end(), rec.begin() + 42);
        out.insert(out.end(), rec.begin(), rec.end());
    }
    return out;
}
}  // namespace

TEST(DataLists, LeagueAndTeamListsInWindows1252) {
    TempDir dir;
    AppState state;
    ASSERT_TRUE(initialiseAppState(state, dir.path(), dir.path()));
    // "1. FC Köln" with ö as Windows-1252 byte 0xF6
    ASSERT_TRUE(saveFile(state.paths.einstellungen / "meineseine.dat",
                         listBytes({{"1. FC K\xF6ln", "Koeln"}, {"Bayern", "FC Bayern M\xFCnchen"}})));
    ASSERT_TRUE(
        saveFile(state.paths.einstellungen / "ligen.dat", listBytes({{"Bundesliga", "1. Bundesliga"}})));
    // Starts with the opposite of the expected value, so the check below proves that the call sets
    // it.
    bool missing = true;
    ASSERT_TRUE(readDataLists(state, missing));
    EXPECT_FALSE(missing);
    ASSERT_EQ(state.ligen.size(), 1u);
    EXPECT_FALSE(leagueSelectorsFilled(state.ligen));
    EXPECT_TRUE(state.teamBezDa);
    // The pairs are flattened, both names of a record one after the other, and are UTF-8 by now;
    // encodeTeamName below has to lead back to the same 82 bytes.
    EXPECT_EQ(state.teamPairs,
              (std::vector<std::string>{"1. FC Köln", "Koeln", "Bayern", "FC Bayern München"}));
    EXPECT_EQ(encodeTeamName(state.teamBez[0]), listBytes({{"1. FC K\xF6ln", "Koeln"}}));
}

TEST(DataLists, MissingEmptyAndTruncatedLists) {
    TempDir dir;
    AppState state;
    ASSERT_TRUE(initialiseAppState(state, dir.path(), dir.path()));
    bool missing = false;
    // Absent lists are no error: the call succeeds and reports them through `missing` alone.
    ASSERT_TRUE(readDataLists(state, missing));
    EXPECT_TRUE(missing);
    EXPECT_FALSE(state.teamBezDa);

    // An empty file counts as present, so teamBezDa becomes true although there are no pairs.
    ASSERT_TRUE(saveFile(state.paths.einstellungen / "MeineSeine.dat", Bytes{}));
    Bytes leagues = listBytes({{"A", "a"}, {"B", "b"}});
    // 2 * 82 + 40 = 204 bytes: two whole records and less than half of a third.
    leagues.resize(leagues.size() + 40);  // an incomplete third record
    ASSERT_TRUE(saveFile(state.paths.einstellungen / "ligen.dat", leagues));
    const IoResult r = readDataLists(state, missing);
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.error.find("ligen.dat"), std::string::npos);
    EXPECT_EQ(state.ligen.size(), 2u) << "records before the fault stay";
    EXPECT_TRUE(leagueSelectorsFilled(state.ligen));
    EXPECT_TRUE(state.teamBezDa);
    EXPECT_TRUE(state.teamPairs.empty());
}

TEST(MakerServer, AddressFromSettingsAndFixedPaths) {
    TempDir dir;
    Settings s(dir / "optionen.ini");
    EXPECT_EQ(MakerServer::fromSettings(s).baseAddress(), kServerAddress.fallback);
    // The address ends in a slash and the paths begin with one; the joined URL must contain just
    // one of them.
    ASSERT_TRUE(s.write(Setting<std::string>{"server", "adresse", ""}, "http://127.0.0.1:8080/"));
    const MakerServer server = MakerServer::fromSettings(s);
    const TDate day = encodeDate(2026, 1, 3);
    EXPECT_EQ(server.url(MakerServer::matchdayPath(day)),
              "http://127.0.0.1:8080/downloads/spieltage/03012026.sptag");
    EXPECT_EQ(MakerServer::resultsPath(day), "/downloads/spieltage/ergebnisse/03.01.2026.erg");
    EXPECT_EQ(MakerServer::newsPath(), "/news/aktuell.php");
}

TEST(Codepage, Windows1252RoundTripAndUserText) {
    // The literal is split after \xDF because a hex escape takes in every hex digit that follows,
    // and the "e" would be one.
    const std::string cp =
        "Gr\xFC\xDF"
        "e \x80 \x84x\x93";
    const std::string utf8 = cp1252ToUtf8(cp);
    EXPECT_EQ(utf8, "Grüße € „x“");
    EXPECT_EQ(utf8ToCp1252(utf8), cp);
    EXPECT_EQ(utf8ToCp1252("\xE2\x82\xBF"), "?");  // ₿ is not in the code page
    EXPECT_EQ(userTextToUtf8(cp), utf8);
    // Text that is already UTF-8 must pass unchanged, or its umlauts would be converted twice.
    EXPECT_EQ(userTextToUtf8(utf8), utf8);
}

TEST(Dates, DaysSince1899AndWeekdays) {
    EXPECT_EQ(encodeDate(1899, 12, 30), 0.0);
    EXPECT_EQ(encodeDate(2026, 1, 3), 46025.0);
    EXPECT_EQ(decodeDate(46025.75), (CivilDate{2026, 1, 3}));
    EXPECT_EQ(weekdayName(encodeDate(2026, 1, 3)), "Sa");
    EXPECT_EQ(weekdayName(encodeDate(2026, 1, 2)), "Fr");
    EXPECT_EQ(formatDateCompact(46025), "03012026");
    EXPECT_EQ(formatTime(46025 + encodeTime(15, 30)), "15:30");
    // Dates before day 0 round down, not towards zero: -1.5 belongs to day -2, which is 28
    // December 1899.
    EXPECT_EQ(decodeDate(-1.5), (CivilDate{1899, 12, 28}));
}

TEST(Dates, TypedDates) {
    EXPECT_EQ(parseDate("03.01.2026"), encodeDate(2026, 1, 3));
    EXPECT_EQ(parseDate("3.1.2026"), encodeDate(2026, 1, 3));
    EXPECT_EQ(parseDate("29.02.2024"), encodeDate(2024, 2, 29));
    // Covers wrong digit counts, missing or extra characters, days and months that do not exist
    // (2025 is no leap year) and years on either side of the accepted range.
    for (const char* bad :
         {"", "03.01.26", "03012026", "31.04.2026", "29.02.2025", "00.01.2026", "03.13.2026", "03.01.1899",
          "01.01.2201", "003.01.2026", "03.01.2026.", "3.1.2026 ", "a.b.cdef"})
        EXPECT_FALSE(parseDate(bad)) << bad;
}

TEST(DataFolder, AFolderThatCannotBeMadeGivesTheReasonInGerman) {
    TempDir dir;
    // A regular file in the middle of the path makes creation fail for every user, whatever their
    // rights.
    std::ofstream(dir / "datei") << "x";
    DataPaths paths;
    const IoResult r = prepareDataFolder(dir / "datei" / "daten", paths);
    EXPECT_FALSE(r);
    EXPECT_EQ(r.error, "Der Datenordner \"" + (dir / "datei" / "daten").string() +
                           "\" kann nicht angelegt werden (ein Teil des Pfads ist kein Ordner).");
}
