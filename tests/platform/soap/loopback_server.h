#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace zulka::test {

struct HttpRequest {
    std::string method;
    std::string target;
    std::map<std::string, std::string> headers;  // names in lower case
    std::string body;
};

// An HTTP/1.1 server on 127.0.0.1 and a free port for the transport tests: each connection
// gets one answer from the handler (the raw response, status line and headers included) and is
// closed. It serves at most maxConnections and stops by itself after lifetime.
class LoopbackServer {
public:
    using Handler = std::function<std::string(const HttpRequest&)>;

    explicit LoopbackServer(Handler handler, int maxConnections = 16,
                            std::chrono::seconds lifetime = std::chrono::seconds(20));
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    std::string url(const std::string& path = "/") const;
    std::vector<HttpRequest> requests() const;

    // A complete response with Content-Length and Connection: close.
    static std::string response(int status, const std::string& contentType, const std::string& body,
                                const std::string& extraHeaders = {});

private:
    void serve(int maxConnections, std::chrono::seconds lifetime);
    void answer(int connection);

    Handler handler_;
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    mutable std::mutex mutex_;
    std::vector<HttpRequest> requests_;
    std::thread thread_;
};

}  // namespace zulka::test
