#pragma once
// Lists of rows brought in from outside or joined: the read-out of pasted text, duplicates among
// its lines and among its rows, and the merging of two lists by their rows.
//
// Rows are compared as rows, never as text: "1 0 2 …" from a tip file, "1;0;2;…" and "1X2…"
// from a text are the same row. Duplicates are found through a set of the 3^13 row numbers, so
// each check is one pass over the rows.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/format/row_text.h"
#include "engine/model/row.h"

namespace velmora {

// ---- Pasted text -----------------------------------------------------------------------------

namespace paste_message {
inline constexpr const char* kEmptyText =
    "Das Textfeld ist leer. Es gibt nichts zu übertragen.\r\rIch breche erst einmal ab.";
inline constexpr const char* kEmptyLines =
    "Leere Zeilen gibt es reichlich.\r\rAlle doppelten gelöscht - das war ein Scherz!";
inline constexpr const char* kNoLineDuplicates = "Keine doppelten Tippreihen gefunden";
inline constexpr const char* kEmptyTable = "Eine leere Tabelle exportiere ich nicht.";
}  // namespace paste_message

// Read-out of a text field's or a file's text (row_rule::kPastedText).
RowTextRead readPastedRows(std::string_view text);
// "Die erste nicht lesbare Zeile …": the information on skipped lines, empty when none.
std::string skippedLinesMessage(const std::vector<std::size_t>& skippedLines);

// The indices (from 0) of the rows equal to an earlier row, in order.
std::vector<std::size_t> duplicateRows(const TPufM& rows);
// The rows without those at `duplicates` (ascending indices).
TPufM withoutRows(const TPufM& rows, const std::vector<std::size_t>& duplicates);
// LDopp after a check of d duplicates, deleted at once when `autoDelete`.
std::string duplicateRowsMessage(std::size_t d, bool autoDelete);

// Duplicate lines of a text field: a line equal after trimming to an earlier non-empty line is
// removed; empty lines stay.
struct LineDuplicates {
    std::string kept;                       // the remaining lines joined by "\n"
    std::string removed;                    // the removed lines as they stood, joined by "\n"
    std::vector<std::size_t> removedLines;  // their numbers from 1
};
LineDuplicates duplicateLines(std::string_view text);
// LErg after removing n lines.
std::string lineDuplicatesMessage(std::size_t n);

// ---- Merging -----------------------------------------------------------------------------------

// A list of the merging window: its non-empty lines as they stand and the row of each.
struct [[nodiscard]] MergeList {
    std::vector<std::string_view> lines;  // views into the text read
    TPufM rows;                           // rows[i] is the row of lines[i]
    std::string error;                    // names the first line without a row; then no rows
};
MergeList readMergeList(std::string_view text);

// A text file loaded into a list: ";", tab and "," become blanks.
std::string mergeListTextOfFile(std::string_view bytes);
// A tip file loaded into a list: per record and game the first ticked outcome and a blank, the
// line trimmed at its end; lines joined by "\n".
std::string mergeListTextOfTipRecords(const std::vector<TScheinOffen>& records);

// The right rows that are not among the left rows (indices from 0, in order; repeats stay), and
// how many right rows are among the left.
struct RowMerge {
    std::vector<std::size_t> added;
    std::size_t duplicates = 0;
};
RowMerge mergeRows(const TPufM& left, const TPufM& right);
// The indices of the right rows that are among the left rows, in order.
std::vector<std::size_t> sharedRows(const TPufM& left, const TPufM& right);

// The middle list: the left lines, then the added right lines, joined by "\n".
std::string mergedText(const MergeList& left, const MergeList& right, const RowMerge& merge);
std::string linesText(const MergeList& list, const std::vector<std::size_t>& indices);

}  // namespace velmora
