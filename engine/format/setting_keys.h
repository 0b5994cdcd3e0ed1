#pragma once
// Every key of the settings file, each declared once with its section, its type and the value a
// missing key reads as. Windows and the engine read and write settings only through these.

#include <string>
#include <string_view>

namespace velmora {

// One key: section, key name and the value a missing (or unreadable) key gives. T is int, bool
// or std::string.
template <typename T>
struct Setting {
    std::string section;
    std::string key;
    T fallback;
};

// Keys made of a fixed stem, a variable part and a fixed suffix: "aktiv" + group number, a
// window's name + "-left". Each member gets its default where the family's keys are formed below.
template <typename T>
struct SettingFamily {
    std::string section;
    std::string stem;
    std::string suffix;
    Setting<T> member(std::string_view part, T fallback) const {
        return {section, stem + std::string(part) + suffix, std::move(fallback)};
    }
};

// ---- Program ----------------------------------------------------------------------------------

// Shows "Baue jetzt Modul …" when each window is created; written back as false at start.
inline const Setting<bool> kDebugMode{"Support", "Debug", false};

// ---- Web addresses ----------------------------------------------------------------------------

// The maker's server: matchday, results and data files, the news page.
inline const Setting<std::string> kServerAddress{"Server", "Adresse", "https://www.velmora.de"};
// The lottery operator's results page with stake and payouts.
inline const Setting<std::string> kLotteryAddress{"Server", "Lotterie", "https://www.toto-lotterie.de"};
// The bookmakers' odds page the odds converter links to.
inline const Setting<std::string> kBookmakerAddress{"Server", "Buchmacher",
                                                    "https://www.wettquoten-vergleich.de"};
// The live-score site whose day pages the live view reads; no default: nothing is asked for until
// the user sets it.
inline const Setting<std::string> kLiveTickerAddress{"Server", "LiveTicker", ""};
// The web server whose Date header gives the time; when the key is missing, the maker's server
// (`Adresse`) is asked: timeServerAddress() applies that rule.
inline const Setting<std::string> kTimeServerAddress{"Server", "Zeitserver", ""};

// ---- Update check ---------------------------------------------------------------------------

// The maker's public Ed25519 key (base64) that every update manifest must be signed with; the
// default is the maker's key. A value that is not 32 bytes of base64 refuses every update.
inline const Setting<std::string> kUpdateKey{"Update", "Schluessel",
                                             "IaV2oKZKc3YnkacfVUiHlA+b1QF4HpBP7HiYNrT9jEA="};

// ---- Live view --------------------------------------------------------------------------------

// The query state file (temp/<matchday date>.ini), not the settings file: per game number whether
// the game is locked.
inline const SettingFamily<bool> kQueryStateKeys{"Abgefragt", "", ""};

// The matchday the live view reads when it is created, with its switch.
inline const Setting<bool> kLiveMatchdayAtStart{"SpieltagEinlesen", "LiveJa", false};
inline const Setting<std::string> kLiveMatchdayFile{"SpieltagEinlesen", "Live", ""};
// Polling, the goal sound and the interval position 1..6, written when the live view closes.
inline const Setting<bool> kLivePollAutomatically{"SpieltagLive", "Abfrage", false};
inline const Setting<bool> kLiveGoalSound{"SpieltagLive", "Ton", true};
inline const Setting<int> kLivePollInterval{"SpieltagLive", "AbfrageIntervall", 2};
// The tip files the live view opens when it is created: their switch, their number and "Datei" + n.
inline const Setting<bool> kLiveTipsAtStart{"Spielscheine", "LiveJa", false};
inline const Setting<int> kLiveTipCount{"Spielscheine", "Anzahl", 0};
inline const SettingFamily<std::string> kLiveTipFileKeys{"Spielscheine", "Datei", ""};

// ---- Row view ---------------------------------------------------------------------------------

// The row view's position; a missing key centres the window in that direction.
inline const Setting<int> kLookLeft{"Fenster", "Look-Left", 0};
inline const Setting<int> kLookTop{"Fenster", "Look-Top", 0};

// ---- Window positions -------------------------------------------------------------------------

struct WindowPosition {
    int left = 0;
    int top = 0;
};

inline const SettingFamily<int> kWindowLeftKeys{"Position", "", "-left"};
inline const SettingFamily<int> kWindowTopKeys{"Position", "", "-top"};
inline constexpr WindowPosition kDefaultWindowPosition{0, 70};
inline constexpr WindowPosition kMenuBarDefaultPosition{0, 0};

// Both keys of a window's position: its name followed by "-left" and "-top".
struct PositionSetting {
    Setting<int> left;
    Setting<int> top;
};
inline PositionSetting windowPosition(std::string_view windowName,
                                      WindowPosition fallback = kDefaultWindowPosition) {
    return {kWindowLeftKeys.member(windowName, fallback.left),
            kWindowTopKeys.member(windowName, fallback.top)};
}

// ---- Matchday editor --------------------------------------------------------------------------

// Threshold in percent for grade "D", as typed ("12,00").
inline const Setting<std::string> kDLimit{"Spieltag", "DTW", "12"};

// ---- Structure window -------------------------------------------------------------------------

inline const Setting<std::string> kWantedRows{"Tippreihen", "Anzahl", "12"};
// Apply a structure file's table when it is read.
inline const Setting<bool> kStructureApplyOnRead{"Struktur", "Transfer", true};
// Read the remembered structure file at start, and the file itself.
inline const Setting<bool> kStructureFileAtStart{"Struktur", "Einlesen", false};
inline const Setting<std::string> kStructureFile{"StrukturEinlesen", "Baukasten", ""};
// Read the remembered matchday at start, and the file itself (the quote check reads it as well).
inline const Setting<bool> kStructureMatchdayAtStart{"SpieltagEinlesen", "BaukastenJa", false};
inline const Setting<std::string> kStructureMatchdayFile{"SpieltagEinlesen", "Baukasten", ""};

// ---- Pool view --------------------------------------------------------------------------------

// The separator choice of the row text (index into the separator list).
inline const Setting<int> kPoolSeparator{"Pool", "TextTrenner", 0};
// The initial separator choice of the row-grid frames and of the workbench's pages.
inline const Setting<int> kRowGridSeparator{"Text", "Trenner", 0};

// ---- Row creation workbench ------------------------------------------------------------------

inline const Setting<int> kBenchBudget1{"Optimierung", "Dauer1", 1};  // up-down position 1..10
inline const Setting<int> kBenchBudget2{"Optimierung", "Dauer2", 1};
inline const Setting<std::string> kBenchWantedRows{"Optimierung", "TRAnzahl", "72"};
// "PrivSpiel1" … "PrivSpiel4" (game, default 0) and "PrivAusgang1" … (outcome position, default 1).
inline const SettingFamily<int> kBenchPrivilegedGames{"Optimierung", "PrivSpiel", ""};
inline const SettingFamily<int> kBenchPrivilegedOutcomes{"Optimierung", "PrivAusgang", ""};
inline const Setting<bool> kBenchFromSystem{"Optimierung", "OptiVersuch", false};
inline const Setting<bool> kBenchToWanted{"Optimierung", "Wunsch", false};
inline const Setting<bool> kBenchPrivileged{"Optimierung", "Priv", false};
inline const Setting<bool> kBenchAsBanker{"Optimierung", "AlsBank", false};
// The ABC base tip: "Alle Tippzeichen vertreten".
inline const Setting<bool> kBenchAllOutcomes{"Optimierung", "TZalle", true};

// ---- Same-as tip ------------------------------------------------------------------------------

inline const Setting<bool> kSameAsShowDistribution{"Genauso", "TZVertAnzeige", true};
inline const Setting<bool> kSameAsEveryOutcome{"Genauso", "AlleTZ", true};
inline const Setting<bool> kSameAsRunRule{"Genauso", "KombiKontrolle", true};
inline const Setting<bool> kSameAsSound{"Genauso", "Ton", true};
inline const Setting<int> kSameAsRunLimit{"Genauso", "KombiLimit", 3};
inline const Setting<std::string> kSameAsRows{"Genauso", "Reihen", ""};
inline const Setting<bool> kBenchForce{"Optimierung", "Force", false};
inline const Setting<bool> kBenchAllCounts{"Optimierung", "TZalle", true};
inline const Setting<int> kBenchForceStrength{"Optimierung", "ForceGrad", 1};
inline const Setting<bool> kBenchGoal1{"Optimierung", "Ziel1", false};
inline const Setting<bool> kBenchGoal2{"Optimierung", "Ziel2", false};
inline const Setting<int> kBenchGoalDirection1{"Optimierung", "was", 0};
inline const Setting<int> kBenchGoalDirection2{"Optimierung", "was2", 0};
inline const Setting<int> kBenchGoalClass1{"Optimierung", "Treffer", 9};
inline const Setting<int> kBenchGoalClass2{"Optimierung", "Treffer2", 9};
inline const Setting<std::string> kBenchGoalLimit1{"Optimierung", "Limit", "1"};
inline const Setting<std::string> kBenchGoalLimit2{"Optimierung", "Limit2", "1"};
inline const Setting<bool> kBenchSlipSystemsOnly{"Optimierung", "nur", false};

// ---- Base-tip systems ---------------------------------------------------------------------------

inline const Setting<bool> kBaseTipShuffle{"GT", "Zufall", true};

// ---- Basic and special filters ----------------------------------------------------------------

inline const SettingFamily<int> kFilterSliderKeys{"Filter", "sl", ""};
inline const SettingFamily<bool> kFilterGroupKeys{"Filter", "aktiv", ""};

// "sl11" … "sl92": criterion 1–9's lower (bound 1) or upper (bound 2) slider; the default is the
// fresh installation's value.
Setting<int> filterSlider(int criterion, int bound);
// "aktiv1" … "aktiv4": whether filter group 1–4 is switched on; groups 1 to 3 are by default.
Setting<bool> filterGroupActive(int group);

// Show the pairing of the game under the mouse.
inline const Setting<bool> kSpecialFilterGameInfos{"FilterSpezial", "Spielinfos", true};

// ---- Quote check ------------------------------------------------------------------------------

inline const Setting<bool> kQuoteCheckMatchdayAtStart{"SpieltagEinlesen", "QCheckJa", false};
inline const Setting<std::string> kQuoteCheckMatchdayFile{"SpieltagEinlesen", "QCheck", ""};

// ---- Analysis ---------------------------------------------------------------------------------

// Check all guarantees ("cbAlles"), else the item 0–2 of "RGGarantie".
inline const Setting<bool> kAnalyseAll{"Analyse", "Alles", true};
inline const Setting<int> kAnalyseGuarantee{"Analyse", "Garantie", 0};

// ---- Prize tables -----------------------------------------------------------------------------

// The system list holds only the systems of the betting slips ("cbNur").
inline const Setting<bool> kPrizeTableSlipSystemsOnly{"GewTab", "Nur", false};
// The item of "Darstellung für Anzahl Richtige": 0 for 12 down to 5 for 7.
inline const Setting<int> kPrizeTableXlLowestItem{"GarantieXL", "BisRi", 0};

// ---- Input window ---------------------------------------------------------------------------

// The separator choice of "Als Text speichern", written under both keys.
inline const Setting<int> kInputSeparator{"SpeichernTxt", "Eing", 0};
inline const Setting<int> kInputTextSeparator{"Eingabe", "TextTrenner", 0};
// "Dopplungen automatisch löschen".
inline const Setting<bool> kInputAutoDuplicates{"Einlesen", "DoppAuto", false};

// ---- Printing into slips ------------------------------------------------------------------

// The slip format opened last, loaded when the print window is shown.
inline const Setting<std::string> kPrintFormatFile{"Druck", "Formatdatei", ""};
// The field arrangement: 0 one row, 1 two rows.
inline const Setting<int> kPrintArrangement{"Druck", "Reihen", 0};
// "Zusatz1" … "Zusatz4": the "ja" ticks of the additional games.
inline const SettingFamily<bool> kPrintExtraKeys{"Druck", "Zusatz", ""};
inline const Setting<bool> kPrintSlipNumber{"Druck", "ScheinNr", true};
inline const Setting<bool> kPrintAskAfterSlip{"Druck", "Fragen", true};
// ---- Statistics of winning rows --------------------------------------------------------------

// "spinQF", the item of "RGQF" (0 "JP", 1 "<", 2 ">"), "cbZeit" and "cbQF".
inline const Setting<int> kStatisticsQuoteFactorValue{"Statistik", "QFwert", 5};
inline const Setting<int> kStatisticsQuoteFactorChoice{"Statistik", "QFwie", 0};
inline const Setting<bool> kStatisticsByDate{"Statistik", "Zeit", true};
inline const Setting<bool> kStatisticsByQuoteFactor{"Statistik", "QF", false};

// ---- Picture window ---------------------------------------------------------------------------

// The folder pictures were last saved to.
inline const Setting<std::string> kPictureFolder{"Abbild", "Pfad", ""};

}  // namespace velmora
