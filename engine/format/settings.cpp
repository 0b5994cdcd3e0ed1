#include "engine/format/settings.h"

#include <algorithm>

#include <cctype>
#include <charconv>
#include <optional>
#include <system_error>
#include <vector>
#include "engine/model/strings.h"

#include "engine/format/codepage.h"
#include "engine/io/system_messages.h"

namespace velmora {

namespace fs = std::filesystem;

namespace {

std::string_view trim(std::string_view s) {
    while (!s.empty() && static_cast<unsigned char>(s.front()) <= ' ') s.remove_prefix(1);
    while (!s.empty() && static_cast<unsigned char>(s.back()) <= ' ') s.remove_suffix(1);
    return s;
}

std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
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

// The lines of the file; a missing file has none. Fails when the file is there but cannot be read.
IoResult readLines(const fs::path& file, std::vector<std::string>& lines) {
    lines.clear();
    std::error_code ec;
    const fs::file_status status = fs::status(file, ec);
    if (status.type() == fs::file_type::not_found) return {};
    if (ec)
        return IoResult::failure("Die Datei \"" + displayName(file) + "\" kann nicht gelesen werden (" +
                                 systemReasonText(ec) + ").");
    std::string text;
    if (IoResult r = readTextFile(file, text); !r) return r;
    lines = splitLines(userTextToUtf8(text));
    return {};
}

// For reading: an unreadable file reads as an empty one, so every key gives its default.
std::vector<std::string> linesOrNone(const fs::path& file) {
    std::vector<std::string> lines;
    if (!readLines(file, lines)) lines.clear();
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
        if (equalsNoCase(trim(std::string_view(line).substr(0, eq)), key))
            return std::string(trim(std::string_view(line).substr(eq + 1)));
    }
    return std::nullopt;
}

std::optional<long long> parseInteger(std::string_view s) {
    long long v = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc{} || end != s.data() + s.size() || s.empty()) return std::nullopt;
    return v;
}

bool holdsLineBreak(std::string_view s) {
    return s.find_first_of("\r\n") != std::string_view::npos;
}

}  // namespace

bool Settings::exists() const {
    std::error_code ec;
    return fs::is_regular_file(file_, ec);
}

std::optional<std::string> Settings::value(std::string_view section, std::string_view key) const {
    return lookup(linesOrNone(file_), section, key);
}

std::string Settings::read(const Setting<std::string>& setting) const {
    const auto v = value(setting.section, setting.key);
    return v ? *v : setting.fallback;
}

int Settings::read(const Setting<int>& setting) const {
    const auto v = value(setting.section, setting.key);
    if (!v) return setting.fallback;
    const auto n = parseInteger(*v);
    return n ? static_cast<int>(*n) : setting.fallback;
}

bool Settings::read(const Setting<bool>& setting) const {
    const auto v = value(setting.section, setting.key);
    if (!v) return setting.fallback;
    const auto n = parseInteger(*v);
    return n ? *n != 0 : setting.fallback;
}

WindowPosition Settings::read(const PositionSetting& position) const {
    return {read(position.left), read(position.top)};
}

IoResult Settings::writeText(std::string_view section, std::string_view key, std::string_view text) const {
    if (holdsLineBreak(section) || holdsLineBreak(key) || holdsLineBreak(text))
        return IoResult::failure(
            "Die Einstellung \"" + std::string(key) + "\" im Abschnitt \"" + std::string(section) +
            "\" enthält einen Zeilenumbruch und wird nicht in \"" + displayName(file_) + "\" gespeichert.");
    std::vector<std::string> lines;
    if (IoResult r = readLines(file_, lines); !r)
        return IoResult::failure(
            "Die Einstellung \"" + std::string(key) +
            "\" wird nicht gespeichert, da die vorhandene Einstellungsdatei nicht gelesen "
            "werden kann; sie bleibt, wie sie war. " +
            r.error);
    const std::string entry = std::string(key) + "=" + std::string(text);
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
    std::string out;
    for (const std::string& line : lines) out += line + "\r\n";
    return saveFile(file_, out);
}

IoResult Settings::write(const PositionSetting& position, WindowPosition pos) const {
    if (IoResult r = write(position.left, pos.left); !r) return r;
    return write(position.top, pos.top);
}

IoResult Settings::readDebugMode(bool& debug) const {
    debug = read(kDebugMode);
    if (!debug) return write(kDebugMode, false);
    return {};
}

}  // namespace velmora
