// Text form, value equality and hashing of records, over their member tables.
#include <bit>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "framework/core/Exceptions.h"
#include "game/api/model/records/Internal.h"
#include "game/api/model/records/Record.h"

namespace Wamelo::Records {
namespace Detail {

// Never returns. Only an ASCII capital at the front is lowered, so a member "VarMessage" is
// reported as "varMessage is a required property for ...". The empty test comes first so that an
// empty name is not indexed.
void ThrowRequired(std::string_view className, std::string_view memberName) {
    std::string parameter(memberName);
    if (!parameter.empty() && parameter[0] >= 'A' && parameter[0] <= 'Z')
        parameter[0] = static_cast<char>(parameter[0] - 'A' + 'a');
    throw Pallex::ArgumentNullException(parameter + " is a required property for " + std::string(className) +
                                        " and cannot be null");
}

// Gives the shortest digits that read back to the same float, since to_chars gets no precision.
// JSON and text differ only in the finishing touches: 3 becomes "3.0" in JSON and "3" in text,
// while 1e20 becomes "1e+20" in JSON and "1E+20" in text. NaN and the infinities leave early with
// the same words in both forms, before any ".0" could be added to them.
std::string FormatFloat(float value, bool forJson) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    // to_chars writes no terminating zero, so the end has to come from result.ptr.
    std::string text(buffer, result.ptr);
    // Text with an exponent may lack a point, as "1e+20" does, and adding ".0" to it would spoil
    // the number.
    const bool hasExponent = text.find('e') != std::string::npos;
    if (forJson) {
        if (!hasExponent && text.find('.') == std::string::npos) text += ".0";
    } else if (hasExponent) {
        for (char& c : text)
            if (c == 'e') c = 'E';
    }
    return text;
}

// p is the address of the member's storage, not of the record. Absence and emptiness are different
// things here: an empty string, an empty list or a nullable enumeration holding 0 is not at its
// default, only a null one is.
bool IsDefault(const TypeInfo& type, const void* p) {
    switch (type.kind) {
        case Kind::Int32:
            return *static_cast<const std::int32_t*>(p) == 0;
        case Kind::Int64:
            return *static_cast<const std::int64_t*>(p) == 0;
        case Kind::Float:
            // Negative zero compares equal to 0.0f and so counts as default; NaN does not.
            return *static_cast<const float*>(p) == 0.0f;
        case Kind::Bool:
            return !*static_cast<const bool*>(p);
        case Kind::Enum:
            return type.enumGet(p) == 0;
        case Kind::NullableEnum:
            return !type.enumHas(p);
        case Kind::String:
            return !static_cast<const String*>(p)->has_value();
        case Kind::Decimal:
            return static_cast<const Decimal*>(p)->IsZero();
        case Kind::DateTime:
            return *static_cast<const DateTime*>(p) == DateTime{};
        case Kind::Record:
        case Kind::List:
            return type.get(p) == nullptr;
    }
    return false;
}

// Lists nest by recursion, so a list of int32 reads "List<int>" and a list of records carries the
// record's class name. Enumerations are all called "enum", whichever they are.
std::string TypeName(const TypeInfo& type) {
    switch (type.kind) {
        case Kind::Int32:
            return "int";
        case Kind::Int64:
            return "long";
        case Kind::Float:
            return "float";
        case Kind::Bool:
            return "bool";
        case Kind::Enum:
        case Kind::NullableEnum:
            return "enum";
        case Kind::String:
            return "string";
        case Kind::Decimal:
            return "decimal";
        case Kind::DateTime:
            return "DateTime";
        case Kind::Record:
            return std::string(type.record().className);
        case Kind::List:
            return "List<" + TypeName(*type.element) + ">";
    }
    return {};
}

}  // namespace Detail

