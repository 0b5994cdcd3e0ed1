/*
 * Checks the filter chain that thins out a pool of rows, together with the data that feeds it and
 * the report on a winning row. Settings come from sliders, group switches and special filters;
 * runFilterChain writes the surviving rows of each active step into the next stage of a StageTable
 * and reports counts and the final stage. A plainly written second version of the criteria,
 * working on row text, serves as the reference for random settings. Other tests fix the byte
 * layout of the two settings files and show how crosses and quickies become special filter
 * definitions.
 */
#include <gtest/gtest.h>

#include <limits>
#include <random>

#include "engine/format/filter_files.h"
#include "engine/model/quote_factor.h"
#include "engine/model/records.h"
#include "engine/processing/filter_chain.h"
#include "engine/processing/filter_check.h"
#include "engine/processing/special_filters.h"

using namespace velmora;

namespace {
// Grades of a matchday where `1` is A, `0` B and `2` C in every game, except game 13 whose `2` is D.
GradeBytes simpleGrades() {
    // The second index is the position of a sign, not its digit: position 1 is `1`, position 2 is
    // `0` and position 3 is `2`. The helpers and tests below rely on this order.
    GradeBytes g{};
    for (int game = 1; game <= kGames; ++game) {
        g[idx3(game, 1)] = 1;
        g[idx3(game, 2)] = 2;
        g[idx3(game, 3)] = game == 13 ? 4 : 3;
    }
    return g;
}

// Turns one grade per element into one set of elements per class. Grades must lie in 1 to 4,
// because grade minus one picks the set; each element then lands in exactly one of them.
std::array<TErg, 4> masksOf(const GradeBytes& g) {
    std::array<TErg, 4> m{};
    for (int e = 1; e <= kElements; ++e) m[g[static_cast<std::size_t>(e - 1)] - 1].insert(e);
    return m;
}

// Stages are counted from one by the chain, so the pool at index 0 is the stage 1 that the tests
// pass as the start. The other stages begin empty.
StageTable poolOf(const TPufM& rows) {
    StageTable t;
    t[0] = rows;
    return t;
}

// The criteria written the plain way, on the text of a row.
bool oracle(const std::string& row, const FilterChainInput& in, const GradeBytes& grades) {
    std::array<int, 4> cls{};
    std::array<int, 3> signs{};
    int changes = 0;
    // This is 3 to the power of 13, so each game in effect contributes three times its share. With
    // equal thirds the product is 1; a share of 50 % multiplies it by 1.5 and one of 25 % by 0.75.
    double qf = 1594323;
    for (int g = 1; g <= 13; ++g) {
        const int pos = positionOfChar(row[g - 1]);
        ++cls[grades[idx3(g, pos)] - 1];
        ++signs[pos - 1];
        // The check for g < 13 stops at the last pair of neighbours. Without it the final sign
        // would be compared with the string's terminator and count as one more change.
        if (g < 13 && row[g - 1] != row[g]) ++changes;
        qf *= in.proz[idx3(g, pos)] / 100;
    }
    const auto r = [&](int c) { return sliderRange(in.sliders, c); };
    // Elements of class D count twice: towards the C range together with the C elements, and again
    // towards their own range. A group that is switched off is skipped whatever its sliders say.
    if (in.groups[0] &&
        !(r(1).holds(cls[0]) && r(2).holds(cls[1]) && r(3).holds(cls[2] + cls[3]) && r(4).holds(cls[3])))
        return false;
    if (in.groups[1] && !r(5).holds(changes)) return false;
    if (in.groups[2] && !(r(6).holds(signs[0]) && r(7).holds(signs[1]) && r(8).holds(signs[2]))) return false;
    // Both ends belong to the range, and the whole-number bounds are compared with the unrounded
    // factor.
    if (in.groups[3] && !(qf >= in.sliders[16] && qf <= in.sliders[17])) return false;
    for (const auto& d : in.specials) {
        // A definition without elements is skipped. Its hit count would be 0 for each row, so a
        // minimum of 1 would otherwise throw out the whole pool.
        if (!in.special || !d.active || d.mask.empty()) continue;
        int n = 0;
        for (int g = 1; g <= 13; ++g) n += d.mask.contains(elementOf(g, positionOfChar(row[g - 1])));
        if (!IntRange{d.min, d.max}.holds(n)) return false;
    }
    return true;
}
}  // namespace

