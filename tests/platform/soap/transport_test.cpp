// The HTTP transport against a server on the loopback address.
#include "loopback_server.h"

#include "platform/soap/http_transport.h"
#include "platform/soap/soap_error.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zlib.h>

#include <cstdlib>
#include <filesystem>
#include <thread>

namespace zulka::soap {
namespace {

using test::HttpRequest;
using test::LoopbackServer;

std::string gzipped(const std::string& text)
{
    z_stream stream{};
    deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 31, 8, Z_DEFAULT_STRATEGY);  // 31: gzip
    std::string out(deflateBound(&stream, text.size()), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
    stream.avail_in = static_cast<uInt>(text.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

TEST(HttpTransport, PostsWithHeadersAndCredentialsAndInflatesTheAnswer)
{
    const std::string answer(100000, 'x');
    LoopbackServer server([&](const HttpRequest&) {
        return LoopbackServer::response(200, "text/xml; charset=utf-8", gzipped(answer), "Content-Encoding: gzip\r\n");
    });
    HttpOptions options;
    options.userName = "operador";
    options.password = "s3nha:secreta";
    HttpTransport transport(options);
    const HttpResponse response =
        transport.post(server.url("/servico"), "text/xml; charset=utf-8", "<corpo/>", {"SOAPAction: \"urn:a\""});
    EXPECT_EQ(response.status, 200);
    EXPECT_EQ(response.contentType, "text/xml; charset=utf-8");
    EXPECT_EQ(response.body, answer);

    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "POST");
    EXPECT_EQ(requests[0].target, "/servico");
    EXPECT_EQ(requests[0].body, "<corpo/>");
    EXPECT_EQ(requests[0].headers.at("soapaction"), "\"urn:a\"");
    EXPECT_EQ(requests[0].headers.at("content-type"), "text/xml; charset=utf-8");
    EXPECT_EQ(requests[0].headers.at("authorization"), "Basic b3BlcmFkb3I6czNuaGE6c2VjcmV0YQ==");
    EXPECT_NE(requests[0].headers.at("accept-encoding").find("gzip"), std::string::npos);
    EXPECT_EQ(requests[0].headers.count("expect"), 0u);
}

TEST(HttpTransport, GetsAQueryAndReturnsAnyStatus)
{
    LoopbackServer server([](const HttpRequest& request) {
        return LoopbackServer::response(404, "text/plain", "no " + request.target);
    });
    HttpTransport transport;
    const HttpResponse response = transport.get(server.url("/consulta?cep=" + formEncoded("01310-100 ç&=")));
    EXPECT_EQ(response.status, 404);
    EXPECT_EQ(response.body, "no /consulta?cep=01310-100%20%C3%A7%26%3D");
    EXPECT_EQ(server.requests().at(0).method, "GET");
    EXPECT_EQ(formEncoded({{"a b", "1"}, {"c", "x+y"}}), "a%20b=1&c=x%2By");
}

TEST(HttpTransport, FailuresAreErrorsThatNameNeitherTheUrlNorTheCredentials)
{
    LoopbackServer slow([](const HttpRequest&) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        return LoopbackServer::response(200, "text/xml", "<late/>");
    });
    LoopbackServer large([](const HttpRequest&) { return LoopbackServer::response(200, "text/xml", std::string(5000, 'y')); });
    // A port that was free a moment ago: nothing listens there any more.
    std::string closedUrl;
    {
        LoopbackServer closed([](const HttpRequest&) { return std::string(); }, 0);
        closedUrl = closed.url("/");
    }
    const auto withCredentials = [](std::string url) {
        return url.insert(std::string("http://").size(), "agente:s3cr3t@");
    };

    HttpOptions options;
    options.timeout = std::chrono::milliseconds(300);
    options.maxResponseBytes = 1000;
    options.password = "s3cr3t";
    options.userName = "agente";
    const struct {
        const char* what;
        std::string url;
        const char* error;
    } cases[] = {
        {"no answer in time", withCredentials(slow.url("/x")), "did not answer in time"},
        {"answer too large", withCredentials(large.url("/x")), "larger than 1000 bytes"},
        {"nobody listening", withCredentials(closedUrl), "HTTP transport:"},
        {"another scheme", "file:///etc/hostname", "HTTP transport:"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        HttpTransport transport(options);
        try {
            transport.post(c.url, "text/xml", "<a/>");
            ADD_FAILURE() << "no error";
        } catch (const SoapError& error) {
            const std::string message = error.what();
            EXPECT_NE(message.find(c.error), std::string::npos) << message;
            EXPECT_EQ(message.find("s3cr3t"), std::string::npos) << message;
            EXPECT_EQ(message.find("127.0.0.1"), std::string::npos) << message;
        }
    }
}

// An HTTPS server on the loopback address with a certificate made for the test: openssl's own
// test server, which answers any GET with a status page. Ended when the test ends.
class TlsServer {
public:
    TlsServer()
    {
        folder_ = std::filesystem::temp_directory_path() / ("zulka_tls_" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder_);
        const std::string certificate = (folder_ / "server.pem").string();
        const std::string make = "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=127.0.0.1 "
                                 "-addext subjectAltName=IP:127.0.0.1 -keyout " + certificate + " -out " +
                                 certificate + " >/dev/null 2>&1";
        if (std::system(make.c_str()) != 0)
            throw std::runtime_error("openssl cannot make a certificate");
        port_ = freePort();
        pid_ = ::fork();
        if (pid_ == 0) {
            ::freopen("/dev/null", "w", stdout);
            ::freopen("/dev/null", "w", stderr);
            const std::string accept = "127.0.0.1:" + std::to_string(port_);
            ::execlp("openssl", "openssl", "s_server", "-accept", accept.c_str(), "-cert", certificate.c_str(),
                     "-www", "-naccept", "4", static_cast<char*>(nullptr));
            ::_exit(127);
        }
        certificate_ = certificate;
        // Ready once it accepts connections (a few seconds at most).
        for (int attempt = 0; attempt < 100 && !accepting(); ++attempt)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    ~TlsServer()
    {
        ::kill(pid_, SIGTERM);
        ::waitpid(pid_, nullptr, 0);
        std::filesystem::remove_all(folder_);
    }
    std::string url() const { return "https://127.0.0.1:" + std::to_string(port_) + "/"; }
    const std::string& certificate() const { return certificate_; }

private:
    static int freePort()
    {
        const int probe = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        ::bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length);
        ::close(probe);
        return ntohs(address.sin_port);
    }
    bool accepting() const
    {
        const int probe = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(static_cast<std::uint16_t>(port_));
        const bool connected = ::connect(probe, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
        ::close(probe);
        return connected;
    }

    std::filesystem::path folder_;
    std::string certificate_;
    int port_ = 0;
    pid_t pid_ = -1;
};

TEST(HttpTransport, VerifiesTheTlsPeerUnlessToldNotTo)
{
    TlsServer server;  // its probe for readiness counts as one of its four connections
    {
        HttpTransport transport;
        try {
            transport.get(server.url());
            ADD_FAILURE() << "a certificate nobody vouches for was accepted";
        } catch (const SoapError& error) {
            EXPECT_NE(std::string(error.what()).find("HTTP transport:"), std::string::npos) << error.what();
        }
    }
    HttpOptions trusting;
    trusting.caFile = server.certificate();
    EXPECT_EQ(HttpTransport(trusting).get(server.url()).status, 200);
    HttpOptions unverified;
    unverified.verifyPeer = false;
    EXPECT_EQ(HttpTransport(unverified).get(server.url()).status, 200);
}

}  // namespace
}  // namespace zulka::soap
