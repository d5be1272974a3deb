// The steps of the master data download after its answer has arrived: the body's text
// (deciphered unless the answer says it is plain), the document parsed from it, and the
// device's cached copy. Main thread; shared by the bootstrap and its benchmark.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "game/api/model/MasterData.h"
#include "host/net/HttpTransport.h"

namespace Wamelo::MasterDataDownload {

// The answer header that tells whether the body is enciphered; its name is matched exactly.
inline constexpr const char* EncryptHeader = "X-Zell-Encrypt";

// True unless the first "X-Zell-Encrypt" header is there with a value other than "true".
bool IsEnciphered(const host::net::HttpResponse& response);

// A parsed document, or why the answer gave none.
struct Parsed {
    std::shared_ptr<OpenApi::Model::MasterData> Document;  // null also for the JSON null
    std::optional<std::string> Failure;                    // set when the answer is unusable
};

// Deciphers (when enciphered) and parses the body of a 200 answer. An envelope that is
// malformed or does not decipher, malformed JSON and a missing required member are failures.
Parsed Open(const host::net::HttpResponse& response);

// Replaces the cached document (null is kept as nothing) under MAP_MASTER_DATA.
void Store(const std::shared_ptr<OpenApi::Model::MasterData>& document);

// The cached document; null when none is cached. A cache that does not read back is deleted
// and counts as none.
std::shared_ptr<OpenApi::Model::MasterData> LoadCached();

// "404 Not Found": what the player reads about a failed answer.
std::string DescribeStatus(const host::net::HttpResponse& response);

}  // namespace Wamelo::MasterDataDownload