TEST(FilterCriteria, OutcomeChangesAndCounts) {
    struct Case {
        const char* row;
        int changes, ones, draws, twos;
    };
    // The third row traced: its signs differ at 1-0, 0-2, 2-0, 0-1, 1-0, 0-2 and 2-1, which makes
    // 7 changes. The three counts of a row add up to 13.
    for (const Case c : {Case{"1111111111111", 0, 13, 0, 0}, Case{"1010101010101", 12, 7, 6, 0},
                         Case{"1020111002221", 7, 5, 4, 4}, Case{"2222222222220", 1, 0, 1, 12}}) {
        const TErg row = *textToErg(c.row);
        EXPECT_EQ(outcomeChanges(row), c.changes) << c.row;
        EXPECT_EQ(countOfPosition(row, 1), c.ones) << c.row;
        EXPECT_EQ(countOfPosition(row, 2), c.draws) << c.row;
        EXPECT_EQ(countOfPosition(row, 3), c.twos) << c.row;
    }
}

TEST(FilterCriteria, AllDRowCountsForDAndForC) {
    GradeBytes g{};
    // Grades each `1` as A, each `0` as B and each `2` as D, so class C has no element of its own.
    for (int e = 0; e < 39; ++e) g[static_cast<std::size_t>(e)] = e % 3 == 2 ? 4 : e % 3 + 1;
    // A and B must not occur, while C and D must each reach 13. A row of `2` meets both at once
    // only because its D elements are also counted as C.
    ClassCriterion c{masksOf(g), {IntRange{0, 0}, IntRange{0, 0}, IntRange{13, 13}, IntRange{13, 13}}};
    EXPECT_TRUE(c.passes(*textToErg("2222222222222")));
    // Lowering the C maximum to 12 rejects the same row although its D range still holds, so both
    // ranges have to pass.
    c.ranges[2] = {0, 12};
    EXPECT_FALSE(c.passes(*textToErg("2222222222222")));
}

TEST(FilterChain, AgreesWithThePlainCriteriaOnRandomSettings) {
    const GradeBytes grades = simpleGrades();
    std::mt19937 rng(7);
    TPufM pool;
    // Numbers may repeat, so the pool can hold a row more than once. Chain and reference both keep
    // such repeats, in pool order.
    for (int i = 0; i < 3000; ++i) pool.push_back(rowOfNumber(rng() % kAllRowCount));
    for (int round = 0; round < 20; ++round) {
        FilterChainInput in;
        in.classMasks = masksOf(grades);
        for (int e = 0; e < 39; ++e) in.proz[static_cast<std::size_t>(e)] = e % 3 == 0 ? 50 : 25;
        // Fills the lower bounds at even and the upper bounds at odd indexes. The pair at 16 and
        // 17 is replaced after the loop, because the quote factor has another scale than the
        // counts.
        for (int c = 0; c < 9; ++c) {
            const int a = static_cast<int>(rng() % 14), b = static_cast<int>(rng() % 14);
            in.sliders[static_cast<std::size_t>(2 * c)] = std::min(a, b);
            // The first two upper bounds are widened by 4, so 3 and 12 become 3 to 16; an upper
            // bound above 13 excludes no row.
            in.sliders[static_cast<std::size_t>(2 * c + 1)] = std::max(a, b) + (c < 2 ? 4 : 0);
        }
        in.sliders[16] = static_cast<int>(rng() % 5);
        // The upper quote bound is at least one above the lower, so these rounds do not depend on
        // how the chain treats equal or reversed bounds.
        in.sliders[17] = in.sliders[16] + 1 + static_cast<int>(rng() % 30);
        for (int k = 0; k < 4; ++k) in.groups[static_cast<std::size_t>(k)] = rng() % 3 != 0;
        in.special = true;
        for (int i = 1; i <= 27; ++i) {
            auto& d = in.specials[static_cast<std::size_t>(i - 1)];
            d.active = rng() % 4 == 0;
            for (int game = 1; game <= 13; ++game)
                if (rng() % 3 == 0) d.mask.insert(elementOfClass(grades, game, classOfFilter(i)));
            d.min = static_cast<int>(rng() % 3);
            d.max = d.min + static_cast<int>(rng() % 6);
        }
        // The chain writes its results into the table, so each round needs a fresh one holding
        // just the pool.
        StageTable stages = poolOf(pool);
        const FilterChainResult res = runFilterChain(stages, 1, in);
        TPufM expected;
        for (const TErg row : pool)
            if (oracle(*ergToText(row), in, grades)) expected.push_back(row);
        // A stop means that some step left no rows, so the reference must find none either. There
        // is then no final stage to compare, hence the jump to the next round.
        if (res.stopped) {
            EXPECT_TRUE(expected.empty()) << round;
            continue;
        }
        // The stage contents are compared row by row, so the chain must also keep the order of the
        // pool.
        EXPECT_EQ(stages[static_cast<std::size_t>(res.finalStage - 1)], expected) << round;
        EXPECT_EQ(res.remaining, static_cast<long long>(expected.size()));
    }
}

