/*
 * Runs the live window against a loopback web server that plays both the results site and the
 * clock: the Date header of its answers is the time the window works with. A test writes a
 * matchday and tip rows to disk, lets the window read them, serves pages for one moment and starts
 * a poll. The end of a poll arrives as the signal `pollFinished`, so tests wait for it before they
 * look at goals, locks, blinking and hits. Goals set by hand, refused input, a stopped poll and
 * the row view are tested on the same fixture.
 */
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>

#include "engine/format/matchday_file.h"
#include "engine/format/results_file.h"
#include "engine/format/settings.h"
#include "engine/live/live_files.h"
#include "engine/live/replay.h"
#include "engine/live/web_time.h"
#include "gui/live/live_frames.h"
#include "gui/live/live_poll.h"
#include "gui/live/live_window.h"
#include "gui/live/look_window.h"
#include "gui/platform/model_grid.h"
#include "gui/platform/sound.h"
#include "gui/platform/string_grid.h"
#include "gui/platform/window_registry.h"
#include "tests/engine/live/live_fixture.h"
#include "tests/engine/model/fixture.h"
#include "tests/gui/find_child.h"
#include "tests/gui/shell_fixture.h"
#include "tests/support/http_server.h"

using namespace velmora;
using namespace velmora::gui;
using test_support::HttpServer;
using velmora::gui::test::child;
using velmora::gui::test::ShellFixture;
using velmora::test::pairingsMatchday;
using velmora::test::tipRecords;
using velmora::test::writeBytes;

namespace {

// Nothing checks that the text could be parsed, so callers must pass a complete and valid date and
// time.
TDate at(const char* text) {
    return *parseDateTime(text);
}

HttpServer::Answer html(std::string body) {
    return {200, std::move(body), "text/html; charset=utf-8"};
}

// Games 1 to 3 kick off at 15:30 on 03.01.2026, the others at 18:30.
TSpieltag saturday() {
    TSpieltag day = pairingsMatchday(encodeDate(2026, 1, 3), 0);
    for (int g = 1; g <= kGames; ++g) {
        day.Anstoss[static_cast<std::size_t>(g - 1)] =
            at(g <= 3 ? "03.01.2026 15:30:00" : "03.01.2026 18:30:00");
        // 50 + 25 + 25 = 100 for each game. The evaluation test calculates with the 25 percent of
        // a draw.
        for (int k = 1; k <= 3; ++k) day.Proz[static_cast<std::size_t>(idx3(g, k))] = k == 1 ? 50 : 25;
    }
    return day;
}

// Adds the web server and a goal sound counter to the shell, and helpers that put files where the
// window reads them. An ASSERT inside a void helper such as `pollAt` leaves that helper, not the
// test that called it.
class LiveWindowTest : public ShellFixture {
  protected:
    void SetUp() override {
        ShellFixture::SetUp();
        shell->context().sounds = &sounds;
        ASSERT_TRUE(start());
        // Every test keeps to the loopback server, also for the web time.
        setAddresses(server.base(), server.base() + "/zeit");
    }
    void setAddresses(const std::string& site, const std::string& timeServer) {
        ASSERT_TRUE(settings().write(kLiveTickerAddress, site));
        ASSERT_TRUE(settings().write(kTimeServerAddress, timeServer));
    }
    std::filesystem::path data() const { return dir.path() / "daten"; }
    // The name matters beyond reading: the locks of the games are stored under the same stem, here
    // "03.01.2026.ini". The path is returned even if writing failed, which is reported as a
    // failure of its own.
    QString writeDay(const TSpieltag& day, const char* name = "03.01.2026.sptag") {
        const auto path = state.paths.spieltage / name;
        EXPECT_TRUE(writeMatchdayFile(path, day));
        return QString::fromStdString(path.string());
    }
    // Each string is one row of 13 tips, game 1 first. The file name without its extension later
    // serves as the title in the row view.
    QString writeTip(const std::vector<std::string>& rows, const char* name = "tipp.tt13") {
        const auto path = state.paths.spielscheine / name;
        writeBytes(path, tipRecords(rows));
        return QString::fromStdString(path.string());
    }
    TFLive* live() { return shell->windows().get<TFLive>(); }
    // A poll by "Jetzt prüfen" at German time `now`, waited for.
    void pollAt(TFLive* w, TDate now) {
        // The time has to be set before the click, since the poll takes it from the server.
        server.setDate(dateHeaderOf(now));
        QSignalSpy done(w, &TFLive::pollFinished);
        w->button("BAbfrageAlt")->click();
        // The signal may already have come during the click. Waiting then would look for a second
        // one and run into the 10 seconds, so the count is checked first.
        ASSERT_TRUE(done.count() > 0 || done.wait(10000));
    }
    static QString cell(TFfrTipp* t, int col, int row) { return t->G1->cell(col, row); }
    std::size_t dayPageRequests() const {
        std::size_t n = 0;
        // Day pages are fetched by GET. The replay test expects 0 of these after a poll that still
        // got its time from this server.
        for (const auto& r : server.requests()) n += r.method == "GET" ? 1 : 0;
        return n;
    }

