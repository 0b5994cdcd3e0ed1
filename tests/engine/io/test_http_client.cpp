#include <gtest/gtest.h>

#include "engine/io/http_client.h"
#include "tests/support/http_server.h"

using namespace velmora;

TEST(HttpClient, GetsFilesSendsUserAgentAndBypassesCaches) {
    test_support::HttpServer server;
    server.serve("/downloads/ligen.dat", {200, std::string("AB\0C", 4)});
    CurlHttpClient client(5, 2);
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
    CurlHttpClient client(5, 2);
    const HttpResponse missing = client.get(server.base() + "/missing");
    EXPECT_FALSE(missing.ok);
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
    CurlHttpClient client(5, 2);
    EXPECT_TRUE(serverReachable(client, server.base()));  // a 404 still proves the server answers
    EXPECT_FALSE(serverReachable(client, "http://127.0.0.1:" + std::to_string(test_support::closedPort())));
    EXPECT_FALSE(serverReachable(client, ""));
}
