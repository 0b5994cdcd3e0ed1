#pragma once
// The quote check ("Quoten-Faktor-Check"): the quote factor of every row of a tip, their
// ranking, average and extremes, the twelve factor classes, and the operations of the check's
// row grid (cutting with the two sliders, removing a row, sorting). Its text import is
// readQuoteCheckText in engine/format/row_text.h.
//
// The row grid is a TextGrid: line 0 the header, lines 1.. the rows with the row number in
// column 0, the outcome characters in columns 1..13 and the factor in column 14. A line whose
// column 1 is empty is no row.

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/format/row_export.h"
#include "engine/model/row.h"
#include "engine/model/text_grid.h"

namespace velmora {

inline constexpr std::size_t kFactorColumn = 14;
inline constexpr int kFactorClasses = 12;

inline constexpr const char* kNoTendencyMessage =
    "Es wurde kein Spieltag mit Prozentwerten für die Tendenzen eingelesen.\r\r"
    "Die Quoten-Faktoren kann ich daher nicht berechnen.";
inline constexpr const char* kNoRowsToCheckMessage =
    "Bitte lassen Sie Tippreihen einlesen, die ich checken kann.\r\rIch breche erst einmal ab.";
inline constexpr const char* kPopupHint =
    "Tippreihe mit linker Maustaste auswählen, dann mit rechter Maustaste dieses Menü aufrufen";

// The quote factors can be computed when game 1 outcome `1` has a tendency.
bool hasFirstTendency(const std::array<double, 39>& proz);

struct FactorClass {
    double lower = 0, upper = 0;  // [lower, upper)
    int count = 0;
    std::string label;  // lower + " >= < " + upper, both "%.2n"
};

struct [[nodiscard]] QuoteCheck {
    std::vector<double> factors;       // per row, in row order
    std::vector<std::size_t> ranking;  // row indices by ascending factor, equal factors in row order
    std::size_t largestRow = 0, smallestRow = 0;  // first row with the largest (smallest) factor
    double largest = 0, smallest = 0, average = 0;
    std::array<FactorClass, kFactorClasses> classes{};
};

// The check of rows against the tendencies (percent, element-indexed). The rows must not be empty.
QuoteCheck checkQuotes(const std::array<double, 39>& proz, const std::vector<TAnalyseArray>& rows);

// Twelve classes from `lower` = smallest truncated to two decimals to `upper` = largest + 0.0001
// truncated to four, each of width (upper − lower) ÷ 12 rounded to two decimals; the last class
// reaches to the integer part of its upper bound + 1. Each factor counts, rounded to two
// decimals, in the first class that holds it. Should the rounded width leave the largest factor
// above the last class, the last class reaches to the integer part of that factor + 1, so that
// every row is counted.
std::array<FactorClass, kFactorClasses> factorClasses(const std::vector<double>& factors, double smallest,
                                                      double largest);

// "%.4n"
std::string factorText(double factor);

// The check on the row grid: refuses without tendencies or rows (the message is returned), else
// deletes the lines that hold no row (renumbering from 1 when it deleted any), writes each row's
// factor into column 14 and returns the result. Row i of the result is data line i + 1.
struct [[nodiscard]] GridCheck {
    std::string error;
    std::optional<QuoteCheck> check;
    std::vector<std::string> rowNumbers;  // column 0 of each checked row: the row's identity
};
GridCheck checkGrid(TextGrid& grid, const std::array<double, 39>& proz);

// Lines 1.. whose column 1 is not empty.
int rowsInGrid(const TextGrid& grid);
// The rows of the grid in line order; lines that are no row are skipped.
std::vector<TAnalyseArray> gridRows(const TextGrid& grid);
// A grid of the rows: numbers from 1 in column 0, outcome characters in columns 1..13.
TextGrid rowGrid(const std::vector<TAnalyseArray>& rows);
// The grid without its factor column, for the text and tip-file outputs.
TextGrid outcomeColumnsOnly(const TextGrid& grid);
// The rows' outcome characters joined by the separator, one line per row.
std::vector<std::string> rowTextLines(const TextGrid& grid, TextSeparator separator);

// Sliders: rows left between them, and the width of the coloured panel of `cut` rows at a
// scale of 157 pixels ÷ rows.
int rowsBetweenSliders(int bar1, int bar2, int removedByHand);
int sliderPanelWidth(int cut, int rows);

// Empties the outcome cells of the rows ranked below `bar1` and above `bar2`, found by their row
// numbers wherever the grid's sorting has put them. False, and nothing changed, when both sliders
// are at their ends.
bool cutOutsideSliders(TextGrid& grid, const GridCheck& check, int bar1, int bar2);
// Empties the outcome cells of one line.
void emptyLine(TextGrid& grid, std::size_t line);

// Caption of the grid's popup entry for a selected line.
std::string removeRowCaption(std::size_t line, bool sortedByFactor);

// Sorting: by factor (column 14), descending or ascending; back by row number.
void sortByFactor(TextGrid& grid, bool descending);
void sortByRowNumber(TextGrid& grid);

}  // namespace velmora
