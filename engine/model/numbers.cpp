#include "engine/model/numbers.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>

namespace velmora {

namespace {
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

std::optional<int> parseInteger(std::string_view text) {
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::string withoutChar(std::string_view text, char c) {
    std::string out;
    out.reserve(text.size());
    for (const char ch : text)
        if (ch != c) out += ch;
    return out;
}
}  // namespace

std::string_view stripped(std::string_view text) {
    while (!text.empty() && static_cast<unsigned char>(text.front()) < 33) text.remove_prefix(1);
    while (!text.empty() && static_cast<unsigned char>(text.back()) < 33) text.remove_suffix(1);
    return text;
}

std::optional<int> readOutcomeDigit(std::string_view text) {
    text = stripped(text);
    if (text.empty() || text == "-" || text == "---") return 0;
    return parseInteger(text);
}

std::optional<int> readGoals(std::string_view text) {
    if (text.empty() || text == "-" || text == "---") return 0;
    if (text == "E" || text == "A") return -1;
    return parseInteger(text);
}

std::string goalsText(int goals) {
    return goals < 0 ? "E" : std::to_string(goals);
}

int readNumberOrDefault(std::string_view text, bool minusOneOtherwise) {
    text = stripped(text);
    const int fallback = minusOneOtherwise ? -1 : 0;
    if (text.empty() || !isDigit(text.front())) return fallback;
    std::size_t n = 0;
    while (n < text.size() && isDigit(text[n])) ++n;
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + n, value);
    (void)end;
    return ec == std::errc{} ? value : fallback;
}

std::optional<double> parseGermanDecimal(std::string_view text) {
    std::string s(text);
    std::size_t i = 0;
    if (i < s.size() && (s[i] == '-' || s[i] == '+')) ++i;
    const std::size_t intStart = i;
    while (i < s.size() && isDigit(s[i])) ++i;
    bool anyDigit = i > intStart;
    if (i < s.size() && s[i] == ',') {
        s[i] = '.';
        ++i;
        const std::size_t fracStart = i;
        while (i < s.size() && isDigit(s[i])) ++i;
        anyDigit = anyDigit || i > fracStart;
    }
    if (!anyDigit || i != s.size()) return std::nullopt;
    // from_chars does not depend on the process locale.
    double value = 0;
    const char* begin = s.data() + (s[0] == '+' ? 1 : 0);
    const auto [end, ec] = std::from_chars(begin, s.data() + s.size(), value);
    if (ec != std::errc{} || end != s.data() + s.size()) return std::nullopt;
    return value;
}

double readDecimalDotsRemoved(std::string_view text) {
    text = stripped(text);
    if (text.empty() || !isDigit(text.front())) return 0;
    return parseGermanDecimal(withoutChar(text, '.')).value_or(0);
}

double readDecimalOrMinusOne(std::string_view text) {
    text = stripped(text);
    if (text.empty() || !isDigit(text.front())) return -1;
    std::string s(text);
    if (s.find('.') != std::string::npos && s.find(',') != std::string::npos) s = withoutChar(s, '.');
    return parseGermanDecimal(s).value_or(-1);
}

std::uint8_t readGradeLetter(std::string_view text) {
    if (text.empty()) return 0;
    switch (text.front()) {
        case 'A':
            return 1;
        case 'B':
            return 2;
        case 'C':
            return 3;
        case 'D':
            return 4;
        default:
            return 0;
    }
}

std::string gradeLetter(int grade) {
    return grade >= 1 && grade <= 4 ? std::string(1, "ABCD"[grade - 1]) : "";
}

std::string countText(long long n) {
    return n == 0 ? "-" : std::to_string(n);
}
std::string countTextOrEmpty(long long n) {
    return n == 0 ? "" : std::to_string(n);
}

double roundHalfEven(double x, int decimals) {
    const double scale = std::pow(10.0, decimals);
    const double scaled = x * scale;
    double r = std::floor(scaled);
    const double diff = scaled - r;
    if (diff > 0.5 || (diff == 0.5 && std::fmod(r, 2.0) != 0)) r += 1;
    return r / scale;
}

long long roundedQuotient(long long numerator, long long denominator) {
    const long long q = numerator / denominator, r = numerator % denominator;
    if (2 * r > denominator || (2 * r == denominator && q % 2 != 0)) return q + 1;
    return q;
}

std::string formatNumber(double x, int decimals) {
    if (!std::isfinite(x)) return std::isnan(x) ? "NAN" : (x < 0 ? "-INF" : "INF");
    decimals = std::clamp(decimals, 0, 20);
    // glibc prints the exact binary value correctly rounded, ties to even. A double has at most
    // 309 integer digits.
    char buffer[400];
    const int len = std::snprintf(buffer, sizeof buffer, "%.*f", decimals, x);
    std::string plain(buffer,
                      static_cast<std::size_t>(std::clamp(len, 0, static_cast<int>(sizeof buffer) - 1)));

    bool negative = !plain.empty() && plain.front() == '-';
    if (negative) plain.erase(0, 1);
    if (plain.find_first_not_of("0.") == std::string::npos) negative = false;  // no "-0,00"
    const std::size_t point = plain.find('.');
    const std::string intPart = plain.substr(0, point);
    std::string out;
    for (std::size_t i = 0; i < intPart.size(); ++i) {
        if (i > 0 && (intPart.size() - i) % 3 == 0) out += '.';
        out += intPart[i];
    }
    if (point != std::string::npos) out += ',' + plain.substr(point + 1);
    return negative ? "-" + out : out;
}

std::string replaceText(std::string_view text, std::string_view from, std::string_view to, bool all) {
    if (from.empty() || from == to) return std::string(text);
    std::string out;
    std::size_t pos = 0;
    while (true) {
        const std::size_t hit = text.find(from, pos);
        if (hit == std::string_view::npos) break;
        out.append(text.substr(pos, hit - pos));
        out.append(to);
        pos = hit + from.size();
        if (!all) break;
    }
    out.append(text.substr(pos));
    return out;
}

}  // namespace velmora
