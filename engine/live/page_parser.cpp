/*
 * Reads one pairing from a decoded day page by matching patterns on its markup. GamePatterns
 * compiles the two page names into searches, and readGame drives the rest: it takes the goals from
 * the score link, cuts out the game's block with gameBlock, lets classifyBlock pick a state from
 * that block and asks readMinute for the minute of a running game. statusText then turns state and
 * minute into the label. Nothing is kept between calls except fixed patterns built once in
 * function-local statics.
 */
#include "engine/live/page_parser.h"

#include <array>

namespace velmora {

namespace {
// Blanks and tags between the names and the dash.
constexpr std::string_view kGap = "(?:\\s|<[^>]+>)*";
// The gap and the escaped names capture nothing, so these three groups keep the numbers 1 to 3
// inside score_. A link of another class, such as "pre", does not match.
constexpr std::string_view kScoreLink = "<a[^>]*class=\"(fin|live)\"[^>]*>\\s*(\\d+)\\s*-\\s*(\\d+)\\s*</a>";
constexpr int kLargestMinute = 999;

std::string pairingPattern(std::string_view home, std::string_view away) {
    std::string p = escapeForPattern(home);
    p += kGap;
    p += '-';
    p += kGap;
    p += escapeForPattern(away);
    return p;
}

const PagePattern& addedTimePattern() {
    static const PagePattern p("\\d+\\+");
    return p;
}
const PagePattern& kickOffPattern() {
    static const PagePattern p("<span>\\d{1,2}:\\d{2}</span>");
    return p;
}
}  // namespace

std::string stateText(int state) {
    static constexpr std::array<const char*, 8> texts{"unbekannt",  "nicht begonnen", "live",
                                                      "Halbzeit",   "Nachspielzeit",  "beendet",
                                                      "verschoben", "abgesagt"};
    return state >= 0 && state < static_cast<int>(texts.size()) ? texts[static_cast<std::size_t>(state)]
                                                                : texts[0];
}

GamePatterns::GamePatterns(std::string_view home, std::string_view away)
    : usable_(!home.empty() && !away.empty()),
      lead_(escapeForPattern(home)),
      pairing_(pairingPattern(home, away)),
      score_(pairingPattern(home, away) + std::string(kGap) + std::string(kScoreLink)) {
    // usable_ is declared first and so is set from the names before the patterns exist; the
    // compile results can join only here.
    usable_ = usable_ && lead_.valid() && pairing_.valid() && score_.valid();
}

std::optional<PatternMatch> GamePatterns::findPairing(const PageText& page) const {
    if (!usable_) return std::nullopt;
    return pairing_.findLed(lead_, page);
}

std::optional<PatternMatch> GamePatterns::findScore(const PageText& page) const {
    if (!usable_) return std::nullopt;
    return score_.findLed(lead_, page);
}

PageText gameBlock(const PageText& page, std::size_t pairingStart) {
    const std::string_view text = page.view();
    // The walk back starts one character after the pairing's start.
    const std::size_t walkFrom = advanceChars(text, pairingStart, 1);
    std::size_t start = text.rfind("<span", walkFrom);
    if (start == std::string_view::npos) start = 0;
    const std::size_t br = text.find("<br />", pairingStart);
    std::size_t end =
        br == std::string_view::npos ? advanceChars(text, start, kBlockWithoutBreakChars) : br + 6;
    end = std::min(end, advanceChars(text, start, kMaxBlockChars));
    return page.slice(start, end);
}

// The order of the tests matters. A game at 45+2 can have a link of class live as well as the
// added-time clock, and a kick-off time may stand in the same block, so the more telling signs are
// tried first. An empty block gives kStateUnknown.
int classifyBlock(const PageText& block) {
    // The plain finds are case-sensitive, so they need the lowered copy; the two patterns ignore
    // case anyway.
    const PageText lower = block.asciiLower();
    const std::string_view text = lower.view();
    if (text.find("class=\"fin\"") != std::string_view::npos) return kStateFinished;
    if (text.find("halbzeit") != std::string_view::npos) return kStateHalfTime;
    if (addedTimePattern().find(lower)) return kStateAddedTime;
    if (text.find("class=\"live\"") != std::string_view::npos) return kStateLive;
    if (kickOffPattern().find(lower)) return kStateNotStarted;
    return kStateUnknown;
}

MinuteReading readMinute(const PageText& block) {
    static const PagePattern withAdded("(\\d+)\\+(\\d+)");
    static const PagePattern plus("(\\d+)\\+");
    static const PagePattern apostrophe("(\\d+)'");
    const std::string_view text = block.view();
    MinuteReading r;
    // The pair must be tried first: on 45+2' the second pattern would lose the 2, and the
    // apostrophe pattern would read 2 as the minute. A number above 999 leaves its field empty.
    if (const auto m = withAdded.find(block)) {
        r.minute = readDigitRun(m->group(text, 1), kLargestMinute);
        r.added = readDigitRun(m->group(text, 2), kLargestMinute);
    } else if (const auto m = plus.find(block)) {
        r.minute = readDigitRun(m->group(text, 1), kLargestMinute);
    } else if (const auto m = apostrophe.find(block)) {
        r.minute = readDigitRun(m->group(text, 1), kLargestMinute);
    }
    return r;
}

std::string statusText(int state, std::optional<int> minute) {
    switch (state) {
        case kStateLive:
            return minute ? std::to_string(*minute) + ". Min." : "live";
        case kStateHalfTime:
            return "Halbzeit";
        case kStateAddedTime:
            // An empty minute is unequal to 45, so it gets the second text, just as 90 does.
            return minute == 45 ? "Nachspielzeit 1. HZ" : "90. Min. Nachspielzeit";
        case kStateFinished:
            return "beendet";
        default:
            return stateText(state);
    }
}

GameReading readGame(const PageText& page, const GamePatterns& patterns) {
    GameReading r;
    const auto score = patterns.findScore(page);
    if (!score) return r;
    const std::string_view text = page.view();
    const auto home = readDigitRun(score->group(text, 2), kMaxGoals);
    const auto away = readDigitRun(score->group(text, 3), kMaxGoals);
    // A count such as 31 ends the reading before a field is set, so the caller sees the same as
    // without a score link.
    if (!home || !away) return r;
    r.matched = true;
    r.home = *home;
    r.away = *away;
    const auto pairing = patterns.findPairing(page);
    const PageText block = pairing ? gameBlock(page, pairing->start) : PageText();
    r.state = classifyBlock(block);
    // In the other states the minute stays empty, even if the block holds digits with an
    // apostrophe.
    if (r.state == kStateLive || r.state == kStateAddedTime) {
        const MinuteReading minute = readMinute(block);
        r.minute = minute.minute;
        r.added = minute.added;
    }
    r.text = statusText(r.state, r.minute);
    return r;
}

GameReading readGame(const PageText& page, std::string_view home, std::string_view away) {
    return readGame(page, GamePatterns(home, away));
}

}  // namespace velmora
