#pragma once
// Dates as stored on disk: Doubles counting days since 30 December 1899, the fraction being the
// time of day. Every conversion lives here.

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace velmora {

using TDate = double;

struct CivilDate {
    int year = 1899;
    int month = 12;
    int day = 30;
    friend bool operator==(const CivilDate&, const CivilDate&) = default;
};

// Dates a file may carry: 1 Jan 1900 to 31 Dec 2200. Anything else, or no number at all, is
// no date; the readers turn it into the record's "no date" value.
bool isDateInRange(TDate date);

TDate encodeDate(int year, int month, int day);
TDate encodeDate(const CivilDate& date);
// The day part (floor), also for times before 1899. The conversions are defined for every
// value: one that is no number or lies millennia away is taken as day 0.
CivilDate decodeDate(TDate date);
// Hours, minutes and seconds of the day part of a date-time.
TDate encodeTime(int hour, int minute, int second = 0);
void decodeTime(TDate dateTime, int& hour, int& minute, int& second);

// ISO weekday 1..7, Monday first.
int isoWeekday(TDate date);
// "Mo".."So"
std::string weekdayName(TDate date);

// dd.mm.yyyy and ddmmyyyy, as used by file names.
std::string formatDate(TDate date);
std::string formatDateCompact(TDate date);
// hh:mm
std::string formatTime(TDate dateTime);
// A date typed as d.m.yyyy or dd.mm.yyyy, from 1900 to 2200; nothing for any other text.
std::optional<TDate> parseDate(std::string_view text);

// Date-times in whole seconds, so that comparisons do not hang on the last bit of a Double:
// 20:15:00 is 15 minutes before 20:30:00, not a fraction of a second less.
std::int64_t toSeconds(TDate dateTime);
TDate fromSeconds(std::int64_t seconds);
// "dd.mm.yyyy hh:mm:ss"; the reader takes exactly that form (a date as parseDate() reads it and a
// time of day) and nothing else.
std::string formatDateTime(TDate dateTime);
std::optional<TDate> parseDateTime(std::string_view text);
// Days in a month of a year (Gregorian).
int daysInMonth(int year, int month);

// The clock of the program, injected so that tests can fix "now".
class Clock {
  public:
    virtual ~Clock() = default;
    virtual TDate now() const = 0;  // local date-time
};

class SystemClock final : public Clock {
  public:
    TDate now() const override;
};

class FixedClock final : public Clock {
  public:
    explicit FixedClock(TDate now) : now_(now) {}
    TDate now() const override { return now_; }
    void set(TDate now) { now_ = now; }

  private:
    TDate now_;
};

}  // namespace velmora
