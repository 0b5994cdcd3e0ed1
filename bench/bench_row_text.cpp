// Reading 100,000 rows from text: the row-text scanner beside the reader it replaced.
#include <benchmark/benchmark.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/format/codepage.h"
#include "engine/format/row_text.h"
#include "engine/model/numbers.h"

namespace {

// With the step of 15 used below, the highest index is 99,999 × 15 = 1,499,985, still inside the
// table of 1,594,323 rows. A larger count or step must stay below that size.
constexpr std::size_t kRows = 100000;

// 100,000 distinct rows (every 15th of the table), one a line.
std::string rowsText(std::string_view separator, std::string_view lineEnd) {
    // The table is static because several texts are made from it; it is built on the first call
    // only.
    static const velmora::TPufM all = velmora::buildAllRows();
    std::string text;
    for (std::size_t i = 0; i < kRows; ++i) {
        const std::string row = *velmora::ergToText(all[i * 15]);
        for (std::size_t g = 0; g < row.size(); ++g) {
            // Separators stand between outcomes only, never at the end of a line. An empty
            // separator gives rows run together.
            if (g > 0) text += separator;
            text += row[g];
        }
        text += lineEnd;
    }
    return text;
}

// The reader as it was before the scanner: a decoded copy of the text, and per line a vector of
// values, each a std::string.
namespace old {
bool isSeparator(char c) {
    return c == ',' || c == ';' || c == ' ' || c == '\t';
}

// Accepts two forms: 13 single characters with separators between them, or one run without any.
// Repeated separators count as one because empty values are not stored, and values after the 13th
// are ignored. What the characters may be is left to textToAnalyse.
std::optional<velmora::TAnalyseArray> rowOfLine(std::string_view line) {
    std::vector<std::string> values;
    std::string current;
    // Tells a run-together row from a line with separators. "1021001120210" is taken whole, but
    // "1021001120210;" counts as separated, has one value instead of 13 and is refused.
    bool separated = false;
    for (const char c : line) {
        if (isSeparator(c)) {
            separated = true;
            if (!current.empty()) values.push_back(std::move(current));
            // A moved-from string has no guaranteed content, so it must be cleared before the next
            // value is collected.
            current.clear();
        } else {
            // The draw may be written X or x; both become 0 before the value is stored.
            current += (c == 'X' || c == 'x') ? '0' : c;
        }
    }
    // The last value has no separator behind it and would be lost without this step.
    if (!current.empty()) values.push_back(std::move(current));
    std::string text;
    if (!separated && values.size() == 1) {
        text = values[0];
    } else {
        if (values.size() < velmora::kGames) return std::nullopt;
        for (int g = 0; g < velmora::kGames; ++g) {
            // A value of several characters, such as "10", refuses the line; it is not split into
            // outcomes.
            if (values[g].size() != 1) return std::nullopt;
            text += values[g];
        }
    }
    return velmora::textToAnalyse(text);
}

// All or nothing: the first line that is no row empties the result and sets the error, so a caller
// never gets part of a text.
velmora::RowTextResult readRowText(std::string_view bytes) {
    std::string text = velmora::userTextToUtf8(bytes);
    if (text.starts_with("\xEF\xBB\xBF")) text.erase(0, 3);
    velmora::RowTextResult result;
    std::size_t lineNumber = 0;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = text.find_first_of("\r\n", pos);
        if (end == std::string::npos) end = text.size();
        const std::string_view line = velmora::stripped(std::string_view(text).substr(pos, end - pos));
        ++lineNumber;
        pos = end;
        // CR LF, a lone CR and a lone LF each end one line. Taking both characters of CR LF here
        // keeps the line number from running ahead.
        if (pos < text.size() && text[pos] == '\r') ++pos;
        if (pos < text.size() && text[pos] == '\n') ++pos;
        if (line.empty()) continue;
        const auto row = rowOfLine(line);
        if (!row) {
            result.rows.clear();
            result.error = "Zeile " + std::to_string(lineNumber) + " enthält keine Tippreihe";
            return result;
        }
        result.rows.push_back(*row);
    }
    return result;
}
}  // namespace old

// Runs either reader on the same text; Read is whatever can be called with the text and gives a
// RowTextResult.
template <class Read>
void readBench(benchmark::State& state, const std::string& text, Read read) {
    std::size_t rows = 0;
    for (auto _ : state) {
        const velmora::RowTextResult r = read(text);
        rows = r.rows.size();
        benchmark::DoNotOptimize(r.rows.data());
    }
    // A reader that stops at an error returns no rows and would look very fast, so a run counts
    // only if its last iteration read all 100,000.
    if (rows != kRows) state.SkipWithError("not every row read");
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

const std::string& commaText() {
    // Static, so the scanner, the old reader and the run over the other rules share one text.
    static const std::string text = rowsText(",", "\r\n");  // the comma export: 27 bytes a row
    return text;
}
const std::string& runTogetherText() {
    // Without separators each line takes the run-together branch of the old reader.
    static const std::string text = rowsText("", "\n");  // 14 bytes a row
    return text;
}

}  // namespace

// The analysis reading a text file of rows: "1,0,2,…" lines with CR LF.
static void BM_RowTextCommaScanner(benchmark::State& state) {
    readBench(state, commaText(), velmora::readRowText);
}
BENCHMARK(BM_RowTextCommaScanner)->Unit(benchmark::kMillisecond);

static void BM_RowTextCommaOld(benchmark::State& state) {
    readBench(state, commaText(), old::readRowText);
}
BENCHMARK(BM_RowTextCommaOld)->Unit(benchmark::kMillisecond);

// The same rows run together, LF.
static void BM_RowTextRunTogetherScanner(benchmark::State& state) {
    readBench(state, runTogetherText(), velmora::readRowText);
}
BENCHMARK(BM_RowTextRunTogetherScanner)->Unit(benchmark::kMillisecond);

static void BM_RowTextRunTogetherOld(benchmark::State& state) {
    readBench(state, runTogetherText(), old::readRowText);
}
BENCHMARK(BM_RowTextRunTogetherOld)->Unit(benchmark::kMillisecond);

// The other rules over the comma text, with the scanner.
static void BM_RowTextCommaEveryRule(benchmark::State& state) {
    const std::string& text = commaText();
    // Four readers go over the whole text one after another, and the time is their sum; a change
    // in one of them shows only as part of it.
    for (auto _ : state) {
        benchmark::DoNotOptimize(velmora::readPoolText(text).rows.data());
        benchmark::DoNotOptimize(velmora::tipRowsFromPoolText(text).data());
        benchmark::DoNotOptimize(velmora::quoteCheckRows(text).data());
        benchmark::DoNotOptimize(velmora::readQuoteCheckText(text).rows.data());
    }
    // Times 4 because each reader passes over the text once: 4 × 2.7 MB = 10.8 MB per iteration.
    // The rate is thus an average over the four.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size() * 4));
}
BENCHMARK(BM_RowTextCommaEveryRule)->Unit(benchmark::kMillisecond);
