// The answer of one transfer: status, headers (names compare ignoring ASCII case), body as
// text or bytes, error text and the failure, if any.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/network/HTTPEnums.h"
#include "framework/network/OrderedDictionary.h"

namespace Pallex::Network {

class HTTPException;

struct CaseInsensitiveHash {
    std::size_t operator()(const std::string& text) const noexcept;
};
struct CaseInsensitiveEqual {
    bool operator()(const std::string& a, const std::string& b) const noexcept;
};

// Request headers: names compare exactly.
using HeaderMap = OrderedDictionary<std::string, std::string>;
// Response headers: names compare ignoring ASCII case.
using ResponseHeaderMap = OrderedDictionary<std::string, std::string, CaseInsensitiveHash, CaseInsensitiveEqual>;

class HTTPResponse {
public:
    // The pseudo-header that carries the status code as decimal text.
    static constexpr const char* StatusKey = "STATUS";

    HTTPResponse();
    explicit HTTPResponse(HTTPStatus status);
    HTTPResponse(HTTPStatus status, std::string errorText);
    // Headers read from the JSON of the dictionary form (none for an empty or absent
    // text), then "STATUS" set to the status.
    HTTPResponse(HTTPStatus status, std::string errorText, const std::optional<std::string>& headersJson);
    HTTPResponse(HTTPStatus status, std::string errorText, const char* headersJson);
    // A copy of the headers (none when absent), then "STATUS" set to the status.
    HTTPResponse(HTTPStatus status, std::string errorText, const HeaderMap* headers);
    HTTPResponse(HTTPStatus status, std::string errorText, const ResponseHeaderMap* headers);
    // The status from "STATUS" when it holds a value, else 200; FormatException when that
    // value is no integer.
    explicit HTTPResponse(const HeaderMap* headers);
    HTTPResponse(const HeaderMap* headers, std::string errorText);
    explicit HTTPResponse(const ResponseHeaderMap* headers);
    HTTPResponse(const ResponseHeaderMap* headers, std::string errorText);

    // The headers; never absent.
    ResponseHeaderMap& Headers() noexcept { return responseHeaders_; }
    const ResponseHeaderMap& Headers() const noexcept { return responseHeaders_; }
    // A copy of the map in a case-insensitive one; no map keeps the current one.
    void SetHeaders(const HeaderMap* headers);
    void SetHeaders(const ResponseHeaderMap* headers);

    // The value of a header that holds a non-empty value, else the default.
    std::string GetHeader(const std::string& key, const std::string& defaultValue) const;
    bool HeaderContains(const std::string& key) const;

    // The headers of the dictionary form's JSON; none for an empty or absent text.
    static ResponseHeaderMap ConvertHeaderTextToHeader(const std::optional<std::string>& headersJson);

    bool HasErrorText() const noexcept { return !ErrorText.empty(); }

    HTTPStatus Status = HTTPStatus::OK;
    std::optional<std::string> Text;
    std::optional<std::vector<std::uint8_t>> Bytes;
    // Slots for a decoded picture and an asset package; this client fills neither.
    std::shared_ptr<void> Texture;
    std::shared_ptr<void> Bundle;
    std::string ErrorText;
    std::shared_ptr<const HTTPException> Exception;

private:
    void SetStatusHeader();
    void StatusFromHeaders();

    ResponseHeaderMap responseHeaders_;
};

}  // namespace Pallex::Network
