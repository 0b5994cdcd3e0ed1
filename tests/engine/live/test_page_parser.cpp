#include <gtest/gtest.h>

#include "engine/live/page_parser.h"

using namespace velmora;

namespace {
// One game line of a day page in the site's markup.
std::string line(const std::string& home, const std::string& away, const std::string& scoreClass,
                 const std::string& score, const std::string& tail) {
    return "<div class=\"match\"><span>20:30</span> " + home + " - " + away +
           " <a href=\"/spiel/7\" class=\"" + scoreClass + "\">" + score + "</a> " + tail + "<br /></div>\n";
}

PageText page(const std::string& body) {
    return PageText::decode(body);
}
}  // namespace

TEST(LivePage, StatesMinutesAndTextsOfABlock) {
    struct Case {
        const char* scoreClass;
        const char* tail;
        int state;
        std::optional<int> minute, added;
        const char* text;
    };
    const Case cases[] = {
        {"live", "<span class=\"min\">67'</span>", kStateLive, 67, std::nullopt, "67. Min."},
        {"live", "", kStateLive, std::nullopt, std::nullopt, "live"},
        {"live", "45+2'", kStateAddedTime, 45, 2, "Nachspielzeit 1. HZ"},
        {"live", "90+3'", kStateAddedTime, 90, 3, "90. Min. Nachspielzeit"},
        {"live", "<b>Halbzeit</b>", kStateHalfTime, std::nullopt, std::nullopt, "Halbzeit"},
        {"fin", "HALBZEIT", kStateFinished, std::nullopt, std::nullopt, "beendet"},  // fin before Halbzeit
        {"FIN", "", kStateFinished, std::nullopt, std::nullopt, "beendet"},          // lower-cased block
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.scoreClass) + " " + c.tail);
        const GameReading r =
            readGame(page("<html>" + line("Lok Nord", "Eintracht Süd", c.scoreClass, " 2 -1 ", c.tail)),
                     "Lok Nord", "Eintracht Süd");
        ASSERT_TRUE(r.matched);
        EXPECT_EQ(r.home, 2);
        EXPECT_EQ(r.away, 1);
        EXPECT_EQ(r.state, c.state);
        EXPECT_EQ(r.minute, c.minute);
        EXPECT_EQ(r.added, c.added);
        EXPECT_EQ(r.text, c.text);
    }
}

TEST(LivePage, AScoreOutsideTheLinksOrAboveThirtyIsNoScore) {
    // Before the kick-off the site writes no score link of class fin or live.
    EXPECT_FALSE(
        readGame(page(line("Lok Nord", "Eintracht Süd", "pre", "-:-", "")), "Lok Nord", "Eintracht Süd")
            .matched);
    EXPECT_FALSE(
        readGame(page(line("Lok Nord", "Eintracht Süd", "live", "31 - 0", "")), "Lok Nord", "Eintracht Süd")
            .matched);
    const GameReading thirty = readGame(page(line("Lok Nord", "Eintracht Süd", "live", "30 - 007", "")),
                                        "Lok Nord", "Eintracht Süd");
    ASSERT_TRUE(thirty.matched);
    EXPECT_EQ(thirty.home, 30);
    EXPECT_EQ(thirty.away, 7);
    // A digit run far beyond any integer is read without overflow, as no score.
    EXPECT_FALSE(readGame(page(line("Lok Nord", "Eintracht Süd", "live", std::string(300, '9') + " - 1", "")),
                          "Lok Nord", "Eintracht Süd")
                     .matched);
    // A minute of 300 digits is no minute: the state shows "live".
    const GameReading longMinute =
        readGame(page(line("Lok Nord", "Eintracht Süd", "live", "1 - 1", std::string(300, '7') + "'")),
                 "Lok Nord", "Eintracht Süd");
    EXPECT_EQ(longMinute.text, "live");
}

TEST(LivePage, NamesMatchOnlyThemselves) {
    const std::string body = line("1x FC Köln", "SV Waldhof Mannheim", "live", "5 - 5", "") +
                             line("1. FC Köln", "SV Waldhof (Mannheim)", "live", "1 - 2", "12'") +
                             line("Brace {1,2} FC", "Back\\E Slash", "fin", "3 - 0", "") +
                             line("Braceee FC", "Back\\E Slash", "live", "9 - 9", "");
    const PageText p = page(body);
    const GameReading koeln = readGame(p, "1. FC Köln", "SV Waldhof (Mannheim)");
    ASSERT_TRUE(koeln.matched) << "the dot and the parentheses are literal, not a wildcard and a group";
    EXPECT_EQ(koeln.home, 1);
    EXPECT_EQ(koeln.away, 2);
    EXPECT_EQ(koeln.minute, 12);
    const GameReading brace = readGame(p, "Brace {1,2} FC", "Back\\E Slash");
    ASSERT_TRUE(brace.matched);
    EXPECT_EQ(brace.home, 3);
    EXPECT_EQ(brace.state, kStateFinished);
    // Without both names a game is never read: an empty name would match any " - ".
    EXPECT_FALSE(readGame(p, "", "SV Waldhof (Mannheim)").matched);
    EXPECT_FALSE(readGame(p, "1. FC Köln", "").matched);
    EXPECT_EQ(escapeForPattern("1. FC Köln (a\\E)"), "1\\.\\ FC\\ Köln\\ \\(a\\\\E\\)");
    // Case does not matter for the names; markup and blanks between them do not either.
    const GameReading spread = readGame(page("<p><span>15:30</span><b>LOK NORD</b>\r\n  -\n<i>eintracht "
                                             "süd</i> <a class=\"live\">4 - 4</a><br />"),
                                        "Lok Nord", "Eintracht Süd");
    EXPECT_TRUE(spread.matched);
    EXPECT_EQ(spread.home, 4);
}

