#include <gtest/gtest.h>

#include <cmath>

#include "engine/construction/structure.h"

using namespace velmora;

namespace {

// Every game with the same three counts.
TTippVerteilung uniform(int c1, int c0, int c2) {
    TTippVerteilung counts{};
    for (int g = 1; g <= kGames; ++g) {
        counts[idx3(g, 1)] = c1;
        counts[idx3(g, 2)] = c0;
        counts[idx3(g, 3)] = c2;
    }
    return counts;
}

// Every game with the same three cell texts.
TTendenz uniformTable(const char* p1, const char* p0, const char* p2) {
    TTendenz t;
    for (int g = 1; g <= kGames; ++g) {
        t.pz[idx3(g, 1)] = p1;
        t.pz[idx3(g, 2)] = p0;
        t.pz[idx3(g, 3)] = p2;
    }
    return t;
}

std::array<std::uint8_t, 39> folgeWithFavourite(int position) {
    std::array<std::uint8_t, 39> folge{};
    for (int g = 1; g <= kGames; ++g) folge[idx3(g, 1)] = static_cast<std::uint8_t>(position);
    return folge;
}

std::array<int, 3> game(const TTippVerteilung& counts, int g) {
    return {counts[idx3(g, 1)], counts[idx3(g, 2)], counts[idx3(g, 3)]};
}

}  // namespace

TEST(StructureCounts, CountFieldTexts) {
    struct Case {
        const char* text;
        int value;
    };
    for (const Case c : {Case{"", 0}, Case{"-", 0}, Case{"---", 0}, Case{"12", 12}, Case{" 7 ", 7},
                         Case{"abc", 0}, Case{"0", 0}, Case{"72x", 72}})
        EXPECT_EQ(readCountText(c.text), c.value) << c.text;
}

TEST(StructureCounts, KindsNamesAndColours) {
    TTippVerteilung counts{};
    counts[idx3(1, 1)] = 12;                                           // banker
    counts[idx3(2, 1)] = 6, counts[idx3(2, 3)] = 6;                    // two-way
    counts[idx3(3, 1)] = counts[idx3(3, 2)] = counts[idx3(3, 3)] = 4;  // three-way
    EXPECT_EQ(gameKind(counts, 1), 1);
    EXPECT_EQ(gameKind(counts, 2), 2);
    EXPECT_EQ(gameKind(counts, 3), 3);
    EXPECT_EQ(gameKind(counts, 4), 0);
    const std::array<const char*, 4> names{"offen", "Bank", "ZW", "DW"};
    const std::array<std::uint32_t, 4> colours{0xFFFFFF, 0x93FF93, 0xBCE2FA, 0xFDF3CC};
    for (int kind = 0; kind <= 3; ++kind) {
        EXPECT_EQ(structureKindName(kind), names[kind]);
        EXPECT_EQ(structureKindColourRgb(kind), colours[kind]);
    }
}

TEST(StructureCounts, FirstUnbalancedGame) {
    TTippVerteilung counts = uniform(24, 24, 24);
    EXPECT_EQ(firstUnbalancedGame(counts, 72), 0);
    counts[idx3(5, 2)] = 23;
    counts[idx3(9, 2)] = 0;
    EXPECT_EQ(firstUnbalancedGame(counts, 72), 5);
    EXPECT_EQ(firstUnbalancedGame(uniform(24, 24, 24), 0), 1);
    EXPECT_EQ(
        gameUnbalancedMessage(5),
        "Bitte machen Sie auch für die 5. Spielpaarung konkrete absolute Angaben zur Tippverteilung.\r\r"
        "Ich breche erst einmal ab.");
}

TEST(StructureCounts, ExcludedElementsAndOutcomesInUse) {
    TTippVerteilung counts = uniform(1, 0, 0);
    counts[idx3(13, 3)] = 5;
    const TErg excluded = excludedElements(counts);
    EXPECT_EQ(excluded.size(), 2 * 13 - 1);
    EXPECT_FALSE(excluded.contains(1));
    EXPECT_TRUE(excluded.contains(2));
    EXPECT_FALSE(excluded.contains(39));
    const TTippStruktur s = outcomesInUse(counts);
    EXPECT_EQ(s.kind(13), StructureKind::TwoWay);
    EXPECT_EQ(s.kind(1), StructureKind::Banker);
    EXPECT_EQ(s.fullSystemRows(), 2u);
}

