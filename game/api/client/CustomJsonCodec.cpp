#include "game/api/client/CustomJsonCodec.h"

namespace Wamelo::OpenApi::Client {

std::string DescribeResponse(const host::net::HttpResponse& response) {
    std::string text = "StatusCode: " + std::to_string(response.StatusCode) + ", ReasonPhrase: '" +
                       response.ReasonPhrase + "', Version: " + response.Version + ", Headers:\n{\n";
    for (const auto& header : response.Headers) text += "  " + header.Name + ": " + header.Value + "\n";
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
    if (verify == nullptr || verify->Value == "success") return ApiHooks::Decrypt(response.Body);
    ClientLog::Error("Verify is fail. " + DescribeResponse(response));
    return response.Body;
}

}  // namespace Wamelo::OpenApi::Client
