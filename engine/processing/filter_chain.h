#pragma once
// The filter chain: the pool in stage 1, each active criterion reading the current stage and
// writing the rows that pass into the next one.

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/model/row.h"
#include "engine/processing/filter_criteria.h"

namespace velmora {

inline constexpr int kStages = 32;
using StageTable = std::array<TPufM, kStages>;  // stage n at index n − 1

inline constexpr const char* kNoTendencyClassesMessage =
    "Der Tendenz-Filter kann nicht zum Einsatz kommen, da den Begegnungen keine Tendenzwahrscheinlichkeiten "
    "zugordnet "
    "wurden.";
inline constexpr const char* kNoFilterActiveMessage =
    "Es wurde kein Filter aktiv geschaltet. Somit wurde nichts herausgefiltert.";
inline constexpr const char* kNoTendencyQuoteMessage =
    "Ohne prozentuale Angaben zur Tendenz kann nicht nach Quoten gefiltert werden.";

// Slider values in the order Sl11, sl12, Sl21, Sl22, …, sl91, Sl92.
using SliderValues = std::array<int, 18>;
constexpr IntRange sliderRange(const SliderValues& s, int criterion) {
    return {s[static_cast<std::size_t>(2 * (criterion - 1))],
            s[static_cast<std::size_t>(2 * (criterion - 1) + 1)]};
}

struct SpecialFilterDefinition {
    int min = 0, max = 13;
    bool active = false;
    TErg mask;
};

struct FilterChainInput {
    std::array<bool, 4> groups{true, true, true, false};  // Gr1..Gr4
    bool special = false;                                 // cbSpezial
    SliderValues sliders{};
    std::array<TErg, 4> classMasks{};
    std::array<double, 39> proz{};  // tendencies of the matchday
    std::array<SpecialFilterDefinition, 27> specials{};
};

struct [[nodiscard]] QuoteRange {
    bool ok = false;
    float min = 0, max = 0;
};

// The smallest and largest quote factor of the rows (single precision, factor by factor); fails
// without the tendency of game 1, outcome `1`.
QuoteRange quoteFactorRange(const TPufM& rows, const std::array<double, 39>& proz);

// The limits of the quote sliders for a range: sl91 from the minimum truncated, Sl92 up to the
// maximum truncated + 1, Sl92 at least one above sl91's lowest, sl91 at most one below Sl92's highest.
struct QuoteSliderLimits {
    int lowerMin = 0, lowerMax = 0;  // sl91
    int upperMin = 0, upperMax = 0;  // Sl92
};
QuoteSliderLimits quoteSliderLimits(const QuoteRange& range);

struct [[nodiscard]] FilterChainResult {
    bool tendencyGroupCleared = false;          // Gr1 was ticked without class masks: message and cleared
    bool quoteRangeFailed = false;              // criterion 9 could not run (no tendencies)
    QuoteRange quoteRange;                      // the range computed before criterion 9
    std::array<long long, 4> removedByGroup{};  // −1 where the group did not run
    std::array<long long, 27> removedBySpecial{};
    long long removedBySpecials = 0;
    bool stopped = false;     // a criterion left no row
    bool noneActive = false;  // nothing ran: kNoFilterActiveMessage
    int finalStage = 1;
    long long remaining = 0;
    long long removed = 0;
    // The quote bounds criterion 9 used: held within the limits of the stage's range (sl91 from
    // its minimum truncated to its maximum truncated, Sl92 one above), Sl92 raised when not
    // above sl91. The sliders' values as given where criterion 9 did not run.
    int lowerSlider91 = 0;
    int upperSlider92 = 0;
};

// Runs the chain from `startStage`; stages after it are emptied first. `stop` is asked between
// criteria and ends the chain early.
FilterChainResult runFilterChain(StageTable& stages, int startStage, FilterChainInput input,
                                 const std::function<bool()>& stop = {});

// The rows passed on: stage 1 when unfiltered, else the last non-empty stage.
int stageToPassOn(const StageTable& stages, bool unfiltered);

}  // namespace velmora