TEST(LivePage, TheBlockRunsFromTheSpanBeforeTheNamesToTheBreakAfterThem) {
    {
        // The walk back compares exactly: "<SPAN" is passed over.
        const PageText p = page("<span>a</span>x<SPAN>b Nord - Süd <a>1</a><br />tail");
        EXPECT_EQ(gameBlock(p, p.view().find("Nord")).view(),
                  "<span>a</span>x<SPAN>b Nord - Süd <a>1</a><br />");
    }
    {
        // No "<span" before the names: the block starts with the page. "<BR />" is no break, so the
        // block is 400 characters (not bytes) long.
        std::string body = "no span Nord - Süd<BR />";
        for (int i = 0; i < 500; ++i) body += "ä";
        const PageText p = page(body);
        const PageText block = gameBlock(p, p.view().find("Nord"));
        EXPECT_EQ(charCount(block.view()), kBlockWithoutBreakChars);
        EXPECT_EQ(block.view().substr(0, 8), "no span ");
    }
    {
        // A break thousands of characters away: the block stops after 2,000 characters, so a
        // class="fin" beyond them is not seen.
        std::string body = "<span>20:30</span> Nord - Süd <a class=\"live\">1 - 0</a>";
        while (charCount(body) < 3000) body += "ü";
        body += "class=\"fin\"<br />";
        const PageText p = page(body);
        const PageText block = gameBlock(p, p.view().find("Nord"));
        EXPECT_EQ(charCount(block.view()), kMaxBlockChars);
        EXPECT_EQ(readGame(p, "Nord", "Süd").state, kStateLive);
    }
}

TEST(LivePage, InvalidUtf8IsReplacedAndLineBreaksRemoved) {
    struct Case {
        std::string bytes, text;
    };
    const std::string r = "\xEF\xBF\xBD";
    const Case cases[] = {
        {"K\xC3\xB6ln", "K\xC3\xB6ln"},            // valid two-byte
        {"K\xC3ln", "K" + r + "ln"},               // a lead byte without its continuation
        {"\xC0\xAF", r + r},                       // overlong
        {"\xED\xA0\x80", r + r + r},               // surrogate
        {"\xF4\x90\x80\x80", r + r + r + r},       // above U+10FFFF
        {"\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},  // four-byte
        {"a\r\nb\nc\rd", "abcd"},
        {"\xE2\x82", r + r},  // cut short at the end
    };
    for (const Case& c : cases) EXPECT_EQ(PageText::decode(c.bytes).view(), c.text);
    // A page with stray bytes still gives its games; a stray byte is one character of its own.
    const GameReading stray = readGame(
        page("\xFF\xFE<span>1</span> Nord - S\xFC <a class=\"live\">2 - 2</a><br />"), "Nord", "S" + r);
    EXPECT_TRUE(stray.matched);
    EXPECT_FALSE(
        readGame(page("<span>1</span> Nord \xC3 - S\xFC <a class=\"live\">2 - 2</a><br />"), "Nord", "S" + r)
            .matched)
        << "between the names and the dash only blanks and tags may stand";
}

TEST(LivePage, AHostilePageIsReadWithinTheBound) {
    // A tag full of class="fin" (quadratic in the score pattern without a match limit), a name
    // repeated so often that every repetition would rescan the page, and a long digit run.
    std::string tag = "<span>20:30</span> Nord - Süd <a ";
    while (tag.size() < 300 * 1024) tag += "class=\"fin\" ";
    tag += ">1 - 0</a><br />";
    EXPECT_FALSE(readGame(page(tag), "Nord", "Süd").matched);

    std::string repeated;
    while (repeated.size() < 300 * 1024) repeated += "Nord<";
    repeated += " - Süd <a class=\"live\">1 - 0</a><br />";
    EXPECT_FALSE(readGame(page(repeated), "Nord", "Süd").matched)
        << "the pairing lies beyond the attempts a search may make";

    std::string digits =
        "<span>20:30</span> Nord - Süd <a class=\"live\">1 - 0</a>" + std::string(300 * 1024, '4');
    const GameReading d = readGame(page(digits), "Nord", "Süd");
    ASSERT_TRUE(d.matched);
    EXPECT_EQ(d.state, kStateLive);
}

TEST(LivePage, StateTexts) {
    const char* expected[] = {"unbekannt", "nicht begonnen", "live",     "Halbzeit", "Nachspielzeit",
                              "beendet",   "verschoben",     "abgesagt", "unbekannt"};
    for (int code = 0; code <= 8; ++code) EXPECT_EQ(stateText(code), expected[code]);
    EXPECT_EQ(stateText(-1), "unbekannt");
}
