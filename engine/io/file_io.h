#pragma once
// Whole-file reading and the one routine through which every file is saved.

#include <filesystem>
#include <string>
#include <string_view>

#include "engine/format/binary.h"

namespace velmora {

struct IoResult {
    bool ok = true;
    std::string error;  // German text naming the file and the problem
    explicit operator bool() const { return ok; }
    static IoResult failure(std::string message) { return IoResult{false, std::move(message)}; }
};

IoResult readFile(const std::filesystem::path& path, Bytes& out);
IoResult readTextFile(const std::filesystem::path& path, std::string& out);

// Writes a temporary file beside the target and renames it over the target, so a failed save
// leaves the old file whole. Creates no folders.
IoResult saveFile(const std::filesystem::path& path, const void* data, std::size_t size);
inline IoResult saveFile(const std::filesystem::path& path, const Bytes& bytes) {
    return saveFile(path, bytes.data(), bytes.size());
}
inline IoResult saveFile(const std::filesystem::path& path, std::string_view text) {
    return saveFile(path, text.data(), text.size());
}

// File name for messages: as the user sees it.
std::string displayName(const std::filesystem::path& path);

}  // namespace velmora
