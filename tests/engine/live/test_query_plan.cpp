/*
 * Checks which games are asked for at a given moment, on which day page they are looked up and
 * which colour their panels take. Each case sets kick-offs and a fixed current time, so nothing
 * depends on the clock. In a plan, games are numbered from 1 while panels are indexed from 0, and
 * a day's index is the number of days back. The last case covers the page addresses and the colour
 * a single panel gets outside a plan.
 */
#include <gtest/gtest.h>

#include "engine/live/query_plan.h"

using namespace velmora;

namespace {
TDate at(const char* text) {
    return *parseDateTime(text);
}

LiveGames gamesAt(std::initializer_list<const char*> kickOffs) {
    LiveGames games;
    int g = 0;
    for (const char* k : kickOffs) {
        // The counter moves on here, before the names are built, so index 0 gets "Heim 1" and
        // "Gast 1". The list must not hold more kick-offs than there are games.
        LiveGame& game = games[static_cast<std::size_t>(g++)];
        game.kickOff = at(k);
        game.home = "Heim " + std::to_string(g);
        game.away = "Gast " + std::to_string(g);
    }
    return games;
}
}  // namespace

TEST(QueryPlan, TodaysGameTurnsGreenAQuarterBeforeAndIsAskedFromTheKickOff) {
    const LiveGames games = gamesAt({"03.01.2026 20:30:00"});
    struct Case {
        const char* now;
        std::optional<Colour> panel;
        bool asked;
    };
    // The pairs one second apart fix both limits: 20:14:59 and 20:15:00 for the coloured panel,
    // 20:29:59 and 20:30:00 for the first query. Both limits include the exact second.
    const Case cases[] = {
        {"03.01.2026 20:10:00", std::nullopt, false},     {"03.01.2026 20:14:59", std::nullopt, false},
        {"03.01.2026 20:15:00", kPanelStartsSoon, false}, {"03.01.2026 20:20:00", kPanelStartsSoon, false},
        {"03.01.2026 20:29:59", kPanelStartsSoon, false}, {"03.01.2026 20:30:00", kPanelRunning, true},
        {"03.01.2026 23:59:59", kPanelRunning, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.now);
        const QueryPlan plan = planQuery(games, at(c.now));
        EXPECT_EQ(plan.panels[0], c.panel);
        EXPECT_EQ(plan.any, c.asked);
        // Offset 0 is today's page. A game that isn't asked for has no offset at all, which must
        // not be confused with 0.
        EXPECT_EQ(plan.offsetOf(1), c.asked ? std::optional<int>(0) : std::nullopt);
    }
}

TEST(QueryPlan, DaysStartAtSevenAndReachSixDaysBack) {
    // Game 1 kicked off at 01:30: it belongs to the previous day. Games 2 and 3 lie six and seven
    // days back, game 4 tomorrow, game 5 today before 07:00 (yesterday's page).
    LiveGames games =
        gamesAt({"10.01.2026 01:30:00", "04.01.2026 15:30:00", "03.01.2026 15:30:00", "11.01.2026 15:30:00",
                 "10.01.2026 06:59:59", "10.01.2026 07:00:00", "09.01.2026 20:30:00"});
    const QueryPlan plan = planQuery(games, at("10.01.2026 10:00:00"));
    // Games 5 and 6 kick off one second apart, at 06:59:59 and 07:00:00. Only the later one
    // belongs to today, the other goes to yesterday's page.
    EXPECT_EQ(plan.days[0], std::vector<int>{6});
    EXPECT_EQ(plan.days[1], (std::vector<int>{1, 5, 7}));
    EXPECT_EQ(plan.days[6], std::vector<int>{2});
    EXPECT_FALSE(plan.offsetOf(3)) << "seven days ago";
    EXPECT_FALSE(plan.offsetOf(4)) << "tomorrow";
    EXPECT_EQ(plan.panels[0], std::nullopt) << "only today's panels are coloured";
    EXPECT_EQ(plan.panels[5], kPanelRunning);
    // Days without a game stay empty, so no page needs to be fetched for them.
    for (int d = 2; d <= 5; ++d) EXPECT_TRUE(plan.days[static_cast<std::size_t>(d)].empty());
}

TEST(QueryPlan, GamesThatAreNeverAskedFor) {
    LiveGames games = gamesAt({"03.01.2026 15:30:00", "03.01.2026 15:30:00", "03.01.2026 15:30:00",
                               "03.01.2026 15:30:00", "03.01.2026 15:30:00", "03.01.2026 15:30:00"});
    // Each of the first five games has exactly one reason not to be asked for: finished, set by
    // hand, a kick-off of 0, a negative kick-off, or a missing home name. Game 6 has none and
    // proves that the time itself would allow a query.
    games[0].finished = true;
    games[1].manual = true;
    games[2].kickOff = 0;
    games[3].kickOff = -1;
    games[4].home.clear();
    const QueryPlan plan = planQuery(games, at("03.01.2026 16:00:00"));
    EXPECT_EQ(plan.days[0], std::vector<int>{6});
    EXPECT_FALSE(plan.panels[0]) << "a finished game's panel keeps its colour";
    EXPECT_FALSE(plan.panels[1]);
    EXPECT_EQ(plan.panels[4], kPanelRunning) << "a game without names is coloured but not asked for";
    // With the last remaining game finished, the plan as a whole must report that nothing is to be
    // asked.
    games[5].finished = true;
    EXPECT_FALSE(planQuery(games, at("03.01.2026 16:00:00")).any);
}

TEST(QueryPlan, DayPagesAndRecolouring) {
    // Today's page has no query part. The slash is added only when the base lacks one, so both
    // spellings of the base lead to the same form of address.
    EXPECT_EQ(dayPageAddress("http://127.0.0.1:8080", 0), "http://127.0.0.1:8080/");
    EXPECT_EQ(dayPageAddress("http://127.0.0.1:8080/", 1), "http://127.0.0.1:8080/?d=-1");
    EXPECT_EQ(dayPageAddress("https://live.example", 6), "https://live.example/?d=-6");

    const TDate saturday = at("03.01.2026 15:30:00");
    EXPECT_EQ(kickOffPanelColour(saturday, false, at("03.01.2026 15:30:00")).background, kPanelRunning);
    EXPECT_EQ(kickOffPanelColour(saturday, false, at("03.01.2026 15:15:00")).background, kPanelStartsSoon);
    // A finished game goes back to the colour of its weekday, even though its kick-off is past.
    // 03.01.2026 is a Saturday, so this is the same colour as at index 5 of the list below.
    const PanelColour finished = kickOffPanelColour(saturday, true, at("03.01.2026 18:00:00"));
    EXPECT_EQ(colourText(finished.background), "#94C9C9");
    EXPECT_FALSE(finished.whiteText);
    const char* weekdays[] = {"#AA3700", "#FF2D96", "#B8039D", "#478D8D", "#2E5C5C", "#94C9C9", "#004A6F"};
    for (int d = 0; d < 7; ++d) {
        // Adding d moves the kick-off on by whole days, from Monday the 5th to Sunday the 11th.
        const TDate kickOff = at("05.01.2026 18:00:00") + d;  // Monday first
        // The current time lies days before every kick-off, so neither the colour for starting
        // soon nor the one for running can hide the weekday's.
        const PanelColour c = kickOffPanelColour(kickOff, false, at("01.01.2026 10:00:00"));
        EXPECT_EQ(colourText(c.background), weekdays[d]);
        // Index 5 is Saturday, the one weekday whose text is not white.
        EXPECT_EQ(c.whiteText, d != 5);
    }
}
