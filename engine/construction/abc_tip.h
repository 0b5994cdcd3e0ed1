#pragma once
// The ABC base tip ("ABC-Grundtipp"): rows from the matchday's order of outcomes by tendency
// alone. Per game the outcomes rank A, B and C; a mix (a, b, c) with a + b + c = 13 says how many
// games of each row take their A, B and C outcome, and the rows carry that mix over the games in
// all ways. Rounds after the first move through the neighbouring mixes of the mix table until
// enough distinct rows exist; the rows are then thinned quickly to the wanted count.

#include <array>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "engine/construction/workbench.h"  // PrivilegedPair
#include "engine/model/coding.h"
#include "engine/model/row.h"
#include "engine/output/tip_picture.h"  // mixTable

namespace velmora {

// A mix of A, B and C games; the table of all 105 is the one the tip picture reads (mixTable()),
// position p (1..105) its entry p − 1.
using AbcMix = GameMix;
inline constexpr int kAbcMixCount = 105;

// Position 1..105 of a mix, 0 when a + b + c is not 13 or a value is negative.
int abcMixPosition(AbcMix mix);
// "8/3/2"
std::string abcMixText(AbcMix mix);

// The positions of the mixes the rounds use while the result stays non-empty, after the chosen
// one: offsets 1, −1, 2, −2, …; an offset leading outside the table becomes −2·o − 1. The
// sequence ends where even that lies outside (nothing after it).
std::vector<int> abcRoundPositions(int chosen, int rounds);

// The ranges of the page's up-down controls.
inline constexpr int kAbcMinA = 3, kAbcMaxA = 11, kAbcMaxBC = 10;
inline constexpr int kAbcDefaultRows = 72;
inline constexpr int kAbcMaxRounds = 21;

struct AbcSettings {
    AbcMix mix{8, 3, 2};
    int wanted = 72;                   // eAnzahl; 0 counts as 72
    bool allOutcomes = true;           // cbAlle: every row holds `1`, `0` and `2`
    std::vector<PrivilegedPair> bank;  // cbAlsBank: the privileged pairs as bankers; empty: none
};

struct [[nodiscard]] AbcResult {
    TPufM rows;
    int rounds = 0;
    std::vector<AbcMix> mixes;  // one per round
    std::string message;        // the information or error to show; empty when none
    bool failed = false;        // an error stopped the run: no rows
};

// Whether every game of the matchday has its three outcomes ordered by tendency (`Folge`).
bool hasTendencyOrder(const std::array<std::uint8_t, kElements>& folge);

// The rows of the ABC base tip, in the random order of the last round's examination, thinned to
// the wanted count. Every random choice draws from `rng`.
AbcResult buildAbcTip(const std::array<std::uint8_t, kElements>& folge, const AbcSettings& settings,
                      std::mt19937_64& rng);

// The same run with the pairwise removal of equal rows the benchmark compares with.
AbcResult buildAbcTipByLoop(const std::array<std::uint8_t, kElements>& folge, const AbcSettings& settings,
                            std::mt19937_64& rng);

namespace abc_message {
std::string wrongSum();  // "Die Summe der Werte für die Tendenzwerte A, B und C muss 13 sein. …"
std::string noOrder();   // a matchday without tendencies
std::string tooFew();    // "Die gewünschte Anzahl an Tippreihen war mir zu hoch. …"
}  // namespace abc_message

}  // namespace velmora
