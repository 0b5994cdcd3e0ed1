#pragma once
// The pool as text (the memo of the pool window) and back: display, saving as text, as tip file
// and the rows for the quote check.

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/format/row_export.h"
#include "engine/io/file_io.h"
#include "engine/model/row.h"

namespace velmora {

// One line per row, its 13 outcome digits joined by the separator; lines joined by "\n" (no line
// break after the last).
std::string poolText(const TPufM& rows, TextSeparator separator);

// The lines of a memo text: split at CR LF, LF or CR; a line break at the very end starts no
// further line.
std::vector<std::string_view> textLines(std::string_view text);
// The number of lines that hold more than blanks.
std::size_t countRowLines(std::string_view text);

// "Als Spielschein speichern": X and x become 0, lines are trimmed and empty ones dropped. When
// the first line is shorter than 14 characters, every line of exactly 13 outcome characters is a
// row. Otherwise the separator is the first of blank, ";" and tab found in the third line (the
// last line when there are fewer), else ","; each line split at it gives a row when it holds 13
// outcome characters (empty fields ignored). Other lines are skipped.
std::vector<TErg> tipRowsFromPoolText(std::string_view text);

// "Als Textdatei speichern": the lines as they stand, each followed by CR LF, in Windows-1252.
IoResult writePoolTextFile(const std::filesystem::path& path, std::string_view text);

// "Reihen auf Quoten- Faktor checken": blanks, ";" and tabs become ","; each non-empty line that
// holds 13 outcome characters (separated by "," or run together) is a row.
std::vector<TAnalyseArray> quoteCheckRows(std::string_view text);

namespace pool_message {
inline constexpr const char* kEmptyMemo =
    "Das Textfeld ist leer. Es gibt nichts zu speichern.\r\rIch breche erst einmal ab.";
inline constexpr const char* kNoRowInMemo =
    "Im Textfeld steht keine Tippreihe aus 13 Tippzeichen. Es gibt nichts zu speichern.\r\rIch breche erst "
    "einmal ab.";
inline constexpr const char* kNothingToCheck = "Es gibt nichts zu checken.\r\rIch breche erst einmal ab.";
}  // namespace pool_message

}  // namespace velmora
