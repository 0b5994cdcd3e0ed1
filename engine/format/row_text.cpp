/*
 * Turns text into rows and rows into text. Reading runs through scanRows: it decodes the input if
 * the rule says so, builds a digit table, lets a probe line settle the layout where the rule asks
 * for that, and then tests line after line, handing results to the callbacks of the public
 * readers. Lines and values are views, so the text under them must stay alive during the scan.
 * Writing runs through rowLines, which computes the exact size first and lets writeLines fill the
 * string in place; both must therefore agree on which sets are written.
 */
#include "engine/format/row_text.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "engine/format/codepage.h"

namespace velmora {

// ---------------------------------------------------------------------------------------------
// Scanning

namespace {

// Gives `end` when the character is absent, so a last line without a break needs no special case
// in the caller.
const char* findChar(const char* from, const char* end, char c) {
    const void* at = std::memchr(from, c, static_cast<std::size_t>(end - from));
    return at ? static_cast<const char*>(at) : end;
}

// The cast matters where char is signed: bytes from 128 up would be negative there, count as
// blanks and be trimmed off UTF-8 letters.
constexpr bool isBlank(char c) {
    return static_cast<unsigned char>(c) < 33;
}

std::string_view trimmedEnd(std::string_view s) {
    while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
    return s;
}

std::string_view trimmedBoth(std::string_view s) {
    while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
    return trimmedEnd(s);
}

}  // namespace

TextLineReader::TextLineReader(std::string_view text, LineBreaks breaks)
    : at_(text.data()), end_(text.data() + text.size()), crBreaks_(breaks == LineBreaks::Any) {}

bool TextLineReader::next(std::string_view& line) {
    if (at_ == end_) return false;  // a break at the very end starts no further line
    // The next LF and CR are searched once each and kept until the reading passes them.
    if (!nextLf_ || nextLf_ < at_) nextLf_ = findChar(at_, end_, '\n');
    const char* stop = nextLf_;
    if (crBreaks_) {
        // A search without a hit stores `end_`, which is never below `at_`, so a text without CR
        // is searched for it just once and not again for each line.
        if (!nextCr_ || nextCr_ < at_) nextCr_ = findChar(at_, end_, '\r');
        if (nextCr_ < stop) stop = nextCr_;
    }
    line = std::string_view(at_, static_cast<std::size_t>(stop - at_));
    ++number_;
    at_ = stop;
    // CR LF is stepped over as one break; otherwise it would yield an extra empty line and shift
    // the line numbers. The check against `end_` comes before the look at the next byte.
    if (at_ != end_) at_ += (*at_ == '\r' && at_ + 1 != end_ && at_[1] == '\n') ? 2 : 1;
    return true;
}

std::vector<std::string_view> textLines(std::string_view text) {
    std::vector<std::string_view> lines;
    TextLineReader reader(text);
    for (std::string_view line; reader.next(line);) lines.push_back(line);
    return lines;
}

std::size_t countRowLines(std::string_view text) {
    std::size_t n = 0;
    TextLineReader reader(text);
    for (std::string_view line; reader.next(line);)
        if (!trimmedBoth(line).empty()) ++n;
    return n;
}

// The result points either into the caller's bytes, which must then outlive this object, or into
// `converted_`. The latter is why copying is ruled out: a copied view would still point into the
// source object.
DecodedText::DecodedText(std::string_view bytes) {
    if (isValidUtf8(bytes)) {
        text_ = bytes;
    } else {
        converted_ = cp1252ToUtf8(bytes);
        text_ = converted_;
    }
    if (text_.starts_with("\xEF\xBB\xBF")) text_.remove_prefix(3);  // byte-order mark of UTF-8 editors
}

// ---------------------------------------------------------------------------------------------
// Reading

namespace {

// Digit value of each byte: 1, 0, 2 for the outcome characters (and the draw letters the rule
// reads), −1 for every other byte.
using DigitTable = std::array<std::int8_t, 256>;
using CharSet = std::array<bool, 256>;

std::uint8_t byteOf(char c) {
    return static_cast<unsigned char>(c);
}

CharSet charSet(std::initializer_list<char> chars) {
    CharSet set{};
    for (const char c : chars) set[byteOf(c)] = true;
    return set;
}

// Each −1 sets the sign bit of `bad` and later digits cannot clear it, so one test after the loop
// covers all 13 characters. On false `row` holds partly invalid values and must not be used.
bool runTogether(std::string_view line, const DigitTable& digit, TAnalyseArray& row) {
    if (line.size() != static_cast<std::size_t>(kGames)) return false;
    int bad = 0;
    for (int g = 0; g < kGames; ++g) {
        const std::int8_t d = digit[byteOf(line[static_cast<std::size_t>(g)])];
        bad |= d;
        row[static_cast<std::size_t>(g)] = static_cast<std::uint8_t>(d);
    }
    return bad >= 0;
}

// Looks at indexes 0, 2, …, 24 of a line of 25 characters. What stands between the outcomes is not
// checked, so any single-byte separator passes.
bool everySecond(std::string_view line, const DigitTable& digit, TAnalyseArray& row) {
    if (line.size() != static_cast<std::size_t>(2 * kGames - 1)) return false;
    int bad = 0;
    for (int g = 0; g < kGames; ++g) {
        const std::int8_t d = digit[byteOf(line[static_cast<std::size_t>(2 * g)])];
        bad |= d;
        row[static_cast<std::size_t>(g)] = static_cast<std::uint8_t>(d);
    }
    return bad >= 0;
}

// Walks from separator to separator and stores outcomes until the line ends or a value rules it
// out. With blank and "," as separators, "1, 0" gives "1", an empty value and "0"; the empty one
// is dropped unless the rule counts it.
bool splitValues(std::string_view line, const CharSet& separator, const ValueRule& rule,
                 const DigitTable& digit, TAnalyseArray& row) {
    int count = 0;
    const char* at = line.data();
    const char* const end = at + line.size();
    while (true) {
        const char* stop = at;
        std::string_view value;
        // A shortcut with the same result as the general branch: an outcome character directly
        // before a separator or the line's end needs neither search nor trimming.
        if (at != end && digit[byteOf(*at)] >= 0 && (at + 1 == end || separator[byteOf(at[1])])) {
            value = std::string_view(at, 1);  // the common value: one outcome character
            ++stop;
        } else {
            while (stop != end && !separator[byteOf(*stop)]) ++stop;
            value = std::string_view(at, static_cast<std::size_t>(stop - at));
            if (rule.trimmed) value = trimmedBoth(value);
        }
        if (!value.empty() || rule.emptyCount) {
            // Reached with 13 values only when further ones are not allowed, since the return
            // below otherwise ends the walk at the 13th. It also keeps the index into `row` in
            // range.
            if (count == kGames) return false;  // a 14th value where exactly 13 make a row
            if (value.size() != 1) return false;
            const std::int8_t d = digit[byteOf(value.front())];
            if (d < 0) return false;
            row[static_cast<std::size_t>(count++)] = static_cast<std::uint8_t>(d);
            if (count == kGames && rule.moreAllowed) return true;
        }
        if (stop == end) break;
        // After a separator at the very end `at` equals `end`, and the next pass reads one more,
        // empty value.
        at = stop + 1;
    }
    return count == kGames;
}

bool holdsAny(std::string_view line, const CharSet& set) {
    for (const char c : line)
        if (set[byteOf(c)]) return true;
    return false;
}

std::string_view lineAsRead(std::string_view line, LineTrim trim) {
    switch (trim) {
        case LineTrim::Both:
            return trimmedBoth(line);
        case LineTrim::EndOnly:
            return trimmedEnd(line);
        case LineTrim::None:
            break;
    }
    return line;
}

// The separators that a probe line tells: "," and the first of blank, ";", tab that it holds.
CharSet separatorsOfProbe(std::string_view probe) {
    // The order decides when a probe holds several of them: a line with both blank and ";" is
    // split at "," and blank.
    for (const char c : {' ', ';', '\t'})
        if (probe.find(c) != std::string_view::npos) return charSet({',', c});
    return charSet({','});
}

// At most one row per 14 bytes (13 outcomes and a line break), the last line without its break.
std::size_t mostRows(std::string_view text) {
    // Used only to reserve space. Two rows with one LF between them take 27 bytes: 27 / 14 gives
    // 1, and the added 1 makes room for the second.
    return text.size() / (kGames + 1) + 1;
}

// The letters that `rule` reads as the draw in `text` (already decoded).
std::string drawLettersOf(std::string_view text, const RowTextRule& rule) {
    if (rule.draws == DrawLetters::Read) return "xX";
    std::string letters;
    // Each letter is judged by itself: a first line with "x" but no "X" leaves "X" without a
    // meaning in the whole text. An empty first line yields no letters, even if later lines hold
    // some.
    if (rule.draws == DrawLetters::WhenInFirstLine) {
        std::string_view first;
        if (TextLineReader(text, rule.breaks).next(first))
            for (const char c : {'x', 'X'})
                if (first.find(c) != std::string_view::npos) letters += c;
    }
    return letters;
}

// Reads the rows of `input` by `rule`: onRow(const TAnalyseArray&) for each row in line order,
// onSkip(line number) for each non-empty line without a row. Returns the rule's message, empty
// when the reading went through; after a message the rows given so far do not count.
template <class OnRow, class OnSkip>
std::string scanRows(std::string_view input, const RowTextRule& rule, OnRow&& onRow, OnSkip&& onSkip) {
    // Declared at function level because `text` and every line view may point into the conversion
    // it holds.
    std::optional<DecodedText> decoded;
    std::string_view text = input;
    if (rule.decoded) text = decoded.emplace(input).text();
    // Tested after decoding, so a file with nothing but a byte-order mark counts as empty too,
    // whereas a text of blanks or line breaks passes.
    if (rule.refuseEmptyText && text.empty()) return kEmptyTextFileMessage;

    DigitTable digit;
    digit.fill(-1);
    digit[byteOf('1')] = 1;
    digit[byteOf('0')] = 0;
    digit[byteOf('2')] = 2;
    for (const char c : drawLettersOf(text, rule)) digit[byteOf(c)] = 0;

    // The layouts that one line tells for the whole text: the first three lines that count.
    bool fixed = false;
    CharSet separator = charSet({',', ';', ' ', '\t'});
    if (rule.layout == RowLayout::FirstLineTells || rule.layout == RowLayout::ThirdLineTells) {
        // Blank lines are left out of the head for FirstLineTells but take a place in it for
        // ThirdLineTells.
        const bool nonEmptyOnly = rule.layout == RowLayout::FirstLineTells;
        std::array<std::string_view, 3> head;
        std::size_t n = 0;
        TextLineReader reader(text, rule.breaks);
        for (std::string_view line; n < head.size() && reader.next(line);)
            if (!nonEmptyOnly || !trimmedBoth(line).empty()) head[n++] = lineAsRead(line, rule.trim);
        // There is no line to judge by, and so no row either; this is not an error.
        if (n == 0) return {};
        const std::string_view probe = head[n - 1];
        // FirstLineTells measures the first line yet takes the separators from the last one
        // collected. ThirdLineTells uses that last line for both, so an empty third line, of
        // length 0, selects the run-together layout.
        fixed = nonEmptyOnly ? head[0].size() <= static_cast<std::size_t>(kGames)
                             : probe.size() <= static_cast<std::size_t>(kGames);
        separator = separatorsOfProbe(probe);
    }

    TextLineReader reader(text, rule.breaks);
    TAnalyseArray row{};
    for (std::string_view raw; reader.next(raw);) {
        // Blank lines are passed over under every trim, but the reader has counted them, so
        // reported numbers match the lines of the text.
        const std::string_view trimmed = trimmedBoth(raw);
        if (trimmed.empty()) continue;
        const std::string_view line = rule.trim == LineTrim::Both ? trimmed : lineAsRead(raw, rule.trim);
        bool isRow = false;
        switch (rule.layout) {
            case RowLayout::ThirteenOrEverySecond:
                isRow = runTogether(line, digit, row) || everySecond(line, digit, row);
                break;
            case RowLayout::EachLine:
                // 13 outcome characters hold no separator.
                isRow = runTogether(line, digit, row) ||
                        (holdsAny(line, separator) && splitValues(line, separator, rule.values, digit, row));
                break;
            case RowLayout::FirstLineTells:
            case RowLayout::ThirdLineTells:
                // The told layout binds all lines: in a split text, 13 characters run together
                // form a single value of length 13 and give no row.
                isRow = fixed ? runTogether(line, digit, row)
                              : splitValues(line, separator, rule.values, digit, row);
                break;
        }
        if (isRow) {
            onRow(row);
        } else if (rule.stopAtLineWithoutRow) {
            return "Zeile " + std::to_string(reader.lineNumber()) +
                   " enthält keine Tippreihe aus 13 Zeichen 1, 0, 2: \"" + std::string(trimmed) + "\"";
        } else {
            onSkip(reader.lineNumber());
        }
    }
    return {};
}

// Positions 1, 2, 3 of the digits 0, 1, 2.
constexpr std::array<int, 3> kPositionOfDigit{2, 1, 3};

// Game g owns bits 3g + 1 to 3g + 3, and bit 0 stays unused. A 1 in the first game sets bit 1, a 2
// in the second sets bit 3 + 3 = 6. The digits index the position table, so they must be 0, 1 or
// 2.
TErg ergOfRow(const TAnalyseArray& row) {
    std::uint64_t bits = 0;
    for (int g = 0; g < kGames; ++g)
        bits |= std::uint64_t{1} << (3 * g + kPositionOfDigit[row[static_cast<std::size_t>(g)]]);
    return TErg{bits};
}

}  // namespace

RowTextRead readTextRows(std::string_view text, const RowTextRule& rule) {
    RowTextRead read;
    read.rows.reserve(mostRows(text));
    read.error = scanRows(
        text, rule, [&](const TAnalyseArray& row) { read.rows.push_back(ergOfRow(row)); },
        [&](std::size_t line) { read.skippedLines.push_back(line); });
    // Rows are handed over while the scan is still running, so those before the failing line have
    // to be dropped here.
    if (!read.error.empty()) read.rows.clear();
    return read;
}

std::string textAsRead(std::string_view bytes, const RowTextRule& rule) {
    std::optional<DecodedText> decoded;
    std::string text(rule.decoded ? decoded.emplace(bytes).text() : bytes);
    // Taken before the loop changes anything, since the first line may be what tells the letters.
    // The replacement touches every such letter, also outside rows, and keeps length and line
    // breaks.
    const std::string letters = drawLettersOf(text, rule);
    for (char& c : text)
        if (letters.find(c) != std::string::npos) c = '0';
    return text;
}

PoolTextResult readPoolText(std::string_view text) {
    RowTextRead read = readTextRows(text, row_rule::kFilterPoolFile);
    return {std::move(read.error), std::move(read.rows)};
}

std::vector<TErg> tipRowsFromPoolText(std::string_view text) {
    // The error can be dropped because this rule neither refuses an empty text nor stops at a
    // line; text without rows gives an empty list.
    return readTextRows(text, row_rule::kMemoTip).rows;
}

std::vector<TAnalyseArray> quoteCheckRows(std::string_view text) {
    std::vector<TAnalyseArray> rows;
    rows.reserve(mostRows(text));
    // This rule has no message to return, and lines without a row are passed over silently.
    scanRows(
        text, row_rule::kMemoQuoteCheck, [&](const TAnalyseArray& row) { rows.push_back(row); },
        [](std::size_t) {});
    return rows;
}

QuoteTextRows readQuoteCheckText(std::string_view bytes) {
    QuoteTextRows result;
    result.rows.reserve(mostRows(bytes));
    scanRows(
        bytes, row_rule::kQuoteCheckFile, [&](const TAnalyseArray& row) { result.rows.push_back(row); },
        [&](std::size_t) { ++result.skippedLines; });
    return result;
}

RowTextResult readRowText(std::string_view bytes) {
    RowTextResult result;
    result.rows.reserve(mostRows(bytes));
    result.error = scanRows(
        bytes, row_rule::kRowFile, [&](const TAnalyseArray& row) { result.rows.push_back(row); },
        [](std::size_t) {});
    if (!result.error.empty()) result.rows.clear();
    return result;
}

// ---------------------------------------------------------------------------------------------
// Writing

std::string_view separatorText(TextSeparator separator) {
    switch (separator) {
        case TextSeparator::Komma:
            return ",";
        case TextSeparator::Semikolon:
            return ";";
        case TextSeparator::Leerzeichen:
            return " ";
        case TextSeparator::Ohne:
            return "";
    }
    return "";
}

std::optional<TextSeparator> separatorOfIndex(int index) {
    // The check keeps the cast to declared enumerators and must move along if their number
    // changes.
    if (index < 0 || index > 3) return std::nullopt;
    return static_cast<TextSeparator>(index);
}

namespace {

// The character of a game by its three bits (bit 0 `1`, bit 1 `0`, bit 2 `2`).
using GameChars = std::array<char, 8>;
// Indexed by the bits as a number: 2 is `0` alone and gives '0', while 5 is `1` and `2` together
// and gives '?'.
constexpr GameChars kOnlyOutcome{'?', '1', '0', '?', '2', '?', '?', '?'};  // "?" unless exactly one
// The lowest bit set wins, so the order is 1, 0, 2: index 6, holding `0` and `2`, gives '0'. Only
// index 0 has no outcome to show.
constexpr GameChars kFirstOutcome{'?', '1', '0', '1', '2', '1', '0', '1'};

// Bit 0 of each game's three bits (after the unused bit 0 of the set is shifted out).
constexpr std::uint64_t kGameLowBits = [] {
    std::uint64_t bits = 0;
    for (int g = 0; g < kGames; ++g) bits |= std::uint64_t{1} << (3 * g);
    return bits;
}();

// Folds each game's three bits onto its lowest one. A game with only `2`, bits 100, arrives there
// through b >> 2; bits of neighbouring games land on other positions and are masked out.
bool everyGameHoldsOne(TErg set) {
    const std::uint64_t b = set.bits >> 1;
    return ((b | b >> 1 | b >> 2) & kGameLowBits) == kGameLowBits;
}

// Writes the lines of rowLines; `Separator` is the separator's length when it is 0 or 1, else
// any length is written from `separator`.
template <int Separator>
char* writeLines(char* p, const TPufM& rows, std::string_view separator, std::string_view lineEnd,
                 const GameChars& chars, bool completeSetsOnly) {
    const char sep = separator.empty() ? '\0' : separator.front();
    // Requires a line end of at least one character.
    const char end0 = lineEnd.front();
    const bool twoCharEnd = lineEnd.size() == 2;
    for (const TErg set : rows) {
        // Must be the same test as in the count of rowLines, because the buffer has room for
        // exactly the counted lines and nothing here checks its end.
        if (completeSetsOnly && !everyGameHoldsOne(set)) continue;
        std::uint64_t bits = set.bits >> 1;
        for (int g = 0; g < kGames; ++g, bits >>= 3) {
            if constexpr (Separator == 1) {
                if (g > 0) *p++ = sep;
            } else if constexpr (Separator > 1) {
                if (g > 0) p = std::copy(separator.begin(), separator.end(), p);
            }
            *p++ = chars[bits & 7];
        }
        *p++ = end0;
        if (twoCharEnd) *p++ = lineEnd[1];
    }
    return p;
}

// One line per set: its 13 game characters joined by `separator`, `lineEnd` (one or two
// characters) after each line but the last one unless `endAfterLast`.
std::string rowLines(const TPufM& rows, std::string_view separator, std::string_view lineEnd,
                     bool endAfterLast, const GameChars& chars, bool completeSetsOnly) {
    std::size_t count = rows.size();
    // Counts beforehand so that the string is allocated once at its final size.
    if (completeSetsOnly) {
        count = 0;
        for (const TErg set : rows) count += everyGameHoldsOne(set) ? 1 : 0;
    }
    // For "," and CR LF this is 13 + 12 + 2 = 27 characters.
    const std::size_t lineLength = kGames + (kGames - 1) * separator.size() + lineEnd.size();
    std::string text(count * lineLength, '\0');
    switch (separator.size()) {
        case 0:
            writeLines<0>(text.data(), rows, separator, lineEnd, chars, completeSetsOnly);
            break;
        case 1:
            writeLines<1>(text.data(), rows, separator, lineEnd, chars, completeSetsOnly);
            break;
        default:
            // Stands for every length above 1, as the separator is then copied whole.
            writeLines<2>(text.data(), rows, separator, lineEnd, chars, completeSetsOnly);
            break;
    }
    // Without rows there is no line end to cut, and the subtraction would wrap around.
    if (!endAfterLast && !text.empty()) text.resize(text.size() - lineEnd.size());
    return text;
}

}  // namespace

std::string poolText(const TPufM& rows, TextSeparator separator) {
    // Incomplete sets are kept, so line n of the text belongs to row n of the list.
    return rowLines(rows, separatorText(separator), "\n", false, kOnlyOutcome, false);
}

std::string writePoolText(const TPufM& rows, std::string_view separator) {
    return rowLines(rows, separator, "\r\n", true, kFirstOutcome, true);
}

}  // namespace velmora
