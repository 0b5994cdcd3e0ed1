#pragma once
// Blocking HTTP(S) requests on libcurl: user agent "Velmora", caches bypassed, a time limit for the
// whole request, a size limit for every answer, and redirects only within the same host and never
// from https to http.

#include <chrono>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace velmora {

// The most a page or file from outside may hold; readers of downloaded text refuse more.
inline constexpr std::size_t kMaxPageBytes = 4 * 1024 * 1024;

// How long a request may take as a whole (connecting, redirects and all data) and how long the
// connection alone may take.
inline constexpr std::chrono::milliseconds kRequestTimeout{20'000};
inline constexpr std::chrono::milliseconds kConnectTimeout{5'000};

struct [[nodiscard]] HttpResponse {
    bool ok = false;  // a response arrived with status 200..299
    long status = 0;  // HTTP status, 0 when no response arrived
    std::string body;
    std::string error;       // why it failed: a German sentence, for messages
    std::string dateHeader;  // the Date header, when present
};

// Receives a body piece by piece; returning false stops the transfer.
using BodyStream = std::function<bool(std::string_view chunk)>;

class HttpClient {
  public:
    virtual ~HttpClient() = default;
    // A body longer than `maxBytes` makes the request fail.
    virtual HttpResponse get(const std::string& url, std::size_t maxBytes) = 0;
    HttpResponse get(const std::string& url) { return get(url, kMaxPageBytes); }
    virtual HttpResponse head(const std::string& url) = 0;
    // The body of a successful answer goes to `sink` as it arrives instead of into `body`, for
    // files too large to hold. This fallback holds it once and hands it over whole.
    virtual HttpResponse stream(const std::string& url, std::size_t maxBytes, const BodyStream& sink);
};

class CurlHttpClient final : public HttpClient {
  public:
    explicit CurlHttpClient(std::chrono::milliseconds requestTimeout = kRequestTimeout,
                            std::chrono::milliseconds connectTimeout = kConnectTimeout);
    using HttpClient::get;
    HttpResponse get(const std::string& url, std::size_t maxBytes) override;
    HttpResponse head(const std::string& url) override;
    HttpResponse stream(const std::string& url, std::size_t maxBytes, const BodyStream& sink) override;

  private:
    HttpResponse perform(const std::string& url, bool headOnly, std::size_t maxBytes,
                         const BodyStream* sink = nullptr);
    std::chrono::milliseconds requestTimeout_;
    std::chrono::milliseconds connectTimeout_;
};

// Whether a redirect from `from` to `to` may be followed: both web addresses, the same host, and
// not from https to http. Otherwise `why` gets the German reason.
bool redirectAllowed(const std::string& from, const std::string& to, std::string* why = nullptr);

// The German sentence for a libcurl result code (a CURLcode); codes without a sentence of their
// own get a general one followed by libcurl's text.
std::string httpErrorText(int curlCode);
// The German sentence for an answer longer than `maxBytes`.
std::string tooLargeText(std::size_t maxBytes);

// True when the server behind `baseAddress` answers at all (any HTTP status); otherwise `error`
// gets the reason.
bool serverReachable(HttpClient& client, const std::string& baseAddress, std::string* error = nullptr);

}  // namespace velmora
