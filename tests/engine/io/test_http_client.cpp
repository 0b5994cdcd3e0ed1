/*
 * Runs the curl client against small local servers that answer, stay silent, cut answers short or
 * redirect, as each test sets up through serve(). A path has to be registered before the client
 * asks for it; the server records requests, so tests can also prove what was sent or never asked.
 * Success means a complete answer within the size and time limits. Every failure tested must leave
 * `ok` false, and the messages compared are German. The pure functions for redirects and error
 * texts are also tested directly, without a connection.
 */
#include <gtest/gtest.h>

#include <curl/curl.h>

#include <chrono>

#include "engine/io/http_client.h"
#include "tests/support/http_server.h"

using namespace velmora;
using namespace std::chrono_literals;
using Answer = test_support::HttpServer::Answer;

TEST(HttpClient, GetsFilesSendsUserAgentAndBypassesCaches) {
    test_support::HttpServer server;
    // The length is given because a plain C string would end at the zero byte. The body must
    // arrive with all four bytes, as the files fetched are binary.
    server.serve("/downloads/ligen.dat", {200, std::string("AB\0C", 4)});
    CurlHttpClient client(5s, 2s);
    const HttpResponse r = client.get(server.base() + "/downloads/ligen.dat");
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.body, std::string("AB\0C", 4));
    EXPECT_EQ(r.dateHeader, "Sat, 03 Jan 2026 14:00:00 GMT");
    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].userAgent, "Velmora");
    EXPECT_NE(requests[0].headers.find("Cache-Control: no-cache"), std::string::npos);
}

TEST(HttpClient, FailuresAreNotSuccess) {
    test_support::HttpServer server;
    server.serve("/broken", {500, "oops"});
    CurlHttpClient client(5s, 2s);
    const HttpResponse missing = client.get(server.base() + "/missing");
    EXPECT_FALSE(missing.ok);
    // The status survives a failed request, so a caller can tell a missing file from a server that
    // did not answer, which gives 0 below.
    EXPECT_EQ(missing.status, 404);
    EXPECT_FALSE(client.get(server.base() + "/broken").ok);
    const HttpResponse refused =
        client.get("http://127.0.0.1:" + std::to_string(test_support::closedPort()) + "/x");
    EXPECT_FALSE(refused.ok);
    EXPECT_EQ(refused.status, 0);
    EXPECT_FALSE(refused.error.empty());
    EXPECT_FALSE(client.get("file:///etc/passwd").ok) << "only web addresses are fetched";
}

TEST(HttpClient, ReachabilityIsARealCheck) {
    test_support::HttpServer server;
    CurlHttpClient client(5s, 2s);
    EXPECT_TRUE(serverReachable(client, server.base()));  // a 404 still proves the server answers
    std::string why;
    // The reason is an optional out parameter; the other calls in this test leave it out.
    EXPECT_FALSE(
        serverReachable(client, "http://127.0.0.1:" + std::to_string(test_support::closedPort()), &why));
    EXPECT_EQ(why, httpErrorText(CURLE_COULDNT_CONNECT));
    EXPECT_FALSE(serverReachable(client, ""));
}

