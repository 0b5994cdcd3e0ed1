/*
 * Follows a betting slip from its format file to the finished print plan. Format files are decoded
 * and encoded byte for byte. For a new format, `autoFill` completes a few measured A values, and
 * `extractBoxes` derives from them the three boxes of each game. `planPrint` then spreads the rows
 * over slips and turns outcomes, extras and the slip number into positioned marks. Fields and
 * games are numbered from 1 in `givenA` and in messages, but from 0 in the arrays.
 */
#include <gtest/gtest.h>

#include "engine/format/slip_format.h"
#include "engine/output/slip_print.h"
#include "tests/engine/model/fixture.h"

using namespace velmora;
using velmora::test::ByteImage;
using velmora::test::TempDir;

TEST(SlipFormatFile, FieldsAtTheirOffsets) {
    // The size leaves no gap: 32 bytes of header, 12 fields × 13 games × 3 boxes × 8 bytes = 3744,
    // which ends at 3776, and 4 extras × 2 boxes × 8 bytes = 64.
    ByteImage img(3840);
    img.i32(0, 5);
    img.i32(4, 1);
    img.i32(8, 77);
    img.i32(12, 300);
    img.i32(16, -12);
    img.i32(20, 8);
    img.i32(24, 1500);
    img.i32(28, -1);
    // field 2 (index 1), game 3 (index 2), box `2` (index 2): 32 + ((13 + 2) * 3 + 2) * 8
    img.i32(32 + ((13 + 2) * 3 + 2) * 8, 611);
    img.i32(32 + ((13 + 2) * 3 + 2) * 8 + 4, 922);
    // Joker2 "nein": 3776 + (3 * 2 + 1) * 8
    img.i32(3776 + 7 * 8, 1880);
    img.i32(3776 + 7 * 8 + 4, 2010);
    SlipFormat f;
    ASSERT_EQ(decodeSlipFormat(img.bytes, "a.ttadr", f), "");
    // The file stores half the number of fields, so the 5 at offset 0 means 10.
    EXPECT_EQ(f.fields(), 10);
    EXPECT_EQ(f.arrangement, 1);
    EXPECT_EQ(f.b, 77);
    EXPECT_EQ(f.c, 300);
    EXPECT_EQ(f.correctionH, -12);
    EXPECT_EQ(f.correctionV, 8);
    EXPECT_EQ(f.number, (SlipPoint{1500, -1}));
    // The x of 1500 does not help: one coordinate of -1 is enough for the point to count as
    // missing.
    EXPECT_FALSE(f.number.given());
    EXPECT_EQ(f.boxes[1][2][2], (SlipPoint{611, 922}));
    EXPECT_EQ(f.extras[3][1], (SlipPoint{1880, 2010}));
    EXPECT_EQ(encodeSlipFormat(f), img.bytes);
}

TEST(SlipFormatFile, RefusesWhatIsNoSlipFormatAndKeepsTheCurrentOne) {
    SlipFormat current;
    current.b = 99;
    struct Case {
        std::size_t size;
        std::int32_t half, arrangement;
    };
    // Each case spoils one thing: a size one byte off on either side, a half count of 3 or 7, or
    // an arrangement outside 0 and 1. The decoder has to check before it writes, because `f` must
    // come out unchanged.
    for (const Case c : {Case{3839, 6, 0}, Case{3841, 6, 0}, Case{3840, 3, 0}, Case{3840, 7, 0},
                         Case{3840, 6, 2}, Case{3840, 6, -1}}) {
        ByteImage img(c.size);
        img.i32(0, c.half);
        img.i32(4, c.arrangement);
        SlipFormat f = current;
        const std::string error = decodeSlipFormat(img.bytes, "x.ttadr", f);
        EXPECT_NE(error.find("\"x.ttadr\" ist kein Schein-Format"), std::string::npos) << error;
        EXPECT_EQ(f, current);
    }
    TempDir dir;
    SlipFormat f = current;
    f.b = 77;
    ASSERT_TRUE(writeSlipFormatFile(dir / "s.ttadr", f));
    SlipFormat back;
    ASSERT_TRUE(readSlipFormatFile(dir / "s.ttadr", back));
    EXPECT_EQ(back, f);
}

namespace {
AValues givenA(std::initializer_list<std::tuple<int, int, std::optional<int>, std::optional<int>>> list) {
    AValues v;
    // A coordinate passed as `std::nullopt` and a game that is not listed both stay empty, which
    // is what `autoFill` looks for.
    for (const auto& [field, game, x, y] : list) v[field - 1][game - 1] = {x, y};
    return v;
}
}  // namespace

