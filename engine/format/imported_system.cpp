/*
 * Converts the record of an imported system to bytes and back, and loads and saves it beside the
 * system's text file. Both directions use the same offsets and string capacities, so a change to
 * one must be made in the other.
 */
#include "engine/format/imported_system.h"

#include "engine/format/matchday_file.h"

namespace velmora {

namespace off = impsys_offset;

Bytes encodeImpSys(const TImpSys& r) {
    RecordWriter w(kImpSysRecordSize);
    w.i32(off::BZ, r.BZ);
    w.i32(off::ZW, r.ZW);
    w.i32(off::DW, r.DW);
    w.i32(off::TR, r.TR);
    w.shortString(off::Notiz, 255, r.Notiz);
    // A short string takes a length byte and 255 characters, so Notiz fills 16 to 271 and Datei
    // ends at 528, the record size.
    w.shortString(off::Datei, 255, r.Datei);
    return w.take();
}

TImpSys decodeImpSys(const std::uint8_t* data) {
    const RecordReader rd(data);
    TImpSys r;
    r.BZ = rd.i32(off::BZ);
    r.ZW = rd.i32(off::ZW);
    r.DW = rd.i32(off::DW);
    r.TR = rd.i32(off::TR);
    r.Notiz = rd.shortString(off::Notiz, 255);
    r.Datei = rd.shortString(off::Datei, 255);
    return r;
}

IoResult readImpSysFile(const std::filesystem::path& path, TImpSys& record) {
    Bytes bytes;
    if (IoResult r = readRecordFile(path, kImpSysRecordSize, "ein importiertes System", bytes); !r) return r;
    // Reached only when a whole record was read, which `decodeImpSys` needs since it checks no
    // length.
    record = decodeImpSys(bytes.data());
    return {};
}

IoResult writeImpSysFile(const std::filesystem::path& path, const TImpSys& record) {
    return saveFile(path, encodeImpSys(record));
}

std::filesystem::path impSysPathFor(const std::filesystem::path& systemTextFile) {
    // Works on a copy and replaces only the last extension: "a.b.txt" gives "a.b.ksys".
    return std::filesystem::path(systemTextFile).replace_extension(".ksys");
}

}  // namespace velmora