namespace {

// Declared ahead because the two functions call each other: a record prints its members, and a
// member may be a nested record.
void AppendValueText(std::string& out, const TypeInfo& type, const void* p);

void AppendRecordText(std::string& out, const RecordInfo& info, const void* record) {
    out += "class ";
    out += info.className;
    out += " {\n";
    for (std::size_t i = 0; i < info.members.size(); ++i) {
        // ValueMember applies the record's own value order when it has one. Equality and hashing
        // go through it as well; indexing members directly would print them in JSON key order.
        const MemberInfo& m = info.ValueMember(i);
        out += "  ";
        out += m.name;
        out += ": ";
        AppendValueText(out, *m.type, m.Address(record));
        out += '\n';
    }
    // The closing brace ends its own line, and the caller's loop adds another newline, so a nested
    // record is followed by a blank line. Nested members get the same two-space indent as outer
    // ones, not a deeper one.
    out += "}\n";
}

// "2026-01-02T03:04:05.25Z": the wall clock to the microsecond (fraction only when there is
// one, without trailing zeros), with "Z" for a UTC value.
void AppendDateTimeText(std::string& out, const DateTime& value) {
    using namespace std::chrono;
    const sys_time<microseconds> moment{value.sinceEpoch};
    // Rounds towards the past, not towards zero, so the time of day is never negative. One
    // microsecond before the epoch becomes day 1969-12-31 with 23:59:59.999999 left over.
    const sys_days day = floor<days>(moment);
    const year_month_day ymd{day};
    const hh_mm_ss<microseconds> hms{moment - day};
    char text[64];
    int n = std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02d", static_cast<int>(ymd.year()),
                          static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()),
                          static_cast<int>(hms.hours().count()), static_cast<int>(hms.minutes().count()),
                          static_cast<int>(hms.seconds().count()));
    out.append(text, static_cast<std::size_t>(n));
    if (auto micros = hms.subseconds().count(); micros != 0) {
        // Six padded digits keep the place value: 250000 microseconds gives ".250000", cut to
        // ".25", and 50 gives ".000050", cut to ".00005". Because micros is not zero, the trimming
        // always meets another digit before the point.
        n = std::snprintf(text, sizeof text, ".%06lld", static_cast<long long>(micros));
        while (text[n - 1] == '0') --n;
        out.append(text, static_cast<std::size_t>(n));
    }
    if (value.kind == Pallex::UnixEpoch::DateTimeKind::Utc) out += 'Z';
}

// A value without a declared name is printed as its number, so it still shows in the text.
void AppendEnumText(std::string& out, const TypeInfo& type, std::int32_t value) {
    const std::string_view name = type.enumName(value);
    if (name.empty())
        out += std::to_string(value);
    else
        out += name;
}

void AppendValueText(std::string& out, const TypeInfo& type, const void* p) {
    switch (type.kind) {
        case Kind::Int32:
            out += std::to_string(*static_cast<const std::int32_t*>(p));
            return;
        case Kind::Int64:
            out += std::to_string(*static_cast<const std::int64_t*>(p));
            return;
        case Kind::Float:
            out += Detail::FormatFloat(*static_cast<const float*>(p), false);
            return;
        case Kind::Bool:
            out += *static_cast<const bool*>(p) ? "True" : "False";
            return;
        case Kind::Enum:
            AppendEnumText(out, type, type.enumGet(p));
            return;
        case Kind::NullableEnum:
            // An absent value adds nothing, which leaves the member's line with its name and an
            // empty value. Null strings, records and lists print the same way.
            if (type.enumHas(p)) AppendEnumText(out, type, type.enumGet(p));
            return;
        case Kind::String:
            if (const auto& s = *static_cast<const String*>(p)) out += *s;
            return;
        case Kind::Decimal:
            out += static_cast<const Decimal*>(p)->ToString();
            return;
        case Kind::DateTime:
            AppendDateTimeText(out, *static_cast<const DateTime*>(p));
            return;
        case Kind::Record:
            if (const void* r = type.get(p)) AppendRecordText(out, type.record(), r);
            return;
        case Kind::List:
            // Only the type is printed, never the elements, so two lists with different contents
            // give the same text.
            if (type.get(p) != nullptr) out += Detail::TypeName(type);
            return;
    }
}

