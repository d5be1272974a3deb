#include "game/api/model/records/Json.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <rapidjson/error/en.h>
#include <rapidjson/prettywriter.h>
#include <rapidjson/reader.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "framework/core/Exceptions.h"
#include "game/api/model/records/Internal.h"
#include "game/api/model/records/Record.h"
#include "game/api/model/records/RecordBuilder.h"
#include "game/api/model/records/Utf8.h"

namespace Wamelo::Records {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Where a string's plain run ends: the first quote, backslash or control character (or `end`).
const char* PlainRunEnd(const char* p, const char* end) noexcept {
#if defined(__SSE2__)
    const __m128i quote = _mm_set1_epi8('"');
    const __m128i backslash = _mm_set1_epi8('\\');
    const __m128i lastControl = _mm_set1_epi8(0x1F);
    while (end - p >= 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const __m128i control = _mm_cmpeq_epi8(_mm_min_epu8(bytes, lastControl), bytes);
        const __m128i stop = _mm_or_si128(
            _mm_or_si128(_mm_cmpeq_epi8(bytes, quote), _mm_cmpeq_epi8(bytes, backslash)), control);
        if (const int mask = _mm_movemask_epi8(stop); mask != 0)
            return p + std::countr_zero(static_cast<unsigned>(mask));
        p += 16;
    }
#endif
    while (p != end && *p != '"' && *p != '\\' && static_cast<unsigned char>(*p) >= 0x20) ++p;
    return p;
}

// The reader's input: the document's bytes, read in place (the reader's in-situ stream
// interface, never writing over the input, which stays untouched). A string without escapes
// is handed to the handler where it stands in the input. Any other string is decoded into a
// buffer of the reader's own: its plain run is copied in one go, and the reader decodes only
// what follows the run (escapes, more runs, the closing quote).
class Input {
public:
    using Ch = char;

    explicit Input(std::string_view json)
        : begin_(json.data()), src_(json.data()), end_(json.data() + json.size()) {
        if (json.starts_with(kByteOrderMark)) src_ += kByteOrderMark.size();
    }

    // The end reads as NUL, as the reader expects of its streams.
    Ch Peek() const noexcept { return src_ == end_ ? '\0' : *src_; }
    Ch Take() noexcept { return src_ == end_ ? '\0' : *src_++; }
    std::size_t Tell() const noexcept { return static_cast<std::size_t>(src_ - begin_); }

    // Called just after a string's opening quote.
    Ch* PutBegin() {
        const char* run = PlainRunEnd(src_, end_);
        if (run != end_ && *run == '"') {
            // The whole string is plain: the reader now only takes the closing quote and puts
            // the terminating NUL, which is counted, not written.
            inPlace_ = true;
            Ch* const head = const_cast<Ch*>(src_);  // only ever read through
            dst_ = head + (run - src_);
            limit_ = dst_ + 1;
            src_ = run;
            return head;
        }
        inPlace_ = false;
        // A decoded string is never longer than its source (an escape stands for fewer bytes
        // than it takes), so room up to where the reader must stop, and its terminating NUL,
        // is room enough.
        const std::size_t room = static_cast<std::size_t>(StopOf(run) - src_) + 1;
        if (room > capacity_) {
            capacity_ = std::max(room, 2 * capacity_);
            text_ = std::make_unique<char[]>(capacity_);
        }
        const auto plain = static_cast<std::size_t>(run - src_);
        std::memcpy(text_.get(), src_, plain);
        src_ = run;
        dst_ = text_.get() + plain;
        limit_ = text_.get() + room;
        return text_.get();
    }
    void Put(Ch c) noexcept {
        if (dst_ == limit_ || (inPlace_ && c != '\0')) {
            overflowed_ = true;
            return;
        }
        if (!inPlace_) *dst_ = c;
        ++dst_;
    }
    std::size_t PutEnd(Ch* begin) const noexcept { return static_cast<std::size_t>(dst_ - begin); }
    void Flush() noexcept {}

    // Never true while the room above is right; a string that did not fit fails the read.
    bool Overflowed() const noexcept { return overflowed_; }

    // The text of the number that ends where the reader stands: a number is preceded by a
    // character that cannot be part of one.
    std::string_view NumberBefore() const noexcept {
        const char* start = src_;
        while (start != begin_ && IsNumberChar(start[-1])) --start;
        return {start, static_cast<std::size_t>(src_ - start)};
    }

private:
    static bool IsNumberChar(char c) noexcept {
        return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E';
    }
    // Where the reader stops reading the string whose plain run ends at `p`: its closing quote,
    // a control character (an error) or the end.
    const char* StopOf(const char* p) const noexcept {
        while (p != end_ && *p == '\\') {
            p += end_ - p >= 2 ? 2 : 1;
            p = PlainRunEnd(p, end_);
        }
        return p;
    }

