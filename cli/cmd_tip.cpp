#include <algorithm>
#include <cctype>
#include <filesystem>
#include <optional>
#include <ostream>

#include "cli/commands.h"
#include "engine/format/row_export.h"
#include "engine/format/row_files.h"
#include "engine/format/tip_file.h"

namespace velmora::cli {

namespace {
constexpr const char* kUsage =
    "Aufruf: velmora-cli tip show DATEI | tip convert EIN AUS [--sep komma|semikolon|leerzeichen|ohne]";

std::optional<TextSeparator> separatorNamed(std::string name) {
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    for (int i = 0; i < 4; ++i) {
        std::string known(kTextSeparatorNames[i]);
        std::transform(known.begin(), known.end(), known.begin(),
                       [](unsigned char c) { return std::tolower(c); });
        if (name == known) return separatorOfIndex(i);
    }
    return std::nullopt;
}

bool isTipFileName(const std::filesystem::path& path) {
    std::string ext = path.extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    return ext == ".tt13";
}

int show(const std::string& file, std::ostream& out, std::ostream& err) {
    std::vector<TScheinOffen> records;
    const IoResult r = readTipFile(file, records);
    // The records before a fault are shown as well.
    for (const TScheinOffen& record : records) {
        std::string line;
        for (const std::string& cell : tipRecordCells(record)) line += cell.empty() ? "-" : cell;
        out << line << "\n";
    }
    if (!r) {
        printErrorLine(err, r.error);
        return 2;
    }
    return 0;
}

int convert(const Args& args, std::ostream& err) {
    std::vector<std::string> files;
    TextSeparator separator = TextSeparator::Komma;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string value;
        if (args[i] == "--sep") {
            if (i + 1 == args.size()) {
                printErrorLine(err, "Nach --sep fehlt der Trenner: komma, semikolon, leerzeichen oder ohne.");
                return 2;
            }
            value = args[++i];
        } else if (args[i].starts_with("--sep=")) {
            value = args[i].substr(6);
        } else {
            files.push_back(args[i]);
            continue;
        }
        const auto named = separatorNamed(value);
        if (!named) {
            printErrorLine(err, "Unbekannter Trenner \"" + value +
                                    "\": erlaubt sind komma, semikolon, leerzeichen und ohne.");
            return 2;
        }
        separator = *named;
    }
    if (files.size() != 2) {
        printErrorLine(err, kUsage);
        return 2;
    }
    IoResult r;
    if (isTipFileName(files[0])) {
        std::vector<TScheinOffen> records;
        r = readTipFile(files[0], records);
        if (r) r = writeTextExport(files[1], tipRecordsToGrid(records), separator);
    } else {
        std::vector<TAnalyseArray> rows;
        r = readRowTextFile(files[0], rows);
        if (r) r = writeTipFile(files[1], rowsToGrid(rows));
    }
    if (!r) {
        printErrorLine(err, r.error);
        return 2;
    }
    return 0;
}
}  // namespace

int runTip(const Args& args, std::ostream& out, std::ostream& err) {
    if (args.size() == 2 && args[0] == "show") return show(args[1], out, err);
    if (!args.empty() && args[0] == "convert") return convert(Args(args.begin() + 1, args.end()), err);
    printErrorLine(err, kUsage);
    return 2;
}

}  // namespace velmora::cli
