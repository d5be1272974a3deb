// The API client's JSON codec: writes request bodies and turns a successful answer into the
// value an operation asked for. A 200 answer is deciphered by the session unless the answer's
// "X-Zell-Verify" header says otherwise; anything that cannot be decoded becomes ApiException
// 599 (the JSON does not fit the record) or 500 (anything else).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/api/client/ApiException.h"
#include "game/api/client/ApiHooks.h"
#include "game/api/client/ClientLog.h"
#include "game/api/client/Configuration.h"
#include "game/api/client/JsonValue.h"
#include "game/api/client/RequestOptions.h"
#include "game/api/model/records/Json.h"
#include "host/net/HttpTransport.h"

namespace Wamelo::OpenApi::Client {

// The JSON text fits no value of the target type (a required member missing, a value of the
// wrong kind): a serialization error in the sense of the codec.
class JsonMappingError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// How one target type is read from and written to JSON. Reading answers none for empty text or
// "null". Throws JsonMappingError when the JSON does not fit, anything else when it cannot be read.
// Wire records go through their member tables.
template <class T>
struct RecordJson {
    static std::shared_ptr<T> Read(const std::string& text) {
        try {
            return Wamelo::Json::ReadNullable<T>(text);
        } catch (const Wamelo::Records::ReadException& e) {
            if (e.IsMappingFailure()) throw JsonMappingError(e.what());
            throw;
        }
    }
    static std::string Write(const T& record) { return Wamelo::Json::Write(record); }
};

template <>
struct RecordJson<JsonValue> {
    static std::shared_ptr<JsonValue> Read(const std::string& text) {
        JsonValue value = JsonValue::Parse(text);
        if (value.Text == "null") return nullptr;
        return std::make_shared<JsonValue>(std::move(value));
    }
    static std::string Write(const JsonValue& value) { return value.Text; }
};

using ByteArray = std::vector<std::uint8_t>;

// "StatusCode: 200, ReasonPhrase: 'OK', Version: 1.1, Headers: { ... }": status line and
// headers only, never the body; the values of "Set-Cookie" headers show as "<redacted>".
std::string DescribeResponse(const host::net::HttpResponse& response);

class CustomJsonCodec {
public:
    explicit CustomJsonCodec(ReadableConfigurationPtr configuration) : configuration_(std::move(configuration)) {}

    static std::string ContentType() { return "application/json"; }
    [[noreturn]] static void SetContentType(const std::string&) {
        throw Pallex::InvalidOperationException("Not allowed to set content type.");
    }

    template <class T>
    static std::string Serialize(const T* value) {
        return value == nullptr ? "null" : RecordJson<T>::Write(*value);
    }

    template <class T>
    std::shared_ptr<T> Deserialize(const host::net::HttpResponse& response) const {
        if constexpr (std::is_same_v<T, ByteArray>) {
            return std::make_shared<ByteArray>(response.Body.begin(), response.Body.end());
        } else if constexpr (std::is_same_v<T, FileParameter>) {
            return std::make_shared<FileParameter>(response.Body);
        } else if constexpr (std::is_same_v<T, std::string>) {
            return std::make_shared<std::string>(response.Body);
        } else {
            return DecodeProtected<T>(response);
        }
    }

private:
    template <class T>
    static std::shared_ptr<T> DecodeProtected(const host::net::HttpResponse& response) {
        try {
            const std::optional<std::string> text = ProtectedText(response);
            if (!text) throw Pallex::ArgumentNullException("value");
            if (text->empty()) return nullptr;
            return RecordJson<T>::Read(*text);
        } catch (const JsonMappingError& e) {
            ClientLog::Error(std::string("JsonSerializationException: ") + e.what());
            throw ApiException(599, e.what());
        } catch (const ApiException&) {
            throw;
        } catch (const std::exception& e) {
            throw ApiException(500, e.what());
        }
    }

    // The body text to parse: deciphered for a 200 answer unless marked plain. None when the
    // deciphering found no valid envelope.
    static std::optional<std::string> ProtectedText(const host::net::HttpResponse& response);

    ReadableConfigurationPtr configuration_;
};

}  // namespace Wamelo::OpenApi::Client
