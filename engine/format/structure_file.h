#pragma once
// The structure file (".tauf", folder "tippstrukturen"): one TTendenz record of 429 bytes, the 39
// percentage cell texts in element order, each a length byte and 10 Windows-1252 characters.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/format/binary.h"
#include "engine/io/file_io.h"
#include "engine/model/records.h"

namespace velmora {

inline constexpr std::size_t kStructureFileSize = 429;
inline constexpr std::size_t kPercentTextCapacity = 10;
inline constexpr std::size_t kPercentTextStride = 11;

// Texts longer than 10 characters are cut to 10; unused bytes are written as 0.
Bytes encodeStructureFile(const TTendenz& table);
// `data` holds at least kStructureFileSize bytes. A length byte above 10 is read as 10.
TTendenz decodeStructureFile(const std::uint8_t* data);

// A percentage cell in the German number format ("33,33", "1.000,5"); a lone point is taken as
// the decimal point ("33.33"). An empty cell reads as 0. Anything else is no number.
std::optional<double> readPercentCell(std::string_view text);
// A share of rows: 0 to 100 percent (a table in tenths stays within it as well).
bool percentInRange(double percent);
// "'-5' liegt nicht zwischen 0 und 100.": a cell that is a number, but no share.
std::string percentOutOfRangeMessage(std::string_view text);

// A file shorter than a record is an error and leaves `table` unchanged; bytes beyond the record
// are ignored. A cell that is a number outside 0 to 100 makes the file unreadable; a cell that is
// no number is read as it stands (applying the table reports it).
IoResult readStructureFile(const std::filesystem::path& path, TTendenz& table);
IoResult writeStructureFile(const std::filesystem::path& path, const TTendenz& table);

}  // namespace velmora
