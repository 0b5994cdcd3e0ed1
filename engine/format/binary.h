#pragma once
// Field-by-field reading and writing of little-endian record images.

#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace velmora {

using Bytes = std::vector<std::uint8_t>;

class RecordWriter {
  public:
    explicit RecordWriter(std::size_t size) : bytes_(size, 0) {}
    void u8(std::size_t offset, std::uint8_t v) { bytes_.at(offset) = v; }
    void i32(std::size_t offset, std::int32_t v) { put(offset, static_cast<std::uint32_t>(v), 4); }
    void u16(std::size_t offset, std::uint16_t v) { put(offset, v, 2); }
    void f64(std::size_t offset, double v) {
        std::uint64_t bits;
        std::memcpy(&bits, &v, 8);
        put(offset, bits, 8);
    }
    // Short string: a length byte and up to `capacity` Windows-1252 bytes (text given in UTF-8).
    void shortString(std::size_t offset, std::size_t capacity, std::string_view utf8);
    const Bytes& bytes() const { return bytes_; }
    Bytes take() { return std::move(bytes_); }

  private:
    void put(std::size_t offset, std::uint64_t v, int n) {
        for (int i = 0; i < n; ++i) bytes_.at(offset + i) = static_cast<std::uint8_t>(v >> (8 * i));
    }
    Bytes bytes_;
};

class RecordReader {
  public:
    // The caller checks that `data` holds at least the record's size.
    explicit RecordReader(const std::uint8_t* data) : data_(data) {}
    std::uint8_t u8(std::size_t offset) const { return data_[offset]; }
    std::int32_t i32(std::size_t offset) const { return static_cast<std::int32_t>(get(offset, 4)); }
    std::uint16_t u16(std::size_t offset) const { return static_cast<std::uint16_t>(get(offset, 2)); }
    double f64(std::size_t offset) const {
        const std::uint64_t bits = get(offset, 8);
        double v;
        std::memcpy(&v, &bits, 8);
        return v;
    }
    // A length byte beyond the capacity is cut to the capacity.
    std::string shortString(std::size_t offset, std::size_t capacity) const;

  private:
    std::uint64_t get(std::size_t offset, int n) const {
        std::uint64_t v = 0;
        for (int i = 0; i < n; ++i) v |= std::uint64_t{data_[offset + i]} << (8 * i);
        return v;
    }
    const std::uint8_t* data_;
};

}  // namespace velmora
