/*
 * Fetches the news page after a check that the server answers; if either step fails, the result
 * stays unconnected and empty.
 */
#include "engine/io/news.h"

#include "engine/format/codepage.h"

namespace velmora {

NewsResult loadNews(HttpClient& http, const MakerServer& server) {
    NewsResult result;
    if (!serverReachable(http, server.baseAddress())) return result;
    const HttpResponse page = http.get(server.url(MakerServer::newsPath()));
    if (!page.ok) return result;
    result.connected = true;
    result.html = userTextToUtf8(page.body);
    return result;
}

}  // namespace velmora
