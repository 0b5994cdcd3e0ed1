#pragma once
// Whole-file reading and the one routine through which every file is saved.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/format/binary.h"

namespace velmora {

struct [[nodiscard]] IoResult {
    bool ok = true;
    std::string error;  // German text naming the file and the problem
    explicit operator bool() const { return ok; }
    static IoResult failure(std::string message) { return IoResult{false, std::move(message)}; }
};

// What a reader accepts of a file: a larger file is refused before a byte of it is read.
struct FileLimit {
    std::uintmax_t maxBytes;
    const char* what;  // the kind of file for the message, "einen Spieltag"
};
// Files of one fixed record: far above every record size, so a file with a tail still reads.
inline constexpr std::uintmax_t kRecordFileMaxBytes = 64 * 1024;
// Text files and files of many records: the full pool of 1,594,323 rows fits as a tip file
// (40 bytes a row) and as text.
inline constexpr std::uintmax_t kLargeFileMaxBytes = 64 * 1024 * 1024;
inline constexpr FileLimit kTextFileLimit{kLargeFileMaxBytes, "eine Textdatei"};
inline constexpr FileLimit kAnyFileLimit{kLargeFileMaxBytes, "eine Datei des Programms"};
constexpr FileLimit recordFileLimit(const char* what) {
    return {kRecordFileMaxBytes, what};
}

// Reads a regular file (a symbolic link to one is followed) whole. Folders, devices, pipes and
// sockets are refused without reading, and so is a file above the limit.
IoResult readFile(const std::filesystem::path& path, Bytes& out, const FileLimit& limit = kAnyFileLimit);
// A file of one fixed-size record: read under recordFileLimit(what); a file shorter than
// `recordSize` is refused with recordTooShortMessage. Bytes beyond the record stay in `out`.
IoResult readRecordFile(const std::filesystem::path& path, std::size_t recordSize, const char* what,
                        Bytes& out);
// The German error for a file too short for its record ("… zu kurz für einen Spieltag (1648 Bytes).").
std::string recordTooShortMessage(const std::filesystem::path& path, std::size_t size, std::size_t recordSize,
                                  std::string_view what);
IoResult readTextFile(const std::filesystem::path& path, std::string& out,
                      const FileLimit& limit = kTextFileLimit);

// Writes a temporary file beside the target, flushes it to the disk and renames it over the
// target, so a failed save leaves the old file whole; then flushes the folder. A symbolic link
// is followed: the file it points to is replaced and the link stays. The new file keeps the old
// one's permissions (and owner, where allowed). Refused: a target that is no regular file, a
// target without any write permission bit (also for root), a target the user may not write.
// Hard links to the old file keep the old content: the path gets a new file. Creates no folders.
IoResult saveFile(const std::filesystem::path& path, const void* data, std::size_t size);
inline IoResult saveFile(const std::filesystem::path& path, const Bytes& bytes) {
    return saveFile(path, bytes.data(), bytes.size());
}
inline IoResult saveFile(const std::filesystem::path& path, std::string_view text) {
    return saveFile(path, text.data(), text.size());
}

// File name for messages: as the user sees it.
std::string displayName(const std::filesystem::path& path);

// An existing regular file; an empty path, a folder or a path that cannot be examined is none.
bool isExistingFile(const std::filesystem::path& path);

// A file of its own name in `folder` (created when missing), named `prefix` + six random
// characters; removed when this goes unless released. path() is empty when none could be made.
class TempFile {
  public:
    TempFile(const std::filesystem::path& folder, std::string_view prefix);
    ~TempFile();
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;
    const std::filesystem::path& path() const { return path_; }
    void release() { path_.clear(); }

  private:
    std::filesystem::path path_;
};

}  // namespace velmora