    HttpServer server;
    CountingSounds sounds;
};

}  // namespace

// Three polls against replay pages: the kick-off panel turns green before the games start, the
// scores and minutes follow the pages, finished games lock and are no longer asked, the goal sound
// counts each poll with a change, and saving writes goals and results into the matchday file.
TEST_F(LiveWindowTest, ReplayedMatchdayGoesLiveAndFinishes) {
    TSpieltag finals = saturday();
    const std::array<std::pair<int, int>, 3> score{{{2, 1}, {0, 3}, {1, 1}}};
    for (int g = 1; g <= 3; ++g) {
        // The final scores 2 - 1, 0 - 3 and 1 - 1 go into the script alone. The matchday file is
        // written from a fresh `saturday()`, so the window can learn them just from the pages.
        finals.Tor[static_cast<std::size_t>(idx2(g, 1))] = score[static_cast<std::size_t>(g - 1)].first;
        finals.Tor[static_cast<std::size_t>(idx2(g, 2))] = score[static_cast<std::size_t>(g - 1)].second;
    }
    const ReplayScript script = replayScript(finals, {}, 7);
    // A page shows the state at one moment, so the pages are served anew before each poll. Today
    // is "/", the day before it "/?d=-1", and so on.
    const auto servePages = [&](TDate now) {
        for (int d = 0; d < kDayPages; ++d)
            server.serve(d == 0 ? "/" : "/?d=-" + std::to_string(d), html(replayDayPage(script, now, d)));
    };
    TFLive* w = live();
    const QString dayFile = writeDay(saturday());
    ASSERT_TRUE(w->SpieltagEinlesen(dayFile));
    ASSERT_TRUE(w->SpielscheinEinlesen(writeTip({"1021111111111", "2201111111111", "1001111111111"})));
    EXPECT_EQ(w->gameFrame(1)->LBegegnung->text(), "Heim 1 - Gast 1");

    // Ten minutes before games 1 to 3 and more than three hours before the others, so game 4 must
    // not be green yet.
    const TDate soon = at("03.01.2026 15:20:00");
    servePages(soon);
    pollAt(w, soon);
    EXPECT_EQ(dayPageRequests(), 0u) << "no game has kicked off";
    EXPECT_NE(w->gameFrame(1)->PZeit->styleSheet().indexOf("#00ff00"), -1) << "starts within 15 minutes";
    EXPECT_EQ(w->gameFrame(4)->PZeit->styleSheet().indexOf("#00ff00"), -1);

    int sounded = 0;
    struct Step {
        const char* time;
        const char* status;  // of games 1 to 3
        bool finished;
    };
    // 16:10 is 40 minutes after the kick-off, so the 41st minute is running. At 17:30, two hours
    // after it, the three games are over.
    const Step steps[] = {{"03.01.2026 16:10:00", "41. Min.", false},
                          {"03.01.2026 17:30:00", "beendet", true}};
    // Starts at 0 - 0 for each game, so a goalless game does not count as changed in the first
    // step.
    std::array<std::pair<int, int>, 3> before{};
    for (const Step& step : steps) {
        const TDate now = at(step.time);
        servePages(now);
        pollAt(w, now);
        bool anyChange = false;
        for (int g = 1; g <= 3; ++g) {
            // The expected score comes from the same script the page was drawn from, so the scores
            // between kick-off and the end need not be written down here.
            const ReplayMoment m = replayMoment(script.games[static_cast<std::size_t>(g - 1)], now);
            TFfrlive* f = w->gameFrame(g);
            EXPECT_EQ(f->goals1->value(), m.home) << step.time << " game " << g;
            EXPECT_EQ(f->goals2->value(), m.away) << step.time << " game " << g;
            EXPECT_EQ(f->LStand->text(), step.status);
            EXPECT_EQ(w->locked(g), step.finished);
            EXPECT_EQ(f->PVario->isEnabled(), !step.finished);
            EXPECT_EQ(w->currentOutcome(g), outcomeOfScore(m.home, m.away));
            // Compared with the poll before, not with the start: a game that scored earlier but
            // not since must have stopped blinking.
            const bool changed = std::pair{m.home, m.away} != before[static_cast<std::size_t>(g - 1)];
            EXPECT_EQ(w->blinking(g), changed) << step.time << " game " << g;
            anyChange = anyChange || changed;
            before[static_cast<std::size_t>(g - 1)] = {m.home, m.away};
        }
        sounded += anyChange ? 1 : 0;
        EXPECT_EQ(sounds.goals, sounded) << "one goal sound per poll with a change";
        for (int g = 4; g <= kGames; ++g) EXPECT_FALSE(w->blinking(g));
        // Row 1 plays `1`, `0`, `2` on games 1 to 3: its hits follow the result row.
        int hitsOfRow1 = 0;  // games 4 to 13 play `1` against their stored result `0`
        // At the last step the outcomes are `1`, `2`, `0` against the tips `1`, `0`, `2`: game 1
        // alone is right, which makes 1 hit.
        for (int g = 1; g <= 3; ++g) hitsOfRow1 += w->currentOutcome(g) == "102"[g - 1] ? 1 : 0;
        // The row is looked up by its number in column 0, so the check does not depend on the
        // order the grid has after a poll. If it is not found, the heading row is compared.
        const int rowLine = [&] {
            for (int r = 1; r <= 3; ++r)
                if (cell(w->activeTab(), 0, r) == "1") return r;
            return 0;
        }();
        EXPECT_EQ(cell(w->activeTab(), kLiveColumnRichtig, rowLine), QString::number(hitsOfRow1));
    }
    // Blinking is ended by the second timer, so the first must not run without it.
    EXPECT_FALSE(w->blinkTimer().isActive() && !w->blinkEndTimer().isActive());
    EXPECT_EQ(w->blinkEndTimer().interval(), 8000);
    EXPECT_EQ(w->label("Lgesperrt")->text(), "gesperrt: 3");

    // At 17:35 games 1 to 3 are locked and the others start at 18:30. No game needs a page, and
    // the number of requests stays as it was.
    const std::size_t asked = dayPageRequests();
    const TDate later = at("03.01.2026 17:35:00");
    servePages(later);
    pollAt(w, later);
    EXPECT_EQ(dayPageRequests(), asked) << "finished games are not asked again";
    // The locks are read from disk, where they are kept per matchday. The array counts from 0, so
    // entry 3 is game 4, which is still open.
    const LockedGames stored = readLockedGames(state.paths.temp / "03.01.2026.ini");
    EXPECT_TRUE(stored[0] && stored[1] && stored[2]);
    EXPECT_FALSE(stored[3]);

    w->button("BSaveSpTag")->click();
    // Read back from the file, not from the window. The results follow from the goals: 2 - 1 gives
    // 1, 0 - 3 gives 2 and 1 - 1 gives 0.
    TSpieltag saved;
    ASSERT_TRUE(readMatchdayFile(dayFile.toStdString(), saved));
    for (int g = 1; g <= 3; ++g) {
        EXPECT_EQ(saved.Tor[static_cast<std::size_t>(idx2(g, 1))],
                  score[static_cast<std::size_t>(g - 1)].first);
        EXPECT_EQ(saved.Tor[static_cast<std::size_t>(idx2(g, 2))],
                  score[static_cast<std::size_t>(g - 1)].second);
    }
    EXPECT_EQ(saved.Erg[0], 1);
    EXPECT_EQ(saved.Erg[1], 2);
    EXPECT_EQ(saved.Erg[2], 0);
    EXPECT_TRUE(dialogs.messages.empty()) << dialogs.lastText().toStdString();
}

