/*
 * Fetches web addresses through libcurl under a size limit and one deadline, following redirects
 * itself. get, head and stream of CurlHttpClient all end in perform, which sets up one handle and
 * runs one transfer per hop. During a transfer libcurl calls appendBody and readHeader, which
 * report back through the shared BodySink and the response's date text. perform then looks at the
 * sink's flags, at curl's code and at the status, in that order, and asks redirectAllowed before
 * it requests a new address. Failures come back as German text in the response.
 */
#include "engine/io/http_client.h"

#include <curl/curl.h>

#include <cctype>
#include <memory>
#include <mutex>
#include <optional>

#include "engine/model/numbers.h"
#include "engine/model/strings.h"

namespace velmora {

namespace {
// Shared by all clients, so that libcurl's global setup runs once however many are built and on
// whichever threads.
std::once_flag curlInit;

// perform counts hops from 0 and refuses a redirect at hop 5, so at most six requests go out for
// one call.
constexpr int kMaxRedirects = 5;

// State shared between perform and appendBody for all hops of one call. The two flags record why
// appendBody ended a transfer, because curl reports the same write error for both causes.
struct BodySink {
    std::string* body;
    std::size_t maxBytes;
    bool exceeded = false;
    CURL* curl = nullptr;
    const BodyStream* stream = nullptr;  // receives the body of a successful answer
    std::size_t streamed = 0;
    bool stopped = false;  // the stream asked to stop
};

// Without a Content-Length the size limit can only be kept here, while the data arrives.
size_t appendBody(char* data, size_t size, size_t count, void* user) {
    auto* sink = static_cast<BodySink*>(user);
    const size_t n = size * count;
    long status = 0;
    // The headers precede the body, so the status is already known when the first piece arrives.
    if (sink->stream) curl_easy_getinfo(sink->curl, CURLINFO_RESPONSE_CODE, &status);
    // Bodies of redirects and error answers take the path further down, so the stream receives no
    // piece of them.
    if (sink->stream && status >= 200 && status < 300) {
        // Checked before the piece is handed on: with a limit of 1000 and 900 streamed, a piece of
        // 200 is refused whole and the stream has seen 900 bytes.
        if (sink->streamed + n > sink->maxBytes) {
            sink->exceeded = true;
            return 0;
        }
        sink->streamed += n;
        if (!(*sink->stream)(std::string_view(data, n))) {
            sink->stopped = true;
            return 0;
        }
        return n;
    }
    if (sink->body->size() + n > sink->maxBytes) {
        sink->exceeded = true;
        return 0;  // anything short of n ends the transfer
    }
    sink->body->append(data, n);
    return n;
}

// libcurl calls this once per header line, line end included, which is why the value is trimmed at
// both ends. The name is compared without regard to case, since HTTP/2 sends it in lower case. A
// later Date line replaces an earlier one. The full size must be returned for every line, as any
// other count makes curl abort.
size_t readHeader(char* data, size_t size, size_t count, void* user) {
    std::string line(data, size * count);
    if (line.size() > 5 && equalsNoCase(std::string_view(line).substr(0, 5), "Date:")) {
        std::string value = line.substr(5);
        while (!value.empty() && std::isspace(static_cast<unsigned char>(value.front()))) value.erase(0, 1);
        while (!value.empty() && std::isspace(static_cast<unsigned char>(value.back()))) value.pop_back();
        *static_cast<std::string*>(user) = value;
    }
    return size * count;
}

struct UrlParts {
    std::string scheme, host;
};

// Yields nothing when the address cannot be parsed or lacks a scheme or host; with flags 0 curl
// does not guess a missing scheme.
std::optional<UrlParts> splitUrl(const std::string& url) {
    std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> handle(curl_url(), curl_url_cleanup);
    if (!handle || curl_url_set(handle.get(), CURLUPART_URL, url.c_str(), 0) != CURLUE_OK)
        return std::nullopt;
    UrlParts parts;
    for (auto [part, out] :
         {std::pair{CURLUPART_SCHEME, &parts.scheme}, std::pair{CURLUPART_HOST, &parts.host}}) {
        char* text = nullptr;
        if (curl_url_get(handle.get(), part, &text, 0) != CURLUE_OK) return std::nullopt;
        *out = text;
        // The text was allocated by curl and must be released with curl_free once it is copied.
        curl_free(text);
    }
    return parts;
}

// Other 3xx codes such as 300 and 304 count as final answers and end in the status error of
// perform.
bool isRedirect(long status) {
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}
}  // namespace

// Judges a single step from one address to the next: http to https on the same host passes, https
// to http does not. `why` may be null and is written on refusal alone.
bool redirectAllowed(const std::string& from, const std::string& to, std::string* why) {
    const std::optional<UrlParts> a = splitUrl(from), b = splitUrl(to);
    auto refuse = [why](const char* text) {
        if (why) *why = text;
        return false;
    };
    if (!a || !b || (b->scheme != "http" && b->scheme != "https"))
        return refuse(
            "Der Server leitet auf eine Adresse um, die keine Web-Adresse ist; der Umleitung wird "
            "nicht gefolgt.");
    if (a->scheme == "https" && b->scheme != "https")
        return refuse(
            "Der Server leitet von einer gesicherten auf eine ungesicherte Verbindung um; der "
            "Umleitung wird nicht gefolgt.");
    if (!equalsNoCase(a->host, b->host))
        return refuse("Der Server leitet auf einen anderen Rechner um; der Umleitung wird nicht gefolgt.");
    return true;
}

std::string tooLargeText(std::size_t maxBytes) {
    return "Die Antwort des Servers ist zu groß (mehr als " + formatNumber(static_cast<double>(maxBytes), 0) +
           " Bytes).";
}

// Also supplies the texts for outcomes perform detects itself, such as a spent deadline or too
// many redirects. The write error has no case of its own because perform checks the sink's flags
// before it translates a code.
std::string httpErrorText(int curlCode) {
    switch (static_cast<CURLcode>(curlCode)) {
        case CURLE_COULDNT_CONNECT:
            return "Der Server nimmt keine Verbindung an (Verbindung abgelehnt oder Server nicht "
                   "erreichbar).";
        case CURLE_OPERATION_TIMEDOUT:
            return "Der Server hat nicht rechtzeitig geantwortet (Zeitüberschreitung).";
        case CURLE_COULDNT_RESOLVE_HOST:
            return "Der Server wurde nicht gefunden: sein Name ist unbekannt.";
        case CURLE_COULDNT_RESOLVE_PROXY:
            return "Der Proxy-Server wurde nicht gefunden: sein Name ist unbekannt.";
        case CURLE_PEER_FAILED_VERIFICATION:
        case CURLE_SSL_CACERT_BADFILE:
        case CURLE_SSL_ISSUER_ERROR:
        case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
        case CURLE_SSL_INVALIDCERTSTATUS:
            return "Das Zertifikat des Servers kann nicht bestätigt werden; die gesicherte Verbindung (TLS) "
                   "kommt nicht zustande.";
        case CURLE_SSL_CONNECT_ERROR:
        case CURLE_SSL_ENGINE_NOTFOUND:
        case CURLE_SSL_ENGINE_SETFAILED:
        case CURLE_SSL_CERTPROBLEM:
        case CURLE_SSL_CIPHER:
        case CURLE_SSL_ENGINE_INITFAILED:
        case CURLE_USE_SSL_FAILED:
        case CURLE_SSL_SHUTDOWN_FAILED:
        case CURLE_SSL_CRL_BADFILE:
            return "Die gesicherte Verbindung (TLS) zum Server kommt nicht zustande.";
        case CURLE_FILESIZE_EXCEEDED:
            return "Die Antwort des Servers ist zu groß.";
        case CURLE_TOO_MANY_REDIRECTS:
            return "Der Server leitet zu oft um; der Umleitung wird nicht gefolgt.";
        case CURLE_UNSUPPORTED_PROTOCOL:
            return "Die Adresse ist keine Web-Adresse (nur http und https werden abgerufen).";
        case CURLE_URL_MALFORMAT:
            return "Die Adresse ist ungültig.";
        case CURLE_PARTIAL_FILE:
            return "Die Übertragung brach vor dem Ende ab.";
        case CURLE_GOT_NOTHING:
            return "Der Server hat die Verbindung ohne Antwort beendet.";
        case CURLE_SEND_ERROR:
        case CURLE_RECV_ERROR:
            return "Die Verbindung zum Server brach ab.";
        case CURLE_WEIRD_SERVER_REPLY:
            return "Die Antwort des Servers ist keine gültige HTTP-Antwort.";
        default:
            return std::string("Die Übertragung ist gescheitert (libcurl meldet: ") +
                   curl_easy_strerror(static_cast<CURLcode>(curlCode)) + ").";
    }
}

CurlHttpClient::CurlHttpClient(std::chrono::milliseconds requestTimeout,
                               std::chrono::milliseconds connectTimeout)
    : requestTimeout_(requestTimeout), connectTimeout_(connectTimeout) {
    std::call_once(curlInit, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

HttpResponse CurlHttpClient::get(const std::string& url, std::size_t maxBytes) {
    return perform(url, false, maxBytes);
}
HttpResponse CurlHttpClient::head(const std::string& url) {
    return perform(url, true, 0);
}
HttpResponse CurlHttpClient::stream(const std::string& url, std::size_t maxBytes, const BodyStream& sink) {
    return perform(url, false, maxBytes, &sink);
}

// Fallback for clients without streaming of their own: the whole body is held in memory and handed
// over in one call. The sink is not called when get failed, and the body is emptied in either
// case.
HttpResponse HttpClient::stream(const std::string& url, std::size_t maxBytes, const BodyStream& sink) {
    HttpResponse r = get(url, maxBytes);
    if (r.ok && !sink(r.body)) {
        r.ok = false;
        r.error = "Die Übertragung wurde abgebrochen.";
    }
    r.body.clear();
    return r;
}

HttpResponse CurlHttpClient::perform(const std::string& url, bool headOnly, std::size_t maxBytes,
                                     const BodyStream* stream) {
    HttpResponse response;
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> handle(curl_easy_init(), curl_easy_cleanup);
    CURL* curl = handle.get();
    if (!curl) {
        response.error = "Die Verbindung kann nicht aufgebaut werden.";
        return response;
    }
    std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> headers(nullptr, curl_slist_free_all);
    // curl_slist_append returns the head of the list, so ownership is released to it and taken
    // back each round. curl does not copy the list, so it has to live until the last transfer is
    // done.
    for (const char* h : {"Cache-Control: no-cache", "Pragma: no-cache"})
        headers.reset(curl_slist_append(headers.release(), h));
    BodySink sink{&response.body, maxBytes};
    sink.curl = curl;
    sink.stream = stream;
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    // Redirects are followed here, one by one, so that each target is checked before it is asked.
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, url.rfind("https:", 0) == 0 ? "https" : "http,https");
    curl_easy_setopt(curl, CURLOPT_USERAGENT, "Velmora");
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers.get());
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(connectTimeout_.count()));
    // Keeps libcurl from using signals for its timeouts, which would disturb a program with
    // several threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_FRESH_CONNECT, 1L);
    curl_easy_setopt(curl, CURLOPT_NOBODY, headOnly ? 1L : 0L);
    // Ends a transfer whose announced length is above the limit before the body is read; this
    // shows up as CURLE_FILESIZE_EXCEEDED, not as sink.exceeded.
    if (!headOnly) curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(maxBytes));
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, appendBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &sink);
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, readHeader);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, &response.dateHeader);

    // One deadline covers all hops: with 10 seconds allowed and 7 spent on the first hop, the
    // second gets 3.
    const auto deadline = std::chrono::steady_clock::now() + requestTimeout_;
    std::string current = url;
    for (int hop = 0;; ++hop) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        // Must come before the timeout is set, because curl takes 0 as "no time limit". Less than
        // a millisecond left is cut to 0 and ends here too.
        if (left.count() <= 0) {
            response.error = httpErrorText(CURLE_OPERATION_TIMEDOUT);
            return response;
        }
        // Drops what the previous hop left, so that body, date and status belong to the last
        // answer and the size limit counts from zero again.
        response.body.clear();
        response.dateHeader.clear();
        response.status = 0;
        curl_easy_setopt(curl, CURLOPT_URL, current.c_str());
        curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(left.count()));
        const CURLcode rc = curl_easy_perform(curl);
        // The flags come before rc: a transfer ended by appendBody also returns an error code,
        // whose general text would hide the real cause.
        if (sink.stopped) {
            response.body.clear();
            response.error = "Die Übertragung wurde abgebrochen.";
            return response;
        }
        if (sink.exceeded || rc == CURLE_FILESIZE_EXCEEDED) {
            response.body.clear();
            response.error = tooLargeText(maxBytes);
            return response;
        }
        if (rc != CURLE_OK) {
            response.body.clear();
            response.error = httpErrorText(rc);
            return response;
        }
        // Read after a completed transfer only, so a status of 0 means that no full answer came;
        // serverReachable relies on this.
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &response.status);
        char* location = nullptr;
        // curl gives the target as an absolute address, even for a relative Location header. The
        // text belongs to the handle, hence the copy into `next` before the next transfer.
        curl_easy_getinfo(curl, CURLINFO_REDIRECT_URL, &location);
        // A HEAD request does not follow redirects: the caller gets the 3xx status itself, with ok
        // false.
        if (headOnly || !isRedirect(response.status) || !location) break;
        const std::string next = location;
        std::string why;
        if (hop == kMaxRedirects) {
            why = httpErrorText(CURLE_TOO_MANY_REDIRECTS);
        } else if (redirectAllowed(current, next, &why)) {
            // The next check starts from this address, so after a step from http to https a later
            // step back to http is refused.
            current = next;
            continue;
        }
        // The status keeps its 3xx value here, while ok remains false.
        response.body.clear();
        response.error = why;
        return response;
    }
    response.ok = response.status >= 200 && response.status < 300;
    if (!response.ok)
        response.error = "Der Server antwortet mit dem Status " + std::to_string(response.status) + ".";
    return response;
}

// Any HTTP status counts as reachable, even 404 or 500, since it proves that a server answered.
// `error` may be null and is written when the address is empty or no answer came.
bool serverReachable(HttpClient& client, const std::string& baseAddress, std::string* error) {
    if (baseAddress.empty()) {
        if (error) *error = "Die Adresse des Servers ist leer.";
        return false;
    }
    const HttpResponse r = client.head(baseAddress + "/");
    if (r.status == 0 && error) *error = r.error;
    return r.status != 0;
}

}  // namespace velmora
