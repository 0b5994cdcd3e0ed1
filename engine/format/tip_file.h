#pragma once
// The tip file (".tt13"): TScheinOffen records of 40 bytes, no header, no trailer.
//
// Byte 0 of a record is `sys` (written 0, ignored when read), byte e (1..39) is 1 when element e
// is ticked. Readers take the first ticked position of a game in the order 1, 2, 3.

#include <array>
#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/format/binary.h"
#include "engine/io/file_io.h"
#include "engine/model/row.h"
#include "engine/model/text_grid.h"

namespace velmora {

inline constexpr std::size_t kTipRecordSize = 40;

// Shown by a window asked to save a grid without rows; nothing is written then.
inline constexpr const char* kNothingToSaveMessage =
    "Es gibt nichts zu speichern.\r\rIch breche erst einmal ab.";

Bytes encodeTipRecords(const std::vector<TScheinOffen>& records);

// Reads every record of the file in order. When the size is not a multiple of 40, the complete
// records before the incomplete last one are kept in `records` and the error names the fault;
// when the file cannot be read at all, `records` stays as it was.
IoResult readTipFile(const std::filesystem::path& path, std::vector<TScheinOffen>& records);

// The records of a row grid (columns 1..13 the outcome characters): one record for each line
// 1..last whose column 1 is not empty. A cell that is no outcome digit fails with an error naming
// the cell, and no record list is returned.
struct [[nodiscard]] TipRecordsResult {
    std::vector<TScheinOffen> records;
    std::string error;  // empty on success
};
TipRecordsResult tipRecordsFromGrid(const TextGrid& grid);

// Writes the grid's rows as a tip file. A grid without rows gives kNothingToSaveMessage, a cell
// that is no outcome digit its error; in both cases nothing is written. On success `written`
// (when given) receives the records.
IoResult writeTipFile(const std::filesystem::path& path, const TextGrid& grid,
                      std::vector<TScheinOffen>* written = nullptr);
IoResult writeTipFile(const std::filesystem::path& path, const std::vector<TErg>& rows);

// A record read back: per game the first ticked position in the order 1, 2, 3.
// Whether every game has a tick, so that the record gives a whole row.
bool tipRecordIsWholeRow(const TScheinOffen& record);
// As grid cells: the outcome character, empty for a game without tick.
std::array<std::string, kGames> tipRecordCells(const TScheinOffen& record);
// As TAnalyseArray: a game without tick reads as digit 0.
TAnalyseArray tipRecordToAnalyse(const TScheinOffen& record);
// As TErg: a game without tick adds no element.
TErg tipRecordToErg(const TScheinOffen& record);

// Grid lines for a list of records: column 0 the row number from 1, columns 1..13 the cells.
TextGrid tipRecordsToGrid(const std::vector<TScheinOffen>& records);

}  // namespace velmora
