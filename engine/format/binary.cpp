/*
 * Converts short strings between the UTF-8 of the program and the Windows-1252 bytes of a record,
 * so a field takes capacity + 1 bytes.
 */
#include "engine/format/binary.h"

#include <algorithm>

#include "engine/format/codepage.h"

namespace velmora {

void RecordWriter::shortString(std::size_t offset, std::size_t capacity, std::string_view utf8) {
    std::string raw = utf8ToCp1252(utf8);
    // Cut after the conversion, because the capacity counts Windows-1252 bytes; it must not exceed
    // 255, or the length byte would wrap.
    if (raw.size() > capacity) raw.resize(capacity);
    bytes_.at(offset) = static_cast<std::uint8_t>(raw.size());
    for (std::size_t i = 0; i < raw.size(); ++i)
        bytes_.at(offset + 1 + i) = static_cast<std::uint8_t>(raw[i]);
}

std::string RecordReader::shortString(std::size_t offset, std::size_t capacity) const {
    const std::size_t len = std::min<std::size_t>(data_[offset], capacity);
    return cp1252ToUtf8(std::string_view(reinterpret_cast<const char*>(data_ + offset + 1), len));
}

}  // namespace velmora
