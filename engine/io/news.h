#pragma once
// The news page of the maker's server, shown in the main window's news panel.

#include <string>

#include "engine/io/http_client.h"
#include "engine/io/server.h"

namespace velmora {

inline constexpr const char* kNoConnectionNewsMessage =
    "Über dieses kleine Fenster werden aktuelle Informationen zum Programm oder TOTO-Thema aufgerufen.\r\r"
    "Da diese online sind, muss eine Verbindung zum Internet bestehen.";

struct [[nodiscard]] NewsResult {
    bool connected = false;  // the server answered with the page
    std::string html;        // the page as UTF-8
};

NewsResult loadNews(HttpClient& http, const MakerServer& server);

}  // namespace velmora
