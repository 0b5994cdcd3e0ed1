#pragma once
// The time of the live view: German local time from the Date header of a web server, not from
// the computer's clock; summer time from the last Sundays of March and October.

#include <optional>
#include <string>
#include <string_view>

#include "engine/format/settings.h"
#include "engine/io/http_client.h"
#include "engine/model/dates.h"

namespace velmora {

inline constexpr const char* kUnknownMonthMessage = "Unbekannter Monatsname";
inline constexpr const char* kUnreadableTimeMessage = "Der Zeitserver hat keine lesbare Zeit geschickt.";

struct [[nodiscard]] WebTime {
    std::optional<TDate> utc;  // none on failure
    TDate german = 0;
    bool summer = false;
    std::string header;  // the Date header as read
    std::string error;   // German message on failure
    explicit operator bool() const { return utc.has_value(); }
};

// The last Sunday of a month.
TDate lastSunday(int year, int month);
// Summer time runs from the last Sunday of March, 01:00 universal time, to the last Sunday of
// October, 01:00 universal time (compared in whole seconds).
bool isGermanSummerTime(TDate utc);
WebTime germanTimeOfUtc(TDate utc);
// The universal time of a German local time (in the hour that repeats in October, the summer one).
TDate utcOfGermanTime(TDate german);

// A header such as "Sat, 03 Jan 2026 14:00:00 GMT": commas removed, split at blanks, day, month
// name, year and time in parts 2 to 5. A month name other than the English abbreviations gives
// kUnknownMonthMessage, anything else unreadable kUnreadableTimeMessage.
WebTime parseDateHeader(std::string_view header);
// The header of a German local time, as the replay's server sends it.
std::string dateHeaderOf(TDate german);

// HEAD request to `url`: the Date header of any answer, also of a refusal such as 404. Without one,
// a failed request gives the client's message, an answer kUnreadableTimeMessage.
WebTime fetchWebTime(HttpClient& client, const std::string& url);
// The same, but a failure falls back to the computer's clock (`systemUtc`) in German time, so that
// loading a matchday never stops at the time server; the error is kept for a message.
WebTime webTimeOrClock(HttpClient& client, const std::string& url, TDate systemUtc);
// The computer's clock in universal time.
TDate systemUtcNow();

// The time server: `Zeitserver`, or the maker's server when that key is missing or empty.
std::string timeServerAddress(const Settings& settings);

}  // namespace velmora
