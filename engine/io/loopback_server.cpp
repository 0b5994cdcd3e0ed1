/*
 * Accepts one TCP connection at a time on the loopback address, collects the request head, splits
 * it into its fields and hands it to the handler together with a LoopbackConnection for the
 * answer. The constructor already binds and listens, so the port is known before start() or
 * serve() runs the accept loop. The flag stop_ is shared by that loop and, by reference, by every
 * connection, so the destructor also ends a handler that is sending or waiting.
 */
#include "engine/io/loopback_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/model/strings.h"

namespace velmora {

namespace {
// A request head larger than this is refused; the server has no use for request bodies.
constexpr std::size_t kMaxRequestHead = 64 * 1024;
// Applies to each wait for the next piece of a request, not to the whole head.
constexpr int kReadTimeoutMs = 2000;

const char* reasonPhrase(int status) {
    switch (status) {
        case 200:
            return "OK";
        case 301:
            return "Moved Permanently";
        case 302:
            return "Found";
        case 400:
            return "Bad Request";
        case 404:
            return "Not Found";
        case 500:
            return "Internal Server Error";
        default:
            return "Status";
    }
}
}  // namespace

std::string HttpRequestHead::header(std::string_view name) const {
    // The first line break ends the request line, so the search begins behind it and never takes
    // the request line for a header.
    std::size_t at = headers.find("\r\n");
    while (at != std::string::npos) {
        const std::size_t begin = at + 2;
        const std::size_t end = headers.find("\r\n", begin);
        // The last header line has no line break of its own, because handle() cuts the text off
        // before the blank line.
        const std::string_view line = std::string_view(headers).substr(
            begin, end == std::string::npos ? std::string::npos : end - begin);
        const std::size_t colon = line.find(':');
        if (colon != std::string_view::npos && equalsNoCase(line.substr(0, colon), name)) {
            // Only spaces are trimmed, and the first header with the name wins.
            std::string_view value = line.substr(colon + 1);
            while (!value.empty() && value.front() == ' ') value.remove_prefix(1);
            while (!value.empty() && value.back() == ' ') value.remove_suffix(1);
            return std::string(value);
        }
        at = end;
    }
    return {};
}

bool LoopbackConnection::send(std::string_view data) {
    std::size_t sent = 0;
    while (sent < data.size()) {
        if (stop_) return false;
        pollfd p{fd_, POLLOUT, 0};
        // The short wait lets the loop look at stop_ again when the peer takes no data; a timeout
        // and a poll error both lead to another round.
        if (::poll(&p, 1, 50) <= 0) continue;
        // The call may accept only part of the data, hence the running offset. Without
        // MSG_NOSIGNAL a peer that hung up would raise SIGPIPE, which ends the process by default.
        const ssize_t n = ::send(fd_, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) return false;
        sent += static_cast<std::size_t>(n);
    }
    return true;
}

void LoopbackConnection::waitForClose() {
    char buf[256];
    while (!stop_) {
        pollfd p{fd_, POLLIN, 0};
        if (::poll(&p, 1, 50) <= 0) continue;
        // Received bytes are thrown away, as unread ones would keep the socket readable; 0 means
        // the peer closed, a negative value an error.
        if (::recv(fd_, buf, sizeof buf, 0) <= 0) return;
    }
}

std::string replyText(const HttpReply& reply, bool withBody) {
    std::string text = "HTTP/1.1 " + std::to_string(reply.status) + " " + reasonPhrase(reply.status) +
                       "\r\nContent-Type: " + reply.contentType +
                       "\r\nContent-Length: " + std::to_string(reply.body.size()) + "\r\n";
    for (const auto& [name, value] : reply.headers) text += name + ": " + value + "\r\n";
    text += "Connection: close\r\n\r\n";
    // A HEAD answer still states the Content-Length of the body it leaves out.
    if (withBody) text += reply.body;
    return text;
}

LoopbackServer::Handler LoopbackServer::replying(ReplyHandler handler) {
    return [handler = std::move(handler)](const HttpRequestHead& request, LoopbackConnection& connection) {
        connection.send(replyText(handler(request), request.method != "HEAD"));
    };
}

LoopbackServer::LoopbackServer(Handler handler, int port) : handler_(std::move(handler)) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) {
        error_ = std::strerror(errno);
        return;
    }
    // Lets a fixed port be bound again while old connections on it linger in TIME_WAIT.
    int one = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = htons(static_cast<std::uint16_t>(port));
    socklen_t len = sizeof addr;
    // With port 0 the system picks a port at bind, and getsockname() writes it back into addr.
    if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) != 0 || ::listen(fd, 16) != 0) {
        // The reason is taken before close(), which may overwrite errno.
        error_ = std::strerror(errno);
        ::close(fd);
        return;
    }
    // Set only after every step worked, so listening() is true only for a socket that accepts
    // connections.
    fd_ = fd;
    port_ = ntohs(addr.sin_port);
}

