/*
 * Converts a matchday record to its fixed byte image and back, and reads and writes that image as
 * a file. Encoder and decoder go through the fields in the same order with the same offsets and
 * must be changed together. The encoder writes dates as they are, while the decoder replaces
 * impossible ones, so such a date does not survive a round trip. The date check is also used for
 * the results file.
 */
#include "engine/format/matchday_file.h"

#include <cmath>

namespace velmora {

namespace off = matchday_offset;

Bytes encodeMatchday(const TSpieltag& r) {
    RecordWriter w(kMatchdayRecordSize);
    w.f64(off::Datum, r.Datum);
    // 31 bytes per name are the length byte and 30 characters. The 26 names end at 814, and Proz
    // starts at 816, a multiple of 8.
    for (std::size_t i = 0; i < r.Team.size(); ++i)
        w.shortString(off::Team + 31 * i, kTeamNameCapacity, r.Team[i]);
    // 39 values are 13 games with three outcomes each; the 26 goals and names below and above are
    // two per game.
    for (std::size_t i = 0; i < 39; ++i) {
        w.f64(off::Proz + 8 * i, r.Proz[i]);
        w.u8(off::Folge + i, r.Folge[i]);
        w.u8(off::Rang + i, r.Rang[i]);
        w.u8(off::RangSpiel + i, r.RangSpiel[i]);
        w.u8(off::Grad + i, r.Grad[i]);
    }
    for (std::size_t i = 0; i < 26; ++i) w.i32(off::Tor + 4 * i, r.Tor[i]);
    for (std::size_t i = 0; i < 13; ++i) {
        w.u8(off::Erg + i, r.Erg[i]);
        w.u8(off::Fix + i, r.Fix[i]);
        w.u8(off::Ers + i, r.Ers[i]);
        w.f64(off::Anstoss + 8 * i, r.Anstoss[i]);
        w.i32(off::Liga + 4 * i, r.Liga[i]);
    }
    w.f64(off::Einsatz, r.Einsatz);
    for (std::size_t i = 0; i < 4; ++i) {
        w.f64(off::Quote + 8 * i, r.Quote[i]);
        w.u8(off::GradAnz + i, r.GradAnz[i]);
    }
    for (std::size_t i = 0; i < 3; ++i) w.u8(off::ZeichenAnz + i, r.ZeichenAnz[i]);
    w.u8(off::Wechsel, r.Wechsel);
    w.f64(off::QFaktor, r.QFaktor);
    return w.take();
}

// Zero doubles as "no date", so callers can test for it without knowing the valid range.
TDate fileDateOrNone(double value) {
    return isDateInRange(value) ? value : 0;
}

namespace {
// 0 (substitute result) and negative values (no kick-off) are kept; a kick-off that is no date
// between 1900 and 2200 reads as none.
TDate kickOffOrNone(double value) {
    // The finite test matters for negative infinity, which is below 0 but must not be kept. So 0
    // and -3.5 stay as they are, while infinity of either sign and a number far beyond the year
    // 2200 become -1.
    if (value == 0 || (value < 0 && std::isfinite(value))) return value;
    return isDateInRange(value) ? value : -1;
}
}  // namespace

// Only `Datum` and the kick-offs are checked; the other numbers are taken over as stored, so a
// range that matters to a caller has to be tested there.
TSpieltag decodeMatchday(const std::uint8_t* data) {
    const RecordReader rd(data);
    TSpieltag r;
    r.Datum = fileDateOrNone(rd.f64(off::Datum));
    for (std::size_t i = 0; i < r.Team.size(); ++i)
        r.Team[i] = rd.shortString(off::Team + 31 * i, kTeamNameCapacity);
    for (std::size_t i = 0; i < 39; ++i) {
        r.Proz[i] = rd.f64(off::Proz + 8 * i);
        r.Folge[i] = rd.u8(off::Folge + i);
        r.Rang[i] = rd.u8(off::Rang + i);
        r.RangSpiel[i] = rd.u8(off::RangSpiel + i);
        r.Grad[i] = rd.u8(off::Grad + i);
    }
    for (std::size_t i = 0; i < 26; ++i) r.Tor[i] = rd.i32(off::Tor + 4 * i);
    for (std::size_t i = 0; i < 13; ++i) {
        r.Erg[i] = rd.u8(off::Erg + i);
        r.Fix[i] = rd.u8(off::Fix + i);
        r.Ers[i] = rd.u8(off::Ers + i);
        r.Anstoss[i] = kickOffOrNone(rd.f64(off::Anstoss + 8 * i));
        r.Liga[i] = rd.i32(off::Liga + 4 * i);
    }
    r.Einsatz = rd.f64(off::Einsatz);
    for (std::size_t i = 0; i < 4; ++i) {
        r.Quote[i] = rd.f64(off::Quote + 8 * i);
        r.GradAnz[i] = rd.u8(off::GradAnz + i);
    }
    for (std::size_t i = 0; i < 3; ++i) r.ZeichenAnz[i] = rd.u8(off::ZeichenAnz + i);
    r.Wechsel = rd.u8(off::Wechsel);
    r.QFaktor = rd.f64(off::QFaktor);
    return r;
}

IoResult readMatchdayFile(const std::filesystem::path& path, TSpieltag& record) {
    Bytes bytes;
    // The size check happens here, before decoding, and `record` is assigned only afterwards, so a
    // failed read leaves it untouched.
    if (IoResult r = readRecordFile(path, kMatchdayRecordSize, "einen Spieltag", bytes); !r) return r;
    record = decodeMatchday(bytes.data());
    return {};
}

IoResult writeMatchdayFile(const std::filesystem::path& path, const TSpieltag& record) {
    return saveFile(path, encodeMatchday(record));
}

// The compact date has no dots, unlike the name of a results file for the same day.
std::string matchdayFileName(TDate datum) {
    return formatDateCompact(datum) + ".sptag";
}

std::string matchdayNotFoundMessage(std::string_view fileName) {
    return "Die Datei " + std::string(fileName) +
           " wurde nicht gefunden, kann somit nicht eingelesen werden.";
}

}  // namespace velmora
