#include "engine/model/captions.h"

#include <array>

namespace velmora {

namespace {
bool asciiLetter(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// The German letters outside ASCII, as UTF-8: ä ö ü ß (lower case) and Ä Ö Ü.
enum class LetterCase { None, Lower, Upper };

LetterCase caseAt(std::string_view s, std::size_t i) {
    if (i >= s.size()) return LetterCase::None;
    const auto c = static_cast<unsigned char>(s[i]);
    if (c >= 'a' && c <= 'z') return LetterCase::Lower;
    if (c >= 'A' && c <= 'Z') return LetterCase::Upper;
    if (c == 0xC3 && i + 1 < s.size()) {
        const auto d = static_cast<unsigned char>(s[i + 1]);
        if (d == 0xA4 || d == 0xB6 || d == 0xBC || d == 0x9F) return LetterCase::Lower;
        if (d == 0x84 || d == 0x96 || d == 0x9C) return LetterCase::Upper;
    }
    return LetterCase::None;
}

// True when the byte before `i` ends a letter (ASCII, or the second byte of ä ö ü ß Ä Ö Ü).
bool letterBefore(std::string_view s, std::size_t i) {
    if (i == 0) return false;
    if (asciiLetter(static_cast<unsigned char>(s[i - 1]))) return true;
    return i >= 2 && static_cast<unsigned char>(s[i - 2]) == 0xC3 && caseAt(s, i - 2) != LetterCase::None;
}

bool elisionFollows(std::string_view rest) {
    static constexpr std::array<std::string_view, 4> words{"und", "oder", "bzw.", "sowie"};
    for (const std::string_view w : words)
        if (rest.substr(0, w.size()) == w &&
            (rest.size() == w.size() || rest[w.size()] == ' ' || rest[w.size()] == ','))
            return true;
    return false;
}
}  // namespace

std::string joinBrokenWords(std::string_view caption) {
    std::string out;
    out.reserve(caption.size());
    for (std::size_t i = 0; i < caption.size(); ++i) {
        const bool brokenHere = caption[i] == '-' && i + 1 < caption.size() && caption[i + 1] == ' ' &&
                                letterBefore(caption, i) && !elisionFollows(caption.substr(i + 2));
        if (!brokenHere) {
            out += caption[i];
            continue;
        }
        const LetterCase next = caseAt(caption, i + 2);
        if (next == LetterCase::Lower) {
            ++i;  // drop the hyphen and the blank
        } else if (next == LetterCase::Upper || caption.substr(i + 2, 1) == "\n") {
            out += '-';
            ++i;  // drop the blank
        } else {
            out += caption[i];
        }
    }
    return out;
}

}  // namespace velmora
