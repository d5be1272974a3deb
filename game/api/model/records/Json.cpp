#include "game/api/model/records/Json.h"

#include <cmath>

#include <rapidjson/encodedstream.h>
#include <rapidjson/error/en.h>
#include <rapidjson/memorystream.h>
#include <rapidjson/prettywriter.h>
#include <rapidjson/reader.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "game/api/model/records/Internal.h"
#include "game/api/model/records/Record.h"
#include "game/api/model/records/RecordBuilder.h"
#include "game/api/model/records/Utf8.h"

namespace Wamelo::Records {
namespace {

// Adapts the reader's events to the builder; numbers arrive as their text. Every string, also
// every key and the strings of skipped values, must be well-formed UTF-8.
struct Handler {
    Detail::RecordBuilder& builder;

    bool Null() { return builder.Null(); }
    bool Bool(bool b) { return builder.Bool(b); }
    bool Int(int i) { return builder.Integer(i); }
    bool Uint(unsigned u) { return builder.Unsigned(u); }
    bool Int64(std::int64_t i) { return builder.Integer(i); }
    bool Uint64(std::uint64_t u) { return builder.Unsigned(u); }
    bool Double(double d) { return builder.Double(d); }
    bool RawNumber(const char* s, rapidjson::SizeType n, bool) { return builder.Number({s, n}); }
    bool String(const char* s, rapidjson::SizeType n, bool) { return Text(s, n) && builder.Str({s, n}); }
    bool StartObject() { return builder.StartObject(); }
    bool Key(const char* s, rapidjson::SizeType n, bool) { return Text(s, n) && builder.Key({s, n}); }
    bool EndObject(rapidjson::SizeType) { return builder.EndObject(); }
    bool StartArray() { return builder.StartArray(); }
    bool EndArray(rapidjson::SizeType) { return builder.EndArray(); }

    bool Text(const char* s, rapidjson::SizeType n) {
        if (Detail::IsValidUtf8(s, n)) return true;
        return builder.Fail(ReadFailure::Malformed, "A string is not valid UTF-8.");
    }
};

// Iterative parsing keeps deep nesting off the call stack; numbers as text keep 64-bit integers
// and decimals exact.
constexpr unsigned kParseFlags = rapidjson::kParseIterativeFlag | rapidjson::kParseNumbersAsStringsFlag;

void Parse(Detail::RecordBuilder& builder, std::string_view json) {
    rapidjson::MemoryStream memory(json.data(), json.size());
    rapidjson::EncodedInputStream<rapidjson::UTF8<>, rapidjson::MemoryStream> stream(memory);
    rapidjson::Reader reader;
    Handler handler{builder};
    const rapidjson::ParseResult result = reader.Parse<kParseFlags>(stream, handler);
    if (builder.Failure()) throw *builder.Failure();
    if (result.IsError()) {
        throw ReadException(ReadFailure::Malformed,
                            "Invalid JSON at offset " + std::to_string(result.Offset()) + ": " +
                                rapidjson::GetParseError_En(result.Code()),
                            {});
    }
}

bool IsBlank(std::string_view text) { return text.find_first_not_of(" \t\r\n") == std::string_view::npos; }

template <class Writer>
void WriteValue(Writer& w, const TypeInfo& type, const void* p);

template <class Writer>
void WriteRecord(Writer& w, const RecordInfo& info, const void* record) {
    w.StartObject();
    for (const MemberInfo& m : info.members) {
        const void* p = m.Address(record);
        if (!m.WriteDefault() && Detail::IsDefault(*m.type, p)) continue;
        w.Key(m.wireName.data(), static_cast<rapidjson::SizeType>(m.wireName.size()));
        WriteValue(w, *m.type, p);
    }
    w.EndObject();
}

template <class Writer>
void WriteRaw(Writer& w, const std::string& text) {
    w.RawValue(text.data(), text.size(), rapidjson::kNumberType);
}

template <class Writer>
void WriteValue(Writer& w, const TypeInfo& type, const void* p) {
    switch (type.kind) {
        case Kind::Int32:
            w.Int(*static_cast<const std::int32_t*>(p));
            return;
        case Kind::Int64:
            w.Int64(*static_cast<const std::int64_t*>(p));
            return;
        case Kind::Float: {
            const float v = *static_cast<const float*>(p);
            const std::string text = Detail::FormatFloat(v, true);
            if (std::isfinite(v))
                WriteRaw(w, text);
            else
                w.String(text.data(), static_cast<rapidjson::SizeType>(text.size()));
            return;
        }
        case Kind::Bool:
            w.Bool(*static_cast<const bool*>(p));
            return;
        case Kind::Enum:
            w.Int(type.enumGet(p));
            return;
        case Kind::NullableEnum:
            if (type.enumHas(p))
                w.Int(type.enumGet(p));
            else
                w.Null();
            return;
        case Kind::String:
            if (const auto& s = *static_cast<const String*>(p))
                w.String(s->data(), static_cast<rapidjson::SizeType>(s->size()));
            else
                w.Null();
            return;
        case Kind::Decimal:
            WriteRaw(w, static_cast<const Decimal*>(p)->ToString());
            return;
        case Kind::Record:
            if (const void* r = type.get(p))
                WriteRecord(w, type.record(), r);
            else
                w.Null();
            return;
        case Kind::List: {
            const void* list = type.get(p);
            if (list == nullptr) {
                w.Null();
                return;
            }
            w.StartArray();
            const std::size_t n = type.size(list);
            for (std::size_t i = 0; i < n; ++i)
                WriteValue(w, *type.element, type.at(const_cast<void*>(list), i));
            w.EndArray();
            return;
        }
    }
}

}  // namespace

void ReadJson(const RecordInfo& info, void* record, std::string_view json) {
    Detail::RecordBuilder builder(info, record, Detail::RecordBuilder::Source::Json);
    Parse(builder, json);
    if (builder.RootIsNull())
        throw ReadException(ReadFailure::WrongKind, "The document is null, not an object.", {});
}

bool ReadJsonNullable(const RecordInfo& info, void* record, std::string_view json) {
    if (IsBlank(json)) return false;
    Detail::RecordBuilder builder(info, record, Detail::RecordBuilder::Source::Json);
    Parse(builder, json);
    return !builder.RootIsNull();
}

std::string WriteJson(const RecordInfo& info, const void* record, bool indented) {
    rapidjson::StringBuffer buffer;
    if (indented) {
        rapidjson::PrettyWriter<rapidjson::StringBuffer> writer(buffer);
        writer.SetIndent(' ', 2);
        WriteRecord(writer, info, record);
    } else {
        rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
        WriteRecord(writer, info, record);
    }
    return std::string(buffer.GetString(), buffer.GetSize());
}

}  // namespace Wamelo::Records