TEST(FilterChain, NothingRemovedNothingActiveAndAnEmptyStage) {
    const TPufM pool{*textToErg("1111111111111"), *textToErg("1021000111222")};
    FilterChainInput in;
    in.classMasks = masksOf(simpleGrades());
    in.groups = {true, true, true, false};
    // The widest limits: counts run up to 13, but changes only up to 12, as 13 games have 12 pairs
    // of neighbours.
    in.sliders = {0, 13, 0, 13, 0, 13, 0, 13, 0, 12, 0, 13, 0, 13, 0, 13, 0, 99};
    StageTable stages = poolOf(pool);
    FilterChainResult r = runFilterChain(stages, 1, in);
    // A zero means that the group ran and removed nothing, whereas −1 marks a group that did not
    // run.
    EXPECT_EQ(r.removedByGroup, (std::array<long long, 4>{0, 0, 0, -1}));
    EXPECT_EQ(r.remaining, 2);
    // Three active groups write three stages after the pool, even though nothing was removed.
    EXPECT_EQ(r.finalStage, 4);
    EXPECT_FALSE(r.noneActive);

    in.groups = {false, false, false, false};
    stages = poolOf(pool);
    r = runFilterChain(stages, 1, in);
    EXPECT_TRUE(r.noneActive);
    EXPECT_EQ(stageToPassOn(stages, false), 1);

    in.groups = {false, true, false, false};
    in.sliders[8] = 13;  // at least 13 changes: nobody
    in.special = true;
    in.specials[0] = {0, 13, true, TErg{2}};
    stages = poolOf(pool);
    r = runFilterChain(stages, 1, in);
    EXPECT_TRUE(r.stopped);
    EXPECT_EQ(r.removedByGroup[1], 2);
    EXPECT_EQ(r.removedBySpecials, 0) << "the special filters do not run after an empty stage";

    in.groups = {true, false, false, false};
    // Without any class elements the A to D counts mean nothing, so the chain must report that it
    // cleared the group instead of filtering by it.
    in.classMasks = {};
    stages = poolOf(pool);
    r = runFilterChain(stages, 1, in);
    EXPECT_TRUE(r.tendencyGroupCleared);
}