namespace {
// A day page on which the games `scored` stand 1 - 0 in the 20th minute, the others 0 - 0.
std::string pageWithGoals(const std::vector<int>& scored) {
    std::string page = "<html><body>";
    for (int g = 1; g <= kGames; ++g) {
        const bool goal = std::find(scored.begin(), scored.end(), g) != scored.end();
        // The team names match the pairings of the fixture, "Heim 1 - Gast 1", and the minute 20'
        // fits the poll at 15:50 after a kick-off at 15:30.
        page += "<div><span>15:30</span> Heim " + std::to_string(g) + " - Gast " + std::to_string(g) +
                " <a href=\"/s\" class=\"live\">" + (goal ? "1 - 0" : "0 - 0") + "</a> 20'<br /></div>";
    }
    return page + "</body></html>";
}
}  // namespace

// A change of some games blinks exactly their state bars for 8 seconds; a change of all 13 does
// not blink. The goal sound follows "Torjubel".
TEST_F(LiveWindowTest, ChangedGamesBlinkUnlessAllChanged) {
    struct Case {
        std::vector<int> scored;
        bool sound;
        bool blinks;
    };
    const std::vector<int> all{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13};
    // Sound and blinking do not depend on each other: a change of all games sounds without
    // blinking, and with the sound switched off game 7 still blinks.
    const Case cases[] = {{{2, 5, 13}, true, true}, {all, true, false}, {{7}, false, true}};
    TSpieltag day = saturday();
    // In `saturday()` just three games would be running at 15:50. With one kick-off time for all,
    // the page can change any of the 13.
    for (int g = 1; g <= kGames; ++g)
        day.Anstoss[static_cast<std::size_t>(g - 1)] = at("03.01.2026 15:30:00");
    const QString file = writeDay(day);
    for (const Case& c : cases) {
        TFLive* w = live();
        // Reading the file again sets the goals back. Otherwise the third case would start from 1
        // - 0 everywhere, and twelve other games would change along with game 7.
        ASSERT_TRUE(w->SpieltagEinlesen(file));
        w->allGamesClick();
        child<QCheckBox>(w, "cbTon")->setChecked(c.sound);
        // The counter runs on through the cases, so the difference is what belongs to this one.
        const int soundsBefore = sounds.goals;
        server.serve("/", html(pageWithGoals(c.scored)));
        pollAt(w, at("03.01.2026 15:50:00"));
        for (int g = 1; g <= kGames; ++g) {
            const bool scored = std::find(c.scored.begin(), c.scored.end(), g) != c.scored.end();
            EXPECT_EQ(w->gameFrame(g)->goals1->value(), scored ? 1 : 0) << g;
            EXPECT_EQ(w->blinking(g), scored && c.blinks) << "game " << g << " of " << c.scored.size();
            EXPECT_EQ(w->gameFrame(g)->LStand->text(), "20. Min.");
        }
        EXPECT_EQ(w->blinkTimer().isActive(), c.blinks);
        EXPECT_EQ(w->blinkEndTimer().isActive(), c.blinks);
        EXPECT_EQ(sounds.goals - soundsBefore, c.sound ? 1 : 0);
        if (c.blinks) {
            // Restarting the timer with 1 ms replaces the long wait. `qWait` keeps the event loop
            // running, without which the timeout would not be handled.
            w->blinkEndTimer().start(1);  // the 8 seconds are over
            QTest::qWait(30);
            for (int g = 1; g <= kGames; ++g) EXPECT_FALSE(w->blinking(g));
            EXPECT_FALSE(w->blinkTimer().isActive());
            EXPECT_NE(w->gameFrame(c.scored[0])->PColor->styleSheet().indexOf("#008000"), -1)
                << "the bar is green again";
        }
    }
}

