/*
 * Feeds raw fuzzer bytes to the engine's readers and passes what they accept on to the code that
 * works with such data. File readers get the bytes through inputFile, text parsers as a view of
 * the buffer, and the page readers through PageServer, which stands in for the network. Results
 * are mostly thrown away, since a target only has to come back without a crash or an exception.
 * The table in targets() ties each function to a name, and targetNamed searches that table. The
 * in-memory files and the sample pool are kept between inputs.
 */
#include "tests/fuzz/fuzz_targets.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include "engine/construction/structure.h"
#include "engine/format/filter_files.h"
#include "engine/format/imported_system.h"
#include "engine/format/lists.h"
#include "engine/format/matchday_file.h"
#include "engine/format/results_file.h"
#include "engine/format/row_export.h"
#include "engine/format/row_text.h"
#include "engine/format/setting_keys.h"
#include "engine/format/settings.h"
#include "engine/format/structure_file.h"
#include "engine/format/tip_file.h"
#include "engine/io/http_client.h"
#include "engine/io/news.h"
#include "engine/io/server.h"
#include "engine/live/page_query.h"
#include "engine/live/web_time.h"
#include "engine/matchday/downloads.h"
#include "engine/matchday/evaluation.h"
#include "engine/matchday/tendencies.h"
#include "engine/model/matchday_rules.h"
#include "engine/processing/filter_chain.h"
#include "engine/processing/special_filters.h"

