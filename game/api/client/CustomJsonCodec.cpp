/*
 * Picks the text to be parsed from a response: a 200 answer goes through ApiHooks::Decrypt unless
 * its verify header reports something other than success, and other answers are logged and
 * returned as received. Both log lines use one description, which leaves out the body and masks
 * cookie values.
 */
#include "game/api/client/CustomJsonCodec.h"

#include <strings.h>

namespace Wamelo::OpenApi::Client {

namespace {

// A cookie the server sets is as good as a session key: its value never reaches a log.
bool SetsCookie(const std::string& name) {
    // HTTP header names ignore case, hence strcasecmp.
    return strcasecmp(name.c_str(), "Set-Cookie") == 0 || strcasecmp(name.c_str(), "Set-Cookie2") == 0;
}

}  // namespace

std::string DescribeResponse(const host::net::HttpResponse& response) {
    std::string text = "StatusCode: " + std::to_string(response.StatusCode) + ", ReasonPhrase: '" +
                       response.ReasonPhrase + "', Version: " + response.Version + ", Headers:\n{\n";
    for (const auto& header : response.Headers) {
        text += "  " + header.Name + ": " + (SetsCookie(header.Name) ? "<redacted>" : header.Value) + "\n";
    }
    return text + "}";
}

std::optional<std::string> CustomJsonCodec::ProtectedText(const host::net::HttpResponse& response) {
    if (response.StatusCode != 200) {
        ClientLog::Error("Http Error " + DescribeResponse(response));
        return response.Body;
    }
    const host::net::HttpHeader* verify = nullptr;
    for (const auto& header : response.Headers) {
        if (header.Name == "X-Zell-Verify") {
            verify = &header;
            break;
        }
    }
    // A missing header counts as success. The value must match exactly: "Success" would lead to
    // the error log and the undeciphered body.
    if (verify == nullptr || verify->Value == "success") return ApiHooks::Decrypt(response.Body);
    ClientLog::Error("Verify is fail. " + DescribeResponse(response));
    return response.Body;
}

}  // namespace Wamelo::OpenApi::Client
