#pragma once
// Rows as text: every reader of rows from a text (a file or a text field) and the writers of pool
// text, over one scanner.
//
// The scanner is shared by every reader: a file's bytes are taken as UTF-8 when they are valid
// UTF-8 (a byte-order mark dropped) and as Windows-1252 otherwise, converted once for the whole
// text; lines end at CR LF, LF or CR (a break at the very end starts no further line); codes
// below 33 are blanks; the outcome characters are 1, 0 and 2, and X or x stand for the draw where
// the reader's rule reads them. Nothing is copied per line or per value.
//
// The readers differ in their rule (RowTextRule): which line tells the layout, which separators
// count, how values are trimmed and counted, what a line that holds no row does. Each caller's
// rule is a constant in `row_rule`; the functions below the rules read with them.

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/model/row.h"

namespace velmora {

// ---------------------------------------------------------------------------------------------
// Scanning

enum class LineBreaks {
    Any,     // CR LF, LF or CR
    LfOnly,  // LF; a CR stays in the line (a blank at its end)
};

// The lines of a text one after another as views into it.
class TextLineReader {
  public:
    explicit TextLineReader(std::string_view text, LineBreaks breaks = LineBreaks::Any);
    // The next line without its break; false after the last one.
    bool next(std::string_view& line);
    // The number of the line `next` gave last, from 1.
    std::size_t lineNumber() const { return number_; }

  private:
    const char* at_;
    const char* end_;
    const char* nextLf_ = nullptr;
    const char* nextCr_ = nullptr;
    bool crBreaks_;
    std::size_t number_ = 0;
};

// The lines of a memo text (LineBreaks::Any).
std::vector<std::string_view> textLines(std::string_view text);
// The number of lines that hold more than blanks.
std::size_t countRowLines(std::string_view text);

// Bytes from a file or a paste as UTF-8: a view of the bytes when they are valid UTF-8 (byte-order
// mark dropped), else of their Windows-1252 conversion held inside.
class DecodedText {
  public:
    explicit DecodedText(std::string_view bytes);
    DecodedText(const DecodedText&) = delete;
    DecodedText& operator=(const DecodedText&) = delete;
    std::string_view text() const { return text_; }

