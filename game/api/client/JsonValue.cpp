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

// Whether the decoded text holds a UTF-16 surrogate. The reader checks the raw bytes, and a
// high surrogate escape must be followed by a low one, but a lone low surrogate escape
// ("\\udc00") comes out encoded as if it were a character: text that is not UTF-8.
bool HoldsSurrogate(const char* text, rapidjson::SizeType length) {
    for (rapidjson::SizeType i = 0; i + 1 < length; ++i) {
        if (static_cast<unsigned char>(text[i]) == 0xED && static_cast<unsigned char>(text[i + 1]) >= 0xA0)
            return true;
    }
    return false;
}

// Writes every event straight into the compact text; numbers go out as they came in.
class Rewriter : public rapidjson::Writer<rapidjson::StringBuffer> {
public:
    using Writer::Writer;
    bool RawNumber(const char* text, rapidjson::SizeType length, bool) {
        return RawValue(text, length, rapidjson::kNumberType);
    }
    bool String(const char* text, rapidjson::SizeType length, bool copy) {
        return Text(text, length) && Writer::String(text, length, copy);
    }
    bool Key(const char* text, rapidjson::SizeType length, bool copy) {
        return Text(text, length) && Writer::Key(text, length, copy);
    }
    bool loneSurrogate = false;

private:
    bool Text(const char* text, rapidjson::SizeType length) {
        loneSurrogate = HoldsSurrogate(text, length);
        return !loneSurrogate;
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
    if (writer.loneSurrogate) Refuse("a lone surrogate escape in a string", skipped + result.Offset());
    if (result.IsError()) Refuse(rapidjson::GetParseError_En(result.Code()), skipped + result.Offset());
    return JsonValue{std::string(buffer.GetString(), buffer.GetSize())};
}

}  // namespace Wamelo::OpenApi::Client
