#include <QAction>

#include "engine/format/lists.h"
#include "engine/io/file_io.h"
#include "gui/platform/data_lists.h"
#include "gui/shell/main_window.h"
#include "tests/gui/shell_fixture.h"

using namespace velmora;
using namespace velmora::gui;
using velmora::gui::test::ShellFixture;

TEST_F(ShellFixture, MissingLeagueListIsReportedAndLeavesTheListEmpty) {
    withLeagueList = false;
    ASSERT_TRUE(start());
    ASSERT_EQ(dialogs.messages.size(), 1u) << "the matchday editor reads the list when it is created";
    EXPECT_EQ(dialogs.lastText(), QString::fromUtf8(kMissingLeagueListMessage));
    dialogs.clear();
    EXPECT_FALSE(loadLeagueList(shell->context()));
    EXPECT_EQ(dialogs.lastText(), QString::fromUtf8(kMissingLeagueListMessage));
    EXPECT_EQ(dialogs.messages.back().icon, MessageIcon::Information);
    EXPECT_TRUE(state.ligen.empty());
}

TEST_F(ShellFixture, LeagueListOfOneLeagueFillsNoSelectors) {
    withLeagueList = false;
    ASSERT_TRUE(start());
    dialogs.clear();
    ASSERT_TRUE(writeLeagueList(state.paths.einstellungen / "LIGEN.DAT", {{"Bundesliga", "1. Bundesliga"}}));
    EXPECT_FALSE(loadLeagueList(shell->context()));
    EXPECT_TRUE(dialogs.messages.empty());
    ASSERT_EQ(state.ligen.size(), 1u);
    ASSERT_TRUE(writeLeagueList(state.paths.einstellungen / "LIGEN.DAT", {{"A", "a"}, {"B", "b"}}));
    EXPECT_TRUE(loadLeagueList(shell->context()));
    EXPECT_EQ(state.ligen.size(), 2u);
}

TEST_F(ShellFixture, TeamNamesAreReadAtStart) {
    std::filesystem::create_directories(dir.path() / "daten" / "Einstellungen");
    ASSERT_TRUE(writeTeamNameList(dir.path() / "daten" / "Einstellungen" / "meineseine.dat",
                                  {{"Köln", "1. FC Köln"}}));
    ASSERT_TRUE(start());
    EXPECT_TRUE(state.teamBezDa);
    EXPECT_EQ(state.teamPairs, (std::vector<std::string>{"Köln", "1. FC Köln"}));
}

namespace {
std::string bytesOf(const std::filesystem::path& file) {
    Bytes b;
    EXPECT_TRUE(readFile(file, b));
    return {b.begin(), b.end()};
}
const std::filesystem::path kShippedLists =
    std::filesystem::path(VELMORA_SOURCE_DIR) / "data" / "samples" / "Einstellungen";
}  // namespace

// A data folder the program has never run on gets the shipped lists, so the first start has no
// missing-list message; a list of the user's is never replaced; a used folder gets nothing.
TEST_F(ShellFixture, ANewDataFolderGetsTheShippedListsAndAUsedOneKeepsItsOwn) {
    struct Case {
        bool used;       // the settings file exists already
        bool ownLeague;  // the user's own league list lies there
    };
    int folder = 0;
    for (const Case c : {Case{false, false}, Case{false, true}, Case{true, false}}) {
        SCOPED_TRACE(testing::Message() << "used " << c.used << " own " << c.ownLeague);
        TearDown();
        SetUp();
        dialogs.clear();
        shell->shipListsToNewFolder = true;
        const auto data = dir.path() / ("daten" + std::to_string(++folder));
        const auto settingsDir = data / "Einstellungen";
        std::filesystem::create_directories(settingsDir);
        if (c.used) {
            ASSERT_TRUE(saveFile(settingsDir / "optionen.ini", std::string_view("[Programm]\r\n")));
        }
        if (c.ownLeague) {
            ASSERT_TRUE(writeLeagueList(settingsDir / "ligen.dat", {{"A", "a"}, {"B", "b"}}));
        }
        ASSERT_TRUE(shell->start(data, dir.path()));
        if (c.used) {
            EXPECT_EQ(dialogs.lastText(), QString::fromUtf8(kMissingLeagueListMessage));
            EXPECT_FALSE(std::filesystem::exists(settingsDir / "MeineSeine.dat"));
            continue;
        }
        EXPECT_TRUE(dialogs.messages.empty());
        EXPECT_EQ(bytesOf(settingsDir / "MeineSeine.dat"), bytesOf(kShippedLists / "MeineSeine.dat"));
        if (c.ownLeague)
            EXPECT_EQ(state.ligen.front().Bez, "A");
        else
            EXPECT_EQ(bytesOf(settingsDir / "ligen.dat"), bytesOf(kShippedLists / "ligen.dat"));
    }
}

TEST_F(ShellFixture, SampleDataAreCopiedAfterAskingAndNeverOverAUsersFile) {
    ASSERT_TRUE(start());
    auto* main = shell->mainWindow();
    ASSERT_NE(main, nullptr);
    QAction* entry = nullptr;  // Extras → "Beispieldaten einrichten…"
    for (QAction* a : main->findChildren<QAction*>())
        if (a->text() == QStringLiteral("Beispiel&daten einrichten…")) entry = a;
    ASSERT_NE(entry, nullptr);
    ASSERT_TRUE(entry->isEnabled());
    const auto ownMatchday = state.paths.spieltage / "24082024.sptag";
    ASSERT_TRUE(saveFile(ownMatchday, std::string_view("mine")));
    dialogs.clear();
    dialogs.answers = {Answer::No};
    entry->trigger();
    EXPECT_FALSE(std::filesystem::exists(state.paths.spieltage / "31082024.sptag"));
    dialogs.answers = {Answer::Yes};
    entry->trigger();
    EXPECT_EQ(bytesOf(ownMatchday), "mine");
    EXPECT_TRUE(std::filesystem::exists(state.paths.spieltage / "31082024.sptag"));
    EXPECT_TRUE(std::filesystem::exists(state.paths.ergebnisse / "24.08.2024.erg"));
    EXPECT_TRUE(std::filesystem::exists(state.paths.spielscheine / "Favoriten.tt13"));
    // 32 matchdays, 32 results, 3 tips, a filter and 2 lists; the user's matchday and the
    // fixture's league list stay.
    EXPECT_EQ(dialogs.lastText(), "68 Dateien wurden kopiert, 2 vorhandene Dateien blieben unverändert.");
    dialogs.answers = {Answer::Yes};
    entry->trigger();
    EXPECT_EQ(dialogs.lastText(), "0 Dateien wurden kopiert, 70 vorhandene Dateien blieben unverändert.");
}
