#include "game/api/client/JsonValue.h"

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <stdexcept>

namespace Wamelo::OpenApi::Client {

JsonValue JsonValue::Parse(const std::string& text) {
    rapidjson::Document document;
    document.Parse<rapidjson::kParseFullPrecisionFlag>(text.data(), text.size());
    if (document.HasParseError()) {
        throw std::invalid_argument(std::string("The answer is not JSON: ") +
                                    rapidjson::GetParseError_En(document.GetParseError()) + " at offset " +
                                    std::to_string(document.GetErrorOffset()) + ".");
    }
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    document.Accept(writer);
    return JsonValue{std::string(buffer.GetString(), buffer.GetSize())};
}

}  // namespace Wamelo::OpenApi::Client
