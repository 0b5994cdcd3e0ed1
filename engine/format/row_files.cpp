/*
 * Joins paths on disk to the row readers and the codepage conversion. Reading starts with the file
 * name: a tip file is read as records, and other files are loaded whole into a string that the
 * scanner of row_text takes apart. The readers that return an IoResult fill the caller's output
 * only on success, while readTipRows puts rows, a count of skipped entries and an error into one
 * result. Writing goes the other way, from UTF-8 lines to Windows-1252 bytes.
 */
#include "engine/format/row_files.h"

#include <algorithm>
#include <cctype>

#include "engine/format/codepage.h"
#include "engine/format/tip_file.h"

namespace velmora {

bool isTipFileName(const std::filesystem::path& path) {
    std::string ext = path.extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    return ext == ".tt13";
}

IoResult readTipFileRows(const std::filesystem::path& path, std::vector<TAnalyseArray>& rows) {
    std::vector<TScheinOffen> records;
    const IoResult r = readTipFile(path, records);
    if (!r) return r;
    // Cleared only once the file has been read, so a failed read leaves the caller's rows as they
    // were.
    rows.clear();
    for (const TScheinOffen& record : records) rows.push_back(tipRecordToAnalyse(record));
    return {};
}

IoResult readRowsFile(const std::filesystem::path& path, std::vector<TAnalyseArray>& rows) {
    return isTipFileName(path) ? readTipFileRows(path, rows) : readRowTextFile(path, rows);
}

IoResult readRowTextFile(const std::filesystem::path& path, std::vector<TAnalyseArray>& rows) {
    std::string bytes;
    if (IoResult r = readTextFile(path, bytes); !r) return r;
    RowTextResult read = readRowText(bytes);
    if (!read.error.empty())
        return IoResult::failure("Die Datei \"" + displayName(path) + "\" ist unlesbar: " + read.error + ".");
    rows = std::move(read.rows);
    return {};
}

TipRowsRead readTipRows(const std::filesystem::path& path, const RowTextRule& textRule) {
    TipRowsRead read;
    if (isTipFileName(path)) {
        std::vector<TScheinOffen> records;
        // At a fault the records before it are kept, with the error.
        if (const IoResult r = readTipFile(path, records); !r) read.error = r.error;
        for (const TScheinOffen& record : records) {
            if (tipRecordIsWholeRow(record))
                read.rows.push_back(tipRecordToErg(record));
            else
                ++read.skipped;
        }
        // An error already set is kept: a failed read can also leave no records, and its message
        // must not give way to the one for an empty file.
        if (records.empty() && read.error.empty()) read.error = kEmptyTextFileMessage;
        return read;
    }
    std::string bytes;
    if (const IoResult r = readTextFile(path, bytes); !r) {
        read.error = r.error;
        return read;
    }
    RowTextRead text = readTextRows(bytes, textRule);
    if (!text.error.empty()) {
        read.error = text.error;
        return read;
    }
    read.rows = std::move(text.rows);
    read.skipped = text.skippedLines.size();
    return read;
}

IoResult readQuoteCheckTextFile(const std::filesystem::path& path, QuoteTextRows& rows) {
    std::string bytes;
    if (IoResult r = readTextFile(path, bytes); !r) return r;
    rows = readQuoteCheckText(bytes);
    return {};
}

IoResult writePoolTextFile(const std::filesystem::path& path, std::string_view text) {
    std::string out;
    // An estimate to avoid regrowth: a row of 13 characters and LF, 14 bytes, becomes 15, well
    // inside the extra eighth. Shorter lines only make the string grow.
    out.reserve(text.size() + text.size() / 8);
    TextLineReader lines(text);
    for (std::string_view line; lines.next(line);) {
        out.append(line);
        out.append("\r\n");
    }
    return saveFile(path, utf8ToCp1252(out));
}

}  // namespace velmora
