/*
 * Maps filter parameters and quickies to fixed-size little-endian records and moves these to and
 * from files. Each encode function and its decode partner spell out the same offsets, so a change
 * to one needs the same change in the other, or stored files are misread. The read functions check
 * the length before decoding, because the record reader does no bounds check of its own.
 */
#include "engine/format/filter_files.h"

namespace velmora {

namespace {
// The special filters follow five flag bytes, three unused bytes and 18 sliders of four bytes: 8 +
// 72 = 80. With 27 entries of 40 bytes the record ends at 80 + 1080 = 1160.
constexpr std::size_t kSpecialsOffset = 80;
constexpr std::size_t kEntrySize = 40;

IoResult tooShort(const std::filesystem::path& path, std::size_t size, std::size_t need) {
    return IoResult::failure("E/A-Fehler beim Lesen der Datei \"" + displayName(path) +
                             "\": die Datei ist mit " + std::to_string(size) + " Bytes zu kurz (" +
                             std::to_string(need) + " Bytes erwartet).");
}
}  // namespace

SliderValues defaultSliderValues() {
    return {0, 13, 0, 13, 0, 13, 3, 6, 4, 10, 3, 10, 3, 7, 0, 7, 0, 12};
}

Bytes encodeFilterParameters(const FilterParameters& p) {
    RecordWriter w(kFilterFileSize);
    for (std::size_t i = 0; i < 4; ++i) w.u8(i, p.groups[i] ? 1 : 0);
    w.u8(4, p.special ? 1 : 0);
    for (std::size_t i = 0; i < 18; ++i) w.i32(8 + 4 * i, p.sliders[i]);
    for (std::size_t f = 0; f < 27; ++f) {
        const std::size_t base = kSpecialsOffset + kEntrySize * f;
        const SpecialFilterEntry& e = p.specials[f];
        // Each cell takes two bytes, a length byte and one character, so 13 cells fill 26 bytes.
        // Bytes 26, 27 and 37 to 39 of an entry stay zero.
        for (std::size_t g = 0; g < 13; ++g) w.shortString(base + 2 * g, 1, e.cells[g]);
        w.i32(base + 28, e.min);
        w.i32(base + 32, e.max);
        w.u8(base + 36, e.checked ? 1 : 0);
    }
    return w.take();
}

// The data must hold at least kFilterFileSize bytes. Any nonzero flag byte reads as true and is
// written back as 1.
FilterParameters decodeFilterParameters(const std::uint8_t* data) {
    const RecordReader r(data);
    FilterParameters p;
    for (std::size_t i = 0; i < 4; ++i) p.groups[i] = r.u8(i) != 0;
    p.special = r.u8(4) != 0;
    for (std::size_t i = 0; i < 18; ++i) p.sliders[i] = r.i32(8 + 4 * i);
    for (std::size_t f = 0; f < 27; ++f) {
        const std::size_t base = kSpecialsOffset + kEntrySize * f;
        SpecialFilterEntry& e = p.specials[f];
        for (std::size_t g = 0; g < 13; ++g) e.cells[g] = r.shortString(base + 2 * g, 1);
        e.min = r.i32(base + 28);
        e.max = r.i32(base + 32);
        e.checked = r.u8(base + 36) != 0;
    }
    return p;
}

IoResult readFilterFile(const std::filesystem::path& path, FilterParameters& out) {
    Bytes bytes;
    if (IoResult r = readFile(path, bytes, recordFileLimit("Filter-Parameter")); !r) return r;
    // Only a shorter file is refused here; bytes beyond the record are ignored. out is assigned
    // after both checks, so a failure leaves the caller's values alone.
    if (bytes.size() < kFilterFileSize) return tooShort(path, bytes.size(), kFilterFileSize);
    out = decodeFilterParameters(bytes.data());
    return {};
}

IoResult writeFilterFile(const std::filesystem::path& path, const FilterParameters& p) {
    return saveFile(path, encodeFilterParameters(p));
}

std::string quickSlotFileName(int slot) {
    return "Quick-" + std::to_string(slot) + ".fil";
}

// The fields are stored as parallel arrays, not quickie by quickie: modes from 0, from/to pairs
// from 36, limits from 108, flags from 324. For n = 2 the mode is at 8, from at 52, the first
// limit at 156 and the first flag at 330. The last flag is at 350, so byte 351 stays zero.
Bytes encodeQuickies(const Quickies& q) {
    RecordWriter w(kQuickieFileSize);
    for (std::size_t n = 0; n < 9; ++n) {
        w.i32(4 * n, q[n].mode);
        w.i32(36 + 8 * n, q[n].from);
        w.i32(36 + 8 * n + 4, q[n].to);
        for (std::size_t l = 0; l < 6; ++l) w.i32(108 + 24 * n + 4 * l, q[n].limits[l]);
        for (std::size_t c = 0; c < 3; ++c) w.u8(324 + 3 * n + c, q[n].applyTo[c] ? 1 : 0);
    }
    return w.take();
}

Quickies decodeQuickies(const std::uint8_t* data) {
    const RecordReader r(data);
    Quickies q;
    for (std::size_t n = 0; n < 9; ++n) {
        q[n].mode = r.i32(4 * n);
        q[n].from = r.i32(36 + 8 * n);
        q[n].to = r.i32(36 + 8 * n + 4);
        for (std::size_t l = 0; l < 6; ++l) q[n].limits[l] = r.i32(108 + 24 * n + 4 * l);
        for (std::size_t c = 0; c < 3; ++c) q[n].applyTo[c] = r.u8(324 + 3 * n + c) != 0;
    }
    return q;
}

IoResult readQuickieFile(const std::filesystem::path& path, Quickies& out) {
    Bytes bytes;
    if (IoResult r = readFile(path, bytes, recordFileLimit("Quicky-Filter")); !r) return r;
    // The same order as for the filter file: the length is checked first, and out changes only
    // once the whole record is there.
    if (bytes.size() < kQuickieFileSize) return tooShort(path, bytes.size(), kQuickieFileSize);
    out = decodeQuickies(bytes.data());
    return {};
}

IoResult writeQuickieFile(const std::filesystem::path& path, const Quickies& q) {
    return saveFile(path, encodeQuickies(q));
}

}  // namespace velmora
