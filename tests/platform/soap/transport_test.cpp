// The HTTP transport against a server on the loopback address.
#include "loopback_server.h"

#include "platform/soap/http_transport.h"
#include "platform/soap/soap_error.h"

#include <gtest/gtest.h>
#include <zlib.h>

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

}  // namespace
}  // namespace zulka::soap
