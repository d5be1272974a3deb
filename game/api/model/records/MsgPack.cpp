/*
 * Writes a record as a MessagePack map and fills one from such a map, both driven by the record's
 * member table. Writing recurses between PackRecord and PackValue, which append to one buffer
 * through a shared packer. Reading builds no object tree: the parser calls Visitor as it meets
 * values, and Visitor passes them on to a RecordBuilder made for the target record. ReadMsgPack
 * judges the outcome only after parsing has ended, so the record may be partly filled when it
 * throws. PackTimestamp and UnpackTimestamp must agree on the same three byte layouts.
 */
#include "game/api/model/records/MsgPack.h"

#include <msgpack.hpp>

#include <chrono>
#include <string>

#include "game/api/model/records/Record.h"
#include "game/api/model/records/RecordBuilder.h"

namespace Wamelo::Records {
namespace {

using Packer = msgpack::packer<msgpack::sbuffer>;

// The extension type of timestamps.
constexpr std::int8_t kTimestampType = -1;
constexpr std::uint32_t kNanosPerSecond = 1000000000;

// Fills from the last byte backwards, lowest bits first, so 258 in 4 bytes becomes 0, 0, 1, 2.
// Bits that do not fit in `bytes` are dropped; the caller picks a width that holds the value.
void PutBigEndian(char* out, std::uint64_t value, int bytes) {
    for (int i = bytes - 1; i >= 0; --i) {
        out[i] = static_cast<char>(value & 0xFF);
        value >>= 8;
    }
}

// The cast to unsigned char matters where plain char is signed: a byte of 0xFF would otherwise
// widen to all ones and overwrite the bytes already gathered.
std::uint64_t GetBigEndian(const char* in, int bytes) {
    std::uint64_t value = 0;
    for (int i = 0; i < bytes; ++i) value = (value << 8) | static_cast<unsigned char>(in[i]);
    return value;
}

// A date-time as the timestamp extension, in its shortest form: 32 bits of seconds when they
// fit and there is no fraction, 30 bits of nanoseconds and 34 of seconds when the seconds fit
// those, else 32 bits of nanoseconds and 64 of signed seconds. The moment is taken in UTC.
void PackTimestamp(Packer& pk, const DateTime& value) {
    const std::int64_t micros = Pallex::UnixEpoch::UtcSinceEpoch(value).count();
    std::int64_t seconds = micros / 1000000;
    std::int64_t subMicros = micros % 1000000;
    // Division truncates toward zero, but the fraction must count forward from the second. One
    // microsecond before the epoch gives 0 and -1 here, which becomes second -1 with 999999
    // microseconds.
    if (subMicros < 0) {
        --seconds;
        subMicros += 1000000;
    }
    const auto nanos = static_cast<std::uint64_t>(subMicros) * 1000;
    // A negative count turns into a huge unsigned one, so both shift tests below fail and moments
    // before the epoch take the 12-byte form, the only one with signed seconds.
    const auto unsignedSeconds = static_cast<std::uint64_t>(seconds);
    char body[12];
    if (unsignedSeconds >> 32 == 0 && nanos == 0) {
        PutBigEndian(body, unsignedSeconds, 4);
        pk.pack_ext(4, kTimestampType);
        pk.pack_ext_body(body, 4);
    } else if (unsignedSeconds >> 34 == 0) {
        // Nanoseconds stay below 2^30, so shifting them by 34 loses nothing, and the seconds,
        // tested to fit 34 bits, cannot run into them.
        PutBigEndian(body, nanos << 34 | unsignedSeconds, 8);
        pk.pack_ext(8, kTimestampType);
        pk.pack_ext_body(body, 8);
    } else {
        PutBigEndian(body, nanos, 4);
        PutBigEndian(body + 4, unsignedSeconds, 8);
        pk.pack_ext(12, kTimestampType);
        pk.pack_ext_body(body, 12);
    }
}

// The seconds and nanoseconds of a timestamp's payload; otherwise what is wrong with it (a
// length no form has, or nanoseconds of a second or more).
std::string UnpackTimestamp(const char* body, std::uint32_t size, std::int64_t& seconds,
                            std::uint32_t& nanos) {
    // An empty result means success; after any other, the caller must not use the two outputs.
    switch (size) {
        case 4:
            seconds = static_cast<std::int64_t>(GetBigEndian(body, 4));
            nanos = 0;
            return {};
        case 8: {
            const std::uint64_t data = GetBigEndian(body, 8);
            seconds = static_cast<std::int64_t>(data & 0x3FFFFFFFFull);
            nanos = static_cast<std::uint32_t>(data >> 34);
            break;
        }
        case 12:
            nanos = static_cast<std::uint32_t>(GetBigEndian(body, 4));
            seconds = static_cast<std::int64_t>(GetBigEndian(body + 4, 8));
            break;
        default:
            return "a timestamp takes 4, 8 or 12 bytes, not " + std::to_string(size) + ".";
    }
    // The 30-bit field can hold up to 1073741823 and the 32-bit one more, so both longer forms
    // need this check. The largest value accepted is 999999999.
    if (nanos >= kNanosPerSecond)
        return "a timestamp's nanoseconds " + std::to_string(nanos) + " exceed a second.";
    return {};
}

void PackValue(Packer& pk, const TypeInfo& type, const void* p);

void PackRecord(Packer& pk, const RecordInfo& info, const void* record) {
    // The pair count goes out ahead of the pairs, so the loop must write exactly one key and one
    // value per member; leaving out a default value here would corrupt the map.
    pk.pack_map(static_cast<std::uint32_t>(info.members.size()));
    for (const MemberInfo& m : info.members) {
        pk.pack_str(static_cast<std::uint32_t>(m.wireName.size()));
        pk.pack_str_body(m.wireName.data(), static_cast<std::uint32_t>(m.wireName.size()));
        PackValue(pk, *m.type, m.Address(record));
    }
}

void PackText(Packer& pk, const std::string& s) {
    pk.pack_str(static_cast<std::uint32_t>(s.size()));
    pk.pack_str_body(s.data(), static_cast<std::uint32_t>(s.size()));
}

// `p` points at the storage of a value of exactly this type, since the casts below are unchecked.
// Each call must emit exactly one MessagePack value, nil included, to keep the counts of the
// enclosing map or array right.
void PackValue(Packer& pk, const TypeInfo& type, const void* p) {
    switch (type.kind) {
        case Kind::Int32:
            pk.pack_int32(*static_cast<const std::int32_t*>(p));
            return;
        case Kind::Int64:
            pk.pack_int64(*static_cast<const std::int64_t*>(p));
            return;
        case Kind::Float:
            pk.pack_float(*static_cast<const float*>(p));
            return;
        case Kind::Bool:
            if (*static_cast<const bool*>(p))
                pk.pack_true();
            else
                pk.pack_false();
            return;
        case Kind::Enum:
            pk.pack_int32(type.enumGet(p));
            return;
        case Kind::NullableEnum:
            if (type.enumHas(p))
                pk.pack_int32(type.enumGet(p));
            else
                pk.pack_nil();
            return;
        case Kind::String:
            if (const auto& s = *static_cast<const String*>(p))
                PackText(pk, *s);
            else
                pk.pack_nil();
            return;
        case Kind::Decimal:
            PackText(pk, static_cast<const Decimal*>(p)->ToString());
            return;
        case Kind::DateTime:
            PackTimestamp(pk, *static_cast<const DateTime*>(p));
            return;
        case Kind::Record:
            if (const void* r = type.get(p))
                PackRecord(pk, type.record(), r);
            else
                pk.pack_nil();
            return;
        case Kind::List: {
            // A null list and an empty one stay distinct: the first is written as nil, the second
            // as an array of length 0.
            const void* list = type.get(p);
            if (list == nullptr) {
                pk.pack_nil();
                return;
            }
            const std::size_t n = type.size(list);
            pk.pack_array(static_cast<std::uint32_t>(n));
            for (std::size_t i = 0; i < n; ++i)
                PackValue(pk, *type.element, type.at(const_cast<void*>(list), i));
            return;
        }
    }
}

// Adapts the parser's visitor calls to the builder; map keys must be strings.
struct Visitor : msgpack::null_visitor {
    Detail::RecordBuilder& builder;
    // True between start_map_key and end_map_key, which lets the scalar callbacks tell a key from
    // a value.
    bool inKey = false;
    bool malformed = false;

