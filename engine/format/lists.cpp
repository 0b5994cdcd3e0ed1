/*
 * Reads and writes two lists that share one record layout, a pair of short strings. The templates
 * do the file work and the public functions supply the conversion for their record type, so both
 * lists treat sizes and errors alike. Two helpers then prepare the loaded lists for use.
 */
#include "engine/format/lists.h"

namespace velmora {

namespace {
// Appends to `out` without clearing it, so a caller that wants only the file's records passes an
// empty vector. An empty file succeeds and adds nothing.
template <typename Record, typename Decode>
IoResult readRecords(const std::filesystem::path& file, std::vector<Record>& out, Decode decode) {
    Bytes bytes;
    if (IoResult r = readFile(file, bytes, FileLimit{kLargeFileMaxBytes, "eine Liste"}); !r) return r;
    const std::size_t whole = bytes.size() / kListRecordSize;
    for (std::size_t i = 0; i < whole; ++i)
        out.push_back(decode(RecordReader(bytes.data() + i * kListRecordSize)));
    // Checked after the loop so that the whole records are kept. A file of 200 bytes gives 2
    // records and a rest of 36, and the error names record 3.
    if (bytes.size() % kListRecordSize != 0)
        return IoResult::failure("E/A-Fehler beim Lesen der Datei \"" + displayName(file) +
                                 "\": der Datensatz " + std::to_string(whole + 1) + " ist unvollständig.");
    return {};
}

Bytes encodePair(const std::string& a, const std::string& b) {
    RecordWriter w(kListRecordSize);
    w.shortString(0, 40, a);
    // The first string takes a length byte and 40 characters, so the second starts at 41 and the
    // record ends at 82.
    w.shortString(41, 40, b);
    return w.take();
}

template <typename Record, typename Encode>
IoResult writeRecords(const std::filesystem::path& file, const std::vector<Record>& records, Encode encode) {
    // All records are joined first and saved in one call; an empty list writes an empty file,
    // which reads back as an empty list.
    Bytes all;
    for (const Record& r : records) {
        const Bytes one = encode(r);
        all.insert(all.end(), one.begin(), one.end());
    }
    return saveFile(file, all);
}
}  // namespace

Bytes encodeLeague(const TLigen& league) {
    return encodePair(league.Bez, league.such);
}
Bytes encodeTeamName(const TTeamBez& pair) {
    return encodePair(pair.meine, pair.seine);
}

IoResult readLeagueList(const std::filesystem::path& file, std::vector<TLigen>& out) {
    return readRecords(file, out, [](RecordReader r) {
        // The order must match `encodeLeague`: Bez at 0, such at 41.
        return TLigen{r.shortString(0, 40), r.shortString(41, 40)};
    });
}

IoResult readTeamNameList(const std::filesystem::path& file, std::vector<TTeamBez>& out) {
    return readRecords(file, out, [](RecordReader r) {
        return TTeamBez{r.shortString(0, 40), r.shortString(41, 40)};
    });
}

IoResult writeLeagueList(const std::filesystem::path& file, const std::vector<TLigen>& leagues) {
    return writeRecords(file, leagues, encodeLeague);
}

IoResult writeTeamNameList(const std::filesystem::path& file, const std::vector<TTeamBez>& pairs) {
    return writeRecords(file, pairs, encodeTeamName);
}

// Pair i ends up at indexes 2 * i and 2 * i + 1, so an even index holds a `meine` name and the
// next one its `seine`.
std::vector<std::string> teamPairList(const std::vector<TTeamBez>& pairs) {
    std::vector<std::string> list;
    list.reserve(pairs.size() * 2);
    for (const TTeamBez& p : pairs) {
        list.push_back(p.meine);
        list.push_back(p.seine);
    }
    return list;
}

bool leagueSelectorsFilled(const std::vector<TLigen>& leagues) {
    return leagues.size() >= 2;
}

}  // namespace velmora
