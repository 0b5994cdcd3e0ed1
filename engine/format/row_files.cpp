#include "engine/format/row_files.h"

#include <algorithm>
#include <cctype>

#include "engine/format/row_export.h"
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
    rows.clear();
    for (const TScheinOffen& record : records) rows.push_back(tipRecordToAnalyse(record));
    return {};
}

IoResult readRowsFile(const std::filesystem::path& path, std::vector<TAnalyseArray>& rows) {
    return isTipFileName(path) ? readTipFileRows(path, rows) : readRowTextFile(path, rows);
}

IoResult readQuoteCheckTextFile(const std::filesystem::path& path, QuoteTextRows& rows) {
    std::string bytes;
    if (IoResult r = readTextFile(path, bytes); !r) return r;
    rows = readQuoteCheckText(bytes);
    return {};
}

}  // namespace velmora
