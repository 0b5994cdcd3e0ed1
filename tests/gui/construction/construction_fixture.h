#pragma once
// A started program with the structure window and a matchday file in the data folder.

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "engine/format/matchday_file.h"
#include "gui/construction/game_frame.h"
#include "gui/construction/structure_window.h"
#include "gui/platform/matchday_reading.h"
#include "gui/platform/window_registry.h"
#include "tests/gui/find_child.h"
#include "tests/gui/shell_fixture.h"

namespace velmora::gui::test {

class ConstructionFixture : public ShellFixture {
  protected:
    void SetUp() override {
        ShellFixture::SetUp();
        ASSERT_TRUE(start());
        baukasten = shell->windows().find<TFBaukasten>();
        ASSERT_NE(baukasten, nullptr) << "created at start";
        dialogs.clear();
    }

    std::filesystem::path dataFolder() const { return dir.path() / "daten"; }

    // Game g: tendencies 50/30/20 (game 2: 20/30/50), favourite by tendency, grades A/B/C
    // (game 13: D for `2`), ranks by place.
    static TSpieltag sampleMatchday() {
        // Game 2 has its tendencies reversed, which exposes code that takes place 1 for the
        // favourite. The ranks still use 1 to 39 once each: game 2 gets 28, 15, 2 instead of 2,
        // 15, 28.
        TSpieltag day;
        day.Datum = encodeDate(2026, 1, 3);
        for (int g = 1; g <= kGames; ++g) {
            day.Team[idx2(g, 1)] = "Heim " + std::to_string(g);
            day.Team[idx2(g, 2)] = "Gast " + std::to_string(g);
            const bool mirrored = g == 2;
            day.Proz[idx3(g, 1)] = mirrored ? 20 : 50;
            day.Proz[idx3(g, 2)] = 30;
            day.Proz[idx3(g, 3)] = mirrored ? 50 : 20;
            day.Folge[idx3(g, 1)] = mirrored ? 3 : 1;
            day.Folge[idx3(g, 2)] = 2;
            day.Folge[idx3(g, 3)] = mirrored ? 1 : 3;
            day.Grad[idx3(g, 1)] = mirrored ? 3 : 1;
            day.Grad[idx3(g, 2)] = 2;
            day.Grad[idx3(g, 3)] = mirrored ? 1 : (g == 13 ? 4 : 3);
            day.Rang[idx3(g, 1)] = static_cast<std::uint8_t>(mirrored ? 26 + g : g);
            day.Rang[idx3(g, 2)] = static_cast<std::uint8_t>(13 + g);
            day.Rang[idx3(g, 3)] = static_cast<std::uint8_t>(mirrored ? g : 26 + g);
        }
        return day;
    }

    // EXPECT is used because gtest's ASSERT macros can't stand in a function that returns a value.
    // The path comes back either way.
    std::filesystem::path writeMatchday(const TSpieltag& day = sampleMatchday(),
                                        const std::string& name = "03012026.sptag") {
        const auto path = dataFolder() / "Spieltage" / name;
        EXPECT_TRUE(writeMatchdayFile(path, day));
        return path;
    }

    // Reads the file as the program's current matchday, as every window reads one.
    bool readMatchday(const std::filesystem::path& file) {
        return loadMatchday(shell->context(), QString::fromStdString(file.string()));
    }

    QPushButton* button(const char* name) const {
        QPushButton* b = baukasten->button(QString::fromLatin1(name));
        EXPECT_NE(b, nullptr) << name;
        return b;
    }

    void click(const char* name) { button(name)->click(); }

    // The frame of game `game` in the structure window `w` (the program's one when not given).
    TFfrEinzel* frame(int game, TFBaukasten* w = nullptr) const {
        return child<TFfrEinzel>(w ? w : baukasten, QStringLiteral("frSpiel%1").arg(game));
    }

    void setN(int n) { child<QLineEdit>(baukasten, "eAnzahl")->setText(QString::number(n)); }

    // The three count fields of a game.
    std::array<QString, 3> fieldsOf(int game) const {
        TFfrEinzel* f = frame(game);
        return {child<QLineEdit>(f, "ETR1")->text(), child<QLineEdit>(f, "ETR2")->text(),
                child<QLineEdit>(f, "ETR3")->text()};
    }

    void setAllGames(const std::array<int, 3>& counts) {
        for (int g = 1; g <= kGames; ++g) frame(g)->setCounts(counts);
    }

    // Borrowed from the shell's window registry, so tests must not delete it.
    TFBaukasten* baukasten = nullptr;
};

}  // namespace velmora::gui::test
