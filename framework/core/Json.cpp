/*
 * Converts between JSON text and JsonValue trees on top of RapidJSON. For reading, the library's
 * reader sends events to a builder, which keeps the open containers on its own stack and attaches
 * each finished value to the one that encloses it. When the builder refuses an event it sets a
 * flag and returns false, which stops the reader; the parse function then turns that flag into a
 * specific FormatException. Writing walks the tree with a similar explicit stack, so neither
 * direction recurses in step with the nesting.
 */
#include "framework/core/Json.h"

#include <rapidjson/error/en.h>
#include <rapidjson/reader.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <charconv>
#include <clocale>
#include <locale.h>
#include <cmath>
#include <cstdlib>
#include <cstdint>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "framework/core/Exceptions.h"

namespace Pallex {

namespace {

// Strict UTF-8: no overlong forms, no encoded surrogates, nothing beyond U+10FFFF.
bool IsValidUtf8(const char* text, std::size_t length) {
    const auto* p = reinterpret_cast<const unsigned char*>(text);
    const auto* end = p + length;
    const auto continuation = [](unsigned char b) { return (b & 0xC0) == 0x80; };
    while (p < end) {
        const unsigned char b = *p;
        const std::size_t left = static_cast<std::size_t>(end - p);
        if (b < 0x80) {
            ++p;
        } else if (b >= 0xC2 && b <= 0xDF) {
            // The length is tested before any following byte is read, so a sequence cut off at the
            // end is refused without reading past it. Lead bytes 0xC0 and 0xC1 could only start
            // overlong forms and fall to the last branch.
            if (left < 2 || !continuation(p[1])) return false;
            p += 2;
        } else if (b >= 0xE0 && b <= 0xEF) {
            if (left < 3 || !continuation(p[1]) || !continuation(p[2])) return false;
            // After 0xE0 a second byte below 0xA0 is an overlong form; after 0xED one from 0xA0 up
            // encodes a surrogate, as ED B0 80 does for U+DC00.
            if ((b == 0xE0 && p[1] < 0xA0) || (b == 0xED && p[1] >= 0xA0)) return false;
            p += 3;
        } else if (b >= 0xF0 && b <= 0xF4) {
            if (left < 4 || !continuation(p[1]) || !continuation(p[2]) || !continuation(p[3])) return false;
            // After 0xF0 a second byte below 0x90 is overlong; after 0xF4 one from 0x90 up passes
            // the Unicode limit, as F4 90 80 80 would be U+110000.
            if ((b == 0xF0 && p[1] < 0x90) || (b == 0xF4 && p[1] >= 0x90)) return false;
            p += 4;
        } else {
            return false;
        }
    }
    return true;
}

// Builds the value from the reader's events with an explicit stack of open containers.
class Builder {
public:
    // Moves the result out, so it is meant to be called once, after a parse that succeeded.
    JsonValue TakeRoot() { return std::move(root_); }
    bool TooDeep() const noexcept { return tooDeep_; }

