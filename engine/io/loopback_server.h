#pragma once
// A small HTTP/1.1 server that listens on 127.0.0.1 only, one connection at a time, one request
// per connection. It serves the replay of the live view and the tests' fixtures.

#include <atomic>
#include <functional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace velmora {

struct HttpRequestHead {
    std::string method;   // "GET", "HEAD", …
    std::string target;   // path and query as sent: "/?d=-1"
    std::string path;     // the target without its query: "/"
    std::string query;    // after "?", without it: "d=-1"
    std::string headers;  // the request line and the header lines, without the blank line
    // The value of a header, its name compared without regard to case; empty when missing.
    std::string header(std::string_view name) const;
};

struct HttpReply {
    int status = 200;
    std::string body;
    std::string contentType = "text/html; charset=utf-8";
    std::vector<std::pair<std::string, std::string>> headers;  // further headers, such as Date
};

// The connection of one request, for a handler that writes its answer itself.
class LoopbackConnection {
  public:
    LoopbackConnection(int fd, const std::atomic<bool>& stop) : fd_(fd), stop_(stop) {}
    // Sends all of `data`; false when the peer is gone or the server stops.
    bool send(std::string_view data);
    // Returns when the peer hangs up or the server stops.
    void waitForClose();
    bool stopping() const { return stop_; }

  private:
    int fd_;
    const std::atomic<bool>& stop_;
};

// Status line, Content-Type, Content-Length, the further headers, "Connection: close" and the
// body (not for HEAD).
std::string replyText(const HttpReply& reply, bool withBody);

class LoopbackServer {
  public:
    using Handler = std::function<void(const HttpRequestHead&, LoopbackConnection&)>;
    using ReplyHandler = std::function<HttpReply(const HttpRequestHead&)>;

    // Binds 127.0.0.1:port (0: a free port); listening() tells whether it worked.
    explicit LoopbackServer(Handler handler, int port = 0);
    // A handler that returns whole answers.
    static Handler replying(ReplyHandler handler);
    ~LoopbackServer();  // stops and joins the thread of start()
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    bool listening() const { return fd_ >= 0; }
    const std::string& error() const { return error_; }  // why it does not listen
    int port() const { return port_; }
    std::string base() const { return "http://127.0.0.1:" + std::to_string(port_); }

    // Serves on a thread of its own until destroyed.
    void start();
    // Serves on the calling thread until `stop` turns true (looked at every 50 ms).
    void serve(const std::atomic<bool>& stop);

  private:
    void handle(int client);

    Handler handler_;
    int fd_ = -1;
    int port_ = 0;
    std::string error_;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

}  // namespace velmora
