/*
 * Leads from a few given A-values to the marks of every slip in a print. The values completed by
 * autoFill have the type extractBoxes takes, and the boxes extracted there have the type a
 * PrintRequest carries into planPrint; aValuesOfBoxes goes the opposite way. The functions share
 * no state and work on copies or fresh results. Failures come back as German message text in the
 * result's error field, so a caller has to look at that before using the rest.
 */
#include "engine/output/slip_print.h"

#include <algorithm>

#include "engine/model/numbers.h"

namespace velmora {

std::string confirmSmallCQuestion(int c) {
    return "Der C-Wert, den Sie für den vertikalen Abstand zwischen den Kästchen für Spiel 1 und Spiel 13 "
           "angegeben haben, ist zu 99 % falsch.\r\rSind Sie sicher, dass " +
           std::to_string(c) + " der korrekte Wert ist?.";
}

std::string noYMessage(int field) {
    return "Für das automatische Ausfüllen benötige ich im Tippfeld " + std::to_string(field) +
           " für Spiel 1 die y-Koordinate." + "\r\r" + "Ich breche ab.";
}

std::string missingAValuesMessage(int field) {
    return "Für das " + std::to_string(field) + ". Tippfeld fehlen Angaben." + "\r\r" + "Ich muss abbrechen";
}

// Only empty values are filled, so whatever was given by hand survives. With two rows, field k + n
// is the one below field k, so 2n must not exceed kSlipFields.
AutoFillResult autoFill(const AValues& values, int n, bool twoRows, int c) {
    AutoFillResult result{values, {}};
    AValues& v = result.values;
    if (!v[0][0].y) {
        result.error = slip_message::kNoYFirstField;
        return result;
    }
    if (twoRows && !v[static_cast<std::size_t>(n)][0].y) {
        result.error = noYMessage(n + 1);
        return result;
    }
    // C spans the 12 gaps between game 1 and game 13, so a C of 600 gives a step of 50. A negative
    // C counts as 0 and puts all games at the same height.
    const int step = static_cast<int>(roundedQuotient(std::max(c, 0), 12));
    const auto fillX = [&](AValueField& field, int x) {
        for (AValue& game : field)
            if (!game.x) game.x = x;
    };
    // Game 1 gets y1 itself; with y1 = 100 and a step of 50, game 2 gets 150 and game 13 gets 700.
    const auto fillY = [&](AValueField& field, int y1) {
        for (int g = 0; g < kGames; ++g)
            if (!field[static_cast<std::size_t>(g)].y) field[static_cast<std::size_t>(g)].y = y1 + g * step;
    };
    // In a single row each field spreads its own x of game 1 over its games, while the y of the
    // first field serves all fields. A field without an x for game 1 keeps its gaps, which
    // extractBoxes reports later if the field is in use.
    if (!twoRows) {
        for (AValueField& field : v)
            if (field[0].x) fillX(field, *field[0].x);
        const int y1 = *v[0][0].y;
        for (AValueField& field : v) fillY(field, y1);
    } else {
        for (int k = 0; k < n; ++k) {
            AValueField& top = v[static_cast<std::size_t>(k)];
            // Without an x in the upper field neither it nor the one below is filled, since only
            // the upper x is read here.
            if (!top[0].x) continue;
            const int x = *top[0].x;
            fillX(top, x);
            fillX(v[static_cast<std::size_t>(k + n)], x);
        }
        // Both values exist, as the checks at the top have returned otherwise.
        const int y1 = *v[0][0].y, y2 = *v[static_cast<std::size_t>(n)][0].y;
        for (int k = 0; k < n; ++k) {
            fillY(v[static_cast<std::size_t>(k)], y1);
            fillY(v[static_cast<std::size_t>(k + n)], y2);
        }
    }
    return result;
}

ExtractionResult extractBoxes(const AValues& values, int n, std::optional<int> b) {
    ExtractionResult result;
    // Fields from 2n on keep this 0/0 in a successful result.
    for (auto& field : result.boxes)
        for (auto& game : field) game.fill(SlipPoint{0, 0});
    if (!b) {
        result.error = slip_message::kNoB;
        return result;
    }
    // Rounding up before doubling keeps the three boxes equally spaced: B = 45 gives h = 23 and
    // boxes at x, x + 23 and x + 46.
    const int h = (*b + 1) / 2;
    for (int f = 0; f < 2 * n && f < kSlipFields; ++f)
        for (int g = 0; g < kGames; ++g) {
            const AValue& a = values[static_cast<std::size_t>(f)][static_cast<std::size_t>(g)];
            if (!a.x || !a.y) {
                result.error = missingAValuesMessage(f + 1);
                // One gap discards the fields already extracted, so a caller never gets a
                // half-filled slip.
                result.boxes = {};
                return result;
            }
            auto& boxes = result.boxes[static_cast<std::size_t>(f)][static_cast<std::size_t>(g)];
            boxes = {SlipPoint{*a.x, *a.y}, SlipPoint{*a.x + h, *a.y}, SlipPoint{*a.x + 2 * h, *a.y}};
        }
    return result;
}

// Every value read back counts as given, so a field left at 0/0 returns as zeros and not as
// missing.
AValues aValuesOfBoxes(const SlipBoxes& boxes) {
    AValues v;
    for (int f = 0; f < kSlipFields; ++f)
        for (int g = 0; g < kGames; ++g) {
            const SlipPoint& p = boxes[static_cast<std::size_t>(f)][static_cast<std::size_t>(g)][0];
            v[static_cast<std::size_t>(f)][static_cast<std::size_t>(g)] = {p.x, p.y};
        }
    return v;
}

int slipsNeeded(int start, int end, int fields) {
    if (end < start || fields <= 0) return 0;
    const int n = end - start + 1;
    // Rounds up: 30 rows on 12 fields give (30 + 11) / 12 = 3 slips.
    return n <= fields ? 1 : (n + fields - 1) / fields;
}

PrintRow printRowOfRecord(const TScheinOffen& record) {
    PrintRow row{};
    // The inner loop ends once a position is stored, so later ticks of the same game are ignored.
    for (int g = 1; g <= kGames; ++g)
        for (int p = 1; p <= 3 && row[static_cast<std::size_t>(g - 1)] == 0; ++p)
            if (record.ja[static_cast<std::size_t>(elementOf(g, p) - 1)] != 0)
                row[static_cast<std::size_t>(g - 1)] = static_cast<std::uint8_t>(p);
    return row;
}

PrintPlan planPrint(const PrintRequest& q) {
    PrintPlan plan;
    const int last = static_cast<int>(q.rows.size());
    if (last == 0) {
        plan.error = slip_message::kNothingToPrint;
        return plan;
    }
    const int start = q.start.value_or(0) <= 0 ? 1 : *q.start;
    // A start beyond the last row ends in kBadRange, because the end is capped first: with 15 rows
    // and a start of 20 the end becomes 15. An end of 0 is taken literally and fails too.
    const int end = !q.end || *q.end > last ? last : *q.end;
    if (end < start) {
        plan.error = slip_message::kBadRange;
        return plan;
    }
    plan.start = start;
    plan.end = end;
    // At least 1, or the slip loop would not advance; at most kSlipFields, or the lookup in
    // q.boxes would run past the array.
    const int fields = std::clamp(q.fields, 1, kSlipFields);
    const auto at = [&](const SlipPoint& p, std::string text) {
        // The offset is subtracted because the marks count from the corner of the printable area:
        // x = 500 with a correction of 5 and an offset of 40 gives 465.
        return PrintMark{p.x + q.correctionH - q.offsetX, p.y + q.correctionV - q.offsetY, std::move(text)};
    };
    int number = q.startNumber.value_or(1);
    for (int first = start; first <= end; first += fields, ++number) {
        PrintSlip slip;
        slip.number = number;
        slip.firstRow = first;
        // Rows 1 to 30 on 12 fields split into 1–12, 13–24 and 25–30.
        slip.lastRow = std::min(end, first + fields - 1);
        for (int r = first; r <= slip.lastRow; ++r) {
            // Rows count from 1 but fields restart at 0 on each slip.
            const auto& field = q.boxes[static_cast<std::size_t>(r - first)];
            const PrintRow& row = q.rows[static_cast<std::size_t>(r - 1)];
            for (int g = 0; g < kGames; ++g) {
                const int p = row[static_cast<std::size_t>(g)];
                if (p >= 1 && p <= 3)
                    slip.marks.push_back(
                        at(field[static_cast<std::size_t>(g)][static_cast<std::size_t>(p - 1)], "x"));
            }
        }
        for (int e = 0; e < kExtraGames; ++e) {
            // Index 0 is the yes box and 1 the no box, so an extra game that is not played gets
            // its mark too, provided that box has a position.
            const SlipPoint& box =
                q.extras[static_cast<std::size_t>(e)][q.extrasYes[static_cast<std::size_t>(e)] ? 0 : 1];
            if (box.given()) slip.marks.push_back(at(box, "x"));
        }
        if (q.printNumber && q.number.given()) slip.marks.push_back(at(q.number, std::to_string(number)));
        plan.slips.push_back(std::move(slip));
    }
    return plan;
}

}  // namespace velmora
