#pragma once

#include <chrono>
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zulka::soap {

// How requests travel. TLS peers are verified unless verifyPeer is turned off; a proxy is taken
// from the environment (http_proxy, https_proxy, no_proxy) as usual. Credentials go to the peer
// only: the transport logs nothing and no error text carries them or the URL.
struct HttpOptions {
    std::chrono::milliseconds connectTimeout{10'000};
    std::chrono::milliseconds timeout{60'000};  // the whole exchange
    bool verifyPeer = true;
    std::string caFile;  // a CA bundle other than the system's
    std::string userName;
    std::string password;  // HTTP basic authentication, with userName
    bool acceptCompressed = true;  // gzip and deflate answers are inflated
    std::size_t maxResponseBytes = 256u * 1024u * 1024u;
};

struct HttpResponse {
    long status = 0;
    std::string contentType;
    std::string body;
};

// A client connection over HTTP and HTTPS (libcurl). One transport serves one thread; it keeps
// its connection open between requests to the same peer.
class HttpTransport {
public:
    explicit HttpTransport(HttpOptions options = {});
    ~HttpTransport();
    HttpTransport(const HttpTransport&) = delete;
    HttpTransport& operator=(const HttpTransport&) = delete;

    // Posts body with the given content type and extra headers ("Name: value"). Throws SoapError
    // when the peer cannot be reached, the time runs out or the answer is too large; any HTTP
    // status is returned.
    HttpResponse post(std::string_view url, std::string_view contentType, std::string_view body,
                      const std::vector<std::string>& headers = {});
    HttpResponse get(std::string_view url);

private:
    HttpResponse perform(std::string_view url, const std::string_view* body,
                         std::string_view contentType, const std::vector<std::string>& headers);

    HttpOptions options_;
    void* handle_;
};

// Percent-encodes text for a query string or a form body (application/x-www-form-urlencoded).
std::string formEncoded(std::string_view text);
// name=value pairs joined with '&', each part encoded.
std::string formEncoded(const std::vector<std::pair<std::string, std::string>>& fields);

}  // namespace zulka::soap
