#pragma once
// The results file (".erg"): the date, goals and result row of a matchday, exactly 128 bytes.

#include <cstddef>
#include <filesystem>
#include <string>

#include "engine/format/binary.h"
#include "engine/io/file_io.h"
#include "engine/model/records.h"

namespace velmora {

inline constexpr std::size_t kResultsRecordSize = 128;

namespace results_offset {
inline constexpr std::size_t Datum = 0;
inline constexpr std::size_t Tor = 8;
inline constexpr std::size_t Reihe = 112;  // short string of at most 13 characters
}  // namespace results_offset

Bytes encodeResults(const TErgebnisRecord& record);
// `data` holds at least kResultsRecordSize bytes; a date that is no date between 1900 and 2200
// reads as 0.
TErgebnisRecord decodeResults(const std::uint8_t* data);

// A file shorter than a record is an error and leaves `record` unchanged; the rest is ignored.
IoResult readResultsFile(const std::filesystem::path& path, TErgebnisRecord& record);
IoResult writeResultsFile(const std::filesystem::path& path, const TErgebnisRecord& record);

// The date as dd.mm.yyyy followed by ".erg" (03.01.2026 → 03.01.2026.erg).
std::string resultsFileName(TDate datum);

}  // namespace velmora
