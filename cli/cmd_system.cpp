#include <charconv>
#include <nlohmann/json.hpp>
#include <ostream>

#include "cli/commands.h"
#include "cli/fit_options.h"
#include "engine/construction/systems_directory.h"
#include "engine/construction/systems_expand.h"
#include "engine/construction/systems_matrix.h"
#include "engine/construction/systems_verify.h"

namespace velmora::cli {

namespace {

std::optional<int> systemNumberOf(const std::string& arg) {
    int number = 0;
    const auto [end, ec] = std::from_chars(arg.data(), arg.data() + arg.size(), number);
    if (ec != std::errc{} || end != arg.data() + arg.size() || !findSystem(number)) return std::nullopt;
    return number;
}

nlohmann::json verifyOne(int number) {
    const auto e = *findSystem(number);
    const auto matrix = *loadSystem(number);
    nlohmann::json j{{"number", number}, {"type", e.type}, {"rows", matrix.rows()}};
    const bool checkable = e.fitsABoard() && spaceSize(e.twoWays, e.threeWays) <= kMaxCheckedSpace;
    const int radius = checkable ? coveringRadius(matrix) : -1;
    j["radius"] = radius >= 0 ? nlohmann::json(radius) : nlohmann::json(nullptr);
    j["distinct"] = rowsAreDistinctAndValid(matrix);
    j["fitsABoard"] = e.fitsABoard();
    if (e.type >= 2)
        j["meetsType"] = radius >= 0 && radius <= e.type - 1 && coversWithin(matrix, e.type - 1);
    else
        j["meetsType"] = nullptr;  // no stated guarantee
    return j;
}

// system expand N --board S [--stored-order] [--seed K]
int expand(const Args& args, std::ostream& out, std::ostream& err) {
    constexpr const char* kUsage =
        "Aufruf: velmora-cli system expand N --board S [--stored-order] [--seed K]";
    OptionReader in(Args(args.begin() + 1, args.end()), {"--board=", "--stored-order", "--seed="});
    FitOptions o;
    std::optional<TErg> crosses;
    std::optional<int> number;
    while (in.next()) {
        if (in.option() == "--board")
            crosses = in.board();
        else if (in.option().empty() && !number)
            number = in.systemNumber();
        else if (!in.fitOption(o))
            in.fail(kUsage);
    }
    if (in.failed()) {
        printErrorLine(err, in.error());
        return 2;
    }
    if (!crosses || !number) {
        printErrorLine(err, kUsage);
        return 2;
    }
    const BoardStructure board = structureOf(*crosses);
    const auto e = *findSystem(*number);
    if (e.twoWays != board.twoWays || e.threeWays != board.threeWays) {
        printErrorLine(err, "System " + std::to_string(*number) + " (" + systemName(e.twoWays, e.threeWays) +
                                ") passt nicht zum Spielfeld mit " + std::to_string(board.twoWays) +
                                " ZW und " + std::to_string(board.threeWays) + " DW.");
        return 2;
    }
    std::mt19937_64 rng = o.generator();
    const ColumnAssignment columns = o.storedOrder ? storedColumnOrder(board) : randomColumnOrder(board, rng);
    nlohmann::ordered_json j;
    j["system"] = *number;
    j["rows"] = rowTexts(expandSystem(*loadSystem(*number), board, columns));
    out << j.dump() << "\n";
    return 0;
}

}  // namespace

int runSystem(const Args& args, std::ostream& out, std::ostream& err) {
    const char* usage =
        "Aufruf: velmora-cli system list | show N [--smallest] | verify [N] | expand N --board S "
        "[--stored-order] "
        "[--seed K]\n";
    if (args.empty()) {
        err << usage;
        return 2;
    }
    if (args[0] == "list" && args.size() == 1) {
        nlohmann::json list = nlohmann::json::array();
        for (const int number : allSystemNumbers()) {
            const auto e = *findSystem(number);
            const int rows = storedRowCount(number);
            list.push_back({{"number", number},
                            {"type", e.type},
                            {"z", e.twoWays},
                            {"d", e.threeWays},
                            {"rows", rows},
                            {"statedRows", e.statedRows},
                            {"name", storedSystemName(number)}});
        }
        out << list.dump(1) << "\n";
        return 0;
    }
    if (args[0] == "expand") return expand(args, out, err);
    const bool smallest = args.size() == 3 && args[2] == "--smallest";
    if (args[0] == "show" && (args.size() == 2 || smallest)) {
        const auto number = systemNumberOf(args[1]);
        if (!number) {
            err << "Unbekanntes System \"" << args[1] << "\": erwartet wird 1 bis 297 oder 500 bis 524.\n";
            return 2;
        }
        if (smallest && smallestRowCount(*number) == 0) {
            printErrorLine(err, "System " + std::to_string(*number) +
                                    " hat keinen kleineren Code mit derselben Garantie.");
            return 2;
        }
        const auto matrix = smallest ? *loadSmallestSystem(*number) : *loadSystem(*number);
        for (int r = 0; r < matrix.rows(); ++r) out << matrix.rowText(r) << "\n";
        return 0;
    }
    if (args[0] == "verify" && args.size() <= 2) {
        std::vector<int> numbers;
        if (args.size() == 2) {
            const auto number = systemNumberOf(args[1]);
            if (!number) {
                err << "Unbekanntes System \"" << args[1]
                    << "\": erwartet wird 1 bis 297 oder 500 bis 524.\n";
                return 2;
            }
            numbers.push_back(*number);
        } else {
            numbers = allSystemNumbers();
        }
        nlohmann::json list = nlohmann::json::array();
        bool allGood = true;
        for (const int number : numbers) {
            auto j = verifyOne(number);
            // Entries that never fit a board (14 two-ways and 14 three-ways) carry no usable guarantee.
            const bool ok =
                j["distinct"].get<bool>() &&
                (!j["fitsABoard"].get<bool>() || j["meetsType"].is_null() || j["meetsType"].get<bool>());
            allGood = allGood && ok;
            list.push_back(std::move(j));
        }
        out << (args.size() == 2 ? list[0].dump() : list.dump(1)) << "\n";
        return allGood ? 0 : 1;
    }
    err << usage;
    return 2;
}

}  // namespace velmora::cli