TEST(FilterChain, QuoteFactorRangeAndItsBounds) {
    std::array<double, 39> proz{};
    for (int e = 0; e < 39; ++e) proz[static_cast<std::size_t>(e)] = 100.0 / 3;
    // Only game 1 departs from equal thirds, so the factor of a row depends on its first sign
    // alone: `1` gives 1.5, `0` gives 1.0 and `2` gives 0.5.
    proz[0] = 50;
    proz[2] = 100.0 / 6;
    const TPufM pool{*textToErg("1111111111111"), *textToErg("2111111111111"), *textToErg("0111111111111")};
    const QuoteRange range = quoteFactorRange(pool, proz);
    ASSERT_TRUE(range.ok);
    EXPECT_NEAR(range.min, 0.5, 1e-5);
    EXPECT_NEAR(range.max, 1.5, 1e-5);
    // With all shares at zero there is no factor to span a range, and ok says so; min and max are
    // to be read only when it is true.
    EXPECT_FALSE(quoteFactorRange(pool, std::array<double, 39>{}).ok);

    FilterChainInput in;
    in.groups = {false, false, false, true};
    in.proz = proz;
    in.sliders[16] = 1;
    in.sliders[17] = 1;  // not above the minimum: raised to 2
    StageTable stages = poolOf(pool);
    const FilterChainResult r = runFilterChain(stages, 1, in);
    EXPECT_EQ(r.upperSlider92, 2);
    EXPECT_EQ(r.remaining, 2) << "factors 1.0 and 1.5 lie in [1, 2]";
}

TEST(FilterChain, TheLargestQuoteBoundHasNoSuccessor) {
    std::array<double, 39> proz{};
    proz.fill(100.0 / 3);
    proz[0] = 50;  // the row's factor is 1.5
    FilterParameters stored;
    // Raising the upper bound to one above this lower bound would exceed the range of int, so both
    // have to be brought within limits first.
    stored.sliders[16] = std::numeric_limits<int>::max();
    stored.sliders[17] = std::numeric_limits<int>::max();
    // The temporary byte buffer lives until the end of this full expression, so the pointer is
    // valid while it is decoded. Keeping the pointer for a later statement would leave it
    // dangling.
    const FilterParameters read = decodeFilterParameters(encodeFilterParameters(stored).data());
    FilterChainInput in;
    in.groups = {false, false, false, true};
    in.proz = proz;
    in.sliders = read.sliders;
    StageTable stages = poolOf({*textToErg("1111111111111")});
    const FilterChainResult r = runFilterChain(stages, 1, in);
    // Held to the limits of the stage's range (the factor 1.5): [1, 2], without an overflow.
    EXPECT_EQ(r.lowerSlider91, 1);
    EXPECT_EQ(r.upperSlider92, 2);
    EXPECT_EQ(r.remaining, 1);
}

TEST(FilterChain, QuoteBoundsComeFromTheStageBeforeCriterionNineAndStayWithinItsLimits) {
    std::array<double, 39> proz{};
    for (int e = 0; e < 39; ++e) proz[static_cast<std::size_t>(e)] = 100.0 / 3;
    proz[0] = 50;
    proz[2] = 100.0 / 6;
    // factors 1.5, 0.5 and 1.0; the counts of `1` keep only the first for criterion 9
    const TPufM pool{*textToErg("1111111111111"), *textToErg("2111111111111"), *textToErg("0111111111111")};
    FilterChainInput in;
    in.groups = {false, false, true, true};
    in.proz = proz;
    in.sliders = defaultSliderValues();
    in.sliders[10] = 13;  // count of `1`: 13 to 13
    in.sliders[11] = 13;
    // The other two signs get their full span, so that just the count of `1` decides: the first
    // row has 13 of them, the other two have 12.
    in.sliders[12] = 0;
    in.sliders[13] = 13;
    in.sliders[14] = 0;
    in.sliders[15] = 13;
    in.sliders[16] = 0;  // the limits of the whole pool (0.5 to 1.5) allow 0 to 1
    in.sliders[17] = 1;
    StageTable stages = poolOf(pool);
    const FilterChainResult r = runFilterChain(stages, 1, in);
    ASSERT_TRUE(r.quoteRange.ok);
    EXPECT_NEAR(r.quoteRange.min, 1.5, 1e-5) << "the range of stage 2, not of the pool";
    EXPECT_NEAR(r.quoteRange.max, 1.5, 1e-5);
    // A stage whose factors are all 1.5 allows nothing but 1 for the lower and 2 for the upper
    // bound, so the stored 0 and 1 are both moved up.
    EXPECT_EQ(r.lowerSlider91, 1);
    EXPECT_EQ(r.upperSlider92, 2);
    EXPECT_EQ(r.remaining, 1) << "1.5 lies in [1, 2]";
    // Lower limits are the range ends rounded down, 0.0025 to 0 and 194.6 to 194. The upper limits
    // lie one higher, at 1 and 195, which keeps room for a bound above the lower one.
    const QuoteSliderLimits limits = quoteSliderLimits({true, 0.0025f, 194.6f});
    EXPECT_EQ(limits.lowerMin, 0);
    EXPECT_EQ(limits.lowerMax, 194);
    EXPECT_EQ(limits.upperMin, 1);
    EXPECT_EQ(limits.upperMax, 195);
}

