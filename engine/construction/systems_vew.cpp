#include "engine/construction/systems_vew.h"

#include "engine/construction/systems_directory.h"

namespace velmora {

int vewSystemNumber(int twoWays, int threeWays) {
    for (int number = 1; number <= 15; ++number) {
        const auto& e = systemDirectory()[number - 1];
        if (e.twoWays == twoWays && e.threeWays == threeWays) return number;
    }
    return 0;
}

TPufM developVew(int number, const BoardStructure& board) {
    if (number < 1 || number > 15) return {};
    const auto matrix = loadSystem(number);
    if (!matrix) return {};
    return expandSystem(*matrix, board, storedColumnOrder(board));
}

}  // namespace velmora
