#include <array>
#include <charconv>
#include <optional>
#include <ostream>

#include "cli/commands.h"
#include "engine/format/matchday_file.h"
#include "engine/model/quote_factor.h"

namespace velmora::cli {

namespace {
constexpr const char* kUsage = "Aufruf: velmora-cli quotefactor --matchday DATEI REIHE...";

// The shortest text that reads back as the same double, with a decimal point.
std::string exactNumber(double value) {
    std::array<char, 64> buffer{};
    const auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    (void)ec;
    return std::string(buffer.data(), end);
}
}  // namespace

int runQuotefactor(const Args& args, std::ostream& out, std::ostream& err) {
    std::optional<std::string> file;
    std::vector<std::string> rowTexts;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--matchday" && i + 1 < args.size())
            file = args[++i];
        else if (args[i].starts_with("--matchday="))
            file = args[i].substr(11);
        else if (args[i].starts_with("--")) {
            printErrorLine(err, kUsage);
            return 2;
        } else
            rowTexts.push_back(args[i]);
    }
    if (!file || rowTexts.empty()) {
        printErrorLine(err, kUsage);
        return 2;
    }
    std::vector<TErg> rows;
    for (const std::string& text : rowTexts) {
        const auto row = textToErg(text);
        if (!row) {
            printErrorLine(err, "Ungültige Tippreihe \"" + text + "\": erwartet werden 13 Zeichen 1, 0, 2.");
            return 2;
        }
        rows.push_back(*row);
    }
    TSpieltag day;
    if (const IoResult r = readMatchdayFile(*file, day); !r) {
        printErrorLine(err, r.error);
        return 2;
    }
    for (const TErg row : rows) out << exactNumber(quoteFactor(day, row)) << "\n";
    return 0;
}

}  // namespace velmora::cli
