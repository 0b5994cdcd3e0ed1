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

// A record with a game without tick gives no row: it is left out and counted, never written
// as a shorter line.
int convertTipFile(const std::string& in, const std::vector<TScheinOffen>& records, const std::string& out,
                   TextSeparator separator, std::ostream& err) {
    std::vector<TScheinOffen> rows;
    for (const TScheinOffen& record : records)
        if (tipRecordIsWholeRow(record)) rows.push_back(record);
    const std::size_t left = records.size() - rows.size();
    const std::string note = std::to_string(left) + " von " + std::to_string(records.size()) +
                             " Datensätzen der Datei \"" + displayName(in) +
                             "\" haben ein Spiel ohne Kreuz und ergeben keine Tippreihe";
    if (rows.empty() && left > 0) {
        printErrorLine(err, note + "; es wurde nichts geschrieben.");
        return 2;
    }
    if (const IoResult r = writeTextExport(out, tipRecordsToGrid(rows), separator); !r) {
        printErrorLine(err, r.error);
        return 2;
    }
    if (left > 0)
        printErrorLine(err, note + "; die übrigen " + std::to_string(rows.size()) + " wurden gewandelt.");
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
    if (isTipFileName(files[0])) {
        std::vector<TScheinOffen> records;
        if (const IoResult r = readTipFile(files[0], records); !r) {
            printErrorLine(err, r.error);
            return 2;
        }
        return convertTipFile(files[0], records, files[1], separator, err);
    }
    std::vector<TAnalyseArray> rows;
    IoResult r = readRowTextFile(files[0], rows);
    if (r) r = writeTipFile(files[1], rowsToGrid(rows));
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
