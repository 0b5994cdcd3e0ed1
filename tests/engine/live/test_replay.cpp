/*
 * Plays one fixed Saturday through the replay and checks it from two sides. A script is drawn from
 * a matchday and a seed; replayMoment then gives a game's clock and score at a chosen time, and
 * replayDayPage writes the page for a chosen number of days back. The second test decodes that
 * page and reads it with the live-score parser, so the page writer, the parser and replayMoment
 * have to agree on scores and states.
 */
#include <gtest/gtest.h>

#include "engine/live/page_parser.h"
#include "engine/live/query_plan.h"
#include "engine/live/replay.h"
#include "tests/engine/live/live_fixture.h"

using namespace velmora;

namespace {
// Dereferences the result unchecked, so the text must be a valid date and time, seconds included.
TDate at(const char* text) {
    return *parseDateTime(text);
}

// Game g keeps its goals in Tor[2g - 2] and Tor[2g - 1] and its kick-off in Anstoss[g - 1], so
// index 12 is game 13.
TSpieltag saturday() {
    TSpieltag day = test::pairingsMatchday(encodeDate(2026, 1, 3), encodeTime(15, 30));
    day.Anstoss[12] = day.Datum + 1 + encodeTime(17, 30);  // Sunday
    day.Tor[0] = 3;                                        // game 1: 3 - 1 from the file
    day.Tor[1] = 1;
    day.Tor[2] = -1;  // game 2 decided without score: not on the page
    day.Tor[3] = -1;
    return day;
}
}  // namespace

TEST(Replay, AGameRunsThroughEveryPhase) {
    const ReplayScript script = replayScript(saturday(), {}, 7);
    EXPECT_EQ(formatDateTime(script.start), "03.01.2026 15:10:00");
    const ReplayGame& game = script.games[0];
    EXPECT_EQ(game.finalHome, 3);
    EXPECT_EQ(game.finalAway, 1);
    EXPECT_EQ(script.games[1].kickOff, 0) << "a game decided without score is not replayed";
    struct Case {
        const char* now;
        const char* clock;
        bool started, finished;
    };
    // The clock names the minute in progress. 16:16:00 is 46 minutes after kick-off, one full
    // minute past 45, hence 45+2'. From 46' at 16:33:00 it is 47 minutes to 17:20:00, hence 90+3'.
    const Case cases[] = {
        {"03.01.2026 15:29:59", "", false, false},        {"03.01.2026 15:30:00", "1'", true, false},
        {"03.01.2026 16:14:59", "45'", true, false},      {"03.01.2026 16:16:00", "45+2'", true, false},
        {"03.01.2026 16:18:00", "Halbzeit", true, false}, {"03.01.2026 16:33:00", "46'", true, false},
        {"03.01.2026 17:17:00", "90'", true, false},      {"03.01.2026 17:20:00", "90+3'", true, false},
        {"03.01.2026 17:22:00", "Ende", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.now);
        const ReplayMoment m = replayMoment(game, at(c.now));
        EXPECT_EQ(m.clock, c.clock);
        EXPECT_EQ(m.started, c.started);
        EXPECT_EQ(m.finished, c.finished);
    }
    const ReplayMoment end = replayMoment(game, at("03.01.2026 18:00:00"));
    EXPECT_EQ(end.home, 3);
    EXPECT_EQ(end.away, 1);
    // The drawn scores depend on the seed alone.
    const ReplayScript again = replayScript(saturday(), {}, 7);
    for (std::size_t g = 0; g < kGames; ++g) {
        EXPECT_EQ(again.games[g].finalHome, script.games[g].finalHome);
        EXPECT_EQ(again.games[g].goals.size(), script.games[g].goals.size());
    }
    // 60 times 10 is 600 seconds, which moves the start of 15:10:00 to 15:20:00.
    EXPECT_EQ(formatDateTime(replayTime(script, 60, 10)), "03.01.2026 15:20:00");
}

TEST(Replay, ThePagesReadBackAsTheyWereWritten) {
    const ReplayScript script = replayScript(saturday(), {}, 11);
    struct Case {
        const char* now;
        int state;
        const char* text;
    };
    // 15:52:30 is 22 and a half minutes after kick-off, so the page shows the 23rd minute.
    const Case cases[] = {
        {"03.01.2026 15:52:30", kStateLive, "23. Min."},
        {"03.01.2026 16:16:00", kStateAddedTime, "Nachspielzeit 1. HZ"},
        {"03.01.2026 16:20:00", kStateHalfTime, "Halbzeit"},
        {"03.01.2026 17:20:00", kStateAddedTime, "90. Min. Nachspielzeit"},
        {"03.01.2026 17:45:00", kStateFinished, "beendet"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.now);
        const PageText page = PageText::decode(replayDayPage(script, at(c.now), 0));
        for (int g : {1, 5, 12}) {
            const ReplayGame& game = script.games[static_cast<std::size_t>(g - 1)];
            const GameReading r = readGame(page, game.home, game.away);
            const ReplayMoment m = replayMoment(game, at(c.now));
            // Without a match the other fields of the reading say nothing about the page, so the
            // test stops here.
            ASSERT_TRUE(r.matched) << g;
            EXPECT_EQ(r.home, m.home);
            EXPECT_EQ(r.away, m.away);
            EXPECT_EQ(r.state, c.state);
            EXPECT_EQ(r.text, c.text);
        }
        EXPECT_FALSE(readGame(page, "Heim 13", "Gast 13").matched)
            << "Sunday's game is not on Saturday's page";
        EXPECT_FALSE(readGame(page, "Heim 2", "Gast 2").matched);
    }
    // Before the kick-off the game stands on the page without a score.
    const PageText early = PageText::decode(replayDayPage(script, at("03.01.2026 15:20:00"), 0));
    // The pairing must be in the text, so that the failed match below comes from the missing score
    // and not from a missing game.
    EXPECT_NE(early.view().find("Heim 1 - Gast 1"), std::string_view::npos);
    EXPECT_FALSE(readGame(early, "Heim 1", "Gast 1").matched);
    // On Monday morning Saturday's games are on the page two days back.
    const PageText monday = PageText::decode(replayDayPage(script, at("05.01.2026 09:00:00"), 2));
    EXPECT_EQ(readGame(monday, "Heim 1", "Gast 1").state, kStateFinished);
    // One day back from Monday is Sunday 4 January, a page that must not list game 1.
    EXPECT_FALSE(
        readGame(PageText::decode(replayDayPage(script, at("05.01.2026 09:00:00"), 1)), "Heim 1", "Gast 1")
            .matched);
}
