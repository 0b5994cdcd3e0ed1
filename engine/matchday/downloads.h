#pragma once
// Downloads of the matchday editor: matchday files and results files from the maker's server,
// and stake and payouts from a lottery operator's results page.

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/io/data_folder.h"
#include "engine/io/http_client.h"
#include "engine/io/server.h"
#include "engine/model/dates.h"
#include "engine/model/records.h"

namespace velmora {

inline constexpr const char* kNoConnectionMessage =
    "Für den Download muss eine Verbindung zum Internet bestehen.\r\rIch breche ab.";
inline constexpr const char* kResultsNotYetOnlineMessage =
    "Für den gewählten Spieltag sind noch keine Ergebnisse online. Versuchen Sie es bitte später noch "
    "einmal.";
inline constexpr const char* kResultsNotOnlineMessage =
    "Für den gewählten Spieltag sind keine Ergebnisse online.";
inline constexpr const char* kNoStakeDataText = "Momentan liegen keine Daten zu Umsatz und Quoten vor.";

// Downloads `url` into `target`: the content goes to `tempFile` first and reaches the target only
// when the server answered with success and at least 4 bytes. On failure the target is untouched.
bool downloadFile(HttpClient& http, const std::string& url, const std::filesystem::path& tempFile,
                  const std::filesystem::path& target, std::string* error = nullptr);

// The matchday file of date D from the maker's server into the matchday folder.
struct [[nodiscard]] MatchdayDownload {
    bool connected = false;
    bool ok = false;
    std::filesystem::path file;  // spieltage/ddmmyyyy.sptag
};
MatchdayDownload downloadMatchday(HttpClient& http, const MakerServer& server, const DataPaths& paths,
                                  const std::filesystem::path& tempFile, TDate matchday);

// The results file of date D. Nothing happens before the day after the matchday.
struct [[nodiscard]] ResultsDownload {
    bool attempted = false;  // false before D + 1 day
    bool connected = false;
    bool downloaded = false;
    std::string message;                     // the not-online message when the download failed
    std::optional<TErgebnisRecord> results;  // the file in the folder, new or from before
    std::string readError;                   // when that file cannot be read
};
ResultsDownload downloadResults(HttpClient& http, const MakerServer& server, const DataPaths& paths,
                                const std::filesystem::path& tempFile, TDate matchday, TDate now);

// The lottery operator's results page below its address, the setting kLotteryAddress.
inline constexpr const char* kLotteryPagePath =
    "/portal/zahlen-quoten/gewinnzahlen/toto/zahlen-und-quoten.jsp";
std::string lotteryPageUrl(const std::string& baseAddress, const std::string& dateText);

// The text of an HTML page's body, one line per block.
std::string htmlToText(std::string_view html);

struct [[nodiscard]] OddsPage {
    bool stakeLineFound = false;
    bool stakeAvailable = false;
    std::string stake;                                  // the stake text without "EUR", trimmed
    std::optional<std::array<std::string, 4>> payouts;  // all four found
};
OddsPage parseOddsPage(std::string_view bodyText);

// Saturdays from 02.07.2005 in steps of 7 days up to the last Saturday on or before today − 2
// (list S); S′ adds the following Saturday, and one more when today is a Sunday.
struct SaturdayLists {
    std::vector<TDate> saved;  // S′ (saving, downloads)
    std::vector<TDate> odds;   // S (odds query)
};
SaturdayLists saturdayLists(TDate today);

}  // namespace velmora