TEST(PercentTable, CellTexts) {
    struct Case {
        const char* text;
        std::optional<double> value;
    };
    for (const Case c :
         {Case{"33,33", 33.33}, Case{"33.33", 33.33}, Case{"1.000,5", 1000.5}, Case{"", 0.0},
          Case{" 50 ", 50.0}, Case{"5", 5.0}, Case{"abc", std::nullopt}, Case{"1,2,3", std::nullopt}}) {
        const auto v = readPercentCell(c.text);
        ASSERT_EQ(v.has_value(), c.value.has_value()) << c.text;
        if (v) {
            EXPECT_DOUBLE_EQ(*v, *c.value) << c.text;
        }
    }
    EXPECT_EQ(notANumberMessage("abc"), "'abc' ist kein gültiger Gleitkommawert.");
}

TEST(PercentTable, CountsFromTable) {
    struct Case {
        const char* name;
        TTendenz table;
        int n;
        int favourite;  // position in Folge, 0 = none
        std::array<int, 3> expected;
    };
    const Case cases[] = {
        {"tenths 5/3/2", uniformTable("5", "3", "2"), 10, 1, {5, 3, 2}},
        {"tenths with decimals", uniformTable("5,00", "3,00", "2,00"), 20, 1, {10, 6, 4}},
        {"percent 50/30/20", uniformTable("50,00", "30,00", "20,00"), 10, 1, {5, 3, 2}},
        {"10 rows of thirds: Folge absorbs", uniformTable("33,33", "33,33", "33,34"), 10, 2, {3, 4, 3}},
        {"10 rows of thirds: favourite 2", uniformTable("33,33", "33,33", "33,34"), 10, 3, {3, 3, 4}},
        {"no Folge: largest percentage", uniformTable("33,33", "33,33", "33,34"), 10, 0, {3, 3, 4}},
        {"no Folge, equal largest: first", uniformTable("40", "40", "20"), 11, 0, {5, 4, 2}},
        {"72 thirds", uniformTable("33,34", "33,33", "33,33"), 72, 1, {24, 24, 24}},
        {"half to even", uniformTable("25", "25", "50"), 2, 1, {1, 0, 1}},
        {"over by one, favourite has none", uniformTable("50", "50", "0"), 3, 3, {1, 2, 0}},
        {"over by one, favourite gives", uniformTable("50", "50", "0"), 3, 2, {2, 1, 0}},
    };
    for (const Case& c : cases) {
        const CountsFromTable r = countsFromPercentTable(c.table, c.n, folgeWithFavourite(c.favourite));
        EXPECT_TRUE(r.error.empty()) << c.name;
        for (int g = 1; g <= kGames; ++g) EXPECT_EQ(game(r.counts, g), c.expected) << c.name << " game " << g;
    }
}

TEST(PercentTable, ACellThatIsNoNumberStops) {
    TTendenz table = uniformTable("50", "30", "20");
    table.pz[idx3(4, 2)] = "drei";
    const CountsFromTable r = countsFromPercentTable(table, 10, folgeWithFavourite(1));
    EXPECT_EQ(r.error, "'drei' ist kein gültiger Gleitkommawert.");
}

TEST(PercentTable, ACellOutside0To100Stops) {
    for (const char* bad : {"-999999999", "2000000000", "-1", "100,5"}) {
        TTendenz table = uniformTable("50", "30", "20");
        table.pz[idx3(4, 2)] = bad;
        const CountsFromTable r = countsFromPercentTable(table, 1000000, folgeWithFavourite(1));
        EXPECT_EQ(r.error, "'" + std::string(bad) + "' liegt nicht zwischen 0 und 100.");
        for (const std::int32_t count : r.counts) EXPECT_GE(count, 0) << bad;
    }
}

