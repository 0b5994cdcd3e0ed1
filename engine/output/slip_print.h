#pragma once
// Printing rows into betting slips: the A-values (x and y of each game's `1` box) filled from a
// few given ones, the box coordinates extracted from them, the slips a print range needs and the
// marks of every slip. Measures in tenths of a millimetre.

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/format/slip_format.h"
#include "engine/model/row.h"

namespace velmora {

// One A-value: x and y of a game's `1` box, each possibly not given.
struct AValue {
    std::optional<int> x, y;
    friend bool operator==(const AValue&, const AValue&) = default;
};
using AValueField = std::array<AValue, kGames>;
using AValues = std::array<AValueField, kSlipFields>;

namespace slip_message {
inline constexpr const char* kNoC =
    "Bitte geben Sie als C-Wert den vertikalen Abstand zwischen den Kästchen für Spiel 1 und Spiel 13 "
    "an.\r\rIch breche erst einmal ab.";
inline constexpr const char* kNoYFirstField =
    "Für das automatische Ausfüllen benötige ich im ersten Tippdeld für Spiel 1 die "
    "y-Koordinate.\r\rIch breche ab.";
inline constexpr const char* kNoB = "Bitte geben Sie den Kästchen-Abstand (B) ein. Ich muss abbrechen";
inline constexpr const char* kNothingToPrint = "Es gibt nichts zu drucken, ich breche ab.";
inline constexpr const char* kBadRange =
    "Bitte prüfen Sie Start und Ende des Tippreihen-Ausdrucks.\r\rIch breche ab.";
inline constexpr const char* kPrintedRight =
    "War der Ausdruck in Ordnung?\r- \"Ja\" macht mit dem nächsten Schein weiter,\r- \"Nein\" wiederholt "
    "den Ausdruck des letzten Scheins,\r- \"Abbrechen\" bricht den Ausdruck ab.";
inline constexpr const char* kStopPrinting = "Soll der Ausdruck gestoppt werden?.";
}  // namespace slip_message

// C values below this are asked about before filling.
inline constexpr int kSmallestLikelyC = 360;
std::string confirmSmallCQuestion(int c);
std::string noYMessage(int field);             // field n + 1 of two rows, from 1
std::string missingAValuesMessage(int field);  // extraction, field from 1

// Auto-fill with `halfFields` n (4..6) and the confirmed C. On a missing y the message and the
// values unchanged.
struct [[nodiscard]] AutoFillResult {
    AValues values;
    std::string error;
};
AutoFillResult autoFill(const AValues& values, int halfFields, bool twoRows, int c);

// Extraction of the first 2 × halfFields fields: the `1` box at the A-value, `0` at x + h and
// `2` at x + 2h with h = ⌈B / 2⌉. Fields after them stay 0.
struct [[nodiscard]] ExtractionResult {
    SlipBoxes boxes{};
    std::string error;
};
ExtractionResult extractBoxes(const AValues& values, int halfFields, std::optional<int> b);

// A-values read back from box coordinates: x and y of every game's `1` box.
AValues aValuesOfBoxes(const SlipBoxes& boxes);

// Slips for the rows start..end with `fields` fields each; 0 when end < start.
int slipsNeeded(int start, int end, int fields);

// A print: the rows (per game the position 1, 2, 3 of its outcome `1`, `0`, `2`, 0 for none), the
// range, and what the window's fields say beside the format's boxes.
using PrintRow = std::array<std::uint8_t, kGames>;
PrintRow printRowOfRecord(const TScheinOffen& record);  // per game its first ticked outcome

struct PrintRequest {
    SlipBoxes boxes{};
    int fields = 12;
    std::vector<PrintRow> rows;
    std::optional<int> start, end;   // empty or 0 start: 1; empty end, or one past the last row: the last
    std::optional<int> startNumber;  // empty: 1
    bool printNumber = true;
    SlipPoint number;
    std::array<bool, kExtraGames> extrasYes{};
    SlipExtras extras{};
    int correctionH = 0, correctionV = 0;
    int offsetX = 0, offsetY = 0;  // the printable area's offset from the sheet's corner
};

struct PrintMark {
    int x = 0, y = 0;  // where the mark's text cell has its top-left corner
    std::string text;  // "x" or the slip number
    friend bool operator==(const PrintMark&, const PrintMark&) = default;
};
struct PrintSlip {
    int number = 0;
    int firstRow = 0, lastRow = 0;  // from 1
    std::vector<PrintMark> marks;
};
struct [[nodiscard]] PrintPlan {
    std::vector<PrintSlip> slips;
    int start = 0, end = 0;
    std::string error;  // kNothingToPrint or kBadRange
};
// The slips in order; each is printed again under its number when the user asks so.
PrintPlan planPrint(const PrintRequest& request);

}  // namespace velmora