// Every answer is held to the caller's size limit, whether the server announces its length, lies
// about it or sends no length at all.
TEST(HttpClient, AnswersBeyondTheSizeLimitFail) {
    test_support::HttpServer server;
    // The limit is inclusive: 1000 bytes pass, 1001 fail.
    constexpr std::size_t limit = 1000;
    server.serve("/exact", {200, std::string(limit, 'a')});
    server.serve("/announced", {200, std::string(limit + 1, 'a')});
    // Without a length the excess shows only while data arrives, so checking the Content-Length
    // header is not enough. The 100 MB answers make sure that the transfer is stopped early.
    server.serve("/unannounced", {.status = 200, .body = std::string(limit + 1, 'a'), .withoutLength = true});
    server.serve("/endless", {.status = 200, .withoutLength = true, .fillerBytes = 100'000'000});
    server.serve("/huge", {.status = 200, .fillerBytes = 100'000'000});
    CurlHttpClient client(5s, 2s);
    const HttpResponse exact = client.get(server.base() + "/exact", limit);
    EXPECT_TRUE(exact.ok);
    EXPECT_EQ(exact.body.size(), limit);
    for (const char* path : {"/announced", "/unannounced", "/endless"}) {
        const HttpResponse r = client.get(server.base() + path, limit);
        EXPECT_FALSE(r.ok) << path;
        // The part received before the stop is dropped, so no caller can mistake it for a whole
        // file.
        EXPECT_TRUE(r.body.empty()) << path;
        EXPECT_EQ(r.error, "Die Antwort des Servers ist zu groß (mehr als 1.000 Bytes).") << path;
    }
    // the default limit for pages: 100 MB, announced or not, stop at 4 MB
    for (const char* path : {"/huge", "/endless"}) {
        // No limit is passed here, so the default kMaxPageBytes applies.
        const HttpResponse r = client.get(server.base() + path);
        EXPECT_FALSE(r.ok) << path;
        EXPECT_EQ(r.error, tooLargeText(kMaxPageBytes)) << path;
    }
}

TEST(HttpClient, BodiesCutShortFail) {
    test_support::HttpServer server;
    // announces more than it sends, then closes
    server.serve("/cut", {.status = 200, .body = "ABC", .contentLength = 1648});
    CurlHttpClient client(5s, 2s);
    const HttpResponse r = client.get(server.base() + "/cut");
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.error, httpErrorText(CURLE_PARTIAL_FILE));
}

