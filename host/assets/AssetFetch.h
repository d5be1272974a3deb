// The asset system's own small HTTP GET over libcurl (catalogs and bundles). Blocking; the
// asset system runs it on worker threads.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace host::AssetFetch {

struct Response {
    long Status = 0;  // 0 when no HTTP answer arrived
    std::vector<std::uint8_t> Body;
    std::string Error;  // transport failure text, empty on an HTTP answer
    bool Ok() const { return Error.empty() && Status >= 200 && Status < 300; }
};

// https, and plain http only to a loopback host (the rule of the game's own requests; another
// URL is refused with an Error); a secure fetch follows secure redirects only, a plain one none.
// TLS peers are verified. Answers larger than `maxBytes` are cut off and reported as an error.
Response Get(const std::string& url, long timeoutMs = 30000, std::int64_t maxBytes = 512LL << 20);

}  // namespace host::AssetFetch