TEST(FilterFiles, ParameterFileLayoutAndRoundTrip) {
    FilterParameters p;
    p.groups = {true, false, true, true};
    p.special = true;
    p.sliders = defaultSliderValues();
    p.specials[0].cells[2] = "X";
    p.specials[0].min = 1;
    p.specials[0].checked = true;
    p.specials[26].max = 5;
    const Bytes b = encodeFilterParameters(p);
    // Made up of 8 bytes of switches, 18 sliders of 4 bytes up to offset 80, and 27 filters of 40
    // bytes: 8 + 72 + 1080 = 1160.
    ASSERT_EQ(b.size(), 1160u);
    // Four group switches and the special switch take one byte each; three zero bytes then bring
    // the sliders to a multiple of 4.
    EXPECT_EQ((std::vector<std::uint8_t>(b.begin(), b.begin() + 8)),
              (std::vector<std::uint8_t>{1, 0, 1, 1, 1, 0, 0, 0}));
    EXPECT_EQ(b[8 + 4 * 6], 3) << "Sl41 = 3";
    // Each of the 13 cells takes a length byte and one character, so game 3 starts at 2 · 2 = 4
    // within the filter. The cells end at 26, and the minimum follows at 28, the maximum at 32 and
    // the check mark at 36.
    EXPECT_EQ(b[80 + 4], 1) << "game 3 of filter 1: length byte";
    EXPECT_EQ(b[80 + 5], 'X');
    EXPECT_EQ(b[80 + 28], 1);
    EXPECT_EQ((std::vector<std::uint8_t>(b.begin() + 80 + 32, b.begin() + 80 + 36)),
              (std::vector<std::uint8_t>{0xFF, 0xFF, 0xFF, 0xFF}))
        << "an empty maximum is −1";
    EXPECT_EQ(b[80 + 36], 1);
    EXPECT_EQ(b[80 + 26 * 40 + 32], 5);
    EXPECT_EQ(decodeFilterParameters(b.data()), p);
}

TEST(FilterFiles, QuickieFileLayoutAndRoundTrip) {
    Quickies q;
    q[0] = {1, 3, 7, {1, 2, -1, -1, 0, 4}, {true, false, true}};
    q[8].mode = 0;
    q[8].from = 1;
    const Bytes b = encodeQuickies(q);
    // The values are stored by kind, not by quickie: nine modes up to 36, nine from-to pairs up to
    // 108, nine sets of six limits up to 324, then 27 flags and one filling byte.
    ASSERT_EQ(b.size(), 352u);
    EXPECT_EQ(b[0], 1);
    EXPECT_EQ(b[36], 3);
    EXPECT_EQ(b[40], 7);
    // The ninth pair: 8 pairs of 8 bytes lie before it.
    EXPECT_EQ(b[36 + 8 * 8], 1);
    EXPECT_EQ(b[108 + 4], 2);
    EXPECT_EQ(b[108 + 8], 0xFF);
    EXPECT_EQ(b[324], 1);
    EXPECT_EQ(b[325], 0);
    EXPECT_EQ(b[326], 1);
    EXPECT_EQ(decodeQuickies(b.data()), q);
    EXPECT_TRUE(quickieUsable(q[0]));
    EXPECT_FALSE(quickieUsable(q[8]));
}

