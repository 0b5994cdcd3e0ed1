#include "engine/format/structure_file.h"

#include "engine/format/matchday_file.h"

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
    for (std::size_t i = 0; i < table.pz.size(); ++i)
        table.pz[i] = r.shortString(i * kPercentTextStride, kPercentTextCapacity);
    return table;
}

IoResult readStructureFile(const std::filesystem::path& path, TTendenz& table) {
    Bytes bytes;
    if (IoResult r = readFile(path, bytes, recordFileLimit("eine Tippstruktur")); !r) return r;
    if (bytes.size() < kStructureFileSize)
        return IoResult::failure(
            recordTooShortMessage(path, bytes.size(), kStructureFileSize, "eine Tippstruktur"));
    table = decodeStructureFile(bytes.data());
    return {};
}

IoResult writeStructureFile(const std::filesystem::path& path, const TTendenz& table) {
    return saveFile(path, encodeStructureFile(table));
}

}  // namespace velmora
