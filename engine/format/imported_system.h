#pragma once
// The record of an imported system (".ksys"): one TImpSys of exactly 528 bytes.

#include <cstddef>
#include <filesystem>
#include <string>

#include "engine/format/binary.h"
#include "engine/io/file_io.h"
#include "engine/model/records.h"

namespace velmora {

inline constexpr std::size_t kImpSysRecordSize = 528;

namespace impsys_offset {
inline constexpr std::size_t BZ = 0;
inline constexpr std::size_t ZW = 4;
inline constexpr std::size_t DW = 8;
inline constexpr std::size_t TR = 12;
inline constexpr std::size_t Notiz = 16;  // short string of at most 255 characters
inline constexpr std::size_t Datei = 272;
}  // namespace impsys_offset

Bytes encodeImpSys(const TImpSys& record);
TImpSys decodeImpSys(const std::uint8_t* data);  // at least kImpSysRecordSize bytes

// A file shorter than a record is an error and leaves `record` unchanged; the rest is ignored.
IoResult readImpSysFile(const std::filesystem::path& path, TImpSys& record);
IoResult writeImpSysFile(const std::filesystem::path& path, const TImpSys& record);

// The record lies beside the system's text file, with the same name and the extension ".ksys".
std::filesystem::path impSysPathFor(const std::filesystem::path& systemTextFile);

}  // namespace velmora
