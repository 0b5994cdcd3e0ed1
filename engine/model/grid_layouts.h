#pragma once
// Header layouts that several windows' grids share, and the centring of header texts.

#include <string>
#include <vector>

namespace velmora {

struct GridCellText {
    int col, row;
    std::string text;
};

struct GridLayout {
    int cols = 0, rows = 0;                      // at least these sizes
    std::vector<GridCellText> cells;             // header texts
    std::vector<std::pair<int, int>> colWidths;  // column, width in pixels
};

GridLayout hitsHeaderLayout();       // "Richtig:" / "Anzahl:", 13 down to 0 hits
GridLayout chanceHeaderLayout();     // "Chance" / "Anzahl", 13 down to 10
GridLayout payoutHeaderLayout();     // "Rang" / "Quote" / "Anzahl" / "Gewinn", ranks 1..4
GridLayout tendencyHeaderLayout();   // "Nr." and 1, 0, 2
GridLayout tipHeaderLayout();        // "Tipp" and the games 1..13
GridLayout structureHeaderLayout();  // "Struktur", "Bänke", "Zweiwege", "Dreiwege"
GridLayout liveRowHeaderLayout();    // "Tipp", games, "Richtig", "Chance", "Tipp-QF"

// Blanks put before a text to centre it in a header cell of width `cellWidth`:
// R((R(0.7·w) − textWidth) / (2 · blankWidth)), none when that is not positive (R rounds half to even).
int centringBlanks(int cellWidth, int textWidth, int blankWidth);

}  // namespace velmora
