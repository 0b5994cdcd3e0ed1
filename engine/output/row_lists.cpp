/*
 * Finds repeats in lists of rows and of text lines, merges two row lists, and builds the texts and
 * messages shown for the results. Row comparison goes through one set: a pass fills it, and
 * membership decides whether an index is reported as duplicate, shared or added. Results are
 * mostly ascending indices, which later steps use to drop rows or to pick the matching source
 * lines. For merging, text is first read into lines and rows under common indices, then the rows
 * are compared, and the output is assembled from the lines.
 */
#include "engine/output/row_lists.h"

#include <algorithm>
#include <array>
#include <unordered_set>

namespace velmora {

namespace {

constexpr std::uint32_t kRowNumbers = 1594323;  // 3^13

// Bit 0 of each game's three bits (after the unused bit 0 of the set is shifted out).
constexpr std::uint64_t kGameLowBits = [] {
    std::uint64_t bits = 0;
    for (int g = 0; g < kGames; ++g) bits |= std::uint64_t{1} << (3 * g);
    return bits;
}();

// Digit weights for the row number: the first game weighs 1, the next 3, then 9.
constexpr std::array<std::uint32_t, kGames> kPowersOfThree = [] {
    std::array<std::uint32_t, kGames> p{};
    std::uint32_t v = 1;
    for (auto& x : p) {
        x = v;
        v *= 3;
    }
    return p;
}();

// One bit per row, and a hash set for sets that are no whole row. A whole row's index is its
// three bits per game read as a digit (1, 2, 4 → 0, 1, 2), without a branch.
class RowSet {
  public:
    // Rounded up to whole 64-bit words: 24912 words give 1594368 bits, enough for the highest
    // index 1594322.
    RowSet() : bits_((kRowNumbers + 63) / 64, 0) {}
    // True when the row was in the set already.
    bool insert(TErg row) {
        // The result is inverted, because the standard set reports true for a new element while
        // this method reports true for a known one.
        if (!isWhole(row)) return !others_.insert(row.bits).second;
        const std::uint32_t n = indexOf(row);
        // Word and bit of the index: n = 200 lies in word 3, bit 8.
        std::uint64_t& word = bits_[n >> 6];
        const std::uint64_t bit = std::uint64_t{1} << (n & 63);
        const bool had = (word & bit) != 0;
        word |= bit;
        return had;
    }
    bool contains(TErg row) const {
        if (!isWhole(row)) return others_.contains(row.bits);
        const std::uint32_t n = indexOf(row);
        return (bits_[n >> 6] >> (n & 63)) & 1u;
    }

  private:
    // 13 elements, one in every game.
    static bool isWhole(TErg row) {
        const std::uint64_t b = row.bits >> 1;
        // Both tests are needed. Thirteen elements alone could put two in one game and none in
        // another; one in every game alone would allow extra ones. Together they leave exactly one
        // per game, which indexOf relies on to stay inside the bit array.
        return row.size() == kGames && ((b | b >> 1 | b >> 2) & kGameLowBits) == kGameLowBits;
    }
    static std::uint32_t indexOf(TErg row) {
        std::uint64_t b = row.bits >> 1;
        std::uint32_t n = 0;
        // Bits 100 in the first game, 010 in the second and 001 in the rest give 2*1 + 1*3 = 5.
        for (int g = 0; g < kGames; ++g, b >>= 3)
            n += static_cast<std::uint32_t>((b & 7) >> 1) * kPowersOfThree[static_cast<std::size_t>(g)];
        return n;
    }
    std::vector<std::uint64_t> bits_;
    std::unordered_set<std::uint64_t> others_;
};

bool isBlank(char c) {
    // Without the cast, bytes from 0x80 up would be negative where char is signed, and parts of
    // UTF-8 letters would count as blanks.
    return static_cast<unsigned char>(c) < 33;
}

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
    return s;
}

// The separator depends on the text so far being non-empty, so a leading empty line would be lost.
// Callers here pass lines that are not blank.
void appendLine(std::string& text, std::string_view line) {
    if (!text.empty()) text += '\n';
    text += line;
}

}  // namespace

// ---- Pasted text -----------------------------------------------------------------------------

RowTextRead readPastedRows(std::string_view text) {
    return readTextRows(text, row_rule::kPastedText);
}

std::string skippedLinesMessage(const std::vector<std::size_t>& skipped) {
    if (skipped.empty()) return {};
    const std::string count =
        skipped.size() == 1 ? "Eine Zeile enthält" : std::to_string(skipped.size()) + " Zeilen enthalten";
    return count + " keine Tippreihe und wurde" + (skipped.size() == 1 ? "" : "n") +
           " übergangen.\r\rDie erste davon ist Zeile " + std::to_string(skipped.front()) + ".";
}

// The first occurrence is not reported: rows A, B, A, A give 2 and 3. The indices ascend, as
// withoutRows needs.
std::vector<std::size_t> duplicateRows(const TPufM& rows) {
    RowSet seen;
    std::vector<std::size_t> duplicates;
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (seen.insert(rows[i])) duplicates.push_back(i);
    return duplicates;
}