// Hits, chances, the quote factor and the odds from goals set by hand and games locked by hand.
TEST_F(LiveWindowTest, EvaluationFollowsGoalsAndLocks) {
    TSpieltag day = saturday();
    day.Quote = {100000, 1000, 100, 10};
    day.Einsatz = 2500000;
    const QString file = writeDay(day);
    TFLive* w = live();
    // The date must be set before the matchday is read. Further down the odds appear after a later
    // date and a second reading of the same file.
    server.setDate(dateHeaderOf(at("04.01.2026 12:00:00")));  // one day after: no odds yet
    ASSERT_TRUE(w->SpieltagEinlesen(file));
    // The result is a draw in each game, so row 1 is right throughout, row 2 is wrong in game 1
    // and row 3 in games 11 to 13.
    ASSERT_TRUE(w->SpielscheinEinlesen(writeTip({"0000000000000", "1000000000000", "0000000000222"})));
    TFfrTipp* t = w->activeTab();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->GQuote->cell(1, 4), "") << "odds are shown from two days after the matchday on";
    EXPECT_EQ(t->LRAnz->text(), "3");

    // Home 2, away 2 is a draw: `0` in the result field and in PStand.
    TFfrlive* f1 = w->gameFrame(1);
    f1->goals1->upButton()->click();
    f1->goals1->upButton()->click();
    // 2 - 3 is an away win, result `2`. The next key replaces the 3 instead of being added to it,
    // which gives 2 - 2 and not 2 - 32.
    QTest::keyClick(f1->goals2->field(), Qt::Key_3);
    EXPECT_EQ(w->resultFrame(1)->ETz->text(), "2");
    QTest::keyClick(f1->goals2->field(), Qt::Key_2);
    EXPECT_EQ(f1->goals2->text(), "2");
    EXPECT_EQ(w->resultFrame(1)->ETz->text(), "0");
    EXPECT_EQ(f1->PStand->text(), "0");

    // Games 1 to 10 locked, 11 to 13 open: the row right on every locked game can reach 13.
    for (int g = 1; g <= 10; ++g) w->BLockClick(g);
    EXPECT_EQ(w->label("Loffen")->text(), "offen: 3");
    EXPECT_FALSE(f1->PVario->isEnabled());
    struct Row {
        const char* number;
        const char* richtig;
        const char* chance;
    };
    // Number, hits now, hits still possible. Row 2 has its mistake in the locked game 1 and cannot
    // get beyond 12. Row 3 has its three mistakes in open games, so 10 hits can still become 13.
    const Row open[] = {{"1", "13", "13"}, {"2", "12", "12"}, {"3", "10", "13"}};
    for (const Row& r : open) {
        const int line = std::stoi(r.number);
        EXPECT_EQ(t->G1->cell(kLiveColumnRichtig, line), r.richtig) << r.number;
        EXPECT_EQ(t->G1->cell(kLiveColumnChance, line), r.chance) << r.number;
    }
    EXPECT_EQ(t->GRichtig->cell(1, 1), "1") << "13 hits";
    // Rows 1 and 3 can still reach 13; row 2 cannot.
    EXPECT_EQ(t->GChance->cell(1, 1), "2") << "13 still reachable";
    EXPECT_FALSE(t->chancePanel->isHidden());
    EXPECT_EQ(t->Label1->text(), "Quotenfaktor-Spanne");
    EXPECT_FALSE(t->LTrau->text().isEmpty());

    // All 13 locked: no chances.
    w->BEndeStartClick();
    // The click locked the three open games too, so the button now offers the opposite.
    EXPECT_EQ(w->button("BEndeStart")->text(), "Alle Spiele entsperren");
    EXPECT_EQ(t->G1->cell(kLiveColumnChance, 1), "---");
    EXPECT_TRUE(t->chancePanel->isHidden());
    EXPECT_EQ(t->Label1->text(), "Quotenfaktor");
    EXPECT_TRUE(t->LTrau->text().isEmpty());
    // 0,5^13 · 1594323 for the all-`0` row? The result row is 0 on every game: 0,25^13 · 1594323.
    EXPECT_EQ(w->label("LQf")->text().toStdString(), liveQuoteFactorText(std::pow(0.25, 13) * 1594323));
    EXPECT_EQ(child<QLineEdit>(w, "eTz2")->text(), "13");

    // Two days after the matchday the odds count.
    server.setDate(dateHeaderOf(at("05.01.2026 12:00:00")));
    ASSERT_TRUE(w->SpieltagEinlesen(file));
    w->BEndeStartClick();
    EXPECT_EQ(t->GQuote->cell(1, 4), "10,00");
    EXPECT_EQ(t->GQuote->cell(2, 1), "1");
    EXPECT_EQ(t->GQuote->cell(3, 1), "100.000,00");
    EXPECT_EQ(t->GQuote->cell(3, 4), "10,00") << "row 3 has 10 hits";
    // 100000 for 13 hits, 1000 for 12 and 10 for 10; no row has 11.
    EXPECT_EQ(t->LGesGewinn->text(), "Tipp-Gewinn: 101.010,00");
    // Searched from the totals panel, because the tab uses the names `LGesGewinn` and `GQuote` as
    // well. With one tab open, both show the same sum.
    QWidget* totals = child<QWidget>(w, "PSummen");
    EXPECT_EQ(child<QLabel>(totals, "LGesGewinn")->text(), "Gesamtgewinn: 101.010,00");
    EXPECT_EQ(child<StringGrid>(totals, "GQuote")->cell(3, 2), "1.000,00");
}