TEST(SlipAutoFill, OneRowFillsXPerFieldAndYFromFieldOne) {
    // C = 480: step 40, game 13 lies 480 below game 1; fields without x in game 1 get only y.
    AValues v = givenA({{1, 1, 100, 500}, {2, 1, 300, std::nullopt}, {2, 5, 333, 777}});
    const AutoFillResult r = autoFill(v, 6, false, 480);
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(r.values[0][12], (AValue{100, 980}));
    EXPECT_EQ(r.values[1][0], (AValue{300, 500}));
    EXPECT_EQ(r.values[1][4], (AValue{333, 777}));  // given values stay
    // The 333 given for game 5 holds for that game alone; the later games still take x from game 1
    // of their field.
    EXPECT_EQ(r.values[1][12], (AValue{300, 980}));
    EXPECT_EQ(r.values[2][3], (AValue{std::nullopt, 620}));
    // C / 12 rounded half to even: 366 → 30.5 → 30, 378 → 31.5 → 32
    EXPECT_EQ(*autoFill(v, 6, false, 366).values[0][1].y, 530);
    EXPECT_EQ(*autoFill(v, 6, false, 378).values[0][1].y, 532);
}

TEST(SlipAutoFill, TwoRowsTakeTheXOfTheUpperFieldAndTheYOfEachRow) {
    AValues v =
        givenA({{1, 1, 100, 500}, {5, 1, std::nullopt, 1500}, {5, 2, 111, std::nullopt}, {2, 1, 300, 0}});
    const AutoFillResult r = autoFill(v, 4, true, 480);
    ASSERT_EQ(r.error, "");
    // With four pairs, fields 1 to 4 form the upper row and 5 to 8 the lower one, so field 5 takes
    // its x from field 1 and field 6 from field 2. The y of the whole lower row starts at field 5:
    // 1500 + 12 × 40 = 1980 for game 13.
    EXPECT_EQ(r.values[4][0], (AValue{100, 1500}));
    EXPECT_EQ(r.values[4][1], (AValue{111, 1540}));  // its own x stays
    EXPECT_EQ(r.values[5][12], (AValue{300, 1980}));
    EXPECT_EQ(r.values[1][12], (AValue{300, 980}));  // a given y stays, the others follow field 1
    EXPECT_EQ(r.values[8][0], (AValue{}));           // field 9 is no field of four pairs
}

TEST(SlipAutoFill, MissingYStopsWithItsMessage) {
    EXPECT_EQ(autoFill(givenA({{1, 1, 100, std::nullopt}}), 6, false, 480).error,
              slip_message::kNoYFirstField);
    // With five pairs the lower row begins at field 6, which has no y here. On an error the values
    // come back as they were given, without a partial fill.
    const AutoFillResult r = autoFill(givenA({{1, 1, 100, 500}}), 5, true, 480);
    EXPECT_EQ(
        r.error,
        "Für das automatische Ausfüllen benötige ich im Tippfeld 6 für Spiel 1 die y-Koordinate.\r\rIch "
        "breche ab.");
    EXPECT_EQ(r.values, givenA({{1, 1, 100, 500}}));
    EXPECT_NE(confirmSmallCQuestion(300).find("dass 300 der korrekte"), std::string::npos);
}

TEST(SlipExtraction, HalfStepRoundedUpAndMissingValuesNamed) {
    AValues v = autoFill(givenA({{1, 1, 100, 500},
                                 {2, 1, 300, std::nullopt},
                                 {3, 1, 500, std::nullopt},
                                 {4, 1, 700, std::nullopt},
                                 {5, 1, 900, std::nullopt},
                                 {6, 1, 1100, std::nullopt},
                                 {7, 1, 1300, std::nullopt},
                                 {8, 1, 1500, std::nullopt}}),
                         4, false, 480)
                    .values;
    const ExtractionResult r = extractBoxes(v, 4, 77);
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(r.boxes[0][0][0], (SlipPoint{100, 500}));
    // The half step is rounded before it is doubled: 77 / 2 = 38.5 becomes 39, so the boxes lie at
    // 100, 139 and 178, not 177. An even 76 gives 38 and ends at 176.
    EXPECT_EQ(r.boxes[0][0][1], (SlipPoint{139, 500}));
    EXPECT_EQ(r.boxes[0][0][2], (SlipPoint{178, 500}));
    EXPECT_EQ(r.boxes[7][12][2], (SlipPoint{1578, 980}));
    EXPECT_EQ(r.boxes[8][0][0], (SlipPoint{0, 0}));  // not extracted
    EXPECT_EQ(extractBoxes(v, 4, 76).boxes[0][0][2], (SlipPoint{176, 500}));
    EXPECT_EQ(extractBoxes(v, 4, std::nullopt).error, slip_message::kNoB);
    EXPECT_EQ(extractBoxes(v, 5, 77).error, "Für das 9. Tippfeld fehlen Angaben.\r\rIch muss abbrechen");
    // One missing coordinate anywhere in a field is enough; the message names the field, here
    // index 2 as number 3.
    v[2][6].y.reset();
    EXPECT_EQ(extractBoxes(v, 4, 77).error, missingAValuesMessage(3));
    EXPECT_EQ(aValuesOfBoxes(r.boxes)[7][12], (AValue{1500, 980}));
}

