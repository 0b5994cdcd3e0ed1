/*
 * Estimates winner counts and payouts for one matchday and stake, and prints them as a single JSON
 * line. Options and stake are settled before the file is opened, and the result row is the
 * matchday's own unless one is given. Each refusal writes one error line to err and ends with exit
 * code 2, so out receives text only on success.
 */
#include <charconv>
#include <nlohmann/json.hpp>
#include <optional>
#include <ostream>

#include "cli/commands.h"
#include "engine/evaluation/payout_estimate.h"
#include "engine/format/matchday_file.h"
#include "engine/matchday/tendencies.h"

namespace velmora::cli {

namespace {
constexpr const char* kUsage =
    "Aufruf: velmora-cli estimate --matchday DATEI.sptag --stake REIHEN [--result REIHE]";
}  // namespace

int runEstimate(const Args& args, std::ostream& out, std::ostream& err) {
    std::optional<std::string> file, stake, result;
    auto bad = [&](const std::string& message) {
        printErrorLine(err, message);
        return 2;
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::optional<std::string>* into = args[i] == "--matchday" ? &file
                                           : args[i] == "--stake"  ? &stake
                                           : args[i] == "--result" ? &result
                                                                   : nullptr;
        // Refuses an unknown word, a second use of the same option, and an option that ends the
        // line without its value.
        if (!into || *into || i + 1 == args.size()) return bad(kUsage);
        *into = args[++i];
    }
    if (!file || !stake) return bad(kUsage);
    long long rows = 0;
    const auto [end, ec] = std::from_chars(stake->data(), stake->data() + stake->size(), rows);
    // The whole text has to be consumed: `12x` stops at `x` and is refused, as are 0, negative
    // numbers and values too large for long long.
    if (ec != std::errc{} || end != stake->data() + stake->size() || rows <= 0)
        return bad(kEstimateStakeMessage);
    TSpieltag day;
    if (const IoResult r = readMatchdayFile(*file, day); !r) return bad(r.error);
    if (!hasTendencies(day.Proz)) return bad(kEstimateNoTendenciesMessage);
    TErg row = resultRowOf(day);
    if (result) {
        const auto given = textToErg(*result);
        if (!given)
            return bad("Ungültige Gewinnreihe \"" + *result + "\": erwartet werden 13 Zeichen 1, 0, 2.");
        row = *given;
    }
    const PayoutEstimate e = estimatePayouts(day, row, rows);
    nlohmann::ordered_json payouts = nlohmann::ordered_json::array();
    // A missing payout becomes null instead of being dropped, so the later entries keep their
    // positions.
    for (const auto& p : e.payouts)
        payouts.push_back(p ? nlohmann::ordered_json(*p) : nlohmann::ordered_json(nullptr));
    const nlohmann::ordered_json j{
        {"expected_winners", e.expectedWinners}, {"payouts", payouts}, {"payouts_text", e.payoutTexts}};
    out << j.dump() << "\n";
    return 0;
}

}  // namespace velmora::cli
