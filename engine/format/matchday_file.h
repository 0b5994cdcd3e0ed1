#pragma once
// The matchday file (".sptag"): one TSpieltag record of exactly 1648 bytes.

#include <cstddef>
#include <filesystem>
#include <string>

#include "engine/format/binary.h"
#include "engine/io/file_io.h"
#include "engine/model/records.h"

namespace velmora {

inline constexpr std::size_t kMatchdayRecordSize = 1648;

// Byte offsets of the fields in the record image.
namespace matchday_offset {
inline constexpr std::size_t Datum = 0;
inline constexpr std::size_t Team = 8;  // 26 short strings of 31 bytes
inline constexpr std::size_t Proz = 816;
inline constexpr std::size_t Folge = 1128;
inline constexpr std::size_t Rang = 1167;
inline constexpr std::size_t RangSpiel = 1206;
inline constexpr std::size_t Grad = 1245;
inline constexpr std::size_t Tor = 1284;
inline constexpr std::size_t Erg = 1388;
inline constexpr std::size_t Fix = 1401;
inline constexpr std::size_t Ers = 1414;
inline constexpr std::size_t Anstoss = 1432;
inline constexpr std::size_t Liga = 1536;
inline constexpr std::size_t Einsatz = 1592;
inline constexpr std::size_t Quote = 1600;
inline constexpr std::size_t GradAnz = 1632;
inline constexpr std::size_t ZeichenAnz = 1636;
inline constexpr std::size_t Wechsel = 1639;
inline constexpr std::size_t QFaktor = 1640;
}  // namespace matchday_offset

inline constexpr std::size_t kTeamNameCapacity = 30;

Bytes encodeMatchday(const TSpieltag& record);
// `data` holds at least kMatchdayRecordSize bytes. A date that is no date between 1900 and 2200
// (no number, infinite, far away) reads as none: `Datum` 0, as in the empty record, and a
// kick-off −1, no kick-off.
TSpieltag decodeMatchday(const std::uint8_t* data);

// The date of a file's record, or 0 when it is no date between 1900 and 2200.
TDate fileDateOrNone(double value);

// Reads the first record of the file. A file shorter than a record is an error and leaves
// `record` unchanged; bytes beyond the first record are ignored.
IoResult readMatchdayFile(const std::filesystem::path& path, TSpieltag& record);
IoResult writeMatchdayFile(const std::filesystem::path& path, const TSpieltag& record);

// Default file name: the date as ddmmyyyy followed by ".sptag" (03.01.2026 → 03012026.sptag).
std::string matchdayFileName(TDate datum);

// "Die Datei NAME wurde nicht gefunden, kann somit nicht eingelesen werden."
std::string matchdayNotFoundMessage(std::string_view fileName);

}  // namespace velmora
