#include "framework/network/HTTPEnums.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace Pallex::Network {

namespace {

constexpr std::pair<int, const char*> kStatusNames[] = {
        {100, "Continue"},
        {101, "SwitchingProtocols"},
        {102, "Processing"},
        {200, "OK"},
        {201, "Created"},
        {202, "Accepted"},
        {203, "NonAuthoritativeInformation"},
        {204, "NoContent"},
        {205, "ResetContent"},
        {206, "PartialContent"},
        {207, "MultiStatus"},
        {208, "AlreadyReported"},
        {226, "IMUsed"},
        {300, "MultipleChoices"},
        {301, "MovedPermanently"},
        {302, "Found"},
        {303, "SeeOther"},
        {304, "NotModified"},
        {305, "UseProxy"},
        {307, "TemporaryRedirect"},
        {308, "PermanentRedirect"},
        {400, "BadRequest"},
        {401, "Unauthorized"},
        {402, "PaymentRequired"},
        {403, "Forbidden"},
        {404, "NotFound"},
        {405, "MethodNotAllowed"},
        {406, "NotAcceptable"},
        {407, "ProxyAuthenticationRequired"},
        {408, "RequestTimeout"},
        {409, "Conflict"},
        {410, "Gone"},
        {411, "LengthRequired"},
        {412, "PreconditionFailed"},
        {413, "RequestEntityTooLarge"},
        {414, "RequestURITooLong"},
        {415, "UnsupportedMediaType"},
        {416, "RequestedRangeNotSatisfiable"},
        {417, "ExpectationFailed"},
        {418, "IAmATeapot"},
        {422, "UnprocessableEntity"},
        {423, "Locked"},
        {424, "FailedDependency"},
        {426, "UpgradeRequired"},
        {428, "PreconditionRequired"},
        {429, "TooManyRequests"},
        {431, "RequestHeaderFieldsTooLarge"},
        {451, "UnavailableForLegalReasons"},
        {500, "InternalServerError"},
        {501, "NotImplemented"},
        {502, "BadGateway"},
        {503, "ServiceUnavailable"},
        {504, "GatewayTimeout"},
        {505, "HTTPVersionNotSupported"},
        {506, "VariantAlsoNegotiates"},
        {507, "InsufficientStorage"},
        {508, "LoopDetected"},
        {510, "NotExtended"},
        {511, "NetworkAuthenticationRequired"},
};

}  // namespace

std::string ToString(HTTPStatus status) {
    const int code = static_cast<int>(status);
    const auto found = std::find_if(std::begin(kStatusNames), std::end(kStatusNames),
                                    [code](const auto& row) { return row.first == code; });
    return found == std::end(kStatusNames) ? std::to_string(code) : std::string(found->second);
}

std::string ToString(HTTPMethod method) { return std::to_string(static_cast<int>(method)); }
std::string ToString(HTTPRequestType type) { return std::to_string(static_cast<int>(type)); }
std::string ToString(HTTPExceptionStatus status) { return std::to_string(static_cast<int>(status)); }

int NamedStatusCount() { return static_cast<int>(std::size(kStatusNames)); }

}  // namespace Pallex::Network