    explicit Visitor(Detail::RecordBuilder& b) : builder(b) {}

    // Inside a skipped value any kind of key is let through without telling the builder; elsewhere
    // it ends the read as a mapping failure.
    bool NonStringKey() {
        if (builder.Skipping()) return true;
        return builder.Fail(ReadFailure::WrongKind, "A map key is not a string.");
    }
    bool visit_nil() { return inKey ? NonStringKey() : builder.Null(); }
    bool visit_boolean(bool v) { return inKey ? NonStringKey() : builder.Bool(v); }
    // Non-negative integers arrive unsigned, up to 2^64 - 1, so they need their own builder call:
    // a cast to int64 would turn the upper half negative.
    bool visit_positive_integer(std::uint64_t v) { return inKey ? NonStringKey() : builder.Unsigned(v); }
    bool visit_negative_integer(std::int64_t v) { return inKey ? NonStringKey() : builder.Integer(v); }
    bool visit_float32(float v) { return inKey ? NonStringKey() : builder.Double(v); }
    bool visit_float64(double v) { return inKey ? NonStringKey() : builder.Double(v); }
    bool visit_str(const char* v, std::uint32_t size) {
        return inKey ? builder.Key({v, size}) : builder.Str({v, size});
    }
    bool visit_bin(const char*, std::uint32_t) {
        // Skipped binary data is reported as a null, so the builder still receives one event for
        // it.
        if (builder.Skipping()) return builder.Null();
        return builder.Fail(ReadFailure::WrongKind, "Binary data is not a member value.");
    }
    // The parser hands the type byte first, then the payload. A timestamp must be well-formed
    // wherever it stands, also in a skipped value.
    bool visit_ext(const char* v, std::uint32_t size) {
        // `size` counts the type byte too, so a 4-byte timestamp arrives as 5. Testing the size
        // first keeps v[0] from being read when there is nothing there.
        if (size >= 1 && static_cast<std::int8_t>(v[0]) == kTimestampType) {
            std::int64_t seconds = 0;
            std::uint32_t nanos = 0;
            if (const std::string wrong = UnpackTimestamp(v + 1, size - 1, seconds, nanos); !wrong.empty())
                return builder.Fail(ReadFailure::Malformed, "Invalid MessagePack: " + wrong);
            // Tested only after the payload, so a broken timestamp used as a key is reported as
            // Malformed and not as a key of the wrong kind.
            if (inKey) return NonStringKey();
            return builder.Timestamp(seconds, nanos);
        }
        if (builder.Skipping()) return builder.Null();
        return builder.Fail(ReadFailure::WrongKind, "Extension data is not a member value.");
    }
    // A container key inside a skipped value is skipped like any value: its end must find the
    // depth its start added.
    bool start_array(std::uint32_t) {
        return inKey && !builder.Skipping() ? NonStringKey() : builder.StartArray();
    }
    bool end_array() { return builder.EndArray(); }
    bool start_map(std::uint32_t) {
        return inKey && !builder.Skipping() ? NonStringKey() : builder.StartObject();
    }
    bool start_map_key() {
        inKey = true;
        return true;
    }
    bool end_map_key() {
        inKey = false;
        return true;
    }
    bool end_map() { return builder.EndObject(); }
    void parse_error(std::size_t, std::size_t) { malformed = true; }
    void insufficient_bytes(std::size_t, std::size_t) { malformed = true; }
};

}  // namespace

std::vector<std::uint8_t> WriteMsgPack(const RecordInfo& info, const void* record) {
    msgpack::sbuffer buffer;
    Packer pk(buffer);
    PackRecord(pk, info, record);
    // The buffer's memory goes away with this function, so the bytes are copied into the result.
    const auto* data = reinterpret_cast<const std::uint8_t*>(buffer.data());
    return std::vector<std::uint8_t>(data, data + buffer.size());
}

void ReadMsgPack(const RecordInfo& info, void* record, std::span<const std::uint8_t> bytes) {
    Detail::RecordBuilder builder(info, record, Detail::RecordBuilder::Source::MsgPack);
    Visitor visitor(builder);
    std::size_t offset = 0;
    bool ok = false;
    try {
        ok = msgpack::parse(reinterpret_cast<const char*>(bytes.data()), bytes.size(), offset, visitor);
    } catch (const std::runtime_error& e) {  // the parser reports some damage by throwing
        throw ReadException(ReadFailure::Malformed, std::string("Invalid MessagePack: ") + e.what(), {});
    }
    // Comes before the general check because a callback that refuses a value also stops the parse;
    // the other order would hide the specific reason and path behind "Invalid MessagePack data."
    if (builder.Failure()) throw *builder.Failure();
    if (!ok || visitor.malformed || !builder.Complete())
        throw ReadException(ReadFailure::Malformed, "Invalid MessagePack data.", {});
    if (builder.RootIsNull()) throw ReadException(ReadFailure::WrongKind, "The data is nil, not a map.", {});
    // The parser stops after one complete value and leaves `offset` just past it. A 10-byte map in
    // 12 bytes of input gives 10 and is refused, although the record has been filled by then.
    if (offset != bytes.size())
        throw ReadException(ReadFailure::Malformed, "Invalid MessagePack: data follows the record.", {});
}

}  // namespace Wamelo::Records
