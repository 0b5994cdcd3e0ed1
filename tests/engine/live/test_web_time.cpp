/*
 * Checks how a Date header becomes German time, and what happens when it cannot. parseDateHeader
 * does the conversion and reports summer time or an error message; fetchWebTime takes the header
 * from a server, and webTimeOrClock falls back to a given clock time when that fails. A local
 * server stands in for the time server, so the answers are fixed. The remaining tests cover which
 * address is asked and how strictly date texts are read.
 */
#include <gtest/gtest.h>

#include "engine/format/settings.h"
#include "engine/live/web_time.h"
#include "tests/support/http_server.h"
#include "tests/support/temp_dir.h"

using namespace velmora;

namespace {
TDate at(const char* text) {
    return *parseDateTime(text);
}
}  // namespace

TEST(WebTime, HeadersInGermanTimeAroundBothChanges) {
    struct Case {
        const char* header;
        const char* german;
        bool summer;
    };
    // Both changes happen at 01:00 GMT. In March one second leads from 01:59:59 to 03:00:00; in
    // October it leads from 02:59:59 back to 02:00:00, so the summer flag is needed to tell the
    // repeated hour apart.
    const Case cases[] = {
        {"Sat, 03 Jan 2026 14:00:00 GMT", "03.01.2026 15:00:00", false},
        {"Sun, 29 Mar 2026 00:59:00 GMT", "29.03.2026 01:59:00", false},
        {"Sun, 29 Mar 2026 00:59:59 GMT", "29.03.2026 01:59:59", false},
        {"Sun, 29 Mar 2026 01:00:00 GMT", "29.03.2026 03:00:00", true},
        {"Sun, 25 Oct 2026 00:59:59 GMT", "25.10.2026 02:59:59", true},
        {"Sun, 25 Oct 2026 01:00:00 GMT", "25.10.2026 02:00:00", false},
        {"Thu, 31 Dec 2026 23:30:00 GMT", "01.01.2027 00:30:00", false},   // into the next year
        {"sat,  03 jAN 2026 14:00:00 gmt", "03.01.2026 15:00:00", false},  // month without regard to case
        {"Mon, 29 Feb 2028 12:00:00 GMT", "29.02.2028 13:00:00", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.header);
        const WebTime t = parseDateHeader(c.header);
        ASSERT_TRUE(t) << t.error;
        EXPECT_EQ(formatDateTime(t.german), c.german);
        EXPECT_EQ(t.summer, c.summer);
        // The replay's server writes the header back from the German time.
        // (not in the hour that repeats in October, which it takes for summer time).
        if (std::string_view(c.header).find("Oct 2026 01:00") == std::string_view::npos) {
            // The German time goes in without the summer flag, so dateHeaderOf has to work out the
            // offset from the date itself.
            EXPECT_EQ(parseDateHeader(dateHeaderOf(t.german)).german, t.german);
        }
    }
    EXPECT_EQ(dateHeaderOf(at("03.01.2026 15:00:00")), "Sat, 03 Jan 2026 14:00:00 GMT");
    EXPECT_EQ(formatDateTime(lastSunday(2026, 3)), "29.03.2026 00:00:00");
    // 31 October 2027 is itself a Sunday, so the last day of the month has to be considered too.
    EXPECT_EQ(formatDateTime(lastSunday(2027, 10)), "31.10.2027 00:00:00");
}

TEST(WebTime, UnreadableHeaders) {
    struct Case {
        const char* header;
        const char* error;
    };
    // A month that is not a known three-letter name has its own message. The other cases share
    // one: missing parts, hour 24, days outside the month, a number too long for an integer, a
    // year as early as 1850 and a letter among the digits.
    const Case cases[] = {
        {"Sat, 03 Foo 2026 14:00:00 GMT", kUnknownMonthMessage},
        {"Sat, 03 January 2026 14:00:00 GMT", kUnknownMonthMessage},
        {"", kUnreadableTimeMessage},
        {"Sat, 03 Jan 2026", kUnreadableTimeMessage},
        {"Sat, 03 Jan 2026 14:00 GMT", kUnreadableTimeMessage},
        {"Sat, 03 Jan 2026 24:00:00 GMT", kUnreadableTimeMessage},
        {"Sat, 31 Feb 2026 14:00:00 GMT", kUnreadableTimeMessage},
        {"Sat, 00 Jan 2026 14:00:00 GMT", kUnreadableTimeMessage},
        {"Sat, 99999999999999999999999 Jan 2026 14:00:00 GMT", kUnreadableTimeMessage},
        {"Sat, 03 Jan 1850 14:00:00 GMT", kUnreadableTimeMessage},
        {"Sat, 03 Jan 2026 1a:00:00 GMT", kUnreadableTimeMessage},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.header);
        const WebTime t = parseDateHeader(c.header);
        EXPECT_FALSE(t);
        EXPECT_EQ(t.error, c.error);
    }
}