TEST(PercentTable, PercentagesFromCounts) {
    struct Case {
        std::array<int, 3> counts;
        int n;
        std::array<int, 3> hundredths;
        std::array<const char*, 3> texts;
    };
    const Case cases[] = {
        // 33.33 × 3 = 99.99: the 0.01 goes to the first of the equal largest, outcome `1`.
        {{24, 24, 24}, 72, {3334, 3333, 3333}, {"33,34", "33,33", "33,33"}},
        {{48, 24, 0}, 72, {6667, 3333, 0}, {"66,67", "33,33", "0,00"}},
        {{36, 24, 12}, 72, {5000, 3333, 1667}, {"50,00", "33,33", "16,67"}},
        {{10, 25, 30}, 65, {1538, 3846, 4616}, {"15,38", "38,46", "46,16"}},
        {{0, 0, 72}, 72, {0, 0, 10000}, {"0,00", "0,00", "100,00"}},
        // 1/8 = 12.5 % exactly: two decimals need no rounding.
        {{1, 3, 4}, 8, {1250, 3750, 5000}, {"12,50", "37,50", "50,00"}},
    };
    for (const Case& c : cases) {
        const TTippVerteilung counts = uniform(c.counts[0], c.counts[1], c.counts[2]);
        const auto h = percentHundredths(counts, c.n);
        const TTendenz t = percentTableFromCounts(counts, c.n);
        for (int k = 1; k <= 3; ++k) {
            EXPECT_EQ(h[idx3(7, k)], c.hundredths[k - 1]) << c.n << " outcome " << k;
            EXPECT_EQ(t.pz[idx3(7, k)], c.texts[k - 1]) << c.n << " outcome " << k;
        }
    }
    EXPECT_EQ(percentHundredths(uniform(1, 1, 1), 0)[0], 0);
}

TEST(PercentTable, RoundedPercentagesForTheStructureGrid) {
    const auto r = roundedPercentages(uniform(36, 24, 12), 72);
    EXPECT_EQ(r[idx3(1, 1)], 50);
    EXPECT_EQ(r[idx3(1, 2)], 33);
    EXPECT_EQ(r[idx3(1, 3)], 17);
    const auto half = roundedPercentages(uniform(1, 3, 4), 8);  // 12.5, 37.5, 50
    EXPECT_EQ(half[0], 12);
    EXPECT_EQ(half[1], 38);
    EXPECT_EQ(half[2], 50);
    EXPECT_EQ(roundedPercentages(uniform(1, 1, 1), 0)[0], 0);
}

TEST(PercentTable, TendencyTableAndCutTexts) {
    TSpieltag day;
    day.Proz[0] = 45.5;
    day.Proz[1] = 30;
    day.Proz[38] = 12.345;
    const TTendenz t = tendencyTable(day);
    EXPECT_EQ(t.pz[0], "45,50");
    EXPECT_EQ(t.pz[1], "30,00");
    EXPECT_EQ(t.pz[2], "0,00");
    EXPECT_EQ(cutPercentText("12345678901"), "1234567890");
    EXPECT_EQ(cutPercentText("äöüäöüäöüäöü"), "äöüäöüäöüä");
    EXPECT_EQ(cutPercentText("33,33"), "33,33");
}