  private:
    std::string converted_;
    std::string_view text_;
};

// ---------------------------------------------------------------------------------------------
// Rules

enum class DrawLetters {
    NotRead,          // X and x are no outcome
    Read,             // X and x are the draw
    WhenInFirstLine,  // x is the draw when the first line holds an x, X likewise
};

enum class LineTrim {
    Both,     // a line loses its blanks at both ends
    EndOnly,  // only at its end
    None,     // a line is read as it stands
};

enum class RowLayout {
    // A line of 13 characters, or of 25 whose characters 1, 3, …, 25 are the outcomes.
    ThirteenOrEverySecond,
    // Each line by itself: split into values when it holds a separator, else its 13 characters
    // run together. Separators: ",", ";", blank, tab.
    EachLine,
    // The first non-empty line tells: with at most 13 characters every line of 13 outcome
    // characters is a row; otherwise lines are split at "," and at the first of blank, ";", tab
    // found in the third non-empty line (the last one when there are fewer).
    FirstLineTells,
    // The third line (the last one when there are fewer; empty lines count) tells: shorter than
    // 14 characters, every line of 13 outcome characters is a row; otherwise lines are split at
    // "," and at the first of blank, ";", tab found in that line.
    ThirdLineTells,
};

// How the values of a split line give a row: the first 13 must be single outcome characters.
struct ValueRule {
    bool trimmed = false;      // each value loses its blanks at both ends
    bool emptyCount = false;   // empty values count (and give no row among the first 13); else dropped
    bool moreAllowed = false;  // values after the 13th are ignored; else exactly 13 make a row
};

struct RowTextRule {
    bool decoded = false;  // bytes: UTF-8 or Windows-1252 (see DecodedText); else the text as it is
    LineBreaks breaks = LineBreaks::Any;
    DrawLetters draws = DrawLetters::Read;
    LineTrim trim = LineTrim::Both;  // a line of blanks only is passed over whatever the trim
    RowLayout layout = RowLayout::EachLine;
    ValueRule values;  // for split lines
    // The first non-empty line without a row ends the reading: no rows and a message naming the
    // line. Otherwise such lines are skipped.
    bool stopAtLineWithoutRow = false;
    bool refuseEmptyText = false;  // a text of no characters at all: kEmptyTextFileMessage
};

namespace row_rule {
// A text file of a pool for the basic filters.
inline constexpr RowTextRule kFilterPoolFile{.decoded = false,
                                             .breaks = LineBreaks::LfOnly,
                                             .draws = DrawLetters::WhenInFirstLine,
                                             .trim = LineTrim::EndOnly,
                                             .layout = RowLayout::ThirteenOrEverySecond,
                                             .values = {},
                                             .stopAtLineWithoutRow = false,
                                             .refuseEmptyText = true};
// The pool window's text saved as a tip file.
inline constexpr RowTextRule kMemoTip{.decoded = false,
                                      .breaks = LineBreaks::Any,
                                      .draws = DrawLetters::Read,
                                      .trim = LineTrim::Both,
                                      .layout = RowLayout::FirstLineTells,
                                      .values = {.trimmed = true, .emptyCount = false, .moreAllowed = false},
                                      .stopAtLineWithoutRow = false,
                                      .refuseEmptyText = false};
// The pool window's text handed to the quote check.
inline constexpr RowTextRule kMemoQuoteCheck{
    .decoded = false,
    .breaks = LineBreaks::Any,
    .draws = DrawLetters::NotRead,
    .trim = LineTrim::Both,
    .layout = RowLayout::EachLine,
    .values = {.trimmed = true, .emptyCount = false, .moreAllowed = false},
    .stopAtLineWithoutRow = false,
    .refuseEmptyText = false};
// A text file opened in the quote check.
inline constexpr RowTextRule kQuoteCheckFile{
    .decoded = true,
    .breaks = LineBreaks::Any,
    .draws = DrawLetters::Read,
    .trim = LineTrim::None,
    .layout = RowLayout::ThirdLineTells,
    .values = {.trimmed = true, .emptyCount = true, .moreAllowed = true},
    .stopAtLineWithoutRow = false,
    .refuseEmptyText = false};
// A text file of rows read for the analysis (beside tip files).
inline constexpr RowTextRule kRowFile{.decoded = true,
                                      .breaks = LineBreaks::Any,
                                      .draws = DrawLetters::Read,
                                      .trim = LineTrim::Both,
                                      .layout = RowLayout::EachLine,
                                      .values = {.trimmed = false, .emptyCount = false, .moreAllowed = true},
                                      .stopAtLineWithoutRow = true,
                                      .refuseEmptyText = false};
// A text file of the prize table: read like the basic filters' pool file, but from a user's file
// (UTF-8 or Windows-1252, any line break) with its lines trimmed.
inline constexpr RowTextRule kPrizeTableFile{.decoded = true,
                                             .breaks = LineBreaks::Any,
                                             .draws = DrawLetters::WhenInFirstLine,
                                             .trim = LineTrim::Both,
                                             .layout = RowLayout::ThirteenOrEverySecond,
                                             .values = {},
                                             .stopAtLineWithoutRow = false,
                                             .refuseEmptyText = true};
// A text file of the prize table XL: read like the quote check's text file; an empty file is
// refused.
inline constexpr RowTextRule kPrizeTableXlFile{
    .decoded = true,
    .breaks = LineBreaks::Any,
    .draws = DrawLetters::Read,
    .trim = LineTrim::None,
    .layout = RowLayout::ThirdLineTells,
    .values = {.trimmed = true, .emptyCount = true, .moreAllowed = true},
    .stopAtLineWithoutRow = false,
    .refuseEmptyText = true};
// Text pasted or loaded into the input window and read out into its rows table: the pool
// window's rule for its tip file, with values after the 13th ignored.
inline constexpr RowTextRule kPastedText{
    .decoded = true,
    .breaks = LineBreaks::Any,
    .draws = DrawLetters::Read,
    .trim = LineTrim::Both,
    .layout = RowLayout::FirstLineTells,
    .values = {.trimmed = true, .emptyCount = false, .moreAllowed = true},
    .stopAtLineWithoutRow = false,
    .refuseEmptyText = false};
// A list of the merging window: every non-empty line is one row, written by itself (13
// characters, or 13 values apart); a line without a row stops the reading.
inline constexpr RowTextRule kMergeList{
    .decoded = true,
    .breaks = LineBreaks::Any,
    .draws = DrawLetters::Read,
    .trim = LineTrim::Both,
    .layout = RowLayout::EachLine,
    .values = {.trimmed = true, .emptyCount = false, .moreAllowed = false},
    .stopAtLineWithoutRow = true,
    .refuseEmptyText = false};
}  // namespace row_rule

// ---------------------------------------------------------------------------------------------
// Reading

inline constexpr const char* kEmptyTextFileMessage = "Die Datei ist leer. Ich kann nichts einlesen.";
inline constexpr const char* kNoRowsInTextMessage =
    "Der Inhalt der Datei besteht nicht aus Reihen mit jeweils 13 Tippzeichen. Ich konnte daher nichts "
    "einlesen.";

struct [[nodiscard]] RowTextRead {
    TPufM rows;
    std::vector<std::size_t> skippedLines;  // numbers (from 1) of the non-empty lines without a row
    std::string error;                      // kEmptyTextFileMessage, or the line without a row (then no rows)
};
RowTextRead readTextRows(std::string_view text, const RowTextRule& rule);
// The text as `rule` reads it: decoded as the rule says, every letter it reads as the draw shown
// as "0" (a window's memo shows a read file so).
std::string textAsRead(std::string_view bytes, const RowTextRule& rule);

// The callers' readers, each with its rule and its result.

struct [[nodiscard]] PoolTextResult {
    std::string error;  // kEmptyTextFileMessage
    TPufM rows;         // empty: kNoRowsInTextMessage
};
// row_rule::kFilterPoolFile.
PoolTextResult readPoolText(std::string_view text);

// "Als Spielschein speichern": row_rule::kMemoTip.
std::vector<TErg> tipRowsFromPoolText(std::string_view text);

// "Reihen auf Quoten- Faktor checken": row_rule::kMemoQuoteCheck.
std::vector<TAnalyseArray> quoteCheckRows(std::string_view text);

// The text import of the quote check: row_rule::kQuoteCheckFile.
struct [[nodiscard]] QuoteTextRows {
    std::vector<TAnalyseArray> rows;
    int skippedLines = 0;  // non-empty lines without a row
};
QuoteTextRows readQuoteCheckText(std::string_view bytes);

// Rows of a text file for the analysis: row_rule::kRowFile. Each non-empty line holds one row:
// its 13 outcome characters run together, or 13 or more values of which the first 13 are the
// outcomes (further columns, such as a hit count, are ignored).
struct [[nodiscard]] RowTextResult {
    std::vector<TAnalyseArray> rows;
    std::string error;  // empty on success; names the first line that holds no row
};
RowTextResult readRowText(std::string_view bytes);

// ---------------------------------------------------------------------------------------------
// Writing

// The separator choice "Trenner", index 0..3.
enum class TextSeparator { Komma = 0, Semikolon = 1, Leerzeichen = 2, Ohne = 3 };
inline constexpr std::array<std::string_view, 4> kTextSeparatorNames{"Komma", "Semikolon", "Leerzeichen",
                                                                     "ohne"};

std::string_view separatorText(TextSeparator separator);  // ",", ";", " ", ""
std::optional<TextSeparator> separatorOfIndex(int index);

// The pool window's text: one line per row, its 13 outcome characters joined by the separator;
// lines joined by "\n" (no line break after the last). A game of a set that holds none or
// several of its outcomes shows "?".
std::string poolText(const TPufM& rows, TextSeparator separator);

// The basic filters' text file: one line per row, the 13 outcomes joined by `separator` (may be
// empty), each line followed by CR LF. A game is written by its first outcome; a set with a game
// without any is left out.
std::string writePoolText(const TPufM& rows, std::string_view separator);

namespace pool_message {
inline constexpr const char* kEmptyMemo =
    "Das Textfeld ist leer. Es gibt nichts zu speichern.\r\rIch breche erst einmal ab.";
inline constexpr const char* kNothingToCheck = "Es gibt nichts zu checken.\r\rIch breche erst einmal ab.";
}  // namespace pool_message

}  // namespace velmora
