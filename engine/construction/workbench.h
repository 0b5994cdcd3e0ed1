#pragma once
// The row creation workbench without its window: the cross board and its counters, the
// privileged outcomes and the force count, the system list, and the three runs — the system flow
// ("Tippreihen bilden"), the rank reduction ("Tipp kürzen") and the adjustment ("Anpassung
// starten") — as functions that return the rows and the message the window shows.
//
// The runs take the board as its crossed elements, one generator for every random choice, and
// the Progress that stops them (time budget, stop buttons); the window only moves text between
// its controls and these functions.

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "engine/construction/fitting.h"
#include "engine/model/row.h"
#include "engine/processing/progress.h"

namespace velmora {

// ---- Cross board --------------------------------------------------------------------------------

// Full systems larger than this are not developed for the table. The board's counters are its
// structure (structureOf: two-ways, three-ways, completeness) and fullSystemCount.
inline constexpr std::uint64_t kLargestFullSystem = 709999;

// "13 x X" after `clicks` clicks (counted 1, 2, 3, 1, …): `1` in every game, then `1` and `0`,
// then all three; with the caption the button shows next.
struct ThirteenGames {
    TErg crosses;
    std::string_view caption;
};
ThirteenGames thirteenGamesBoard(int clicks);

// A click on the board picture at (x, y): a cross of columns 1 to 3 (the outcomes `1`, `0`, `2`)
// of a game, a click on the program's marker columns, or nothing.
struct BoardClick {
    enum class Kind { Nothing, Cross, Marker } kind = Kind::Nothing;
    int game = 0;
    int position = 0;
};
BoardClick boardClickAt(int x, int y);

// The degree's row count from the reduction table ("%.0n") and whether the degree (1 to 3) is
// offered; an empty label for an incomplete board or a structure the table does not hold.
struct ReductionChoice {
    std::string rowsText;
    bool enabled = false;
};
ReductionChoice reductionChoice(TErg crosses, int degree);

// The time budget of up-down position 1..10 in minutes: 1, 2, 3, 5, 10, 15, 20, 30, 60, 120
// (positions outside clamped).
int budgetMinutes(int position);

// ---- Privileged outcomes and force --------------------------------------------------------------

struct PrivilegedPair {
    int game = 0;      // 1..13; 0: not used
    int position = 1;  // 1..3: `1`, `0`, `2`
};

struct [[nodiscard]] PrivilegedSet {
    TErg elements;        // empty without privileges
    std::string message;  // the information that stops the run; empty when the set is usable
    bool ok() const { return message.empty(); }
};
// The elements of the pairs in order, pairs with game 0 skipped. An outcome not crossed, or two
// outcomes of one game (no row holds both), stop the run with a message.
PrivilegedSet privilegedElements(bool ticked, const std::vector<PrivilegedPair>& pairs, TErg crosses);

// Round(strength · target · 5 / 100) with forcing ticked and privileged elements, else 0.
int forceCount(bool ticked, int strength, int target, TErg privileged);

// ---- System list --------------------------------------------------------------------------------

enum class SystemView { Unselected, All, Filtered };  // "Systemanzeige": none, "alle", "gefiltert"

struct SystemChoice {
    int number = 0;         // 0: "Spezialsystem entwickeln"
    bool smallest = false;  // the smaller code of the system that holds its guarantee
    friend bool operator==(const SystemChoice&, const SystemChoice&) = default;
};

struct SystemListItem {
    SystemChoice choice;
    int rows = 0;  // 0 for "Spezialsystem entwickeln"
    std::string caption;
};

struct [[nodiscard]] SystemList {
    std::vector<SystemListItem> items;
    std::string message;  // an information to show first; empty when none
};

// "Spezialsystem entwickeln", then the systems 1 to 297 (1 to 15 when `slipOnly`) in number
// order, each followed by its smaller code where it has one. "gefiltert" lists only the systems
// of the board's two-ways and three-ways; with an incomplete board it says so and lists all. While
// no view is chosen the filter applies without the message; a board without crosses (counters
// emptied) lists all.
SystemList systemList(SystemView view, bool slipOnly, TErg crosses);

// ---- Runs ---------------------------------------------------------------------------------------

// What every run reads from the window.
struct WorkbenchSettings {
    TErg crosses;
    bool privileged = false;  // "Spielausgänge bevorzugen"
    std::vector<PrivilegedPair> pairs;
    bool force = false;            // "Forcieren"
    int strength = 1;              // 1..5
    HitTarget goal;                // of the run's page
    bool storedOrder = false;      // "Originalabwicklung": systems in stored column order
    bool shuffle = true;           // false: the fitting keeps its lists in order
    std::uint64_t passBudget = 0;  // 0: only the Progress stops a fitting
};

enum class RunOutcome { None, Full, Thinned, System, Special };

struct [[nodiscard]] WorkbenchResult {
    // The way the system flow made its rows; the rank reduction and the adjustment say System
    // when a directory system gave them.
    RunOutcome how = RunOutcome::None;
    std::optional<SystemChoice> system;  // the system used, when one was
    bool produced = false;               // `rows` go into the page's grid
    TPufM rows;
    std::string message;            // the information to show; empty when none
    bool busy = false;              // the run entered the busy state (timer, stop button, busy cursor)
    bool fullTicked = false;        // the answer Yes ticked "Als Vollsystem entwickeln"
    bool fileLabelCleared = false;  // the adjustment empties the file label
    std::optional<FitResult> fit;   // the thinning or filling, when one ran
};

// Answers the confirmation (Yes or No) the system flow asks.
using Confirm = std::function<bool(std::string_view question)>;

// "Tippreihen bilden": `chosen` is the list item (none chosen: nothing), `full` the box "Als
// Vollsystem entwickeln", `wanted` the wanted rows for "Spezialsystem entwickeln".
WorkbenchResult runSystemFlow(const WorkbenchSettings& settings, std::optional<SystemChoice> chosen,
                              bool full, int wanted, const Confirm& confirm, std::mt19937_64& rng,
                              Progress& progress);

// "Tipp kürzen": `degree` 1 to 3 (0: none chosen); `toWanted` the box "Anzahl der Tippreihen auf
// Wunschgröße ändern" with the wanted rows.
WorkbenchResult runRankReduction(const WorkbenchSettings& settings, int degree, bool toWanted, int wanted,
                                 std::mt19937_64& rng, Progress& progress);

// "Anpassung starten" on the rows of the adjustment grid: `toWanted` the box "Auf Wunschanzahl
// ändern", `fromSystem` the box "Versuchen zu optimieren".
WorkbenchResult runAdjustment(const WorkbenchSettings& settings, const TPufM& gridRows, bool toWanted,
                              int wanted, bool fromSystem, std::mt19937_64& rng, Progress& progress);

// The limit field at the start of a run: "0" becomes "1".
std::string startingLimitText(std::string_view text);

namespace workbench_message {
inline constexpr const char* kIncompleteBoard =
    "F\u00fcr jedes Spiel muss mindestens ein Tippzeichen gekreuzt werden.\r\rSonst kann ich kein System "
    "anwenden "
    "bzw. entwickeln und auch nicht k\u00fcrzen.";
inline constexpr const char* kChooseSystem = "Bitte w\u00e4hlen Sie ein System aus.";
inline constexpr const char* kFullTooLarge =
    "Die Anzahl der Tippreihen ist f\u00fcr die Tabelle zu gro\u00df.";
inline constexpr const char* kFullFewer =
    "Die gekreuzte Tippstruktur konnte als Vollsystem mit weniger Reihen als gew\u00fcnscht entwickelt "
    "werden.";
inline constexpr const char* kFullExact =
    "Die gekreuzte Tippstruktur konnte als Vollsystem entwickelt werden.";
inline constexpr const char* kStructureMismatch =
    "Die gekreuzte Tippstruktur stimmt nicht mit der des gew\u00e4hlten Teilsystems \u00fcberein.\r\rSoll "
    "ich die "
    "gekreuzte Tippstruktur als Vollsystem entwickeln?";
inline constexpr const char* kChooseDegree =
    "Bitte w\u00e4hlen Sie einen K\u00fcrzungsgrad.\r\rIch breche erst einmal ab.";
inline constexpr const char* kWantedMissing =
    "Bitte geben Sie in das rot umrandete Eingabefeld die gew\u00fcnschte Anzahl Tippreihen an. Ich breche "
    "erst "
    "einmal ab.";
inline constexpr const char* kFilterNeedsBoard =
    "Bitte kreuzen Sie links eine Tippstruktur an, damit ich wei\u00df, wonach ich filtern soll.";
inline constexpr const char* kMarkersAreAutomatic =
    "Diese \"X\" werden automatisch gesetzt und gel\u00f6scht";
std::string privilegeNotCrossed(int game);
std::string privilegeContradiction(int game);
}  // namespace workbench_message

}  // namespace velmora