TEST(FrameToggle, TheRoundingRulesOfTakingAndGivingCounts) {
    struct Case {
        const char* name;
        FrameFields before;  // ticks after the click
        int n;
        FrameFields after;
        int kind;
        bool notYetSaved;
    };
    using T = std::array<bool, 3>;
    using C = std::array<std::string, 3>;
    const Case cases[] = {
        {"first tick gets N",
         {T{true, false, false}, C{"", "", ""}},
         72,
         {T{true, false, false}, C{"72", "", ""}},
         1,
         true},
        {"72/-/- ticking 0",
         {T{true, true, false}, C{"72", "", ""}},
         72,
         {T{true, true, false}, C{"48", "24", "0"}},
         2,
         false},
        {"48/24/0 ticking 2",
         {T{true, true, true}, C{"48", "24", "0"}},
         72,
         {T{true, true, true}, C{"32", "16", "24"}},
         3,
         false},
        {"36/24/12 unticking 2",
         {T{true, true, false}, C{"36", "24", "12"}},
         72,
         {T{true, true, false}, C{"43", "29", ""}},
         2,
         true},
        {"48/24/- unticking 0",
         {T{true, false, false}, C{"48", "24", ""}},
         72,
         {T{true, false, false}, C{"72", "", ""}},
         1,
         true},
        {"7/3/5 unticking 2: both round up, the larger gives one back",
         {T{true, true, false}, C{"7", "3", "5"}},
         15,
         {T{true, true, false}, C{"10", "5", ""}},
         2,
         true},
        {"5/1/3 unticking 2: both shares on a half round down, the larger takes the row",
         {T{true, true, false}, C{"5", "1", "3"}},
         9,
         {T{true, true, false}, C{"8", "1", ""}},
         2,
         true},
        {"3/3/3 unticking 2: equal shares both round up, the first gives one back",
         {T{true, true, false}, C{"3", "3", "3"}},
         9,
         {T{true, true, false}, C{"5", "4", ""}},
         2,
         true},
        {"last box unticked",
         {T{false, false, false}, C{"72", "", ""}},
         72,
         {T{false, false, false}, C{"", "", ""}},
         0,
         true},
        {"ticking with N = 0",
         {T{false, true, false}, C{"", "", ""}},
         0,
         {T{false, true, false}, C{"0", "0", "0"}},
         1,
         false},
        {"counts that do not add up to N",
         {T{true, true, false}, C{"10", "10", "80"}},
         72,
         {T{true, true, false}, C{"50", "50", ""}},
         2,
         true},
    };
    for (const Case& c : cases) {
        const ToggleResult r = toggleOutcome(c.before, c.n);
        EXPECT_EQ(r.fields, c.after) << c.name << ": " << r.fields.counts[0] << "/" << r.fields.counts[1]
                                     << "/" << r.fields.counts[2];
        EXPECT_EQ(r.kind, c.kind) << c.name;
        EXPECT_EQ(r.notYetSaved, c.notYetSaved) << c.name;
    }
}

TEST(StructureAnalysis, SummaryAndGameLists) {
    TTippVerteilung counts = uniform(24, 24, 24);
    for (const int g : {1, 4, 7}) counts[idx3(g, 2)] = counts[idx3(g, 3)] = 0, counts[idx3(g, 1)] = 72;
    for (const int g : {2, 13}) counts[idx3(g, 3)] = 0, counts[idx3(g, 1)] = 48;
    const StructureSummary s = summariseStructure(counts);
    EXPECT_EQ(s.count, (std::array<int, 4>{0, 3, 2, 8}));
    EXPECT_EQ(gameListText(s.games[1]), "1 4 7");
    EXPECT_EQ(gameListText(s.games[2]), "2 13");
    EXPECT_EQ(gameListText(s.games[3]), "3 5 6 8 9 10 11 12");
    EXPECT_EQ(gameListText({}), "");
}

TEST(StructureAnalysis, GridShades) {
    EXPECT_EQ(structureCellShade(72, 72), StructureCellShade::Full);
    EXPECT_EQ(structureCellShade(100, 100), StructureCellShade::Full);
    EXPECT_EQ(structureCellShade(24, 72), StructureCellShade::Used);
    EXPECT_EQ(structureCellShade(0, 72), StructureCellShade::Excluded);
    EXPECT_EQ(structureCellColourRgb(StructureCellShade::Full), 0xB3FFB3u);
    EXPECT_EQ(structureCellColourRgb(StructureCellShade::Used), 0xFFFFFFu);
    EXPECT_EQ(structureCellColourRgb(StructureCellShade::Excluded), 0xFF5959u);
}

TEST(StructureAnalysis, FilterDescription) {
    auto summary = [](int bankers, int twoWays) {
        StructureSummary s;
        s.count = {0, bankers, twoWays, kGames - bankers - twoWays};
        return s;
    };
    EXPECT_EQ(poolExclusionText(summary(1, 1), 354294, true),
              "Ihre Tippstruktur mit einer Bank und einem Zweiweg nimmt 1.240.029 Reihen aus dem Pool.");
    EXPECT_EQ(poolExclusionText(summary(3, 0), 19683, true),
              "Ihre Tippstruktur mit 3 Bänken, ohne Zweiweg nimmt 1.574.640 Reihen aus dem Pool.");
    EXPECT_EQ(poolExclusionText(summary(0, 2), 708588, true),
              "Ihre Tippstruktur mit 2 Zweiwegen nimmt 885.735 Reihen aus dem Pool.");
    EXPECT_EQ(poolExclusionText(summary(2, 3), 0, true),
              "Ihre Tippstruktur mit 2 Bänken und 3 Zweiwegen nimmt 1.594.323 Reihen aus dem Pool.");
    EXPECT_EQ(poolExclusionText(summary(0, 0), kAllRowCount, false),
              "Ihre Tippstruktur enthält ausschließlich Dreiwege, schließt somit keine Tippreihen aus.");
}

