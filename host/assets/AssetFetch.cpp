#include "host/assets/AssetFetch.h"

#include <curl/curl.h>

#include <memory>
#include <mutex>

namespace host::AssetFetch {
namespace {

struct Sink {
    std::vector<std::uint8_t>* body;
    std::int64_t max;
    bool tooLarge = false;
};

size_t Write(char* data, size_t size, size_t count, void* user) {
    auto* sink = static_cast<Sink*>(user);
    const size_t n = size * count;
    if (static_cast<std::int64_t>(sink->body->size() + n) > sink->max) {
        sink->tooLarge = true;
        return 0;  // makes curl stop with a write error
    }
    sink->body->insert(sink->body->end(), data, data + n);
    return n;
}

void GlobalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

Response Get(const std::string& url, long timeoutMs, std::int64_t maxBytes) {
    GlobalInit();
    Response r;
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), curl_easy_cleanup);
    if (!curl) {
        r.Error = "curl_easy_init failed";
        return r;
    }
    Sink sink{&r.Body, maxBytes};
    char errbuf[CURL_ERROR_SIZE] = {0};
    CURL* c = curl.get();
    curl_easy_setopt(c, CURLOPT_URL, url.c_str());
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(c, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, timeoutMs);
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, Write);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &sink);
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, errbuf);
    const CURLcode rc = curl_easy_perform(c);
    if (sink.tooLarge) {
        r.Error = "the answer is larger than " + std::to_string(maxBytes) + " bytes";
        r.Body.clear();
        return r;
    }
    if (rc != CURLE_OK) {
        r.Error = errbuf[0] ? errbuf : curl_easy_strerror(rc);
        r.Body.clear();
        return r;
    }
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &r.Status);
    return r;
}

}  // namespace host::AssetFetch