TEST(WebTime, FromATimeServerOrElseTheClock) {
    test_support::HttpServer server;
    CurlHttpClient client(std::chrono::milliseconds(3000));
    server.setDate("Sun, 29 Mar 2026 01:00:00 GMT");
    const WebTime t = fetchWebTime(client, server.base() + "/");
    ASSERT_TRUE(t) << t.error;
    EXPECT_EQ(formatDateTime(t.german), "29.03.2026 03:00:00");
    ASSERT_EQ(server.requests().size(), 1u);
    // The time stands in the header, so no body is requested.
    EXPECT_EQ(server.requests()[0].method, "HEAD");

    // From here on the server sends no Date header: a good answer then counts as unreadable, while
    // a 404 keeps its status in the message.
    server.setDate(std::nullopt);
    server.serve("/", {200, "", "text/html"});
    EXPECT_EQ(fetchWebTime(client, server.base() + "/").error, kUnreadableTimeMessage);
    EXPECT_NE(fetchWebTime(client, server.base() + "/missing").error.find("404"), std::string::npos)
        << "without a Date header a refusal gives the client's message";
    server.setDate("Sat, 03 Mär 2026 14:00:00 GMT");
    EXPECT_EQ(fetchWebTime(client, server.base() + "/").error, kUnknownMonthMessage);

    const std::string closed = "http://127.0.0.1:" + std::to_string(test_support::closedPort()) + "/";
    const WebTime failed = fetchWebTime(client, closed);
    EXPECT_FALSE(failed);
    EXPECT_FALSE(failed.error.empty());
    // Loading a matchday does not stop there: the computer's clock, in German time.
    const WebTime fallback = webTimeOrClock(client, closed, at("01.07.2026 10:00:00"));
    ASSERT_TRUE(fallback);
    EXPECT_EQ(formatDateTime(fallback.german), "01.07.2026 12:00:00");
    // The fallback is a usable time and still carries the reason why the server failed. Test the
    // object itself for success, not whether the error is empty.
    EXPECT_EQ(fallback.error, failed.error);
}

TEST(WebTime, TheTimeServerIsTheMakersServerUnlessSet) {
    test_support::TempDir dir;
    const Settings settings(dir / "optionen.ini");
    // The checks climb the order of precedence: the built-in fallback, then the configured server
    // address, then the separate time server address, which wins over both.
    EXPECT_EQ(timeServerAddress(settings), kServerAddress.fallback);
    ASSERT_TRUE(settings.write(kServerAddress, std::string("http://127.0.0.1:1")));
    EXPECT_EQ(timeServerAddress(settings), "http://127.0.0.1:1");
    ASSERT_TRUE(settings.write(kTimeServerAddress, std::string("http://127.0.0.1:2")));
    EXPECT_EQ(timeServerAddress(settings), "http://127.0.0.1:2");
    EXPECT_EQ(settings.read(kLiveTickerAddress), "") << "no live-score site by default";
}

TEST(WebTime, DateTimesInWholeSeconds) {
    EXPECT_EQ(formatDateTime(at("03.01.2026 20:15:00")), "03.01.2026 20:15:00");
    // Compared in whole seconds, because fractions of a day are not exact in floating point; 15
    // minutes are 900.
    EXPECT_EQ(toSeconds(at("03.01.2026 20:30:00")) - toSeconds(at("03.01.2026 20:15:00")), 900);
    // Day and month need two digits and the seconds are required. Hour 24, second 60, 31 April and
    // a "T" between date and time are refused as well.
    for (const char* bad : {"3.1.2026 20:15:00", "03.01.2026 20:15", "03.01.2026 24:00:00",
                            "31.04.2026 10:00:00", "03.01.2026T20:15:00", "03.01.2026 20:15:60", ""})
        EXPECT_FALSE(parseDateTime(bad)) << bad;
}
