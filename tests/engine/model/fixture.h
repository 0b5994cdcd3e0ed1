#pragma once
// Helpers of the file tests: bytes placed by hand at given offsets, files read and written whole.

#include <bit>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "engine/model/row.h"
#include "tests/support/temp_dir.h"

namespace velmora::test {

// Rows from their 13-character texts.
inline std::vector<TAnalyseArray> rows(std::initializer_list<const char*> texts) {
    std::vector<TAnalyseArray> out;
    for (const char* t : texts) out.push_back(*textToAnalyse(t));
    return out;
}

using TempDir = test_support::TempDir;

// One 40-byte tip-file record per row text, written by hand; `-` leaves a game without tick.
inline std::vector<std::uint8_t> tipRecords(const std::vector<std::string>& rows) {
    std::vector<std::uint8_t> b;
    for (const std::string& row : rows) {
        std::vector<std::uint8_t> r(40, 0);
        for (int g = 1; g <= 13; ++g) {
            const char c = row[static_cast<std::size_t>(g - 1)];
            if (c != '-') r[static_cast<std::size_t>(3 * (g - 1) + (c == '1' ? 1 : c == '0' ? 2 : 3))] = 1;
        }
        b.insert(b.end(), r.begin(), r.end());
    }
    return b;
}

// A record image filled by hand, little-endian.
struct ByteImage {
    std::vector<std::uint8_t> bytes;
    explicit ByteImage(std::size_t size) : bytes(size, 0) {}
    void u8(std::size_t at, std::uint8_t v) { bytes.at(at) = v; }
    void i32(std::size_t at, std::int32_t v) { le(at, static_cast<std::uint32_t>(v), 4); }
    void f64(std::size_t at, double v) { le(at, std::bit_cast<std::uint64_t>(v), 8); }
    // Length byte, then the raw (Windows-1252) characters.
    void str(std::size_t at, std::string_view raw) {
        bytes.at(at) = static_cast<std::uint8_t>(raw.size());
        for (std::size_t i = 0; i < raw.size(); ++i) bytes.at(at + 1 + i) = static_cast<std::uint8_t>(raw[i]);
    }
    void le(std::size_t at, std::uint64_t v, int n) {
        for (int i = 0; i < n; ++i) bytes.at(at + i) = static_cast<std::uint8_t>(v >> (8 * i));
    }
};

inline void writeBytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

inline std::vector<std::uint8_t> readBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline std::string readText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace velmora::test