TEST(SpecialFilters, DefinitionsFillLimitsAndSwitchOffTheImpossible) {
    const GradeBytes grades = simpleGrades();
    std::array<SpecialFilterEntry, 27> entries{};
    // filter 3 (bundle 1, class C): games 1, 2 and 13 (game 13 has D, which counts as C)
    for (const int g : {1, 2, 13}) entries[2].cells[static_cast<std::size_t>(g - 1)] = "X";
    entries[2].min = 1;
    entries[2].checked = true;
    // filter 4 (bundle 2, class A): two games but a minimum of 3
    entries[3].cells[0] = entries[3].cells[1] = "X";
    entries[3].min = 3;
    entries[3].checked = true;
    // The corrected settings come back in the result, and the checks below read them there: the
    // filled-in maximum and the removed check mark are in d.entries.
    const SpecialDefinitions d = buildSpecialDefinitions(entries, grades);
    EXPECT_EQ(d.entries[2].max, 13) << "an empty maximum becomes 13";
    EXPECT_TRUE(d.defs[2].active);
    // The bit number is the element number, three per game: `2` in game 1 is 3, in game 2 is 6 and
    // in game 13 is 39.
    EXPECT_EQ(d.defs[2].mask, TErg{(1ull << 3) | (1ull << 6) | (1ull << 39)});
    // Filters are reported by number from one, so index 3 appears as 4. Two crosses can give two
    // hits at most, and a minimum of 3 is out of reach.
    EXPECT_EQ(d.deactivated, std::vector<int>{4});
    EXPECT_FALSE(d.entries[3].checked);
    EXPECT_FALSE(d.defs[3].active);
    EXPECT_EQ(deactivatedFilterMessage(4),
              "Der 4. ABC-Filter wurde deaktiviert, da die untere Grenze mit der geixten Auswahl nicht "
              "erreicht werden "
              "könnte.");

    // the filter passes exactly the rows that take `2` in game 1, 2 or 13
    FilterChainInput in;
    in.groups = {false, false, false, false};
    in.special = true;
    in.specials = d.defs;
    StageTable stages =
        poolOf({*textToErg("1111111111111"), *textToErg("1111111111112"), *textToErg("2111111111111")});
    const FilterChainResult r = runFilterChain(stages, 1, in);
    EXPECT_EQ(r.remaining, 2);
    EXPECT_EQ(r.removedBySpecial[2], 1);
}

TEST(SpecialFilters, QuickiesTakeTheFirstFreeBundle) {
    std::array<SpecialFilterEntry, 27> entries{};
    // A ranking in which index 0 holds game 13 and index 12 game 1, repeated for each run of 13
    // entries. Reversing the games makes a mix-up of rank and game show.
    std::array<std::uint8_t, 39> rangSpiel{};
    for (int r = 0; r < 39; ++r)
        rangSpiel[static_cast<std::size_t>(r)] = static_cast<std::uint8_t>(13 - r % 13);
    entries[0].cells[0] = "X";  // bundle 1, A is taken
    // Takes games 2 to 4 with limits in pairs: A 1 to 2, B none, C 0 to 1.
    const Quickie byGame{1, 2, 4, {1, 2, -1, -1, 0, 1}, {true, true, true}};
    QuickieResult r = applyQuickie(byGame, entries, rangSpiel);
    EXPECT_TRUE(r.error.empty());
    // Each class looks for a free bundle by itself, at index 3 · (bundle − 1) plus 0, 1 or 2 for
    // A, B or C. A therefore moves on to index 3, while C still finds index 2 free.
    EXPECT_EQ(r.entries[3].cells[1], "X") << "A goes to bundle 2";
    EXPECT_EQ(r.entries[3].cells[3], "X");
    EXPECT_TRUE(r.entries[3].cells[4].empty());
    EXPECT_EQ(r.entries[3].min, 1);
    EXPECT_TRUE(r.entries[3].checked);
    EXPECT_TRUE(r.entries[1].cells[1].empty()) << "B has no limits";
    EXPECT_EQ(r.entries[2].cells[2], "X") << "C goes to bundle 1";

    const Quickie byRank{0, 1, 2, {0, 1, -1, -1, -1, -1}, {true, false, false}};
    r = applyQuickie(byRank, entries, rangSpiel);
    EXPECT_EQ(r.entries[3].cells[12], "X") << "rank 1 is game 13";
    EXPECT_EQ(r.entries[3].cells[11], "X");
    EXPECT_EQ(applyQuickie(byRank, entries, std::array<std::uint8_t, 39>{}).error, kNoRankingMessage);

    // Marks the A filter of all nine bundles as taken; one cross in any cell is enough for that. C
    // still finds a place, so the single message concerns A.
    for (int b = 0; b < 9; ++b) entries[static_cast<std::size_t>(3 * b)].cells[5] = "X";
    r = applyQuickie(byGame, entries, rangSpiel);
    EXPECT_EQ(r.infos, std::vector<std::string>{"Für den A-Filter habe ich keinen freien Bund gefunden."});
}

