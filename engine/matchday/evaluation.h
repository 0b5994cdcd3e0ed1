#pragma once
// Evaluation of a matchday's result row: sign changes, sign counts, grade counts, quote factor.

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "engine/matchday/tendencies.h"
#include "engine/model/records.h"

namespace velmora {

inline constexpr const char* kNot13GamesMessage =
    "Ich kann keine Angaben für 13 Spiele ausmachen.\r\rIch breche erst einmal ab.";
inline constexpr const char* kNoTendenciesQuoteFactorMessage =
    "Für den Spieltag wurden noch keine Quoten abgespeichert.\r\rDen Quoten-Faktor kann ich daher nicht "
    "berechnen.";

struct [[nodiscard]] ResultRowEvaluation {
    std::string error;  // set when the row is not 13 characters long; nothing else is then filled
    int signChanges = 0;
    std::array<int, 3> signCounts{};    // `1`, `0`, `2`
    std::array<int, 4> gradeCounts{};   // A..D
    std::optional<double> quoteFactor;  // none without tendencies (kNoTendenciesQuoteFactorMessage)
};

// `gradeLetters` are the grade fields as shown (element-indexed), `proz` the record's tendencies.
ResultRowEvaluation evaluateResultRow(std::string_view resultRow,
                                      const std::array<std::string, 39>& gradeLetters,
                                      const Tendencies& proz);

// The quote factor as the editor shows it: "%.4n" below 10, "%.3n" below 100, else "%.2n".
std::string quoteFactorText(double factor);

// Sign changes of a result text: games g = 2..13 whose character differs from game g − 1.
int signChangesOfText(std::string_view row);

}  // namespace velmora

namespace velmora {

// What the editor writes from a record's tendencies and results: grades (with the D-limit), the
// outcome order, ranks, and the evaluation of the result row made of the record's `Erg`.
struct [[nodiscard]] MatchdayEvaluation {
    OutcomeBytes grades{};
    OutcomeBytes folge{};
    Ranks ranks;
    std::string resultRow;
    ResultRowEvaluation result;
};
MatchdayEvaluation evaluateMatchday(const TSpieltag& record, double dLimit);

}  // namespace velmora