TEST(QuoteFactorSpan, LowAndHighEnds) {
    std::array<double, 39> proz{};
    for (int g = 1; g <= kGames; ++g) {
        proz[idx3(g, 1)] = 50;
        proz[idx3(g, 2)] = 30;
        proz[idx3(g, 3)] = 20;
    }
    // All three-ways: the rarest row is all 2, the most popular all 1.
    QuoteFactorSpan s = quoteFactorSpan(proz, uniform(1, 1, 1));
    EXPECT_NEAR(s.low, 1594323 * std::pow(0.2, 13), 1e-12);
    EXPECT_NEAR(s.high, 1594323 * std::pow(0.5, 13), 1e-9);
    // Bankers on 1: one row, both ends equal.
    s = quoteFactorSpan(proz, uniform(1, 0, 0));
    EXPECT_DOUBLE_EQ(s.low, s.high);
    // A game with no outcome counted: 100 for the low end, 0 for the high end.
    TTippVerteilung counts = uniform(1, 0, 0);
    counts[idx3(3, 1)] = 0;
    s = quoteFactorSpan(proz, counts);
    EXPECT_NEAR(s.low, 1594323 * std::pow(0.5, 12), 1e-9);
    EXPECT_EQ(s.high, 0);
    EXPECT_TRUE(spanHasTendencies(proz));
    EXPECT_FALSE(spanHasTendencies({}));
}

TEST(QuoteFactorSpan, DecimalsBySize) {
    struct Case {
        double value;
        const char* text;
    };
    for (const Case c :
         {Case{0.0012345678, "0,001235"}, Case{0.01, "0,0100"}, Case{0.5, "0,5000"}, Case{1, "1,000"},
          Case{9.99949, "9,999"}, Case{10, "10,00"}, Case{99.5, "99,50"}, Case{100, "100,0"},
          Case{999.94, "999,9"}, Case{1000, "1.000"}, Case{123456.7, "123.457"}})
        EXPECT_EQ(quoteFactorSpanText(c.value), c.text) << c.value;
}

TEST(MatchdayTable, LinesOfG1) {
    TSpieltag day;
    day.Team[idx2(1, 1)] = "Bayern München";
    day.Team[idx2(1, 2)] = "1. FC Köln";
    day.Proz[idx3(1, 1)] = 62.5;
    day.Proz[idx3(1, 2)] = 22.25;
    day.Proz[idx3(1, 3)] = 15.25;
    day.Grad[idx3(1, 1)] = 1;
    day.Grad[idx3(1, 2)] = 3;
    day.Grad[idx3(1, 3)] = 3;
    day.Rang[idx3(1, 1)] = 2;
    day.Rang[idx3(1, 2)] = 20;
    day.Rang[idx3(1, 3)] = 39;
    const auto lines = matchdayTable(day);
    ASSERT_EQ(lines.size(), 13u);
    const std::array<std::string, 15> expected{"1",     "Bayern München - 1. FC Köln",
                                               "62,50", "A",
                                               "22,25", "C",
                                               "15,25", "C",
                                               "1",     "",
                                               "02",    "",
                                               "2",     "20",
                                               "39"};
    EXPECT_EQ(lines[0], expected);
    EXPECT_EQ(lines[12][0], "13");
    EXPECT_EQ(lines[12][1], " - ");
    EXPECT_EQ(lines[12][3], "");
    EXPECT_EQ(lines[12][12], "");

    EXPECT_FALSE(tendencyAsStructureOffered(day));
    day.Grad[idx3(13, 1)] = 2;
    EXPECT_FALSE(tendencyAsStructureOffered(day));
    day.Grad[idx3(11, 2)] = 4;
    EXPECT_TRUE(tendencyAsStructureOffered(day));
    EXPECT_EQ(matchdayNotFoundMessage("03012026.sptag"),
              "Die Datei 03012026.sptag wurde nicht gefunden, kann somit nicht eingelesen werden.");
}
