/*
 * Sends HTTP GET and POST requests through one libcurl easy handle per transport and returns the
 * status, content type and body. The constructor runs libcurl's process-wide setup once and
 * creates the handle, and the destructor releases it. post and get both go through perform, which
 * resets the handle, applies the transport's options again, builds the header list, collects the
 * body through receive into a Received record capped at maxResponseBytes, and turns curl failures
 * into SoapError. formEncoded is a separate percent-encoder for query strings and form bodies.
 */
#include "platform/soap/http_transport.h"

#include "platform/soap/soap_error.h"

#include <curl/curl.h>

#include <mutex>

namespace zulka::soap {
namespace {

// call_once makes concurrent first constructions on different threads wait for a single
// curl_global_init instead of racing it.
void initialiseOnce()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Handed to receive through CURLOPT_WRITEDATA: the string being filled, the byte cap and whether
// the cap was hit.
struct Received {
    std::string* body;
    std::size_t limit;
    bool tooLarge = false;
};

std::size_t receive(char* data, std::size_t size, std::size_t count, void* context)
{
    auto& received = *static_cast<Received*>(context);
    // libcurl delivers count items of size bytes each, so the chunk length is their product.
    const std::size_t bytes = size * count;
    // The chunk is refused whole, not cut: with a limit of 100 and 90 bytes held, a 20-byte chunk
    // appends nothing and sets tooLarge.
    if (received.body->size() + bytes > received.limit) {
        received.tooLarge = true;
        return 0;  // makes libcurl stop with a write error
    }
    received.body->append(data, bytes);
    return bytes;
}

// Curl's option calls return codes that only a programming mistake can make fail.
template <class Value>
void set(CURL* curl, CURLoption option, Value value)
{
    if (curl_easy_setopt(curl, option, value) != CURLE_OK)
        throw SoapError("the HTTP transport refused an option");
}

}  // namespace

// Throws SoapError when libcurl cannot create a handle, so a constructed transport always holds
// one.
HttpTransport::HttpTransport(HttpOptions options) : options_(std::move(options)), handle_(nullptr)
{
    initialiseOnce();
    handle_ = curl_easy_init();
    if (handle_ == nullptr)
        throw SoapError("the HTTP transport cannot start");
}

HttpTransport::~HttpTransport()
{
    curl_easy_cleanup(static_cast<CURL*>(handle_));
}

HttpResponse HttpTransport::post(std::string_view url, std::string_view contentType,
                                 std::string_view body, const std::vector<std::string>& headers)
{
    // Passing the body's address marks the request as a POST; get passes null.
    return perform(url, &body, contentType, headers);
}

HttpResponse HttpTransport::get(std::string_view url)
{
    // No body, content type or extra headers, so the request goes out as libcurl's default GET
    // with only the Expect header cleared.
    return perform(url, nullptr, {}, {});
}

HttpResponse HttpTransport::perform(std::string_view url, const std::string_view* body,
                                    std::string_view contentType, const std::vector<std::string>& headers)
{
    CURL* curl = static_cast<CURL*>(handle_);
    // The reset clears every option left by the previous request, so each request starts from the
    // transport's options alone while the handle itself is kept.
    curl_easy_reset(curl);
    // A string_view need not end in a NUL, so the URL is copied into a std::string to obtain
    // c_str.
    const std::string target(url);
    set(curl, CURLOPT_URL, target.c_str());
    set(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    set(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    set(curl, CURLOPT_NOSIGNAL, 1L);
    set(curl, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(options_.connectTimeout.count()));
    set(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(options_.timeout.count()));
    set(curl, CURLOPT_SSL_VERIFYPEER, options_.verifyPeer ? 1L : 0L);
    set(curl, CURLOPT_SSL_VERIFYHOST, options_.verifyPeer ? 2L : 0L);
    // An empty caFile leaves libcurl's default CA bundle in place.
    if (!options_.caFile.empty())
        set(curl, CURLOPT_CAINFO, options_.caFile.c_str());
    if (options_.acceptCompressed)
        set(curl, CURLOPT_ACCEPT_ENCODING, "");  // every encoding libcurl can inflate
    // Basic authentication is enabled only when a user name is set; the password is sent as it is,
    // even when empty.
    if (!options_.userName.empty()) {
        set(curl, CURLOPT_HTTPAUTH, static_cast<long>(CURLAUTH_BASIC));
        set(curl, CURLOPT_USERNAME, options_.userName.c_str());
        set(curl, CURLOPT_PASSWORD, options_.password.c_str());
    }
    set(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(options_.maxResponseBytes));

    // The header list lives for one request and is freed right after curl_easy_perform returns.
    curl_slist* headerList = nullptr;
    std::string contentTypeHeader;
    // Only a POST gets the Content-Type header, the method and the body; the explicit size lets a
    // body containing NUL bytes go out whole, and the body's bytes must stay valid until perform
    // returns.
    if (body != nullptr) {
        contentTypeHeader = "Content-Type: " + std::string(contentType);
        headerList = curl_slist_append(headerList, contentTypeHeader.c_str());
        set(curl, CURLOPT_POST, 1L);
        set(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body->size()));
        set(curl, CURLOPT_POSTFIELDS, body->data());
    }
    headerList = curl_slist_append(headerList, "Expect:");  // no 100-continue round trip
    // Caller headers follow the fixed ones, each already in "Name: value" form.
    for (const std::string& header : headers)
        headerList = curl_slist_append(headerList, header.c_str());
    set(curl, CURLOPT_HTTPHEADER, headerList);

    // receive fills response.body during curl_easy_perform.
    HttpResponse response;
    // received points into the local response, which outlives the curl_easy_perform call that uses
    // it.
    Received received{&response.body, options_.maxResponseBytes};
    set(curl, CURLOPT_WRITEFUNCTION, &receive);
    set(curl, CURLOPT_WRITEDATA, static_cast<void*>(&received));

    const CURLcode code = curl_easy_perform(curl);
    curl_slist_free_all(headerList);
    // Two routes lead to the same error: receive refusing a chunk, which libcurl reports as a
    // write error, or libcurl rejecting an announced size above CURLOPT_MAXFILESIZE_LARGE.
    if (received.tooLarge || code == CURLE_FILESIZE_EXCEEDED)
        throw SoapError("the answer is larger than " + std::to_string(options_.maxResponseBytes) + " bytes");
    if (code == CURLE_OPERATION_TIMEDOUT)
        throw SoapError("the peer did not answer in time");
    if (code != CURLE_OK)  // curl's own text names the failure, never the URL or credentials
        throw SoapError(std::string("HTTP transport: ") + curl_easy_strerror(code));
    // The status is read only after a successful transfer, so a 404 or 500 comes back in the
    // response and is not thrown.
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &response.status);
    char* type = nullptr;
    // libcurl gives a null pointer when the peer sent no Content-Type, which leaves contentType
    // empty; the text belongs to the handle and is copied here.
    if (curl_easy_getinfo(curl, CURLINFO_CONTENT_TYPE, &type) == CURLE_OK && type != nullptr)
        response.contentType = type;
    return response;
}

// Keeps only ASCII letters, digits and -_.~ and writes every other byte as %XX in upper-case hex:
// "a b" becomes "a%20b", and the UTF-8 bytes C3 A9 become "%C3%A9".
std::string formEncoded(std::string_view text)
{
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') || (byte >= '0' && byte <= '9') ||
            byte == '-' || byte == '_' || byte == '.' || byte == '~') {
            out += c;
        } else {
            out += '%';
            // High nibble first, then the low one: '/' (0x2F) gives '2' then 'F'.
            out += hex[byte >> 4];
            out += hex[byte & 15];
        }
    }
    return out;
}

// Pairs are joined in their given order, so {{"a","1"},{"b","x y"}} gives "a=1&b=x%20y"; an empty
// vector gives an empty string.
std::string formEncoded(const std::vector<std::pair<std::string, std::string>>& fields)
{
    std::string out;
    for (const auto& [name, value] : fields) {
        // Every pair adds at least "=", so out is non-empty after the first pair and the separator
        // goes only between pairs.
        if (!out.empty())
            out += '&';
        out += formEncoded(name) + '=' + formEncoded(value);
    }
    return out;
}

}  // namespace zulka::soap
