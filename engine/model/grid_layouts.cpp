#include "engine/model/grid_layouts.h"

#include <cfenv>
#include <cmath>

namespace velmora {

namespace {
double roundHalfEven(double x) {
    const int mode = std::fegetround();
    std::fesetround(FE_TONEAREST);
    const double r = std::nearbyint(x);
    std::fesetround(mode);
    return r;
}
}  // namespace

GridLayout hitsHeaderLayout() {
    GridLayout l;
    l.cols = 15;
    l.rows = 2;
    l.cells.push_back({0, 0, "Richtig:"});
    l.cells.push_back({0, 1, "Anzahl:"});
    for (int c = 1; c <= 14; ++c) l.cells.push_back({c, 0, std::to_string(14 - c)});
    for (int c = 1; c <= 10; ++c) l.colWidths.emplace_back(c, 24 + c);
    return l;
}

GridLayout chanceHeaderLayout() {
    GridLayout l;
    l.cols = 5;
    l.rows = 2;
    l.cells.push_back({0, 0, "Chance"});
    l.cells.push_back({0, 1, "Anzahl"});
    for (int c = 1; c <= 4; ++c) l.cells.push_back({c, 0, std::to_string(14 - c)});
    return l;
}

GridLayout payoutHeaderLayout() {
    GridLayout l;
    l.cols = 4;
    l.rows = 5;
    const char* heads[] = {"Rang", "Quote", "Anzahl", "Gewinn"};
    for (int c = 0; c < 4; ++c) l.cells.push_back({c, 0, heads[c]});
    for (int r = 1; r <= 4; ++r) l.cells.push_back({0, r, std::to_string(r)});
    const int widths[] = {70, 60, 50, 40};
    for (int c = 0; c < 4; ++c) l.colWidths.emplace_back(c, widths[c]);
    return l;
}

GridLayout tendencyHeaderLayout() {
    GridLayout l;
    l.cols = 4;
    l.rows = 14;
    l.cells = {{0, 0, "Nr."}, {1, 0, "1"}, {2, 0, "0"}, {3, 0, "2"}};
    for (int r = 1; r <= 13; ++r) l.cells.push_back({0, r, std::to_string(r)});
    return l;
}

GridLayout tipHeaderLayout() {
    GridLayout l;
    l.cols = 14;
    l.rows = 1;
    l.cells.push_back({0, 0, "Tipp"});
    for (int c = 1; c <= 13; ++c) l.cells.push_back({c, 0, std::to_string(c)});
    return l;
}

GridLayout structureHeaderLayout() {
    GridLayout l;
    l.cols = 4;
    l.rows = 1;
    l.cells = {{0, 0, "Struktur"}, {1, 0, "Bänke"}, {2, 0, "Zweiwege"}, {3, 0, "Dreiwege"}};
    return l;
}

GridLayout liveRowHeaderLayout() {
    GridLayout l;
    l.cols = 17;
    l.rows = 1;
    l.cells.push_back({0, 0, "Tipp"});
    for (int c = 1; c <= 13; ++c) l.cells.push_back({c, 0, std::to_string(c)});
    l.cells.push_back({14, 0, "Richtig"});
    l.cells.push_back({15, 0, "Chance"});
    l.cells.push_back({16, 0, "Tipp-QF"});
    return l;
}

int centringBlanks(int cellWidth, int textWidth, int blankWidth) {
    if (blankWidth <= 0) return 0;
    const double n = roundHalfEven((roundHalfEven(0.7 * cellWidth) - textWidth) / (2.0 * blankWidth));
    return n > 0 ? static_cast<int>(n) : 0;
}

}  // namespace velmora
