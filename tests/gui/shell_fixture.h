#pragma once
// A started program with scripted dialogs, a recording desktop and a fixed clock.

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "engine/format/lists.h"
#include "engine/io/http_client.h"
#include "engine/model/app_state.h"
#include "gui/platform/desktop.h"
#include "gui/platform/dialogs.h"
#include "gui/shell/shell.h"
#include "tests/gui/qt_print.h"
#include "tests/support/recording_desktop.h"
#include "tests/support/scripted_dialogs.h"
#include "tests/support/temp_dir.h"

namespace velmora::gui::test {

class ShellFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        shell = std::make_unique<Shell>(state, dialogs, http, clock, desktop, [this] { ++quitCalls; });
        shell->fadeStepMs = 0;
        shell->shipListsToNewFolder = false;  // each test gives the lists it wants
    }
    void TearDown() override { shell.reset(); }

    // A program as installed: the league list is there unless a test takes it away.
    bool start() {
        if (withLeagueList) {
            std::filesystem::create_directories(dir.path() / "daten" / "Einstellungen");
            EXPECT_TRUE(
                writeLeagueList(dir.path() / "daten" / "Einstellungen" / "ligen.dat",
                                {{"1. Bundesliga", "Bundesliga"}, {"2. Bundesliga", "2. Bundesliga"}}));
        }
        return shell->start(dir.path() / "daten", dir.path());
    }
    Settings settings() const { return Settings(dir.path() / "daten" / "Einstellungen" / "optionen.ini"); }

    test_support::TempDir dir;
    AppState state;
    test_support::ScriptedDialogs dialogs;
    CurlHttpClient http{std::chrono::seconds(5), std::chrono::seconds(2)};
    FixedClock clock{encodeDate(2026, 1, 3) + 0.5};
    test_support::RecordingDesktop desktop;
    int quitCalls = 0;
    bool withLeagueList = true;
    std::unique_ptr<Shell> shell;
};

}  // namespace velmora::gui::test