LoopbackServer::~LoopbackServer() {
    stop_ = true;
    // The thread still uses fd_, so it has to end before the descriptor is closed.
    if (thread_.joinable()) thread_.join();
    if (fd_ >= 0) ::close(fd_);
}

void LoopbackServer::start() {
    if (!listening() || thread_.joinable()) return;
    thread_ = std::thread([this] { serve(stop_); });
}

void LoopbackServer::serve(const std::atomic<bool>& stop) {
    if (!listening()) return;
    // The caller's flag and the server's own both end the loop; under start() they are the same
    // flag.
    while (!stop && !stop_) {
        pollfd p{fd_, POLLIN, 0};
        if (::poll(&p, 1, 50) <= 0) continue;
        const int client = ::accept(fd_, nullptr, nullptr);
        if (client < 0) continue;
        handle(client);
        ::close(client);
    }
}

void LoopbackServer::handle(int client) {
    LoopbackConnection connection(client, stop_);
    std::string data;
    char buf[4096];
    while (data.find("\r\n\r\n") == std::string::npos) {
        // Tested before each read, so an unfinished head can grow to at most 65536 + 4096 = 69632
        // bytes.
        if (data.size() > kMaxRequestHead) {  // too long a request: refused, and the server goes on
            connection.send(replyText({400, "request too large", "text/plain", {}}, true));
            return;
        }
        pollfd p{client, POLLIN, 0};
        if (::poll(&p, 1, kReadTimeoutMs) <= 0) return;
        const ssize_t n = ::recv(client, buf, sizeof buf, 0);
        if (n <= 0) return;
        data.append(buf, static_cast<std::size_t>(n));
        if (data[0] == '\x16') {  // a TLS handshake: answer in plain text, as plain servers do
            connection.send("HTTP/1.1 400 Bad Request\r\nConnection: close\r\n\r\n");
            return;
        }
    }
    HttpRequestHead request;
    request.headers = data.substr(0, data.find("\r\n\r\n"));
    const std::size_t lineEnd = request.headers.find("\r\n");
    const std::string line = request.headers.substr(0, lineEnd);
    const std::size_t sp1 = line.find(' ');
    // Both spaces are required: "GET /?d=-1 HTTP/1.1" has them at 3 and 10, which gives the target
    // "/?d=-1", the path "/" and the query "d=-1".
    const std::size_t sp2 = sp1 == std::string::npos ? std::string::npos : line.find(' ', sp1 + 1);
    if (sp2 == std::string::npos) {
        connection.send(replyText({400, "bad request", "text/plain", {}}, true));
        return;
    }
    request.method = line.substr(0, sp1);
    request.target = line.substr(sp1 + 1, sp2 - sp1 - 1);
    const std::size_t q = request.target.find('?');
    request.path = request.target.substr(0, q);
    request.query = q == std::string::npos ? std::string() : request.target.substr(q + 1);
    handler_(request, connection);
}

}  // namespace velmora