// What the window answers to bad input: each message, and nothing opened or asked.
TEST_F(LiveWindowTest, BadInputGivesTheMessageAndStopsThere) {
    const QString file = writeDay(saturday());
    TFLive* w = live();
    ASSERT_TRUE(w->SpieltagEinlesen(file));

    const QString missing = QString::fromStdString((state.paths.spielscheine / "fehlt.tt13").string());
    EXPECT_FALSE(w->SpielscheinEinlesen(missing));
    EXPECT_TRUE(dialogs.messages.empty()) << "a missing tip file opens no tab, silently";
    const auto odd = state.paths.spielscheine / "kaputt.tt13";
    writeBytes(odd, std::vector<std::uint8_t>(41, 0));
    EXPECT_FALSE(w->SpielscheinEinlesen(QString::fromStdString(odd.string())));
    EXPECT_EQ(w->tabCount(), 0);
    EXPECT_EQ(dialogs.messages.size(), 1u) << "the reader's message";
    // The messages start from none again, so the cases below can expect exactly one.
    dialogs.clear();

    // `arrange` changes the server or the settings, and what it changes stays for the cases after
    // it. The order of the table therefore matters.
    struct Case {
        const char* what;
        std::function<void()> arrange;
        QString message;
    };
    const Case cases[] = {
        {"no address", [&] { setAddresses("", server.base()); }, QString::fromUtf8(kNoLiveAddressMessage)},
        {"unknown month",
         [&] {
             // Puts back the addresses the first case emptied; the later cases need them too.
             setAddresses(server.base(), server.base() + "/zeit");
             server.setDate("Sat, 03 Foo 2026 15:00:00 GMT");
         },
         QString::fromUtf8(kUnknownMonthMessage)},
        {"no date",
         [&] {
             server.serve("/zeit", html(""));
             // The time page still answers, but without a Date header there is no time to read.
             server.setDate(std::nullopt);
         },
         QString::fromUtf8(kUnreadableTimeMessage)},
        {"page too large",
         [&] {
             // The time must be readable again after the case before, or the poll would end before
             // it asks for the page.
             server.setDate(dateHeaderOf(at("03.01.2026 16:00:00")));
             HttpServer::Answer big = html("<html>");
             // The filler alone is 10 bytes above the limit, whatever the body adds.
             big.fillerBytes = kMaxLivePageBytes + 10;
             server.serve("/", big);
         },
         QString::fromUtf8(kLivePageTooLargeMessage)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        dialogs.clear();
        c.arrange();
        QSignalSpy done(w, &TFLive::pollFinished);
        w->BAbfrageAltClick();
        // A poll refused at once does not run and sends no signal, so waiting for one would fail
        // after 10 seconds. In the other cases the message is there when the poll has finished.
        if (!w->poller()->running()) {
            EXPECT_EQ(done.count(), 0) << "refused before asking";
        } else {
            ASSERT_TRUE(done.wait(10000));
        }
        ASSERT_EQ(dialogs.messages.size(), 1u);
        EXPECT_EQ(dialogs.messages[0].text, c.message);
        EXPECT_EQ(dialogs.messages[0].icon, MessageIcon::Error);
        EXPECT_EQ(w->gameFrame(1)->goals1->value(), 0) << "the games keep what they had";
        EXPECT_TRUE(w->button("BAbfrageAlt")->isEnabled());
    }
}

// A poll waiting on a silent site: the window stays usable and "Abfrage abbrechen" gives control
// back at once; what the worker brings back later is dropped.
TEST_F(LiveWindowTest, APollCanBeStoppedWhileThePageIsSilent) {
    TFLive* w = live();
    ASSERT_TRUE(w->SpieltagEinlesen(writeDay(saturday())));
    // Half an hour after the kick-off of games 1 to 3, so the poll really asks for the page and
    // gets stuck there.
    server.setDate(dateHeaderOf(at("03.01.2026 16:00:00")));
    HttpServer::Answer silent;
    silent.silent = true;
    server.serve("/", silent);
    w->BAbfrageAltClick();
    ASSERT_TRUE(w->poller()->running());
    EXPECT_TRUE(w->button("BAbfrageStop")->isEnabled());
    EXPECT_FALSE(w->button("BAbfrageAlt")->isEnabled());
    QTest::qWait(200);
    // Game 4 starts at 18:30 and the page brings nothing, so the 1 can come from this click alone.
    w->gameFrame(4)->goals1->upButton()->click();  // the window answers meanwhile
    EXPECT_EQ(w->gameFrame(4)->goals1->value(), 1);
    QSignalSpy done(w, &TFLive::pollFinished);
    w->button("BAbfrageStop")->click();
    // Checked without waiting: the signal has to come during the click itself.
    EXPECT_EQ(done.count(), 1);
    EXPECT_FALSE(w->poller()->running());
    EXPECT_TRUE(w->button("BAbfrageAlt")->isEnabled());
    EXPECT_EQ(w->label("LAbfrage")->text(), "Abfrage abgebrochen");
    EXPECT_TRUE(dialogs.messages.empty());
}

// The row view: the active tab's rows handed over, the search, "Alle Reihen", the sorts and the
// position kept in "Fenster".
TEST_F(LiveWindowTest, RowViewSearchesTheHandedOverRows) {
    TFLive* w = live();
    ASSERT_TRUE(w->SpieltagEinlesen(writeDay(saturday())));
    ASSERT_TRUE(w->SpielscheinEinlesen(
        writeTip({"1000000000002", "1000000000001", "2000000000002", "1111111111112", "0000000000000"},
                 "suche.tt13")));
    w->lookClick();
    // `find` gives null for a window that is not there, as the check after closing shows. A window
    // found here was therefore opened by `lookClick`.
    TFLook* look = shell->windows().find<TFLook>();
    ASSERT_NE(look, nullptr);
    EXPECT_TRUE(look->isVisible());
    EXPECT_EQ(look->grid()->rowCount(), 6);
    EXPECT_EQ(child<QLabel>(look, "LBez")->text(), "suche");
    // Joins the numbers of the rows shown: "14" means rows 1 and 4. That is unambiguous as long as
    // the numbers have one digit.
    const auto numbers = [&] {
        std::string s;
        for (const LookLine& l : look->shownLines()) s += std::to_string(l.number);
        return s;
    };
    // Sets all 13 fields, so nothing is left from the pattern before; '-' leaves a game out of the
    // search.
    const auto search = [&](const std::string& pattern) {
        for (int g = 1; g <= kGames; ++g) {
            const char c = pattern[static_cast<std::size_t>(g - 1)];
            look->searchFrame(g)->ETz->setText(c == '-' ? QString() : QString(QChar::fromLatin1(c)));
        }
        look->button("BSuche")->click();
    };
    struct Case {
        const char* pattern;
        const char* shown;   // row numbers afterwards
        const char* result;  // LErg
    };
    // The cases build on each other: the second and third expect rows 1 and 4 from the first to
    // stay. The last finds row 3, which was not shown then, so the search runs over all rows
    // handed over and not over the ones in view.
    const Case cases[] = {
        {"1-----------2", "14", "2 Reihen"},
        {"-------------", "14", "2 Reihen"},     // no entry: the message, nothing changes
        {"0-----------2", "14", "Keine Reihe"},  // none: the grid as it was
        {"2------------", "3", "1 Reihe"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pattern);
        dialogs.clear();
        search(c.pattern);
        EXPECT_EQ(numbers(), c.shown);
        EXPECT_EQ(child<QLabel>(look, "LErg")->text(), c.result);
        EXPECT_EQ(dialogs.messages.size(), std::string(c.pattern) == "-------------" ? 1u : 0u);
    }
    look->button("bsSkinSpeedButton4")->click();
    EXPECT_EQ(numbers(), "12345");
    EXPECT_EQ(child<QLabel>(look, "LErg")->text(), "");
    look->button("bsSkinSpeedButton5")->click();  // by "Richtig": row 5 has 13 hits
    // Just the first number is checked. Rows 1 to 3 are tied at 11 hits, and the test leaves their
    // order open.
    EXPECT_EQ(numbers().substr(0, 1), "5");
    look->button("bsSkinSpeedButton8")->click();
    EXPECT_EQ(numbers(), "12345");
    look->button("bsSkinSpeedButton1")->click();
    EXPECT_TRUE(look->searchFrame(1)->ETz->text().isEmpty());

    // Closing stores the position. The test checks that both entries exist, not their values.
    look->move(40, 50);
    look->button("BClose")->click();
    // Deletion is put off until the event loop gets to it, so the pending delete events are sent
    // here by hand. Without this the window could still be found.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(shell->windows().find<TFLook>(), nullptr) << "freed when closed";
    EXPECT_TRUE(settings().has(kLookLeft));
    EXPECT_TRUE(settings().has(kLookTop));
}
