// Response headers as the network bridge hands them over ({"keys":[...],"values":[...]}):
// read into a case-insensitive map, or refused; what is read writes and reads back the same.
#include <string>
#include <vector>

#include "framework/core/Exceptions.h"
#include "framework/network/HTTPResponse.h"
#include "framework/network/JsonCollectionSerializer.h"
#include "fuzz/FuzzTarget.h"

WAMELO_FUZZ_TARGET(response_headers_json) {
    using Pallex::Network::HTTPResponse;
    Pallex::Network::ResponseHeaderMap headers;
    try {
        headers = HTTPResponse::ConvertHeaderTextToHeader(std::string(wamelo::fuzz::Text(data)));
    } catch (const Pallex::FormatException&) {
        return;
    }
    Pallex::OrderedDictionary<std::string, std::string> plain;
    for (const auto& [name, value] : headers) plain.Set(name, value);
    const std::string written = Pallex::JsonCollectionSerializer<std::string, std::string>::Write(plain);
    const auto again = HTTPResponse::ConvertHeaderTextToHeader(written);
    WAMELO_FUZZ_CHECK(again.Count() == headers.Count());
    for (const auto& [name, value] : headers) {
        const std::string* found = again.Find(name);
        WAMELO_FUZZ_CHECK(found && *found == value);
    }
}

WAMELO_FUZZ_SEEDS(response_headers_json) {
    return {
        "",
        R"({"keys":[],"values":[]})",
        R"({"keys":["Content-Type","ETag"],"values":["text/plain","\"1\""]})",
        R"({"keys":["Set-Cookie","set-cookie"],"values":["a=1","b=2"]})",
        R"({"keys":["A","B","C"],"values":["1","2"]})",
        R"({"values":["1"]})",
        R"({"keys":[1],"values":["x"]})",
    };
}
