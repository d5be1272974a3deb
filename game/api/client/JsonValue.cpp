#include "game/api/client/JsonValue.h"

#include <rapidjson/error/en.h>
#include <rapidjson/memorystream.h>
#include <rapidjson/reader.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <stdexcept>
#include <string_view>

namespace Wamelo::OpenApi::Client {

namespace {

// Iterative: nesting depth costs heap, not stack. Numbers stay the text the server wrote.
constexpr unsigned kParseFlags =
    rapidjson::kParseIterativeFlag | rapidjson::kParseNumbersAsStringsFlag | rapidjson::kParseValidateEncodingFlag;

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Writes every event straight into the compact text; numbers go out as they came in.
class Rewriter : public rapidjson::Writer<rapidjson::StringBuffer> {
public:
    using Writer::Writer;
    bool RawNumber(const char* text, rapidjson::SizeType length, bool) {
        return RawValue(text, length, rapidjson::kNumberType);
    }
};

[[noreturn]] void Refuse(const std::string& reason, std::size_t offset) {
    throw std::invalid_argument("The answer is not JSON: " + reason + " at offset " + std::to_string(offset) + ".");
}

}  // namespace

JsonValue JsonValue::Parse(const std::string& text) {
    std::string_view json = text;
    std::size_t skipped = 0;
    if (json.starts_with(kByteOrderMark)) {
        json.remove_prefix(kByteOrderMark.size());
        skipped = kByteOrderMark.size();
    }
    // The reader takes a NUL byte for the end of the text: anything after one would go unread.
    if (const auto nul = json.find('\0'); nul != std::string_view::npos) Refuse("a NUL byte", skipped + nul);

    rapidjson::MemoryStream stream(json.data(), json.size());
    rapidjson::StringBuffer buffer;
    Rewriter writer(buffer);
    rapidjson::Reader reader;
    const rapidjson::ParseResult result = reader.Parse<kParseFlags>(stream, writer);
    if (result.IsError()) Refuse(rapidjson::GetParseError_En(result.Code()), skipped + result.Offset());
    return JsonValue{std::string(buffer.GetString(), buffer.GetSize())};
}

}  // namespace Wamelo::OpenApi::Client