    bool Null() { return Add(JsonValue()); }
    bool Bool(bool value) { return Add(JsonValue(value)); }
    // Under kReadFlags numbers arrive through RawNumber; the typed number events complete the
    // handler interface the reader expects.
    bool Int(int value) { return Add(JsonValue(static_cast<std::int64_t>(value))); }
    bool Uint(unsigned value) { return Add(JsonValue(static_cast<std::int64_t>(value))); }
    bool Int64(std::int64_t value) { return Add(JsonValue(value)); }
    bool Uint64(std::uint64_t value) {
        if (value > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
            return Add(JsonValue(static_cast<double>(value)));
        }
        return Add(JsonValue(static_cast<std::int64_t>(value)));
    }
    bool Double(double value) { return Add(JsonValue(value)); }
    // Numbers come as their text (the reader checks the grammar): integers that fit 64 bits
    // stay integers, the rest are read as the nearest double.
    bool RawNumber(const char* text, rapidjson::SizeType length, bool) {
        const std::string number(text, length);
        // A point or exponent makes the number a double even when its value is whole: "1e2"
        // becomes the double 100, "100" the integer 100.
        if (number.find_first_of(".eE") == std::string::npos) {
            std::int64_t integer = 0;
            const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), integer);
            // An integer out of range fails here and goes on to the double path:
            // "9223372036854775808" is one above the largest 64-bit integer and is kept as a
            // double.
            if (error == std::errc() && end == number.data() + number.size()) return Add(JsonValue(integer));
        }
        // The fixed C locale keeps the point as decimal separator; under a process locale that
        // uses a comma, plain strtod would stop at the point. Overflow gives infinity and is
        // refused, while a number too small for a double is accepted as whatever strtod_l rounds
        // it to.
        const double value = ::strtod_l(number.c_str(), nullptr, CLocale());
        if (std::isinf(value)) {
            numberTooBig_ = true;
            return false;
        }
        return Add(JsonValue(value));
    }
    bool NumberTooBig() const noexcept { return numberTooBig_; }
    // An escaped lone surrogate ("\udc00") decodes to no valid UTF-8 and is refused.
    bool String(const char* text, rapidjson::SizeType length, bool) {
        if (!IsValidUtf8(text, length)) return Refuse();
        return Add(JsonValue(std::string(text, length)));
    }
    bool Key(const char* text, rapidjson::SizeType length, bool) {
        if (!IsValidUtf8(text, length)) return Refuse();
        // The name waits in the object's frame until its value is complete. If that value is a
        // container, it gets a frame of its own above, so the waiting name is not disturbed.
        open_.back().key.assign(text, length);
        return true;
    }
    bool InvalidText() const noexcept { return invalidText_; }
    bool StartObject() { return Open(JsonValue(JsonObject())); }
    bool EndObject(rapidjson::SizeType) { return Close(); }
    bool StartArray() { return Open(JsonValue(JsonArray())); }
    bool EndArray(rapidjson::SizeType) { return Close(); }

private:
    struct Frame {
        JsonValue container;
        std::string key;
    };

    bool Open(JsonValue container) {
        // Tested before the push, so exactly MaxDepth containers may be open at once and the next
        // one is refused.
        if (open_.size() >= Json::MaxDepth) {
            tooDeep_ = true;
            return false;
        }
        open_.push_back(Frame{std::move(container), {}});
        return true;
    }

    bool Close() {
        // The finished container must leave the stack before it is added, so that Add finds its
        // parent on top, or an empty stack when it is the root.
        JsonValue done = std::move(open_.back().container);
        open_.pop_back();
        return Add(std::move(done));
    }

    // With no container open the value is the whole document. Otherwise it is appended to the
    // array on top, or stored in the object there under the waiting name.
    bool Add(JsonValue value) {
        if (open_.empty()) {
            root_ = std::move(value);
            return true;
        }
        Frame& frame = open_.back();
        if (JsonArray* array = frame.container.AsArray()) {
            array->push_back(std::move(value));
        } else {
            frame.container.AsObject()->Set(std::move(frame.key), std::move(value));
            frame.key.clear();
        }
        return true;
    }

    std::vector<Frame> open_;
    bool Refuse() {
        invalidText_ = true;
        return false;
    }

    // Created on first use and kept for the life of the process, so parsing does not build a
    // locale for each number.
    static locale_t CLocale() {
        static const locale_t c = ::newlocale(LC_ALL_MASK, "C", nullptr);
        return c;
    }

    JsonValue root_;
    bool tooDeep_ = false;
    bool numberTooBig_ = false;
    bool invalidText_ = false;
};

// Numbers are read as text and converted here: the library's own full-precision path
// misreads a zero mantissa with a large exponent ("0e300").
constexpr unsigned kReadFlags = rapidjson::kParseIterativeFlag | rapidjson::kParseValidateEncodingFlag |
                                rapidjson::kParseNumbersAsStringsFlag;

using Writer = rapidjson::Writer<rapidjson::StringBuffer, rapidjson::UTF8<>, rapidjson::UTF8<>,
                                 rapidjson::CrtAllocator, rapidjson::kWriteValidateEncodingFlag>;

}  // namespace

