#include "engine/format/settings.h"

#include <algorithm>

#include <cctype>
#include <charconv>
#include <optional>
#include <vector>
#include "engine/model/strings.h"

#include "engine/format/codepage.h"

namespace velmora {

namespace fs = std::filesystem;

namespace {

std::string_view trim(std::string_view s) {
    while (!s.empty() && static_cast<unsigned char>(s.front()) <= ' ') s.remove_prefix(1);
    while (!s.empty() && static_cast<unsigned char>(s.back()) <= ' ') s.remove_suffix(1);
    return s;
}

std::vector<std::string> readLines(const fs::path& file) {
    std::vector<std::string> lines;
    std::string text;
    if (!readTextFile(file, text)) return lines;
    text = userTextToUtf8(text);
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(std::move(line));
        start = end + 1;
    }
    return lines;
}

std::optional<std::string_view> sectionName(std::string_view line) {
    line = trim(line);
    if (line.size() < 2 || line.front() != '[' || line.back() != ']') return std::nullopt;
    return trim(line.substr(1, line.size() - 2));
}

// Finds key's value within section; the first occurrence wins.
std::optional<std::string> lookup(const std::vector<std::string>& lines, std::string_view section,
                                  std::string_view key) {
    bool inSection = false;
    for (const std::string& line : lines) {
        if (const auto name = sectionName(line)) {
            inSection = equalsNoCase(*name, section);
            continue;
        }
        if (!inSection) continue;
        const std::size_t eq = line.find('=');
        if (eq == std::string::npos) continue;
        if (equalsNoCase(trim(std::string_view(line).substr(0, eq)), key)) return line.substr(eq + 1);
    }
    return std::nullopt;
}

std::optional<long long> parseInteger(std::string_view s) {
    s = trim(s);
    long long v = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc{} || end != s.data() + s.size() || s.empty()) return std::nullopt;
    return v;
}

}  // namespace

bool Settings::exists() const {
    std::error_code ec;
    return fs::is_regular_file(file_, ec);
}

std::string Settings::readString(std::string_view section, std::string_view key, std::string_view def) const {
    const auto v = lookup(readLines(file_), section, key);
    return v ? *v : std::string(def);
}

bool Settings::hasKey(std::string_view section, std::string_view key) const {
    return lookup(readLines(file_), section, key).has_value();
}

int Settings::readInt(std::string_view section, std::string_view key, int def) const {
    const auto v = lookup(readLines(file_), section, key);
    if (!v) return def;
    const auto n = parseInteger(*v);
    return n ? static_cast<int>(*n) : def;
}

bool Settings::readBool(std::string_view section, std::string_view key, bool def) const {
    const auto v = lookup(readLines(file_), section, key);
    if (!v) return def;
    const auto n = parseInteger(*v);
    return n ? *n != 0 : def;
}

IoResult Settings::writeString(std::string_view section, std::string_view key, std::string_view value) const {
    std::vector<std::string> lines = readLines(file_);
    const std::string entry = std::string(key) + "=" + std::string(value);
    bool inSection = false;
    std::optional<std::size_t> sectionEnd;  // index after the last line of the section
    bool written = false;
    for (std::size_t i = 0; i < lines.size() && !written; ++i) {
        if (const auto name = sectionName(lines[i])) {
            inSection = equalsNoCase(*name, section);
            if (inSection) sectionEnd = i + 1;
            continue;
        }
        if (!inSection) continue;
        const std::size_t eq = lines[i].find('=');
        if (eq != std::string::npos && equalsNoCase(trim(std::string_view(lines[i]).substr(0, eq)), key)) {
            lines[i] = entry;
            written = true;
        } else if (!trim(lines[i]).empty()) {
            sectionEnd = i + 1;
        }
    }
    if (!written) {
        if (sectionEnd) {
            lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(*sectionEnd), entry);
        } else {
            if (!lines.empty() && !trim(lines.back()).empty()) lines.emplace_back();
            lines.push_back("[" + std::string(section) + "]");
            lines.push_back(entry);
        }
    }
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    return saveFile(file_, text);
}

IoResult Settings::writeInt(std::string_view section, std::string_view key, int value) const {
    return writeString(section, key, std::to_string(value));
}

IoResult Settings::writeBool(std::string_view section, std::string_view key, bool value) const {
    return writeString(section, key, value ? "1" : "0");
}

WindowPosition Settings::readPosition(std::string_view windowName, WindowPosition def) const {
    const std::string name(windowName);
    return {readInt("Position", name + "-left", def.left), readInt("Position", name + "-top", def.top)};
}

IoResult Settings::writePosition(std::string_view windowName, WindowPosition pos) const {
    const std::string name(windowName);
    if (IoResult r = writeInt("Position", name + "-left", pos.left); !r) return r;
    return writeInt("Position", name + "-top", pos.top);
}

bool Settings::readDebugMode() const {
    const bool debug = readBool("Support", "Debug", false);
    if (!debug) writeBool("Support", "Debug", false);
    return debug;
}

}  // namespace velmora