    const char* begin_;
    const char* src_;
    const char* end_;
    std::unique_ptr<char[]> text_;
    std::size_t capacity_ = 0;
    char* dst_ = nullptr;
    char* limit_ = nullptr;
    bool inPlace_ = false;
    bool overflowed_ = false;
};

// Adapts the reader's events to the builder. Integers arrive read; everything else that a
// member may need as text (fractions, decimals, floats, values out of range) is taken from the
// input. Every string, also one of a skipped value and every key, must be well-formed UTF-8.
struct Handler {
    Detail::RecordBuilder& builder;
    const Input& input;

    bool Null() { return builder.Null(); }
    bool Bool(bool b) { return builder.Bool(b); }
    bool Int(int i) { return Integer(i); }
    bool Uint(unsigned u) { return Integer(u); }
    bool Int64(std::int64_t i) { return Integer(i); }
    bool Uint64(std::uint64_t u) {
        if (u > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
            return builder.Number(input.NumberBefore());
        return Integer(static_cast<std::int64_t>(u));
    }
    bool Double(double) { return builder.Number(input.NumberBefore()); }
    // Only for numbers read as text, which these flags do not ask for.
    bool RawNumber(const char* s, rapidjson::SizeType n, bool) { return builder.Number({s, n}); }
    bool String(const char* s, rapidjson::SizeType n, bool) { return Text(s, n) && builder.Str({s, n}); }
    bool StartObject() { return builder.StartObject(); }
    // A key that names a member equals that member's name, which is well-formed: only other
    // keys need the check.
    bool Key(const char* s, rapidjson::SizeType n, bool) {
        if (input.Overflowed()) return Unreadable();
        return builder.Key({s, n}) && (!builder.Skipping() || Text(s, n));
    }
    bool EndObject(rapidjson::SizeType) { return builder.EndObject(); }
    bool StartArray() { return builder.StartArray(); }
    bool EndArray(rapidjson::SizeType) { return builder.EndArray(); }

    bool Integer(std::int64_t value) {
        return builder.JsonInteger(value, [this] { return input.NumberBefore(); });
    }
    bool Unreadable() { return builder.Fail(ReadFailure::Malformed, "A string could not be read."); }
    bool Text(const char* s, rapidjson::SizeType n) {
        if (input.Overflowed()) return Unreadable();
        if (!Detail::IsValidUtf8(s, n))
            return builder.Fail(ReadFailure::Malformed, "A string is not valid UTF-8.");
        return true;
    }
};

// Iterative parsing keeps deep nesting off the call stack. In situ: strings are read where
// they stand or decoded into the input's own buffer (see Input); numbers are read by the
// reader, with their text at hand for members that need it.
constexpr unsigned kParseFlags = rapidjson::kParseIterativeFlag | rapidjson::kParseInsituFlag;

void Parse(Detail::RecordBuilder& builder, std::string_view json) {
    Input input(json);
    rapidjson::Reader reader;
    Handler handler{builder, input};
    const rapidjson::ParseResult result = reader.Parse<kParseFlags>(input, handler);
    if (builder.Failure()) throw *builder.Failure();
    if (result.IsError()) {
        throw ReadException(ReadFailure::Malformed,
                            "Invalid JSON at offset " + std::to_string(result.Offset()) + ": " +
                                rapidjson::GetParseError_En(result.Code()),
                            {});
    }
    // The reader takes a NUL byte for the end of the text; what follows one would go unread.
    if (input.Tell() != json.size())
        throw ReadException(ReadFailure::Malformed,
                            "Invalid JSON at offset " + std::to_string(input.Tell()) + ": a NUL byte.", {});
}

bool IsBlank(std::string_view text) { return text.find_first_not_of(" \t\r\n") == std::string_view::npos; }

template <class Writer>
void WriteValue(Writer& w, const TypeInfo& type, const void* p);

// Date-times have no JSON form (the wire records carry times as Unix seconds): a record holding
// one is refused whole, whatever the member's value, rather than written without it.
bool HasJsonForm(const TypeInfo& type) {
    if (type.kind == Kind::List) return HasJsonForm(*type.element);
    return type.kind != Kind::DateTime;
}

[[noreturn]] void ThrowNoJsonForm(const RecordInfo& info, const MemberInfo& m) {
    throw Pallex::NotSupportedException("The member " + std::string(m.name) + " of " +
                                        std::string(info.className) +
                                        " holds date-times, which have no JSON form.");
}

template <class Writer>
void WriteRecord(Writer& w, const RecordInfo& info, const void* record) {
    w.StartObject();
    for (const MemberInfo& m : info.members) {
        if (!HasJsonForm(*m.type)) ThrowNoJsonForm(info, m);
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
        case Kind::DateTime:  // WriteRecord refuses the record before its value comes here
            throw Pallex::NotSupportedException("A date-time has no JSON form.");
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
