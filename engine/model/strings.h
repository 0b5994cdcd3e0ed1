#pragma once
// Small text helpers shared by the engine.

#include <algorithm>
#include <cctype>
#include <string_view>

namespace velmora {

// ASCII comparison without regard to case (names of settings, folders and files).
inline bool equalsNoCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

}  // namespace velmora
