#pragma once
// Blocking HTTP(S) requests on libcurl: user agent "Velmora", caches bypassed, timeouts.

#include <cstddef>
#include <string>

namespace velmora {

// The most a page or file from outside may hold; readers of downloaded text refuse more.
inline constexpr std::size_t kMaxPageBytes = 4 * 1024 * 1024;

struct [[nodiscard]] HttpResponse {
    bool ok = false;  // a response arrived with status 200..299
    long status = 0;  // HTTP status, 0 when no response arrived
    std::string body;
    std::string error;       // why it failed, for messages
    std::string dateHeader;  // the Date header, when present
};

class HttpClient {
  public:
    virtual ~HttpClient() = default;
    virtual HttpResponse get(const std::string& url) = 0;
    virtual HttpResponse head(const std::string& url) = 0;
};

class CurlHttpClient final : public HttpClient {
  public:
    explicit CurlHttpClient(long timeoutSeconds = 10, long connectTimeoutSeconds = 5);
    HttpResponse get(const std::string& url) override;
    HttpResponse head(const std::string& url) override;

  private:
    HttpResponse perform(const std::string& url, bool headOnly);
    long timeout_;
    long connectTimeout_;
};

// True when the server behind `baseAddress` answers at all (any HTTP status).
bool serverReachable(HttpClient& client, const std::string& baseAddress);

}  // namespace velmora