// Both addresses must point to storage of the given type. Any change to what counts as equal here
// needs a matching change in ValueHash, because equal values must give equal hashes.
bool ValuesEqual(const TypeInfo& type, const void* a, const void* b) {
    switch (type.kind) {
        case Kind::Int32:
            return *static_cast<const std::int32_t*>(a) == *static_cast<const std::int32_t*>(b);
        case Kind::Int64:
            return *static_cast<const std::int64_t*>(a) == *static_cast<const std::int64_t*>(b);
        case Kind::Float: {
            const float x = *static_cast<const float*>(a);
            const float y = *static_cast<const float*>(b);
            // Two NaNs count as equal, unlike with plain ==, so a record holding NaN equals its
            // copy. Positive and negative zero are equal too.
            return x == y || (std::isnan(x) && std::isnan(y));
        }
        case Kind::Bool:
            return *static_cast<const bool*>(a) == *static_cast<const bool*>(b);
        case Kind::Enum:
            return type.enumGet(a) == type.enumGet(b);
        case Kind::NullableEnum: {
            const bool ha = type.enumHas(a);
            // Presence is settled first because enumGet dereferences the optional, which must hold
            // a value.
            if (ha != type.enumHas(b)) return false;
            return !ha || type.enumGet(a) == type.enumGet(b);
        }
        case Kind::String:
            return *static_cast<const String*>(a) == *static_cast<const String*>(b);
        case Kind::Decimal:
            return *static_cast<const Decimal*>(a) == *static_cast<const Decimal*>(b);
        case Kind::DateTime:  // the same reading, whatever its kind, as date-times compare elsewhere
            return static_cast<const DateTime*>(a)->sinceEpoch == static_cast<const DateTime*>(b)->sinceEpoch;
        case Kind::Record: {
            const void* ra = type.get(a);
            const void* rb = type.get(b);
            // Covers both the same shared object and two nulls; after the next test both pointers
            // are known to be set.
            if (ra == rb) return true;
            if (ra == nullptr || rb == nullptr) return false;
            return Equals(type.record(), ra, rb);
        }
        case Kind::List: {
            const void* la = type.get(a);
            const void* lb = type.get(b);
            if (la == lb) return true;
            if (la == nullptr || lb == nullptr) return false;
            const std::size_t n = type.size(la);
            if (n != type.size(lb)) return false;
            // Elements are compared by position, so [1, 2] and [2, 1] differ. The const_cast is
            // there only because the table's accessor takes a mutable pointer; nothing is written.
            for (std::size_t i = 0; i < n; ++i)
                if (!ValuesEqual(*type.element, type.at(const_cast<void*>(la), i),
                                 type.at(const_cast<void*>(lb), i)))
                    return false;
            return true;
        }
    }
    return false;
}

std::uint32_t StringHash(std::string_view s) {
    std::uint32_t h = 2166136261u;  // FNV-1a over the UTF-8 bytes
    // The bytes are taken as unsigned, so those above 0x7F are not sign-extended into the upper
    // bits of the hash.
    for (unsigned char c : s) {
        h ^= c;
        h *= 16777619u;
    }
    return h;
}

