/*
 * Converts a results record to its fixed byte image and back, and reads and writes it as a file;
 * the date passes the same check as that of a matchday file.
 */
#include "engine/format/results_file.h"

#include "engine/format/matchday_file.h"

namespace velmora {

namespace off = results_offset;

Bytes encodeResults(const TErgebnisRecord& r) {
    RecordWriter w(kResultsRecordSize);
    w.f64(off::Datum, r.Datum);
    for (std::size_t i = 0; i < 26; ++i) w.i32(off::Tor + 4 * i, r.Tor[i]);
    // The 26 goals end at 112. The row takes a length byte and 13 characters up to 126, and the
    // record is 128 bytes long.
    w.shortString(off::Reihe, kGames, r.Reihe);
    return w.take();
}

TErgebnisRecord decodeResults(const std::uint8_t* data) {
    const RecordReader rd(data);
    TErgebnisRecord r;
    r.Datum = fileDateOrNone(rd.f64(off::Datum));
    for (std::size_t i = 0; i < 26; ++i) r.Tor[i] = rd.i32(off::Tor + 4 * i);
    r.Reihe = rd.shortString(off::Reihe, kGames);
    return r;
}

IoResult readResultsFile(const std::filesystem::path& path, TErgebnisRecord& record) {
    Bytes bytes;
    if (IoResult r = readRecordFile(path, kResultsRecordSize, "eine Ergebnis-Datei", bytes); !r) return r;
    // `record` is assigned only after a whole record was read, so a failure leaves the caller's
    // data as it was.
    record = decodeResults(bytes.data());
    return {};
}

IoResult writeResultsFile(const std::filesystem::path& path, const TErgebnisRecord& record) {
    return saveFile(path, encodeResults(record));
}

// Uses the date with dots, so the ".erg" is the last of three extensions-like parts and only the
// final one marks the file type.
std::string resultsFileName(TDate datum) {
    return formatDate(datum) + ".erg";
}

}  // namespace velmora
