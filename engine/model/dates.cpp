#include "engine/model/dates.h"

#include <cmath>
#include <cstdio>
#include <ctime>

namespace velmora {

namespace {
constexpr int kEpochShift = 25569;  // days from 30 Dec 1899 to 1 Jan 1970

constexpr TDate kFirstFileDate = 2;        // 1 Jan 1900
constexpr TDate kEndOfFileDates = 109940;  // 1 Jan 2201
// ±10 million days are about 27,000 years: far inside what a long and std::chrono take.
constexpr TDate kConvertibleDays = 1e7;

std::chrono::sys_days toSysDays(TDate date) {
    if (!(std::fabs(date) < kConvertibleDays)) date = 0;
    return std::chrono::sys_days{std::chrono::days{static_cast<long>(std::floor(date)) - kEpochShift}};
}
}  // namespace

bool isDateInRange(TDate date) {
    return date >= kFirstFileDate && date < kEndOfFileDates;  // false for NaN
}

TDate encodeDate(int year, int month, int day) {
    using namespace std::chrono;
    const sys_days d{std::chrono::year{year} / std::chrono::month{static_cast<unsigned>(month)} /
                     std::chrono::day{static_cast<unsigned>(day)}};
    return static_cast<TDate>(d.time_since_epoch().count() + kEpochShift);
}

TDate encodeDate(const CivilDate& date) {
    return encodeDate(date.year, date.month, date.day);
}

CivilDate decodeDate(TDate date) {
    const std::chrono::year_month_day ymd{toSysDays(date)};
    return {static_cast<int>(ymd.year()), static_cast<int>(static_cast<unsigned>(ymd.month())),
            static_cast<int>(static_cast<unsigned>(ymd.day()))};
}

TDate encodeTime(int hour, int minute, int second) {
    return (hour * 3600.0 + minute * 60.0 + second) / 86400.0;
}

void decodeTime(TDate dateTime, int& hour, int& minute, int& second) {
    if (!(std::fabs(dateTime) < kConvertibleDays)) dateTime = 0;
    const double frac = dateTime - std::floor(dateTime);
    long total = std::lround(frac * 86400.0);
    if (total >= 86400) total = 86399;
    hour = static_cast<int>(total / 3600);
    minute = static_cast<int>(total / 60 % 60);
    second = static_cast<int>(total % 60);
}

int isoWeekday(TDate date) {
    return static_cast<int>(std::chrono::weekday{toSysDays(date)}.iso_encoding());
}

std::string weekdayName(TDate date) {
    static const char* const names[] = {"Mo", "Di", "Mi", "Do", "Fr", "Sa", "So"};
    return names[isoWeekday(date) - 1];
}

std::string formatDate(TDate date) {
    const CivilDate d = decodeDate(date);
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d.%02d.%04d", d.day, d.month, d.year);
    return buf;
}

std::string formatDateCompact(TDate date) {
    const CivilDate d = decodeDate(date);
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d%02d%04d", d.day, d.month, d.year);
    return buf;
}

std::optional<TDate> parseDate(std::string_view text) {
    int parts[3] = {0, 0, 0};
    std::size_t digits[3] = {0, 0, 0};
    std::size_t part = 0;
    for (const char c : text) {
        if (c == '.' && part < 2) {
            ++part;
        } else if (c >= '0' && c <= '9' && digits[part] < 4) {
            parts[part] = parts[part] * 10 + (c - '0');
            ++digits[part];
        } else {
            return std::nullopt;
        }
    }
    const CivilDate d{parts[2], parts[1], parts[0]};
    if (part != 2 || digits[0] == 0 || digits[0] > 2 || digits[1] == 0 || digits[1] > 2 || digits[2] != 4 ||
        d.year < 1900 || d.year > 2200 || d.month < 1 || d.month > 12 || d.day < 1)
        return std::nullopt;
    const TDate date = encodeDate(d);
    if (decodeDate(date) != d) return std::nullopt;  // 31.04. and 29.02. of a common year
    return date;
}

std::string formatTime(TDate dateTime) {
    int h, m, s;
    decodeTime(dateTime, h, m, s);
    char buf[8];
    std::snprintf(buf, sizeof buf, "%02d:%02d", h, m);
    return buf;
}

std::int64_t toSeconds(TDate dateTime) {
    if (!(std::fabs(dateTime) < kConvertibleDays)) dateTime = 0;
    return std::llround(dateTime * 86400.0);
}

TDate fromSeconds(std::int64_t seconds) {
    return static_cast<TDate>(seconds) / 86400.0;
}

std::string formatDateTime(TDate dateTime) {
    const std::int64_t s = toSeconds(dateTime);
    const std::int64_t day = s >= 0 ? s / 86400 : -((-s + 86399) / 86400);
    const std::int64_t time = s - day * 86400;
    const CivilDate d = decodeDate(static_cast<TDate>(day));
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d.%02d.%04d %02d:%02d:%02d", d.day, d.month, d.year,
                  static_cast<int>(time / 3600), static_cast<int>(time / 60 % 60),
                  static_cast<int>(time % 60));
    return buf;
}

namespace {
// Exactly `width` ASCII digits at `at`.
std::optional<int> fixedDigits(std::string_view text, std::size_t at, std::size_t width) {
    int value = 0;
    for (std::size_t i = at; i < at + width; ++i) {
        if (i >= text.size() || text[i] < '0' || text[i] > '9') return std::nullopt;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}
}  // namespace

int daysInMonth(int year, int month) {
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return 0;
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : days[month - 1];
}

std::optional<TDate> parseDateTime(std::string_view text) {
    if (text.size() != 19 || text[10] != ' ' || text[13] != ':' || text[16] != ':') return std::nullopt;
    const auto date = parseDate(text.substr(0, 10));
    const auto hour = fixedDigits(text, 11, 2), minute = fixedDigits(text, 14, 2),
               second = fixedDigits(text, 17, 2);
    if (!date || !hour || !minute || !second || *hour > 23 || *minute > 59 || *second > 59)
        return std::nullopt;
    return fromSeconds(static_cast<std::int64_t>(*date) * 86400 + *hour * 3600 + *minute * 60 + *second);
}

TDate SystemClock::now() const {
    const std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    return encodeDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday) +
           encodeTime(local.tm_hour, local.tm_min, local.tm_sec);
}

}  // namespace velmora
