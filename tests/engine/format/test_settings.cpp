/*
 * Runs a Settings object against real ini files in a temporary folder and checks both the values
 * it returns and the bytes it leaves on disk. A typed Setting carries section, key and fallback; a
 * test writes through it or puts a file in place with saveFile, then reads back through the object
 * or looks at the raw text. asText turns a typed setting into a text one, so that the stored
 * characters can be seen or set directly. The later tests cover refused writes, where the file has
 * to stay as it was.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include "engine/format/settings.h"
#include "engine/io/file_io.h"
#include "tests/support/settings_text.h"
#include "tests/support/temp_dir.h"

using namespace velmora;
using velmora::test_support::asText;
using velmora::test_support::TempDir;

namespace {

// A failed read is recorded with EXPECT because the fatal ASSERT macros cannot be used in a
// function that returns a value. The caller's comparison still runs afterwards.
std::string fileText(const std::filesystem::path& path) {
    std::string text;
    EXPECT_TRUE(readTextFile(path, text)) << path;
    return text;
}

}  // namespace

TEST(Settings, MissingFileGivesDefaultsAndReadingCreatesNothing) {
    TempDir dir;
    Settings s(dir / "optionen.ini");
    EXPECT_EQ(s.read(kDLimit), "12");
    // The fallbacks 7 and true differ from zero and false, so a merely zero-initialised result
    // would not pass.
    EXPECT_EQ(s.read(Setting<int>{"Filter", "x", 7}), 7);
    EXPECT_TRUE(s.read(Setting<bool>{"Filter", "y", true}));
    const WindowPosition pos = s.read(windowPosition("FspTagVerw"));
    EXPECT_EQ(pos.left, 0);
    EXPECT_EQ(pos.top, 70);
    // Asked last, so that it covers all the reads above.
    EXPECT_FALSE(s.exists());
}

TEST(Settings, SectionsAndKeysIgnoreCaseAndValuesKeepTheirText) {
    TempDir dir;
    ASSERT_TRUE(
        saveFile(dir / "optionen.ini",
                 std::string_view("[Spieltag]\r\nDTW=12,00\r\n[POSITION]\r\nfauswertung-LEFT=-30\r\n")));
    Settings s(dir / "optionen.ini");
    EXPECT_EQ(s.read(Setting<std::string>{"spieltag", "dtw", ""}), "12,00");
    // The file spells this key fauswertung-LEFT under [POSITION]; it is found all the same.
    EXPECT_EQ(s.read(windowPosition("FAuswertung")).left, -30);
    // The file holds no top for this window. Left and top are looked up separately, so one can
    // come from the file and the other from the default.
    EXPECT_EQ(s.read(windowPosition("FAuswertung")).top, 70);
    // The existing DTW line is found in spite of the different spelling and takes over the
    // spelling of the setting written, which the case-sensitive search for "Dtw=15" below
    // confirms.
    ASSERT_TRUE(s.write(Setting<std::string>{"SPIELTAG", "Dtw", ""}, "15"));
    EXPECT_EQ(s.read(kDLimit), "15");
    ASSERT_TRUE(s.write(windowPosition("FAuswertung"), {12, 34}));
    EXPECT_EQ(s.read(windowPosition("fauswertung")).left, 12);
    EXPECT_EQ(s.read(windowPosition("fauswertung")).top, 34);
    const std::string text = fileText(dir / "optionen.ini");
    EXPECT_NE(text.find("Dtw=15"), std::string::npos);
    EXPECT_EQ(text.find("DTW=12"), std::string::npos) << "the key line is replaced, not added";
}

TEST(Settings, ValuesAreReadWithoutSurroundingBlanks) {
    TempDir dir;
    // A hand-edited file: blanks and tabs around the equals sign and at the line ends.
    ASSERT_TRUE(saveFile(dir / "optionen.ini", std::string_view("[Server]\r\n"
                                                                "Adresse = https://example.org  \r\n"
                                                                "Lotterie=\t https://lotto.example\t\r\n"
                                                                "[Pool]\n"
                                                                "TextTrenner =  3 \n"
                                                                "[Support]\n"
                                                                "Debug= 1\t\n"
                                                                "[Spieltag]\n"
                                                                "DTW=   \n")));
    Settings s(dir / "optionen.ini");
    EXPECT_EQ(s.read(kServerAddress), "https://example.org");
    EXPECT_EQ(s.read(kLotteryAddress), "https://lotto.example");
    EXPECT_EQ(s.read(kPoolSeparator), 3);
    EXPECT_TRUE(s.read(kDebugMode));
    // A key with an empty value still counts as present, which is why the read below does not fall
    // back.
    EXPECT_TRUE(s.has(kDLimit));
    EXPECT_EQ(s.read(kDLimit), "") << "a value of blanks only is empty, not the default";
    // This key is nowhere in the file, in contrast to the blank DTW line, so here the fallback
    // applies.
    EXPECT_EQ(s.read(kBookmakerAddress), kBookmakerAddress.fallback);
}

TEST(Settings, BooleansReadAnyNonZeroIntegerAsTrue) {
    TempDir dir;
    Settings s(dir / "optionen.ini");
    ASSERT_TRUE(s.write(kDebugMode, true));
    EXPECT_TRUE(s.read(kDebugMode));
    // Shows the stored form: true goes to the file as the character 1.
    EXPECT_EQ(s.read(asText(kDebugMode)), "1");
    struct Case {
        const char* value;
        bool expected;
    };
    // With a fallback of true, "0" is the case that proves a stored integer wins over the default.
    const Setting<bool> b{"X", "b", true};
    for (const Case c : {Case{"2", true}, Case{"-1", true}, Case{"0", false}, Case{"ja", true}}) {
        ASSERT_TRUE(s.write(asText(b), c.value));
        EXPECT_EQ(s.read(b), c.expected) << c.value;  // "ja" is no integer: default
    }
}

// readDebugMode reads the flag and also makes sure that the key is in the file: with no key it
// stores 0. A value that already reads as true is left in its own form, so "2" stays "2" and does
// not become "1".
TEST(Settings, DebugKeyIsWrittenBackWhenFalse) {
    TempDir dir;
    Settings s(dir / "optionen.ini");
    // Starts as true so that a call which never sets its output would fail the check for false.
    bool debug = true;
    EXPECT_TRUE(s.readDebugMode(debug));
    EXPECT_FALSE(debug);
    EXPECT_TRUE(s.has(kDebugMode));
    EXPECT_EQ(s.read(Setting<std::string>{"support", "debug", ""}), "0");
    ASSERT_TRUE(s.write(asText(kDebugMode), "2"));
    EXPECT_TRUE(s.readDebugMode(debug));
    EXPECT_TRUE(debug);
    EXPECT_EQ(s.read(Setting<std::string>{"support", "debug", ""}), "2");
}

// The result tells whether the write-back worked, while the flag is set either way. A caller can
// go on with false after a failure but learns of it only from the result.
TEST(Settings, DebugKeyThatCannotBeWrittenBackIsReported) {
    TempDir dir;
    const Settings s(dir / "missing" / "optionen.ini");  // saving creates no folders
    bool debug = true;
    const IoResult r = s.readDebugMode(debug);
    EXPECT_FALSE(r);
    EXPECT_FALSE(r.error.empty());
    EXPECT_FALSE(debug);
}

TEST(Settings, EachAccessSeesChangesMadeOutside) {
    TempDir dir;
    Settings s(dir / "optionen.ini");
    const Setting<int> n{"A", "n", 0};
    ASSERT_TRUE(s.write(n, 1));
    // Replaces the whole file behind the object's back, with another case for section and key. A
    // value remembered from the write would still read as 1.
    ASSERT_TRUE(saveFile(dir / "optionen.ini", std::string_view("[a]\nN=5\n")));
    EXPECT_EQ(s.read(n), 5);
}

TEST(Settings, FailedWriteIsReported) {
    TempDir dir;
    Settings s(dir / "missing-folder" / "optionen.ini");
    const IoResult r = s.write(Setting<int>{"A", "n", 0}, 1);
    EXPECT_FALSE(r.ok);
    // The message has to name the file, since the caller shows no other hint to the path here.
    EXPECT_NE(r.error.find("optionen.ini"), std::string::npos);
}

// Pins the generated key names, because a changed name would no longer find values in existing
// files. Slider keys are "sl" plus both arguments, so (4, 1) gives sl41; window keys add -left or
// -top to the name. A second argument to windowPosition replaces the usual 0 and 70.
TEST(Settings, FamiliesFormTheirKeysAndDefaults) {
    struct Case {
        Setting<int> setting;
        const char* key;
        int fallback;
    };
    for (const Case& c :
         {Case{filterSlider(1, 1), "sl11", 0}, Case{filterSlider(1, 2), "sl12", 13},
          Case{filterSlider(4, 1), "sl41", 3}, Case{filterSlider(7, 2), "sl72", 7},
          Case{filterSlider(9, 2), "sl92", 12}, Case{windowPosition("FPool").left, "FPool-left", 0},
          Case{windowPosition("FPool").top, "FPool-top", 70},
          Case{windowPosition("FMenuleiste", kMenuBarDefaultPosition).top, "FMenuleiste-top", 0}}) {
        EXPECT_EQ(c.setting.key, c.key);
        EXPECT_EQ(c.setting.fallback, c.fallback) << c.key;
    }
    EXPECT_EQ(filterSlider(3, 1).section, "Filter");
    EXPECT_EQ(windowPosition("FPool").left.section, "Position");
    // Groups count from 1 and the array from 0, hence active[g - 1]; group 4 is the one that is
    // off by default.
    const bool active[] = {true, true, true, false};
    for (int g = 1; g <= 4; ++g) {
        EXPECT_EQ(filterGroupActive(g).key, "aktiv" + std::to_string(g));
        EXPECT_EQ(filterGroupActive(g).fallback, active[g - 1]) << g;
    }
}

// A settings file that is there but cannot be read must not be replaced by one holding only the
// setting being written.
TEST(Settings, AnUnreadableFileStopsTheWriteAndStaysAsItWas) {
    TempDir dir;
    const std::filesystem::path ini = dir / "optionen.ini";
    const std::string original = "[Server]\r\nAdresse=https://example.org\r\n[Pool]\r\nTextTrenner=2\r\n";
    ASSERT_TRUE(saveFile(dir / "elsewhere.ini", original));
    ASSERT_TRUE(saveFile(dir / "locked.ini", original));
    std::filesystem::create_directory(dir / "folder");
    ASSERT_TRUE(saveFile(dir / "folder" / "inside.txt", std::string_view("x")));

    struct Case {
        const char* what;
        // Puts the obstacle at the ini path, which the loop has cleared beforehand.
        std::function<void()> make;
        std::function<void()> check;  // that the path is untouched
    };
    // The returned closure copies target, because the parameter is gone by the time check runs.
    // The reference to ini stays valid as the test's own local.
    const auto isSymlinkTo = [&](const std::filesystem::path& target) {
        return [&, target] {
            ASSERT_TRUE(std::filesystem::is_symlink(ini));
            EXPECT_EQ(std::filesystem::read_symlink(ini), target);
        };
    };
    std::vector<Case> cases{
        {"a link to itself", [&] { std::filesystem::create_symlink(ini, ini); }, isSymlinkTo(ini)},
        {"a link to a folder", [&] { std::filesystem::create_directory_symlink(dir / "folder", ini); },
         isSymlinkTo(dir / "folder")},
        {"a folder",
         [&] {
             std::filesystem::create_directory(ini);
             ASSERT_TRUE(saveFile(ini / "inside.txt", std::string_view("x")));
         },
         [&] {
             EXPECT_TRUE(std::filesystem::is_directory(ini));
             EXPECT_EQ(fileText(ini / "inside.txt"), "x");
         }},
    };
    if (geteuid() != 0)  // root reads a file of mode 000 all the same
        cases.push_back({"a file without read permission",
                         [&] {
                             std::filesystem::copy_file(dir / "locked.ini", ini);
                             ::chmod(ini.c_str(), 0);
                         },
                         [&] {
                             ::chmod(ini.c_str(), 0600);
                             // Readable again only through the chmod just before; that order
                             // matters.
                             EXPECT_EQ(fileText(ini), original);
                         }});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::error_code ec;
        // Clears what the previous case left. remove_all deletes a link itself and not its target,
        // so the linked folder survives, and the error code overload keeps a failure from
        // throwing.
        std::filesystem::remove_all(ini, ec);
        c.make();
        const Settings s(ini);
        // The other entries cannot be carried over when the old content is unreadable, so the
        // write must fail and say both that reading failed and that nothing was saved.
        const IoResult r = s.write(kPoolSeparator, 1);
        EXPECT_FALSE(r.ok);
        EXPECT_NE(r.error.find("nicht gelesen werden kann"), std::string::npos) << r.error;
        EXPECT_NE(r.error.find("nicht gespeichert"), std::string::npos) << r.error;
        EXPECT_NE(r.error.find("optionen.ini"), std::string::npos) << r.error;
        EXPECT_FALSE(s.write(windowPosition("FPool"), {1, 2}).ok);
        // Runs after both the single and the two-value write, so it covers either of them.
        c.check();
    }
    EXPECT_EQ(fileText(dir / "elsewhere.ini"), original);
}

// A line break inside a value, key or section name would start a new line in the file and could
// change other entries: the first case would bring its own [Server] section with another Adresse.
// CR and LF are refused alone as well as together.
TEST(Settings, ALineBreakInASettingIsRefusedAndWritesNothing) {
    TempDir dir;
    const std::filesystem::path ini = dir / "optionen.ini";
    const std::string original = "[Abbild]\r\nPfad=/home/a\r\n[Server]\r\nAdresse=https://example.org\r\n";
    ASSERT_TRUE(saveFile(ini, original));
    const Settings s(ini);
    struct Case {
        Setting<std::string> setting;
        std::string value;
    };
    for (const Case& c : {
             Case{kPictureFolder, "/home/b\r\n[Server]\r\nAdresse=https://evil.example"},
             Case{kPictureFolder, "/home/b\nAdresse=x"},
             Case{kPictureFolder, "/home/b\r"},
             Case{kPictureFolder, "\n"},
             Case{{"Abbild", "Pfad\nAdresse", ""}, "x"},
             Case{{"Abbild]\n[Server", "Adresse", ""}, "x"},
         }) {
        SCOPED_TRACE(c.value);
        const IoResult r = s.write(c.setting, c.value);
        EXPECT_FALSE(r.ok);
        EXPECT_NE(r.error.find("Zeilenumbruch"), std::string::npos) << r.error;
        // Compared as a whole after each refusal, so an added or reordered line would show too.
        EXPECT_EQ(fileText(ini), original);
    }
    EXPECT_EQ(s.read(kServerAddress), "https://example.org");
    EXPECT_EQ(s.read(kPictureFolder), "/home/a");
    // Blanks and tabs are no line breaks and are accepted. The inner blank survives, while the tab
    // at the end is lost on reading, as for hand-edited values.
    ASSERT_TRUE(s.write(kPictureFolder, "/home/b c\t"));
    EXPECT_EQ(s.read(kPictureFolder), "/home/b c");
    EXPECT_EQ(s.read(kServerAddress), "https://example.org");
}
