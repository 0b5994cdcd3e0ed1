#pragma once
// A small HTTP/1.1 server on 127.0.0.1 for tests: serves fixed answers by path (also hostile ones:
// wrong lengths, endless or dripping bodies, silence, redirects) and records the requests it saw.
// It runs on a thread of its own, one connection at a time, and stops when destroyed.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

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
        std::string method, path, userAgent, headers;
    };

    HttpServer() {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        int one = 1;
        ::setsockopt(fd_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        addr.sin_port = 0;
        ::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        socklen_t len = sizeof addr;
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
        ::listen(fd_, 16);
        thread_ = std::thread([this] { loop(); });
    }
    ~HttpServer() {
        stop_ = true;
        thread_.join();
        ::close(fd_);
    }

    std::string base() const { return "http://127.0.0.1:" + std::to_string(port_); }
    int port() const { return port_; }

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
    void loop() {
        while (!stop_) {
            pollfd p{fd_, POLLIN, 0};
            if (::poll(&p, 1, 50) <= 0) continue;
            const int client = ::accept(fd_, nullptr, nullptr);
            if (client < 0) continue;
            handle(client);
            ::close(client);
        }
    }

    void handle(int client) {
        std::string data;
        char buf[4096];
        while (data.find("\r\n\r\n") == std::string::npos) {
            pollfd p{client, POLLIN, 0};
            if (::poll(&p, 1, 2000) <= 0) return;
            const ssize_t n = ::recv(client, buf, sizeof buf, 0);
            if (n <= 0) return;
            data.append(buf, static_cast<std::size_t>(n));
            if (data[0] == '\x16') {  // a TLS handshake: answer in plain text, as plain servers do
                sendAll(client, "HTTP/1.1 400 X\r\nConnection: close\r\n\r\n");
                return;
            }
        }
        Request req;
        const std::size_t sp1 = data.find(' '), sp2 = data.find(' ', sp1 + 1);
        req.method = data.substr(0, sp1);
        req.path = data.substr(sp1 + 1, sp2 - sp1 - 1);
        req.headers = data.substr(0, data.find("\r\n\r\n"));
        const std::size_t ua = req.headers.find("User-Agent: ");
        if (ua != std::string::npos)
            req.userAgent = req.headers.substr(ua + 12, req.headers.find("\r\n", ua) - ua - 12);
        Answer answer{404, "not found", "text/plain"};
        {
            std::lock_guard lock(mutex_);
            requests_.push_back(req);
            const std::string path = req.path.substr(0, req.path.find('?'));
            if (auto it = answers_.find(req.path); it != answers_.end())
                answer = it->second;
            else if (auto byPath = answers_.find(path); byPath != answers_.end())
                answer = byPath->second;
        }
        if (answer.silent) {
            waitForClose(client);
            return;
        }
        std::string head = "HTTP/1.1 " + std::to_string(answer.status) +
                           " X\r\nContent-Type: " + answer.contentType + "\r\n";
        if (!answer.withoutLength)
            head += "Content-Length: " +
                    std::to_string(answer.contentLength.value_or(answer.body.size() + answer.fillerBytes)) +
                    "\r\n";
        if (!answer.location.empty()) head += "Location: " + answer.location + "\r\n";
        {
            std::lock_guard lock(mutex_);
            if (date_) head += "Date: " + *date_ + "\r\n";
        }
        head += "Connection: close\r\n\r\n";
        if (!sendAll(client, head) || req.method == "HEAD") return;
        if (answer.dripMs > 0) {
            const std::size_t total = answer.body.size() + answer.fillerBytes;
            for (std::size_t i = 0; i < total && !stop_; ++i) {
                std::this_thread::sleep_for(std::chrono::milliseconds(answer.dripMs));
                if (!sendAll(client, std::string(1, i < answer.body.size() ? answer.body[i] : 'x'))) return;
            }
            return;
        }
        if (!sendAll(client, answer.body)) return;
        const std::string chunk(64 * 1024, 'x');
        for (std::size_t left = answer.fillerBytes; left > 0 && !stop_;) {
            const std::size_t n = std::min(left, chunk.size());
            if (!sendAll(client, std::string_view(chunk).substr(0, n))) return;
            left -= n;
        }
    }

    bool sendAll(int client, std::string_view data) {
        std::size_t sent = 0;
        while (sent < data.size()) {
            if (stop_) return false;
            pollfd p{client, POLLOUT, 0};
            if (::poll(&p, 1, 50) <= 0) continue;
            const ssize_t n = ::send(client, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) return false;
            sent += static_cast<std::size_t>(n);
        }
        return true;
    }

    // Until the client hangs up or the server stops.
    void waitForClose(int client) {
        char buf[256];
        while (!stop_) {
            pollfd p{client, POLLIN, 0};
            if (::poll(&p, 1, 50) <= 0) continue;
            if (::recv(client, buf, sizeof buf, 0) <= 0) return;
        }
    }

    int fd_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::thread thread_;
    mutable std::mutex mutex_;
    std::map<std::string, Answer> answers_;
    std::optional<std::string> date_{"Sat, 03 Jan 2026 14:00:00 GMT"};
    std::vector<Request> requests_;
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
