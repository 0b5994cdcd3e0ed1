/*
 * Turns the compiled-in matrix texts into `SystemMatrix` values and answers questions about their
 * size. The directory entry supplies the split into two-way and three-way columns, the embedded
 * text supplies the rows, and the parser checks one against the other. Row counts are taken from
 * the text alone, once for all systems, so names and lists need no parsing. The smaller code of a
 * system is not stored separately: its size follows from the origin line of the text, and its
 * matrix is the full one cut off after that many rows.
 */
#include "engine/construction/systems_matrix.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <utility>

#include "engine/construction/systems_directory.h"

namespace velmora {

namespace detail {
// Generated at build time from data/systems (engine/cmake/embed_systems.cmake).
const std::vector<std::pair<int, std::string_view>>& embeddedSystemTexts();
}  // namespace detail

std::string SystemMatrix::rowText(int i) const {
    std::string text;
    for (const auto v : row(i)) text += static_cast<char>('0' + v);
    return text;
}

// One bad line rejects the whole matrix, so a caller gets all rows or nothing. With one two-way
// and two three-ways, "412" is accepted, while "142" fails because its first column must be 4 or
// 5. Text without any row gives a matrix of zero rows, not nothing.
std::optional<SystemMatrix> parseSystemMatrix(int twoWays, int threeWays, std::string_view text) {
    SystemMatrix m;
    m.twoWays = twoWays;
    m.threeWays = threeWays;
    const std::size_t width = static_cast<std::size_t>(twoWays + threeWays);
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        // Drops the carriage return before the width check, which would otherwise reject every row
        // of a text with CRLF line ends.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty() || line[0] == '#') continue;
        if (line.size() != width) return std::nullopt;
        for (std::size_t j = 0; j < width; ++j) {
            const int v = line[j] - '0';
            const bool ok = static_cast<int>(j) < twoWays ? (v == 4 || v == 5) : (v >= 1 && v <= 3);
            if (!ok) return std::nullopt;
            m.values.push_back(static_cast<std::uint8_t>(v));
        }
    }
    return m;
}

std::string_view storedSystemText(int number) {
    const auto& texts = detail::embeddedSystemTexts();
    const auto it =
        std::find_if(texts.begin(), texts.end(), [&](const auto& p) { return p.first == number; });
    return it == texts.end() ? std::string_view{} : it->second;
}

int storedRowCount(int number) {
    // Built on the first call and kept, so later calls cost one map lookup.
    static const std::map<int, int> counts = [] {
        std::map<int, int> c;
        for (const auto& [n, text] : detail::embeddedSystemTexts()) {
            int rows = 0;
            bool lineStart = true;
            for (const char ch : text) {
                // A line counts by its first character, so a last row without a newline is
                // included. "412\n# x\n\n512" gives 2. Widths and values are not checked here.
                if (lineStart && ch != '#' && ch != '\n' && ch != '\r') ++rows;
                lineStart = ch == '\n';
            }
            c[n] = rows;
        }
        return c;
    }();
    const auto it = counts.find(number);
    return it == counts.end() ? 0 : it->second;
}

std::string storedSystemName(int number) {
    const auto entry = findSystem(number);
    if (!entry) return {};
    return systemName(entry->twoWays, entry->threeWays, storedRowCount(number));
}

std::optional<SystemMatrix> loadSystem(int number) {
    const auto entry = findSystem(number);
    if (!entry) return std::nullopt;
    const std::string_view text = storedSystemText(number);
    // The parser would turn an empty text into a matrix without rows; callers are to get nothing
    // instead.
    if (text.empty()) return std::nullopt;
    return parseSystemMatrix(entry->twoWays, entry->threeWays, text);
}

}  // namespace velmora

namespace velmora {

namespace {
// The rows the generator appended to the code, from the file's origin line, which ends in
// ", plus K further distinct rows" when it did.
int paddingRows(std::string_view text) {
    constexpr std::string_view kOrigin = "# origin: ", kTail = " further distinct rows", kPlus = ", plus ";
    for (std::size_t pos = 0; pos < text.size();) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (!line.starts_with(kOrigin)) continue;
        // The first origin line decides; later lines are not consulted.
        if (!line.ends_with(kTail)) return 0;
        line.remove_suffix(kTail.size());
        const std::size_t plus = line.rfind(kPlus);
        if (plus == std::string_view::npos) return 0;
        // From "# origin: a, plus 6 further distinct rows" the tail is cut first, then the last ",
        // plus " leaves "6".
        const std::string_view digits = line.substr(plus + kPlus.size());
        int count = 0;
        const auto [at, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), count);
        // The number must fill the whole remainder; trailing characters or an overflow count as no
        // padding.
        return ec == std::errc{} && at == digits.data() + digits.size() ? count : 0;
    }
    return 0;
}
}  // namespace

int smallestRowCount(int number) {
    const auto entry = findSystem(number);
    if (!entry || entry->type < 2 || !entry->fitsABoard()) return 0;
    const int padding = paddingRows(storedSystemText(number));
    const int rows = storedRowCount(number);
    // At least one row has to remain, and a padding of 0 means there is no smaller code to offer.
    return padding > 0 && padding < rows ? rows - padding : 0;
}

std::optional<SystemMatrix> loadSmallestSystem(int number) {
    const int rows = smallestRowCount(number);
    if (rows == 0) return std::nullopt;
    auto matrix = loadSystem(number);
    if (!matrix) return std::nullopt;
    // Values are stored row by row and the appended rows come last, so shortening the vector keeps
    // exactly the first `rows` rows.
    matrix->values.resize(static_cast<std::size_t>(rows) * static_cast<std::size_t>(matrix->width()));
    return matrix;
}

}  // namespace velmora