TEST(FilterCheck, WinningRowAgainstTheBounds) {
    TSpieltag day;
    const std::string row = "1111111111112";
    for (int g = 1; g <= 13; ++g) {
        day.Erg[static_cast<std::size_t>(g - 1)] =
            static_cast<std::uint8_t>(row[static_cast<std::size_t>(g - 1)] - '0');
        // Grades follow the position, A, B, C, except that `2` in game 13 is D. The winning row
        // takes exactly that element.
        for (int k = 1; k <= 3; ++k)
            day.Grad[idx3(g, k)] = static_cast<std::uint8_t>(k == 3 && g == 13 ? 4 : k);
    }
    day.GradAnz = {255, 255, 255, 255};
    WinningRowProfile p = winningRowProfile(day);
    // Here D is counted apart from C: the one D element leaves the C count at 0. The placeholder
    // counts of 255 set above are replaced by these numbers.
    EXPECT_EQ(p.classCounts, (std::array<int, 4>{12, 0, 0, 1}));
    EXPECT_EQ(day.GradAnz[3], 1) << "stored into the copy";
    EXPECT_EQ(p.changes, 1);
    EXPECT_FALSE(p.quoteFactor);

    SliderValues s = defaultSliderValues();  // A 0..13, …, D 3..6, changes 4..10, ones 3..10
    // Each of the 18 slider values is judged on its own, lower bounds at even and upper bounds at
    // odd indexes. The failures at 6, 8, 11 and 12 leave 14 passes.
    const FilterCheckResult r = checkFilters(p, s, {});
    EXPECT_FALSE(r.boundPasses[6]) << "D count 1 is below 3";
    EXPECT_TRUE(r.boundPasses[7]);
    EXPECT_FALSE(r.boundPasses[8]) << "1 change is below 4";
    EXPECT_FALSE(r.boundPasses[11]) << "12 ones above 10";
    EXPECT_FALSE(r.boundPasses[12]) << "no draw, at least 3 wanted";
    EXPECT_TRUE(r.boundPasses[16] && r.boundPasses[17]) << "no tendencies: the factor cannot be checked";
    EXPECT_EQ(r.failed, 4);
    EXPECT_EQ(r.passed, 14);

    std::array<SpecialFilterDefinition, 27> specials{};
    // The mask holds `1` in each game, which the row hits 12 times. Both bounds of 2 to 13 hold
    // and each counts as a pass, so 14 becomes 16.
    specials[5] = {2, 13, true, *textToErg("1111111111111")};
    const FilterCheckResult withSpecial = checkFilters(p, s, specials);
    ASSERT_EQ(withSpecial.specials.size(), 1u);
    EXPECT_TRUE(withSpecial.specials[0].minHolds);
    EXPECT_EQ(withSpecial.passed, 16);
}
