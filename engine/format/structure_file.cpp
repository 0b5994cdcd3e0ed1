/*
 * Converts the percentage table to and from its record and judges the cell texts. Reading runs
 * from readRecordFile through decodeStructureFile to a check of the cells by readPercentCell and
 * percentInRange, and the caller's table is replaced last. Writing encodes and saves without that
 * check.
 */
#include "engine/format/structure_file.h"

#include <algorithm>

#include "engine/format/matchday_file.h"
#include "engine/model/numbers.h"

namespace velmora {

Bytes encodeStructureFile(const TTendenz& table) {
    RecordWriter w(kStructureFileSize);
    for (std::size_t i = 0; i < table.pz.size(); ++i)
        w.shortString(i * kPercentTextStride, kPercentTextCapacity, table.pz[i]);
    return w.take();
}

TTendenz decodeStructureFile(const std::uint8_t* data) {
    const RecordReader r(data);
    TTendenz table;
    // Cell i starts at i × 11, so the 39th starts at 418 and ends with byte 428, the last of the
    // record.
    for (std::size_t i = 0; i < table.pz.size(); ++i)
        table.pz[i] = r.shortString(i * kPercentTextStride, kPercentTextCapacity);
    return table;
}

std::optional<double> readPercentCell(std::string_view text) {
    text = stripped(text);
    if (text.empty()) return 0.0;
    std::string s(text);
    // Beside a comma, points are thousands separators: "1.000,5" becomes "1000,5". Without a comma
    // a single point turns into one, so "1.000" reads as 1, not as a thousand.
    if (s.find(',') != std::string::npos) {
        s.erase(std::remove(s.begin(), s.end(), '.'), s.end());
    } else if (std::count(s.begin(), s.end(), '.') == 1) {
        std::replace(s.begin(), s.end(), '.', ',');
    }
    return parseGermanDecimal(s);
}

bool percentInRange(double percent) {
    return percent >= 0 && percent <= 100;  // false for NaN
}

std::string percentOutOfRangeMessage(std::string_view text) {
    return "'" + std::string(text) + "' liegt nicht zwischen 0 und 100.";
}

IoResult readStructureFile(const std::filesystem::path& path, TTendenz& table) {
    Bytes bytes;
    if (IoResult r = readRecordFile(path, kStructureFileSize, "eine Tippstruktur", bytes); !r) return r;
    TTendenz read = decodeStructureFile(bytes.data());
    // Cell e = 5 is reported as game 5 / 3 + 1 = 2 with sign "102"[2], Tipp 2.
    for (std::size_t e = 0; e < read.pz.size(); ++e) {
        const auto percent = readPercentCell(read.pz[e]);
        if (percent && !percentInRange(*percent))
            return IoResult::failure("Die Datei \"" + displayName(path) +
                                     "\" ist keine gültige Tippstruktur: Spiel " + std::to_string(e / 3 + 1) +
                                     ", Tipp " + std::string(1, "102"[e % 3]) + ": " +
                                     percentOutOfRangeMessage(read.pz[e]));
    }
    table = std::move(read);
    return {};
}

IoResult writeStructureFile(const std::filesystem::path& path, const TTendenz& table) {
    return saveFile(path, encodeStructureFile(table));
}

}  // namespace velmora