JsonValue Json::Parse(std::string_view text) {
    Builder builder;
    rapidjson::Reader reader;
    rapidjson::MemoryStream stream(text.data(), text.size());
    const rapidjson::ParseResult result = reader.Parse<kReadFlags>(stream, builder);
    if (result.IsError()) {
        const std::string where = " at offset " + std::to_string(result.Offset()) + ".";
        // When the builder stops the reader, the reader's own code only says that parsing was
        // terminated. The builder's flags are therefore asked first, and the library's message is
        // used when none is set.
        if (builder.TooDeep()) {
            throw FormatException("JSON nested deeper than " + std::to_string(MaxDepth) + " levels" + where);
        }
        if (builder.InvalidText()) {
            throw FormatException("Invalid JSON: a string holds a lone surrogate" + where);
        }
        if (builder.NumberTooBig()) {
            throw FormatException(std::string("Invalid JSON: ") +
                                  rapidjson::GetParseError_En(rapidjson::kParseErrorNumberTooBig) + where);
        }
        throw FormatException(std::string("Invalid JSON: ") + rapidjson::GetParseError_En(result.Code()) +
                              where);
    }
    return builder.TakeRoot();
}

std::string Json::Serialize(const JsonValue& value) {
    rapidjson::StringBuffer buffer;
    Writer writer(buffer);
    // Each open container with the index of its next element.
    std::vector<std::pair<const JsonValue*, std::size_t>> open;
    // Writes a plain value whole, but for a container only the opening bracket, leaving its
    // elements to the loop below. The stack points into the caller's tree, which stays unchanged
    // meanwhile.
    const auto emit = [&](const JsonValue& item) {
        bool written = true;
        switch (item.GetKind()) {
            case JsonValue::Kind::Null:
                written = writer.Null();
                break;
            case JsonValue::Kind::Boolean:
                written = writer.Bool(*item.AsBoolean());
                break;
            case JsonValue::Kind::Integer:
                written = writer.Int64(*item.AsInteger());
                break;
            case JsonValue::Kind::Double:
                // Tested here because the writer would just return false for such a number, and
                // the UTF-8 message below would then be raised for it.
                if (!std::isfinite(*item.AsDouble())) {
                    throw ArgumentException("JSON cannot hold a number that is not finite.", "value");
                }
                written = writer.Double(*item.AsDouble());
                break;
            case JsonValue::Kind::String: {
                const std::string& text = *item.AsString();
                written = writer.String(text.data(), static_cast<rapidjson::SizeType>(text.size()));
                break;
            }
            case JsonValue::Kind::Array:
                writer.StartArray();
                open.emplace_back(&item, 0);
                break;
            case JsonValue::Kind::Object:
                writer.StartObject();
                open.emplace_back(&item, 0);
                break;
        }
        if (!written) throw ArgumentException("A text to write is not valid UTF-8.", "value");
    };
    emit(value);
    while (!open.empty()) {
        const JsonValue* container = open.back().first;
        // The index advances before the element is emitted, since emit may push onto the stack and
        // move its entries. For [1,[2]] the outer array is already at index 2 when the inner one
        // is pushed, so after the inner closes the outer closes too.
        const std::size_t next = open.back().second++;
        if (const JsonArray* array = container->AsArray()) {
            if (next < array->size()) {
                emit((*array)[next]);
            } else {
                writer.EndArray();
                open.pop_back();
            }
        } else {
            const JsonObject& object = *container->AsObject();
            if (next < object.Count()) {
                const auto& member = *(object.begin() + static_cast<std::ptrdiff_t>(next));
                // Names are written here and not through emit, so their encoding failure needs its
                // own check.
                if (!writer.Key(member.first.data(), static_cast<rapidjson::SizeType>(member.first.size()))) {
                    throw ArgumentException("A text to write is not valid UTF-8.", "value");
                }
                emit(member.second);
            } else {
                writer.EndObject();
                open.pop_back();
            }
        }
    }
    return std::string(buffer.GetString(), buffer.GetSize());
}

}  // namespace Pallex
