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
        for (int k = 1; k <= 3; ++k) day.Proz[static_cast<std::size_t>(idx3(g, k))] = k == 1 ? 50 : 25;
    }
    return day;
}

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
    QString writeDay(const TSpieltag& day, const char* name = "03.01.2026.sptag") {
        const auto path = state.paths.spieltage / name;
        EXPECT_TRUE(writeMatchdayFile(path, day));
        return QString::fromStdString(path.string());
    }
    QString writeTip(const std::vector<std::string>& rows, const char* name = "tipp.tt13") {
        const auto path = state.paths.spielscheine / name;
        writeBytes(path, tipRecords(rows));
        return QString::fromStdString(path.string());
    }
    TFLive* live() { return shell->windows().get<TFLive>(); }
    // A poll by "Jetzt prüfen" at German time `now`, waited for.
    void pollAt(TFLive* w, TDate now) {
        server.setDate(dateHeaderOf(now));
        QSignalSpy done(w, &TFLive::pollFinished);
        w->button("BAbfrageAlt")->click();
        ASSERT_TRUE(done.count() > 0 || done.wait(10000));
    }
    static QString cell(TFfrTipp* t, int col, int row) { return t->G1->cell(col, row); }
    std::size_t dayPageRequests() const {
        std::size_t n = 0;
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
        finals.Tor[static_cast<std::size_t>(idx2(g, 1))] = score[static_cast<std::size_t>(g - 1)].first;
        finals.Tor[static_cast<std::size_t>(idx2(g, 2))] = score[static_cast<std::size_t>(g - 1)].second;
    }
    const ReplayScript script = replayScript(finals, {}, 7);
    const auto servePages = [&](TDate now) {
        for (int d = 0; d < kDayPages; ++d)
            server.serve(d == 0 ? "/" : "/?d=-" + std::to_string(d), html(replayDayPage(script, now, d)));
    };
    TFLive* w = live();
    const QString dayFile = writeDay(saturday());
    ASSERT_TRUE(w->SpieltagEinlesen(dayFile));
    ASSERT_TRUE(w->SpielscheinEinlesen(writeTip({"1021111111111", "2201111111111", "1001111111111"})));
    EXPECT_EQ(w->gameFrame(1)->LBegegnung->text(), "Heim 1 - Gast 1");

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
    const Step steps[] = {{"03.01.2026 16:10:00", "41. Min.", false},
                          {"03.01.2026 17:30:00", "beendet", true}};
    std::array<std::pair<int, int>, 3> before{};
    for (const Step& step : steps) {
        const TDate now = at(step.time);
        servePages(now);
        pollAt(w, now);
        bool anyChange = false;
        for (int g = 1; g <= 3; ++g) {
            const ReplayMoment m = replayMoment(script.games[static_cast<std::size_t>(g - 1)], now);
            TFfrlive* f = w->gameFrame(g);
            EXPECT_EQ(f->goals1->value(), m.home) << step.time << " game " << g;
            EXPECT_EQ(f->goals2->value(), m.away) << step.time << " game " << g;
            EXPECT_EQ(f->LStand->text(), step.status);
            EXPECT_EQ(w->locked(g), step.finished);
            EXPECT_EQ(f->PVario->isEnabled(), !step.finished);
            EXPECT_EQ(w->currentOutcome(g), outcomeOfScore(m.home, m.away));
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
        for (int g = 1; g <= 3; ++g) hitsOfRow1 += w->currentOutcome(g) == "102"[g - 1] ? 1 : 0;
        const int rowLine = [&] {
            for (int r = 1; r <= 3; ++r)
                if (cell(w->activeTab(), 0, r) == "1") return r;
            return 0;
        }();
        EXPECT_EQ(cell(w->activeTab(), kLiveColumnRichtig, rowLine), QString::number(hitsOfRow1));
    }
    EXPECT_FALSE(w->blinkTimer().isActive() && !w->blinkEndTimer().isActive());
    EXPECT_EQ(w->blinkEndTimer().interval(), 8000);
    EXPECT_EQ(w->label("Lgesperrt")->text(), "gesperrt: 3");

    const std::size_t asked = dayPageRequests();
    const TDate later = at("03.01.2026 17:35:00");
    servePages(later);
    pollAt(w, later);
    EXPECT_EQ(dayPageRequests(), asked) << "finished games are not asked again";
    const LockedGames stored = readLockedGames(state.paths.temp / "03.01.2026.ini");
    EXPECT_TRUE(stored[0] && stored[1] && stored[2]);
    EXPECT_FALSE(stored[3]);

    w->button("BSaveSpTag")->click();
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
