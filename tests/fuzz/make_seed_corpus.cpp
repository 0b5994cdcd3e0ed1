// Writes the seed corpus of the fuzz targets: small valid files made by the engine's own writers,
// and the inputs that once broke a reader, byte by byte. Run from the repository:
//   ./build/tests/fuzz/velmora_fuzz_seeds tests/fuzz/corpus
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>

#include "engine/format/filter_files.h"
#include "engine/format/imported_system.h"
#include "engine/format/lists.h"
#include "engine/format/matchday_file.h"
#include "engine/format/results_file.h"
#include "engine/format/structure_file.h"
#include "engine/format/tip_file.h"
#include "engine/matchday/tendencies.h"
#include "engine/model/matchday_rules.h"

using namespace velmora;
namespace fs = std::filesystem;

namespace {

// Set once by main before the first seed is written; put builds its paths on it.
fs::path root;

// Creates the target's folder when needed and replaces a seed of the same name, so the program can
// be run again over an existing corpus. Other files in the folder stay. Binary mode keeps the
// bytes exactly as given.
void put(const std::string& target, const std::string& name, const Bytes& bytes) {
    fs::create_directories(root / target);
    std::ofstream out(root / target / name, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

void put(const std::string& target, const std::string& name, std::string_view text) {
    put(target, name, Bytes(text.begin(), text.end()));
}

// Overwrites eight bytes in place, lowest byte first whatever the machine's own order. For 1.0 the
// bits are 0x3FF0000000000000, so at + 6 gets F0, at + 7 gets 3F and the rest 0. The buffer must
// already reach to at + 8, as nothing is enlarged here.
void putF64(Bytes& bytes, std::size_t at, double v) {
    std::uint64_t bits;
    std::memcpy(&bits, &v, 8);
    for (int i = 0; i < 8; ++i)
        bytes[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(bits >> (8 * i));
}

// A matchday with nearly every field set, so that a mutated copy starts from a file with real
// content in most places. Game 5 differs on purpose from the rest: away goals -1, Ers 1 and no
// kick-off.
TSpieltag filledMatchday() {
    TSpieltag d;
    d.Datum = encodeDate(2026, 1, 3);
    const char* teams[] = {"1. FC Köln", "Bayern", "Schalke 04", "Dortmund"};
    for (int g = 1; g <= kGames; ++g) {
        d.Team[static_cast<std::size_t>(2 * (g - 1))] = teams[g % 4];
        d.Team[static_cast<std::size_t>(2 * (g - 1) + 1)] = teams[(g + 1) % 4];
        // The three shares of a game add up to 100: game 1 has 41/30/29, game 13 has 53/30/17.
        d.Proz[static_cast<std::size_t>(idx3(g, 1))] = 40 + g;
        d.Proz[static_cast<std::size_t>(idx3(g, 2))] = 30;
        d.Proz[static_cast<std::size_t>(idx3(g, 3))] = 30 - g;
        d.Tor[static_cast<std::size_t>(2 * (g - 1))] = g % 3;
        d.Tor[static_cast<std::size_t>(2 * (g - 1) + 1)] = g == 5 ? -1 : 1;
        d.Erg[static_cast<std::size_t>(g - 1)] = static_cast<std::uint8_t>(g % 3);
        d.Fix[static_cast<std::size_t>(g - 1)] = 1;
        d.Ers[static_cast<std::size_t>(g - 1)] = g == 5 ? 1 : 0;
        // Datum is a Saturday, so game 13 with "Fr" gets a kick-off on another weekday than the
        // matchday's own.
        d.Anstoss[static_cast<std::size_t>(g - 1)] =
            g == 5 ? 0 : kickOff(d.Datum, g == 13 ? "Fr" : "Sa", encodeTime(15, 30), g == 13, false);
        d.Liga[static_cast<std::size_t>(g - 1)] = g % 2 == 0 ? 1 : -1;
    }
    // The order matters: the ranks need Folge, and Folge and Grad need the finished shares.
    d.Grad = computeGrades(d.Proz, 12);
    d.Folge = computeFolge(d.Proz);
    const Ranks ranks = computeRanks(d.Proz, d.Folge);
    d.Rang = ranks.rang;
    d.RangSpiel = ranks.rangSpiel;
    d.Einsatz = 1234567.5;
    d.Quote = {50000, 1200.5, 80.25, 9.1};
    // Fixed values, not computed from the games above; GradAnz and ZeichenAnz each add up to the
    // 13 games.
    d.GradAnz = {5, 4, 3, 1};
    d.ZeichenAnz = {4, 5, 4};
    d.Wechsel = 9;
    d.QFaktor = 0.8123;
    return d;
}

void matchdaySeeds() {
    // A record with nothing filled in is the smallest starting point for the fuzzer.
    put("matchday", "leer.sptag", encodeMatchday(TSpieltag{}));
    const Bytes filled = encodeMatchday(filledMatchday());
    put("matchday", "spieltag.sptag", filled);
    // Dates that are no date were cast to long.
    for (const auto& [name, value] :
         {std::pair{"datum-nan.sptag", std::numeric_limits<double>::quiet_NaN()},
          std::pair{"datum-unendlich.sptag", std::numeric_limits<double>::infinity()},
          std::pair{"datum-riesig.sptag", 1e300}}) {
        // Each variant starts from the intact file, so a seed carries one bad value and not those
        // of earlier rounds.
        Bytes bytes = filled;
        putF64(bytes, matchday_offset::Datum, value);
        // The 13 kick-offs are doubles lying 8 bytes apart, from Anstoss + 0 to Anstoss + 96. They
        // get the negated value, so both directions of infinity and of 1e300 occur in one file.
        for (std::size_t g = 0; g < 13; ++g) putF64(bytes, matchday_offset::Anstoss + 8 * g, -value);
        putF64(bytes, matchday_offset::Proz, value);
        putF64(bytes, matchday_offset::QFaktor, value);
        put("matchday", name, bytes);
    }
    // A complete record followed by 100 bytes of 0xFF, for readers that have to cope with more
    // data than they expect.
    Bytes withTail = filled;
    withTail.resize(withTail.size() + 100, 0xFF);
    put("matchday", "mit-rest.sptag", withTail);
}

void resultsSeeds() {
    TErgebnisRecord r;
    r.Datum = encodeDate(2026, 1, 3);
    // Goals run through -1, 0, 1, 2 and start over, so the negative value occurs as well.
    for (std::size_t i = 0; i < r.Tor.size(); ++i) r.Tor[i] = static_cast<std::int32_t>(i % 4) - 1;
    r.Reihe = "1020111002221";
    const Bytes bytes = encodeResults(r);
    put("results", "03.01.2026.erg", bytes);
    Bytes nan = bytes;
    // Only the date is damaged; the rest of the record stays readable.
    putF64(nan, results_offset::Datum, std::numeric_limits<double>::quiet_NaN());
    put("results", "datum-nan.erg", nan);
}

void tipSeeds() {
    std::vector<TErg> rows;
    // The result of textToErg is dereferenced unchecked, so each text here must be a valid row of
    // 13 signs.
    for (const char* text : {"1021000111222", "1111111111111", "2222222222222"})
        rows.push_back(*textToErg(text));
    std::vector<TScheinOffen> records;
    for (const TErg row : rows) records.push_back(ergToSchein(row));
    const Bytes three = encodeTipRecords(records);
    put("tip_file", "drei-reihen.tt13", three);
    // Two ticks in game 1, no tick in game 7, and a record cut short.
    Bytes odd = three;
    // A record has 40 bytes, with the ticks of game g at bytes 3(g-1)+1 to 3(g-1)+3. Byte 3 is
    // therefore the `2` of game 1, which already has its `1` ticked.
    odd[3] = 1;
    // Game 7 takes bytes 19 to 21, here in the second record, which starts at byte 40.
    odd[40 + 19] = odd[40 + 20] = odd[40 + 21] = 0;
    // Five more bytes after the three records of 40 begin a fourth that ends far too early.
    odd.resize(odd.size() + 5, 1);
    put("tip_file", "kreuze-und-rest.tt13", odd);
}

void rowTextSeeds() {
    put("row_texts", "komma.txt", "1,0,2,1,0,0,0,1,1,1,2,2,2\r\n0,0,0,0,0,0,0,0,0,0,0,0,1\r\n");
    // Covers the draw as X in both cases, bare line feeds, an empty line and a last line without a
    // line end.
    put("row_texts", "ohne-mit-x.txt", "1021X00111222\nx0000000000x1\n\n2222222222222");
    // The two lines use different separators, a space and a semicolon.
    put("row_texts", "jedes-zweite.txt", "1 0 2 1 0 0 0 1 1 1 2 2 2\n1;1;1;1;1;1;1;1;1;1;1;1;1\n");
    put("row_texts", "spalten.csv",
        "Tipp;1;2;3;4;5;6;7;8;9;10;11;12;13;Richtig\r\n1;0;2;1;0;0;0;1;1;1;2;2;2;11\r\n");
    // The literal is split after the byte order mark because a hex escape takes in all hex digits
    // that follow, and the row begins with some. The second line is a UTF-8 umlaut and no row.
    put("row_texts", "bom-utf8.txt",
        "\xEF\xBB\xBF"
        "1021000111222\r\n\xC3\xA4\r\n");
    // These umlauts are single bytes, which is not valid UTF-8. Carriage returns without a line
    // feed and a tab after the row come on top.
    put("row_texts", "cp1252.txt", "1021000111222\r\n\xE4\xF6\xFC\r\r1111111111111\t\r\n");
}

void filterSeeds() {
    FilterParameters p;
    p.groups = {true, true, true, true};
    p.special = true;
    p.sliders = defaultSliderValues();
    p.specials[0].cells[0] = "X";
    p.specials[0].cells[5] = "X";
    p.specials[0].min = 0;
    p.specials[0].max = 1;
    p.specials[0].checked = true;
    // This special filter is checked without setting min and max, so their defaults are stored as
    // well.
    p.specials[13].cells[12] = "X";
    p.specials[13].checked = true;
    put("filter_file", "alle-filter.fil", encodeFilterParameters(p));
    // The upper quote bound was raised past the largest int.
    p.groups = {false, false, false, true};
    // p is reused, so the special filters from above stay in; of the groups only the fourth is
    // still on. Adding one to either bound would overflow.
    p.sliders[16] = p.sliders[17] = std::numeric_limits<int>::max();
    put("filter_file", "quote-int-max.fil", encodeFilterParameters(p));
    p.sliders = {};
    // The smallest int has no positive counterpart, so negating it or subtracting from it
    // overflows, here for each slider.
    p.sliders.fill(std::numeric_limits<int>::min());
    put("filter_file", "int-min.fil", encodeFilterParameters(p));

    // Only entries 0, 1 and 8 are filled. The others keep their zero values, so the file mixes
    // used and empty places.
    Quickies q{};
    q[0] = {1, 1, 4, {0, 2, -1, -1, 1, 3}, {true, false, true}};
    q[1] = {0, 1, 13, {1, 1, 0, 5, -1, -1}, {true, true, false}};
    q[8] = {0, 30, 39, {-1, -1, -1, -1, 0, 13}, {false, false, true}};
    put("quickie_file", "quicky.qfil", encodeQuickies(q));
}

void structureSeeds() {
    // 33,34 + 33,33 + 33,33 gives exactly 100,00 in each game, written with a decimal comma.
    TTendenz thirds;
    for (int g = 1; g <= kGames; ++g) {
        thirds.pz[static_cast<std::size_t>(idx3(g, 1))] = "33,34";
        thirds.pz[static_cast<std::size_t>(idx3(g, 2))] = "33,33";
        thirds.pz[static_cast<std::size_t>(idx3(g, 3))] = "33,33";
    }
    put("structure_file", "drittel.tauf", encodeStructureFile(thirds));
    // Each game adds up to 10 instead of 100. Game 4 has one value, an empty cell and a zero; the
    // others use a decimal point in "3.0".
    TTendenz tenths = thirds;
    for (int g = 1; g <= kGames; ++g) {
        tenths.pz[static_cast<std::size_t>(idx3(g, 1))] = g == 4 ? "10" : "5";
        tenths.pz[static_cast<std::size_t>(idx3(g, 2))] = g == 4 ? "" : "3.0";
        tenths.pz[static_cast<std::size_t>(idx3(g, 3))] = g == 4 ? "0" : "2";
    }
    put("structure_file", "zehntel.tauf", encodeStructureFile(tenths));
    // Shares far outside 0 to 100 gave negative counts and overflowed the cast to int.
    TTendenz huge = thirds;
    huge.pz[4] = "-999999999";
    put("structure_file", "negativ.tauf", encodeStructureFile(huge));
    // The same cell is overwritten, so each of the two files has a single value out of range.
    huge.pz[4] = "2000000000";
    put("structure_file", "riesig.tauf", encodeStructureFile(huge));
}

void settingsSeeds() {
    // sl11 is one more than the largest 32-bit int, and the settings target reads it as an int.
    // SL12 differs in case and has spaces around the equals sign.
    put("settings", "optionen.ini",
        "[Support]\r\nDebug=0\r\n\r\n[server]\r\nAdresse=https://www.velmora.de\r\n"
        "[Position]\r\nFFilter1-left=-20\r\nFFilter1-top=70\r\n[Filter]\r\nsl11=2147483648\r\nSL12 = 13\r\n");
    // A key before the first section, a section header without its closing bracket, an empty
    // section name and a line with nothing but an equals sign.
    put("settings", "ohne-abschnitt.ini", "Debug=1\n[Spieltag\nDTW=12,00\n[]\n=\n");
}

void listSeeds() {
    Bytes leagues;
    for (const TLigen& l : {TLigen{"1. Bundesliga", "Bundesliga"}, TLigen{"2. Bundesliga", "2. Liga"},
                            TLigen{"DFB-Pokal", "Pokal"}}) {
        const Bytes one = encodeLeague(l);
        // The records follow each other directly, with no separator between them.
        leagues.insert(leagues.end(), one.begin(), one.end());
    }
    put("lists", "ligen.dat", leagues);
    Bytes teams = encodeTeamName({"1. FC Köln", "Köln"});
    // One whole record with 30 stray bytes behind it.
    teams.resize(teams.size() + 30, 'x');
    put("lists", "meineseine-rest.dat", teams);
}

void importedSystemSeeds() {
    put("imported_system", "system.ksys",
        encodeImpSys(TImpSys{2, 3, 4, 48, "10er Garantie, geprüft", "/home/nutzer/Systeme/meins.esys"}));
}

void pageSeeds() {
    // The script holds a tag inside a string and the style block holds braces, neither of which is
    // page text. Amounts use the German form, and rank 4 has a word where the others have an
    // amount.
    put("payout_page", "quoten.html",
        "<html><head><style>p{}</style><script>var a='<p>';</script></head><body>\n"
        "<div>Spieleinsatz: 1.234.567,00 EUR</div><table>\n"
        "<tr><td>Rang 1 Quote:</td></tr><tr><td>50.000,00 EUR</td></tr>\n"
        "<tr><td>Rang 2 Quote:</td></tr><tr><td>1.200,50 EUR</td></tr>\n"
        "<tr><td>Rang 3 Quote:</td></tr><tr><td>80,25 EUR</td></tr>\n"
        "<tr><td>Rang 4 Quote:</td></tr><tr><td>unbesetzt</td></tr></table></body></html>\n");
    // An unclosed script or style made the parser start again from the top, for ever.
    put("payout_page", "script-offen.html", "<body><script></script");
    put("payout_page", "style-offen.html", "<p>a</p><style>x</style");
    // The first line serves as the Date header, and kick-off and names match the games set up in
    // the livePage target; a renamed team there would no longer be found here. The states differ
    // by line: stoppage time, finished, half-time, an unlikely 31 goals and not yet started.
    put("live_page", "tagesseite.html",
        "Sat, 03 Jan 2026 15:40:00 GMT\n<html><body>\n"
        "<div><span>15:30</span> 1. FC K\xC3\xB6ln - SV Waldhof (Mannheim) <a href=\"/s/1\" class=\"live\">1 "
        "- 0</a> "
        "45+2'<br /></div>\n"
        "<div><span>15:30</span> Heim 2 - Back\\E {1,2} <a class=\"fin\">2 - 2</a><br /></div>\n"
        "<div><span>15:30</span> Heim 3 - Gast 3 <a class=\"live\">0 - 1</a> Halbzeit<br /></div>\n"
        "<div><span>15:30</span> Heim 4 - Gast 4 <a class=\"live\">31 - 0</a> 67'<br /></div>\n"
        "<div><span>15:30</span> Heim 5 - Gast 5 <a class=\"pre\">-:-</a><br /></div>\n"
        "</body></html>\n");
    // A tag that never closes after a pairing: without the match limit the score search took
    // seconds on it.
    put("live_page", "offenes-tag.html",
        "Sat, 03 Foo 2026 15:40:00 GMT\n<span>15:30</span> Heim 3 - Gast 3 <a class=\"fin\" class=\"fin\" "
        "class=\"fin\" class=\"fin\" class=\"fin\" class=\"fin\" 1 - 0</a> 90+3'99999999999999999999999'");
    // Here too the literal is split, since the `e` after \xDF would count as a hex digit. The
    // umlaut and the ß are single bytes, not UTF-8.
    put("news_page", "aktuell.html",
        "<html><body><h1>Neu in Version 2.3</h1><p>Gr\xFC\xDF"
        "e an alle Tipper</p></body></html>");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "Aufruf: velmora_fuzz_seeds ORDNER\n");
        return 2;
    }
    // Has to come before the seed functions, which write below it; their own order does not
    // matter.
    root = argv[1];
    matchdaySeeds();
    resultsSeeds();
    tipSeeds();
    rowTextSeeds();
    filterSeeds();
    structureSeeds();
    settingsSeeds();
    listSeeds();
    importedSystemSeeds();
    pageSeeds();
    return 0;
}
