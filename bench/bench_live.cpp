// The live view's hot paths: the evaluation of ten tabs of 100,000 rows after a score change, by
// popcounts and by the text loop it replaces; the reading of 13 games from a benign and from
// hostile day pages of 1 MB.

#include <benchmark/benchmark.h>

#include <random>

#include "engine/live/live_evaluation.h"
#include "engine/live/page_parser.h"

using namespace velmora;

namespace {

// Ten tabs of 100,000 rows make 1,000,000 rows per iteration, the figure both evaluation
// benchmarks report as items processed.
constexpr int kTabs = 10;
constexpr std::size_t kRowsPerTab = 100000;
// A decimal megabyte, 1,000,000 bytes; the page builders derive their block sizes and positions
// from it.
constexpr std::size_t kPageBytes = 1000 * 1000;

// The fixed seed gives both evaluation benchmarks the same tabs, so their times compare the
// methods and not the rows.
std::vector<std::vector<TErg>> randomTabs() {
    std::mt19937 gen(45);
    std::vector<std::vector<TErg>> tabs(kTabs);
    for (auto& tab : tabs)
        for (std::size_t i = 0; i < kRowsPerTab; ++i)
            tab.push_back(rowOfNumber(static_cast<std::uint32_t>(gen() % kAllRowCount)));
    return tabs;
}

// A matchday in progress: all 13 games have an outcome in the result, but only the first nine are
// locked.
LiveEvaluationInput input() {
    LiveEvaluationInput in;
    in.result = *textToErg("1021001120210");
    for (int g = 0; g < 9; ++g) in.locked[static_cast<std::size_t>(g)] = true;
    // The odds are texts in German notation, with a dot for thousands and a comma for decimals.
    in.oddsTexts = {"100.000,00", "1.000,00", "50,00", "5,00"};
    Tendencies t{};
    for (int g = 1; g <= kGames; ++g) {
        // The three tendencies of each game add up to 100: 45 + 30 + 25.
        t[static_cast<std::size_t>(idx3(g, 1))] = 45;
        t[static_cast<std::size_t>(idx3(g, 2))] = 30;
        t[static_cast<std::size_t>(idx3(g, 3))] = 25;
    }
    in.tendencies = t;
    return in;
}

void BM_LiveEvaluatePopcounts(benchmark::State& state) {
    const auto tabs = randomTabs();
    const LiveEvaluationInput in = input();
    for (auto _ : state) {
        // One call evaluates all ten tabs, whereas the text loop needs one call per tab.
        LiveEvaluation e = evaluateLive(in, tabs);
        benchmark::DoNotOptimize(e);
    }
    state.SetItemsProcessed(state.iterations() * kTabs * static_cast<std::int64_t>(kRowsPerTab));
}
BENCHMARK(BM_LiveEvaluatePopcounts)->Unit(benchmark::kMillisecond);

void BM_LiveEvaluateTextLoop(benchmark::State& state) {
    const auto tabs = randomTabs();
    const LiveEvaluationInput in = input();
    // The text form of the tabs, one single-character string per game, is prepared before timing
    // starts. The text loop is therefore charged for its comparisons and not for the conversion
    // from TErg.
    std::vector<std::vector<std::array<std::string, kGames>>> cells(kTabs);
    for (std::size_t t = 0; t < tabs.size(); ++t)
        for (const TErg row : tabs[t]) {
            std::array<std::string, kGames> line;
            const std::string text = *ergToText(row);
            for (std::size_t g = 0; g < line.size(); ++g) line[g] = std::string(1, text[g]);
            cells[t].push_back(line);
        }
    // The result is split the same way, so that field g can be compared with cell g of a row.
    std::array<std::string, kGames> fields;
    const std::string result = resultText(in.result);
    for (std::size_t g = 0; g < fields.size(); ++g) fields[g] = std::string(1, result[g]);
    for (auto _ : state)
        for (const auto& tab : cells) {
            TextLoopEvaluation e = evaluateByText(tab, fields, in.locked);
            benchmark::DoNotOptimize(e);
        }
    state.SetItemsProcessed(state.iterations() * kTabs * static_cast<std::int64_t>(kRowsPerTab));
}
BENCHMARK(BM_LiveEvaluateTextLoop)->Unit(benchmark::kMillisecond);

// One match as a page line: kick-off time, pairing, a link holding the score, and the minute. The
// wanted games and the filler games share this markup and differ only in names and minute.
std::string gameLine(const std::string& home, const std::string& away, int minute) {
    return "<div class=\"match\"><span>15:30</span> " + home + " - " + away +
           " <a href=\"/spiel/123456\" class=\"live\">1 - 0</a> <span class=\"min\">" +
           std::to_string(minute) + "'</span><br /></div>\n";
}

// A day page of 1 MB: thousands of other games, the matchday's 13 spread over it.
std::string benignPage() {
    std::string page = "<!DOCTYPE html><html><body>\n";
    int other = 0, game = 1;
    while (page.size() < kPageBytes) {
        // Game k is placed once the page has passed k/14 of its size: game 1 after 71,428 bytes,
        // game 13 after 928,571. Dividing by 14 instead of 13 leaves room behind the last game, so
        // all 13 are in before the page is full.
        if (page.size() > static_cast<std::size_t>(game) * kPageBytes / 14 && game <= kGames) {
            page += gameLine("Heim " + std::to_string(game), "Gast " + std::to_string(game), 60 + game);
            ++game;
        } else {
            // Filler names never match the names that readAll asks for. The minute runs from 10 to
            // 89 and then repeats.
            page +=
                gameLine("Verein " + std::to_string(other), "Club " + std::to_string(other), 10 + other % 80);
            ++other;
        }
    }
    return page;
}

// Each kind fills 1 MB: a score tag full of class="fin" after every pairing (the score pattern's
// [^>]* backtracks over it), the home name followed by an unclosed tag again and again (every
// place the name stands would scan to the page's end), and digit runs in every block.
std::string hostilePage(int kind) {
    // No kind closes the body; the page simply ends after its last block.
    std::string page = "<html><body>\n";
    if (kind == 0) {
        for (int g = 1; g <= kGames; ++g) {
            page += "<span>15:30</span> Heim " + std::to_string(g) + " - Gast " + std::to_string(g) + " <a ";
            // Each game's tag is filled with 1,000,000 / 13 = 76,923 bytes, counted from the end
            // of its opening text. The fill goes in 12-byte pieces and can overshoot by up to 11
            // bytes.
            const std::size_t end = page.size() + kPageBytes / kGames;
            while (page.size() < end) page += "class=\"fin\" ";
            // The tag does close in the end, but the text behind it has a letter where the second
            // goal count would stand.
            page += ">1 - x</a><br />";
        }
    } else if (kind == 1) {
        while (page.size() < kPageBytes) page += "Heim 1<Heim 2<Heim 3<Heim 4<Heim 5<Heim 6<Heim 7<";
    } else {
        for (int g = 1; g <= kGames; ++g) {
            page += "<span>15:30</span> Heim " + std::to_string(g) + " - Gast " + std::to_string(g) +
                    " <a class=\"live\">1 - 0</a> ";
            // 76,843 digits per game. The 80 bytes taken off make room for the pairing, score and
            // line break, which keeps the page near 1 MB.
            page += std::string(kPageBytes / kGames - 80, '7');
            page += "<br />";
        }
    }
    return page;
}

// Decoding is inside the timed loop and happens once per iteration; the 13 games are then read
// from that one decoded page. The sum of matches only keeps the results in use: it is not checked,
// since a hostile page need not yield every game.
void readAll(benchmark::State& state, const std::string& body) {
    for (auto _ : state) {
        const PageText page = PageText::decode(body);
        int matched = 0;
        for (int g = 1; g <= kGames; ++g)
            matched += readGame(page, "Heim " + std::to_string(g), "Gast " + std::to_string(g)).matched;
        benchmark::DoNotOptimize(matched);
    }
    // The body counts once per iteration, although 13 searches run over it.
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(body.size()));
}

void BM_LivePageBenign(benchmark::State& state) {
    // The page is built before readAll is entered and lives until it returns, so its construction
    // is not timed.
    readAll(state, benignPage());
}
BENCHMARK(BM_LivePageBenign)->Unit(benchmark::kMillisecond);

void BM_LivePageHostile(benchmark::State& state) {
    // The argument is the kind of page, 0 to 2.
    readAll(state, hostilePage(static_cast<int>(state.range(0))));
}
BENCHMARK(BM_LivePageHostile)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

}  // namespace
