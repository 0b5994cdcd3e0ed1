#include "engine/format/lists.h"
#include "gui/platform/data_lists.h"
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
