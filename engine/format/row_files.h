#pragma once
// Reading the rows of a tip for analysis: a tip file (".tt13", each record one row, a game read
// by its first ticked outcome) or a text file of rows.

#include <filesystem>
#include <vector>

#include "engine/io/file_io.h"
#include "engine/model/row.h"
#include "engine/processing/quote_check.h"

namespace velmora {

bool isTipFileName(const std::filesystem::path& path);

// The records of a tip file as analysis rows.
IoResult readTipFileRows(const std::filesystem::path& path, std::vector<TAnalyseArray>& rows);
// A tip file by its extension ".tt13", any other file as a text of rows (one row a line).
IoResult readRowsFile(const std::filesystem::path& path, std::vector<TAnalyseArray>& rows);
// A text file through the quote check's text import.
IoResult readQuoteCheckTextFile(const std::filesystem::path& path, QuoteTextRows& rows);

}  // namespace velmora
