#include "engine/model/matchday_rules.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/model/numbers.h"

namespace velmora {

namespace {
std::optional<int> parseClockField(std::string_view text, int max) {
    if (text.empty() || text.size() > 2) return std::nullopt;
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc{} || end != text.data() + text.size() || value < 0 || value > max)
        return std::nullopt;
    return value;
}

bool startsWithDigit(std::string_view text) {
    return !text.empty() && text.front() >= '0' && text.front() <= '9';
}
}  // namespace

std::optional<TDate> parseTimeOfDay(std::string_view text) {
    text = stripped(text);
    const std::size_t c1 = text.find(':');
    if (c1 == std::string_view::npos) return std::nullopt;
    const std::size_t c2 = text.find(':', c1 + 1);
    const auto h = parseClockField(text.substr(0, c1), 23);
    const auto m = parseClockField(
        text.substr(c1 + 1, c2 == std::string_view::npos ? std::string_view::npos : c2 - c1 - 1), 59);
    const auto s =
        c2 == std::string_view::npos ? std::optional<int>(0) : parseClockField(text.substr(c2 + 1), 59);
    if (!h || !m || !s) return std::nullopt;
    return encodeTime(*h, *m, *s);
}

int weekdayOffset(std::string_view weekday, bool fridayBefore) {
    static constexpr std::array<std::string_view, 7> kFromSaturday{"Sa", "So", "Mo", "Di", "Mi", "Do", "Fr"};
    for (int i = 0; i < 7; ++i)
        if (weekday == kFromSaturday[i]) return i == 6 && fridayBefore ? -1 : i;
    return 0;
}

TDate kickOff(TDate datum, std::string_view weekday, TDate timeOfDay, bool fridayBefore, bool substitute) {
    if (substitute) return 0;
    return datum + weekdayOffset(weekday, fridayBefore) + timeOfDay;
}

KickOffText kickOffText(TDate anstoss) {
    if (anstoss < 0) return {"", "Los"};
    return {weekdayName(anstoss), formatTime(anstoss)};
}

TDate lastSaturday(TDate date) {
    TDate day = std::floor(date);
    while (isoWeekday(day) != 6) day -= 1;
    return day;
}

void setFixAfterKickOff(TSpieltag& record, TDate now) {
    for (int g = 0; g < kGames; ++g)
        if (record.Anstoss[g] + kFinalAfterDays < now) record.Fix[g] = 1;
}

void clearFixBeforeKickOff(TSpieltag& record, TDate now) {
    for (int g = 0; g < kGames; ++g)
        if (record.Anstoss[g] > now + kNotFinalBeforeDays) record.Fix[g] = 0;
}

char resultOfGoals(std::string_view homeGoals, std::string_view awayGoals) {
    const int home = startsWithDigit(homeGoals) ? readNumberOrDefault(homeGoals) : 0;
    const int away = startsWithDigit(awayGoals) ? readNumberOrDefault(awayGoals) : 0;
    return home > away ? '1' : home == away ? '0' : '2';
}

std::array<double, 4> payoutsFromCells(const std::array<std::string, 4>& cells) {
    std::array<double, 4> payouts{};
    if (stripped(cells[3]).empty()) return payouts;
    for (int i = 0; i < 4; ++i) payouts[i] = readDecimalOrMinusOne(cells[i]);
    return payouts;
}

bool payoutsShown(TDate datum, TDate now) {
    return now - datum >= 1;
}

std::optional<std::array<std::string, 4>> payoutTexts(const TSpieltag& record) {
    if (!(record.Quote[3] > 0)) return std::nullopt;
    std::array<std::string, 4> texts;
    for (int i = 0; i < 4; ++i)
        texts[i] = record.Quote[i] > 0 ? formatNumber(record.Quote[i], 2) : kUnoccupiedPayoutText;
    return texts;
}

std::optional<StakeTexts> stakeTexts(double einsatz) {
    if (!(einsatz > 0)) return std::nullopt;
    return StakeTexts{formatNumber(einsatz, 2) + " ", formatNumber(einsatz * 2, 0) + " "};
}

namespace {
// A count field: empty (or not starting with a digit) is unknown, 255.
std::uint8_t countOrUnknown(std::string_view text) {
    const int n = readNumberOrDefault(text, true);
    return n < 0 ? 255 : static_cast<std::uint8_t>(std::min(n, 255));
}
}  // namespace

MatchdayBuildResult buildMatchdayRecord(const MatchdayFields& fields, const TSpieltag& previous, TDate now) {
    const auto fail = [](std::string message) {
        return MatchdayBuildResult{std::nullopt, std::move(message)};
    };
    for (int g = 1; g <= kGames; ++g) {
        const MatchdayGameFields& game = fields.games[g - 1];
        if (!game.substitute && !isTimeText(game.time))
            return fail(
                "Für die Anstoß-Zeit bei Spiel " + std::to_string(g) +
                " wurde kein lesbares Format, wie z. B. \"15:30\", angegeben.\r\rIch breche erst einmal ab.");
    }

    TSpieltag r = previous;
    r.Datum = fields.datum;
    for (int g = 1; g <= kGames; ++g) {
        const MatchdayGameFields& game = fields.games[g - 1];
        const std::string number = std::to_string(g);
        r.Team[idx2(g, 1)] = game.team1;
        r.Team[idx2(g, 2)] = game.team2;
        for (int k = 1; k <= 3; ++k) {
            r.Proz[idx3(g, k)] = readDecimalDotsRemoved(game.percent[k - 1]);
            r.Grad[idx3(g, k)] = readGradeLetter(game.grade[k - 1]);
            r.Rang[idx3(g, k)] =
                static_cast<std::uint8_t>(std::clamp(readNumberOrDefault(game.rank[k - 1]), 0, 39));
        }
        const auto home = readGoals(game.goals1);
        const auto away = readGoals(game.goals2);
        if (!home || !away)
            return fail("Die Tore bei Spiel " + number + " sind keine Zahl.\r\rIch breche erst einmal ab.");
        r.Tor[idx2(g, 1)] = *home;
        r.Tor[idx2(g, 2)] = *away;
        r.Ers[g - 1] = game.substitute ? 1 : 0;
        const auto result = readOutcomeDigit(game.result);
        if (!result || *result < 0 || *result > 2)
            return fail("Das Ergebnis bei Spiel " + number +
                        " ist keins der Zeichen 1, 0, 2.\r\rIch breche erst einmal ab.");
        r.Erg[g - 1] = static_cast<std::uint8_t>(*result);
        const TDate time = game.substitute ? 0 : *parseTimeOfDay(game.time);
        r.Anstoss[g - 1] = kickOff(fields.datum, game.weekday, time, fields.fridayBefore, game.substitute);
        r.Liga[g - 1] = game.league;
    }
    clearFixBeforeKickOff(r, now);
    r.Quote = payoutsFromCells(fields.payouts);
    r.Einsatz = readDecimalDotsRemoved(fields.stake);
    r.QFaktor = stripped(fields.quoteFactor).empty() ? -1 : readDecimalOrMinusOne(fields.quoteFactor);
    r.Wechsel = countOrUnknown(fields.signChanges);
    for (int i = 0; i < 4; ++i) r.GradAnz[i] = countOrUnknown(fields.gradeCounts[i]);
    for (int i = 0; i < 3; ++i) r.ZeichenAnz[i] = countOrUnknown(fields.signCounts[i]);
    return {r, ""};
}

}  // namespace velmora
