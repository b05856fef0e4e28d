#include "loopback_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <stdexcept>

namespace zulka::test {

// Port 0 lets the kernel pick a free port, and getsockname reads the chosen one back. A failure in
// socket, bind, listen or getsockname throws before any thread starts.
LoopbackServer::LoopbackServer(Handler handler, int maxConnections, std::chrono::seconds lifetime)
    : handler_(std::move(handler))
{
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    socklen_t length = sizeof address;
    if (listener_ < 0 || ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(listener_, 8) != 0 || ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        throw std::runtime_error("the loopback server cannot listen");
    port_ = ntohs(address.sin_port);
    // The thread starts only after port_ is set, so url() is usable as soon as the constructor
    // returns.
    thread_ = std::thread([this, maxConnections, lifetime] { serve(maxConnections, lifetime); });
}

LoopbackServer::~LoopbackServer()
{
    // serve checks stop_ between 50 ms polls, so join waits for the current poll or the request
    // being answered.
    stop_ = true;
    thread_.join();
    ::close(listener_);
}

std::string LoopbackServer::url(const std::string& path) const
{
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

std::vector<HttpRequest> LoopbackServer::requests() const
{
    std::lock_guard lock(mutex_);
    return requests_;
}

// Always sends Connection: close and a Content-Length taken from the body. extraHeaders goes just
// before the blank line, so each header in it must end with CRLF.
std::string LoopbackServer::response(int status, const std::string& contentType, const std::string& body,
                                     const std::string& extraHeaders)
{
    return "HTTP/1.1 " + std::to_string(status) + " Status\r\nContent-Type: " + contentType +
           "\r\nContent-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n" + extraHeaders +
           "\r\n" + body;
}

// A failed poll or accept does not count toward maxConnections. The 50 ms poll timeout keeps the
// stop flag and the lifetime checked while no client connects.
void LoopbackServer::serve(int maxConnections, std::chrono::seconds lifetime)
{
    const auto end = std::chrono::steady_clock::now() + lifetime;
    for (int served = 0; served < maxConnections && !stop_ && std::chrono::steady_clock::now() < end;) {
        pollfd waiting{listener_, POLLIN, 0};
        if (::poll(&waiting, 1, 50) <= 0)
            continue;
        const int connection = ::accept(listener_, nullptr, nullptr);
        if (connection < 0)
            continue;
        ++served;
        answer(connection);
        ::close(connection);
    }
}

// Reads until the headers and Content-Length bytes of body have arrived, the peer closes, or 5
// seconds pass. Without a Content-Length header, reading stops right after the headers.
void LoopbackServer::answer(int connection)
{
    std::string received;
    std::size_t headerEnd = std::string::npos;
    std::size_t contentLength = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    char buffer[65536];
    while (std::chrono::steady_clock::now() < deadline) {
        if (headerEnd != std::string::npos && received.size() >= headerEnd + 4 + contentLength)
            break;
        pollfd readable{connection, POLLIN, 0};
        if (::poll(&readable, 1, 50) <= 0)
            continue;
        const ssize_t count = ::recv(connection, buffer, sizeof buffer, 0);
        // If the peer closes or recv fails, the request is dropped: the handler is not called and
        // nothing is recorded.
        if (count <= 0)
            return;
        received.append(buffer, static_cast<std::size_t>(count));
        if (headerEnd == std::string::npos && (headerEnd = received.find("\r\n\r\n")) != std::string::npos) {
            std::string lower = received.substr(0, headerEnd);
            std::transform(lower.begin(), lower.end(), lower.begin(),
                           [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
            // The header block is lowercased so any spelling of the name matches. stoul skips the
            // space after the colon, so "Content-Length: 12" gives 12.
            if (const auto at = lower.find("content-length:"); at != std::string::npos)
                contentLength = std::stoul(lower.substr(at + 15));
        }
    }
    if (headerEnd == std::string::npos)
        return;
    HttpRequest request;
    const std::string head = received.substr(0, headerEnd);
    std::size_t lineEnd = head.find("\r\n");
    const std::string requestLine = head.substr(0, lineEnd);
    request.method = requestLine.substr(0, requestLine.find(' '));
    // The target is the text between the first and last spaces, so "POST /svc HTTP/1.1" gives
    // method POST and target "/svc".
    request.target = requestLine.substr(request.method.size() + 1, requestLine.rfind(' ') - request.method.size() - 1);
    // Walks the header lines after the request line. Names are lowercased and values lose their
    // leading spaces; a repeated name keeps its last value.
    while (lineEnd != std::string::npos && lineEnd < head.size()) {
        const std::size_t next = head.find("\r\n", lineEnd + 2);
        const std::string line = head.substr(lineEnd + 2, next == std::string::npos ? std::string::npos : next - lineEnd - 2);
        if (const auto colon = line.find(':'); colon != std::string::npos) {
            std::string name = line.substr(0, colon);
            std::transform(name.begin(), name.end(), name.begin(),
                           [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
            request.headers[name] = line.substr(line.find_first_not_of(' ', colon + 1));
        }
        lineEnd = next;
    }
    // The body is everything received after the blank line.
    request.body = received.substr(headerEnd + 4);
    // The handler runs on the server thread, outside the lock.
    const std::string reply = handler_(request);
    {
        std::lock_guard lock(mutex_);
        requests_.push_back(std::move(request));
    }
    for (std::size_t sent = 0; sent < reply.size();) {
        // MSG_NOSIGNAL turns a write to a closed peer into an error instead of a signal. The loop
        // also resends what a partial send left over.
        const ssize_t count = ::send(connection, reply.data() + sent, reply.size() - sent, MSG_NOSIGNAL);
        if (count <= 0)
            break;
        sent += static_cast<std::size_t>(count);
    }
}

}  // namespace zulka::test
