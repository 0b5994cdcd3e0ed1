#pragma once
// The tests' HTTP server on 127.0.0.1: fixed answers by path (also hostile ones: wrong lengths,
// endless or dripping bodies, silence, redirects), a settable Date header, and a record of the
// requests it saw. It runs the engine's loopback server on a thread of its own, one connection at
// a time, and stops when destroyed.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/io/loopback_server.h"

namespace velmora::test_support {

class HttpServer {
  public:
    struct Answer {
        int status = 200;
        std::string body{};
        std::string contentType = "application/octet-stream";
        // Hostile answers, for the client's limits:
        std::string location{};                      // a Location header (with a 3xx status)
        std::optional<std::size_t> contentLength{};  // a declared length other than the body's
        bool withoutLength = false;                  // no Content-Length: the closed connection ends the body
        std::size_t fillerBytes = 0;                 // so many 'x' after the body, sent without holding them
        int dripMs = 0;                              // a pause before each byte of body and filler
        bool silent = false;                         // read the request, then send nothing at all
    };
    struct Request {
        std::string method, path, userAgent, headers;  // `path` with its query
    };

    HttpServer() : server_([this](const HttpRequestHead& r, LoopbackConnection& c) { handle(r, c); }) {
        server_.start();
    }

    std::string base() const { return server_.base(); }
    int port() const { return server_.port(); }

    // `path` may carry a query ("/?d=-1"): a request is answered by its path and query first,
    // then by its path alone.
    void serve(const std::string& path, Answer answer) {
        std::lock_guard lock(mutex_);
        answers_[path] = std::move(answer);
    }
    // The Date header of every answer from now on; none: answers without one.
    void setDate(std::optional<std::string> header) {
        std::lock_guard lock(mutex_);
        date_ = std::move(header);
    }
    std::vector<Request> requests() const {
        std::lock_guard lock(mutex_);
        return requests_;
    }

  private:
    void handle(const HttpRequestHead& head, LoopbackConnection& connection) {
        Request req{head.method, head.target, head.header("User-Agent"), head.headers};
        Answer answer{404, "not found", "text/plain"};
        std::optional<std::string> date;
        {
            std::lock_guard lock(mutex_);
            requests_.push_back(req);
            if (auto it = answers_.find(head.target); it != answers_.end())
                answer = it->second;
            else if (auto byPath = answers_.find(head.path); byPath != answers_.end())
                answer = byPath->second;
            date = date_;
        }
        if (answer.silent) {
            connection.waitForClose();
            return;
        }
        std::string text = "HTTP/1.1 " + std::to_string(answer.status) +
                           " X\r\nContent-Type: " + answer.contentType + "\r\n";
        if (!answer.withoutLength)
            text += "Content-Length: " +
                    std::to_string(answer.contentLength.value_or(answer.body.size() + answer.fillerBytes)) +
                    "\r\n";
        if (!answer.location.empty()) text += "Location: " + answer.location + "\r\n";
        if (date) text += "Date: " + *date + "\r\n";
        text += "Connection: close\r\n\r\n";
        if (!connection.send(text) || head.method == "HEAD") return;
        if (answer.dripMs > 0) {
            const std::size_t total = answer.body.size() + answer.fillerBytes;
            for (std::size_t i = 0; i < total && !connection.stopping(); ++i) {
                std::this_thread::sleep_for(std::chrono::milliseconds(answer.dripMs));
                if (!connection.send(std::string(1, i < answer.body.size() ? answer.body[i] : 'x'))) return;
            }
            return;
        }
        if (!connection.send(answer.body)) return;
        const std::string chunk(64 * 1024, 'x');
        for (std::size_t left = answer.fillerBytes; left > 0 && !connection.stopping();) {
            const std::size_t n = std::min(left, chunk.size());
            if (!connection.send(std::string_view(chunk).substr(0, n))) return;
            left -= n;
        }
    }

    mutable std::mutex mutex_;
    std::map<std::string, Answer> answers_;
    std::vector<Request> requests_;
    std::optional<std::string> date_{"Sat, 03 Jan 2026 14:00:00 GMT"};
    LoopbackServer server_;  // last: it stops before the answers it reads go away
};

// A loopback port that nothing listens on.
inline int closedPort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t len = sizeof addr;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    ::close(fd);
    return ntohs(addr.sin_port);
}

}  // namespace velmora::test_support