// A server that accepts and then stays silent, or sends a byte now and then, is ended by the time
// limit of the whole request, not only of a stall.
TEST(HttpClient, TheWholeRequestHasATimeLimit) {
    test_support::HttpServer server;
    server.serve("/silent", {.silent = true});
    // At one byte every 20 ms, 1000 bytes would take about 20 seconds. Data keeps coming, so a
    // limit on idle time alone would never end it.
    server.serve("/drip", {.status = 200, .fillerBytes = 1'000, .dripMs = 20});
    CurlHttpClient client(300ms, 300ms);
    for (const char* path : {"/silent", "/drip"}) {
        // The steady clock is not affected when the system time is set during the test.
        const auto start = std::chrono::steady_clock::now();
        const HttpResponse r = client.get(server.base() + path);
        const auto took = std::chrono::steady_clock::now() - start;
        EXPECT_FALSE(r.ok) << path;
        EXPECT_EQ(r.error, httpErrorText(CURLE_OPERATION_TIMEDOUT)) << path;
        // Ten times the 300 ms limit leaves room for a slow machine, yet stays far below the 20
        // seconds of the full drip.
        EXPECT_LT(took, 3s) << path;
    }
}

TEST(HttpClient, RedirectsStayOnTheHost) {
    test_support::HttpServer server, other;
    // A relative target stays on the same host and is followed; the body checked below is that of
    // /here.
    server.serve("/moved", {.status = 302, .location = "/here"});
    server.serve("/here", {200, "ABCD"});
    server.serve("/away",
                 {.status = 302, .location = "http://localhost:" + std::to_string(other.port()) + "/x"});
    // Points at itself, so the host check passes each time and only the limit on the number of
    // redirects ends it.
    server.serve("/loop", {.status = 301, .location = "/loop"});
    other.serve("/x", {200, "<html>fremd</html>"});
    CurlHttpClient client(5s, 2s);
    const HttpResponse moved = client.get(server.base() + "/moved");
    EXPECT_TRUE(moved.ok);
    EXPECT_EQ(moved.body, "ABCD");

    const HttpResponse away = client.get(server.base() + "/away");
    EXPECT_FALSE(away.ok);
    EXPECT_TRUE(away.body.empty());
    EXPECT_EQ(away.error,
              "Der Server leitet auf einen anderen Rechner um; der Umleitung wird nicht gefolgt.");
    // An error alone could also come after the foreign page was fetched; the empty request list
    // shows that the target was checked before connecting.
    EXPECT_TRUE(other.requests().empty()) << "the other host is never asked";

    const HttpResponse loop = client.get(server.base() + "/loop");
    EXPECT_FALSE(loop.ok);
    EXPECT_EQ(loop.error, httpErrorText(CURLE_TOO_MANY_REDIRECTS));
}

TEST(HttpClient, RedirectTargetsAreChecked) {
    struct Case {
        const char* from;
        const char* to;
        bool allowed;
    };
    const Case cases[] = {
        {"https://www.velmora.de/a", "https://www.velmora.de/b", true},
        {"https://www.velmora.de/a", "https://WWW.Velmora.DE:8443/b", true},
        {"http://www.velmora.de/a", "https://www.velmora.de/a", true},  // an upgrade to https
        {"http://www.velmora.de/a", "http://www.velmora.de/b", true},
        {"https://www.velmora.de/a", "http://www.velmora.de/a", false},  // from https down to http
        {"https://www.velmora.de/a", "https://velmora.de/a", false},     // another host
        {"https://www.velmora.de/a", "https://www.velmora.de.evil.example/a", false},
        {"http://127.0.0.1:80/a", "http://localhost/a", false},
        {"https://www.velmora.de/a", "ftp://www.velmora.de/a", false},
        {"https://www.velmora.de/a", "file:///etc/passwd", false},
    };
    for (const Case& c : cases) {
        std::string why;
        EXPECT_EQ(redirectAllowed(c.from, c.to, &why), c.allowed) << c.from << " -> " << c.to;
        // The reason is filled exactly when the redirect is refused.
        EXPECT_EQ(why.empty(), c.allowed) << c.from << " -> " << c.to;
    }
    std::string why;
    redirectAllowed("https://h/a", "http://h/a", &why);
    EXPECT_EQ(
        why,
        "Der Server leitet von einer gesicherten auf eine ungesicherte Verbindung um; der Umleitung wird "
        "nicht gefolgt.");
}

// curl's own texts are English; the program's messages are German.
TEST(HttpClient, ErrorsAreGermanSentences) {
    test_support::HttpServer server;
    CurlHttpClient client(5s, 2s);
    // TLS spoken to a server that does not speak it
    const HttpResponse tls = client.get("https://127.0.0.1:" + std::to_string(server.port()) + "/");
    EXPECT_EQ(tls.error, "Die gesicherte Verbindung (TLS) zum Server kommt nicht zustande.");
    const HttpResponse refused =
        client.get("http://127.0.0.1:" + std::to_string(test_support::closedPort()) + "/x");
    EXPECT_EQ(refused.error,
              "Der Server nimmt keine Verbindung an (Verbindung abgelehnt oder Server nicht erreichbar).");

    // These codes are passed in directly, since an unknown host or a bad certificate would need a
    // network set up for it. For codes without an entry, the expected text is built with
    // curl_easy_strerror, so a change of wording in libcurl does not break the test.
    const std::pair<CURLcode, const char*> texts[] = {
        {CURLE_OPERATION_TIMEDOUT, "Der Server hat nicht rechtzeitig geantwortet (Zeitüberschreitung)."},
        {CURLE_COULDNT_RESOLVE_HOST, "Der Server wurde nicht gefunden: sein Name ist unbekannt."},
        {CURLE_PEER_FAILED_VERIFICATION,
         "Das Zertifikat des Servers kann nicht bestätigt werden; die gesicherte Verbindung (TLS) kommt "
         "nicht "
         "zustande."},
        {CURLE_UNSUPPORTED_PROTOCOL,
         "Die Adresse ist keine Web-Adresse (nur http und https werden abgerufen)."},
    };
    for (const auto& [code, text] : texts) EXPECT_EQ(httpErrorText(code), text) << code;
    // any other code: a German sentence, then libcurl's own words
    EXPECT_EQ(httpErrorText(CURLE_OUT_OF_MEMORY),
              std::string("Die Übertragung ist gescheitert (libcurl meldet: ") +
                  curl_easy_strerror(CURLE_OUT_OF_MEMORY) + ").");
}
