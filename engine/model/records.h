#pragma once
// The record types of the program. Texts are held as UTF-8; the file formats convert them.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/model/coding.h"
#include "engine/model/dates.h"
#include "engine/model/row.h"

namespace velmora {

// Per-game arrays are game-major: entry (game g, position k) at index 3·(g − 1) + (k − 1),
// entry (game g, side i) of a 13 × 2 array at 2·(g − 1) + (i − 1).
constexpr int idx3(int game, int position) {
    return 3 * (game - 1) + (position - 1);
}
constexpr int idx2(int game, int side) {
    return 2 * (game - 1) + (side - 1);
}

// One matchday. A TSpiel is the view of index g across the per-game arrays.
struct TSpieltag {
    TDate Datum = 0;
    std::array<std::string, 26> Team{};  // home, away per game; at most 30 characters
    std::array<double, 39> Proz{};       // tendency in percent, 0 unknown
    std::array<std::uint8_t, 39> Folge{};
    std::array<std::uint8_t, 39> Rang{};
    std::array<std::uint8_t, 39> RangSpiel{};  // game of rank r at index r − 1
    std::array<std::uint8_t, 39> Grad{};
    std::array<std::int32_t, 26> Tor{};  // −1: decided without score
    std::array<std::uint8_t, 13> Erg{};  // result digit 1, 0, 2
    std::array<std::uint8_t, 13> Fix{};
    std::array<std::uint8_t, 13> Ers{};
    std::array<TDate, 13> Anstoss{};
    std::array<std::int32_t, 13> Liga{};
    double Einsatz = 0;
    std::array<double, 4> Quote{};
    std::array<std::uint8_t, 4> GradAnz{};
    std::array<std::uint8_t, 3> ZeichenAnz{};
    std::uint8_t Wechsel = 0;
    double QFaktor = 0;

    friend bool operator==(const TSpieltag&, const TSpieltag&) = default;
};

// The results record of a matchday.
struct TErgebnisRecord {
    TDate Datum = 0;
    std::array<std::int32_t, 26> Tor{};
    std::string Reihe;  // 13 result characters, at most 13
    friend bool operator==(const TErgebnisRecord&, const TErgebnisRecord&) = default;
};

enum class StructureKind : std::uint8_t { Open = 0, Banker = 1, TwoWay = 2, ThreeWay = 3 };

// Per game the outcomes in play (positions 1..3) and its kind.
struct TTippStruktur {
    std::array<TErg, 13> outcomes{};  // elements of the game in play
    StructureKind kind(int game) const { return static_cast<StructureKind>(outcomes[game - 1].size()); }
    std::uint64_t fullSystemRows() const;  // 2^two-ways × 3^three-ways (0 when a game is open)
};

// The structure a tip's rows actually have.
struct TTippProfil {
    std::array<std::int32_t, 39> tz{};    // rows with position k in game g
    std::array<std::int32_t, 13> Bank{};  // banker position 1..3, else −1
    std::array<std::int32_t, 26> Zw{};    // two-way positions, ascending
    std::array<std::int32_t, 13> art{};   // distinct outcomes per game
    std::array<std::uint8_t, 13> m102{};  // digit values present: bit d for digit d
    friend bool operator==(const TTippProfil&, const TTippProfil&) = default;
};
TTippProfil profileOf(const std::vector<TErg>& rows);

// Outcome shares of a tip structure as text, at most 10 characters each.
struct TTendenz {
    std::array<std::string, 39> pz{};
    friend bool operator==(const TTendenz&, const TTendenz&) = default;
};

struct TImpSys {
    std::int32_t BZ = 0, ZW = 0, DW = 0, TR = 0;
    std::string Notiz;  // at most 255 characters
    std::string Datei;  // at most 255 characters
    friend bool operator==(const TImpSys&, const TImpSys&) = default;
};

struct TAbz {
    std::int32_t bf = 0, zwf = 0, von = 0, bis = 0;
};

struct TLigen {
    std::string Bez;   // display name, at most 40 characters
    std::string such;  // search text in outside sources, at most 40
    friend bool operator==(const TLigen&, const TLigen&) = default;
};

struct TTeamBez {
    std::string meine;  // the program's spelling, at most 40
    std::string seine;  // an outside source's spelling, at most 40
    friend bool operator==(const TTeamBez&, const TTeamBez&) = default;
};

// The two (three) elements of each two-way (three-way) game.
using TZwArray = std::vector<std::array<std::int32_t, 2>>;
using TDwArray = std::vector<std::array<std::int32_t, 3>>;
using TIntArray = std::vector<std::int32_t>;

// Every combination taking one element from each entry, first entry varying slowest and its
// first element first.
std::vector<TErg> combinations(const TZwArray& entries);
std::vector<TErg> combinations(const TDwArray& entries);

}  // namespace velmora