// The hash of a value, or none for a null reference (which the record hash skips).
bool ValueHash(const TypeInfo& type, const void* p, std::uint32_t& hash) {
    switch (type.kind) {
        case Kind::Int32:
            hash = static_cast<std::uint32_t>(*static_cast<const std::int32_t*>(p));
            return true;
        case Kind::Int64: {
            const auto v = static_cast<std::uint64_t>(*static_cast<const std::int64_t*>(p));
            // Folds the two halves together, so 5 hashes to 5 and 4294967296 to 1. The value was
            // made unsigned first, so the shift brings in zeros.
            hash = static_cast<std::uint32_t>(v) ^ static_cast<std::uint32_t>(v >> 32);
            return true;
        }
        case Kind::DateTime: {
            // The kind is left out of the hash, in step with ValuesEqual, which ignores it as
            // well.
            const auto v = static_cast<std::uint64_t>(static_cast<const DateTime*>(p)->sinceEpoch.count());
            hash = static_cast<std::uint32_t>(v) ^ static_cast<std::uint32_t>(v >> 32);
            return true;
        }
        case Kind::Float: {
            const float v = *static_cast<const float*>(p);
            // Zeros and NaNs each have several bit patterns that ValuesEqual treats as equal, so
            // each group is given one hash before the raw bits are used.
            if (v == 0.0f)
                hash = 0;
            else if (std::isnan(v))
                hash = 0x7F800000u;
            else
                hash = std::bit_cast<std::uint32_t>(v);
            return true;
        }
        case Kind::Bool:
            hash = *static_cast<const bool*>(p) ? 1u : 0u;
            return true;
        case Kind::Enum:
            hash = static_cast<std::uint32_t>(type.enumGet(p));
            return true;
        case Kind::NullableEnum:
            // An absent value still takes part, as 0, where a null string is skipped. It shares
            // its hash with a present 0, although the two are not equal.
            hash = type.enumHas(p) ? static_cast<std::uint32_t>(type.enumGet(p)) : 0u;
            return true;
        case Kind::String: {
            const auto& s = *static_cast<const String*>(p);
            if (!s) return false;
            hash = StringHash(*s);
            return true;
        }
        case Kind::Decimal:
            hash = static_cast<std::uint32_t>(static_cast<const Decimal*>(p)->GetHashCode());
            return true;
        case Kind::Record: {
            const void* r = type.get(p);
            if (r == nullptr) return false;
            hash = static_cast<std::uint32_t>(HashCode(type.record(), r));
            return true;
        }
        case Kind::List: {
            const void* l = type.get(p);
            if (l == nullptr) return false;
            // The seed makes an empty list hash to 17, while a null list has no hash at all. For
            // [1, 2] the steps are 17 * 31 + 1 = 528, then 528 * 31 + 2 = 16370.
            std::uint32_t h = 17;
            const std::size_t n = type.size(l);
            for (std::size_t i = 0; i < n; ++i) {
                std::uint32_t e = 0;
                // A null element counts as 0 rather than being skipped, so it keeps its place and
                // moves the later elements on by one step.
                if (!ValueHash(*type.element, type.at(const_cast<void*>(l), i), e)) e = 0;
                h = h * 31u + e;
            }
            hash = h;
            return true;
        }
    }
    return false;
}

}  // namespace

std::string ToText(const RecordInfo& info, const void* record) {
    std::string out;
    AppendRecordText(out, info, record);
    return out;
}

// Both pointers must be to records that info describes. Nulls are not handled here: ValuesEqual
// sorts them out before it calls this for a nested record.
bool Equals(const RecordInfo& info, const void* a, const void* b) {
    if (a == b) return true;
    for (std::size_t i = 0; i < info.members.size(); ++i) {
        const MemberInfo& m = info.ValueMember(i);
        if (!ValuesEqual(*m.type, m.Address(a), m.Address(b))) return false;
    }
    return true;
}

std::int32_t HashCode(const RecordInfo& info, const void* record) {
    std::uint32_t h = 41;
    for (std::size_t i = 0; i < info.members.size(); ++i) {
        const MemberInfo& m = info.ValueMember(i);
        std::uint32_t member = 0;
        // A null member skips the multiplication too, not just the addition. With a null string
        // followed by the number 1 the result is 41 * 59 + 1 = 2420, the same as if the string
        // member did not exist.
        if (ValueHash(*m.type, m.Address(record), member)) h = h * 59u + member;
    }
    return static_cast<std::int32_t>(h);
}

}  // namespace Wamelo::Records
