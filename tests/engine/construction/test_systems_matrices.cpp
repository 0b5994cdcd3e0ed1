// Proofs over the stored matrices: every typed system covers its whole space within type − 1
// games, has the stated number of rows (or the one its deviation note gives), and every system
// has distinct rows of the right width and values.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "engine/construction/systems_directory.h"
#include "engine/construction/systems_matrix.h"
#include "engine/construction/systems_verify.h"

namespace velmora {
namespace {

// system number → rows reached, from tools/systemgen/DEVIATIONS.md.
std::map<int, int> recordedDeviations() {
    std::ifstream in(std::string(VELMORA_SOURCE_DIR) + "/tools/systemgen/DEVIATIONS.md");
    std::map<int, int> reached;
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("| ", 0) != 0 || line.size() < 3 || !std::isdigit(static_cast<unsigned char>(line[2])))
            continue;
        std::istringstream cells(line);
        std::string bar, number, kind, stated, rows;
        cells >> bar >> number >> bar >> kind >> bar >> stated >> bar >> rows;
        reached[std::stoi(number)] = std::stoi(rows);
    }
    return reached;
}

TEST(SystemMatrices, EveryTypedSystemCoversItsSpaceWithItsRowCount) {
    const auto deviations = recordedDeviations();
    for (const auto& e : systemDirectory()) {
        if (e.type < 2 || !e.fitsABoard()) continue;
        SCOPED_TRACE("system " + std::to_string(e.number));
        const auto matrix = loadSystem(e.number);
        ASSERT_TRUE(matrix.has_value());
        const auto it = deviations.find(e.number);
        EXPECT_EQ(matrix->rows(), it == deviations.end() ? e.statedRows : it->second);
        EXPECT_TRUE(coversWithin(*matrix, e.type - 1));
    }
}

TEST(SystemMatrices, SmallerCodesHoldTheGuaranteeWithFewerRows) {
    int smaller = 0;
    for (const auto& e : systemDirectory()) {
        SCOPED_TRACE("system " + std::to_string(e.number));
        const int rows = smallestRowCount(e.number);
        const auto matrix = loadSmallestSystem(e.number);
        ASSERT_EQ(matrix.has_value(), rows > 0);
        if (rows == 0) continue;
        ++smaller;
        EXPECT_GE(e.type, 2);
        EXPECT_LT(rows, storedRowCount(e.number));
        EXPECT_EQ(matrix->rows(), rows);
        EXPECT_TRUE(coversWithin(*matrix, e.type - 1));
        // The code is the head of the stored matrix.
        const auto full = *loadSystem(e.number);
        EXPECT_TRUE(std::equal(matrix->values.begin(), matrix->values.end(), full.values.begin()));
    }
    EXPECT_GT(smaller, 10);
    EXPECT_EQ(smallestRowCount(90), 549);
    EXPECT_EQ(smallestRowCount(16), 42);
    EXPECT_EQ(smallestRowCount(2), 0);   // the code is the system
    EXPECT_EQ(smallestRowCount(17), 0);  // type 0: no guarantee to hold
    EXPECT_EQ(smallestRowCount(298), 0);
}

TEST(SystemMatrices, EverySystemHasDistinctRowsOfItsWidthAndValues) {
    const auto deviations = recordedDeviations();
    for (const int number : allSystemNumbers()) {
        SCOPED_TRACE("system " + std::to_string(number));
        const auto e = *findSystem(number);
        const auto matrix = loadSystem(number);
        ASSERT_TRUE(matrix.has_value());
        EXPECT_EQ(matrix->width(), e.twoWays + e.threeWays);
        EXPECT_EQ(matrix->values.size(), static_cast<std::size_t>(matrix->rows()) * matrix->width());
        EXPECT_TRUE(rowsAreDistinctAndValid(*matrix));
        if (!deviations.count(number)) {
            EXPECT_EQ(matrix->rows(), e.statedRows);
        }
        EXPECT_EQ(storedRowCount(number), matrix->rows());
    }
}

// A second, independent proof for the typed systems of small spaces: the covering radius found by
// a breadth-first search from all rows.
TEST(SystemMatrices, BreadthFirstRadiusAgreesWithTheTypeOnSmallSpaces) {
    for (const auto& e : systemDirectory()) {
        if (e.type < 2 || !e.fitsABoard() || spaceSize(e.twoWays, e.threeWays) > 200000) continue;
        SCOPED_TRACE("system " + std::to_string(e.number));
        const int radius = coveringRadius(*loadSystem(e.number));
        EXPECT_GE(radius, 0);
        EXPECT_LE(radius, e.type - 1);
    }
}

TEST(SystemMatrices, DeviationNotesListOnlyRealDeviations) {
    for (const auto& [number, reached] : recordedDeviations()) {
        SCOPED_TRACE("system " + std::to_string(number));
        const auto e = findSystem(number);
        ASSERT_TRUE(e.has_value());
        EXPECT_EQ(storedRowCount(number), reached);
        // Listed either for a different size or for a guarantee that cannot hold (no board fits).
        EXPECT_TRUE(reached != e->statedRows || !e->fitsABoard());
    }
}

TEST(SystemMatrices, CompiledInTextIsTheDataFile) {
    for (const int number : allSystemNumbers()) {
        char name[32];
        std::snprintf(name, sizeof name, "/data/systems/system_%03d.txt", number);
        std::ifstream in(std::string(VELMORA_SOURCE_DIR) + name, std::ios::binary);
        std::stringstream file;
        file << in.rdbuf();
        EXPECT_EQ(storedSystemText(number), file.str()) << name;
    }
}

TEST(SystemMatrices, ListedSystemsAreStoredAsListed) {
    struct Case {
        int number;
        std::vector<std::string> rows;
    };
    const std::vector<Case> cases{
        {1, {"44444", "44554", "45455", "45545", "54445", "54555", "55454", "55544"}},
        {2, {"1111", "1222", "1333", "2123", "2231", "2312", "3132", "3213", "3321"}},
        {4, {"444111", "544111", "454122", "554133", "445133", "545122", "455111", "555111",
             "444223", "544223", "454231", "554212", "445212", "545231", "455223", "555223",
             "444332", "544332", "454313", "554321", "445321", "545313", "455332", "555332"}},
    };
    for (const auto& c : cases) {
        const auto matrix = loadSystem(c.number);
        ASSERT_TRUE(matrix.has_value());
        ASSERT_EQ(matrix->rows(), static_cast<int>(c.rows.size()));
        for (int r = 0; r < matrix->rows(); ++r) EXPECT_EQ(matrix->rowText(r), c.rows[r]) << c.number;
    }
}

TEST(SystemMatrices, CheckersFindAGapAndTheExactRadius) {
    // The ternary Hamming code of system 2 has radius 1; without its last row that row's word is
    // 3 games (the minimum distance) from every other row.
    auto matrix = *loadSystem(2);
    EXPECT_EQ(coveringRadius(matrix), 1);
    EXPECT_FALSE(coversWithin(matrix, 0));
    matrix.values.resize(matrix.values.size() - 4);
    EXPECT_FALSE(coversWithin(matrix, 1));
    EXPECT_EQ(coveringRadius(matrix), 3);
    EXPECT_FALSE(parseSystemMatrix(1, 1, "46\n").has_value());
    EXPECT_FALSE(parseSystemMatrix(1, 1, "414\n").has_value());
    EXPECT_TRUE(parseSystemMatrix(1, 1, "# comment\r\n41\r\n53\r\n").has_value());
}

}  // namespace
}  // namespace velmora