TPufM withoutRows(const TPufM& rows, const std::vector<std::size_t>& duplicates) {
    TPufM kept;
    // The minimum keeps the unsigned subtraction from wrapping when more indices than rows are
    // passed.
    kept.reserve(rows.size() - std::min(rows.size(), duplicates.size()));
    std::size_t d = 0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // One cursor walks the indices alongside the rows. An index that is out of order, repeated
        // or past the end stops the cursor, and the rows named after it are kept.
        if (d < duplicates.size() && duplicates[d] == i) {
            ++d;
            continue;
        }
        kept.push_back(rows[i]);
    }
    return kept;
}

std::string duplicateRowsMessage(std::size_t d, bool autoDelete) {
    if (d == 0) return "Keine doppelten Tippreihen vorhanden";
    if (d == 1)
        return autoDelete ? "Eine Tippreihe wurde gelöscht."
                          : "Die markierte Tippreihe ist doppelt und kann gelöscht werden";
    return autoDelete ? std::to_string(d) + " doppelte Tippreihen wurden gelöscht."
                      : "Die " + std::to_string(d) + " markierten Tippreihen können gelöscht werden.";
}

LineDuplicates duplicateLines(std::string_view text) {
    LineDuplicates result;
    std::unordered_set<std::string_view> seen;
    TextLineReader reader(text);
    // A flag rather than a test for empty text, so that an empty first line still gets its line
    // break.
    bool first = true;
    for (std::string_view line; reader.next(line);) {
        const std::string_view key = trimmed(line);
        if (!key.empty() && !seen.insert(key).second) {
            appendLine(result.removed, line);
            result.removedLines.push_back(reader.lineNumber());
            continue;
        }
        if (!first) result.kept += '\n';
        result.kept += line;
        first = false;
    }
    return result;
}

std::string lineDuplicatesMessage(std::size_t n) {
    if (n == 0) return paste_message::kNoLineDuplicates;
    if (n == 1) return "Eine doppelte Tippreihe gefunden und ausgesondert";
    return std::to_string(n) + " doppelte Tippreihen gefunden und ausgesondert";
}

// ---- Merging -----------------------------------------------------------------------------------

MergeList readMergeList(std::string_view text) {
    MergeList list;
    RowTextRead read = readTextRows(text, row_rule::kMergeList);
    if (!read.error.empty()) {
        list.error = std::move(read.error);
        return list;
    }
    list.rows = std::move(read.rows);
    // The second pass collects the lines that pair with the rows by index; this holds as long as
    // the reader yields one row per non-blank line. The lines are views, so the text must outlive
    // the list.
    list.lines.reserve(list.rows.size());
    TextLineReader reader(text);
    for (std::string_view line; reader.next(line);)
        if (!trimmed(line).empty()) list.lines.push_back(line);
    return list;
}

std::string mergeListTextOfFile(std::string_view bytes) {
    const DecodedText decoded(bytes);
    std::string text(decoded.text());
    for (char& c : text)
        if (c == ';' || c == '\t' || c == ',') c = ' ';
    return text;
}

std::string mergeListTextOfTipRecords(const std::vector<TScheinOffen>& records) {
    std::string text;
    // Thirteen games of two characters plus a line break make 27.
    text.reserve(records.size() * 27);
    for (std::size_t r = 0; r < records.size(); ++r) {
        // Separated by record number, so a record without any tick still keeps its own empty line.
        if (r > 0) text += '\n';
        std::string line;
        for (int g = 1; g <= kGames; ++g)
            for (int p = 1; p <= 3; ++p)
                if (records[r].ja[static_cast<std::size_t>(elementOf(g, p) - 1)] != 0) {
                    line += charOfPosition(p);
                    line += ' ';
                    break;
                }
        text += trimmed(line);
    }
    return text;
}

// Right rows are not added to the set, so repeats within the right list survive: left A with right
// A, B, B gives added 1 and 2, and one duplicate.
RowMerge mergeRows(const TPufM& left, const TPufM& right) {
    RowSet leftRows;
    for (const TErg row : left) leftRows.insert(row);
    RowMerge merge;
    for (std::size_t i = 0; i < right.size(); ++i) {
        if (leftRows.contains(right[i]))
            ++merge.duplicates;
        else
            merge.added.push_back(i);
    }
    return merge;
}

std::vector<std::size_t> sharedRows(const TPufM& left, const TPufM& right) {
    RowSet leftRows;
    for (const TErg row : left) leftRows.insert(row);
    std::vector<std::size_t> shared;
    for (std::size_t i = 0; i < right.size(); ++i)
        if (leftRows.contains(right[i])) shared.push_back(i);
    return shared;
}

// The merge must come from these same two lists, since its indices are used on the right lines
// without a range check.
std::string mergedText(const MergeList& left, const MergeList& right, const RowMerge& merge) {
    std::string text;
    for (const std::string_view line : left.lines) appendLine(text, line);
    for (const std::size_t i : merge.added) appendLine(text, right.lines[i]);
    return text;
}

std::string linesText(const MergeList& list, const std::vector<std::size_t>& indices) {
    std::string text;
    for (const std::size_t i : indices) appendLine(text, list.lines[i]);
    return text;
}

}  // namespace velmora
