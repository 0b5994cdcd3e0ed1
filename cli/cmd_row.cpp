#include <charconv>
#include <ostream>

#include "cli/commands.h"
#include "engine/model/row.h"

namespace velmora::cli {

int runRow(const Args& args, std::ostream& out, std::ostream& err) {
    if (args.size() != 1) {
        err << "Aufruf: velmora-cli row N|ROW\n";
        return 2;
    }
    const std::string& arg = args[0];
    if (arg.size() == kGames) {
        if (const auto row = textToErg(arg)) {
            out << numberOfRow(*row) << "\n";
            return 0;
        }
    }
    std::uint32_t number = 0;
    const auto [end, ec] = std::from_chars(arg.data(), arg.data() + arg.size(), number);
    const bool isNumber = ec == std::errc{} && end == arg.data() + arg.size() && !arg.empty();
    if (isNumber && arg.size() != kGames && number < static_cast<std::uint32_t>(kAllRowCount)) {
        out << *ergToText(rowOfNumber(number)) << "\n";
        return 0;
    }
    err << "Ungültige Eingabe \"" << arg << "\": erwartet wird eine Reihennummer von 0 bis 1594322 "
        << "oder eine Tippreihe aus 13 Zeichen 1, 0, 2.\n";
    return 2;
}

}  // namespace velmora::cli
