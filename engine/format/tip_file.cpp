/*
 * Moves tip rows between grid lines, TErg rows, TScheinOffen records and the bytes of a tip file.
 * Both writers build records first and share encodeTipRecords; a grid is converted completely
 * before saving, so a bad cell leaves the file untouched. Records that were read are turned into
 * cells, digits or a TErg by the functions at the end, which agree that the first tick of a game
 * counts: three of them ask firstTick, tipRecordToErg does it with bit masks.
 */
#include "engine/format/tip_file.h"

#include <cstring>

#include "engine/model/numbers.h"

namespace velmora {

Bytes encodeTipRecords(const std::vector<TScheinOffen>& records) {
    Bytes bytes;
    bytes.reserve(records.size() * kTipRecordSize);
    for (const TScheinOffen& r : records) {
        RecordWriter w(kTipRecordSize);
        // Element e lies at byte e of the record but at index e - 1 of `ja`, because byte 0
        // belongs to `sys`, whose value is not passed on.
        for (int e = 1; e <= kElements; ++e) w.u8(static_cast<std::size_t>(e), r.ja[e - 1]);
        const Bytes& b = w.bytes();
        bytes.insert(bytes.end(), b.begin(), b.end());
    }
    return bytes;
}

IoResult readTipFile(const std::filesystem::path& path, std::vector<TScheinOffen>& records) {
    Bytes bytes;
    if (IoResult r = readFile(path, bytes, FileLimit{kLargeFileMaxBytes, "einen Spielschein"}); !r) return r;
    // A file of 85 bytes has 2 complete records and 5 bytes left over; the message then names
    // record 3 with 5 of 40 bytes.
    const std::size_t complete = bytes.size() / kTipRecordSize;
    std::vector<TScheinOffen> read(complete);
    for (std::size_t i = 0; i < complete; ++i) {
        const std::uint8_t* record = bytes.data() + i * kTipRecordSize;
        read[i].sys = record[0];
        // The bytes are taken unchanged, so a tick may be another value than 1. The functions
        // below therefore compare with 0.
        std::memcpy(read[i].ja.data(), record + 1, kElements);
    }
    // This comes before the size check, so the complete records reach the caller even when the
    // result is a failure.
    records = std::move(read);
    if (bytes.size() % kTipRecordSize != 0)
        return IoResult::failure("E/A-Fehler beim Lesen der Datei \"" + displayName(path) + "\": Datensatz " +
                                 std::to_string(complete + 1) + " ist unvollständig (" +
                                 std::to_string(bytes.size() % kTipRecordSize) + " von 40 Bytes); " +
                                 std::to_string(complete) + " Tippreihen wurden gelesen.");
    return {};
}

TipRecordsResult tipRecordsFromGrid(const TextGrid& grid) {
    TipRecordsResult result;
    for (std::size_t line = 1; line < grid.size(); ++line) {
        if (cellOf(grid, 1, line).empty()) continue;
        TScheinOffen record;
        for (int g = 1; g <= kGames; ++g) {
            const std::string& cell = cellOf(grid, static_cast<std::size_t>(g), line);
            const std::optional<int> digit = readOutcomeDigit(cell);
            if (!digit || *digit < 0 || *digit > 2) {
                // Rows converted so far are dropped, so that an error never comes with a partial
                // list.
                result.records.clear();
                result.error = "\"" + cell + "\" in Zeile " + std::to_string(line) + ", Spiel " +
                               std::to_string(g) + " ist kein Tippzeichen 1, 0 oder 2.";
                return result;
            }
            record.ja[elementOf(g, positionOfDigit(*digit)) - 1] = 1;
        }
        result.records.push_back(record);
    }
    return result;
}

IoResult writeTipFile(const std::filesystem::path& path, const TextGrid& grid,
                      std::vector<TScheinOffen>* written) {
    TipRecordsResult converted = tipRecordsFromGrid(grid);
    if (!converted.error.empty()) return IoResult::failure(converted.error);
    if (converted.records.empty()) return IoResult::failure(kNothingToSaveMessage);
    IoResult r = saveFile(path, encodeTipRecords(converted.records));
    // `written` changes after a successful save, and keeps its content otherwise.
    if (r && written) *written = std::move(converted.records);
    return r;
}

IoResult writeTipFile(const std::filesystem::path& path, const std::vector<TErg>& rows) {
    if (rows.empty()) return IoResult::failure(kNothingToSaveMessage);
    std::vector<TScheinOffen> records;
    records.reserve(rows.size());
    for (const TErg& row : rows) records.push_back(ergToSchein(row));
    return saveFile(path, encodeTipRecords(records));
}

namespace {
// Position 1..3 of the first tick of game g, 0 when the game has none.
int firstTick(const TScheinOffen& record, int game) {
    for (int k = 1; k <= 3; ++k)
        if (record.ja[elementOf(game, k) - 1] != 0) return k;
    return 0;
}
}  // namespace

bool tipRecordIsWholeRow(const TScheinOffen& record) {
    for (int g = 1; g <= kGames; ++g)
        if (firstTick(record, g) == 0) return false;
    return true;
}

std::array<std::string, kGames> tipRecordCells(const TScheinOffen& record) {
    std::array<std::string, kGames> cells;
    // Position 0 means no tick and leaves the cell an empty string.
    for (int g = 1; g <= kGames; ++g)
        if (const int k = firstTick(record, g)) cells[g - 1] = std::string(1, charOfPosition(k));
    return cells;
}

TAnalyseArray tipRecordToAnalyse(const TScheinOffen& record) {
    // A game without tick keeps the 0 set here, which is also a valid outcome digit;
    // tipRecordIsWholeRow tells the two apart.
    TAnalyseArray row{};
    for (int g = 1; g <= kGames; ++g)
        if (const int k = firstTick(record, g)) row[g - 1] = static_cast<std::uint8_t>(digitOfPosition(k));
    return row;
}

TErg tipRecordToErg(const TScheinOffen& record) {
    // Bit e stands for element e, as in TErg; bit 0 stays unused.
    std::uint64_t ticked = 0;
    for (int e = 1; e <= kElements; ++e)
        ticked |= std::uint64_t{record.ja[static_cast<std::size_t>(e - 1)] != 0} << e;
    // Per game its first tick only, without a branch: bit 0, 1 or 2 of the game's three.
    constexpr std::uint64_t low = [] {
        // One bit for the first position of each game: bits 0, 3, 6 up to 36.
        std::uint64_t bits = 0;
        for (int g = 0; g < kGames; ++g) bits |= std::uint64_t{1} << (3 * g);
        return bits;
    }();
    const std::uint64_t b = ticked >> 1;
    const std::uint64_t b0 = b & low, b1 = b & (low << 1), b2 = b & (low << 2);
    // A position survives when no earlier one of its game is ticked. With ticks at 2 and 3 the
    // game's bits are 110: b1 = 010 stays, and b1 << 1 = 100 removes b2, leaving 010. The shifts
    // never leave the game's three bits.
    const std::uint64_t first = b0 | (b1 & ~(b0 << 1)) | (b2 & ~(b0 << 2) & ~(b1 << 1));
    return TErg{first << 1};
}

TextGrid tipRecordsToGrid(const std::vector<TScheinOffen>& records) {
    TextGrid grid(records.size() + 1);
    grid[0].resize(kGames + 1);
    for (std::size_t i = 0; i < records.size(); ++i) {
        auto& line = grid[i + 1];
        line.reserve(kGames + 1);
        line.push_back(std::to_string(i + 1));
        for (std::string& cell : tipRecordCells(records[i])) line.push_back(std::move(cell));
    }
    return grid;
}

}  // namespace velmora
