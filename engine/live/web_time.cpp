/*
 * Converts between universal and German local time and reads the time from a web server's Date
 * header. fetchWebTime passes the header to parseDateHeader, which builds the UTC value in whole
 * seconds and lets germanTimeOfUtc add the local time. webTimeOrClock wraps this and falls back to
 * a clock value given by the caller. dateHeaderOf goes the other way, through utcOfGermanTime.
 * Both directions rely on isGermanSummerTime, which expects universal time, never local time.
 */
#include "engine/live/web_time.h"

#include <array>
#include <chrono>
#include <vector>

#include "engine/live/page_pattern.h"
#include "engine/model/strings.h"

namespace velmora {

namespace {
constexpr std::int64_t kHour = 3600;
constexpr std::array<std::string_view, 12> kMonths{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                   "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// Leaves utc unset, which is what makes the result test as false.
WebTime failure(std::string message) {
    WebTime t;
    t.error = std::move(message);
    return t;
}

// Runs of blanks, also at the start or end, produce no empty parts, so the part numbers in
// parseDateHeader stay fixed.
std::vector<std::string_view> splitAtBlanks(std::string_view text) {
    std::vector<std::string_view> parts;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && text[i] == ' ') ++i;
        const std::size_t start = i;
        while (i < text.size() && text[i] != ' ') ++i;
        if (i > start) parts.push_back(text.substr(start, i - start));
    }
    return parts;
}
}  // namespace

// Steps back from the last day of the month, at most six times: 31.03.2026 is a Tuesday, so the
// result is 29.03.2026.
TDate lastSunday(int year, int month) {
    TDate day = encodeDate(year, month, daysInMonth(year, month));
    while (isoWeekday(day) != 7) day -= 1;
    return day;
}

bool isGermanSummerTime(TDate utc) {
    const int year = decodeDate(utc).year;
    const std::int64_t t = toSeconds(utc);
    const std::int64_t begin = toSeconds(lastSunday(year, 3)) + kHour;
    const std::int64_t end = toSeconds(lastSunday(year, 10)) + kHour;
    // The end is exclusive. In 2026 summer time covers 29.03. 01:00:00 up to 25.10. 00:59:59
    // universal time.
    return t >= begin && t < end;
}

WebTime germanTimeOfUtc(TDate utc) {
    WebTime t;
    t.utc = utc;
    t.summer = isGermanSummerTime(utc);
    t.german = fromSeconds(toSeconds(utc) + (t.summer ? 2 : 1) * kHour);
    return t;
}

TDate utcOfGermanTime(TDate german) {
    // Try the summer offset first and keep it only if the resulting instant lies in summer time.
    // On 25.10.2026, 02:30 becomes 00:30 UTC (summer), but 03:00 would become 01:00 UTC, which is
    // past the end, so one hour is subtracted and 02:00 UTC results. The skipped 02:30 on
    // 29.03.2026 becomes 01:30 UTC, which reads 03:30 in German time.
    const TDate summer = fromSeconds(toSeconds(german) - 2 * kHour);
    return isGermanSummerTime(summer) ? summer : fromSeconds(toSeconds(german) - kHour);
}

WebTime parseDateHeader(std::string_view header) {
    std::string text;
    for (const char c : header)
        if (c != ',') text += c;
    const std::vector<std::string_view> parts = splitAtBlanks(text);
    // Weekday, day, month, year and clock are needed. The weekday is not compared with the date,
    // and a sixth part such as GMT is not looked at.
    if (parts.size() < 5) return failure(kUnreadableTimeMessage);
    int month = 0;
    for (std::size_t i = 0; i < kMonths.size(); ++i)
        if (equalsNoCase(parts[2], kMonths[i])) month = static_cast<int>(i) + 1;
    // The month is tested before day, year and clock, so its message wins when several parts are
    // unreadable.
    if (month == 0) return failure(kUnknownMonthMessage);
    const std::string_view clock = parts[4];
    const std::size_t c1 = clock.find(':'), c2 = clock.find(':', c1 == std::string_view::npos ? 0 : c1 + 1);
    if (c1 == std::string_view::npos || c2 == std::string_view::npos) return failure(kUnreadableTimeMessage);
    const auto day = readDigitRun(parts[1], 31);
    const auto year = readDigitRun(parts[3], 9999);
    const auto hour = readDigitRun(clock.substr(0, c1), 23);
    const auto minute = readDigitRun(clock.substr(c1 + 1, c2 - c1 - 1), 59);
    const auto second = readDigitRun(clock.substr(c2 + 1), 59);
    // The order matters: the optionals are dereferenced only once all are known to hold a value,
    // and daysInMonth sees only years from 1900 to 2200. It rejects a date such as 29 Feb 2026.
    if (!day || !year || !hour || !minute || !second || *year < 1900 || *year > 2200 || *day < 1 ||
        *day > daysInMonth(*year, month))
        return failure(kUnreadableTimeMessage);
    // Whole days times 86400 plus the clock, all in integers: 14:00:00 adds 50400 seconds. Adding
    // fractions of a day instead would bring in rounding.
    const std::int64_t seconds = static_cast<std::int64_t>(encodeDate(*year, month, *day)) * 86400 +
                                 *hour * kHour + *minute * 60 + *second;
    WebTime t = germanTimeOfUtc(fromSeconds(seconds));
    t.header = std::string(header);
    return t;
}

std::string dateHeaderOf(TDate german) {
    static constexpr std::array<const char*, 7> days{"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
    const TDate utc = utcOfGermanTime(german);
    const std::string stamp = formatDateTime(utc);  // dd.mm.yyyy hh:mm:ss
    // The day is cut from the same whole seconds, so weekday and month belong to the universal
    // date. 04.01.2026 00:30 German time is still Saturday, 03 Jan, 23:30 GMT.
    const TDate day = static_cast<TDate>(toSeconds(utc) / 86400);
    const CivilDate d = decodeDate(day);
    return std::string(days[static_cast<std::size_t>(isoWeekday(day) - 1)]) + ", " + stamp.substr(0, 2) +
           " " + std::string(kMonths[static_cast<std::size_t>(d.month - 1)]) + " " + stamp.substr(6, 4) +
           " " + stamp.substr(11) + " GMT";
}

WebTime fetchWebTime(HttpClient& client, const std::string& url) {
    const HttpResponse response = client.head(url);
    // Any answer carries the server's time, also one that refuses the path.
    if (response.dateHeader.empty())
        return failure(response.ok || response.error.empty() ? kUnreadableTimeMessage : response.error);
    return parseDateHeader(response.dateHeader);
}

WebTime webTimeOrClock(HttpClient& client, const std::string& url, TDate systemUtc) {
    WebTime t = fetchWebTime(client, url);
    if (t) return t;
    // The fallback has utc set and so tests as true; a caller learns of the failure only from the
    // non-empty error. Its header stays empty.
    WebTime fallback = germanTimeOfUtc(systemUtc);
    fallback.error = t.error;
    return fallback;
}

TDate systemUtcNow() {
    const auto seconds =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    // Moves the count from the epoch of system_clock to that of TDate: the instant 0 of
    // system_clock becomes day 25569. Fractions of a second are dropped before.
    return fromSeconds(static_cast<std::int64_t>(seconds) + std::int64_t{25569} * 86400);
}

std::string timeServerAddress(const Settings& settings) {
    std::string address = settings.read(kTimeServerAddress);
    return address.empty() ? settings.read(kServerAddress) : address;
}

}  // namespace velmora
