#pragma once
// Files of rows: the rows of a tip for analysis from a tip file (".tt13", each record one row, a
// game read by its first ticked outcome) or a text file of rows, the quote check's text files,
// and the pool window's text saved as a text file.

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/format/row_text.h"
#include "engine/io/file_io.h"
#include "engine/model/row.h"

namespace velmora {

bool isTipFileName(const std::filesystem::path& path);

// The records of a tip file as analysis rows.
IoResult readTipFileRows(const std::filesystem::path& path, std::vector<TAnalyseArray>& rows);
// A tip file by its extension ".tt13", any other file as a text of rows (one row a line).
IoResult readRowsFile(const std::filesystem::path& path, std::vector<TAnalyseArray>& rows);
// A text file of rows (readRowText); a line without a row makes the file unreadable.
IoResult readRowTextFile(const std::filesystem::path& path, std::vector<TAnalyseArray>& rows);
// The rows of a tip for a table that leaves out what is no row: from a tip file every record
// with a tick in every game, from any other file the rows of its text by `textRule`. `skipped`
// counts the records and the non-empty lines that gave no row. A tip file without records gives
// kEmptyTextFileMessage, a text file the error of `textRule`. A tip file whose size is no multiple
// of 40 gives its error and the rows of the records before the incomplete one.
struct [[nodiscard]] TipRowsRead {
    TPufM rows;
    std::size_t skipped = 0;
    std::string error;  // empty on success
};
TipRowsRead readTipRows(const std::filesystem::path& path, const RowTextRule& textRule);
// A text file through the quote check's text import (readQuoteCheckText).
IoResult readQuoteCheckTextFile(const std::filesystem::path& path, QuoteTextRows& rows);

// "Als Textdatei speichern": the lines of the pool window's text as they stand, each followed by
// CR LF, in Windows-1252.
IoResult writePoolTextFile(const std::filesystem::path& path, std::string_view text);

}  // namespace velmora
