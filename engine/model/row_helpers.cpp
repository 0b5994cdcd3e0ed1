#include "engine/model/row_helpers.h"

#include <array>
#include <vector>

namespace velmora {

std::string elementSetText(TErg set) {
    std::string out;
    for (int e = 1; e <= kElements; ++e)
        if (set.contains(e)) out += std::to_string(e) + ' ';
    return out;
}

std::string rowSetChars(TErg set, std::string_view separator) {
    std::string out;
    for (int e = 1; e <= kElements; ++e) {
        if (!set.contains(e)) continue;
        if (!out.empty()) out += separator;
        out += charOfElement(e);
    }
    return out;
}

int signChanges(TErg row) {
    std::vector<int> elements;
    for (int e = 1; e <= kElements; ++e)
        if (row.contains(e)) elements.push_back(e);
    int changes = 0;
    for (std::size_t i = 1; i < elements.size(); ++i)
        if (elements[i] - elements[i - 1] != 3) ++changes;
    return changes;
}

int signChanges(std::string_view rowText) {
    int changes = 0;
    for (std::size_t i = 1; i < rowText.size(); ++i)
        if (rowText[i] != rowText[i - 1]) ++changes;
    return changes;
}

int bitCount(std::span<const std::uint8_t> bytes) {
    static constexpr std::array<int, 16> kNibbleBits{0, 1, 1, 2, 1, 2, 2, 3, 1, 2, 2, 3, 2, 3, 3, 4};
    int n = 0;
    for (const std::uint8_t b : bytes) n += kNibbleBits[b & 0x0F] + kNibbleBits[b >> 4];
    return n;
}

}  // namespace velmora