namespace velmora::fuzz {

namespace fs = std::filesystem;

namespace {

// The file readers read the input from a file, so that the checks made before reading take part:
// an anonymous file in memory per name, reached by its path in /proc (a regular file), so that
// nothing is left behind however the fuzzer ends.
fs::path inputFile(const char* name, const std::uint8_t* data, std::size_t size) {
    // A new map entry starts at 0, which here means not yet created, so one descriptor per name is
    // reused for the whole run instead of opening another for each input.
    static std::map<std::string, int> files;
    int& fd = files[name];
    if (fd <= 0) fd = ::memfd_create(name, MFD_CLOEXEC);
    // Emptying the file first keeps the tail of a longer earlier input from showing up behind a
    // shorter one. A failed memfd_create also ends here, as its -1 is below 0.
    if (fd < 0 || ::ftruncate(fd, 0) != 0) std::abort();
    // pwrite may store fewer bytes than asked, so the loop goes on from the offset reached. An
    // input of size 0 skips it and leaves an empty file.
    for (std::size_t done = 0; done < size;) {
        const ssize_t n = ::pwrite(fd, data + done, size - done, static_cast<off_t>(done));
        if (n <= 0) std::abort();
        done += static_cast<std::size_t>(n);
    }
    // The path ends in the descriptor number, not in the given name, so a reader sees no
    // extension. It stays the same for a name, and the next call with that name replaces the
    // content behind it.
    return "/proc/self/fd/" + std::to_string(fd);
}

// The view points into the caller's buffer and has no terminating zero, so it must not outlive the
// call or be used as a C string.
std::string_view textOf(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// What the windows and the command line do with a matchday right after reading it.
void useMatchday(const TSpieltag& day) {
    const MatchdayEvaluation evaluation = evaluateMatchday(day, 12.0);
    (void)quoteFactorText(evaluation.result.quoteFactor.value_or(-1));
    (void)classMasksOf(day.Grad);
    (void)formatDate(day.Datum);
    (void)matchdayFileName(day.Datum);
    for (const TDate kickOff : day.Anstoss) (void)kickOffText(kickOff);
}

void matchday(const std::uint8_t* data, std::size_t size) {
    TSpieltag day;
    if (readMatchdayFile(inputFile("t.sptag", data, size), day)) useMatchday(day);
}

void results(const std::uint8_t* data, std::size_t size) {
    TErgebnisRecord record;
    if (!readResultsFile(inputFile("t.erg", data, size), record)) return;
    (void)resultsFileName(record.Datum);
    (void)signChangesOfText(record.Reihe);
    (void)textToAnalyse(record.Reihe);
}

// The reader's verdict is ignored here, unlike in the matchday target: whatever records it left
// behind go through the conversions, even after a failed read.
void tipFile(const std::uint8_t* data, std::size_t size) {
    std::vector<TScheinOffen> records;
    (void)readTipFile(inputFile("t.tt13", data, size), records);
    for (const TScheinOffen& r : records) {
        (void)tipRecordIsWholeRow(r);
        (void)tipRecordToAnalyse(r);
        (void)tipRecordToErg(r);
        (void)scheinToRow(r);
    }
    (void)textExport(tipRecordsToGrid(records), TextSeparator::Semikolon);
}

void rowTexts(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = textOf(data, size);
    for (const RowTextRule& rule : {row_rule::kFilterPoolFile, row_rule::kMemoTip, row_rule::kMemoQuoteCheck,
                                    row_rule::kQuoteCheckFile, row_rule::kRowFile})
        (void)readTextRows(text, rule);
    // The rows that were understood go back out through both writers, so parsed data is exercised
    // as well as raw text.
    const PoolTextResult pool = readPoolText(text);
    (void)poolText(pool.rows, TextSeparator::Komma);
    (void)writePoolText(pool.rows, ";");
    (void)tipRowsFromPoolText(text);
    (void)quoteCheckRows(text);
    (void)readQuoteCheckText(text);
    (void)readRowText(text);
    (void)countRowLines(text);
}

// A small pool through the whole chain with what the file says.
void filterFile(const std::uint8_t* data, std::size_t size) {
    FilterParameters p;
    if (!readFilterFile(inputFile("t.fil", data, size), p)) return;
    // Every 6007th row number below 3^13 gives 266 rows (0, 6007, up to 1591855), spread over the
    // whole range yet few enough to filter for each input. The pool is const and built once; each
    // run gets its own copy in stages[0].
    static const TPufM pool = [] {
        TPufM rows;
        for (std::uint32_t n = 0; n < 1594323; n += 6007) rows.push_back(rowOfNumber(n));
        return rows;
    }();
    // All 13 games get the same shares, 45.5 + 30 + 24.5 = 100, so differences between runs come
    // from the file alone.
    Tendencies proz{};
    for (int g = 1; g <= kGames; ++g) {
        proz[static_cast<std::size_t>(idx3(g, 1))] = 45.5;
        proz[static_cast<std::size_t>(idx3(g, 2))] = 30;
        proz[static_cast<std::size_t>(idx3(g, 3))] = 24.5;
    }
    const OutcomeBytes grades = computeGrades(proz, 12);
    FilterChainInput in;
    in.groups = p.groups;
    in.special = p.special;
    in.sliders = p.sliders;
    in.proz = proz;
    in.classMasks = classMasksOf(grades).masks;
    // The special definitions depend on the grades as well as on the file, so the grades have to
    // be computed before this.
    in.specials = buildSpecialDefinitions(p.specials, grades).defs;
    StageTable stages;
    stages[0] = pool;
    (void)runFilterChain(stages, 1, in);
    (void)encodeFilterParameters(p);
}

void quickieFile(const std::uint8_t* data, std::size_t size) {
    Quickies q;
    if (!readQuickieFile(inputFile("t.qfil", data, size), q)) return;
    std::array<std::uint8_t, 39> rangSpiel{};
    // Game numbers 1 to 13 repeat three times over the 39 places: r = 12 gives 13 and r = 13 gives
    // 1 again.
    for (std::size_t r = 0; r < rangSpiel.size(); ++r) rangSpiel[r] = static_cast<std::uint8_t>(r % 13 + 1);
    std::array<SpecialFilterEntry, 27> entries{};
    for (const Quickie& quickie : q) {
        if (!quickieUsable(quickie)) continue;
        // Each usable entry works on the result of the one before, so combinations within a file
        // are tried too, not just single entries.
        entries = applyQuickie(quickie, entries, rangSpiel).entries;
    }
}

void structureFile(const std::uint8_t* data, std::size_t size) {
    TTendenz table;
    if (!readStructureFile(inputFile("t.tauf", data, size), table)) return;
    std::array<std::uint8_t, 39> folge{};
    // Gives the order 1, 2, 3 for each group of three places.
    for (std::size_t i = 0; i < folge.size(); ++i) folge[i] = static_cast<std::uint8_t>(i % 3 + 1);
    // The same table is turned into counts for several row numbers, from a single row to 1000. The
    // first error ends the loop, so the larger numbers are then not tried, but the table is still
    // cut afterwards.
    for (const int n : {1, 10, 72, 1000}) {
        const CountsFromTable counts = countsFromPercentTable(table, n, folge);
        if (!counts.error.empty()) break;
        (void)percentTableFromCounts(counts.counts, n);
        (void)roundedPercentages(counts.counts, n);
        (void)summariseStructure(counts.counts);
    }
    (void)cutPercentTable(table);
}

// The same key is read again after the write, so the target also covers changing a file whose
// content is arbitrary.
void settingsFile(const std::uint8_t* data, std::size_t size) {
    const Settings settings(inputFile("optionen.ini", data, size));
    (void)settings.read(kServerAddress);
    (void)settings.read(kDebugMode);
    (void)settings.read(Setting<int>{"Filter", "sl11", 0});
    (void)settings.read(Setting<std::string>{"Position", "FFilter1-left", ""});
    (void)settings.write(Setting<std::string>{"Spieltag", "DTW", "12"}, std::string("12,00"));
    (void)settings.read(Setting<std::string>{"Spieltag", "DTW", "12"});
}

// The same bytes are read as both kinds of list, so a seed for one also serves the other.
void lists(const std::uint8_t* data, std::size_t size) {
    const fs::path file = inputFile("liste.dat", data, size);
    std::vector<TLigen> leagues;
    (void)readLeagueList(file, leagues);
    (void)leagueSelectorsFilled(leagues);
    std::vector<TTeamBez> names;
    (void)readTeamNameList(file, names);
    (void)teamPairList(names);
}

void importedSystem(const std::uint8_t* data, std::size_t size) {
    TImpSys record;
    if (readImpSysFile(inputFile("t.ksys", data, size), record)) (void)encodeImpSys(record);
}

// The parser gets the page once as extracted text and once with its markup, so its input is not
// limited to what htmlToText lets through.
void payoutPage(const std::uint8_t* data, std::size_t size) {
    const std::string_view page = textOf(data, size);
    (void)parseOddsPage(htmlToText(page));
    (void)parseOddsPage(page);
}

// The news page as the maker's server would send it.
class PageServer final : public HttpClient {
  public:
    // Only a view is kept, so the page text has to outlive the server.
    explicit PageServer(std::string_view body) : body_(body) {}
    using HttpClient::get;
    // The requested address is ignored. A body of exactly maxBytes is still delivered; one byte
    // more gives ok = false with an error text and no body, while the status stays 200.
    HttpResponse get(const std::string&, std::size_t maxBytes) override {
        HttpResponse r = head("");
        if (body_.size() > maxBytes) {
            r.ok = false;
            r.error = tooLargeText(maxBytes);
            return r;
        }
        r.body = body_;
        return r;
    }
    HttpResponse head(const std::string&) override {
        HttpResponse r;
        r.ok = true;
        r.status = 200;
        return r;
    }

  private:
    std::string_view body_;
};

void newsPage(const std::uint8_t* data, std::size_t size) {
    // No connection is made: PageServer answers whatever address the loader asks for.
    PageServer server(textOf(data, size));
    (void)loadNews(server, MakerServer("http://127.0.0.1"));
}

// A day page of the live-score site, read for 13 pairings (names that need escaping among them),
// with its first line also taken as a time server's Date header.
void livePage(const std::uint8_t* data, std::size_t size) {
    // Without a line break, find returns npos and substr hands the whole input to the date parser.
    const std::string_view text = textOf(data, size);
    (void)parseDateHeader(text.substr(0, text.find('\n')));
    PageServer server(text);
    LiveGames games;
    const TDate kickOff = encodeDate(2026, 1, 3) + encodeTime(15, 30);
    for (int g = 1; g <= kGames; ++g) {
        LiveGame& game = games[static_cast<std::size_t>(g - 1)];
        game.kickOff = kickOff;
        game.home = "Heim " + std::to_string(g);
        game.away = "Gast " + std::to_string(g);
    }
    // Dots, brackets, braces and a `\E` have a meaning in search patterns, so these names go wrong
    // if they are put into one unescaped.
    games[0].home = "1. FC K\xC3\xB6ln";
    games[0].away = "SV Waldhof (Mannheim)";
    games[1].away = "Back\\E {1,2}";
    // The plan is made for one hour after the common kick-off, 16:30 for games that began at
    // 15:30.
    const QueryPlan plan = planQuery(games, kickOff + encodeTime(1, 0));
    (void)queryPages(server, "http://127.0.0.1", plan, games);
}

}  // namespace

const std::vector<Target>& targets() {
    // Built at the first call and const from then on, so the pointers handed out by targetNamed
    // stay valid until the program ends.
    static const std::vector<Target> all{
        {"matchday", matchday},
        {"results", results},
        {"tip_file", tipFile},
        {"row_texts", rowTexts},
        {"filter_file", filterFile},
        {"quickie_file", quickieFile},
        {"structure_file", structureFile},
        {"settings", settingsFile},
        {"lists", lists},
        {"imported_system", importedSystem},
        {"payout_page", payoutPage},
        {"news_page", newsPage},
        {"live_page", livePage},
    };
    return all;
}

// Compares the characters, not the pointers. An unknown name gives nullptr, which callers have to
// check.
const Target* targetNamed(std::string_view name) {
    for (const Target& t : targets())
        if (name == t.name) return &t;
    return nullptr;
}

}  // namespace velmora::fuzz
