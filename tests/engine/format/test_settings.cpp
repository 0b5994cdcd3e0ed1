#include <gtest/gtest.h>

#include "engine/format/settings.h"
#include "engine/io/file_io.h"
#include "tests/support/temp_dir.h"

using namespace velmora;
using velmora::test_support::TempDir;

TEST(Settings, MissingFileGivesDefaultsAndReadingCreatesNothing) {
    TempDir dir;
    Settings s(dir / "optionen.ini");
    EXPECT_EQ(s.readString("Spieltag", "DTW", "12"), "12");
    EXPECT_EQ(s.readInt("Filter", "x", 7), 7);
    EXPECT_TRUE(s.readBool("Filter", "y", true));
    const WindowPosition pos = s.readPosition("FspTagVerw");
    EXPECT_EQ(pos.left, 0);
    EXPECT_EQ(pos.top, 70);
    EXPECT_FALSE(s.exists());
}

TEST(Settings, SectionsAndKeysIgnoreCaseAndValuesKeepTheirText) {
    TempDir dir;
    ASSERT_TRUE(
        saveFile(dir / "optionen.ini",
                 std::string_view("[Spieltag]\r\nDTW=12,00\r\n[POSITION]\r\nfauswertung-LEFT=-30\r\n")));
    Settings s(dir / "optionen.ini");
    EXPECT_EQ(s.readString("spieltag", "dtw", ""), "12,00");
    EXPECT_EQ(s.readPosition("FAuswertung").left, -30);
    EXPECT_EQ(s.readPosition("FAuswertung").top, 70);
    ASSERT_TRUE(s.writeString("SPIELTAG", "Dtw", "15"));
    EXPECT_EQ(s.readString("Spieltag", "DTW", ""), "15");
    ASSERT_TRUE(s.writePosition("FAuswertung", {12, 34}));
    EXPECT_EQ(s.readPosition("fauswertung").left, 12);
    EXPECT_EQ(s.readPosition("fauswertung").top, 34);
    std::string text;
    ASSERT_TRUE(readTextFile(dir / "optionen.ini", text));
    EXPECT_NE(text.find("Dtw=15"), std::string::npos);
    EXPECT_EQ(text.find("DTW=12"), std::string::npos) << "the key line is replaced, not added";
}

TEST(Settings, BooleansReadAnyNonZeroIntegerAsTrue) {
    TempDir dir;
    Settings s(dir / "optionen.ini");
    ASSERT_TRUE(s.writeBool("Support", "Debug", true));
    EXPECT_TRUE(s.readBool("Support", "Debug", false));
    EXPECT_EQ(s.readString("Support", "Debug", ""), "1");
    struct Case {
        const char* value;
        bool expected;
    };
    for (const Case c : {Case{"2", true}, Case{"-1", true}, Case{"0", false}, Case{"ja", true}}) {
        ASSERT_TRUE(s.writeString("X", "b", c.value));
        EXPECT_EQ(s.readBool("X", "b", true), c.expected) << c.value;  // "ja" is no integer: default
    }
}

TEST(Settings, DebugKeyIsWrittenBackWhenFalse) {
    TempDir dir;
    Settings s(dir / "optionen.ini");
    EXPECT_FALSE(s.readDebugMode());
    EXPECT_TRUE(s.hasKey("Support", "Debug"));
    EXPECT_EQ(s.readString("support", "debug", ""), "0");
    ASSERT_TRUE(s.writeString("Support", "Debug", "2"));
    EXPECT_TRUE(s.readDebugMode());
    EXPECT_EQ(s.readString("support", "debug", ""), "2");
}

TEST(Settings, EachAccessSeesChangesMadeOutside) {
    TempDir dir;
    Settings s(dir / "optionen.ini");
    ASSERT_TRUE(s.writeInt("A", "n", 1));
    ASSERT_TRUE(saveFile(dir / "optionen.ini", std::string_view("[a]\nN=5\n")));
    EXPECT_EQ(s.readInt("A", "n", 0), 5);
}

TEST(Settings, FailedWriteIsReported) {
    TempDir dir;
    Settings s(dir / "missing-folder" / "optionen.ini");
    const IoResult r = s.writeInt("A", "n", 1);
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.error.find("optionen.ini"), std::string::npos);
}
