/*
 * Performs one blocking GET with a fresh curl handle and collects the body in memory under a size
 * limit. Get has the URL validated before it creates the handle, then curl calls Write for each
 * piece that arrives, with a Sink carrying the body and the limit between the two. Refused URLs
 * and transport failures come back as text in Error, while an HTTP status such as 404 leaves Error
 * empty and is told by Status.
 */
#include "host/assets/AssetFetch.h"

#include <curl/curl.h>

#include <cctype>
#include <memory>
#include <mutex>

#include "host/net/HttpTransport.h"

namespace host::AssetFetch {
namespace {

// Lives on Get's stack and points at the Response's own body, so both must outlast the transfer.
struct Sink {
    std::vector<std::uint8_t>* body;
    std::int64_t max;
    bool tooLarge = false;
};

size_t Write(char* data, size_t size, size_t count, void* user) {
    auto* sink = static_cast<Sink*>(user);
    const size_t n = size * count;
    // Tested before appending, so the body never grows past the limit. With a limit of 10 and 8
    // bytes held, a piece of 2 is taken and a piece of 3 is refused.
    if (static_cast<std::int64_t>(sink->body->size() + n) > sink->max) {
        sink->tooLarge = true;
        return 0;  // makes curl stop with a write error
    }
    sink->body->insert(sink->body->end(), data, data + n);
    return n;
}

void GlobalInit() {
    // Several worker threads may arrive here first together; call_once makes the others wait until
    // libcurl is set up.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

bool IsHttps(const std::string& url) {
    // The array's size counts the closing NUL, hence the "- 1" and "i + 1": six characters are
    // compared, without regard to case, so "HTTPS:" matches as well.
    static constexpr char kScheme[] = "https:";
    if (url.size() < sizeof kScheme - 1) return false;
    for (std::size_t i = 0; i + 1 < sizeof kScheme; ++i)
        if (std::tolower(static_cast<unsigned char>(url[i])) != kScheme[i]) return false;
    return true;
}

}  // namespace

Response Get(const std::string& url, long timeoutMs, std::int64_t maxBytes) {
    GlobalInit();
    Response r;
    // The same rule as the game's own requests: https, plain http only to a loopback host.
    try {
        net::HttpRequest probe;
        probe.Url = url;
        net::HttpTransport::Validate(probe);
    } catch (const net::HttpRequestException& e) {
        r.Error = e.what();
        return r;
    }
    const bool https = IsHttps(url);
    // The deleter frees the handle on every return path below.
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), curl_easy_cleanup);
    if (!curl) {
        r.Error = "curl_easy_init failed";
        return r;
    }
    Sink sink{&r.Body, maxBytes};
    char errbuf[CURL_ERROR_SIZE] = {0};
    CURL* c = curl.get();
    curl_easy_setopt(c, CURLOPT_URL, url.c_str());
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, https ? "https" : "http");
    // A secure fetch may be redirected to another secure address, never to plain http; a
    // plain one (loopback only) is not redirected at all, so it cannot leave the device.
    if (https) {
        curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "https");
        curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(c, CURLOPT_MAXREDIRS, 5L);
    } else {
        curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 0L);
    }
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(c, CURLOPT_PROXY, "");
    curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, timeoutMs);
    // Keeps libcurl from using signals for its timeouts, which does not go together with transfers
    // on several threads.
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, Write);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &sink);
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, errbuf);
    const CURLcode rc = curl_easy_perform(c);
    // Must come before the test of rc: the refusal in Write also ends the transfer with an error
    // code, and curl's general write error would hide the real reason.
    if (sink.tooLarge) {
        r.Error = "the answer is larger than " + std::to_string(maxBytes) + " bytes";
        r.Body.clear();
        return r;
    }
    if (rc != CURLE_OK) {
        // curl does not fill the buffer for every failure, so the general text for the code stands
        // in when it is blank.
        r.Error = errbuf[0] ? errbuf : curl_easy_strerror(rc);
        r.Body.clear();
        return r;
    }
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &r.Status);
    return r;
}

}  // namespace host::AssetFetch
