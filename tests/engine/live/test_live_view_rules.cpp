/*
 * Pins down the display rules of the live view: the colours of cells, panels and bars, the main
 * outcome of a game and a few lookup values. The rules are called directly with plain values,
 * without a window. Table-driven cases sit on or next to the borders between two results, so a
 * shifted limit shows up as a wrong colour or number.
 */
#include <gtest/gtest.h>

#include "engine/live/live_view_rules.h"

using namespace velmora;

TEST(LiveViewRules, CellColours) {
    // The first flag chooses between green and red. The second chooses the strong shade with white
    // bold text over the pale one.
    EXPECT_EQ(colourText(gameCellStyle(true, true).background), "#008000");
    EXPECT_TRUE(gameCellStyle(true, true).whiteBold);
    EXPECT_EQ(colourText(gameCellStyle(true, false).background), "#CEFFCE");
    EXPECT_FALSE(gameCellStyle(true, false).whiteBold);
    EXPECT_EQ(colourText(gameCellStyle(false, true).background), "#FF3300");
    EXPECT_TRUE(gameCellStyle(false, true).whiteBold);
    EXPECT_EQ(colourText(gameCellStyle(false, false).background), "#FFBFBF");

    struct Hit {
        const char* text;
        const char* colour;
        bool bold;
    };
    // Only the texts 10 to 13 have a shade of their own. Fewer hits and the placeholder "---"
    // share the same near-white background, and 13 alone is bold.
    for (const Hit& h :
         {Hit{"10", "#FEF5D3", false}, Hit{"11", "#FCE99E", false}, Hit{"12", "#FADC67", false},
          Hit{"13", "#F9CA0D", true}, Hit{"9", "#FFFEF9", false}, Hit{"---", "#FFFEF9", false}}) {
        EXPECT_EQ(colourText(hitCellStyle(h.text).background), h.colour) << h.text;
        EXPECT_EQ(hitCellStyle(h.text).bold, h.bold) << h.text;
    }
    struct Factor {
        const char* text;
        const char* colour;
        bool whiteBold;
    };
    // The shade depends on the value read from the text. The samples lie at the borders: 0,9999
    // and 1,00 differ, as do 4,99 and 5,00, where the text also stops being white and bold.
    for (const Factor& f : {Factor{"0,9999", "#01547E", true}, Factor{"1,00", "#018CD8", true},
                            Factor{"4,99", "#018CD8", true}, Factor{"5,00", "#49BEFE", false},
                            Factor{"19,99", "#AFE1FE", false}, Factor{"49,99", "#D9F2FF", false}}) {
        ASSERT_TRUE(quoteFactorCellStyle(f.text)) << f.text;
        EXPECT_EQ(colourText(quoteFactorCellStyle(f.text)->background), f.colour) << f.text;
        EXPECT_EQ(quoteFactorCellStyle(f.text)->whiteBold, f.whiteBold) << f.text;
    }
    // From 50 upwards there is no style at all, so callers must test the optional before using it.
    EXPECT_FALSE(quoteFactorCellStyle("50,00"));
    // If the point were kept as a decimal sign, the text would read as about 1.23 and get the
    // colour of the band from 1 to 5.
    EXPECT_FALSE(quoteFactorCellStyle("1.234,56")) << "the thousands point is removed before reading";
}

TEST(LiveViewRules, MainOutcomeOfAGame) {
    struct Case {
        std::array<std::int32_t, 3> counts;
        int main;
    };
    // The counts are in the order 1, 0, 2, and the result is a position from 1 to 3 in that order,
    // not the sign itself. For example {3, 5, 3} gives 2, which stands for sign 0.
    const Case cases[] = {
        {{4, 4, 4}, 1}, {{5, 3, 3}, 1}, {{3, 5, 3}, 2}, {{3, 3, 5}, 3}, {{5, 5, 0}, 1},  // `1` wins a tie
        {{0, 5, 5}, 3},  // `2` takes the tie with `0`
        {{5, 0, 5}, 1}, {{0, 0, 7}, 3}, {{0, 7, 0}, 2}, {{2, 1, 2}, 1}, {{1, 2, 2}, 3},
    };
    for (const Case& c : cases)
        EXPECT_EQ(mainOutcome(c.counts), c.main) << c.counts[0] << " " << c.counts[1] << " " << c.counts[2];
    TTippProfil profile;
    // Only game 13 gets a count here, so it must find its own three entries, while game 1 remains
    // a three-way tie and falls to position 1.
    profile.tz[static_cast<std::size_t>(idx3(13, 2))] = 9;
    EXPECT_EQ(mainOutcome(profile, 13), 2);
    EXPECT_EQ(mainOutcome(profile, 1), 1);
}

TEST(LiveViewRules, PanelsIntervalsAndPictureCut) {
    EXPECT_EQ(colourText(kindColour(0)), "#FFFFFF");
    EXPECT_EQ(colourText(kindColour(1)), "#93FF93");
    EXPECT_EQ(colourText(kindColour(2)), "#BCE2FA");
    EXPECT_EQ(colourText(kindColour(3)), "#FDF3CC");
    EXPECT_EQ(colourText(stateBarColour(true, true)), "#24B8FF");
    EXPECT_EQ(colourText(stateBarColour(true, false)), "#FF0000");
    EXPECT_EQ(colourText(stateBarColour(false, false)), "#008000");
    // With the first flag unset there is no colour, even though the second is set.
    EXPECT_FALSE(mainOutcomeColour(false, true));
    EXPECT_EQ(colourText(*mainOutcomeColour(true, true)), "#008000");
    EXPECT_EQ(colourText(*mainOutcomeColour(true, false)), "#FF0000");
    const int minutes[] = {1, 3, 5, 10, 15, 20};
    for (int p = 1; p <= 6; ++p) EXPECT_EQ(pollIntervalMinutes(p), minutes[p - 1]);
    // Positions outside 1 to 6 are drawn to the nearest end of the list: 0 gives the 1 minute of
    // the first entry and 9 the 20 minutes of the last.
    EXPECT_EQ(pollIntervalMinutes(0), 1);
    EXPECT_EQ(pollIntervalMinutes(9), 20);
    EXPECT_EQ(lookPictureCut(1), 414);
    // From the last tested look onwards, a number such as 30 gets a cut of 0 as well.
    EXPECT_EQ(lookPictureCut(24), 0);
    EXPECT_EQ(lookPictureCut(30), 0);
}