TEST(SlipsNeeded, RowsPerSlip) {
    EXPECT_EQ(slipsNeeded(1, 30, 12), 3);
    EXPECT_EQ(slipsNeeded(1, 24, 12), 2);
    EXPECT_EQ(slipsNeeded(1, 12, 12), 1);
    EXPECT_EQ(slipsNeeded(5, 5, 8), 1);
    // Both ends are included: rows 3 to 13 are 11 rows, one more than a slip of 10 holds. An end
    // before the start needs no slip.
    EXPECT_EQ(slipsNeeded(3, 13, 10), 2);
    EXPECT_EQ(slipsNeeded(4, 3, 10), 0);
}

namespace {
PrintRequest request(int rows, int fields) {
    PrintRequest q;
    // Every box gets its own position, so a mark's coordinates tell which field, game and outcome
    // it belongs to: x = 1200 is the third box of field 2.
    for (int f = 0; f < kSlipFields; ++f)
        for (int g = 0; g < kGames; ++g)
            for (int b = 0; b < 3; ++b) q.boxes[f][g][b] = {1000 * f + 100 * b, 10 * g};
    q.fields = fields;
    for (int r = 0; r < rows; ++r) {
        PrintRow row;
        // The rows cycle through the codes 1, 2 and 3, which select the boxes `1`, `0` and `2`.
        row.fill(static_cast<std::uint8_t>(1 + r % 3));
        q.rows.push_back(row);
    }
    return q;
}
}  // namespace

TEST(SlipPrint, SlipsRowsAndTheirMarks) {
    PrintRequest q = request(30, 12);
    q.rows[0][4] = 0;  // a game without outcome gets no mark
    q.startNumber = 7;
    q.number = {2000, 2500};
    q.correctionH = -5;
    q.correctionV = 3;
    q.offsetX = 40;
    q.offsetY = 20;
    q.extras[0] = {SlipPoint{500, 2600}, SlipPoint{600, 2600}};
    q.extras[1] = {SlipPoint{500, 2700}, SlipPoint{600, -1}};  // its "nein" y empty
    q.extrasYes = {false, false, false, true};
    q.extras[3] = {SlipPoint{700, 2800}, SlipPoint{800, 2800}};
    const PrintPlan plan = planPrint(q);
    ASSERT_EQ(plan.error, "");
    ASSERT_EQ(plan.slips.size(), 3u);
    EXPECT_EQ(plan.slips[0].number, 7);
    EXPECT_EQ(plan.slips[2].number, 9);
    EXPECT_EQ(plan.slips[2].firstRow, 25);
    EXPECT_EQ(plan.slips[2].lastRow, 30);
    // Marks come row by row, then extras, then the number. Row 1 has only 12 marks because of its
    // empty game, so row 2 starts at index 12. Two extras print: the second has no usable "nein"
    // position and the third was never set.
    const auto& marks = plan.slips[0].marks;
    ASSERT_EQ(marks.size(), 12u * 13 - 1 + 2 + 1);
    // row 1 (outcome `1`) in field 1, game 1: box (0, 0) + correction − offset
    EXPECT_EQ(marks[0], (PrintMark{-45, -17, "x"}));
    // row 2 (outcome `0`) in field 2, game 13
    EXPECT_EQ(marks[12 + 12], (PrintMark{1000 + 100 - 45, 120 - 17, "x"}));
    EXPECT_EQ(marks[marks.size() - 3], (PrintMark{600 - 45, 2600 - 17, "x"}));  // Spiel77 "nein"
    EXPECT_EQ(marks[marks.size() - 2], (PrintMark{700 - 45, 2800 - 17, "x"}));  // Joker2 "ja"
    EXPECT_EQ(marks.back(), (PrintMark{2000 - 45, 2500 - 17, "7"}));
    // Rows 25 to 30 fill six fields without a gap; the extras and the number are repeated on every
    // slip.
    EXPECT_EQ(plan.slips[2].marks.size(), 6u * 13 + 2 + 1);
    q.printNumber = false;
    EXPECT_EQ(planPrint(q).slips[0].marks.back().text, "x");
}

TEST(SlipPrint, RangeRules) {
    PrintRequest q = request(20, 8);
    q.start = 0;
    q.end = 99;
    PrintPlan plan = planPrint(q);
    // Limits outside the list are pulled in to 1 and 20 instead of being refused.
    EXPECT_EQ(plan.start, 1);
    EXPECT_EQ(plan.end, 20);
    EXPECT_EQ(plan.slips.size(), 3u);
    q.start = 15;
    q.end = std::nullopt;
    plan = planPrint(q);
    ASSERT_EQ(plan.slips.size(), 1u);
    // A missing end means the last row, so rows 15 to 20 are printed. The slip number counts
    // printed slips and does not depend on where the range begins.
    EXPECT_EQ(plan.slips[0].number, 1);
    EXPECT_EQ(plan.slips[0].marks.size(), 6u * 13);
    q.end = 14;
    // An end before the start is an error, unlike an end beyond the list.
    EXPECT_EQ(planPrint(q).error, slip_message::kBadRange);
    EXPECT_EQ(planPrint(request(0, 8)).error, slip_message::kNothingToPrint);
}
